// The result parsers. An answer view is asked for by the request it answers;
// a view the answer does not have leaves the orders untouched (0). A view
// with more records than the request has orders is read no further than the
// orders; the surplus is logged.
#include "requests/ResultParser.h"

#include "frame/LibEntry.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "vxutil/VxLogMgr.h"
#include "win/WinApi.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

// The log manager is looked up for each line, and without one the line is dropped, so parsing goes
// on the same with or without a log.
void Log(LPCSTR where, LPCSTR tag, LPCSTR text)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog(where, tag, text);
}

void LogParse(LPCSTR text) { Log("CAuthWait", "CHECK_PARSE", text); }

void LogIndexed(int i, const COrder* o)
{
    CString s;
    s.Format("#%d %s", i, o ? o->strActionDesc.GetString() : "");
    LogParse(s);
}

void LogSurplus(int nRecords, INT_PTR nOrders)
{
    CString s;
    s.Format("answer has %d records for %d orders; the rest is not read", nRecords, static_cast<int>(nOrders));
    Log("CAuthWait", "CHECK_PARSE", s);
}

// Bit 0x80 of dwOFT is the refusal mark, and the text takes the form message(code): "Rejected"
// with code "E12" becomes "Rejected(E12)". The other bits stay as they were. IsStateUnknown relies
// on this bit to tell a refusal from an order that got no answer.
void MarkFailed(COrder* o, const CString& msg, const CString& code)
{
    if (!o) return;
    o->dwOFT |= 0x80;
    o->strActionDesc.Format("%s(%s)", msg.GetString(), code.GetString());
}

// Orders i >= n got no record of their own.
void MarkUnanswered(COrderList* p, int n);

// Gives null for a missing list, an index outside it and an empty slot alike, so the parsers need
// one test for all three.
COrder* At(COrderList* p, INT_PTR i) { return p && i >= 0 && i < p->GetSize() ? p->GetAt(i) : nullptr; }

int Count(COrderList* p) { return p ? static_cast<int>(p->GetSize()) : 0; }

// An accepted answer without records of its own: the orders carry no action
// text, as an imported record leaves them.
void ClearTexts(COrderList* p)
{
    for (INT_PTR i = 0; i < Count(p); ++i)
        if (COrder* o = At(p, i)) o->strActionDesc.Empty();
}

// One order: the one-order view; several: the multi-order view, order i by record i.
template <class R, class V>
int ParseNew(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue, BOOL (*one)(ITSResult*, V**),
             BOOL (*multi)(ITSResult*, V**))
{
    // R is the record type and V the view. Both getters fill the same V, so the two paths differ
    // in the getter they call and in where they read a refusal.
    if (Count(pOrders) <= 0 || !spResult) return 0;
    CComPtr<V> view;
    if (Count(pOrders) == 1) {
        if (!one(spResult, &view) || !view) return 0;
        const R* rec = view->GetRecord(0);
        COrder* o = At(pOrders, 0);
        if (!rec || !o) return 0;
        // The one-order form takes the verdict from the record itself, the multi-order form below
        // from the view. *pValue is written on acceptance only, so a caller that reads it after a
        // 0 must have set it beforehand.
        if (!rec->nAccepted) {
            MarkFailed(o, NXPGetText(rec->szMessage), NXPGetText(rec->szCode));
            return 0;
        }
        if (pValue) *pValue = rec->nValue;
        o->ImportNewOrderResData(*rec);
        return 1;
    }
    if (!multi(spResult, &view) || !view) return 0;
    // With 3 orders, 5 records are cut to n = 3 and the result can still be 1. With 2 records n is
    // 2, the result starts at 0 and order 2 is marked unknown. A negative count is taken as 0 and
    // marks all three.
    int n = std::max(view->GetCount(), 0);
    if (n > Count(pOrders)) LogSurplus(n, pOrders->GetSize());
    n = std::min(n, Count(pOrders));
    int nResult = n == Count(pOrders) ? 1 : 0;
    MarkUnanswered(pOrders, n);
    for (int i = 0; i < n; ++i) {
        COrder* o = At(pOrders, i);
        if (!o) continue;
        if (view->IsAccepted(i)) {
            if (const R* rec = view->GetRecord(i)) {
                // Each accepted record overwrites the value, so after several orders it is that of
                // the last accepted one.
                if (pValue) *pValue = rec->nValue;
                o->ImportNewOrderResData(*rec);
            }
        } else {
            MarkFailed(o, view->GetMessage(i), view->GetCode(i));
            LogIndexed(i, o);
            // One refusal makes the whole result 0, yet the orders after it are still read. What
            // became of each order stands in its dwOFT and strActionDesc.
            nResult = 0;
        }
    }
    return nResult;
}

