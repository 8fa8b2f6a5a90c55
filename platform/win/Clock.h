// The one clock behind GetTickCount, timers, GetLocalTime, CTime and vx::Now.
//
// The host runs on the real clock. Tests install a ManualClock, which stands
// still until they advance it: Advance(ms) moves time on in steps, firing each
// timer when it falls due (periodic ones again and again) and handling the
// messages that result, so a 60-second time-out or a 200 ms poll is tested in no
// time. While a manual clock is installed, a loop that would wait with nothing to
// do jumps the clock to the next due timer (see MessageLoop.h).
//
// Local time is the process's time zone (the tests run with TZ=Asia/Taipei).
// The markets' sessions do not follow it: each is kept in its exchange's zone
// (vxsproxy/VXSSessions.h), so a test that sets another zone sets the clock
// by the moment (SetTime) and sees the same sessions.
#pragma once

#include "win/WinTypes.h"

#include <atomic>
#include <cstdint>
#include <ctime>

namespace vx {

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint64_t Ticks() = 0;    // milliseconds, monotonic; GetTickCount is its low 32 bits
    virtual int64_t EpochMs() = 0;   // wall time, milliseconds since 1970-01-01 UTC
    virtual bool IsManual() const { return false; }
};

class RealClock final : public Clock {
public:
    uint64_t Ticks() override;
    int64_t EpochMs() override;
};

// The installed clock (the real one unless a test installed another).
Clock& CurrentClock();
// Installs clock (nullptr: the real clock) and returns the previous one. Pending
// timers keep the time they have left.
Clock* SetClock(Clock* clock);

// Local time now, from the installed clock.
SYSTEMTIME Now();
// Seconds since 1970 UTC now, from the installed clock.
std::time_t NowTime();

// Local date and time parts (month 1-12) in the form mktime takes; dst -1 lets
// the time zone decide.
std::tm LocalTm(int year, int month, int day, int hour, int minute, int second, int dst = -1);
// Local calendar time as localtime_r gives it, and a local date and time with
// valid parts (month 1-12) as seconds since 1970 UTC as mktime gives it with
// dst -1 (-1 when it cannot). Quick for the many times of one day that the
// imports convert: the C library re-reads the time zone on every call, so the
// day's start and offset are kept (per thread) while the TZ setting stays the
// same, for days whose offset does not change.
bool LocalTime(std::time_t t, std::tm& out);
std::time_t LocalToTime(int year, int month, int day, int hour, int minute, int second);
// The same, with the offset from UTC in force at the time found (what
// LocalOffset gives for it), so that a caller that wants both looks once.
// offset is left as it was when the result is -1 or has no calendar form.
std::time_t LocalToTime(int year, int month, int day, int hour, int minute, int second, long& offset);
// The local time's offset from UTC in seconds at t (tm_gmtoff of LocalTime),
// without the rest of the calendar form.
bool LocalOffset(std::time_t t, long& offset);

// A broken-down local time as a SYSTEMTIME.
SYSTEMTIME ToSystemTime(const std::tm& tm, WORD milliseconds);

class ManualClock final : public Clock {
public:
    // Installs itself; the destructor puts the previous clock back. Starts at
    // 2026-12-24 09:30:00 local time with ticks at 10,000,000.
    ManualClock();
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    // Moves time on by ms, firing due timers in time order and pumping messages
    // at each step. Call it on the UI thread (a handler may call it too).
    void Advance(DWORD ms);
    // Sets the local date and time (wall clock only; ticks and timers unchanged).
    void SetLocalTime(int year, int month, int day, int hour, int minute, int second, int ms = 0);
    // Sets the wall clock to a moment, seconds since 1970 UTC (ticks and timers unchanged).
    void SetTime(std::time_t t, int ms = 0) { m_epochMs = static_cast<int64_t>(t) * 1000 + ms; }
    // Sets the tick count (e.g. near the 32-bit wrap); pending timers keep the
    // time they have left.
    void SetTicks(uint64_t ticks);
    // Whether idle loops jump to the next due timer (default true).
    void SetAutoAdvance(bool on) { m_auto = on; }
    bool AutoAdvance() const { return m_auto; }

    uint64_t Ticks() override { return m_ticks.load(); }
    int64_t EpochMs() override { return m_epochMs.load(); }
    bool IsManual() const override { return true; }

    // Moves both clocks forward to ticks (no pumping); used by idle loops.
    void JumpTo(uint64_t ticks);

private:
    std::atomic<uint64_t> m_ticks{10000000};
    std::atomic<int64_t> m_epochMs{0};
    bool m_auto = true;
    Clock* m_previous = nullptr;
};

}  // namespace vx
