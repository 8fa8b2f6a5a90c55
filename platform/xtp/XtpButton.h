// The toolkit's owner-drawn push button and its theme. A CXTButton draws itself
// through its theme (background and border, then caption and focus), keeps a
// checked state of its own (a button that stays down) and a hot state while the
// mouse is over it. The button owns its theme.
#pragma once

#include "xtp/XtpColor.h"
#include "win/Controls.h"

// Toolkit button styles (SetXButtonStyle).
#define BS_XT_FLAT 0x0001
#define BS_XT_SEMIFLAT 0x0002
#define BS_XT_SHOWFOCUS 0x0010
#define BS_XT_HILITEPRESSED 0x0020  // drawn shaded while pressed
#define BS_XT_XPFLAT 0x1000

class CXTButton;

class CXTButtonTheme {
public:
    CXTButtonTheme();
    virtual ~CXTButtonTheme() = default;

    virtual BOOL DrawButtonThemeBackground(LPDRAWITEMSTRUCT lpDIS, CXTButton* button);
    virtual void SetColor3DHilite(COLORREF c) { m_cr3DHilight.SetCustomValue(c); }
    virtual void SetColor3DShadow(COLORREF c) { m_cr3DShadow.SetCustomValue(c); }
    virtual void DrawButtonText(CDC* dc, UINT state, CRect& rc, CXTButton* button);
    virtual void DrawFocusRect(CDC* dc, UINT state, CRect& rc, CXTButton* button);
    virtual void RefreshMetrics();
    // Background, caption, focus: the whole button.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS, CXTButton* button);

    CXTPPaintManagerColor m_crBack;         // face
    CXTPPaintManagerColor m_cr3DHilight;
    CXTPPaintManagerColor m_cr3DShadow;
    CXTPPaintManagerColor m_crBorderLight;  // inner light
    CXTPPaintManagerColor m_crBorderDark;   // inner dark
    CXTPPaintManagerColor m_crText;
    CXTPPaintManagerColor m_crTextDisabled;

protected:
    // The face darkened toward the shadow, for shaded (pressed) buttons.
    COLORREF ShadedFace() const;
};

// The Office 2003 look: a light blue face that turns amber under the pointer.
class CXTButtonThemeOffice2003 : public CXTButtonTheme {
public:
    CXTButtonThemeOffice2003();
    void RefreshMetrics() override;
    BOOL DrawButtonThemeBackground(LPDRAWITEMSTRUCT lpDIS, CXTButton* button) override;
};

class CXTButton : public CButton {
    DECLARE_DYNAMIC(CXTButton)
public:
    CXTButton();
    ~CXTButton() override;

    DWORD SetXButtonStyle(DWORD style, BOOL redraw = TRUE);
    DWORD GetXButtonStyle() const { return m_dwxStyle; }
    void SetChecked(BOOL checked);
    BOOL GetChecked() const { return m_bChecked; }
    BOOL IsHot() const { return m_bHot; }
    void SetHot(BOOL hot);
    void SetTheme(CXTButtonTheme* theme);  // takes ownership; null: the default theme
    CXTButtonTheme* GetTheme() const { return m_pTheme; }
    void SetFontEx(CFont* font) { SetFont(font); }
    // The icon the button shows centred at the size (instead of its caption),
    // and the one shown while it is pushed (null: the same); not owned.
    void SetIcon(CSize size, HICON hIcon, HICON hIconPushed = nullptr, BOOL redraw = TRUE);
    HICON GetIcon() const { return m_hIcon; }
    HICON GetPushedIcon() const { return m_hIconPushed; }
    CSize GetIconSize() const { return m_sizeIcon; }

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    DWORD m_dwxStyle = BS_XT_FLAT;
    BOOL m_bChecked = FALSE;
    BOOL m_bHot = FALSE;
    CXTButtonTheme* m_pTheme = nullptr;
    HICON m_hIcon = nullptr;
    HICON m_hIconPushed = nullptr;
    CSize m_sizeIcon{0, 0};

    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()
};
