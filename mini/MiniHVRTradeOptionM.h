// CMiniHVRTradeOptionM: the compact order window for two-leg option
// strategies (TRADE_TYPE 4, template 50634). The user picks an account, a
// strategy and its two legs in the option combination picker, lots, the price
// kind (limit "現價" or market "市價") with the net price, IOC or FOK and open
// or close, and presses the send button: the window builds one COrder of deal
// type 3 that carries both legs (ID and ID2, their sides in Holding0 and
// Holding5, trade type 8), checks it and hands it to its notify window (-1).
// Beside the form stands the margin or premium estimate of the strategy.
//
// The strategy's side is the combination's: it colours the send button and
// goes into the order's BS. The net price, the zero-price rule, the legs'
// sides of an order put into the form, the lists, the clears and the
// estimate's text are the option market's rules (markets/).
#pragma once

#include "mini/MiniTradeBase.h"
#include "mini/MiniTradeInfo.h"

#include "markets/OptionMStatic.h"
#include "markets/SelectEdit.h"
#include "markets/TradeBarAgent.h"
#include "rivu/RegularGrid.h"
#include "xtp/XtpButton.h"

class CStrategyObj;
class CSymbolInfoFutOpt;

class CMiniHVRTradeOptionM : public CMiniTradeBase, public CSelectEdit, public CTradeBarAgent {
    DECLARE_DYNCREATE(CMiniHVRTradeOptionM)
public:
    enum { IDD = 50634 };
    enum : UINT {
        IDC_STRATEGY_BTN = 740, IDC_LEG1 = 651, IDC_LEG2 = 654, IDC_OFFSET = 676, IDC_COND = 673,
        IDC_KIND_MARKET = 742, IDC_KIND_LIMIT = 743, IDC_EST_LABEL = 662, IDC_EST_GRID = 663, IDC_FOLLOW = 739,
    };

    CMiniHVRTradeOptionM();
    ~CMiniHVRTradeOptionM() override;

    // ---- the base's slots ----
    void EnableDeal(CString strTSID, int bFill) override;
    CStockKey* GetStockKey(int nLeg) override;
    int AccountChange(AccInfo* pAcc) override;
    NX_BS GetBuySell() override;
    int Order2UI_default(COrder* pOrder, DWORD dwFlags) override;
    int Order2UI_ID(COrder* pOrder, DWORD dwFlags) override;
    int Order2UI_BSID(COrder* pOrder, DWORD dwFlags) override;
    void SetBuySell(NX_BS eBS) override;
    int m_ctrlSelQGetValueTextIsEmpty() override;
    void m_ctrlSelQSetValue(double value) override;
    void m_ctrlSelQSetValueText(LPCSTR text) override;

    // ---- the window's own, in slot order ----
    virtual void ResetInput(int nMode);
    virtual int UI2Order(COrder* pOrder);
    virtual int NotifyProductChange();

    // ---- CSelectEdit and CTradeBarAgent ----
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableIndex(double value) override;
    BOOL IsSupportAccType(int nAccType) override;

    // ---- strategy and legs ----
    void OnBtnStrategy();
    // Keys both legs (nothing is re-keyed when the keys already carry the two ids); null: no legs.
    void SetLegs(CSymbolInfoFutOpt* pLeg1, CSymbolInfoFutOpt* pLeg2);
    // The window's take-over of a two-leg order: the account, the legs and their sides, the strategy.
    int ApplyOrderLegs(COrder* pOrder);
    void RefreshUnderlying();
    CStockKey* GetLegKey(int n) const { return m_pLegKey[n ? 1 : 0]; }
    CStockKey* GetUnderlyingKey() const { return m_pUnderlying; }
    CStrategyObj* GetStrategyObj() const { return m_pStrategy; }

    // ---- price kinds, lists, estimate, clears ----
    void SetPriceKind(int nPT);
    void OnBtnLimit();
    void OnBtnMarket();
    void FillCondList();
    void FillOffsetList();
    void SelectCond(int nCond);
    void SelectOffset(int nOffset);
    void ReadOptions();
    void ClearForm(int nMode);
    void ClearAfterSend();
    void ClearFields();
    double EstimateMargin();
    void UpdateEstimate();
    void UpdateEstimateLabel();
    void OnBtnOrder();

    CString m_strCombo;                // the combination's text, the order's Name
    int m_nSide = 'N';                 // the combination's side
    int m_nLegSide[2] = {'N', 'N'};
    CMiniTradeInfo m_info;             // price type, condition and open/close of the form
    CComboBox m_cbAccount;
    CComboBox m_cbCond;
    CComboBox m_cbOffset;
    COptionMStatic m_stcLeg[2];
    CXTButton m_btnSend;
    CXTButton m_btnKind[2];            // 743 limit, 742 market
    CStatic m_lblEstimate;
    CRegularGrid m_gridEstimate;
    CButton m_chkFollow;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnAccountSelChange();
    afx_msg void OnOptionSelChange();
    afx_msg void OnBtnClear();
    afx_msg LRESULT OnSubPanelNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int Fail(LPCSTR tag, UINT nMsg, const CString& strText, CWnd* pFocus);
    void ReleaseLegs();
    void ShowLeg(int n, const CSymbolInfoFutOpt* pLeg);
    void ClearLegLabels();
    // The net price of the legs into the price field; a leg without a quote leaves it empty.
    void PutNetPrice();

    CStockKey* m_pLegKey[2] = {nullptr, nullptr};
    CStockKey* m_pUnderlying = nullptr;
    CStrategyObj* m_pStrategy = nullptr;
    CFont m_fontEdit;
    CFont m_fontSend;
};
