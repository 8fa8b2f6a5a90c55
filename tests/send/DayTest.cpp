// Every door of the send road dates a new order by the moment it is sent: the
// confirmation shows the trading day and session the order goes to, whether
// the face that built it dated it, dated it earlier, or not at all, and an
// order on the direct roads leaves with that day too.
#include "SendTestEnv.h"

#include "requests/TradeCenter.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/TradingDays.h"

using namespace sendtest;

namespace {

class SendDayTest : public SendEnv {};

std::string DayOf(COrder* o)
{
    return Utf8(CConfirmGrid::GetDateText(o)) + " " + Utf8(CConfirmGrid::GetTimingText(o));
}

TEST_F(SendDayTest, TheConfirmedRoadsShowTheDayOfTheMomentOfTheSend)
{
    const vxtest::DayTime morning = vxtest::kDayTimes[0];
    for (const vxtest::DayTime& t : vxtest::kDayTimes) {
        for (vxtest::DayMarket m : vxtest::kDayMarkets) {
            for (int road = 0; road < 3; ++road) {
                const std::string what = std::string(vxtest::DayMarketName(m)) + " at " + t.name +
                                         (road == 0 ? ", undated" : road == 1 ? ", dated at 10:00" : ", checks skipped");
                owned.push_back(std::make_unique<COrder>(vxtest::DayOrder(m)));
                COrder* o = owned.back().get();
                if (road == 1) {  // the face dated it when the trader typed it in the morning
                    vxtest::SetDayTime(*clock, morning);
                    ASSERT_EQ(deal->GetOrderTDate(o), 1) << what;
                }
                vxtest::SetDayTime(*clock, t);
                vx::UiScript ui;
                std::string shown;
                ui.OnDialog([&](HWND h) {
                    shown = vxtest::ShownDay(h);
                    vx::PressButton(h, IDOK);
                });
                int outcome = -1;
                const int sent = road == 2 ? deal->SendOrder(o, AUTH_NEW, &outcome, hostWnd)
                                           : deal->SendOrder(o, AUTH_NEW, &outcome, hostWnd, hostWnd, 0);
                ASSERT_EQ(sent, 1) << what;
                EXPECT_EQ(shown, vxtest::ExpectedDay(m, t)) << what;
            }
        }
    }
}

TEST_F(SendDayTest, TheDirectRoadsDateTheOrderTheyTake)
{
    for (const vxtest::DayTime& t : vxtest::kDayTimes) {
        vxtest::SetDayTime(*clock, t);
        for (vxtest::DayMarket m : vxtest::kDayMarkets) {
            const std::string what = std::string(vxtest::DayMarketName(m)) + " at " + t.name;
            owned.push_back(std::make_unique<COrder>(vxtest::DayOrder(m)));
            COrder* viaDeal = owned.back().get();
            int outcome = -1;
            ASSERT_EQ(deal->SendOrder(viaDeal, AUTH_NEW, &outcome, hostWnd, hostWnd, 1), 1) << what;
            EXPECT_EQ(DayOf(viaDeal), vxtest::ExpectedDay(m, t)) << what << ", the deal manager's direct road";

            owned.push_back(std::make_unique<COrder>(vxtest::DayOrder(m)));
            COrder* viaCenter = owned.back().get();
            deal->GetTradeCenter()->SendOrder(viaCenter, AUTH_NEW, hostWnd, hostWnd);
            vx::PumpMessages();
            EXPECT_EQ(DayOf(viaCenter), vxtest::ExpectedDay(m, t)) << what << ", the trade center's door";
        }
    }
    // Changes keep the day of the order they change.
    owned.push_back(std::make_unique<COrder>(vxtest::DayOrder(vxtest::DayMarket::BoardLot)));
    COrder* change = owned.back().get();
    change->DealTime = vx::LocalToTime(2026, 12, 24, 0, 0, 0);
    change->strOrderNo = "A0001";
    change->nVolUserCancel = 1000;
    int outcome = -1;
    deal->SendOrder(change, AUTH_CHANGE_VOL, &outcome, hostWnd, hostWnd, 1);
    EXPECT_EQ(change->DealTime, vx::LocalToTime(2026, 12, 24, 0, 0, 0));
}

}  // namespace
