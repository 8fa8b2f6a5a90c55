// CMiniHVRTradeOption: the compact order window for single Taiwan options
// (TRADE_TYPE 3, template 50633). The user picks an account, one option
// series through the options symbol search, a side, lots, a price kind (limit,
// market, range market) with the premium, a time condition and open or close,
// and presses the send button: the window builds one COrder of deal type 2,
// checks it and hands it to its notify window (-1). Beside the form stands the
// estimate of the premium of a buy or the margin of a sell.
//
// The window keeps its order options (price type, condition, open/close) in a
// CMiniTradeInfo record; the lists by the service's masks, the coupling of the
// price kind with the condition, the clears of the options clear word and the
// estimate's caption and text are the options market's rules (markets/).
#pragma once

#include "mini/MiniOptionForm.h"

#include "markets/OptionMStatic.h"
#include "orderbar/TwoStateBtn.h"

class CMiniHVRTradeOption : public CMiniOptionForm {
    DECLARE_DYNCREATE(CMiniHVRTradeOption)
public:
    enum { IDD = 50633 };
    enum : UINT {
        IDC_PRODUCT_BTN = 740, IDC_PRODUCT = 651, IDC_KIND_MARKET = 742, IDC_KIND_LIMIT = 743, IDC_KIND_RANGE = 744,
        IDC_EST_LABEL = 660, IDC_EST_GRID = 661,
    };

    CMiniHVRTradeOption();
    ~CMiniHVRTradeOption() override;

    // ---- the base's slots ----
    CStockKey* GetStockKey(int nLeg) override;
    int SyncMyID() override;
    NX_BS GetBuySell() override;
    int Order2UI_default(COrder* pOrder, DWORD dwFlags) override;
    int Order2UI_ID(COrder* pOrder, DWORD dwFlags) override;
    int Order2UI_BSID(COrder* pOrder, DWORD dwFlags) override;
    void SetBuySell(NX_BS eBS) override;

    // ---- the window's own ----
    void ResetInput(int nMode) override;
    int UI2Order(COrder* pOrder) override;
    int NotifyProductChange() override;

    // ---- the option and its underlying ----
    void SetProduct(CString strSymbol);  // an empty id clears the option
    void ResetForProduct();
    void KeyUnderlying();
    void OnBtnProduct();
    CStockKey* GetOptionKey() const { return m_pOptionKey; }
    CStockKey* GetUnderlyingKey() const { return m_pUnderlying; }

    // ---- price kinds, lists, estimate ----
    void SetPriceKind(int nPT) override;
    void OnBtnLimit();
    void OnBtnMarket();
    void OnBtnRangeMarket();
    void FillCondList();
    void FillOffsetList();
    int GetNextCond();
    void RefreshOptions();
    void ClearForm(int nMode);
    void ClearAfterSend();
    void UpdateEstimate() override;
    void UpdateEstimateLabel();
    void OnBtnBuy();
    void OnBtnSell();

    COptionMStatic m_stcProduct;
    CVXTwoStateBtn m_btnBuy, m_btnSell;
    CXTButton m_btnKind[3];  // 743 limit, 742 market, 744 range market

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPriceTyped() override;

    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void InitOptionLists();
    void SetPriceField(NX_PT ePT);  // SetPriceByKind with the option's trade type and the side
    int KeyedRTPrice() const;

    CStockKey* m_pOptionKey = nullptr;
    CStockKey* m_pUnderlying = nullptr;
};
