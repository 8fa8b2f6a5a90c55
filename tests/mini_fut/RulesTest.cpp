// The futures, spread and emerging-board rules every face shares: the
// condition a price kind and a rebuilt list leave, the open/close mask
// without a record, the legs' sides and the shares of a quantity.
#include "markets/EmergeRules.h"
#include "markets/FuturesOrderRules.h"
#include "markets/SpreadRules.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A limit price turns IOC into ROD, while both market kinds turn ROD into IOC; a market order's
// FOK and a range-market order's IOC come back unchanged.
TEST(FuturesRules, TheConditionFollowsThePriceKind)
{
    struct Case {
        NX_PT pt;
        NX_COND in, out;
    };
    for (const Case& c : {Case{NX_PT_LIMIT, NX_COND_IOC, NX_COND_ROD}, Case{NX_PT_MARKET, NX_COND_ROD, NX_COND_IOC},
                          Case{NX_PT_MARKET, NX_COND_FOK, NX_COND_FOK}, Case{NX_PT_RANGE_MARKET, NX_COND_ROD, NX_COND_IOC},
                          Case{NX_PT_RANGE_MARKET, NX_COND_IOC, NX_COND_IOC}})
        EXPECT_EQ(markets::CondOfPriceType(c.pt, c.in), c.out) << c.pt << " " << char(c.in);
}

TEST(FuturesRules, TheNextConditionOfARebuiltList)
{
    TradeBarSetting acts;  // IOCAct and FOKAct set
    TradeBarSetting none;
    none.IOCAct = none.FOKAct = 0;
    struct Case {
        NX_COND current;
        int kind;  // 0 limit, 1 market kinds, -1 none checked
        const TradeBarSetting* rec;
        int record;
        NX_COND next;
    };
    // On a limit list IOC falls back to ROD only with a record and its flag set: the third and
    // fourth rows each take one of the two away, and IOC stays. Kind -1 leaves the condition
    // alone.
    const Case cases[] = {
        {NX_COND_IOC, 0, &acts, 1, NX_COND_ROD},  {NX_COND_FOK, 0, &acts, 1, NX_COND_ROD},
        {NX_COND_IOC, 0, &none, 1, NX_COND_IOC},  {NX_COND_IOC, 0, &acts, 0, NX_COND_IOC},
        {NX_COND_ROD, 1, &acts, 1, NX_COND_IOC},  {NX_COND_FOK, 1, &acts, 1, NX_COND_FOK},
        {NX_COND_ROD, -1, &acts, 1, NX_COND_ROD}, {NX_COND_IOC, -1, &acts, 1, NX_COND_IOC},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markets::NextCond(c.current, c.kind, *c.rec, c.record), c.next)
            << char(c.current) << " kind " << c.kind << " record " << c.record;
}

TEST(FuturesRules, WithoutARecordSomeBrokersOfferAutomaticAndDayTradeOnly)
{
    // 12 is 8 + 4, so it lacks the two low bits that 15 has.
    for (int broker : {5, 11, 13}) EXPECT_EQ(markets::FutOffsetMaskWithout(broker), 12) << broker;
    for (int broker : {0, 7, 8, 10}) EXPECT_EQ(markets::FutOffsetMaskWithout(broker), 15) << broker;
}

TEST(SpreadRules, BuyingTheSpreadSellsTheNearMonthAndBuysTheFar)
{
    EXPECT_EQ(markets::SpreadLegSide(0, NX_BS_BUY), NX_BS_SELL);
    EXPECT_EQ(markets::SpreadLegSide(1, NX_BS_BUY), NX_BS_BUY);
    EXPECT_EQ(markets::SpreadLegSide(0, NX_BS_SELL), NX_BS_BUY);
    EXPECT_EQ(markets::SpreadLegSide(1, NX_BS_SELL), NX_BS_SELL);
    // N has no opposite side, so the turn that the first leg makes of B and S leaves it unchanged.
    EXPECT_EQ(markets::SpreadLegSide(0, NX_BS('N')), NX_BS('N'));
    // One missing leg name is enough to get no key, even with the other leg given.
    EXPECT_EQ(markets::CreateSpreadKey("", "TXFB7.TF", 0), nullptr);
}

TEST(EmergeRules, SharesAreCountedWithoutOverflow)
{
    struct Case {
        double value;
        int unit;
        int ok;
        int32_t shares;
    };
    // The limit is 2147483647: 2147483 units of 1000 make 2147483000 and fit, while one unit more
    // makes 2147484000 and is refused. With a unit of 1, 3e9 is too large by itself.
    for (const Case& c : {Case{2, 1000, 1, 2000}, Case{0.5, 1000, 1, 500}, Case{499, 1000, 1, 499000},
                          Case{2147483.0, 1000, 1, 2147483000}, Case{2147484.0, 1000, 0, -1}, Case{3e9, 1, 0, -1},
                          Case{1e300, 1000, 0, -1}}) {
        // The refused rows expect this -1 back, so a failed count must not leave a share number
        // with the caller.
        int32_t shares = -1;
        EXPECT_EQ(markets::EmergeOrderShares(c.value, c.unit, &shares), c.ok) << c.value;
        EXPECT_EQ(shares, c.shares) << c.value;
    }
}

}  // namespace
