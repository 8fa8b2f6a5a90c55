// The transfer dialog's window members in their least form: the dialog ends
// with IDOK at once. The dialog's own window source takes this file's place.
#include "symbols/SymbolListTransferDlg.h"

IMPLEMENT_DYNAMIC(CSymbolListTransferDlg, CDialog)

BEGIN_MESSAGE_MAP(CSymbolListTransferDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CSymbolListTransferDlg::CSymbolListTransferDlg(CWnd* pParent) : CDialog(IDD, pParent) {}
CSymbolListTransferDlg::~CSymbolListTransferDlg() = default;
BOOL CSymbolListTransferDlg::DestroyWindow() { return CDialog::DestroyWindow(); }
void CSymbolListTransferDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
BOOL CSymbolListTransferDlg::OnInitDialog() { return CDialog::OnInitDialog(); }
void CSymbolListTransferDlg::OnOK() { CDialog::OnOK(); }
void CSymbolListTransferDlg::OnCancel() { CDialog::OnCancel(); }
void CSymbolListTransferDlg::OnTimer(UINT_PTR) {}
