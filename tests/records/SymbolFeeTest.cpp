// The order seen through the instrument data (merged ids, leg data, US price
// decimals, overseas market prices, holding values) and the fit prices, fees,
// taxes and nets over fills.
#include "RecordsEnv.h"

#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "rivu/FeeSpec.h"

#include <cmath>
#include <string>

using namespace recordstest;

namespace {

// Checks COrder and COrderUtil against simulated instrument and quote data: merged ids, leg
// attributes, holding values, fit prices, and then the fees, taxes and nets computed from fills. A
// test writes quote fields, extra attributes or texts straight into the simulated instrument and
// calls the order code, which reads them back through a stock key or a symbol. The futures and
// option trees, the bar price type, the simulated-trading type and the fee and tax specifications
// outlive a single call. A test that depends on one of them therefore sets it first, and fee and
// tax specifications stay in force until the next Set call.
TEST(OrderSymbols, MergedIdsOfTwoLegOrders)
{
    COrder o;
    CString id;
    char side = 0;
    // Both legs exist here, but a plain option deal is not a combined one, so the merge is refused
    // with 105.
    EXPECT_EQ(o.MergeOptFutID(id, side, NX_DEAL_OPTION, "TXFA7.TF", 'B', "TXFB7.TF", 'S'), 105);
    EXPECT_EQ(o.MergeOptFutID(id, side, NX_DEAL_FUTURE_M, "NOPE.TF", 'B', "TXFB7.TF", 'S'), 105);
    // The failed merge still leaves the two raw ids joined in the output, so a filled id does not
    // mean success; only the return value 0 does.
    EXPECT_EQ(id, CString("NOPE.TF - TXFB7.TF"));
    CStockMgr2::arrFutures.m_nGroupType = 10;
    // The tree has to be filled before the merge, because the product name at the front of the id
    // is looked up in it.
    CStockMgr2::arrFutures.Refresh(&CStockMgr2::mapInfodata);
    ASSERT_EQ(o.MergeOptFutID(id, side, NX_DEAL_FUTURE_M, "TXFA7.TF", 'S', "TXFB7.TF", 'B'), 0);
    // The product part "TXF" becomes the futures tree's product name.
    CStrikeMonth* entry = CStockMgr2::arrFutures.LookupFromTargetID("TXF00.TF");
    ASSERT_NE(entry, nullptr);
    // Find returns the position of the match, so 0 means that the id starts with the product name.
    EXPECT_EQ(id.Find(entry->m_strProdName), 0) << id;
    EXPECT_NE(side, 0);
    // The trees are static members shared by the whole test program, so the tree is emptied and
    // its group type put back for whoever uses it next.
    CStockMgr2::arrFutures.Clean();
    CStockMgr2::arrFutures.m_nGroupType = 0;
}

// Merges the same two legs twice, once with the base attribute added to the first leg and once
// without it, and checks that the ids differ only in the product name.
TEST(OrderSymbols, MergedIdsTakeTheirProductFromTheBaseAttribute)
{
    // The first leg's attribute (V7 of an option strategy, V5 of a futures
    // spread) names the product whose tree entry renames the merged id.
    struct Row {
        NX_DEAL deal;
        const char *leg1, *leg2;
        int kind;
        const char *attr, *base;
        CFutOptSymbolArray* tree;
        int groupType;
    } rows[] = {
        {NX_DEAL_OPTION_M, "TXO23000A7.TF", "TXO23100A7.TF", 3, "V7", "TX1", &CStockMgr2::arrOption, 5},
        {NX_DEAL_FUTURE_M, "TXFA7.TF", "TXFB7.TF", 2, "V5", "MXF", &CStockMgr2::arrFutures, 10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.attr);
        r.tree->m_nGroupType = r.groupType;
        r.tree->Refresh(&CStockMgr2::mapInfodata);
        vx::qds::Instrument* leg = vx::qds::FindMutable(r.leg1);
        ASSERT_NE(leg, nullptr);
        const std::string saved = leg->ext[r.kind];
        // The next line cuts two characters off the end, and the subtraction would wrap around on
        // a shorter text.
        ASSERT_GE(saved.size(), 2u);
        // Takes off the closing "/>", adds the attribute and closes the element again, so that a
        // text ending in ' X="1"/>' ends in ' X="1" V7="TX1"/>'.
        leg->ext[r.kind] = saved.substr(0, saved.size() - 2) + " " + r.attr + "=\"" + r.base + "\"/>";

        COrder o;
        CString id, plain;
        char side = 0;
        ASSERT_EQ(o.MergeOptFutID(id, side, r.deal, r.leg1, 'B', r.leg2, 'S'), 0);
        // The original text must be back before the second merge, which is the one expected to use
        // the leg's own product.
        leg->ext[r.kind] = saved;
        ASSERT_EQ(o.MergeOptFutID(plain, side, r.deal, r.leg1, 'B', r.leg2, 'S'), 0);

        CStrikeMonth* base = r.tree->LookupFromTargetID(CString(r.base) + "00.TF");
        CStrikeMonth* own = r.tree->LookupFromTargetID(CString(CString(r.leg1).Left(3)) + "00.TF");
        ASSERT_NE(base, nullptr);
        ASSERT_NE(own, nullptr);
        // With equal names the renaming could not be seen and the comparison below would prove
        // nothing.
        ASSERT_NE(base->m_strProdName, own->m_strProdName);
        // Every occurrence of the product part is renamed, with the base's name
        // when the attribute is there and the leg's own product's without it.
        CString want = plain;
        want.Replace(own->m_strProdName, base->m_strProdName);
        EXPECT_EQ(id, want);
        EXPECT_EQ(plain.Find(own->m_strProdName), 0) << plain;
        if (r.deal == NX_DEAL_OPTION_M) {
            // Searching from position 1 skips the name at the front: an option strategy's id holds
            // the product name a second time, so a merge that renamed just the first one would
            // fail above.
            EXPECT_GT(plain.Find(own->m_strProdName, 1), 0) << plain;
        }
        r.tree->Clean();
        r.tree->m_nGroupType = 0;
    }
}

TEST(OrderSymbols, LinkedTradeDataOfTheLegs)
{
    COrder o;
    o.eType = NX_DEAL_OPTION_M;
    o.strProdID = "TXO23000A7.TF";
    o.strProdID2 = "TXO23100A7.TF";
    // Fills mapExtAttr with the attributes of both legs, the key's last digit telling the leg:
    // Price1 is 23000 from the first symbol and Price2 is 23100 from the second.
    ASSERT_NE(o.GetLinkTradeData(), 0);
    EXPECT_EQ(o.mapExtAttr["YM1"], CString("20271"));
    EXPECT_EQ(o.mapExtAttr["CP1"], CString("C"));
    EXPECT_EQ(o.mapExtAttr["Price1"], CString("23000"));
    EXPECT_EQ(o.mapExtAttr["Price2"], CString("23100"));
    COrder f;
    f.strProdID = "TXFA7.TF";
    ASSERT_NE(f.GetLinkTradeData(), 0);
    EXPECT_EQ(f.mapExtAttr["YM1"], CString("20271"));
    // Asks with count because operator[] on a standard map would insert the missing key. An order
    // with one leg gets no entries for a second.
    EXPECT_EQ(f.mapExtAttr.count("YM2"), 0u);
    f.strProdID2 = "NOPE.TF";
    // One unknown leg fails the whole call, although the first leg still resolves.
    EXPECT_EQ(f.GetLinkTradeData(), 0);
    // A bare code gets the market suffix of the instrument found for it, and a code that is not
    // found comes back unchanged.
    EXPECT_EQ(f.ConvertZKID("2330"), CString("2330.TW"));
    EXPECT_EQ(f.ConvertZKID("NOPE"), CString("NOPE"));
}

TEST(OrderSymbols, USPriceDecimals)
{
    // US prices may have two decimals from 1 upwards and four below 1: 12.345 and 0.12345 are
    // flagged, 12.34 and 0.1234 are not. The Hong Kong row shows that 12.345 passes outside the US
    // market.
    struct Row {
        NX_TT tt;
        double price;
        int flagged;
    } rows[] = {{kUSTT, 12.345, 1}, {kUSTT, 12.34, 0}, {kUSTT, 0.1234, 0}, {kUSTT, 0.12345, 1},
                {kUSTT, 1.0, 0}, {NX_TT_HK, 12.345, 0}};
    for (const Row& r : rows) {
        COrder o;
        // Both markets share this deal type, so the rows are told apart by eTT alone.
        o.eType = NX_DEAL_HK;
        o.eTT = r.tt;
        o.fPrice = r.price;
        EXPECT_EQ(o.CheckHKUSPriceDPERRORStatus(), r.flagged) << r.price;
        EXPECT_EQ(o.CheckHKUSStatus(), r.tt == kUSTT ? 1 : 0);
    }
}

TEST(OrderSymbols, MarketPriceOfAnOverseasOrder)
{
    CStockKey* key = PoolKey("0700.HK");
    ASSERT_NE(key, nullptr);
    // The smallest 32-bit integer marks a quote field that has no value, as distinct from a price
    // of 0.
    const int32_t none = static_cast<int32_t>(0x80000000);
    COrder o;
    double price = 0;
    vx::qds::SetQuoteField("0700.HK", 27, 515000);
    key->PassiveUpdate();
    ASSERT_EQ(o.CalcPricePT4HK(key, price, 1), 1);
    // Quotes of this symbol are integers in thousandths, so 515000 is 515.0.
    EXPECT_DOUBLE_EQ(price, 515.0);
    vx::qds::SetQuoteField("0700.HK", 27, none);
    vx::qds::SetQuoteField("0700.HK", 50, 0);
    vx::qds::SetQuoteField("0700.HK", 17, 514000);
    key->PassiveUpdate();
    o.CalcPricePT4HK(key, price, 1);  // no ask: one tick above the bid
    // FindUpperPrice1 takes and returns the scaled integer, hence the division by 1000 after the
    // step and not before it.
    EXPECT_DOUBLE_EQ(price, key->FindUpperPrice1(514000) / 1000.0);
    EXPECT_GT(price, 514.0);
    // With the last argument 0 the bid itself is the price, without a tick added.
    o.CalcPricePT4HK(key, price, 0);
    EXPECT_DOUBLE_EQ(price, 514.0);
    EXPECT_EQ(o.CalcPricePT4HK(nullptr, price, 1), 0);
}

TEST(OrderSymbols, HoldingValues)
{
    COrder o;
    // Apart from slots 0 and 1, a slot holds either 0 or its own index, so a total that takes a
    // wrong slot comes out different.
    int v[20] = {1, 12345, 0, 3, 0, 5, 0, 7, 8, 0, 10, 11, 12, 0, 0, 15, 0, 17, 0, 19};
    for (int i = 0; i < 20; ++i) o.SetSlot(i, v[i]);
    double out = 0;
    o.CalcHoldPrice(2, out);
    // The bracket adds up to 21, and the first argument multiplies it: 21 * 2 = 42.
    EXPECT_DOUBLE_EQ(out, (11 - 5 + 7 + 3 + 1 - 5 + 9) * 2.0);
    o.CalcHKHoldPrice2(2, out);
    EXPECT_DOUBLE_EQ(out, 345 * 2.0);
    o.CalcHoldBrrowMoney(3, out);
    // 24 / 3 = 8 and, below, 45 / 3 = 15, the values in slots 8 and 15.
    EXPECT_DOUBLE_EQ(out, 24);
    o.CalcHoldBorrowStockValue(3, out);
    EXPECT_DOUBLE_EQ(out, 45);
    COrder h;
    h.SetSlotDouble(0, 1.5);
    h.SetSlotDouble(6, 10);
    h.SetSlotDouble(10, 0.5);
    h.CalcHKHoldPrice(2, out);
    // Slots 0 and 6 are added and slot 10 is taken off: (1.5 + 10 - 0.5) * 2 = 22.
    EXPECT_DOUBLE_EQ(out, 22);
}

TEST(OrderSymbols, OrderTypeTexts)
{
    COrder o;
    o.eOT = NX_OT_MARGIN;
    o.eBS = NX_BS_BUY;
    EXPECT_EQ(o.FormatOTString(0, 1, 0), CString("融資買進"));
    o.eOT = NX_OT_CASH;
    o.eTT = NX_TT_EMERGE;
    o.strProdID = "6741.TE";
    o.nVol = 500;
    // 500 shares are not a whole number of this symbol's lots, so the text is the odd-lot one;
    // 1000 shares below give the ordinary cash text.
    EXPECT_EQ(o.FormatOTString(1, 0, 0), CString("零股"));
    o.nVol = 1000;
    EXPECT_EQ(o.FormatOTString(1, 0, 0), CString("現股"));
    o.strProdID = "NOPE.TE";  // lot unknown: never an odd lot, no division
    o.nVol = 5;
    EXPECT_EQ(o.FormatOTString(1, 0, 0), CString("現股"));
    // The condition follows only in simulated trading.
    struct Row {
        int sim;
        NX_COND cond;
        const char* text;
    } rows[] = {{0, NX_COND_FOK, "現股買進"}, {1, NX_COND_ROD, "現股買進ROD"}, {1, NX_COND_FOK, "現股買進FOK"},
                {2, NX_COND_IOC, "現股買進IOC"}};
    o.eTT = NX_TT_STOCK;
    for (const Row& r : rows) {
        SetTradeSimType(r.sim);
        o.eCond = r.cond;
        // Simulation type 0 leaves out even a FOK condition, while types 1 and 2 append it, ROD
        // included.
        EXPECT_EQ(o.FormatOTString(0, 1, 1), CString(r.text)) << r.sim;
    }
    SetTradeSimType(0);
}

TEST(FitPrices, BarPriceTypeAndSide)
{
    CStockKey* key = PoolKey("2317.TW");
    ASSERT_NE(key, nullptr);
    vx::qds::SetQuoteField("2317.TW", 48, 21500);
    vx::qds::SetQuoteField("2317.TW", 49, 21450);
    vx::qds::SetQuoteField("2317.TW", 50, 21550);
    vx::qds::SetQuoteField("2317.TW", 6, 21400);
    // Type 0 takes field 48. Type 1 takes the order's own side, 49 for a buy and 50 for a sell,
    // and type 2 the opposite one. Without a side, or with an unknown type such as 7, the price is
    // field 6.
    struct Row {
        int bar;
        NX_BS bs;
        LONG want;
    } rows[] = {{0, NX_BS_BUY, 21500}, {1, NX_BS_BUY, 21450}, {1, NX_BS_SELL, 21550}, {2, NX_BS_BUY, 21550},
                {2, NX_BS_SELL, 21450}, {1, NX_BS_NONE, 21400}, {2, NX_BS_NONE, 21400}, {7, NX_BS_BUY, 21400}};
    for (const Row& r : rows) {
        SetBarPriceType(NX_DEAL_STOCK, r.bar);
        int dp = -1;
        EXPECT_EQ(COrderUtil::GetFitPriceLong3(key, r.bs, dp, NX_DEAL_STOCK), r.want) << r.bar << char(r.bs);
        // The integer forms return the price unscaled and give its decimals through dp: 21500 with
        // dp 2 is 215.00.
        EXPECT_EQ(dp, 2);
        EXPECT_EQ(COrderUtil::GetFitPriceLong5(key, NX_TT_STOCK, r.bs, dp), r.want);
    }
    SetBarPriceType(NX_DEAL_STOCK, 0);
    EXPECT_DOUBLE_EQ(COrderUtil::GetFitPrice2(key, NX_BS_BUY, NX_DEAL_STOCK), 215.0);
    // Odd lots read their own fields.
    vx::qds::SetQuoteField("2317.TW", 228, 21600);
    int dp = 0;
    EXPECT_EQ(COrderUtil::GetFitPriceLong5(key, NX_TT_ODD, NX_BS_BUY, dp), 21600);
    EXPECT_EQ(COrderUtil::GetFitPriceLong4(key, NX_TT_ODD_INTRADAY, dp), 21600);
    // The buy chain: ask, then a non-zero field 18 even when negative.
    vx::qds::SetQuoteField("2317.TW", 50, 0);
    vx::qds::SetQuoteField("2317.TW", 18, -5);
    EXPECT_EQ(COrderUtil::GetFitPriceLong2(key, NX_BS_BUY, dp), -5);
    EXPECT_EQ(COrderUtil::GetFitPriceLong(nullptr, NX_BS_BUY, dp), 0);
    // Puts the ask back, since the quote belongs to the shared simulated instrument and not to
    // this test.
    vx::qds::SetQuoteField("2317.TW", 50, 21550);
}

TEST(FitPrices, SpreadsKeepZeroAndNegativePrices)
{
    CStockKey* key = PoolKey("TXFA7/B7.TF");
    ASSERT_NE(key, nullptr);
    const int32_t none = static_cast<int32_t>(0x80000000);
    vx::qds::SetQuoteField("TXFA7/B7.TF", 48, -3);
    key->PassiveUpdate();
    // A spread is a difference of two prices, so -3 is a real price here and must not be taken for
    // a missing one.
    EXPECT_DOUBLE_EQ(COrderUtil::GetFitPriceFutureM(key, NX_BS_BUY), -3.0);
    SetBarPriceType(NX_DEAL_FUTURE_M, 0);
    vx::qds::SetQuoteField("TXFA7/B7.TF", 48, none);
    vx::qds::SetQuoteField("TXFA7/B7.TF", 6, none);
    key->PassiveUpdate();
    // With neither field 48 nor field 6 filled, the no-value marker itself comes through as a
    // double rather than 0.
    EXPECT_DOUBLE_EQ(COrderUtil::GetFitPriceFutureM2(key, NX_BS_BUY, NX_DEAL_FUTURE_M), -2147483648.0);
    SetBarPriceType(NX_DEAL_FUTURE_M, 1);
    EXPECT_DOUBLE_EQ(COrderUtil::GetFitPriceFutureM2(key, NX_BS_NONE, NX_DEAL_FUTURE_M), 0.0);
}

// A symbol without any quote yet (before the open) still gets a price: the
// symbol table's reference text.
TEST(FitPrices, NoQuoteFallsBackToTheReferenceText)
{
    CStockKey* key = PoolKey("2409.TW");
    ASSERT_NE(key, nullptr);
    // All four fields are zeroed so that neither the regular nor the odd-lot forms find a quote to
    // use.
    for (int field : {48, 6, 228, 850}) vx::qds::SetQuoteField("2409.TW", field, 0);
    key->PassiveUpdate();
    int dp = 0;
    EXPECT_EQ(COrderUtil::GetFitPriceLong(key, NX_BS_BUY, dp), 0);  // the integer forms have no fallback
    EXPECT_DOUBLE_EQ(COrderUtil::GetFitPrice(key, NX_BS_BUY), 9.87);
    EXPECT_DOUBLE_EQ(COrderUtil::GetFitPrice3(key, NX_TT_ODD), 9.87);
    SetBarPriceType(NX_DEAL_STOCK, 1);
    // Bar type 1 without a side finds no price in the quote either, and still ends at the
    // reference text.
    EXPECT_DOUBLE_EQ(COrderUtil::GetFitPrice4(key, NX_TT_STOCK, NX_BS_NONE), 9.87);
    SetBarPriceType(NX_DEAL_STOCK, 0);
    // A quote, once there, wins over the reference.
    vx::qds::SetQuoteField("2409.TW", 48, 990);
    // Field 48 is in hundredths here, so 990 gives 9.9 in place of 9.87.
    EXPECT_DOUBLE_EQ(COrderUtil::GetFitPrice2(key, NX_BS_SELL, NX_DEAL_STOCK), 9.9);
}

// Makes a stock fill, a cash one unless told otherwise. The order number matters to the callers: a
// fill without one makes the net calculation fail.
COrder Fill(const char* no, const char* id, NX_BS bs, double price, int qty, NX_OT ot = NX_OT_CASH)
{
    COrder f;
    f.eType = NX_DEAL_STOCK;
    f.strOrderNo = no;
    f.strProdID = id;
    f.eBS = bs;
    f.fPrice = price;
    f.nVol = qty;
    f.eOT = ot;
    return f;
}

TEST(Fees, SpecificationText)
{
    // Setup returns 1 only if it can use at least one entry for the key asked for; an empty text,
    // a rate that is no number and a rate without a value all give 0.
    CFeeSpec s;
    EXPECT_EQ(s.Setup("", "FeeRate"), 0);
    EXPECT_EQ(s.Setup("key=FeeRate rate=abc", "FeeRate"), 0);
    EXPECT_EQ(s.Setup("key=FeeRate deal=0 rate", "FeeRate"), 0);
    EXPECT_EQ(s.Setup("key=TaxRate rate=0.003", "FeeRate"), 0);  // nothing for this key
    ASSERT_EQ(s.Setup("# broker fees\nkey=FeeRate deal=0 bs=S id=00* rate=0.001 min=1;key=FeeRate deal=0 rate=0.001425 min=20 max=500\n"
                      "key=TaxRate rate=0.003",
                      "FeeRate"),
              1);
    // 100000 * 0.001425 = 142.5, left unrounded: dropping the fraction belongs to the calculation
    // over fills.
    EXPECT_DOUBLE_EQ(s.Calculate(100000, NX_DEAL_STOCK, NX_BS_BUY, "2330.TW"), 142.5);
    EXPECT_DOUBLE_EQ(s.Calculate(1000, NX_DEAL_STOCK, NX_BS_BUY, "2330.TW"), 20);  // the minimum
    EXPECT_DOUBLE_EQ(s.Calculate(1e7, NX_DEAL_STOCK, NX_BS_BUY, "2330.TW"), 500);  // the cap
    // Selling 0050.TW fits both fee entries, and the earlier, narrower one applies: 100 rather
    // than 142.5.
    EXPECT_DOUBLE_EQ(s.Calculate(100000, NX_DEAL_STOCK, NX_BS_SELL, "0050.TW"), 100);
    // The entries are limited to deal 0, so a futures deal matches none and costs nothing.
    EXPECT_DOUBLE_EQ(s.Calculate(100000, NX_DEAL_FUTURE, NX_BS_BUY, "TXFA7.TF"), 0);
    // A zero amount is free; the minimum of 20 is not charged on it.
    EXPECT_DOUBLE_EQ(s.Calculate(0, NX_DEAL_STOCK, NX_BS_BUY, "2330.TW"), 0);
}

TEST(Fees, FeeTaxAndNetOverFills)
{
    ASSERT_EQ(COrderUtil::SetFeeSpec("key=FeeRate deal=0 rate=0.001425"), 1);
    ASSERT_EQ(COrderUtil::SetTaxSpec("key=TaxRate deal=99 bs=N rate=0.003"), 1);
    // One fee per price: 2000 shares at 100 (285) rather than two of 142.5.
    std::vector<COrder> fills = {Fill("A", "2330.TW", NX_BS_BUY, 100, 1000), Fill("A", "2330.TW", NX_BS_BUY, 100, 1000)};
    // Charged apart, each fill would lose its half dollar, giving 142 + 142 = 284.
    EXPECT_DOUBLE_EQ(COrderUtil::CalculateMatchFee(fills), 285);
    fills.push_back(Fill("A", "2330.TW", NX_BS_BUY, 101, 1000));  // 143.925 truncated
    EXPECT_DOUBLE_EQ(COrderUtil::CalculateMatchFee(fills), 285 + 143);
    EXPECT_DOUBLE_EQ(COrderUtil::CalculateMatchTax(fills), 600 + 303);  // deal 99 and 'N' whatever the fills
    EXPECT_DOUBLE_EQ(COrderUtil::CalculateMatchFee(100000, "2330.TW", NX_DEAL_STOCK, NX_BS_BUY), 142.5);
    // The form that takes an amount keeps the fraction, unlike the one over fills, and it finds
    // the deal 99 entry although a stock sale is passed.
    EXPECT_DOUBLE_EQ(COrderUtil::CalculateMatchTax(100001, "2330.TW", NX_DEAL_STOCK, NX_BS_SELL), 300.003);

    // 7 is a value no calculation here gives, so finding it afterwards proves that a failed call
    // leaves the output alone.
    double net = 7;
    std::vector<COrder> none;
    EXPECT_EQ(COrderUtil::CalculateMatchNet(none, net), 0);
    EXPECT_EQ(net, 7);
    std::vector<COrder> buys = {Fill("A", "2330.TW", NX_BS_BUY, 100, 1000)};
    ASSERT_EQ(COrderUtil::CalculateMatchNet(buys, net), 1);
    // Money paid is negative: the amount plus the truncated fee, with no tax on a purchase.
    EXPECT_DOUBLE_EQ(net, -(100000 + 142));
    std::vector<COrder> both = {Fill("A", "2330.TW", NX_BS_BUY, 100, 1000), Fill("B", "2330.TW", NX_BS_SELL, 110, 1000),
                                Fill("B", "2330.TW", NX_BS_SELL, 110, 1000)};
    ASSERT_EQ(COrderUtil::CalculateMatchNet(both, net), 1);
    // The two sells share order and price, so they are charged together on 220000: fee 313.5 cut
    // to 313, tax 660. With the buy's 100000 and 142 the net is 118885.
    EXPECT_DOUBLE_EQ(net, 220000 - 100000 - 142 - 313 - 660);
    // One fill without an order number makes the whole list fail, not just that fill.
    both.push_back(Fill("", "2330.TW", NX_BS_BUY, 1, 1));
    net = 7;
    EXPECT_EQ(COrderUtil::CalculateMatchNet(both, net), 0);
    EXPECT_EQ(net, 7);

    // Margin purchases count the financed part out; a rate text "0" counts nothing.
    vx::qds::FindMutable("2330.TW")->text[215] = "60";
    std::vector<COrder> margin = {Fill("M", "2330.TW", NX_BS_BUY, 100, 1000, NX_OT_MARGIN)};
    ASSERT_EQ(COrderUtil::CalculateMatchNet(margin, net), 1);
    // At 60 percent financed the buyer pays 40000 of the 100000, but the fee of 142 is still on
    // the full amount.
    EXPECT_DOUBLE_EQ(net, -(40000 + 142));
    CString rate;
    EXPECT_EQ(COrderUtil::GetFinRonRate(rate, "2330.TW", NX_OT_MARGIN), 1);
    EXPECT_EQ(rate, CString("60"));
    vx::qds::FindMutable("2330.TW")->text[215] = "0";
    EXPECT_EQ(COrderUtil::GetFinRonRate(rate, "2330.TW", NX_OT_MARGIN), 0);
    ASSERT_EQ(COrderUtil::CalculateMatchNet(margin, net), 1);
    EXPECT_DOUBLE_EQ(net, -(100000 + 142));
    // A cash order has no financing rate, whatever the instrument says.
    EXPECT_EQ(COrderUtil::GetFinRonRate(rate, "2330.TW", NX_OT_CASH), 0);
    vx::qds::FindMutable("2330.TW")->text.erase(215);
}

// Amounts that a double does not hold exactly are charged on their true value:
// 15,000 shares at 8.20 are NT$123,000, whose 0.3 % is 369 (not 368).
TEST(Fees, ChargesOnAmountsNotExactInBinary)
{
    ASSERT_EQ(COrderUtil::SetFeeSpec("key=FeeRate deal=0 rate=0.001425 min=20"), 1);
    ASSERT_EQ(COrderUtil::SetTaxSpec("key=TaxRate deal=99 rate=0.003"), 1);
    // Checks the premise: if the product were exact, the first case would not exercise the
    // correction.
    ASSERT_NE(15000 * 8.2, 123000.0);  // the double product falls short
    struct Case {
        int shares;
        double price, tax, fee;
    } cases[] = {
        {15000, 8.2, 369, 175},      // 123,000: fee 175.275
        {3000, 0.7, 6, 20},          // 2,100: tax 6.3, fee at its minimum
        {1000, 10.1, 30, 20},        // 10,100: tax 30.3, fee 14.39 -> 20
        {7000, 57.3, 1203, 571},     // 401,100: tax 1203.3, fee 571.5675
        {2000, 1.15, 6, 20},         // 2,300: tax 6.9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shares) + " x " + std::to_string(c.price));
        std::vector<COrder> fills = {Fill("S1", "2330.TW", NX_BS_SELL, c.price, c.shares)};
        EXPECT_EQ(COrderUtil::CalculateMatchTax(fills), c.tax);
        EXPECT_EQ(COrderUtil::CalculateMatchFee(fills), c.fee);
        double net = 0;
        ASSERT_EQ(COrderUtil::CalculateMatchNet(fills, net), 1);
        // The gross is rounded to cents before the charges come off, and the comparison is exact,
        // so a net with a binary remainder fails.
        EXPECT_EQ(net, std::round(c.shares * c.price * 100) / 100 - c.tax - c.fee);
    }
    // The amount passed in is already slightly short, and the result must still be exactly 369.
    EXPECT_EQ(COrderUtil::CalculateMatchTax(15000 * 8.2, "2330.TW", NX_DEAL_STOCK, NX_BS_SELL), 369);
    // Three fills at 0.1 + 0.2 + ... of a price: the net is exact cents.
    std::vector<COrder> fills = {Fill("S2", "2330.TW", NX_BS_SELL, 0.1, 1), Fill("S2", "2330.TW", NX_BS_SELL, 0.2, 1)};
    // A rate of 0 is a valid entry. With no charges left, the net is the bare sum of the fills.
    ASSERT_EQ(COrderUtil::SetFeeSpec("key=FeeRate rate=0"), 1);
    ASSERT_EQ(COrderUtil::SetTaxSpec("key=TaxRate rate=0"), 1);
    double net = 0;
    ASSERT_EQ(COrderUtil::CalculateMatchNet(fills, net), 1);
    // In doubles 0.1 + 0.2 is 0.30000000000000004, so this exact comparison holds only if the net
    // is rounded.
    EXPECT_EQ(net, 0.3);
}

}  // namespace
