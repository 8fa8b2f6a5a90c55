// COrderModify: the quantity-reduction dialog "改量" for an existing order of
// any market (template 50551). It shows the order's summary with its ordered,
// filled and cancelled quantities and asks how many units to cancel; OK checks
// the number and writes it, in shares or contracts, into nVolUserCancel. The
// host then sends the change (action 2) through the deal manager. An order with
// nothing left to cancel closes the dialog at once (IDCANCEL).
#pragma once

#include "common/ColorCtrl.h"
#include "order/Order.h"
#include "rivu/NumEdit.h"
#include "rivu/NumSpinCtrl.h"
#include "win/Dialog.h"
#include "xtp/XtpButton.h"

class COrderModify : public CDialog {
public:
    enum { IDD = 50551 };
    enum {
        IDC_DATE = 658, IDC_TIME = 652, IDC_ORDERNO = 653, IDC_ORDERNO_LABEL = 665,
        IDC_VOL = 654, IDC_VOL_LABEL = 660, IDC_MATCH = 655, IDC_MATCH_LABEL = 661,
        IDC_CANCELLED = 656, IDC_CANCELLED_LABEL = 662, IDC_ENTRY_LABEL = 657, IDC_ENTRY = 710,
    };

    COrderModify(COrder* pOrder, CWnd* pParent);
    ~COrderModify() override;

    void SetCreditType(int nType) { m_nCreditType = nType; }

    // The price line of the dialog's order (quantity, unit, condition and
    // open/close words given); GetPriceText keys on the price type.
    CString GetPriceTextNew(CString strSymbol, int nVol, int nUnit, CString strUnit, CString strCond, CString strOffset);
    CString GetPriceText(CString strSymbol, int nVol, int nUnit, CString strUnit, CString strCond, CString strOffset);

    // The shared price-line rules, also used by the overseas change dialog;
    // hkMarketWord: a stock order without a price shows 漲停 for PT 1 and 跌停 otherwise.
    static CString PriceTextNew(const COrder& order, bool hkMarketWord, const CString& strSymbol, int nVol, int nUnit,
                                const CString& strUnit, const CString& strCond, const CString& strOffset);
    static CString PriceText(const COrder& order, const CString& strSymbol, int nVol, int nUnit,
                             const CString& strUnit, const CString& strCond, const CString& strOffset);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int InitOrderInfo();
    void LayoutPreOrder();
    void MoveSpinBtn(int nEditId);
    bool IsPreOrder() const;

    COrder* m_pOrder = nullptr;
    int m_nCreditType = 1;
    int m_nUnit = 1;
    int m_nMax = 0;

    CColorCtrl<CFontCtrlEx<CStatic, 1, 24>> m_stcTitle;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 16>> m_stcSymbol;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 16>> m_stcPrice;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 18>> m_stcEntry;
    CNumEdit m_editVol;
    CNumSpinCtrl m_spinVol;
    CXTButton m_btnOK;
    CXTButton m_btnCancel;
};
