/*
 * Wraps the simulated platform's HTTP server so that a test can serve one fixed reply and read
 * back what was asked. Both constructors give that server a callback into Answer, which appends to
 * the list that Requests copies out. The two share a mutex, so a test may read the list while the
 * server is still running.
 */
#include "LocalHttpServer.h"

#include <ctime>

namespace querytest {

long long NowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::string LocalHttpServer::Request::Header(const std::string& name) const
{
    vx::wlsim::HttpRequest r;
    r.headers = headers;
    return r.Header(name);
}

LocalHttpServer::LocalHttpServer(Reply reply, int maxRequests, int lifeMs)
    : reply_(std::move(reply)), maxRequests_(maxRequests), end_(lifeMs > 0 ? NowMs() + lifeMs : 0)
{
    server_ = std::make_unique<vx::wlsim::HttpServer>([this](const vx::wlsim::HttpRequest& req) { return Answer(req); });
}

LocalHttpServer::LocalHttpServer(Reply reply, const vx::wlsim::HttpServer::Tls& tls, int maxRequests, int lifeMs)
    : reply_(std::move(reply)), maxRequests_(maxRequests), end_(lifeMs > 0 ? NowMs() + lifeMs : 0)
{
    server_ = std::make_unique<vx::wlsim::HttpServer>(
        [this](const vx::wlsim::HttpRequest& req) { return Answer(req); }, tls);
}

vx::wlsim::HttpReply LocalHttpServer::Answer(const vx::wlsim::HttpRequest& req)
{
    std::lock_guard<std::mutex> lock(mutex_);
    vx::wlsim::HttpReply out;
    // A dropped request is not recorded, so the list's size is the count of answered requests and
    // cannot pass maxRequests_. An end_ of 0 switches the time check off.
    if (static_cast<int>(requests_.size()) >= maxRequests_ || (end_ && NowMs() >= end_)) {
        out.drop = true;
        return out;
    }
    requests_.push_back(Request{req.line, req.headers});
    out.status = reply_.status;
    out.body = reply_.body;
    out.contentType = "text/html";
    out.delayMs = reply_.delayMs;
    return out;
}

LocalHttpServer::~LocalHttpServer() { server_.reset(); }

std::vector<LocalHttpServer::Request> LocalHttpServer::Requests()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

}  // namespace querytest
