// COrderModifyFutOpt: the change dialog "修改委託" of a Taiwan futures, spread,
// option or option-strategy order (template 50556): a price change ("改價": a
// new price with its price kind and time condition) or a quantity reduction
// ("改量": contracts to cancel), in the mode the host sets in m_nModifyType
// (1 quantity, 0 price) before opening it. Before a change is accepted the
// typed trading password is compared with the one the account service holds;
// the remember-password option (user information 18) is shared with the order
// confirmation, and is stored as set only once the password was found right.
// The accepted password goes into the order's TradePwd, never into a log.
#pragma once

#include "confirm/OrderModifyTwBase.h"

class COrderModifyFutOpt : public COrderModifyTwBase {
public:
    enum { IDD = 50556 };
    enum {
        IDC_MODE_PRICE = 50928, IDC_MODE_VOL = 50929,
        IDC_DATE = 658, IDC_TIME = 652, IDC_ORDERNO = 653, IDC_ORDERNO_LABEL = 665,
        IDC_VOL_LABEL = 660, IDC_VOL = 654, IDC_OLD_PRICE_LABEL = 661, IDC_OLD_PRICE = 655,
        IDC_OLD_COND_LABEL = 662, IDC_OLD_COND = 656,
        IDC_NEW_PRICE_LABEL = 657, IDC_PT_PRICE = 745, IDC_PT_MARKET = 746, IDC_PT_RANGE = 747,
        IDC_CANCEL_LABEL = 666, IDC_CANCEL_VOL = 712, IDC_COND_LABEL = 663,
        IDC_PWD_LABEL = 667, IDC_PWD = 713, IDC_REMEMBER = 731,
    };
    enum { USERINFO_PASSWORD = 17, USERINFO_REMEMBER = 18 };

    COrderModifyFutOpt(COrder* pOrder, CWnd* pParent);
    ~COrderModifyFutOpt() override;

    // 1 quantity reduction, 0 price change; set by the host before the dialog opens.
    static int m_nModifyType;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int InitDataInfo();
    int InitInfo(CString& strPrice) override;
    int ChangeStockey() override;
    void InitVolSpin() override;
    void InitPT() override;
    void ChangeUILayout() override;
    void OnPrice() override;
    void OnPriceMarket();
    void OnPriceRange();
    void SetCheckedPT(int nId) override;
    UINT PriceRefusal(double dPrice) const override;
    int CheckVolDataValid() override;
    int CheckPriceDataValid() override;
    void AdjustAutoPwdUI(int nOn);
    int GetPassWord(CString& strPwd);
    void WriteRemember(int nFlag);
    bool IsPreOrderOnly() const;

    afx_msg void OnCheckAutoPassword();
    afx_msg void OnRadioPriceType(UINT nId);
    afx_msg void OnRadioModifyType(UINT nId);
    afx_msg LRESULT OnQDSDataNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nShowPwd = 0;
    int m_bHasStoredPwd = 0;
    CString m_strPwd;          // entered
    CString m_strPwdRemember;  // remembered
    CString m_strPwdStored;    // the account service's
    // What OK would write, kept until every check has passed.
    struct PendingChange {
        bool vol = false;
        int32_t volCancel = 0;
        NX_PT pt = NX_PT_LIMIT;
        double price = 0.0;
        NX_COND cond = NX_COND_ROD;
    } m_pending;

    CColorCtrl<CFontCtrlEx<CStatic, 1, 18>> m_stcNewPriceLabel, m_stcCancelLabel, m_stcCondLabel;
    CXTButton m_btnPT[3];
};
