// The send road's dialog table with the library's own dialogs in it.
#include "requests/DealMgrSendDialogs.h"

#include "confirm/AuthConfirm.h"
#include "confirm/AuthWait.h"
#include "confirm/AuthWait2.h"
#include "confirm/AuthWait3.h"
#include "confirm/OT16ConfirmDlg.h"
#include "confirm/SplitConfirm.h"
#include "frame/LibEntry.h"
#include "grouporder/GroupOrderSplit.h"
#include "order/Order.h"
#include "requests/TradeCenter.h"
#include "vxcommon/vxCommon.h"

namespace vx::send {
namespace {

// The typed password and the forced flag are copied out of the dialog only on IDOK; after any
// other result the caller's strPwd and bForced keep what they held on entry.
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

// The split fills pOut first and the zero-volume check then works on that list, so the check gives
// the final answer. Without a manager, or when the split returns 0, the check does not run and the
// result is 0.
int RunGroup(CDealMgr::COrderList* pOut, COrder* pOrder, CWnd* pOwner)
{
    CDealMgr* mgr = DealMgr();
    if (!mgr) return 0;
    if (!SplitGroupOrder(pOut, pOrder, mgr->GetGroupOrderStore(), pOwner)) return 0;
    return CheckGroupOrderZeroVol(pOut, pOwner);
}

HWND NotifyWindow(CDealMgr& mgr)
{
    CWnd* parent = mgr.GetFrameMgr();
    return parent ? parent->GetSafeHwnd() : nullptr;
}

// Works for any dialog type that has RemoveAllOrders and AddOrder, with no common base class
// needed. Clearing first leaves the dialog with just this list, in list order.
template <class TDlg>
void AddOrders(TDlg& dlg, CDealMgr::COrderList& arr)
{
    dlg.RemoveAllOrders();
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) dlg.AddOrder(arr.GetAt(i));
}

int RunWait(CDealMgr::COrderList& arr, CWnd* pParent, int* pResult, ITSRequest* pRequest, AUTH_OPTION eAction,
            int nSendFlag, int nAutoClose)
{
    CDealMgr* mgr = DealMgr();
    if (!mgr) return IDCANCEL;
    // Declared before the dialog, which is given its address: locals are destroyed in reverse
    // order, so the integer outlives the dialog.
    int code = 0;
    CAuthWait dlg(pParent, pResult);
    dlg.SetNotifyWnd(NotifyWindow(*mgr));
    dlg.SetRequestTracker(mgr->GetRequestTracker(), &code);
    // The temporary smart pointer takes a reference of its own, so the caller's reference to
    // pRequest is still the caller's to release.
    dlg.SetRequest(CComPtr<ITSRequest>(pRequest), eAction, nSendFlag);
    dlg.SetAutoClose(nAutoClose);
    AddOrders(dlg, arr);
    return static_cast<int>(vxDoModal(&dlg, pParent, 1, 0));
}

int RunWait2(CDealMgr::COrderList& arr, CWnd* pParent, int* pResult, AUTH_OPTION eAction, int nAutoClose,
             const CString& strPwd)
{
    CDealMgr* mgr = DealMgr();
    if (!mgr) return IDCANCEL;
    CAuthWait2 dlg(pParent, pResult);
    dlg.SetNotifyWnd(NotifyWindow(*mgr));
    dlg.SetAuthOption(eAction, 0);
    dlg.SetAutoClose(nAutoClose);
    dlg.SetSendPassword(strPwd);
    AddOrders(dlg, arr);
    const int r = static_cast<int>(vxDoModal(&dlg, pParent, 1, 0));
    // The dialog's own result counts only if something was sent: IDOK with 0 requests sent becomes
    // IDABORT, while IDOK with 2 sent stays IDOK.
    return dlg.GetRequestsSent() > 0 ? r : IDABORT;
}

// Set up like RunWait2, but the manager runs the dialog instead of vxDoModal and its result goes
// back unchanged.
int RunWait3(CDealMgr::COrderList& arr, CWnd* pParent, int* pResult, AUTH_OPTION eAction, int nAutoClose,
             const CString& strPwd)
{
    CDealMgr* mgr = DealMgr();
    if (!mgr) return IDCANCEL;
    CAuthWait3 dlg(pParent, pResult);
    dlg.SetNotifyWnd(NotifyWindow(*mgr));
    dlg.SetAuthOption(eAction, 0);
    dlg.SetAutoClose(nAutoClose);
    dlg.SetSendPassword(strPwd);
    AddOrders(dlg, arr);
    // The running dialog: the order reports of the cancel reach it.
    return mgr->RunSendDialog(&dlg);
}

int RunDirect(CDealMgr::COrderList& arr, AUTH_OPTION eAction, CWnd* pNotify, CWnd* pResultWnd)
{
    CDealMgr* mgr = DealMgr();
    return mgr ? mgr->GetTradeCenter()->SendOrder(arr, eAction, pNotify, pResultWnd) : 0;
}

int RunSpecial(CDealMgr::COrderList& arr, AUTH_OPTION eAction, CWnd* pOwner, CWnd* pResultWnd)
{
    CDealMgr* mgr = DealMgr();
    return mgr ? mgr->GetTradeCenter()->SendSpeicalOrder(arr, eAction, pOwner, pResultWnd) : 0;
}

SendDialogs Defaults()
{
    SendDialogs t;
    t.confirm = RunConfirm;
    t.split = RunSplit;
    t.ot16 = RunOT16;
    t.group = RunGroup;
    t.wait = RunWait;
    t.wait2 = RunWait2;
    t.wait3 = RunWait3;
    t.direct = RunDirect;
    t.special = RunSpecial;
    return t;
}

}  // namespace

// The table is built on the first call and then lives until the program ends. It is returned by
// non-const reference, so an entry assigned by one caller is what later callers get.
SendDialogs& Dialogs()
{
    static SendDialogs table = Defaults();
    return table;
}

}  // namespace vx::send
