// The deal-manager members the order bar calls that not every build of the
// deal manager carries (group expansion, the calendar and quota dialogs, the
// intraday odd-lot hint, the illiquid-product check, the board kind of a
// stock). Each call uses the member where the deal manager has it and
// otherwise does the plain thing written beside it.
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
template <class M = CDealMgr>
int Group2Orders(M* mgr, COrderPtrArray& list, COrder* order, CWnd* wnd)
{
    if (!order) return 0;
    if constexpr (requires { mgr->Group2Orders(&list, order, wnd); }) {
        return mgr ? mgr->Group2Orders(&list, order, wnd) : 0;
    } else {
        (void)mgr;
        (void)wnd;
        list.Add(new COrder(*order));
        return 1;
    }
}

// The group pseudo-accounts of the login, appended; none without the store.
template <class M = CDealMgr, class A>
void GetGroupList(M* mgr, A& accounts)
{
    if constexpr (requires { mgr->GetGroupList(&accounts); }) {
        if (mgr) mgr->GetGroupList(&accounts);
    } else {
        (void)mgr;
        (void)accounts;
    }
}

// The calendar page of a symbol; without the page nothing opens.
template <class M = CDealMgr>
void DoCalendarDlg(M* mgr, CWnd* wnd, const CString& symbol)
{
    if constexpr (requires { mgr->DoCalendarDlg(wnd, symbol); }) {
        if (mgr) mgr->DoCalendarDlg(wnd, symbol);
    } else {
        (void)mgr, (void)wnd, (void)symbol;
    }
}

// The quota query of an account; without the query nothing opens.
template <class M = CDealMgr>
void DoQueryAmountDlg(M* mgr, CWnd* wnd, AccInfo* acc)
{
    if constexpr (requires { mgr->DoQueryAmountDlg(wnd, acc); }) {
        if (mgr) mgr->DoQueryAmountDlg(wnd, acc);
    } else {
        (void)mgr, (void)wnd, (void)acc;
    }
}

// The intraday odd-lot hint, once per run.
template <class M = CDealMgr>
void ShowTT11Hint(M* mgr, CWnd* wnd)
{
    if constexpr (requires { mgr->ShowTT11Hint(wnd); }) {
        if (mgr) mgr->ShowTT11Hint(wnd);
    } else {
        (void)mgr, (void)wnd;
    }
}

// Non-zero when the order's product is far-month or illiquid (else by the
// stock manager's product map).
template <class M = CDealMgr>
int CheckFarCoolProd(M* mgr, COrder* order, CWnd* wnd)
{
    if constexpr (requires { mgr->CheckFarCoolProd(order, wnd); }) {
        return mgr ? mgr->CheckFarCoolProd(order, wnd) : 0;
    } else {
        (void)mgr, (void)wnd;
        CStockMgr2* stocks = StockMgr();
        return (stocks && order) ? stocks->IsFarCoolProd(order->strProdID, order->eType) : 0;
    }
}

// 1 innovation board, 2 pioneer board, 0 neither.
template <class M = CDealMgr>
int IsTibPsbProd(M* mgr, const CString& symbol)
{
    if constexpr (requires { mgr->IsTibPsbProd(symbol); }) {
        return mgr ? mgr->IsTibPsbProd(symbol) : 0;
    } else {
        (void)mgr, (void)symbol;
        return 0;
    }
}

}  // namespace tradebar
