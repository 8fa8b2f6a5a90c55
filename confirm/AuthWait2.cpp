/*
 * Sends a list of orders as a series of signed requests, one after the other, and shows the
 * combined outcome. OnInitDialog only arms a timer; its first tick starts DoRequest, which walks
 * the list once, and ParseBatchResult writes each answer into the orders' own flags and texts.
 * Those flags are the shared record: OnRequestResult counts them for the status line and the
 * caller's outcome. m_bSending bars a second run and a close between batches, while m_bFinished
 * lets Cancel through. The action and the password must be set before the dialog runs.
 */
#include "confirm/AuthWait2.h"

#include "confirm/AuthWaitParser.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/Order.h"
#include "requests/ResultParser.h"

#include <boost/variant/get.hpp>

using namespace authwait;

IMPLEMENT_DYNAMIC(CAuthWait2, CAuthWaitBase)

BEGIN_MESSAGE_MAP(CAuthWait2, CAuthWaitBase)
ON_WM_DESTROY()
ON_WM_TIMER()
ON_BN_CLICKED(8, CAuthWait2::OnClickClose)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CAuthWait2::CAuthWait2(CWnd* pParent, int* pOutcome) : CAuthWaitBase(pParent, pOutcome) {}

CAuthWait2::~CAuthWait2() = default;

void CAuthWait2::SetAuthOption(AUTH_OPTION eAction, int bConditional)
{
    SetAction(eAction);
    if (m_pView) m_pView->SetAuthOption(eAction);
    m_bConditional = bConditional;
}

// The pointer form of boost::get gives null for another type instead of throwing, so such an order
// counts as key 0, as does a null one.
int CAuthWait2::GetGroupKey(const COrder* pOrder)
{
    if (!pOrder) return 0;
    if (const int* key = boost::get<int>(&pOrder->varValue[3])) return *key;
    return 0;
}




BOOL CAuthWait2::OnInitDialog()
{
    OpenWait({});
    SetTimer(TIMER_SEND, 0, nullptr);
    if (CWnd* w = GetDlgItem(IDC_NOTE_LINE)) {
        w->ShowWindow(SW_HIDE);
        w->EnableWindow(FALSE);
    }
    return FALSE;
}

void CAuthWait2::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_SEND) {
        CAuthConfirm::OnTimer(nIDEvent);
        return;
    }
    // A timer repeats until it is killed, so it goes before the long DoRequest and not after it.
    KillTimer(TIMER_SEND);
    if (!m_bSending) DoRequest();
}

void CAuthWait2::DoRequest()
{
    CDealMgr* mgr = DealMgr();
    m_bSending = 1;
    int kind = 0;
    const INT_PTR n = m_arrOrders.GetSize();
    INT_PTR i = 0;
    bool stopped = false;
    COrderList batch;
    while (i < n) {
        // Only neighbours are grouped: keys 5, 5, 7, 5 make three batches. The key is read before
        // the inner loop, because that loop resets the slot to 0. Null orders have key 0 and are
        // skipped; a batch of nothing else stays empty and sends no request.
        const int key = GetGroupKey(m_arrOrders.GetAt(i));
        batch.RemoveAll();
        while (i < n && GetGroupKey(m_arrOrders.GetAt(i)) == key) {
            COrder* o = m_arrOrders.GetAt(i);
            if (o) {
                o->dwOFT &= ~DWORD{OFT_FAILED};
                o->strActionDesc.Empty();
                o->varValue[3] = 0;
                batch.Add(o);
            }
            ++i;
        }
        if (key < 0) {
            // A negative key is no account group: the batch cannot be sent.
            for (INT_PTR b = 0; b < batch.GetSize(); ++b) {
                batch[b]->dwOFT |= OFT_FAILED;
                batch[b]->strActionDesc = LoadResString(IDS_DATA_ERROR);
            }
            stopped = true;
            break;
        }
        if (batch.GetSize() == 0) continue;

        CComPtr<ITSRequest> request;
        // A request that cannot be prepared fails its own batch only, and the loop goes on with
        // the next. Without a deal manager every batch that gets this far ends here, so mgr is not
        // null below.
        if (!mgr || !mgr->SendOrderPrepareRequest(batch, m_strPwdSend, 1, &request, m_eAction, this, m_bConditional)) {
            CString msg = mgr ? mgr->GetCAErrorMsg() : CString();
            if (msg.IsEmpty()) msg = LoadResString(IDS_INTERNAL_ERROR);
            for (INT_PTR b = 0; b < batch.GetSize(); ++b) {
                batch[b]->dwOFT |= OFT_FAILED;
                batch[b]->strActionDesc = msg;
            }
            continue;
        }
        CComPtr<ITSResult> result;
        int sent = 0;
        const int answered = mgr->HandleRequest(request, &result, 0, 0, &sent);
        // Counted before the answer is checked, so a request that was taken but never answered is
        // included.
        m_nRequestsSent += sent;
        if (!answered || !result) {
            // Not taken by the service: nothing went out. Taken without an
            // answer: the batch may or may not have reached the exchange.
            for (INT_PTR b = 0; b < batch.GetSize(); ++b) {
                if (sent)
                    MarkStateUnknown(batch[b]);
                else
                    MarkNotSent(batch[b]);
            }
            stopped = true;
            break;
        }
        ParseBatchResult(result, batch, &kind);
        if (m_pView && i < n) {
            m_pView->EnsureVisible(static_cast<int>(i), 0);
            m_pView->SetCurSel(static_cast<int>(i));
        }
        if (m_pView) m_pView->Invalidate();
    }
    // i already stands behind the batch that stopped the run. With keys 5, 5, 7, 9 and no answer
    // for 7, i is 3: row 2 is selected and order 3 is marked not sent.
    if (stopped && i < n) {
        if (m_pView) {
            m_pView->EnsureVisible(static_cast<int>(i - 1), 0);
            m_pView->SetCurSel(static_cast<int>(i - 1));
        }
        for (INT_PTR r = i; r < n; ++r) MarkNotSent(m_arrOrders.GetAt(r));
    }
    // Cleared before the result is shown, since auto-close posts button 8 and OnClickClose ignores
    // it while this is set.
    m_bSending = 0;
    OnRequestResult(0, kind);
}

