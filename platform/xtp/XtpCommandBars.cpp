// Command bars: their buttons, update route, clicks and drawing (XtpCommandBars.h).
#include "xtp/XtpCommandBars.h"

#include "win/DC.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CXTPCommandBar, CWnd)
IMPLEMENT_DYNAMIC(CXTPToolBar, CXTPCommandBar)
IMPLEMENT_DYNAMIC(CXTPCommandBars, CCmdTarget)

namespace {

// A button's update goes to the button itself.
class CControlCmdUI : public CCmdUI {
public:
    // The wrapper holds no state of its own: whatever an update handler sets on it goes straight
    // to the button, which repaints its bar only on a real change.
    explicit CControlCmdUI(CXTPControl* control) : m_pControl(control) {}
    void Enable(BOOL bOn) override
    {
        m_pControl->SetEnabled(bOn);
        // Records that a handler has decided the state, so DoUpdate does not then disable the
        // button for want of a command handler.
        m_bEnableChanged = TRUE;
    }
    // A button has two looks only, so a check value of 2 (indeterminate) shows as checked.
    void SetCheck(int nCheck) override { m_pControl->SetChecked(nCheck != 0); }
    void SetText(LPCTSTR lpszText) override { m_pControl->SetCaption(lpszText ? lpszText : ""); }

private:
    CXTPControl* m_pControl;
};

// Layout measures with this font and OnPaint draws with it; the two must agree or captions would
// not fit their buttons. The negative height asks for 12-pixel characters, not a 12-pixel cell.
LOGFONTA BarFont()
{
    LOGFONTA lf{};
    lf.lfHeight = -12;
    return lf;
}

}  // namespace

// ---- a button -------------------------------------------------------------------------

void CXTPControl::SetCaption(const CString& caption)
{
    // The update route may set the same caption at every idle pass, so an unchanged one must not
    // cause a repaint.
    if (caption == m_strCaption) return;
    m_strCaption = caption;
    if (m_pBar->GetSafeHwnd()) m_pBar->Invalidate();
}

void CXTPControl::SetEnabled(BOOL bEnabled)
{
    // Reduced to TRUE or FALSE first, as otherwise 1 and 2 would compare as different and repaint
    // the bar for nothing.
    bEnabled = bEnabled ? TRUE : FALSE;
    if (bEnabled == m_bEnabled) return;
    m_bEnabled = bEnabled;
    if (m_pBar->GetSafeHwnd()) m_pBar->Invalidate();
}

void CXTPControl::SetChecked(BOOL bChecked)
{
    bChecked = bChecked ? TRUE : FALSE;
    if (bChecked == m_bChecked) return;
    m_bChecked = bChecked;
    if (m_pBar->GetSafeHwnd()) m_pBar->Invalidate();
}

// ---- a bar ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CXTPCommandBar, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CXTPCommandBar::~CXTPCommandBar()
{
    // The window goes here, while the buttons still exist, because members are destroyed only
    // after this body has run.
    if (GetSafeHwnd()) DestroyWindow();
}

BOOL CXTPCommandBar::CreateBar(CWnd* pSite, LPCTSTR lpszTitle, int y)
{
    if (!pSite || !pSite->GetSafeHwnd()) return FALSE;
    m_pSite = pSite;
    CRect rc;
    pSite->GetClientRect(&rc);
    // The width is the site's client width at this moment, and the bar is kHeight (26) pixels
    // high.
    return CWnd::Create(nullptr, lpszTitle, WS_CHILD | WS_VISIBLE, CRect(0, y, rc.Width(), y + kHeight), pSite, 0);
}

CXTPControl* CXTPCommandBar::AddButton(UINT nID, LPCTSTR lpszCaption)
{
    // Each button is allocated separately, so pointers handed out earlier stay valid when the
    // vector grows.
    m_controls.push_back(std::make_unique<CXTPControl>(this, nID, CString(lpszCaption ? lpszCaption : "")));
    Layout();
    return m_controls.back().get();
}

CXTPControl* CXTPCommandBar::GetControl(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetControlCount() ? m_controls[static_cast<size_t>(nIndex)].get() : nullptr;
}

CXTPControl* CXTPCommandBar::FindControl(UINT nID) const
{
    // With duplicate ids the button added first is found.
    for (const auto& c : m_controls)
        if (c->m_nID == nID) return c.get();
    return nullptr;
}

CXTPControl* CXTPCommandBar::HitTest(CPoint point) const
{
    // Disabled buttons are found too, so the mouse handlers test the enabled state themselves. A
    // point in the gap between buttons gives null.
    for (const auto& c : m_controls)
        if (c->m_rcControl.PtInRect(point)) return c.get();
    return nullptr;
}

