// Strategy analysis texts on the data set's TAIEX options, and the leg keys
// the analysis subscribes.
#include "StrategyEnv.h"

#include "ridavuv/StockKey.h"
#include "strategy/StrategyObj.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using OptionCalcEng::COptionCalcEng;

namespace {

// Publishes quotes for an underlying and its options, runs pairs of legs through the strategy
// classes and compares the resulting texts with probabilities taken straight from COptionCalcEng.
// SetUp prices the spot and takes its key from the pool; a strategy needs that key through
// SetTargetKey before GetAnalysisText gives any lines. A successful call fills five lines (profit,
// loss, break-even, Theta, Vega) and leaves the figures in the strategy's members, from which the
// tests build what they expect. The strategy also holds pool keys for its legs, so tests check
// that these are reused, released, or never taken.
class AnalysisTest : public StrategyEnvTest {
protected:
    void SetUp() override {
        StrategyEnvTest::SetUp();
        // Both fields state the same volatility in different units, so the expected values can use
        // 0.18 throughout.
        Text(kSpot, 219, "0.18");  // pricing volatility, a fraction
        Text(kSpot, 185, "18");    // probability volatility, per cent
        Price(kSpot, 23000);
        mgr->AddPoolStockKey(kSpot, 0);
        target = mgr->GetPoolStockKey(kSpot);
        ASSERT_NE(target, nullptr);
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when target may still be null. The
        // key goes back before the base class takes the environment down.
        if (target) mgr->DelPoolStockKey(target);
        StrategyEnvTest::TearDown();
    }

    // A leg of the data set: the contract at its price, with Greeks from the quote service.
    OptionLegItem* Leg(int strike, bool call, int buy, double price, int month = 1) {
        const std::string id = Option(strike, call, month);
        Price(id, price);
        // Fixed Greeks per side keep position sums easy to check: field 139 is Theta, 140 Vega and
        // 141 the historical volatility, which reappears as 17.5% in the Vega line.
        Text(id, 139, call ? "-3.5" : "-2.5");
        Text(id, 140, call ? "12.25" : "10.5");
        Text(id, 141, "17.5");
        auto s = std::make_unique<CSymbolInfoFutOpt>();
        std::strncpy(s->szSymbolID, id.c_str(), sizeof(s->szSymbolID) - 1);
        s->m_nYear = 2027;
        s->m_nMonth = month;
        s->m_bCall = call;
        s->m_strStrike = std::to_string(strike).c_str();
        // The leg gets the raw pointer before the record moves into symbols. Moving a unique_ptr
        // leaves the record at its address, and growing either vector moves only pointers, so legs
        // returned earlier stay valid.
        legs.push_back(std::make_unique<OptionLegItem>(s.get(), buy));
        symbols.push_back(std::move(s));
        return legs.back().get();
    }

    // The last argument of CalcProb picks the question: 1 for ending above x, -1 for below, 0 for
    // near it. The result is a fraction, and the texts show per cent.
    double Above(double x) const { return COptionCalcEng::CalcProb(23000, x, 0.18, days, 1) * 100; }
    double Below(double x) const { return COptionCalcEng::CalcProb(23000, x, 0.18, days, -1) * 100; }
    double Near(double x) const { return COptionCalcEng::CalcProb(23000, x, 0.18, days, 0) * 100; }
    // Both numbers are always passed on; a format with one placeholder ignores the second, which
    // is why many callers give 0.
    static CString F(const char* fmt, double a, double b) {
        CString s;
        s.Format(fmt, a, b);
        return s;
    }

    static constexpr const char* kSpot = "TXO00.TF";
    CStockKey* target = nullptr;
    // From 2026-12-28 it is 3 days to the end of December and 20 more in January. The flag is read
    // when the fixture is constructed.
    int days = 23 + CStockMgr2::bInOptionTrade;  // to 2027-01-20
    // Declared before legs, so the records are destroyed after the legs that were built on them.
    std::vector<std::unique_ptr<CSymbolInfoFutOpt>> symbols;
    std::vector<std::unique_ptr<OptionLegItem>> legs;
};

}  // namespace

