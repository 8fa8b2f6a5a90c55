// CTradeBarStockHK: the order bar's context for overseas stocks, the Hong Kong
// and US markets (market 6, command 524, template 535). The user chooses an
// account, a market of the active trade service, a stock, a side, a quantity in
// shares (or, for a fixed-amount sell, an amount with decimals), a price or the
// market-price button; the base context's order road calls MakeOrder and hands
// the order to the bar. Three buttons calculate: the trial calculation (left to
// the host), the buying power (shown in the result grid) and the estimate in
// Taiwan dollars (its own dialog).
#pragma once

#include "orderbar/TradeBarCtxBase.h"

#include "rivu/RegularGrid.h"

class CMarketInfo;
class CVxtPicker;

class CTradeBarStockHK : public CTradeBarCtxBase {
    DECLARE_DYNCREATE(CTradeBarStockHK)
public:
    CTradeBarStockHK();
    ~CTradeBarStockHK() override;

    enum : UINT {
        IDD = 535,
        IDC_MARKET = 671, IDC_ORDERTYPE = 679, IDC_KIND = 672, IDC_MARKETPRICE = 724,
        IDC_NAME = 653, IDC_UNIT = 661, IDC_CURRENCY = 660, IDC_UNITCAPTION = 664,
        IDC_TRIAL = 746, IDC_BUYPOWER = 747, IDC_TWDEST = 784, IDC_RESULT = 791,
        IDC_GTC = 731, IDC_MARKETTIP = 683,
    };
    static constexpr int kSymbolType = 16;  // the overseas symbol type
    static constexpr int kFieldCurrency = 81;
    static constexpr int kFieldReference = 179;

    // ---- the base's operations, as the overseas markets do them ----
    void DoPropExchange(CXTPPropExchange* pPX) override;
    int MakeOrder(COrder* pOrder, int bCheck) override;
    void OnOrderSent(int nCode) override;
    void ResetInput() override;
    int ApplyAccountDefault(int bHKDirt) override;
    int OnFieldChange(UINT nID, CString* pTitle, CString* pText) override;  // the tip texts
    void PickSymbol() override;
    int SymbolChange(CString strSymbol) override;
    void CreateFonts() override;
    int SaveSwitchState() override { return m_nSwitchState; }
    int FillMarketCombo() override;
    void OnQuoteTabChanged() override;
    void OnAccountChanged() override;
    int GetCurrentSymbol() override;  // the quote-window sync on activation
    int GetAccountItemData(int nIndex) override;
    int SetBarMode(int nMode) override;
    int UpdateBucketButton(int bEnable) override;
    int OnQuotePickSymbol(COrder* pOrder, int nFlag, int nParam) override;
    int OnQuotePickPrice(COrder* pOrder, int nFlag, int nParam) override;
    int OnQuotePickVolume(COrder* pOrder, int nFlag, int nParam) override;
    // A fixed amount takes the market's decimals, whole shares none.
    int TypedQuantityDecimals() const override { return m_nKind == 1 ? m_nOddDP : 0; }
    int AccAdd(AccInfo* pAcc, int bApplyShared) override;
    void EnableDeal(int bEnable, void* pOrder) override;
    BOOL FillData(CVxtPicker* pPicker) override;
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableIndex(double value) override;
    // The decimals the fields show: the market's for the price, its fixed-amount
    // decimals or none for the quantity.
    int GetTableDecimals(unsigned long userData) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- the order's sources ----
    // The clear form of a mode: 2 follows the user's clear settings.
    void ClearForm(int nMode);
    CString GetMarketID() const;
    CString GetMarketTradeExch() const;
    int GetOrderTypeData() const;  // CB_ERR without a selection
    // The full id of the typed symbol (empty for an empty field).
    CString GetInputSymbolID() const;
    // The order's ID and Name from the typed text and the chosen market.
    void ResolveSymbol(CString& strID, CString& strName) const;
    // The symbol's currency name: the key's, else the symbol table's code
    // translated through the service's currency list.
    CString ResolveCurrency() const;
    CMarketInfo* GetSelectedMarket() const;
    AccInfo* GetSelectedAccount() const;

    // ---- markets, kinds, quantity ----
    int FillMarketList();
    void ClearMarketCombo();
    void ApplyMarket();
    int ReadMarketDecimals();  // non-zero when the chosen market allows market orders
    // The decimals of the chosen symbol's prices in the chosen market, by the
    // rule of every overseas face: the price field and the quote strip.
    int PriceDecimals() const;
    void FillKindCombo();
    void UpdateMarketButton();
    void UpdateQuantityMode();
    int RefreshKindControls();
    void UpdateLotUnit();
    void ShowSymbolCurrency();
    void ApplyMarketFlag();
    int IsFixedAmount() const;  // the fixed-amount form: market price allowed, sell down, kind 1
    void LoadSymbol();          // the symbol edit's change
    int FillPriceData(CVxtPicker* pPicker);

    // ---- calculation buttons ----
    void OnBtnTrial();
    void OnBtnBuyPower();
    void OnBtnTwdEstimate();

    // ---- members ----
    CComboBox m_cbMarket, m_cbOrderType, m_cbKind;
    CXTButton m_btnTrial, m_btnBuyPower, m_btnTwdEst;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 13>> m_lblName, m_lblSpare, m_lblUnit, m_lblCurrency, m_lblUnitCaption;
    CRegularGrid m_gridResult;
    CXTButton m_btnMarketPrice;
    CEdit m_editSymbol;
    int m_nSwitchState = 100;
    int m_bHKDirt = 0;
    int m_nKind = -1;
    int m_bMarketPrice = 0;
    int m_nOddDP = 0;
    int m_nDP = 0;
    // Whether the last refill found market price allowed (the kind list's
    // visibility when the dialog itself is hidden).
    int m_bKindShown = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnMarketChange();
    afx_msg void OnOrderTypeChange();
    afx_msg void OnKindChange();
    afx_msg void OnSymbolEditChange() { LoadSymbol(); }
    afx_msg void OnSymbolKillFocus() {}
    afx_msg void OnBtnBuyHK();
    afx_msg void OnBtnSellHK();
    afx_msg void OnBtnBucket();
    afx_msg void OnBtnMarketPrice();
    afx_msg void OnBtnClearHK();
    afx_msg LRESULT OnSelectNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void SetupResultGrid();
    void SetupVolumePicker();
    void SetupPricePicker();
    void ClearResultGrid();
    void ClearPrice();
    void ClearVolume();
    void AfterSideChange();
    void PickStep(COrder* pOrder);
    CMarketInfo* PickCommon(COrder* pOrder);
    void PriceAndKindStep(COrder* pOrder, CMarketInfo* pMarket);
    int Fail(UINT nMsg, const CString& strText, UINT nFocus);
    CString LookUpField(int nField, const CString& strID) const;
};
