#include "wlsim/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <cstdlib>
#include <memory>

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

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

bool AddExtension(X509* cert, int nid, const std::string& value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// A certificate the key signs itself, valid from an hour ago for a day,
// naming the given addresses and hosts; null on any failure.
CertPtr SelfSigned(const std::vector<std::string>& names, EVP_PKEY* key)
{
    CertPtr cert(X509_new(), &X509_free);
    unsigned char serial[8] = {};
    if (!cert || names.empty() || RAND_bytes(serial, sizeof serial) != 1) return {nullptr, &X509_free};
    serial[0] &= 0x7F;  // a positive serial number
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    const bool serialSet = bn && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    std::string alt;
    for (const std::string& n : names) {
        in_addr a{};
        alt += (alt.empty() ? "" : ",") + std::string(inet_pton(AF_INET, n.c_str(), &a) == 1 ? "IP:" : "DNS:") + n;
    }
    X509_NAME* subject = X509_get_subject_name(cert.get());
    const bool ok = serialSet && X509_set_version(cert.get(), 2) &&
                    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) &&
                    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400) && X509_set_pubkey(cert.get(), key) &&
                    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                                               reinterpret_cast<const unsigned char*>(names[0].c_str()), -1, -1, 0) &&
                    X509_set_issuer_name(cert.get(), subject) &&
                    AddExtension(cert.get(), NID_subject_alt_name, alt) &&
                    AddExtension(cert.get(), NID_basic_constraints, "critical,CA:FALSE") &&
                    X509_sign(cert.get(), key, EVP_sha256()) > 0;
    if (!ok) return {nullptr, &X509_free};
    return cert;
}

std::string ToPem(X509* cert)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || PEM_write_bio_X509(bio.get(), cert) != 1) return {};
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    return n > 0 ? std::string(data, static_cast<size_t>(n)) : std::string();
}

}  // namespace

// One accepted connection, non-blocking, plain or over TLS.
struct HttpServer::Link {
    int fd = -1;
    SSL* ssl = nullptr;

    ~Link()
    {
        if (ssl) {
            SSL_shutdown(ssl);  // one close_notify, not waiting for the peer's
            SSL_free(ssl);
            ERR_clear_error();
        }
        if (fd >= 0) close(fd);
    }
    // Bytes read; 0 when none are there yet; -1 when closed or failed.
    long Read(char* buf, size_t size)
    {
        if (ssl) {
            const int n = SSL_read(ssl, buf, static_cast<int>(size));
            if (n > 0) return n;
            const int e = SSL_get_error(ssl, n);
            return e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE ? 0 : -1;
        }
        const ssize_t n = recv(fd, buf, size, MSG_DONTWAIT);
        if (n > 0) return n;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
    }
    // Bytes written; 0 when the socket is full; -1 when closed or failed.
    long Write(const char* data, size_t size)
    {
        if (ssl) {
            const int n = SSL_write(ssl, data, static_cast<int>(size));
            if (n > 0) return n;
            const int e = SSL_get_error(ssl, n);
            return e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE ? 0 : -1;
        }
        const ssize_t n = send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) return n;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
    }
    // Waits at most ms for the socket to become readable (writable when asked).
    void Poll(int ms, bool write = false) const
    {
        pollfd p{fd, static_cast<short>(write ? POLLOUT : POLLIN), 0};
        poll(&p, 1, ms);
    }
};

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

HttpServer::HttpServer(Handler handler) : m_handler(std::move(handler)) { Listen(); }

HttpServer::HttpServer(Handler handler, const Tls& tls) : m_handler(std::move(handler))
{
    KeyPtr key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    CertPtr cert = key ? SelfSigned(tls.names, key.get()) : CertPtr(nullptr, &X509_free);
    SSL_CTX* ctx = cert ? SSL_CTX_new(TLS_server_method()) : nullptr;
    if (ctx && SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION) == 1 &&
        SSL_CTX_use_certificate(ctx, cert.get()) == 1 && SSL_CTX_use_PrivateKey(ctx, key.get()) == 1 &&
        SSL_CTX_check_private_key(ctx) == 1) {
        m_tls = ctx;
        m_certPem = ToPem(cert.get());
        Listen();
        return;
    }
    SSL_CTX_free(ctx);
    ERR_clear_error();
}

void HttpServer::Listen()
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
    SSL_CTX_free(m_tls);
    m_tls = nullptr;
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
    // OpenSSL writes to the socket itself, without MSG_NOSIGNAL: a client gone
    // mid-reply must not end the process with SIGPIPE.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        Link link;
        link.fd = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (link.fd < 0) continue;
        if (m_tls && !Handshake(link)) continue;
        Serve(link);
    }
}

bool HttpServer::Handshake(Link& link)
{
    link.ssl = SSL_new(m_tls);
    if (!link.ssl || SSL_set_fd(link.ssl, link.fd) != 1) {
        ERR_clear_error();
        return false;
    }
    const long long end = NowMs() + kRequestMs;
    while (!m_stop) {
        const int rc = SSL_accept(link.ssl);
        if (rc == 1) return true;
        const int e = SSL_get_error(link.ssl, rc);
        const long long left = end - NowMs();
        if ((e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) || left <= 0) break;
        link.Poll(static_cast<int>(left < 50 ? left : 50), e == SSL_ERROR_WANT_WRITE);
    }
    ++m_failedHandshakes;
    ERR_clear_error();
    // No close_notify after a failed handshake.
    SSL_free(link.ssl);
    link.ssl = nullptr;
    return false;
}

void HttpServer::Serve(Link& link)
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
        const long n = link.Read(buf, sizeof buf);
        if (n < 0) return;
        if (n > 0) {
            got.append(buf, static_cast<size_t>(n));
            continue;
        }
        const long long left = end - NowMs();
        if (left <= 0) return;
        link.Poll(static_cast<int>(left < 50 ? left : 50));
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
    const long long sendEnd = NowMs() + kRequestMs;
    for (size_t sent = 0; sent < out.size() && !m_stop;) {
        const long n = link.Write(out.data() + sent, out.size() - sent);
        if (n < 0) return;
        sent += static_cast<size_t>(n);
        if (n > 0) continue;
        const long long left = sendEnd - NowMs();
        if (left <= 0) return;
        link.Poll(static_cast<int>(left < 50 ? left : 50), true);
    }
}

}  // namespace vx::wlsim