TEST_F(AnalysisTest, BullCallSpreadLinesWithTheLossNegated) {
    CStrategy00 s;
    s.SetTargetKey(target);
    OptionLegItem* bought = Leg(23000, true, 1, 180);
    OptionLegItem* sold = Leg(23200, true, 0, 120);
    CStringArray out;
    ASSERT_EQ(s.GetAnalysisText(bought, sold, &out, 0), 1);
    ASSERT_EQ(out.GetSize(), 5);
    // The spread costs 180 - 120 = 60, which is the most it can lose. The strikes lie 200 apart,
    // so it earns at most 200 - 60 = 140 and breaks even at 23000 + 60.
    EXPECT_EQ(s.m_dMaxProfit, 140);
    EXPECT_EQ(s.m_dMaxLoss, 60);
    EXPECT_EQ(s.m_dBreakEven1, 23060);
    EXPECT_EQ(out[0], F("140.0點 到期達成機率=%.2f%%", Above(23200), 0));
    // m_dMaxLoss holds a positive 60; only the text puts the minus sign in front.
    EXPECT_EQ(out[1], F("-60.0點 到期發生機率=%.2f%%", Below(23000), 0));
    EXPECT_EQ(out[2], F("23060.00點 到期獲利機率=%.2f%%", Above(23060), 0));
    // Legs in order: the sold 23200 call first (theta -3.5 sold, -3.5 bought).
    EXPECT_EQ(out[3], "負面 部位Theta=0.0000");
    EXPECT_EQ(out[4], "正面 歷史波動率=17.5% 部位Vega=0.0000");
    EXPECT_EQ(s.OwnsKeyID(Option(23200, true).c_str()), 1);
    EXPECT_EQ(s.OwnsKeyID(kSpot), 1);
    EXPECT_EQ(s.OwnsKeyID("2330.TW"), 0);

    // A quote update reuses the held keys.
    CStockKey* key1 = s.m_pLegKey1;
    Price(Option(23000, true), 200);
    // The second key belongs to the bought 23000 call, since the sold call comes first. It must
    // take in the new price before the texts are made again; the cost is then 200 - 120 = 80.
    s.m_pLegKey2->UpdateQuote();
    ASSERT_EQ(s.GetAnalysisText(bought, sold, &out, 1), 1);
    EXPECT_EQ(s.m_pLegKey1, key1);
    EXPECT_EQ(s.m_dMaxLoss, 80);
}

TEST_F(AnalysisTest, ReversalAndStraddleLines) {
    CStrategy02 rev;
    rev.SetTargetKey(target);
    CStringArray out;
    ASSERT_EQ(rev.GetAnalysisText(Leg(23000, false, 0, 150), Leg(23000, true, 1, 160), &out, 0), 1);
    EXPECT_EQ(out[0], "無限");
    EXPECT_EQ(out[1], "無限");
    // Buying the call at 160 and selling the put at 150 costs 10, so the position wins above
    // 23010.
    EXPECT_EQ(out[2], F("23010.00點 到期獲利機率=%.2f%%", Above(23010), 0));
    // Put theta -2.5 sold, call -3.5 bought; vega 10.5 sold, 12.25 bought.
    EXPECT_EQ(out[3], "負面 部位Theta=-1.0000");
    EXPECT_EQ(out[4], "正面 歷史波動率=17.5% 部位Vega=1.7500");

    CStrategy30 straddle;
    straddle.SetTargetKey(target);
    ASSERT_EQ(straddle.GetAnalysisText(Leg(23000, true, 0, 160), Leg(23000, false, 0, 140), &out, 0), 1);
    EXPECT_EQ(out[0], F("300.0點 到期達成機率=%.2f%%", Near(23000), 0));
    EXPECT_EQ(out[1], "無限");
    // The premiums add up to 160 + 140 = 300, so the position wins between 22700 and 23300:
    // everything except the two tails.
    EXPECT_EQ(out[2], F("23300.0點(高)22700.0點(低) 到期獲利機率=%.2f%%", 100 - Above(23300) - Below(22700), 0));

    // The short strangle's first break-even is the upper one.
    CStrategy31 strangle;
    strangle.SetTargetKey(target);
    ASSERT_EQ(strangle.GetAnalysisText(Leg(22800, false, 0, 90), Leg(23200, true, 0, 110), &out, 0), 1);
    // 90 + 110 = 200 is kept in full anywhere between the strikes, so this line uses the range and
    // not the chance of ending near one price. The break-evens lie 200 outside the strikes.
    EXPECT_EQ(out[0], F("200.0點 到期發生機率=%.2f%%", 100 - Above(23200) - Below(22800), 0));
    EXPECT_EQ(out[2], F("23400.0點(高)22600.0點(低) 到期獲利機率=%.2f%%", 100 - Above(23400) - Below(22600), 0));
}

