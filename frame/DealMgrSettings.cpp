// The deal manager's part of the settings file: loading it with the main
// accounts, writing it whole, and the program-wide colour table.
#include "frame/DealMgr.h"

#include "common/XmlLoad.h"
#include "frame/MainAcctMgr.h"
#include "frame/SetMainAcctDlg.h"
#include "vxcommon/vxCommon.h"
#include "frame/TradePriceSetting.h"
#include "win/AtomicFile.h"

CTradeColor CDealMgr::oColor;

COLORREF GetColor(ColorIndexVxt index) { return CDealMgr::oColor.GetColor(index); }

int CDealMgr::LoadSetting(CString strPath)
{
    SetPath(strPath);
    if (m_pTradeSetting) m_pTradeSetting->Init();
    CString path;
    path.Format("%s\\%s", GetPath().GetString(), "TradeSetting.xml");
    IXMLDOMDocument2Ptr doc;
    // What interrupted saves left beside the file goes; the file itself is
    // only read.
    vx::RemoveStaleTemporaries(path.view());
    // A missing or broken file leaves the defaults of Init; nothing is written
    // (the save that writes them keeps a broken file beside them).
    if (!LoadXmlFile(path, doc)) {
        LogUnreadableSettingFile("CDealMgr", "LoadSetting", path);
        return 0;
    }
    if (m_pTradeSetting) m_pTradeSetting->LoadSaveData(doc);
    if (m_pMainAcctMgr) {
        m_pMainAcctMgr->LoadSaveData(doc);
        // The main accounts seed the remembered last-traded accounts that are
        // still empty; asking for a type enters it in the table (empty id), so
        // the next save lists it.
        struct Seed { int32_t type; CString* id; };
        const Seed seeds[] = {{1, &strAccLastTradeID}, {2, &strAccLastTradeIDFutOpt}, {3, &strAccLastTradeIDHK}};
        for (const Seed& s : seeds)
            if (s.id->IsEmpty()) *s.id = m_pMainAcctMgr->GetAcctID(s.type);
    }
    return 1;
}

int CDealMgr::SaveSetting()
{
    if (!m_pTradeSetting) return 0;
    CString path;
    path.Format("%s\\%s", GetPath().GetString(), "TradeSetting.xml");
    CString text = "<?xml version='1.0' encoding='big5' ?>\n<Result>\n";
    text += m_pTradeSetting->GetSaveData();
    if (m_pMainAcctMgr) text += m_pMainAcctMgr->GetSaveData();
    text += "</Result>";
    return WriteSettingFile("CDealMgr", "SaveSetting", path, text);
}

// The library's own saves (the odd-lot hint, the price-to-order switch) write
// the whole file, main accounts included, so that a process that ends before
// Term keeps them.
int CDealMgr::SaveTradeSetting() { return SaveSetting(); }

int CDealMgr::SetMaintAcct(CWnd* pOwner)
{
    if (!pOwner) return 0;
    CTradeServiceDat* dat = GetTradeService(TSID2Index(GetActServiceTSID()));
    CString preset = m_pMainAcctMgr ? m_pMainAcctMgr->GetAcctID(1) : CString();
    CSetMainAcctDlg dlg(pOwner);
    if (dat) dlg.SetAccList(&dat->m_accounts);
    if (!preset.IsEmpty()) dlg.SetAcctID(preset);
    if (vxDoModal(&dlg, nullptr, 1, 0) != IDOK) return 1;
    if (!m_pMainAcctMgr) return 0;
    if (dlg.GetAcctType() != -1 && !dlg.GetAcctID().IsEmpty()) {
        m_pMainAcctMgr->SetAcctID(dlg.GetAcctType(), dlg.GetAcctID());
        SaveSetting();
    }
    return 1;
}
