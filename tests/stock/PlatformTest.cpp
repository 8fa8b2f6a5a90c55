// The simulated services and libraries beneath the stock manager: tick grids
// of each market, symbol records and look-ups, id merging, margins, trading
// dates and holdings.
#include "StockTestEnv.h"

#include "ridavuv/GuaranteeCalc.h"
#include "win/Clock.h"
#include "zarazeve/ZARazeve.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

TEST_F(StockTest, TickGridsOfEachMarket) {
    struct Case {
        const char* id;
        LONG price, up, down;  // scaled: one tick up and down from price
    } const cases[] = {
        {"2330.TW", 99900, 100000, 99800},    // 999 -> 1000 (tick 1), below by 1
        {"2330.TW", 100000, 100500, 99900},   // at 1000 the tick is 5
        {"2409.TW", 1000, 1005, 999},         // NT$10: 0.05 above, 0.01 below
        {"2884.TW", 5000, 5010, 4995},        // NT$50: 0.1 above, 0.05 below
        {"0050.TW", 5000, 5005, 4999},        // ETF: 0.01 below NT$50, 0.05 from it
        {"0005.HK", 20000, 20020, 19990},     // HK$20: 0.02 above, 0.01 below
        {"0700.HK", 500000, 500500, 499800},  // HK$500: 0.5 above, 0.2 below
        {"SNDL.US", 10000, 10100, 9999},      // US$1: 0.01 above, 0.0001 below
        {"TXO23000A7.TF", 100, 105, 99},      // 10 points: 0.5 above, 0.1 below
        {"TXO23000A7.TF", 5000, 5050, 4990},  // 500 points: 5 above, 1 below
        {"TXFA7.TF", 23000, 23001, 22999},    // index futures: 1 point
        {"TXFA7/B7.TF", 0, 1, -1},            // spreads go negative
    };
    for (auto& c : cases) {
        CStockKey k;
        ASSERT_TRUE(k.Setup(c.id, 0, nullptr, "", 1, true)) << c.id;
        EXPECT_EQ(k.FindUpperPrice1(c.price), c.up) << c.id << " " << c.price;
        EXPECT_EQ(k.FindLowerPrice1(c.price), c.down) << c.id << " " << c.price;
        EXPECT_EQ(k.CheckUpperPrice(c.price), c.price);
        EXPECT_EQ(k.CheckLowerPrice(c.price), c.price);
    }
    CStockKey k;
    ASSERT_TRUE(k.Setup("2330.TW", 0, nullptr, "", 1, true));
    EXPECT_EQ(k.CheckUpperPrice(100001), 100500);
    EXPECT_EQ(k.CheckLowerPrice(100499), 100000);
    LONG low = 0, high = 0;
    int band = -1;
    EXPECT_EQ(k.FindSpread1(60000, &low, &high, &band), 100);
    EXPECT_EQ(low, 50000);
    EXPECT_EQ(high, 100000);
    EXPECT_EQ(band, 4);
    CString t;
    k.GetPriceString(106500, t);
    EXPECT_EQ(t, "1065.00");
}

TEST_F(StockTest, DailyLimitsSitOnTheGrid) {
    CStockKey k;
    ASSERT_TRUE(k.Setup("2409.TW", 0, nullptr, "", 1, true));  // reference 9.87
    EXPECT_EQ(k.GetField(FLD_UP), 1085);    // 10.857 -> 10.85
    EXPECT_EQ(k.GetField(FLD_DOWN), 889);   // 8.883 -> 8.89
    ASSERT_TRUE(k.Setup("0005.HK", 0, nullptr, "", 1, true));
    EXPECT_EQ(k.GetField(FLD_UP), kStockNoValue);  // no limits in Hong Kong
}

