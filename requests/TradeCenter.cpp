// CTradeCenter: its window and timers, the request records and their
// sequence numbers, the notice chain (+313 -> +400), time-outs, the dispatch
// of answers and the direct-road sends.
#include "requests/TradeCenter.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "requests/ResultParser.h"
#include "vxutil/VxLogMgr.h"
#include "win/WinApi.h"

namespace {

constexpr UINT IDS_ORDER_ERROR = 49139;    // "下單錯誤 (%s)"
constexpr UINT IDS_NO_ORDERS = 49140;
constexpr UINT IDS_NO_SERVICE = 49141;
constexpr UINT IDS_ORDER_FAILED = 49171;   // "委託失敗"
constexpr UINT IDS_TIMED_OUT = 49172;      // "作業逾時"
constexpr UINT IDS_MARKET_OVER_50 = 50018;
constexpr UINT IDS_APP_TITLE = 57344;

// Writes nothing when LogMgr() gives no log manager, so callers need not test for one.
void Log(LPCSTR tag, LPCSTR text)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog("CTradeCenter", tag, text);
}

}  // namespace

// The record owns its list and the order copies in it. A window that was handed m_pArrOrder
// therefore holds pointers that die here, and must copy what it wants to keep.
CRequestInfo::~CRequestInfo()
{
    if (m_pArrOrder) {
        for (INT_PTR i = 0; i < m_pArrOrder->GetSize(); ++i) delete m_pArrOrder->GetAt(i);
        delete m_pArrOrder;
        m_pArrOrder = nullptr;
    }
    m_spRequest.Release();
}

CTradeCenter::CTradeCenter()
{
    m_mapRequest.InitHashTable(17);
}

CTradeCenter::~CTradeCenter()
{
    ReleaseAll();
}

