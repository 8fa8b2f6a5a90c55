// The toolkit's task panel: groups and items, their layout, painting and clicks.
#include "xtp/XtpTaskPanel.h"

#include "win/DC.h"
#include "xtp/XtpManagers.h"

#include <algorithm>

// The groups own their items and the panel owns the groups, while the focused and pressed items
// are plain pointers into that tree. Changes to the tree end in Reposition, which stores a
// rectangle in each group and item and asks for a repaint; OnPaint and HitTestItem then work from
// those rectangles alone. A click needs a press and a release on the same item, after which it
// either toggles a group or goes through OnClick.
IMPLEMENT_DYNAMIC(CXTPTaskPanel, CWnd)

BEGIN_MESSAGE_MAP(CXTPTaskPanel, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_SIZE()
END_MESSAGE_MAP()

// ---- items --------------------------------------------------------------------------

CXTPTaskPanelItem::CXTPTaskPanelItem(CXTPTaskPanel* panel, CXTPTaskPanelGroup* group, UINT nID, int nImage,
                                     XTPTaskPanelItemType type)
    : m_pPanel(panel), m_pGroup(group), m_nID(nID), m_nImage(nImage), m_type(type) {}

// A negative index means no picture. Reposition and OnPaint both ask with the group's icon width,
// so the height reserved and the picture drawn agree.
CXTPImageManagerIcon* CXTPTaskPanelItem::GetImage(int nWidth) {
    if (!m_pPanel || m_nImage < 0) return nullptr;
    return m_pPanel->m_images.GetIcon(static_cast<UINT>(m_nImage), nWidth);
}

// A group has no group above it, so its GetItemGroup gives null; code that holds a plain item must
// check the type first, as GetActiveGroup does.
CXTPTaskPanelGroup::CXTPTaskPanelGroup(CXTPTaskPanel* panel, UINT nID, int nImage)
    : CXTPTaskPanelItem(panel, nullptr, nID, nImage, xtpTaskItemTypeGroup) {}

CXTPTaskPanelGroup::~CXTPTaskPanelGroup() = default;

// Items are held by pointer, so the one returned stays good while the list grows. The layout runs
// before the caller can set a caption, which does no harm because row heights do not depend on the
// text.
CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::AddLinkItem(UINT nID, int nImage) {
    m_items.push_back(std::make_unique<CXTPTaskPanelGroupItem>(m_pPanel, this, nID, nImage, xtpTaskItemTypeLink));
    if (m_pPanel) m_pPanel->Reposition();
    return m_items.back().get();
}

CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::AddTextItem(const CString& text) {
    // Text items share the id 0 and have no picture; OnClick turns them away by their type.
    m_items.push_back(std::make_unique<CXTPTaskPanelGroupItem>(m_pPanel, this, 0, -1, xtpTaskItemTypeText));
    m_items.back()->SetCaption(text);
    if (m_pPanel) m_pPanel->Reposition();
    return m_items.back().get();
}

CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::GetAt(int i) const {
    return i >= 0 && i < GetItemCount() ? m_items[static_cast<size_t>(i)].get() : nullptr;
}

// Text items are passed over, as otherwise a search for id 0 could return a label.
CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::FindItem(UINT nID) const {
    for (const auto& item : m_items)
        if (item->GetID() == nID && item->GetType() != xtpTaskItemTypeText) return item.get();
    return nullptr;
}

void CXTPTaskPanelGroup::RemoveAllItems() {
    // The panel's focus may point at one of these items, so it is dropped while they still exist.
    if (m_pPanel) {
        for (const auto& item : m_items)
            if (m_pPanel->GetFocusedItem() == item.get()) m_pPanel->SetFocusedItem(nullptr);
    }
    m_items.clear();
    if (m_pPanel) m_pPanel->Reposition();
}

CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::GetSelectedItem() const {
    for (const auto& item : m_items)
        if (item->IsItemSelected()) return item.get();
    return nullptr;
}

void CXTPTaskPanelGroup::ClearSelection() {
    for (const auto& item : m_items) item->SetItemSelected(FALSE);
    // Selection changes colours but no sizes, so a repaint is enough and no layout is run.
    if (m_pPanel && ::IsWindow(m_pPanel->m_hWnd)) m_pPanel->Invalidate(FALSE);
}

// Decides which groups are open, then lays the panel out once. Collapsing the open group of a
// toolbox is allowed and can leave none open.
void CXTPTaskPanelGroup::SetExpanded(BOOL bExpanded) {
    if (!bExpanded && !m_bExpandable) return;  // a group that cannot collapse stays open
    m_bExpanded = bExpanded;
    // The toolbox shows one group at a time.
    if (bExpanded && m_pPanel && m_pPanel->GetBehaviour() == xtpTaskPanelBehaviourToolbox) {
        for (int i = 0; i < m_pPanel->GetGroupCount(); ++i) {
            CXTPTaskPanelGroup* g = m_pPanel->GetAt(i);
            // Sets the field directly, since calling SetExpanded on each group would lay the panel
            // out again every time. Groups that cannot collapse stay open beside the new one.
            if (g != this && g->IsExpandable()) g->m_bExpanded = FALSE;
        }
    }
    if (m_pPanel) m_pPanel->Reposition();
}

// ---- the panel ------------------------------------------------------------------------

CXTPTaskPanel::CXTPTaskPanel() = default;

CXTPTaskPanel::~CXTPTaskPanel() {
    // The window goes while the groups and this class's handlers still exist, because messages can
    // still arrive during its destruction.
    if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CXTPTaskPanel::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (!CWnd::Create(nullptr, "", dwStyle, rect, pParentWnd, nID)) return FALSE;
    // Groups added before the window existed have had no layout yet, as Reposition does nothing
    // without a window.
    Reposition();
    return TRUE;
}

// A new group starts collapsed, so its items stay hidden until SetExpanded is called.
CXTPTaskPanelGroup* CXTPTaskPanel::AddGroup(UINT nID, int nImage) {
    m_groups.push_back(std::make_unique<CXTPTaskPanelGroup>(this, nID, nImage));
    Reposition();
    return m_groups.back().get();
}

CXTPTaskPanelGroup* CXTPTaskPanel::GetAt(int i) const {
    return i >= 0 && i < GetGroupCount() ? m_groups[static_cast<size_t>(i)].get() : nullptr;
}

CXTPTaskPanelGroup* CXTPTaskPanel::FindGroup(UINT nID) const {
    for (const auto& g : m_groups)
        if (g->GetID() == nID) return g.get();
    return nullptr;
}

// Groups are searched in order, so when two of them hold the same id the earlier group wins.
CXTPTaskPanelGroupItem* CXTPTaskPanel::FindItem(UINT nID) const {
    for (const auto& g : m_groups)
        if (CXTPTaskPanelGroupItem* item = g->FindItem(nID)) return item;
    return nullptr;
}

void CXTPTaskPanel::RemoveAllGroups() {
    // Both pointers may refer to groups or items about to be destroyed, so they are cleared first.
    m_pFocused = nullptr;
    m_pPressed = nullptr;
    m_groups.clear();
    Reposition();
}

CXTPTaskPanelGroup* CXTPTaskPanel::GetActiveGroup() const {
    // A toolbox goes by what is open, not by focus, because the focused item may sit in a group
    // that has since been closed.
    if (m_behaviour != xtpTaskPanelBehaviourToolbox && m_pFocused) {
        if (m_pFocused->GetType() == xtpTaskItemTypeGroup) return static_cast<CXTPTaskPanelGroup*>(m_pFocused);
        if (m_pFocused->GetItemGroup()) return m_pFocused->GetItemGroup();
    }
    for (const auto& g : m_groups)
        if (g->IsExpanded()) return g.get();
    return nullptr;
}

// Ignores null, disabled items and anything but links. Only the item's own group is cleared, so a
// selection in another group stays. Selection and focus are set before the notice, so the handler
// sees the new state, and the item is not used here after the send.
void CXTPTaskPanel::OnClick(CXTPTaskPanelGroupItem* pItem) {
    if (!pItem || !pItem->GetEnabled() || pItem->GetType() != xtpTaskItemTypeLink) return;
    if (CXTPTaskPanelGroup* g = pItem->GetItemGroup()) g->ClearSelection();
    pItem->SetItemSelected(TRUE);
    m_pFocused = pItem;
    if (::IsWindow(m_hWnd)) Invalidate(FALSE);
    if (CWnd* notify = GetNotifyWindow())
        notify->SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_CLICK, reinterpret_cast<LPARAM>(pItem));
}

