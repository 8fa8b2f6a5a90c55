// Windows, messages, timers, modal runs and focus of the window manager.
#include "win/Clock.h"
#include "win/WinApi.h"
#include "win/WindowManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Each test window forwards its messages to a handler kept per handle; the
// default handling is DefWindowProc.
using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool& handled)>;
// The map is handed out by reference so that a test can also install or replace a handler after
// the window exists.
std::map<HWND, Handler>& Handlers() {
    static std::map<HWND, Handler> h;
    return h;
}
// Messages arrive while CreateWindowExA is still running, before the caller knows the handle. The
// handler waits here until the new window's first message claims it.
Handler g_nextHandler;

LRESULT CALLBACK_TestProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // The slot is emptied at once, so a window created from inside this handler's own creation
    // messages cannot claim it as well.
    if (m == WM_NCCREATE && g_nextHandler) Handlers()[h] = std::move(g_nextHandler), g_nextHandler = nullptr;
    auto it = Handlers().find(h);
    if (it != Handlers().end()) {
        bool handled = false;
        // The handler may replace its own map entry, or destroy its window and so erase it, while
        // it runs. The copy keeps the running function alive, and the iterator is not used after
        // the call.
        Handler copy = it->second;
        LRESULT r = copy(h, m, w, l, handled);
        // The handler's result counts only when it sets handled; otherwise it is dropped and the
        // default handling answers.
        if (handled) return r;
    }
    // A handler that marks WM_NCDESTROY as handled returns before this line, and its entry then
    // stays until TearDown clears the map.
    if (m == WM_NCDESTROY) Handlers().erase(h);
    return DefWindowProcA(h, m, w, l);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedHook = vx::SetModalHook(nullptr);  // modal runs here are ended by their handlers
        WNDCLASSA wc{};
        wc.lpfnWndProc = &CALLBACK_TestProc;
        wc.lpszClassName = "VxTestWindow";
        WNDCLASSA existing;
        // The class outlives a single test, and a second registration under the same name would
        // return 0 and fail the assertion.
        if (!GetClassInfoA(nullptr, wc.lpszClassName, &existing)) {
            ASSERT_NE(RegisterClassA(&wc), 0);
        }
    }
    void TearDown() override {
        // The windows go first, while their handlers are still in the map, since destroying them
        // sends messages. The test body's locals are gone by now, so a handler must not touch
        // captured locals on destroy messages that arrive here.
        vx::DestroyAllWindows();
        vx::ClearMessageQueue();
        Handlers().clear();
        vx::SetModalHook(m_savedHook);
    }
    vx::ModalHook m_savedHook;
    // A parent makes the window a child, and id then becomes its control id. The slot is cleared
    // after creation too, so a handler that was not claimed cannot pass to the next window.
    HWND Make(HWND parent = nullptr, Handler h = nullptr, DWORD style = 0, int id = 0) {
        g_nextHandler = std::move(h);
        if (parent) style |= WS_CHILD;
        HWND w = CreateWindowExA(0, "VxTestWindow", "", style, 0, 0, 100, 50, parent,
                                 reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
        g_nextHandler = nullptr;
        return w;
    }
    // The tests move time by hand: GetTickCount, GetLocalTime and the timers follow this clock.
    vx::ManualClock clock;
    std::vector<std::string> log;
};

TEST_F(WindowTest, SendRunsAtOncePostRunsFromTheLoopInOrder) {
    HWND w = Make(nullptr, [&](HWND, UINT m, WPARAM wp, LPARAM, bool& handled) -> LRESULT {
        // Messages below WM_USER stay unhandled and go to the default handling, which window
        // creation needs: a zero answer to WM_NCCREATE would stop it.
        if (m < WM_USER) return 0;
        handled = true;
        log.push_back((m == WM_USER + 1 ? "send" : "post") + std::to_string(wp));
        return static_cast<LRESULT>(wp * 10);
    });
    ASSERT_TRUE(w);
    EXPECT_TRUE(PostMessageA(w, WM_USER + 2, 1, 0));
    // The send overtakes the post already queued, and its answer is the handler's own result, 7 *
    // 10 = 70.
    EXPECT_EQ(SendMessageA(w, WM_USER + 1, 7, 0), 70);
    EXPECT_TRUE(PostMessageA(w, WM_USER + 2, 2, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"send7"}));
    // Two messages are counted, the posts; the sent one did not pass through the queue.
    EXPECT_EQ(vx::PumpMessages(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"send7", "post1", "post2"}));
}