// Used by both Term and the destructor, and a second run finds empty maps and no window.
// Outstanding requests go first, because AbandonAll needs the window handle to stop their timers
// and DestroyWindow comes last.
void CTradeCenter::ReleaseAll()
{
    AbandonAll();
    CleanMap(&m_mapStockOrder);
    CleanMap(&m_mapStockMatch);
    CleanMap(&m_mapFutOptOrder);
    CleanMap(&m_mapFutOptMatch);
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

// Returns 0 when the deal manager has no live window, or when the child window or the tracker
// cannot be set up. The zero-size child window exists to receive the notices and timer messages. A
// repeated call keeps a window that is still alive.
int CTradeCenter::Init(CDealMgr* pDealMgr, UINT nID)
{
    if (!pDealMgr || !::IsWindow(pDealMgr->GetSafeHwnd())) return 0;
    if (!m_hWnd || !::IsWindow(m_hWnd)) {
        if (!CreateEx(0, nullptr, "", WS_CHILD, 0, 0, 0, 0, pDealMgr->GetSafeHwnd(),
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
            return 0;
    }
    if (!m_RequestTracker.Init(m_hWnd, 100)) return 0;
    // Set after the steps that can fail. Until then DoSendOrder sees a null pointer and refuses to
    // send.
    m_pDealMgr = pDealMgr;
    if (CStockMgr2* stocks = StockMgr()) stocks->AddNotifyWnd(m_hWnd, 1);  // every relayed notice
    ::SetTimer(m_hWnd, kPollTimer, kPollMs, nullptr);
    return 1;
}

// Drops each outstanding request without telling the window that asked. The entries stay in the
// map while it is walked and are removed together at the end, so the position stays valid.
void CTradeCenter::AbandonAll()
{
    POSITION pos = m_mapRequest.GetStartPosition();
    while (pos) {
        int nSeq = 0;
        CRequestInfo* pInfo = nullptr;
        m_mapRequest.GetNextAssoc(pos, nSeq, pInfo);
        // The time-out timer of a request has the sequence number as its id, so the map key is
        // enough to stop it.
        if (m_hWnd && ::IsWindow(m_hWnd)) ::KillTimer(m_hWnd, static_cast<UINT_PTR>(nSeq));
        if (pInfo) {
            if (pInfo->m_spRequest) pInfo->m_spRequest->Abandon();
            delete pInfo;
        }
    }
    m_mapRequest.RemoveAll();
}

int CTradeCenter::Term()
{
    // Unregistered while m_hWnd still names the window, since ReleaseAll destroys it below.
    if (CStockMgr2* stocks = StockMgr()) stocks->RemoveNotifyWnd(m_hWnd);
    m_RequestTracker.Fini();
    // Nobody will read the answers of what is still outstanding.
    ReleaseAll();
    return 1;
}

// A window already in the list is refused with 0, so that it is told once per notice and one
// RemoveNotifyWnd takes it out completely.
int CTradeCenter::AddNotifyWnd(HWND hWnd)
{
    for (INT_PTR i = 0; i < m_arrNotifyWnd.GetSize(); ++i)
        if (m_arrNotifyWnd[i] == hWnd) return 0;
    m_arrNotifyWnd.Add(hWnd);
    return 1;
}

int CTradeCenter::RemoveNotifyWnd(HWND hWnd)
{
    for (INT_PTR i = 0; i < m_arrNotifyWnd.GetSize(); ++i) {
        if (m_arrNotifyWnd[i] == hWnd) {
            m_arrNotifyWnd.RemoveAt(i);
            return 1;
        }
    }
    return 0;
}

void CTradeCenter::SendNotfiy(int nMsg, WPARAM wParam, LPARAM lParam)
{
    // A receiver may unregister while it is told: walk a copy.
    CPtrArray arr;
    // Because of the copy, a window removed during the walk by another receiver is still sent this
    // notice.
    arr.Copy(m_arrNotifyWnd);
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        ::SendMessage(static_cast<HWND>(arr[i]), static_cast<UINT>(nMsg), wParam, lParam);
}

// The record remains the map's. The pointer is good until the request is answered, cancelled or
// timed out, so it should not be kept across message handling.
const CRequestInfo* CTradeCenter::FindRequest(int nSeqNo) const
{
    CRequestInfo* pInfo = nullptr;
    return m_mapRequest.Lookup(nSeqNo, pInfo) ? pInfo : nullptr;
}

// Index 0, and any index outside 1 to 3, gives the stock order cache, so a wrong index is not
// reported.
const CMapStringToPtr& CTradeCenter::GetCache(int nIndex) const
{
    switch (nIndex) {
    case 1: return m_mapStockMatch;
    case 2: return m_mapFutOptOrder;
    case 3: return m_mapFutOptMatch;
    default: return m_mapStockOrder;
    }
}

// ---- requests -----------------------------------------------------------------------

int CTradeCenter::HandleRequest(CComPtr<ITSRequest> spRequest, AUTH_OPTION eAction, COrderList& arrOrder,
                                CWnd* pAsking, int nKind, CString strName)
{
    if (!spRequest || !m_hWnd) return 0;
    // The next sequence not in use: a late answer of an older request must
    // never be taken for a newer one's.
    int nSeq = -1;
    // The search starts after the last number used and wraps at kSeqCount. With 5 used last and 6
    // still outstanding, the request gets 7; after kSeqCount - 1 the next one tried is 0. The last
    // step of the loop tries m_nLastSeqNo itself, so every number is looked at before giving up.
    for (int i = 1; i <= static_cast<int>(kSeqCount); ++i) {
        int n = (m_nLastSeqNo + i) % static_cast<int>(kSeqCount);
        CRequestInfo* pBusy = nullptr;
        if (!m_mapRequest.Lookup(n, pBusy)) {
            nSeq = n;
            break;
        }
    }
    if (nSeq < 0) {
        Log("CHECK_REQUEST", "every sequence number is in use");
        return 0;
    }
    m_nLastSeqNo = nSeq;

    auto* pInfo = new CRequestInfo;
    pInfo->m_nSeqNo = nSeq;
    // A null handle is allowed: the request runs as usual and TellAsking finds nobody to tell.
    pInfo->m_hWnd = pAsking ? pAsking->GetSafeHwnd() : nullptr;
    pInfo->m_spRequest = spRequest;
    pInfo->m_eAction = eAction;
    pInfo->m_strName = strName;
    // The kind decides which reader DoResult picks for the answer. AUTH_QUERY_WISDOM overrides
    // whatever kind the caller passed; otherwise a non-zero nKind wins, and 0 lets the action
    // choose between query and order.
    if (eAction == AUTH_QUERY_WISDOM) pInfo->m_nKind = TRK_WISDOM;
    else if (nKind != 0) pInfo->m_nKind = nKind;
    else pInfo->m_nKind = eAction == AUTH_QUERY ? TRK_QUERY : TRK_ORDER;
    // The record gets copies, so the caller may change or free its own orders once this returns,
    // and the outcome is written into the copies. A null entry is kept as null so that positions
    // match the caller's list.
    pInfo->m_pArrOrder = new COrderList;
    for (INT_PTR i = 0; i < arrOrder.GetSize(); ++i) {
        COrder* pOrder = arrOrder.GetAt(i);
        pInfo->m_pArrOrder->Add(pOrder ? new COrder(*pOrder) : nullptr);
    }

    // Recorded before it is sent, so that a notice however early finds it.
    m_mapRequest.SetAt(nSeq, pInfo);
    // The sequence number travels as the lParam of WM_TC_NOTIFY and is the one link from a notice
    // back to its record.
    NXP_NOTIFYPARAM notify{m_hWnd, WM_TC_NOTIFY, static_cast<LPARAM>(nSeq)};
    if (spRequest->Send(&notify) < 0) {
        // A failed send leaves no trace: its timer has not been started yet, so removing the entry
        // and deleting the record is enough. The number itself is simply skipped next time.
        m_mapRequest.RemoveKey(nSeq);
        delete pInfo;
        return 0;
    }
    // The deadline is kept beside the timer because a stray notice stops the timer, and
    // OnDoNotifyMessage then needs to know how much of the wait is left.
    pInfo->m_dwDeadline = ::GetTickCount() + kTimeoutMs;
    ::SetTimer(m_hWnd, static_cast<UINT_PTR>(nSeq), kTimeoutMs, nullptr);
    return 1;
}

// Ends the wait without telling the asking window; 0 means the number was not outstanding. Abandon
// comes before the delete, while the record still holds the request.
int CTradeCenter::CancelRequest(int nSeqNo)
{
    CRequestInfo* pInfo = nullptr;
    if (!m_mapRequest.Lookup(nSeqNo, pInfo) || !pInfo) return 0;
    if (m_hWnd) ::KillTimer(m_hWnd, static_cast<UINT_PTR>(nSeqNo));
    m_mapRequest.RemoveKey(nSeqNo);
    if (pInfo->m_spRequest) pInfo->m_spRequest->Abandon();
    delete pInfo;
    return 1;
}

// The three private messages are answered here and do not reach the base class, while WM_TIMER is
// handled and then passed on as well.
LRESULT CTradeCenter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TC_NOTIFY: return OnNotifyMessage(wParam, lParam);
    case WM_TC_DONOTIFY: return OnDoNotifyMessage(wParam, lParam);
    case WM_TC_NXNOTIFY: return OnNXNotify(wParam, lParam);
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// First half of taking an answer: stop the time-out and post the real work to the same window.
// PostMessage returns at once, so whoever sent the notice is not held up while the answer is
// parsed and windows are told.
LRESULT CTradeCenter::OnNotifyMessage(WPARAM, LPARAM lParam)
{
    // The number indexes requests from 0 to kSeqCount - 1. Anything else is dropped before
    // KillTimer, where it could name a timer that belongs to no request.
    if (lParam < 0 || lParam >= static_cast<LPARAM>(kSeqCount)) return 1;
    int nSeq = static_cast<int>(lParam);
    if (m_hWnd) ::KillTimer(m_hWnd, static_cast<UINT_PTR>(nSeq));
    CRequestInfo* pInfo = nullptr;
    if (m_mapRequest.Lookup(nSeq, pInfo) && pInfo) ::PostMessage(m_hWnd, WM_TC_DONOTIFY, 0, lParam);
    return 1;
}

// Second half of taking an answer. The record may have been cancelled or timed out since the
// message was posted, so it is looked up again. A code of 0 goes to DoResult; any other code is
// reported as a refusal of the whole request.
LRESULT CTradeCenter::OnDoNotifyMessage(WPARAM, LPARAM lParam)
{
    int nSeq = static_cast<int>(lParam);
    CRequestInfo* pInfo = nullptr;
    if (!m_mapRequest.Lookup(nSeq, pInfo) || !pInfo) return 1;
    // Taken out of the map before anything is told. SendMessage can lead back into this class, and
    // a cancel or a second notice must not find a record that is about to be deleted. From here on
    // this method owns it.
    m_mapRequest.RemoveKey(nSeq);

    CComPtr<ITSResult> spResult;
    if (!pInfo->m_spRequest || !pInfo->m_spRequest->GetResult(&spResult) || !spResult) {
        // A notice of a request that has no answer yet (a stray one, for an
        // older request under the same number): keep waiting for the real
        // answer until the request's own time-out.
        m_mapRequest.SetAt(nSeq, pInfo);
        // Unsigned subtraction stays right when the tick count wraps: a deadline of 0x10 seen at
        // 0xFFFFFFF0 leaves 0x20, or 32 ms. A deadline passed by 5 ms gives 0xFFFFFFFB, which is
        // -5 when read as signed, and the wait is then cut to 1 so that the time-out fires
        // promptly.
        DWORD dwLeft = pInfo->m_dwDeadline - ::GetTickCount();
        if (static_cast<int32_t>(dwLeft) <= 0) dwLeft = 1;
        ::SetTimer(m_hWnd, static_cast<UINT_PTR>(nSeq), dwLeft, nullptr);
        Log("CHECK_NOTICE", "a notice without an answer is ignored");
        return 1;
    }
    int nCode = spResult->GetErrorCode();
    if (nCode == 0) {
        DoResult(spResult, pInfo);
        delete pInfo;
        return 1;
    }

    CString strError;
    // The text comes from XferErrorCode when it knows the code; otherwise it is put together from
    // the number and message in the answer.
    if (!CDealMgr::XferErrorCode(nCode, strError))
        strError.Format("%s:%s\n%s:%s", "Error Number", spResult->GetErrorNo().GetString(), "Error Msg",
                        spResult->GetErrorMsg().GetString());
    // Sell orders refused for want of stock may go again as sell-first orders.
    if (pInfo->m_pArrOrder && pInfo->m_pArrOrder->GetSize() > 0 && m_pDealMgr)
        ResendOrdersAsOT16(m_pDealMgr->GetFrameMgr(), *pInfo->m_pArrOrder, spResult, 0);
    // A general query has its own result object, so the text goes there with status 1 instead of
    // into orders.
    if (pInfo->m_nKind == TRK_GENAPI) {
        TellGenAPI(pInfo, 1, strError);
    } else {
        COrderList* pArr = pInfo->m_pArrOrder;
        if (m_pDealMgr && pArr) {
            auto& arrMarket = m_pDealMgr->GetActServiceMarketInfo();
            for (INT_PTR i = 0; i < pArr->GetSize(); ++i) {
                COrder* pOrder = pArr->GetAt(i);
                if (!pOrder) continue;
                // The marking follows the resend step above, which therefore gets the orders as
                // they were sent, without the failure bit and with their quantities not yet
                // converted.
                pOrder->TimeStamp[0] = COrderTimeStamp::FromTime(pOrder->DealTime);
                pOrder->strActionDesc = strError;
                pOrder->strStatusDesc = LoadResString(IDS_ORDER_FAILED);
                pOrder->dwOFT |= 0x80;
                AdjustFailedOrder(pOrder, arrMarket);
            }
        }
        // The list is lent for the length of the call. TellAsking uses SendMessage, which returns
        // after the window has handled it, and the record with its orders is deleted right after.
        TellAsking(pInfo, TC_RESULT_FAILED, reinterpret_cast<LPARAM>(pArr));
    }
    delete pInfo;
    return 1;
}

// Gives null for a request without a window, for one that names this class's own window, and for a
// window destroyed since the request was made.
HWND CTradeCenter::AskingWindow(const CRequestInfo* pInfo) const
{
    return pInfo && pInfo->m_hWnd && pInfo->m_hWnd != m_hWnd && ::IsWindow(pInfo->m_hWnd) ? pInfo->m_hWnd : nullptr;
}

void CTradeCenter::TellAsking(CRequestInfo* pInfo, WPARAM wParam, LPARAM lParam)
{
    // The one place that decides whether there is a window to tell.
    if (HWND hAsking = AskingWindow(pInfo)) {
        ::SendMessage(hAsking, WM_TC_RESULT, wParam, lParam);
        return;
    }
    // A window closed before its answer came has nobody left to read it: a
    // general query's result is the window's to free, and so it is freed here.
    if (wParam == TC_RESULT_GENAPI) delete reinterpret_cast<CGenAPIResult*>(lParam);
}

// Status 0 means strText is the answer, 1 means it is an error or time-out text. The object is
// allocated here and passes to the asking window, which must delete it; TellAsking does so when
// there is no window.
void CTradeCenter::TellGenAPI(CRequestInfo* pInfo, int nStatus, const CString& strText)
{
    auto* pGen = new CGenAPIResult;
    pGen->nStatus = nStatus;
    pGen->nSeq = pInfo->m_nSeqNo;
    pGen->strName = pInfo->m_strName;
    pGen->strText = strText;
    TellAsking(pInfo, TC_RESULT_GENAPI, reinterpret_cast<LPARAM>(pGen));
}

void CTradeCenter::ReportNoAnswer(CRequestInfo* pInfo, const CString& strText)
{
    if (!pInfo) return;
    if (pInfo->m_nKind == TRK_GENAPI) {
        TellGenAPI(pInfo, 1, strText);
        return;
    }
    // The outcome is unknown: the order may or may not have reached the
    // service, so it is not marked failed. Its quantities and decimals are
    // given as in a refusal's report.
    COrderList* pArr = pInfo->m_pArrOrder;
    if (pArr) {
        // An empty list stands in when there is no deal manager, so that AdjustFailedOrder can be
        // called the same way; a Hong Kong order then keeps 3 decimals.
        CTypedPtrArray<CPtrArray, CMarketInfo*> noMarkets;
        auto& arrMarket = m_pDealMgr ? m_pDealMgr->GetActServiceMarketInfo() : noMarkets;
        for (INT_PTR i = 0; i < pArr->GetSize(); ++i) {
            COrder* pOrder = pArr->GetAt(i);
            if (!pOrder) continue;
            MarkStateUnknown(pOrder);
            pOrder->strStatusDesc = strText;
            AdjustFailedOrder(pOrder, arrMarket);
        }
    }
    TellAsking(pInfo, TC_RESULT_FAILED, reinterpret_cast<LPARAM>(pArr));
}

// Brings quantity and decimals into the form shown to the user. It must run once per order,
// because the stock quantity is divided in place: 5000 shares with a unit of 1000 become 5, and a
// second pass would divide again. Odd-lot orders stay in shares.
void CTradeCenter::AdjustFailedOrder(COrder* pOrder, CTypedPtrArray<CPtrArray, CMarketInfo*>& arrMarket)
{
    if (!pOrder) return;
    switch (pOrder->eType) {
    case NX_DEAL_STOCK:
        pOrder->nDP = 2;
        if (pOrder->eTT != NX_TT_ODD && pOrder->eTT != NX_TT_ODD_INTRADAY) {
            int nUnit = pOrder->GetVolUnit();
            if (nUnit > 0) pOrder->nVol /= nUnit;  // shares into lots; no unit keeps the quantity
        }
        break;
    case NX_DEAL_HK: {
        // Three decimals are the fallback; the first market whose m_nTT equals the order's eTT
        // supplies its own number.
        pOrder->nDP = 3;
        for (INT_PTR i = 0; i < arrMarket.GetSize(); ++i) {
            CMarketInfo* pMarket = arrMarket.GetAt(i);
            if (pMarket && pMarket->m_nTT == pOrder->eTT) {
                pOrder->nDP = pMarket->m_nDispDP;
                break;
            }
        }
        break;
    }
    case NX_DEAL_EMERGE: pOrder->nDP = 2; break;
    default: pOrder->nDP = 3; break;
    }
}

void CTradeCenter::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kPollTimer) {
        // With nobody registered the stale marks are left set, so the queries run on the first
        // poll after a window registers.
        if (m_arrNotifyWnd.GetSize() <= 0) return;
        if (m_bStockStale) {
            // Cleared before the queries go out, so that a mark set while they are being sent
            // survives and leads to another round at the next poll.
            m_bStockStale = 0;
            QueryStockOrder();
            QueryStockMatch();
        }
        if (m_bFutOptStale) {
            m_bFutOptStale = 0;
            QueryFutoptOrder();
            QueryFutoptMatch();
        }
        return;
    }
    // Every other timer id below kSeqCount is the sequence number of a waiting request. Larger ids
    // belong to no request and are ignored.
    if (nIDEvent >= kSeqCount) return;
    int nSeq = static_cast<int>(nIDEvent);
    CRequestInfo* pInfo = nullptr;
    if (!m_mapRequest.Lookup(nSeq, pInfo) || !pInfo) return;
    // A window timer repeats until it is killed, so it is stopped as soon as its request is found.
    if (m_hWnd) ::KillTimer(m_hWnd, nIDEvent);
    m_mapRequest.RemoveKey(nSeq);
    if (pInfo->m_spRequest) pInfo->m_spRequest->Abandon();
    CString strLog;
    strLog.Format("request %d timed out", nSeq);
    Log("CHECK_TIMEOUT", strLog);
    ReportNoAnswer(pInfo, LoadResString(IDS_TIMED_OUT));
    delete pInfo;
}

// ---- answers ------------------------------------------------------------------------

int CTradeCenter::DoResult(CComPtr<ITSResult> spResult, CRequestInfo* pInfo)
{
    // Whether the asking window is still there to be told is TellAsking's to
    // decide, which frees what it would have handed over when it is not.
    if (!spResult || !pInfo) return 0;
    // The answers that get here carry error code 0; refusals were dealt with by the caller.
    // TRK_NOTHING is for requests whose success nobody needs to hear about.
    switch (pInfo->m_nKind) {
    case TRK_ORDER: return NormalResult(spResult, pInfo);
    case TRK_IORDER_CANCEL: return IOrderCancelResult(spResult, pInfo);
    case TRK_QUERY: return QueryResult(spResult, pInfo);
    case TRK_WISDOM: return QueryWisdomNotifyResult(spResult, pInfo);
    case TRK_HOLDING: return HoldingResult(spResult, pInfo);
    case TRK_NOTHING: return 1;
    case TRK_GENAPI: return GenAPIResult(spResult, pInfo);
    default: return 0;
    }
}

// The parser writes the outcome into the record's order copies, and the window then gets that same
// list. The message code tells it whether the answer could be read into the orders; what became of
// each one is in the order itself.
int CTradeCenter::NormalResult(CComPtr<ITSResult> spResult, CRequestInfo* pInfo)
{
    int nValue = 0;
    int nParsed = ParseOrderResult(pInfo->m_eAction, pInfo->m_pArrOrder, spResult, &nValue);
    TellAsking(pInfo, nParsed ? TC_RESULT_PARSED : TC_RESULT_UNPARSED, reinterpret_cast<LPARAM>(pInfo->m_pArrOrder));
    return 1;
}

int CTradeCenter::IOrderCancelResult(CComPtr<ITSResult> spResult, CRequestInfo* pInfo)
{
    // The first order's type stands for the whole list. An empty list or a null first entry falls
    // back to NX_DEAL_STOCK.
    COrder* pFirst = pInfo->m_pArrOrder && pInfo->m_pArrOrder->GetSize() > 0 ? pInfo->m_pArrOrder->GetAt(0) : nullptr;
    NX_DEAL eDeal = pFirst ? pFirst->eType : NX_DEAL_STOCK;
    int nParsed = ParseIMultiCancelOrderResult(eDeal, pInfo->m_pArrOrder, spResult);
    TellAsking(pInfo, nParsed ? TC_RESULT_PARSED : TC_RESULT_UNPARSED, reinterpret_cast<LPARAM>(pInfo->m_pArrOrder));
    return 1;
}

int CTradeCenter::QueryWisdomNotifyResult(CComPtr<ITSResult> spResult, CRequestInfo* pInfo)
{
    // Here wParam carries the answer's interface pointer instead of a TC_RESULT code. It is held
    // by spResult for the length of the call, so a window that wants it longer must take its own
    // reference.
    TellAsking(pInfo, reinterpret_cast<WPARAM>(spResult.get()), reinterpret_cast<LPARAM>(pInfo->m_pArrOrder));
    return 1;
}

int CTradeCenter::GenAPIResult(CComPtr<ITSResult> spResult, CRequestInfo* pInfo)
{
    TellGenAPI(pInfo, 0, spResult->GetText());
    return 1;
}

// ---- the direct road ----------------------------------------------------------------

int CTradeCenter::SendOrder(COrderList& arrOrder, AUTH_OPTION eAction, CWnd* pOwner, CWnd* pResultWnd)
{
    // The final 1 turns on the question about large market orders; SendSpeicalOrder passes 0 and
    // skips it.
    return DoSendOrder(arrOrder, eAction, pOwner, pResultWnd, 1);
}

int CTradeCenter::SendOrder(COrder* pOrder, AUTH_OPTION eAction, CWnd* pOwner, CWnd* pResultWnd)
{
    if (!pOrder) return 0;
    // The temporary list borrows the pointer and does not delete the order, which stays the
    // caller's.
    COrderList arr;
    arr.Add(pOrder);
    return SendOrder(arr, eAction, pOwner, pResultWnd);
}

int CTradeCenter::SendSpeicalOrder(COrderList& arrOrder, AUTH_OPTION eAction, CWnd* pOwner, CWnd* pResultWnd)
{
    return DoSendOrder(arrOrder, eAction, pOwner, pResultWnd, 0);
}

int CTradeCenter::DoSendOrder(COrderList& arrOrder, AUTH_OPTION eAction, CWnd* pOwner, CWnd* pResultWnd,
                              int bAskMarket)
{
    // Without an owner, the message boxes belong to this class's own window.
    CWnd* pBoxOwner = pOwner ? pOwner : this;
    if (!m_pDealMgr) return 0;
    if (arrOrder.GetSize() <= 0) {
        MsgBoxById(IDS_ORDER_ERROR, IDS_NO_ORDERS, pBoxOwner, MB_ICONHAND);
        return 0;
    }
    if (bAskMarket && eAction == AUTH_NEW) {
        for (INT_PTR i = 0; i < arrOrder.GetSize(); ++i) {
            COrder* pOrder = arrOrder.GetAt(i);
            if (!pOrder) continue;
            NX_DEAL d = pOrder->eType;
            bool futures = d == NX_DEAL_FUTURE || d == NX_DEAL_FUTURE_M || d == NX_DEAL_OPTION || d == NX_DEAL_OPTION_M;
            bool market = pOrder->ePT == NX_PT_MARKET || pOrder->ePT == NX_PT_RANGE_MARKET;
            // Exactly 50 passes without a question and 51 asks. Only new futures and option orders
            // at market or range-market price are looked at.
            if (futures && market && pOrder->nVol > 50) {
                CString strTitle;
                strTitle.LoadString(IDS_APP_TITLE);
                // One question covers the whole list: the first order over the limit asks, OK ends
                // the search, and any other reply sends nothing at all.
                if (pBoxOwner->MessageBox(LoadResString(IDS_MARKET_OVER_50), strTitle.IsEmpty() ? nullptr : strTitle.GetString(),
                                          MB_OKCANCEL) != IDOK)
                    return 0;
                break;
            }
        }
    }
    // Dated after the question, which may stay open across the close or an
    // opening: the order leaves with the day of the moment it leaves.
    m_pDealMgr->DateNewOrders(arrOrder, eAction);
    return SendPrepared(arrOrder, eAction, pBoxOwner, pResultWnd);
}

int CTradeCenter::SendPrepared(COrderList& arrOrder, AUTH_OPTION eAction, CWnd* pBoxOwner, CWnd* pResultWnd)
{
    // The host may come here directly, and a preparer of its own need not
    // pass the deal manager's builders: the door is checked here as well.
    if (!m_pDealMgr->CheckOrderValues(arrOrder, eAction, pBoxOwner)) return 0;
    // The broker's rearrangement may reorder the list and change the action.
    if (!m_fnPrepare) m_pDealMgr->RearrangeOrder(&arrOrder, eAction);
    // Read after the rearrangement, since the first order chooses the service and another may have
    // moved to the front.
    COrder* pFirst = arrOrder.GetSize() > 0 ? arrOrder.GetAt(0) : nullptr;
    CComPtr<ITSObject> spObject = pFirst ? m_pDealMgr->GetTSObject(pFirst->strTSID) : CComPtr<ITSObject>();
    if (!spObject) {
        MsgBoxById(IDS_ORDER_ERROR, IDS_NO_SERVICE, pBoxOwner, MB_ICONHAND);
        return 0;
    }
    // Noted before the preparation step, which may still change the list.
    int bConditional = pFirst->ChkUI == 1 ? 1 : 0;
    CComPtr<ITSRequest> spRequest;
    if (!PrepareOrderRequest(arrOrder, eAction, pBoxOwner, spRequest, bConditional) || !spRequest) return 0;
    // The preparer receives the list itself and may have emptied it; there is then nothing to
    // send.
    if (arrOrder.GetSize() <= 0) return 0;
    // A send whose first order is a conditional order carries the cancel of
    // conditional orders, whose answer has its own reader.
    int nKind = bConditional && eAction == AUTH_CANCEL ? TRK_IORDER_CANCEL : TRK_ORDER;
    return HandleRequest(spRequest, eAction, arrOrder, pResultWnd, nKind, CString());
}

int CTradeCenter::PrepareOrderRequest(COrderList& arrOrder, AUTH_OPTION& eAction, CWnd* pOwner,
                                      CComPtr<ITSRequest>& spRequest, int bConditional)
{
    // A preparer installed by the host replaces the deal manager's builder entirely, and its
    // return value is passed on unchanged.
    if (m_fnPrepare) return m_fnPrepare(arrOrder, eAction, pOwner, spRequest, bConditional);
    ITSRequest* pRequest = nullptr;
    int nResult = m_pDealMgr->SendOrderPrepareRequest(arrOrder, CString(), 1, &pRequest, eAction, pOwner, bConditional);
    // Attach takes over the reference already counted for the raw pointer, so the request is
    // released even when the builder reports failure after creating one.
    spRequest.Attach(pRequest);  // ours on every path
    // Only a result of exactly 1 counts as prepared; any other value stops the send.
    return nResult == 1 ? 1 : 0;
}