CWnd* CXTPTaskPanel::GetNotifyWindow() const {
    if (!::IsWindow(m_hWnd)) return nullptr;
    return GetOwner();
}

void CXTPTaskPanel::SetMargins(long left, long top, long right, long bottom, long between) {
    // The rectangle holds four insets, not a position. Reposition reads these two fields; the
    // copies in the paint manager do not affect the layout, unlike its group and item margins,
    // which Reposition reads directly.
    m_rcMargins = CRect(left, top, right, bottom);
    m_nBetween = static_cast<int>(between);
    m_paint.m_rcControlMargins = m_rcMargins;
    m_paint.m_nGroupSpacing = m_nBetween;
    Reposition();
}

// Locks nest: after two locks the first unlock leaves the count at 1 and only the second lays out.
// An unlock without a lock keeps the count at 0 and just lays out.
void CXTPTaskPanel::UnlockRedraw() {
    if (m_nLock > 0) --m_nLock;
    if (!m_nLock) Reposition();
}

// Returns the group itself for a point on its caption. Items of a collapsed group are skipped, as
// are captions that are not shown.
CXTPTaskPanelItem* CXTPTaskPanel::HitTestItem(POINT pt) const {
    for (const auto& g : m_groups) {
        if (g->IsCaptionVisible() && g->m_rcItem.PtInRect(pt)) return g.get();
        if (!g->IsExpanded()) continue;
        for (int i = 0; i < g->GetItemCount(); ++i)
            if (g->GetAt(i)->m_rcItem.PtInRect(pt)) return g->GetAt(i);
    }
    return nullptr;
}

