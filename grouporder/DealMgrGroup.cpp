// The deal manager's group-order members: loading a user's groups, the pseudo
// accounts of the order bar, the settings dialog.
#include "frame/DealMgr.h"
#include "grouporder/GroupOrderStore.h"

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
    return 0;
}
