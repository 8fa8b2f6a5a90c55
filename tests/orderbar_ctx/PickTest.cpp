// The price an order brings into the futures, spread, options and
// emerging-board contexts: the order's own, unless the pick's flags word asks
// for the market's fit price.
#include "CtxTestEnv.h"

#include "orderbar/TradeBarCtxBase.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "win/MessageLoop.h"

using namespace ctxtest;

namespace {

struct Market {
    MarketStart market;
    const char* symbol;  // typed into the symbol field, null for none
};

class FitPricePick : public CtxEnv, public ::testing::WithParamInterface<Market> {
protected:
    void SetUp() override
    {
        CtxEnv::SetUp();
        ctx = OpenMarket(GetParam().market);
        ASSERT_NE(ctx, nullptr);
        if (GetParam().symbol) ctx->SetDlgItemText(IDC_TB_SYMBOL, GetParam().symbol);
        ASSERT_NE(ctx->m_pStockKey[0], nullptr);
        Press(ctx, IDC_TB_BUY);
        ctx->m_ctrlVol.SetValue(2);
        ASSERT_EQ(ctx->MakeOrder(&order, 0), 1);  // a limit order of the form
        order.fPrice = 123;  // as saved or as the host gives it
        order.ePT = NX_PT_LIMIT;
        // The market moves to 460, last and reference alike.
        CString id;
        ctx->m_pStockKey[0]->GetID(id, 0);
        const long base = CStockMgr2::GetDecimalBase(ctx->m_pStockKey[0], 0);
        for (int field : {6, 48}) ASSERT_TRUE(vx::qds::SetQuoteField(id, field, static_cast<int32_t>(460 * base)));
        vx::PumpMessages();
        ctx->m_ctrlPrice.SetValue(0);
    }
    // The price field after the context took a copy of the order.
    double Shown(int second, int flags)
    {
        COrder pick = order;
        EXPECT_EQ(ctx->OnQuotePick(&pick, second, flags), 1);
        return ctx->m_ctrlPrice.GetValue();
    }
    CTradeBarCtxBase* ctx = nullptr;
    COrder order;
};

TEST_P(FitPricePick, OnlyTheFlagsWordAsksForTheMarketsPrice)
{
    EXPECT_EQ(Shown(1, 0), 123);  // the saved form keeps its price
    EXPECT_EQ(Shown(0, 0), 123);  // as a pick without flags does
    EXPECT_EQ(Shown(0, 1), 460);  // the host asks for the market's
}

INSTANTIATE_TEST_SUITE_P(Contexts, FitPricePick,
                         ::testing::Values(Market{{"Futures", 3, 0}, nullptr}, Market{{"Spread", 3, 526}, nullptr},
                                           Market{{"Option", 3, 522}, nullptr}, Market{{"Emerge", 4, 0}, "6741"}),
                         [](const ::testing::TestParamInfo<Market>& info) { return MarketName(info.param.market); });

}  // namespace
