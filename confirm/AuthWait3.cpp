/*
 * Changes one order in two steps: it cancels the order, waits for a report of the cancelled
 * volume, and sends that volume as a new order at the user's price. DoRequest sends the cancel;
 * the report comes separately as a window message, before or after the cancel's answer, and
 * RecvActReport posts the message that starts OnNewOrderAction. m_eStage ties these handlers
 * together and keeps a later report from starting a second new order. A guard timer ends the wait
 * without ending the stage, so a late report can still be acted on. OnRequestResult shows the
 * outcome and may run more than once.
 */
#include "confirm/AuthWait3.h"

#include "confirm/ConfirmGrid.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/Order.h"
#include "requests/ResultParser.h"

#include <boost/variant/get.hpp>

using namespace authwait;

IMPLEMENT_DYNAMIC(CAuthWait3, CAuthWaitBase)

BEGIN_MESSAGE_MAP(CAuthWait3, CAuthWaitBase)
ON_WM_DESTROY()
ON_WM_TIMER()
ON_BN_CLICKED(8, CAuthWait3::OnClickClose)
ON_MESSAGE(CAuthWait3::WM_TRADE_CTX, CAuthWait3::OnTradeCtxCommand)
ON_MESSAGE(CAuthWait3::WM_NEW_ORDER, CAuthWait3::OnNewOrderAction)
END_MESSAGE_MAP()

namespace {
const char kClass[] = "CAuthWait3";

// The result is used as a divisor, so a null order or a unit of zero or less counts as 1. A volume
// of 5000 with unit 1000 is 5 units.
int VolUnit(const COrder* o)
{
    int unit = o ? o->GetVolUnit() : 1;
    return unit > 0 ? unit : 1;
}

// The multi-account cancel needs an account group: an order without one is its own.
void EnsureGroupKey(COrder* o)
{
    if (!boost::get<int>(&o->varValue[3])) o->varValue[3] = 0;
}
}  // namespace

CAuthWait3::CAuthWait3(CWnd* pParent, int* pOutcome) : CAuthWaitBase(pParent, pOutcome) {}

CAuthWait3::~CAuthWait3() = default;

void CAuthWait3::SetAuthOption(AUTH_OPTION eAction, int bConditional)
{
    SetAction(eAction);
    if (m_pView) m_pView->SetAuthOption(eAction);
    m_bConditional = bConditional;
}

// Number N12, eTT 1 and product P5 give "N12-1-P5". A null order gives an empty key, which matches
// no report, because a report's key has at least its dashes.
CString CAuthWait3::GetOrderKey(const COrder* pOrder)
{
    CString key;
    if (pOrder)
        key.Format("%s-%d-%s", pOrder->strOrderNo.GetString(), static_cast<int>(pOrder->eTT),
                   pOrder->strProdID.GetString());
    return key;
}

CString CAuthWait3::GetOrderKeyWithOID(const COrder* pOrder)
{
    CString key;
    if (pOrder)
        key.Format("%s-%s-%d-%s", pOrder->strOrderNo.GetString(), pOrder->strOID.GetString(),
                   static_cast<int>(pOrder->eTT), pOrder->strProdID.GetString());
    return key;
}




BOOL CAuthWait3::OnInitDialog()
{
    OpenWait({});

    COrder* first = m_arrOrders.GetSize() > 0 ? m_arrOrders.GetAt(0) : nullptr;
    // Keys, volume, date and timing are taken now, because the same order object is later
    // rewritten as the new order. The volume is kept in whole units, to be compared with the
    // report's.
    m_strOrderKeyWithOID = GetOrderKeyWithOID(first);
    m_strOrderKey = GetOrderKey(first);
    m_nOrgUserCancel = first ? first->nVol / VolUnit(first) : 0;
    m_strShownDate = CConfirmGrid::GetDateText(first);
    m_strShownTiming = CConfirmGrid::GetTimingText(first);
    SetTimer(TIMER_REQUEST, 0, nullptr);
    // The guard runs from the opening of the dialog across both steps. It is not restarted for the
    // new order, and has no effect if the change has finished by then.
    SetTimer(TIMER_GUARD, GUARD_MS, nullptr);
    return FALSE;
}

