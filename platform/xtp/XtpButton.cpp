/*
 * Paints an owner-drawn push button and tracks the state that decides its look. A draw request
 * reaches CXTButton::DrawItem, which passes it to the theme; the theme paints the background, then
 * icon or caption, then focus, reading the checked, hot, icon and style values back from the
 * button. The setters change that state and invalidate the window, so the painting itself happens
 * in a later draw request. Each button deletes its theme, so one theme object cannot serve two
 * buttons.
 */
#include "xtp/XtpButton.h"

#include "win/DC.h"

IMPLEMENT_DYNAMIC(CXTButton, CButton)

BEGIN_MESSAGE_MAP(CXTButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CXTButtonTheme::CXTButtonTheme() { RefreshMetrics(); }

void CXTButtonTheme::RefreshMetrics() {
    m_crBack.SetStandardValue(::GetSysColor(COLOR_BTNFACE));
    m_cr3DHilight.SetStandardValue(::GetSysColor(COLOR_BTNHIGHLIGHT));
    m_cr3DShadow.SetStandardValue(::GetSysColor(COLOR_BTNSHADOW));
    m_crBorderLight.SetStandardValue(::GetSysColor(COLOR_3DLIGHT));
    m_crBorderDark.SetStandardValue(::GetSysColor(COLOR_3DDKSHADOW));
    m_crText.SetStandardValue(::GetSysColor(COLOR_BTNTEXT));
    m_crTextDisabled.SetStandardValue(::GetSysColor(COLOR_GRAYTEXT));
}

COLORREF CXTButtonTheme::ShadedFace() const {
    // Each channel is three parts face to one part shadow: face 240 and shadow 160 give (720 +
    // 160) / 4 = 220.
    COLORREF f = m_crBack, s = m_cr3DShadow;
    return RGB((GetRValue(f) * 3 + GetRValue(s)) / 4, (GetGValue(f) * 3 + GetGValue(s)) / 4,
               (GetBValue(f) * 3 + GetBValue(s)) / 4);
}

BOOL CXTButtonTheme::DrawButtonThemeBackground(LPDRAWITEMSTRUCT lpDIS, CXTButton* button) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    if (!dc || !button) return FALSE;
    CRect rc(lpDIS->rcItem);
    const bool down = button->GetChecked() != FALSE;
    bool pressed = down || (lpDIS->itemState & ODS_SELECTED);
    // A button that stays down (a chosen session, credit type or price kind)
    // shows its face shaded and sunk two pixels deep: a flat button's thin
    // frame alone did not tell the chosen one from its neighbours.
    const bool shaded = down || (pressed && (button->GetXButtonStyle() & BS_XT_HILITEPRESSED));
    dc->FillSolidRect(&rc, shaded ? ShadedFace() : COLORREF(m_crBack));
    if (button->GetXButtonStyle() & BS_XT_FLAT) {
        // Draw3dRect takes the top-left colour first, so shadow first looks sunk and highlight
        // first looks raised. A flat button at rest gets no frame.
        if (pressed) dc->Draw3dRect(&rc, m_cr3DShadow, m_cr3DHilight);
        else if (button->IsHot()) dc->Draw3dRect(&rc, m_cr3DHilight, m_cr3DShadow);
        if (down) {
            CRect inner = rc;
            inner.DeflateRect(1, 1);
            dc->Draw3dRect(&inner, m_crBorderDark, m_crBorderLight);
        }
    } else {
        dc->Draw3dRect(&rc, pressed ? m_cr3DShadow : m_cr3DHilight, pressed ? m_cr3DHilight : m_cr3DShadow);
        rc.DeflateRect(1, 1);
        dc->Draw3dRect(&rc, pressed ? m_crBorderDark : m_crBorderLight, pressed ? m_crBorderLight : m_crBorderDark);
    }
    return TRUE;
}

