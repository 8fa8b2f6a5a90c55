// The send road's dialog table with the library's own dialogs in it.
#include "requests/DealMgrSendDialogs.h"

#include "confirm/AuthConfirm.h"
#include "confirm/OT16ConfirmDlg.h"
#include "confirm/SplitConfirm.h"
#include "frame/LibEntry.h"
#include "grouporder/GroupOrderSplit.h"
#include "order/Order.h"
#include "vxcommon/vxCommon.h"

namespace vx::send {
namespace {

int RunConfirm(CDealMgr::COrderList& arr, CWnd* pParent, const ConfirmArgs& args, CString& strPwd, int& bForced)
{
    CAuthConfirm dlg(pParent);
    dlg.SetCreditType(args.nCreditType);
    dlg.SetNewOrder(args.bNewOrder);
    dlg.SetShowPassword(args.bShowPwd);
    dlg.SetAction(args.eAction);
    dlg.RemoveAllOrders();
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) dlg.AddOrder(arr.GetAt(i));
    const int r = static_cast<int>(vxDoModal(&dlg, pParent, 1, 0));
    if (r == IDOK) {
        strPwd = dlg.GetSendPassword();
        bForced = dlg.IsUserForced();
    }
    return r;
}

int RunSplit(int nTotal, int nPer, int nPieces)
{
    CDealMgr* mgr = DealMgr();
    CSplitConfirm dlg(mgr);
    dlg.m_nOrderVol = nTotal;
    dlg.m_nSplitVol = nPer;
    dlg.m_nSplitCount = nPieces;
    return static_cast<int>(vxDoModal(&dlg, nullptr, 1, 0));
}

int RunOT16(CWnd* pParent, const CString& strMsg, CDealMgr::COrderList* pOrders, int nMode)
{
    COT16ConfirmDlg dlg(strMsg, pOrders, nMode, pParent);
    return static_cast<int>(vxDoModal(&dlg, pParent, 1, 0));
}

int RunGroup(CDealMgr::COrderList* pOut, COrder* pOrder, CWnd* pOwner)
{
    CDealMgr* mgr = DealMgr();
    if (!mgr) return 0;
    if (!SplitGroupOrder(pOut, pOrder, mgr->GetGroupOrderStore(), pOwner)) return 0;
    return CheckGroupOrderZeroVol(pOut, pOwner);
}

SendDialogs Defaults()
{
    SendDialogs t;
    t.confirm = RunConfirm;
    t.split = RunSplit;
    t.ot16 = RunOT16;
    t.group = RunGroup;
    return t;
}

}  // namespace

SendDialogs& Dialogs()
{
    static SendDialogs table = Defaults();
    return table;
}

}  // namespace vx::send
