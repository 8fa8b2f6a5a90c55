// The order bar's Taiwan-stock contexts.
//
// CTradeBarStockBoard (command 520, template 544) trades listed stocks in
// board lots or at the fixed closing price: an account, a trade type, cash,
// margin or short sale, a stock, a side, a quantity in lots, a price kind and
// price and a time condition make one stock order, checked field by field and
// handed to the bar (-13, or -14 for the order box). Beside the order it shows
// what the broker says of the stock for the account: margin and short-sale
// ratios and quotas ("eQuota2"), the day-trade short quantity ("eDayTrade"),
// warning marks and an estimated cost.
//
// CTradeBarStockOdd (command 527, template 545) is the same context for odd
// lots: the intraday and after-hours odd-lot trade types, the quantity in
// shares and cash only. It shares the board-lot implementation and overrides
// the operations where the two differ.
#pragma once

#include "orderbar/TradeBarCtxBase.h"

#include "rivu/RegularGrid.h"

class CGenAPIResult;

// Control ids of the stock templates besides the shared ones.
enum TradeBarStockCtrl : UINT {
    IDC_TBS_VOLLABEL = 650,
    IDC_TBS_PRICELABEL = 652,
    IDC_TBS_NAME = 653,
    IDC_TBS_INFO = 660,
    IDC_TBS_TRADETYPE = 671,
    IDC_TBS_INFOCOMBO = 672,
    IDC_TBS_COND = 673,
    IDC_TBS_DAYTRADEQTY = 712,
    IDC_TBS_PK_NOW = 720,  // price kinds 720..724: 現 漲 跌 平 市
    IDC_TBS_PK_UP = 721,
    IDC_TBS_PK_DOWN = 722,
    IDC_TBS_PK_REF = 723,
    IDC_TBS_PK_MARKET = 724,
    IDC_TBS_OT_CASH = 725,  // order types 725..727: 現 資 券
    IDC_TBS_OT_MARGIN = 726,
    IDC_TBS_OT_SHORT = 727,
    IDC_TBS_SELLFIRST = 738,
    IDC_TBS_FOLLOW = 739,
    IDC_TBS_DAYTRADE = 762,
    IDC_TBS_CREDITQUOTA = 787,
};

class CTradeBarStockBoard : public CTradeBarCtxBase {
    DECLARE_DYNCREATE(CTradeBarStockBoard)
public:
    CTradeBarStockBoard();
    ~CTradeBarStockBoard() override;

    // ---- the order ----
    int MakeOrder(COrder* pOrder, int bCheck) override;
    void OnOrderSent(int nCode) override;
    virtual NX_OT GetOrderType(NX_TT eTT);
    int GetPriceKind();
    int GetTradeType();
    virtual void UpdateSellFirst();
    virtual void OnBtnBucket();

    // ---- set-up, lists and events ----
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void ResetInput() override;
    void PickSymbol() override;
    int SymbolChange(CString strSymbol) override;
    void CreateFonts() override;
    int RestoreSwitchState(int nState) override;
    int SaveSwitchState() override { return m_nKeptTT; }
    void SetHostParam(int, int) override {}
    void ApplyDefaultVolume(int nReason, int bForce, int bOnlyIfEmpty) override;
    int GetAccountItemData(int nIndex) override;
    int SetBarMode(int nMode) override;
    int UpdateBucketButton(int bEnable) override;
    int AccAdd(AccInfo* pAcc, int bApplyShared) override;
    void EnableDeal(int bEnable, void* pOrder) override;
    void UnregisterQuotes();

    virtual void FillTradeTypeCombo();
    void FillCondCombo();
    void SetPriceKind(int nIndex);
    void SetOrderType(int nIndex);
    virtual void OnTradeTypeChange();
    virtual int ApplyTradeType(int nTT);
    virtual void OnSymbolEditChange();
    virtual void ShowInfoArea(int bHide);
    // The trade type the form stands for: the selected entry's; without a
    // selection 0 here, 11 in the odd-lot context.
    virtual int CurrentTradeType() { return GetTradeType(); }
    void InitPriceKindButtons();

    // ---- information ----
    void RefreshInfo(int bQuery);
    void ClearInfo();
    void UpdateQuotaButton();
    void UpdateDayTradeButton();
    void ShowEstimate();
    virtual int QueryQuota();
    void QueryDayTrade();
    virtual void ParseQuotaRows(const CString& strReply);
    void ParseDayTradeRows(const CString& strReply);
    void ShowStockMarks(const CStringArray& arrMarks);
    void PadQuotaCells(const CString& strMargin, const CString& strShort, const CString& strQty1,
                       const CString& strQty2);
    void InitInfoGrid();

