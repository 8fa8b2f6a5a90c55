// CTradeBarFuturesM: the order bar's context for Taiwan futures spreads
// (market 2, command 526, template 537). The user picks a futures product and
// two of its contract months, the near month (leg 1) and the far month (leg
// 2), a side for the spread, a quantity in lots, a price kind with the spread
// price, a time condition and open or close. Buying the spread sells the near
// month and buys the far month; selling it does the reverse. The order is one
// COrder of deal type 6 carrying both legs; the base context's order road
// hands it to the bar.
#pragma once

#include "orderbar/TradeBarCtxBase.h"

#include "common/FutureSelectCombox.h"
#include "frame/TradeConfigInfo.h"
#include "rivu/RegularGrid.h"

#include <memory>
#include <vector>

class CStrikeMonth;
class CSymbolInfoFutOpt;

class CTradeBarFuturesM : public CTradeBarCtxBase {
    DECLARE_DYNCREATE(CTradeBarFuturesM)
public:
    CTradeBarFuturesM();
    ~CTradeBarFuturesM() override;

    enum : UINT {
        IDC_PRODUCT = 671, IDC_MONTH = 672, IDC_MONTH2 = 674, IDC_COND = 673, IDC_OFFSET = 676,
        IDC_SINGLE = 529, IDC_COMBO = 526, IDC_MARKET_SEND = 785, IDC_MARGIN_LABEL = 660, IDC_MARGIN = 661,
        IDC_KIND_LIMIT = 720, IDC_KIND_MARKET = 724, IDC_KIND_RANGE = 728, IDC_FOLLOW = 739,
    };
    enum PriceKind { KIND_LIMIT = 0, KIND_MARKET = 1, KIND_RANGE = 2 };

    // ---- the base's operations, as the spread market does them ----
    void DoPropExchange(CXTPPropExchange* pPX) override;
    int MakeOrder(COrder* pOrder, int bCheck) override;
    void OnOrderSent(int nCode) override;
    void ResetInput() override;
    void FillQuoteGrid(int nReason) override;  // the form's clear by a code
    void PickSymbol() override;
    int GetCurrentSymbol() override;           // the spread's symbol to the quote window
    int OnQuotePickSymbol(COrder* pOrder, int nFlag, int nParam) override;
    int OnQuotePickPrice(COrder* pOrder, int nFlag, int nParam) override;
    int OnQuotePickVolume(COrder* pOrder, int nFlag, int nParam) override;
    int SaveSwitchState() override { return m_nSwitchState; }
    int SetBarMode(int nMode) override;
    void UpdateCalcGrid() override;
    int UpdateBucketButton(int bEnable) override;
    double GetFitPrice(CStockKey* pKey, NX_BS eBS) override;
    int AccAdd(AccInfo* pAcc, int bApplyShared) override;
    void EnableDeal(int bEnable, void* pOrder) override;
    void ApplyDefaultBS(int nReason, int bOnlyIfUnset) override;
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableIndex(double value) override;
    int GetTableDecimals(unsigned long userData) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- price kinds ----
    int GetPriceKind() const;
    void SetPriceKind(int nKind);
    void ApplyPriceKind(int nKind);

    // ---- lists, legs and the spread key ----
    int InitProduct();
    int InitMonth(CString strID);
    int InitMonth2(CString strID);
    int AlignFarMonth();
    int AlignNearMonth();
    int UpdateSpreadKey();
    int CreateSpreadKey(const CString& strID1, const CString& strID2, CStockKey** ppKey);
    int SelectComboItem(CString strID1, CString strID2);
    // Each month list shows its leg's side after the selected month.
    void ShowLegSides();
    void SetSpreadSide(NX_BS eBS);
    NX_BS GetSpreadSide() const { return m_eSpreadBS; }
    CString GetLegID(int nLeg) const { return nLeg == 0 ? m_strLeg1 : m_strLeg2; }
    CStockKey* GetSpreadKey() const { return m_pStockKey[0]; }

    CComboBox m_cbProduct;
    CFutureSelectCombox m_cbMonth;
    CFutureSelectCombox m_cbMonth2;
    CComboBox m_cbCond;
    CComboBox m_cbOffset;
    CXTButton m_btnSingle;
    CXTButton m_btnCombo;
    CXTButton m_btnMarketSend;
    CXTButton m_btnKind[3];  // 720 limit, 724 market, 728 range market
    CRegularGrid m_gridMargin;
    CButton m_chkFollow;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnProductChange();
    afx_msg void OnMonthChange();
    afx_msg void OnMonth2Change();
    afx_msg void OnCondChange();
    afx_msg void OnOffsetChange();
    afx_msg void OnBtnSpreadBuy();
    afx_msg void OnBtnSpreadSell();
    afx_msg void OnBtnSingle();
    afx_msg void OnBtnCombo();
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
    void InitMarginGrid();
    void ClearPrice();
    // The market or range-market kind: its caption, IOC for ROD, the margin.
    void TakeMarketKind(int nKind);
    int FillMonthList(CFutureSelectCombox& list, int bFar, CString strID);
    CStrikeMonth* GetSelectedProduct() const;
    const CSymbolInfoFutOpt* GetSelectedContract(const CFutureSelectCombox& list) const;
    int ContractIndex(const CStrikeMonth* product, const CSymbolInfoFutOpt* rec) const;
    int SelectCond(NX_COND eCond);
    NX_COND GetCond() const;
    int GetOffset() const;
    int Fail(LPCSTR tag, UINT nMsg, const CString& strText, UINT nFocus);

    NX_BS m_eSpreadBS = NX_BS('S');
    CString m_strLeg1, m_strLeg2;
    int m_nSwitchState = 0;
    // The records behind the month entries, kept alive while they are listed.
    std::vector<std::shared_ptr<const CSymbolInfoFutOpt>> m_held;
    unsigned m_nTreeGeneration = 0;
};
