// The deal manager's group-order members: loading a user's groups, the pseudo
// accounts of the order bar, the settings dialog.
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "grouporder/GroupOrderDlg.h"
#include "grouporder/GroupOrderStore.h"
#include "vxcommon/vxCommon.h"

int CDealMgr::LoadGroupAccount(int bLoad, CString strUserID)
{
    if (!m_pGroupOrder) return 1;
    if (!bLoad) {
        m_pGroupOrder->Clear();
        return 1;
    }
    if (!strUserID.IsEmpty()) m_pGroupOrder->SetUserID(strUserID);
    m_pGroupOrder->Reload();
    return m_pGroupOrder->CheckGroupAccounts();
}

void CDealMgr::GetGroupList(CPtrArray* pArray)
{
    if (!pArray || !m_pGroupOrder) return;
    m_pGroupOrder->GetGroupList(pArray);
}

int CDealMgr::SetGroupOrderSetting(CWnd* pParent)
{
    if (!pParent || !m_pGroupOrder) return 0;
    if (!CGroupOrderStore::IsPlainUserID(m_pGroupOrder->GetUserID())) {
        MsgBoxStr(LoadResString(50138), pParent, MB_OK | MB_ICONHAND);
        return 0;
    }

    CGrouporderDlg dlg(pParent);
    dlg.SetStore(m_pGroupOrder);
    dlg.SetDealMgr(this);
    CTradeServiceDat* dat = GetTradeService(static_cast<int>(TSID2Index(GetActServiceTSID())));
    dlg.SetAccountList(dat ? &dat->m_accounts : nullptr);

    m_pGroupOrder->Reload();
    // An unreadable file gives no groups; the user hears so before he sees an
    // empty list, and saving keeps the unreadable file beside the new one.
    if (m_pGroupOrder->IsFileBroken()) MsgBoxStr(LoadResString(50134), pParent, MB_OK | MB_ICONEXCLAMATION);

    if (vxDoModal(&dlg, nullptr, 1, 0) == IDOK) {
        if (m_pGroupOrder->Save()) return 1;
        CString text;
        text.Format(LoadResString(50133), m_pGroupOrder->GetLastError().GetString());
        MsgBoxStr(text, pParent, MB_OK | MB_ICONHAND);
        // The groups stay as the user left them: the order bar offers what he set.
        return 0;
    }
    m_pGroupOrder->Reload();
    return 0;
}
