// CTradeBarAgent: the account list of an order window (drop-down list 670).
// It fills the list from a trade service with the accounts the window takes
// (IsSupportAccType), preselects the host's current account of the list's
// kind and, when the user picks an account, remembers it program-wide and
// broadcasts it (WM_USER+311 -16) to every window on the deal manager's
// notify list, the sender included. An item's data is the AccInfo of the
// deal manager's trade-service record, not owned: the list is refilled
// before those records change.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/String.h"
#include "win/WinTypes.h"

#include <functional>

class CComboBox;
struct AccInfo;

class CTradeBarAgent {
public:
    CTradeBarAgent() = default;
    virtual ~CTradeBarAgent() = default;

    // Whether accounts of that type (VxsAccType) go into the window's list; every type here.
    virtual BOOL IsSupportAccType(int nAccType);

    // Empties the list; with bFill the service's accounts the window takes, in
    // the service's order; then the host's current account of the first
    // item's kind is selected.
    void FillAccountList(CComboBox* pList, CString strTSID, int bFill, int nUnused);
    BOOL AddAccount(CComboBox* pList, AccInfo* pAcc, int bLast);
    // Selects the first item whose account id matches (case ignored); TRUE
    // when one did. Without a match the selection stays and the answer is FALSE.
    BOOL SelectAccountById(CComboBox* pList, CString strAccID);
    // The first item of that account id (case ignored); -1 when the list holds none.
    static int FindAccountItem(const CComboBox* pList, const CString& strAccID);
    // Whether a form may take an order naming that account: one that names
    // none, or one the list holds. An order for an account the form does not
    // list is not put into the form at all, so its next send cannot go from
    // whatever account was chosen before.
    static BOOL TakesOrderAccount(const CComboBox* pList, const CString& strAccID);
    // The user picked an account: remembered and broadcast; 0 without one.
    BOOL OnAccountChanged(CComboBox* pList);

    // The accounts each market's window lists: stock forms (deals 0 and 5)
    // types 0, 1 and 4; overseas (4) 0, 3 and 4; futures, spreads, options and
    // strategies (1, 6, 2, 3) 0 and 2; any other deal every type.
    static BOOL IsAccTypeOfDeal(int nAccType, NX_DEAL eDeal);
    // The host's current account of a kind ("S" stocks, "F" futures and
    // options, "H" overseas), selected through the form's own selector; when
    // it is selected it becomes the program's last traded id of that kind.
    static BOOL ApplyHostAccount(const char* kind, const std::function<BOOL(const CString&)>& select);
};
