// CDealMgr: the notify-window registry, requests run in place with the host
// told when a wait starts and ends, the host's parameters and settings folder,
// and the proxy's error numbers as texts.
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/ResultError.h"
#include "symbols/SymbolListUpDnSettingDlg.h"

#include "win/Path.h"
#include "win/WinApi.h"

namespace {

// Posted to the parent window around a wait: wParam 1 when the wait starts, 0 when it is over.
constexpr UINT kWaitNotice = WM_USER + 309;

// Error numbers with a text of their own.
struct ErrorText {
    int nNumber;
    UINT nStringID;
};
constexpr ErrorText kErrorTexts[] = {
    {8000, 49900}, {8001, 49901}, {8002, 49902}, {8003, 49903}, {8100, 49904},
    {9000, 49930}, {9001, 49931}, {9002, 49932}, {9003, 49933}, {9100, 49934},
    {9101, 49935}, {9102, 49936}, {9103, 49937},
};

enum : UINT {
    IDS_ORDER_ERROR = 49139,     // "下單錯誤 (%s)"
    IDS_NO_RESULT = 49143,       // "系統錯誤-無法取得結果"
    IDS_NET_BUSY = 49144,        // "其他網路工作進行中"
    IDS_NET_TIMEOUT = 49145,     // "網路作業逾時"
    IDS_SEND_FAILED = 49161,     // "資料傳送失敗"
    IDS_TEXT_ONLY = 49441,       // "%s"
    IDS_CODE_LABEL = 49995,      // "代碼"
    IDS_MESSAGE_LABEL = 49996,   // "訊息"
};

}  // namespace

// A window is held once at most, so one broadcast reaches it once; a second registration returns 0
// and changes nothing.
int CDealMgr::AddNotifyWnd(HWND hWnd)
{
    for (INT_PTR i = 0; i < m_arrNotifyWnd.GetSize(); ++i)
        if (m_arrNotifyWnd[i] == hWnd) return 0;
    m_arrNotifyWnd.Add(hWnd);
    return 1;
}

int CDealMgr::RemoveNotifyWnd(HWND hWnd)
{
    for (INT_PTR i = 0; i < m_arrNotifyWnd.GetSize(); ++i) {
        if (m_arrNotifyWnd[i] == hWnd) {
            m_arrNotifyWnd.RemoveAt(i);
            return 1;
        }
    }
    return 0;
}

int CDealMgr::SendNotifyWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // A receiver may unregister while it handles the message: the walk stops
    // once the index reaches the registry's current size.
    INT_PTR count = m_arrNotifyWnd.GetSize();
    for (INT_PTR i = 0; i < count && i < m_arrNotifyWnd.GetSize(); ++i) {
        HWND hWnd = static_cast<HWND>(m_arrNotifyWnd[i]);
        // A window destroyed without unregistering keeps its entry, so the handle is tested before
        // every send.
        if (!hWnd || !::IsWindow(hWnd)) continue;
        ::SendMessageA(hWnd, nMsg, wParam, lParam);
    }
    return 1;
}

