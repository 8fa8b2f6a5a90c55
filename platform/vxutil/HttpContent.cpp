/*
 * Sends single blocking HTTP and HTTPS requests through libcurl, with cookies, time-outs and
 * certificate settings held for the whole process. GetHttpContent and CHttpFile::SendRequest each
 * fill an Exchange and pass it to Perform, which gives back a status and reply or an error text.
 * The former turns a failure, a non-2xx status or an empty body into null; the latter throws on
 * failure and lets any status through. With the connection classes the order is GetHttpConnection,
 * OpenRequest, SendRequest, Read, and nothing goes over the network before SendRequest.
 */
#include "vxutil/HttpContent.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace {

long g_connectMs = 5000;
long g_totalMs = 10000;
// When not empty, this PEM text is used and the bundle file is neither checked nor set.
std::string g_trustedPem;
std::string g_systemBundle;  // empty: libcurl's own

// Cookies by origin ("https://host:443"), then by name.
std::map<std::string, std::map<std::string, std::string>>& Jar()
{
    static std::map<std::string, std::map<std::string, std::string>> jar;
    return jar;
}

void GlobalInit()
{
    // A static's initialiser runs once, so later requests do not repeat libcurl's global set-up.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

// "scheme://host:port" of an absolute http or https address; empty otherwise.
std::string Origin(const char* url)
{
    if (!url || !*url) return {};
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url, 0) != CURLUE_OK) return {};
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    std::string out;
    if (curl_url_get(u.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(u.get(), CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        std::string s = scheme;
        for (auto& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        if (s == "http" || s == "https") out = s + "://" + host + ":" + port;
    }
    // The parts belong to libcurl and need its own free function, which accepts null for those
    // that were never fetched.
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    return out;
}

struct Sink {
    std::string body;
    bool tooLarge = false;
};

size_t Write(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Tested before appending, so the body never grows past the limit; a reply of exactly kMaxBody
    // bytes still passes.
    if (sink->body.size() + n > CGetHttpContent::kMaxBody) {
        sink->tooLarge = true;
        return 0;  // ends the transfer
    }
    sink->body.append(data, n);
    return n;
}

}  // namespace

BOOL InternetSetCookieA(LPCSTR lpszUrl, LPCSTR lpszName, LPCSTR lpszData)
{
    const std::string origin = Origin(lpszUrl);
    if (origin.empty() || !lpszName || !*lpszName) return FALSE;
    // Setting a name again replaces its value. A null value is kept as an empty one, so the cookie
    // is still sent as "name=".
    Jar()[origin][lpszName] = lpszData ? lpszData : "";
    return TRUE;
}

void vx::http::ClearCookies() { Jar().clear(); }

void CGetHttpContent::SetTimeouts(long nConnectMs, long nTotalMs)
{
    // To libcurl a 0 means its default connect time or no total limit at all, so zero and negative
    // values become 1 ms to keep requests bounded.
    g_connectMs = nConnectMs > 0 ? nConnectMs : 1;
    g_totalMs = nTotalMs > 0 ? nTotalMs : 1;
}

long CGetHttpContent::GetTotalTimeout() { return g_totalMs; }

void CGetHttpContent::SetTrustedCertificates(const std::string& strPem) { g_trustedPem = strPem; }

void CGetHttpContent::SetSystemCertificates(const std::string& strFile) { g_systemBundle = strFile; }

namespace {

// One bounded request: fills status and body, or gives the reason it failed.
struct Exchange {
    std::string url, verb = "GET", headers, body;
    long status = 0;
    std::string reply, error;
};

bool Perform(Exchange& x)
{
    // Serves three purposes: it refuses other schemes and malformed addresses, is the key into the
    // cookie jar, and tells below whether certificates are needed.
    const std::string origin = Origin(x.url.c_str());
    if (origin.empty()) {
        x.error = "not an http or https address";
        return false;
    }
    GlobalInit();
    char detail[CURL_ERROR_SIZE] = {};  // outlives the handle that writes it
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        x.error = "no transfer handle";
        return false;
    }
    curl_slist* headers = nullptr;
    // Splits at "\r\n", with or without one at the end: "A: 1\r\nB: 2\r\n" gives "A: 1" at 0 and
    // "B: 2" at 6, then stops at 12. Empty lines are left out.
    for (size_t at = 0; at < x.headers.size();) {
        size_t end = x.headers.find("\r\n", at);
        if (end == std::string::npos) end = x.headers.size();
        std::string line = x.headers.substr(at, end - at);
        // A line break inside a line would reach the server as a header of its
        // own; a NUL would cut the line short. Such headers are not sent.
        if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
            // The list has no owning pointer until the loop is done, so an early return has to
            // free it by hand.
            curl_slist_free_all(headers);
            x.error = "a header line holds a line break";
            return false;
        }
        if (!line.empty()) headers = curl_slist_append(headers, line.c_str());
        at = end + 2;
    }
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);
    std::string cookies;
    if (auto it = Jar().find(origin); it != Jar().end()) {
        // The map yields names in sorted order, so cookies b=2 and a=1 go out as "a=1; b=2".
        for (const auto& [name, value] : it->second) {
            if (!cookies.empty()) cookies += "; ";
            cookies += name + "=" + value;
        }
    }
    Sink sink;
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, x.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as its own 3xx status: GetHttpContent reports it as a failure, while a
    // SendRequest caller has to look at the status.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!g_trustedPem.empty()) {
        // CURL_BLOB_COPY makes libcurl take its own copy, so the local struct may go out of scope
        // before the transfer runs.
        curl_blob trusted{g_trustedPem.data(), g_trustedPem.size(), CURL_BLOB_COPY};
        curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &trusted);
    } else if (origin.rfind("https:", 0) == 0) {
        // Without the system's bundle no server can be verified: say so plainly
        // rather than leave it to a handshake error that names a file.
        char* builtIn = nullptr;  // libcurl's default; the option does not change it
        curl_easy_getinfo(h, CURLINFO_CAINFO, &builtIn);
        // The configured file wins over libcurl's default. The path is worked out here only for
        // the check and the message; the option is set just for a configured file.
        const std::string file = !g_systemBundle.empty() ? g_systemBundle : builtIn ? builtIn : "";
        if (!g_systemBundle.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, g_systemBundle.c_str());
        if (file.empty() || access(file.c_str(), R_OK) != 0) {
            x.error = "no trusted certificates: the system's certificate bundle " +
                      (file.empty() ? std::string("(none built in)") : file) +
                      " cannot be read (Debian package ca-certificates); request not sent";
            return false;
        }
    }
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
    // Keeps libcurl from using signals for its time-outs, which would be unsuitable in a program
    // with several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, g_connectMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, g_totalMs);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    if (x.verb == "POST") {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // libcurl keeps only the pointer, so x.body must stay unchanged until the transfer ends.
        // The explicit size lets the body hold NUL bytes or be empty.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, x.body.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(x.body.size()));
        // A form post goes at once, without waiting for "100 Continue".
        headers = curl_slist_append(headerList.release(), "Expect:");
        // Appending to an empty list creates a new head, so the owner gives up its pointer first
        // and then takes whichever head came back.
        headerList.reset(headers);
    }
    if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    if (!cookies.empty()) curl_easy_setopt(h, CURLOPT_COOKIE, cookies.c_str());
    const CURLcode rc = curl_easy_perform(h);
    // Looked at before rc, because stopping in Write also makes the transfer fail, and libcurl
    // would report only a general write error.
    if (sink.tooLarge) {
        x.error = "reply too large";
        return false;
    }
    if (rc != CURLE_OK) {
        // libcurl does not fill the detail buffer for every failure; the general text for the code
        // stands in then.
        x.error = *detail ? detail : curl_easy_strerror(rc);
        return false;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &x.status);
    x.reply = std::move(sink.body);
    return true;
}

}  // namespace

