// A fixed-price order ("定盤") typed key by key into each keyboard stock
// panel at 14:10 and at 10:00: the confirmation and the broker's book show
// it in the fixed-price session or waiting for it, booked at the day's close,
// whether the host sends the order (first panel) or the panel does (second).
#include "KBStockEnv.h"

#include "keyboard/KBTradeStock.h"
#include "keyboard/KBTradeStockS2.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/ProcessZone.h"
#include "support/TradingDays.h"

using namespace kbstock;
using vxtest::PressKey;
using vxtest::TypeKeys;

namespace {

const char* const kIntraday = "\xe7\x9b\xa4\xe4\xb8\xad\xe5\xa7\x94\xe8\xa8\x97";  // 盤中委託
const char* const kReserved = "\xe9\xa0\x90\xe7\xb4\x84\xe5\xa7\x94\xe8\xa8\x97";  // 預約委託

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

// The fixed-price session (14:00 to 14:30) trades at the day's close: at
// 14:10 the order is booked in it at 2330's close (its last price, 1065); at
// 10:00 it waits for the day's session, at the close known then (the
// reference, 1060).
TEST_F(KBSessionTest, AFixedPriceOrderIsBookedAtTheDaysCloseInItsSessionOrForIt)
{
    s_send = true;  // the first panel's orders go up to the host, which sends them
    struct Case {
        int hour, minute;
        const char* timing;
        double price;
    } const cases[] = {{14, 10, kIntraday, 1065}, {10, 0, kReserved, 1060}};
    for (const Case& c : cases) {
        clock->SetTime(vxtest::TaipeiMoment(2026, 12, 28, c.hour, c.minute));
        const std::string at = " at " + std::to_string(c.hour) + ":" + std::to_string(c.minute);
        const std::string expected = std::string("2026/12/28 ") + c.timing;
        auto expectBooked = [&](const std::string& what) {
            ASSERT_FALSE(svc->book.orders.empty()) << what;
            const auto& booked = svc->book.orders.back();
            EXPECT_EQ(booked.tt, 2) << what;
            EXPECT_EQ(booked.vol, 2000) << what;
            EXPECT_DOUBLE_EQ(booked.price, c.price) << what;
            EXPECT_EQ(vxtest::BookedDay(booked), expected) << what;
        };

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
        EXPECT_EQ(Send(VK_F1, what), expected) << what;
        expectBooked(what);

        bar.reset();
        MakeBar(true);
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
        EXPECT_EQ(Send(VK_ADD, what), expected) << what;
        expectBooked(what);
    }
}

}  // namespace
