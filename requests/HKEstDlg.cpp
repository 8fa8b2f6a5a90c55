#include "requests/HKEstDlg.h"

#include "frame/LibEntry.h"
#include "order/OrderUtil.h"

HKEstDlg::HKEstDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

UINT HKEstDlg::CheckInputs() const
{
    if (m_eBS != NX_BS('B') && m_eBS != NX_BS('S')) return 49137;
    if (m_strCurrency.IsEmpty()) return 49134;
    if (m_dVol <= 0.0) return 49135;
    if (m_dPrice <= 0.0) return 49136;
    return 0;
}

BOOL HKEstDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (const UINT refusal = CheckInputs()) {
        MsgBoxStr(LoadResString(refusal), this, 0x10010);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The amount in the symbol's own currency; the Taiwan-dollar line waits
    // for a rate, which this dialog has none of until the service gives one.
    CString amount;
    amount.Format("%.3f", m_dVol * m_dPrice);
    CString line;
    line.Format("%s %s", COrderUtil::ConvertNumber(amount, -1).GetString(), m_strCurrency.GetString());
    SetDlgItemText(IDC_FOREIGN, line);
    SetDlgItemText(IDC_TWD, LoadResString(51033) + "--");
    return TRUE;
}
