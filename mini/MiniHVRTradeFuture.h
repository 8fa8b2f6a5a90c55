// CMiniHVRTradeFuture: the compact order window for Taiwan futures
// (TRADE_TYPE 1, template 50631). The user picks one contract through the
// futures symbol search, a side, lots, a price kind and price, a condition, an
// open/close kind and optionally day trading, and sends: the window builds one
// futures COrder, checks it and hands it to its notify window with -1; the
// host submits it. The margin estimate of the order is shown under the form.
#pragma once

#include "mini/MiniHVRFutForm.h"

class CMiniHVRTradeFuture : public CMiniHVRFutForm {
    DECLARE_DYNCREATE(CMiniHVRTradeFuture)
public:
    CMiniHVRTradeFuture();
    CMiniHVRTradeFuture(UINT nIDTemplate, CWnd* pParentWnd);
    ~CMiniHVRTradeFuture() override;

    enum : UINT { IDC_PRODUCT = 740, IDC_DAYTRADE = 730 };

    // ---- the base's slots ----
    int SyncMyID() override;
    int Order2UI_default(COrder* pOrder, DWORD dwFlags) override;
    int Order2UI_ID(COrder* pOrder, DWORD dwFlags) override;
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;

    // ---- the window's own ----
    void ResetInput(int nMode) override;
    int NotifyProductChange() override;
    int UI2Order(COrder* pOrder) override;
    void FillOffsetList() override;
    void UpdateMargin() override;
    NX_TT PriceTradeType() const override { return NX_TT_FUTURE; }
    NX_DEAL OptionDeal() const override { return NX_DEAL_FUTURE; }

    // Keys the contract of a symbol id (an empty id clears the product).
    void SetProduct(const CString& strID);
    void ResetForProduct();
    void OnBtnProduct();

    CButton m_chkDayTrade;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitLabels() override;
    int MarginFontExtra() const override { return 5; }
    int IsDayTrade() const;
    void SetDayTrade(int bCheck);

    afx_msg void OnBtnDayTrade() { UpdateMargin(); }
    DECLARE_MESSAGE_MAP()
};
