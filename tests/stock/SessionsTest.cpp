// The account service's trading dates from the markets' sessions: the day an
// order entered at a moment goes to, and whether it trades in an open session,
// the night session, or waits for the next session (a pre-order).
#include "StockTestEnv.h"

#include "support/ProcessZone.h"
#include "vxsproxy/VXSSessions.h"
#include "win/Clock.h"

#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A wall-clock time in whole minutes, with the month counted from 1. It carries no zone; the code
// that uses it decides that.
struct Moment {
    int y, mo, d, h, mi;
};

// The tables run under several process zones, so this must give the same time_t in each of them.
// Taipei keeps one offset, UTC+8, all year, so each row names exactly one moment, which New York
// time wouldn't do in the hour repeated in autumn.
std::time_t Taipei(const Moment& m) { return vxtest::TaipeiMoment(m.y, m.mo, m.d, m.h, m.mi); }

// One row: an order of this date kind, entered at this moment, and the trading day and session it
// must get.
struct Case {
    // The value passed to VXSGetTDate. The rows use 0 for board lots, 1 for after-hours odd lots,
    // 2 for fixed price, 3 for futures, 4 for options, 5 for the emerging board, 7 for intraday
    // odd lots, 100 for Hong Kong and 102 for the US.
    int dateKind;
    // For US rows take off 13 hours in winter and 12 in summer: 22:30 on 2026-12-28 and 21:30 on
    // 2027-07-06 are both 09:30 in New York. Rows after Taipei's midnight can therefore still
    // belong to the day before, as 04:59 on 2026-12-29 does to 20261228.
    Moment at;         // Taipei time
    // Written as the number yyyymmdd. It can lie days ahead of the moment: futures on Friday
    // 2027-01-08 at 15:00 give 20270111, the Monday.
    int date;          // the trading date the order goes to
    // Futures on Monday 2026-12-28 pass through all the pairs of kind and session: 13:44 is 0 and
    // 0, 13:45 is 1 and 1 (waiting for the night), 15:00 is 2 and 1, and Tuesday 05:00 is 1 and 0
    // (waiting for the day session).
    int kind;          // 0 open, 1 reserved for the next session, 2 the night session
    // Tells which session a reserved order waits for, which kind 1 alone leaves open. Kind 2 goes
    // with 1 in every row.
    int session;       // 0 regular, 1 the night session
    const char* what;
};