// Cancels pair order i with record i. An answer of one record returns that record's own verdict.
// For other counts the result 1 says only that the answer was read, and a caller finds the
// refusals by bit 0x80 of the orders.
template <class R, class V>
int ParseDel(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue, BOOL (*get)(ITSResult*, V**))
{
    if (!spResult) return 0;
    CComPtr<V> view;
    if (!get(spResult, &view) || !view) return 0;
    int n = view->GetCount();
    if (n == 1) {
        // The number of records, not of orders, leads here: with 3 orders and 1 record, order 0
        // takes the record and orders 1 and 2 are marked unknown.
        MarkUnanswered(pOrders, 1);
        COrder* o = At(pOrders, 0);
        if (!o) return 0;
        if (view->IsAccepted(0)) {
            const R* rec = view->GetRecord(0);
            if (!rec) return 0;
            if (pValue) *pValue = rec->nValue;
            o->ImportChangeOrderResData(*rec);
            return 1;
        }
        MarkFailed(o, view->GetMessage(0), view->GetCode(0));
        LogParse(o->strActionDesc);
        return 0;
    }
    if (n > Count(pOrders)) LogSurplus(n, Count(pOrders));
    // The count is held within 0 and the number of orders because it serves both as the end of the
    // loop and as the first index to mark. No records for 2 orders marks both unknown.
    n = std::min(std::max(n, 0), Count(pOrders));
    MarkUnanswered(pOrders, n);
    for (int i = 0; i < n; ++i) {
        COrder* o = At(pOrders, i);
        if (!o) continue;
        if (view->IsAccepted(i)) {
            if (const R* rec = view->GetRecord(i)) {
                if (pValue) *pValue = rec->nValue;
                o->ImportChangeOrderResData(*rec);
            }
        } else {
            MarkFailed(o, view->GetMessage(i), view->GetCode(i));
            LogIndexed(i, o);
        }
    }
    return 1;
}

// A refused change is a refusal: the record's accepted flag is read.
template <class R, class V>
int ParseChange(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue, BOOL (*get)(ITSResult*, V**))
{
    if (!spResult) return 0;
    CComPtr<V> view;
    if (!get(spResult, &view) || !view) return 0;
    // Only the first record and the first order are read; further orders in the list keep their
    // state.
    const R* rec = view->GetRecord(0);
    COrder* o = At(pOrders, 0);
    if (!rec || !o) return 0;
    // Either flag is enough for a refusal. An empty message or code in the record is replaced from
    // the view, each on its own, so the two texts may come from different places.
    if (!rec->nAccepted || !view->IsAccepted(0)) {
        CString msg = NXPGetText(rec->szMessage), code = NXPGetText(rec->szCode);
        if (msg.IsEmpty()) msg = view->GetMessage(0);
        if (code.IsEmpty()) code = view->GetCode(0);
        MarkFailed(o, msg, code);
        LogParse(o->strActionDesc);
        return 0;
    }
    if (pValue) *pValue = rec->nValue;
    o->ImportChangeOrderResData(*rec);
    return 1;
}

