// The request builders (see OrderRequestBuilder.h).
#include "requests/OrderRequestBuilder.h"

#include "order/Order.h"
#include "vxsproxy/VXSProxy.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "markets/ExchangeDate.h"
#include "nxproxy/NXPAccount.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Sorts deal kinds by the records and proxy calls that serve them. Stock and Oversea share the
// same record types and differ in the call; Futures, which includes options, has its own TFX
// records. Builders that switch on the family refuse Other with BUILD_BAD_DEAL.
enum class Family { Stock, Oversea, Futures, Other };

Family FamilyOf(NX_DEAL deal)
{
    switch (deal) {
    case NX_DEAL_STOCK:
    case NX_DEAL_EMERGE: return Family::Stock;
    case NX_DEAL_HK: return Family::Oversea;
    case NX_DEAL_FUTURE:
    case NX_DEAL_OPTION:
    case NX_DEAL_OPTION_M:
    case NX_DEAL_FUTURE_M: return Family::Futures;
    default: return Family::Other;
    }
}

// The common opening of every builder: 2 for no orders, 3 for no service.
int Precheck(const CComPtr<ITSObject>& spObj, COrderBuildList& arr, ITSRequest** pp)
{
    // Cleared before any refusal, so a caller that ignores the return code finds null and not a
    // pointer from an earlier call.
    if (pp) *pp = nullptr;
    if (arr.GetSize() == 0) return BUILD_EMPTY;
    if (!spObj) return BUILD_NO_SERVICE;
    // Only the first entry is tested for null here. Builders may therefore read order 0 freely,
    // but a loop over the list must test each later entry itself.
    if (!pp || !arr.GetAt(0)) return BUILD_NONE;
    return BUILD_OK;
}

// A request counts as made only when the proxy reports success and also filled the pointer; either
// one alone gives BUILD_FAILED.
int Made(BOOL ok, ITSRequest** pp) { return ok && pp && *pp ? BUILD_OK : BUILD_FAILED; }

// Lets a builder ask for an optional second order: past the end of the list it gives null, just as
// for an empty entry. The index must not be negative.
COrder* At(COrderBuildList& arr, INT_PTR i) { return i < arr.GetSize() ? arr.GetAt(i) : nullptr; }

// Room for the new-order records of a run of orders, kept from run to run:
// one record lives in place, more on the heap. It is not cleared, as each
// order's export clears its record first.
template <class R>
class NewRecords
{
public:
    // The heap buffer only grows: a run of 3 followed by a run of 2 uses the same three records,
    // the third one stale. A later call for a longer run may move the buffer, so a pointer from
    // Room must not be used after the next call.
    R* Room(size_t n)
    {
        if (n <= 1) return &one_;
        if (n > many_.size()) many_.resize(n);
        return many_.data();
    }

private:
    R one_;
    std::vector<R> many_;
};

// Fills one record for each order in [from, to), counted from zero: the run 4 to 7 fills recs[0]
// to recs[2]. The result points into room, so room must outlive its use and the next run
// overwrites it. Null means that an entry was empty or an export failed, and nothing of the run
// may then be sent.
template <class R>
R* ExportNew(COrderBuildList& arr, INT_PTR from, INT_PTR to, int nPassThrough, NewRecords<R>& room)
{
    R* recs = room.Room(static_cast<size_t>(to - from));
    for (INT_PTR i = from; i < to; ++i) {
        COrder* o = arr.GetAt(i);
        if (!o) return nullptr;
        R& r = recs[i - from];
        // Chosen at compile time by the record type: only futures and option orders fetch their
        // link trade data, and they do so before the export.
        if constexpr (std::is_same_v<R, NXP_TFX_NEWORDER_INFO>) o->GetLinkTradeData();
        // A record the order could not make (no side, a part of a board lot)
        // is never sent as zeros: the whole request is refused.
        if (!o->ExportNewOrderReqData(r)) return nullptr;
        // Set after the export, because the export clears the record and would wipe it. Every
        // record of the call carries the same number.
        r.nReqSeq = nPassThrough;
    }
    return recs;
}

