// COrderModifyTwBase: what the stock and the futures/options change dialogs
// (COrderModifyStock, COrderModifyFutOpt) share beneath them. Both show one
// Taiwan order with a quote-backed price select control (691), a cancel-units
// edit with its spin, a condition list and the two mode buttons of which the
// host's mode is checked and enabled; both refresh their instrument on the data
// service's notices. Each dialog keeps its own template, mode flag, price-kind
// buttons and checks; this class holds the order, its instrument and the
// controls and steps that are the same in both.
#pragma once

#include "common/ColorCtrl.h"
#include "confirm/OrderModifyShared.h"
#include "markets/SelectEdit.h"
#include "order/Order.h"
#include "rivu/NumEdit.h"
#include "rivu/NumSpinCtrl.h"
#include "win/Dialog.h"
#include "xtp/XtpButton.h"

#include <vector>

class COrderModifyTwBase : public CDialog, public CSelectEdit {
public:
    void SetCreditType(int nType) { m_nCreditType = nType; }

    CStockKey* GetStockKey(int nLeg) override { return nLeg == 0 ? m_pStockKey : nullptr; }
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableIndex(double value) override;

protected:
    // The controls whose ids differ between the two templates.
    struct Ids {
        int modeVol, modePrice;
        int date, time, orderNo;
        int cancelVol;
        int ptPrice;
    };
    COrderModifyTwBase(UINT nIDTemplate, COrder* pOrder, CWnd* pParent, COrderModifyShared::Kind kind,
                       NX_DEAL defaultDeal, int& modifyType, const Ids& ids);
    ~COrderModifyTwBase() override;

    // Binds the controls both templates have.
    void DoDataExchange(CDataExchange* pDX) override;

    // The price line, title and instrument, symbol, then the dates and order
    // number; 0 when the dialog does not take the order.
    int InitSummary(CString& strPrice);
    virtual int InitInfo(CString& strPrice) = 0;
    virtual int ChangeStockey() = 0;
    int InitBS();
    int InitProdName();
    // The instrument of the first of the ids the data service knows (kept when
    // the current one already is one of them), then the price select set up.
    int OpenStockKey(const std::vector<CString>& ids);
    // The entry controls: the cancel spin, the conditions, the price kind of
    // the order and the mode's layout.
    void InitInputs();
    virtual void InitVolSpin() = 0;
    void InitComboBox();
    virtual void InitPT() = 0;
    void InitUIType();
    void InitSelectCtrl();
    virtual void ChangeUILayout() = 0;
    virtual void OnPrice() = 0;
    virtual void SetCheckedPT(int nId) = 0;
    void SetCheckedType(int nId);
    void CondSelect(NX_COND eCond);
    NX_COND SelectedCond() const;
    void MoveSpinBtn(int nEditId, CNumSpinCtrl& spin);
    // The caption by mode with the account, then the data notices asked for.
    void OpenDone();
    void FocusPrice();
    // The typed limit price: it must read back as the number the control holds,
    // pass the dialog's own refusals and the rule every order form shares; 1 with
    // the price, else the message shown, focus on the price and 0.
    int ReadLimitPrice(CString& strText, double& dPrice);
    // The typed limit price, then the order at that price through the checks every
    // order form shares for the change eAuth; bAsUserPrice also makes it the
    // order's user price. 1 with the price, else 0 (the message already shown).
    int ReadCheckedLimitPrice(double& dPrice, int eAuth, bool bAsUserPrice);
    // The message of a typed price the dialog refuses; 0 when it may go on.
    virtual UINT PriceRefusal(double dPrice) const = 0;
    // OK's check of the mode shown.
    int CheckModeData();
    virtual int CheckVolDataValid() = 0;
    virtual int CheckPriceDataValid() = 0;

    afx_msg void OnDestroy();
    afx_msg LRESULT OnDatPickerNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCondSelChange();
    DECLARE_MESSAGE_MAP()

    COrder* m_pOrder = nullptr;
    int m_nCreditType = 1;
    int m_nUnit = 1;
    CStockKey* m_pStockKey = nullptr;
    bool m_bNotifyAdded = false;

    CXTButton m_btnModeVol, m_btnModePrice;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 24>> m_stcTitle;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 16>> m_stcSymbol;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 16>> m_stcPrice;
    CNumEdit m_editCancel;
    CNumSpinCtrl m_spinCancel;
    CComboBox m_cbCond;
    CXTButton m_btnOK, m_btnCancel;

private:
    COrderModifyShared::Kind m_kind;
    NX_DEAL m_defaultDeal;
    int& m_modifyType;
    Ids m_ids;
};
