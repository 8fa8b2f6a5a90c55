// The compact order windows of Taiwan-listed stocks.
//
// CMiniHVRTradeStockBoard (TRADE_TYPE 0, template 50637) fills one stock order:
// an account, a symbol, a session (board lot or fixed price; the odd-lot
// session only through an order the host shows), cash, margin or short sale
// with the day-trade sell-first box, a side, a quantity in lots, a price with
// five one-click price kinds and a time condition. Send checks the form field
// by field and hands the order to the notify window (-1); every symbol change
// tells the host the product (-3) and the quote windows the symbol (-18).
// Below the fields an information grid shows what the broker says of the
// stock for the account ("eQuota2", marks, day-trade permission) and the
// estimated cost; a sale in cash or short shows the day-trade short quantity
// ("eDayTrade").
//
// The window keeps no field for its session, credit type or price kind: they
// are the check states of their buttons, and every path that changes one runs
// the dependent updates itself.
//
// CMiniHVRTradeStockOdd (TRADE_TYPE 7, template 50638) is the same window for
// odd lots: the intraday (11, when the trade service allows it) and
// after-hours (1) sessions, the quantity in shares, cash and limit prices
// only, a light-yellow background with the intraday picture. It overrides the
// hooks where the two differ.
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

class CGenAPIResult;

// Control ids of the stock templates besides the shared ones.
enum MiniStockCtrl : UINT {
    IDC_MS_UNIT = 650,
    IDC_MS_NAME = 651,
    IDC_MS_PRICELABEL = 652,
    IDC_MS_INFO = 660,
    IDC_MS_COND = 671,
    IDC_MS_DAYTRADEQTY = 712,
    IDC_MS_SELLFIRST = 738,
    IDC_MS_FOLLOW = 739,
    IDC_MS_SEARCH = 740,
    IDC_MS_PK_LIMITUP = 742,
    IDC_MS_PK_LIMITDOWN = 743,
    IDC_MS_PK_NOW = 744,
    IDC_MS_PK_REF = 746,
    IDC_MS_PK_MARKET = 747,
    IDC_MS_CASH = 748,
    IDC_MS_MARGIN = 749,
    IDC_MS_SHORT = 750,
    IDC_MS_BOARDLOT = 752,
    IDC_MS_ODDLOT = 753,
    IDC_MS_FIXED = 754,
    IDC_MS_DAYTRADE = 762,
    IDC_MS_CALENDAR = 779,
    IDC_MS_QUOTA = 780,
};

class CMiniHVRTradeStockBoard : public CMiniTradeBase, public CSelectEdit, public CTradeBarAgent {
    DECLARE_DYNCREATE(CMiniHVRTradeStockBoard)
public:
    CMiniHVRTradeStockBoard();
    CMiniHVRTradeStockBoard(UINT nIDTemplate, CWnd* pParent);
    ~CMiniHVRTradeStockBoard() override;

    // ---- the base's operations ----
    void EnableDeal(CString strTSID, int bFill) override;
    CStockKey* GetStockKey(int nLeg) override { return nLeg == 0 ? m_pStockKey : nullptr; }
    int AccountChange(AccInfo* pAcc) override;
    int SyncMyID() override;
    void ResetDefaultVol(int nMode, int bForce, int bOnlyIfEmpty) override;
    NX_BS GetBuySell() override;
    int Order2UI_default(COrder* pOrder, DWORD dwFlags) override;
    int Order2UI_ID(COrder* pOrder, DWORD dwFlags) override;
    int Order2UI_BSID(COrder*, DWORD) override { return 0; }
    void SetBuySell(NX_BS eBS) override;
    int m_ctrlSelQGetValueTextIsEmpty() override;
    void m_ctrlSelQSetValue(double value) override;
    void m_ctrlSelQSetValueText(LPCSTR text) override;
    // mode 1 cleared or opened, 2 after an order was handed on, 4 the trade service changed.
    virtual void ResetInput(int nMode);
    virtual int NotifyProductChange();

