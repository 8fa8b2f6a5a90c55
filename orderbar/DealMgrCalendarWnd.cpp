// CDealMgr::DoCalendarDlg: a stock's event calendar page from the data
// service's web site, fetched with the user's data-service key as the cookie
// "QD_COOKIE" and the header "QD-COOKIE", and shown (its body only, passively)
// in the order bar's calendar popup. The symbol is CODE.EXCH; each part goes
// into the address percent-encoded, so a typed symbol can never change the
// path or the query. The request is bounded by the HTTP helper's time-outs.
#include "frame/DealMgr.h"

#include "frame/LibEntry.h"
#include "orderbar/TradeBarCalender.h"
#include "vxsproxy/VXSUserInfo.h"
#include "vxutil/HttpContent.h"
#include "vxutil/UrlEncoder.h"

#include <memory>

namespace {

constexpr UINT IDS_CALENDAR_PATH = 50320;  // /qds/13/1/%s/%s/getdbdatadebug.qdxml?SID=%s&ST=1&a=8
constexpr UINT IDS_CALENDAR_SYMBOL = 50321;  // 「未輸入股票代碼」或「輸入股號錯誤」
constexpr int kDataServiceKey = 4;

CString Encoded(const CString& text)
{
    std::unique_ptr<char[]> out(CUrlEncoder::Encode(text.GetString()));
    return CString(out ? out.get() : "");
}

// A key the account service gave that can go into a cookie and a header line.
bool UsableKey(const char* key)
{
    if (!*key) return false;
    for (const char* p = key; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || c == ';') return false;
    }
    return true;
}

}  // namespace

void CDealMgr::DoCalendarDlg(CWnd* pParent, const CString& strSymbol)
{
    const int dot = strSymbol.Find('.');
    if (strSymbol.IsEmpty() || dot <= 0 || dot == strSymbol.GetLength() - 1) {
        MsgBoxStr(LoadResString(IDS_CALENDAR_SYMBOL), this, MB_OK);
        return;
    }
    CString path;
    path.Format(LoadResString(IDS_CALENDAR_PATH), Encoded(strSymbol.Left(dot)).GetString(),
                Encoded(strSymbol.Mid(dot + 1)).GetString(), Encoded(strSymbol).GetString());
    const CString url = m_strQDWebHost + path;

    CTradeBarCalender popup(pParent, 600, 500);
    char key[1024] = {};
    if (!VXSGetUserInfo(kDataServiceKey, key, sizeof key) || !UsableKey(key)) {
        MsgBoxStr("Get QDKEY fail!!", this, MB_OK);
        return;
    }
    InternetSetCookieA(url, "QD_COOKIE", key);
    CString headers;
    headers.Format("QD-COOKIE: %s\r\n", key);

    CGetHttpContent http;
    std::unique_ptr<CHttpFile> file(http.GetHttpContent(url, headers));
    if (!file) {
        DealLog("DoCalendarDlg", ("Calendar page failed: " + http.GetLastError()).c_str());
        return;
    }
    const CString reply = http.ParseHttpContent(file.get());
    file.reset();
    const int start = reply.Find("<body>");
    const int end = start < 0 ? -1 : reply.Find("</body>", start);
    if (end < 0) {
        DealLog("DoCalendarDlg", "Calendar page without a body");
        return;
    }
    popup.SetHtmlText(reply.Mid(start, end + 7 - start));
    popup.DoModal();
}