// Monday 2026-12-28 and the days around it; Friday 2027-01-08 before a weekend.
const Case kCases[] = {
    {0, {2026, 12, 28, 8, 0}, 20261228, 1, 0, "board lot before the pre-open: reserved for today"},
    {0, {2026, 12, 28, 8, 30}, 20261228, 0, 0, "board lot from the pre-open on"},
    {0, {2026, 12, 28, 10, 0}, 20261228, 0, 0, "board lot in session"},
    {0, {2026, 12, 28, 13, 30}, 20261229, 1, 0, "board lot at the close: the next trading day"},
    {0, {2026, 12, 28, 14, 0}, 20261229, 1, 0, "board lot after the close"},
    {0, {2026, 12, 28, 17, 30}, 20261229, 1, 0, "board lot in the evening"},
    {0, {2027, 1, 8, 14, 0}, 20270111, 1, 0, "board lot on Friday afternoon: Monday"},
    {0, {2027, 1, 9, 10, 0}, 20270111, 1, 0, "board lot on Saturday: Monday"},
    {1, {2026, 12, 28, 10, 0}, 20261228, 1, 0, "after-hours odd lot in the morning: reserved for today"},
    {1, {2026, 12, 28, 14, 0}, 20261228, 0, 0, "after-hours odd lot in its session"},
    {1, {2026, 12, 28, 17, 30}, 20261229, 1, 0, "after-hours odd lot in the evening"},
    {2, {2026, 12, 28, 10, 0}, 20261228, 1, 0, "fixed price in the morning: reserved for today"},
    {2, {2026, 12, 28, 14, 10}, 20261228, 0, 0, "fixed price in its session"},
    {2, {2026, 12, 28, 14, 30}, 20261229, 1, 0, "fixed price at its close"},
    {7, {2026, 12, 28, 10, 0}, 20261228, 0, 0, "intraday odd lot in session"},
    {7, {2026, 12, 28, 14, 0}, 20261229, 1, 0, "intraday odd lot after the close"},
    {5, {2026, 12, 28, 14, 0}, 20261228, 0, 0, "emerging board until 15:00"},
    {5, {2026, 12, 28, 17, 30}, 20261229, 1, 0, "emerging board in the evening"},
    {3, {2026, 12, 28, 10, 0}, 20261228, 0, 0, "futures in the day session"},
    {3, {2026, 12, 28, 14, 0}, 20261229, 1, 1, "futures between the sessions: reserved for the night"},
    {3, {2026, 12, 28, 17, 30}, 20261229, 2, 1, "futures night session: the next trading day"},
    {4, {2026, 12, 28, 17, 30}, 20261229, 2, 1, "options night session"},
    {3, {2026, 12, 29, 2, 0}, 20261229, 2, 1, "futures night session past midnight"},
    {3, {2026, 12, 29, 6, 0}, 20261229, 1, 0, "futures before the day session"},
    {3, {2027, 1, 8, 20, 0}, 20270111, 2, 1, "Friday's night session: Monday"},
    {3, {2027, 1, 9, 4, 59}, 20270111, 2, 1, "Friday's night session on Saturday morning"},
    {3, {2027, 1, 9, 5, 0}, 20270111, 1, 0, "Saturday after the night session: Monday's day session"},
    {100, {2026, 12, 28, 9, 0}, 20261228, 1, 0, "Hong Kong before its open"},
    {100, {2026, 12, 28, 14, 0}, 20261228, 0, 0, "Hong Kong in session"},
    {100, {2026, 12, 28, 17, 30}, 20261229, 1, 0, "Hong Kong after its close"},
    {102, {2026, 12, 28, 10, 0}, 20261228, 1, 0, "US: Sunday evening in New York"},
    {102, {2026, 12, 28, 17, 30}, 20261228, 1, 0, "US: Monday early morning in New York"},
    {102, {2026, 12, 28, 23, 0}, 20261228, 0, 0, "US: Monday 10:00 in New York (winter time)"},
    {102, {2026, 12, 29, 4, 59}, 20261228, 0, 0, "US: just before the New York close"},
    {102, {2026, 12, 29, 5, 0}, 20261229, 1, 0, "US: after the New York close"},
    {102, {2027, 7, 6, 21, 29}, 20270706, 1, 0, "US summer time: a minute before the open"},
    {102, {2027, 7, 6, 21, 30}, 20270706, 0, 0, "US summer time: the open at 09:30 New York"},
    {102, {2027, 7, 7, 4, 0}, 20270707, 1, 0, "US summer time: the close at 16:00 New York"},
};

