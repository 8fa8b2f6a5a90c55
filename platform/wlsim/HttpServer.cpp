/*
 * Runs a cpp-httplib server on its own thread and turns each request it serves into an HttpRequest
 * for the handler, whose HttpReply goes back to the client. Both constructors build m_server and
 * then call Start, which registers the handlers, binds a port and launches the thread; if a step
 * before that fails, m_port stays 0. In TLS mode OpenSSL callbacks mark a connection while its
 * handshake is pending, and freeing a marked one raises the HandshakeCounter that the two
 * failed-handshake queries read. Stop sets m_stop under m_stopMutex, which also cuts short a
 * delayed reply, and then joins the thread.
 */
#include "wlsim/HttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <pthread.h>
#include <signal.h>
#include <strings.h>

#include <chrono>
#include <memory>

namespace vx::wlsim {

// The failed handshakes of one server; its connections count into it as they go.
struct HandshakeCounter {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    // Guarded by mutex; it only grows, so a waiter can test for "at least count".
    int failed = 0;

    void Add()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++failed;
        }
        // Notified after the lock is released, so that a woken waiter can take the mutex at once.
        changed.notify_all();
    }
};

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

// The certificate is passed as both issuer and subject because it signs itself. The value uses
// OpenSSL's configuration syntax, such as "critical,CA:FALSE".
bool AddExtension(X509* cert, int nid, const std::string& value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stores a copy, so the extension is freed here whether or not adding it worked.
    X509_EXTENSION_free(ext);
    return ok;
}

// A certificate the key signs itself, valid from an hour ago for a day,
// naming the given addresses and hosts; null on any failure.
CertPtr SelfSigned(const std::vector<std::string>& names, EVP_PKEY* key)
{
    CertPtr cert(X509_new(), &X509_free);
    unsigned char serial[8] = {};
    // The first name becomes the common name below, so an empty list has to fail here.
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
    // The chain stops at the first failure. Version value 2 means X.509 v3, which extensions
    // require, and signing comes last because the signature covers everything set before it.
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
    // The pointer leads into the BIO's own buffer, so the text is copied out before the BIO is
    // freed on return.
    const long n = BIO_get_mem_data(bio.get(), &data);
    return n > 0 ? std::string(data, static_cast<size_t>(n)) : std::string();
}

// A connection carries its server's counter from the start of its handshake
// until the handshake is done; one freed while still carrying it failed its
// handshake, whatever the way (refused certificate, garbage, silence, a client
// gone). The free hook is the one place every such connection passes.
void CountIfPending(void*, void* counter, CRYPTO_EX_DATA*, int, long, void*)
{
    if (counter) static_cast<HandshakeCounter*>(counter)->Add();
}

// The static allocates one slot per process, shared by all servers; what differs is the counter
// each connection stores in it. A negative index means the allocation failed, which the TLS
// constructor checks.
int PendingIndex()
{
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &CountIfPending);
    return index;
}

// OpenSSL calls this with bits in where. The start of a handshake stores the server's counter on
// the connection and the end clears it, so CountIfPending later finds null for a completed
// handshake.
void TrackHandshake(const SSL* ssl, int where, int)
{
    SSL* s = const_cast<SSL*>(ssl);
    if (where & SSL_CB_HANDSHAKE_START) SSL_set_ex_data(s, PendingIndex(), SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl)));
    if (where & SSL_CB_HANDSHAKE_DONE) SSL_set_ex_data(s, PendingIndex(), nullptr);
}

// Start goes by the name alone, so a header that a client sends under one of these names is left
// out too.
const char* const kNotReceived[] = {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};

}  // namespace

// The first colon must stand exactly at the name's length, so a longer header name cannot match.
// Looking up "host" in "Host: a:80" finds the colon at 4 and returns "a:80". An absent header and
// an empty value both give an empty string.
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

// The counter is made in plain mode too, so that FailedHandshakes can read it and give 0.
HttpServer::HttpServer(Handler handler) : m_handler(std::move(handler)), m_failed(std::make_unique<HandshakeCounter>())
{
    m_server = std::make_unique<httplib::Server>();
    Start();
}

