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

#include "mini/MiniOptionForm.h"

#include "markets/OptionMStatic.h"

class CStrategyObj;
class CSymbolInfoFutOpt;

class CMiniHVRTradeOptionM : public CMiniOptionForm {
    DECLARE_DYNCREATE(CMiniHVRTradeOptionM)
public:
    enum { IDD = 50634 };
    enum : UINT {
        IDC_STRATEGY_BTN = 740, IDC_LEG1 = 651, IDC_LEG2 = 654, IDC_KIND_MARKET = 742, IDC_KIND_LIMIT = 743,
        IDC_EST_LABEL = 662, IDC_EST_GRID = 663,
    };

    CMiniHVRTradeOptionM();
    ~CMiniHVRTradeOptionM() override;

    // ---- the base's slots ----
    CStockKey* GetStockKey(int nLeg) override;
    NX_BS GetBuySell() override;
    int Order2UI_default(COrder* pOrder, DWORD dwFlags) override;
    int Order2UI_ID(COrder* pOrder, DWORD dwFlags) override;
    int Order2UI_BSID(COrder* pOrder, DWORD dwFlags) override;
    void SetBuySell(NX_BS eBS) override;

    // ---- the window's own ----
    void ResetInput(int nMode) override;
    int UI2Order(COrder* pOrder) override;
    int NotifyProductChange() override;

    // ---- strategy and legs ----
    void OnBtnStrategy();
    // Keys both legs (nothing is re-keyed when the keys already carry the two
    // ids); null: no legs. With bNotify the product notice (-3) follows; a
    // fill from an order sends it once the whole order is in the form.
    void SetLegs(CSymbolInfoFutOpt* pLeg1, CSymbolInfoFutOpt* pLeg2, BOOL bNotify = TRUE);
    // The window's take-over of a two-leg order: the account, the legs and
    // their sides, the strategy. An order of another market, for an account
    // the window does not list, with legs the tree does not hold or without
    // their sides changes nothing and answers 0.
    int ApplyOrderLegs(COrder* pOrder);
    void RefreshUnderlying();
    CStockKey* GetLegKey(int n) const { return m_pLegKey[n ? 1 : 0]; }
    CStockKey* GetUnderlyingKey() const { return m_pUnderlying; }
    CStrategyObj* GetStrategyObj() const { return m_pStrategy; }

    // ---- price kinds, lists, estimate, clears ----
    void SetPriceKind(int nPT) override;
    void OnBtnLimit();
    void OnBtnMarket();
    void FillCondList();
    void FillOffsetList();
    void ClearForm(int nMode);
    void ClearAfterSend();
    void ClearFields();
    double EstimateMargin();
    void UpdateEstimate() override;
    void UpdateEstimateLabel();

    CString m_strCombo;                // the combination's text, the order's Name
    int m_nSide = 'N';                 // the combination's side
    int m_nLegSide[2] = {'N', 'N'};
    COptionMStatic m_stcLeg[2];
    CXTButton m_btnKind[2];            // 743 limit, 742 market

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void ReleaseLegs();
    void ShowLeg(int n, const CSymbolInfoFutOpt* pLeg);
    void ClearLegLabels();
    // The net price of the legs into the price field; a leg without a quote leaves it empty.
    void PutNetPrice();

    CStockKey* m_pLegKey[2] = {nullptr, nullptr};
    CStockKey* m_pUnderlying = nullptr;
    CStrategyObj* m_pStrategy = nullptr;
};
