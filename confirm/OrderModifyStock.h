// COrderModifyStock: the change dialog of a Taiwan-listed or emerging-board
// stock order (template 50558), in the mode the host chooses before opening it
// through m_nModifyType: 1 quantity reduction ("改量", units to cancel into
// nVolUserCancel), 0 price change ("改價": the new price and price type, and
// in simulated trading the condition, into the order's change fields). The
// price entry is the order windows' price select control (691) with a quote
// picker and a tick-stepping spin. A fixed-price session order trades at the
// day's close: in price mode the dialog shows its price and offers no change
// of it. The dialog refreshes its instrument on the data service's notices
// for its own symbol.
#pragma once

#include "confirm/OrderModifyTwBase.h"

class COrderModifyStock : public COrderModifyTwBase {
public:
    enum { IDD = 50558 };
    enum {
        IDC_MODE_VOL = 743, IDC_MODE_PRICE = 744,
        IDC_DATE = 652, IDC_TIME = 653, IDC_ORDERNO = 654,
        IDC_VOL_LABEL = 668, IDC_VOL = 655, IDC_MATCH_LABEL = 669, IDC_MATCH = 656,
        IDC_CANCELLED_LABEL = 791, IDC_CANCELLED = 657, IDC_OPEN_LABEL = 792, IDC_OPEN = 658,
        IDC_REST_LABEL = 795, IDC_REST = 796, IDC_REST_WORD = 797, IDC_REST_UNIT = 798,
        IDC_PRICE_VOL = 714,
        IDC_PRICE_LABEL = 794, IDC_OLD_PRICE = 660, IDC_NEW_PRICE_LABEL = 793,
        IDC_CANCEL_LABEL = 661, IDC_CANCEL_VOL = 713,
        IDC_PT_PRICE = 746, IDC_PT_UP = 747, IDC_PT_DOWN = 748, IDC_PT_FLAT = 749, IDC_PT_MARKET = 750,
        IDC_COND_LABEL = 662,
    };

    COrderModifyStock(COrder* pOrder, CWnd* pParent);
    ~COrderModifyStock() override;

    // 1 quantity reduction, 0 price change; set by the host before the dialog opens.
    static int m_nModifyType;

    BOOL FillData(CVxtPicker* pPicker) override;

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
    void ChangeDlgSizeAndButtonPosition();
    void OnPrice() override;
    void OnPriceMarket(NX_PT ePT);
    void SetCheckedPT(int nId) override;
    UINT PriceRefusal(double dPrice) const override;
    int CheckVolDataValid() override;
    int CheckPriceDataValid() override;
    bool IsSimTrading() const;
    // A fixed-price session order: its price is the day's close, never changed.
    bool IsFixedPrice() const;

    afx_msg void OnRadioPriceType(UINT nId);
    afx_msg void OnRadioModifyType(UINT nId);
    afx_msg LRESULT OnQDSDataNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CColorCtrl<CFontCtrlEx<CStatic, 1, 14>> m_stcPriceLabel, m_stcOldPrice, m_stcNewPriceLabel, m_stcCondLabel;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 18>> m_stcCancelLabel;
    CNumEdit m_editPriceVol;
    CNumSpinCtrl m_spinPriceVol;
    CXTButton m_btnPT[5];
};
