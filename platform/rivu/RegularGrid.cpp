/*
 * Holds a table of strings and draws it stretched over the client area. SetGridSize comes first,
 * since it sizes the column and cell vectors; the setters that take an index ignore one outside
 * them. Setters change stored data only, and RedrawGrid brings it to the screen. WindowProc
 * catches the paint message itself and hands it to Paint.
 */
#include "rivu/RegularGrid.h"

#include "win/DC.h"

IMPLEMENT_DYNAMIC(CRegularGrid, CWnd)

void CRegularGrid::SetGridSize(int nCols, int nRows)
{
    m_nCols = nCols > 0 ? nCols : 0;
    m_nRows = nRows > 0 ? nRows : 0;
    // Width 0 marks a column that shares the leftover space in Paint. Resizing discards earlier
    // widths, formats and texts.
    m_widths.assign(static_cast<size_t>(m_nCols), 0);
    m_formats.assign(static_cast<size_t>(m_nCols), DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    m_cells.assign(static_cast<size_t>(m_nCols * m_nRows), CString());
}

void CRegularGrid::SetColWidth(int nCol, int nWidth)
{
    if (nCol >= 0 && nCol < m_nCols) m_widths[static_cast<size_t>(nCol)] = nWidth > 0 ? nWidth : 0;
}

int CRegularGrid::GetColWidth(int nCol) const
{
    return nCol >= 0 && nCol < m_nCols ? m_widths[static_cast<size_t>(nCol)] : 0;
}

void CRegularGrid::SetTextFormat(int nCol, UINT nFormat)
{
    if (nCol >= 0 && nCol < m_nCols) m_formats[static_cast<size_t>(nCol)] = nFormat;
}

UINT CRegularGrid::GetTextFormat(int nCol) const
{
    return nCol >= 0 && nCol < m_nCols ? m_formats[static_cast<size_t>(nCol)] : 0;
}

void CRegularGrid::SetFontHeight(int nHeight)
{
    m_nFontHeight = nHeight > 0 ? nHeight : 12;
    // With the old font gone, the next Paint builds one of the new height.
    m_font.DeleteObject();
}

void CRegularGrid::SetGridString(const CString& strText, int nRow, int nCol)
{
    if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols) return;
    m_cells[static_cast<size_t>(nRow * m_nCols + nCol)] = strText;
}

CString CRegularGrid::GetGridString(int nRow, int nCol) const
{
    // A position outside the grid reads the same as an empty cell.
    if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols) return CString();
    return m_cells[static_cast<size_t>(nRow * m_nCols + nCol)];
}

void CRegularGrid::ClearAll()
{
    for (CString& c : m_cells) c.Empty();
}

void CRegularGrid::RedrawGrid()
{
    if (!GetSafeHwnd()) return;
    Invalidate();
    // Paints at once, so new texts show even if the caller then keeps the thread busy.
    UpdateWindow();
}

LRESULT CRegularGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        Paint(&dc);
        return 0;
    }
    // Paint fills the background itself.
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_SETTEXT) return 1;  // the template's caption is not a cell
    return CWnd::WindowProc(message, wParam, lParam);
}

void CRegularGrid::Paint(CDC* dc)
{
    CRect rc;
    GetClientRect(&rc);
    HDC hdc = dc->m_hDC;
    dc->FillSolidRect(&rc, m_crBack);
    if (m_nCols <= 0 || m_nRows <= 0) return;
    // Built on first use from the parent's font, so that only the height differs. The negative
    // lfHeight asks for character height without internal leading.
    if (!m_font.m_hObject) {
        LOGFONT lf{};
        if (CFont* f = GetParent() ? GetParent()->GetFont() : nullptr) f->GetLogFont(&lf);
        lf.lfHeight = -m_nFontHeight;
        m_font.CreateFontIndirect(&lf);
    }
    // Fixed widths first; the columns of width 0 share the rest.
    int fixed = 0, shared = 0;
    for (int w : m_widths) w ? fixed += w : ++shared;
    // With 300 pixels, fixed widths of 100 and 60 and two columns of 0, each of the two gets (300
    // - 160) / 2 = 70. Fixed columns wider than the window leave 0, not a negative width.
    const int rest = shared ? std::max(0, static_cast<int>(rc.Width()) - fixed) / shared : 0;
    // Pixels lost in the division stay blank at the bottom: 100 in 3 rows makes 33 each and 1
    // over.
    const int rowHeight = rc.Height() / m_nRows;
    CFont* old = dc->SelectObject(&m_font);
    dc->SetBkMode(TRANSPARENT);
    HPEN pen = ::CreatePen(PS_SOLID, 1, m_crLine);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    int x = rc.left;
    for (int c = 0; c < m_nCols; ++c) {
        const int w = m_widths[static_cast<size_t>(c)] ? m_widths[static_cast<size_t>(c)] : rest;
        for (int r = 0; r < m_nRows; ++r) {
            CRect cell(x, rc.top + r * rowHeight, x + w, rc.top + (r + 1) * rowHeight);
            CRect text = cell;
            text.DeflateRect(3, 0);
            dc->DrawText(m_cells[static_cast<size_t>(r * m_nCols + c)], &text, m_formats[static_cast<size_t>(c)]);
            if (m_nLineType == 1) {
                ::MoveToEx(hdc, cell.left, cell.bottom - 1, nullptr);
                ::LineTo(hdc, cell.right, cell.bottom - 1);
                ::MoveToEx(hdc, cell.right - 1, cell.top, nullptr);
                ::LineTo(hdc, cell.right - 1, cell.bottom);
            }
        }
        x += w;
    }
    // Cells draw just their bottom and right lines, so the outer top and left edges are added
    // here.
    if (m_nLineType == 1) {
        ::MoveToEx(hdc, rc.left, rc.top, nullptr);
        ::LineTo(hdc, rc.right - 1, rc.top);
        ::MoveToEx(hdc, rc.left, rc.top, nullptr);
        ::LineTo(hdc, rc.left, rc.bottom);
    }
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
    // m_font outlives this context and SetFontHeight may delete it later, so it must not stay
    // selected.
    dc->SelectObject(old);
}
