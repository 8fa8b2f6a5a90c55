#include "confirm/AuthWait.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"

using namespace authwait;

IMPLEMENT_DYNAMIC(CAuthWait, CAuthWaitBase)

BEGIN_MESSAGE_MAP(CAuthWait, CAuthWaitBase)
ON_WM_DESTROY()
ON_WM_TIMER()
ON_BN_CLICKED(8, CAuthWait::OnClickClose)
ON_WM_CTLCOLOR()
ON_MESSAGE(WM_REQUEST_NOTICE, CAuthWait::OnRequestNotify)
END_MESSAGE_MAP()

namespace {
const char kClass[] = "CAuthWait";
}

CAuthWait::CAuthWait(CWnd* pParent, int* pOutcome)
    : CAuthWaitBase(pParent, pOutcome), CAuthWaitParser(m_arrOrders)
{
}

CAuthWait::~CAuthWait()
{
    m_spRequest.Release();
}

void CAuthWait::SetRequest(CComPtr<ITSRequest> spRequest, AUTH_OPTION eAction, int bConditional)
{
    m_spRequest = spRequest;
    SetAction(eAction);
    if (m_pView) m_pView->SetAuthOption(eAction);
    m_bConditional = bConditional;
}




BOOL CAuthWait::OnInitDialog()
{
    OpenWait({static_cast<int>(IDC_DEAL_DATE)});

    if (!m_pTracker || !m_pResultCode) {
        WriteLog(kClass, "CHECK_TRACKER", "Tracker Not Exist");
        EndNotSent();
        return TRUE;
    }
    if (!SendRequest()) {
        WriteLog(kClass, "CHECK_REQUEST", "Make Request Fail");
        MsgBoxById(IDS_ORDER_ERROR, IDS_SEND_FAILED, this, MB_ICONHAND);
        EndNotSent();
        return TRUE;
    }
    if (CWnd* place = GetDlgItem(IDC_LIST_PLACE)) place->ShowWindow(SW_HIDE);
    return FALSE;
}

int CAuthWait::SendRequest()
{
    if (!m_pTracker) return 0;
    m_pTracker->m_NotifyParam.hWnd = GetSafeHwnd();
    if (!m_spRequest || m_spRequest->Send(&m_pTracker->m_NotifyParam) < 0) {
        WriteLog(kClass, "CHECK_REQPARAM", "Set Request Param Fail");
        m_pTracker->ResetNotifyParam();
        return 0;
    }
    SetTimer(TIMER_WAIT, WAIT_MS, nullptr);
    if (m_hNotifyWnd) ::SendMessageA(m_hNotifyWnd, WM_WAIT_NOTICE, 1, 0);
    m_pTracker->m_nResult = 0;
    m_pTracker->m_bWaiting = 1;
    return 1;
}

void CAuthWait::EndNotSent()
{
    for (INT_PTR i = 0; i < m_arrOrders.GetSize(); ++i) MarkNotSent(m_arrOrders.GetAt(i));
    if (m_pOutcome) *m_pOutcome = CDealMgr::SEND_NOT_SENT;
    EndDialog(IDABORT);
}

LRESULT CAuthWait::OnRequestNotify(WPARAM wParam, LPARAM lParam)
{
    if (m_pTracker && m_pTracker->m_bWaiting && reinterpret_cast<CRequestTracker*>(lParam) == m_pTracker) {
        m_pTracker->m_nResult = static_cast<int>(wParam);
        OnRequestResult(0);
    }
    return 1;
}

void CAuthWait::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_WAIT) {
        CAuthConfirm::OnTimer(nIDEvent);
        return;
    }
    KillTimer(TIMER_WAIT);
    if (m_pTracker && m_pTracker->m_bWaiting) OnRequestResult(-2);
}

void CAuthWait::OnClickClose()
{
    if (m_pTracker && m_pTracker->m_bWaiting) {
        if (m_spRequest) m_spRequest->Abandon();
        m_bAutoClose = 0;
        OnRequestResult(1);
        return;
    }
    WriteLog(kClass, "BTN_CLOSE", "Close Window");
    EndDialog(IDCANCEL);
}

void CAuthWait::OnCancel()
{
    if (m_bFinished) OnClickClose();
}

void CAuthWait::OnOK() { CloseForQuery(kClass); }

void CAuthWait::ShowNoAnswer(UINT nStatusID)
{
    CString status = nStatusID ? LoadResString(nStatusID) : CString();
    m_stStatus.RefreshText(status);
    m_stDetail.RefreshText(LoadResString(IDS_PLEASE_QUERY));
    ShowBox(this, IDS_PLEASE_QUERY);
    WriteLog(kClass, "CHECK_GETRET", status);
    PostMessage(WM_COMMAND, 8, 0);
}

