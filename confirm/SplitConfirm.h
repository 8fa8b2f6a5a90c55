// The split prompt of the send road: an order larger than the split setting
// goes out as several orders. The caller writes the three numbers before the
// run; it ends with 1 ("確定拆單") or 8 (cancel, Esc or the close box).
#pragma once

#include "win/Controls.h"
#include "win/Dialog.h"

class CSplitConfirm : public CDialog {
    DECLARE_DYNAMIC(CSplitConfirm)
public:
    enum { IDD = 51016, IDC_ORDER_VOL = 710, IDC_SPLIT_VOL = 711, IDC_SPLIT_COUNT = 712, IDC_CANCEL = 8 };

    explicit CSplitConfirm(CWnd* pParent = nullptr);
    ~CSplitConfirm() override;

    int m_nOrderVol = 0;    // the order's quantity, in lots
    int m_nSplitVol = 0;    // the split size of the trade settings, in lots
    int m_nSplitCount = 0;  // how many orders the split gives

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnClose();
    afx_msg void OnClickCancel();
    DECLARE_MESSAGE_MAP()

    CButton m_btnOK;
    CButton m_btnCancel;
    CEdit m_edtOrderVol;
    CEdit m_edtSplitVol;
    CEdit m_edtSplitCount;
};
