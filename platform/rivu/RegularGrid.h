// CRegularGrid: a small table of text cells drawn in a window of its own (the
// order windows put it over a static of their template). Columns have a width
// each, 0 sharing what the others leave; every column has its DrawText format;
// the lines and the background have a colour each.
#pragma once

#include "win/Gdi.h"
#include "win/GdiObject.h"

class CDC;
#include "win/String.h"
#include "win/Wnd.h"

#include <vector>

class CRegularGrid : public CWnd {
    DECLARE_DYNAMIC(CRegularGrid)
public:
    CRegularGrid() = default;

    // Columns first, then rows; the cells are emptied.
    void SetGridSize(int nCols, int nRows);
    int GetColCount() const { return m_nCols; }
    int GetRowCount() const { return m_nRows; }
    void SetColWidth(int nCol, int nWidth);
    int GetColWidth(int nCol) const;
    void SetTextFormat(int nCol, UINT nFormat);
    UINT GetTextFormat(int nCol) const;
    void SetLineType(int nType) { m_nLineType = nType; }
    void SetGridColor(COLORREF crLine, COLORREF crBack) { m_crLine = crLine, m_crBack = crBack; }
    void SetFontHeight(int nHeight);
    int GetFontHeight() const { return m_nFontHeight; }

    // A cell outside the grid is neither written nor read (empty).
    void SetGridString(const CString& strText, int nRow, int nCol);
    CString GetGridString(int nRow, int nCol) const;
    void ClearAll();   // every cell empty
    void RedrawGrid(); // repaints now

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(CDC* dc);

    int m_nCols = 0, m_nRows = 0;
    std::vector<int> m_widths;
    std::vector<UINT> m_formats;
    std::vector<CString> m_cells;  // row by row
    int m_nLineType = 0;           // 1: lines between and around the cells
    COLORREF m_crLine = RGB(0xB6, 0xB3, 0xB1);
    COLORREF m_crBack = RGB(0xFF, 0xFF, 0xFF);
    int m_nFontHeight = 12;
    CFont m_font;
};