CHttpFile* CGetHttpContent::GetHttpContent(const CString& strUrl, const CString& strHeaders)
{
    // Cleared at the start, so after a success GetLastError does not still give an earlier
    // request's reason.
    m_strError.clear();
    Exchange x;
    x.url = strUrl.GetString();
    x.headers = strHeaders.GetString();
    if (!Perform(x)) {
        m_strError = x.error;
        return nullptr;
    }
    if (x.status < 200 || x.status > 299) {
        m_strError = "status " + std::to_string(x.status);
        return nullptr;
    }
    // A 2xx status alone is not enough: a 204, which has no body, ends here.
    if (x.reply.empty()) {
        m_strError = "reply without a body";
        return nullptr;
    }
    // This file has no address, so it is for reading only; calling SendRequest on it throws.
    auto* file = new CHttpFile;
    file->m_nStatus = x.status;
    file->m_strBody = std::move(x.reply);
    return file;
}

// ---- the internet classes ---------------------------------------------------------

CInternetSession::CInternetSession(LPCSTR, DWORD_PTR, DWORD, LPCSTR, LPCSTR, DWORD) {}

CHttpConnection* CInternetSession::GetHttpConnection(LPCSTR pstrServer, INTERNET_PORT nPort, LPCSTR pstrUserName,
                                                     LPCSTR pstrPassword)
{
    // Null and empty both count as not given, so callers may pass "" for either.
    if ((pstrUserName && *pstrUserName) || (pstrPassword && *pstrPassword))
        throw new CInternetException("user names and passwords are not sent");
    // The host must be a host and nothing more: CURLU refuses anything else.
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
    if (!pstrServer || !*pstrServer || !u || curl_url_set(u.get(), CURLUPART_HOST, pstrServer, 0) != CURLUE_OK)
        throw new CInternetException("not a host name");
    // Only the server and port are stored; nothing is resolved or connected yet, so an unreachable
    // host shows up in SendRequest.
    return new CHttpConnection(pstrServer, nPort);
}