void CAuthWait3::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_GUARD) {
        WriteLog(kClass, "OnTimer", "before $TimerID");
        KillTimer(TIMER_GUARD);
        if (!m_bFinished) {
            // The stage is left as it is, so a cancel report can still arrive; this flag makes
            // RecvActReport ask before it sends anything.
            m_bTimedOut = 1;
            OnRequestResult(-2, 0, 0);
        }
        WriteLog(kClass, "OnTimer", "after $TimerID");
        return;
    }
    if (nIDEvent == TIMER_REQUEST) {
        WriteLog(kClass, "OnTimer", "before $TimerRequest");
        KillTimer(TIMER_REQUEST);
        DoRequest();
        WriteLog(kClass, "OnTimer", "after $TimerRequest");
        return;
    }
    CAuthConfirm::OnTimer(nIDEvent);
}

void CAuthWait3::TakeAnswerError(ITSResult* pResult, COrder* pOrder)
{
    // Emptied first, so that an answer without a number does not leave an earlier one for
    // OnRequestResult to act on.
    m_strErrorNo.Empty();
    m_strErrorMsg = AnswerErrorText(pResult, &m_strErrorNo);
    pOrder->dwOFT |= OFT_FAILED;
    pOrder->strActionDesc = m_strErrorMsg;
}

void CAuthWait3::DoRequest()
{
    COrder* order = m_arrOrders.GetSize() > 0 ? m_arrOrders.GetAt(0) : nullptr;
    CDealMgr* mgr = DealMgr();
    if (!order || !mgr) return;
    // Set before the request goes out, because the report may be handled while HandleRequest still
    // waits. The list holds the dialog's own order, so what the parser writes shows in the view.
    m_eStage = STAGE_CANCELLING;
    order->dwOFT &= ~DWORD{OFT_FAILED};
    order->strActionDesc.Empty();
    EnsureGroupKey(order);
    COrderList list;
    list.Add(order);

    CComPtr<ITSRequest> request;
    if (!mgr->SendOrderPrepareRequest(list, m_strPwdSend, 1, &request, AUTH_MULTI_CANCEL, this, m_bConditional)) {
        order->dwOFT |= OFT_FAILED;
        order->strActionDesc = LoadResString(IDS_INTERNAL_ERROR);
        m_eStage = STAGE_DONE;
        OnRequestResult(0, 1, 0);
        return;
    }
    WriteLog(kClass, "DoRequest", "before HandleRequest");
    CComPtr<ITSResult> result;
    // No result is shown here and the stage is not touched: RecvActReport may have called the
    // request off during the wait and moved the stage on to the new order.
    if (!mgr->HandleRequest(request, &result, 0, 0) || !result) {
        WriteLog(kClass, "DoRequest", "HandleRequest error!!");
        return;  // timer 1 or button 8 ends the change
    }
    WriteLog(kClass, "DoRequest", "after HandleRequest");
    if (result->GetErrorCode() != 0) {
        TakeAnswerError(result, order);
        m_eStage = STAGE_DONE;
        OnRequestResult(0, 1, 0);
        return;
    }
    int kind = 0;
    if (!ParseOrderResult(AUTH_MULTI_CANCEL, &list, result, &kind)) {
        order->dwOFT |= OFT_FAILED;
        m_eStage = STAGE_DONE;
        OnRequestResult(0, 1, kind);
        return;
    }
    // A report that came while the cancel's answer was awaited has moved the
    // stage on already.
    if (m_eStage == STAGE_CANCELLING) m_eStage = STAGE_AWAIT_REPORT;
}