// Answers whose records come in groups. The orders are one flat list, so the running index next
// pairs them with the records across the groups: groups of 2 and 3 records fill orders 0 to 1 and
// 2 to 4. This holds only if the request sent its orders in that same group order.
template <class V>
int ParseMIX(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue, BOOL (*get)(ITSResult*, V**), bool isNew)
{
    if (!spResult) return 0;
    CComPtr<V> view;
    if (!get(spResult, &view) || !view) return 0;
    int nGroups = view->GetCount();
    // A cancel answer without groups is no answer and leaves the orders alone. A new-order answer
    // without groups goes on to the end, where every order is marked unknown and 1 is returned.
    if (!isNew && nGroups <= 0) return 0;
    INT_PTR next = 0;
    for (int g = 0; g < nGroups; ++g) {
        CPtrArray records;
        int market = 0;
        view->GetGroupRecords(&records, &market, g);
        if (!isNew && records.GetSize() <= 0) return 0;
        for (int j = 0; j < static_cast<int>(records.GetSize()); ++j) {
            if (next >= Count(pOrders)) {
                LogSurplus(j, Count(pOrders));
                return 0;
            }
            // The index moves on even when the slot is empty or the record is refused; otherwise
            // all later records would land on the wrong orders.
            COrder* o = At(pOrders, next++);
            if (!o) continue;
            if (view->IsAccepted(g, j)) {
                const void* p = records[j];
                if (!p) continue;
                // The records arrive as untyped pointers, and the group's market number alone says
                // which structure they are. A wrong pairing here would read the fields of one
                // structure from the memory of the other.
                if (market == 1 || market == 3) {
                    const auto* rec = static_cast<const NXP_ORDER*>(p);
                    if (pValue) *pValue = rec->nValue;
                    isNew ? o->ImportNewOrderResData(*rec) : o->ImportChangeOrderResData(*rec);
                } else if (market == 2) {
                    const auto* rec = static_cast<const NXP_TFX_ORDER*>(p);
                    if (pValue) *pValue = rec->nValue;
                    isNew ? o->ImportNewOrderResData(*rec) : o->ImportChangeOrderResData(*rec);
                }
            } else {
                MarkFailed(o, view->GetMessage(g, j), view->GetCode(g, j));
                LogIndexed(g, o);
            }
        }
    }
    // By now next is the number of records passed, so the orders from there on had none. With 5
    // records for 6 orders, order 5 is marked unknown.
    MarkUnanswered(pOrders, static_cast<int>(next));
    return 1;
}

// Combination and close-position answers: read, not assumed accepted.
int ParsePositions(COrderList* pOrders, CComPtr<ITSResult> spResult,
                   BOOL (*get)(ITSResult*, ITSResultTFXMultiOrder**))
{
    if (!spResult) return 0;
    CComPtr<ITSResultTFXMultiOrder> view;
    if (!get(spResult, &view) || !view || view->GetCount() <= 0) return 0;
    // The verdict of entry 0 stands for the whole request: acceptance clears the text of every
    // order, and refusal puts the same message and code on each.
    if (view->IsAccepted(0)) {
        ClearTexts(pOrders);
        return 1;
    }
    CString msg = view->GetMessage(0), code = view->GetCode(0);
    for (INT_PTR i = 0; i < Count(pOrders); ++i) MarkFailed(At(pOrders, i), msg, code);
    if (COrder* o = At(pOrders, 0)) LogParse(o->strActionDesc);
    return 0;
}

// An answer's records lie apart in the proxy's memory, and an import reads
// its record's fields in its own order, not the record's. So the next row's
// record is asked for while this row is read: on an answer larger than the
// caches the rows then no longer wait on memory one after another. (The
// records live as long as the view, so a row's record stays valid while the
// next is asked for.)
template <class R>
void Prefetch(const R* rec)
{
    if (!rec) return;
    const auto from = reinterpret_cast<uintptr_t>(rec) & ~uintptr_t{63};
    const auto last = reinterpret_cast<uintptr_t>(rec) + sizeof(R) - 1;
    for (uintptr_t line = from; line <= last; line += 64) __builtin_prefetch(reinterpret_cast<const void*>(line));
}

