// Order checks: every refusal of the order-check table and its message.
#include "FakeMarket.h"
#include "order/Order.h"

#include <gtest/gtest.h>

namespace {

// Each TEST_F gets a fresh fixture, so a test may change ticks, limits, lots and product rows
// without disturbing the next. The checks draw on two sources: the key passed in (decimals, tick,
// limits) and the FakeMarket tables found by symbol (lots, product rows, keys), which are never
// passed to the order. The helpers fill in what a plain buy needs; a test then spoils one field,
// calls IsValidOrder or IsValid with a key or nullptr, and compares the single code that comes
// back. The last tests turn such codes into messages.
class OrderCheck : public ::testing::Test
{
protected:
    // Limits are whole price units: the price times ten to the power of decimals. With two
    // decimals 11000 is 110.00; with none 18000 is 18000. Fields 10 and 11 are the upper and lower
    // limit, 853 and 854 the pair for intraday odd lots.
    OrderCheck()
    {
        md.tradeLot["2330.TW"] = 1000;
        stock.decimals = 2;
        stock.fields = {{10, 11000}, {11, 9000}, {853, 11000}, {854, 9000}};  // 90.00 .. 110.00
        fut.decimals = 0;
        fut.fields = {{10, 18000}, {11, 15000}};
        // Text 184 is the product code that is matched with the first column of the rows FlagS
        // adds.
        fut.texts[184] = "TXF";
        opt.texts[184] = "TXO";
        // The map holds addresses of fixture members, so these entries must not be used after the
        // fixture is gone.
        md.keysById["TXF05.TF"] = &fut;
        md.keysById["TXO05.TF"] = &opt;
    }

    COrder Order(NX_DEAL deal, NX_TT tt, int vol, double price, const char* id = "2330.TW")
    {
        COrder o;
        o.eType = deal;
        o.eTT = tt;
        o.eBS = NX_BS_BUY;
        o.nVol = vol;
        o.fPrice = price;
        o.ePT = NX_PT_LIMIT;
        o.strProdID = id;
        // The name must not be empty: without it the check stops at ORDER_ERR_SYMBOL before it
        // reaches the price.
        o.strProdName = "name";
        return o;
    }
    // Overseas quantities are doubles in dVol, so nVol stays 0 here. nDP is the number of price
    // decimals the order accepts.
    COrder Overseas(double vol, double price)
    {
        COrder o = Order(NX_DEAL_HK, NX_TT_HK, 0, price, "0700.HK");
        o.dVol = vol;
        o.nDP = 2;
        return o;
    }
    // Adds a product row with an "s" in one column. The tests use column 10 for futures and 9 for
    // options; col must be 1 to 12, as 0 would overwrite the product code.
    void FlagS(const char* product, size_t col)
    {
        std::vector<CString> row(13, "");
        row[0] = product;
        row[col] = "s";
        md.info12.push_back(row);
    }

