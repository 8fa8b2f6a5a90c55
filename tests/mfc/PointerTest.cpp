// The simulated mouse: which window hears the pointer, in the order Windows
// tells it (hit test, the shape, then the mouse message through the queue),
// which cursor shows, and what the capture and a disabled window change.
#include "MfcTestSupport.h"

#include "win/Mouse.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One message a probe heard, with what it carried.
struct Heard {
    std::string who;
    UINT message;
    HWND about;    // WM_SETCURSOR: the window under the pointer
    int hit;       // WM_SETCURSOR: the hit-test code
    UINT mouse;    // WM_SETCURSOR: the mouse message
    CPoint point;  // mouse messages: client coordinates
    bool operator==(const Heard&) const = default;
};
std::vector<Heard> g_heard;

// A window that records the pointer's messages; it may choose the cursor for
// the windows inside it.
class Probe : public CWnd {
public:
    explicit Probe(std::string name) : m_name(std::move(name)) {}
    HCURSOR chooses = nullptr;

protected:
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        const CPoint at(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
        switch (m) {
        case WM_NCHITTEST: g_heard.push_back({m_name, m, nullptr, 0, 0, {}}); break;
        case WM_SETCURSOR:
            g_heard.push_back({m_name, m, reinterpret_cast<HWND>(w), static_cast<short>(LOWORD(l)), HIWORD(l), {}});
            if (chooses) {
                ::SetCursor(chooses);
                return TRUE;
            }
            break;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK: g_heard.push_back({m_name, m, nullptr, 0, 0, at}); break;
        default: break;
        }
        return CWnd::WindowProc(m, w, l);
    }

private:
    std::string m_name;
};

class PointerTest : public MfcTest {
protected:
    void SetUp() override
    {
        MfcTest::SetUp();
        g_heard.clear();
        ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(a.Create(nullptr, "a", WS_VISIBLE, CRect(10, 10, 210, 110), &top, 1));
        ASSERT_TRUE(a1.Create(nullptr, "a1", WS_VISIBLE, CRect(5, 5, 55, 25), &a, 2));
        ASSERT_TRUE(hidden.Create(nullptr, "hidden", 0, CRect(250, 10, 350, 110), &top, 3));
        ASSERT_TRUE(disabled.Create(nullptr, "disabled", WS_VISIBLE | WS_DISABLED, CRect(10, 150, 110, 200), &top, 4));
        g_heard.clear();
    }
    void TearDown() override
    {
        if (CWnd::GetCapture()) ::ReleaseCapture();
        vx::MoveMouse(CPoint(1900, 1060));  // away from the next test's windows
        MfcTest::TearDown();
    }
    std::vector<Heard> Move(CPoint screen)
    {
        g_heard.clear();
        vx::MoveMouse(screen);
        vx::PumpMessages();
        return g_heard;
    }
    Probe top{"top"}, a{"a"}, a1{"a1"}, hidden{"hidden"}, disabled{"disabled"};
};

Heard HitTestOf(const char* who) { return {who, WM_NCHITTEST, nullptr, 0, 0, {}}; }
Heard ShapeFor(const char* who, HWND under, UINT mouse = WM_MOUSEMOVE, int hit = HTCLIENT)
{
    return {who, WM_SETCURSOR, under, hit, mouse, {}};
}
Heard MouseAt(const char* who, UINT message, CPoint client) { return {who, message, nullptr, 0, 0, client}; }