TEST_F(AnalysisTest, CalendarLossLineUsesTheScannedLoss) {
    CStrategy32 s;
    s.SetTargetKey(target);
    CStringArray out;
    // Sold January call, bought February call at 23000.
    ASSERT_EQ(s.GetAnalysisText(Leg(23000, true, 1, 420, 2), Leg(23000, true, 0, 260, 1), &out, 0), 1);
    // Unlike the spreads, a calendar stores its loss as a negative number, and the text prints it
    // without another sign.
    ASSERT_LT(s.m_dMaxLoss, 0);
    EXPECT_GT(s.m_dMaxProfit, 0);
    const double ml = s.m_dMaxLoss;
    CString want;
    // Because ml is negative, 23000 - ml lies above the strike and 23000 + ml below it: a loss of
    // -150 would give 23150 and 22850.
    want.Format("%.1f點 到期發生機率=%.2f%%", ml, Above(23000 - ml) + Below(23000 + ml));
    EXPECT_EQ(out[1], want);
    CString range;
    // In this strategy the second break-even is the upper one.
    range.Format("%.1f點(高)%.1f點(低) 到期獲利機率=%.2f%%", s.m_dBreakEven2, s.m_dBreakEven1,
                 100 - Above(s.m_dBreakEven2) - Below(s.m_dBreakEven1));
    EXPECT_EQ(out[2], range);
}

TEST_F(AnalysisTest, NothingWithoutAnUnderlyingPriceOrTargetKey) {
    CStrategy00 s;
    CStringArray out;
    // The old entry shows that the array is emptied even when the call returns 0.
    out.Add("old");
    // No target key is set yet. The two Leg calls may be evaluated in either order, so legs[0] can
    // be either leg; the results expected below are the same both ways.
    EXPECT_EQ(s.GetAnalysisText(Leg(23000, true, 1, 180), Leg(23200, true, 0, 120), &out, 0), 0);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(s.m_pLegKey1, nullptr);  // nothing subscribed
    EXPECT_EQ(s.GetThetaText(legs[0].get(), legs[1].get()), "");
    EXPECT_EQ(s.GetVegaText(legs[0].get(), legs[1].get()), "");

    // The price, field 179 and field 6 are all blanked so that none of them can supply an
    // underlying price. The held key has to be updated afterwards to see it.
    Price(kSpot, 0);
    Text(kSpot, 179, "--");
    vx::qds::SetQuoteField(kSpot, 6, vx::qds::kNoValue, 0);
    target->UpdateQuote();
    s.SetTargetKey(target);
    EXPECT_EQ(s.GetAnalysisText(legs[0].get(), legs[1].get(), &out, 0), 0);
    EXPECT_EQ(s.m_pLegKey1, nullptr);

    // Without an inner strategy there is nothing to forward to: the result is 0, and the array is
    // still emptied.
    CStrategyCustom custom;
    custom.SetTargetKey(target);
    out.Add("old");
    EXPECT_EQ(custom.GetAnalysisText(legs[0].get(), legs[1].get(), &out, 0), 0);
    EXPECT_TRUE(out.IsEmpty());
}

TEST_F(AnalysisTest, CustomForwardsAndKeysGoBackToThePool) {
    const std::string id1 = Option(23000, true), id2 = Option(23200, true);
    {
        CStrategyCustom custom;
        // The wrapper takes over this object and deletes it at the end of the block, so the
        // release of the keys can be checked below. The target key is set on the inner strategy,
        // which does the work.
        custom.m_pStrategy = new CStrategy00;
        custom.m_pStrategy->SetTargetKey(target);
        CStringArray out;
        ASSERT_EQ(custom.GetAnalysisText(Leg(23000, true, 1, 180), Leg(23200, true, 0, 120), &out, 0), 1);
        EXPECT_EQ(out.GetSize(), 5);
        CStockKey* k = mgr->GetPoolStockKey(id1.c_str());
        ASSERT_NE(k, nullptr);
        EXPECT_GE(mgr->StockKeyRefCount(k), 1);
    }
    // Deleting the strategy released its keys: the pool holds none for the legs.
    CStockKey* k = mgr->GetPoolStockKey(id1.c_str());
    // Both outcomes count as released: the pool dropped the key, or keeps it with no holders. The
    // null test has to come first.
    EXPECT_TRUE(k == nullptr || mgr->StockKeyRefCount(k) == 0);
}

