/*
 * Steps a double through a range or an owner's table and mirrors it as text in a buddy edit. A
 * press runs from OnLButtonDown to Spin, which works out the next value, and on to SetValue, which
 * stores it, writes the buddy and then tells the parent. WindowProc picks the buddy handle and the
 * acceleration step out of the up-down messages, so no text is written before UDM_SETBUDDY has
 * arrived.
 */
#include "rivu/TableNumSpinCtrl.h"

#include "win/DC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

IMPLEMENT_DYNAMIC(CTableNumSpinCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CTableNumSpinCtrl, CSpinButtonCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {
// Finds the fewest decimals that make the number whole: 0.25 scales to 2.5, then 25, so 2. The
// tolerance absorbs binary rounding; 6 is the ceiling.
int DecimalsOf(double step) {
    for (int d = 0; d < 6; ++d) {
        double scaled = step * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) < 1e-7) return d;
    }
    return 6;
}
}  // namespace

CString CTableNumSpinCtrl::FormatValue(double value) const {
    int decimals = m_nDecimals;
    if (m_pProvider) decimals = m_pProvider->GetTableDecimals(m_userData);
    // From the step, but never fewer than the value needs (12.5 with step 1 stays 12.5).
    if (decimals < 0) decimals = std::max(DecimalsOf(m_dStep), DecimalsOf(value));
    CString s;
    s.Format("%.*f", decimals, value);
    return s;
}

void CTableNumSpinCtrl::SetValue(double value, UINT flags) {
    m_dValue = value;
    if ((flags & SPIN_WRITE_BUDDY) && ::IsWindow(m_hBuddy)) {
        // The guard: the owner sees the edit change while this is set.
        BOOL was = m_bWritingBuddy;
        m_bWritingBuddy = TRUE;
        ::SetWindowTextA(m_hBuddy, FormatValue(value));
        // Puts back the earlier state rather than FALSE, so that a nested call does not lift the
        // guard of the write around it.
        m_bWritingBuddy = was;
    }
    // The message carries position 0, not the value; a handler can read the new one from GetValue,
    // as it is already stored.
    if ((flags & SPIN_NOTIFY) && GetParent())
        GetParent()->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), reinterpret_cast<LPARAM>(m_hWnd));
}

void CTableNumSpinCtrl::Spin(int direction) {
    if (!IsWindowEnabled()) return;
    int steps = static_cast<int>(m_nAccelStep ? m_nAccelStep : 1);
    double next;
    if (m_pProvider) {
        next = m_pProvider->GetTableValue(direction, steps, m_userData, m_dValue);
    } else {
        next = m_dValue + direction * steps * m_dStep;
        // Steps across zero: from 1 down by 1 gives -1 instead of 0.
        if (!m_bCanZero && std::fabs(next) < 1e-9) next += direction * m_dStep;
    }
    // An empty range, such as the initial 0 to 0, means no limits.
    if (m_dMin < m_dMax) next = std::clamp(next, m_dMin, m_dMax);
    // Clamping can land on zero again: with a range of 0 to 10, that -1 becomes 0, and the old
    // value stays.
    if (!m_bCanZero && std::fabs(next) < 1e-9) return;
    SetValue(next, SPIN_WRITE_BUDDY | SPIN_NOTIFY);
}

LRESULT CTableNumSpinCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == UDM_SETBUDDY) m_hBuddy = reinterpret_cast<HWND>(wParam);
    if (message == UDM_SETACCEL && wParam > 0 && lParam)
        m_nAccelStep = reinterpret_cast<const UDACCEL*>(lParam)[0].nInc;
    return CSpinButtonCtrl::WindowProc(message, wParam, lParam);
}

BOOL CTableNumSpinCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CTableNumSpinCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // The same midpoint as in OnLButtonDown, so the arrow drawn is the arrow pressed.
    CRect up(rc.left, rc.top, rc.right, rc.top + rc.Height() / 2);
    CRect down(rc.left, up.bottom, rc.right, rc.bottom);
    UINT state = IsWindowEnabled() ? 0 : DFCS_INACTIVE;
    dc.DrawFrameControl(&up, DFC_SCROLL, DFCS_SCROLLUP | state);
    dc.DrawFrameControl(&down, DFC_SCROLL, DFCS_SCROLLDOWN | state);
}

void CTableNumSpinCtrl::OnLButtonDown(UINT, CPoint point) {
    CRect rc;
    GetClientRect(&rc);
    Spin(point.y < rc.top + rc.Height() / 2 ? +1 : -1);
}

void CTableNumSpinCtrl::OnLButtonUp(UINT, CPoint) {}
