// A fixed-price order ("定盤") typed key by key into each keyboard stock
// panel in its session, before it and after it: the confirmation and the
// broker's book show it in the fixed-price session or waiting for it, priced
// at the day's close once its session opens, on either road, whether the
// host sends the order (first panel) or the panel does (second).
#include "KBStockEnv.h"

#include "keyboard/KBTradeStock.h"
#include "keyboard/KBTradeStockS2.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/FixedSession.h"
#include "support/ProcessZone.h"
#include "support/SendRoad.h"
#include "support/TradingDays.h"

using namespace kbstock;
using vxtest::PressKey;
using vxtest::TypeKeys;

namespace {

class KBSessionTest : public KBStockEnv {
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
        return confirmed;
    }
};

// The fixed-price session (14:00 to 14:30) trades at the day's close, so its
// order names no price: entered at 14:10 it is booked at 2330's close (its
// last price, 1065) at once; entered at 10:00 it waits for the day's session,
// at 14:40 for the next day's, and has no price until that session opens.
TEST_F(KBSessionTest, AFixedPriceOrderTakesTheDaysCloseWhenItsSessionOpens)
{
    s_send = true;  // the first panel's orders go up to the host, which sends them
    for (const vxtest::Road road : vxtest::kBothRoads) {
        vxtest::RoadScope onRoad(road);
        for (const auto& m : vxtest::kFixedSessionMoments) {
            const std::string at = std::string(" at ") + m.name + ", " + vxtest::RoadName(road);
            const std::string shown = road == vxtest::Road::Confirmed ? m.Shown() : "";
            auto expectBooked = [&](const std::string& what) { vxtest::ExpectFixedSessionOrder(*clock, *svc, m, what); };

            vxtest::SetFixedSessionMoment(*clock, m);
            bar.reset();
            MakeBar(false);
            auto* first = dynamic_cast<CKBTradeStock*>(Panel());
            ASSERT_NE(first, nullptr);
            first->FocusField(CKBTradeStock::IDC_SESSION);
            TypeKeys("B");  // 定盤
            first->FocusField(CKBTradeStock::IDC_TRADETYPE);
            TypeKeys("1");  // cash buy
            PressKey(VK_RETURN);
            TypeKeys("2330");
            PressKey(VK_RETURN);
            TypeKeys("2");
            std::string what = "first panel" + at;
            EXPECT_EQ(Send(VK_F1, what), shown) << what;
            expectBooked(what);

            vxtest::SetFixedSessionMoment(*clock, m);
            bar.reset();
            MakeBar(true);
            deal->GetTradeSetting()->SetSTOCKClearType(road == vxtest::Road::Direct ? 0x400 : 0);
            auto* second = dynamic_cast<CKBTradeStockS2*>(Panel());
            ASSERT_NE(second, nullptr);
            second->FocusField(CKBTradeStockS2::IDC_STOCK);
            TypeKeys("2330");
            PressKey(VK_RETURN);
            PressKey(VK_INSERT);  // the session from 1 (board lot) to 2 (fixed price)
            PressKey(VK_RETURN);
            TypeKeys("1");  // cash buy
            PressKey(VK_RETURN);
            PressKey(VK_RETURN);  // the condition as it is
            TypeKeys("2");
            what = "second panel" + at;
            EXPECT_EQ(Send(VK_ADD, what), shown) << what;
            expectBooked(what);
        }
    }
    deal->GetTradeSetting()->SetSTOCKClearType(0);
}

}  // namespace
