/*
 * Routes popup menus through one replaceable chooser and lets the order-box button switch between
 * a Windows check box and a toolkit-drawn button.
 */
#include "orderbar/TradeBarControls.h"

#include <utility>

IMPLEMENT_DYNAMIC(CBktButton, CXTButton)
IMPLEMENT_DYNAMIC(CVariantButton, CXTButton)

namespace {
TradeBarMenuChooser& Chooser()
{
    // Built on first use, so a chooser can be installed during static initialisation too.
    static TradeBarMenuChooser chooser;
    return chooser;
}
}  // namespace

UINT TrackTradeBarMenu(HWND owner, const TradeBarMenu& menu, POINT at, int* pIndex)
{
    if (pIndex) *pIndex = -1;
    if (menu.empty() || !Chooser()) return 0;
    const int index = Chooser()(owner, menu, at);
    // A label or an index outside the menu counts as a dismissal, and *pIndex stays -1.
    if (index < 0 || index >= static_cast<int>(menu.size()) || menu[index].nID == 0) return 0;
    if (pIndex) *pIndex = index;
    return menu[index].nID;
}

void SetTradeBarMenuChooser(TradeBarMenuChooser chooser) { Chooser() = std::move(chooser); }

BOOL CBktButton::Init()
{
    if (!GetSafeHwnd()) return FALSE;
    if (m_bPlain) return TRUE;
    SetXButtonStyle(m_dwxStyle, TRUE);
    return TRUE;
}

LRESULT CBktButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == BM_SETSTYLE) {
        // Plain, it stays the check box its style says; otherwise the toolkit draws it.
        DWORD style = static_cast<DWORD>(wParam);
        // The low four bits hold one button type, so they are replaced as a whole.
        if (!m_bPlain) style = (style & ~0x0FUL) | BS_OWNERDRAW;
        const DWORD before = GetStyle();
        ModifyStyle(0x0F, style & 0x0F);
        if (GetStyle() != before && lParam) Invalidate();
        return 0;
    }
    // Bypasses the toolkit's painting and hover handling.
    if (m_bPlain && (message == WM_MOUSEMOVE || message == WM_PAINT)) return DefWindowProc(message, wParam, lParam);
    return CXTButton::WindowProc(message, wParam, lParam);
}

void CBktButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!m_bPlain) CXTButton::DrawItem(lpDIS);
}
