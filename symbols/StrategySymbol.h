// CStrategySymbol: the target picker of an option strategy, a variant of the
// symbol search dialog (template 50554) with one page only: the futures page
// (deal 1) over the four index futures, or the option chain page (any other
// deal) over the product chosen in the product list. With the ask-side flag
// the user also picks buy or sell; OK stays open until one is chosen, and the
// choice is remembered for the next opening of the process (it preselects
// when the trade settings hold no default side for the market).
#pragma once

#include "common/ColorCtrl.h"
#include "symbols/SymbolDlgSearch.h"
#include "win/Controls.h"

#include <memory>
#include <vector>

class CStrategySymbol : public CSymbolDlgSearch {
    DECLARE_DYNAMIC(CStrategySymbol)
public:
    enum {
        IDD = 50554,
        IDC_CAPTION = 650,
        IDC_PAGE_PLACE = 651,
        IDC_PRODUCT = 670,
        IDC_BUY = 695,
        IDC_SELL = 696,
    };

    CStrategySymbol(NX_DEAL eDeal, int bAskSide, CWnd* pParent);
    ~CStrategySymbol() override;

    NX_BS GetSide() const { return m_eSide; }
    // The page the dialog shows (null before the dialog opens).
    CDlgSearchBar* GetPage() const { return m_pPage.get(); }
    // The node value of the target list: the four index futures for deal 1,
    // else the selected product's key.
    CString TargetListValue() const;
    // Loads the target list into the page; 0 when it failed.
    int LoadTargetList();

    // The side remembered across openings ('N' until a side was chosen).
    static NX_BS GetRememberedSide();
    static void SetRememberedSide(NX_BS eSide);

    CColorCtrl<CFontCtrlEx<CButton, 1, 19>> m_btnBuy, m_btnSell;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 19>> m_stCaption;
    CComboBox m_cbProduct;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL DestroyWindow() override;
    void FillProducts();
    NX_BS DefaultSide() const;

    afx_msg void OnProductChange();
    DECLARE_MESSAGE_MAP()

    NX_DEAL m_eStrategyDeal;
    int m_bAskSide;
    NX_BS m_eSide = NX_BS_NONE;
    std::unique_ptr<CDlgSearchBar> m_pPage;
    CRect m_rcPlace;
    std::vector<std::unique_ptr<CString>> m_keys;  // the product keys of the list entries
};