    // CSelectEdit and CTradeBarAgent
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableIndex(double) override { return 0; }
    // Lots and shares are whole: the quantity spin shows no decimals.
    int GetTableDecimals(unsigned long userData) override
    {
        auto* ctrl = reinterpret_cast<CWnd*>(static_cast<uintptr_t>(userData));
        return GetSelectCtrlType(ctrl) == 1 ? 0 : CSelectEdit::GetTableDecimals(userData);
    }
    BOOL IsSupportAccType(int nAccType) override { return nAccType == 0 || nAccType == 1 || nAccType == 4; }

    // ---- session, credit type, price kind: the check states of their buttons ----
    NX_TT GetTT();
    void SetTT(NX_TT eTT);
    NX_OT GetOT(NX_TT eTT);
    void SetOT(NX_OT eOT);
    NX_PT GetPT();
    void SetPT(NX_PT ePT);
    void UpdateSessionControls(AccInfo* pUnused = nullptr);
    virtual void UpdateUnitLabel(NX_TT eTT);
    virtual void UpdateSellFirst();
    void UpdateDayTradeShort();
    void Refresh();      // sell first, day-trade short, the grid without a stock, the estimate
    void SideRefresh();  // the estimate first

    // ---- the order ----
    BOOL UI2Order(COrder* pOrder);
    BOOL UI2PartialOrder(COrder* pOrder);
    void OnSend();

    // ---- symbol, accounts, resets ----
    BOOL SetStockKey(const CString& strID);
    void OnSymbolChange();
    void ClearEntry();
    void OnAccountSelChange();
    void OnSearch();
    void OnCalendar();
    void OnQuotaAmount();
    void ResetForm(int nMode);
    void ResetAfterOrder();
    void FillCondList();

    // ---- information grid ----
    void InitInfoGrid();
    void RefreshInfo(int bQuery);
    void ClearInfo();
    int QueryQuota();
    void QueryDayTrade();
    int OnGenAPIResult(CGenAPIResult* pResult);
    void ParseQuotaReply(const CString& strReply);
    void ParseDayTradeReply(const CString& strReply);
    void ShowStockMarks(const CStringArray& arrMarks);
    void ShowCreditLines(const CString& strRatio1, const CString& strRatio2, const CString& strQuota1,
                         const CString& strQuota2);
    void UpdateEstimate();
    // A cell of the grid: (0, 0) and (0, 1) the margin and short-sale lines,
    // (1, 0) the credit marks, (1, 1) the stock's marks, (2, 0) the day-trade
    // permission, (2, 1) the estimate.
    void SetInfoCell(int nRow, int nCol, const CString& strText);
    CString GetInfoCell(int nRow, int nCol) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- members ----
    CComboBox m_cbAccount;
    CComboBox m_cbCond;
    COptionMStatic m_stcName;
    // The unit and price labels are 17 dialog units wide: in the dialog's
    // 13-pixel font their two characters ("張數", "股數", "價格") take one
    // pixel more than that, and the second wrapped out of sight. They take
    // the theme's regular 12-pixel label font, in which both show.
    CColorCtrl<CFontCtrlEx<CStatic, 0, 12>> m_stcUnit;
    CEdit m_editSymbol;
    CColorCtrl<CFontCtrlEx<CStatic, 0, 12>> m_stcPrice;
    CXTButton m_btnSearch;
    CXTButton m_btnSend;
    CVXTwoStateBtn m_btnBuy;
    CVXTwoStateBtn m_btnSell;
    CXTButton m_btnPriceNow;
    CXTButton m_btnLimitUp;
    CXTButton m_btnLimitDown;
    CXTButton m_btnQuote;
    CXTButton m_btnRefPrice;
    CXTButton m_btnClear;
    CXTButton m_btnCash, m_btnMargin, m_btnShort;
    CXTButton m_btnBoardLot, m_btnOddLot, m_btnFixed;
    CStockKey* m_pStockKey = nullptr;  // owned
    CXTButton m_btnMarket;
    CFont m_font;
    CRegularGrid m_gridInfo;
    CColorCtrl<CButton> m_chkSellFirst;
    CColorCtrl<CButton> m_chkFollowPrice;
    CXTButton m_btnDayTradeShort;
    CEdit m_editDayTradeShort;
    CXTButton m_btnCalendar;
    CXTButton m_btnQuota;
    int m_nQuotaSeq = -1;  // no request takes -1
    int m_nQuerySeq = -1;
    CString m_strQuotaText, m_strInfo2, m_strDayTradeText;
    CMiniTradeInfo m_tradeInfo;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // ---- where the odd-lot window differs ----
    virtual const char* LogClass() const { return "CMiniHVRTradeStockBoard"; }
    // The sessions whose rules are the odd lots': cash only, no market price, one condition.
    virtual bool IsOddSession(int nTT) const { return nTT == 1; }
    // The session a reset returns to.
    virtual NX_TT DefaultSession() { return NX_TT(0); }
    virtual NX_TT SessionOfButton(UINT nID) { return NX_TT(nID == IDC_MS_BOARDLOT ? 0 : nID == IDC_MS_ODDLOT ? 1 : 2); }
    // The session a request for a session gives.
    virtual NX_TT AcceptedSession(NX_TT eTT) { return eTT; }
    // The sessions that set the buttons; a session of the order record only in the odd-lot window.
    virtual bool IsShownSession(int nTT) const { return nTT == 0 || nTT == 1 || nTT == 2; }
    virtual void RecordSession(NX_TT) {}
    virtual void AfterSessionClick() {}
    virtual COLORREF NameBackColor(NX_BS eBS) { return GetSideBackColor(eBS); }
    virtual CString PermissionText();
    virtual bool BadgeFollowsSymbol() const { return true; }
    virtual bool KeepsSellFirstCheck() const;
    // The default quantity of the session shown (shares in the odd-lot sessions).
    virtual int DefaultQuantity();
    virtual void OnOpened() {}