TEST_F(StockTest, SymbolRecordsAndLookUps) {
    SymbolInfo r{};
    ASSERT_TRUE(QDGetSymbolInfo("TXO23000M7.TF", &r));
    EXPECT_STREQ(r.szText2, "TXO23000M7");  // a January put
    EXPECT_EQ(static_cast<int>(r.wSymbolType), 9);  // packed field: compare a copy
    char trade[20] = {};
    EXPECT_TRUE(QDGetTradeID("TXFA7.TF", trade));
    EXPECT_STREQ(trade, "TXFA7");
    char zk[20] = {};
    EXPECT_TRUE(QDGetZKID(1, "2330", zk));
    EXPECT_STREQ(zk, "2330.TW");
    EXPECT_FALSE(QDGetZKID(2, "2330", zk));  // not an emerging-board code
    EXPECT_TRUE(QDGetTradeSymbolInfo2("aapl.us", &r));
    EXPECT_EQ(static_cast<int>(r.wSymbolType), 16);  // packed field: compare a copy
    QDS_EXCH* ex = nullptr;
    int n = 0;
    ASSERT_TRUE(QDGetExch(&ex, &n, 1));
    EXPECT_STREQ(ex[4].szCode, "HK");
    EXPECT_EQ(ex[4].wExch, 7);
    delete[] ex;
    SymbolInfo* list = nullptr;
    ASSERT_TRUE(QDFindTradeSymbol("TW", 1, "23", &list, &n, 0));
    EXPECT_EQ(n, 2);  // 2330 and 2317
    delete[] list;
    ExtAttrRecord* a = nullptr;
    ASSERT_TRUE(QDGetExtendAttr("TXO23000A7.TF", 3, &a, &n));
    CString v;
    EXPECT_TRUE(CStockKey::ParseExtAttr(a->szText, "V4", v));
    EXPECT_EQ(v, "C");
    delete[] a;
    EXPECT_GT(QDGetServerDate(), 20261200);

    CSymbolTableMgr* t = listMgr.GetSymbolTableMgr();
    int lot = 0;
    EXPECT_TRUE(t->LookUpSymbolGetInt(186, "0700.HK", "", lot));
    EXPECT_EQ(lot, 100);
    CString id;
    EXPECT_TRUE(t->LookUpNameGetSymbolID("2330", id));
    EXPECT_EQ(id, "2330.TW");
    EXPECT_EQ(CZARazeveListMgr::GetTradeLotSize("2330.TW", 99), 1000);
    EXPECT_EQ(listMgr.GetZARazeveListCount(1), 3);
    ZAListInfo li{};
    ASSERT_TRUE(listMgr.GetZARazeveListInfo(2, &li, 1));
    EXPECT_TRUE(listMgr.IsSystemList(li.nListID, 1));
    CString ids;
    EXPECT_TRUE(listMgr.GetSymbolListIDs(1, li.nListID, ids, nullptr));
    EXPECT_EQ(ids, "2330.TW,2603.TW,2884.TW");
}

TEST_F(StockTest, MergesTwoLegsIntoOneId) {
    COptFutID m;
    CString out;
    int bs = 0;
    EXPECT_TRUE(m.MergeFuturID("TXFB7", 1, "TXFA7", 2, out, bs));
    EXPECT_EQ(out, "TXFA7/B7");
    EXPECT_EQ(bs, 1);  // buying the far month buys the spread
    EXPECT_FALSE(m.MergeFuturID("TXFA7", 1, "MXFB7", 2, out, bs));
    EXPECT_EQ(m.m_nError, 2);
    EXPECT_FALSE(m.MergeFuturID("TXFA7", 1, "TXFB7", 1, out, bs));
    EXPECT_EQ(m.m_nError, 4);
    EXPECT_TRUE(m.MergeID2("TXO23100A7", 2, "TXO23000A7", 1, 1, listMgr.GetSymbolTableMgr(), out, bs));
    EXPECT_EQ(out, "TXO23000A7:TXO23100A7");
    EXPECT_EQ(bs, 1);
    EXPECT_FALSE(m.MergeID2("TXO23000A7", 1, "", 2, 1, nullptr, out, bs));
    EXPECT_EQ(m.m_nError, 1);
}