// Starts from zeroed records, one for each order of the run, and stops with false at an empty
// entry. The 1 passed to the exports goes with a cancel; the builders that change an order pass 0
// to the same methods.
bool ExportCancel(COrderBuildList& arr, INT_PTR from, INT_PTR to, std::vector<NXP_CHANGEORDER_INFO>& recs, bool hk)
{
    recs.assign(static_cast<size_t>(to - from), NXP_CHANGEORDER_INFO{});
    for (INT_PTR i = from; i < to; ++i) {
        COrder* o = arr.GetAt(i);
        if (!o) return false;
        auto& r = recs[static_cast<size_t>(i - from)];
        if (hk) o->ExportChangeOrderReqDataHK(r, 1);
        else o->ExportChangeOrderReqData(r, 1);
    }
    return true;
}

// The futures form, chosen by the type of the record vector. Like the other, it replaces what the
// vector held, so its size matches the run's length.
bool ExportCancel(COrderBuildList& arr, INT_PTR from, INT_PTR to, std::vector<NXP_TFX_CHANGEORDER_INFO>& recs)
{
    recs.assign(static_cast<size_t>(to - from), NXP_TFX_CHANGEORDER_INFO{});
    for (INT_PTR i = from; i < to; ++i) {
        COrder* o = arr.GetAt(i);
        if (!o) return false;
        o->ExportChangeTXFOrderReqData(recs[static_cast<size_t>(i - from)], 1);
    }
    return true;
}

// The open-interest integers an order taken from the open-interest list keeps.
int OI1(const COrder& o) { return o.GetSlot(56); }
// Used for a combined position, where one order carries both legs: its second leg comes from slot
// 60. When two separate orders make the pair, both legs are read with OI1, each from its own
// order.
int OI2(const COrder& o) { return o.GetSlot(60); }

// The change record's first 32-bit field: 1 takes quantity off, 2 changes the price.
void SetChangeKind(NXP_CHANGEORDER_INFO& rec, int32_t kind) { std::memcpy(rec._r0, &kind, sizeof kind); }

// Takes the last trade date the service reports for its active connection and falls back to the
// exchange date when there is no such record or its date is not positive. Without a deal manager
// the lookup is made with an empty id.
int TradingDate()
{
    VXS_TDATE rec{};
    CDealMgr* mgr = DealMgr();
    CString tsid = mgr ? mgr->GetActServiceTSID() : CString();
    if (VXSGetTDate(tsid, -1, &rec, nullptr) && rec.llLastTDate > 0) return static_cast<int>(rec.llLastTDate);
    return markets::ExchangeDate();
}

}  // namespace

// The key lives in the last variant slot of the order. The pointer form of boost::get gives null
// for another type instead of throwing, so an order without an integer there has key 0, and
// neighbouring orders without a key fall into one group.
int OrderGroupKey(const COrder& order)
{
    const COrderValue& v = order.varValue[COrder::VALUE_SLOTS - 1];
    if (const int* p = boost::get<int>(&v)) return *p;
    return 0;
}

// Overwrites whatever the last slot held, so that slot must not be used for anything else on an
// order that goes through the multi-account builders.
void SetOrderGroupKey(COrder& order, int nKey) { order.varValue[COrder::VALUE_SLOTS - 1] = nKey; }

