// CTradeBarOption: the order bar's context for single Taiwan options (market
// 3, command 522, template 533). The user picks one option through four
// cascading lists filled from the stock manager's options tree (product,
// month, strike, call or put), a side, a quantity in lots, a price kind with
// the price, a time condition and open or close. Choosing the option keys it
// and its underlying, refreshes the bar's quote strip and, with the user's
// price-to-order switch on, tells the host the symbol. Beside the order
// fields stands the estimate: the premium of a buy, the margin of a sell.
#pragma once

#include "orderbar/TradeBarCtxBase.h"

#include "frame/TradeConfigInfo.h"
#include "rivu/RegularGrid.h"

#include <memory>
#include <vector>

class COptSymbolList;
class CStrikeMonth;
class CSymbolInfoFutOpt;

class CTradeBarOption : public CTradeBarCtxBase {
    DECLARE_DYNCREATE(CTradeBarOption)
public:
    CTradeBarOption();
    ~CTradeBarOption() override;

    enum : UINT {
        IDC_PRODUCT = 671, IDC_MONTH = 676, IDC_STRIKE = 674, IDC_CALLPUT = 675, IDC_COND = 672, IDC_OFFSET = 673,
        IDC_SINGLE = 530, IDC_COMBO = 531, IDC_TO_COMBO = 746, IDC_MARKET_SEND = 785, IDC_EST_LABEL = 660,
        IDC_ESTIMATE = 661, IDC_KIND_LIMIT = 720, IDC_KIND_MARKET = 724, IDC_KIND_RANGE = 729, IDC_FOLLOW = 739,
    };
    enum PriceKind { KIND_LIMIT = 0, KIND_MARKET = 1, KIND_RANGE = 2 };

    // ---- the base's operations, as the options market does them ----
    void DoPropExchange(CXTPPropExchange* pPX) override;
    int MakeOrder(COrder* pOrder, int bCheck) override;
    void OnOrderSent(int nCode) override;
    void ResetInput() override;
    void FillQuoteGrid(int nReason) override;  // the form's clear by a code
    void PickSymbol() override;
    int SymbolChange(CString strSymbol) override;
    int GetCurrentSymbol() override;           // the option's symbol to the quote window
    int OnQuotePickSymbol(COrder* pOrder, int nFlag, int nParam) override;
    int OnQuotePickPrice(COrder* pOrder, int nFlag, int nParam) override;
    int OnQuotePickVolume(COrder* pOrder, int nFlag, int nParam) override;
    int SaveSwitchState() override { return 999; }
    int SetBarMode(int nMode) override;
    void UpdateCalcGrid() override;
    int UpdateBucketButton(int bEnable) override;
    int AccAdd(AccInfo* pAcc, int bApplyShared) override;
    void EnableDeal(int bEnable, void* pOrder) override;
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableIndex(double value) override;
    int GetTableDecimals(unsigned long userData) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- price kinds and conditions ----
    int GetPriceKind() const;
    void SetPriceKind(int nKind);
    void SelectCondItem(int nCond);
    void ApplyPriceKind(int nKind);
    void RefreshPrice();
    void UpdateEstimateLabel();

    // ---- the four lists ----
    int FillProductList();
    int FillMonthList(int bKeep);
    int FillStrikeList(int bKeep);
    int FillCallPutList(int bKeep);
    int UpdateProductList();
    void ApplyOption();
    void KeyUnderlying();
    int SelectProduct(CString strProduct);
    int SelectMonth(int nYear, int nMonth);
    int SelectStrike(CString strStrike);
    int SelectCallPut(CString strID);
    int SelectOption(const CSymbolInfoFutOpt* pRec);
    // The record of the selected call/put entry, null when none.
    const CSymbolInfoFutOpt* GetSelectedOption() const;
    CStockKey* GetOptionKey() const { return m_pStockKey[0]; }
    CStockKey* GetUnderlyingKey() const { return m_pUnderlying; }

    CComboBox m_cbProduct;
    CComboBox m_cbMonth;
    CComboBox m_cbStrike;
    CComboBox m_cbCallPut;
    CComboBox m_cbCond;
    CComboBox m_cbOffset;
    CXTButton m_btnSingle;
    CXTButton m_btnCombo;
    CXTButton m_btnMarketSend;
    CXTButton m_btnKind[3];  // 720 limit, 724 market, 729 range market
    CRegularGrid m_gridEstimate;
    CButton m_chkFollow;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnProductChange();
    afx_msg void OnMonthChange();
    afx_msg void OnStrikeChange();
    afx_msg void OnCallPutChange();
    afx_msg void OnCondChange();
    afx_msg void OnOffsetChange();
    afx_msg void OnBtnOptionBuy();
    afx_msg void OnBtnOptionSell();
    afx_msg void OnBtnSingle();
    afx_msg void OnBtnCombo();
    afx_msg void OnSwitchToCombo();
    afx_msg void OnBtnLimit();
    afx_msg void OnBtnMarketKind();
    afx_msg void OnBtnRangeMarket();
    afx_msg void OnBtnMarketSend();
    afx_msg void OnBtnBucket();
    afx_msg LRESULT OnTradeCtxCommand(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void FillCondList();
    void FillOffsetList();
    void InitEstimateGrid();
    void InitModeButtons();
    void ClearPrice();
    // The market or range-market kind: its caption, IOC for ROD, the estimate.
    void TakeMarketKind(int nKind);
    void SelectAtTheMoney();
    void EmptyLists(int nFrom);  // 0 products and below, 1 months, 2 strikes, 3 call/put
    // A list just filled: the entry found (else the first) selected and the
    // next list filled from it; the lists from nLevel on emptied when the
    // list or the next one stays empty.
    int ChainList(CComboBox& list, int nFound, int nLevel, int (CTradeBarOption::*pFillNext)(int), int bKeep);
    CStrikeMonth* GetSelectedProduct() const;
    COptSymbolList* GetSelectedMonth() const;
    CSymbolInfoFutOpt* RecordAt(const COptSymbolList* list, int nIndex) const;
    NX_COND GetCond() const;
    int GetOffset() const;
    int SelectFound(const CSymbolInfoFutOpt* pRec);
    // The option of a pick chosen in the lists unless it is the one shown: 1
    // when it was chosen, 0 when it is shown already, -1 when the tree lists none.
    int TakePickedOption(const CString& strID);
    int Fail(LPCSTR tag, UINT nMsg, const CString& strText, UINT nFocus);

    CStockKey* m_pUnderlying = nullptr;
    // The records behind the call/put entries, kept alive while they are listed.
    std::vector<std::shared_ptr<const CSymbolInfoFutOpt>> m_held;
    unsigned m_nTreeGeneration = 0;
};
