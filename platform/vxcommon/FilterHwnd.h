// The host's window filter: the windows the host lets have their own key
// messages. The host's message loop normally reads keys first (its accelerators
// and its keyboard order entry); a window entered here, and every child inside
// it, gets its key messages as they come instead, so that a page shown in a
// modeless window of the module (the trusted-URL window) can be typed into.
//
// A window leaves the filter when it is removed or when it is destroyed; the
// filter never holds a dead handle.
#pragma once

#include "win/List.h"
#include "win/WinApi.h"

#include <vector>

// Enters the windows of the list (null or destroyed handles and ones already entered are
// skipped). reserved: 0, the only value the module passes.
void vxSetFilterHwnd(const CList<HWND, HWND>& hwnds, int reserved = 0);
// Removes the windows of the list; a window not entered is ignored.
void vxRemoveFilterHwnd(const CList<HWND, HWND>& hwnds);
// TRUE when hwnd, or a window it is a child of, is in the filter: the host's
// message loop hands its key messages on without reading them.
BOOL vxIsFilterHwnd(HWND hwnd);

namespace vx {
// The windows in the filter, in the order they were entered.
std::vector<HWND> FilterHwnds();
}  // namespace vx