TEST_F(AnalysisTest, OrderSymbolAndProductFromTheExtendedAttributes) {
    CStockMgr2::arrOption.m_nGroupType = 5;
    // The product name comes out of this tree, so it must be filled before GetOrderSymbol is asked
    // for one.
    CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
    CStrikeMonth* txo = CStockMgr2::arrOption.LookupFromTargetID(kSpot);
    ASSERT_NE(txo, nullptr);
    vx::qds::Instrument weekly;
    weekly.id = "TX2W23000A7.TF";
    weekly.ext[3] = "<Ext V3=\"23000\" V5=\"TX\" V6=\"2\" V7=\"TXO\"/>";
    vx::qds::AddInstrument(weekly);
    CStrategyObj s;
    CString product = "untouched";
    // The order symbol is "V5", then "V6", then a space: "TX" + "2" + " ". "V7" names the product
    // TXO, whose name from the tree goes into the second argument.
    EXPECT_EQ(s.GetOrderSymbol("TX2W23000A7.TF", &product), "TX2 ");
    EXPECT_EQ(product, txo->m_strProdName);
    // Without both "V5" and "V6" no order symbol; no attributes at all leave the product.
    vx::qds::FindMutable("TX2W23000A7.TF")->ext[3] = "<Ext V5=\"TX\"/>";
    product = "untouched";
    EXPECT_EQ(s.GetOrderSymbol("TX2W23000A7.TF", &product), "");
    EXPECT_EQ(product, "untouched");
    EXPECT_EQ(s.GetOrderSymbol("2330.TW", &product), "");
    EXPECT_EQ(product, "untouched");
    // Order lines with two ids hand the product name on.
    CStringArray ids, lines;
    ids.Add("TX2W23000A7.TF");
    ids.Add(Option(23000, true).c_str());
    // The earlier step cut the attributes down to "V5", so all three needed here are put back
    // before the order lines are made.
    vx::qds::FindMutable("TX2W23000A7.TF")->ext[3] = "<Ext V5=\"TX\" V6=\"2\" V7=\"TXO\"/>";
    product.Empty();
    NX_BS side = NX_BS_NONE;
    s.GetOrderText(&lines, Leg(23000, true, 1, 100), Leg(23200, true, 0, 50), &side, &ids, &product);
    EXPECT_EQ(product, txo->m_strProdName);
}