    bool Checked(const CXTButton& b) const;
    AccInfo* SelectedAccount();
    // The credit type the buttons stand for, cash where the selected account trades no credit.
    NX_OT CreditTypeForAccount();
    void CheckPriceKind(UINT nID);
    void FocusSelect(CVxtSelectCtrl& ctrl);
    int Refuse(const char* tag, const CString& text, UINT nFocus);
    void SetNameText(const CString& text, NX_BS eBS);
    void InitSendButton();
    void ApplySendColors(NX_BS eBS);
    void InitFonts();
    void InitLayout();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnPriceKind(UINT nID);
    afx_msg void OnBuy();
    afx_msg void OnSell();
    afx_msg void OnCredit(UINT nID);
    afx_msg void OnSession(UINT nID);
    afx_msg void OnClear() { ResetInput(1); }
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTradeResult(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CFont m_fontSend;
    int m_nSymbolDepth = 0;  // symbol changes running, the outer one included
};

class CMiniHVRTradeStockOdd : public CMiniHVRTradeStockBoard {
    DECLARE_DYNCREATE(CMiniHVRTradeStockOdd)
public:
    CMiniHVRTradeStockOdd();

    void UpdateUnitLabel(NX_TT eTT) override;
    void UpdateSellFirst() override;
    void FillFormColor(CDC* pDC, CRect rc) override;
    BOOL FillData(CVxtPicker* pPicker) override;
    void SetBuySell(NX_BS eBS) override;
    // Whether the trade service offers the intraday odd-lot session.
    static bool IntradayAllowed();

protected:
    const char* LogClass() const override { return "CMiniHVRTradeStockOdd"; }
    bool IsOddSession(int nTT) const override { return nTT == 1 || nTT == 11; }
    NX_TT DefaultSession() override { return NX_TT(IntradayAllowed() ? 11 : 1); }
    NX_TT SessionOfButton(UINT nID) override { return NX_TT(nID == IDC_MS_BOARDLOT ? 11 : nID == IDC_MS_ODDLOT ? 1 : 2); }
    NX_TT AcceptedSession(NX_TT eTT) override;
    bool IsShownSession(int nTT) const override { return nTT == 0 || nTT == 1 || nTT == 11 || nTT == 2; }
    void RecordSession(NX_TT eTT) override { m_tradeInfo.m_nTradeType = eTT; }
    void AfterSessionClick() override;
    COLORREF NameBackColor(NX_BS) override;
    CString PermissionText() override { return CString(); }
    bool BadgeFollowsSymbol() const override { return false; }
    int DefaultQuantity() override;
    void OnOpened() override;
};
