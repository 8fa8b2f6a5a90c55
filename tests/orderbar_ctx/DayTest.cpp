// A futures and an emerging-board order typed into the order bar at 10:00,
// 14:00 and 17:30: the confirmation of the host's send and the broker's book
// show the trading day and session the order goes to (a futures order in the
// evening trades in the night session of the next trading day).
#include "CtxTestEnv.h"

#include "orderbar/TradeBarCtxBase.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/TradingDays.h"

#include <cstdlib>

using namespace ctxtest;

namespace {

class BarDayTest : public CtxEnv {};

TEST_F(BarDayTest, TheConfirmationAndTheBrokersBookShowTheDayTheTypedOrderGoesTo)
{
    ConfirmWithPassword();
    SetUpBar(3);
    struct Market {
        vxtest::DayMarket market;
        UINT command;
        const char* symbol;  // typed into the symbol field; none for the futures form's lists
        const char* quantity;
        const char* price;
    } const markets[] = {{vxtest::DayMarket::Futures, 521, nullptr, "2", "23000"},
                         {vxtest::DayMarket::Emerging, 525, "7584", "2", "46.05"}};
    for (const vxtest::DayTime& t : vxtest::kDayTimes) {
        vxtest::SetDayTime(*clock, t);
        for (const Market& m : markets) {
            const std::string what = std::string(vxtest::DayMarketName(m.market)) + " at " + t.name;
            CTradeBarCtxBase* ctx = ShowTrade(m.command);
            ASSERT_NE(ctx, nullptr) << what;
            if (m.symbol) vxtest::Retype(ctx->GetDlgItem(IDC_TB_SYMBOL)->GetSafeHwnd(), m.symbol);
            Press(ctx, IDC_TB_BUY);
            vxtest::Retype(ctx->m_ctrlVol.GetEdit()->GetSafeHwnd(), m.quantity);
            vxtest::Retype(ctx->m_ctrlPrice.GetEdit()->GetSafeHwnd(), m.price);
            vx::UiScript ui;
            std::string confirmed;
            ui.OnDialog([&](HWND h) {
                confirmed = vxtest::ShownDay(h);
                if (HWND pwd = GetDlgItem(h, 710)) SetWindowTextA(pwd, "1234");
                vx::PressButton(h, IDOK);
            });
            AnswerSendRoad(ui);
            s_sendOrders = true;
            const size_t before = svc->book.orders.size();
            Press(ctx, IDC_TB_ORDER);
            vx::PumpMessages();
            s_sendOrders = false;
            for (const auto& box : ui.BoxTexts()) ADD_FAILURE() << what << ": " << box;
            ASSERT_EQ(svc->book.orders.size(), before + 1) << what;
            const std::string expected = vxtest::ExpectedDay(m.market, t);
            EXPECT_EQ(confirmed, expected) << what;
            EXPECT_EQ(vxtest::BookedDay(svc->book.orders.back()), expected) << what;
            EXPECT_DOUBLE_EQ(svc->book.orders.back().price, std::atof(m.price)) << what << ": the typed price";
        }
    }
}

}  // namespace
