// CDealMgr: the modal run of the library's dialogs, and order reports from the
// host passed on to the dialog that is running.
#include "frame/DealMgr.h"

#include "order/Order.h"
#include "vxcommon/vxCommon.h"
#include "win/Dialog.h"
#include "win/WinApi.h"

#include <new>

namespace {
void DeleteOrder(void* p)
{
    delete static_cast<COrder*>(p);
}
}  // namespace

int CDealMgr::DoModalDlg(CDialog* pDlg)
{
    if (!pDlg) return IDCANCEL;
    // A dialog run from inside another takes over until it ends; then the
    // outer one is the running dialog again.
    m_arrOuterDlg.push_back(m_pRunningDlg);
    m_pRunningDlg = pDlg;
    INT_PTR result = vxDoModal(pDlg, nullptr, 1, 0);
    m_pRunningDlg = m_arrOuterDlg.back();
    m_arrOuterDlg.pop_back();
    return static_cast<int>(result);
}

void CDealMgr::ActReportNotify(COrder* pOrder)
{
    if (!pOrder) {
        DealLog("ActReportNotify", "No COrder!!");
        return;
    }
    if (!m_pRunningDlg) {
        DealLog("ActReportNotify", "No Dlg");
        return;
    }
    COrder* copy = nullptr;
    try {
        copy = new COrder(*pOrder);
    } catch (...) {
        return;
    }
    // The dialog owns the copy once it gets the message; a post that fails, or
    // a dialog gone before it handles it, releases the copy instead.
    vx::PostOwnedMessage(m_pRunningDlg->GetSafeHwnd(), WM_USER + 311, static_cast<WPARAM>(-25), copy, DeleteOrder);
}
