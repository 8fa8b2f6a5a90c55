// CTradeCenter's queries: orders, fills, holdings, open interest, the
// conditional orders of one order and general queries by name; the answer
// handlers of the order, fill, holding and open-interest queries; the caches;
// trade-service notices marking the lists stale.
#include "requests/TradeCenter.h"

#include "frame/DealMgr.h"
#include "markets/ExchangeDate.h"
#include "order/Order.h"
#include "requests/ProgressDlg.h"
#include "requests/ResultParser.h"
#include "ridavuv/StockKey.h"
#include "vxcommon/vxCommon.h"
#include "win/Clock.h"

#include <cstring>

namespace {

// Dates the stock, holding and open-interest query records below, and stands in for LocalDate and
// QueryWisdomNotify when they have no usable time.
int Today() { return markets::ExchangeDate(); }

// The local date YYYYMMDD of a time value; today when it has none.
int LocalDate(int64_t t)
{
    // Years in std::tm count from 1900 and months from 0: tm_year 124, tm_mon 2 and tm_mday 5 give
    // 2024 * 10000 + 3 * 100 + 5 = 20240305. A time that cannot be converted takes the exchange
    // date instead.
    std::tm lt{};
    if (!vx::LocalTime(static_cast<std::time_t>(t), lt)) return Today();
    return (lt.tm_year + 1900) * 10000 + (lt.tm_mon + 1) * 100 + lt.tm_mday;
}

// The account record's texts are fixed-width fields that may be filled to the last byte with no
// terminator. strnlen stops at the width, so the text never runs on into the next field.
CString AccText(const char* field, size_t width)
{
    return CString(std::string_view(field, strnlen(field, width)));
}

// Hands the service object's accounts to visit in turn until it answers false;
// false when the object has no accounts at all.
template <class Visit>
bool VisitAccounts(ITSObject* pObject, Visit visit)
{
    // The return value says whether there were accounts to visit, not whether the visits went
    // well: a visitor that stops early still yields true. The two callers therefore keep success
    // or failure in a captured nResult.
    const int nCount = pObject->GetAccountCount();
    if (nCount <= 0) return false;
    AccInfo acc;
    for (int i = 0; i < nCount; ++i) {
        // One record serves the whole loop, so it is wiped first; otherwise a field left unset for
        // this account could still hold the previous account's text.
        acc.Clear();
        // An account that cannot be read is passed over and the walk goes on. The walk ends early
        // when visit answers false.
        if (pObject->GetAccount(i, &acc) && !visit(static_cast<const AccInfo&>(acc))) break;
    }
    return true;
}

// Puts one account on a query request, as the proxy wants it for queries.
bool AddRequestAccount(CDealMgr& mgr, ITSObject* pObject, ITSRequest* pRequest, const AccInfo& acc,
                       const CString& strID)
{
    NXP_ACCOUNT_INFO info;
    mgr.BuildRequestAccInfo(pObject, info, strID, AccText(acc.szAccKey, sizeof acc.szAccKey), "5", -1);
    // A negative return from SetAccount is the failure; zero counts as success.
    return pRequest->SetAccount(&info) >= 0;
}

}  // namespace

// Puts each account of type eType on the request, so that one query covers them together. The
// result is 0 when the service object has no accounts or when the request refuses one of them.
int CTradeCenter::SetAccounts(CComPtr<ITSObject> spObject, CComPtr<ITSRequest> spRequest, VxsAccType eType,
                              CString&)
{
    if (!m_pDealMgr || !spObject || !spRequest) return 0;
    int nResult = 1;
    const bool bAny = VisitAccounts(spObject, [&](const AccInfo& acc) {
        if (acc.nType != eType) return true;
        if (AddRequestAccount(*m_pDealMgr, spObject, spRequest, acc, AccText(acc.szAccID, sizeof acc.szAccID))) {
            return true;
        }
        // The first refusal ends the walk, and SendQuery then gives up the request rather than ask
        // for a part of the accounts.
        nResult = 0;
        return false;
    });
    return bAny ? nResult : 0;
}

