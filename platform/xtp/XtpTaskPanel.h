// The toolkit's task panel: a window of groups, each with a caption and a list
// of clickable items (a caption and a picture from the panel's image manager).
// Clicking an item selects it and tells the panel's owner (or parent) with
// XTPWM_TASKPANEL_NOTIFY (WM_USER+9196): wParam XTP_TPN_CLICK with the item as
// lParam, XTP_TPN_RCLICK for the right button. The groups and items live in the
// panel object, so a panel without a window can be filled and searched too.
//
// The panel lays its groups out top to bottom: a caption row for a group that
// shows its caption, then, while the group is expanded, its items in one column;
// with the item layout "images with text below" an item is its picture over its
// caption. An item's picture is its image-manager icon, drawn by the painter
// registered for its bitmap (see XtpImageManager.h).
#pragma once

#include "xtp/XtpImageManager.h"
#include "win/Wnd.h"

#include <memory>
#include <vector>

#define XTPWM_TASKPANEL_NOTIFY (WM_USER + 9196)
#define XTP_TPN_CLICK 1
#define XTP_TPN_RCLICK 2

enum XTPTaskPanelItemType { xtpTaskItemTypeGroup = 0, xtpTaskItemTypeLink = 1, xtpTaskItemTypeText = 2 };
enum XTPTaskPanelBehaviour { xtpTaskPanelBehaviourExplorer = 0, xtpTaskPanelBehaviourList = 1, xtpTaskPanelBehaviourToolbox = 2 };
enum XTPTaskPanelItemLayout {
    xtpTaskItemLayoutDefault = 0,
    xtpTaskItemLayoutImages = 1,
    xtpTaskItemLayoutImagesWithText = 2,
    xtpTaskItemLayoutImagesWithTextBelow = 3,
};

class CXTPTaskPanel;
class CXTPTaskPanelGroup;

class CXTPTaskPanelItem {
public:
    CXTPTaskPanelItem(CXTPTaskPanel* panel, CXTPTaskPanelGroup* group, UINT nID, int nImage, XTPTaskPanelItemType type);
    virtual ~CXTPTaskPanelItem() = default;

    UINT GetID() const { return m_nID; }
    XTPTaskPanelItemType GetType() const { return m_type; }
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& caption) { m_strCaption = caption; }
    const CString& GetTooltip() const { return m_strTooltip; }
    void SetTooltip(const CString& tip) { m_strTooltip = tip; }
    int GetIconIndex() const { return m_nImage; }
    // The item's picture at the given width (a group's pictures are its item size).
    CXTPImageManagerIcon* GetImage(int nWidth);
    BOOL IsItemSelected() const { return m_bSelected; }
    void SetItemSelected(BOOL bSelected) { m_bSelected = bSelected; }
    BOOL GetEnabled() const { return m_bEnabled; }
    void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
    CXTPTaskPanelGroup* GetItemGroup() const { return m_pGroup; }
    CXTPTaskPanel* GetTaskPanel() const { return m_pPanel; }
    DWORD_PTR GetItemData() const { return m_dwData; }
    void SetItemData(DWORD_PTR data) { m_dwData = data; }

    CRect m_rcItem;  // where the panel last laid it out (client coordinates)

protected:
    CXTPTaskPanel* m_pPanel;
    CXTPTaskPanelGroup* m_pGroup;
    UINT m_nID;
    int m_nImage;
    XTPTaskPanelItemType m_type;
    CString m_strCaption;
    CString m_strTooltip;
    BOOL m_bSelected = FALSE;
    BOOL m_bEnabled = TRUE;
    DWORD_PTR m_dwData = 0;
};

class CXTPTaskPanelGroupItem : public CXTPTaskPanelItem {
public:
    using CXTPTaskPanelItem::CXTPTaskPanelItem;
};

class CXTPTaskPanelGroup : public CXTPTaskPanelItem {
public:
    CXTPTaskPanelGroup(CXTPTaskPanel* panel, UINT nID, int nImage);
    ~CXTPTaskPanelGroup() override;

    // A clickable item of the group (the toolkit's link item).
    CXTPTaskPanelGroupItem* AddLinkItem(UINT nID, int nImage = -1);
    CXTPTaskPanelGroupItem* AddTextItem(const CString& text);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CXTPTaskPanelGroupItem* GetAt(int i) const;
    CXTPTaskPanelGroupItem* FindItem(UINT nID) const;
    void RemoveAllItems();
    // The first selected item, or null.
    CXTPTaskPanelGroupItem* GetSelectedItem() const;
    // Clears the selection of every item.
    void ClearSelection();

