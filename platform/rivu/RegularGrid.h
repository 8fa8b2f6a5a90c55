// CRegularGrid: the control library's small table of text cells, drawn in a
// window of its own over a static of the template. Cells are addressed (row,
// column); writes outside the grid are kept out. Columns have a width each (0
// sharing what the others leave) and a DrawText format each; the lines and the
// background have a colour each. An empty text array empties every cell.
#pragma once

#include "win/Collections.h"
#include "win/Gdi.h"
#include "win/GdiObject.h"
#include "win/String.h"
#include "win/Wnd.h"

#include <vector>

class CDC;

class CRegularGrid : public CWnd {
    DECLARE_DYNAMIC(CRegularGrid)
public:
    CRegularGrid() = default;

    // Rows, then columns; the cells are emptied, widths and formats reset.
    void SetGridSize(int nRows, int nCols);
    int GetRows() const { return m_nRows; }
    int GetCols() const { return m_nCols; }
    int GetColCount() const { return m_nCols; }
    int GetRowCount() const { return m_nRows; }
    void SetColWidth(int nCol, int nWidth);
    // Widths of the columns in order (pixels; 0 shares); columns past the
    // array keep theirs.
    void SetColWidth(const CUIntArray& widths);
    int GetColWidth(int nCol) const;
    void SetTextFormat(int nCol, UINT nFormat);
    void SetGridTextFormatArray(const CUIntArray& formats);
    UINT GetTextFormat(int nCol) const;
    void SetLineType(int nType) { m_nLineType = nType; }
    void SetGridColor(COLORREF crLine, COLORREF crBack) { m_crLine = crLine, m_crBack = crBack; }
    void SetLineColor(COLORREF c) { m_crLine = c; }
    void SetBkColor(COLORREF c) { m_crBack = c; }
    void SetFontHeight(int nHeight);
    void SetSizeValue(int nHeight) { SetFontHeight(nHeight); }
    int GetFontHeight() const { return m_nFontHeight; }

    // 0 for a cell outside the grid, which is neither written nor read (empty).
    int SetGridString(const CString& strText, int nRow, int nCol);
    CString GetGridString(int nRow, int nCol) const;
    // Texts row by row; an empty array empties the grid.
    void SetGridStringArray(const CStringArray& texts);
    void ClearAll();   // every cell empty
    void RedrawGrid(); // repaints now
    void Refresh() { RedrawGrid(); }
    // The size of a text in the grid's font.
    CSize CalcTextSize(const CString& text);
    // The column widths in use, shared widths worked out.
    void GetRealColWidth(CUIntArray& out);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(CDC* dc);
    void EnsureFont();
    std::vector<int> RealWidths();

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