// The three lines of every fixed strategy, each probability from its own rule.
// No strike stands at the index, where the chances above and below are equal:
// a line that took another leg's strike or the other side of one fails.
TEST_F(AnalysisTest, EveryStrategysLinesTakeTheirOwnProbabilities) {
    struct LegSpec { int strike; bool call; int buy; double price; int month; };
    // K1 and K2 follow the strategy's own leg order, while H and L are the higher and lower strike
    // whatever that order is. In Between the upper bound comes first.
    struct Figures {
        double MP, ML, B1, B2;
        int K1, K2, H, L;
        std::function<double(double)> above, below, near;
        double Between(double x, double y) const { return 100 - above(x) - below(y); }
    };
    auto reach = [](double v, double p) { return F("%.1f點 到期達成機率=%.2f%%", v, p); };
    auto occur = [](double v, double p) { return F("%.1f點 到期發生機率=%.2f%%", v, p); };
    auto win = [](double v, double p) { return F("%.2f點 到期獲利機率=%.2f%%", v, p); };
    auto range = [](double hi, double lo, double p) {
        CString s;
        s.Format("%.1f點(高)%.1f點(低) 到期獲利機率=%.2f%%", hi, lo, p);
        return s;
    };
    const CString inf = "無限";
    // Both long calendars: the loss line takes the scanned loss on either side of K1.
    auto longCalendar = [&](const Figures& f) {
        return std::vector<CString>{reach(f.MP, f.near(f.K1)),
                                    occur(f.ML, f.above(f.K1 + std::fabs(f.ML)) + f.below(f.K1 - std::fabs(f.ML))),
                                    range(f.B2, f.B1, f.Between(f.B2, f.B1))};
    };
    struct Case {
        // Legs a and b are given in the caller's order, which the strategy may turn round; the
        // expected lines are written in terms of its order.
        const char* name;
        std::function<CStrategyObj*()> make;
        LegSpec a, b;
        std::function<std::vector<CString>(const Figures&)> lines;
    };
    // In the four vertical spreads K1 is the higher strike for calls and the lower one for puts,
    // so K1 and K2 trade places between the call and put rows. A bull spread earns its full profit
    // above the higher strike, a bear spread below the lower one.
    const Case cases[] = {
        {"bull call", [] { return new CStrategy00; }, {23200, true, 1, 120, 1}, {23400, true, 0, 70, 1},
         [&](const Figures& f) {
             return std::vector<CString>{reach(f.MP, f.above(f.K1)), occur(-f.ML, f.below(f.K2)), win(f.B1, f.above(f.B1))};
         }},
        {"bull put", [] { return new CStrategy01; }, {22600, false, 1, 40, 1}, {22800, false, 0, 90, 1},
         [&](const Figures& f) {
             return std::vector<CString>{reach(f.MP, f.above(f.K2)), occur(-f.ML, f.below(f.K1)), win(f.B1, f.above(f.B1))};
         }},
        {"bear call", [] { return new CStrategy10; }, {23200, true, 0, 120, 1}, {23400, true, 1, 70, 1},
         [&](const Figures& f) {
             return std::vector<CString>{reach(f.MP, f.below(f.K2)), occur(-f.ML, f.above(f.K1)), win(f.B1, f.below(f.B1))};
         }},
        {"bear put", [] { return new CStrategy11; }, {22800, false, 1, 90, 1}, {22600, false, 0, 40, 1},
         [&](const Figures& f) {
             return std::vector<CString>{reach(f.MP, f.below(f.K1)), occur(-f.ML, f.above(f.K2)), win(f.B1, f.below(f.B1))};
         }},
        {"reversal", [] { return new CStrategy02; }, {23000, false, 0, 150, 1}, {23000, true, 1, 160, 1},
         [&](const Figures& f) { return std::vector<CString>{inf, inf, win(f.B1, f.above(f.B1))}; }},
        {"conversion", [] { return new CStrategy12; }, {23000, false, 1, 150, 1}, {23000, true, 0, 160, 1},
         [&](const Figures& f) { return std::vector<CString>{inf, inf, win(f.B1, f.below(f.B1))}; }},
        {"long straddle", [] { return new CStrategy20; }, {23200, true, 1, 110, 1}, {23200, false, 1, 260, 1},
         [&](const Figures& f) {
             // A long straddle wins outside its break-evens, so the two tails are added. The
             // premiums are 110 + 260 = 370, which puts them at 23570 and 22830.
             return std::vector<CString>{inf, occur(-f.ML, f.near(f.K1)), range(f.B2, f.B1, f.above(f.B2) + f.below(f.B1))};
         }},
        {"short straddle", [] { return new CStrategy30; }, {23200, true, 0, 110, 1}, {23200, false, 0, 260, 1},
         [&](const Figures& f) {
             return std::vector<CString>{reach(f.MP, f.near(f.K1)), inf, range(f.B2, f.B1, f.Between(f.B2, f.B1))};
         }},
        {"long strangle", [] { return new CStrategy21; }, {22800, false, 1, 90, 1}, {23400, true, 1, 70, 1},
         [&](const Figures& f) {
             return std::vector<CString>{inf, occur(-f.ML, f.Between(f.H, f.L)), range(f.B2, f.B1, f.above(f.B2) + f.below(f.B1))};
         }},
        {"short strangle", [] { return new CStrategy31; }, {22800, false, 0, 90, 1}, {23400, true, 0, 70, 1},
         [&](const Figures& f) {
             // The upper break-even is B1 here and B2 in the long strangle, hence the swapped
             // arguments.
             return std::vector<CString>{occur(f.MP, f.Between(f.H, f.L)), inf, range(f.B1, f.B2, f.Between(f.B1, f.B2))};
         }},
        {"long call calendar", [] { return new CStrategy32; }, {23200, true, 1, 330, 2}, {23200, true, 0, 110, 1},
         longCalendar},
        {"long put calendar", [] { return new CStrategy33; }, {23200, false, 1, 420, 2}, {23200, false, 0, 260, 1},
         longCalendar},
        {"short call calendar", [] { return new CStrategy40; }, {23200, true, 0, 330, 2}, {23200, true, 1, 110, 1},
         [&](const Figures& f) {
             CString settle;
             // Only the short call calendar words its loss line as a settlement price at the
             // strike; the short put calendar keeps the ordinary form.
             settle.Format("%.1f點 到期結算價 %s%s 機率=%.2f%%", f.ML, "=", "23200", f.near(f.K1));
             return std::vector<CString>{reach(f.MP, f.above(f.K1 + f.MP) + f.below(f.K1 - f.MP)), settle,
                                         range(f.B2, f.B1, f.above(f.B2) + f.below(f.B1))};
         }},
        {"short put calendar", [] { return new CStrategy41; }, {23200, false, 0, 420, 2}, {23200, false, 1, 260, 1},
         [&](const Figures& f) {
             return std::vector<CString>{reach(f.MP, f.above(f.K1 + f.MP) + f.below(f.K1 - f.MP)), occur(f.ML, f.near(f.K1)),
                                         range(f.B2, f.B1, f.above(f.B2) + f.below(f.B1))};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CStrategyObj> s(c.make());
        s->SetTargetKey(target);
        OptionLegItem* a = Leg(c.a.strike, c.a.call, c.a.buy, c.a.price, c.a.month);
        OptionLegItem* b = Leg(c.b.strike, c.b.call, c.b.buy, c.b.price, c.b.month);
        CStringArray out;
        ASSERT_EQ(s->GetAnalysisText(a, b, &out, 0), 1);
        ASSERT_EQ(out.GetSize(), 5);
        // GetOrderLegs may swap the pointers it is given, so it works on copies. Comparing the
        // first one with a then tells which leg's strike is K1.
        OptionLegItem *first = a, *second = b;
        s->GetOrderLegs(&first, &second);
        const int k1 = first == a ? c.a.strike : c.b.strike, k2 = first == a ? c.b.strike : c.a.strike;
        // The legs of a calendar expire in different months, so the days come from the strategy's
        // first leg key and not from the fixture's fixed count.
        const int legDays = CStockMgr2::RemainDay(s->m_pLegKey1);
        auto prob = [legDays](int mode) {
            // The inner function is stored in Figures and outlives this call, so it has to capture
            // mode and legDays by value.
            return [legDays, mode](double x) { return COptionCalcEng::CalcProb(23000, x, 0.18, legDays, mode) * 100; };
        };
        // The values are matched to the members of Figures by position, so both must be kept in
        // the same order.
        const Figures f{s->m_dMaxProfit, s->m_dMaxLoss, s->m_dBreakEven1, s->m_dBreakEven2,
                        k1, k2, std::max(k1, k2), std::min(k1, k2), prob(1), prob(-1), prob(0)};
        const std::vector<CString> want = c.lines(f);
        // Only the three probability lines are compared; the Greek lines are checked in the spread
        // and reversal tests.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i], want[i]) << "line " << i + 1;
    }
}

// The data set publishes each option's Theta and Vega with its quote, so that
// the strategy's position Greeks are not zero beside their verdicts.
TEST_F(AnalysisTest, TheDataSetPublishesEachOptionsThetaAndVega)
{
    // Leg is not used here, because it would overwrite fields 139 and 140 with its fixed texts;
    // the values must come from the data set itself.
    const std::string id = Option(23000, true, 1);
    ASSERT_EQ(mgr->AddPoolStockKey(id.c_str(), 0), 1);
    CStockKey* key = mgr->GetPoolStockKey(id.c_str());
    ASSERT_NE(key, nullptr);
    EXPECT_LT(CStockMgr2::StkFieldDouble(key, 139), 0.0);  // time takes value away
    EXPECT_GT(CStockMgr2::StkFieldDouble(key, 140), 0.0);
    mgr->DelPoolStockKey(key);
}
