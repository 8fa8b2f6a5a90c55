#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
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
    size_t at = 0;
    while (at < headers.size()) {
        size_t end = headers.find("\r\n", at);
        if (end == std::string::npos) end = headers.size();
        std::string line = headers.substr(at, end - at);
        size_t colon = line.find(':');
        if (colon != std::string::npos && strncasecmp(line.c_str(), name.c_str(), name.size()) == 0 &&
            colon == name.size()) {
            size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ') ++v;
            return line.substr(v);
        }
        at = end + 2;
    }
    return {};
}

LocalHttpServer::LocalHttpServer(Reply reply, int maxRequests, int lifeMs)
    : reply_(std::move(reply)), maxRequests_(maxRequests), end_(NowMs() + lifeMs)
{
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 4) != 0)
        return;
    socklen_t len = sizeof addr;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer()
{
    if (thread_.joinable()) thread_.join();
    if (listen_ >= 0) close(listen_);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Requests()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

namespace {
int MsLeft(long long end)
{
    const long long left = end - NowMs();
    return left > 0 ? static_cast<int>(left) : 0;
}
}  // namespace

void LocalHttpServer::Run()
{
    for (int served = 0; served < maxRequests_;) {
        pollfd p{listen_, POLLIN, 0};
        const int wait = MsLeft(end_);
        if (wait == 0 || poll(&p, 1, wait) <= 0) return;
        int conn = accept(listen_, nullptr, nullptr);
        if (conn < 0) return;
        std::string got;
        char buf[2048];
        while (got.find("\r\n\r\n") == std::string::npos && got.size() < 65536) {
            pollfd c{conn, POLLIN, 0};
            const int left = MsLeft(end_);
            if (left == 0 || poll(&c, 1, left) <= 0) break;
            ssize_t n = recv(conn, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        Request req;
        size_t lineEnd = got.find("\r\n");
        req.line = got.substr(0, lineEnd);
        if (lineEnd != std::string::npos) req.headers = got.substr(lineEnd + 2);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(req);
        }
        if (reply_.delayMs > 0) usleep(static_cast<useconds_t>(reply_.delayMs) * 1000);
        std::string out = "HTTP/1.1 " + std::to_string(reply_.status) + " X\r\nContent-Type: text/html\r\n" +
                          "Content-Length: " + std::to_string(reply_.body.size()) + "\r\nConnection: close\r\n\r\n" +
                          reply_.body;
        send(conn, out.data(), out.size(), MSG_NOSIGNAL);
        close(conn);
        ++served;
    }
}

}  // namespace querytest
