/*
 * Picks the reader for a service answer by action, by the conditional flag and by the market of
 * the first order, then lets it write the results into the orders of m_rOrders. ParseResult is the
 * dispatcher; the methods below it each fetch the typed view their request's answer offers and
 * pass it to a shared reader template. A return of 0 from the dispatcher itself means no reader
 * matched. pKind reaches only the readers that take it, so for the others the caller's value stays
 * as it was.
 */
#include "confirm/AuthWaitParser.h"

#include "requests/ResultParser.h"


using namespace authwait;

namespace {

int DealOf(const COrderList& orders)
{
    // The first order speaks for the whole list, so a list is expected to hold one market. An
    // empty list or a null first entry gives -1, which matches no market.
    return orders.GetSize() > 0 && orders.GetAt(0) ? static_cast<int>(orders.GetAt(0)->eType) : -1;
}

bool IsStockDeal(int deal) { return deal == 0 || deal == 5; }
bool IsFutOptDeal(int deal) { return deal == 1 || deal == 2 || deal == 3 || deal == 6; }

template <class V, class F>
CComPtr<V> ViewOf(ITSResult* answer, F getter)
{
    CComPtr<V> view;
    // A failed getter leaves a null view, so callers have one test for both a missing answer and
    // one of the wrong type. The smart pointer releases the view when the reader is done.
    if (!answer || !getter(answer, &view)) view.Release();
    return view;
}

// A new-order answer: the one-order view for one order, else the multi view;
// only the view that is read is asked for.
template <class R, class One, class Multi, class F1, class F2>
int ReadNewAnswer(COrderList& orders, ITSResult* answer, F1 oneGetter, F2 multiGetter, int* pKind)
{
    // The record and view types cannot be deduced from the arguments, so callers name them; the
    // getters' types are deduced. The view that does not apply goes in as null.
    if (orders.GetSize() == 1) return ReadNewOrders<R>(orders, ViewOf<One>(answer, oneGetter), nullptr, pKind);
    return ReadNewOrders<R>(orders, nullptr, ViewOf<Multi>(answer, multiGetter), pKind);
}

}  // namespace

int CAuthWaitParser::ParseResult(AUTH_OPTION eAction, int bConditional, CComPtr<ITSResult> spResult, int* pKind)
{
    const int deal = DealOf(m_rOrders);
    if (deal < 0) return 0;
    const int a = static_cast<int>(eAction);
    // Tested before the market switch because actions 1, 5, 6 and 7 also have ordinary cancel
    // readers there: action 1 on deal 0 would otherwise go to ParseDelMultiOrderAllResult.
    if (bConditional && (a == 1 || a == 5 || a == 6 || a == 7)) return ParseIMultiCancelOrderResult(spResult, pKind);
    if (a == 3 || a == 4) return ParsePurchaseOrderResult(spResult);
    switch (a) {
    // Actions 10, 11 and 15 to 17 are settled before the range check below, so their readers run
    // for any deal that is not negative.
    case 10: return ::ParseMIXMultiOrderResult(&m_rOrders, spResult, pKind);
    case 11: return ::ParseMIXDelMultiOrderResult(&m_rOrders, spResult, pKind);
    case 15: case 16: return ::ParseTFXComOrderResult(&m_rOrders, spResult);
    case 17: return ::ParseTFXClosedPosResult(&m_rOrders, spResult);
    default: break;
    }
    if (deal > 6) return 0;
    // Stock covers deals 0 and 5, futures and options 1, 2, 3 and 6. After the range check only
    // deal 4 is left, and it falls through to the HK readers.
    const bool stock = IsStockDeal(deal), futopt = IsFutOptDeal(deal);
    switch (a) {
    case 0:
        if (stock) return ParseNewOrderResult(spResult, pKind);
        if (futopt) return ParseTFXNewOrderResult(spResult, pKind);
        return ParseHKNewOrderResult(spResult, pKind);
    case 1: case 6: case 7:
        if (stock) return ParseDelMultiOrderAllResult(spResult, pKind);
        if (futopt) return ParseTFXDelMultiOrderResult(spResult, pKind);
        return ParseHKDelMultiOrderResult(spResult, pKind);
    // Differs from actions 1, 6 and 7 only for deal 4, whose answer comes through a one-order view
    // instead of the multi view.
    case 5:
        if (stock) return ParseDelMultiOrderAllResult(spResult, pKind);
        if (futopt) return ParseTFXDelMultiOrderResult(spResult, pKind);
        return ParseHKCancelPreOrderDelResult(spResult, pKind);
    case 2: case 8:
        if (stock) return ParseChangeOrderResult(spResult, pKind);
        if (futopt) return ParseTFXChangeOrderResult(spResult, pKind);
        return ParseHKChangeOrderResult(spResult, pKind);
    // Deal 4 has no reader for this action, so it returns 0. Stock shares the reader of actions 2
    // and 8, while futures and options need a getter of their own.
    case 13:
        if (stock) return ParseChangeOrderResult(spResult, pKind);
        if (futopt) return ParseTFXChangeOrderPriceResult(spResult, pKind);
        return 0;
    default:
        return 0;
    }
}

int CAuthWaitParser::ParseNewOrderResult(CComPtr<ITSResult> spResult, int* pKind)
{
    return ReadNewAnswer<NXP_ORDER, ITSResultOrder, ITSResultMultiOrder>(m_rOrders, spResult, NXPResult_NewOrder, NXPResult_NewMultiOrder, pKind);
}

