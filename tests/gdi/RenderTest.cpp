// Pictures of windows: erase, paint and children at their places, frames.
#include "win/DC.h"
#include "win/Gdi.h"
#include "win/WinApi.h"
#include "win/WindowManager.h"

#include "support/TestWindow.h"

#include <gtest/gtest.h>

namespace {


LRESULT PaintProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT rc;
        GetClientRect(h, &rc);
        CDC* cdc = CDC::FromHandle(dc);
        // Paints a little outside its client area: the picture must clip it.
        cdc->FillSolidRect(-5, -5, rc.right + 10, rc.bottom + 10, static_cast<COLORREF>(GetWindowLongPtrA(h, GWLP_USERDATA)));
        EndPaint(h, &ps);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        vxtest::RegisterTestClass("GdiPaintTest", PaintProc);
    }
    void TearDown() override { vx::DestroyAllWindows(); }
    HWND Make(HWND parent, int x, int y, int w, int h, COLORREF c, DWORD exStyle = 0, bool visible = true) {
        DWORD style = (parent ? WS_CHILD : WS_POPUP) | (visible ? WS_VISIBLE : 0);
        HWND wnd = CreateWindowExA(exStyle, "GdiPaintTest", "", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
        SetWindowLongPtrA(wnd, GWLP_USERDATA, static_cast<LONG_PTR>(c));
        return wnd;
    }
};

TEST_F(RenderTest, ChildrenPaintAtTheirPlacesClippedToTheirParents) {
    HWND top = Make(nullptr, 300, 200, 100, 80, RGB(255, 255, 255));
    HWND child = Make(top, 10, 10, 40, 30, RGB(255, 0, 0));
    Make(child, 30, 20, 40, 40, RGB(0, 0, 255));  // sticks out of its parent
    Make(top, 60, 10, 20, 20, RGB(0, 255, 0), 0, /*visible=*/false);
    Make(top, 60, 40, 30, 30, RGB(9, 9, 9), WS_EX_CLIENTEDGE);
    vx::Image img = vx::RenderWindow(top);
    ASSERT_EQ(img.width, 100);
    ASSERT_EQ(img.height, 80);
    EXPECT_EQ(img.At(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(img.At(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(img.At(45, 35), RGB(0, 0, 255));     // the grandchild within the child
    EXPECT_EQ(img.At(45, 45), RGB(255, 255, 255));  // not beyond it
    EXPECT_EQ(img.At(65, 15), RGB(255, 255, 255));  // hidden children are not painted
    EXPECT_EQ(img.At(60, 40), GetSysColor(COLOR_BTNSHADOW));  // the sunken client edge
    EXPECT_EQ(img.At(65, 45), RGB(9, 9, 9));
    EXPECT_TRUE(vx::RenderWindowToPng(top, "gdi_windows.png"));
    // Outside a picture a window DC draws on a scratch surface nobody sees.
    HDC dc = GetDC(child);
    RECT small{0, 0, 5, 5};
    EXPECT_NE(FillRect(dc, &small, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(WindowFromDC(dc), child);
    ReleaseDC(child, dc);
}

// A caption is drawn in the regular weight of its 12-pixel font: made bold,
// the strokes of its Chinese characters ran into each other ("王小明" of an
// account in a change dialog's caption read as a blot).
TEST_F(RenderTest, CaptionsReadInTheRegularWeight) {
    HWND top = Make(nullptr, 300, 200, 200, 80, RGB(255, 255, 255));
    SetWindowLongPtrA(top, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    SetWindowPos(top, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    SetWindowTextA(top, "caption");
    vx::StartTextRecording();
    vx::RenderWindow(top);
    const std::vector<vx::TextRecord> drawn = vx::StopTextRecording();
    int captions = 0;
    for (const vx::TextRecord& r : drawn) {
        if (r.text != "caption") continue;
        ++captions;
        EXPECT_LT(r.font.lfWeight, 600);
        EXPECT_EQ(r.color, GetSysColor(COLOR_CAPTIONTEXT));
    }
    EXPECT_EQ(captions, 1);
}

}  // namespace