// The handler owns the report: each path that drops it deletes it, and RecvActReport deletes it
// otherwise. With another command lParam is not touched, as it need not be an order.
LRESULT CAuthWait3::OnTradeCtxCommand(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<int>(wParam) != CMD_ACT_REPORT) {
        WriteLog(kClass, "OnTradeCtxCommand", "Wrong command!!");
        return 1;
    }
    COrder* report = reinterpret_cast<COrder*>(lParam);
    if (!report) {
        WriteLog(kClass, "OnTradeCtxCommand", "No COrder!!");
        return 1;
    }
    // Either key is enough, so a report whose strOID differs from the one noted at opening is
    // still recognised.
    if (GetOrderKeyWithOID(report) != m_strOrderKeyWithOID && GetOrderKey(report) != m_strOrderKey) {
        WriteLog(kClass, "OnTradeCtxCommand", "Wrong cancel order");
        delete report;
        return 1;
    }
    if (!(report->dwOFT & 0x20)) {
        WriteLog(kClass, "OnTradeCtxCommand", "Wrong Action");
        delete report;
        return 1;
    }
    if (m_eStage == STAGE_NEW_ORDER || m_eStage == STAGE_DONE) {
        // The dialog carries out one change: a report after it is only noted.
        WriteLog(kClass, "OnTradeCtxCommand", "Report after the change");
        delete report;
        return 1;
    }
    // Bit 0x20 was required above and 0x80 marks a refusal: 0x20 alone passes 1, 0xA0 passes 0.
    RecvActReport(report, (report->dwOFT & 0x80) ? 0 : 1);
    return 1;
}

