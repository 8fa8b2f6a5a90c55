// The pointer and the simulated mouse (Mouse.h, CursorApi.h).
#include "win/Mouse.h"

#include "win/ControlDefs.h"
#include "win/WindowInternal.h"

#include <vector>

namespace vx::wm {
namespace {

POINT g_pointer{960, 540};  // Windows starts the pointer in the middle of the screen
UINT g_buttons = 0;

bool Contains(HWND h, POINT p)
{
    RECT r{};
    return GetWindowRect(h, &r) && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

LPARAM Packed(POINT p);

// The window that takes a point, as Windows finds it: each window on the way
// down is asked where the point lies in it (WM_NCHITTEST); one that answers
// HTTRANSPARENT lets the point through to the windows beneath it, and over a
// window's client area the search goes on into its shown, enabled children,
// top of the Z order first. Null when the point goes through; *hit is the
// taker's answer.
HWND Taker(HWND h, POINT p, LRESULT* hit)
{
    *hit = static_cast<SHORT>(SendMessageA(h, WM_NCHITTEST, 0, Packed(p)));
    if (*hit == HTTRANSPARENT || !IsWindow(h)) return nullptr;
    if (*hit != HTCLIENT) return h;
    Window* w = Find(h);
    const std::vector<HWND> children = w ? w->children : std::vector<HWND>{};
    for (HWND c : children) {
        Window* cw = Find(c);
        if (!cw || !(cw->style & WS_VISIBLE) || (cw->style & WS_DISABLED) || !Contains(c, p)) continue;
        LRESULT childHit = HTNOWHERE;
        if (HWND taker = Taker(c, p, &childHit)) {
            *hit = childHit;
            return taker;
        }
    }
    return h;
}

// The top-level window that shows at the point and the window in it that takes it.
HWND TakerAt(POINT p, LRESULT* hit)
{
    *hit = HTNOWHERE;
    Window* desk = Find(Desktop());
    if (!desk) return nullptr;
    const std::vector<HWND> tops = desk->children;
    // Top-most windows (menus, tips) lie over the others.
    for (bool topmost : {true, false})
        for (HWND t : tops) {
            Window* w = Find(t);
            if (!w || !(w->style & WS_VISIBLE) || ((w->exStyle & WS_EX_TOPMOST) != 0) != topmost || !Contains(t, p))
                continue;
            if (HWND taker = Taker(t, p, hit)) return taker;
        }
    return nullptr;
}

LPARAM Packed(POINT p)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(p.x)), static_cast<WORD>(static_cast<SHORT>(p.y)));
}

HWND TopLevel(HWND h)
{
    for (Window* w = Find(h); w; w = Find(w->parent)) {
        if (!w->parent || !(w->style & WS_CHILD)) return w->hwnd;
    }
    return nullptr;
}

// Where a mouse message goes, after the shape has been chosen for it; null
// when nothing hears it (the bare desktop, a disabled window, a non-client
// hit).
HWND Deliver(UINT message)
{
    HWND capture = GetCapture();
    if (capture) return capture;
    LRESULT hit = HTNOWHERE;
    HWND target = TakerAt(g_pointer, &hit);
    if (!target) return nullptr;
    if (!IsWindowEnabled(TopLevel(target))) {
        SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(static_cast<WORD>(HTERROR), message));
        return nullptr;
    }
    SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                 MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(hit)), message));
    return IsWindow(target) && hit == HTCLIENT ? target : nullptr;
}

void Post(HWND target, UINT message)
{
    if (!target) return;
    POINT c = g_pointer;
    ScreenToClient(target, &c);
    PostMessageA(target, message, g_buttons, Packed(c));
}

}  // namespace
}  // namespace vx::wm

using namespace vx::wm;

HWND WindowFromPoint(POINT p)
{
    LRESULT hit = HTNOWHERE;
    return TakerAt(p, &hit);
}

BOOL GetCursorPos(LPPOINT p)
{
    if (!p) return FALSE;
    *p = g_pointer;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    vx::MoveMouse(POINT{x, y});
    return TRUE;
}

namespace vx {

void MoveMouse(POINT screen)
{
    g_pointer = screen;
    Post(Deliver(WM_MOUSEMOVE), WM_MOUSEMOVE);
}

void MoveMouseTo(HWND wnd, POINT client)
{
    if (!IsWindow(wnd)) return;
    ClientToScreen(wnd, &client);
    MoveMouse(client);
}

void PressMouseButton()
{
    g_buttons |= MK_LBUTTON;
    Post(Deliver(WM_LBUTTONDOWN), WM_LBUTTONDOWN);
}

void ReleaseMouseButton()
{
    g_buttons &= ~static_cast<UINT>(MK_LBUTTON);
    Post(Deliver(WM_LBUTTONUP), WM_LBUTTONUP);
}

void ClickMouse()
{
    PressMouseButton();
    ReleaseMouseButton();
}

void DoubleClickMouse()
{
    ClickMouse();
    HWND under = GetCapture() ? GetCapture() : WindowFromPoint(g_pointer);
    Window* w = Find(under);
    const bool wantsDouble = w && w->cls && (w->cls->wc.style & CS_DBLCLKS);
    g_buttons |= MK_LBUTTON;
    Post(Deliver(wantsDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN), wantsDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
    ReleaseMouseButton();
}

UINT MouseButtons() { return g_buttons; }

}  // namespace vx