void CAuthWait::OnRequestResult(int nCode)
{
    KillTimer(TIMER_WAIT);
    if (m_pView) m_pView->SetResultMode(1);
    if (m_pTracker) {
        m_pTracker->ResetNotifyParam();
        m_pTracker->m_bWaiting = 0;
    }
    if (m_hNotifyWnd) ::SendMessageA(m_hNotifyWnd, WM_WAIT_NOTICE, 0, 0);
    if (CWnd* close = GetDlgItem(8)) close->SetWindowText(LoadResString(IDS_CLOSE));

    // The request went out: until an answer says otherwise its orders may be
    // live at the exchange.
    for (INT_PTR i = 0; i < m_arrOrders.GetSize(); ++i) MarkStateUnknown(m_arrOrders.GetAt(i));
    if (m_pOutcome) *m_pOutcome = CDealMgr::SEND_UNKNOWN;
    if (nCode == -2 || nCode == 1) {
        m_bFinished = 1;
        ShowNoAnswer(nCode == -2 ? UINT{IDS_TIMEOUT} : 0u);
        return;
    }
    if (nCode != 0) {
        m_bFinished = 1;
        ShowNoAnswer(IDS_FAILED);
        return;
    }

    m_bFinished = 1;
    CComPtr<ITSResult> result;
    if (!m_spRequest || !m_spRequest->GetResult(&result) || !result) {
        ShowFailure(LoadResString(IDS_NO_RESULT), nullptr);
        return;
    }
    if (result->GetErrorCode() != 0) {
        // Every order of the request carries the refusal, also in a list of several.
        CString msg = AnswerErrorText(result);
        for (INT_PTR i = 0; i < m_arrOrders.GetSize(); ++i) {
            if (COrder* o = m_arrOrders.GetAt(i)) {
                o->dwOFT |= OFT_FAILED;
                o->strActionDesc = msg;
            }
        }
        WriteOutcome(m_pOutcome, m_arrOrders);
        ShowFailure(msg, result);
        return;
    }

    int kind = 0;
    const int parsed = ParseResult(m_eAction, m_bConditional, result, &kind);
    const Counts c = CountOrders(m_arrOrders);
    const int n = static_cast<int>(m_arrOrders.GetSize());
    WriteOutcome(m_pOutcome, m_arrOrders);
    if (m_pView) m_pView->Invalidate();
    COrder* first = n > 0 ? m_arrOrders.GetAt(0) : nullptr;
    // Each order carries its outcome; a list of several is shown by its counts
    // even when one was refused.
    if (parsed || (n > 1 && c.unknown < n)) {
        UINT status = c.failed == n ? IDS_FAILED : c.unknown > 0 ? IDS_SOME_UNKNOWN : IDS_SENT;
        m_stStatus.RefreshText(LoadResString(status));
        if (n > 1) m_stDetail.RefreshText(SummaryText(kind, n, c.good, c.failed, c.unknown));
        m_nParseResult = parsed;
        if (CWnd* close = GetDlgItem(8)) close->SetFocus();
        m_bResultShown = 1;
        if (m_bAutoClose && c.good == n) PostMessage(WM_COMMAND, 8, 0);
        return;
    }
    // The wait is over here as well: what the answer said is on screen, and
    // the trader's close (OK as much as the close button) ends the dialog.
    m_bResultShown = 1;
    if (n == 1 && first && (first->dwOFT & OFT_FAILED)) {
        m_stStatus.RefreshText(LoadResString(IDS_FAILED));
        m_stDetail.RefreshText(first->strActionDesc);
        WriteLog(kClass, "CHECK_RESULT", first->strActionDesc);
    } else if (m_eAction == AUTH_CHANGE_VOL && first) {
        m_stStatus.RefreshText(first->strActionDesc);
        m_stDetail.RefreshText("");
        WriteLog(kClass, "CHECK_RESULT", LoadResString(IDS_INTERNAL_ERROR));
    } else {
        m_stStatus.RefreshText(LoadResString(IDS_INTERNAL_ERROR));
        m_stDetail.RefreshText(LoadResString(IDS_PLEASE_QUERY));
        WriteLog(kClass, "CHECK_RESULT", LoadResString(IDS_INTERNAL_ERROR));
    }
}

void CAuthWait::ShowFailure(const CString& strMsg, ITSResult* pResult)
{
    m_stStatus.RefreshText(LoadResString(IDS_FAILED));
    CString detail = strMsg.IsEmpty() ? LoadResString(IDS_PLEASE_QUERY) : strMsg;
    m_stDetail.RefreshText(detail);
    if (m_pView) m_pView->Invalidate();
    WriteLog(kClass, "CHECK_RESPONSE", detail);
    // A refusal ends the wait with its reason on screen: the trader closes the
    // dialog with OK or the close button alike. Without this only the close
    // button would, and a dialog answered with OK (the '+' keys) would stay up
    // with nothing left to end it.
    m_bResultShown = 1;
    if (CWnd* close = GetDlgItem(8)) close->SetFocus();
    if (!pResult) return;
    if (pResult->GetErrorNo() == "-4035") WriteRemember(0);
    // Sells refused for the sell-first rule may go again as sell-first orders,
    // after the user's reconfirmation; that re-send closes this dialog.
    ResendOrdersAsOT16(this, m_arrOrders, CComPtr<ITSResult>(pResult), 1);
}


void CAuthWait::OnDestroy()
{
    KillTimer(TIMER_WAIT);
    if (m_pTracker && m_pTracker->m_bWaiting) {
        // Closed from outside while waiting: no notice may reach a dead window.
        if (m_spRequest) m_spRequest->Abandon();
        m_pTracker->ResetNotifyParam();
        m_pTracker->m_bWaiting = 0;
    }
    CAuthConfirm::OnDestroy();
}
