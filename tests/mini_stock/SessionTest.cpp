// Orders typed into the compact listed window and sent through the host's
// roads, read against the sessions of the Taiwan markets: the fixed-price
// session's order takes the day's close when its session opens, in it or as
// a pre-order; the after-hours odd lots open at 13:40, not a minute
// before; and a machine in another time zone sees the same sessions.
#include "MiniStockEnv.h"

#include "nxproxy/NXSim.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/FixedSession.h"
#include "support/ProcessZone.h"
#include "support/SendRoad.h"
#include "support/TradingDays.h"

namespace ministock {
namespace {

const char* const kIntraday = "\xe7\x9b\xa4\xe4\xb8\xad\xe5\xa7\x94\xe8\xa8\x97";  // 盤中委託
const char* const kReserved = "\xe9\xa0\x90\xe7\xb4\x84\xe5\xa7\x94\xe8\xa8\x97";  // 預約委託

class MiniSessionTest : public MiniStockTest {
protected:
    // 2330 bought in the session of the button, the quantity typed, the price
    // too unless the session takes none; sent and confirmed. What the
    // confirmation showed, or why nothing was booked.
    std::string Send(UINT session, const char* quantity, const char* price, const std::string& what)
    {
        if (!Open(0)) return "no window";
        vx::PumpMessages();
        vxtest::Retype(wnd->m_editSymbol.GetSafeHwnd(), "2330");
        Click(IDC_MINI_BUY);
        Click(session);
        vxtest::Retype(vxtest::EditOf(wnd->GetDlgItem(IDC_MINI_QTY)->GetSafeHwnd()), quantity);
        if (price) vxtest::Retype(vxtest::EditOf(wnd->GetDlgItem(IDC_MINI_PRICE)->GetSafeHwnd()), price);
        vx::UiScript user;
        std::string confirmed;
        user.OnDialog([&](HWND h) {
            confirmed = vxtest::ShownDay(h);
            vx::PressButton(h, IDOK);
        });
        user.OnDialog([](HWND h) { vx::PressButton(h, 8); });
        sink.send = true;
        const size_t before = svc->book.orders.size();
        Click(IDC_MINI_SEND);
        vx::PumpMessages();
        sink.send = false;
        for (const auto& box : user.BoxTexts()) ADD_FAILURE() << what << ": " << box;
        if (svc->book.orders.size() != before + 1) return "not booked";
        return confirmed;
    }
};

// The fixed-price session (14:00 to 14:30) trades at the day's close, so its
// order names no price: entered at 14:10 it is booked at 2330's close (its
// last price, 1065) at once; entered at 10:00 it waits for the day's session,
// at 14:40 for the next day's, and has no price until that session opens.
TEST_F(MiniSessionTest, AFixedPriceOrderTakesTheDaysCloseWhenItsSessionOpens)
{
    for (const vxtest::Road road : vxtest::kBothRoads) {
        vxtest::RoadScope onRoad(road);
        for (const auto& m : vxtest::kFixedSessionMoments) {
            vxtest::SetFixedSessionMoment(*clock, m);
            const std::string what = std::string("fixed price at ") + m.name + ", " + vxtest::RoadName(road);
            EXPECT_EQ(Send(IDC_MS_FIXED, "2", nullptr, what), road == vxtest::Road::Confirmed ? m.Shown() : "") << what;
            vxtest::ExpectFixedSessionOrder(*clock, *svc, m, what);
        }
    }
}

// The after-hours odd lots take orders from 13:40: at 13:39 an order waits
// for the session, at 13:40 it trades in it, in Taipei and on a machine set
// to UTC alike.
TEST_F(MiniSessionTest, AfterHoursOddLotsOpenAt1340)
{
    for (const char* zone : {"Asia/Taipei", "UTC"}) {
        vxtest::ProcessZone inZone(zone);
        for (int minute : {39, 40}) {
            clock->SetTime(vxtest::TaipeiMoment(2026, 12, 28, 13, minute));
            const std::string what = "after-hours odd lot at 13:" + std::to_string(minute) + " in " + zone;
            const std::string expected = std::string("2026/12/28 ") + (minute < 40 ? kReserved : kIntraday);
            EXPECT_EQ(Send(IDC_MS_ODDLOT, "35", "1060", what), expected) << what;
            ASSERT_FALSE(svc->book.orders.empty());
            EXPECT_EQ(svc->book.orders.back().tt, 1) << what;
            EXPECT_EQ(vxtest::BookedDay(svc->book.orders.back()), expected) << what;
        }
    }
}

// At 10:00 Taipei a board-lot order trades today, whatever the zone the
// machine is set to (in UTC it is 02:00, in New York the evening before).
TEST_F(MiniSessionTest, ABoardLotOrderAt10TaipeiTradesTodayInAnyZone)
{
    for (const char* zone : vxtest::kOtherZones) {
        vxtest::ProcessZone inZone(zone);
        clock->SetTime(vxtest::TaipeiMoment(2026, 12, 28, 10, 0));
        const std::string what = std::string("board lot at 10:00 Taipei in ") + zone;
        const std::string expected = std::string("2026/12/28 ") + kIntraday;
        EXPECT_EQ(Send(IDC_MS_BOARDLOT, "2", "1060", what), expected) << what;
        ASSERT_FALSE(svc->book.orders.empty());
        EXPECT_EQ(vxtest::BookedDay(svc->book.orders.back()), expected) << what;
    }
}

}  // namespace
}  // namespace ministock
