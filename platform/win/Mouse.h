// The simulated mouse: one pointer on the desktop that a test or the host moves
// and clicks as a user's hand would. What a window hears of it is what Windows
// sends for a real mouse, in the same order: the window under the pointer is
// found by asking each window on the way down where the pointer is in it
// (WM_NCHITTEST; a window that answers HTTRANSPARENT, as a label or a closed
// drop-down box's list area does, lets it through to the windows beneath);
// the window found is asked to choose the pointer's shape (WM_SETCURSOR with
// the window, the hit-test code and the mouse message; DefWindowProc hands it to
// the parent first and else shows the class cursor), and then, over its client
// area, gets the mouse message through the queue (WM_MOUSEMOVE, WM_LBUTTONDOWN
// ...) in client coordinates with the buttons held. A window that has the
// capture gets the messages wherever the pointer is, and no WM_SETCURSOR; a
// window under a disabled top-level window (a modal dialog's owner) hears
// WM_SETCURSOR with HTERROR and nothing else.
//
// Each call posts its mouse message and returns; the caller pumps the queue.
#pragma once

#include "win/WinTypes.h"

struct POINT;

// The window that takes a screen point, found as above: the deepest shown one,
// skipping disabled child windows (their parent takes the point) and windows
// that let the point through; null over the bare desktop.
HWND WindowFromPoint(POINT point);

namespace vx {

// The pointer moves to a screen point (SetCursorPos does the same).
void MoveMouse(POINT screen);
// The pointer moves onto a point of a window's client area.
void MoveMouseTo(HWND wnd, POINT client);
// The left button goes down, or up, where the pointer is.
void PressMouseButton();
void ReleaseMouseButton();
// A click (down, up) and a double click (down, up, then WM_LBUTTONDBLCLK for a
// window whose class asks for double clicks, else a second down, and up).
void ClickMouse();
void DoubleClickMouse();
// The buttons held, as MK_ flags (MK_LBUTTON).
UINT MouseButtons();

}  // namespace vx
