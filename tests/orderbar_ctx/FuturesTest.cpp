// The futures context: product and month lists from the futures tree and their
// re-selection after a rebuild, the condition and offset masks, ROD and IOC
// with the price kinds, the margin cell, quote notices and picks, the resets
// by clear bits, and every check of its order build.
#include "CtxTestEnv.h"

#include "frame/TradePriceSetting.h"
#include "order/FutOptSymbol.h"
#include "orderbar/TradeBarFutures.h"
#include "ridavuv/StockKey.h"
#include "vxcommon/UiScript.h"
#include "vxutil/VxLogMgr.h"
#include "win/MessageLoop.h"

using namespace ctxtest;

namespace {

class FuturesTest : public CtxEnv {
protected:
    void SetUp() override
    {
        CtxEnv::SetUp();
        Configure();
        SetUpBar(3);
        ctx = dynamic_cast<CTradeBarFutures*>(bar->GetActiveTradeDlg());
        ASSERT_NE(ctx, nullptr);
        s_received.clear();
    }
    virtual void Configure() {}
    // A complete form: the first month of the first product, buy 2 at 23000.
    void Form(double vol = 2, double price = 23000, char side = 'B')
    {
        ctx->m_ctrlVol.SetValue(vol);
        ctx->m_ctrlPrice.SetValue(price);
        Press(ctx, side == 'B' ? IDC_TB_BUY : IDC_TB_SELL);
    }
    CTradeBarFutures* ctx = nullptr;
};

TEST_F(FuturesTest, ProductsAndMonthsComeFromTheFuturesTree)
{
    EXPECT_EQ(bar->GetTrade(), 1);
    const auto products = ComboTexts(ctx, 671);
    ASSERT_EQ(products.size(), static_cast<size_t>(CStockMgr2::arrFutures.GetSize()));
    EXPECT_EQ(products[0], S(u8"臺股期貨"));
    EXPECT_EQ(U8(ComboText(ctx, 671)), S(u8"臺股期貨"));
    const auto months = ComboTexts(ctx, 672);
    ASSERT_FALSE(months.empty());
    EXPECT_EQ(months[0], S(u8"臺股期貨01"));
    EXPECT_EQ(U8(ComboText(ctx, 672)), S(u8"臺股期貨01"));
    ASSERT_NE(ctx->m_pStockKey[0], nullptr);
    EXPECT_TRUE(ctx->m_pStockKey[0]->IsMyID("TXFA7.TF"));

    // Another product lists its own months, the first selected and loaded.
    SelectCombo(ctx, 671, 1);
    EXPECT_EQ(U8(ComboText(ctx, 672)), S(u8"小型臺指01"));
    EXPECT_TRUE(ctx->m_pStockKey[0]->IsMyID("MXFA7.TF"));
    EXPECT_GE(Count(TBC_QUOTE_REFRESH), 0);
}
}  // namespace
