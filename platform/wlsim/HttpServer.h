// A small HTTP/1.1 server on 127.0.0.1 at a port of the system's choosing, for
// the simulated services that the module reaches over HTTP. One thread
// accepts one connection at a time, reads one request (its body by
// Content-Length), asks the handler for the reply and closes the connection.
// Requests larger than kMaxRequest or slower than kRequestMs are dropped
// unanswered. The destructor stops the thread, also inside a delayed reply.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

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

    explicit HttpServer(Handler handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool IsListening() const { return m_port != 0; }
    int Port() const { return m_port; }
    // Stops accepting and waits for the thread; safe to call twice.
    void Stop();

private:
    void Run();
    void Serve(int conn);
    bool Wait(int ms);  // false when stopped meanwhile

    Handler m_handler;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace vx::wlsim
