// CDealMgr: the broker-specific rearrangement of an order list before it is
// built into one request. Each order gets a group key (its fourth value slot);
// the multi-account builders send every run of equal keys as one account
// group, and new orders and cancels switch to their multi-account actions.
#include "frame/DealMgr.h"

#include "common/TradeSymbolUtil.h"
#include "order/Order.h"
#include "requests/OrderRequestBuilder.h"

namespace {

using COrderList = CDealMgr::COrderList;

bool IsFutOpt(NX_DEAL d)
{
    return d == NX_DEAL_FUTURE || d == NX_DEAL_OPTION || d == NX_DEAL_OPTION_M || d == NX_DEAL_FUTURE_M;
}

// The key is the position in the list, so no two orders share one. A null entry is skipped but
// still uses up its number: order, null, order gives keys 0 and 2.
void IndexKeys(COrderList& list)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (COrder* o = list.GetAt(i)) SetOrderGroupKey(*o, static_cast<int>(i));
}

// Consecutive orders of one SSID (case ignored) share a key; a group holds at
// most nLimit orders (0: no limit).
void SsidKeys(COrderList& list, int nLimit)
{
    // Keys only go up, so equal SSIDs that are not adjacent stay apart: A, B, A gives 0, 1, 2.
    // With nLimit 2 the list A, A, A, b, B gives 0, 0, 1, 2, 2.
    int key = 0, inGroup = 0;
    CString current;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        COrder* o = list.GetAt(i);
        if (!o) continue;
        if (current.IsEmpty()) current = o->strAccSSID;
        if (o->strAccSSID.CompareNoCase(current) != 0) {
            current = o->strAccSSID;
            ++key;
            inGroup = 0;
        }
        // Tested after the SSID change, which has just set inGroup to 0; a new SSID therefore
        // moves the key on by one, not by two, even when the group before it was full.
        if (nLimit != 0 && inGroup >= nLimit) {
            ++key;
            inGroup = 0;
        }
        SetOrderGroupKey(*o, key);
        ++inGroup;
    }
}

// A cancel switches even for a single order, a new order only when the list has two or more. Other
// actions pass through unchanged. The caller's variable is changed, so the steps after the
// rearrangement see the new action.
void SwitchAction(const COrderList& list, AUTH_OPTION& eAction)
{
    if (eAction == AUTH_CANCEL) eAction = AUTH_MULTI_CANCEL;
    else if (eAction == AUTH_NEW && list.GetSize() > 1) eAction = AUTH_MULTI_NEW;
}

bool AnyOversea(const COrderList& list)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list.GetAt(i) && list.GetAt(i)->eType == NX_DEAL_HK) return true;
    return false;
}

bool Empty(const COrderList* p) { return !p || p->GetSize() == 0; }

}  // namespace

// Returns 1 when the list went through its broker's rules, and 0 for a broker type without such
// rules or for an empty list; in both 0 cases the keys and the action are left as they were.
int CDealMgr::RearrangeOrder(COrderList* pOrders, AUTH_OPTION& eAction)
{
    switch (m_Param.nBrokerType) {
    case 8: return QOMRRearrangeOrder(pOrders, eAction);
    case 10: return PEVRearrangeOrder(pOrders, eAction);
    case 5: return QovRearrangeOrder(pOrders, eAction);
    case 11: return HVRRearrangeOrder(pOrders, eAction);
    case 13: return ROXURearrangeOrder(pOrders, eAction);
    case 12: return PELORearrangeOrder(pOrders, eAction);
    default: return 0;
    }
}

int CDealMgr::QOMRRearrangeOrder(COrderList* pOrders, AUTH_OPTION& eAction)
{
    if (Empty(pOrders)) return 0;
    // A single new order is accepted as it stands, with no key written. A single cancel goes on,
    // because its action still has to switch.
    if (eAction == AUTH_NEW && pOrders->GetSize() == 1) return 1;
    COrder* first = pOrders->GetAt(0);
    if (!first) return 0;
    // The first order decides for the whole list. If it is not a futures or options order, the
    // keys and the action stay untouched and the result is still 1.
    if (!IsFutOpt(first->eType)) return 1;
    IndexKeys(*pOrders);
    SwitchAction(*pOrders, eAction);
    return 1;
}