// Picks the builder from the action; the refusals come from the builder chosen. nPassThrough
// reaches only the two new-order builders, and eChannel only the two multi-account ones. An action
// without a builder returns before ppRequest is touched, so the caller should start with a null
// pointer.
int BuildOrderRequest(AUTH_OPTION eAction, CComPtr<ITSObject> spObj, COrderBuildList& arrOrders,
                      ITSRequest** ppRequest, int nPassThrough, NXP_SERVER_CHANNEL eChannel)
{
    switch (eAction) {
    case AUTH_NEW: return BuildNewOrderRequest(spObj, arrOrders, ppRequest, nPassThrough);
    case AUTH_CANCEL:
    case AUTH_CANCEL_RESERVED:
    case AUTH_DELETE: return BuildCancelRequest(spObj, arrOrders, ppRequest);
    case AUTH_CANCEL_PREORDER: {
        // The list has not been checked yet at this point, hence At and the null test. An empty
        // list falls through to BuildCancelRequest, whose Precheck answers BUILD_EMPTY.
        COrder* first = At(arrOrders, 0);
        if (first && first->eType == NX_DEAL_HK) return BuildHKPreOrderDelRequest(spObj, arrOrders, ppRequest);
        return BuildCancelRequest(spObj, arrOrders, ppRequest);
    }
    case AUTH_CHANGE_VOL: return BuildChangeVolRequest(spObj, arrOrders, ppRequest);
    case AUTH_PURCHASE: return BuildPurchaseRequest(spObj, arrOrders, ppRequest, 0);
    case AUTH_CANCEL_PURCHASE: return BuildPurchaseRequest(spObj, arrOrders, ppRequest, 1);
    case AUTH_MODIFY: return BuildHKModifyRequest(spObj, arrOrders, ppRequest);
    case AUTH_MULTI_NEW: return BuildMultiAccNewRequest(spObj, arrOrders, ppRequest, nPassThrough, eChannel);
    case AUTH_MULTI_CANCEL: return BuildMultiAccCancelRequest(spObj, arrOrders, ppRequest, eChannel);
    case AUTH_CHANGE_PRICE: return BuildChangePriceRequest(spObj, arrOrders, ppRequest);
    case AUTH_COMBINE: return BuildComOrderRequest(spObj, arrOrders, ppRequest);
    case AUTH_COMBINE_KIND: return BuildComKindRequest(spObj, arrOrders, ppRequest);
    case AUTH_CLOSE_POSITION: return BuildClosedPosRequest(spObj, arrOrders, ppRequest);
    default: return BUILD_NONE;  // 9, 12, 14 and above 17 have no request of their own
    }
}

// The first order's kind decides the record type and the proxy call for the whole list, so the
// orders must belong to one family; a mixed list is not sorted out here.
int BuildNewOrderRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arr, ITSRequest** pp, int nPassThrough)
{
    if (int r = Precheck(spObj, arr, pp); r != BUILD_OK) return r;
    const INT_PTR n = arr.GetSize();
    const int count = static_cast<int>(n);
    switch (FamilyOf(arr.GetAt(0)->eType)) {
    case Family::Stock:
    case Family::Oversea: {
        // Declared outside the export call because recs points into it: the room must live until
        // the proxy call below has returned.
        NewRecords<NXP_NEWORDER_INFO> room;
        const NXP_NEWORDER_INFO* recs = ExportNew(arr, 0, n, nPassThrough, room);
        if (!recs) return BUILD_NONE;
        bool hk = FamilyOf(arr.GetAt(0)->eType) == Family::Oversea;
        // A single order has its own proxy call, and two or more go as one multi-order request
        // with their count. The market then picks between the overseas and the domestic form of
        // each.
        BOOL ok = n == 1 ? (hk ? NXPRequest_HKNewOrder(spObj, pp, recs) : NXPRequest_NewOrder(spObj, pp, recs))
                         : (hk ? NXPRequest_HKNewMultiOrder(spObj, pp, count, recs)
                               : NXPRequest_NewMultiOrder(spObj, pp, count, recs));
        return Made(ok, pp);
    }
    case Family::Futures: {
        NewRecords<NXP_TFX_NEWORDER_INFO> room;
        const NXP_TFX_NEWORDER_INFO* recs = ExportNew(arr, 0, n, nPassThrough, room);
        if (!recs) return BUILD_NONE;
        BOOL ok = n == 1 ? NXPRequest_TFXNewOrder(spObj, pp, recs)
                         : NXPRequest_TFXNewMultiOrder(spObj, pp, count, recs);
        return Made(ok, pp);
    }
    default: return BUILD_BAD_DEAL;
    }
}

