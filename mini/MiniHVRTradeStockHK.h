// CMiniHVRTradeStockHK: the compact order window for overseas stocks (the Hong
// Kong and US markets of the active trade service). The user chooses an
// account, a market, whole shares or a fixed amount (a fixed amount only for
// a sell where the market takes market orders), a symbol, a side, a quantity
// and a price or the market price, and sends one order to the notify window.
// Beside that the window asks for the buying power, starts the trial
// calculation and opens the Taiwan-dollar estimate.
//
// The overseas rules (code padding, fallback ids, lot and currency, spin
// steps, the size rules by broker, the quantity written into the order) are
// the markets' (markets/OverseasRules.h); the window keeps how it shows them.
#pragma once

#include "mini/MiniTradeBase.h"
#include "mini/MiniTradeInfo.h"

#include "common/ColorCtrl.h"
#include "markets/OptionMStatic.h"
#include "markets/SelectEdit.h"
#include "markets/TradeBarAgent.h"
#include "orderbar/TwoStateBtn.h"
#include "rivu/RegularGrid.h"
#include "win/Controls.h"
#include "xtp/XtpButton.h"

#include <memory>
#include <vector>

class CMarketInfo;
class CXTButtonTheme;

class CMiniHVRTradeStockHK : public CMiniTradeBase, public CSelectEdit, public CTradeBarAgent {
    DECLARE_DYNCREATE(CMiniHVRTradeStockHK)
public:
    enum : UINT {
        IDD = 50636,
        IDC_MARKET_LABEL = 658, IDC_MARKET = 671, IDC_MODE = 672, IDC_MARKETPRICE = 724,
        IDC_SETTLE_LABEL = 659, IDC_SETTLE = 680, IDC_GTC = 731, IDC_SEARCH = 740, IDC_NAME = 651,
        IDC_QTY_LABEL = 650, IDC_LOT = 661, IDC_PRICE_LABEL = 652, IDC_CURRENCY = 660,
        IDC_BALANCE_LABEL = 668, IDC_BALANCE = 669, IDC_SPARE = 653, IDC_TRIAL = 743, IDC_BUYPOWER = 744,
        IDC_BUYPOWER_GRID = 655, IDC_TWDEST = 761,
    };

    CMiniHVRTradeStockHK();
    ~CMiniHVRTradeStockHK() override;

    // ---- the base's operations ----
    void EnableDeal(CString strTSID, int bFill) override;
    CStockKey* GetStockKey(int nLeg) override;
    int AccountChange(AccInfo* pAcc) override;
    int SyncMyID() override;
    NX_BS GetBuySell() override;
    void SetBuySell(NX_BS eBS) override;
    int Order2UI_default(COrder* pOrder, DWORD dwFlags) override;
    int Order2UI_ID(COrder* pOrder, DWORD dwFlags) override;
    int Order2UI_BSID(COrder* pOrder, DWORD dwFlags) override;
    int m_ctrlSelQGetValueTextIsEmpty() override;
    void m_ctrlSelQSetValue(double value) override;
    void m_ctrlSelQSetValueText(LPCSTR text) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- the fields ----
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableDecimals(unsigned long userData) override;
    BOOL FillData(CVxtPicker* pPicker) override;
    BOOL IsSupportAccType(int nAccType) override;

    // nMode 1 cleared or opened, 2 after an order was handed on, 3 no side, 4 the market changed.
    void ResetInput(int nMode);
    void NotifyProductChange();
    // The order of the form, checked; null after a refusal (its message shown).
    std::unique_ptr<COrder> BuildOrder();

    CMarketInfo* GetSelectedMarket() const;
    // The decimals of the symbol's prices in the chosen market, by the rule
    // of every overseas face.
    int PriceDecimals() const;
    // The first market item of that trade type (0 counts as 100); -1 when the list has none.
    int MarketItemOfTT(int nTT) const;
    // An order the window takes into its form: the compact windows' intake
    // (TakesOrder) and a market of its trade type that the window lists.
    int TakesOverseasOrder(const COrder& order) const;
    AccInfo* GetSelectedAccount() const;
    CString GetMarketID() const;
    // The typed code, trimmed.
    CString GetTypedCode() const;
    // The full id of the typed code in the chosen market (empty when none resolves).
    CString GetInputSymbolID() const;
    // The fixed-amount form: a market with market orders, the sell side, mode 1.
    bool IsFixedAmount() const;
    int GetQuantityMode() const { return m_tradeInfo.m_nETT < 0 ? 0 : m_tradeInfo.m_nETT; }
    int GetPriceKind() const { return m_tradeInfo.m_nPriceType; }

    CComboBox m_cbAccount, m_cbMarket, m_cbMode, m_cbSettle;
    CButton m_chkGTC;
    CEdit m_editSymbol;
    COptionMStatic m_lblName;
    CVXTwoStateBtn m_btnBuy, m_btnSell;
    CXTButton m_btnMarketPrice, m_btnSend, m_btnTrial, m_btnBuyPower, m_btnTwdEst;
    CColorCtrl<CStatic> m_lblLot, m_lblCurrency;
    CRegularGrid m_gridBuyPower, m_gridBalance;

    CStockKey* m_pStockKey = nullptr;
    std::vector<CMarketInfo*> m_arrMarket;
    // Trade type, order type (m_nTradeClass), price kind and quantity mode (m_nETT).
    CMiniTradeInfo m_tradeInfo;
    int m_nOddDP = 0;  // the market's fixed-amount decimals
    int m_nDP = 0;     // the market's price decimals
    CFont m_fontEdit;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSymbolChange();
    afx_msg void OnAccountSelChange();
    afx_msg void OnMarketChange();
    afx_msg void OnModeChange();
    afx_msg void OnBtnMarketPrice();
    afx_msg void OnBtnSearch();
    afx_msg void OnBtnBuy();
    afx_msg void OnBtnSell();
    afx_msg void OnBtnSend();
    afx_msg void OnBtnTrial();
    afx_msg void OnBtnBuyPower();
    afx_msg void OnBtnTwdEstimate();
    afx_msg void OnBtnClear();
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPriceTyped(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTradeResult(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOptionNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void LoadMarkets();
    void LayoutSendButton();
    void FreeMarkets();
    void FillSettleList();
    void FillModeList();
    void RefreshMarketButton();
    void RefreshQuantityMode();
    void RefreshLotLabel();
    void RefreshPriceDecimals();
    void UpdateGTCBox();
    void HideAccountQueries();
    void ClearQuantityAndPrice();
    void SetSendColors(NX_BS eBS);
    void AfterSideClick();
    int Fail(UINT nMsg, const CString& strText, const char* lpszTag, UINT nFocus);
    CString SymbolCurrencyCode() const;

    CXTButtonTheme* m_pSendTheme = nullptr;  // the send button's, owned by the button
    bool m_bInSymbolChange = false;
    // The trader entered the price: the quotes no longer move it until a new symbol empties it.
    bool m_bPriceEntered = false;
};
