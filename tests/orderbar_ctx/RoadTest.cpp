// The order bar's main road: a futures order typed into the bar reaches the
// host, which hands it to the deal manager's send road; the confirmation with
// the trading password, the send-and-wait dialog, the simulated broker's
// answer in the order, and the form reset after the accepted order.
#include "CtxTestEnv.h"

#include "orderbar/TradeBarFutures.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

using namespace ctxtest;

namespace {

class BarRoad : public CtxEnv {};

TEST_F(BarRoad, AFuturesOrderFromTheBarIsConfirmedSubmittedAndAnswered)
{
    ConfirmWithPassword();  // futures orders are confirmed, with the password row
    SetUpBar(3);
    auto* ctx = dynamic_cast<CTradeBarFutures*>(bar->GetActiveTradeDlg());
    ASSERT_NE(ctx, nullptr);
    s_received.clear();
    s_sendOrders = true;

    // The user: buy 2 lots of the first TXF month at 23000, ROD, automatic offset.
    ctx->m_ctrlVol.SetValue(2);
    ctx->m_ctrlPrice.SetValue(23000);
    Press(ctx, IDC_TB_BUY);

    vx::UiScript ui;
    std::string confirmTitle, waitStatus;
    ui.OnDialog([&](HWND h) {
        confirmTitle = vx::GetWindowTextUtf8(h);
        if (HWND edit = GetDlgItem(h, 710)) SetWindowTextA(edit, "1234");
        vx::PressButton(h, IDOK);
    });
    ui.OnDialog([&](HWND h) {
        waitStatus = ItemText(h, 650);
        vx::PressButton(h, 8);
    });
    Press(ctx, IDC_TB_ORDER);
    vx::PumpMessages();

    ASSERT_EQ(Codes(), (std::vector<int>{TBC_ORDERS}));
    ASSERT_EQ(s_received[0].copy.size(), 1u);
    const COrder& sent = s_received[0].copy[0];
    EXPECT_EQ(sent.strProdID, "TXFA7.TF");
    EXPECT_EQ(sent.nVol, 2);
    EXPECT_EQ(sent.dwOFT & 0x81u, 0x01u);  // answered as a new order, not failed
    EXPECT_FALSE(sent.strOrderNo.IsEmpty());
    ASSERT_EQ(ui.Dialogs().size(), 2u);  // the confirmation, then the wait dialog
    EXPECT_FALSE(confirmTitle.empty());
    EXPECT_EQ(waitStatus, S(u8"委託已送出"));
    EXPECT_TRUE(ui.Boxes().empty());
    ASSERT_EQ(svc->book.orders.size(), 1u);
    EXPECT_EQ(svc->book.orders[0].symbol, "TXFA7.TF");
    // The accepted order resets the form by the futures clear type (the
    // default clears the price).
    EXPECT_EQ(ctx->m_ctrlPrice.GetValueText(), "");
}

}  // namespace
