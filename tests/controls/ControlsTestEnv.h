// Shared pieces of the control tests: a fixture that leaves no window behind and
// a top-level window that records what its children tell it (Canvas: support/).
#pragma once

#include "win/Controls.h"
#include "win/DC.h"
#include "win/Gdi.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include "support/Canvas.h"

#include <gtest/gtest.h>

#include <vector>

struct Heard {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Records WM_COMMAND and WM_USER+308 (the select control's notices).
class ListenerWnd : public CWnd {
public:
    std::vector<Heard> heard;
    BOOL CreateTop(int w = 400, int h = 300) {
        return CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 100, 100, w, h, nullptr, nullptr);
    }
    std::vector<Heard> Of(UINT msg) const {
        std::vector<Heard> v;
        for (const auto& h : heard)
            if (h.msg == msg) v.push_back(h);
        return v;
    }

protected:
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
        if (m == WM_COMMAND || m == WM_USER + 308) heard.push_back({m, w, l});
        return CWnd::WindowProc(m, w, l);
    }
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AfxRegisterWindowClasses();
        vx::SetScreenDpi(96);
    }
    void TearDown() override {
        vx::DestroyAllWindows();
        vx::ClearMessageQueue();
        CWnd::DeleteTempMap();
        vx::SetScreenDpi(96);
    }
    void Pump() { vx::PumpMessages(); }
};