// Each of the view's first n records in turn, with the next one fetched
// ahead; rows the view cannot give are passed over.
template <class R, class V, class Row>
void ForEachRecord(V* view, int n, Row&& row)
{
    // The record fetched ahead is kept for the next turn, so the view is asked once per index. On
    // the last row next is null, which Prefetch ignores.
    const R* next = n > 0 ? view->GetRecord(0) : nullptr;
    for (int i = 0; i < n; ++i) {
        const R* rec = next;
        next = i + 1 < n ? view->GetRecord(i + 1) : nullptr;
        Prefetch(next);
        if (rec) row(*rec);
    }
}

// Milliseconds spent filling the stock caches since the program started, for the log lines only.
// They are atomic so that fills on different threads can add to them.
std::atomic<DWORD> g_stockOrderTotal{0};
std::atomic<DWORD> g_stockMatchTotal{0};

// Merges a query answer into a map of key to COrder. The map owns its orders. Entries whose key is
// not in the answer stay, so a caller who wants only the new rows must empty the map first,
// deleting the orders.
template <class R, class V>
int FillCache(CComPtr<ITSResult> spResult, CMapStringToPtr* pCache,
              BOOL (*get)(ITSResult*, V**, const NXP_FILTER_INFO*), int (COrder::*import)(const R&),
              CString (*key)(const COrder&), const char* timedName, std::atomic<DWORD>* total)
{
    if (!pCache || !spResult) return 0;
    NXP_FILTER_INFO filter{};
    CComPtr<V> view;
    // Up to this point the map is untouched, so an answer of another kind costs none of the cached
    // orders.
    if (!get(spResult, &view, &filter) || !view) return 0;
    int n = view->GetCount();
    DWORD start = ::GetTickCount();
    if (timedName) {
        CString s;
        s.Format("start Time:[%lu]", static_cast<unsigned long>(start));
        Log("CTradeResultUtil", timedName, s);
    }
    // A table sized for the answer keeps the chains short.
    if (pCache->GetCount() == 0 && n > 17) pCache->InitHashTable(static_cast<UINT>(n + n / 4) | 1u);
    COrderUtil::CSymbolConversionScope symbols;
    ForEachRecord<R>(view.get(), n, [&](const R& rec) {
        // The key is made from the order's fields, so the import has to run before the look-up.
        auto* o = new COrder;
        (o->*import)(rec);
        void*& slot = pCache->Take(key(*o));  // one look-up: a new entry, or the one to replace
        // When a key comes twice, the later record wins and the earlier order is freed. Pointers
        // to cached orders taken before a fill may therefore dangle after it.
        delete static_cast<COrder*>(slot);
        slot = o;
    });
    if (timedName) {
        DWORD end = ::GetTickCount();
        // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
        // gives 0x20, which is 32 ms.
        DWORD dur = end - start;
        // The sum is taken from the addition itself, so the logged total includes this run
        // whatever other threads add meanwhile.
        DWORD sum = (*total += dur);
        CString s;
        s.Format("end Time:[%lu] Duration=[%lu] totalDuration=[%lu] recsize=[%d]", static_cast<unsigned long>(end),
                 static_cast<unsigned long>(dur), static_cast<unsigned long>(sum), n);
        Log("CTradeResultUtil", timedName, s);
    }
    return 1;
}

template <class R, class V>
int FillList(COrderList* pOrders, CComPtr<ITSResult> spResult, BOOL (*get)(ITSResult*, V**),
             int (COrder::*import)(const R&))
{
    if (!pOrders || !spResult) return 0;
    CComPtr<V> view;
    if (!get(spResult, &view) || !view) return 0;
    // Emptied only once the view is there, so a failed call keeps the former rows. Unlike the
    // caches, the list keeps the order of the answer and any duplicates.
    pOrders->RemoveAll();
    int n = view->GetCount();
    COrderUtil::CSymbolConversionScope symbols;
    ForEachRecord<R>(view.get(), n, [&](const R& rec) {
        auto* o = new COrder;
        (o->*import)(rec);
        pOrders->Add(o);
    });
    return 1;
}

// Tells the futures and options deal types from the rest; ParseIMultiCancelOrderResult chooses its
// proxy call by it.
bool IsFutures(NX_DEAL d)
{
    return d == NX_DEAL_FUTURE || d == NX_DEAL_OPTION || d == NX_DEAL_OPTION_M || d == NX_DEAL_FUTURE_M;
}

