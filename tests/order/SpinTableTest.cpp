// Spin-table values: prices on ticks within limits, quantities in lots within bounds.
#include "FakeMarket.h"
#include "common/SpinTable.h"

#include <gtest/gtest.h>

namespace {

// Builds one question for GetTableValue. Kind 0 asks for a price and kind 1 for a quantity. The
// sign of steps gives the direction, and 0 steps fits the current value to the rules without
// moving it. The key may be null, and it is held as a pointer, so it must outlive the question.
CSelEditParam Ask(CStockKey* key, int kind, double current, int steps, int tt = 0)
{
    CSelEditParam q;
    q.pStockKey = key;
    q.nKind = kind;
    q.dCurrent = current;
    q.nSteps = steps;
    q.nTT = tt;
    return q;
}

// GoogleTest builds a new fixture for each test, so the product rows, limits and lot sizes set in
// one test do not reach the next.
class SpinTable : public ::testing::Test
{
protected:
    FakeMarket md;
    FakeKey key;
};

// The answer 0.0 means there is none: no question, a kind that is neither price nor quantity, a
// market without rules, or a price asked without a key.
TEST_F(SpinTable, NoAnswerWithoutAQuestionOrRules)
{
    CSelEditParam q;  // kind 2: neither price nor quantity
    EXPECT_EQ(GetTableValue(NX_DEAL_STOCK, &q), 0.0);
    EXPECT_EQ(GetTableValue(NX_DEAL_STOCK, nullptr), 0.0);
    CSelEditParam p = Ask(key.key(), 1, 5, 1);
    EXPECT_EQ(GetTableValue(NX_DEAL_HK, &p), 0.0);
    EXPECT_EQ(GetTableValue(NX_DEAL_NONE, &p), 0.0);
    CSelEditParam price = Ask(nullptr, 0, 10, 1);
    EXPECT_EQ(GetTableValue(NX_DEAL_FUTURE, &price), 0.0);
}

TEST_F(SpinTable, StockQuantities)
{
    // An empty value, 0.0, becomes the smallest quantity, 1, and the steps are not applied.
    // Otherwise the fraction is dropped before stepping: 5.9 becomes 5 and two steps make 7, where
    // rounding first would give 8. The largest quantity is 999 for the two odd-lot types and 499
    // otherwise, and 5 - 10 is raised to 1.
    struct Case { double current; int steps; int tt; double out; } cases[] = {
        {0.0, 3, 0, 1}, {1500, 0, NX_TT_ODD_INTRADAY, 999}, {1500, 0, NX_TT_ODD, 999}, {1500, 0, 0, 499},
        {5, -10, 0, 1}, {5.9, 2, 0, 7},
    };
    for (const auto& c : cases) {
        CSelEditParam q = Ask(nullptr, 1, c.current, c.steps, c.tt);
        EXPECT_EQ(GetTableValue(NX_DEAL_STOCK, &q), c.out) << c.current << " " << c.steps;
    }
}

TEST_F(SpinTable, LotsOfFuturesAndOptions)
{
    // With a lot of 5 a quantity goes to the nearest multiple, so 7 gives 5 and 8 gives 10. A step
    // is one lot, and the result is never less than one lot: 5 less three lots stays 5. Without a
    // product flag the cap is 100 for futures and 200 for options, spreads and combinations
    // included.
    key.lot = 5;
    struct Case { NX_DEAL deal; double current; int steps; double out; } cases[] = {
        {NX_DEAL_FUTURE, 7, 0, 5}, {NX_DEAL_FUTURE, 8, 0, 10}, {NX_DEAL_FUTURE, 12, 0, 10}, {NX_DEAL_FUTURE, 13, 0, 15},
        {NX_DEAL_FUTURE, 0.0, 0, 5}, {NX_DEAL_FUTURE, 5, 1, 10}, {NX_DEAL_FUTURE, 5, -3, 5},
        {NX_DEAL_FUTURE, 150, 0, 100}, {NX_DEAL_FUTURE_M, 150, 0, 100}, {NX_DEAL_OPTION, 250, 0, 200},
        {NX_DEAL_OPTION_M, 250, 0, 200},
    };
    for (const auto& c : cases) {
        CSelEditParam q = Ask(key.key(), 1, c.current, c.steps);
        EXPECT_EQ(GetTableValue(c.deal, &q), c.out) << c.deal << " " << c.current << " " << c.steps;
    }
    // Flagged products go to 499.
    key.lot = 1;
    key.texts[184] = "TXF";
    // Column 0 names the product and is matched with the key's field 184 regardless of case. An
    // "S" in column 10 raises the cap for futures. The lot was set back to 1 above so that 150 is
    // not changed by rounding.
    std::vector<CString> row(12, "");
    row[0] = "txf";
    row[10] = "S";
    md.info12.push_back(row);
    CSelEditParam q = Ask(key.key(), 1, 150, 0);
    EXPECT_EQ(GetTableValue(NX_DEAL_FUTURE, &q), 150);
    q.dCurrent = 600;
    EXPECT_EQ(GetTableValue(NX_DEAL_FUTURE, &q), 499);
    EXPECT_EQ(GetTableValue(NX_DEAL_OPTION, &q), 200);  // options read column 9
    CSelEditParam none = Ask(nullptr, 1, 0.0, 0);
    EXPECT_EQ(GetTableValue(NX_DEAL_FUTURE, &none), 1);  // no key: lot 1
}

TEST_F(SpinTable, EmergingBoardQuantities)
{
    // With a lot of 1000, 2300 goes to the nearest lot, 2000.
    key.lot = 1000;
    CSelEditParam q = Ask(key.key(), 1, 2300, 0);
    EXPECT_EQ(GetTableValue(NX_DEAL_EMERGE, &q), 2000);
    key.lot = 1;
    // With a lot of 1 the step depends on where it starts: from 1000 a step up is 1000 and gives
    // 2000, while from 999 it is one lot and gives 1000.
    q = Ask(key.key(), 1, 1000, 1);
    EXPECT_EQ(GetTableValue(NX_DEAL_EMERGE, &q), 2000);
    q = Ask(key.key(), 1, 999, 1);
    EXPECT_EQ(GetTableValue(NX_DEAL_EMERGE, &q), 1000);
    q = Ask(key.key(), 1, 1001, -1);  // below 1002 the step down is one lot
    EXPECT_EQ(GetTableValue(NX_DEAL_EMERGE, &q), 1000);
    // 499000 is the largest quantity on this board, so five steps up change nothing.
    q = Ask(key.key(), 1, 499000, 5);
    EXPECT_EQ(GetTableValue(NX_DEAL_EMERGE, &q), 499000);
    key.lot = 0;  // unknown lot counts as 1
    q = Ask(key.key(), 1, 0.0, 0);
    EXPECT_EQ(GetTableValue(NX_DEAL_EMERGE, &q), 1);
}

TEST_F(SpinTable, PricesMoveOnTicksWithinLimits)
{
    // The key's prices are whole numbers scaled by the decimals: with 2 decimals a tick of 5 is
    // 0.05, and the limits 11000 and 9000 are 110.00 and 90.00.
    key.decimals = 2;
    key.tick = 5;
    key.hasLimits = true;
    key.up = 11000;
    key.down = 9000;
    md.fitPrice = 123.45;
    // A current price of 0.0 means none yet, and the fit price is returned as it is, even at
    // 123.45 with a limit of 110. Spreads have no such price: they step from 0 to 0.05 and are
    // then raised to 90. Zero steps still puts a price on a tick, so 100.02 becomes 100.
    struct Case { NX_DEAL deal; double current; int steps; double out; } cases[] = {
        {NX_DEAL_STOCK, 100.0, 1, 100.05}, {NX_DEAL_STOCK, 100.0, -2, 99.90}, {NX_DEAL_STOCK, 100.02, 0, 100.0},
        {NX_DEAL_STOCK, 110.0, 1, 110.0},   // limit up stays
        {NX_DEAL_STOCK, 90.0, -1, 90.0},
        {NX_DEAL_STOCK, 0.0, 1, 123.45},    // the fit price, unclamped
        {NX_DEAL_FUTURE, 0.0, 1, 123.45}, {NX_DEAL_OPTION, 109.99, 3, 110.0}, {NX_DEAL_EMERGE, 0.0, 0, 123.45},
        {NX_DEAL_FUTURE_M, 0.0, 1, 90.0},   // no fit price for spreads: one tick up, raised to the limit
        // From outside the limits either way lands on the nearer limit, however far
        // outside: 99999999 is beyond what the key's integers hold.
        {NX_DEAL_STOCK, 99999999.0, 1, 110.0}, {NX_DEAL_STOCK, 99999999.0, -1, 110.0},
        {NX_DEAL_STOCK, 200.0, -1, 110.0},     {NX_DEAL_STOCK, 50.0, 1, 90.0},
        {NX_DEAL_FUTURE, 99999999.0, 1, 110.0}, {NX_DEAL_FUTURE, -99999999.0, 1, 90.0},
    };
    for (const auto& c : cases) {
        CSelEditParam q = Ask(key.key(), 0, c.current, c.steps);
        // Compared with a tolerance, since prices such as 100.05 have no exact binary form.
        EXPECT_NEAR(GetTableValue(c.deal, &q), c.out, 1e-9) << c.deal << " " << c.current << " " << c.steps;
    }
    // Emerging-board prices are not clamped; stock limits of -1 do not apply.
    CSelEditParam q = Ask(key.key(), 0, 110.0, 1);
    EXPECT_NEAR(GetTableValue(NX_DEAL_EMERGE, &q), 110.05, 1e-9);
    // For stocks, -1 marks the limit as absent. For futures it is a price like any other: -1 with
    // 2 decimals is -0.01, and the result is held down to it.
    key.up = -1;
    EXPECT_NEAR(GetTableValue(NX_DEAL_STOCK, &q), 110.05, 1e-9);
    EXPECT_NEAR(GetTableValue(NX_DEAL_FUTURE, &q), -0.01, 1e-9);
}

TEST_F(SpinTable, SpreadAndCombinationPrices)
{
    key.decimals = 0;
    key.tick = 5;
    key.hasLimits = true;
    key.up = COrderMarketData::NO_VALUE;  // no upper limit known
    key.down = -100;
    // Negative prices are put on the tick below before stepping: -3 goes to -5, and one tick down
    // from there is -10. Cutting towards zero would start from 0 and end at -5.
    CSelEditParam q = Ask(key.key(), 0, -3, -1);
    EXPECT_EQ(GetTableValue(NX_DEAL_FUTURE_M, &q), -10);
    q = Ask(key.key(), 0, -100, -1);
    EXPECT_EQ(GetTableValue(NX_DEAL_FUTURE_M, &q), -100);
    q = Ask(key.key(), 0, 5000, 2);
    EXPECT_EQ(GetTableValue(NX_DEAL_FUTURE_M, &q), 5010);
    // A combination moves in steps of 1 whatever the key's tick is, so 3.5 less two steps is 1.5.
    // It is not put on a tick either: with no steps, 3.5 stays.
    q = Ask(key.key(), 0, 3.5, -2);
    EXPECT_EQ(GetTableValue(NX_DEAL_OPTION_M, &q), 1.5);
    q = Ask(key.key(), 0, 3.5, 0);
    EXPECT_EQ(GetTableValue(NX_DEAL_OPTION_M, &q), 3.5);
}

TEST_F(SpinTable, LowerSpreadPrice)
{
    key.tick = 5;
    // Gives the next tick strictly below the price: 10 gives 5, and -5 gives -10. A price between
    // ticks goes down to the nearest one, 12 to 10. Without a key the answer is 0, which cannot be
    // told from a real price of 0.
    EXPECT_EQ(FindLowerSpreadPrice(10, key.key()), 5);
    EXPECT_EQ(FindLowerSpreadPrice(-5, key.key()), -10);
    EXPECT_EQ(FindLowerSpreadPrice(10, nullptr), 0);
    // Inside a bounded band the answer still depends on the price.
    key.bandLow = 0;
    key.bandHigh = 1000;
    EXPECT_EQ(FindLowerSpreadPrice(10, key.key()), 5);
    EXPECT_EQ(FindLowerSpreadPrice(12, key.key()), 10);
    EXPECT_EQ(FindLowerSpreadPrice(500, key.key()), 495);
}

TEST_F(SpinTable, ProductFlagAndLargestQuantity)
{
    EXPECT_EQ(CheckProdInfoFlagS(NX_DEAL_FUTURE, nullptr), 0);
    key.texts[184] = "TXO";
    // Nine columns end at index 8, so column 9, which options read, does not exist. The row names
    // the right product and still has to be skipped, and the search has to go on to the longer row
    // added below.
    std::vector<CString> shortRow(9, "S");
    shortRow[0] = "TXO";
    md.info12.push_back(shortRow);  // too few columns: passed over
    EXPECT_EQ(CheckProdInfoFlagS(NX_DEAL_OPTION, key.key()), 0);
    std::vector<CString> row(10, "");
    row[0] = "TXO";
    row[9] = "S";
    md.info12.push_back(row);
    EXPECT_EQ(CheckProdInfoFlagS(NX_DEAL_OPTION, key.key()), 1);
    EXPECT_EQ(CheckProdInfoFlagS(NX_DEAL_OPTION_M, key.key()), 1);
    EXPECT_EQ(CheckProdInfoFlagS(NX_DEAL_FUTURE, key.key()), 0);
    EXPECT_EQ(CheckProdInfoFlagS(NX_DEAL_STOCK, key.key()), 0);

    // No row matches these symbols, so the fixed caps apply. A stock has none, and 0 says so.
    EXPECT_EQ(GetFutOptMaxVol("TXF05.TF", NX_DEAL_FUTURE), 100);
    EXPECT_EQ(GetFutOptMaxVol("TXF05-06.TF", NX_DEAL_FUTURE_M), 100);
    EXPECT_EQ(GetFutOptMaxVol("TXO05.TF", NX_DEAL_OPTION), 200);
    EXPECT_EQ(GetFutOptMaxVol("2330.TW", NX_DEAL_STOCK), 0);
    // A number in column 12 replaces the fixed cap, here 300 instead of 100. This function gets a
    // symbol and no key, so the product name comes from the market's field 184, again matched
    // regardless of case.
    std::vector<CString> maxRow(13, "");
    maxRow[0] = "MTX";
    maxRow[12] = "300";
    md.info12.push_back(maxRow);
    md.SetStatic("MTX05.TF", 184, "mtx");
    EXPECT_EQ(GetFutOptMaxVol("MTX05.TF", NX_DEAL_FUTURE), 300);
}

}  // namespace

