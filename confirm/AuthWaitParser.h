// The send-and-wait dialog's result parsers: they read the typed views of a
// trading-service answer into the dialog's orders. Accepted orders import the
// proxy's record; refused ones get the failure bit (OFT 0x80) and "%s(%s)" of
// the refusal's message and code as their action text. Each parser hands back
// the summary kind of the record (0: the orders count as sent, 1: as
// succeeded) and returns 1 when the answer was read, 0 otherwise.
//
// The reading rules are templates over the record type, so that the stock,
// overseas and futures records share one rule; CAuthWaitParser binds them to
// the proxy's views by the dialog's action and the first order's deal type.
// Answer i belongs to order i; an answer with more records than orders is a
// protocol error (logged, the surplus ignored), and orders that got no answer
// in a multi-order answer are marked as of unknown state.
#pragma once

#include "confirm/AuthWaitLines.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXProxy.h"
#include "order/Order.h"
#include "requests/ResultParser.h"
#include "vxutil/VxLogMgr.h"
#include "win/Collections.h"

#include <algorithm>

namespace authwait {

using COrderList = CTypedPtrArray<CPtrArray, COrder*>;

inline void MarkFailed(COrder* order, const CString& message, const CString& code)
{
    order->dwOFT |= OFT_FAILED;
    order->strActionDesc.Format("%s(%s)", message.GetString(), code.GetString());
}

inline void Log(LPCSTR tag, const CString& text)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog("CAuthWait", tag, text);
}

// Bounded texts of a record: the proxy's texts need not be terminated.
template <size_t N>
CString FieldText(const char (&field)[N])
{
    return CString(field, static_cast<int>(strnlen(field, N)));
}

inline void ImportNew(COrder* o, const NXP_ORDER& r) { o->ImportNewOrderResData(r); }
inline void ImportNew(COrder* o, const NXP_TFX_ORDER& r) { o->ImportNewOrderResData(r); }
inline void ImportChange(COrder* o, const NXP_ORDER& r) { o->ImportChangeOrderResData(r); }
inline void ImportChange(COrder* o, const NXP_TFX_ORDER& r) { o->ImportChangeOrderResData(r); }

// The answers of a multi-order view, one per order, bounded by both counts.
template <class R>
int ReadMultiAnswers(COrderList& orders, ITSResultRecords<R>* view, int* pKind, bool bChange)
{
    const int count = view->GetCount();
    const int n = static_cast<int>(orders.GetSize());
    const int m = std::min(std::max(count, 0), n);
    for (int i = 0; i < m; ++i) {
        COrder* order = orders.GetAt(i);
        if (!order) continue;
        if (!view->IsAccepted(i)) {
            MarkFailed(order, view->GetMessage(i), view->GetCode(i));
            CString text;
            text.Format("#%d %s", i, order->strActionDesc.GetString());
            Log("CHECK_PARSE", text);
            continue;
        }
        if (const R* rec = view->GetRecord(i)) {
            if (pKind) *pKind = rec->nValue;
            if (bChange)
                ImportChange(order, *rec);
            else
                ImportNew(order, *rec);
        }
    }
    if (count > n) {
        CString text;
        text.Format("answer count %d > order count %d", count, n);
        Log("CHECK_PARSE", text);
    }
    for (int i = m; i < n; ++i) MarkStateUnknown(orders.GetAt(i));
    return 1;
}

// A new order, or several: the one-order view for one order, else the multi view.
template <class R>
int ReadNewOrders(COrderList& orders, ITSResultRecords<R>* one, ITSResultRecords<R>* multi, int* pKind)
{
    if (orders.GetSize() == 1) {
        COrder* order = orders.GetAt(0);
        if (!order || !one) return 0;
        const R* rec = one->GetRecord(0);
        if (!rec) return 0;
        if (!rec->nAccepted) {
            MarkFailed(order, FieldText(rec->szMessage), FieldText(rec->szCode));
            return 0;
        }
        if (pKind) *pKind = rec->nValue;
        ImportNew(order, *rec);
        return 1;
    }
    if (!multi) return 0;
    return ReadMultiAnswers(orders, multi, pKind, false);
}

// A cancel of one or more orders (always the multi view).
template <class R>
int ReadCancelOrders(COrderList& orders, ITSResultRecords<R>* multi, int* pKind)
{
    if (!multi) return 0;
    if (multi->GetCount() == 1 && orders.GetSize() == 1) {
        COrder* order = orders.GetAt(0);
        if (!order) return 0;
        if (!multi->IsAccepted(0)) {
            MarkFailed(order, multi->GetMessage(0), multi->GetCode(0));
            return 0;
        }
        const R* rec = multi->GetRecord(0);
        if (!rec) return 0;
        if (pKind) *pKind = rec->nValue;
        ImportChange(order, *rec);
        return 1;
    }
    return ReadMultiAnswers(orders, multi, pKind, true);
}

// A change of one order; a refusal gets the view's message alone.
template <class R>
int ReadChangeOrder(COrderList& orders, ITSResultRecords<R>* one, int* pKind)
{
    if (!one || orders.GetSize() < 1 || !orders.GetAt(0)) return 0;
    COrder* order = orders.GetAt(0);
    if (!one->IsAccepted(0)) {
        order->dwOFT |= OFT_FAILED;
        order->strActionDesc.Format("%s", one->GetMessage(0).GetString());
        return 0;
    }
    const R* rec = one->GetRecord(0);
    if (!rec) return 0;
    if (pKind) *pKind = rec->nValue;
    ImportChange(order, *rec);
    return 1;
}

}  // namespace authwait

// The parsers bound to the proxy's views, for a dialog's orders and action.
class CAuthWaitParser {
public:
    using COrderList = authwait::COrderList;

    CAuthWaitParser(COrderList& orders) : m_rOrders(orders) {}
    virtual ~CAuthWaitParser() = default;

    // Chooses the parser by the action and the first order's deal type; 0 for
    // an empty list, a null first order or a pair without a parser.
    int ParseResult(AUTH_OPTION eAction, int bConditional, CComPtr<ITSResult> spResult, int* pKind);

    int ParseNewOrderResult(CComPtr<ITSResult> spResult, int* pKind);
    int ParseTFXNewOrderResult(CComPtr<ITSResult> spResult, int* pKind);
    int ParseHKNewOrderResult(CComPtr<ITSResult> spResult, int* pKind);
    int ParseDelMultiOrderAllResult(CComPtr<ITSResult> spResult, int* pKind);
    int ParseTFXDelMultiOrderResult(CComPtr<ITSResult> spResult, int* pKind);
    int ParseHKDelMultiOrderResult(CComPtr<ITSResult> spResult, int* pKind);
    int ParseHKCancelPreOrderDelResult(CComPtr<ITSResult> spResult, int* pKind);
    int ParseChangeOrderResult(CComPtr<ITSResult> spResult, int* pKind);
    int ParseTFXChangeOrderResult(CComPtr<ITSResult> spResult, int* pKind);
    int ParseTFXChangeOrderPriceResult(CComPtr<ITSResult> spResult, int* pKind);
    int ParseHKChangeOrderResult(CComPtr<ITSResult> spResult, int* pKind);
    int ParseIMultiCancelOrderResult(CComPtr<ITSResult> spResult, int* pKind);
    int ParsePurchaseOrderResult(CComPtr<ITSResult> spResult);

protected:
    COrderList& m_rOrders;
};
