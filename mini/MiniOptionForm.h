// CMiniOptionForm: what the compact options window and the compact
// option-strategy window share beyond the base of every compact window: the
// account list, the condition and open/close lists with the form's order
// options, the send button, the estimate's caption and grid, the hidden
// "follow the price" check box, the set-up of the fields, the send, the keys,
// the painted form and the notices of the sub-panels and select controls.
// Each window adds its instrument (one option, or two legs), its price kinds
// and its order build.
#pragma once

#include "mini/MiniTradeBase.h"
#include "mini/MiniTradeInfo.h"

#include "markets/SelectEdit.h"
#include "markets/TradeBarAgent.h"
#include "rivu/RegularGrid.h"
#include "xtp/XtpButton.h"

class CMiniOptionForm : public CMiniTradeBase, public CSelectEdit, public CTradeBarAgent {
    DECLARE_DYNAMIC(CMiniOptionForm)
public:
    enum : UINT { IDC_COND = 673, IDC_OFFSET = 676, IDC_FOLLOW = 739 };

    // The window's TRADE_TYPE and the ids of its estimate's caption and grid.
    CMiniOptionForm(TRADE_TYPE eType, UINT nEstLabel, UINT nEstGrid);
    ~CMiniOptionForm() override;

    // ---- the base's slots, as both windows have them ----
    void EnableDeal(CString strTSID, int bFill) override;
    int AccountChange(AccInfo* pAcc) override;
    int m_ctrlSelQGetValueTextIsEmpty() override;
    void m_ctrlSelQSetValue(double value) override;
    void m_ctrlSelQSetValueText(LPCSTR text) override;

    // ---- each window's own, in slot order ----
    // 2 after an order was handed on, 1 the clear button and the set-up.
    virtual void ResetInput(int nMode) = 0;
    // Fills and checks the order: 1 when it may be sent, 0 after a refusal was shown.
    virtual int UI2Order(COrder* pOrder) = 0;
    virtual int NotifyProductChange() = 0;
    virtual void UpdateEstimate() = 0;
    virtual void SetPriceKind(int nPT) = 0;

    // ---- CSelectEdit and CTradeBarAgent ----
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableIndex(double value) override;
    BOOL IsSupportAccType(int nAccType) override;

    // ---- the lists and the form's order options ----
    // Selects the entry of the condition; without one, the first entry, and the form takes its condition.
    void SelectCond(int nCond);
    void SelectOffset(int nOffset);
    // The form's condition and open/close from the lists; then the estimate.
    void ReadOptions();
    void OnBtnOrder();

    CMiniTradeInfo m_info;  // price type, condition and open/close of the form
    CComboBox m_cbAccount;
    CComboBox m_cbCond;
    CComboBox m_cbOffset;
    CXTButton m_btnSend;
    CStatic m_lblEstimate;
    CRegularGrid m_gridEstimate;
    CButton m_chkFollow;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnAccountSelChange();
    afx_msg void OnOptionSelChange();
    afx_msg void OnBtnClear();
    afx_msg LRESULT OnSubPanelNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Typing in the price field chose the limit kind.
    virtual void OnPriceTyped();

    // Binds the control of the id when the template holds it and it is not bound yet.
    void Bind(CDataExchange* pDX, UINT nID, CWnd& ctrl);
    // Set-up: the send button by side with its bold font, the larger edit fonts, the quote button.
    void InitSendAndFonts();
    // The two fields for the trade type; the default quantity already written stays.
    void InitFields(NX_TT eTT);
    // The send button widened to the clear button, the simulation badge, the estimate grid,
    // the quantity field's notices, the hidden check box.
    void FinishSetUp();
    // The refusal of an order build, logged under the window's class name when tagged.
    int Fail(LPCSTR tag, UINT nMsg, const CString& strText, CWnd* pFocus);
    // The side, the trade type and the form's order options into an order (BS, TT, OT 0, Cond, PT, both offsets).
    void FillOrderOptions(COrder* pOrder, NX_TT eTT);
    // The estimate's text in the grid (empty for a close), and the caption by the side.
    void ShowEstimate(double dEstimate);
    void ShowEstimateCaption(int nSide);

    UINT m_nEstLabel;
    UINT m_nEstGrid;
    CFont m_fontEdit;
    CFont m_fontSend;
};
