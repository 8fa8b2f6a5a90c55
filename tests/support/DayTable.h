// The trading day and session an order of each market goes to on Monday
// 2026-12-28 at 10:00, 14:00 and 17:30 Taipei time, as its confirmation must
// show it ("2026/12/29 預約委託"). Every face's test, and the demo host's,
// reads what it shows against this one table.
#pragma once

#include "win/Clock.h"

#include <string>

namespace vxtest {

enum class DayMarket { BoardLot, OddLotIntraday, Emerging, Futures, HongKong, US };

// Monday 2026-12-28: the stock session, the afternoon after the close (the
// emerging board and Hong Kong still open, futures between the sessions) and
// the evening (the futures night session).
struct DayTime {
    int hour, minute;
    const char* name;
};
inline constexpr DayTime kDayTimes[] = {{10, 0, "10:00"}, {14, 0, "14:00"}, {17, 30, "17:30"}};

inline void SetDayTime(vx::ManualClock& clock, const DayTime& t) { clock.SetLocalTime(2026, 12, 28, t.hour, t.minute, 0); }

inline constexpr DayMarket kDayMarkets[] = {DayMarket::BoardLot, DayMarket::OddLotIntraday, DayMarket::Emerging,
                                            DayMarket::Futures,  DayMarket::HongKong,       DayMarket::US};

inline const char* DayMarketName(DayMarket m)
{
    switch (m) {
    case DayMarket::BoardLot: return "board lot";
    case DayMarket::OddLotIntraday: return "intraday odd lot";
    case DayMarket::Emerging: return "emerging board";
    case DayMarket::Futures: return "TAIFEX future";
    case DayMarket::HongKong: return "Hong Kong stock";
    case DayMarket::US: return "US stock";
    }
    return "";
}

// "date timing" as the confirmation shows it, in UTF-8.
inline std::string ExpectedDay(DayMarket m, const DayTime& t)
{
    const char* intraday = "\xe7\x9b\xa4\xe4\xb8\xad\xe5\xa7\x94\xe8\xa8\x97";  // 盤中委託
    const char* reserved = "\xe9\xa0\x90\xe7\xb4\x84\xe5\xa7\x94\xe8\xa8\x97";  // 預約委託
    const int minutes = t.hour * 60 + t.minute;
    auto day = [&](bool open, bool nextDay) {
        return std::string(nextDay ? "2026/12/29 " : "2026/12/28 ") + (open ? intraday : reserved);
    };
    switch (m) {
    case DayMarket::BoardLot:
    case DayMarket::OddLotIntraday: return minutes < 13 * 60 + 30 ? day(true, false) : day(false, true);
    case DayMarket::Emerging: return minutes < 15 * 60 ? day(true, false) : day(false, true);
    case DayMarket::HongKong: return minutes < 16 * 60 ? day(true, false) : day(false, true);
    case DayMarket::Futures:  // day session, reserved for the night, the night session of the next day
        return minutes < 13 * 60 + 45 ? day(true, false) : minutes < 15 * 60 ? day(false, true) : day(true, true);
    case DayMarket::US: return day(false, false);  // New York is closed all Taipei day: Monday's session to come
    }
    return {};
}

}  // namespace vxtest
