// The road of an order typed into each compact window: the window hands it to
// the host, the host to the deal manager, and the confirmation and wait
// dialogs take it to the simulated broker, whose book then holds it.
#include "FutTestEnv.h"

#include "mini/MiniHVRTradeEmerge.h"
#include "mini/MiniHVRTradeFuture.h"
#include "mini/MiniHVRTradeFutureM.h"
#include "nxproxy/NXSim.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/SendRoad.h"

#include <cstdio>

namespace minifut {
namespace {

class RoadTest : public FutEnv {
protected:
    void SetUp() override
    {
        FutEnv::SetUp();
        // The service's login, which every request carries.
        std::snprintf(svc->login.szUserID, sizeof svc->login.szUserID, "U1");
        std::snprintf(svc->login.szPassword, sizeof svc->login.szPassword, "login-pw");
    }
    // The user confirms with the trading password and closes the wait dialog.
    void ConfirmAndSend(CWnd* wnd)
    {
        s_sendOrders = true;
        boxes->OnDialog([](HWND h) {
            if (HWND edit = GetDlgItem(h, 710)) SetWindowTextA(edit, "1234");
            vx::PressButton(h, IDOK);
        });
        boxes->OnDialog([](HWND h) { vx::PressButton(h, 8); });
        Press(wnd, IDC_MINI_SEND);
        vx::PumpMessages();
    }
    void Type(CWnd* wnd, UINT id, const char* text) { wnd->SetDlgItemText(static_cast<int>(id), text); }
};

TEST_F(RoadTest, AFuturesOrderTypedIntoTheWindowReachesTheBroker)
{
    auto w = Make<CMiniHVRTradeFuture>(1);
    ASSERT_NE(w, nullptr);
    w->SetProduct("TXFA7.TF");
    Press(w.get(), IDC_MINI_BUY);
    changetest::Type(w->GetSafeHwnd(), IDC_MINI_PRICE, "23000");
    w->m_ctrlSelQ.SetValue(2);
    ConfirmAndSend(w.get());
    ASSERT_EQ(Count(MTC_ORDER), 1);
    const COrder* sent = Last(MTC_ORDER);
    EXPECT_EQ(sent->dwOFT & 0x81u, 0x01u);  // answered as a new order
    EXPECT_FALSE(sent->strOrderNo.IsEmpty());
    ASSERT_EQ(svc->book.orders.size(), 1u);
    EXPECT_EQ(svc->book.orders[0].symbol, "TXFA7.TF");
    EXPECT_EQ(svc->book.orders[0].vol, 2);
    EXPECT_EQ(svc->book.orders[0].price, 23000);
}

TEST_F(RoadTest, ASpreadOrderReachesTheBrokerWithBothLegs)
{
    auto w = Make<CMiniHVRTradeFutureM>(2);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->KeySpread("TXFA7.TF", "", "TXFB7.TF", ""), 1);
    Press(w.get(), IDC_MINI_BUY);
    w->m_ctrlSelQ.SetValue(1);
    changetest::Type(w->GetSafeHwnd(), IDC_MINI_PRICE, "35");
    ConfirmAndSend(w.get());
    ASSERT_EQ(Count(MTC_ORDER), 1);
    EXPECT_EQ(Last(MTC_ORDER)->dwOFT & 0x81u, 0x01u);
    ASSERT_EQ(svc->book.orders.size(), 1u);
    EXPECT_EQ(svc->book.orders[0].symbol, "TXFA7.TF");
    EXPECT_EQ(svc->book.orders[0].symbol2, "TXFB7.TF");
    EXPECT_EQ(svc->book.orders[0].vol, 1);
}

TEST_F(RoadTest, AnEmergingBoardOrderReachesTheBrokerInShares)
{
    auto w = Make<CMiniHVRTradeEmerge>(5);
    ASSERT_NE(w, nullptr);
    vx::PumpMessages();  // board lots, once the set-up is over
    Type(w.get(), IDC_MINI_SYMBOL, "6741");
    Press(w.get(), IDC_MINI_BUY);
    w->m_ctrlSelQ.SetValue(2);
    changetest::Type(w->GetSafeHwnd(), IDC_MINI_PRICE, "121.5");
    ConfirmAndSend(w.get());
    ASSERT_EQ(Count(MTC_ORDER), 1);
    EXPECT_EQ(Last(MTC_ORDER)->dwOFT & 0x81u, 0x01u);
    ASSERT_EQ(svc->book.orders.size(), 1u);
    EXPECT_EQ(svc->book.orders[0].symbol, "6741.TE");
    EXPECT_EQ(svc->book.orders[0].vol, 2000);
}

// An order of an account that a window does not list is no order its form
// takes: the form stays as it was (empty here), and the send that follows
// books nothing of it.
TEST_F(RoadTest, AnOrderOfAnAccountTheWindowDoesNotListChangesNothingAndIsNeverBooked)
{
    s_sendOrders = true;
    struct Case {
        const char* name;
        TRADE_TYPE type;
        NX_DEAL deal;
        const char *id, *id2;
        int vol;
        double price;
    } cases[] = {
        {"futures", 1, NX_DEAL_FUTURE, "TXFA7.TF", nullptr, 2, 23000},
        {"spread", 2, NX_DEAL_FUTURE_M, "TXFA7.TF", "TXFB7.TF", 2, 35},
        {"emerging board", 5, NX_DEAL_EMERGE, "6741.TE", nullptr, 2000, 121.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CMiniHVRForm> w = Make<CMiniHVRForm>(c.type);
        ASSERT_NE(w, nullptr);
        vx::PumpMessages();
        const CString qty = w->m_ctrlSelQ.GetValueText();
        const int account = w->m_cbAccount.GetCurSel();
        COrder o;
        o.eType = c.deal;
        o.strAccDeal = "A9";
        o.strProdID = c.id;
        if (c.id2) o.strProdID2 = c.id2;
        o.eBS = NX_BS_BUY;
        o.nVol = c.vol;
        o.fPrice = c.price;
        EXPECT_EQ(w->Order2UI(&o, 0), 0);
        vx::PumpMessages();
        EXPECT_EQ(w->GetStockKey(0), nullptr);
        EXPECT_EQ(w->m_ctrlSelQ.GetValueText(), qty);
        EXPECT_EQ(w->m_ctrlSelP.GetValueText(), "");
        EXPECT_EQ(w->m_cbAccount.GetCurSel(), account);
        EXPECT_EQ(w->GetBuySell(), NX_BS_NONE);
        vx::UiScript yes;
        vxtest::AnswerYes(yes);
        const size_t booked = svc->book.orders.size();
        s_got.clear();
        Press(w.get(), IDC_MINI_SEND);
        vx::PumpMessages();
        EXPECT_EQ(Count(MTC_ORDER), 0);
        EXPECT_EQ(svc->book.orders.size(), booked);
        EXPECT_FALSE(yes.Boxes().empty());  // the empty form's own refusal
    }
}

}  // namespace
}  // namespace minifut
