// A small HTTP server for the tests: the platform's test HTTP server on
// 127.0.0.1 at a port of the system's choosing, answering each request with
// the reply it was given and recording what it received. It answers at most
// the number of requests asked for, and none after its time is up when it was
// given one (a later connection is closed unanswered); the destructor stops it. In TLS mode it
// speaks HTTPS with a certificate of its own that no machine trusts.
#pragma once

#include "wlsim/HttpServer.h"

#include <memory>
#include <mutex>
#include <string>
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

    explicit LocalHttpServer(Reply reply, int maxRequests = 1, int lifeMs = 0);
    LocalHttpServer(Reply reply, const vx::wlsim::HttpServer::Tls& tls, int maxRequests = 1, int lifeMs = 0);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return server_ ? server_->Port() : 0; }
    std::string Origin(const std::string& host = "127.0.0.1") const
    {
        return (server_ && server_->IsTls() ? "https://" : "http://") + host + ":" + std::to_string(Port());
    }
    std::string CertificatePem() const { return server_ ? server_->CertificatePem() : std::string(); }
    int FailedHandshakes() const { return server_ ? server_->FailedHandshakes() : 0; }
    bool WaitForFailedHandshakes(int count) const { return server_ && server_->WaitForFailedHandshakes(count); }
    std::vector<Request> Requests();

private:
    vx::wlsim::HttpReply Answer(const vx::wlsim::HttpRequest& req);

    Reply reply_;
    int maxRequests_;
    long long end_ = 0;  // monotonic milliseconds; 0: no end
    std::mutex mutex_;
    std::vector<Request> requests_;
    std::unique_ptr<vx::wlsim::HttpServer> server_;  // last: stopped before the rest goes
};

}  // namespace querytest
