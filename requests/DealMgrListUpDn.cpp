// CDealMgr: the cloud watch-list settings, after the risk warning.
#include "frame/DealMgr.h"

#include "symbols/SymbolListUpDnSettingDlg.h"
#include "vxcommon/vxCommon.h"

void CDealMgr::SymbolListUpDn(CWnd* pParent, CString strUserID, CZARazeveListMgr* pListMgr)
{
    if (!CSymbolListUpDnSettingDlg::ShowWarnningMsg(pParent)) return;
    CSymbolListUpDnSettingDlg dlg(pParent);
    dlg.SetUserID(strUserID);
    dlg.SetListMgr(pListMgr);
    vxDoModal(&dlg, nullptr, 1, 0);
}