// Each window on the way down is asked where the point is, and the deepest
// shown and enabled one takes it; the shape is asked of it and then of each
// parent, and the move comes last, in its own coordinates.
TEST_F(PointerTest, AMoveReachesTheDeepestShownEnabledWindowUnderThePointer)
{
    struct Case {
        const char* where;
        CPoint screen;
        Probe* hears;
        std::vector<Heard> heard;
    };
    const Case cases[] = {
        {"a1", {100 + 10 + 5 + 3, 100 + 10 + 5 + 4}, &a1,
         {HitTestOf("top"), HitTestOf("a"), HitTestOf("a1"), ShapeFor("a1", a1), ShapeFor("a", a1), ShapeFor("top", a1),
          MouseAt("a1", WM_MOUSEMOVE, {3, 4})}},
        {"a beside a1", {100 + 10 + 100, 100 + 10 + 50}, &a,
         {HitTestOf("top"), HitTestOf("a"), ShapeFor("a", a), ShapeFor("top", a), MouseAt("a", WM_MOUSEMOVE, {100, 50})}},
        // A hidden window is not there; a disabled one hands the point to its parent.
        {"hidden", {100 + 260, 100 + 20}, &top, {HitTestOf("top"), ShapeFor("top", top), MouseAt("top", WM_MOUSEMOVE, {260, 20})}},
        {"disabled", {100 + 20, 100 + 160}, &top, {HitTestOf("top"), ShapeFor("top", top), MouseAt("top", WM_MOUSEMOVE, {20, 160})}},
        {"the desktop", {50, 50}, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(Move(c.screen), c.heard);
        EXPECT_EQ(WindowFromPoint(c.screen), c.hears ? c.hears->GetSafeHwnd() : nullptr);
        CPoint at;
        ASSERT_TRUE(::GetCursorPos(&at));
        EXPECT_EQ(at, c.screen);
    }
}

// Over its client area a window shows its class cursor (the I-beam of an
// edit, the arrow of a button) unless a parent chose one first; a label and
// the part of a closed drop-down box where its list drops let the pointer
// through to the edit beneath them.
TEST_F(PointerTest, TheClassCursorShowsUnlessAParentChooses)
{
    CComboBox combo;  // made first: above the others, its list's room over the edit
    CStatic label;
    CEdit edit;
    CButton button;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(20, 180, 120, 290), &top, 12));
    ASSERT_TRUE(label.Create("label", WS_CHILD | WS_VISIBLE, CRect(100, 215, 140, 225), &top, 13));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(20, 210, 160, 230), &top, 10));
    ASSERT_TRUE(button.Create("ok", WS_CHILD | WS_VISIBLE, CRect(180, 210, 240, 230), &top, 11));
    struct Case {
        const char* where;
        CWnd* over;
        CPoint at;  // in the window's client area
        HCURSOR parentChooses;
        int shown;
    };
    const Case cases[] = {
        {"the edit, under the box's list room", &edit, {20, 10}, nullptr, IDC_IBEAM_ID},
        {"the label over the edit", &label, {5, 5}, nullptr, IDC_IBEAM_ID},
        {"the box's field", &combo, {20, 5}, nullptr, IDC_ARROW_ID},
        {"the button", &button, {5, 5}, nullptr, IDC_ARROW_ID},
        {"the edit, its parent choosing", &edit, {20, 10}, ::LoadCursorA(nullptr, IDC_HAND), IDC_HAND_ID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        top.chooses = c.parentChooses;
        ::SetCursor(nullptr);
        vx::MoveMouseTo(c.over->GetSafeHwnd(), c.at);
        vx::PumpMessages();
        EXPECT_EQ(StockCursorId(::GetCursor()), c.shown);
    }
}

// The window that holds the capture hears every move and click wherever the
// pointer is, and nobody is asked for the shape; a window under a disabled
// top-level window (the owner of a modal dialog) is asked for the shape with
// HTERROR and hears nothing else.
TEST_F(PointerTest, TheCaptureTakesEveryMouseMessageAndADisabledTopLevelWindowNone)
{
    a1.SetCapture();
    EXPECT_EQ(Move(CPoint(100 + 260, 100 + 160)), (std::vector<Heard>{MouseAt("a1", WM_MOUSEMOVE, {260 - 15, 160 - 15})}));
    g_heard.clear();
    vx::ClickMouse();
    vx::PumpMessages();
    EXPECT_EQ(g_heard, (std::vector<Heard>{MouseAt("a1", WM_LBUTTONDOWN, {245, 145}), MouseAt("a1", WM_LBUTTONUP, {245, 145})}));
    ::ReleaseCapture();

    top.EnableWindow(FALSE);
    EXPECT_EQ(Move(CPoint(100 + 10 + 100, 100 + 10 + 50)),
              (std::vector<Heard>{HitTestOf("top"), HitTestOf("a"), ShapeFor("a", a, WM_MOUSEMOVE, HTERROR),
                                  ShapeFor("top", a, WM_MOUSEMOVE, HTERROR)}));
    top.EnableWindow(TRUE);
}

// A click is the button going down and up where the pointer is, each asked for
// the shape first; a double click sends WM_LBUTTONDBLCLK only to a window whose
// class asks for double clicks (the framework's windows do), a second down
// otherwise.
TEST_F(PointerTest, ClicksAndDoubleClicksReachTheWindowUnderThePointer)
{
    const CPoint over(100 + 10 + 5 + 3, 100 + 10 + 5 + 4);  // a1 at (3, 4)
    Move(over);
    g_heard.clear();
    vx::DoubleClickMouse();
    vx::PumpMessages();
    std::vector<UINT> a1Heard;
    for (const Heard& h : g_heard)
        if (h.who == "a1" && h.message != WM_NCHITTEST && h.message != WM_SETCURSOR) a1Heard.push_back(h.message);
    EXPECT_EQ(a1Heard, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    const auto shape = std::find_if(g_heard.begin(), g_heard.end(), [](const Heard& h) { return h.message == WM_SETCURSOR; });
    ASSERT_NE(shape, g_heard.end());
    EXPECT_EQ(*shape, ShapeFor("a1", a1, WM_LBUTTONDOWN));
    EXPECT_EQ(vx::MouseButtons(), 0u);
}

}  // namespace