TEST_F(StockTest, MarginsFromTheProductTable) {
    CStockKey fut, opt;
    ASSERT_TRUE(fut.Setup("TXFA7.TF", 0, nullptr, "", 1, true));
    ASSERT_TRUE(opt.Setup("TXO24000A7.TF", 0, nullptr, "", 1, true));
    // Futures and spreads: (key, day trade, quantity), the margin of the whole
    // order; a day trade posts half the initial margin.
    struct Lots {
        bool dayTrade;
        double quantity, futures, spread;
    } lots[] = {
        {false, 1, 322000, 16100},   {false, 2, 644000, 32200},   {false, 10, 3220000, 161000},
        {true, 1, 161000, 8050},     {true, 2, 322000, 16100},    {true, 10, 1610000, 80500},
        {false, 0, 0, 0},            {false, -1, -1, -1},         {true, std::nan(""), -1, -1},
    };
    for (const Lots& l : lots) {
        EXPECT_DOUBLE_EQ(CGuaranteeCalcEngine::CalcGuaranteeMoneyFutures(&fut, l.dayTrade, l.quantity), l.futures)
            << l.dayTrade << " " << l.quantity;
        EXPECT_DOUBLE_EQ(
            CGuaranteeCalcEngine::CalcGuaranteeMoneyFuturesM(&fut, "TXFA7.TF", "TXFB7.TF", l.dayTrade, l.quantity),
            l.spread)
            << l.dayTrade << " " << l.quantity;
    }
    EXPECT_LT(CGuaranteeCalcEngine::CalcGuaranteeMoneyFutures(nullptr, false, 1), 0);  // no key, no estimate
    // Options: (option, underlying, offset, side, price type, quantity, price).
    // A call 1000 points out of the money (the index at 23000): a seller posts
    // 100 x 50 + max(75000 - 50000, 38000) a contract, a buyer pays 100 x 50.
    CStockKey index;
    ASSERT_TRUE(index.Setup("TXO00.TF", 0, nullptr, "", 1, true));
    struct Case {
        int offset, side;
        double quantity, price, margin;
    } cases[] = {
        {0, 'S', 1, 100, 43000}, {0, 'S', 2, 100, 86000}, {0, 'B', 3, 100, 15000},
        {1, 'S', 1, 100, 0},  // closing
        {0, 'N', 1, 100, 0},  {0, 'S', 0, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CGuaranteeCalcEngine::CalcGuaranteeMoneyOption(&opt, &index, c.offset, c.side, 0, c.quantity,
                                                                        c.price),
                         c.margin)
            << c.offset << " " << char(c.side) << " " << c.quantity;
    // Without the underlying's price no out-of-the-money amount is taken off.
    EXPECT_DOUBLE_EQ(CGuaranteeCalcEngine::CalcGuaranteeMoneyOption(&opt, nullptr, 0, 'S', 0, 1, 100), 80000);
}

TEST_F(StockTest, SpreadsAndOddLotsAreQuotedAsTheirLegsAndBoardsImply) {
    // A calendar spread buys the far month and sells the near one: its prices
    // are the far leg's less the near leg's, bid against the near ask and
    // offered against the near bid, limited by the legs' opposite limits.
    CStockKey nearLeg, farLeg, spread;
    ASSERT_TRUE(nearLeg.Setup("TXFA7.TF", 0, nullptr, "", 1, true));
    ASSERT_TRUE(farLeg.Setup("TXFB7.TF", 0, nullptr, "", 1, true));
    ASSERT_TRUE(spread.Setup("TXFA7/B7.TF", 0, nullptr, "", 1, true));
    struct Field {
        int field, farField, nearField;
        LONG value;
    } fields[] = {
        {FLD_REF, FLD_REF, FLD_REF, 5},     {FLD_LAST, FLD_LAST, FLD_LAST, 5},
        {FLD_BID, FLD_BID1, FLD_ASK1, 3},    {FLD_ASK, FLD_ASK1, FLD_BID1, 7},
        {FLD_BID1, FLD_BID1, FLD_ASK1, 3},   {FLD_ASK1, FLD_ASK1, FLD_BID1, 7},
        {FLD_UP, FLD_UP, FLD_DOWN, 4605},    {FLD_DOWN, FLD_DOWN, FLD_UP, -4595},  // below zero
    };
    for (const Field& f : fields) {
        EXPECT_EQ(spread.GetField(f.field), farLeg.GetField(f.farField) - nearLeg.GetField(f.nearField)) << f.field;
        EXPECT_EQ(spread.GetField(f.field), f.value) << f.field;
    }
    // The odd-lot book of a stock stands at its board's best prices, the
    // second level a tick out, inside the board's limits.
    CStockKey stock;
    ASSERT_TRUE(stock.Setup("2330.TW", 0, nullptr, "", 1, true));
    struct Odd {
        int field;
        LONG value;
    } odd[] = {{226, 106000}, {227, 107000}, {827, 106000}, {837, 107000}, {828, 105500},
               {838, 107500}, {228, 106500}, {853, 116500}, {854, 95400},  {850, 106000}};
    for (const Odd& o : odd) EXPECT_EQ(stock.GetField(o.field), o.value) << o.field;
    EXPECT_EQ(stock.GetField(226), stock.GetField(FLD_BID1));
    EXPECT_EQ(stock.GetField(227), stock.GetField(FLD_ASK1));
}

TEST_F(StockTest, TradingDatesAndHoldings) {
    VXS_TDATE d{};
    clock.SetLocalTime(2027, 1, 8, 14, 0, 0);  // a Friday after the close
    ASSERT_TRUE(VXSGetTDate("SIM", 0, &d, ""));
    EXPECT_EQ(d.llTDate, vx::LocalToTime(2027, 1, 11, 0, 0, 0));  // Monday, as a time value
    EXPECT_EQ(d.llLastTDate, 20270108);   // the Friday
    char* text = nullptr;
    ASSERT_TRUE(VXSGetTSAccountHolding("SIM", "9A95-1234567", 1, &text));
    EXPECT_STREQ(text, "2330.TW,2884.TW,0050.TW");
    delete[] text;
    EXPECT_FALSE(VXSGetTSAccountHolding("SIM", "none", 1, &text));
    EXPECT_EQ(text, nullptr);
}

// TXO strikes as the exchange lists them for an index above 3,000: monthly
// series 100 apart, quarterly series 200 apart beyond 3 % of the index (23,000:
// 22,310 to 23,690) and 100 apart within it, weeklies 50 apart.
TEST_F(StockTest, OptionStrikesFollowTheExchangesGrid) {
    struct Case {
        const char* id;
        bool listed;
    } const cases[] = {
        {"TXO22300B7.TF", true},   {"TXO22300C7.TF", true},   // February, March: monthly grid
        {"TXO22300F7.TF", false},  {"TXO22200F7.TF", true},   // June: 200 apart outside the band
        {"TXO22400F7.TF", true},   {"TXO22500R7.TF", true},   // inside the band (calls and puts)
        {"TXO23600I7.TF", true},   {"TXO23700I7.TF", false},  // September: 23,700 is beyond 23,690
        {"TXO23800U7.TF", true},   {"TXO25000I7.TF", true},   {"TXO21100U7.TF", false},
        {"TX122050A7.TF", true},                              // weekly: 50 apart
    };
    for (const Case& c : cases) EXPECT_EQ(vx::qds::Find(c.id) != nullptr, c.listed) << c.id;
    // Every quarterly series beyond the band: strikes that are multiples of 200.
    int quarterly = 0;
    for (const auto& in : vx::qds::Instruments()) {
        if (in->product != "TXO" || in->symbolType != 9 || in->id == in->spotId) continue;
        const int month = in->expiry / 100 % 100;
        const int strike = std::atoi(in->tradeId.c_str() + 3);
        if ((month != 6 && month != 9) || std::abs(strike - 23000) <= 690) continue;
        ++quarterly;
        EXPECT_EQ(strike % 200, 0) << in->id;
    }
    EXPECT_GT(quarterly, 0);
}
