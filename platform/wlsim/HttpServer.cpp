#include "wlsim/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ctime>
#include <cstdlib>

namespace vx::wlsim {

namespace {

long long NowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

const char* Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

}  // namespace

std::string HttpRequest::Header(const std::string& name) const
{
    for (size_t at = 0; at < headers.size();) {
        size_t end = headers.find("\r\n", at);
        if (end == std::string::npos) end = headers.size();
        const std::string line = headers.substr(at, end - at);
        const size_t colon = line.find(':');
        if (colon == name.size() && strncasecmp(line.c_str(), name.c_str(), name.size()) == 0) {
            size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ') ++v;
            return line.substr(v);
        }
        at = end + 2;
    }
    return {};
}

HttpServer::HttpServer(Handler handler) : m_handler(std::move(handler))
{
    m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(m_listen, 8) != 0) {
        if (m_listen >= 0) close(m_listen);
        m_listen = -1;
        return;
    }
    socklen_t len = sizeof addr;
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Run(); });
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Stop()
{
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_listen >= 0) close(m_listen);
    m_listen = -1;
}

bool HttpServer::Wait(int ms)
{
    const long long end = NowMs() + ms;
    while (!m_stop) {
        const long long left = end - NowMs();
        if (left <= 0) return true;
        usleep(static_cast<useconds_t>(left < 20 ? left : 20) * 1000);
    }
    return false;
}

void HttpServer::Run()
{
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        const int conn = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (conn < 0) continue;
        Serve(conn);
        close(conn);
    }
}

void HttpServer::Serve(int conn)
{
    const long long end = NowMs() + kRequestMs;
    std::string got;
    size_t headEnd = std::string::npos, need = 0;
    char buf[4096];
    while (!m_stop) {
        if (headEnd == std::string::npos) {
            headEnd = got.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                HttpRequest probe;
                const size_t lineEnd = got.find("\r\n");
                probe.headers = got.substr(lineEnd + 2, headEnd + 2 - (lineEnd + 2));
                const std::string length = probe.Header("Content-Length");
                need = headEnd + 4 + (length.empty() ? 0 : std::strtoul(length.c_str(), nullptr, 10));
                if (need > kMaxRequest) return;
            }
        }
        if (headEnd != std::string::npos && got.size() >= need) break;
        if (got.size() > kMaxRequest) return;
        const long long left = end - NowMs();
        pollfd c{conn, POLLIN, 0};
        if (left <= 0 || poll(&c, 1, static_cast<int>(left < 50 ? left : 50)) < 0) return;
        if (!(c.revents & (POLLIN | POLLHUP))) continue;
        const ssize_t n = recv(conn, buf, sizeof buf, 0);
        if (n <= 0) return;
        got.append(buf, static_cast<size_t>(n));
    }
    if (m_stop) return;
    HttpRequest req;
    const size_t lineEnd = got.find("\r\n");
    const std::string line = got.substr(0, lineEnd);
    req.line = line;
    const size_t sp1 = line.find(' '), sp2 = line.rfind(' ');
    req.method = line.substr(0, sp1);
    if (sp1 != std::string::npos && sp2 > sp1) req.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    req.headers = got.substr(lineEnd + 2, headEnd + 2 - (lineEnd + 2));
    req.body = got.substr(headEnd + 4, need - (headEnd + 4));
    HttpReply reply = m_handler ? m_handler(req) : HttpReply{404, "", "text/plain", 0, false};
    if (reply.delayMs > 0 && !Wait(reply.delayMs)) return;
    if (reply.drop) return;
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    if (!reply.contentType.empty()) out += "Content-Type: " + reply.contentType + "\r\n";
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
    for (size_t sent = 0; sent < out.size();) {
        const ssize_t n = send(conn, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace vx::wlsim
