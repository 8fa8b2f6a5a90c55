// The overseas orders' road from the bar: a Hong Kong and a US order typed
// into the overseas context reach the host, which hands them to the deal
// manager's send road; the simulated broker books both, a US fixed amount
// with the amount typed.
#include "HkTestEnv.h"

#include "orderbar/TradeBarStockHK.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include "support/Keys.h"
#include "support/OverseasBook.h"
#include "support/SendRoad.h"
#include "support/TradingDays.h"

using namespace hktest;

namespace {

class HKRoad : public HkEnv {};

TEST_F(HKRoad, AHongKongAndAUsOrderFromTheBarReachTheBroker)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    SetUpBar(5);
    auto* ctx = dynamic_cast<CTradeBarStockHK*>(bar->GetActiveTradeDlg());
    ASSERT_NE(ctx, nullptr);
    s_sendOrders = true;

    struct Case {
        int market;
        const char* typed;
        NX_BS side;
        double vol, price;
        const char* symbol;
    };
    const Case cases[] = {
        {0, "5", NX_BS('B'), 400, 98.75, "0005.HK"},
        {1, "AAPL", NX_BS('S'), 3, 231.5, "AAPL.US"},
    };
    size_t booked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        s_received.clear();
        SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, c.market);
        ctx->m_editSymbol.SetWindowText(c.typed);
        Press(ctx, c.side == NX_BS('B') ? IDC_TB_BUY : IDC_TB_SELL);
        ctx->m_ctrlVol.SetValue(c.vol);
        ctx->m_ctrlPrice.SetValue(c.price);

        // The confirmation with the trading password, then the send-and-wait dialog.
        vx::UiScript ui;
        for (int i = 0; i < 3; ++i)
            ui.OnDialog([](HWND h) {
                if (HWND edit = GetDlgItem(h, 710)) SetWindowTextA(edit, "1234");
                if (GetDlgItem(h, IDOK)) vx::PressButton(h, IDOK);
                else vx::PressButton(h, 8);
            });
        Press(ctx, IDC_TB_ORDER);
        vx::PumpMessages();

        ASSERT_EQ(Count(TBC_ORDERS), 1);
        const HostCmd* cmd = nullptr;
        for (const auto& r : s_received)
            if (r.code == TBC_ORDERS) cmd = &r;
        ASSERT_EQ(cmd->copy.size(), 1u);
        const COrder& sent = cmd->copy[0];
        EXPECT_EQ(sent.strProdID, c.symbol);
        EXPECT_DOUBLE_EQ(sent.dVol, c.vol);
        EXPECT_EQ(sent.dwOFT & 0x81u, 0x01u);  // answered as a new order, not failed
        for (const auto& box : ui.Boxes()) ADD_FAILURE() << U8(box.text.c_str());
        ASSERT_EQ(svc->book.orders.size(), ++booked);
        EXPECT_EQ(svc->book.orders.back().symbol, c.symbol);
    }
}

// A US fixed-amount (定額) sell typed into the overseas form, a quarter share
// and a share and a quarter, is booked with the amount typed and answered as
// taken, on either road, and the broker's order row gives it back as a fixed
// amount; a Hong Kong order still goes in whole lots.
TEST_F(HKRoad, AFixedAmountIsBookedAsTypedOnBothRoadsAndHongKongInWholeLots)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    SetUpBar(5);
    auto* ctx = dynamic_cast<CTradeBarStockHK*>(bar->GetActiveTradeDlg());
    ASSERT_NE(ctx, nullptr);
    struct Case {
        const char* what;
        int market;
        const char* code;
        UINT side;
        int kind;  // -1: whole shares, as the market offers them
        const char* qty;
        const char* price;
        double amount;
        int shares;
    } const cases[] = {
        {"a quarter share of AAPL", 1, "AAPL", IDC_TB_SELL, 1, "0.25", "231.5", 0.25, 0},
        {"a share and a quarter of AAPL", 1, "AAPL", IDC_TB_SELL, 1, "1.25", "231.5", 1.25, 0},
        {"two lots of 0005", 0, "5", IDC_TB_BUY, -1, "800", "98.75", 0, 800},
    };
    for (vxtest::Road road : vxtest::kBothRoads) {
        vxtest::RoadScope scope(road);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on the " + vxtest::RoadName(road));
            s_received.clear();
            SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, c.market);
            vxtest::Retype(ctx->m_editSymbol.GetSafeHwnd(), c.code);
            Press(ctx, c.side);
            if (c.kind >= 0) SelectCombo(ctx, CTradeBarStockHK::IDC_KIND, c.kind);
            vxtest::Retype(ctx->m_ctrlVol.GetEdit()->GetSafeHwnd(), c.qty);
            vxtest::Retype(ctx->m_ctrlPrice.GetEdit()->GetSafeHwnd(), c.price);
            vx::UiScript yes;
            vxtest::AnswerYes(yes);
            s_sendOrders = true;
            const size_t before = svc->book.orders.size();
            Press(ctx, IDC_TB_ORDER);
            vx::PumpMessages();
            s_sendOrders = false;
            for (const auto& box : yes.Boxes()) ADD_FAILURE() << box.utf8;
            const HostCmd* cmd = nullptr;
            for (const auto& r : s_received)
                if (r.code == TBC_ORDERS) cmd = &r;
            ASSERT_NE(cmd, nullptr);
            ASSERT_EQ(cmd->copy.size(), 1u);
            // Answered as taken (the direct road's answer goes to the host later).
            if (road == vxtest::Road::Confirmed) {
                EXPECT_EQ(cmd->copy[0].dwOFT & 0x81u, 0x01u);
            }
            ASSERT_EQ(svc->book.orders.size(), before + 1);
            vxtest::ExpectBookedOverseas(*svc, svc->book.orders.back(), c.amount, c.shares);
        }
    }
}

}  // namespace