// Returns 1 only when every order of the batch was accepted. An error code refuses the whole batch
// with one text; an unreadable answer is only logged, and the orders it did not settle stay
// unknown.
int CAuthWait2::ParseBatchResult(ITSResult* pResult, COrderList& arrBatch, int* pKind)
{
    if (pResult->GetErrorCode() != 0) {
        m_strErrorMsg = AnswerErrorText(pResult);
        for (INT_PTR b = 0; b < arrBatch.GetSize(); ++b) {
            arrBatch[b]->dwOFT |= OFT_FAILED;
            arrBatch[b]->strActionDesc = m_strErrorMsg;
        }
        return 0;
    }
    // Each order carries its own outcome: until the answer speaks of it, an
    // order of a request the service took is of unknown state (an answer that
    // cannot be read, or one with fewer records than orders, leaves it so).
    for (INT_PTR b = 0; b < arrBatch.GetSize(); ++b) MarkStateUnknown(arrBatch[b]);
    CComPtr<ITSResult> answer(pResult);
    if (!ParseOrderResult(m_eAction, &arrBatch, answer, pKind)) WriteLog("CAuthWait", "CHECK_PARSE", "batch answer");
    int accepted = 1;
    for (INT_PTR b = 0; b < arrBatch.GetSize(); ++b) {
        COrder* o = arrBatch[b];
        if ((o->dwOFT & OFT_FAILED) || IsStateUnknown(o))
            accepted = 0;
        else
            o->strActionDesc = LoadResString(IDS_BATCH_SENT);
    }
    return accepted;
}

void CAuthWait2::OnRequestResult(int nCode, int nKind)
{
    if (m_pView) m_pView->SetResultMode(1);
    if (CWnd* close = GetDlgItem(8)) close->SetWindowText(LoadResString(IDS_CLOSE));
    if (nCode == 1) {
        m_bFinished = 1;
        if (m_pOutcome) *m_pOutcome = CDealMgr::SEND_UNKNOWN;
        m_stStatus.RefreshText("");
        m_stDetail.RefreshText(LoadResString(IDS_PLEASE_QUERY));
        ShowBox(this, IDS_PLEASE_QUERY);
        WriteLog("CAuthWait", "CHECK_GETRET", "");
        PostMessage(WM_COMMAND, 8, 0);
        return;
    }
    m_bFinished = 1;
    WriteOutcome(m_pOutcome, m_arrOrders);
    const Counts c = CountOrders(m_arrOrders);
    const int n = static_cast<int>(m_arrOrders.GetSize());
    if (m_pView) m_pView->Invalidate();
    // Doubt outranks refusal: 2 good and 1 unknown of 3 give IDS_SOME_UNKNOWN, 3 failed give
    // IDS_FAILED, and 2 failed with none good or unknown give IDS_NOT_SENT.
    UINT status = IDS_SENT;
    if (c.unknown > 0)
        status = IDS_SOME_UNKNOWN;
    else if (c.failed == n)
        status = IDS_FAILED;
    else if (c.good == 0)
        status = IDS_NOT_SENT;
    m_stStatus.RefreshText(LoadResString(status));
    if (n > 1) m_stDetail.RefreshText(SummaryText(nKind, n, c.good, c.failed, c.unknown));
    if (CWnd* close = GetDlgItem(8)) close->SetFocus();
    m_bResultShown = 1;
    if (m_bAutoClose && c.good == n) PostMessage(WM_COMMAND, 8, 0);
}

void CAuthWait2::OnClickClose()
{
    CDealMgr* mgr = DealMgr();
    if (mgr && mgr->GetRequestTracker()->m_bWaiting) {
        mgr->CancelRequest();
        m_bAutoClose = 0;
        OnRequestResult(1, 0);
        return;
    }
    if (m_bSending) return;  // the batches are still being handed out
    WriteLog("CAuthWait2", "BTN_CLOSE", "Close Window");
    EndDialog(IDCANCEL);
}

void CAuthWait2::OnCancel()
{
    // Escape does nothing until the run has finished or a wait was broken off.
    if (m_bFinished) OnClickClose();
}

void CAuthWait2::OnOK() { CloseForQuery("CAuthWait"); }


void CAuthWait2::OnDestroy()
{
    KillTimer(1);
    KillTimer(TIMER_SEND);
    CAuthConfirm::OnDestroy();
}

int CAuthWait2::IsUnknown(const COrder* pOrder) { return IsStateUnknown(pOrder); }

int CAuthWait2::GetUnknownCount() const { return CountOrders(m_arrOrders).unknown; }
