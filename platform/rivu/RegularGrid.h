// CRegularGrid: the control library's text grid, drawn in the place of a static
// control that it subclasses. Rows and columns of texts, one format word per
// column (DrawText flags), lines between the cells, explicit or even column
// widths. Cells are addressed (row, column); writes outside the grid are kept
// out. An empty text array empties every cell.
#pragma once

#include "win/Collections.h"
#include "win/Controls.h"

#include <vector>

class CRegularGrid : public CStatic {
    DECLARE_DYNAMIC(CRegularGrid)
public:
    CRegularGrid() = default;
    ~CRegularGrid() override;

    void SetGridSize(int nRows, int nCols);
    int GetRows() const { return m_nRows; }
    int GetCols() const { return m_nCols; }
    void SetLineType(int nType) { m_nLineType = nType; }
    void SetLineColor(COLORREF c) { m_crLine = c; }
    void SetBkColor(COLORREF c) { m_crBk = c; }
    void SetSizeValue(int n) { m_nSizeValue = n; }
    // Column widths in pixels; an empty array shares the width evenly.
    void SetColWidth(const CUIntArray& widths);
    void SetGridTextFormatArray(const CUIntArray& formats);
    // 0 for a cell outside the grid.
    int SetGridString(const CString& text, int nRow, int nCol);
    CString GetGridString(int nRow, int nCol) const;
    // Texts row by row; an empty array empties the grid.
    void SetGridStringArray(const CStringArray& texts);
    void Refresh();
    // The size of a text in the grid's font.
    CSize CalcTextSize(const CString& text);
    // The column widths in use.
    void GetRealColWidth(CUIntArray& out);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<int> Widths();
    int m_nRows = 0, m_nCols = 0;
    int m_nLineType = 0;
    int m_nSizeValue = 0;
    COLORREF m_crLine = 0xB1B3B6, m_crBk = 0xFFFFFF;
    std::vector<int> m_widths;
    std::vector<UINT> m_formats;
    std::vector<CString> m_cells;
};
