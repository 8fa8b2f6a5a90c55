/*
 * Fills an account list from a trade service and keeps it in step with the host's current account.
 * FillAccountList adds items through AddAccount, then ApplyHostAccount hands the host's id to
 * SelectAccountById, which searches the AccInfo pointers stored as item data. A user's pick goes
 * the other way, through OnAccountChanged to the deal manager and its notify list. The last traded
 * ids are static members of CDealMgr, so they are shared by the whole program.
 */
#include "markets/TradeBarAgent.h"

#include "common/TradeSymbolUtil.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeService.h"
#include "nxproxy/NXPRecords.h"
#include "win/Controls.h"

#include <cstring>

namespace {
bool HasList(const CComboBox* list) { return list && ::IsWindow(list->GetSafeHwnd()); }

CString AccountId(const AccInfo* acc)
{
    // The length is bounded by the field's size, so an id without a terminating zero is still read
    // within the record.
    return CString(acc->szAccID, static_cast<int>(strnlen(acc->szAccID, sizeof acc->szAccID)));
}
}  // namespace

BOOL CTradeBarAgent::IsSupportAccType(int) { return TRUE; }

BOOL CTradeBarAgent::IsAccTypeOfDeal(int nAccType, NX_DEAL eDeal)
{
    switch (static_cast<int>(eDeal)) {
    case 0: case 5: return nAccType == 0 || nAccType == 1 || nAccType == 4;
    case 4: return nAccType == 0 || nAccType == 3 || nAccType == 4;
    case 1: case 2: case 3: case 6: return nAccType == 0 || nAccType == 2;
    default: return TRUE;
    }
}

BOOL CTradeBarAgent::ApplyHostAccount(const char* kind, const std::function<BOOL(const CString&)>& select)
{
    if (!kind) return FALSE;
    const CString id = GetAccDisplayName(kind);
    // The selector runs before an id is stored, so an account the form does not hold leaves the
    // last traded ids as they were.
    if (id.IsEmpty() || !select(id)) return FALSE;
    // Only the first letter decides which id is updated; another kind can be selected but is not
    // remembered.
    switch (kind[0]) {
    case 'S': CDealMgr::strAccLastTradeID = id; break;
    case 'F': CDealMgr::strAccLastTradeIDFutOpt = id; break;
    case 'H': CDealMgr::strAccLastTradeIDHK = id; break;
    default: break;
    }
    return TRUE;
}

BOOL CTradeBarAgent::AddAccount(CComboBox* pList, AccInfo* pAcc, int)
{
    if (!HasList(pList) || !pAcc || !IsSupportAccType(pAcc->nType)) return FALSE;
    const int item = pList->AddString(pAcc->GetAccUI());
    // The pointer goes to the index AddString returned, because a sorted list may not put the new
    // item at the end.
    if (item >= 0) pList->SetItemDataPtr(item, pAcc);
    // The first account added becomes the default, which stands if no host account matches later.
    if (pList->GetCount() > 0 && pList->GetCurSel() < 0) pList->SetCurSel(0);
    return TRUE;
}

void CTradeBarAgent::FillAccountList(CComboBox* pList, CString strTSID, int bFill, int)
{
    if (!HasList(pList)) return;
    pList->ResetContent();
    CDealMgr* mgr = DealMgr();
    // The list has already been emptied here, so a zero bFill or an unknown service leaves it
    // empty.
    if (bFill && mgr) {
        if (CTradeServiceDat* svc = mgr->GetTradeService(strTSID)) {
            const INT_PTR n = svc->m_accounts.GetSize();
            for (INT_PTR i = 0; i < n; ++i) AddAccount(pList, svc->m_accounts[i], i == n - 1);
        }
    }
    if (pList->GetCount() <= 0) return;
    const auto* first = static_cast<const AccInfo*>(pList->GetItemDataPtr(0));
    if (!first) return;
    // The type of the item at index 0 stands for the whole list: 1 gives "S", 2 "F", 3 "H". Types
    // such as 0 and 4 give no kind, and the default selection stays.
    const char* kind = first->nType == 1 ? "S" : first->nType == 2 ? "F" : first->nType == 3 ? "H" : nullptr;
    if (kind) ApplyHostAccount(kind, [&](const CString& id) { return SelectAccountById(pList, id); });
}

int CTradeBarAgent::FindAccountItem(const CComboBox* pList, const CString& strAccID)
{
    if (!HasList(pList) || strAccID.IsEmpty()) return -1;
    for (int i = 0; i < pList->GetCount(); ++i) {
        const auto* acc = static_cast<const AccInfo*>(pList->GetItemDataPtr(i));
        if (acc && AccountId(acc).CompareNoCase(strAccID) == 0) return i;
    }
    return -1;
}

BOOL CTradeBarAgent::SelectAccountById(CComboBox* pList, CString strAccID)
{
    // Only the account asked for counts: an earlier selection left standing
    // is not that account, and an order or the host's account must not be
    // taken as if it were.
    const int item = FindAccountItem(pList, strAccID);
    if (item < 0) return FALSE;
    // SetCurSel sends the parent no CBN_SELCHANGE, so selecting by code does not by itself count
    // as a user's pick.
    pList->SetCurSel(item);
    return TRUE;
}

BOOL CTradeBarAgent::TakesOrderAccount(const CComboBox* pList, const CString& strAccID)
{
    // The empty id needs its own test, since FindAccountItem answers -1 for it just as for an
    // unknown account.
    return strAccID.IsEmpty() || FindAccountItem(pList, strAccID) >= 0 ? TRUE : FALSE;
}

BOOL CTradeBarAgent::OnAccountChanged(CComboBox* pList)
{
    if (!HasList(pList)) return FALSE;
    const int sel = pList->GetCurSel();
    auto* acc = sel >= 0 ? static_cast<AccInfo*>(pList->GetItemDataPtr(sel)) : nullptr;
    if (!acc) return FALSE;
    // Comes before the broadcast, so a window that looks up the current account while handling the
    // message finds the new one.
    CDealMgr::SetGrobalAccLastTradeID(acc);
    // Going through INT_PTR keeps the sign of -16 at full WPARAM width. The LPARAM is the list's
    // own AccInfo pointer, which receivers must not free.
    if (CDealMgr* mgr = DealMgr())
        mgr->SendNotifyWndMsg(WM_USER + 311, static_cast<WPARAM>(static_cast<INT_PTR>(-16)), reinterpret_cast<LPARAM>(acc));
    return TRUE;
}
