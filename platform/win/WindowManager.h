// The window manager's extra surface for the rest of the platform layer (the
// framework classes, the drawing layer) and for tests: what the Windows calls in
// WinApi.h do not give directly.
//
// Windows live in one process-wide table. A handle is never reused during the
// life of the process, so a stale handle is simply dead (IsWindow FALSE).
// Rectangles are kept relative to the parent's client area, as MoveWindow takes
// them; GetWindowRect reports screen coordinates and GetClientRect the client
// area less the frame (see AdjustWindowRectEx in WinApi.h). The desktop window
// is 1920 x 1080.
#pragma once

#include "win/WinApi.h"

#include <string>

namespace vx {

// Called for every window created, after its handle exists and before any
// message reaches it (WM_NCCREATE): where the framework attaches its C++ object
// and subclasses the window. One hook; returns the previous one.
using CreateWindowHook = void (*)(HWND, CREATESTRUCTA*);
CreateWindowHook SetCreateWindowHook(CreateWindowHook hook);

// A free pointer per window for the framework's C++ object (not GWLP_USERDATA,
// which stays the application's).
void SetWindowObject(HWND, void* object);
void* GetWindowObject(HWND);

// Painting. InvalidateRect marks a window; the loop (or UpdateWindow) then sends
// WM_PAINT once while the window is visible. BeginPaint takes the pending update
// with TakeUpdateRegion (client coordinates, and whether the background is to be
// erased); a WM_PAINT handler that takes nothing still leaves the window valid.
bool NeedsPaint(HWND);
BOOL TakeUpdateRegion(HWND, RECT* update, BOOL* erase);

// The window text as stored, and through WM_GETTEXT (so a control that keeps its
// own text answers), in Big5 and converted to UTF-8 for readable assertions.
std::string GetWindowTextString(HWND);
std::string GetWindowTextUtf8(HWND);

// Keyboard state behind GetKeyState (tests press Ctrl for hot keys).
void SetKeyDown(int vk, bool down);

// Destroys every window left (tests' tear-down) and clears focus, capture and the
// active window.
void DestroyAllWindows();

// Number of live windows (leak checks in tests).
int LiveWindowCount();

}  // namespace vx
