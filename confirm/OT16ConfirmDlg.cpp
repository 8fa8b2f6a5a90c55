/*
 * The dialog shows a cleaned message and lets the user accept it or back out. OnInitDialog strips
 * and displays the text and decides whether OK is offered; OnCommand puts CheckOrders before an OK
 * click, so a refused order list never reaches the base class's OK handling.
 */
#include "confirm/OT16ConfirmDlg.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/Order.h"

IMPLEMENT_DYNAMIC(COT16ConfirmDlg, CXTResizeDialog)

BEGIN_MESSAGE_MAP(COT16ConfirmDlg, CXTResizeDialog)
END_MESSAGE_MAP()

COT16ConfirmDlg::COT16ConfirmDlg(const CString& strMsg, CTypedPtrArray<CPtrArray, COrder*>* pOrders, int nMode,
                                 CWnd* pParent)
    : CXTResizeDialog(IDD, pParent), m_pOrders(pOrders), m_nMode(nMode), m_strMsg(strMsg)
{
}

COT16ConfirmDlg::~COT16ConfirmDlg() = default;

void COT16ConfirmDlg::DoDataExchange(CDataExchange* pDX)
{
    CXTResizeDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MSG, m_stcMsg);
    DDX_Control(pDX, IDOK, m_btnOK);
}

CString COT16ConfirmDlg::CleanMessage(const CString& strMsg)
{
    CString text = strMsg;
    text.Replace("[501897]後台錯誤 908 897 ", "");
    text.Replace("<14>", "");
    return text;
}

BOOL COT16ConfirmDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    CenterWindow();
    m_strMsg = CleanMessage(m_strMsg);
    m_stcMsg.SetWindowText(m_strMsg);
    // In MODE_NOTICE the OK button is hidden, which leaves cancelling as the way out.
    m_btnOK.ShowWindow(m_nMode != MODE_NOTICE ? SW_SHOW : SW_HIDE);
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

// Stops at the first order that has both a GetOrderTDate result and bit 0x02 in its form type. A
// null list passes with 1.
int COT16ConfirmDlg::CheckOrders()
{
    if (!m_pOrders) return 1;
    CDealMgr* mgr = DealMgr();
    for (int i = 0; i < m_pOrders->GetSize(); ++i) {
        COrder* order = m_pOrders->GetAt(i);
        if (!order || !mgr) continue;
        if (mgr->GetOrderTDate(order) && (order->GetOrderFormType() & 0x02)) {
            MsgBoxStr(LoadResString(51021), GetParent());
            return 0;
        }
    }
    return 1;
}

BOOL COT16ConfirmDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Returning TRUE marks the click as handled, so the dialog stays open after a refusal.
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED && !CheckOrders()) return TRUE;
    return CXTResizeDialog::OnCommand(wParam, lParam);
}
