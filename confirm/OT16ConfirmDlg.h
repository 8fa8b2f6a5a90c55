// The reconfirm prompt of the send road: asks whether a day-trade sell-first
// order that the trade service refused may go out again as a sell-first-then-buy
// order, or (mode 1) only tells the user about the sell-first option. Ends with
// 1 (button 1, "確認先賣後買") or 2 (cancel or the close box).
#pragma once

#include "win/Collections.h"
#include "win/Controls.h"
#include "xtp/XtpResizeDialog.h"

class COrder;

class COT16ConfirmDlg : public CXTResizeDialog {
    DECLARE_DYNAMIC(COT16ConfirmDlg)
public:
    enum { IDD = 51020, IDC_MSG = 651 };
    enum { MODE_CONFIRM = 0, MODE_NOTICE = 1 };

    COT16ConfirmDlg(const CString& strMsg, CTypedPtrArray<CPtrArray, COrder*>* pOrders, int nMode,
                    CWnd* pParent = nullptr);
    ~COT16ConfirmDlg() override;

    // The message without the service's refusal marker and its "<14>" tag.
    static CString CleanMessage(const CString& strMsg);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Non-zero when every order may go out as sell-first: none falls on the
    // trading date of orders entered after the close.
    int CheckOrders();
    DECLARE_MESSAGE_MAP()

    CTypedPtrArray<CPtrArray, COrder*>* m_pOrders;
    int m_nMode;
    CString m_strMsg;
    CStatic m_stcMsg;
    CButton m_btnOK;
};
