/*
 * Paints, scrolls and hit-tests a grid of cells kept in one row-major vector. Init or InitButtons
 * must come first: it sizes the vector and resets selection, focus and scroll position, and
 * SetGridInfo or SetButtonInfo then fill single cells. Scroll bar, keyboard and LVM_ENSUREVISIBLE
 * all end in SetTopRow, which clamps the first row shown; painting and hit testing both count from
 * that row. With m_bPickNotify on, mouse and key input is turned into an item index and reaches
 * the owner through NotifyPick.
 */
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
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(LVM_ENSUREVISIBLE, OnEnsureVisible)
END_MESSAGE_MAP()

CGridButtonCtrl::CGridButtonCtrl() = default;
CGridButtonCtrl::~CGridButtonCtrl() = default;

int CGridButtonCtrl::Init(int nCols, int nRows)
{
    if (nCols <= 0) return 0;
    m_nCols = nCols;
    m_nRows = std::max(nRows, 0);
    // Both factors are widened to size_t before the multiplication, so the product is not formed
    // in int. Earlier texts and data pointers are dropped.
    m_cells.assign(static_cast<size_t>(m_nCols) * static_cast<size_t>(m_nRows), GridCell{});
    // Counts each cell as a button; InitButtons lowers the figure afterwards when the last row is
    // short.
    m_nButtons = static_cast<int>(m_cells.size());
    m_nTopRow = 0;
    m_nCurSel = -1;
    m_nHotItem = -1;
    m_nFocusItem = -1;
    UpdateScroll();
    if (m_hWnd) CWnd::Invalidate(TRUE);
    return 1;
}

int CGridButtonCtrl::SetGridInfo(int nRow, LPCTSTR text, void* data, int flag)
{
    if (nRow < 0 || nRow >= m_nRows) return 0;
    GridCell& c = m_cells[static_cast<size_t>(nRow) * static_cast<size_t>(m_nCols)];
    c.text = text ? text : "";
    // Only the pointer is kept and the grid never frees it, so the object must live as long as the
    // cell may be painted or picked.
    c.data = data;
    c.flag = flag;
    return 1;
}

int CGridButtonCtrl::SetCurSel(int nRow)
{
    int old = m_nCurSel;
    // A row outside the grid clears the selection rather than being refused.
    m_nCurSel = (nRow >= 0 && nRow < m_nRows) ? nRow : -1;
    if (m_hWnd) CWnd::Invalidate(TRUE);
    return old;
}

void CGridButtonCtrl::SetHeiRatio(float ratio)
{
    m_fHeiRatio = ratio;
    // GetRowHeight prefers a height set by SetRowHeight, so that one has to go before the ratio
    // can take effect.
    m_nRowHeight = 0;
    UpdateScroll();
}

int CGridButtonCtrl::GetRowHeight() const
{
    if (m_nRowHeight > 0) return m_nRowHeight;
    // the ratio's lines and one more, so that a ratio cut to a whole number of
    // lines never leaves an item short; and the pixel of the frame
    int h = static_cast<int>(std::ceil((m_fHeiRatio + 1.0f) * static_cast<float>(std::max(m_nLineHeight, 1)))) + 1;
    // Ratio 1.5 with 12-pixel lines gives 2.5 x 12 + 1 = 31; ratio 0 gives 13, which is raised to
    // 16.
    return std::max(h, 16);
}

int CGridButtonCtrl::GetRowsPerPage() const
{
    if (!m_hWnd) return 0;
    CRect c;
    GetClientRect(&c);
    // Only rows that fit whole are counted: 100 pixels with 31-pixel rows make 3. The result can
    // be 0, so callers raise it to 1.
    return std::max(0, c.Height() / std::max(GetRowHeight(), 1));
}

void CGridButtonCtrl::SetTopRow(int row)
{
    // Keeps the last page full: 20 rows at 6 to a page stop at top row 14. When all rows fit, the
    // only top row is 0.
    int maxTop = std::max(0, m_nRows - std::max(GetRowsPerPage(), 1));
    row = std::clamp(row, 0, maxTop);
    if (row == m_nTopRow) return;
    m_nTopRow = row;
    if (m_hWnd) CWnd::Invalidate(TRUE);
}

// Setting the same row again runs the clamp, which pulls the grid back when a taller window shows
// more rows.
void CGridButtonCtrl::UpdateScroll() { SetTopRow(m_nTopRow); }

// Leaves m_nCols as it was; with no rows and no buttons, hit tests and index checks refuse
// everything until the next Init.
void CGridButtonCtrl::Term()
{
    m_cells.clear();
    m_nButtons = 0;
    m_nHotItem = -1;
    m_nFocusItem = -1;
    m_nRows = 0;
    m_nTopRow = 0;
    m_nCurSel = -1;
}

int CGridButtonCtrl::HitTestEx(CPoint point, int* pCol, int bRowOnly)
{
    (void)bRowOnly;
    if (pCol) *pCol = -1;
    // A negative y has to be refused here, because integer division rounds towards zero and would
    // place -5 in the top row.
    if (m_nCols <= 0 || point.y < 0) return -1;
    int row = m_nTopRow + point.y / std::max(GetRowHeight(), 1);
    if (row < 0 || row >= m_nRows) return -1;
    CRect c;
    GetClientRect(&c);
    if (point.x < 0 || point.x >= c.right) return -1;
    // Same truncated width as in GetItemRectEx, with the spare pixels given to the last column:
    // 100 pixels in 3 columns make 33 each, so x = 99 yields 3 and is cut to 2.
    if (pCol) *pCol = std::min(m_nCols - 1, static_cast<int>(point.x / std::max<LONG>(1, c.Width() / m_nCols)));
    return row;
}