void MarkUnanswered(COrderList* p, int n)
{
    for (int i = std::max(n, 0); i < Count(p); ++i) {
        if (COrder* o = At(p, i)) {
            MarkStateUnknown(o);
            LogIndexed(i, o);
        }
    }
}

}  // namespace

enum : UINT { IDS_STATE_UNKNOWN = 49483 };  // "狀態不明，請查詢委託"

// Puts an order in the third state beside accepted and refused. Bit 0x80 is cleared because an
// earlier refusal may have left it set, and IsStateUnknown would then answer 0.
void MarkStateUnknown(COrder* pOrder)
{
    if (!pOrder) return;
    pOrder->dwOFT &= ~DWORD{0x80};
    pOrder->strActionDesc = LoadResString(IDS_STATE_UNKNOWN);
}

int IsStateUnknown(const COrder* pOrder)
{
    // The state has no flag of its own: it is recognised by the exact text from the resources. Any
    // change to strActionDesc after MarkStateUnknown, even an added space, ends it.
    return pOrder && !(pOrder->dwOFT & 0x80) && pOrder->strActionDesc == LoadResString(IDS_STATE_UNKNOWN) ? 1 : 0;
}

// ---- keys -------------------------------------------------------------------------------
// Texts joined with "-", the trade type as a decimal number. Built by hand: a
// query answer makes one key per row.

namespace {
// The key made to its length at once: the trade type, then each part after a "-".
template <class... Parts>
CString KeyText(int tt, const Parts&... parts)
{
    // An int takes at most 11 characters with its sign, so the number always fits and the result
    // of to_chars needs no check.
    char num[16];
    const size_t numLen = static_cast<size_t>(std::to_chars(num, num + sizeof num, tt).ptr - num);
    // Each part counts one more for its "-". For 12, "2330" and "A1" that is 2 + 5 + 3 = 10, the
    // length of "12-2330-A1". The writing below does not check bounds, so this sum must match what
    // put writes.
    const size_t len = numLen + (... + (1 + static_cast<size_t>(parts.GetLength())));
    // The usual key is put together in place and made in one copy.
    char inPlace[128];
    std::string made;
    char* out = inPlace;
    // A key of exactly 128 characters still fits in place, since no ending zero is written; the
    // length goes along in the string_view.
    if (len > sizeof inPlace) {
        made.resize(len);
        out = made.data();
    }
    char* at = out;
    vx::SmallText::CopyBytes(at, num, numLen);
    at += numLen;
    auto put = [&at](std::string_view part) {
        *at++ = '-';
        vx::SmallText::CopyBytes(at, part.data(), part.size());
        at += part.size();
    };
    (put(parts.view()), ...);
    return CString(std::string_view(out, len));
}
}  // namespace

// An order without strOrderNo is keyed by strOID instead. Once a later answer brings the number,
// the same order gets another key, so a merge does not replace the earlier entry.
CString StockOrderKey(const COrder& o)
{
    return KeyText(o.eTT, o.strProdID, o.strOrderNo.IsEmpty() ? o.strOID : o.strOrderNo);
}

// strOMID keeps apart the matches that belong to one order. There is no fallback to strOID here,
// so an empty strOrderNo leaves an empty part.
CString StockMatchKey(const COrder& o)
{
    return KeyText(o.eTT, o.strProdID, o.strOrderNo, o.strOMID);
}

// The second product id is always given its place: with an empty one, 5, "X1" and "A7" make
// "5-X1--A7". A single-product key thus keeps the same number of parts as one with two products.
CString TFXOrderKey(const COrder& o)
{
    return KeyText(o.eTT, o.strProdID, o.strProdID2, o.strOrderNo.IsEmpty() ? o.strOID : o.strOrderNo);
}

CString TFXMatchKey(const COrder& o)
{
    return KeyText(o.eTT, o.strProdID, o.strProdID2, o.strOrderNo, o.strOMID);
}

