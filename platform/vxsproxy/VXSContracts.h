// The TAIFEX contracts that trade on a trading day: which months and weekly
// series a product lists, and whether one contract still trades at a moment.
// The simulated data service lists its series from here when it is loaded, and
// the simulated broker refuses from here an order of a contract the day does
// not trade, so both read one calendar.
//
// The day is the trading date a futures order entered at the moment goes to
// (VXSSessions): until the day session closes at 13:45 it is today; from then,
// through the night session (15:00 to 05:00, which belongs to the next trading
// day), it is the next trading day. A trading front-end at 14:00 so sees the
// series its next session trades. Weekdays are trading days.
//
// A monthly contract's last trading day is the third Wednesday of its month, a
// weekly's its Wednesday; on that day it trades until 13:30, and from the next
// trading day the next month is the spot month. A new weekly series is listed
// each Wednesday to expire on the second Wednesday after it, from that
// Wednesday's night session on (the next trading day's); none expires on a
// third Wednesday, where the monthly series does.
#pragma once

#include <ctime>
#include <vector>

namespace vx::vxs {

// The months of a product: `consecutive` calendar months from the spot month,
// then the `quarterly` quarterly months (March, June, September, December)
// that follow them. TAIFEX's index futures are 2+3, TAIEX options 3+2.
struct MonthRule {
    int consecutive = 0;
    int quarterly = 0;
};

struct ListedMonth {
    int month = 0;           // YYYYMM
    int expiry = 0;          // YYYYMMDD: its last trading day
    bool quarterly = false;  // added by the rule's quarterly part
};

// The trading date (YYYYMMDD) whose series trade at the moment.
int ListingDate(std::time_t at);

// The third Wednesday of a month (YYYYMM), as YYYYMMDD.
int MonthlyExpiry(int yyyymm);
// The week of its month (1 to 5) of a day (YYYYMMDD).
int WeekOfMonth(int ymd);

// The months a product of the rule lists on a trading date, the spot month first.
std::vector<ListedMonth> ListedMonths(const MonthRule& rule, int tradingDate);
// The expiries (YYYYMMDD) of the weekly series listed on a trading date, the
// nearest first: the Wednesdays from that date on, within two weeks, that are
// not a third Wednesday (two at most).
std::vector<int> ListedWeeklies(int tradingDate);

enum class ContractState {
    Trading,    // listed on the moment's trading date and not closed for good
    Expired,    // past its last trading day, or on it after its 13:30 close
    NotListed,  // not yet listed (or never, on the product's rule)
};

// A monthly contract of a product of the rule, expiring on `expiry` (the
// third Wednesday of its month), at the moment.
ContractState MonthlyContractAt(const MonthRule& rule, int expiry, std::time_t at);
// A weekly contract expiring on `expiry`, at the moment.
ContractState WeeklyContractAt(int expiry, std::time_t at);
// A contract known only by its last trading day: expired or trading.
ContractState ExpiryAt(int expiry, std::time_t at);

}  // namespace vx::vxs
