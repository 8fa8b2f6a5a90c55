// A small HTTP/1.1 server on 127.0.0.1 at a port of the system's choosing, for
// the simulated services that the module reaches over HTTP. One thread
// accepts one connection at a time, reads one request (its body by
// Content-Length), asks the handler for the reply and closes the connection.
// Requests larger than kMaxRequest or slower than kRequestMs are dropped
// unanswered. The destructor stops the thread, also inside a delayed reply.
//
// In TLS mode the server speaks HTTPS: at start it makes a fresh key and a
// self-signed certificate for the given names, kept in memory only, so no
// machine trusts it unless a client is handed CertificatePem(). A connection
// whose handshake fails never reaches the handler.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

struct ssl_ctx_st;

namespace vx::wlsim {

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
    bool drop = false;   // closes the connection without a reply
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
    bool IsTls() const { return m_tls != nullptr; }
    // The certificate in PEM (public, no key); empty in plain mode.
    const std::string& CertificatePem() const { return m_certPem; }
    // Connections whose TLS handshake failed (a client refusing the certificate).
    int FailedHandshakes() const { return m_failedHandshakes; }
    // Stops accepting and waits for the thread; safe to call twice.
    void Stop();

private:
    struct Link;
    void Listen();
    void Run();
    void Serve(Link& link);
    bool Handshake(Link& link);
    bool Wait(int ms);  // false when stopped meanwhile

    Handler m_handler;
    int m_listen = -1;
    int m_port = 0;
    ssl_ctx_st* m_tls = nullptr;  // SSL_CTX holding the key and certificate
    std::string m_certPem;
    std::atomic<int> m_failedHandshakes{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace vx::wlsim
