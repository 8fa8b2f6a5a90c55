// CGridButtonCtrl: the control library's button grid, a report list whose items
// are cells of a grid of rows and columns (item = row x columns + column), each
// painted by the owner's DrawSubItem with the data pointer given to SetGridInfo.
//
// The grid paints and scrolls itself: its rows are all as high as the height
// ratio says (ratio + 1 lines of the owner's line height, plus one pixel), its vertical
// scroll position is the first row shown, and LVM_ENSUREVISIBLE scrolls a row
// into view. The three style fields are kept for the owner; the grid reads
// none of them.
#pragma once

#include "win/Controls.h"

#include <vector>

#define WM_GRID_PICK_NOTIFY (WM_USER + 312)

class CGridButtonCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CGridButtonCtrl)
public:
    CGridButtonCtrl();
    ~CGridButtonCtrl() override;

    struct GridCell {
        CString text;
        void* data = nullptr;
        int flag = 0;
    };

    // Columns and rows; every cell starts empty. 0 for a non-positive column count.
    int Init(int nCols, int nRows);
    // Fills one row's cell (column 0); 0 for a row outside the grid.
    int SetGridInfo(int nRow, LPCTSTR text, void* data, int flag);
    int SetCurSel(int nRow);
    int GetCurSel() const { return m_nCurSel; }
    void SetHeiRatio(float ratio);
    float GetHeiRatio() const { return m_fHeiRatio; }
    void Term();
    // The row under a client point (and its column), -1 outside the rows.
    int HitTestEx(CPoint point, int* pCol, int bRowOnly);

    int GetCols() const { return m_nCols; }
    int GetRows() const { return m_nRows; }
    int GetRowHeight() const;
    void SetRowHeight(int h) { m_nRowHeight = h; }
    int GetTopRow() const { return m_nTopRow; }
    int GetRowsPerPage() const;
    void SetTopRow(int row);
    const GridCell* GetCell(int item) const;
    // The rectangle of an item (client coordinates).
    CRect GetItemRectEx(int item) const;

    // Button grids: nButtons buttons, nCols to a row (item = row x columns +
    // column), the last row possibly short. 0 for a non-positive column count.
    int InitButtons(int nCols, int nButtons);
    // Fills one button; 0 for an index outside the buttons.
    int SetButtonInfo(int nIndex, LPCTSTR text, void* data, int flag);
    int GetButtonCount() const { return m_nButtons; }
    // Non-zero for an index of a button in use.
    BOOL IsValidGrid(int nIndex) const { return nIndex >= 0 && nIndex < m_nButtons; }
    int GetHotItem() const { return m_nHotItem; }
    int GetFocusItem() const { return m_nFocusItem; }

    // With picking on, the grid tells its owner of a picked button with
    // WM_GRID_PICK_NOTIFY (WM_USER+312), sent: wParam MAKEWPARAM(code, control
    // id), lParam the button's data; code 0 a click, 2 a double click or Enter
    // on the focused button. Buttons without data are not picked. The mouse
    // also tracks the hot button then.
    BOOL m_bPickNotify = FALSE;

    // Painting of one cell: item index, sub-item (its column), its rectangle, the
    // device context and the cell's data.
    virtual void DrawSubItem(int nItem, int nSubItem, CRect rect, CDC* pDC, void* data);

    int m_nStyle1 = 0, m_nStyle2 = 0, m_nStyle3 = 0;
    COLORREF m_clrItemBk = 0xFFFFFF;  // the background of the item being painted
    COLORREF m_clrSelFrame = 0xD77800;
    int m_nLineHeight = 12;  // pixels of one line of the owner's font

protected:
    int m_nCols = 0;
    int m_nRows = 0;
    int m_nTopRow = 0;
    int m_nCurSel = -1;
    int m_nRowHeight = 0;
    float m_fHeiRatio = 0.0f;
    std::vector<GridCell> m_cells;
    int m_nButtons = 0;
    int m_nHotItem = -1;
    int m_nFocusItem = -1;

    int ItemAt(CPoint point);
    void NotifyPick(int item, int code);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();

    void UpdateScroll();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnEnsureVisible(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
