// The quote strip over a real form: the values of the loaded symbol under
// their headers, the order cursor over the cells whose price a double click
// carries into the form, and the double click, which hands its side to the
// form; neither where the price is not the user's to pick: the board-lot form
// in the fixed-price session (the overseas form on an auction order:
// tests/orderbar_hk; option combinations: tests/orderbar_combo), nor while
// the quote service is down.
#include "CtxTestEnv.h"

#include "orderbar/TradeBarStock.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "support/Keys.h"
#include "win/MessageLoop.h"

using namespace ctxtest;

namespace {

class StripTest : public CtxEnv {
protected:
    std::string Cell(int row, int col) { return std::string(bar->m_listQuote.GetItemText(row, col)); }
};

}  // namespace

TEST_F(StripTest, AskCellPicksTheSellSideExceptInTheFixedPriceSession)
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
        EXPECT_EQ(PointAtQuote(0, 2), c.side == 'N' ? IDC_ARROW_ID : IDC_TB_ORDER_CURSOR);
        DoubleClickQuote(2);  // 賣出, the ask
        EXPECT_EQ(static_cast<char>(ctx->GetBS()), c.side);
    }
}

// 2330 last traded at 1065 against a reference of 1060: the strip shows the
// change, its per cent and the volumes, and they follow the next trade.
TEST_F(StripTest, ChangeAndVolumesOfTheLoadedSymbolFollowItsTrades)
{
    SetUpBar(2);
    CTradeBarCtxBase* ctx = bar->GetActiveTradeDlg();
    ASSERT_NE(ctx, nullptr);
    ctx->SetDlgItemText(IDC_TB_SYMBOL, "2330");
    vx::PumpMessages();
    ASSERT_EQ(bar->m_listQuote.GetItemCount(), 1);
    EXPECT_EQ(Cell(0, 3), "1065.00");  // 成交
    EXPECT_EQ(Cell(0, 4), "+5.00");    // 漲跌
    EXPECT_EQ(Cell(0, 5), "0.47");     // 漲跌幅
    EXPECT_EQ(Cell(0, 6), "5");        // 單量
    EXPECT_EQ(Cell(0, 7), "1000");     // 總量
    EXPECT_EQ(Cell(0, 10), "1060.00"); // 昨收

    ASSERT_TRUE(vx::qds::MoveQuote("2330.TW", 105500));
    vx::PumpMessages();
    EXPECT_EQ(Cell(0, 3), "1055.00");
    EXPECT_EQ(Cell(0, 4), "-5.00");
    EXPECT_EQ(Cell(0, 5), "-0.47");
    ASSERT_TRUE(vx::qds::MoveQuote("2330.TW", 106000));
    vx::PumpMessages();
    EXPECT_EQ(Cell(0, 4), "0.00");  // no change, no sign
}

// The user types a stock and moves the pointer along the strip: the order
// cursor shows over the bid, the ask, the last price, the limits and the
// reference, which carry their price into the order, and the arrow over the
// name, the volumes and the rest; the strip's header and the form's own
// fields keep their pointers.
TEST_F(StripTest, TheOrderCursorShowsOverTheCellsThatCarryAPriceIntoTheOrder)
{
    SetUpBar(2);
    CTradeBarCtxBase* ctx = bar->GetActiveTradeDlg();
    ASSERT_NE(ctx, nullptr);
    SetQuoteConnection(3);
    vxtest::TypeInto(ctx->GetDlgItem(IDC_TB_SYMBOL)->GetSafeHwnd(), "2330");
    ASSERT_NE(ctx->m_pStockKey[0], nullptr);
    ASSERT_EQ(bar->m_listQuote.GetItemCount(), 1);
    const bool carries[15] = {false, true,  true,  true,  false, false, false, false,  // name, bid, ask, last, ...
                              true,  true,  true,  false, false, false, false};      // limit up, limit down, reference
    for (int column = 0; column < 15; ++column)
        EXPECT_EQ(PointAtQuote(0, column), carries[column] ? IDC_TB_ORDER_CURSOR : IDC_ARROW_ID)
            << "column " << column << " " << Cell(0, column);
    EXPECT_EQ(PointAtQuote(0, -1), IDC_ARROW_ID);  // the header over the bid
    EXPECT_EQ(PointAt(ctx->GetDlgItem(IDC_TB_SYMBOL)->GetSafeHwnd()), IDC_IBEAM_ID);

    // The futures form's strip has columns of its own: its bid is the third
    // and its volume where the stock strip has its upper limit.
    bar->ChangeTrade(521);
    vx::PumpMessages();
    ASSERT_NE(bar->GetActiveTradeDlg()->m_pStockKey[0], nullptr);
    EXPECT_EQ(PointAtQuote(0, 2), IDC_TB_ORDER_CURSOR);
    EXPECT_EQ(PointAtQuote(0, 8), IDC_ARROW_ID);
}