    BOOL IsExpanded() const { return m_bExpanded; }
    void SetExpanded(BOOL bExpanded);
    BOOL IsExpandable() const { return m_bExpandable; }
    void SetExpandable(BOOL b) { m_bExpandable = b; }
    BOOL IsCaptionVisible() const { return m_bCaption; }
    void ShowCaption(BOOL b) { m_bCaption = b; }
    BOOL IsSpecialGroup() const { return m_bSpecial; }
    void SetSpecialGroup(BOOL b = TRUE) { m_bSpecial = b; }
    // Size of the pictures of the group's items.
    void SetIconSize(CSize size) { m_szIcon = size; }
    CSize GetIconSize() const { return m_szIcon; }

private:
    std::vector<std::unique_ptr<CXTPTaskPanelGroupItem>> m_items;
    BOOL m_bExpanded = FALSE;
    BOOL m_bExpandable = TRUE;
    BOOL m_bCaption = TRUE;
    BOOL m_bSpecial = FALSE;
    CSize m_szIcon{16, 16};
};

// The panel's paint manager: the margin rectangles of groups and items.
class CXTPTaskPanelPaintManager {
public:
    CRect m_rcGroupOuterMargins{0, 0, 0, 0};
    CRect m_rcGroupInnerMargins{0, 0, 0, 0};
    CRect m_rcItemOuterMargins{0, 0, 0, 0};
    CRect m_rcItemInnerMargins{0, 0, 0, 0};
    CRect m_rcControlMargins{0, 0, 0, 0};
    int m_nGroupSpacing = 0;
};

class CXTPTaskPanel : public CWnd {
    DECLARE_DYNAMIC(CXTPTaskPanel)
public:
    CXTPTaskPanel();
    ~CXTPTaskPanel() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    CXTPTaskPanelGroup* AddGroup(UINT nID, int nImage = -1);
    int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
    CXTPTaskPanelGroup* GetAt(int i) const;
    CXTPTaskPanelGroup* FindGroup(UINT nID) const;
    // The first item (of any group) with the id, or null.
    CXTPTaskPanelGroupItem* FindItem(UINT nID) const;
    void RemoveAllGroups();
    // With the toolbox behaviour, the one expanded group; else the group of the
    // focused item, else the first expanded one.
    CXTPTaskPanelGroup* GetActiveGroup() const;

    void SetFocusedItem(CXTPTaskPanelItem* pItem) { m_pFocused = pItem; }
    CXTPTaskPanelItem* GetFocusedItem() const { return m_pFocused; }
    // The toolkit's item-click processing: selects the item (single selection
    // within its group), focuses it, and notifies the owner with XTP_TPN_CLICK.
    void OnClick(CXTPTaskPanelGroupItem* pItem);
    // The item at a client point, or null.
    CXTPTaskPanelItem* HitTestItem(POINT pt) const;

    void SetBehaviour(XTPTaskPanelBehaviour b) { m_behaviour = b; }
    XTPTaskPanelBehaviour GetBehaviour() const { return m_behaviour; }
    void SetTheme(int theme) { m_nTheme = theme; }
    int GetCurrentTheme() const { return m_nTheme; }
    void SetHotTrackStyle(int style) { m_nHotTrack = style; }
    void SetItemLayout(XTPTaskPanelItemLayout layout) { m_layout = layout; }
    XTPTaskPanelItemLayout GetItemLayout() const { return m_layout; }
    void SetSelectItemOnFocus(BOOL b) { m_bSelectOnFocus = b; }
    void AllowDrag(BOOL b) { m_bAllowDrag = b; }
    void SetMargins(long left, long top, long right, long bottom, long between);
    void SetColumnWidth(int) {}
    void SetSingleSelection(BOOL b = TRUE) { m_bSingleSelection = b; }
    CXTPTaskPanelPaintManager* GetPaintManager() { return &m_paint; }
    CXTPImageManager* GetImageManager() { return &m_images; }
    void LockRedraw() { ++m_nLock; }
    void UnlockRedraw();
    // The notice window: the owner, else the parent.
    CWnd* GetNotifyWindow() const;
    // Lays out groups and items (caption rows, then items) in the client area.
    void Reposition();

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    friend class CXTPTaskPanelItem;
    std::vector<std::unique_ptr<CXTPTaskPanelGroup>> m_groups;
    CXTPImageManager m_images;
    CXTPTaskPanelPaintManager m_paint;
    CXTPTaskPanelItem* m_pFocused = nullptr;
    CXTPTaskPanelItem* m_pPressed = nullptr;
    XTPTaskPanelBehaviour m_behaviour = xtpTaskPanelBehaviourExplorer;
    XTPTaskPanelItemLayout m_layout = xtpTaskItemLayoutDefault;
    int m_nTheme = 0;
    int m_nHotTrack = 0;
    BOOL m_bSelectOnFocus = FALSE;
    BOOL m_bAllowDrag = TRUE;
    BOOL m_bSingleSelection = FALSE;
    int m_nLock = 0;
    CRect m_rcMargins{0, 0, 0, 0};
    int m_nBetween = 0;
};
