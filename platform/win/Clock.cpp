// The real and the manual clock, and the Windows time calls over them.
#include "win/Clock.h"

#include "win/WinApi.h"
#include "win/WindowInternal.h"

#include <ctime>


namespace vx {
namespace {

// Allocated once and never deleted, so code that runs during static destruction can still read the
// time.
RealClock& Real() {
    static RealClock* c = new RealClock;
    return *c;
}

std::atomic<Clock*>& Installed() {
    static std::atomic<Clock*> c{nullptr};
    return c;
}

}  // namespace

uint64_t RealClock::Ticks() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec / 1000000);
}

int64_t RealClock::EpochMs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

Clock& CurrentClock() {
    Clock* c = Installed().load(std::memory_order_acquire);
    return c ? *c : Real();
}

Clock* SetClock(Clock* clock) {
    Clock* old = Installed().load();
    // Both clocks are read before the switch, since pending timers are counted in the old clock's
    // ticks and RebaseTimers needs both readings. With the old clock at 5,000 and the new at
    // 10,000,000, a timer due at 5,200 has 200 left and belongs at 10,000,200.
    uint64_t oldNow = (old ? old : &Real())->Ticks();
    uint64_t newNow = (clock ? clock : &Real())->Ticks();
    Installed().store(clock, std::memory_order_release);
    wm::RebaseTimers(oldNow, newNow);
    return old;
}

std::time_t NowTime() {
    int64_t ms = CurrentClock().EpochMs();
    // Rounds down before 1970 too: -1 ms gives (-1 - 999) / 1000 = -1, where plain division would
    // give second 0.
    return static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
}

SYSTEMTIME Now() {
    int64_t ms = CurrentClock().EpochMs();
    std::time_t t = NowTime();
    std::tm tm{};
    localtime_r(&t, &tm);
    // The remainder is brought into 0..999 to match the rounded-down second: -1 ms gives -1 + 1000
    // = 999.
    return ToSystemTime(tm, static_cast<WORD>(((ms % 1000) + 1000) % 1000));
}

std::tm LocalTm(int year, int month, int day, int hour, int minute, int second, int dst) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = dst;
    return tm;
}

namespace {

// The time zone the C library works in, as its last tzset left it (mktime
// runs tzset, so a changed TZ setting shows here once a conversion has run).
struct Zone {
    const char* standard;
    const char* summer;
    long west;
    int daylight;
    bool operator==(const Zone&) const = default;
};
Zone CurrentZone() { return {tzname[0], tzname[1], timezone, daylight}; }

// One local day whose offset from UTC does not change.
struct LocalDay {
    bool valid = false;
    Zone zone{};
    std::time_t start = 0;  // UTC seconds of its 00:00:00
    std::tm midnight{};     // its broken-down 00:00:00
};
// The default thread-local model: the platform may be loaded with the module
// into a running host, where initial-exec variables can fail to find room.
// Callers read it once per call.
thread_local LocalDay t_day;

bool DayIsCurrent(const LocalDay& day) { return day.valid && day.zone == CurrentZone(); }

// Keeps the day of t when it has one offset throughout.
void KeepDay(std::time_t t, const std::tm& lt) {
    const std::time_t start = t - (lt.tm_hour * 3600 + lt.tm_min * 60 + lt.tm_sec);
    std::tm first{}, last{};
    if (!localtime_r(&start, &first)) return;
    const std::time_t end = start + 86399;
    if (!localtime_r(&end, &last)) return;
    // A day on which the offset changes fails here, because its first or last second shows another
    // offset, date or time of day. The day kept earlier then stays in place, and times of the
    // rejected day go through the C library on each call.
    if (first.tm_hour || first.tm_min || first.tm_sec || first.tm_mday != lt.tm_mday ||
        first.tm_gmtoff != lt.tm_gmtoff || last.tm_gmtoff != lt.tm_gmtoff || last.tm_mday != lt.tm_mday ||
        last.tm_hour != 23 || last.tm_min != 59 || last.tm_sec != 59)
        return;
    t_day.valid = true;
    t_day.zone = CurrentZone();
    t_day.start = start;
    t_day.midnight = first;
}

}  // namespace

bool LocalTime(std::time_t t, std::tm& out) {
    const LocalDay& day = t_day;
    if (DayIsCurrent(day) && t >= day.start && t < day.start + 86400) {
        // A kept day is exactly 86,400 s long, so plain division gives the time: 34,200 s after
        // midnight is hour 9, minute 570 % 60 = 30, second 0.
        const int sec = static_cast<int>(t - day.start);
        out = day.midnight;
        out.tm_hour = sec / 3600;
        out.tm_min = sec / 60 % 60;
        out.tm_sec = sec % 60;
        return true;
    }
    if (!localtime_r(&t, &out)) return false;
    KeepDay(t, out);
    return true;
}

