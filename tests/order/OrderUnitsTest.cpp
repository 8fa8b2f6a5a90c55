// Quantity units by deal type, trade type, symbol and emerging-board trade type.
#include "FakeMarket.h"
#include "order/Order.h"

#include <gtest/gtest.h>

using U = COrderUtil;

// The deal type, trade type and emerging-board type choose a unit type, which decides the word;
// the number of shares in a unit comes from the lot found by symbol. So 0000.TW, with lot 0, is
// still worded in lots but counts 1, which keeps products and divisions by the unit usable.
// FakeMarket supplies the lots, tables, unit names and user settings, and must exist before the
// first call.
TEST(OrderUnits, TypeUnitAndWordsByMarket)
{
    FakeMarket md;
    md.tradeLot["2330.TW"] = 1000;
    md.tradeLot["6488.TE"] = 1000;  // the deal manager's lot for the emerging board
    struct Case {
        NX_DEAL deal; NX_TT tt; const char* id; NX_ETT ett;
        int type, unit; const char* word; const char* count;
    } cases[] = {
        {NX_DEAL_STOCK, NX_TT_STOCK, "2330.TW", NX_ETT_NONE, 0, 1000, "張", "張數"},
        {NX_DEAL_STOCK, NX_TT_ODD_INTRADAY, "2330.TW", NX_ETT_NONE, 1, 1, "股", "股數"},
        {NX_DEAL_STOCK, NX_TT_ODD, "2330.TW", NX_ETT_NONE, 1, 1, "股", "股數"},
        {NX_DEAL_HK, NX_TT_HK, "0700.HK", NX_ETT_NONE, 1, 1, "股", "股數"},
        {NX_DEAL_EMERGE, NX_TT_EMERGE, "6488.TE", NX_ETT_1, 1, 1, "股", "股數"},
        {NX_DEAL_EMERGE, NX_TT_EMERGE, "6488.TE", NX_ETT_0, 4, 1000, "張", "張數"},
        {NX_DEAL_FUTURE, NX_TT_FUTURE, "TXF05.TF", NX_ETT_NONE, 2, 1, "口", "口數"},
        {NX_DEAL_NONE, NX_TT_NONE, "", NX_ETT_NONE, 2, 1, "口", "口數"},
        // A symbol the symbol list does not know (lot 0) counts one share a unit.
        {NX_DEAL_STOCK, NX_TT_STOCK, "0000.TW", NX_ETT_NONE, 0, 1, "張", "張數"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(U::GetVolUnitType(c.deal, c.tt, c.ett), c.type) << c.id;
        EXPECT_EQ(U::GetVolUnit(c.deal, c.tt, c.id, c.ett), c.unit) << c.id;
        EXPECT_EQ(U::GetVolUnitTypeString(c.deal, c.tt, c.id, 0, c.ett), c.word) << c.id;
        EXPECT_EQ(U::GetVolUnitTypeString(c.deal, c.tt, c.id, 1, c.ett), c.count) << c.id;
        // The selector knows 0 for the unit and 1 for the quantity caption; 2 gives an empty text.
        EXPECT_EQ(U::GetVolUnitTypeString(c.deal, c.tt, c.id, 2, c.ett), "") << c.id;
    }
    COrder o;
    o.eType = NX_DEAL_STOCK;
    o.eTT = NX_TT_STOCK;
    o.strProdID = "2330.TW";
    // The order's own methods must give the same answers from its fields as the static ones do
    // from arguments.
    EXPECT_EQ(o.GetVolUnit(), 1000);
    EXPECT_EQ(o.GetVolUnitTypeString(0), "張");
}

TEST(OrderUnits, OverseasEtfUnitsWhenTheServiceAsks)
{
    FakeMarket md;
    md.SetTable("00646.TW", 110, "1");
    md.SetTable("00646.TW", 111, "6");
    // The table values alone change nothing until the service's setting is on.
    EXPECT_EQ(U::GetVolUnitType2(NX_DEAL_STOCK, NX_TT_STOCK, "00646.TW", NX_ETT_NONE), 0);
    md.etfUnit = 1;
    EXPECT_EQ(U::GetVolUnitType2(NX_DEAL_STOCK, NX_TT_STOCK, "00646.TW", NX_ETT_NONE), 3);
    EXPECT_EQ(U::GetVolUnitTypeString(NX_DEAL_STOCK, NX_TT_STOCK, "00646.TW", 0, NX_ETT_NONE), "單位");
    // Odd lots stay in shares even for a symbol that has its own unit.
    EXPECT_EQ(U::GetVolUnitType2(NX_DEAL_STOCK, NX_TT_ODD, "00646.TW", NX_ETT_NONE), 1);
    EXPECT_EQ(U::GetVolUnitType2(NX_DEAL_STOCK, NX_TT_STOCK, "2330.TW", NX_ETT_NONE), 0);
}

TEST(OrderUnits, ServiceUnitNamesWinForSharesAndServiceLots)
{
    FakeMarket md;
    md.units["6488.TE"] = 1000;
    EXPECT_EQ(U::GetVolUnitTypeString(NX_DEAL_EMERGE, NX_TT_EMERGE, "6488.TE", 0, NX_ETT_0), "Big");
    EXPECT_EQ(U::GetVolUnitTypeString(NX_DEAL_EMERGE, NX_TT_EMERGE, "6488.TE", 1, NX_ETT_1), "Small");
    // No trade lot is set in this test, so the 1000 can only come from the service's units.
    EXPECT_EQ(U::GetVolUnit(NX_DEAL_EMERGE, NX_TT_EMERGE, "6488.TE", NX_ETT_0), 1000);
}

// Setting 0 keeps buy and sell, 1 swaps them, and 2 turns a sell into no side. Under 0 an overbuy
// also becomes no side, while 3 hands it back unchanged.
TEST(OrderUnits, TradeSetSideFollowsTheUserSetting)
{
    FakeMarket md;
    EXPECT_EQ(U::GetTradeSetBS(NX_DEAL_STOCK, NX_BS_SELL), NX_BS_SELL);  // no settings: unchanged
    md.hasSettings = true;
    struct Case { int type; NX_BS in, out; } cases[] = {
        {0, NX_BS_BUY, NX_BS_BUY}, {0, NX_BS_SELL, NX_BS_SELL}, {0, NX_BS_OVERBUY, NX_BS_NONE},
        {1, NX_BS_SELL, NX_BS_BUY}, {1, NX_BS_BUY, NX_BS_SELL}, {1, NX_BS_NONE, NX_BS_NONE},
        {2, NX_BS_SELL, NX_BS_NONE}, {3, NX_BS_OVERBUY, NX_BS_OVERBUY},
    };
    for (const auto& c : cases) {
        md.rtbsType = c.type;
        EXPECT_EQ(U::GetTradeSetBS(NX_DEAL_STOCK, c.in), c.out) << c.type << " " << char(c.in);
    }
}

#include "order/OrderLotSize.h"

// The service's converter is asked before the trade lots. The second argument reports whether the
// symbol was found, but with equal units it is not written, so callers must set it beforehand.
TEST(OrderUnits, DealManagerLotSize)
{
    FakeMarket md;
    md.units["6488.TE"] = 1000;  // the service's converter: 1 lot = 1000 shares
    md.units["6499.TE"] = 1;     // equal units
    md.tradeLot["2330.TW"] = 1000;
    md.SetTable("2330.TW", 176, "1");
    int found = 7;
    EXPECT_EQ(OrderLotSize("6488.TE", &found), 1000);
    EXPECT_EQ(found, 1);
    // Set back to 7, a value the function does not write in these cases, so an untouched result
    // can be recognised.
    found = 7;
    EXPECT_EQ(OrderLotSize("6499.TE", &found), 1);
    EXPECT_EQ(found, 7);  // left as it was
    EXPECT_EQ(OrderLotSize("2330.TW", &found), 1000);
    EXPECT_EQ(found, 1);  // the symbol table knows it
    EXPECT_EQ(OrderLotSize("0000.TW", &found), 0);
    EXPECT_EQ(found, 0);
    // The result flag is optional; nullptr is accepted.
    EXPECT_EQ(OrderLotSize("2330.TW", nullptr), 1000);
}