void CXTButtonTheme::DrawButtonText(CDC* dc, UINT state, CRect& rc, CXTButton* button) {
    const bool pushed = (state & ODS_SELECTED) || button->GetChecked();
    if (HICON icon = pushed && button->GetPushedIcon() ? button->GetPushedIcon() : button->GetIcon()) {
        const CSize size = button->GetIconSize();
        // In a 100-pixel width a 16-pixel icon starts 42 pixels in, or 43 when pushed.
        int x = rc.left + (rc.Width() - size.cx) / 2, y = rc.top + (rc.Height() - size.cy) / 2;
        if (pushed) ++x, ++y;
        ::DrawIconEx(dc->m_hDC, x, y, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
        return;
    }
    CString caption;
    button->GetWindowText(caption);
    CFont* old = dc->SelectObject(button->GetFont());
    dc->SetBkMode(TRANSPARENT);
    bool disabled = (state & ODS_DISABLED) != 0;
    dc->SetTextColor(disabled ? COLORREF(m_crTextDisabled) : COLORREF(m_crText));
    // A copy is shifted, because rc is the caller's and DrawItem passes it on to DrawFocusRect.
    CRect tr = rc;
    if ((state & ODS_SELECTED) || button->GetChecked()) tr.OffsetRect(1, 1);
    dc->DrawText(caption, &tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (old) dc->SelectObject(old);
}

void CXTButtonTheme::DrawFocusRect(CDC* dc, UINT state, CRect& rc, CXTButton* button) {
    if (!(state & ODS_FOCUS) || !(button->GetXButtonStyle() & BS_XT_SHOWFOCUS)) return;
    CRect fr = rc;
    // Three pixels keep the focus rectangle inside the border, which is at most two deep.
    fr.DeflateRect(3, 3);
    dc->DrawFocusRect(&fr);
}

void CXTButtonTheme::DrawItem(LPDRAWITEMSTRUCT lpDIS, CXTButton* button) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    if (!dc) return;
    // The background fills the whole rectangle, so it has to come before the caption and focus.
    DrawButtonThemeBackground(lpDIS, button);
    CRect rc(lpDIS->rcItem);
    DrawButtonText(dc, lpDIS->itemState, rc, button);
    DrawFocusRect(dc, lpDIS->itemState, rc, button);
}

CXTButton::CXTButton() : m_pTheme(new CXTButtonTheme) {}

CXTButton::~CXTButton() { delete m_pTheme; }

void CXTButton::SetTheme(CXTButtonTheme* theme) {
    // Without this test, setting the current theme again would delete the object and then keep it.
    if (theme == m_pTheme) return;
    delete m_pTheme;
    m_pTheme = theme ? theme : new CXTButtonTheme;
    if (::IsWindow(m_hWnd)) Invalidate();
}

DWORD CXTButton::SetXButtonStyle(DWORD style, BOOL redraw) {
    DWORD old = m_dwxStyle;
    // The whole set is replaced, not added to: passing BS_XT_SHOWFOCUS alone drops BS_XT_FLAT.
    m_dwxStyle = style;
    if (redraw && ::IsWindow(m_hWnd)) Invalidate();
    return old;
}

void CXTButton::SetIcon(CSize size, HICON hIcon, HICON hIconPushed, BOOL redraw) {
    m_sizeIcon = size;
    m_hIcon = hIcon;
    m_hIconPushed = hIconPushed;
    if (redraw && ::IsWindow(m_hWnd)) Invalidate();
}

void CXTButton::SetChecked(BOOL checked) {
    m_bChecked = checked;
    if (::IsWindow(m_hWnd)) Invalidate();
}

void CXTButton::SetHot(BOOL hot) {
    // OnMouseMove calls this for each move, so an unchanged state must not cause a repaint.
    if (m_bHot == hot) return;
    m_bHot = hot;
    if (::IsWindow(m_hWnd)) Invalidate();
}

BOOL CXTButton::PreCreateWindow(CREATESTRUCT& cs) {
    // The low four bits are one button type, not separate flags, so they are cleared first:
    // BS_RADIOBUTTON (4) or-ed with BS_OWNERDRAW (11) would give 15.
    cs.style = (cs.style & ~0xFL) | BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

void CXTButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    // A control attached by subclassing, such as one from a dialog template, was created without
    // PreCreateWindow and gets the type here.
    ModifyStyle(0xF, BS_OWNERDRAW);
}

void CXTButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    if (m_pTheme) m_pTheme->DrawItem(lpDIS, this);
}

void CXTButton::OnMouseMove(UINT nFlags, CPoint point) {
    CRect rc;
    GetClientRect(&rc);
    SetHot(rc.PtInRect(point));
    CButton::OnMouseMove(nFlags, point);
}

void CXTButton::OnKillFocus(CWnd* pNewWnd) {
    SetHot(FALSE);
    CButton::OnKillFocus(pNewWnd);
}

void CXTButton::OnCaptureChanged(CWnd* pWnd) {
    CButton::OnCaptureChanged(pWnd);
}

// The base constructor's virtual call reaches only the base RefreshMetrics, so the override must
// be called again here.
CXTButtonThemeOffice2003::CXTButtonThemeOffice2003() { RefreshMetrics(); }

void CXTButtonThemeOffice2003::RefreshMetrics() {
    // The base sets all the colours, so it runs first; called last it would undo these three.
    CXTButtonTheme::RefreshMetrics();
    m_crBack.SetStandardValue(RGB(195, 218, 249));
    m_cr3DShadow.SetStandardValue(RGB(0, 45, 150));
    m_cr3DHilight.SetStandardValue(RGB(0, 45, 150));
}

BOOL CXTButtonThemeOffice2003::DrawButtonThemeBackground(LPDRAWITEMSTRUCT lpDIS, CXTButton* button) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    if (!dc || !button) return FALSE;
    CRect rc(lpDIS->rcItem);
    const bool pressed = button->GetChecked() || (lpDIS->itemState & ODS_SELECTED);
    COLORREF face = m_crBack;
    if (pressed) face = RGB(254, 128, 62);
    else if (button->IsHot()) face = RGB(255, 238, 194);
    // Tested last, so disabled wins over pressed, and pressed over hot. The button styles are not
    // consulted in this look.
    if (lpDIS->itemState & ODS_DISABLED) face = ::GetSysColor(COLOR_BTNFACE);
    dc->FillSolidRect(&rc, face);
    dc->Draw3dRect(&rc, m_cr3DShadow, m_cr3DShadow);
    return TRUE;
}
