// CKBTradeComboMenu: the keyboard fields' drop list, a top-most popup list with
// a thin border, owned by one field, driven by the keys (arrows, page keys,
// Enter, Esc) and the mouse. The chosen row (or -1 when cancelled) goes back to
// the field as WM_USER+721.
#pragma once

#include "win/Array.h"
#include "win/Gdi.h"
#include "win/Wnd.h"

#define WM_KB_MENU_CLOSE (WM_USER + 721)

// The scroll bar's information as the list keeps it.
struct KBScrollInfo {
    int nMin = 0;
    int nMax = 0;
    int nPage = 0;
    int nPos = 0;
};

class CKBTradeComboMenu : public CWnd {
    DECLARE_DYNAMIC(CKBTradeComboMenu)
public:
    CKBTradeComboMenu();

    CStringArray m_arrMenuItems;
    int m_nRows = 10;
    int m_nMaxWidth = 9999;
    int m_nTop = 0;
    int m_nSel = 0;
    CScrollBar m_wndScroll;
    KBScrollInfo m_si;
    CWnd* m_pOwnerField = nullptr;
    LOGFONT m_lfFont;

    virtual void OnDrawBegin(CDC* pDC) { (void)pDC; }
    virtual void OnDrawEnd(CDC* pDC) { (void)pDC; }
    virtual void OnDraw(CDC* pDC);
    virtual void DrawBackground(CDC* pDC);
    // -1 without an owner or when the scroll bar cannot be made.
    virtual int CreateMenu(CWnd* pOwnerField);
    virtual void SelectAndClose();
    virtual void CancelAndClose();

    void SetItems(const CStringArray& arrItems);
    int GetCount() const { return static_cast<int>(m_arrMenuItems.GetSize()); }
    int VisibleRows() const;
    BOOL IsScrolling() const { return VisibleRows() < GetCount(); }
    // Below the field, or above it when it would not fit below and the field
    // lies in the lower half of the work area.
    void ShowMenuAt(const CRect& rcField);
    void UpdateScrollBar();
    void MoveSelection(int nDelta);
    // The row under a client point, -1 for none (also when rows are 0 pixels high).
    int HitTest(CPoint point) const;
    CRect RowArea() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void Close(int nResult);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