// Moves y down the client area, group by group. With all margins 0, a caption takes 0 to 20, an
// item with a 16 pixel picture 20 to 36, and one without a picture 36 to 50. While the panel is
// locked or has no window the old rectangles stay.
void CXTPTaskPanel::Reposition() {
    if (m_nLock || !::IsWindow(m_hWnd)) return;
    CRect client;
    GetClientRect(&client);
    const int lineHeight = 14;  // one line of the regular font and its gap
    int y = client.top + m_rcMargins.top;
    const int left = client.left + m_rcMargins.left, right = client.right - m_rcMargins.right;
    for (const auto& g : m_groups) {
        const CRect& go = m_paint.m_rcGroupOuterMargins;
        const CRect& gi = m_paint.m_rcGroupInnerMargins;
        const CRect& io = m_paint.m_rcItemOuterMargins;
        const CRect& ii = m_paint.m_rcItemInnerMargins;
        y += go.top;
        if (g->IsCaptionVisible()) {
            g->m_rcItem = CRect(left + go.left, y, right - go.right, y + lineHeight + 6);
            y = g->m_rcItem.bottom;
        } else {
            // Zero height, so the items begin where the caption would have been.
            g->m_rcItem = CRect(left, y, right, y);
        }
        for (int i = 0; i < g->GetItemCount(); ++i) {
            CXTPTaskPanelGroupItem* item = g->GetAt(i);
            if (!g->IsExpanded()) {
                // An empty rectangle keeps no trace of where the item lay while its group was
                // open.
                item->m_rcItem.SetRectEmpty();
                continue;
            }
            int h = lineHeight;
            if (item->GetImage(g->GetIconSize().cx)) {
                // Picture and text are stacked here, so their heights add up: a 32 pixel icon
                // gives 46. Side by side, the taller of the two counts, which gives 32.
                if (m_layout == xtpTaskItemLayoutImagesWithTextBelow) h = g->GetIconSize().cy + lineHeight;
                else h = std::max<int>(g->GetIconSize().cy, lineHeight);
            }
            const int top = y + gi.top + io.top;
            item->m_rcItem = CRect(left + go.left + gi.left + io.left, top, right - go.right - gi.right - io.right,
                                   top + ii.top + h + ii.bottom);
            y = item->m_rcItem.bottom + io.bottom;
        }
        if (g->IsExpanded()) y += gi.top + gi.bottom;
        y += go.bottom + m_nBetween;
    }
    // Callers such as SetExpanded and AddGroup do not repaint by themselves; they rely on this.
    Invalidate(TRUE);
}

