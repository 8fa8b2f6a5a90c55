// A Hong Kong and a US order typed into the order bar's overseas context at
// 10:00, 14:00 and 17:30: the confirmation of the host's send and the broker's
// book show the trading day and session the order goes to, each market's own
// (New York is closed all Taipei day, so a US order waits for its session).
#include "HkTestEnv.h"

#include "orderbar/TradeBarStockHK.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"

#include "support/TradingDays.h"

#include <cstdlib>

using namespace hktest;

namespace {

class BarDayTest : public HkEnv {};

TEST_F(BarDayTest, TheConfirmationAndTheBrokersBookShowTheDayTheTypedOrderGoesTo)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    SetUpBar(5);
    auto* ctx = dynamic_cast<CTradeBarStockHK*>(bar->GetActiveTradeDlg());
    ASSERT_NE(ctx, nullptr);
    struct Market {
        vxtest::DayMarket market;
        int item;  // in the market list
        const char* symbol;
        const char* quantity;
        const char* price;
    } const markets[] = {{vxtest::DayMarket::HongKong, 0, "5", "400", "98.75"},
                         {vxtest::DayMarket::US, 1, "AAPL", "3", "231.5"}};
    for (const vxtest::DayTime& t : vxtest::kDayTimes) {
        vxtest::SetDayTime(*clock, t);
        for (const Market& m : markets) {
            const std::string what = std::string(vxtest::DayMarketName(m.market)) + " at " + t.name;
            SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, m.item);
            vxtest::Retype(ctx->m_editSymbol.GetSafeHwnd(), m.symbol);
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