// Runs the request to its end before returning. A result of 0 with *pSent at 1 means that the
// request had already gone out. With an error code such as 8001, bShowErrors 1 shows the text and
// returns 0, while bShowErrors 0 returns 1 and leaves the caller to check the code; in both cases
// *ppResult holds the result.
int CDealMgr::HandleRequest(CComPtr<ITSRequest> spRequest, ITSResult** ppResult, int /*nUnused*/,
                            int bShowErrors, int* pSent)
{
    // Both outputs are cleared before the first exit, so a caller can read them after a failure.
    if (ppResult) *ppResult = nullptr;
    if (pSent) *pSent = 0;
    if (!spRequest) return 0;

    if (spRequest->Send(m_RequestTracker.GetNotifyParam()) < 0) {
        MsgBoxById(IDS_ORDER_ERROR, IDS_SEND_FAILED, this, MB_ICONERROR);
        return 0;
    }
    if (pSent) *pSent = 1;

    // The handle is taken once, ahead of the wait, so that the start and end notices go to the
    // same window.
    HWND hParent = m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
    if (hParent) ::SendMessageA(hParent, kWaitNotice, 1, 0);
    int status = 0;
    BOOL waited = m_RequestTracker.Wait(spRequest, 120, &status);
    if (hParent) ::SendMessageA(hParent, kWaitNotice, 0, 0);

    if (!waited) {
        ShowDealMessage(IDS_NET_BUSY, CString(), 0);
        return 0;
    }
    // Only status -2 gets the timeout text; the other nonzero values end the request without a
    // message.
    if (status == -2) {
        ShowDealMessage(IDS_NET_TIMEOUT, CString(), 0);
        return 0;
    }
    if (status != 0) return 0;

    CComPtr<ITSResult> result;
    if (!spRequest->GetResult(&result) || !result) {
        ShowDealMessage(IDS_NO_RESULT, CString(), 0);
        return 0;
    }
    int code = result->GetErrorCode();
    ITSResult* out = result;
    if (ppResult) {
        *ppResult = out;
        // The local smart pointer gives up its reference on return, so the caller gets one of its
        // own and must release it.
        out->AddRef();
    }
    if (code == 0 || !bShowErrors) return 1;

    ShowDealMessage(IDS_TEXT_ONLY, ResultErrorText(result), MB_ICONERROR);
    return 0;
}

// Numbers in the error table get their own text; for the others the number and message that came
// with the result are shown. pResult must not be null.
CString ResultErrorText(ITSResult* pResult)
{
    CString text;
    if (!CDealMgr::XferErrorCode(pResult->GetErrorCode(), text)) {
        text.Format("%s:%s\n%s:%s", LoadResString(IDS_CODE_LABEL).GetString(),
                    pResult->GetErrorNo().GetString(), LoadResString(IDS_MESSAGE_LABEL).GetString(),
                    pResult->GetErrorMsg().GetString());
    }
    return text;
}

void CDealMgr::CancelRequest()
{
    // Outside a wait there is nothing to abort, and the parent gets no end notice.
    if (!m_RequestTracker.m_bWaiting) return;
    m_RequestTracker.Abort(1);
    HWND hParent = m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
    if (hParent) ::SendMessageA(hParent, kWaitNotice, 0, 0);
}

void CDealMgr::EnableDeal(int bEnable)
{
    CSymbolListUpDnSettingDlg::ArmRiskWarning(bEnable);
}

// Looks the number up in the table: 9100, for example, takes string 49934 and gives a code line
// and a message line. An unknown number empties strText and returns 0, which ResultErrorText uses
// as its cue to fall back.
int CDealMgr::XferErrorCode(int nErrorNo, CString& strText)
{
    for (const ErrorText& e : kErrorTexts) {
        if (e.nNumber != nErrorNo) continue;
        strText.Format("%s:%d\n%s:%s", LoadDealString(IDS_CODE_LABEL).GetString(), nErrorNo,
                       LoadDealString(IDS_MESSAGE_LABEL).GetString(), LoadDealString(e.nStringID).GetString());
        return 1;
    }
    strText.Empty();
    return 0;
}

int CDealMgr::SetParam(const DealMgrParam* pParam)
{
    if (!pParam) return 0;
    m_Param = *pParam;
    return 1;
}

int CDealMgr::GetParam(DealMgrParam* pParam) const
{
    if (!pParam) return 0;
    *pParam = m_Param;
    return 1;
}

// The executable's folder is used only while no path is set, and is then kept for later calls.
CString CDealMgr::GetPath()
{
    if (m_strPath.IsEmpty()) m_strPath = HostFolder();
    return m_strPath;
}

CString CDealMgr::HostFolder()
{
    char buf[MAX_PATH * 4] = {};
    // A null module handle means the executable of the process, not the library this code is in.
    DWORD n = ::GetModuleFileNameA(nullptr, buf, sizeof buf);
    if (n == 0) return CString();
    return CString(vx::path::Folder(std::string(buf, n)).c_str());
}