// OnPaint starts by filling the whole client area, so nothing needs erasing.
BOOL CXTPTaskPanel::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPTaskPanel::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemDC dc(paint, client);
    dc.FillSolidRect(&client, GetXtremeColor(COLOR_WINDOW));
    CFont* old = dc.SelectObject(XTPPaintManager()->GetRegularFont());
    dc.SetBkMode(TRANSPARENT);
    const COLORREF captionBack = GetXtremeColor(COLOR_ACTIVECAPTION);
    for (const auto& g : m_groups) {
        if (g->IsCaptionVisible()) {
            dc.FillSolidRect(&g->m_rcItem, captionBack);
            dc.SetTextColor(GetXtremeColor(COLOR_CAPTIONTEXT));
            CRect tr = g->m_rcItem;
            tr.DeflateRect(6, 0);
            dc.DrawText(g->GetCaption(), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        // The caption of a collapsed group is already drawn by now; only its items are left out.
        if (!g->IsExpanded()) continue;
        for (int i = 0; i < g->GetItemCount(); ++i) {
            CXTPTaskPanelGroupItem* item = g->GetAt(i);
            CRect rc = item->m_rcItem;
            // The highlight goes down first, since picture and text are drawn on top of it.
            if (item->IsItemSelected()) {
                dc.FillSolidRect(&rc, GetXtremeColor(COLOR_HIGHLIGHT));
                dc.Draw3dRect(&rc, GetXtremeColor(COLOR_BTNSHADOW), GetXtremeColor(COLOR_BTNSHADOW));
            }
            CRect tr = rc;
            if (CXTPImageManagerIcon* icon = item->GetImage(g->GetIconSize().cx)) {
                const CSize sz = g->GetIconSize();
                // Centred across the item and one pixel down. In a 200 wide item a 32 pixel
                // picture runs from 84 to 116; with the text below, it takes rows 1 to 33 of the
                // 46, and the caption gets the 13 that are left.
                CRect ir(rc.left + (rc.Width() - sz.cx) / 2, rc.top + 1, 0, 0);
                ir.right = ir.left + sz.cx;
                ir.bottom = ir.top + sz.cy;
                icon->Draw(dc, ir);
                if (m_layout == xtpTaskItemLayoutImagesWithTextBelow) tr.top = ir.bottom;
                else tr.left = ir.right + 4;
            }
            dc.SetTextColor(item->IsItemSelected() ? GetXtremeColor(COLOR_HIGHLIGHTTEXT) : GetXtremeColor(COLOR_WINDOWTEXT));
            const UINT align = m_layout == xtpTaskItemLayoutImagesWithTextBelow ? DT_CENTER : DT_LEFT;
            dc.DrawText(item->GetCaption(), &tr, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
    // The old font goes back before the drawing contexts are destroyed at the end of the function.
    dc.SelectObject(old);
}

void CXTPTaskPanel::OnLButtonDown(UINT, CPoint point) {
    // Only remembers the item, or null for empty space; nothing happens until the button is
    // released.
    m_pPressed = HitTestItem(point);
}

void CXTPTaskPanel::OnLButtonUp(UINT, CPoint point) {
    CXTPTaskPanelItem* item = HitTestItem(point);
    CXTPTaskPanelItem* pressed = m_pPressed;
    // Forgotten before anything else happens, so each way out leaves no press pending.
    m_pPressed = nullptr;
    // Releasing over a different item, or over none, cancels the click.
    if (!item || item != pressed || !IsWindowEnabled()) return;
    if (item->GetType() == xtpTaskItemTypeGroup) {
        auto* g = static_cast<CXTPTaskPanelGroup*>(item);
        // A click on a caption opens or closes the group and sends no notice.
        g->SetExpanded(!g->IsExpanded());
        return;
    }
    OnClick(static_cast<CXTPTaskPanelGroupItem*>(item));
}

void CXTPTaskPanel::OnRButtonUp(UINT, CPoint point) {
    CXTPTaskPanelItem* item = HitTestItem(point);
    // Unlike a left click, this neither selects nor focuses the item, and it reports text items
    // and disabled ones too.
    if (!item || item->GetType() == xtpTaskItemTypeGroup) return;
    if (CWnd* notify = GetNotifyWindow())
        notify->SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_RCLICK, reinterpret_cast<LPARAM>(item));
}

void CXTPTaskPanel::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // Rows span the client width, so a new size needs new rectangles.
    Reposition();
}
