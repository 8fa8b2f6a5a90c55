// CMiniHVRTradeFutureM: the compact order window for Taiwan futures spreads
// (TRADE_TYPE 2, template 50632). The user picks a spread (two months of one
// product and the spread's side) in the symbol search, a side, lots, a price
// kind and the spread price, a condition and open or close, and sends: the
// window builds one COrder of deal type 6 with both legs (buying the spread
// sells the near month and buys the far month), checks it and hands it to
// its notify window with -1. The order options work as in the futures
// window; the two leg labels show each leg's contract and side.
//
// The legs and the spread's key stand or fall together: a pair of months for
// which no key can be made, and every clear, leave the window without legs,
// so that no order goes out with one spread's legs and another's quotes.
#pragma once

#include "mini/MiniHVRFutForm.h"

class CMiniHVRTradeFutureM : public CMiniHVRFutForm {
    DECLARE_DYNCREATE(CMiniHVRTradeFutureM)
public:
    CMiniHVRTradeFutureM();
    CMiniHVRTradeFutureM(UINT nIDTemplate, CWnd* pParentWnd);
    ~CMiniHVRTradeFutureM() override;

    enum : UINT { IDC_PRODUCT = 740, IDC_LEG2 = 654 };

    // ---- the base's slots ----
    int SyncMyID() override;
    void ResetDefaultBS(int nMode, int bKeepPressed) override;
    int Order2UI_default(COrder* pOrder, DWORD dwFlags) override;
    int Order2UI_ID(COrder* pOrder, DWORD dwFlags) override;
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;

    // ---- the window's own ----
    void ResetInput(int nMode) override;
    int UI2Order(COrder* pOrder) override;
    int NotifyProductChange() override;
    // The partial order of the product-change notice; 0 (shown) without both legs.
    int FillProductOrder(COrder* pOrder);
    void FillOffsetList() override;
    void UpdateMargin() override;
    NX_TT PriceTradeType() const override { return NX_TT_FUTURE_M; }
    NX_DEAL OptionDeal() const override { return NX_DEAL_FUTURE_M; }

    void OnBtnProduct();
    // Takes two legs with their names and keys their spread: 1 with a key. A
    // pair without a key leaves the window without legs, key and price.
    int KeySpread(const CString& strID1, const CString& strName1, const CString& strID2, const CString& strName2);
    void ResetForProduct();
    void ShowLegSides(NX_BS eSide);
    CString GetLegID(int nLeg) const { return nLeg == 0 ? m_strLeg1 : m_strLeg2; }

    COptionMStatic m_lblLeg2;  // 654

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitLabels() override;
    int MarginFontExtra() const override { return 0; }
    void ShowSideColor(NX_BS eBS) override;
    void OnSideChosen(NX_BS eBS) override { ShowLegSides(eBS); }
    // Whether the window's key is the spread of the two legs (by its legs, or
    // by the spread's id in either of its forms).
    BOOL IsShownSpread(const CString& strID1, const CString& strID2) const;
    // Forgets the legs and the key, and empties both labels.
    void ClearSpread();
    // The names of two leg ids from pooled keys; FALSE when a key is missing.
    BOOL LegNames(const CString& strID1, const CString& strID2, CString& strName1, CString& strName2);

    DECLARE_MESSAGE_MAP()

    CString m_strLeg1, m_strLeg2;    // near and far month ids
    CString m_strName1, m_strName2;  // their display names
    NX_BS m_eLabelSide = static_cast<NX_BS>('N');
};
