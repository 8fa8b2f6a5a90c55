// A futures and an emerging-board order typed into their compact windows at
// 10:00, 14:00 and 17:30: the confirmation of the host's send and the
// broker's book show the trading day and session the order goes to.
#include "FutTestEnv.h"

#include "mini/MiniHVRTradeEmerge.h"
#include "mini/MiniHVRTradeFuture.h"
#include "nxproxy/NXSim.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/TradingDays.h"

#include <cstdio>
#include <cstdlib>

namespace minifut {
namespace {

class MiniDayTest : public FutEnv {
protected:
    void SetUp() override
    {
        FutEnv::SetUp();
        std::snprintf(svc->login.szUserID, sizeof svc->login.szUserID, "U1");
        std::snprintf(svc->login.szPassword, sizeof svc->login.szPassword, "login-pw");
        svc->stock.nValue[0] = 1;  // stock and emerging-board orders are confirmed too
    }
};

TEST_F(MiniDayTest, TheConfirmationAndTheBrokersBookShowTheDayTheTypedOrderGoesTo)
{
    struct Market {
        vxtest::DayMarket market;
        TRADE_TYPE window;
        const char* symbol;  // typed; the futures window's contract is picked
        const char* quantity;
        const char* price;
    } const markets[] = {{vxtest::DayMarket::Futures, 1, nullptr, "2", "23000"},
                         {vxtest::DayMarket::Emerging, 5, "6741", "2", "121.5"}};
    for (const vxtest::DayTime& t : vxtest::kDayTimes) {
        vxtest::SetDayTime(*clock, t);
        for (const Market& m : markets) {
            const std::string what = std::string(vxtest::DayMarketName(m.market)) + " at " + t.name;
            std::unique_ptr<CMiniTradeBase> w(OpenWindow(m.window));
            ASSERT_NE(w, nullptr) << what;
            vx::PumpMessages();
            if (m.symbol) vxtest::Retype(w->GetDlgItem(IDC_MINI_SYMBOL)->GetSafeHwnd(), m.symbol);
            // The futures window takes its contract from the product search (button 740).
            if (auto* futures = dynamic_cast<CMiniHVRTradeFuture*>(w.get())) futures->SetProduct("TXFA7.TF");
            Press(w.get(), IDC_MINI_BUY);
            vxtest::Retype(vxtest::EditOf(w->GetDlgItem(IDC_MINI_QTY)->GetSafeHwnd()), m.quantity);
            vxtest::Retype(vxtest::EditOf(w->GetDlgItem(IDC_MINI_PRICE)->GetSafeHwnd()), m.price);
            vx::UiScript ui;
            std::string confirmed;
            ui.OnDialog([&](HWND h) {
                confirmed = vxtest::ShownDay(h);
                if (HWND edit = GetDlgItem(h, 710)) SetWindowTextA(edit, "1234");
                vx::PressButton(h, IDOK);
            });
            ui.OnDialog([](HWND h) { vx::PressButton(h, 8); });
            s_sendOrders = true;
            const size_t before = svc->book.orders.size();
            Press(w.get(), IDC_MINI_SEND);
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
}  // namespace minifut
