// CKBTradeOptionM: the keyboard panel for two-leg option orders. It is the
// option panel with its leg fields doubled: B/S, C/P, product, month, strike
// and lots show leg 1 in their first part and leg 2 in their second. The user
// types leg 1; the strategy object of the type code (CKBOptMStrategySpread and
// its kin) fills in or restricts leg 2; the panel resolves both legs to
// options, proposes the combined price, and F1 or F12 hands one order carrying
// both legs to the bar. Strategy codes 2 to 6 are served here; code 1 hands the
// form back to the option panel.
#pragma once

#include "keyboard/KBTradeOption.h"

class CKBOptMStrategySpread;

class CKBTradeOptionM : public CKBTradeOption {
    DECLARE_DYNCREATE(CKBTradeOptionM)
public:
    CKBTradeOptionM() = default;
    ~CKBTradeOptionM() override;

    int Order2UI_default(COrder* pOrder, int nArg, DWORD dwFlags) override;
    int Order2UI_ID(COrder* pOrder, int nArg, DWORD dwFlags) override;
    NX_BS GetUiBS() override;
    void ClearBS() override;
    void ClearCallPut() override;
    void ClearProduct() override;
    void ClearMonth() override;
    void ClearStrike() override;
    void ClearVolume() override;
    void ClearPrice() override;
    int UI2Order(COrder* pOrder) override;
    void OnTypeChanged(CString strOld, CString strNew) override;
    void OnBSChanged(CString strOld, CString strNew) override;
    void OnCallPutChanged(CString strOld, CString strNew) override;
    void OnProductChanged(CString strOld, CString strNew) override;
    void OnMonthChanged(CString strOld, CString strNew) override;
    void OnStrikeChanged(CString strOld, CString strNew) override;
    void UpdateCondByPrice(CString strOld, CString strNew) override;
    void OnVolumeChanged(CString strOld, CString strNew) override;
    void InitPriceField() override;
    void InitCondField() override;
    int FindSelectedSymbol() override;
    void ReleaseStockKey() override;
    void UpdateBSColor() override;
    BOOL OnSubFieldChanged(UINT nID, CString strOld, CString strNew) override;

    // Replaces the strategy object by one for the type field's code and resets the form through it.
    void CreateStrategy();
    int FindLeg2Symbol();
    int IsTypeValid();
    int IsBSValid();
    int IsCallPutValid();
    int IsMonthValid();
    int IsStrikeValid();
    // Whether the order puts leg 2 (the call) first: see UI2Order.
    int CallLegFirst();
    int GetSelectedProduct(CStrikeMonth*& pProduct);
    NX_BS GetLeg1BS() const;
    NX_BS GetLeg2BS() const;
    void UpdateLegColors(const CString& strSide1, const CString& strSide2);

    CKBOptMStrategySpread* GetStrategy() const { return m_pStrategy; }
    CStockKey* GetLeg2Key() const { return m_pLeg2Key; }
    int IsComboPriceSet() const { return m_bComboPriceSet; }
    CKBTradeCtrlDoubleText* BSField2() const;
    CKBTradeCtrlDoubleText* VolumeField2() const;
    CKBTradeCtrlDoubleTypedCombo* CallPutField2() const;
    CKBTradeCtrlDoubleTypedCombo* ProductField2() const;
    CKBTradeCtrlDoubleTypedCombo* MonthField2() const;
    CKBTradeCtrlDoubleTypedCombo* StrikeField2() const;

protected:
    CStockKey* m_pLeg2Key = nullptr;
    CKBOptMStrategySpread* m_pStrategy = nullptr;
    int32_t m_bComboPriceSet = 0;
    // The price field holds a price the trader entered for the legs as they
    // stand: no proposal replaces it while they stay.
    int32_t m_bPriceTyped = 0;
    // The strategy is writing its proposal into the price field.
    bool m_bProposing = false;

    // The strategy's combined price for the legs as they stand; 1 when written.
    int ProposeComboPrice();

    CKBTradeCtrlText* NewFieldControl(UINT nID) override;
    int FieldBottom(int nTab) const override;
    int TipTop() const override { return 78; }
    UINT CondTipId() const override;
    // The second part of a two-part combo back to no choice, switched off.
    void ClearSubPart(CKBTradeCtrlDoubleTypedCombo* pField);

    afx_msg LRESULT OnLegDataNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