TEST_F(WindowTest, DeadWindowsAnswerNothing) {
    HWND w = Make();
    ASSERT_TRUE(IsWindow(w));
    EXPECT_FALSE(IsWindow(nullptr));
    ASSERT_TRUE(DestroyWindow(w));
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(SendMessageA(w, WM_USER, 1, 2), 0);
    EXPECT_FALSE(PostMessageA(w, WM_USER, 1, 2));
    EXPECT_FALSE(DestroyWindow(w));
    HWND again = Make();
    EXPECT_NE(again, w);  // handles are never reused
}

TEST_F(WindowTest, CreateFailsWhenCreateAnswersMinusOne) {
    bool destroyed = false;
    HWND w = Make(nullptr, [&](HWND, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
        // The comma expression sets handled and then returns -1, so the refusal reaches the window
        // manager instead of the default answer.
        if (m == WM_CREATE) return handled = true, -1;
        if (m == WM_NCDESTROY) destroyed = true;
        return 0;
    });
    EXPECT_EQ(w, nullptr);
    // Even a window whose creation failed gets WM_NCDESTROY, the place where data tied to the
    // handle can be released.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(vx::LiveWindowCount(), 0);
}

TEST_F(WindowTest, DestroyGoesToTheParentThenItsChildrenAndNcDestroyLast) {
    auto rec = [&](const std::string& name) {
        // The name is captured by value because the handler lives on after rec has returned; log
        // belongs to the fixture and can be taken by reference.
        return [&, name](HWND, UINT m, WPARAM, LPARAM, bool&) -> LRESULT {
            if (m == WM_DESTROY) log.push_back(name + ".destroy");
            if (m == WM_NCDESTROY) log.push_back(name + ".ncdestroy");
            return 0;
        };
    };
    HWND top = Make(nullptr, rec("top"));
    HWND a = Make(top, rec("a"), 0, 1);
    Make(a, rec("a1"), 0, 2);
    HWND b = Make(top, rec("b"), 0, 3);
    EXPECT_EQ(GetDlgItem(top, 3), b);
    ASSERT_TRUE(DestroyWindow(top));
    // The whole branch of a, down to its own ncdestroy, is finished before b starts, and top's
    // ncdestroy waits for both.
    EXPECT_EQ(log, (std::vector<std::string>{"top.destroy", "a.destroy", "a1.destroy", "a1.ncdestroy", "a.ncdestroy",
                                             "b.destroy", "b.ncdestroy", "top.ncdestroy"}));
    EXPECT_FALSE(IsWindow(a));
    EXPECT_EQ(vx::LiveWindowCount(), 0);
}

TEST_F(WindowTest, OwnedPayloadIsReleasedWhenItsWindowDiesFirst) {
    int released = 0;
    static int* counter;
    counter = &released;
    // The lambda captures nothing, so it can serve as a plain function pointer. It reaches the
    // local count through the static pointer, which is set anew on each run.
    auto deleter = [](void* p) { ++*counter; delete static_cast<std::string*>(p); };
    std::string received;
    HWND w = Make(nullptr, [&](HWND, UINT m, WPARAM, LPARAM l, bool& handled) -> LRESULT {
        if (m != WM_USER + 311) return 0;
        handled = true;
        auto* s = reinterpret_cast<std::string*>(l);  // the receiver owns it
        received = *s;
        delete s;
        return 0;
    });
    EXPECT_TRUE(vx::PostOwnedMessage(w, WM_USER + 311, 0, new std::string("delivered"), deleter));
    vx::PumpMessages();
    EXPECT_EQ(received, "delivered");
    // Delivery passes ownership to the handler, which deletes the string; running the deleter as
    // well would free it twice.
    EXPECT_EQ(released, 0);

    EXPECT_TRUE(vx::PostOwnedMessage(w, WM_USER + 311, 0, new std::string("lost"), deleter));
    // The message is still queued at this point, so destroying its window must drop it and run the
    // deleter once.
    DestroyWindow(w);
    EXPECT_EQ(released, 1);
    // A post to a dead window fails and still releases the payload.
    EXPECT_FALSE(vx::PostOwnedMessage(w, WM_USER + 311, 0, new std::string("refused"), deleter));
    EXPECT_EQ(released, 2);
    HWND other = Make();
    EXPECT_TRUE(vx::PostOwnedMessage(other, WM_USER, 0, new std::string("cleared"), deleter));
    vx::ClearMessageQueue();
    EXPECT_EQ(released, 3);
    EXPECT_EQ(received, "delivered");
}

