#include "rivu/RegularGrid.h"

#include "win/DC.h"

IMPLEMENT_DYNAMIC(CRegularGrid, CStatic)

BEGIN_MESSAGE_MAP(CRegularGrid, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRegularGrid::~CRegularGrid()
{
    if (::IsWindow(m_hWnd)) DestroyWindow();
}

void CRegularGrid::SetGridSize(int nRows, int nCols)
{
    m_nRows = nRows > 0 ? nRows : 0;
    m_nCols = nCols > 0 ? nCols : 0;
    m_cells.assign(static_cast<size_t>(m_nRows * m_nCols), CString());
}

void CRegularGrid::SetColWidth(const CUIntArray& widths)
{
    m_widths.clear();
    for (INT_PTR i = 0; i < widths.GetSize(); ++i) m_widths.push_back(static_cast<int>(widths[i]));
}

void CRegularGrid::SetGridTextFormatArray(const CUIntArray& formats)
{
    m_formats.clear();
    for (INT_PTR i = 0; i < formats.GetSize(); ++i) m_formats.push_back(formats[i]);
}

int CRegularGrid::SetGridString(const CString& text, int nRow, int nCol)
{
    if (nRow < 0 || nCol < 0 || nRow >= m_nRows || nCol >= m_nCols) return 0;
    m_cells[static_cast<size_t>(nRow * m_nCols + nCol)] = text;
    return 1;
}

CString CRegularGrid::GetGridString(int nRow, int nCol) const
{
    if (nRow < 0 || nCol < 0 || nRow >= m_nRows || nCol >= m_nCols) return CString();
    return m_cells[static_cast<size_t>(nRow * m_nCols + nCol)];
}

void CRegularGrid::SetGridStringArray(const CStringArray& texts)
{
    for (size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i] = static_cast<INT_PTR>(i) < texts.GetSize() ? texts[static_cast<INT_PTR>(i)] : CString();
}

void CRegularGrid::Refresh()
{
    if (::IsWindow(m_hWnd)) Invalidate();
}

CSize CRegularGrid::CalcTextSize(const CString& text)
{
    if (!::IsWindow(m_hWnd)) return CSize(static_cast<int>(text.GetLength()) * 6, 12);
    CClientDC dc(this);
    CFont* old = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
    CSize size = dc.GetTextExtent(text);
    if (old) dc.SelectObject(old);
    return size;
}

std::vector<int> CRegularGrid::Widths()
{
    std::vector<int> out;
    if (m_nCols <= 0) return out;
    CRect rc;
    if (::IsWindow(m_hWnd)) GetClientRect(&rc);
    if (static_cast<int>(m_widths.size()) >= m_nCols) {
        out.assign(m_widths.begin(), m_widths.begin() + m_nCols);
        return out;
    }
    for (int i = 0; i < m_nCols; ++i) out.push_back(rc.Width() / m_nCols);
    return out;
}

void CRegularGrid::GetRealColWidth(CUIntArray& out)
{
    out.RemoveAll();
    for (int w : Widths()) out.Add(static_cast<UINT>(w));
}

BOOL CRegularGrid::OnEraseBkgnd(CDC*) { return TRUE; }

void CRegularGrid::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_crBk);
    if (m_nRows <= 0 || m_nCols <= 0) return;
    CFont* old = GetFont() ? dc.SelectObject(GetFont()) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    const std::vector<int> widths = Widths();
    const int rowHeight = rc.Height() / m_nRows;
    int x = rc.left;
    for (int c = 0; c < m_nCols; ++c) {
        const UINT fmt = c < static_cast<int>(m_formats.size()) ? m_formats[static_cast<size_t>(c)] : 0x825;
        for (int r = 0; r < m_nRows; ++r) {
            CRect cell(x + 2, rc.top + r * rowHeight, x + widths[static_cast<size_t>(c)] - 2, rc.top + (r + 1) * rowHeight);
            dc.DrawText(m_cells[static_cast<size_t>(r * m_nCols + c)], &cell, fmt);
        }
        x += widths[static_cast<size_t>(c)];
        if (m_nLineType && c + 1 < m_nCols) dc.FillSolidRect(x, rc.top, 1, rc.Height(), m_crLine);
    }
    if (m_nLineType) {
        for (int r = 1; r < m_nRows; ++r) dc.FillSolidRect(rc.left, rc.top + r * rowHeight, rc.Width(), 1, m_crLine);
        dc.Draw3dRect(&rc, m_crLine, m_crLine);
    }
    if (old) dc.SelectObject(old);
}
