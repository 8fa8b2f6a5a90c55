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
// Taiwan and Hong Kong sessions are in the process's local time (Taipei time:
// the host and the tests run with TZ=Asia/Taipei); US sessions are in New York
// time with its summer time, whatever the local zone.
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