TEST_F(WindowTest, NestedModalRunsEndInnermostFirstAndKeepHandling) {
    HWND outer = Make(), inner = Make();
    INT_PTR innerResult = 0;
    Handlers()[outer] = [&](HWND, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (m != WM_USER + 5) return 0;
        handled = true;
        log.push_back("outer handles");
        // This starts a second loop inside the handler of the first. The line after it runs only
        // when the inner dialog has ended, which gives the order of the log.
        innerResult = vx::RunModalLoop(inner);
        log.push_back("inner returned");
        EndDialog(outer, 11);
        return 0;
    };
    Handlers()[inner] = [&](HWND, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (m != WM_USER + 6) return 0;
        handled = true;
        log.push_back("inner handles");
        EndDialog(inner, 22);
        return 0;
    };
    // The post is queued before the outer run starts, so that run finds it waiting and enters the
    // inner one from its handler.
    PostMessageA(outer, WM_USER + 5, 0, 0);
    // Inside the inner run a timer posts to the inner dialog 1 s later.
    SetTimer(inner, 9, 1000, nullptr);
    Handler innerTimer = Handlers()[inner];
    // The new handler takes the timer message itself and passes the rest to the earlier one, kept
    // in innerTimer, which ends the dialog on WM_USER + 6.
    Handlers()[inner] = [&, innerTimer](HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) -> LRESULT {
        if (m == WM_TIMER) {
            // A timer repeats until it is killed, so without this it would post again each second.
            KillTimer(h, 9);
            PostMessageA(h, WM_USER + 6, 0, 0);
            return handled = true, 0;
        }
        return innerTimer(h, m, w, l, handled);
    };
    DWORD start = GetTickCount();
    EXPECT_EQ(vx::RunModalLoop(outer), 11);
    EXPECT_EQ(innerResult, 22);
    EXPECT_EQ(GetTickCount() - start, 1000u);  // the idle loop moved the manual clock to the timer
    EXPECT_EQ(log, (std::vector<std::string>{"outer handles", "inner handles", "inner returned"}));
}

TEST_F(WindowTest, ModalRunEndsAtOnceWhenEndedBeforeAndOnDestroy) {
    HWND a = Make();
    // The result is kept although no run is active yet, and the run that starts next returns it at
    // once.
    EndDialog(a, 5);
    EXPECT_EQ(vx::RunModalLoop(a), 5);
    HWND b = Make();
    // The hook is called with the dialog when a modal run begins. Destroying the window there ends
    // the run without an EndDialog result, and it answers -1.
    auto old = vx::SetModalHook([](HWND h) { DestroyWindow(h); });
    EXPECT_EQ(vx::RunModalLoop(b), -1);
    vx::SetModalHook(old);
}

TEST_F(WindowTest, TimersFireInTimeOrderAsTheClockAdvances) {
    HWND w = Make(nullptr, [&](HWND, UINT m, WPARAM id, LPARAM, bool&) -> LRESULT {
        if (m == WM_TIMER) log.push_back(std::to_string(id) + "@" + std::to_string(GetTickCount() % 100000));
        return 0;
    });
    DWORD t0 = GetTickCount() % 100000;
    ASSERT_NE(SetTimer(w, 1001, 200, nullptr), 0u);
    ASSERT_NE(SetTimer(w, 7, 500, nullptr), 0u);
    // One millisecond short of the first period, so nothing may fire yet.
    clock.Advance(199);
    EXPECT_TRUE(log.empty());
    clock.Advance(401);  // to 600
    auto at = [&](int id, int ms) { return std::to_string(id) + "@" + std::to_string(t0 + ms); };
    // Each timer sees the time at which it was due, not the end of the advance: 199 + 401 = 600
    // covers 200, 400 and 600 for one timer and 500 for the other.
    EXPECT_EQ(log, (std::vector<std::string>{at(1001, 200), at(1001, 400), at(7, 500), at(1001, 600)}));
    log.clear();
    EXPECT_TRUE(KillTimer(w, 1001));
    EXPECT_FALSE(KillTimer(w, 1001));
    clock.Advance(1000);
    // The advance runs from 600 to 1600. Timer 7 keeps its own rhythm of 500, giving 1000 and
    // 1500, and killing the other timer does not shift it.
    EXPECT_EQ(log, (std::vector<std::string>{at(7, 1000), at(7, 1500)}));
}

