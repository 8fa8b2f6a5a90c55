// The day and session of an order on the confirmed road, in every place that
// shows it: the confirmation, the wait dialog with the broker's answer, and
// the broker's order row as the order list reads it. One order of each market
// at 10:00, 14:00 and 17:30 on a Monday: in session, after the close (reserved
// for the next trading day) and in the futures night session (the next day).
#include "WaitTestEnv.h"

#include "confirm/ConfirmGrid.h"
#include "nxproxy/NXSimBook.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/TradingDays.h"

#include <cstring>

using namespace waittest;

namespace {

class DayTest : public WaitEnv {
protected:
    void SetUp() override
    {
        WaitEnv::SetUp();
        if (HasFatalFailure()) return;
        svc->AddAccount(3, "A3", "A3-oversea");
        svc->supportBits = 0xAF | 0x10;
        deal->UpdateAccount("T1", 0);
        // Every market is confirmed, without the password row.
        svc->stock.nValue[0] = svc->future.nValue[0] = svc->option.nValue[0] = svc->hk.nValue[0] = 1;
        svc->stock.nValue[3] = svc->future.nValue[2] = svc->option.nValue[3] = svc->hk.nValue[3] = 0;
    }

    // The broker's row of the order, read as the order list reads it.
    std::string BookedDay(const COrder& sent)
    {
        const bool futures = sent.eType == NX_DEAL_FUTURE;
        for (const auto& e : vx::nxsim::BookQuery(*svc, futures, false, {}).entries) {
            COrder row;
            if (futures) {
                NXP_TFX_QUERYORDER_RECORD r;
                if (e.record.size() != sizeof r) continue;
                std::memcpy(&r, e.record.data(), sizeof r);
                row.ImportQueryFutOptData(r);
            } else {
                NXP_QUERYORDER_RECORD r;
                if (e.record.size() != sizeof r) continue;
                std::memcpy(&r, e.record.data(), sizeof r);
                row.ImportQueryResData(r);
            }
            if (row.strOrderNo == sent.strOrderNo)
                return Utf8(CConfirmGrid::GetDateText(&row)) + " " + Utf8(CConfirmGrid::GetTimingText(&row));
        }
        return "not booked";
    }
};

TEST_F(DayTest, ConfirmationWaitDialogAndTheBrokersRowShowTheDayTheOrderGoesTo)
{
    for (const vxtest::DayTime& t : vxtest::kDayTimes) {
        vxtest::SetDayTime(*clock, t);
        for (vxtest::DayMarket m : vxtest::kDayMarkets) {
            const std::string expected = vxtest::ExpectedDay(m, t);
            const std::string what = std::string(vxtest::DayMarketName(m)) + " at " + t.name;
            COrder o = vxtest::DayOrder(m);
            o.ShowConfirm = 1;
            vx::UiScript ui;
            std::string confirmed, answered;
            ui.OnDialog([&](HWND h) {
                confirmed = vxtest::ShownDay(h);
                vx::PressButton(h, IDOK);
            });
            ui.OnDialog([&](HWND h) {
                answered = vxtest::ShownDay(h);
                vx::PressButton(h, 8);
            });
            int result = -1;
            ASSERT_EQ(deal->SendOrder(&o, AUTH_NEW, &result, CWnd::FromHandle(host), CWnd::FromHandle(host), 0), 1)
                << what;
            ASSERT_EQ(OrderEnd(o), "accepted") << what << ": " << Utf8(o.strActionDesc);
            EXPECT_EQ(confirmed, expected) << what;
            EXPECT_EQ(answered, expected) << what;
            EXPECT_EQ(BookedDay(o), expected) << what;
        }
    }
}

}  // namespace