// Unlike new orders, a single cancel has no call of its own: it goes through the multi-order form
// with a count of 1. The first order's kind again speaks for the whole list.
int BuildCancelRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arr, ITSRequest** pp)
{
    if (int r = Precheck(spObj, arr, pp); r != BUILD_OK) return r;
    const INT_PTR n = arr.GetSize();
    switch (FamilyOf(arr.GetAt(0)->eType)) {
    case Family::Stock:
    case Family::Oversea: {
        bool hk = FamilyOf(arr.GetAt(0)->eType) == Family::Oversea;
        std::vector<NXP_CHANGEORDER_INFO> recs;
        if (!ExportCancel(arr, 0, n, recs, false)) return BUILD_NONE;
        BOOL ok = hk ? NXPRequest_HKDelMultiOrder(spObj, pp, static_cast<int>(n), recs.data())
                     : NXPRequest_DelMultiOrderAll(spObj, pp, static_cast<int>(n), recs.data());
        return Made(ok, pp);
    }
    case Family::Futures: {
        std::vector<NXP_TFX_CHANGEORDER_INFO> recs;
        if (!ExportCancel(arr, 0, n, recs)) return BUILD_NONE;
        return Made(NXPRequest_TFXDelMultiOrder(spObj, pp, static_cast<int>(n), recs.data()), pp);
    }
    default: return BUILD_BAD_DEAL;
    }
}

// Works on the first order only; further entries of the list are not read. The new quantity has to
// be in the order beforehand, since the export takes its values from there.
int BuildChangeVolRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arr, ITSRequest** pp)
{
    if (int r = Precheck(spObj, arr, pp); r != BUILD_OK) return r;
    COrder* o = arr.GetAt(0);
    switch (FamilyOf(o->eType)) {
    // A change record the order could not make is never sent as zeros.
    case Family::Stock: {
        NXP_CHANGEORDER_INFO rec{};
        if (!o->ExportChangeOrderReqData(rec, 0)) return BUILD_NONE;
        // Stamped after the export so that it stands whatever the export wrote into that field.
        // BuildChangePriceRequest makes the same proxy call for stocks, and this number tells the
        // two changes apart.
        SetChangeKind(rec, 1);
        return Made(NXPRequest_ChangeOrder(spObj, pp, &rec), pp);
    }
    case Family::Oversea: {
        NXP_CHANGEORDER_INFO rec{};
        if (!o->ExportChangeOrderReqData(rec, 0)) return BUILD_NONE;
        return Made(NXPRequest_HKChangeOrder(spObj, pp, &rec), pp);
    }
    case Family::Futures: {
        NXP_TFX_CHANGEORDER_INFO rec{};
        if (!o->ExportChangeTXFOrderReqData(rec, 0)) return BUILD_NONE;
        return Made(NXPRequest_TFXChangeOrder(spObj, pp, &rec), pp);
    }
    default: return BUILD_BAD_DEAL;
    }
}

// Sends nothing but the first order's symbol. Asking for a purchase and taking it back differ only
// in bCancel, which BuildOrderRequest passes as 0 or 1.
int BuildPurchaseRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arr, ITSRequest** pp, int bCancel)
{
    if (int r = Precheck(spObj, arr, pp); r != BUILD_OK) return r;
    NXP_PURCHASEORDER_PARAM rec{};
    NXPSetText(rec.szSymbol, arr.GetAt(0)->strProdID);
    return Made(NXPRequest_PurchaseOrder(spObj, pp, &rec, bCancel), pp);
}

int BuildHKPreOrderDelRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arr, ITSRequest** pp)
{
    if (int r = Precheck(spObj, arr, pp); r != BUILD_OK) return r;
    COrder* o = arr.GetAt(0);
    // Called directly, the builder still refuses other deals here; BuildOrderRequest has already
    // routed those to the ordinary cancel.
    if (o->eType != NX_DEAL_HK) return BUILD_BAD_DEAL;
    NXP_CANCEL_PREORDERDEL_INFO rec{};
    o->ExportPreOrderReqData(rec, 1);
    return Made(NXPRequest_HKCancelPreOrderDel(spObj, pp, &rec), pp);
}

// Ends in the same proxy call as an overseas quantity change, but fills the record with the HK
// export. This is also the way to a new price, as BuildChangePriceRequest refuses overseas orders.
int BuildHKModifyRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arr, ITSRequest** pp)
{
    if (int r = Precheck(spObj, arr, pp); r != BUILD_OK) return r;
    COrder* o = arr.GetAt(0);
    if (o->eType != NX_DEAL_HK) return BUILD_BAD_DEAL;
    NXP_CHANGEORDER_INFO rec{};
    o->ExportChangeOrderReqDataHK(rec, 0);
    return Made(NXPRequest_HKChangeOrder(spObj, pp, &rec), pp);
}