// Puts on the request the first account that passes three filters, each with a value that lets
// everything through: type -1, an empty user id, an empty account id. With type 2, an empty user
// id and account "A1", the first type 2 account named "A1" is taken whoever its user is.
int CTradeCenter::SetOneAccount(CComPtr<ITSObject> spObject, CComPtr<ITSRequest> spRequest, CString&,
                                VxsAccType eType, CString& strUID, CString& strAccount)
{
    if (!m_pDealMgr || !spObject || !spRequest) return 0;
    int nResult = 1;
    const bool bAny = VisitAccounts(spObject, [&](const AccInfo& acc) {
        if (eType != -1 && acc.nType != eType) return true;
        CString strID = AccText(acc.szAccID, sizeof acc.szAccID);
        if (!strUID.IsEmpty() && strUID != AccText(acc.szUserID, sizeof acc.szUserID)) return true;
        if (!strAccount.IsEmpty() && strAccount != strID) return true;
        // The walk stops at the first match whether or not the request accepted it; a later
        // account that also matches is not tried.
        nResult = AddRequestAccount(*m_pDealMgr, spObject, spRequest, acc, strID) ? 1 : 0;
        return false;
    });
    return bAny ? nResult : 0;
}

// Puts the accounts on a finished request and sends it. m_pDealMgr is used here without a test, so
// a caller must have checked it, as SendMadeQuery does.
int CTradeCenter::SendQuery(const char*, CComPtr<ITSRequest> spRequest, VxsAccType eType, NX_DEAL eDeal,
                            DWORD dwOFT, int nChkUI, int nKind)
{
    if (!spRequest) return 0;
    CComPtr<ITSObject> spObject = m_pDealMgr->GetTSObject();
    CString strTSID = m_pDealMgr->GetActServiceTSID();
    if (!SetAccounts(spObject, spRequest, eType, strTSID)) return 0;
    // The template tells the answer's handler what was asked.
    COrder templ;
    // templ lives on the stack. That works because the request's record keeps its own copy, which
    // QueryResult or HoldingResult reads when the answer comes, long after this function has
    // returned.
    templ.eType = eDeal;
    templ.dwOFT = dwOFT;
    // Zero means that the order's default ChkUI stays; the order and fill queries pass 0, the
    // holding queries 4.
    if (nChkUI != 0) templ.ChkUI = nChkUI;
    COrderList arr;
    arr.Add(&templ);
    // This window is named as the asking one, so the answer reaches the rest of the program
    // through the registered windows and not through a message to a single asker.
    return HandleRequest(spRequest, AUTH_QUERY, arr, this, nKind, CString());
}

int CTradeCenter::SendMadeQuery(const char* lpszKind, const std::function<BOOL(ITSObject*, ITSRequest**)>& make,
                                VxsAccType eType, NX_DEAL eDeal, DWORD dwOFT, int nChkUI, int nKind)
{
    if (!m_pDealMgr) return 0;
    CComPtr<ITSObject> spObject = m_pDealMgr->GetTSObject();
    if (!spObject) return 0;
    CComPtr<ITSRequest> spRequest;
    // Both the maker's return value and the pointer it fills are tested: a maker that reports
    // success without a request ends here too.
    if (!make(spObject, &spRequest) || !spRequest) return 0;
    return SendQuery(lpszKind, spRequest, eType, eDeal, dwOFT, nChkUI, nKind);
}

namespace {

// Today's stock orders (bOrders) or fills.
NXP_QUERY_INFO StockQueryRecord(int bOrders)
{
    // The memset leaves the fields not set below at zero, so the proxy's maker gets no stack
    // garbage.
    NXP_QUERY_INFO rec;
    std::memset(&rec, 0, sizeof rec);
    rec.nDate = Today();
    rec.nTT = COrderUtil::Transform(NX_TT_STOCK_ALL);
    rec.nValue8 = 1;
    // The one difference between the two stock records: 1 for orders, 0 for fills.
    rec.nOrders = bOrders;
    return rec;
}

// The futures and options orders (bOrders) or fills.
NXP_TFX_QUERY_INFO FutOptQueryRecord(int bOrders)
{
    // Same scheme as the stock record, zeroed first and told apart by nOrders, but no date is set
    // here.
    NXP_TFX_QUERY_INFO rec;
    std::memset(&rec, 0, sizeof rec);
    rec.nOrders = bOrders;
    rec.nTT = COrderUtil::Transform(NX_TT_FUTOPT_ALL);
    rec.nValue8 = 1;
    return rec;
}

}  // namespace

