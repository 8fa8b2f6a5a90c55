// The utility library's HTTP helper over libcurl, and the cookie setter of the
// framework's internet layer (InternetSetCookieA, as WinINet names it). A
// request is synchronous and bounded: it has a connect and a total time-out,
// follows no redirect, speaks only HTTP and HTTPS, verifies HTTPS certificates
// and host names, and takes at most kMaxBody bytes of reply. A cookie set for
// an address goes with every later request to the same scheme, host and port.
#pragma once

#include "win/String.h"
#include "win/WinTypes.h"

#include <string>

// Non-zero when the cookie was kept; FALSE for an address that is not an
// absolute http or https address, or an empty name.
BOOL InternetSetCookieA(LPCSTR lpszUrl, LPCSTR lpszName, LPCSTR lpszData);

// One answered request: its status and the reply body.
class CHttpFile {
public:
    long m_nStatus = 0;
    std::string m_strBody;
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

private:
    std::string m_strError;
};

namespace vx::http {
// Forgets every cookie (tests, and a change of user).
void ClearCookies();
}  // namespace vx::http
