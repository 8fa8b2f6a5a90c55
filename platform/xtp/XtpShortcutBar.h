// The toolkit's shortcut bar: a column of items (a caption, a tool tip and an
// icon each) at the bottom of the bar and, above them, the client window of the
// selected item (its pane). The first "expanded lines" items are shown as large
// buttons, one per row; the others as small buttons side by side in one row
// below them. Clicking an item selects it, which shows its pane and hides the
// others.
//
// Notices go to the owner (else the parent) as XTPWM_SHORTCUTBAR_NOTIFY
// (WM_USER+9191), sent: wParam XTP_SBN_RCLICK with the client point of a right
// click (MAKELPARAM) as lParam, XTP_SBN_SELECTION_CHANGED with the newly
// selected item as lParam.
//
// CXTPShortcutBarPane is a pane: a caption row over a client area that its
// first child window fills.
#pragma once

#include "xtp/XtpImageManager.h"
#include "win/Wnd.h"

#include <memory>
#include <vector>

#define XTPWM_SHORTCUTBAR_NOTIFY (WM_USER + 9191)
#define XTP_SBN_SELECTION_CHANGING 1
#define XTP_SBN_RCLICK 2
#define XTP_SBN_SELECTION_CHANGED 3

class CXTPShortcutBar;

class CXTPShortcutBarItem {
public:
    CXTPShortcutBarItem(CXTPShortcutBar* bar, UINT nID, CWnd* pClient) : m_pBar(bar), m_nID(nID), m_pClient(pClient) {}

    UINT GetID() const { return m_nID; }
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& caption) { m_strCaption = caption; }
    const CString& GetTooltip() const { return m_strTooltip; }
    void SetTooltip(const CString& tip) { m_strTooltip = tip; }
    CWnd* GetClientWindow() const { return m_pClient; }
    BOOL IsSelected() const;
    CXTPShortcutBar* GetShortcutBar() const { return m_pBar; }
    BOOL IsExpanded() const { return m_bExpanded; }  // shown as a large button

    CRect m_rcItem;  // where the bar last laid it out

private:
    friend class CXTPShortcutBar;
    CXTPShortcutBar* m_pBar;
    UINT m_nID;
    CWnd* m_pClient;
    CString m_strCaption;
    CString m_strTooltip;
    BOOL m_bExpanded = TRUE;
};

class CXTPShortcutBar : public CWnd {
    DECLARE_DYNAMIC(CXTPShortcutBar)
public:
    CXTPShortcutBar();
    ~CXTPShortcutBar() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // A new item at the end; pClient is its pane (may be null).
    CXTPShortcutBarItem* AddItem(UINT nID, CWnd* pClient = nullptr);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CXTPShortcutBarItem* GetItem(int nIndex) const;
    CXTPShortcutBarItem* FindItem(UINT nID) const;
    void RemoveAllItems();

    // Selects the item (null: none), shows its pane and hides the others; the
    // owner hears XTP_SBN_SELECTION_CHANGED when the selection really changed.
    void SelectItem(CXTPShortcutBarItem* pItem);
    CXTPShortcutBarItem* GetSelectedItem() const { return m_pSelected; }
    CXTPShortcutBarItem* HitTest(CPoint pt) const;

    void SetExpandedLinesCount(int nCount);
    int GetExpandedLinesCount() const { return m_nExpandedLines; }
    CXTPImageManager* GetImageManager() { return &m_images; }
    void SetTheme(int nTheme) { m_nTheme = nTheme; }
    void AllowGripperResize(BOOL bAllow) { m_bGripper = bAllow; }
    void SetSingleSelection(BOOL bSingle = TRUE) { m_bSingleSelection = bSingle; }
    void EnableToolTips(int nStyle) { m_nToolTipStyle = nStyle; }
    void ShowExpandButton(BOOL bShow) { m_bExpandButton = bShow; }
    BOOL IsExpandButtonVisible() const { return m_bExpandButton; }
    // The bar's two sizes: the height of a large item row and the width of a small one.
    int m_nExpandedItemHeight = 32;
    int m_nCollapsedItemWidth = 32;
    // The notice window: the owner, else the parent.
    CWnd* GetNotifyWindow() const;
    void Reposition();

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CRect m_rcClient;  // where the selected pane lies

private:
    std::vector<std::unique_ptr<CXTPShortcutBarItem>> m_items;
    CXTPShortcutBarItem* m_pSelected = nullptr;
    CXTPImageManager m_images;
    int m_nExpandedLines = 3;
    int m_nTheme = 0;
    int m_nToolTipStyle = 0;
    BOOL m_bGripper = TRUE;
    BOOL m_bSingleSelection = FALSE;
    BOOL m_bExpandButton = TRUE;
};

class CXTPShortcutBarPane : public CWnd {
    DECLARE_DYNAMIC(CXTPShortcutBarPane)
public:
    CXTPShortcutBarPane();
    ~CXTPShortcutBarPane() override;

    // A hidden child of the bar with the caption.
    BOOL Create(LPCTSTR lpszCaption, CXTPShortcutBar* pParent);
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& caption);
    // Pixels of the caption row.
    int m_nCaptionHeight = 22;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strCaption;
};
