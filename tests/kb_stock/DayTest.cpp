// A board-lot order typed into each keyboard stock panel, and an intraday
// odd-lot order into the second one, at 10:00, 14:00 and 17:30: the
// confirmation and the broker's book show the trading day and session the
// order goes to, whether the host sends the order or the panel does.
#include "KBStockEnv.h"

#include "keyboard/KBTradeStock.h"
#include "keyboard/KBTradeStockS2.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/TradingDays.h"

using namespace kbstock;
using vxtest::PressKey;
using vxtest::TypeKeys;

namespace {

class KBDayTest : public KBStockEnv {
protected:
    // The order on its way: the confirmation read and confirmed, the wait
    // dialog closed; the day the confirmation showed, or why nothing was booked.
    std::string Send(UINT key, const std::string& what)
    {
        vx::UiScript ui;
        std::string confirmed;
        ui.OnDialog([&](HWND h) {
            confirmed = vxtest::ShownDay(h);
            vx::PressButton(h, IDOK);
        });
        ui.OnDialog([](HWND h) { SendMessageA(h, WM_COMMAND, IDOK, 0); });
        const size_t before = svc->book.orders.size();
        PressKey(key);
        vx::PumpMessages();
        for (const auto& box : ui.BoxTexts()) ADD_FAILURE() << what << ": " << box;
        if (svc->book.orders.size() != before + 1) return "not booked";
        EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 1060) << what << ": the typed price";
        return confirmed;
    }
};

TEST_F(KBDayTest, TheConfirmationAndTheBrokersBookShowTheDayTheTypedOrderGoesTo)
{
    s_send = true;  // the first panel's orders go up to the host, which sends them
    for (const vxtest::DayTime& t : vxtest::kDayTimes) {
        vxtest::SetDayTime(*clock, t);
        const std::string at = std::string(" at ") + t.name;

        bar.reset();
        MakeBar(false);
        auto* first = dynamic_cast<CKBTradeStock*>(Panel());
        ASSERT_NE(first, nullptr);
        first->FocusField(CKBTradeStock::IDC_TRADETYPE);
        TypeKeys("1");  // cash buy
        PressKey(VK_RETURN);
        TypeKeys("2330");
        PressKey(VK_RETURN);
        TypeKeys("2");
        PressKey(VK_RETURN);
        TypeKeys("1060");
        std::string what = "first panel, board lot" + at;
        EXPECT_EQ(Send(VK_F1, what), vxtest::ExpectedDay(vxtest::DayMarket::BoardLot, t)) << what;
        EXPECT_EQ(vxtest::BookedDay(svc->book.orders.back()), vxtest::ExpectedDay(vxtest::DayMarket::BoardLot, t)) << what;

        struct Session {
            vxtest::DayMarket market;
            int inserts;  // Insert steps the session from 1 (board lot) to 3 (intraday odd lot)
            const char* quantity;
            int tt;  // the trade type the broker books
        } const sessions[] = {{vxtest::DayMarket::BoardLot, 0, "2", 0}, {vxtest::DayMarket::OddLotIntraday, 2, "35", 11}};
        for (const Session& s : sessions) {
            bar.reset();
            MakeBar(true);
            auto* second = dynamic_cast<CKBTradeStockS2*>(Panel());
            ASSERT_NE(second, nullptr);
            second->FocusField(CKBTradeStockS2::IDC_STOCK);
            TypeKeys("2330");
            PressKey(VK_RETURN);
            for (int i = 0; i < s.inserts; ++i) PressKey(VK_INSERT);
            PressKey(VK_RETURN);
            TypeKeys("1");  // cash buy
            PressKey(VK_RETURN);
            PressKey(VK_RETURN);  // the condition as it is
            TypeKeys(s.quantity);
            PressKey(VK_RETURN);
            TypeKeys("1060");
            what = std::string("second panel, ") + vxtest::DayMarketName(s.market) + at;
            EXPECT_EQ(Send(VK_ADD, what), vxtest::ExpectedDay(s.market, t)) << what;
            EXPECT_EQ(vxtest::BookedDay(svc->book.orders.back()), vxtest::ExpectedDay(s.market, t)) << what;
            EXPECT_EQ(svc->book.orders.back().tt, s.tt) << what;
        }
    }
}

}  // namespace
