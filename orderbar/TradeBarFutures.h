// CTradeBarFutures: the order bar's context for Taiwan futures (market 1,
// command 521, template 532). The user picks a product and a contract month
// from the futures symbol tree, a side, a quantity in lots, a price kind
// (limit, market, range market) with a price, a time condition (ROD, IOC,
// FOK) and an offset or day trading; the margin estimate of the order is shown
// beside it. The order goes through the base context's order road, which
// calls MakeOrder.
#pragma once

#include "orderbar/TradeBarCtxBase.h"

#include "frame/TradeConfigInfo.h"
#include "rivu/RegularGrid.h"

#include <memory>
#include <vector>

class CStrikeMonth;
class CSymbolInfoFutOpt;

class CTradeBarFutures : public CTradeBarCtxBase {
    DECLARE_DYNCREATE(CTradeBarFutures)
public:
    CTradeBarFutures();
    ~CTradeBarFutures() override;

    enum : UINT {
        IDC_PRODUCT = 671, IDC_MONTH = 672, IDC_COND = 673, IDC_OFFSET = 676,
        IDC_SINGLE = 529, IDC_MULTI = 526, IDC_MARKET_SEND = 785, IDC_DAYTRADE = 730,
        IDC_MARGIN = 661, IDC_KIND_LIMIT = 720, IDC_KIND_MARKET = 724, IDC_KIND_RANGE = 727,
        IDC_FOLLOW = 739,
    };
    enum PriceKind { KIND_LIMIT = 0, KIND_MARKET = 1, KIND_RANGE = 2 };

    // ---- the base's operations, as the futures market does them ----
    void DoPropExchange(CXTPPropExchange* pPX) override;
    int MakeOrder(COrder* pOrder, int bCheck) override;
    void OnOrderSent(int nCode) override;
    void ResetInput() override;
    void FillQuoteGrid(int nReason) override;
    int ApplyDefaultSetting(int bAutoOffset) override;
    void PickSymbol() override;
    int SymbolChange(CString strSymbol) override;
    int GetCurrentSymbol() override;
    int OnQuotePickSymbol(COrder* pOrder, int nFlag, int nParam) override;
    int OnQuotePickPrice(COrder* pOrder, int nFlag, int nParam) override;
    int OnQuotePickVolume(COrder* pOrder, int nFlag, int nParam) override;
    int SetBarMode(int nMode) override;
    void UpdateCalcGrid() override;
    int UpdateBucketButton(int bEnable) override;
    int AccAdd(AccInfo* pAcc, int bApplyShared) override;
    void EnableDeal(int bEnable, void* pOrder) override;
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableIndex(double value) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The product list from the futures tree, re-selecting the shown product
    // (the first one when the clear type asks for it); non-zero when a month
    // could be selected.
    int InitProduct();
    // The months of the selected product; the shown month is kept unless
    // bFirst asks for the first. Non-zero when a month is selected.
    int InitMonth(int bFirst);
    void SelectPriceKind(int nKind);
    int GetPriceKind() const;
    // The selected month's record, null when none.
    const CSymbolInfoFutOpt* GetSelectedMonth() const;

    CComboBox m_cbProduct;
    CComboBox m_cbMonth;
    CComboBox m_cbCond;
    CComboBox m_cbOffset;
    CXTButton m_btnSingle;
    CXTButton m_btnMulti;
    CXTButton m_btnMarketSend;
    CButton m_chkDayTrade;
    int m_bAutoOffset = 0;
    CRegularGrid m_gridMargin;
    CXTButton m_btnKind[3];  // 720 limit, 724 market, 727 range market
    CButton m_chkFollow;

    int m_nDefaultOffset = NX_OFFSET_AUTO;  // the offset a reset returns to
    int m_bPriceToOrder = 0;  // quote-window sync enabled (after set-up)

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSelchangeProduct();
    afx_msg void OnSelchangeMonth();
    afx_msg void OnSelchangeCond();
    afx_msg void OnSelchangeOffset();
    afx_msg void OnBtnSingle();
    afx_msg void OnBtnMulti();
    afx_msg void OnBtnDayTrade();
    afx_msg void OnBtnLimit();
    afx_msg void OnBtnMarketKind();
    afx_msg void OnBtnRange();
    afx_msg void OnBtnMarketSend();
    afx_msg void OnBtnOrderBox();
    afx_msg LRESULT OnTradeBarCmd(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void FillCondList();
    void FillOffsetList();
    void SelectDefaultOffset();
    void SelectCond(NX_COND eCond);
    NX_COND GetCond() const;
    void ApplyCurrentPriceKind();
    void ClearPrice();
    CStrikeMonth* GetSelectedProduct() const;
    TradeBarSetting ReadBarSetting(int* pRead) const;
    void WriteLog(LPCSTR tag, const CString& text);
    int Fail(LPCSTR tag, UINT nMsg, const CString& strText, UINT nFocus);

    // The month entries' records, kept alive while they are listed, so that a
    // rebuilt tree never leaves the list pointing at freed records.
    std::vector<std::shared_ptr<const CSymbolInfoFutOpt>> m_months;
    int m_bProductsValid = 0;
    unsigned m_nTreeGeneration = 0;
};
