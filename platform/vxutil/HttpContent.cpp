#include "vxutil/HttpContent.h"

#include <curl/curl.h>

#include <map>
#include <memory>
#include <utility>

namespace {

long g_connectMs = 5000;
long g_totalMs = 10000;

// Cookies by origin ("https://host:443"), then by name.
std::map<std::string, std::map<std::string, std::string>>& Jar()
{
    static std::map<std::string, std::map<std::string, std::string>> jar;
    return jar;
}

void GlobalInit()
{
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
    Jar()[origin][lpszName] = lpszData ? lpszData : "";
    return TRUE;
}

void vx::http::ClearCookies() { Jar().clear(); }

void CGetHttpContent::SetTimeouts(long nConnectMs, long nTotalMs)
{
    g_connectMs = nConnectMs > 0 ? nConnectMs : 1;
    g_totalMs = nTotalMs > 0 ? nTotalMs : 1;
}

long CGetHttpContent::GetTotalTimeout() { return g_totalMs; }

CHttpFile* CGetHttpContent::GetHttpContent(const CString& strUrl, const CString& strHeaders)
{
    m_strError.clear();
    const std::string origin = Origin(strUrl.GetString());
    if (origin.empty()) {
        m_strError = "not an http or https address";
        return nullptr;
    }
    GlobalInit();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        m_strError = "no transfer handle";
        return nullptr;
    }
    curl_slist* headers = nullptr;
    std::string lines = strHeaders.GetString();
    for (size_t at = 0; at < lines.size();) {
        size_t end = lines.find("\r\n", at);
        if (end == std::string::npos) end = lines.size();
        std::string line = lines.substr(at, end - at);
        if (!line.empty()) headers = curl_slist_append(headers, line.c_str());
        at = end + 2;
    }
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);
    std::string cookies;
    if (auto it = Jar().find(origin); it != Jar().end()) {
        for (const auto& [name, value] : it->second) {
            if (!cookies.empty()) cookies += "; ";
            cookies += name + "=" + value;
        }
    }
    Sink sink;
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, strUrl.GetString());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, g_connectMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, g_totalMs);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    if (!cookies.empty()) curl_easy_setopt(h, CURLOPT_COOKIE, cookies.c_str());
    const CURLcode rc = curl_easy_perform(h);
    if (sink.tooLarge) {
        m_strError = "reply too large";
        return nullptr;
    }
    if (rc != CURLE_OK) {
        m_strError = curl_easy_strerror(rc);
        return nullptr;
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
        m_strError = "status " + std::to_string(status);
        return nullptr;
    }
    if (sink.body.empty()) {
        m_strError = "reply without a body";
        return nullptr;
    }
    auto* file = new CHttpFile;
    file->m_nStatus = status;
    file->m_strBody = std::move(sink.body);
    return file;
}

CString CGetHttpContent::ParseHttpContent(CHttpFile* pFile)
{
    if (!pFile) return {};
    return CString(pFile->m_strBody.data(), static_cast<int>(pFile->m_strBody.size()));
}