int CTradeCenter::QueryStockOrder()
{
    // The lambda holds rec by reference, which is sound because SendMadeQuery calls it before
    // returning. The values after it are account type 1, the deal type, and dwOFT 1, by which
    // QueryResult picks the stock order cache; with dwOFT 4 it picks the fills.
    const NXP_QUERY_INFO rec = StockQueryRecord(1);
    return SendMadeQuery("QueryAll", [&](ITSObject* o, ITSRequest** r) { return NXPRequest_QueryAll(o, r, &rec); }, 1,
                         NX_DEAL_STOCK, 1, 0, TRK_QUERY);
}

int CTradeCenter::QueryStockMatch()
{
    const NXP_QUERY_INFO rec = StockQueryRecord(0);
    return SendMadeQuery("QueryMatch", [&](ITSObject* o, ITSRequest** r) { return NXPRequest_QueryMatch(o, r, &rec); },
                         1, NX_DEAL_STOCK, 4, 0, TRK_QUERY);
}

int CTradeCenter::QueryFutoptOrder()
{
    // Futures and options travel together: one query for the accounts of type 2, marked
    // NX_DEAL_FUTURE. QueryResult knows no option case of its own, so sending NX_DEAL_OPTION here
    // would leave the answer unread.
    const NXP_TFX_QUERY_INFO rec = FutOptQueryRecord(1);
    return SendMadeQuery("TFXQueryAll", [&](ITSObject* o, ITSRequest** r) { return NXPRequest_TFXQueryAll(o, r, &rec); },
                         2, NX_DEAL_FUTURE, 1, 0, TRK_QUERY);
}

int CTradeCenter::QueryFutoptMatch()
{
    const NXP_TFX_QUERY_INFO rec = FutOptQueryRecord(0);
    return SendMadeQuery("TFXQueryMatch",
                         [&](ITSObject* o, ITSRequest** r) { return NXPRequest_TFXQueryMatch(o, r, &rec); }, 2,
                         NX_DEAL_FUTURE, 4, 0, TRK_QUERY);
}

int CTradeCenter::QueryFutOptOI()
{
    // The braces fill the record by position, so a change in the order of its fields changes what
    // is asked without a compiler error.
    const NXP_TFX_QUERYOI_INFO rec{Today(), 1, 5, 1, 0, 0};
    // TRK_HOLDING sends the answer to HoldingResult, which looks at the deal type alone:
    // NX_DEAL_FUTURE there means open interest, read by DoTFXQueryOI.
    return SendMadeQuery("TFXQueryOI", [&](ITSObject* o, ITSRequest** r) { return NXPRequest_TFXQueryOI(o, r, &rec); },
                         2, NX_DEAL_FUTURE, 4, 4, TRK_HOLDING);
}

int CTradeCenter::QueryStockHolding()
{
    const NXP_QUERY_INFO2 rec{Today(), 0, 0, 0};
    return SendMadeQuery("QueryHolding",
                         [&](ITSObject* o, ITSRequest** r) { return NXPRequest_QueryHolding(o, r, &rec); }, 1,
                         NX_DEAL_STOCK, 4, 4, TRK_HOLDING);
}

int CTradeCenter::QueryHoldingHK()
{
    const NXP_QUERY_INFO2 rec{Today(), 1, 0, 0};
    // Overseas holdings are those of the overseas accounts (type 3).
    return SendMadeQuery("HKQueryHolding",
                         [&](ITSObject* o, ITSRequest** r) { return NXPRequest_HKQueryHolding(o, r, &rec); }, 3,
                         NX_DEAL_HK, 4, 4, TRK_HOLDING);
}

int CTradeCenter::QueryAllData()
{
    // The four results are ignored, so one query that cannot be sent does not hold back the
    // others. Holdings and open interest are not part of this round.
    QueryStockOrder();
    QueryStockMatch();
    QueryFutoptOrder();
    QueryFutoptMatch();
    return 1;
}