// Checks against the cells, not the button count, so the unused cells of a short last row are
// returned too. The pointer is stale after the next Init or Term.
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
            // The saved state takes back both the clipping and whatever a DrawSubItem override
            // selected into the context.
            int saved = dc.SaveDC();
            dc.IntersectClipRect(&r);
            DrawSubItem(item, col, r, &dc, m_cells[static_cast<size_t>(item)].data);
            dc.RestoreDC(saved);
            // Drawn after the cell, so the cell's own painting cannot cover the frame.
            if (row == m_nCurSel) {
                CBrush frame(m_clrSelFrame);
                dc.FrameRect(&r, &frame);
            }
        }
    }
}

// OnPaint fills the whole client area, so erasing first would only flicker.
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

int CGridButtonCtrl::InitButtons(int nCols, int nButtons)
{
    if (nCols <= 0) return 0;
    nButtons = std::max(nButtons, 0);
    // Rounds up to whole rows: 10 buttons in 4 columns need (10 + 3) / 4 = 3 rows, leaving 2
    // unused cells.
    if (!Init(nCols, (nButtons + nCols - 1) / nCols)) return 0;
    // Must follow Init, which has just set the count to the full number of cells.
    m_nButtons = nButtons;
    return 1;
}

int CGridButtonCtrl::SetButtonInfo(int nIndex, LPCTSTR text, void* data, int flag)
{
    if (!IsValidGrid(nIndex) || static_cast<size_t>(nIndex) >= m_cells.size()) return 0;
    GridCell& c = m_cells[static_cast<size_t>(nIndex)];
    c.text = text ? text : "";
    c.data = data;
    c.flag = flag;
    return 1;
}

// Gives -1 over an unused cell of the last row, although HitTestEx still reports its row.
int CGridButtonCtrl::ItemAt(CPoint point)
{
    int col = -1;
    int row = HitTestEx(point, &col, 0);
    if (row < 0 || col < 0) return -1;
    int item = row * m_nCols + col;
    return IsValidGrid(item) ? item : -1;
}

void CGridButtonCtrl::NotifyPick(int item, int code)
{
    const GridCell* cell = GetCell(item);
    // A non-zero flag silences a button just as missing data does.
    if (!m_bPickNotify || !IsValidGrid(item) || !cell || !cell->data || cell->flag) return;
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_GRID_PICK_NOTIFY, MAKEWPARAM(code, GetDlgCtrlID()), reinterpret_cast<LPARAM>(cell->data));
}

void CGridButtonCtrl::OnMouseMove(UINT, CPoint point)
{
    if (!m_bPickNotify) return;
    int item = ItemAt(point);
    // Repaints only when the pointer crosses into another button.
    if (item == m_nHotItem) return;
    m_nHotItem = item;
    CWnd::Invalidate(FALSE);
}

void CGridButtonCtrl::OnLButtonDown(UINT, CPoint point)
{
    int row = HitTestEx(point, nullptr, 1);
    if (row >= 0) SetCurSel(row);
    if (!m_bPickNotify) return;
    SetFocus();
    int item = ItemAt(point);
    if (item < 0) return;
    // Stored before the notification: the message is sent, so the owner's handler runs inside the
    // call and may read the focus or refill the grid.
    m_nFocusItem = item;
    NotifyPick(item, 0);
}

void CGridButtonCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    if (m_bPickNotify) NotifyPick(ItemAt(point), 2);
}

void CGridButtonCtrl::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (!m_bPickNotify || m_nButtons <= 0) return;
    int item = m_nFocusItem;
    // Without a focused button any arrow goes to item 0. Left and right run on across row ends: in
    // 4 columns, right from item 3 leads to item 4.
    switch (nChar) {
    case VK_RETURN: NotifyPick(item, 2); return;
    case VK_LEFT: item = item < 0 ? 0 : item - 1; break;
    case VK_RIGHT: item = item < 0 ? 0 : item + 1; break;
    case VK_UP: item = item < 0 ? 0 : item - m_nCols; break;
    case VK_DOWN: item = item < 0 ? 0 : item + m_nCols; break;
    default: return;
    }
    // A step off the grid is ignored and the focus stays where it was.
    if (!IsValidGrid(item)) return;
    m_nFocusItem = item;
    OnEnsureVisible(static_cast<WPARAM>(item / m_nCols), 0);
    CWnd::Invalidate(FALSE);
}

UINT CGridButtonCtrl::OnGetDlgCode()
{
    // Otherwise a dialog would keep the arrows and Enter for its own navigation, and OnKeyDown
    // would not see them.
    return m_bPickNotify ? DLGC_WANTARROWS | DLGC_WANTALLKEYS : CListCtrl::OnGetDlgCode();
}

void CGridButtonCtrl::OnSize(UINT, int, int) { UpdateScroll(); }

LRESULT CGridButtonCtrl::OnEnsureVisible(WPARAM wParam, LPARAM)
{
    int row = static_cast<int>(wParam);
    if (row < 0 || row >= m_nRows) return FALSE;
    // Scrolls no further than needed: with top row 5 and 6 rows a page, row 12 moves the top to 7
    // and becomes the last row shown.
    int page = std::max(GetRowsPerPage(), 1);
    if (row < m_nTopRow) SetTopRow(row);
    else if (row >= m_nTopRow + page) SetTopRow(row - page + 1);
    return TRUE;
}
