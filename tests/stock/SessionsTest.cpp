// The account service's trading dates from the markets' sessions: the day an
// order entered at a moment goes to, and whether it trades in an open session,
// the night session, or waits for the next session (a pre-order).
#include "StockTestEnv.h"

#include "vxsproxy/VXSSessions.h"
#include "win/Clock.h"

namespace {

struct Moment {
    int y, mo, d, h, mi;
};

struct Case {
    int dateKind;
    Moment at;         // Taipei time
    int date;          // the trading date the order goes to
    int kind;          // 0 open, 1 reserved for the next session, 2 the night session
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

}  // namespace

TEST_F(StockTest, TradingDayAndSessionKindByMarketAndMoment)
{
    for (const Case& c : kCases) {
        clock.SetLocalTime(c.at.y, c.at.mo, c.at.d, c.at.h, c.at.mi, 0);
        VXS_TDATE d{};
        ASSERT_TRUE(VXSGetTDate("SIM", c.dateKind, &d, "")) << c.what;
        EXPECT_EQ(d.llTDate, vx::LocalToTime(c.date / 10000, c.date / 100 % 100, c.date % 100, 0, 0, 0)) << c.what;
        EXPECT_EQ(d.nSession, c.kind) << c.what;
        EXPECT_EQ(d.nSessionValue, c.session) << c.what;
        EXPECT_EQ(d.llLastTDate, vx::vxs::PreviousTradingDate(c.date)) << c.what;
    }
    EXPECT_EQ(vx::vxs::PreviousTradingDate(20270111), 20270108);  // Monday's: the Friday
    VXS_TDATE d{};
    for (int kind : {-1, 6, 101, 199}) EXPECT_FALSE(VXSGetTDate("SIM", kind, &d, "")) << kind;  // no such market
}
