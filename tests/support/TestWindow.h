// Top-level windows a test makes to host others or to take the messages sent
// to them: a window class is registered, with the test's procedure, the
// first time a test names it.
#pragma once

#include "win/WinApi.h"

namespace vxtest {

inline void RegisterTestClass(const char* cls, WNDPROC proc)
{
    WNDCLASSA wc{};
    if (GetClassInfoA(nullptr, cls, &wc)) return;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = cls;
    RegisterClassA(&wc);
}

inline HWND CreateTestWindow(const char* cls, WNDPROC proc, int width, int height, DWORD style = WS_POPUP,
                             const char* title = "")
{
    RegisterTestClass(cls, proc);
    return CreateWindowExA(0, cls, title, style, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace vxtest