int CDealMgr::PEVRearrangeOrder(COrderList* pOrders, AUTH_OPTION& eAction)
{
    if (Empty(pOrders)) return 0;
    IndexKeys(*pOrders);
    SwitchAction(*pOrders, eAction);
    return 1;
}

namespace {

// Only orders with an empty SSID are looked up, each through its own strTSID; when no object is
// found the SSID stays empty. This has to run before SsidKeys, which groups by that text.
void FillSsids(CDealMgr& mgr, COrderList& list)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        COrder* o = list.GetAt(i);
        if (!o || !o->strAccSSID.IsEmpty()) continue;
        CComPtr<ITSObject> obj = mgr.GetTSObject(o->strTSID);
        if (obj) FillTSAccountInfo(obj.Detach(), o);  // it takes the reference it is given
    }
}

}  // namespace

int CDealMgr::QovRearrangeOrder(COrderList* pOrders, AUTH_OPTION& eAction)
{
    if (Empty(pOrders)) return 0;
    FillSsids(*this, *pOrders);
    SsidKeys(*pOrders, m_TradeDefault.SendLimit);
    SwitchAction(*pOrders, eAction);
    return 1;
}

int CDealMgr::HVRRearrangeOrder(COrderList* pOrders, AUTH_OPTION& eAction)
{
    if (Empty(pOrders)) return 0;
    FillSsids(*this, *pOrders);
    // One NX_DEAL_HK order anywhere in the list gives every order its own key, so SendLimit then
    // plays no part.
    if (AnyOversea(*pOrders)) IndexKeys(*pOrders);
    else SsidKeys(*pOrders, m_TradeDefault.SendLimit);
    SwitchAction(*pOrders, eAction);
    return 1;
}

int CDealMgr::PELORearrangeOrder(COrderList* pOrders, AUTH_OPTION& eAction)
{
    return HVRRearrangeOrder(pOrders, eAction);
}

int CDealMgr::ROXURearrangeOrder(COrderList* pOrders, AUTH_OPTION& eAction)
{
    if (Empty(pOrders)) return 0;
    COrderList& list = *pOrders;
    FillSsids(*this, list);
    if (AnyOversea(list)) {
        IndexKeys(list);
    } else {
        // One order that meets any of these conditions puts the whole list on separate keys, and
        // the loop stops at the first one found.
        bool single = false;
        for (INT_PTR i = 0; i < list.GetSize() && !single; ++i) {
            COrder* o = list.GetAt(i);
            single = o && ((o->dwOFT & 0x02) || o->eType == NX_DEAL_EMERGE || o->eTT == NX_TT_ODD ||
                           IsFutOpt(o->eType));
        }
        // A SendLimit of 0 means 20 here, not "no limit" as in the other rearrangements: 45 orders
        // in a row of one SSID get keys 0, 1 and 2, in groups of 20, 20 and 5.
        if (single) IndexKeys(list);
        else SsidKeys(list, m_TradeDefault.SendLimit ? m_TradeDefault.SendLimit : 20);
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            COrder* o = list.GetAt(i);
            if (!o) continue;
            o->eMark = single ? 1 : 0;
            if (o->eType == NX_DEAL_EMERGE) {
                int found = 0;
                LONG lot = GetLotSize(o->strProdID, &found);
                // A volume below the lot size selects NX_ETT_1: with a lot of 1000, a volume of
                // 999 gives NX_ETT_1 and 1000 gives NX_ETT_0.
                o->eETT = o->nVol < lot ? NX_ETT_1 : NX_ETT_0;
            }
        }
    }
    SwitchAction(list, eAction);
    return 1;
}