namespace {

// Walks the list in runs of consecutive orders with the same group key and
// hands each run to add(from, to, key, account record).
template <class Add>
int ForEachGroup(const CComPtr<ITSObject>& spObj, COrderBuildList& arr, Add add)
{
    // Only neighbours are joined: the keys 1, 1, 2, 1 give the runs [0, 2), [2, 3) and [3, 4), so
    // key 1 is handed to add twice. Orders meant for one group must stand side by side, and they
    // must share an account, because the account record is taken from the run's first order.
    const INT_PTR n = arr.GetSize();
    // Groups of one account (every order its own group, with index keys) share
    // the account part: the service's records are read once per account.
    NXP_ACCOUNT_INFO acc;  // filled whole, from zero, by FillRequestAccount
    const COrder* filledFor = nullptr;
    for (INT_PTR from = 0; from < n;) {
        COrder* first = arr.GetAt(from);
        if (!first) return BUILD_NONE;
        const int key = OrderGroupKey(*first);
        INT_PTR to = from + 1;
        while (to < n && arr.GetAt(to) && OrderGroupKey(*arr.GetAt(to)) == key) ++to;
        // The scan above also stops at an empty entry. Earlier runs may have been added by then,
        // so after any refusal the caller must drop the whole request.
        if (to < n && !arr.GetAt(to)) return BUILD_NONE;
        // Compares with the last account filled, not with all seen so far: orders for accounts A,
        // A, B cause two fills, while A, B, A cause three.
        if (!filledFor || filledFor->strAccDeal != first->strAccDeal || filledFor->strAccKey != first->strAccKey) {
            FillRequestAccount(spObj, acc, first->strAccDeal, first->strAccKey, "5", -1);
            filledFor = first;
        }
        if (int r = add(from, to, key, acc); r != BUILD_OK) return r;
        from = to;
    }
    return BUILD_OK;
}

}  // namespace

// Opens one mixed request and adds each group to it with its own account and key. The request is
// held in a local pointer until every group is in, so a failure half way releases it and the
// caller keeps the null that Precheck wrote.
int BuildMultiAccNewRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arr, ITSRequest** pp, int nPassThrough,
                            NXP_SERVER_CHANNEL eChannel)
{
    if (int r = Precheck(spObj, arr, pp); r != BUILD_OK) return r;
    const Family family = FamilyOf(arr.GetAt(0)->eType);
    if (family == Family::Other) return BUILD_BAD_DEAL;
    CComPtr<ITSRequest> multi;
    if (!NXPRequest_MIXNewRequest(spObj, &multi, eChannel) || !multi) return BUILD_FAILED;
    // One buffer of records for every group: a list of n orders with index
    // keys is n groups of one.
    NewRecords<NXP_TFX_NEWORDER_INFO> futures;
    // One room for each record type; only the one matching the first order's family is used, for
    // every group in the list.
    NewRecords<NXP_NEWORDER_INFO> stocks;
    int r = ForEachGroup(spObj, arr, [&](INT_PTR from, INT_PTR to, int key, const NXP_ACCOUNT_INFO& acc) {
        const int count = static_cast<int>(to - from);
        BOOL ok = FALSE;
        if (family == Family::Futures) {
            const auto* recs = ExportNew(arr, from, to, nPassThrough, futures);
            if (!recs) return static_cast<int>(BUILD_NONE);
            ok = NXPRequest_TFXMultiOrderX(spObj, multi, count, recs, &acc, key);
        } else {
            const auto* recs = ExportNew(arr, from, to, nPassThrough, stocks);
            if (!recs) return static_cast<int>(BUILD_NONE);
            ok = family == Family::Oversea ? NXPRequest_HKMultiOrderX(spObj, multi, count, recs, &acc, key)
                                           : NXPRequest_MultiOrderX(spObj, multi, count, recs, &acc, key);
        }
        return ok ? static_cast<int>(BUILD_OK) : static_cast<int>(BUILD_FAILED);
    });
    // Detach, after this test, passes the only reference on to the caller, who must release the
    // request.
    if (r != BUILD_OK) return r;
    *pp = multi.Detach();
    return BUILD_OK;
}

