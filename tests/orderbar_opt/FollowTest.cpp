// The price that follows the quotes in the order bar's futures, options and
// emerging-board forms (the user's ShowBarRTPrice on, the hidden follow box
// checked; the spread form never follows): the form's own quotes move it, and
// a price the trader types stays whatever quote comes next, and is the price
// of the order the bar hands on.
#include "OptTestEnv.h"

#include "frame/TradePriceSetting.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "win/MessageLoop.h"

#include "support/Keys.h"

#include <cmath>
#include <cstdlib>
#include <functional>

using namespace opttest;

namespace {

class FollowTest : public OptEnv {
protected:
    static void Move(const CString& id, double last)
    {
        const vx::qds::Instrument* in = vx::qds::Find(id);
        ASSERT_NE(in, nullptr) << id.GetString();
        ASSERT_TRUE(vx::qds::MoveQuote(id, static_cast<int32_t>(std::llround(last * vx::qds::Scale(in->decimals)))));
        vx::PumpMessages();
    }
    static CString KeyOf(CTradeBarCtxBase* ctx)
    {
        CString id;
        if (ctx->m_pStockKey[0]) ctx->m_pStockKey[0]->GetID(id, 0);
        return id;
    }
};

TEST_F(FollowTest, ATypedPriceStaysWhenTheFormsQuotesMove)
{
    struct Case {
        const char* name;
        unsigned long start;
        UINT command;
        NX_DEAL deal;
        std::function<void(CTradeBarCtxBase*)> choose;  // the product, once the setting is on
        double moves[2];
        const char* typed;
    };
    const Case cases[] = {
        {"futures", 3, 0, NX_DEAL_FUTURE, [this](CTradeBarCtxBase* c) { SelectCombo(c, 672, 1); }, {23040, 23080}, "23005"},
        {"option", 3, 522, NX_DEAL_OPTION, [this](CTradeBarCtxBase* c) { SelectCombo(c, 674, 20); }, {150, 160}, "88"},
        {"emerging board", 4, 0, NX_DEAL_EMERGE, [](CTradeBarCtxBase* c) { c->SetDlgItemText(IDC_TB_SYMBOL, "7584"); },
         {47, 48}, "46.05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deal->GetTradeSetting()->GetTPSettingType(c.deal)->SetShowBarRTPrice(1);
        bar = std::make_unique<CTradeBar>();
        SetUpBar(c.start);
        CTradeBarCtxBase* ctx = c.command ? ShowTrade(c.command) : bar->GetActiveTradeDlg();
        ASSERT_NE(ctx, nullptr);
        Press(ctx, IDC_TB_BUY);
        c.choose(ctx);
        const CString own = KeyOf(ctx);
        ASSERT_FALSE(own.IsEmpty());
        vxtest::TypeInto(ctx->m_ctrlVol.GetSafeHwnd(), "1");

        const CString before = ctx->m_ctrlPrice.GetValueText();
        Move(own, c.moves[0]);
        EXPECT_NE(ctx->m_ctrlPrice.GetValueText(), before);  // following

        vxtest::TypeInto(ctx->m_ctrlPrice.GetSafeHwnd(), c.typed);
        EXPECT_EQ(ctx->m_ctrlPrice.GetValueText(), c.typed);
        Move(own, c.moves[1]);
        EXPECT_EQ(ctx->m_ctrlPrice.GetValueText(), c.typed);

        s_received.clear();
        vx::UiScript ui;
        Press(ctx, IDC_TB_ORDER);
        vx::PumpMessages();
        const HostCmd* handed = nullptr;
        for (const HostCmd& cmd : s_received)
            if (cmd.code == TBC_ORDERS && !cmd.copy.empty()) handed = &cmd;
        ASSERT_NE(handed, nullptr) << (ui.BoxTexts().empty() ? "" : ui.BoxTexts()[0]);
        EXPECT_DOUBLE_EQ(handed->copy[0].fPrice, std::atof(c.typed));
    }
}

}  // namespace
