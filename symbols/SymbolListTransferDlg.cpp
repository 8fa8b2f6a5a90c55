// CSymbolListTransferDlg, the window side: the busy indicator, the one timer
// tick that runs the transfer, the status line and the close button after a
// failure.
#include "symbols/SymbolListTransferDlg.h"

#include "frame/LibEntry.h"
#include "rivu/ProgressCtrlEx.h"
#include "win/DataExchange.h"
#include "win/MessageMap.h"

#include <exception>
#include <stdexcept>

namespace {

constexpr UINT_PTR kTransferTimer = 1;
constexpr UINT IDS_CLOSE = 49169;  // "關閉"

}  // namespace

IMPLEMENT_DYNAMIC(CSymbolListTransferDlg, CDialog)

BEGIN_MESSAGE_MAP(CSymbolListTransferDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CSymbolListTransferDlg::CSymbolListTransferDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CSymbolListTransferDlg::~CSymbolListTransferDlg()
{
    // A dialog whose window never came (or was destroyed without
    // DestroyWindow) still releases its indicator.
    delete m_pProgress;
}

void CSymbolListTransferDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATUS, m_stStatus);
    DDX_Control(pDX, IDOK, m_btnClose);
}

BOOL CSymbolListTransferDlg::OnInitDialog()
{
    try {
        CDialog::OnInitDialog();
        if (!m_pProgress) {
            m_pProgress = new CProgressCtrlEx(16, 0);
            m_pProgress->m_nBusyWidth = 80;
            m_pProgress->m_crBusy = 0xC4C4C4;
            m_pProgress->m_crBack = 0xFFFFFF;
            m_pProgress->m_crFrame = 0x808080;
            m_pProgress->m_nBusyOffset = 0;
            m_pProgress->SetMode(1);
            m_pProgress->SetBusyType(2);
            m_pProgress->SetBusyFill(1);
        }
        if (!m_pProgress->SubclassDlgItem(IDC_BUSY, this)) throw std::runtime_error("no busy indicator");
        m_pProgress->Start();
        m_stStatus.m_clrText = 0xFF0000;
        m_stStatus.m_bTransparent = 1;
        SetTimer(kTransferTimer, 1, nullptr);
        CenterWindow(GetParent());
    } catch (const std::exception&) {
        // A start that failed ends the dialog before any request, as a failure.
        EndDialog(IDFAILED);
    }
    return TRUE;
}

void CSymbolListTransferDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTransferTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // The transfer runs once: the first tick blocks until it is over.
    KillTimer(kTransferTimer);
    LoadListUpDnUrl();
    const BOOL ok = m_bUpload ? UploadSymbolList(m_pAccInfo, &m_mapListIDs, &m_mapListName) : DnLoadSymbolList(m_pAccInfo);
    if (ok) {
        EndDialog(IDOK);
        return;
    }
    SetStatusText(m_strError);
    if (m_btnClose.GetSafeHwnd()) {
        m_btnClose.SetWindowText(LoadResString(IDS_CLOSE));
        m_btnClose.EnableWindow(TRUE);
    }
    m_bFailed = 1;
}

void CSymbolListTransferDlg::OnOK()
{
    if (m_bFailed)
        EndDialog(IDFAILED);
    else
        CDialog::OnOK();
}

void CSymbolListTransferDlg::OnCancel()
{
    if (m_bFailed)
        EndDialog(IDFAILED);
    else
        CDialog::OnCancel();
}

BOOL CSymbolListTransferDlg::DestroyWindow()
{
    if (m_pProgress) {
        if (m_pProgress->GetSafeHwnd()) {
            m_pProgress->End();
            m_pProgress->DestroyWindow();
        }
        delete m_pProgress;
        m_pProgress = nullptr;
    }
    return CDialog::DestroyWindow();
}