// Every session's edges: the minute before and the minute of each open and
// close, on Monday 2026-12-28 unless said; the night session across midnight
// and from Friday to Monday; the US sessions of the weeks New York's clocks
// change (2027-03-14 and 2027-11-07), given in Taipei time.
const Case kEdges[] = {
    {0, {2026, 12, 28, 8, 29}, 20261228, 1, 0, "board lot 08:29: before the pre-open"},
    {0, {2026, 12, 28, 8, 30}, 20261228, 0, 0, "board lot 08:30: the pre-open"},
    {0, {2026, 12, 28, 13, 29}, 20261228, 0, 0, "board lot 13:29: the last minute"},
    {0, {2026, 12, 28, 13, 30}, 20261229, 1, 0, "board lot 13:30: closed"},
    {1, {2026, 12, 28, 13, 39}, 20261228, 1, 0, "after-hours odd lot 13:39: before its open"},
    {1, {2026, 12, 28, 13, 40}, 20261228, 0, 0, "after-hours odd lot 13:40: open"},
    {1, {2026, 12, 28, 14, 29}, 20261228, 0, 0, "after-hours odd lot 14:29: the last minute"},
    {1, {2026, 12, 28, 14, 30}, 20261229, 1, 0, "after-hours odd lot 14:30: closed"},
    {2, {2026, 12, 28, 13, 59}, 20261228, 1, 0, "fixed price 13:59: before its open"},
    {2, {2026, 12, 28, 14, 0}, 20261228, 0, 0, "fixed price 14:00: open"},
    {2, {2026, 12, 28, 14, 29}, 20261228, 0, 0, "fixed price 14:29: the last minute"},
    {2, {2026, 12, 28, 14, 30}, 20261229, 1, 0, "fixed price 14:30: closed"},
    {7, {2026, 12, 28, 8, 59}, 20261228, 1, 0, "intraday odd lot 08:59: before its open"},
    {7, {2026, 12, 28, 9, 0}, 20261228, 0, 0, "intraday odd lot 09:00: open"},
    {7, {2026, 12, 28, 13, 29}, 20261228, 0, 0, "intraday odd lot 13:29: the last minute"},
    {7, {2026, 12, 28, 13, 30}, 20261229, 1, 0, "intraday odd lot 13:30: closed"},
    {5, {2026, 12, 28, 8, 59}, 20261228, 1, 0, "emerging board 08:59: before its open"},
    {5, {2026, 12, 28, 9, 0}, 20261228, 0, 0, "emerging board 09:00: open"},
    {5, {2026, 12, 28, 14, 59}, 20261228, 0, 0, "emerging board 14:59: the last minute"},
    {5, {2026, 12, 28, 15, 0}, 20261229, 1, 0, "emerging board 15:00: closed"},
    {3, {2026, 12, 28, 8, 44}, 20261228, 1, 0, "futures 08:44: before the day session"},
    {3, {2026, 12, 28, 8, 45}, 20261228, 0, 0, "futures 08:45: the day session"},
    {3, {2026, 12, 28, 13, 44}, 20261228, 0, 0, "futures 13:44: the day session's last minute"},
    {3, {2026, 12, 28, 13, 45}, 20261229, 1, 1, "futures 13:45: reserved for the night"},
    {3, {2026, 12, 28, 14, 59}, 20261229, 1, 1, "futures 14:59: before the night session"},
    {3, {2026, 12, 28, 15, 0}, 20261229, 2, 1, "futures 15:00: the night session, Tuesday's"},
    {4, {2026, 12, 28, 15, 0}, 20261229, 2, 1, "options 15:00: the night session"},
    {3, {2026, 12, 28, 23, 59}, 20261229, 2, 1, "futures 23:59: the night session before midnight"},
    {3, {2026, 12, 29, 0, 0}, 20261229, 2, 1, "futures 00:00: the night session after midnight"},
    {3, {2026, 12, 29, 4, 59}, 20261229, 2, 1, "futures 04:59: the night session's last minute"},
    {3, {2026, 12, 29, 5, 0}, 20261229, 1, 0, "futures 05:00: reserved for the day session"},
    {4, {2026, 12, 29, 5, 0}, 20261229, 1, 0, "options 05:00: reserved for the day session"},
    {3, {2027, 1, 8, 13, 44}, 20270108, 0, 0, "futures Friday 13:44: Friday's day session"},
    {3, {2027, 1, 8, 13, 45}, 20270111, 1, 1, "futures Friday 13:45: reserved for Monday's night session"},
    {3, {2027, 1, 8, 15, 0}, 20270111, 2, 1, "futures Friday 15:00: the night session is Monday's"},
    {3, {2027, 1, 8, 23, 59}, 20270111, 2, 1, "futures Friday 23:59"},
    {3, {2027, 1, 9, 0, 0}, 20270111, 2, 1, "futures Saturday 00:00"},
    {3, {2027, 1, 9, 4, 59}, 20270111, 2, 1, "futures Saturday 04:59"},
    {3, {2027, 1, 9, 5, 0}, 20270111, 1, 0, "futures Saturday 05:00: Monday's day session"},
    {3, {2027, 1, 10, 23, 59}, 20270111, 1, 0, "futures Sunday night: no session"},
    {3, {2027, 1, 11, 8, 44}, 20270111, 1, 0, "futures Monday 08:44"},
    {3, {2027, 1, 11, 8, 45}, 20270111, 0, 0, "futures Monday 08:45"},
    {100, {2026, 12, 28, 9, 29}, 20261228, 1, 0, "Hong Kong 09:29: before its open"},
    {100, {2026, 12, 28, 9, 30}, 20261228, 0, 0, "Hong Kong 09:30: open"},
    {100, {2026, 12, 28, 15, 59}, 20261228, 0, 0, "Hong Kong 15:59: the last minute"},
    {100, {2026, 12, 28, 16, 0}, 20261229, 1, 0, "Hong Kong 16:00: closed"},
    {100, {2027, 1, 8, 16, 0}, 20270111, 1, 0, "Hong Kong Friday 16:00: Monday"},
    {102, {2026, 12, 28, 22, 29}, 20261228, 1, 0, "US winter: 09:29 New York"},
    {102, {2026, 12, 28, 22, 30}, 20261228, 0, 0, "US winter: 09:30 New York"},
    {102, {2026, 12, 29, 4, 59}, 20261228, 0, 0, "US winter: 15:59 New York"},
    {102, {2026, 12, 29, 5, 0}, 20261229, 1, 0, "US winter: 16:00 New York"},
    {102, {2027, 1, 9, 5, 0}, 20270111, 1, 0, "US Friday 16:00 New York: Monday"},
    {102, {2027, 3, 12, 22, 29}, 20270312, 1, 0, "US Friday before summer time: 09:29 EST"},
    {102, {2027, 3, 12, 22, 30}, 20270312, 0, 0, "US Friday before summer time: 09:30 EST"},
    {102, {2027, 3, 13, 4, 59}, 20270312, 0, 0, "US Friday before summer time: 15:59 EST"},
    {102, {2027, 3, 13, 5, 0}, 20270315, 1, 0, "US Friday before summer time: 16:00 EST, Monday's"},
    {102, {2027, 3, 15, 21, 29}, 20270315, 1, 0, "US first summer-time Monday: 09:29 EDT"},
    {102, {2027, 3, 15, 21, 30}, 20270315, 0, 0, "US first summer-time Monday: 09:30 EDT"},
    {102, {2027, 3, 16, 3, 59}, 20270315, 0, 0, "US first summer-time Monday: 15:59 EDT"},
    {102, {2027, 3, 16, 4, 0}, 20270316, 1, 0, "US first summer-time Monday: 16:00 EDT"},
    {102, {2027, 11, 5, 21, 29}, 20271105, 1, 0, "US last summer-time Friday: 09:29 EDT"},
    {102, {2027, 11, 5, 21, 30}, 20271105, 0, 0, "US last summer-time Friday: 09:30 EDT"},
    {102, {2027, 11, 6, 3, 59}, 20271105, 0, 0, "US last summer-time Friday: 15:59 EDT"},
    {102, {2027, 11, 6, 4, 0}, 20271108, 1, 0, "US last summer-time Friday: 16:00 EDT, Monday's"},
    {102, {2027, 11, 8, 22, 29}, 20271108, 1, 0, "US Monday back on winter time: 09:29 EST"},
    {102, {2027, 11, 8, 22, 30}, 20271108, 0, 0, "US Monday back on winter time: 09:30 EST"},
    {102, {2027, 11, 9, 4, 59}, 20271108, 0, 0, "US Monday back on winter time: 15:59 EST"},
    {102, {2027, 11, 9, 5, 0}, 20271109, 1, 0, "US Monday back on winter time: 16:00 EST"},
};