void CAuthWait3::RecvActReport(COrder* pReport, int bAccepted)
{
    CDealMgr* mgr = DealMgr();
    // The volume is read before the delete; nothing below may use pReport.
    m_nUserCancelVol = pReport->nVolCancel / VolUnit(pReport);
    delete pReport;
    if (!bAccepted) {
        if (mgr) mgr->CancelRequest();
        m_bAutoClose = 0;
        m_eStage = STAGE_DONE;
        OnRequestResult(0, 0, 0);
        return;
    }
    // A report that cancels less than one unit changes nothing: the stage stays and the dialog
    // goes on waiting.
    if (m_nUserCancelVol == 0) return;
    // With 5 units at opening, a report of 3 leads to a new order of 3. One of 7 cannot belong to
    // this change as known, so no new order goes out and the outcome is unknown.
    if (m_nUserCancelVol > m_nOrgUserCancel) {
        WriteLog(kClass, "RecvActReport", "nUserCancelVol > m_nOrgUserCancel");
        if (mgr) mgr->CancelRequest();
        m_bAutoClose = 0;
        m_eStage = STAGE_DONE;
        OnRequestResult(1, 0, 0);
        return;
    }
    if (mgr) mgr->CancelRequest();
    if (m_bTimedOut) {
        // The user was told the change timed out: a new order goes out only
        // when the user asks for it now.
        m_bAutoClose = 0;
        if (MsgBoxStr(LoadResString(IDS_REPLACE_LATE), this, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            m_eStage = STAGE_DONE;
            m_stDetail.RefreshText(LoadResString(IDS_REPLACE_WARN));
            WriteLog(kClass, "RecvActReport", "Late report, new order not sent");
            return;
        }
    }
    // Set before the message is posted, so that a further report arriving in between is dropped.
    // Posting lets the report's handler return before the next request starts.
    m_eStage = STAGE_NEW_ORDER;
    PostMessage(WM_NEW_ORDER, 0, 0);
}

LRESULT CAuthWait3::OnNewOrderAction(WPARAM, LPARAM)
{
    COrder* order = m_arrOrders.GetSize() > 0 ? m_arrOrders.GetAt(0) : nullptr;
    CDealMgr* mgr = DealMgr();
    if (!order || !mgr || m_eStage != STAGE_NEW_ORDER) return 0;
    // A timeout may have set this already; cleared, it makes Cancel ineffective again while the
    // new order is on its way.
    m_bFinished = 0;
    order->dwOFT &= ~DWORD{OFT_FAILED};
    order->strActionDesc.Empty();
    // The order is turned into the new one in place. The price must be copied before UserPrice is
    // cleared, and the volume goes back from units to pieces: 3 units of 1000 make 3000, even if
    // the original was larger.
    order->fPrice = order->UserPrice;
    order->nVolQcurrent = 0;
    order->nVol = VolUnit(order) * m_nUserCancelVol;
    order->UserPrice = 0.0;
    order->ePT = order->eUserPT;
    // The new order is dated as it leaves, after the cancel: the close or an
    // opening may have come while the change was confirmed or cancelled.
    if (!mgr->DateLeavingOrder(order, m_strShownDate, m_strShownTiming, this)) {
        MarkNotSent(order);
        m_bAutoClose = 0;
        m_eStage = STAGE_DONE;
        // OnRequestResult shows this text because it is called with bAnswered 0; the cancel has
        // already taken place.
        m_strErrorMsg = LoadResString(IDS_REPLACE_WARN);
        WriteLog(kClass, "OnNewOrderAction", "Day moved, new order not sent");
        OnRequestResult(0, 0, 0);
        return 0;
    }
    COrderList list;
    list.Add(order);

    CComPtr<ITSRequest> request;
    if (!mgr->SendOrderPrepareRequest(list, m_strPwdSend, 1, &request, AUTH_NEW, this, m_bConditional)) {
        order->dwOFT |= OFT_FAILED;
        order->strActionDesc = LoadResString(IDS_INTERNAL_ERROR);
        m_eStage = STAGE_DONE;
        OnRequestResult(0, 1, 0);
        return 0;
    }
    WriteLog(kClass, "OnNewOrderAction", "before HandleRequest");
    CComPtr<ITSResult> result;
    int sent = 0;
    if (!mgr->HandleRequest(request, &result, 0, 0, &sent) || !result) {
        // Taken without an answer, the new order may be live; else it is not sent.
        if (sent)
            MarkStateUnknown(order);
        else
            MarkNotSent(order);
        WriteLog(kClass, "OnNewOrderAction", "HandleRequest error!!");
        m_eStage = STAGE_DONE;
        OnRequestResult(0, 1, 0);
        return 0;
    }
    WriteLog(kClass, "OnNewOrderAction", "after HandleRequest");
    m_eStage = STAGE_DONE;
    if (result->GetErrorCode() != 0) {
        TakeAnswerError(result, order);
        OnRequestResult(0, 1, 0);
        return 0;
    }
    int kind = 0;
    // An answer that cannot be read leaves the new order of unknown state.
    MarkStateUnknown(order);
    if (!ParseOrderResult(AUTH_NEW, &list, result, &kind)) {
        OnRequestResult(0, 1, 0);
        return 0;
    }
    OnRequestResult(0, 1, kind);
    return 0;
}

// There are three endings. Codes -2 and 1 mean the state is unknown and tell the user to query;
// bAnswered 0 shows the error text and reports not sent; otherwise the orders' own flags decide.
// After a timeout a late report can lead here again, and the later call overwrites the outcome and
// the texts.
void CAuthWait3::OnRequestResult(int nCode, int bAnswered, int nKind)
{
    if (m_pView) m_pView->SetResultMode(1);
    if (CWnd* close = GetDlgItem(8)) close->SetWindowText(LoadResString(IDS_CLOSE));
    if (nCode == -2 || nCode == 1) {
        m_bFinished = 1;
        // The change may be half done: the cancel or the new order may be live.
        if (m_pOutcome) *m_pOutcome = CDealMgr::SEND_UNKNOWN;
        CString status = nCode == -2 ? LoadResString(IDS_TIMEOUT) : CString();
        m_stStatus.RefreshText(status);
        m_stDetail.RefreshText(LoadResString(IDS_PLEASE_QUERY));
        ShowBox(this, IDS_PLEASE_QUERY);
        WriteLog(kClass, "CHECK_GETRET", status);
        // The wait is over: OK closes the dialog as the close button does.
        m_bResultShown = 1;
        return;
    }
    m_bFinished = 1;
    if (m_pOutcome) *m_pOutcome = bAnswered ? OutcomeOf(m_arrOrders) : int{CDealMgr::SEND_NOT_SENT};
    if (!bAnswered) {
        m_stStatus.RefreshText("");
        CString detail = m_strErrorMsg.IsEmpty() ? LoadResString(IDS_PLEASE_QUERY) : m_strErrorMsg;
        m_stDetail.RefreshText(detail);
        if (m_pView) m_pView->Invalidate();
        WriteLog(kClass, "CHECK_RESPONSE", detail);
        if (m_strErrorNo == "-4035") WriteRemember(0);
        // A refusal ends the wait with its reason on screen.
        m_bResultShown = 1;
        if (CWnd* close = GetDlgItem(8)) close->SetFocus();
        return;
    }
    // The failure bit wins: an order with both OFT_FAILED and 0x01 counts as failed. One with none
    // of these bits counts as neither.
    int failed = 0, good = 0;
    const int n = static_cast<int>(m_arrOrders.GetSize());
    for (int i = 0; i < n; ++i) {
        const COrder* o = m_arrOrders.GetAt(i);
        if (!o) continue;
        if (o->dwOFT & OFT_FAILED)
            ++failed;
        else if (o->dwOFT & (0x01 | 0x02 | 0x20 | 0x40))
            ++good;
    }
    if (m_pView) m_pView->Invalidate();
    const int unknown = CountOrders(m_arrOrders).unknown;
    m_stStatus.RefreshText(LoadResString(failed == n ? IDS_FAILED : unknown > 0 ? IDS_SOME_UNKNOWN : IDS_SENT));
    if (n > 1) m_stDetail.RefreshText(SummaryText(nKind, n, good, failed, unknown));
    // The query button is offered only when the caller gave an outcome address; otherwise button 8
    // becomes the default, so Enter closes the dialog.
    if (CWnd* ok = GetDlgItem(IDOK); ok && m_pOutcome) {
        ok->SetWindowText(LoadResString(IDS_QUERY_ORDERS));
        ok->ShowWindow(SW_SHOW);
        ok->EnableWindow(TRUE);
    } else {
        SendMessage(DM_SETDEFID, 8, 0);
    }
    if (CWnd* close = GetDlgItem(8)) close->SetFocus();
    m_bResultShown = 1;
    if (m_bAutoClose && failed == 0 && unknown == 0) PostMessage(WM_COMMAND, 8, 0);
}

void CAuthWait3::OnClickClose()
{
    CDealMgr* mgr = DealMgr();
    if (mgr && mgr->GetRequestTracker()->m_bWaiting) {
        mgr->CancelRequest();
        m_bAutoClose = 0;
        OnRequestResult(1, 0, 0);
        return;
    }
    // This stage outlasts the guard timer, so the question also comes after a timeout. No is the
    // default button, and the dialog then stays open for the report.
    if (m_eStage == STAGE_AWAIT_REPORT) {
        // The original is cancelled and the new order would be lost: ask first.
        if (MsgBoxStr(LoadResString(IDS_REPLACE_CLOSE), this, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return;
        WriteLog(kClass, "BTN_CLOSE", "Close Window before the cancel report");
    }
    WriteLog(kClass, "BTN_CLOSE", "Close Window");
    EndDialog(IDCANCEL);
}

void CAuthWait3::OnCancel()
{
    // Escape is ignored while the change is under way; afterwards it takes the same path as button
    // 8, question included.
    if (m_bFinished) OnClickClose();
}

void CAuthWait3::OnOK() { CloseForQuery(kClass); }

void CAuthWait3::OnDestroy()
{
    KillTimer(TIMER_GUARD);
    KillTimer(TIMER_REQUEST);
    CAuthConfirm::OnDestroy();
}