void CXTPCommandBar::Layout()
{
    // Side by side from the left, each as wide as its caption and a margin.
    const LOGFONTA lf = BarFont();
    int x = 4;
    for (const auto& c : m_controls) {
        // A first caption 30 pixels wide gives w = 46 and a button from x = 4 to 50; the next one
        // starts at 52.
        const int w = vx::MeasureText(lf, c->m_strCaption).cx + 16;
        c->m_rcControl = CRect(x, 2, x + w, kHeight - 2);
        x += w + 2;
    }
    if (GetSafeHwnd()) Invalidate();
}

void CXTPCommandBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    for (size_t i = 0; i < m_controls.size(); ++i) {
        CXTPControl* control = m_controls[i].get();
        // A fresh object for each button, so that one button's m_bEnableChanged cannot carry over
        // to the next.
        CControlCmdUI state(control);
        state.m_nID = control->m_nID;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(m_controls.size());
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

LRESULT CXTPCommandBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // wParam carries the sender's choice whether buttons without a command handler are disabled.
    if (m_pSite) OnUpdateCmdUI(m_pSite, static_cast<BOOL>(wParam));
    return 0;
}

// OnPaint fills the whole client area, so erasing first would only add flicker.
BOOL CXTPCommandBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPCommandBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    const LOGFONTA lf = BarFont();
    HFONT font = ::CreateFontIndirectA(&lf);
    HGDIOBJ old = dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    for (const auto& c : m_controls) {
        CRect r = c->m_rcControl;
        if (c->m_bChecked) {
            // Pressed in: a lighter face inside a sunken edge.
            dc.FillSolidRect(&r, ::GetSysColor(COLOR_3DLIGHT));
            dc.Draw3dRect(&r, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        dc.SetTextColor(::GetSysColor(c->m_bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        // Only the caption moves, since the face and edge are already drawn; the shift makes the
        // button look pushed in.
        if (c->m_bChecked) r.OffsetRect(1, 1);
        dc.DrawText(c->m_strCaption, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The old font goes back first, as a font must not be deleted while a DC still has it
    // selected.
    dc.SelectObject(old);
    ::DeleteObject(font);
}

void CXTPCommandBar::OnLButtonDown(UINT, CPoint point)
{
    CXTPControl* hit = HitTest(point);
    m_pPressed = hit && hit->m_bEnabled ? hit : nullptr;
    // With the capture the button-up arrives here even when the mouse is released outside the bar.
    if (m_pPressed) SetCapture();
}

void CXTPCommandBar::OnLButtonUp(UINT, CPoint point)
{
    // The press is cleared and the capture given up before the command is sent, because its
    // handler runs inside SendMessage and may open a dialog that needs the mouse.
    CXTPControl* pressed = m_pPressed;
    m_pPressed = nullptr;
    if (GetCapture() == this) ::ReleaseCapture();
    // The command goes when the button is let go over the button it went down on.
    if (!pressed || HitTest(point) != pressed || !pressed->m_bEnabled || !m_pSite || !m_pSite->GetSafeHwnd()) return;
    // The enabled state was tested again above, since an update may have disabled the button
    // between down and up. A zero high word and zero lParam make this look like a menu command.
    m_pSite->SendMessage(WM_COMMAND, MAKEWPARAM(pressed->m_nID, 0), 0);
}

// ---- the site's set -------------------------------------------------------------------

CXTPCommandBars::~CXTPCommandBars() = default;

CXTPToolBar* CXTPCommandBars::Add(LPCTSTR lpszName)
{
    if (!m_pSite) return nullptr;
    auto bar = std::make_unique<CXTPToolBar>();
    // Bars stack by count, at y = 0, 26, 52 and so on. If creation fails the new bar is destroyed
    // and the count stays, so the next attempt uses the same place.
    if (!bar->CreateBar(m_pSite, lpszName, GetCount() * CXTPCommandBar::kHeight)) return nullptr;
    m_bars.push_back(std::move(bar));
    return m_bars.back().get();
}

CXTPToolBar* CXTPCommandBars::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_bars[static_cast<size_t>(nIndex)].get() : nullptr;
}

void CXTPCommandBars::UpdateCommandBars() const
{
    // Sent, not posted, so the buttons are up to date on return; TRUE asks for buttons without a
    // command handler to be disabled.
    for (const auto& bar : m_bars)
        if (bar->GetSafeHwnd()) bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
}