// ---- order parsers ----------------------------------------------------------------------

int ParseNewOrderResult(COrderList* p, CComPtr<ITSResult> r, int* v)
{
    // This and the wrappers after it only bind a template to a record type and its proxy calls.
    // Stock and overseas orders share NXP_ORDER, futures and options use NXP_TFX_ORDER.
    return ParseNew<NXP_ORDER>(p, r, v, &NXPResult_NewOrder, &NXPResult_NewMultiOrder);
}
int ParseTFXNewOrderResult(COrderList* p, CComPtr<ITSResult> r, int* v)
{
    return ParseNew<NXP_TFX_ORDER>(p, r, v, &NXPResult_TFXNewOrder, &NXPResult_TFXNewMultiOrder);
}
int ParseHKNewOrderResult(COrderList* p, CComPtr<ITSResult> r, int* v)
{
    return ParseNew<NXP_ORDER>(p, r, v, &NXPResult_HKNewOrder, &NXPResult_HKNewMultiOrder);
}
int ParseDelMultiOrderAllResult(COrderList* p, CComPtr<ITSResult> r, int* v)
{
    return ParseDel<NXP_ORDER>(p, r, v, &NXPResult_DelMultiOrderAll);
}
int ParseTFXDelMultiOrderResult(COrderList* p, CComPtr<ITSResult> r, int* v)
{
    return ParseDel<NXP_TFX_ORDER>(p, r, v, &NXPResult_TFXDelMultiOrder);
}
int ParseHKDelMultiOrderResult(COrderList* p, CComPtr<ITSResult> r, int* v)
{
    return ParseDel<NXP_ORDER>(p, r, v, &NXPResult_HKDelMultiOrder);
}
int ParseChangeOrderResult(COrderList* p, CComPtr<ITSResult> r, int* v)
{
    return ParseChange<NXP_ORDER>(p, r, v, &NXPResult_ChangeOrder);
}
int ParseTFXChangeOrderResult(COrderList* p, CComPtr<ITSResult> r, int* v)
{
    return ParseChange<NXP_TFX_ORDER>(p, r, v, &NXPResult_TFXChangeOrder);
}
int ParseHKChangeOrderResult(COrderList* p, CComPtr<ITSResult> r, int* v)
{
    return ParseChange<NXP_ORDER>(p, r, v, &NXPResult_HKChangeOrder);
}
int ParseTFXChangeOrderPriceResult(COrderList* p, CComPtr<ITSResult> r, int* v)
{
    return ParseChange<NXP_TFX_ORDER>(p, r, v, &NXPResult_TFXChangeOrderPrice);
}

int ParseHKCancelPreOrderDelResult(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue)
{
    if (!spResult) return 0;
    CComPtr<ITSResultHKOrder> view;
    if (!NXPResult_HKCancelPreOrderDel(spResult, &view) || !view) return 0;
    COrder* o = At(pOrders, 0);
    if (!o) return 0;
    // The verdict is the error code of the answer as a whole, not a flag of the record. A refusal
    // returns 1 as well, so the caller must look at bit 0x80 of the order to see it.
    if (spResult->GetErrorCode() != 0) {
        MarkFailed(o, spResult->GetErrorMsg(), spResult->GetErrorNo());
        LogParse(o->strActionDesc);
        return 1;
    }
    if (const NXP_ORDER* rec = view->GetRecord(0)) {
        if (pValue) *pValue = rec->nValue;
        o->ImportChangeOrderResData(*rec);
    }
    return 1;
}

int ParsePurchaseOrderResult(COrderList* pOrders, CComPtr<ITSResult> spResult)
{
    if (Count(pOrders) <= 0 || !spResult) return 0;
    CComPtr<ITSResultPurchaseOrder> view;
    if (!NXPResult_PurchaseOrder(spResult, &view) || !view) return 0;
    // A refusal gives 0 and changes no order; its message has to be taken from the answer by the
    // caller.
    if (!view->IsAccepted(0)) return 0;
    ClearTexts(pOrders);
    return 1;
}

