// Combination margins by strategy from the margin table (information table 12).
#include "StrategyEnv.h"

#include "order/OrderUtil.h"
#include "ridavuv/StockKey.h"
#include "strategy/StrategyObj.h"
#include "strategy/StrategyTable.h"

#include <memory>
#include <vector>

namespace {

class MarginTest : public StrategyEnvTest {
protected:
    // TXO: multiplier 50, class "IDX", A 75000, B 38000, calendar base 20000.
    void SetRows(const char* flag = "N", size_t columns = 10) {
        std::vector<std::string> txo = {"TXO", "臺指", "50", "1", "IDX", "75000", "38000", "0", "20000", flag};
        txo.resize(columns);
        vx::qds::SetInfoRows(12, {{"ZZO", "x", "10", "1", "", "1", "1", "0", "99", "N"}, txo});
        CStockKey::SetInfoData(12);
    }
    CStockKey* Key(const std::string& id, double price) {
        Price(id, price);
        keys.push_back(std::make_unique<CStockKey>());
        EXPECT_TRUE(keys.back()->Setup(id.c_str(), 0, nullptr, "", 1, true));
        return keys.back().get();
    }
    std::vector<std::unique_ptr<CStockKey>> keys;
};

std::unique_ptr<CStrategyObj> Make(UINT id) {
    return std::unique_ptr<CStrategyObj>(static_cast<CStrategyObj*>(FindStrategyTableItem(id)->pfnClass()->CreateObject()));
}

const UINT kFixed[] = {49231, 49232, 49233, 49240, 49242, 49243, 49250, 49251,
                       49260, 49261, 49262, 49263, 49270, 49271};

}  // namespace

TEST_F(MarginTest, DebitSpreadsFromTheNetOrTheLegPrices) {
    SetRows();
    CStockKey* k1 = Key(Option(23200, true), 120);
    CStockKey* k2 = Key(Option(23000, true), 155);
    CStrategy00 s;
    EXPECT_EQ(s.EvaluateNet(k1, NX_BS_SELL, k2, NX_BS_BUY, 35, 2, NX_PT_LIMIT, nullptr), 3500);
    EXPECT_EQ(s.EvaluateNet(k1, NX_BS_SELL, k2, NX_BS_BUY, 35, 2, NX_PT_DOWN, nullptr), 0);
    // A market order: the legs' fit prices for their sides.
    const double fit = COrderUtil::GetFitPrice(k2, NX_BS_BUY) - COrderUtil::GetFitPrice(k1, NX_BS_SELL);
    EXPECT_GT(fit, 0);
    EXPECT_EQ(s.EvaluateNet(k1, NX_BS_SELL, k2, NX_BS_BUY, 35, 2, NX_PT_MARKET, nullptr), fit * 50 * 2);
    EXPECT_EQ(s.EvaluateLegs(k1, NX_BS_SELL, 120, k2, NX_BS_BUY, 155, 2, NX_PT_LIMIT, nullptr), 3500);
    EXPECT_EQ(Make(49250)->EvaluateLegs(k1, NX_BS_BUY, 120, k2, NX_BS_BUY, 155, 1, NX_PT_LIMIT, nullptr), 275 * 50);
    EXPECT_EQ(s.EvaluateLegs(nullptr, NX_BS_SELL, 120, k2, NX_BS_BUY, 155, 2, NX_PT_LIMIT, nullptr), 0);
    EXPECT_EQ(s.EvaluateNet(k1, NX_BS_SELL, nullptr, NX_BS_BUY, 35, 2, NX_PT_LIMIT, nullptr), 0);
}

TEST_F(MarginTest, TheFlagOrAMissingRowRefusesEveryRuleThatReadsIt) {
    CStockKey* k1 = Key(Option(23000, true), 150);
    CStockKey* k2 = Key(Option(23000, false), 140);
    CStockKey* spot = Key("TXO00.TF", 23000);
    for (int variant = 0; variant < 3; ++variant) {
        if (variant == 0) SetRows("s");
        if (variant == 1) SetRows("N", 9);  // too few columns for the flag rules
        if (variant == 2) vx::qds::SetInfoRows(12, {}), CStockKey::SetInfoData(12);
        for (UINT id : kFixed)
            EXPECT_EQ(Make(id)->EvaluateNet(k1, NX_BS_BUY, k2, NX_BS_SELL, 10, 1, NX_PT_LIMIT, spot), -1.0)
                << id << " variant " << variant;
    }
    // The leg rule of the debit spreads needs only three columns, and no flag.
    SetRows("S", 3);
    EXPECT_EQ(Make(49231)->EvaluateLegs(k1, NX_BS_SELL, 100, k2, NX_BS_BUY, 130, 1, NX_PT_LIMIT, spot), 1500);
    EXPECT_EQ(Make(49233)->EvaluateLegs(k1, NX_BS_SELL, 100, k2, NX_BS_BUY, 130, 1, NX_PT_LIMIT, spot), -1.0);
    vx::qds::SetInfoRows(12, {{"TXO", "x", "0"}});
    CStockKey::SetInfoData(12);
    EXPECT_EQ(Make(49231)->EvaluateLegs(k1, NX_BS_SELL, 100, k2, NX_BS_BUY, 130, 1, NX_PT_LIMIT, spot), -1.0);
    EXPECT_EQ(CStrategyCustom().EvaluateLegs(k1, NX_BS_SELL, 100, k2, NX_BS_BUY, 130, 1, NX_PT_LIMIT, spot), 0);
}

