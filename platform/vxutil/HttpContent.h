// The utility library's HTTP helper over libcurl, the framework's internet
// classes a form post needs (CInternetSession, CHttpConnection, CHttpFile) and
// the cookie setter of the internet layer (InternetSetCookieA, as WinINet
// names it). A request is synchronous and bounded: it has a connect and a
// total time-out, follows no redirect, speaks only HTTP and HTTPS, verifies
// HTTPS certificates and host names (against the system's trusted
// certificates, or those set with SetTrustedCertificates), and takes at most
// kMaxBody bytes of reply. A failed request's reason is libcurl's own detail
// ("SSL certificate problem: ..."). A cookie set for an address goes with every later request to the
// same scheme, host and port.
#pragma once

#include "win/Exception.h"
#include "win/String.h"
#include "win/WinTypes.h"

#include <string>

using INTERNET_PORT = WORD;
// Request flags of OpenRequest (WinINet's values).
constexpr DWORD INTERNET_FLAG_SECURE = 0x00800000;           // HTTPS
constexpr DWORD INTERNET_FLAG_EXISTING_CONNECT = 0x20000000;  // accepted; every request has its own connection
constexpr DWORD INTERNET_FLAG_RELOAD = 0x80000000;            // accepted; nothing is cached

// Non-zero when the cookie was kept; FALSE for an address that is not an
// absolute http or https address, or an empty name.
BOOL InternetSetCookieA(LPCSTR lpszUrl, LPCSTR lpszName, LPCSTR lpszData);

// What went wrong with a request of the internet classes: thrown by pointer
// from SendRequest and GetHttpConnection, as the framework does; the catcher
// calls Delete.
class CInternetException : public CException {
public:
    explicit CInternetException(std::string message) : CException(std::move(message)) {}
};

// One request: either an answer of CGetHttpContent (status and body filled),
// or a request of a connection, which SendRequest sends and Read then reads.
class CHttpFile {
public:
    CHttpFile() = default;
    virtual ~CHttpFile() = default;

    // Sends the request with extra header lines ("Name: value", several joined
    // by "\r\n") and an optional body; waits for the whole reply. Throws a
    // CInternetException* when the request failed, timed out, the reply was
    // larger than kMaxBody or the request was sent before. An HTTP error
    // status is not an exception (QueryInfoStatusCode tells it).
    BOOL SendRequest(LPCSTR lpszHeaders = nullptr, DWORD dwHeadersLength = 0, const void* lpOptional = nullptr,
                     DWORD dwOptionalLength = 0);
    // The next bytes of the reply body; 0 at its end.
    UINT Read(void* lpBuf, UINT nCount);
    // The reply's status; FALSE before a reply.
    BOOL QueryInfoStatusCode(DWORD& dwStatusCode) const;
    void Close() { m_nRead = m_strBody.size(); }

    const std::string& GetUrl() const { return m_strUrl; }
    const std::string& GetVerb() const { return m_strVerb; }

    long m_nStatus = 0;
    std::string m_strBody;

private:
    friend class CHttpConnection;
    std::string m_strUrl;
    std::string m_strVerb;
    size_t m_nRead = 0;
    bool m_bSent = false;
};

// A server of a session: requests to it are opened here.
class CHttpConnection {
public:
    ~CHttpConnection() = default;
    // A new request (the caller deletes it) for the object (a path, with or
    // without its leading "/"). Throws a CInternetException* for a verb other
    // than GET or POST, or an object that is not a path. Referrer, context,
    // accept types and version are accepted as WinINet has them and not sent.
    CHttpFile* OpenRequest(LPCSTR pstrVerb, LPCSTR pstrObjectName, LPCSTR pstrReferer = nullptr,
                           DWORD_PTR dwContext = 1, LPCSTR* ppstrAcceptTypes = nullptr,
                           LPCSTR pstrVersion = nullptr, DWORD dwFlags = 0);
    void Close() {}

private:
    friend class CInternetSession;
    CHttpConnection(std::string server, INTERNET_PORT port) : m_strServer(std::move(server)), m_nPort(port) {}
    std::string m_strServer;
    INTERNET_PORT m_nPort;
};

// An internet session. The access type is always the system's configured
// proxy settings (libcurl's proxy environment), as access type 0 is on Windows.
class CInternetSession {
public:
    explicit CInternetSession(LPCSTR pstrAgent = nullptr, DWORD_PTR dwContext = 1, DWORD dwAccessType = 0,
                              LPCSTR pstrProxyName = nullptr, LPCSTR pstrProxyBypass = nullptr, DWORD dwFlags = 0);
    ~CInternetSession() = default;
    // A connection to a host name or address and a port (0: the scheme's
    // default); the caller deletes it. No user name or password is ever sent:
    // giving one throws, as does a server name that is not a host.
    CHttpConnection* GetHttpConnection(LPCSTR pstrServer, INTERNET_PORT nPort = 0, LPCSTR pstrUserName = nullptr,
                                       LPCSTR pstrPassword = nullptr);
    void Close() {}
};

class CGetHttpContent {
public:
    enum : size_t { kMaxBody = 4u << 20 };
    // The answer to a GET of the address with the extra header lines
    // ("Name: value\r\n" each); the caller deletes it. Null when the request
    // failed or timed out, the status was not 2xx, the reply was larger than
    // kMaxBody or had no body at all.
    CHttpFile* GetHttpContent(const CString& strUrl, const CString& strHeaders);
    // The reply text of an answer (empty for none).
    CString ParseHttpContent(CHttpFile* pFile);
    // What went wrong with the last request, for the log.
    const std::string& GetLastError() const { return m_strError; }

    // Time-outs of every request, in milliseconds (connect, whole request).
    static void SetTimeouts(long nConnectMs, long nTotalMs);
    static long GetTotalTimeout();
    // The certificates (PEM text, one or more) an HTTPS server's certificate
    // must chain to, in place of the system's CA bundle file: a deployment's
    // private certificate authority. Empty (the default) gives the system's.
    static void SetTrustedCertificates(const std::string& strPem);
    // The file of the system's trusted certificates (tests; empty, the default,
    // is libcurl's, /etc/ssl/certs/ca-certificates.crt on Debian). An HTTPS
    // request while that file cannot be read is refused before it connects,
    // with a reason that names the file.
    static void SetSystemCertificates(const std::string& strFile);

private:
    std::string m_strError;
};

namespace vx::http {
// Forgets every cookie (tests, and a change of user).
void ClearCookies();
}  // namespace vx::http
