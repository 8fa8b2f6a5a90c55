// The overseas orders' road from the bar: a Hong Kong and a US order typed
// into the overseas context reach the host, which hands them to the deal
// manager's send road; the simulated broker books both.
#include "HkTestEnv.h"

#include "orderbar/TradeBarStockHK.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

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

}  // namespace
