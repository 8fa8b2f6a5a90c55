/*
 * Shows a stack of buttons with one pane window above them, and keeps which item is selected.
 * Layout is worked out in one place, Reposition, which stores a rectangle in each item; painting
 * and hit testing only read those rectangles, so a change to the items, sizes or selection must be
 * followed by a layout. A left click goes from HitTest to SelectItem, which lays out again,
 * repaints and then tells the notify window. The bar owns its items but holds their panes as plain
 * pointers. Items can be added before the window exists, and Create then lays them out.
 */
#include "xtp/XtpShortcutBar.h"

#include "win/DC.h"
#include "win/MessageMap.h"
#include "xtp/XtpManagers.h"

#include <algorithm>

// The selection is stored once, in the bar, so there is no flag in each item to keep in step.
BOOL CXTPShortcutBarItem::IsSelected() const { return m_pBar && m_pBar->GetSelectedItem() == this; }

// ---- the bar ----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CXTPShortcutBar, CWnd)

BEGIN_MESSAGE_MAP(CXTPShortcutBar, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CXTPShortcutBar::CXTPShortcutBar() = default;
CXTPShortcutBar::~CXTPShortcutBar() = default;

BOOL CXTPShortcutBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(nullptr, "", dwStyle, rect, pParentWnd, nID)) return FALSE;
    Reposition();
    return TRUE;
}

// The pointer returned stays good as more items are added, because the vector moves only the
// owning pointers. The new item is not selected, so the layout hides its pane if that window
// already exists.
CXTPShortcutBarItem* CXTPShortcutBar::AddItem(UINT nID, CWnd* pClient)
{
    m_items.push_back(std::make_unique<CXTPShortcutBarItem>(this, nID, pClient));
    Reposition();
    return m_items.back().get();
}

CXTPShortcutBarItem* CXTPShortcutBar::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_items[static_cast<size_t>(nIndex)].get() : nullptr;
}

CXTPShortcutBarItem* CXTPShortcutBar::FindItem(UINT nID) const
{
    for (auto& item : m_items)
        if (item->m_nID == nID) return item.get();
    return nullptr;
}

void CXTPShortcutBar::RemoveAllItems()
{
    // Cleared before the items are destroyed, since it points at one of them and Reposition
    // compares against it.
    m_pSelected = nullptr;
    m_items.clear();
    Reposition();
}

CWnd* CXTPShortcutBar::GetNotifyWindow() const
{
    // Without a window there is nobody to tell, so callers test for null and skip the notice.
    if (!m_hWnd) return nullptr;
    return GetOwner();
}

void CXTPShortcutBar::SelectItem(CXTPShortcutBarItem* pItem)
{
    // An item of another bar is ignored; null is let through and means no selection.
    if (pItem && pItem->m_pBar != this) return;
    if (pItem == m_pSelected) return;
    // The new selection and layout are in place before the notice is sent, so a handler that asks
    // for the selected item gets the new one.
    m_pSelected = pItem;
    Reposition();
    if (m_hWnd) Invalidate(TRUE);
    if (CWnd* notify = GetNotifyWindow())
        notify->SendMessage(XTPWM_SHORTCUTBAR_NOTIFY, XTP_SBN_SELECTION_CHANGED, reinterpret_cast<LPARAM>(pItem));
}

CXTPShortcutBarItem* CXTPShortcutBar::HitTest(CPoint pt) const
{
    // PtInRect leaves out the right and bottom edges, so a point on the border of two touching
    // buttons belongs to just one of them.
    for (auto& item : m_items)
        if (item->m_rcItem.PtInRect(pt)) return item.get();
    return nullptr;
}

void CXTPShortcutBar::SetExpandedLinesCount(int nCount)
{
    // A count above the number of items is kept as it is; Reposition limits it, so items added
    // later can still become large.
    m_nExpandedLines = std::max(nCount, 0);
    Reposition();
    if (m_hWnd) Invalidate(TRUE);
}

// Works upwards from the bottom edge. With a client area of 200 by 400, five items, three expanded
// lines and both sizes 32, the small row takes 368 to 400, with item 4 at x 168 to 200 and item 3
// at 136 to 168. Items 2, 1 and 0 then start at 336, 304 and 272, and the pane gets 0 to 270.
void CXTPShortcutBar::Reposition()
{
    if (!m_hWnd) return;
    CRect rc;
    GetClientRect(&rc);
    const int count = GetItemCount();
    const int large = std::min(count, m_nExpandedLines);
    const bool smallRow = count > large;
    int bottom = rc.bottom;
    if (smallRow) {
        int x = rc.right;
        // Runs from the last item leftwards from the right edge, so the items still read in order
        // from left to right.
        for (int i = count - 1; i >= large; --i) {
            CXTPShortcutBarItem* item = m_items[static_cast<size_t>(i)].get();
            item->m_bExpanded = FALSE;
            item->m_rcItem = CRect(x - m_nCollapsedItemWidth, bottom - m_nExpandedItemHeight, x, bottom);
            x -= m_nCollapsedItemWidth;
        }
        bottom -= m_nExpandedItemHeight;
    }
    for (int i = large - 1; i >= 0; --i) {
        CXTPShortcutBarItem* item = m_items[static_cast<size_t>(i)].get();
        item->m_bExpanded = TRUE;
        item->m_rcItem = CRect(rc.left, bottom - m_nExpandedItemHeight, rc.right, bottom);
        bottom -= m_nExpandedItemHeight;
    }
    // Leaves two pixels between pane and buttons. The limit keeps the height from going negative
    // when the buttons need more room than the bar has.
    m_rcClient = CRect(rc.left, rc.top, rc.right, std::max(rc.top, bottom - 2));
    for (auto& item : m_items) {
        CWnd* pane = item->m_pClient;
        // An item may have no pane, or one whose window does not exist; it still gets its button.
        if (!pane || !::IsWindow(pane->GetSafeHwnd())) continue;
        if (item.get() == m_pSelected) {
            // Moved before it is shown, so the pane does not appear at its old place first.
            pane->MoveWindow(&m_rcClient, TRUE);
            pane->ShowWindow(SW_SHOW);
        } else {
            pane->ShowWindow(SW_HIDE);
        }
    }
}