int ParseMIXMultiOrderResult(COrderList* p, CComPtr<ITSResult> r, int* v)
{
    // The last argument picks the import for new or for changed orders and decides whether an
    // answer without groups is accepted.
    return ParseMIX(p, r, v, &NXPResult_MIXMultiOrder, true);
}
int ParseMIXDelMultiOrderResult(COrderList* p, CComPtr<ITSResult> r, int* v)
{
    return ParseMIX(p, r, v, &NXPResult_MIXDelMultiOrder, false);
}
int ParseTFXComOrderResult(COrderList* p, CComPtr<ITSResult> r) { return ParsePositions(p, r, &NXPResult_TFXComOrder); }
int ParseTFXClosedPosResult(COrderList* p, CComPtr<ITSResult> r) { return ParsePositions(p, r, &NXPResult_TFXClosedPos); }

int ParseIMultiCancelOrderResult(NX_DEAL eDeal, COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue)
{
    if (!spResult || Count(pOrders) <= 0) return 0;
    CComPtr<ITSResultIMultiOrder> view;
    BOOL made = IsFutures(eDeal) ? NXPResult_TFXIMultiCancelOrder(spResult, &view)
                                 : NXPResult_IMultiCancelOrder(spResult, &view);
    if (!made || !view) return 0;
    int n = view->GetCount();
    if (n > Count(pOrders)) LogSurplus(n, Count(pOrders));
    n = std::min(std::max(n, 0), Count(pOrders));
    // The result is 1 only if every order has a record and none is refused. Two records for 3
    // orders give 0, although the first two orders are still updated.
    int nResult = n > 0 && n == Count(pOrders) ? 1 : 0;
    MarkUnanswered(pOrders, n);
    for (int i = 0; i < n; ++i) {
        COrder* o = At(pOrders, i);
        if (!o) continue;
        if (view->IsAccepted(i)) {
            if (const NXP_IORDER* rec = view->GetRecord(i)) {
                // The value is the first four bytes of the record, copied as bytes, so it depends
                // on the layout of NXP_IORDER.
                if (pValue) std::memcpy(pValue, rec, sizeof(int32_t));
                o->ImportChangeWisdomOrderResData(*rec);
                // Comes after the import so that any text the import sets is cleared too.
                o->strActionDesc.Empty();
            }
        } else {
            MarkFailed(o, view->GetMessage(i), view->GetCode(i));
            LogIndexed(i, o);
            nResult = 0;
        }
    }
    return nResult;
}