#include "common/TradeUtility.h"
#include "order/Order.h"

TEST(PriceRule, MarketWhenConnectedWithoutAPrice)
{
    // Starts at 9 to show that a call without an order still writes 0. The return value tells the
    // two situations apart: 0 for a null order, 1 otherwise.
    DWORD out = 9;
    EXPECT_EQ(CTradeUtility::GetPriceRuleOpt(nullptr, 2, out), 0);
    EXPECT_EQ(out, 0u);
    COrder o;
    o.eType = NX_DEAL_STOCK;
    // A zero price gives 1 in states 2 and 3, but not in state 1 and not for spreads or
    // combinations. The smallest 32-bit integer stands for no price: the call sets the order's
    // price to 0, yet the rule stays 0.
    struct Case { NX_DEAL deal; double price; int state; DWORD out; double after; } cases[] = {
        {NX_DEAL_STOCK, 0.0, 2, 1, 0.0}, {NX_DEAL_STOCK, 0.0, 3, 1, 0.0}, {NX_DEAL_STOCK, 0.0, 1, 0, 0.0},
        {NX_DEAL_STOCK, 10.0, 2, 0, 10.0}, {NX_DEAL_FUTURE_M, 0.0, 2, 0, 0.0}, {NX_DEAL_OPTION_M, 0.0, 3, 0, 0.0},
        {NX_DEAL_FUTURE, -2147483648.0, 2, 0, 0.0},
    };
    for (const auto& c : cases) {
        o.eType = c.deal;
        // Set again for each case, because the call can change the price in the order it is given.
        o.fPrice = c.price;
        EXPECT_EQ(CTradeUtility::GetPriceRuleOpt(&o, c.state, out), 1);
        EXPECT_EQ(out, c.out) << c.deal << " " << c.price;
        EXPECT_EQ(o.fPrice, c.after);
    }
}