bool LocalOffset(std::time_t t, long& offset) {
    const LocalDay& day = t_day;
    if (DayIsCurrent(day) && t >= day.start && t < day.start + 86400) {
        offset = day.midnight.tm_gmtoff;
        return true;
    }
    std::tm lt{};
    if (!LocalTime(t, lt)) return false;
    offset = lt.tm_gmtoff;
    return true;
}

std::time_t LocalToTime(int year, int month, int day, int hour, int minute, int second, long& offset) {
    const LocalDay& kept = t_day;
    const std::tm& m = kept.midnight;
    // Parts outside their ranges, such as hour 24, take the mktime path, which carries them into
    // the next day.
    if (DayIsCurrent(kept) && m.tm_year == year - 1900 && m.tm_mon == month - 1 && m.tm_mday == day && hour >= 0 &&
        hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60) {
        offset = m.tm_gmtoff;
        return kept.start + hour * 3600 + minute * 60 + second;
    }
    std::tm lt = LocalTm(year, month, day, hour, minute, second);
    const std::time_t t = mktime(&lt);
    if (t == static_cast<std::time_t>(-1)) return t;
    // The fields are read back from the moment found, since the parts passed in may have been out
    // of range and KeepDay needs a time and calendar fields that agree.
    std::tm back{};
    if (localtime_r(&t, &back)) {
        offset = back.tm_gmtoff;
        KeepDay(t, back);
    }
    return t;
}

std::time_t LocalToTime(int year, int month, int day, int hour, int minute, int second) {
    long offset = 0;
    return LocalToTime(year, month, day, hour, minute, second, offset);
}

SYSTEMTIME ToSystemTime(const std::tm& tm, WORD milliseconds) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(tm.tm_year + 1900);
    st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st.wDay = static_cast<WORD>(tm.tm_mday);
    st.wHour = static_cast<WORD>(tm.tm_hour);
    st.wMinute = static_cast<WORD>(tm.tm_min);
    st.wSecond = static_cast<WORD>(tm.tm_sec);
    st.wMilliseconds = milliseconds;
    return st;
}

ManualClock::ManualClock() {
    SetLocalTime(2026, 12, 24, 9, 30, 0);
    m_previous = SetClock(this);
}

ManualClock::~ManualClock() {
    // A clock installed later stays in place, so nested manual clocks must be destroyed in reverse
    // order of construction for each to restore the one before it.
    if (&CurrentClock() == this) SetClock(m_previous);
}

void ManualClock::SetLocalTime(int year, int month, int day, int hour, int minute, int second, int ms) {
    std::tm tm = LocalTm(year, month, day, hour, minute, second);
    std::time_t t = mktime(&tm);
    m_epochMs = static_cast<int64_t>(t) * 1000 + ms;
}

void ManualClock::SetTicks(uint64_t ticks) {
    uint64_t old = m_ticks.exchange(ticks);
    // Timers run on the installed clock, so setting any other clock must leave them alone.
    if (&CurrentClock() == this) wm::RebaseTimers(old, ticks);
}

void ManualClock::JumpTo(uint64_t ticks) {
    uint64_t now = m_ticks.load();
    // Neither clock goes back: a target already passed, as when a handler called Advance itself,
    // is ignored.
    if (ticks <= now) return;
    m_ticks = ticks;
    m_epochMs += static_cast<int64_t>(ticks - now);
}

void ManualClock::Advance(DWORD ms) {
    uint64_t target = m_ticks.load() + ms;
    // Stops at each due time up to and including target, so handlers see the clock at the moment
    // their timer fell due. With a 200 ms periodic timer just started, Advance(500) pumps at 0,
    // 200 and 400, finds the next due time 600 beyond target, then jumps to 500 and pumps once
    // more.
    for (;;) {
        PumpMessages();
        uint64_t due = 0;
        if (!wm::NextTimerDue(&due) || due > target) break;
        JumpTo(due);
        // A timer due now is handled by the next pump.
    }
    JumpTo(target);
    PumpMessages();
}

}  // namespace vx

// The count wraps to 0 after about 49.7 days, so compare times by unsigned subtraction: 5 -
// 0xFFFFFFFB is 10 ms across the wrap.
DWORD GetTickCount() { return static_cast<DWORD>(vx::CurrentClock().Ticks()); }

void GetLocalTime(SYSTEMTIME* st) {
    if (st) *st = vx::Now();
}