int ParseOrderResult(AUTH_OPTION eAction, COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue)
{
    // The entry point for order answers: the action chooses the parser, and for most order actions
    // the deal type does as well. Actions outside the known range give 0 before any order is
    // touched.
    if (Count(pOrders) <= 0 || eAction < 0 || eAction > AUTH_CLOSE_POSITION) return 0;
    COrder* first = At(pOrders, 0);
    // The first order speaks for the whole list, as it does when the request is built; a list of
    // mixed deal types would be read with the wrong view.
    NX_DEAL d = first ? first->eType : NX_DEAL_NONE;
    auto byDeal = [&](auto stock, auto futures, auto overseas) -> int {
        if (d < 0 || d > 6) return 0;
        if (d == NX_DEAL_STOCK || d == NX_DEAL_EMERGE) return stock(pOrders, spResult, pValue);
        if (d == NX_DEAL_HK) return overseas ? overseas(pOrders, spResult, pValue) : 0;
        // Whatever is left within 0 to 6 counts as futures or options, so a new deal type in that
        // range would come here unless it gets a line of its own.
        return futures(pOrders, spResult, pValue);
    };
    using P = int (*)(COrderList*, CComPtr<ITSResult>, int*);
    switch (eAction) {
    case AUTH_NEW: return byDeal(&ParseNewOrderResult, &ParseTFXNewOrderResult, P(&ParseHKNewOrderResult));
    case AUTH_CANCEL:
    case AUTH_CANCEL_RESERVED:
    case AUTH_DELETE:
        return byDeal(&ParseDelMultiOrderAllResult, &ParseTFXDelMultiOrderResult, P(&ParseHKDelMultiOrderResult));
    case AUTH_CANCEL_PREORDER:
        return byDeal(&ParseDelMultiOrderAllResult, &ParseTFXDelMultiOrderResult, P(&ParseHKCancelPreOrderDelResult));
    case AUTH_CHANGE_VOL:
    case AUTH_MODIFY:
        return byDeal(&ParseChangeOrderResult, &ParseTFXChangeOrderResult, P(&ParseHKChangeOrderResult));
    case AUTH_CHANGE_PRICE:
        // Needed ahead of byDeal, which would otherwise treat this deal type as stock and read the
        // answer.
        if (d == NX_DEAL_EMERGE) return 0;
        // The null is cast to P because the lambda also has to compile the call through it; at run
        // time the overseas case gives 0.
        return byDeal(&ParseChangeOrderResult, &ParseTFXChangeOrderPriceResult, P(nullptr));
    case AUTH_PURCHASE:
    case AUTH_CANCEL_PURCHASE: return ParsePurchaseOrderResult(pOrders, spResult);
    // Grouped answers may mix markets, so the deal type of the first order is not used; ParseMIX
    // goes by the market of each group.
    case AUTH_MULTI_NEW: return ParseMIXMultiOrderResult(pOrders, spResult, pValue);
    case AUTH_MULTI_CANCEL: return ParseMIXDelMultiOrderResult(pOrders, spResult, pValue);
    case AUTH_COMBINE:
    case AUTH_COMBINE_KIND: return ParseTFXComOrderResult(pOrders, spResult);
    case AUTH_CLOSE_POSITION: return ParseTFXClosedPosResult(pOrders, spResult);
    default: return 0;
    }
}

// ---- query parsers ----------------------------------------------------------------------

int DoStockQueryOrder(CComPtr<ITSResult> r, CMapStringToPtr* c)
{
    // The name turns on the timing lines in the log, and the total must be given along with it
    // because FillCache adds to it unchecked.
    return FillCache<NXP_QUERYORDER_RECORD>(r, c, &NXPResult_QueryAll, &COrder::ImportQueryResData, &StockOrderKey,
                                            "DoStockQueryOrder", &g_stockOrderTotal);
}
int DoStockQueryMatch(CComPtr<ITSResult> r, CMapStringToPtr* c)
{
    return FillCache<NXP_QUERYMATCH_RECORD>(r, c, &NXPResult_QueryMatch, &COrder::ImportMatchResData, &StockMatchKey,
                                            "DoStockQueryMatch", &g_stockMatchTotal);
}
int DoTFXQueryOrder(CComPtr<ITSResult> r, CMapStringToPtr* c)
{
    // No name and no total: these fills are not timed.
    return FillCache<NXP_TFX_QUERYORDER_RECORD>(r, c, &NXPResult_TFXQueryAll, &COrder::ImportQueryFutOptData,
                                                &TFXOrderKey, nullptr, nullptr);
}
int DoTFXQueryMatch(CComPtr<ITSResult> r, CMapStringToPtr* c)
{
    return FillCache<NXP_TFX_QUERYMATCH_RECORD>(r, c, &NXPResult_TFXQueryMatch, &COrder::ImportFutOptQueryMatchData,
                                                &TFXMatchKey, nullptr, nullptr);
}
int DoStockHolding(COrderList* p, CComPtr<ITSResult> r)
{
    // Stock and overseas holdings share one record type and one import; only the proxy call
    // differs.
    return FillList<NXP_HOLDING>(p, r, &NXPResult_QueryHolding, &COrder::ImportStockHoldingRec);
}
int DoHKHolding(COrderList* p, CComPtr<ITSResult> r)
{
    return FillList<NXP_HOLDING>(p, r, &NXPResult_HKQueryHolding, &COrder::ImportStockHoldingRec);
}
int DoTFXQueryOI(COrderList* p, CComPtr<ITSResult> r)
{
    return FillList<NXP_TFX_QUERYOI_REC>(p, r, &NXPResult_TFXQueryOI, &COrder::ImportFutOptQueryOIData);
}
