// CTime and CTimeSpan over the manual clock, and posting from another thread.
#include "win/Clock.h"
#include "win/Time.h"
#include "win/WinApi.h"
#include "win/WindowManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

namespace {

TEST(TimeTest, CurrentTimeFollowsTheInstalledClock) {
    vx::ManualClock clock;
    clock.SetLocalTime(2026, 12, 24, 9, 30, 0);
    CTime now = CTime::GetCurrentTime();
    EXPECT_EQ(now.GetYear(), 2026);
    EXPECT_EQ(now.GetMonth(), 12);
    EXPECT_EQ(now.GetDay(), 24);
    EXPECT_EQ(now.GetHour(), 9);
    EXPECT_EQ(now.GetDayOfWeek(), 5);  // Thursday; Sunday is 1
    EXPECT_EQ(now.Format("%Y/%m/%d %H:%M:%S"), "2026/12/24 09:30:00");
    // 61 minutes crosses the hour, which separates the total (61) from the parts (1 hour and 1
    // minute).
    clock.Advance(61 * 60 * 1000);
    CTimeSpan span = CTime::GetCurrentTime() - now;
    EXPECT_EQ(span.GetTotalMinutes(), 61);
    EXPECT_EQ(span.GetHours(), 1);
    EXPECT_EQ(span.GetMinutes(), 1);
    EXPECT_EQ(span.Format("%D %H:%M:%S"), "0 01:01:00");
    EXPECT_EQ((now + CTimeSpan(1, 0, 0, 0)).GetDay(), 25);
    // A single argument to CTimeSpan is a count of seconds, while the four-part form above starts
    // with days.
    EXPECT_LT(now, now + CTimeSpan(1));
}

TEST(TimeTest, OutOfRangePartsGiveAnInvalidTimeWithoutThrowing) {
    struct Case {
        int y, mo, d, h, mi, s;
        bool valid;
    } cases[] = {
        {2026, 12, 24, 9, 30, 0, true},  {2026, 13, 1, 0, 0, 0, false}, {2026, 0, 1, 0, 0, 0, false},
        {2026, 1, 32, 0, 0, 0, false},   {2026, 1, 1, 24, 0, 0, false}, {2026, 1, 1, 0, 60, 0, false},
        {2026, 1, 1, 0, 0, 60, false},   {1899, 1, 1, 0, 0, 0, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(CTime::IsValidParts(c.y, c.mo, c.d, c.h, c.mi, c.s), c.valid);
        CTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.IsValid(), c.valid) << c.y << "-" << c.mo << "-" << c.d;
        // An invalid time still answers its getters: -1 as the time value, 0 as the year and an
        // empty text from Format.
        if (!c.valid) {
            EXPECT_EQ(t.GetTime(), -1);
            EXPECT_EQ(t.GetYear(), 0);
            EXPECT_EQ(t.Format("%Y"), "");
        }
    }
}

// The window's user data must point to a live int before the first WM_USER arrives, because the
// pointer is followed without a check.
LRESULT CountingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER) {
        *reinterpret_cast<int*>(GetWindowLongPtrA(h, GWLP_USERDATA)) += static_cast<int>(w);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

// The kept local day gives what the C library gives (times and offsets), also
// in a zone with daylight saving (around both changes of 2026 in New York) and after the
// zone itself changes.
TEST(TimeTest, LocalTimeAgreesWithTheCLibrary) {
    // The value is copied into a string because setenv below may invalidate the pointer that
    // getenv returned.
    const std::string before = std::getenv("TZ") ? std::getenv("TZ") : "";
    // Taipei comes back after New York, so a day kept under the former zone would show up as a
    // wrong hour or offset.
    for (const char* zone : {"Asia/Taipei", "America/New_York", "Asia/Taipei"}) {
        setenv("TZ", zone, 1);
        tzset();
        // The third start is 31 December 2026, 00:00 UTC, so its scan also runs across the end of
        // the year.
        for (int64_t start : {int64_t(1772946000), int64_t(1793509200), int64_t(1798675200)}) {
            // 1337 seconds shares no factor with a day, so the samples drift through the hours,
            // minutes and seconds. Six days give 388 samples for each start.
            for (int64_t t = start - 3 * 86400; t < start + 3 * 86400; t += 1337) {
                const std::time_t tt = static_cast<std::time_t>(t);
                std::tm want{}, got{};
                ASSERT_TRUE(localtime_r(&tt, &want));
                ASSERT_TRUE(vx::LocalTime(tt, got));
                ASSERT_EQ(std::mktime(&want), tt);
                EXPECT_EQ(got.tm_hour * 10000 + got.tm_min * 100 + got.tm_sec,
                          want.tm_hour * 10000 + want.tm_min * 100 + want.tm_sec) << zone << " " << t;
                EXPECT_EQ(got.tm_mday, want.tm_mday);
                EXPECT_EQ(got.tm_gmtoff, want.tm_gmtoff) << zone << " " << t;
                // Plain date and time parts fit two moments in the hour that autumn repeats. The
                // expected value is therefore what mktime makes of the same parts, not the tt they
                // came from.
                std::tm parts = vx::LocalTm(want.tm_year + 1900, want.tm_mon + 1, want.tm_mday, want.tm_hour,
                                            want.tm_min, want.tm_sec);
                const std::time_t viaLibrary = std::mktime(&parts);
                EXPECT_EQ(vx::LocalToTime(want.tm_year + 1900, want.tm_mon + 1, want.tm_mday, want.tm_hour,
                                          want.tm_min, want.tm_sec),
                          viaLibrary) << zone << " " << t;
                // The form that gives the offset too gives the one LocalOffset finds for its result.
                long offset = 0, offsetThere = 0;
                const std::time_t withOffset = vx::LocalToTime(want.tm_year + 1900, want.tm_mon + 1, want.tm_mday,
                                                               want.tm_hour, want.tm_min, want.tm_sec, offset);
                EXPECT_EQ(withOffset, viaLibrary) << zone << " " << t;
                ASSERT_TRUE(vx::LocalOffset(withOffset, offsetThere));
                EXPECT_EQ(offset, offsetThere) << zone << " " << t;
            }
        }
    }
    setenv("TZ", before.c_str(), 1);
    tzset();
}

TEST(TimeTest, PostsFromAnotherThreadWakeAWaitingLoop) {
    vx::ManualClock clock;  // no timers: the loop really waits for the posts
    WNDCLASSA wc{};
    wc.lpfnWndProc = &CountingProc;
    wc.lpszClassName = "VxCountingWindow";
    RegisterClassA(&wc);
    HWND h = CreateWindowExA(0, "VxCountingWindow", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // The window holds a pointer to this local, so it has to outlive the handling of the last
    // post.
    int sum = 0;
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&sum));
    std::thread poster([h] {
        for (int i = 0; i < 1000; ++i) PostMessageA(h, WM_USER, 1, 0);
    });
    // Each post adds 1, so the sum reaches 1000 only when no post is lost. A post that failed to
    // wake the loop would leave it waiting here.
    EXPECT_TRUE(vx::RunLoopUntil([&] { return sum == 1000; }));
    // The thread must be joined before its object goes out of scope, or the program terminates.
    poster.join();
    DestroyWindow(h);
}

}  // namespace
