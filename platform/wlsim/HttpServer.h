// A small HTTP/1.1 server on 127.0.0.1 at a port of the system's choosing, for
// the simulated services that the module reaches over HTTP, served by
// cpp-httplib. Each connection carries one request (its body by
// Content-Length); the handler gives the reply and the connection is closed.
// A body larger than kMaxRequest is answered 413 without reaching the handler;
// a connection silent for kRequestMs is dropped. The destructor stops the
// server, also inside a delayed reply.
//
// In TLS mode the server speaks HTTPS: at start it makes a fresh key and a
// self-signed certificate for the given names, kept in memory only, so no
// machine trusts it unless a client is handed CertificatePem(). A connection
// whose handshake fails never reaches the handler.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace vx::wlsim {

struct HandshakeCounter;

struct HttpRequest {
    std::string line;     // "POST /path HTTP/1.1"
    std::string method;   // "GET", "POST"
    std::string target;   // "/path?query"
    std::string headers;  // the header lines as received, "\r\n" after each
    std::string body;
    // The value of the first header of that name (compared without case).
    std::string Header(const std::string& name) const;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/xml; charset=UTF-8";
    int delayMs = 0;     // waits before answering
    bool drop = false;   // closes the connection without a whole reply (the status line may have gone)
};

class HttpServer {
public:
    enum : size_t { kMaxRequest = 1u << 20 };
    enum : int { kRequestMs = 5000 };
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    struct Tls {
        // The certificate's names: addresses ("127.0.0.1") or host names.
        std::vector<std::string> names{"127.0.0.1", "localhost"};
    };

    explicit HttpServer(Handler handler);
    // TLS mode; not listening when the key or certificate could not be made.
    HttpServer(Handler handler, const Tls& tls);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool IsListening() const { return m_port != 0; }
    int Port() const { return m_port; }
    bool IsTls() const { return m_isTls; }
    // The certificate in PEM (public, no key); empty in plain mode.
    const std::string& CertificatePem() const { return m_certPem; }
    // Connections whose TLS handshake failed (a client refusing the certificate),
    // counted once the server has let the connection go, which may be after the
    // client has given up: wait for a count with WaitForFailedHandshakes.
    int FailedHandshakes() const;
    // Waits until at least count handshakes have failed; false when limitMs
    // passed first (a bound for a broken run, not a pace).
    bool WaitForFailedHandshakes(int count, int limitMs = 30000) const;
    // Stops accepting and waits for the thread; safe to call twice.
    void Stop();

private:
    void Start();
    bool Wait(int ms);  // false when stopped meanwhile

    Handler m_handler;
    bool m_isTls = false;
    int m_port = 0;
    std::string m_certPem;
    std::unique_ptr<HandshakeCounter> m_failed;  // before m_server: the server's connections count into it
    std::unique_ptr<httplib::Server> m_server;
    std::mutex m_stopMutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    std::atomic<bool> m_done{false};  // the server's thread has left its loop
    std::thread m_thread;
};

}  // namespace vx::wlsim
