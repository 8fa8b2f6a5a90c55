// Top-level windows a test makes to host others or to take the messages sent
// to them: a window class is registered, with the test's procedure, the
// first time a test names it.
#pragma once

#include "win/Big5.h"
#include "win/WinApi.h"

#include <string>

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

// A dialog item's text, UTF-8; "<none>" when the dialog has no such item.
inline std::string ItemText(HWND dlg, int id)
{
    char buf[1024] = {};
    HWND item = GetDlgItem(dlg, id);
    if (!item) return "<none>";
    GetWindowTextA(item, buf, sizeof buf);
    return vx::big5::ToUtf8(buf);
}

}  // namespace vxtest
