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

#include "mini/MiniTradeBase.h"
#include "mini/MiniTradeInfo.h"

#include "markets/OptionMStatic.h"
#include "markets/SelectEdit.h"
#include "markets/TradeBarAgent.h"
#include "orderbar/TwoStateBtn.h"
#include "rivu/RegularGrid.h"
#include "xtp/XtpButton.h"

class CMiniHVRTradeOption : public CMiniTradeBase, public CSelectEdit, public CTradeBarAgent {
    DECLARE_DYNCREATE(CMiniHVRTradeOption)
public:
    enum { IDD = 50633 };
    enum : UINT {
        IDC_PRODUCT_BTN = 740, IDC_PRODUCT = 651, IDC_COND = 673, IDC_OFFSET = 676, IDC_KIND_MARKET = 742,
        IDC_KIND_LIMIT = 743, IDC_KIND_RANGE = 744, IDC_EST_LABEL = 660, IDC_EST_GRID = 661, IDC_FOLLOW = 739,
    };

    CMiniHVRTradeOption();
    ~CMiniHVRTradeOption() override;

    // ---- the base's slots ----
    void EnableDeal(CString strTSID, int bFill) override;
    CStockKey* GetStockKey(int nLeg) override;
    int AccountChange(AccInfo* pAcc) override;
    int SyncMyID() override;
    NX_BS GetBuySell() override;
    int Order2UI_default(COrder* pOrder, DWORD dwFlags) override;
    int Order2UI_ID(COrder* pOrder, DWORD dwFlags) override;
    int Order2UI_BSID(COrder* pOrder, DWORD dwFlags) override;
    void SetBuySell(NX_BS eBS) override;
    int m_ctrlSelQGetValueTextIsEmpty() override;
    void m_ctrlSelQSetValue(double value) override;
    void m_ctrlSelQSetValueText(LPCSTR text) override;

    // ---- the window's own, in slot order ----
    // 2 after an order was handed on, 1 the clear button and the set-up.
    virtual void ResetInput(int nMode);
    // Fills and checks the order: 1 when it may be sent, 0 after a refusal was shown.
    virtual int UI2Order(COrder* pOrder);
    virtual int NotifyProductChange();

    // ---- CSelectEdit and CTradeBarAgent ----
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableIndex(double value) override;
    BOOL IsSupportAccType(int nAccType) override;

    // ---- the option and its underlying ----
    void SetProduct(CString strSymbol);  // an empty id clears the option
    void ResetForProduct();
    void KeyUnderlying();
    void OnBtnProduct();
    CStockKey* GetOptionKey() const { return m_pOptionKey; }
    CStockKey* GetUnderlyingKey() const { return m_pUnderlying; }

    // ---- price kinds, lists, estimate ----
    void SetPriceKind(int nPT);
    void OnBtnLimit();
    void OnBtnMarket();
    void OnBtnRangeMarket();
    void FillCondList();
    void FillOffsetList();
    int GetNextCond();
    void SelectCond(int nCond);
    void SelectOffset(int nOffset);
    void ReadOptions();
    void RefreshOptions();
    void ClearForm(int nMode);
    void ClearAfterSend();
    void UpdateEstimate();
    void UpdateEstimateLabel();
    void OnBtnBuy();
    void OnBtnSell();
    void OnBtnOrder();

    CMiniTradeInfo m_info;  // price type, condition and open/close of the form
    CComboBox m_cbAccount;
    CComboBox m_cbCond;
    CComboBox m_cbOffset;
    COptionMStatic m_stcProduct;
    CVXTwoStateBtn m_btnBuy, m_btnSell;
    CXTButton m_btnSend;
    CXTButton m_btnKind[3];  // 743 limit, 742 market, 744 range market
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
    void InitSendButton();
    void InitFonts();
    void InitOptionLists();
    void LayoutForBroker();
    void InitEstimateGrid();
    void SetPriceField(NX_PT ePT);  // SetPriceByKind with the option's trade type and the side
    int KeyedRTPrice() const;

    CStockKey* m_pOptionKey = nullptr;
    CStockKey* m_pUnderlying = nullptr;
    CFont m_fontEdit;
    CFont m_fontSend;
};
