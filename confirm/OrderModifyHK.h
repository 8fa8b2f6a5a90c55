// COrderModifyHK: the overseas-stock change dialog "修改" (template 50555). The
// user enters the order's new total quantity and its new price; the price spin
// steps through the symbol's tick prices. OK checks both against the lot size,
// the filled quantity and the overseas-stock order rules and then writes the
// new total (unit x entry) into nVolUserCancel and the new price into Price.
// The order's symbol is held in the stock manager's key pool while the dialog
// is open.
#pragma once

#include "common/ColorCtrl.h"
#include "order/Order.h"
#include "rivu/NumEdit.h"
#include "rivu/NumSpinCtrl.h"
#include "win/Dialog.h"
#include "xtp/XtpButton.h"

class COrderModifyHK : public CDialog, public CSpinTableProvider {
public:
    enum { IDD = 50555 };
    enum {
        IDC_DATE = 658, IDC_TIME = 652, IDC_ORDERNO = 653, IDC_ORDERNO_LABEL = 665,
        IDC_VOL = 654, IDC_VOL_LABEL = 660, IDC_MATCH = 655, IDC_MATCH_LABEL = 661,
        IDC_OLD_PRICE = 656, IDC_OLD_PRICE_LABEL = 662, IDC_VOL_ENTRY_LABEL = 657, IDC_PRICE_ENTRY_LABEL = 663,
        IDC_VOL_ENTRY = 710, IDC_PRICE_ENTRY = 711,
    };

    COrderModifyHK(COrder* pOrder, CWnd* pParent);
    ~COrderModifyHK() override;

    void SetCreditType(int nType) { m_nCreditType = nType; }

    CString GetPriceTextNew(CString strSymbol, int nVol, int nUnit, CString strUnit, CString strCond, CString strOffset);
    CString GetPriceText(CString strSymbol, int nVol, int nUnit, CString strUnit, CString strCond, CString strOffset);

    // The price spin: the price nSteps ticks away (0: the nearest tick).
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableIndex(double value) override;
    int GetTableDecimals(unsigned long userData) override;
    int PriceDecimals() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int InitOrderInfo();
    void LayoutPreOrder();
    void MoveSpinBtn(int nEditId);
    void MoveSpinBtn2(int nEditId);
    void ReleaseKey();
    bool IsPreOrder() const;

    COrder* m_pOrder = nullptr;
    int m_nCreditType = 1;
    int m_nUnit = 1;
    bool m_bPooled = false;

    CColorCtrl<CFontCtrlEx<CStatic, 1, 24>> m_stcTitle;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 18>> m_stcVolEntry;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 18>> m_stcPriceEntry;
    CNumEdit m_editVol;
    CNumSpinCtrl m_spinVol;
    CNumEdit m_editPrice;
    CNumSpinCtrl m_spinPrice;
    CXTButton m_btnOK;
    CXTButton m_btnCancel;
};