    // ---- prices, pickers, quote picks ----
    virtual void ShowPriceForKind(UINT nID);
    virtual void SetupPricePicker(int nKept);
    virtual void SetupVolumePicker(int nKept);
    virtual void UpdateVolumeUnit(int nTT);
    int OnQuotePickSymbol(COrder* pOrder, int nFlag, int nParam) override;
    int OnQuotePickPrice(COrder* pOrder, int nFlag, int nParam) override;
    int OnQuotePickVolume(COrder* pOrder, int nFlag, int nParam) override;
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableIndex(double) override { return 0; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- members ----
    CComboBox m_cbTradeType;
    CComboBox m_cbCond;
    CXTButton m_btnPriceKind[5];  // 720..724
    CXTButton m_btnOrderType[3];  // 725..727
    // The theme's bold 16: the bordered 14-unit label holds its height (a
    // 20-pixel name lost its bottom row).
    CColorCtrl<CFontCtrlEx<CStatic, 1, 16>> m_lblName;
    CRegularGrid m_gridInfo;
    CXTButton m_btnCreditQuota;
    CEdit m_editSymbol;
    CBktButton m_btnSellFirst;
    CButton m_btnFollow;
    CXTButton m_btnDayTrade;
    // 4 until a trade type is imposed (RestoreSwitchState): the user picks
    // the session, and a new form starts on the first one offered, as the
    // host's set-up starts its first form. A form the bar makes on a market
    // switch is given nothing, and must not be left without a session (its
    // orders would carry none).
    int m_nKeptTT = 4;
    int m_bKindAvail[5] = {1, 1, 1, 1, 1};
    CString m_strQuotaReply;
    CString m_strText2;
    CString m_strDayTradeReply;
    int m_nQuotaSeq = -1;
    int m_nDayTradeSeq = -1;
    int m_nSeq3 = -1;

protected:
    // Writes the default volume `def` into the volume field when the reason, the
    // settings' clear rules and the field's state call for it (board and odd lot alike).
    void WriteDefaultVolume(int def, int nReason, int bForce, int bOnlyIfEmpty);
    // A fresh volume picker of layout 0 (lots) or 1 (shares) on the volume field.
    void MakeVolumePicker(int nLayout);
    // Connected: the state the deal manager keeps, or, while it keeps none, the
    // active trade service's.
    static bool Connected();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The class text of the log lines.
    virtual const char* LogClass() const { return "CTradeBarStockBoard"; }
    // The trade types that the after-hours rules cover.
    virtual bool IsOddTT(int nTT) const { return nTT == 1; }
    // The market button this context checks at set-up.
    virtual UINT OwnMarket() const { return 520; }
    bool OddContext() const { return IsOddTT(11); }
    void WriteCheckLog(const char* tag, const CString& text);
    int Fail(const char* tag, UINT nMsg, UINT nFocus, const CString* pLog = nullptr, const CString* pText = nullptr);
    CStockKey* Key() const { return m_pStockKey[0]; }
    AccInfo* SelectedAccount();
    bool Checked(const CXTButton& b) const;
    void CheckOnly(CXTButton* buttons, int n, int index);
    void ClearPrice();
    void SetInfoCell(const CString& text, int row, int col);
    CString SymbolID() const;

    void OnBtnPriceKind(UINT nID);
    void OnBtnOrderType(UINT nID);
    void OnBtnBuyStock();
    void OnBtnSellStock();
    LRESULT OnGenAPIResult(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    void OnEditChange();
    void OnInfoComboChange();
    void OnBtnQuota();
    void OnSymbolKillFocus() {}
    void OnCondChange() {}
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class CTradeBarStockOdd : public CTradeBarStockBoard {
    DECLARE_DYNCREATE(CTradeBarStockOdd)
public:
    CTradeBarStockOdd() = default;

    NX_OT GetOrderType(NX_TT eTT) override;
    void UpdateSellFirst() override;
    void ApplyDefaultVolume(int nReason, int bForce, int bOnlyIfEmpty) override;
    void FillTradeTypeCombo() override;
    void OnTradeTypeChange() override;
    void UpdateVolumeUnit(int nTT) override;
    int QueryQuota() override;
    void ShowPriceForKind(UINT nID) override;
    void SetupPricePicker(int nKept) override;
    void SetupVolumePicker(int nKept) override;
    int OnQuotePickSymbol(COrder* pOrder, int nFlag, int nParam) override;
    void ShowInfoArea(int) override { CTradeBarStockBoard::ShowInfoArea(0); }
    void PaintSideMarker(CDC* pDC) override;
    double GetFitPrice(CStockKey* pKey, NX_BS eBS) override;
    BOOL FillData(CVxtPicker* pPicker) override;
    int CurrentTradeType() override;

protected:
    const char* LogClass() const override { return "CTradeBarStockOdd"; }
    bool IsOddTT(int nTT) const override { return nTT == 1 || nTT == 11; }
    UINT OwnMarket() const override { return 527; }
};
