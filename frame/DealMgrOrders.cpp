// CDealMgr: what it writes into orders: sales ids and trading dates.
#include "frame/DealMgr.h"

#include "order/Order.h"
#include "win/Clock.h"

#include <ctime>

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

const CString kNoKey;  // the product key of a stock order: none

// An order takes the trading day, its session kind and session.
void TakeTDate(COrder& order, const VXS_TDATE& rec)
{
    order.dwOFT = SessionFlags(order.dwOFT & ~DWORD{0x02}, rec.nSession);
    order.DealTime = rec.llTDate;
    order.Session = rec.nSessionValue;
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
    TakeTDate(*pOrder, rec);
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
    const INT_PTR count = arrOrders.GetSize();
    if (count == 0) return;
    // The orders of a list leave at one moment: they are dated at one, and
    // those of one market take one answer, most often the one the last send
    // took. Futures and options orders name a product key as well.
    const std::time_t now = vx::NowTime();
    const CString& tsid = ActTSIDRef();
    const VXS_TDATE* day = nullptr;
    int lastKind = -2;
    for (INT_PTR i = 0; i < count; ++i) {
        COrder* order = arrOrders.GetAt(i);
        if (!order) continue;
        if (order->eType != NX_DEAL_STOCK && order->eType != NX_DEAL_HK && order->eType != NX_DEAL_EMERGE) {
            CString key;
            GetOptKey(order->eType, order->strProdID, key);
            if (const VXS_TDATE* keyed = LookTDate(ConvertTT2TDateType(order->eTT), key, now)) TakeTDate(*order, *keyed);
            continue;
        }
        const int kind = ConvertTT2TDateType(order->eTT);
        if (kind != lastKind) {
            const TDateLook& last = m_arrTDateLook[m_nLastTDateLook];
            day = kind == -1 ? nullptr : last.Is(kind, kNoKey, now, tsid) ? &last.rec : LookTDate(kind, kNoKey, now);
            lastKind = kind;
        }
        if (day) TakeTDate(*order, *day);
    }
}
