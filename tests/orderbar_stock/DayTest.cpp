// A board-lot and an intraday odd-lot order typed into the order bar's stock
// contexts at 10:00, 14:00 and 17:30: the confirmation of the host's send and
// the broker's book show the trading day and session the order goes to.
#include "StockTestEnv.h"

#include "frame/TradeConfigInfo.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/TradingDays.h"

namespace stocktest {
namespace {

// Sends one buy order per market form at each listed time and compares two readings of the day,
// the one in the confirmation dialog and the one on the booked order, with a single expected text.
// The clock is set before the form is shown, and the simulated broker's book grows from round to
// round, so a round looks at the last entry.
class BarDayTest : public StockCtxTest {
protected:
    void Intraday(int on)
    {
        TradeDefaultSetting rec;
        // Reads the whole record first so that writing it back changes this one setting and keeps
        // the others.
        deal->GetTradeDefault(rec);
        rec.IntradayOddLot = on;
        deal->SetTradeDefault(rec);
    }
};

TEST_F(BarDayTest, TheConfirmationAndTheBrokersBookShowTheDayTheTypedOrderGoesTo)
{
    Intraday(1);
    struct Market {
        vxtest::DayMarket market;
        UINT command;
        const char* quantity;
    } const markets[] = {{vxtest::DayMarket::BoardLot, 520, "2"}, {vxtest::DayMarket::OddLotIntraday, 527, "35"}};
    for (const vxtest::DayTime& t : vxtest::kDayTimes) {
        vxtest::SetDayTime(*clock, t);
        for (const Market& m : markets) {
            const std::string what = std::string(vxtest::DayMarketName(m.market)) + " at " + t.name;
            ASSERT_NE(Show(m.command), nullptr) << what;
            vxtest::Retype(ctx->GetDlgItem(IDC_TB_SYMBOL)->GetSafeHwnd(), "2330");
            Click(IDC_TB_BUY);
            vxtest::Retype(ctx->m_ctrlVol.GetEdit()->GetSafeHwnd(), m.quantity);
            vxtest::Retype(ctx->m_ctrlPrice.GetEdit()->GetSafeHwnd(), "1060");
            s_send = true;
            vx::UiScript ui;
            std::string confirmed;
            // Registered before the click that opens the dialog; the day is read before OK is
            // pressed, while the dialog is still up.
            ui.OnDialog([&](HWND h) {
                confirmed = vxtest::ShownDay(h);
                vx::PressButton(h, IDOK);
            });
            // Counted per round because earlier orders stay in the book: the second round expects
            // one more than the first left.
            const size_t before = svc->book.orders.size();
            Click(IDC_TB_ORDER);
            vx::PumpMessages();
            s_send = false;
            for (const auto& box : ui.BoxTexts()) ADD_FAILURE() << what << ": " << box;
            ASSERT_EQ(svc->book.orders.size(), before + 1) << what;
            const std::string expected = vxtest::ExpectedDay(m.market, t);
            EXPECT_EQ(confirmed, expected) << what;
            EXPECT_EQ(vxtest::BookedDay(svc->book.orders.back()), expected) << what;
            EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 1060) << what << ": the typed price";
        }
    }
}

}  // namespace
}  // namespace stocktest
