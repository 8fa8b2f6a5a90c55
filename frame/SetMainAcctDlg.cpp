/*
 * Offers the caller's accounts in a combo box and keeps the type and id of the one confirmed. The
 * list and current id must be set before the dialog opens, because OnInitDialog reads them once.
 * Items point at the caller's records, which must outlive the dialog.
 */
#include "frame/SetMainAcctDlg.h"

#include "frame/TradeService.h"
#include "win/DataExchange.h"

#include <cstring>

namespace {
// The record's id, bounded by its field.
CString AccID(const AccInfo& acc) { return CString(acc.szAccID, static_cast<int>(strnlen(acc.szAccID, sizeof acc.szAccID))); }
}  // namespace

CSetMainAcctDlg::CSetMainAcctDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BEGIN_MESSAGE_MAP(CSetMainAcctDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

void CSetMainAcctDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 671, m_cbAcc);
}

BOOL CSetMainAcctDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    int select = -1;
    if (m_pAccList) {
        for (INT_PTR i = 0; i < m_pAccList->GetSize(); ++i) {
            AccInfo* acc = m_pAccList->GetAt(i);
            if (!acc) continue;
            int item = m_cbAcc.AddString(acc->GetAccUI());
            m_cbAcc.SetItemDataPtr(item, acc);
            if (select < 0 && !m_strAcctID.IsEmpty() && m_strAcctID == AccID(*acc)) select = item;
        }
    }
    // Without a match the first account is chosen; in an empty box nothing is.
    m_cbAcc.SetCurSel(select < 0 ? 0 : select);
    return TRUE;
}

void CSetMainAcctDlg::OnOK()
{
    int sel = m_cbAcc.GetCurSel();
    auto* acc = sel >= 0 ? static_cast<AccInfo*>(m_cbAcc.GetItemDataPtr(sel)) : nullptr;
    // GetItemDataPtr reports failure as -1, not null.
    if (!acc || acc == reinterpret_cast<AccInfo*>(-1)) return;  // an empty list: the dialog stays
    m_nAcctType = acc->nType;
    m_strAcctID = AccID(*acc);
    EndDialog(IDOK);
}