    FakeMarket md;
    FakeKey stock, fut, opt, leg1, leg2, hk, emg;
};

TEST_F(OrderCheck, QuantitySideAndNameComeFirst)
{
    COrder o = Order(NX_DEAL_STOCK, NX_TT_STOCK, 0, 100.0);
    EXPECT_EQ(o.IsValidOrder(stock.key(), nullptr), ORDER_ERR_VOL_ZERO);
    // The price is ten times the reference and the side is missing as well; getting ORDER_ERR_BS
    // shows that the side is tested before the price.
    o = Order(NX_DEAL_STOCK, NX_TT_STOCK, 2000, 1000.0);  // also far beyond the limits
    o.eBS = NX_BS_NONE;
    EXPECT_EQ(o.IsValidOrder(stock.key(), nullptr), ORDER_ERR_BS);
    o = Order(NX_DEAL_STOCK, NX_TT_STOCK, 2000, 100.0);
    // strProdID is still set, so the symbol error comes from the empty name alone.
    o.strProdName.Empty();
    EXPECT_EQ(o.IsValidOrder(stock.key(), nullptr), ORDER_ERR_SYMBOL);
    EXPECT_EQ(Overseas(0, 10).IsValidOrder(nullptr, nullptr), ORDER_ERR_VOL_ZERO);
    // An undefined deal type has no checks; the price-change road names it.
    o = Order(NX_DEAL(7), NX_TT_STOCK, 1, 1.0);
    EXPECT_EQ(o.IsValid(nullptr, nullptr, AUTH_CHANGE_PRICE), ORDER_ERR_DEALTYPE);
}

// Pairs the largest accepted quantity with the first refused one. A stock with a lot of 1000 may
// reach 499 lots, 499 * 1000 = 499000 shares; an intraday odd lot must stay below one lot, so 999.
// No lot is set for 6488.TE in this test and its cap is 499, while EmergingBoardLots gives it 1000
// and 2000 passes.
TEST_F(OrderCheck, LargestQuantityPerOrder)
{
    struct Case { NX_DEAL deal; NX_TT tt; int vol; const char* id; ORDER_CHECK_ERROR r; } cases[] = {
        {NX_DEAL_STOCK, NX_TT_STOCK, 499000, "2330.TW", ORDER_VALID},
        {NX_DEAL_STOCK, NX_TT_STOCK, 500000, "2330.TW", ORDER_ERR_VOL_MAX},
        {NX_DEAL_STOCK, NX_TT_ODD_INTRADAY, 999, "2330.TW", ORDER_VALID},
        {NX_DEAL_STOCK, NX_TT_ODD_INTRADAY, 1000, "2330.TW", ORDER_ERR_VOL_MAX},
        {NX_DEAL_STOCK, NX_TT_ODD, 1000, "0000.TW", ORDER_ERR_VOL_MAX},  // unknown lot: 999
        {NX_DEAL_FUTURE, NX_TT_FUTURE, 100, "TXF05.TF", ORDER_VALID},
        {NX_DEAL_FUTURE, NX_TT_FUTURE, 101, "TXF05.TF", ORDER_ERR_VOL_MAX},
        {NX_DEAL_FUTURE_M, NX_TT_FUTURE_M, 101, "TXF05.TF", ORDER_ERR_VOL_MAX},
        {NX_DEAL_OPTION, NX_TT_OPTION, 200, "TXO05.TF", ORDER_VALID},
        {NX_DEAL_OPTION, NX_TT_OPTION, 201, "TXO05.TF", ORDER_ERR_VOL_MAX},
        {NX_DEAL_EMERGE, NX_TT_EMERGE, 499, "6488.TE", ORDER_VALID},
        {NX_DEAL_EMERGE, NX_TT_EMERGE, 500, "6488.TE", ORDER_ERR_VOL_MAX},
    };
    for (const auto& c : cases) {
        COrder o = Order(c.deal, c.tt, c.vol, 0, c.id);
        // A market order may carry price 0, so only the quantity can decide the result.
        o.ePT = NX_PT_MARKET;
        if (c.deal == NX_DEAL_EMERGE) o.eETT = NX_ETT_0;
        // Stock and emerging-board cases are sent with nullptr below, so their cap has to come
        // from the lot table by symbol and not from a key.
        CStockKey* key = c.deal == NX_DEAL_OPTION ? opt.key() : fut.key();
        EXPECT_EQ(o.IsValidOrder(c.deal == NX_DEAL_STOCK || c.deal == NX_DEAL_EMERGE ? nullptr : key, nullptr), c.r)
            << c.deal << " " << c.vol;
    }
    COrder odd = Order(NX_DEAL_EMERGE, NX_TT_EMERGE, 1000, 10, "6488.TE");
    odd.eETT = NX_ETT_1;  // counted in shares: at most 999
    EXPECT_EQ(odd.IsValidOrder(nullptr, nullptr), ORDER_ERR_VOL_MAX);
}

TEST_F(OrderCheck, FlaggedProductsGoTo499)
{
    FlagS("TXF", 10);
    FlagS("TXO", 9);
    // 16000 lies within 15000 to 18000, which leaves the quantity as the only possible refusal.
    // Without the row the cap would be 100.
    COrder f = Order(NX_DEAL_FUTURE, NX_TT_FUTURE, 499, 16000, "TXF05.TF");
    EXPECT_EQ(f.IsValidOrder(fut.key(), nullptr), ORDER_VALID);
    f.nVol = 500;
    EXPECT_EQ(f.IsValidOrder(fut.key(), nullptr), ORDER_ERR_VOL_MAX);
    COrder o = Order(NX_DEAL_OPTION, NX_TT_OPTION, 499, 0, "TXO05.TF");
    o.ePT = NX_PT_MARKET;
    EXPECT_EQ(o.IsValidOrder(opt.key(), nullptr), ORDER_VALID);
    // Without a key the row is not applied and the plain option cap of 200 comes back, although
    // the same order passed with 499 a line earlier.
    EXPECT_EQ(o.GetMaxVol(nullptr), 200);
}

TEST_F(OrderCheck, StockPriceSteps)
{
    struct Case { double price; LONG tick; DWORD oft; ORDER_CHECK_ERROR r; } cases[] = {
        {100.12, 1, 16, ORDER_VALID},
        {100.123, 1, 16, ORDER_ERR_PRICE_STEP},   // not a whole number of price units
        {100.12, 5, 16, ORDER_ERR_PRICE_STEP},    // off the tick grid
        {100.15, 5, 16, ORDER_VALID},
        {0.0, 1, 16, ORDER_ERR_PRICE_ZERO},
        {110.05, 5, 16, ORDER_ERR_PRICE_LIMIT},
        {89.95, 5, 16, ORDER_ERR_PRICE_LIMIT},
        {110.05, 5, 16 | 2, ORDER_VALID},         // a pre-order skips the limits
        {110.07, 5, 16 | 2, ORDER_ERR_PRICE_STEP},  // but not the steps
    };
    for (const auto& c : cases) {
        stock.tick = c.tick;
        COrder o = Order(NX_DEAL_STOCK, NX_TT_STOCK, 2000, c.price);
        // 16 is the value a new order has; adding bit 2 marks the pre-order.
        o.dwOFT = c.oft;
        EXPECT_EQ(o.IsValidOrder(stock.key(), nullptr), c.r) << c.price << " tick " << c.tick;
    }
    // Odd lots use their own limits; no limits at all pass any price.
    COrder odd = Order(NX_DEAL_STOCK, NX_TT_ODD_INTRADAY, 10, 120.0);
    // 120.00 is 12000 units, above the 11000 in field 853.
    EXPECT_EQ(odd.IsValidOrder(stock.key(), nullptr), ORDER_ERR_PRICE_LIMIT);
    // Field 10 still holds 11000, so passing now shows that odd lots do not fall back on the
    // board-lot limits.
    stock.fields[853] = 0;
    EXPECT_EQ(odd.IsValidOrder(stock.key(), nullptr), ORDER_VALID);
    stock.fields = {};
    // With two decimals 10.123 is not a whole number of units, yet it passes: for stocks the step
    // is not tested either when the key has no limits.
    COrder any = Order(NX_DEAL_STOCK, NX_TT_STOCK, 1000, 10.123);
    EXPECT_EQ(any.IsValidOrder(stock.key(), nullptr), ORDER_VALID);
    EXPECT_EQ(any.IsValidOrder(nullptr, nullptr), ORDER_VALID);
}

// The current price is valid in each order and only UserPrice is out of range, so a refusal proves
// that the wished price was read. eUserPT works the same way: a wished market order skips the
// limits.
TEST_F(OrderCheck, PriceChangeChecksTheWishedPrice)
{
    COrder o = Order(NX_DEAL_STOCK, NX_TT_STOCK, 1000, 100.0);
    o.UserPrice = 120.0;
    EXPECT_EQ(o.IsValid(stock.key(), nullptr, AUTH_CHANGE_PRICE), ORDER_ERR_PRICE_LIMIT);
    COrder f = Order(NX_DEAL_FUTURE, NX_TT_FUTURE, 1, 16000, "TXF05.TF");
    f.UserPrice = 19000;
    EXPECT_EQ(f.IsValid(fut.key(), nullptr, AUTH_REPLACE_PRICE), ORDER_ERR_PRICE_LIMIT);
    f.eUserPT = NX_PT_MARKET;
    EXPECT_EQ(f.IsValid(fut.key(), nullptr, AUTH_CHANGE_PRICE), ORDER_VALID);
    // Quantity changes of listed stocks need no test at all.
    COrder empty;
    // This order has no quantity, side or name and would fail as a new order.
    empty.eType = NX_DEAL_STOCK;
    EXPECT_EQ(empty.IsValid(nullptr, nullptr, AUTH_CHANGE_VOL), ORDER_VALID);
    // An overseas change to 0 reports the minimum quantity, whereas a new overseas order with 0
    // reports ORDER_ERR_VOL_ZERO.
    EXPECT_EQ(Overseas(0, 10).IsValid(nullptr, nullptr, AUTH_MODIFY), ORDER_ERR_VOL_MIN);
    EXPECT_EQ(Overseas(0, 10).IsValidCancelOrder(nullptr, nullptr), ORDER_ERR_VOL_MIN);
    EXPECT_EQ(empty.IsValidModifyOrder(nullptr, nullptr), ORDER_VALID);
}

TEST_F(OrderCheck, FuturesAndOptionsPrices)
{
    COrder f = Order(NX_DEAL_FUTURE, NX_TT_FUTURE, 1, 16001, "TXF05.TF");
    fut.tick = 1;
    EXPECT_EQ(f.IsValidOrder(fut.key(), nullptr), ORDER_VALID);
    // One below the lower limit of 15000, and on the grid of 1, so only the limit can refuse it.
    f.fPrice = 14999;
    EXPECT_EQ(f.IsValidOrder(fut.key(), nullptr), ORDER_ERR_PRICE_LIMIT);
    f.eTT = NX_TT_OPTION;  // the futures rule applies to futures trade types only
    EXPECT_EQ(f.IsValidOrder(fut.key(), nullptr), ORDER_VALID);
    // One decimal and a tick of 5 make a step of 0.5: 12.3 is 123 units and is refused, 12.5 is
    // 125 and passes. The limits become 500.0 and 0.1.
    opt.decimals = 1;
    opt.tick = 5;
    opt.fields = {{10, 5000}, {11, 1}};
    COrder o = Order(NX_DEAL_OPTION, NX_TT_OPTION, 1, 12.3, "TXO05.TF");
    EXPECT_EQ(o.IsValidOrder(opt.key(), nullptr), ORDER_ERR_PRICE_STEP);
    o.fPrice = 12.5;
    EXPECT_EQ(o.IsValidOrder(opt.key(), nullptr), ORDER_VALID);
}

// A spread is a price difference, so its lower limit is negative and zero is a valid price, unlike
// the stock check, where 0 gives ORDER_ERR_PRICE_ZERO.
TEST_F(OrderCheck, FuturesSpreadsAllowNegativePrices)
{
    FakeKey spread;
    spread.decimals = 0;
    spread.fields = {{10, 300}, {11, -300}};
    COrder s = Order(NX_DEAL_FUTURE_M, NX_TT_FUTURE_M, 1, -25, "TXF05-06.TF");
    EXPECT_EQ(s.IsValidOrder(spread.key(), nullptr), ORDER_VALID);
    s.fPrice = -301;
    EXPECT_EQ(s.IsValidOrder(spread.key(), nullptr), ORDER_ERR_PRICE_LIMIT);
    spread.tick = 5;
    // -26 is inside the limits but no multiple of 5.
    s.fPrice = -26;
    EXPECT_EQ(s.IsValidOrder(spread.key(), nullptr), ORDER_ERR_PRICE_STEP);
    s.fPrice = 0;  // a zero spread price is a price
    EXPECT_EQ(s.IsValidOrder(spread.key(), nullptr), ORDER_VALID);
    EXPECT_EQ(s.IsValidPriceFutMulti(nullptr, 3.3), ORDER_VALID);
    // Limits the data does not give (0, or no value) do not refuse a price.
    spread.tick = 1;
    s.fPrice = -25;
    // Taken literally, each lower limit of 0 or 10 would refuse -25. The last pair shows that a
    // missing upper limit also switches off the lower one. The cast is needed because 0x80000000
    // is unsigned and would not fit a LONG in braces.
    for (auto limits : {std::pair<LONG, LONG>{0, 0}, {300, 0}, {0, -300}, {static_cast<LONG>(0x80000000), 10}}) {
        spread.fields = {{10, limits.first}, {11, limits.second}};
        EXPECT_EQ(s.IsValidOrder(spread.key(), nullptr), ORDER_VALID) << limits.first << " " << limits.second;
    }
}

// Two legs give one price range, worked out from their limit texts and the two sides in
// varData.dsOptM. A price outside this range is reported as ORDER_ERR_PRICE_STEP, not as
// ORDER_ERR_PRICE_LIMIT.
TEST_F(OrderCheck, OptionCombinations)
{
    leg1.decimals = 1;
    leg1.spreadTick = 5;
    leg1.spreadDecimals = 1;
    // Copied before the texts are set, so the legs share decimals and spread step but get limits
    // of their own.
    leg2 = leg1;
    leg1.texts = {{10, "50.0"}, {11, "1.0"}};
    leg2.texts = {{10, "80.0"}, {11, "2.0"}};
    COrder o = Order(NX_DEAL_OPTION_M, NX_TT_OPTION_M, 1, 12.5, "TXO");
    o.varData.dsOptM.eBS1 = 'B';
    o.varData.dsOptM.eBS2 = 'S';
    EXPECT_EQ(o.IsValidOrder(leg1.key(), leg2.key()), ORDER_VALID);
    o.fPrice = 12.3;  // not on the 0.5 step
    EXPECT_EQ(o.IsValidOrder(leg1.key(), leg2.key()), ORDER_ERR_PRICE_STEP);
    // Opposite sides: from 2.0 - 50.0 to 80.0 - 1.0.
    o.fPrice = 79.5;
    EXPECT_EQ(o.IsValidOrder(leg1.key(), leg2.key()), ORDER_ERR_PRICE_STEP);
    // The lower end itself, 2.0 - 50.0 = -48.0, is accepted.
    o.fPrice = -48.0;
    EXPECT_EQ(o.IsValidOrder(leg1.key(), leg2.key()), ORDER_VALID);
    // Bit 2 lifts the range here too, so the 79.5 refused above now passes.
    o.dwOFT |= 2;
    o.fPrice = 79.5;
    EXPECT_EQ(o.IsValidOrder(leg1.key(), leg2.key()), ORDER_VALID);
    // Same side: from 1.0 + 2.0 to 50.0 + 80.0; a price must be given.
    o.dwOFT = 16;
    o.varData.dsOptM.eBS2 = 'B';
    // On the 0.5 step but below the lowest sum, 1.0 + 2.0 = 3.0.
    o.fPrice = 2.5;
    EXPECT_EQ(o.IsValidOrder(leg1.key(), leg2.key()), ORDER_ERR_PRICE_STEP);
    o.fPrice = 0;
    EXPECT_EQ(o.IsValidPriceSpread(leg1.key(), leg2.key()), ORDER_ERR_PRICE_STEP);
    // Unreadable limits pass.
    leg2.texts[10] = "--";
    // Above the highest sum of 130.0, so it passes only because one upper limit cannot be read.
    o.fPrice = 200;
    EXPECT_EQ(o.IsValidOrder(leg1.key(), leg2.key()), ORDER_VALID);
    // The finer leg's step decides.
    leg2.spreadTick = 1;
    leg2.spreadDecimals = 2;
    leg2.decimals = 2;
    // A multiple of 0.01, the second leg's step, but not of the first leg's 0.5.
    o.fPrice = 12.31;
    EXPECT_EQ(o.IsValidPriceSpread(leg1.key(), leg2.key()), ORDER_VALID);
    EXPECT_EQ(o.IsValidOrder(nullptr, leg2.key()), ORDER_VALID);
}

// An overseas quantity must reach one lot and, unless minOnly is set, be a multiple of it. With a
// lot of 100, 150 fails as a multiple or passes with minOnly, while 50 is below the minimum either
// way.
TEST_F(OrderCheck, OverseasLotsAndPrices)
{
    md.prodLot["0700.HK"] = 100;
    hk.lot = 100;
    hk.decimals = 2;
    hk.tick = 5;
    struct Case { double vol; int minOnly; ORDER_CHECK_ERROR r; } cases[] = {
        {150, 0, ORDER_ERR_VOL_MULTIPLE}, {150, 1, ORDER_VALID}, {50, 0, ORDER_ERR_VOL_MIN},
        {50, 1, ORDER_ERR_VOL_MIN}, {200, 0, ORDER_VALID},
    };
    for (const auto& c : cases) {
        hk.minOnly = c.minOnly;
        // 10.05 is 1005 units, a multiple of tick 5, so the price never decides these cases.
        COrder o = Overseas(c.vol, 10.05);
        EXPECT_EQ(o.IsValidOrder(hk.key(), nullptr), c.r) << c.vol << " " << c.minOnly;
    }
    hk.minOnly = 0;
    COrder sell = Overseas(50, 10.05);
    sell.eBS = NX_BS_SELL;
    hk.exch = 8;  // odd sells are allowed on this exchange
    EXPECT_EQ(sell.IsValidOrder(hk.key(), nullptr), ORDER_VALID);
    hk.exch = 0;
    EXPECT_EQ(sell.IsValidOrder(hk.key(), nullptr), ORDER_ERR_VOL_MIN);

    COrder o = Overseas(100, 0);
    EXPECT_EQ(o.IsValidOrder(hk.key(), nullptr), ORDER_ERR_PRICE_ZERO);
    // With order type 10 and no key a zero price passes.
    o.eOT = NX_OT(10);
    EXPECT_EQ(o.IsValidOrder(nullptr, nullptr), ORDER_VALID);
    // No key is passed, so the two allowed decimals come from the order's own nDP.
    o = Overseas(100, 10.125);  // three decimals with two allowed
    EXPECT_EQ(o.IsValidOrder(nullptr, nullptr), ORDER_ERR_PRICE_STEP);
    o = Overseas(100, 10.02);   // off the 0.05 grid of the key
    EXPECT_EQ(o.IsValidOrder(hk.key(), nullptr), ORDER_ERR_PRICE_STEP);
    // An order of the odd kind ignores the lot of 100 but may have only OddDP decimals. 1.505 has
    // three and is reported as ORDER_ERR_VOL_ZERO; 1.5 passes.
    o = Overseas(1.505, 10.05);
    o.Kind = NX_KIND_ODD;
    o.OddDP = 2;
    EXPECT_EQ(o.IsValidOrder(hk.key(), nullptr), ORDER_ERR_VOL_ZERO);
    o.dVol = 1.5;
    EXPECT_EQ(o.IsValidOrder(hk.key(), nullptr), ORDER_VALID);
}

// Only quantities above one lot must be multiples of it: 1500 fails, 500 passes. The test gives
// emg no limits and the price step is checked all the same, which differs from the stock check.
TEST_F(OrderCheck, EmergingBoardLots)
{
    md.tradeLot["6488.TE"] = 1000;  // the deal manager's answer without a converter
    emg.decimals = 2;
    struct Case { int vol; double price; NX_PT pt; CStockKey* key; ORDER_CHECK_ERROR r; } cases[] = {
        {1500, 10.0, NX_PT_LIMIT, nullptr, ORDER_ERR_VOL_MULTIPLE},
        {2000, 10.0, NX_PT_LIMIT, nullptr, ORDER_VALID},
        {500, 10.0, NX_PT_LIMIT, nullptr, ORDER_VALID},     // below one lot is allowed
        {1000, 10.123, NX_PT_LIMIT, emg.key(), ORDER_ERR_PRICE_STEP},
        {1000, 0.0, NX_PT_LIMIT, emg.key(), ORDER_ERR_PRICE_ZERO},
        {1000, 0.0, NX_PT_MARKET, emg.key(), ORDER_VALID},
    };
    for (const auto& c : cases) {
        COrder o = Order(NX_DEAL_EMERGE, NX_TT_EMERGE, c.vol, c.price, "6488.TE");
        o.eETT = NX_ETT_0;  // counted in the service's lots
        o.ePT = c.pt;
        EXPECT_EQ(o.IsValidOrder(c.key, nullptr), c.r) << c.vol << " " << c.price;
    }
    // A symbol nobody knows has lot 0: it counts as 1 and nothing divides by 0.
    COrder o = Order(NX_DEAL_EMERGE, NX_TT_EMERGE, 7, 10.0, "0000.TE");
    o.eETT = NX_ETT_1;
    EXPECT_EQ(o.IsValidOrder(nullptr, nullptr), ORDER_VALID);
    o.eETT = NX_ETT_0;
    EXPECT_EQ(o.IsValidOrder(nullptr, nullptr), ORDER_VALID);
}

// CheckVolValid answers 1 or 0, not an error code. The split setting lets 5000 odd-lot shares
// through, but it does not raise the board-lot cap of 499000.
TEST_F(OrderCheck, VolumeCheckLetsSplitOddLotsThrough)
{
    COrder o = Order(NX_DEAL_STOCK, NX_TT_ODD_INTRADAY, 5000, 100.0);
    EXPECT_EQ(o.CheckVolValid(nullptr), 0);
    md.splitOdd = 1;
    EXPECT_EQ(o.CheckVolValid(nullptr), 1);
    o.eTT = NX_TT_STOCK;
    o.nVol = 600000;
    EXPECT_EQ(o.CheckVolValid(nullptr), 0);
    o.nVol = 499000;
    EXPECT_EQ(o.CheckVolValid(nullptr), 1);
}

// The lot in a message is found by symbol; an unknown one such as 9999.HK counts as 1. TXF05.TF is
// found through keysById and its row raises the cap to 499, while TXF09.TF has no key there and
// keeps 100. Codes without a text of their own share the general message.
TEST_F(OrderCheck, Messages)
{
    md.prodLot["0700.HK"] = 100;
    FlagS("TXF", 10);
    fut.texts[184] = "TXF";
    struct Case { int code; const char* id; NX_TT tt; const char* text; } cases[] = {
        {-1, "", NX_TT_STOCK, "未定義的委託類別"},
        {-2, "", NX_TT_STOCK, "股票代碼錯誤(請確認股號或是否為半型字)"},
        {-2, "", NX_TT_EMERGE, "股票代碼錯誤(請確認股號或是否為半型字)"},
        {-2, "", NX_TT_FUTURE, "股票代碼錯誤"},
        {-3, "", NX_TT_STOCK, "數量不可為0"},
        {-4, "", NX_TT_STOCK, "委託價格檔數有誤"},
        {-5, "", NX_TT_STOCK, "價格不能為零"},
        {-6, "", NX_TT_STOCK, "未指定買賣別"},
        {-7, "", NX_TT_STOCK, "錯誤的委託"},
        {-8, "0700.HK", NX_TT_HK, "委託最小數量為100股"},
        {-9, "0700.HK", NX_TT_HK, "委託數量需為100的倍數"},
        {-9, "9999.HK", NX_TT_HK, "委託數量需為1的倍數"},
        {-10, "", NX_TT_STOCK, "委託價超過漲跌停"},
        {-11, "2330.TW", NX_TT_STOCK, "委託數量超過上限 499 張"},
        {-11, "2330.TW", NX_TT_ODD_INTRADAY, "委託數量超過上限999股"},
        {-11, "0000.TW", NX_TT_ODD, "委託數量超過上限999股"},
        {-11, "TXF05.TF", NX_TT_FUTURE, "委託數量超過上限 499 口"},
        {-11, "TXF09.TF", NX_TT_FUTURE, "委託數量超過上限 100 口"},
        {-11, "TXO05.TF", NX_TT_OPTION, "委託數量超過上限 200 口"},
        {-12, "", NX_TT_STOCK, "數量輸入錯誤"},
        {-13, "", NX_TT_STOCK, "錯誤的委託"},
        {7, "", NX_TT_STOCK, "錯誤的委託"},
    };
    md.tradeLot["2330.TW"] = 1000;
    for (const auto& c : cases)
        EXPECT_EQ(COrderUtil::OrderCheckErrorString(ORDER_CHECK_ERROR(c.code), c.id, c.tt), c.text) << c.code << " " << c.id;
    EXPECT_EQ(md.keysMade, md.keysDeleted);  // the look-up keys are released
    // Without this the equality above would also hold if no key had ever been made.
    EXPECT_GT(md.keysMade, 0);
}

// The last argument picks the emerging-board wording: 0 and 2 count lots, 1 counts shares. Column
// 12 of a product row holds a cap as a number, so 300 replaces the usual 100 for MTX.
TEST_F(OrderCheck, MessagesOfTheSecondForm)
{
    std::vector<CString> row(13, "");
    row[0] = "MTX";
    row[12] = "300";
    md.info12.push_back(row);
    // Ties the symbol to the row: the product code is looked up by symbol, as no key is passed.
    md.SetStatic("MTX05.TF", 184, "MTX");
    struct Case { const char* id; NX_TT tt; int n; const char* text; } cases[] = {
        {"6488.TE", NX_TT_EMERGE, 0, "委託數量超過上限499000張"},
        {"6488.TE", NX_TT_EMERGE, 1, "委託數量超過上限999股"},
        {"6488.TE", NX_TT_EMERGE, 2, "委託數量超過上限 499 張"},
        {"MTX05.TF", NX_TT_FUTURE, 0, "委託數量超過上限 300 口"},
        {"TXF05.TF", NX_TT_FUTURE_M, 0, "委託數量超過上限 100 口"},
        {"TXO05.TF", NX_TT_OPTION_M, 0, "委託數量超過上限 200 口"},
        {"2330.TW", NX_TT_STOCK, 0, "委託數量超過上限 499 張"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(COrderUtil::OrderCheckErrorString2(ORDER_ERR_VOL_MAX, c.id, c.tt, c.n), c.text) << c.id << " " << c.n;
    EXPECT_EQ(COrderUtil::OrderCheckErrorString2(ORDER_ERR_BS, "", NX_TT_STOCK, 0), "未指定買賣別");
}

}  // namespace
