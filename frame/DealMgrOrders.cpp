// CDealMgr: what it writes into orders: sales ids and trading dates.
#include "frame/DealMgr.h"

#include "order/Order.h"

namespace {
// The session kind of a trading date in the order-form flags: 1 sets 0x02,
// 2 sets 0x08, any other kind 0x10; 0x08 stays only for kind 2.
DWORD SessionFlags(DWORD oft, int kind)
{
    switch (kind) {
    case 1: oft |= 0x02; break;
    case 2: oft |= 0x08; break;
    default: oft |= 0x10; break;
    }
    if (kind != 2) oft &= ~DWORD{0x08};
    return oft;
}
}  // namespace

int CDealMgr::FillSalesID(CTypedPtrArray<CPtrArray, COrder*>& arrOrders)
{
    for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i) {
        COrder* order = arrOrders.GetAt(i);
        if (!order || order->strAccDeal.IsEmpty()) continue;
        CString sales;
        if (m_mapSalesID.Lookup(order->strAccDeal, sales) && !sales.IsEmpty()) order->strReqExtra = sales;
    }
    return 1;
}

int CDealMgr::GetOrderTDate(COrder* pOrder)
{
    if (!pOrder) return 0;
    CString key;
    GetOptKey(pOrder->eType, pOrder->strProdID, key);
    VXS_TDATE rec{};
    if (!GetTDate(pOrder->eTT, rec, key)) return 0;

    DWORD oft = pOrder->dwOFT & ~DWORD{0x02};
    pOrder->dwOFT = SessionFlags(oft, rec.nSession);
    pOrder->DealTime = rec.llTDate;
    pOrder->Session = rec.nSessionValue;
    return 1;
}

int CDealMgr::GetOrderLastTDate(COrder* pOrder)
{
    if (!pOrder) return 0;
    CString key;
    GetOptKey(pOrder->eType, pOrder->strProdID, key);
    VXS_TDATE rec{};
    if (!GetTDate(pOrder->eTT, rec, key)) return 0;

    DWORD oft = pOrder->dwOFT;
    pOrder->dwOFT = SessionFlags(oft, rec.nSession);
    pOrder->DealTime = rec.llLastTDate;
    return 1;
}

// Whichever face built an order, and whether it dated the order or not, the
// order leaves with the trading day and session the account service gives at
// the moment it is sent: after the close a board-lot order is reserved for the
// next trading day, a night-session futures order belongs to the next trading
// day. So the confirmation, the wait dialog and the request all show the day
// the order goes to. Changes and cancels keep the day of the order they act on.
void CDealMgr::DateNewOrders(COrderList& arrOrders, AUTH_OPTION eAction)
{
    if (eAction != AUTH_NEW && eAction != AUTH_MULTI_NEW) return;
    for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i)
        if (COrder* order = arrOrders.GetAt(i)) GetOrderTDate(order);
}