TEST_F(MarginTest, CreditVerticalsSoldOptionsAndCalendars) {
    SetRows();
    CStockKey* spot = Key("TXO00.TF", 23000);
    CStockKey* c23000 = Key(Option(23000, true), 150);
    CStockKey* c23200 = Key(Option(23200, true), 80);
    CStockKey* p23000 = Key(Option(23000, false), 140);
    // Credit verticals: the strike width.
    EXPECT_EQ(Make(49240)->EvaluateNet(c23000, NX_BS_SELL, c23200, NX_BS_BUY, 70, 3, NX_PT_LIMIT, spot), 200 * 50 * 3);
    // Reversal: the put's premium x m + max(A - out of the money, B); at the money A stands.
    EXPECT_EQ(Make(49233)->EvaluateNet(c23000, NX_BS_BUY, p23000, NX_BS_SELL, 0, 1, NX_PT_LIMIT, spot),
              140 * 50 + 75000);
    EXPECT_EQ(Make(49233)->EvaluateNet(c23000, NX_BS_BUY, p23000, NX_BS_SELL, 0, 1, NX_PT_LIMIT, nullptr), 0);
    // Conversion on the sold 23200 call: 200 out of the money takes 10000 off A.
    EXPECT_EQ(Make(49243)->EvaluateNet(c23200, NX_BS_SELL, p23000, NX_BS_BUY, 0, 1, NX_PT_LIMIT, spot),
              80 * 50 + 65000);
    // Far out of the money the minimum B stands.
    CStockKey* c24000 = Key(Option(24000, true), 5);
    EXPECT_EQ(Make(49243)->EvaluateNet(c24000, NX_BS_SELL, p23000, NX_BS_BUY, 0, 2, NX_PT_LIMIT, spot),
              (5 * 50 + 38000) * 2);
    // Calendars: the larger of a tenth of the class's base and twice the net.
    EXPECT_EQ(Make(49262)->EvaluateNet(c23000, NX_BS_SELL, c23000, NX_BS_BUY, 10, 1, NX_PT_LIMIT, spot), 2000);
    EXPECT_EQ(Make(49262)->EvaluateLegs(c23000, NX_BS_SELL, 100, c23000, NX_BS_BUY, 130, 1, NX_PT_LIMIT, spot), 3000);
    EXPECT_EQ(CStrategyObj::GetMarginTableValue(c23000, 8), 20000);
    CStockKey* stock = Key("2330.TW", 1000);
    EXPECT_EQ(CStrategyObj::GetMarginTableValue(stock, 8), 0);  // no row of its own: no value
    EXPECT_EQ(CStrategyObj::GetMarginTableValue(c23000, 40), 0);
    EXPECT_EQ(CStrategyObj::CalcShortMargin(c23000, nullptr, 50, 75000, 38000), 0);
}

TEST_F(MarginTest, ShortStraddleAndStrangleBreakTiesOnDifferentLegs) {
    SetRows();
    CStockKey* spot = Key("TXO00.TF", 23000);
    // Equal single margins: call 23100 at 200 (100 out of the money) and put
    // 23000 at 100: 200 x 50 + 70000 = 100 x 50 + 75000 = 80000.
    CStockKey* call = Key(Option(23100, true), 200);
    CStockKey* put = Key(Option(23000, false), 100);
    ASSERT_EQ(CStrategyObj::CalcShortMargin(call, spot, 50, 75000, 38000), 80000);
    ASSERT_EQ(CStrategyObj::CalcShortMargin(put, spot, 50, 75000, 38000), 80000);
    EXPECT_EQ(Make(49260)->EvaluateNet(call, NX_BS_SELL, put, NX_BS_SELL, 0, 1, NX_PT_LIMIT, spot), 80000 + 100 * 50);
    EXPECT_EQ(Make(49261)->EvaluateNet(call, NX_BS_SELL, put, NX_BS_SELL, 0, 1, NX_PT_LIMIT, spot), 80000 + 200 * 50);
}