TEST_F(WindowTest, TimerProcsRunAndDieWithTheirWindow) {
    // The timer procedure is a plain function and cannot capture, so the count is static and has
    // to be reset for each run.
    static int calls;
    calls = 0;
    HWND w = Make();
    SetTimer(w, 1, 100, [](HWND, UINT, UINT_PTR, DWORD) { ++calls; });
    clock.Advance(350);
    // Periods end at 100, 200 and 300; the one due at 400 falls after the window is destroyed and
    // must not be called.
    EXPECT_EQ(calls, 3);
    DestroyWindow(w);
    clock.Advance(1000);
    EXPECT_EQ(calls, 3);
}

TEST_F(WindowTest, ManualLocalTimeIsSettable) {
    clock.SetLocalTime(2026, 12, 24, 9, 30, 0);
    SYSTEMTIME st;
    GetLocalTime(&st);
    EXPECT_EQ(st.wYear, 2026);
    EXPECT_EQ(st.wMonth, 12);
    EXPECT_EQ(st.wDay, 24);
    EXPECT_EQ(st.wHour, 9);
    EXPECT_EQ(st.wMinute, 30);
    // SYSTEMTIME counts Sunday as 0, so Thursday is 4 here, whereas CTime counts it as 5.
    EXPECT_EQ(st.wDayOfWeek, 4);  // a Thursday
    clock.Advance(90 * 1000);
    GetLocalTime(&st);
    EXPECT_EQ(st.wMinute, 31);
    EXPECT_EQ(st.wSecond, 30);
}

TEST_F(WindowTest, FocusAndCaptureTellBothWindows) {
    HWND top = Make(nullptr, nullptr, WS_VISIBLE);
    auto rec = [&](const std::string& name) {
        return [&, name](HWND, UINT m, WPARAM, LPARAM, bool&) -> LRESULT {
            if (m == WM_SETFOCUS) log.push_back(name + "+focus");
            if (m == WM_KILLFOCUS) log.push_back(name + "-focus");
            if (m == WM_CAPTURECHANGED) log.push_back(name + "-capture");
            return 0;
        };
    };
    HWND a = Make(top, rec("a"), WS_VISIBLE, 1);
    HWND b = Make(top, rec("b"), WS_VISIBLE, 2);
    SetFocus(a);
    // This drops the message from a's own gain of focus, leaving just the change from a to b and
    // the capture messages to compare.
    log.clear();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    SetCapture(a);
    SetCapture(b);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    // Setting the capture to b tells a that it lost it, and ReleaseCapture tells b. The window
    // that gains the capture is sent nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"a-focus", "b+focus", "a-capture", "b-capture"}));
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTest, GeometryIsRelativeToTheParentsClientArea) {
    HWND top = CreateWindowExA(0, "VxTestWindow", "top", WS_POPUP | WS_CAPTION, 100, 50, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
    HWND child = CreateWindowExA(0, "VxTestWindow", "c", WS_CHILD | WS_BORDER, 10, 20, 50, 30, top,
                                 reinterpret_cast<HMENU>(5), nullptr, nullptr);
    RECT r;
    GetClientRect(top, &r);
    // The frame takes 3 pixels on each side, so the width is 294; the caption comes off the height
    // as well.
    EXPECT_EQ(r.right, 300 - 6);
    EXPECT_EQ(r.bottom, 200 - 6 - GetSystemMetrics(SM_CYCAPTION));
    GetWindowRect(child, &r);
    // Screen position is the parent's left edge, its frame and the child's offset: 100 + 3 + 10 =
    // 113. After the move to 0 it becomes 13.
    EXPECT_EQ(r.left, 100 + 3 + 10);
    EXPECT_EQ(r.top, 50 + 3 + GetSystemMetrics(SM_CYCAPTION) + 20);
    POINT p{0, 0};
    MapWindowPoints(child, top, &p, 1);
    EXPECT_EQ(p.x, 11);  // inside the child's one-pixel border
    EXPECT_EQ(p.y, 21);
    MoveWindow(top, 0, 0, 300, 200, TRUE);
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 13);
    EXPECT_EQ(vx::GetWindowTextString(top), "top");
}

