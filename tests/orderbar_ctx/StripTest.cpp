// A double click on a quote of the strip hands its side to the form, except
// where the price is not the user's to pick: the board-lot form in the
// fixed-price session (the overseas form on an auction order: tests/orderbar_hk).
#include "CtxTestEnv.h"

#include "orderbar/TradeBarStock.h"
#include "ridavuv/StockKey.h"
#include "win/MessageLoop.h"

using namespace ctxtest;

namespace {

class QuotePickTest : public CtxEnv {};

}  // namespace

TEST_F(QuotePickTest, AskCellPicksTheSellSideExceptInTheFixedPriceSession)
{
    SetUpBar(2);
    auto* ctx = dynamic_cast<CTradeBarStockBoard*>(bar->GetActiveTradeDlg());
    ASSERT_NE(ctx, nullptr);
    SetQuoteConnection(3);  // connected: picks are taken
    ctx->SetDlgItemText(IDC_TB_SYMBOL, "2330");
    vx::PumpMessages();
    ASSERT_NE(ctx->m_pStockKey[0], nullptr);
    ASSERT_EQ(bar->m_listQuote.GetItemCount(), 1);

    struct Case {
        int tradeType;  // the session's item data
        char side;      // after a double click on the ask
    };
    for (const Case& c : {Case{2, 'N'}, Case{0, 'S'}}) {
        SCOPED_TRACE("trade type " + std::to_string(c.tradeType));
        ctx->SetBS(NX_BS('N'));
        const int item = ItemWithData(ctx, 671, c.tradeType);
        ASSERT_GE(item, 0);
        SelectCombo(ctx, 671, item);
        ASSERT_EQ(ctx->GetTradeType(), c.tradeType);
        DoubleClickQuote(2);  // 賣出, the ask
        EXPECT_EQ(static_cast<char>(ctx->GetBS()), c.side);
    }
}