CHttpFile* CHttpConnection::OpenRequest(LPCSTR pstrVerb, LPCSTR pstrObjectName, LPCSTR, DWORD_PTR, LPCSTR*, LPCSTR,
                                        DWORD dwFlags)
{
    const std::string verb = pstrVerb && *pstrVerb ? pstrVerb : "GET";
    // The comparison is case-sensitive: "post" is refused, while a null or empty verb has already
    // become "GET".
    if (verb != "GET" && verb != "POST") throw new CInternetException("verb not supported");
    std::string path = pstrObjectName ? pstrObjectName : "";
    // "login" becomes "/login", and an empty or null object becomes "/".
    if (path.empty() || path[0] != '/') path.insert(0, "/");
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
    const char* scheme = (dwFlags & INTERNET_FLAG_SECURE) ? "https" : "http";
    char* url = nullptr;
    // The address is put together part by part, so libcurl checks each one. Port 0 is left out,
    // which gives the scheme's default. The text is fetched last, so when this throws there is no
    // string to free.
    if (!u || curl_url_set(u.get(), CURLUPART_SCHEME, scheme, 0) != CURLUE_OK ||
        curl_url_set(u.get(), CURLUPART_HOST, m_strServer.c_str(), 0) != CURLUE_OK ||
        (m_nPort && curl_url_set(u.get(), CURLUPART_PORT, std::to_string(m_nPort).c_str(), 0) != CURLUE_OK) ||
        curl_url_set(u.get(), CURLUPART_PATH, path.c_str(), 0) != CURLUE_OK ||
        curl_url_get(u.get(), CURLUPART_URL, &url, 0) != CURLUE_OK)
        throw new CInternetException("not a valid address");
    auto* file = new CHttpFile;
    file->m_strUrl = url;
    file->m_strVerb = verb;
    curl_free(url);
    return file;
}

BOOL CHttpFile::SendRequest(LPCSTR lpszHeaders, DWORD dwHeadersLength, const void* lpOptional, DWORD dwOptionalLength)
{
    // Also stops a file that came from GetHttpContent, which has no address to send to.
    if (m_bSent || m_strUrl.empty()) throw new CInternetException("the request was sent before");
    // Set before the transfer, so a failed request cannot be repeated on the same object; a retry
    // needs a new OpenRequest.
    m_bSent = true;
    Exchange x;
    x.url = m_strUrl;
    x.verb = m_strVerb;
    // A length of 0 or -1 means the headers end at their terminator, as WinINet has it.
    if (lpszHeaders)
        x.headers.assign(lpszHeaders, dwHeadersLength && dwHeadersLength != static_cast<DWORD>(-1)
                                          ? dwHeadersLength
                                          : std::strlen(lpszHeaders));
    // The explicit length keeps NUL bytes in the body. Perform sends a body only for POST, so one
    // given with a GET is ignored.
    if (lpOptional && dwOptionalLength) x.body.assign(static_cast<const char*>(lpOptional), dwOptionalLength);
    // Thrown before the status is stored, so QueryInfoStatusCode still returns FALSE after a
    // failed request.
    if (!Perform(x)) throw new CInternetException(x.error);
    m_nStatus = x.status;
    m_strBody = std::move(x.reply);
    m_nRead = 0;
    return TRUE;
}

UINT CHttpFile::Read(void* lpBuf, UINT nCount)
{
    // Close moves m_nRead to the end of the body, so reading after it gives 0, just as at the
    // normal end.
    if (!lpBuf || m_nRead >= m_strBody.size()) return 0;
    // Reading a 10-byte body 4 bytes at a time gives 4, 4, 2 and then 0. No terminator is added to
    // lpBuf.
    const size_t n = std::min<size_t>(nCount, m_strBody.size() - m_nRead);
    std::memcpy(lpBuf, m_strBody.data() + m_nRead, n);
    m_nRead += n;
    return static_cast<UINT>(n);
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& dwStatusCode) const
{
    // 0 stands for "no reply yet", the value a file has until a request succeeds.
    if (m_nStatus == 0) return FALSE;
    dwStatusCode = static_cast<DWORD>(m_nStatus);
    return TRUE;
}

CString CGetHttpContent::ParseHttpContent(CHttpFile* pFile)
{
    if (!pFile) return {};
    // Takes the whole body wherever Read has got to, and does not move the read position.
    return CString(pFile->m_strBody.data(), static_cast<int>(pFile->m_strBody.size()));
}