int CTradeCenter::SetQueryData(int bOn)
{
    // The switch also decides whether OnNXNotify marks lists stale. Turning it on refills the
    // caches at once, since notices that came while it was off were dropped; turning it off leaves
    // the caches as they are.
    m_bQueryData = bOn;
    if (bOn) QueryAllData();
    return 1;
}

int CTradeCenter::QueryWisdomNotify(COrder* pOrder, CWnd* pAsking)
{
    if (!m_pDealMgr || !pOrder) return 0;
    CComPtr<ITSObject> spObject = m_pDealMgr->GetTSObject();
    if (!spObject) return 0;
    CString strTSID = m_pDealMgr->GetActServiceTSID();
    NXP_QUERYI_INFO rec;
    std::memset(&rec, 0, sizeof rec);
    VXS_TDATE tdate{};
    // The active service's trading date comes first, turned from a time value into YYYYMMDD. If
    // the service gives none, or a value that is not positive, the exchange date is used.
    rec.nDate = VXSGetTDate(strTSID, -1, &tdate, nullptr) && tdate.llTDate > 0 ? LocalDate(tdate.llTDate) : Today();
    NXPSetText(rec.szOID, pOrder->strOID.GetString());
    CComPtr<ITSRequest> spRequest;
    BOOL bMade = FALSE;
    // Stock orders have one maker, and the four futures and options deal types share another.
    // Other deal types return 0 before a request is made.
    switch (pOrder->eType) {
    case NX_DEAL_STOCK: bMade = NXPRequest_QueryIOrder(spObject, &spRequest, &rec); break;
    case NX_DEAL_FUTURE:
    case NX_DEAL_FUTURE_M:
    case NX_DEAL_OPTION:
    case NX_DEAL_OPTION_M: bMade = NXPRequest_TFXQueryIOrder(spObject, &spRequest, &rec); break;
    default: return 0;
    }
    if (!bMade || !spRequest) return 0;
    // The order's own account: without one the service cannot be asked.
    if (pOrder->strAccDeal.IsEmpty()) return 0;
    NXP_ACCOUNT_INFO info;
    if (!m_pDealMgr->BuildRequestAccInfo(spObject, info, pOrder->strAccDeal, pOrder->strAccKey, "5", -1)) return 0;
    spRequest->SetAccount(&info);
    COrderList arr;
    // The caller keeps pOrder: it is lent to the list for the call, and the request's record takes
    // a copy. The answer goes to pAsking by way of TRK_WISDOM.
    arr.Add(pOrder);
    return HandleRequest(spRequest, AUTH_QUERY_WISDOM, arr, pAsking, TRK_WISDOM, CString());
}

// Failure is -1 and not 0, because 0 is a valid sequence number once the count has wrapped.
int CTradeCenter::QueryGenAPI(CWnd* pAsking, const CString& strName, CComPtr<ITSParam> spParam, VxsAccType eType,
                              CString& strUID, CString& strAccount)
{
    if (!m_pDealMgr) return -1;
    CComPtr<ITSObject> spObject = m_pDealMgr->GetTSObject();
    if (!spObject) return -1;
    CComPtr<ITSRequest> spRequest;
    if (!NXPRequest_MIXQueryData(spObject, &spRequest, strName, spParam) || !spRequest) return -1;
    CString strTSID = m_pDealMgr->GetActServiceTSID();
    if (!SetOneAccount(spObject, spRequest, strTSID, eType, strUID, strAccount)) return -1;
    // A general query concerns no order, so the list is empty and strName is what the record keeps
    // to identify the answer.
    COrderList arr;
    if (!HandleRequest(spRequest, AUTH_QUERY, arr, pAsking, TRK_GENAPI, strName)) return -1;
    // Read straight after a successful HandleRequest, while the last number given out is still
    // this request's.
    return m_nLastSeqNo;
}

int CTradeCenter::QueryGenAPIMenuDB(CWnd* pAsking, CWnd* pParent, const CString& strName, CComPtr<ITSParam> spParam,
                                    VxsAccType eType, IAccountMgr* pAccounts, const CString& strText)
{
    if (!pAsking || !pAccounts) return 0;
    CProgressDlg dlg(pParent ? pParent : this);
    dlg.SetTradeCenter(this);
    // The dialog must hold the trade center and the query's parameters before vxDoModal runs it.
    // The dialog sits on the stack and is gone when this returns, with the modal result as the
    // return value.
    dlg.SetQueryParam(pAsking, strName, spParam, eType, pAccounts);
    dlg.SetCaption(strText);
    return static_cast<int>(vxDoModal(&dlg, nullptr, 1, 0));
}

