// The sessions of the markets the simulated services trade, and the trading
// day an order entered at a given moment goes to. An order entered while its
// market's session is open trades in it; one entered at any other time is
// reserved for the next session to open (a pre-order) and takes that
// session's trading date. The TAIFEX night session belongs to the next trading
// day, as the exchange books it. Weekdays are trading days: the simulated
// calendar has no holidays.
//
// The account service answers VXSGetTDate from here and the simulated broker
// dates the orders in its books from here, so both give one order one day.
// Each market's hours are its exchange's wall-clock hours: the Taiwan markets
// keep Taipei time (UTC+8, no summer time), HKEX Hong Kong time (UTC+8, no
// summer time) and the US exchanges New York time with its summer time. The
// process's own time zone (the TZ setting) plays no part: a machine set to
// UTC or Tokyo sees the same sessions and trading dates as one in Taipei.
#pragma once

#include <ctime>

namespace vx::vxs {

enum class Market {
    BoardLot,          // TWSE and TPEx board lots: 08:30 to 13:30 (orders from the pre-open on)
    OddLotAfterHours,  // after-hours odd lots: 13:40 to 14:30
    FixedPrice,        // the after-hours fixed-price session: 14:00 to 14:30
    OddLotIntraday,    // intraday odd lots: 09:00 to 13:30
    Emerging,          // the emerging board: 09:00 to 15:00
    Futures,           // TAIFEX: day session 08:45 to 13:45, night session 15:00 to 05:00
    HongKong,          // HKEX: 09:30 to 16:00
    US,                // US exchanges: 09:30 to 16:00 New York time
};

// The time zones the markets' exchanges keep.
enum class Zone {
    Taipei,    // Asia/Taipei: UTC+8 all year
    HongKong,  // Asia/Hong_Kong: UTC+8 all year
    NewYork,   // America/New_York: UTC-5, UTC-4 in summer time
};

Zone ZoneOf(Market market);

// The zone's offset from UTC in seconds at a moment.
long ZoneOffset(Zone zone, std::time_t at);
// The zone's wall time at a moment, as localtime_r gives it in that zone
// (tm_gmtoff is the offset, tm_isdst set in New York's summer time).
std::tm ZoneTime(Zone zone, std::time_t at);
// The moment of a wall time of the zone (month 1-12; out-of-range parts carry
// over as mktime's do). A New York wall time that summer time skips or repeats
// is read with the offset in force just before the change.
std::time_t ZoneMoment(Zone zone, int year, int month, int day, int hour, int minute, int second);
// The zone's calendar date YYYYMMDD at a moment.
int ZoneDate(Zone zone, std::time_t at);

// What VXSGetTDate reports as the session kind.
enum SessionKind {
    kRegularSession = 0,  // open now: the order trades today
    kReserved = 1,        // not open now: the order waits for the next session
    kAfterHours = 2,      // the TAIFEX night session is open now
};

struct TradingDay {
    int date = 0;     // YYYYMMDD: the trading date of the session the order goes to
    int kind = kRegularSession;
    int session = 0;  // the session the order goes to: 0 regular, 1 after-hours (night)
};

// The market of a date kind of the account service (0 board lot, 1 after-hours
// odd lot, 2 fixed price, 3 futures, 4 options, 5 emerging board, 7 intraday
// odd lot, 100 Hong Kong, 102 US); false for a kind no market here has.
bool MarketOfDateKind(int dateKind, Market& market);

// The trading day and session of an order of the market entered at the moment.
TradingDay TradingDayAt(Market market, std::time_t at);

// The weekday before ymd (YYYYMMDD).
int PreviousTradingDate(int ymd);

}  // namespace vx::vxs
