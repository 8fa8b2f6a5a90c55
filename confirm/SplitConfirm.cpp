/*
 * Shows the three numbers its caller set beforehand and reports the choice through the dialog's
 * end code alone; nothing is read back from the edits.
 */
#include "confirm/SplitConfirm.h"

IMPLEMENT_DYNAMIC(CSplitConfirm, CDialog)

BEGIN_MESSAGE_MAP(CSplitConfirm, CDialog)
ON_WM_SHOWWINDOW()
ON_WM_CLOSE()
ON_BN_CLICKED(CSplitConfirm::IDC_CANCEL, CSplitConfirm::OnClickCancel)
END_MESSAGE_MAP()

CSplitConfirm::CSplitConfirm(CWnd* pParent) : CDialog(IDD, pParent) {}

CSplitConfirm::~CSplitConfirm() = default;

void CSplitConfirm::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDC_CANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_ORDER_VOL, m_edtOrderVol);
    DDX_Control(pDX, IDC_SPLIT_VOL, m_edtSplitVol);
    DDX_Control(pDX, IDC_SPLIT_COUNT, m_edtSplitCount);
}

BOOL CSplitConfirm::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the edits, so it must come before the
    // SetWindowText calls.
    CDialog::OnInitDialog();
    CString text;
    text.Format("%d", m_nOrderVol);
    m_edtOrderVol.SetWindowText(text);
    text.Format("%d", m_nSplitVol);
    m_edtSplitVol.SetWindowText(text);
    text.Format("%d", m_nSplitCount);
    m_edtSplitCount.SetWindowText(text);
    CenterWindow();
    return TRUE;
}

void CSplitConfirm::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // The handle test covers a show message that arrives before the button is attached.
    if (m_btnOK.GetSafeHwnd()) m_btnOK.SetFocus();
    CDialog::OnShowWindow(bShow, nStatus);
}

void CSplitConfirm::OnOK()
{
    EndDialog(IDOK);
}

// Esc and the close box answer as the cancel button does.
void CSplitConfirm::OnCancel()
{
    // The end code is 8, not the standard IDCANCEL (2), so a caller testing for 2 would miss a
    // cancel.
    EndDialog(IDC_CANCEL);
}

void CSplitConfirm::OnClose()
{
    EndDialog(IDC_CANCEL);
}

void CSplitConfirm::OnClickCancel()
{
    EndDialog(IDC_CANCEL);
}
