#include "rivu/RegularGrid.h"

#include "win/DC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRegularGrid, CWnd)

void CRegularGrid::SetGridSize(int nRows, int nCols)
{
    m_nCols = nCols > 0 ? nCols : 0;
    m_nRows = nRows > 0 ? nRows : 0;
    m_widths.assign(static_cast<size_t>(m_nCols), 0);
    m_formats.assign(static_cast<size_t>(m_nCols), DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    m_cells.assign(static_cast<size_t>(m_nCols * m_nRows), CString());
}

void CRegularGrid::SetColWidth(int nCol, int nWidth)
{
    if (nCol >= 0 && nCol < m_nCols) m_widths[static_cast<size_t>(nCol)] = nWidth > 0 ? nWidth : 0;
}

void CRegularGrid::SetColWidth(const CUIntArray& widths)
{
    for (INT_PTR i = 0; i < widths.GetSize(); ++i) SetColWidth(static_cast<int>(i), static_cast<int>(widths[i]));
}

void CRegularGrid::SetGridTextFormatArray(const CUIntArray& formats)
{
    for (INT_PTR i = 0; i < formats.GetSize(); ++i) SetTextFormat(static_cast<int>(i), formats[i]);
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
    m_font.DeleteObject();
}

int CRegularGrid::SetGridString(const CString& strText, int nRow, int nCol)
{
    if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols) return 0;
    m_cells[static_cast<size_t>(nRow * m_nCols + nCol)] = strText;
    return 1;
}

void CRegularGrid::SetGridStringArray(const CStringArray& texts)
{
    for (size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i] = static_cast<INT_PTR>(i) < texts.GetSize() ? texts[static_cast<INT_PTR>(i)] : CString();
}

void CRegularGrid::EnsureFont()
{
    if (m_font.m_hObject) return;
    LOGFONT lf{};
    if (CFont* f = GetParent() ? GetParent()->GetFont() : nullptr) f->GetLogFont(&lf);
    lf.lfHeight = -m_nFontHeight;
    m_font.CreateFontIndirect(&lf);
}

CSize CRegularGrid::CalcTextSize(const CString& text)
{
    if (!GetSafeHwnd()) return CSize(text.GetLength() * m_nFontHeight / 2, m_nFontHeight);
    EnsureFont();
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_font);
    CSize size = dc.GetTextExtent(text);
    dc.SelectObject(old);
    return size;
}

std::vector<int> CRegularGrid::RealWidths()
{
    CRect rc;
    if (GetSafeHwnd()) GetClientRect(&rc);
    // Fixed widths first; the columns of width 0 share the rest.
    int fixed = 0, shared = 0;
    for (int w : m_widths) w ? fixed += w : ++shared;
    const int rest = shared ? std::max(0, static_cast<int>(rc.Width()) - fixed) / shared : 0;
    std::vector<int> out;
    for (int w : m_widths) out.push_back(w ? w : rest);
    return out;
}

void CRegularGrid::GetRealColWidth(CUIntArray& out)
{
    out.RemoveAll();
    for (int w : RealWidths()) out.Add(static_cast<UINT>(w));
}

CString CRegularGrid::GetGridString(int nRow, int nCol) const
{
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
    UpdateWindow();
}

LRESULT CRegularGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        Paint(&dc);
        return 0;
    }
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
    EnsureFont();
    const std::vector<int> widths = RealWidths();
    const int rowHeight = rc.Height() / m_nRows;
    CFont* old = dc->SelectObject(&m_font);
    dc->SetBkMode(TRANSPARENT);
    HPEN pen = ::CreatePen(PS_SOLID, 1, m_crLine);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    int x = rc.left;
    for (int c = 0; c < m_nCols; ++c) {
        const int w = widths[static_cast<size_t>(c)];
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
    if (m_nLineType == 1) {
        ::MoveToEx(hdc, rc.left, rc.top, nullptr);
        ::LineTo(hdc, rc.right - 1, rc.top);
        ::MoveToEx(hdc, rc.left, rc.top, nullptr);
        ::LineTo(hdc, rc.left, rc.bottom);
    }
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
    dc->SelectObject(old);
}
