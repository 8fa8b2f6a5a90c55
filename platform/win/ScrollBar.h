// A window's vertical scroll bar, as Windows keeps it for a window created
// with WS_VSCROLL: range, page and position set with SetScrollInfo, drawn in
// the non-client strip at the window's right edge, which the client area gives
// up while the bar shows.
//
// The bar appears once its owner first sets it, and shows while there is
// something to scroll (page not above max - min), or always, disabled, with
// SIF_DISABLENOSCROLL. Without SetScrollInfo a WS_VSCROLL window has no bar
// here: the standard controls of this layer draw and scroll nothing of their
// own. Only the vertical bar exists; SB_HORZ and SB_CTL answer FALSE.
//
// The window's default procedure turns the bar's input into WM_VSCROLL to the
// window (lParam 0), as Windows' bar does:
// - a click (WM_NCLBUTTONDOWN, HTVSCROLL) on an arrow: SB_LINEUP or
//   SB_LINEDOWN; on the track above or below the thumb: SB_PAGEUP or
//   SB_PAGEDOWN; each followed by SB_ENDSCROLL;
// - a drag of the thumb: SB_THUMBTRACK with the position under the pointer
//   while the mouse moves, then SB_THUMBPOSITION and SB_ENDSCROLL on release;
// - the wheel: one SB_LINEUP or SB_LINEDOWN a notch (WHEEL_DELTA);
// - keys: Up and Down lines, Page Up and Page Down pages, Home SB_TOP, End
//   SB_BOTTOM.
// The window moves its view and sets the new position; the bar never moves by
// itself.
#pragma once

#include "win/ControlDefs.h"  // SB_VERT, the SB_ requests, the hit-test codes, the keys
#include "win/WinTypes.h"

#ifndef SIF_RANGE
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)
#endif
#ifndef HTVSCROLL
#define HTVSCROLL 7
#endif
#ifndef WM_NCLBUTTONDOWN
#define WM_NCLBUTTONDOWN 0x00A1
#endif

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// Sets what fMask names; the position is kept within nMin .. nMax - nPage + 1.
// Answers the new position (0 for a window without the bar).
int SetScrollInfo(HWND, int nBar, LPCSCROLLINFO, BOOL redraw);
// Fills what fMask names; FALSE for a window whose bar was never set.
BOOL GetScrollInfo(HWND, int nBar, LPSCROLLINFO);

namespace vx {

// The scroll request of a key, -1 for a key that does not scroll.
int ScrollCodeOfKey(UINT vk);

// The bar's part of a window's default procedure: true when it took the
// message (*result then holds the answer).
bool ScrollBarDefProc(HWND, UINT message, WPARAM, LPARAM, LRESULT* result);

// Draws the bar into a window DC (window coordinates); nothing without one.
void PaintScrollBar(HWND, HDC windowDC);

// The width the bar takes from the client area now: 0 while it does not show.
int ScrollBarWidth(HWND);

}  // namespace vx
