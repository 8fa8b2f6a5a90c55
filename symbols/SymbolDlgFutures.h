// CSymbolDlgFutures: the futures page of the symbol search dialog, and the
// page of the strategy target picker for futures. A grid of 13 columns shows
// one product per row: its name, then one button per tradable contract month
// (at most 12). Picking a month button picks that contract and closes the
// dialog with OK; the product-name buttons pick nothing.
//
// The group's node value "ALL" lists every product of the futures tree; any
// other value is a comma-separated list of the products' target ids.
#pragma once

#include "common/ColorCtrl.h"
#include "rivu/GridButtonCtrl.h"
#include "symbols/DlgSearchBar.h"

#include <vector>

class CSymbolInfoFutOpt;
class CStrikeMonth;

// The button grid of the futures page: buttons in rows of a fixed number of
// columns, the first column as wide as a product name, the others sharing the
// rest. A click (notice 0) or a double click (notice 2) on a button sends its
// parent WM_GRID_PICK with the button's data.
class CFuturesGridCtrl : public CGridButtonCtrl {
    DECLARE_DYNAMIC(CFuturesGridCtrl)
public:
    struct Button {
        CString text;
        void* data = nullptr;
        int disabled = 0;
    };

    CFuturesGridCtrl();
    ~CFuturesGridCtrl() override;

    // nCount buttons in rows of nCols, all empty and enabled; 0 for no columns.
    int InitButtons(int nCols, int nCount);
    int SetButtonInfo(int nIndex, LPCTSTR text, void* data, int disabled);
    void TermButtons();
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    const Button* GetButton(int nIndex) const;
    int GetButtonRows() const;
    // The button under a client point, -1 for none.
    int ButtonFromPoint(CPoint point) const;
    CRect GetButtonRect(int nIndex) const;

    // The column widths: the first column nFirstWidth, the others sharing the
    // client width less 2 pixels and the first column (each at least 1 pixel);
    // the scroll bar's width is kept free when the rows do not all fit.
    static std::vector<int> ColumnWidths(int nClientWidth, int nFirstWidth, int nScrollWidth, int nCols,
                                         int nButtons, int nRowsFit);
    // Measures the first column with the grid's font and lays out the columns.
    void CalcItemWid();
    const std::vector<int>& GetColumnWidths() const { return m_widths; }
    // The grid's font for a button (bold or regular, scaled), as a LOGFONT.
    LOGFONTA GridFont() const;

    COLORREF m_clrText = 0;
    COLORREF m_clrText2 = 0;
    COLORREF m_clrBack = 0xFFFFFF;
    float m_fFontScale = 0.0f;
    UINT m_nFormat = DT_CENTER;
    BOOL m_bFrame = FALSE;
    BOOL m_bBold = FALSE;
    BOOL m_bFlag = FALSE;

protected:
    std::vector<Button> m_buttons;
    std::vector<int> m_widths;
    int m_nHot = -1;

    void Notify(int nCode, int nIndex);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

class CSymbolDlgFutures : public CDlgSearchBar {
    DECLARE_DYNCREATE(CSymbolDlgFutures)
public:
    enum { IDD = 50561, IDC_MONTH_CAPTION = 650, IDC_PRODUCT_CAPTION = 651, IDC_GRID = 50920 };
    enum { GRID_COLUMNS = 13, MAX_MONTHS = 12 };

    explicit CSymbolDlgFutures(CWnd* pParent = nullptr);
    ~CSymbolDlgFutures() override;

    int LoadGroupItem(DlgGroupInfo* pGroup, int nItem, const CString& strCaption) override;
    BOOL DestroyWindow() override;
    // Shows or hides both captions; the grid's top follows the month caption.
    void ShowMonthCaption(BOOL bShow);

    // The button text of a contract month: its month and month suffix.
    static CString MonthText(const CSymbolInfoFutOpt* pContract);
    // The products a node value lists: every product for "ALL" (exact case),
    // else the known ones of a comma-separated list of target ids, in order.
    static std::vector<CStrikeMonth*> ProductsOf(const CString& strValue);

    // Fills the grid with one row per product.
    void FillProducts(const std::vector<CStrikeMonth*>& products);

    CFuturesGridCtrl m_grid;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 18>> m_stProduct;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 18>> m_stMonth;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg LRESULT OnGridPick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
