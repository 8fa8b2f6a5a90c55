// CDealMgr's hidden window and its small platform helpers.
#include "frame/DealMgr.h"

#include "frame/LibEntry.h"
#include "vxlog/VXLog.h"
#include "vxutil/VxLogMgr.h"
#include "win/Big5.h"
#include "win/Path.h"
#include "win/WinApi.h"
#include "win/WinApp.h"

BOOL CDealMgr::CreateDealWindow(HWND hParent, UINT nID)
{
    // No class name, no title, hidden child with an empty rectangle.
    return CreateEx(0, nullptr, "", WS_CHILD, 0, 0, 0, 0, hParent,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

void CDealMgr::DestroyDealWindow()
{
    if (m_hWnd) DestroyWindow();
}

CWnd* CDealMgr::MainWindow()
{
    return AfxGetMainWnd();
}

CString CDealMgr::LoadDealString(UINT nID, int nMax)
{
    CString text = LoadResString(nID);
    if (nMax > 0 && text.GetLength() > nMax - 1) {
        size_t keep = vx::big5::SafePrefixLen(text.GetString(), static_cast<size_t>(nMax - 1));
        text = text.Left(static_cast<int>(keep));
    }
    return text;
}

// Everything the deal manager keeps of one service is the new active service's
// from here on: its trade defaults, simulated-trading type and markets are
// read again, its trade units are its own, and once fee and tax rules
// are in use they are its own (or none when it has none).
void CDealMgr::OnActServiceChanged()
{
    CString tsid = GetActServiceTSID();
    UpdateTradeDefault(tsid);
    m_nTradeSimType = 0;
    InitDefaultTradeSimType();
    InitActServiceMarketInfo();
    SwitchTradeUnits(tsid);
    if (s_bTaxFeeUsed) InitTaxAndFee();
}

void CDealMgr::DestroyTrustUrlDlg()
{
    if (!m_pTrustUrlDlg) return;
    if (m_pTrustUrlDlg->GetSafeHwnd()) m_pTrustUrlDlg->DestroyWindow();
    delete m_pTrustUrlDlg;
    m_pTrustUrlDlg = nullptr;
}

int CDealMgr::ShowDealMessage(UINT nFormatID, const CString& strDetail, UINT nType)
{
    if (strDetail.IsEmpty()) return MsgBoxStr(LoadDealString(nFormatID), this, nType);
    return MsgBoxByIdText(nFormatID, strDetail, this, nType);
}

void CDealMgr::DealLog(LPCSTR lpszTag, LPCSTR lpszMessage)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog("CDealMgr", lpszTag, lpszMessage);
}

void CDealMgr::OpenLog()
{
    // The library's one log storage, in "Log" beside the host application.
    static CVXLog storage;
    std::string folder = vx::path::Join(HostFolder().GetString(), "Log");
    if (storage.IsOpen() || storage.storage(folder.c_str(), "TS", "Vx", true, false)) {
        if (CVxLogMgr* log = LogMgr()) log->Init(storage);
    }
}

void CDealMgr::ReadActServiceMarkets(const CString& strTSID)
{
    GetSupportMarket(strTSID, m_arrActMarket);
}
