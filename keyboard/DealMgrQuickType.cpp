// CDealMgr::QuickTypeTest: the host's keyboard order test dialog, defined beside it.
#include "frame/DealMgr.h"

#include "keyboard/KBTradeDlg.h"

int CDealMgr::QuickTypeTest(CWnd* pParent)
{
    CKBTradeDlg dlg(pParent);
    dlg.SetNotifyWnd(pParent);
    dlg.DoModal();
    return 1;
}
