// Shared pieces of the control tests: a fixture that leaves no window behind, a
// top-level window that records what its children tell it, and a memory canvas.
#pragma once

#include "win/Controls.h"
#include "win/DC.h"
#include "win/Gdi.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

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

// A memory DC over a white bitmap.
struct Canvas {
    CDC dc;
    CBitmap bmp;
    CBitmap* old = nullptr;
    Canvas(int w, int h) {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateCompatibleBitmap(&dc, w, h);
        old = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
    ~Canvas() { dc.SelectObject(old); }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
};