int CTradeCenter::QueryHKBalance(CString, CWnd*, int)
{
    return 0;
}

// ---- answers of the queries ---------------------------------------------------------

int CTradeCenter::QueryResult(CComPtr<ITSResult> spResult, CRequestInfo* pInfo)
{
    // The template's deal type and dwOFT choose the cache and its parser. A missing template or
    // another combination returns 0 with the caches untouched.
    COrder* pTempl = pInfo->m_pArrOrder && pInfo->m_pArrOrder->GetSize() > 0 ? pInfo->m_pArrOrder->GetAt(0) : nullptr;
    if (!pTempl) return 0;
    int nParsed = 0;
    if (pTempl->eType == NX_DEAL_STOCK && pTempl->dwOFT == 1) {
        // The answer is a full list, so the old orders are deleted before it is parsed, and they
        // are gone even if the parser then returns 0. No pointer into a cache may be kept across
        // an answer, which is why GetQueryData hands out copies.
        CleanMap(&m_mapStockOrder);
        nParsed = DoStockQueryOrder(spResult, &m_mapStockOrder);
    } else if (pTempl->eType == NX_DEAL_STOCK && pTempl->dwOFT == 4) {
        CleanMap(&m_mapStockMatch);
        nParsed = DoStockQueryMatch(spResult, &m_mapStockMatch);
    } else if (pTempl->eType == NX_DEAL_FUTURE && pTempl->dwOFT == 1) {
        CleanMap(&m_mapFutOptOrder);
        nParsed = DoTFXQueryOrder(spResult, &m_mapFutOptOrder);
    } else if (pTempl->eType == NX_DEAL_FUTURE && pTempl->dwOFT == 4) {
        CleanMap(&m_mapFutOptMatch);
        nParsed = DoTFXQueryMatch(spResult, &m_mapFutOptMatch);
    } else {
        return 0;
    }
    // Receivers learn which list changed: wParam is the deal type, lParam is 1 for orders or 4 for
    // fills. Nothing is sent when the parser returned 0.
    if (nParsed) SendNotfiy(WM_TC_QUERY, static_cast<WPARAM>(pTempl->eType), static_cast<LPARAM>(pTempl->dwOFT));
    return nParsed;
}

int CTradeCenter::HoldingResult(CComPtr<ITSResult> spResult, CRequestInfo* pInfo)
{
    COrder* pTempl = pInfo->m_pArrOrder && pInfo->m_pArrOrder->GetSize() > 0 ? pInfo->m_pArrOrder->GetAt(0) : nullptr;
    if (!pTempl) return 0;
    COrderList arr;
    int nParsed = 0;
    switch (pTempl->eType) {
    case NX_DEAL_STOCK: nParsed = DoStockHolding(&arr, spResult); break;
    case NX_DEAL_FUTURE: nParsed = DoTFXQueryOI(&arr, spResult); break;
    case NX_DEAL_HK: nParsed = DoHKHolding(&arr, spResult); break;
    default: return 0;
    }
    // The same message number as in QueryResult, with another meaning: wParam is the address of a
    // local list. Receivers can tell by lParam, which is 0 here and 1 or 4 there. The list dies
    // below, so the message has to be handled before this call returns.
    if (nParsed) SendNotfiy(WM_TC_QUERY, reinterpret_cast<WPARAM>(&arr), 0);
    // The receivers copied what they keep during the message.
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) delete arr.GetAt(i);
    arr.RemoveAll();
    return nParsed;
}

void CTradeCenter::CleanMap(CMapStringToPtr* pMap)
{
    if (!pMap) return;
    POSITION pos = pMap->GetStartPosition();
    while (pos) {
        CString strKey;
        void* p = nullptr;
        pMap->GetNextAssoc(pos, strKey, p);
        // The map holds plain void pointers, so the cast is needed for COrder's destructor to run.
        // Deleting the value leaves the map's own entry in place, and pos has already moved on.
        delete static_cast<COrder*>(p);
    }
    pMap->RemoveAll();
}