// Follows the same course as the new orders: one mixed request, a group for each run, handed over
// only when complete. The records are local to each group and zeroed by ExportCancel, so nothing
// carries over from the group before.
int BuildMultiAccCancelRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arr, ITSRequest** pp,
                               NXP_SERVER_CHANNEL eChannel)
{
    if (int r = Precheck(spObj, arr, pp); r != BUILD_OK) return r;
    const Family family = FamilyOf(arr.GetAt(0)->eType);
    if (family == Family::Other) return BUILD_BAD_DEAL;
    CComPtr<ITSRequest> multi;
    if (!NXPRequest_MIXDelRequest(spObj, &multi, eChannel) || !multi) return BUILD_FAILED;
    int r = ForEachGroup(spObj, arr, [&](INT_PTR from, INT_PTR to, int key, const NXP_ACCOUNT_INFO& acc) {
        const int count = static_cast<int>(to - from);
        BOOL ok = FALSE;
        if (family == Family::Futures) {
            std::vector<NXP_TFX_CHANGEORDER_INFO> recs;
            if (!ExportCancel(arr, from, to, recs)) return static_cast<int>(BUILD_NONE);
            ok = NXPRequest_TFXDelMultiOrderX(spObj, multi, count, recs.data(), &acc, key);
        } else {
            std::vector<NXP_CHANGEORDER_INFO> recs;
            if (!ExportCancel(arr, from, to, recs, false)) return static_cast<int>(BUILD_NONE);
            ok = family == Family::Oversea ? NXPRequest_HKDelMultiOrderX(spObj, multi, count, recs.data(), &acc, key)
                                           : NXPRequest_DelMultiOrderAllX(spObj, multi, count, recs.data(), &acc, key);
        }
        return ok ? static_cast<int>(BUILD_OK) : static_cast<int>(BUILD_FAILED);
    });
    if (r != BUILD_OK) return r;
    *pp = multi.Detach();
    return BUILD_OK;
}

int BuildChangePriceRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arr, ITSRequest** pp)
{
    if (int r = Precheck(spObj, arr, pp); r != BUILD_OK) return r;
    COrder* o = arr.GetAt(0);
    switch (FamilyOf(o->eType)) {
    case Family::Stock: {
        NXP_CHANGEORDER_INFO rec{};
        if (!o->ExportChangeOrderReqData(rec, 0)) return BUILD_NONE;
        // Marks a price change in the record that a quantity change also uses, there with 1.
        // Futures need no such mark, because their price change has a proxy call of its own.
        SetChangeKind(rec, 2);
        return Made(NXPRequest_ChangeOrder(spObj, pp, &rec), pp);
    }
    case Family::Futures: {
        NXP_TFX_CHANGEORDER_INFO rec{};
        if (!o->ExportChangeTXFOrderReqData(rec, 0)) return BUILD_NONE;
        return Made(NXPRequest_TFXChangeOrderPrice(spObj, pp, &rec), pp);
    }
    default: return BUILD_BAD_DEAL;  // overseas orders change their price by a modify
    }
}

int BuildComOrderRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arr, ITSRequest** pp)
{
    if (int r = Precheck(spObj, arr, pp); r != BUILD_OK) return r;
    COrder* o = arr.GetAt(0);
    const int count = static_cast<int>(arr.GetSize());
    // The vector value-initializes its records, so fields that no branch below sets are zero.
    std::vector<NXP_TFX_COMORDER_INFO> recs(static_cast<size_t>(count));
    NXP_TFX_COMORDER_INFO& rec = recs[0];
    // This kind of order already holds both legs: the second order number and ids come from the
    // same order, and so does the quantity.
    if (o->eType == NX_DEAL_OPTION_M) {
        rec.nKind = 1;
        rec.nVol = o->nVol;
        rec.nOI1 = OI1(*o);
        NXPSetText(rec.szOrderNo1, o->strOrderNo);
        NXPSetText(rec.szOMID1, o->strOMID);
        NXPSetText(rec.szOID1, o->strOID);
        rec.nOI2 = OI2(*o);
        NXPSetText(rec.szOrderNo2, o->OrderNo2);
        NXPSetText(rec.szOMID2, o->strOMID2);
        NXPSetText(rec.szOID2, o->strOID2);
    } else if (o->eType == NX_DEAL_OPTION) {
        COrder* o2 = At(arr, 1);
        if (!o2) return BUILD_NONE;  // two option positions make one combination
        rec.nKind = 3;
        // A pair can be no larger than its smaller leg: quantities of 5 and 3 combine as 3, which
        // leaves 2 of the first order out.
        rec.nVol = std::min(o->nVol, o2->nVol);
        rec.nOI1 = OI1(*o);
        NXPSetText(rec.szOrderNo1, o->strOrderNo);
        NXPSetText(rec.szOMID1, o->strOMID);
        NXPSetText(rec.szOID1, o->strOID);
        rec.nOI2 = OI1(*o2);
        NXPSetText(rec.szOrderNo2, o2->strOrderNo);
        NXPSetText(rec.szOMID2, o2->strOMID);
        NXPSetText(rec.szOID2, o2->strOID);
    } else {
        return BUILD_BAD_DEAL;
    }
    return Made(NXPRequest_TFXComOrder(spObj, pp, count, recs.data()), pp);
}

// Carries no order numbers or quantities, only a kind in the first record: 0 when the first order
// is NX_DEAL_OPTION and 2 when it is NX_DEAL_OPTION_M. The combining builder uses 1 and 3 in the
// same field of the same proxy call.
int BuildComKindRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arr, ITSRequest** pp)
{
    if (int r = Precheck(spObj, arr, pp); r != BUILD_OK) return r;
    COrder* o = arr.GetAt(0);
    if (o->eType != NX_DEAL_OPTION && o->eType != NX_DEAL_OPTION_M) return BUILD_BAD_DEAL;
    const int count = static_cast<int>(arr.GetSize());
    std::vector<NXP_TFX_COMORDER_INFO> recs(static_cast<size_t>(count));
    recs[0].nKind = o->eType == NX_DEAL_OPTION ? 0 : 2;
    return Made(NXPRequest_TFXComOrder(spObj, pp, count, recs.data()), pp);
}

int BuildClosedPosRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arr, ITSRequest** pp)
{
    if (int r = Precheck(spObj, arr, pp); r != BUILD_OK) return r;
    COrder* o = arr.GetAt(0);
    COrder* o2 = At(arr, 1);
    const int count = static_cast<int>(arr.GetSize());
    std::vector<NXP_TFX_CLOSEDPOS_INFO> recs(static_cast<size_t>(count));
    NXP_TFX_CLOSEDPOS_INFO& rec = recs[0];
    NXPSetText(rec.szSymbol, o->strProdID);
    // With two positions the smaller quantity is closed on both: 4 against 10 gives 4. With one
    // position its whole quantity is taken.
    rec.nVol = o2 ? std::min(o->nVol, o2->nVol) : o->nVol;
    rec.nOI1 = OI1(*o);
    NXPSetText(rec.szOrderNo1, o->strOrderNo);
    NXPSetText(rec.szOMID1, o->strOMID);
    NXPSetText(rec.szOID1, o->strOID);
    // The second leg is optional here, unlike in BuildComOrderRequest; without it these fields
    // keep the zeros of the new record.
    if (o2) {
        rec.nOI2 = OI1(*o2);
        NXPSetText(rec.szOrderNo2, o2->strOrderNo);
        NXPSetText(rec.szOMID2, o2->strOMID);
        NXPSetText(rec.szOID2, o2->strOID);
    }
    // The first order's kind gives the market number. The default is not a refusal: plain futures,
    // and any kind not named here, go out as 0.
    switch (o->eType) {
    case NX_DEAL_OPTION: rec.nMarket = 1; break;
    case NX_DEAL_OPTION_M: rec.nMarket = 2; break;
    case NX_DEAL_FUTURE_M: rec.nMarket = 3; break;
    default: rec.nMarket = 0; break;
    }
    return Made(NXPRequest_TFXClosedPos(spObj, pp, count, recs.data()), pp);
}

