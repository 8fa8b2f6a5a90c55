// The markets' sessions and the trading day of an order.
#include "vxsproxy/VXSSessions.h"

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

// 1970-01-01 was a Thursday.
int WeekdayOf(int64_t days) { return static_cast<int>(((days % 7) + 11) % 7); }  // 0 Sunday .. 6 Saturday

// Saturday and Sunday do not trade.
bool IsTradingDay(int64_t days)
{
    const int wd = WeekdayOf(days);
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
constexpr Sessions Of(const Window (&w)[N])
{
    return {w, static_cast<int>(N)};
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
    case Market::US: return Of(kUS);
    }
    return Of(kBoardLot);
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

constexpr long kChinaCoast = 8 * 3600;  // Taipei and Hong Kong: UTC+8, no summer time since 1979

// New York's offset from UTC at a moment: summer time from 2:00 on the second
// Sunday of March to 2:00 on the first Sunday of November (US rules since 2007).
long NewYorkOffset(std::time_t utc)
{
    const int y = CivilOf(FloorDiv(static_cast<int64_t>(utc), 86400)).y;
    auto sunday = [y](int month, int nth) {
        const int64_t first = DaysOf(y, month, 1);
        return first + (7 - WeekdayOf(first)) % 7 + 7 * (nth - 1);
    };
    const int64_t start = sunday(3, 2) * 86400 + 7 * 3600;  // 2:00 EST is 7:00 UTC
    const int64_t end = sunday(11, 1) * 86400 + 6 * 3600;   // 2:00 EDT is 6:00 UTC
    return (utc >= start && utc < end) ? -4 * 3600 : -5 * 3600;
}

// The moment of a wall time of the zone given as seconds from 1970-01-01 00:00
// of its own calendar.
std::time_t WallMoment(Zone zone, int64_t wall)
{
    if (zone != Zone::NewYork) return static_cast<std::time_t>(wall - kChinaCoast);
    // The offset at the moment is the offset of the wall time read as standard
    // time, give or take the hour of the change, which falls at 2:00, outside
    // every session: such a wall time takes the offset in force after the change.
    return static_cast<std::time_t>(wall - NewYorkOffset(static_cast<std::time_t>(wall + 5 * 3600)));
}

// The moment of a minute of a day, in the zone of the market's exchange.
std::time_t MomentOf(int64_t days, int minute, Zone zone) { return WallMoment(zone, days * 86400 + minute * 60); }

// The calendar day of a moment in the zone of the market's exchange.
int64_t DayOf(std::time_t at, Zone zone) { return FloorDiv(static_cast<int64_t>(at) + ZoneOffset(zone, at), 86400); }

}  // namespace

Zone ZoneOf(Market market)
{
    switch (market) {
    case Market::HongKong: return Zone::HongKong;
    case Market::US: return Zone::NewYork;
    default: return Zone::Taipei;
    }
}

long ZoneOffset(Zone zone, std::time_t at) { return zone == Zone::NewYork ? NewYorkOffset(at) : kChinaCoast; }

std::tm ZoneTime(Zone zone, std::time_t at)
{
    const long offset = ZoneOffset(zone, at);
    const int64_t wall = static_cast<int64_t>(at) + offset;
    const int64_t days = FloorDiv(wall, 86400);
    const int second = static_cast<int>(wall - days * 86400);
    const Civil c = CivilOf(days);
    std::tm tm{};
    tm.tm_year = c.y - 1900;
    tm.tm_mon = c.m - 1;
    tm.tm_mday = c.d;
    tm.tm_hour = second / 3600;
    tm.tm_min = second / 60 % 60;
    tm.tm_sec = second % 60;
    tm.tm_wday = WeekdayOf(days);
    tm.tm_yday = static_cast<int>(days - DaysOf(c.y, 1, 1));
    const bool summer = zone == Zone::NewYork && offset != -5 * 3600;
    tm.tm_isdst = summer ? 1 : 0;
    tm.tm_gmtoff = offset;
    static const char* const kNames[] = {"CST", "HKT", "EST", "EDT"};
    tm.tm_zone = kNames[zone == Zone::Taipei ? 0 : zone == Zone::HongKong ? 1 : summer ? 3 : 2];
    return tm;
}

std::time_t ZoneMoment(Zone zone, int year, int month, int day, int hour, int minute, int second)
{
    const int64_t months = static_cast<int64_t>(year) * 12 + (month - 1);
    const int64_t y = FloorDiv(months, 12);
    const int m = static_cast<int>(months - y * 12) + 1;
    const int64_t days = DaysOf(static_cast<int>(y), m, 1) + (day - 1);
    return WallMoment(zone, days * 86400 + static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second);
}

int ZoneDate(Zone zone, std::time_t at) { return Ymd(DayOf(at, zone)); }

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
    const Zone zone = ZoneOf(market);
    // The sessions of the trading days from the day before on, in the order
    // they open: the first that has not closed yet is the order's.
    const int64_t from = DayOf(at, zone) - 1;
    for (int64_t day = from; day < from + 16; ++day) {
        if (!IsTradingDay(day)) continue;
        for (int i = 0; i < s.count; ++i) {
            const Window& w = s.windows[i];
            const int64_t opensOn = w.opensDayBefore ? PreviousTradingDay(day) : day;
            const std::time_t open = MomentOf(opensOn, w.open, zone);
            const std::time_t close = MomentOf(opensOn, w.close, zone);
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