// The process's zones the tables run in: Taipei's own and three others.
const char* const kZones[] = {"Asia/Taipei", "UTC", "America/New_York", "Asia/Tokyo"};

}  // namespace

// Whatever the process's time zone, each moment gives the same trading day
// and session kind: the sessions are kept in the exchanges' zones. The date
// the account service answers is the local midnight of that day, as the
// module reads it back.
TEST_F(StockTest, TradingDayAndSessionKindByMarketAndMoment)
{
    for (const char* zone : kZones) {
        // Lives for one pass of the loop, so all rows of both tables run in this zone, the
        // expected local midnights included.
        vxtest::ProcessZone inZone(zone);
        // The two arrays differ in length and so in type; spans give them one type to loop over.
        for (std::span<const Case> table : {std::span<const Case>(kCases), std::span<const Case>(kEdges)}) {
            for (const Case& c : table) {
                // The same row runs once per zone, so the zone's name is needed in the message to
                // tell a wrong session rule from a slip in zone handling.
                const std::string what = std::string(c.what) + " (process in " + zone + ")";
                // VXSGetTDate takes no moment and goes by the current time, so the test's clock
                // has to be set before the call. TradingDayAt below gets the moment as an
                // argument.
                clock.SetTime(Taipei(c.at));
                // Zeroed for each row, so an answer left from the row before can't pass for this
                // one.
                VXS_TDATE d{};
                ASSERT_TRUE(VXSGetTDate("SIM", c.dateKind, &d, "")) << what;
                // The date is split by division: 20261228 / 10000 is 2026, 20261228 / 100 % 100 is
                // 12 and 20261228 % 100 is 28. LocalToTime reads these in the process's zone, so
                // the expected number differs by zone: midnight of that day is 16:00 UTC on the
                // 27th for Taipei, but 00:00 UTC on the 28th for UTC.
                EXPECT_EQ(d.llTDate, vx::LocalToTime(c.date / 10000, c.date / 100 % 100, c.date % 100, 0, 0, 0))
                    << what;
                // The field names mislead: nSession holds the kind (0, 1 or 2), and nSessionValue
                // tells the regular session from the night session.
                EXPECT_EQ(d.nSession, c.kind) << what;
                EXPECT_EQ(d.nSessionValue, c.session) << what;
                // Unlike llTDate, which is a time, llLastTDate is a yyyymmdd number, counted back
                // from the order's trading date and not from today.
                EXPECT_EQ(d.llLastTDate, vx::vxs::PreviousTradingDate(c.date)) << what;

                vx::vxs::Market market;
                ASSERT_TRUE(vx::vxs::MarketOfDateKind(c.dateKind, market)) << what;
                // The rule is also asked directly, without the clock and the conversion to local
                // midnight. If only the checks above fail, the fault lies in that outer layer; if
                // these fail too, it lies in the sessions themselves.
                const vx::vxs::TradingDay day = vx::vxs::TradingDayAt(market, Taipei(c.at));
                EXPECT_EQ(day.date, c.date) << what;
                EXPECT_EQ(day.kind, c.kind) << what;
                EXPECT_EQ(day.session, c.session) << what;
            }
        }
    }
    EXPECT_EQ(vx::vxs::PreviousTradingDate(20270111), 20270108);  // Monday's: the Friday
    VXS_TDATE d{};
    // The values lie below, between and above the kinds in use, so a plain range check in place of
    // a lookup would let 6 or 101 through.
    for (int kind : {-1, 6, 101, 199}) EXPECT_FALSE(VXSGetTDate("SIM", kind, &d, "")) << kind;  // no such market
}