TEST_F(WindowTest, InvalidatedVisibleWindowsGetOnePaint) {
    int paints = 0;
    HWND w = Make(nullptr, [&](HWND, UINT m, WPARAM, LPARAM, bool&) -> LRESULT {
        if (m == WM_PAINT) ++paints;
        return 0;
    });
    InvalidateRect(w, nullptr, TRUE);
    vx::PumpMessages();
    EXPECT_EQ(paints, 0);  // hidden windows are not painted
    ShowWindow(w, SW_SHOW);
    EXPECT_TRUE(vx::NeedsPaint(w));
    vx::PumpMessages();
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(vx::NeedsPaint(w));
    InvalidateRect(w, nullptr, FALSE);
    // UpdateWindow paints at once and leaves nothing to paint, so the pump after it adds none and
    // the count is 2, not 3.
    UpdateWindow(w);
    vx::PumpMessages();
    EXPECT_EQ(paints, 2);
}

}  // namespace

namespace {

// A window's vertical scroll bar: none until it is set, then its strip comes
// off the client area while there is something to scroll; the position stays
// within the range; a bar without anything to scroll answers no click.
TEST_F(WindowTest, ScrollBarShowsOnceSetAndKeepsItsPositionInTheRange) {
    std::vector<int> widths, codes;
    HWND w = Make(nullptr, [&](HWND, UINT m, WPARAM wp, LPARAM lp, bool&) -> LRESULT {
        if (m == WM_SIZE) widths.push_back(LOWORD(static_cast<uintptr_t>(lp)));
        if (m == WM_VSCROLL) codes.push_back(LOWORD(wp));
        return 0;
    }, WS_VSCROLL);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    RECT rc;
    GetClientRect(w, &rc);
    EXPECT_EQ(rc.right, 100);  // WS_VSCROLL alone draws nothing here
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(w, SB_VERT, &si));

    // This forgets sizes reported during creation, so the list below proves that setting the bar
    // sent a single WM_SIZE.
    widths.clear();
    SCROLLINFO set{sizeof set, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 9, 4, 8, 0};
    // With range 0 to 9 and a page of 4 the last position is 9 - 4 + 1 = 6, so the requested 8 is
    // cut to 6.
    EXPECT_EQ(SetScrollInfo(w, SB_VERT, &set, TRUE), 6);  // at most max - page + 1
    GetClientRect(w, &rc);
    EXPECT_EQ(rc.right, 100 - bar);
    EXPECT_EQ(widths, (std::vector<int>{100 - bar}));
    ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &si));
    EXPECT_EQ(si.nMax, 9);
    EXPECT_EQ(si.nPage, 4u);
    EXPECT_EQ(si.nPos, 6);
    EXPECT_FALSE(GetScrollInfo(w, SB_HORZ, &si));
    RECT wr;
    GetWindowRect(w, &wr);
    // The point lies two pixels inside the right edge and halfway down the 50-pixel height, which
    // puts it on the strip.
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(wr.right - 2, wr.top + 25)), HTVSCROLL);

    // A page as large as the range: nothing to scroll, the strip comes back.
    set.fMask = SIF_PAGE;
    set.nPage = 10;
    // The mask names the page alone, so the range 0 to 9 stays, and the position is pulled from 6
    // to 9 - 10 + 1 = 0.
    EXPECT_EQ(SetScrollInfo(w, SB_VERT, &set, TRUE), 0);
    GetClientRect(w, &rc);
    EXPECT_EQ(rc.right, 100);
    EXPECT_FALSE(GetWindowLongPtr(w, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(widths.back(), 100);

    // Kept, disabled: it shows and answers no click.
    set.fMask = SIF_PAGE | SIF_DISABLENOSCROLL;
    SetScrollInfo(w, SB_VERT, &set, TRUE);
    GetClientRect(w, &rc);
    EXPECT_EQ(rc.right, 100 - bar);
    // The window has not moved, so the rectangle read earlier still places this press at the lower
    // end of the strip. Neither it nor the page-down key may produce a WM_VSCROLL, which codes
    // would record.
    SendMessageA(w, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(wr.right - 2, wr.bottom - 2));
    SendMessageA(w, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_TRUE(codes.empty());
}

}  // namespace