int CAuthWaitParser::ParseTFXNewOrderResult(CComPtr<ITSResult> spResult, int* pKind)
{
    return ReadNewAnswer<NXP_TFX_ORDER, ITSResultTFXOrder, ITSResultTFXMultiOrder>(m_rOrders, spResult, NXPResult_TFXNewOrder, NXPResult_TFXNewMultiOrder, pKind);
}

int CAuthWaitParser::ParseHKNewOrderResult(CComPtr<ITSResult> spResult, int* pKind)
{
    return ReadNewAnswer<NXP_ORDER, ITSResultHKOrder, ITSResultHKMultiOrder>(m_rOrders, spResult, NXPResult_HKNewOrder, NXPResult_HKNewMultiOrder, pKind);
}

int CAuthWaitParser::ParseDelMultiOrderAllResult(CComPtr<ITSResult> spResult, int* pKind)
{
    // Cancels are read through the multi view even for a single order, unlike new orders, where
    // ReadNewAnswer chooses by count.
    return ReadCancelOrders<NXP_ORDER>(m_rOrders, ViewOf<ITSResultMultiOrder>(spResult, NXPResult_DelMultiOrderAll), pKind);
}

int CAuthWaitParser::ParseTFXDelMultiOrderResult(CComPtr<ITSResult> spResult, int* pKind)
{
    return ReadCancelOrders<NXP_TFX_ORDER>(m_rOrders, ViewOf<ITSResultTFXMultiOrder>(spResult, NXPResult_TFXDelMultiOrder), pKind);
}

int CAuthWaitParser::ParseHKDelMultiOrderResult(CComPtr<ITSResult> spResult, int* pKind)
{
    return ReadCancelOrders<NXP_ORDER>(m_rOrders, ViewOf<ITSResultHKMultiOrder>(spResult, NXPResult_HKDelMultiOrder), pKind);
}

int CAuthWaitParser::ParseHKCancelPreOrderDelResult(CComPtr<ITSResult> spResult, int* pKind)
{
    auto view = ViewOf<ITSResultHKOrder>(spResult, NXPResult_HKCancelPreOrderDel);
    // A view exists only if the answer does, so spResult can be used below without a test of its
    // own.
    if (!view || m_rOrders.GetSize() == 0 || !m_rOrders.GetAt(0)) return 0;
    COrder* first = m_rOrders.GetAt(0);
    // Returns 1 for a refusal too: the value says the answer was read, and the failure is recorded
    // on the order. Only the first order of the list is touched.
    if (spResult->GetErrorCode() != 0) {
        MarkFailed(first, spResult->GetErrorMsg(), spResult->GetErrorNo());
        return 1;
    }
    // An answer without a record still counts as read, but leaves the order and *pKind unchanged.
    if (const NXP_ORDER* rec = view->GetRecord(0)) {
        if (pKind) *pKind = rec->nValue;
        first->ImportChangeOrderResData(*rec);
    }
    return 1;
}

int CAuthWaitParser::ParseChangeOrderResult(CComPtr<ITSResult> spResult, int* pKind)
{
    return ReadChangeOrder<NXP_ORDER>(m_rOrders, ViewOf<ITSResultOrder>(spResult, NXPResult_ChangeOrder), pKind);
}

int CAuthWaitParser::ParseTFXChangeOrderResult(CComPtr<ITSResult> spResult, int* pKind)
{
    return ReadChangeOrder<NXP_TFX_ORDER>(m_rOrders, ViewOf<ITSResultTFXOrder>(spResult, NXPResult_TFXChangeOrder), pKind);
}

int CAuthWaitParser::ParseTFXChangeOrderPriceResult(CComPtr<ITSResult> spResult, int* pKind)
{
    // Same record, view type and reader as ParseTFXChangeOrderResult; only the getter differs, and
    // it must match the request that was sent.
    return ReadChangeOrder<NXP_TFX_ORDER>(m_rOrders, ViewOf<ITSResultTFXOrder>(spResult, NXPResult_TFXChangeOrderPrice), pKind);
}

int CAuthWaitParser::ParseHKChangeOrderResult(CComPtr<ITSResult> spResult, int* pKind)
{
    // A refused overseas change is a refusal, as for the other markets.
    return ReadChangeOrder<NXP_ORDER>(m_rOrders, ViewOf<ITSResultHKOrder>(spResult, NXPResult_HKChangeOrder), pKind);
}

int CAuthWaitParser::ParseIMultiCancelOrderResult(CComPtr<ITSResult> spResult, int* pKind)
{
    const int deal = DealOf(m_rOrders);
    // Deal 4, and the -1 of an empty list, stop here, so the cast below only sees deals of the two
    // known groups.
    if (!IsStockDeal(deal) && !IsFutOptDeal(deal)) return 0;
    // The trade center's reader: each order's accepted flag decides; a refused
    // cancel is marked failed and the conditional order stays live.
    return ::ParseIMultiCancelOrderResult(static_cast<NX_DEAL>(deal), &m_rOrders, spResult, pKind);
}

int CAuthWaitParser::ParsePurchaseOrderResult(CComPtr<ITSResult> spResult)
{
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function.
    return ::ParsePurchaseOrderResult(&m_rOrders, spResult);
}