// The exchanges' wall clocks agree with the C library's zone rules (tzdata)
// every half hour from 2026 to 2028, New York's summer time included, and a
// wall time read back gives its moment (a repeated New York hour the later one).
TEST(ExchangeZones, WallTimesAgreeWithTheZoneRules)
{
    using vx::vxs::Zone;
    // Pairs each zone of the service with the tzdata name whose rules it must reproduce.
    const std::pair<Zone, const char*> zones[] = {
        {Zone::Taipei, "Asia/Taipei"}, {Zone::HongKong, "Asia/Hong_Kong"}, {Zone::NewYork, "America/New_York"}};
    // Tokyo is none of the zones under test. A function that leaned on the process's zone would
    // answer in UTC+9 and fail for each of them.
    vxtest::ProcessZone elsewhere("Asia/Tokyo");  // the zone functions read no TZ setting
    for (const auto& [zone, name] : zones) {
        // The work is split in two passes because they need different process zones: the C
        // library's answers are gathered in the zone itself, and the service's functions are
        // called after that setting has gone out of scope.
        std::vector<std::pair<std::time_t, std::tm>> wanted;
        {
            vxtest::ProcessZone there(name);
            // 1096 days of 48 half hours make 52608 moments per zone. New York changes its clocks
            // on a full hour, so the first moment under each new offset is among them.
            for (std::time_t t = 1767225600; t < 1861920000; t += 1800) {  // 2026-01-01 to 2029-01-01 UTC
                std::tm want{};
                ASSERT_TRUE(localtime_r(&t, &want));
                wanted.emplace_back(t, want);
            }
        }
        for (const auto& [t, want] : wanted) {
            const std::tm got = vx::vxs::ZoneTime(zone, t);
            // std::tm has no comparison of its own, so the fields are compared as tuples, weekday,
            // day of the year, summer-time flag and offset included. The assertion is fatal so
            // that a wrong rule stops at its first moment and doesn't report thousands.
            ASSERT_EQ(std::make_tuple(got.tm_year, got.tm_mon, got.tm_mday, got.tm_hour, got.tm_min, got.tm_sec,
                                      got.tm_wday, got.tm_yday, got.tm_isdst, got.tm_gmtoff),
                      std::make_tuple(want.tm_year, want.tm_mon, want.tm_mday, want.tm_hour, want.tm_min, want.tm_sec,
                                      want.tm_wday, want.tm_yday, want.tm_isdst, want.tm_gmtoff))
                << name << " at " << t;
            // Offsets are seconds east of UTC: 28800 for Taipei, -18000 for New York in winter and
            // -14400 in summer.
            EXPECT_EQ(vx::vxs::ZoneOffset(zone, t), want.tm_gmtoff) << name << " at " << t;
            // tm_year counts from 1900 and tm_mon from 0: 2026-12-28 is held as 126, 11 and 28,
            // which gives 20260000 + 1200 + 28 = 20261228.
            EXPECT_EQ(vx::vxs::ZoneDate(zone, t), (want.tm_year + 1900) * 10000 + (want.tm_mon + 1) * 100 + want.tm_mday)
                << name << " at " << t;
            // The way back takes the full year and a month counted from 1, hence the same
            // corrections.
            const std::time_t back = vx::vxs::ZoneMoment(zone, want.tm_year + 1900, want.tm_mon + 1, want.tm_mday,
                                                         want.tm_hour, want.tm_min, want.tm_sec);
            // When summer time ends, 01:00 to 01:59 comes twice. 01:30 on 2027-11-07 is first
            // 05:30 UTC (summer time) and then 06:30 UTC; read back it gives the second, 3600
            // seconds after the first. The second pass has tm_isdst 0 and must come back exactly.
            const bool repeated = zone == Zone::NewYork && want.tm_isdst && back == t + 3600;
            EXPECT_TRUE(back == t || repeated) << name << " at " << t << " read back as " << back;
        }
    }
}