int CTradeCenter::GetQueryData(CPtrArray* pOut, CString strAccount, NX_DEAL eDeal, int bFills, CString strID)
{
    if (!pOut) return 0;
    CMapStringToPtr* pMap = nullptr;
    switch (eDeal) {
    case NX_DEAL_STOCK:
    // Emerging stocks share the stock caches, and options share the futures caches, just as the
    // queries fill them.
    case NX_DEAL_EMERGE: pMap = bFills ? &m_mapStockMatch : &m_mapStockOrder; break;
    case NX_DEAL_FUTURE:
    case NX_DEAL_OPTION: pMap = bFills ? &m_mapFutOptMatch : &m_mapFutOptOrder; break;
    default: return 0;
    }
    POSITION pos = pMap->GetStartPosition();
    while (pos) {
        CString strKey;
        void* p = nullptr;
        pMap->GetNextAssoc(pos, strKey, p);
        auto* pOrder = static_cast<COrder*>(p);
        if (!pOrder) continue;
        if (!strAccount.IsEmpty() && pOrder->strAccDeal != strAccount) continue;
        // The two filters differ: an empty account lets every order through, but the symbol id
        // must match exactly, so an empty strID finds only orders without an id.
        if (pOrder->strProdID != strID) continue;
        // Copies are appended to what pOut already holds. The result is 1 even when no order
        // matched, so a caller looks at the list and not at the return value.
        pOut->Add(new COrder(*pOrder));
    }
    return 1;
}

NX_DEAL CTradeCenter::GetDealType(CStockKey* pKey)
{
    if (!pKey) return NX_DEAL_NONE;
    switch (pKey->GetSymbolType()) {
    case 1: return NX_DEAL_STOCK;
    case 6: return NX_DEAL_FUTURE;
    case 9: return NX_DEAL_OPTION;
    case 12: return NX_DEAL_EMERGE;
    // Symbol type 16 counts as Hong Kong only with subtype 2; subtype 1, for example, gives
    // NX_DEAL_NONE.
    case 16: return pKey->GetSubType() == 2 ? NX_DEAL_HK : NX_DEAL_NONE;
    default: return NX_DEAL_NONE;
    }
}

// ---- trade-service notices ----------------------------------------------------------

LRESULT CTradeCenter::OnNXNotify(WPARAM wParam, LPARAM lParam)
{
    if (!m_bQueryData || !m_pDealMgr || !lParam) return 1;
    // The notice is read as the proxy's fixed record, its TSID no further than its field.
    NXP_TS_NOTICE notice;
    // lParam must point to at least sizeof notice bytes. Working on a copy also removes any demand
    // on the alignment of the sender's buffer.
    std::memcpy(&notice, reinterpret_cast<const void*>(lParam), sizeof notice);
    // The caches belong to the active service, so a notice from another one says nothing about
    // them.
    if (NXPGetText(notice.szTSID) != m_pDealMgr->GetActServiceTSID()) return 1;
    // Market 1 marks the stock lists stale and market 2 the futures and options lists; another
    // number marks neither. Only the flag is set here, so a burst of notices does not send a query
    // for each one.
    auto byMarket = [&](int nMarket) {
        if (nMarket == 1) m_bStockStale = 1;
        else if (nMarket == 2) m_bFutOptStale = 1;
    };
    switch (static_cast<int>(wParam)) {
    case NXP_NOTICE_SERVICE:
        // Code 300 carries no market here, so both groups are marked.
        if (notice.nCode == 300) m_bStockStale = m_bFutOptStale = 1;
        break;
    case NXP_NOTICE_FILL:
        // A fill notice counts only with bFlag set: market 2 with bFlag 0 changes nothing, with
        // bFlag 1 it sets m_bFutOptStale. Order and change notices skip this test.
        if (notice.bFlag != 0) byMarket(notice.nMarket);
        break;
    case NXP_NOTICE_ORDER:
    case NXP_NOTICE_CHANGE: byMarket(notice.nMarket); break;
    default: break;
    }
    return 1;
}
