// CMiniHVRFutForm: the order options of the futures and futures-spread compact
// windows, which work alike: three price kinds (743 limit, 742 market, 744
// range market) coupled with the time condition (a market kind never keeps
// ROD), the condition list (673) and the open/close list (676) by the trade
// service's masks, the option record that follows the lists, the margin cell
// (661), the price that follows the quotes while box 739 is checked, and the
// set-up both windows run. The lists' rules are the markets' own
// (markets/FuturesOrderRules.h); each window adds its product, its open/close
// entries, its margin and its order.
#pragma once

#include "mini/MiniHVRForm.h"

#include "rivu/RegularGrid.h"

class CMiniHVRFutForm : public CMiniHVRForm {
    DECLARE_DYNAMIC(CMiniHVRFutForm)
public:
    CMiniHVRFutForm(UINT nIDTemplate, CWnd* pParentWnd);
    ~CMiniHVRFutForm() override;

    enum : UINT {
        IDC_KIND_MARKET = 742, IDC_KIND_LIMIT = 743, IDC_KIND_RANGE = 744,
        IDC_COND = 673, IDC_OFFSET = 676, IDC_MARGIN_LABEL = 660, IDC_MARGIN = 661,
    };

    // The price kind shown and, for 0, 4 and 24, kept; the condition follows it.
    void SetPriceKind(int nPT);
    void OnBtnLimit();
    void OnBtnMarket();
    void OnBtnRangeMarket();

    void FillCondList();
    virtual void FillOffsetList() = 0;
    // The condition to select when the list is rebuilt.
    NX_COND GetNextCond();
    void SelectCond(int nCond);
    void SelectOffset(int nOffset);
    // The option record takes the lists' selections ('R' and 2 without one).
    void ReadOptions();
    void RefreshOptions();
    // Whether the condition list holds what the checked price kind offers:
    // ROD (when the service's mask has it) with the limit kind, none with a market kind.
    bool CondListFitsKind() const;
    virtual void UpdateMargin() = 0;

    // Futures and spreads are traded on futures and general accounts.
    BOOL IsSupportAccType(int nAccType) override { return nAccType == 0 || nAccType == 2; }

    // The checked price kind: 0 limit, 4 market, 24 range market, -1 none.
    int GetCheckedKind() const;
    // The NX_TT of the window's prices (5 futures, 10 spreads).
    virtual NX_TT PriceTradeType() const = 0;
    // The deal whose TradeBarSetting masks the lists.
    virtual NX_DEAL OptionDeal() const = 0;

    CXTButton m_btnKind[3];  // 743 limit, 742 market, 744 range market
    CComboBox m_cbCond;
    CComboBox m_cbOffset;
    CRegularGrid m_gridMargin;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The product labels before the first clear.
    virtual void InitLabels() = 0;
    // The margin cell's font height beside the dialog font's.
    virtual int MarginFontExtra() const = 0;
    void InitOptionLists();
    void InitMarginGrid();
    // The margin cell: emptied for a close, else the text; repainted.
    void ShowMargin(const CString& strText);
    // The end of every fill from an order: its lots (the default when none),
    // or the typed text a quote click leaves as it is; the focus in the
    // quantity field, its side, the margin.
    void EndFill(int32_t nVol, NX_BS eBS, const markets::TypedQuantity& typed = {});
    // The quantity a quote click (a sync order of the form's own product and
    // side) keeps: what the trader typed, read by the shared rule. A sound
    // one becomes the order's lots; an unsound one stays as typed.
    markets::TypedQuantity KeepTypedLots(COrder* pOrder, int bOwnProductAndSide);
    // The lots of the order from the quantity field, checked (a plain whole
    // number above 0 within the key's bound) and refused under where; 1 when sound.
    int ReadLots(COrder* pOrder, LPCSTR where);
    // The price field filled by the kind (TradeType's default price for a limit).
    void SetPriceByCurrentKind();

    afx_msg void OnSelchangeOptions();
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSubPanelNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
