// A board-lot and an intraday odd-lot order typed into the compact stock
// windows at 10:00, 14:00 and 17:30: the confirmation of the host's send and
// the broker's book show the trading day and session the order goes to.
#include "MiniStockEnv.h"

#include "nxproxy/NXSim.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/TradingDays.h"

namespace ministock {
namespace {

class MiniDayTest : public MiniStockTest {};

TEST_F(MiniDayTest, TheConfirmationAndTheBrokersBookShowTheDayTheTypedOrderGoesTo)
{
    Intraday(1);
    struct Market {
        vxtest::DayMarket market;
        int window;  // TRADE_TYPE: 0 listed stocks, 7 odd lots
        const char* quantity;
    } const markets[] = {{vxtest::DayMarket::BoardLot, 0, "2"}, {vxtest::DayMarket::OddLotIntraday, 7, "35"}};
    for (const vxtest::DayTime& t : vxtest::kDayTimes) {
        vxtest::SetDayTime(*clock, t);
        for (const Market& m : markets) {
            const std::string what = std::string(vxtest::DayMarketName(m.market)) + " at " + t.name;
            ASSERT_NE(Open(m.window), nullptr) << what;
            vx::PumpMessages();
            vxtest::Retype(wnd->m_editSymbol.GetSafeHwnd(), "2330");
            Click(IDC_MINI_BUY);
            vxtest::Retype(vxtest::EditOf(wnd->GetDlgItem(IDC_MINI_QTY)->GetSafeHwnd()), m.quantity);
            vxtest::Retype(vxtest::EditOf(wnd->GetDlgItem(IDC_MINI_PRICE)->GetSafeHwnd()), "1060");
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
            ASSERT_EQ(svc->book.orders.size(), before + 1) << what;
            const std::string expected = vxtest::ExpectedDay(m.market, t);
            EXPECT_EQ(confirmed, expected) << what;
            EXPECT_EQ(vxtest::BookedDay(svc->book.orders.back()), expected) << what;
            EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 1060) << what << ": the typed price";
        }
    }
}

}  // namespace
}  // namespace ministock
