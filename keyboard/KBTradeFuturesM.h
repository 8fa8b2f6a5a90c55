// CKBTradeFuturesM: the keyboard panel of futures spreads (deal 6): one order
// that trades two months of one futures product against each other. It keeps
// the futures panel's fields, codes, tips, quotes and hand-over, with two-part
// B/S, product, month and lots fields: the month field holds the first (near)
// and the second (far) month, kept in that order; the side typed is the first
// month's, the order's side is the second month's (the exchange's side of a
// calendar spread), and the key quotes the spread symbol of the two months.
// Type code "1" hands the form back to the futures panel.
#pragma once

#include "keyboard/KBTradeFutures.h"

class CKBTradeFuturesM : public CKBTradeFutures {
    DECLARE_DYNCREATE(CKBTradeFuturesM)
public:
    int Order2UI_default(COrder* pOrder, int nArg, DWORD dwArg) override;
    int Order2UI_ID(COrder* pOrder, int nArg, DWORD dwArg) override;
    NX_BS GetUiBS() override;
    void LayoutFields() override { LayoutRow(3, 6, 79, 78); }

    int InitFields() override;
    void ClearPrice() override;
    void OnOrderKindChanged(CString strOld, CString strNew) override;
    int FocusField(UINT nID) override;
    int UI2Order(COrder* pOrder) override;

    void OnFieldChanged(UINT nID, CString strOld, CString strNew) override;
    BOOL OnSubFieldChanged(UINT nID, CString strOld, CString strNew) override;

    // Chooses the product and both months of a spread order's two legs; shows
    // "無效的商品" and answers 0 when no product holds the first leg before the second.
    BOOL SelectSpreadMonths(const CString& strFirstID, const CString& strSecondID);
    // "B" or "S" for a side code, or the other side when bOpposite; empty for any other text.
    static CString GetSideText(const CString& strSide, BOOL bOpposite);

    CKBTradeCtrlText* BSField() const override { return m_pCtrlSpreadBS; }
    CKBTradeCtrlTypedCombo* ProductField() const override { return m_pCtrlSpreadProduct; }
    CKBTradeCtrlTypedCombo* MonthField() const override { return m_pCtrlSpreadMonth; }
    CKBTradeCtrlText* VolumeField() const override { return m_pCtrlSpreadVolume; }
    CKBTradeCtrlDoubleText* SpreadBSField() const { return m_pCtrlSpreadBS; }
    CKBTradeCtrlDoubleTypedCombo* SpreadProductField() const { return m_pCtrlSpreadProduct; }
    CKBTradeCtrlDoubleTypedCombo* SpreadMonthField() const { return m_pCtrlSpreadMonth; }
    CKBTradeCtrlDoubleText* SpreadVolumeField() const { return m_pCtrlSpreadVolume; }

protected:
    CKBTradeCtrlDoubleText* m_pCtrlSpreadBS = nullptr;
    CKBTradeCtrlDoubleTypedCombo* m_pCtrlSpreadProduct = nullptr;
    CKBTradeCtrlDoubleTypedCombo* m_pCtrlSpreadMonth = nullptr;
    CKBTradeCtrlDoubleText* m_pCtrlSpreadVolume = nullptr;
    int m_bKeepMonths = 1;

    BOOL CreateLegFields() override;
    BOOL SetupLegFields() override;
    void ClearLegFields() override;
    // Without a product both months go (notifying); true then.
    bool NoMonthsWithoutProduct();

    void OnBSChanged(const CString& strOld, const CString& strNew);
    void UpdateBSColors(const CString& strFirst, const CString& strSecond);
    void OnVolumeChanged(const CString& strOld, const CString& strNew);
    void OnProductChanged(const CString& strOld, const CString& strNew);
    void FillFirstMonthList(int bFill);
    void FillSecondMonthList(int bFill);
    void OnMonthChanged(const CString& strOld, const CString& strNew);
    void OnFirstMonthChanged();
    void OnSecondMonthChanged();
    void KeepSecondAfterFirst();
    void KeepFirstBeforeSecond();
    int SetSpreadSymbol();
    // The month copies of the first and second parts' choices (null for none).
    const markets::FuturesMonth* FirstMonth() const;
    const markets::FuturesMonth* SecondMonth() const;
};