HttpServer::HttpServer(Handler handler, const Tls& tls)
    : m_handler(std::move(handler)), m_failed(std::make_unique<HandshakeCounter>())
{
    KeyPtr key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    CertPtr cert = key ? SelfSigned(tls.names, key.get()) : CertPtr(nullptr, &X509_free);
    if (!cert) {
        // OpenSSL's error queue belongs to the thread; leftovers could be taken for the failure of
        // a later call.
        ERR_clear_error();
        return;
    }
    HandshakeCounter* counter = m_failed.get();
    // The library runs this setup inside the SSLServer constructor, so capturing locals by
    // reference holds. The context takes its own references to the certificate and key, which may
    // therefore be released when this constructor ends.
    auto server = std::make_unique<httplib::SSLServer>([&](SSL_CTX& ctx) {
        if (SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION) != 1 ||
            SSL_CTX_use_certificate(&ctx, cert.get()) != 1 || SSL_CTX_use_PrivateKey(&ctx, key.get()) != 1 ||
            SSL_CTX_check_private_key(&ctx) != 1 || PendingIndex() < 0)
            return false;
        SSL_CTX_set_app_data(&ctx, counter);
        SSL_CTX_set_info_callback(&ctx, &TrackHandshake);
        return true;
    });
    ERR_clear_error();
    // m_server stays null here; Stop does not touch it because no thread was started.
    if (!server->is_valid()) return;
    m_isTls = true;
    m_certPem = ToPem(cert.get());
    m_server = std::move(server);
    Start();
}

void HttpServer::Start()
{
    httplib::Server& server = *m_server;
    // One request per connection.
    server.set_keep_alive_max_count(1);
    server.set_read_timeout(std::chrono::milliseconds(kRequestMs));
    server.set_write_timeout(std::chrono::milliseconds(kRequestMs));
    server.set_payload_max_length(kMaxRequest);
    // The library owns and deletes the pool. A delayed reply occupies its worker for the whole
    // delay.
    server.new_task_queue = [] { return new httplib::ThreadPool(4); };
    auto serve = [this](const httplib::Request& in, httplib::Response& out) {
        HttpRequest req;
        req.method = in.method;
        req.target = in.target;
        req.line = in.method + " " + in.target + " " + in.version;
        for (const auto& [name, value] : in.headers) {
            bool added = false;  // by the library, not received
            for (const char* own : kNotReceived) added = added || strcasecmp(name.c_str(), own) == 0;
            if (!added) req.headers += name + ": " + value + "\r\n";
        }
        req.body = in.body;
        HttpReply reply = m_handler ? m_handler(req) : HttpReply{404, "", "text/plain", 0, false};
        // The delay runs before a drop as well. If Stop interrupts the delay, Wait returns false
        // and the connection is dropped instead of answered.
        if ((reply.delayMs > 0 && !Wait(reply.delayMs)) || reply.drop) {
            // The library always answers; a provider that gives nothing ends
            // the connection before the body.
            out.set_content_provider(1, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        out.status = reply.status;
        out.set_content(reply.body, reply.contentType.c_str());
        // An empty contentType means a reply without that header, so what set_content put there is
        // removed.
        if (reply.contentType.empty()) out.headers.erase("Content-Type");
    };
    server.Get(".*", serve);
    server.Post(".*", serve);
    server.Put(".*", serve);
    server.Delete(".*", serve);
    // Binding happens before the thread starts, so Port() is final once the constructor returns.
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return;
    m_port = port;
    m_thread = std::thread([this] {
        // OpenSSL writes to the socket itself, without MSG_NOSIGNAL: a client
        // gone mid-reply must not end the process with SIGPIPE. The library's
        // workers start from this thread and keep its mask.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        bool stop;
        {
            std::lock_guard<std::mutex> lock(m_stopMutex);
            stop = m_stop;
        }
        // If Stop has already been called the loop is skipped; m_done is set either way, which
        // ends the loop in Stop.
        if (!stop) m_server->listen_after_bind();
        m_done = true;
    });
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stop = true;
    }
    m_stopped.notify_all();
    // Not joinable when Start never launched the thread or an earlier Stop has joined it, so a
    // repeated call does nothing here.
    if (m_thread.joinable()) {
        // The library ignores a stop before its loop runs: ask until the loop has gone.
        while (!m_done) {
            m_server->stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_thread.join();
    }
}

int HttpServer::FailedHandshakes() const
{
    std::lock_guard<std::mutex> lock(m_failed->mutex);
    return m_failed->failed;
}

// Returns true at once when the count has already been reached.
bool HttpServer::WaitForFailedHandshakes(int count, int limitMs) const
{
    std::unique_lock<std::mutex> lock(m_failed->mutex);
    return m_failed->changed.wait_for(lock, std::chrono::milliseconds(limitMs),
                                      [&] { return m_failed->failed >= count; });
}

// The predicate form yields m_stop, hence the negation: true after the full delay, false as soon
// as Stop is called, and false without waiting if it was called earlier.
bool HttpServer::Wait(int ms)
{
    std::unique_lock<std::mutex> lock(m_stopMutex);
    return !m_stopped.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop; });
}

}  // namespace vx::wlsim