// Prices are only carried while the quote service is connected (states 2 and 3).
TEST_F(StripTest, TheOrderCursorNeedsTheQuoteServiceConnected)
{
    SetUpBar(2);
    CTradeBarCtxBase* ctx = bar->GetActiveTradeDlg();
    ASSERT_NE(ctx, nullptr);
    vxtest::TypeInto(ctx->GetDlgItem(IDC_TB_SYMBOL)->GetSafeHwnd(), "2330");
    ASSERT_EQ(bar->m_listQuote.GetItemCount(), 1);
    for (const auto& [state, shown] : {std::pair{3, IDC_TB_ORDER_CURSOR}, std::pair{0, IDC_ARROW_ID},
                                       std::pair{2, IDC_TB_ORDER_CURSOR}, std::pair{1, IDC_ARROW_ID}}) {
        SetQuoteConnection(state);
        EXPECT_EQ(PointAtQuote(0, 1), shown) << "state " << state;
    }
}

// The odd-lot strip reads the odd-lot book: 2330's stands at the board's best
// bid and ask, within the board's limits.
TEST_F(StripTest, TheOddLotStripShowsItsBookBesideTheBoardsLimits)
{
    SetUpBar(2);
    CTradeBarCtxBase* ctx = ShowTrade(527);
    ASSERT_NE(ctx, nullptr);
    vxtest::TypeInto(ctx->GetDlgItem(IDC_TB_SYMBOL)->GetSafeHwnd(), "2330");
    vx::PumpMessages();
    ASSERT_EQ(bar->m_listQuote.GetItemCount(), 1);
    EXPECT_EQ(Cell(0, 1), "1060.00");  // 零股買進
    EXPECT_EQ(Cell(0, 2), "1070.00");  // 零股賣出
    EXPECT_EQ(Cell(0, 3), "1065.00");  // 零股成交
    EXPECT_EQ(Cell(0, 8), "1165.00");  // 零股漲停
    EXPECT_EQ(Cell(0, 9), "954.00");   // 零股跌停
    EXPECT_EQ(Cell(0, 10), "1060.00"); // 零股昨收
}

// The odd-lot strip writes a change the way the board-lot strip does: a rise
// with its sign, which the drawing turns into the rise's colour and its
// triangle; the same stock reads the same in both strips.
TEST_F(StripTest, TheOddLotStripSignsTheChangeAsTheBoardLotStripDoes)
{
    SetUpBar(2);
    CTradeBarCtxBase* board = bar->GetActiveTradeDlg();
    ASSERT_NE(board, nullptr);
    board->SetDlgItemText(IDC_TB_SYMBOL, "2330");
    vx::PumpMessages();
    ASSERT_EQ(bar->m_listQuote.GetItemCount(), 1);
    const std::string change = Cell(0, 4), percent = Cell(0, 5);
    CDealMgr::s_pfnHintDialog = [](CWnd*, int, int, const CString&, const CString&, const CString&) { return 0; };
    CTradeBarCtxBase* odd = ShowTrade(527);
    CDealMgr::s_pfnHintDialog = nullptr;
    ASSERT_NE(odd, nullptr);
    odd->SetDlgItemText(IDC_TB_SYMBOL, "2330");
    vx::PumpMessages();
    ASSERT_EQ(bar->m_listQuote.GetItemCount(), 1);
    EXPECT_EQ(change, "+5.00");
    EXPECT_EQ(Cell(0, 4), change);
    EXPECT_EQ(Cell(0, 5), percent);
}
