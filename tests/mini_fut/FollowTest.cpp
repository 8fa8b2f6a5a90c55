// The price that follows the quotes in the compact futures, spread and
// emerging-board windows (the user's ShowBarRTPrice on, the hidden box 739
// checked): the quotes of the window's own product move it, another symbol's
// quote never does, and a price the trader types stays, whatever symbol's
// quote comes next, in the form and in the order the window hands on.
#include "FutTestEnv.h"

#include "frame/TradePriceSetting.h"
#include "mini/MiniHVRTradeEmerge.h"
#include "mini/MiniHVRTradeFuture.h"
#include "mini/MiniHVRTradeFutureM.h"
#include "qdproxy/QDSim.h"
#include "win/MessageLoop.h"

#include "support/Keys.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace minifut {
namespace {

class FollowTest : public FutEnv {
protected:
    // The last price of a symbol moved by ticks, as the data service raises it.
    static void Move(const char* id, double last)
    {
        const vx::qds::Instrument* in = vx::qds::Find(id);
        ASSERT_NE(in, nullptr) << id;
        ASSERT_TRUE(vx::qds::MoveQuote(id, static_cast<int32_t>(std::llround(last * vx::qds::Scale(in->decimals)))));
        vx::PumpMessages();
    }
};

TEST_F(FollowTest, OnlyTheWindowsOwnQuotesMoveThePriceAndATypedPriceStays)
{
    struct Case {
        const char* name;
        TRADE_TYPE type;
        NX_DEAL deal;
        std::function<void(CMiniHVRForm*, int)> key;  // the first product (0) or another (1)
        const char* own;                             // the first product's symbol
        double moves[2];                             // two last prices of it
        const char* typed;
    } cases[] = {
        {"futures", 1, NX_DEAL_FUTURE,
         [](CMiniHVRForm* w, int n) { dynamic_cast<CMiniHVRTradeFuture*>(w)->SetProduct(n ? "TXFB7.TF" : "TXFA7.TF"); },
         "TXFA7.TF", {23040, 23080}, "23005"},
        {"spread", 2, NX_DEAL_FUTURE_M,
         [](CMiniHVRForm* w, int n) {
             dynamic_cast<CMiniHVRTradeFutureM*>(w)->KeySpread("TXFA7.TF", "", n ? "TXFC7.TF" : "TXFB7.TF", "");
         },
         "TXFA7/B7.TF", {40, 60}, "7.5"},
        {"emerging board", 5, NX_DEAL_EMERGE,
         [](CMiniHVRForm* w, int n) { w->SetDlgItemText(IDC_MINI_SYMBOL, n ? "7584" : "6741"); }, "6741.TE",
         {125, 130}, "120.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deal->GetTradeSetting()->GetTPSettingType(c.deal)->SetShowBarRTPrice(1);
        std::unique_ptr<CMiniHVRForm> w = Make<CMiniHVRForm>(c.type);
        ASSERT_NE(w, nullptr);
        c.key(w.get(), 0);
        Press(w.get(), IDC_MINI_BUY);
        ASSERT_EQ(w->m_chkFollow.GetCheck(), BST_CHECKED);
        vxtest::TypeInto(w->m_ctrlSelQ.GetSafeHwnd(), "1");

        // The product's own quote moves the price.
        const CString before = w->m_ctrlSelP.GetValueText();
        Move(c.own, c.moves[0]);
        EXPECT_NE(w->m_ctrlSelP.GetValueText(), before);

        // A typed price ends the following: no quote, of another symbol or of
        // the product, rewrites it.
        vxtest::TypeInto(w->m_ctrlSelP.GetSafeHwnd(), c.typed);
        EXPECT_EQ(w->m_ctrlSelP.GetValueText(), c.typed);
        for (const char* other : {"2330.TW", "TXFA7.TF", "TXFB7.TF", "6741.TE"}) {
            if (std::string(other) == c.own) continue;
            Move(other, std::string(other) == "2330.TW" ? 1075 : std::string(other) == "6741.TE" ? 135 : 23200);
            EXPECT_EQ(w->m_ctrlSelP.GetValueText(), c.typed) << other;
        }
        Move(c.own, c.moves[1]);
        EXPECT_EQ(w->m_ctrlSelP.GetValueText(), c.typed);
        EXPECT_EQ(w->m_chkFollow.GetCheck(), BST_UNCHECKED);

        s_got.clear();
        Press(w.get(), IDC_MINI_SEND);
        const COrder* sent = Last(MTC_ORDER);
        ASSERT_NE(sent, nullptr) << boxes->BoxTexts().size();
        EXPECT_DOUBLE_EQ(sent->fPrice, std::atof(c.typed));

        // The next product follows the setting again.
        c.key(w.get(), 1);
        EXPECT_EQ(w->m_chkFollow.GetCheck(), BST_CHECKED);
    }
}

// A following price the trader did not type (the price of a quote click)
// stays where it is when another symbol's quote comes, and the product's own
// next quote moves it.
TEST_F(FollowTest, AnotherSymbolsQuoteLeavesAnUntypedFollowingPriceWhereItIs)
{
    struct Case {
        const char* name;
        TRADE_TYPE type;
        NX_DEAL deal;
        const char *id, *id2;  // the product (a spread: its legs)
        const char* own;       // the symbol of its quotes
        double clicked, moved;
    } cases[] = {
        {"futures", 1, NX_DEAL_FUTURE, "TXFA7.TF", nullptr, "TXFA7.TF", 22950, 23090},
        {"spread", 2, NX_DEAL_FUTURE_M, "TXFA7.TF", "TXFB7.TF", "TXFA7/B7.TF", 12, 60},
        {"emerging board", 5, NX_DEAL_EMERGE, "6741.TE", nullptr, "6741.TE", 118, 131},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deal->GetTradeSetting()->GetTPSettingType(c.deal)->SetShowBarRTPrice(1);
        std::unique_ptr<CMiniHVRForm> w = Make<CMiniHVRForm>(c.type);
        ASSERT_NE(w, nullptr);
        vx::PumpMessages();
        COrder click;
        click.eType = c.deal;
        click.strProdID = c.id;
        if (c.id2) click.strProdID2 = c.id2;
        click.eBS = NX_BS_BUY;
        click.nVol = c.deal == NX_DEAL_EMERGE ? 1000 : 1;
        click.fPrice = c.clicked;
        ASSERT_EQ(w->Order2UI(&click, 0), 1);
        vx::PumpMessages();
        ASSERT_EQ(w->m_chkFollow.GetCheck(), BST_CHECKED);
        ASSERT_DOUBLE_EQ(w->m_ctrlSelP.GetValue(), c.clicked);
        const CString shown = w->m_ctrlSelP.GetValueText();

        const std::pair<const char*, double> others[] = {
            {"2330.TW", 1075}, {"TXFA7.TF", 23200}, {"TXFB7.TF", 23260}, {"6741.TE", 135}, {"7584.TE", 88}};
        for (const auto& [other, last] : others) {
            if (std::string(other) == c.own) continue;
            Move(other, last);
            EXPECT_EQ(w->m_ctrlSelP.GetValueText(), shown) << other;
        }
        Move(c.own, c.moved);
        EXPECT_NE(w->m_ctrlSelP.GetValueText(), shown);  // still following its own quotes
    }
}

}  // namespace
}  // namespace minifut
