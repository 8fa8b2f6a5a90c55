// The deal-manager calls of the order bar, each with what it does when there is
// no deal manager (a bar made before the library's start, or in a test).
#pragma once

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/StockMgr2.h"
#include "order/Order.h"
#include "win/Collections.h"

class CWnd;
using COrderPtrArray = CTypedPtrArray<CPtrArray, COrder*>;

namespace tradebar {

// One order per member account of a group account, else one copy.
inline int Group2Orders(CDealMgr* mgr, COrderPtrArray& list, COrder* order, CWnd* wnd)
{
    if (!order) return 0;
    return mgr ? mgr->Group2Orders(&list, order, wnd) : 0;
}

// The group pseudo-accounts of the login, appended.
inline void GetGroupList(CDealMgr* mgr, CPtrArray& accounts)
{
    if (mgr) mgr->GetGroupList(&accounts);
}

// The calendar page of a symbol.
inline void DoCalendarDlg(CDealMgr* mgr, CWnd* wnd, const CString& symbol)
{
    if (mgr) mgr->DoCalendarDlg(wnd, symbol);
}

// The quota query of an account.
inline void DoQueryAmountDlg(CDealMgr* mgr, CWnd* wnd, AccInfo* acc)
{
    if (mgr) mgr->DoQueryAmountDlg(wnd, acc);
}

// The intraday odd-lot hint, once per run.
inline void ShowTT11Hint(CDealMgr* mgr, CWnd* wnd)
{
    if (mgr) mgr->ShowTT11Hint(wnd);
}

// Non-zero when the order's product is far-month or illiquid.
inline int CheckFarCoolProd(CDealMgr* mgr, COrder* order, CWnd* wnd)
{
    return mgr ? mgr->CheckFarCoolProd(order, wnd) : 0;
}

}  // namespace tradebar
