// The markets' sessions and the trading day of an order.
#include "vxsproxy/VXSSessions.h"

#include "win/Clock.h"

#include <cstdint>

namespace vx::vxs {
namespace {

// Days since 1970-01-01 of a civil date, and back (the proleptic Gregorian
// calendar): date arithmetic without the C library's time zone.
int64_t DaysOf(int y, int m, int d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int y, m, d;
};

Civil CivilOf(int64_t days)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

int Ymd(int64_t days)
{
    const Civil c = CivilOf(days);
    return c.y * 10000 + c.m * 100 + c.d;
}

int64_t DaysOfYmd(int ymd) { return DaysOf(ymd / 10000, ymd / 100 % 100, ymd % 100); }

// 1970-01-01 was a Thursday; Saturday and Sunday do not trade.
bool IsTradingDay(int64_t days)
{
    const int64_t wd = ((days % 7) + 11) % 7;  // 0 Sunday .. 6 Saturday
    return wd != 0 && wd != 6;
}

int64_t PreviousTradingDay(int64_t days)
{
    do --days;
    while (!IsTradingDay(days));
    return days;
}

// One session of a trading day, in minutes from the midnight of the day it
// opens on: the trading day itself, or the trading day before it (the TAIFEX
// night session of day D opens at 15:00 on the trading day before D and runs
// past midnight).
struct Window {
    bool opensDayBefore;
    int open;
    int close;  // may pass 24:00
    bool afterHours;
};

struct Sessions {
    const Window* windows;
    int count;
    bool newYork;  // the minutes are New York time, else local time
};

constexpr Window kBoardLot[] = {{false, 8 * 60 + 30, 13 * 60 + 30, false}};
constexpr Window kOddLotAfterHours[] = {{false, 13 * 60 + 40, 14 * 60 + 30, false}};
constexpr Window kFixedPrice[] = {{false, 14 * 60, 14 * 60 + 30, false}};
constexpr Window kOddLotIntraday[] = {{false, 9 * 60, 13 * 60 + 30, false}};
constexpr Window kEmerging[] = {{false, 9 * 60, 15 * 60, false}};
constexpr Window kFutures[] = {{true, 15 * 60, 29 * 60, true}, {false, 8 * 60 + 45, 13 * 60 + 45, false}};
constexpr Window kHongKong[] = {{false, 9 * 60 + 30, 16 * 60, false}};
constexpr Window kUS[] = {{false, 9 * 60 + 30, 16 * 60, false}};

template <size_t N>
constexpr Sessions Of(const Window (&w)[N], bool newYork = false)
{
    return {w, static_cast<int>(N), newYork};
}

Sessions SessionsOf(Market market)
{
    switch (market) {
    case Market::BoardLot: return Of(kBoardLot);
    case Market::OddLotAfterHours: return Of(kOddLotAfterHours);
    case Market::FixedPrice: return Of(kFixedPrice);
    case Market::OddLotIntraday: return Of(kOddLotIntraday);
    case Market::Emerging: return Of(kEmerging);
    case Market::Futures: return Of(kFutures);
    case Market::HongKong: return Of(kHongKong);
    case Market::US: return Of(kUS, true);
    }
    return Of(kBoardLot);
}

// New York's offset from UTC at a moment: summer time from 2:00 on the second
// Sunday of March to 2:00 on the first Sunday of November (US rules since 2007).
int64_t NewYorkOffset(std::time_t utc)
{
    const int y = CivilOf(static_cast<int64_t>(utc) / 86400 - (utc < 0 && utc % 86400 ? 1 : 0)).y;
    auto sunday = [y](int month, int nth) {
        int64_t first = DaysOf(y, month, 1);
        const int64_t wd = ((first % 7) + 11) % 7;
        return first + (7 - wd) % 7 + 7 * (nth - 1);
    };
    const int64_t start = sunday(3, 2) * 86400 + 7 * 3600;  // 2:00 EST is 7:00 UTC
    const int64_t end = sunday(11, 1) * 86400 + 6 * 3600;   // 2:00 EDT is 6:00 UTC
    return (utc >= start && utc < end) ? -4 * 3600 : -5 * 3600;
}

// The moment of a minute of a day, in the sessions' own time.
std::time_t MomentOf(int64_t days, int minute, bool newYork)
{
    days += minute / (24 * 60);
    minute %= 24 * 60;
    if (newYork) {
        const int64_t wall = days * 86400 + minute * 60;
        // The offset at the moment is the offset of the wall time give or take
        // the hour of the change, which falls at 2:00, outside every session.
        return static_cast<std::time_t>(wall - NewYorkOffset(static_cast<std::time_t>(wall + 5 * 3600)));
    }
    const Civil c = CivilOf(days);
    return vx::LocalToTime(c.y, c.m, c.d, minute / 60, minute % 60, 0);
}

// The calendar day of a moment in the sessions' own time.
int64_t DayOf(std::time_t at, bool newYork)
{
    if (newYork) {
        const int64_t wall = static_cast<int64_t>(at) + NewYorkOffset(at);
        return wall / 86400 - (wall < 0 && wall % 86400 ? 1 : 0);
    }
    std::tm lt{};
    if (!vx::LocalTime(at, lt)) return static_cast<int64_t>(at) / 86400;
    return DaysOf(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday);
}

}  // namespace

bool MarketOfDateKind(int dateKind, Market& market)
{
    switch (dateKind) {
    case 0: market = Market::BoardLot; return true;
    case 1: market = Market::OddLotAfterHours; return true;
    case 2: market = Market::FixedPrice; return true;
    case 3: case 4: market = Market::Futures; return true;
    case 5: market = Market::Emerging; return true;
    case 7: market = Market::OddLotIntraday; return true;
    case 100: market = Market::HongKong; return true;
    case 102: market = Market::US; return true;
    default: return false;
    }
}

TradingDay TradingDayAt(Market market, std::time_t at)
{
    const Sessions s = SessionsOf(market);
    // The sessions of the trading days from the day before on, in the order
    // they open: the first that has not closed yet is the order's.
    const int64_t from = DayOf(at, s.newYork) - 1;
    for (int64_t day = from; day < from + 16; ++day) {
        if (!IsTradingDay(day)) continue;
        for (int i = 0; i < s.count; ++i) {
            const Window& w = s.windows[i];
            const int64_t opensOn = w.opensDayBefore ? PreviousTradingDay(day) : day;
            const std::time_t open = MomentOf(opensOn, w.open, s.newYork);
            const std::time_t close = MomentOf(opensOn, w.close, s.newYork);
            if (at >= close) continue;
            TradingDay t;
            t.date = Ymd(day);
            t.session = w.afterHours ? 1 : 0;
            t.kind = at < open ? kReserved : (w.afterHours ? kAfterHours : kRegularSession);
            return t;
        }
    }
    return {};
}

int PreviousTradingDate(int ymd) { return Ymd(PreviousTradingDay(DaysOfYmd(ymd))); }

}  // namespace vx::vxs
