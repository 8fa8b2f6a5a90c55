// Orders typed into the order bar's board-lot form and sent through the
// host's roads, read against the sessions of the Taiwan markets: a
// fixed-price order ("定盤") takes the day's close when its session opens, in
// it or as a pre-order, and a machine in another time zone sees the same
// sessions.
#include "StockTestEnv.h"

#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/FixedSession.h"
#include "support/ProcessZone.h"
#include "support/SendRoad.h"
#include "support/TradingDays.h"

namespace stocktest {
namespace {

class BarSessionTest : public StockCtxTest {
protected:
    // 2330 bought in the form's trade type tt (0 整股, 2 定盤, picked from its
    // list), two lots, the price typed unless the trade type takes none; sent
    // and confirmed. What the confirmation showed, or why nothing was booked.
    std::string Send(int tt, const std::string& what)
    {
        if (!Show(520)) return "no form";
        vxtest::Retype(ctx->GetDlgItem(IDC_TB_SYMBOL)->GetSafeHwnd(), "2330");
        Click(IDC_TB_BUY);
        for (int i = 0; i < ctx->m_cbTradeType.GetCount(); ++i)
            if (static_cast<int>(ctx->m_cbTradeType.GetItemData(i)) == tt) ctx->m_cbTradeType.SetCurSel(i);
        ctx->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TBS_TRADETYPE, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(ctx->m_cbTradeType.GetSafeHwnd()));
        if (ctx->GetTradeType() != tt) return "trade type not picked";
        vxtest::Retype(ctx->m_ctrlVol.GetEdit()->GetSafeHwnd(), "2");
        if (tt != 2) vxtest::Retype(ctx->m_ctrlPrice.GetEdit()->GetSafeHwnd(), "1060");
        s_send = true;
        vx::UiScript ui;
        std::string confirmed;
        ui.OnDialog([&](HWND h) {
            confirmed = vxtest::ShownDay(h);
            vx::PressButton(h, IDOK);
        });
        const size_t before = svc->book.orders.size();
        Click(IDC_TB_ORDER);
        vx::PumpMessages();
        s_send = false;
        for (const auto& box : ui.BoxTexts()) ADD_FAILURE() << what << ": " << box;
        if (svc->book.orders.size() != before + 1) return "not booked";
        return confirmed;
    }
};

// The fixed-price session (14:00 to 14:30) trades at the day's close, so its
// order names no price: entered at 14:10 it is booked at 2330's close (its
// last price, 1065) at once; entered at 10:00 it waits for the day's session,
// at 14:40 for the next day's, and has no price until that session opens.
TEST_F(BarSessionTest, AFixedPriceOrderTakesTheDaysCloseWhenItsSessionOpens)
{
    for (const vxtest::Road road : vxtest::kBothRoads) {
        vxtest::RoadScope onRoad(road);
        for (const auto& m : vxtest::kFixedSessionMoments) {
            vxtest::SetFixedSessionMoment(*clock, m);
            const std::string what = std::string("fixed price at ") + m.name + ", " + vxtest::RoadName(road);
            EXPECT_EQ(Send(2, what), road == vxtest::Road::Confirmed ? m.Shown() : "") << what;
            vxtest::ExpectFixedSessionOrder(*clock, *svc, m, what);
        }
    }
}

// Whatever the zone the machine is set to, a board-lot order trades today at
// 10:00 Taipei and waits for tomorrow at 13:30, and a fixed-price order
// trades in its session at 14:10.
TEST_F(BarSessionTest, TheSessionsAreTaipeisInAnyZone)
{
    struct Case {
        int tt, hour, minute;
        const char* expected;
    } const cases[] = {{0, 10, 0, "2026/12/28 \xe7\x9b\xa4\xe4\xb8\xad\xe5\xa7\x94\xe8\xa8\x97"},
                       {0, 13, 30, "2026/12/29 \xe9\xa0\x90\xe7\xb4\x84\xe5\xa7\x94\xe8\xa8\x97"},
                       {2, 14, 10, "2026/12/28 \xe7\x9b\xa4\xe4\xb8\xad\xe5\xa7\x94\xe8\xa8\x97"}};
    for (const char* zone : vxtest::kOtherZones) {
        vxtest::ProcessZone inZone(zone);
        for (const Case& c : cases) {
            clock->SetTime(vxtest::TaipeiMoment(2026, 12, 28, c.hour, c.minute));
            const std::string what = "trade type " + std::to_string(c.tt) + " at " + std::to_string(c.hour) + ":" +
                                     std::to_string(c.minute) + " Taipei in " + zone;
            EXPECT_EQ(Send(c.tt, what), c.expected) << what;
            ASSERT_FALSE(svc->book.orders.empty());
            EXPECT_EQ(vxtest::BookedDay(svc->book.orders.back()), c.expected) << what;
        }
    }
}

}  // namespace
}  // namespace stocktest
