// A small HTTP server for the tests: one thread listening on 127.0.0.1 on a
// port of the system's choosing, answering each request with the reply it was
// given and recording what it received. It serves at most the number of
// requests asked for and stops by itself when they are served or its time is
// up; the destructor waits for it.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace querytest {

// Monotonic milliseconds (the tests time their calls with it).
long long NowMs();

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        int delayMs = 0;  // before answering
    };
    struct Request {
        std::string line;     // "GET /path?query HTTP/1.1"
        std::string headers;  // the header lines as received
        std::string Header(const std::string& name) const;  // value of the first such header
    };

    explicit LocalHttpServer(Reply reply, int maxRequests = 1, int lifeMs = 5000);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<Request> Requests();

private:
    void Run();
    Reply reply_;
    int maxRequests_;
    long long end_ = 0;  // monotonic milliseconds
    int listen_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace querytest
