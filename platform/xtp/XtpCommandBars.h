// The toolkit's command bars: tool bars of command buttons that a frame or a
// dialog (the site) hosts along its top edge, and the site's set of them.
//
// A command bar is brought up to date when the host asks, as the framework's
// control bars are: on WM_IDLEUPDATECMDUI (the host's idle time, or
// CXTPCommandBars::UpdateCommandBars) it runs the update-command-UI route
// (win/CmdUI.h) for every button, with its site as the command target; a
// button that no update handler enables or disables is disabled when wParam
// asks for it and no command handler for its id is found. A click on an
// enabled button (down and up over it) sends its command to the site as
// WM_COMMAND (id, 0). A checked button is drawn pressed in, a disabled one
// with grey text.
#pragma once

#include "win/CmdUI.h"
#include "win/Wnd.h"

#include <memory>
#include <vector>

class CXTPCommandBar;

// One button of a command bar.
class CXTPControl {
public:
    CXTPControl(CXTPCommandBar* bar, UINT nID, const CString& caption) : m_pBar(bar), m_nID(nID), m_strCaption(caption) {}
    UINT GetID() const { return m_nID; }
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& caption);
    BOOL GetEnabled() const { return m_bEnabled; }
    void SetEnabled(BOOL bEnabled);
    BOOL GetChecked() const { return m_bChecked; }
    void SetChecked(BOOL bChecked);
    CRect GetRect() const { return m_rcControl; }  // in the bar's client area

private:
    friend class CXTPCommandBar;
    CXTPCommandBar* m_pBar;
    UINT m_nID;
    CString m_strCaption;
    BOOL m_bEnabled = TRUE;
    BOOL m_bChecked = FALSE;
    CRect m_rcControl;
};

class CXTPCommandBar : public CWnd {
    DECLARE_DYNAMIC(CXTPCommandBar)
public:
    CXTPCommandBar() = default;
    ~CXTPCommandBar() override;

    // A bar along the top of the site, below the bars made before it.
    BOOL CreateBar(CWnd* pSite, LPCTSTR lpszTitle, int y);
    CXTPControl* AddButton(UINT nID, LPCTSTR lpszCaption);
    int GetControlCount() const { return static_cast<int>(m_controls.size()); }
    CXTPControl* GetControl(int nIndex) const;
    CXTPControl* FindControl(UINT nID) const;
    CXTPControl* HitTest(CPoint point) const;
    CWnd* GetSite() const { return m_pSite; }
    // The update-command-UI route for every button, with the site as target.
    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    static constexpr int kHeight = 26;

protected:
    void Layout();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CWnd* m_pSite = nullptr;
    std::vector<std::unique_ptr<CXTPControl>> m_controls;
    CXTPControl* m_pPressed = nullptr;
};

class CXTPToolBar : public CXTPCommandBar {
    DECLARE_DYNAMIC(CXTPToolBar)
public:
    CXTPToolBar() = default;
};

// The command bars of one site. They live as long as this object.
class CXTPCommandBars : public CCmdTarget {
    DECLARE_DYNAMIC(CXTPCommandBars)
public:
    CXTPCommandBars() = default;
    ~CXTPCommandBars() override;

    void SetSite(CWnd* pSite) { m_pSite = pSite; }
    CWnd* GetSite() const { return m_pSite; }
    // A new tool bar along the site's top edge, under the bars already there.
    CXTPToolBar* Add(LPCTSTR lpszName);
    int GetCount() const { return static_cast<int>(m_bars.size()); }
    CXTPToolBar* GetAt(int nIndex) const;
    // Every bar's buttons brought up to date now.
    void UpdateCommandBars() const;

private:
    CWnd* m_pSite = nullptr;
    std::vector<std::unique_ptr<CXTPToolBar>> m_bars;
};
