// CTradeBarOptionM: the order bar's context for option combinations (market 4,
// command 523, template 534). The user chooses a two-leg strategy and its legs
// in the option combination picker, or hands the context a two-leg order (a
// quote pick, the saved form); the context keys both legs and the underlying,
// offers a net price (limit or market), a quantity in lots, IOC or FOK and the
// offset, estimates the margin or premium of the combination and builds one
// COrder of deal type 3 that carries both legs; the base's order road hands it
// to the bar.
#pragma once

#include "orderbar/TradeBarCtxBase.h"

#include "rivu/RegularGrid.h"

class CStrategyObj;
class CStrikeMonth;
struct OptionLegItem;

class CTradeBarOptionM : public CTradeBarCtxBase {
    DECLARE_DYNCREATE(CTradeBarOptionM)
public:
    CTradeBarOptionM();
    ~CTradeBarOptionM() override;

    enum : UINT {
        IDC_STRATEGY = 652, IDC_ORDERTEXT = 653, IDC_LEG1 = 655, IDC_LEG2 = 656, IDC_COND = 672, IDC_OFFSET = 673,
        IDC_EST_LABEL = 660, IDC_EST_GRID = 661, IDC_FOLLOW = 736, IDC_SINGLE = 530, IDC_COMBO = 531,
        IDC_KIND_LIMIT = 720, IDC_KIND_MARKET = 724, IDC_MARKET_SEND = 785,
    };

    // ---- the base's operations, as the combination market does them ----
    void DoPropExchange(CXTPPropExchange* pPX) override;
    int MakeOrder(COrder* pOrder, int bCheck) override;
    void OnOrderSent(int nCode) override;
    void ResetInput() override;
    void FillQuoteGrid(int nReason) override;  // the clear by a code: ClearForm
    void PickSymbol() override;
    int SymbolChange(CString strSymbol) override;
    int SaveSwitchState() override { return 999; }
    int OnQuotePickSymbol(COrder* pOrder, int nFlag, int nParam) override;
    int OnQuotePickPrice(COrder*, int, int) override { return 1; }
    int OnQuotePickVolume(COrder*, int, int) override { return 1; }
    int SetBarMode(int nMode) override;
    void UpdateCalcGrid() override;
    int UpdateBucketButton(int bEnable) override;
    int AccAdd(AccInfo* pAcc, int bApplyShared) override;
    void EnableDeal(int bEnable, void* pOrder) override;
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableIndex(double) override { return 0; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- net price and price kinds ----
    // The net price of the two legs at the best ask of a bought and the best
    // bid of a sold leg: the sum for legs on one side, leg 2 less leg 1
    // otherwise; 0.0 when a key is missing or a leg has no bid or ask.
    double CalcNetPrice(CStockKey* pKey1, CStockKey* pKey2, int nSide1, int nSide2);
    // The same; 0 when there is no net price (a key missing, a leg without
    // its bid or ask).
    static int CalcNetPrice(CStockKey* pKey1, CStockKey* pKey2, int nSide1, int nSide2, double& dNet);
    int GetPriceKind() const;  // 0 limit, 1 market
    void SetPriceKind(int nKind);
    void SelectCondItem(int nCond);
    void OnBtnLimit();
    void OnBtnMarket();
    void OnBtnMarketSend();

    // ---- legs ----
    int ApplyOrderLegs(COrder* pOrder);
    void RefreshUnderlying();
    void UpdateEstimateLabel();
    double EstimateMargin();
    void ClearForm(int nCode);
    // A weekly index options month: group code "TX", product neither "TXO" nor "TXON".
    static int IsWeeklyIndexMonth(const CStrikeMonth* pMonth);
    // Fills the leg's product-code field from its month (weekly index months only).
    static void FillLegProduct(OptionLegItem& leg);

    CStockKey* GetLegKey(int n) const { return m_pStockKey[n ? 1 : 0]; }
    CStockKey* GetUnderlyingKey() const { return m_pUnderlying; }
    CStrategyObj* GetStrategyObj() const { return m_pStrategy; }

    int m_nLegSide[2] = {'N', 'N'};
    CString m_strCombo;          // "product description" of the present combination
    int m_nStrategyID = 49231;   // the strategy last chosen in the picker
    int m_nGroup = 0;            // its outlook group
    CString m_strLegProduct[2];  // the legs' weekly product codes of the last take-over

    CColorCtrl<CStatic> m_lblStrategy;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 15>> m_lblOrderText, m_lblLeg1, m_lblLeg2;
    CComboBox m_cbCond;
    CComboBox m_cbOffset;
    CStatic m_lblEstimate;
    CRegularGrid m_gridEstimate;
    CButton m_chkFollow;
    CXTButton m_btnSingle, m_btnCombo, m_btnMarketSend;
    CXTButton m_btnKind[2];  // 720 limit, 724 market

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnOffsetChange();
    afx_msg void OnCondChange() {}
    afx_msg void OnBtnSingle();
    afx_msg void OnBtnCombo();
    afx_msg void OnBtnBucket();
    afx_msg void OnBtnFollow() {}
    afx_msg LRESULT OnTradeCtxCommand(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    int Fail(LPCSTR tag, UINT nMsg, const CString& strText, UINT nFocus);
    void ClearPrice();
    void ClearLegs();
    void RefreshPrice();  // the price kind's button once more: the net price of the legs
    int KeyLegs(const CString& strID1, const CString& strID2, int bReplaceAll);
    void MakeStrategyObj(int nID);
    int GetCondData() const;
    int GetOffsetData() const;
    bool Following() const;

    CStockKey* m_pUnderlying = nullptr;
    CStrategyObj* m_pStrategy = nullptr;
    int m_bSetupDone = 0;
};
