// The options market's shared rules: the condition and open/close lists by
// the service's masks, the condition a price kind leaves, the fields the
// options clear word empties, the estimate's caption and text, and the
// two-leg net price with its zero-price rule.
#include "MiniOptEnv.h"

#include "markets/OptionComboRules.h"
#include "markets/OptionOrderRules.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"

namespace miniopt {
namespace {

using markets::OrderListItem;

std::vector<int> Values(const std::vector<OrderListItem>& items)
{
    std::vector<int> out;
    for (const auto& i : items) out.push_back(i.value);
    return out;
}

class MarketsRules : public MiniOptEnv {};

TEST_F(MarketsRules, ListsByTheServiceMasks)
{
    struct Case {
        int mask;
        bool limit;
        std::vector<int> conds;
        std::vector<int> offsets;
    } cases[] = {
        {7, true, {'R', 'I', 'F'}, {2, 0, 1}},
        {7, false, {'I', 'F'}, {2, 0, 1}},  // ROD only for the limit kind
        {6, true, {'I', 'F'}, {2, 1}},
        {15, true, {'R', 'I', 'F'}, {2, 0, 1, 3}},
        {3, true, {'R', 'I'}, {0, 1}},
        {8, true, {}, {3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Values(markets::CondItems(c.mask, c.limit)), c.conds) << c.mask << c.limit;
        EXPECT_EQ(Values(markets::OffsetItems(c.mask)), c.offsets) << c.mask;
    }
    EXPECT_EQ(Values(markets::ComboCondItems()), (std::vector<int>{'I', 'F'}));

    // Without a record both masks are 7 and no condition returns to ROD.
    EXPECT_EQ(markets::OffsetMaskOfDeal(NX_DEAL_OPTION), 7);
    EXPECT_EQ(markets::CondMaskOfDeal(NX_DEAL_OPTION), 7);
    EXPECT_FALSE(markets::CondReturnsToRod(NX_DEAL_OPTION, NX_COND_IOC));
    SetBarSetting("<Item Deal='2' Offset='11' Cond='6' FOKAct='0' IOCAct='1'/><Item Deal='3' Offset='3'/>");
    EXPECT_EQ(markets::OffsetMaskOfDeal(NX_DEAL_OPTION), 11);
    EXPECT_EQ(markets::CondMaskOfDeal(NX_DEAL_OPTION), 6);
    EXPECT_EQ(markets::OffsetMaskOfDeal(NX_DEAL_OPTION_M), 3);
    EXPECT_TRUE(markets::CondReturnsToRod(NX_DEAL_OPTION, NX_COND_IOC));
    EXPECT_FALSE(markets::CondReturnsToRod(NX_DEAL_OPTION, NX_COND_FOK));
}

TEST_F(MarketsRules, ThePriceKindsCondition)
{
    struct Case {
        NX_PT pt;
        NX_COND in, out;
    } cases[] = {
        {NX_PT_LIMIT, NX_COND_IOC, NX_COND_ROD},      {NX_PT_LIMIT, NX_COND_FOK, NX_COND_ROD},
        {NX_PT_MARKET, NX_COND_ROD, NX_COND_IOC},     {NX_PT_MARKET, NX_COND_FOK, NX_COND_FOK},
        {NX_PT_RANGE_MARKET, NX_COND_ROD, NX_COND_IOC}, {NX_PT_RANGE_MARKET, NX_COND_IOC, NX_COND_IOC},
    };
    for (const Case& c : cases) EXPECT_EQ(markets::CondForPriceKind(c.pt, c.in), c.out) << c.pt << char(c.in);
}

TEST_F(MarketsRules, WhatTheOptionsClearWordEmpties)
{
    struct Case {
        int t, bar;
        bool product, side, kind, cond, offset, price, volume;
    } cases[] = {
        {0x000, 0, false, false, false, false, false, false, false},
        {0x001, 0, true, true, true, true, true, true, true},
        {0x080, 0, true, false, false, false, false, false, false},
        {0x002, 0, false, true, false, false, false, false, false},
        {0x040, 0, false, false, true, false, false, false, false},
        {0x010, 0, false, false, false, true, false, false, false},
        {0x020, 0, false, false, false, false, true, false, false},
        {0x200, 0, false, false, false, false, false, true, false},
        {0x100, 0, false, false, false, false, false, false, true},
        {0x800, 4, false, true, false, false, false, false, false},  // the service's 4: the side
        {0x800, 1, false, false, false, false, false, false, true},  // the service's 1: the quantity
        {0x800, 0, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const markets::OptionClears got = markets::OptionClearsAfterSend(c.t, c.bar);
        EXPECT_EQ(got.product, c.product) << std::hex << c.t;
        EXPECT_EQ(got.side, c.side) << std::hex << c.t;
        EXPECT_EQ(got.priceKind, c.kind) << std::hex << c.t;
        EXPECT_EQ(got.cond, c.cond) << std::hex << c.t;
        EXPECT_EQ(got.offset, c.offset) << std::hex << c.t;
        EXPECT_EQ(got.price, c.price) << std::hex << c.t;
        EXPECT_EQ(got.volume, c.volume) << std::hex << c.t;
    }
}

TEST_F(MarketsRules, TheEstimatesCaptionAndText)
{
    EXPECT_EQ(markets::EstimateCaptionOfSide('S'), 49970u);
    EXPECT_EQ(markets::EstimateCaptionOfSide('B'), 49971u);
    EXPECT_EQ(markets::EstimateCaptionOfSide('N'), 49971u);
    EXPECT_EQ(markets::EstimateText(12345.4), "12,345");
    EXPECT_EQ(markets::EstimateText(0.0), "0");
    EXPECT_EQ(markets::EstimateText(-1.0), "");
}

TEST_F(MarketsRules, NetPriceNeedsAValueOnEveryLeg)
{
    const std::string a = Opt(23000, true), b = Opt(23200, true);
    CStockKey *k1 = nullptr, *k2 = nullptr;
    ASSERT_TRUE(stocks->GetNewStockKey(a.c_str(), &k1, 1, true) && k1);
    ASSERT_TRUE(stocks->GetNewStockKey(b.c_str(), &k2, 1, true) && k2);
    const int d = k1->GetDecimalPt();
    const int32_t scale = d == 0 ? 1 : d == 1 ? 10 : 100;
    vx::qds::SetQuoteField(a.c_str(), 50, 120 * scale, 0);  // leg 1 bought at its ask
    vx::qds::SetQuoteField(b.c_str(), 49, 45 * scale, 0);   // leg 2 sold at its bid
    double net = -1;
    EXPECT_EQ(markets::CalcNetPrice(k1, k2, 'B', 'S', net), 1);
    EXPECT_DOUBLE_EQ(net, -75.0);  // leg 2 less leg 1
    // A leg whose bid has no value gives no net price: never a number made of it.
    vx::qds::SetQuoteField(b.c_str(), 49, static_cast<int32_t>(0x80000000u), 0);
    EXPECT_EQ(markets::CalcNetPrice(k1, k2, 'B', 'S', net), 0);
    EXPECT_EQ(net, 0.0);
    EXPECT_EQ(markets::CalcNetPrice(nullptr, k2, 'B', 'S', net), 0);
    delete k1;
    delete k2;

    // One side: a limit needs a price; two sides may net to zero; a market order carries none.
    EXPECT_TRUE(markets::ComboPriceMissing('B', 'B', NX_PT_LIMIT, 0.0, false));
    EXPECT_TRUE(markets::ComboPriceMissing('S', 'S', NX_PT_LIMIT, 3.0, true));
    EXPECT_FALSE(markets::ComboPriceMissing('B', 'B', NX_PT_LIMIT, 3.0, false));
    EXPECT_FALSE(markets::ComboPriceMissing('B', 'S', NX_PT_LIMIT, 0.0, false));
    EXPECT_FALSE(markets::ComboPriceMissing('B', 'B', NX_PT_MARKET, 0.0, true));
}

TEST_F(MarketsRules, TheLegsSidesOfATwoLegOrder)
{
    COrder o;
    o.nHolding[0] = 'B';
    o.nHolding[5] = 'S';
    int s1 = 0, s2 = 0;
    markets::OrderLegSides(o, s1, s2);
    EXPECT_EQ(s1, 'B');
    EXPECT_EQ(s2, 'S');
    COrder saved;  // an order of the order model carries them in its combination record
    saved.varData.dsOptM.eBS1 = 'S';
    saved.varData.dsOptM.eBS2 = 'B';
    markets::OrderLegSides(saved, s1, s2);
    EXPECT_EQ(s1, 'S');
    EXPECT_EQ(s2, 'B');
}

}  // namespace
}  // namespace miniopt
