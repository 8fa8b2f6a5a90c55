// A spread order and an option order typed into the order bar reach the host,
// which hands them to the deal manager's send road and the simulated broker;
// the broker's answer is in the orders.
#include "OptTestEnv.h"

#include "orderbar/TradeBarFuturesM.h"
#include "orderbar/TradeBarOption.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

using namespace opttest;

namespace {

class OptRoad : public OptEnv {
protected:
    // Sends the active context's order as the user does and answers the
    // send road's dialogs: the trading password where asked, then OK.
    void SendFromBar(CTradeBarCtxBase* ctx)
    {
        vx::UiScript ui;
        AnswerSendRoad(ui);
        s_received.clear();
        Press(ctx, IDC_TB_ORDER);
        vx::PumpMessages();
        boxes = ui.BoxTexts();
    }
    std::vector<std::string> boxes;
};

TEST_F(OptRoad, ASpreadOrderAndAnOptionOrderReachTheBroker)
{
    ConfirmWithPassword();
    SetUpBar(3);
    s_sendOrders = true;

    // Sell one at-the-money call at 120.
    auto* option = dynamic_cast<CTradeBarOption*>(ShowTrade(522));
    ASSERT_NE(option, nullptr);
    option->m_ctrlVol.SetValue(1);
    option->m_ctrlPrice.SetValue(120);
    Press(option, IDC_TB_SELL);
    SendFromBar(option);
    ASSERT_EQ(Codes(), (std::vector<int>{TBC_ORDERS})) << (boxes.empty() ? "" : boxes[0]);
    const COrder& o = s_received[0].copy[0];
    EXPECT_EQ(o.eType, NX_DEAL_OPTION);
    EXPECT_EQ(o.strProdID, SymbolOf(option->GetSelectedOption()));
    EXPECT_EQ(o.eBS, NX_BS('S'));
    EXPECT_EQ(o.dwOFT & 0x81u, 0x01u) << (boxes.empty() ? "" : boxes[0]);
    ASSERT_EQ(svc->book.orders.size(), 1u);
    EXPECT_EQ(svc->book.orders[0].symbol, std::string(o.strProdID.GetString()));
    // Buy the TXF January-February spread: 1 lot at 5.
    auto* spread = dynamic_cast<CTradeBarFuturesM*>(ShowTrade(526));
    ASSERT_NE(spread, nullptr);
    spread->m_ctrlVol.SetValue(1);
    spread->m_ctrlPrice.SetValue(5);
    Press(spread, IDC_TB_BUY);
    SendFromBar(spread);
    ASSERT_EQ(Codes(), (std::vector<int>{TBC_ORDERS})) << (boxes.empty() ? "" : boxes[0]);
    ASSERT_EQ(s_received[0].copy.size(), 1u);
    const COrder& s = s_received[0].copy[0];
    EXPECT_EQ(s.eType, NX_DEAL_FUTURE_M);
    EXPECT_EQ(s.strProdID, "TXFA7.TF");
    EXPECT_EQ(s.strProdID2, "TXFB7.TF");
    EXPECT_EQ(s.dwOFT & 0x81u, 0x01u) << U8(s.strActionDesc);  // answered as a new order
    ASSERT_EQ(svc->book.orders.size(), 2u);
    EXPECT_EQ(svc->book.orders[1].symbol2, "TXFB7.TF");


}

}  // namespace
