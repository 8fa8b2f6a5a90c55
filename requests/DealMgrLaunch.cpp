// CDealMgr's dialog launchers for the host: the keyboard order test dialog.
#include "frame/DealMgr.h"

#include "keyboard/KBTradeDlg.h"

int CDealMgr::QuickTypeTest(CWnd* pParent)
{
    CKBTradeDlg dlg(pParent);
    dlg.SetNotifyWnd(pParent);
    dlg.DoModal();
    return 1;
}
