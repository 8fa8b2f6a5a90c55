#include "rivu/GridButtonCtrl.h"

#include "win/DC.h"
#include "win/MessageMap.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CGridButtonCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CGridButtonCtrl, CListCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_VSCROLL()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_MESSAGE(LVM_ENSUREVISIBLE, OnEnsureVisible)
END_MESSAGE_MAP()

CGridButtonCtrl::CGridButtonCtrl() = default;
CGridButtonCtrl::~CGridButtonCtrl() = default;

int CGridButtonCtrl::Init(int nCols, int nRows)
{
    if (nCols <= 0) return 0;
    m_nCols = nCols;
    m_nRows = std::max(nRows, 0);
    m_cells.assign(static_cast<size_t>(m_nCols) * static_cast<size_t>(m_nRows), GridCell{});
    m_nTopRow = 0;
    m_nCurSel = -1;
    UpdateScroll();
    if (m_hWnd) CWnd::Invalidate(TRUE);
    return 1;
}

int CGridButtonCtrl::SetGridInfo(int nRow, LPCTSTR text, void* data, int flag)
{
    if (nRow < 0 || nRow >= m_nRows) return 0;
    GridCell& c = m_cells[static_cast<size_t>(nRow) * static_cast<size_t>(m_nCols)];
    c.text = text ? text : "";
    c.data = data;
    c.flag = flag;
    return 1;
}

int CGridButtonCtrl::SetCurSel(int nRow)
{
    int old = m_nCurSel;
    m_nCurSel = (nRow >= 0 && nRow < m_nRows) ? nRow : -1;
    if (m_hWnd) CWnd::Invalidate(TRUE);
    return old;
}

void CGridButtonCtrl::SetHeiRatio(float ratio)
{
    m_fHeiRatio = ratio;
    m_nRowHeight = 0;
    UpdateScroll();
}

int CGridButtonCtrl::GetRowHeight() const
{
    if (m_nRowHeight > 0) return m_nRowHeight;
    // the ratio's lines and one more, so that a ratio cut to a whole number of
    // lines never leaves an item short; and the pixel of the frame
    int h = static_cast<int>(std::ceil((m_fHeiRatio + 1.0f) * static_cast<float>(std::max(m_nLineHeight, 1)))) + 1;
    return std::max(h, 16);
}

int CGridButtonCtrl::GetRowsPerPage() const
{
    if (!m_hWnd) return 0;
    CRect c;
    GetClientRect(&c);
    return std::max(0, c.Height() / std::max(GetRowHeight(), 1));
}

void CGridButtonCtrl::SetTopRow(int row)
{
    int maxTop = std::max(0, m_nRows - std::max(GetRowsPerPage(), 1));
    row = std::clamp(row, 0, maxTop);
    if (row == m_nTopRow) return;
    m_nTopRow = row;
    if (m_hWnd) CWnd::Invalidate(TRUE);
}

void CGridButtonCtrl::UpdateScroll() { SetTopRow(m_nTopRow); }

void CGridButtonCtrl::Term()
{
    m_cells.clear();
    m_nRows = 0;
    m_nTopRow = 0;
    m_nCurSel = -1;
}

int CGridButtonCtrl::HitTestEx(CPoint point, int* pCol, int bRowOnly)
{
    (void)bRowOnly;
    if (pCol) *pCol = -1;
    if (m_nCols <= 0 || point.y < 0) return -1;
    int row = m_nTopRow + point.y / std::max(GetRowHeight(), 1);
    if (row < 0 || row >= m_nRows) return -1;
    CRect c;
    GetClientRect(&c);
    if (point.x < 0 || point.x >= c.right) return -1;
    if (pCol) *pCol = std::min(m_nCols - 1, static_cast<int>(point.x / std::max<LONG>(1, c.Width() / m_nCols)));
    return row;
}

const CGridButtonCtrl::GridCell* CGridButtonCtrl::GetCell(int item) const
{
    if (item < 0 || static_cast<size_t>(item) >= m_cells.size()) return nullptr;
    return &m_cells[static_cast<size_t>(item)];
}

CRect CGridButtonCtrl::GetItemRectEx(int item) const
{
    CRect c;
    GetClientRect(&c);
    if (m_nCols <= 0) return CRect();
    int row = item / m_nCols, col = item % m_nCols;
    int w = c.Width() / m_nCols, h = GetRowHeight();
    int top = (row - m_nTopRow) * h;
    return CRect(col * w, top, col == m_nCols - 1 ? c.right : (col + 1) * w, top + h);
}

void CGridButtonCtrl::DrawSubItem(int nItem, int nSubItem, CRect rect, CDC* pDC, void* data)
{
    (void)nItem, (void)nSubItem, (void)data;
    if (pDC) pDC->FillSolidRect(&rect, m_clrItemBk);
}

void CGridButtonCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect c;
    GetClientRect(&c);
    dc.FillSolidRect(&c, 0xFFFFFF);
    int h = std::max(GetRowHeight(), 1);
    for (int row = m_nTopRow; row < m_nRows; ++row) {
        int top = (row - m_nTopRow) * h;
        if (top >= c.bottom) break;
        for (int col = 0; col < m_nCols; ++col) {
            int item = row * m_nCols + col;
            CRect r = GetItemRectEx(item);
            int saved = dc.SaveDC();
            dc.IntersectClipRect(&r);
            DrawSubItem(item, col, r, &dc, m_cells[static_cast<size_t>(item)].data);
            dc.RestoreDC(saved);
            if (row == m_nCurSel) {
                CBrush frame(m_clrSelFrame);
                dc.FrameRect(&r, &frame);
            }
        }
    }
}

BOOL CGridButtonCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CGridButtonCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    int page = std::max(GetRowsPerPage(), 1);
    switch (nSBCode) {
    case SB_LINEUP: SetTopRow(m_nTopRow - 1); break;
    case SB_LINEDOWN: SetTopRow(m_nTopRow + 1); break;
    case SB_PAGEUP: SetTopRow(m_nTopRow - page); break;
    case SB_PAGEDOWN: SetTopRow(m_nTopRow + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTopRow(static_cast<int>(nPos)); break;
    default: break;
    }
}

void CGridButtonCtrl::OnMouseMove(UINT, CPoint) {}

void CGridButtonCtrl::OnLButtonDown(UINT, CPoint point)
{
    int row = HitTestEx(point, nullptr, 1);
    if (row >= 0) SetCurSel(row);
}

void CGridButtonCtrl::OnSize(UINT, int, int) { UpdateScroll(); }

LRESULT CGridButtonCtrl::OnEnsureVisible(WPARAM wParam, LPARAM)
{
    int row = static_cast<int>(wParam);
    if (row < 0 || row >= m_nRows) return FALSE;
    int page = std::max(GetRowsPerPage(), 1);
    if (row < m_nTopRow) SetTopRow(row);
    else if (row >= m_nTopRow + page) SetTopRow(row - page + 1);
    return TRUE;
}