int BuildIOrderCancelRequest(AUTH_OPTION eAction, CComPtr<ITSObject> spObj, COrderBuildList& arr,
                             ITSRequest** ppRequest, int)
{
    // This test comes before Precheck, so it has to clear the output pointer itself to keep the
    // rule that a refusal leaves null.
    if (eAction != AUTH_CANCEL) {
        if (ppRequest) *ppRequest = nullptr;
        return BUILD_NONE;
    }
    if (int r = Precheck(spObj, arr, ppRequest); r != BUILD_OK) return r;
    const INT_PTR n = arr.GetSize();
    std::vector<NXP_IEXE_INFO> recs(static_cast<size_t>(n));
    // Read once before the loop, so every record of the request carries the same date and the
    // service is asked only one time.
    const int date = TradingDate();
    for (INT_PTR i = 0; i < n; ++i) {
        COrder* o = arr.GetAt(i);
        if (!o) return BUILD_NONE;
        NXP_IEXE_INFO& rec = recs[static_cast<size_t>(i)];
        rec.nDate = date;
        // Each order is sorted on its own here, so an overseas order anywhere in the list refuses
        // the request before the proxy is called.
        switch (FamilyOf(o->eType)) {
        case Family::Stock: rec.nMarket = 0; break;
        case Family::Futures: rec.nMarket = 1; break;
        default: return BUILD_BAD_DEAL;
        }
        NXPSetText(rec.szOID, o->strOID);
        rec.wCode[0] = u'5';
        rec.wCode[1] = 0;
    }
    const int count = static_cast<int>(n);
    BOOL ok = FamilyOf(arr.GetAt(0)->eType) == Family::Stock
                  ? NXPRequest_IMultiCancelOrder(spObj, ppRequest, count, recs.data())
                  : NXPRequest_TFXIMultiCancelOrder(spObj, ppRequest, count, recs.data());
    return Made(ok, ppRequest);
}

// Returns 0, with info all zero, when there is no service or no login with both a user id and a
// password. It returns 1 even if no account matches: the password, account id, key and code are
// then set, while the fields copied from the account record stay zero. Callers that need a known
// account must check for that themselves.
int FillRequestAccount(ITSObject* pObject, NXP_ACCOUNT_INFO& info, const CString& strAccID, const CString& strAccKey,
                       const CString& strCode, VxsAccType nAccType)
{
    std::memset(&info, 0, sizeof info);
    if (!pObject) return 0;
    NXP_LOGIN_INFO login{};
    if (!pObject->GetLoginInfo(&login) || !login.szUserID[0] || !login.szPassword[0]) {
        std::memset(&login, 0, sizeof login);
        return 0;
    }
    // The accounts are read in place where the proxy can: a request takes a
    // few texts of one large record.
    AccInfo copy;  // filled whole by a proxy that copies: no clearing first
    const int count = pObject->GetAccountCount();
    for (int i = 0; i < count; ++i) {
        const AccInfo* acc = NXPPeekAccount(pObject, i, &copy);
        if (!acc) continue;
        // An account type of -1 accepts any type, so the first account with the right id wins. Ids
        // are compared as whole texts, not as prefixes.
        if (nAccType != -1 && acc->nType != nAccType) continue;
        if (strAccID.view() != NXPTextView(acc->szAccID)) continue;
        NXPCopyText(info.szUserID, acc->szUserID);
        NXPCopyText(info.szAccText, acc->szAccText);
        info.nAccType = acc->nType;
        NXPCopyText(info.szSSID, acc->szSSID);
        NXPCopyText(info.szCAUserID, acc->szCAUserID);
        NXPCopyText(info.szSID, acc->szSalesID);
        break;
    }
    NXPSetText(info.szPassword, NXPGetText(login.szPassword));
    std::memset(&login, 0, sizeof login);  // the login password lives on in the request record only
    // Taken from the arguments and not from the matching account, so they are filled even when the
    // loop found none.
    NXPSetText(info.szAccID, strAccID);
    NXPSetText(info.szAccKey, strAccKey);
    NXPSetText(info.szCode, strCode);
    return 1;
}