// OnPaint fills the whole client area, so erasing first would only add flicker.
BOOL CXTPShortcutBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPShortcutBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, GetXtremeColor(COLOR_BTNFACE));
    CFont* old = nullptr;
    old = dc.SelectObject(XTPPaintManager()->GetRegularBoldFont());
    dc.SetBkMode(TRANSPARENT);
    for (auto& item : m_items) {
        CRect r = item->m_rcItem;
        const bool selected = item.get() == m_pSelected;
        dc.FillSolidRect(&r, selected ? RGB(255, 213, 140) : RGB(221, 231, 238));
        dc.Draw3dRect(&r, RGB(255, 255, 255), RGB(128, 128, 128));
        // A 16 pixel square, 4 in from the left and centred in height: in a 32 pixel row it runs
        // from 8 to 24.
        CRect icon(r.left + 4, r.top + (r.Height() - 16) / 2, r.left + 20, r.top + (r.Height() - 16) / 2 + 16);
        // The item's picture, as its image's painter draws it.
        if (CXTPImageManagerIcon* picture = m_images.GetIcon(item->m_nID, icon.Width())) picture->Draw(dc.m_hDC, icon);
        // Small buttons show the picture alone.
        if (item->m_bExpanded) {
            CRect text(icon.right + 6, r.top, r.right - 4, r.bottom);
            dc.SetTextColor(0);
            dc.DrawText(item->m_strCaption, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
    }
    if (old) dc.SelectObject(old);
}

void CXTPShortcutBar::OnLButtonDown(UINT, CPoint point)
{
    if (CXTPShortcutBarItem* item = HitTest(point)) SelectItem(item);
}

void CXTPShortcutBar::OnRButtonUp(UINT, CPoint point)
{
    if (CWnd* notify = GetNotifyWindow())
        notify->SendMessage(XTPWM_SHORTCUTBAR_NOTIFY, XTP_SBN_RCLICK, MAKELPARAM(point.x, point.y));
}

void CXTPShortcutBar::OnSize(UINT, int, int) { Reposition(); }

// ---- a pane -----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CXTPShortcutBarPane, CWnd)

BEGIN_MESSAGE_MAP(CXTPShortcutBarPane, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CXTPShortcutBarPane::CXTPShortcutBarPane() = default;
CXTPShortcutBarPane::~CXTPShortcutBarPane() = default;

BOOL CXTPShortcutBarPane::Create(LPCTSTR lpszCaption, CXTPShortcutBar* pParent)
{
    m_strCaption = lpszCaption ? lpszCaption : "";
    // Made without WS_VISIBLE and with an empty rectangle; the bar's Reposition gives it a size
    // and shows it once its item is selected.
    return CWnd::Create(nullptr, m_strCaption, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                        pParent, 0);
}

void CXTPShortcutBarPane::SetCaption(const CString& caption)
{
    m_strCaption = caption;
    if (m_hWnd) Invalidate(TRUE);
}

BOOL CXTPShortcutBarPane::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPShortcutBarPane::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CRect caption(rc.left, rc.top, rc.right, rc.top + m_nCaptionHeight);
    // The white fill covers the caption row too, so the caption colour has to come after it.
    dc.FillSolidRect(&rc, RGB(255, 255, 255));
    dc.FillSolidRect(&caption, RGB(62, 106, 170));
    CFont* old = nullptr;
    old = dc.SelectObject(XTPPaintManager()->GetRegularBoldFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    CRect text = caption;
    text.DeflateRect(6, 0);
    dc.DrawText(m_strCaption, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (old) dc.SelectObject(old);
}

void CXTPShortcutBarPane::OnSize(UINT, int cx, int cy)
{
    // Takes the child that is first in z-order. At a height of 100 with the default caption it
    // gets 78; below the caption height it gets 0, not a negative value.
    if (CWnd* child = GetWindow(GW_CHILD))
        child->MoveWindow(0, m_nCaptionHeight, cx, std::max(0, cy - m_nCaptionHeight), TRUE);
}
