// Strategy statistics: the closed forms of the two-leg strategies and the price
// scan (extremes, break-evens, win probability, expected value, series).
#include "strategy/OptionCalcEng.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>

using OptionCalcEng::COptionCalcEng;
using OptionCalcEng::StatData;
using Item = OptionCalcEng::COptionCalcEng::Item;

namespace {

Item Opt(int buy, int call, int strike, double price, int days = 30, int qty = 1, int mult = 1) {
    return Item{2, buy, price, qty, call, strike, days, mult, 0};
}

struct Result {
    int ok;
    double mp = -7, ml = -7, b1 = -7, b2 = -7;
};

Result Std(int type, Item a, Item b, double spot = 10000) {
    Item legs[2] = {a, b};
    Result r{0};
    r.ok = COptionCalcEng::CalcStdStrategyStat(static_cast<OptionCalcEng::StrategyType>(type), legs, spot, 0.2, 0.2,
                                               2.0, 1, &r.mp, &r.ml, &r.b1, &r.b2);
    return r;
}

std::unique_ptr<StatData> Scan(Item* legs, int n, double spot, double sigma, double devs, int step, int* low = nullptr,
                               int* high = nullptr, bool expect = false, int horizon = 0) {
    return std::unique_ptr<StatData>(COptionCalcEng::CalcStrategyStat(n, legs, spot, sigma, sigma, devs, step, low,
                                                                       high, expect, horizon, nullptr, nullptr));
}

}  // namespace

TEST(Statistics, ClosedFormsOfTheTenFixedStrategies) {
    const double U = DBL_MAX, L = DBL_MIN;
    struct Case {
        int type;
        Item a, b;
        double mp, ml, b1, b2;
    };
    const Case cases[] = {
        // The bull call spread of the worked example: 9900 at 60 first, 9800 at 120.
        {1, Opt(0, 1, 9900, 60), Opt(1, 1, 9800, 120), 40, 60, 9860, 0},
        {2, Opt(1, 1, 9900, 60), Opt(0, 1, 9800, 120), 60, 40, 9860, 0},
        {3, Opt(0, 0, 9800, 60), Opt(1, 0, 9900, 120), 40, 60, 9840, 0},
        {4, Opt(1, 0, 9800, 60), Opt(0, 0, 9900, 120), 60, 40, 9840, 0},
        {5, Opt(1, 1, 10000, 100), Opt(1, 0, 10000, 80), U, 180, 9820, 10180},
        {6, Opt(0, 1, 10000, 100), Opt(0, 0, 10000, 80), 180, L, 9820, 10180},
        // Call 10200 and put 9800 with 150 in total: break-evens 9650 and 10350.
        {7, Opt(1, 1, 10200, 70), Opt(1, 0, 9800, 80), U, 150, 9650, 10350},
        {8, Opt(0, 1, 10200, 70), Opt(0, 0, 9800, 80), 150, L, 10350, 9650},
        {9, Opt(1, 1, 10000, 120), Opt(0, 0, 10000, 90), U, L, 10030, 0},
        {10, Opt(0, 1, 10000, 120), Opt(1, 0, 10000, 90), U, L, 10030, 0},
    };
    for (const Case& c : cases) {
        Result r = Std(c.type, c.a, c.b);
        ASSERT_EQ(r.ok, 1) << c.type;
        EXPECT_EQ(r.mp, c.mp) << c.type;
        EXPECT_EQ(r.ml, c.ml) << c.type;
        EXPECT_EQ(r.b1, c.b1) << c.type;
        EXPECT_EQ(r.b2, c.b2) << c.type;
    }
    EXPECT_EQ(Std(6, Opt(0, 1, 10000, 100), Opt(0, 0, 10000, 80)).ml, 2.2250738585072014e-308);
}

TEST(Statistics, RefusalsWriteNothing) {
    const Item a = Opt(0, 1, 9900, 60), b = Opt(1, 1, 9800, 120);
    for (int type : {0, 15, -1}) EXPECT_EQ(Std(type, a, b).ok, 0) << type;
    Result r = Std(15, a, b);
    EXPECT_EQ(r.mp, -7);
    EXPECT_EQ(r.b2, -7);

    Item fut = a;
    fut.nKind = 1;
    EXPECT_EQ(Std(1, fut, b).ok, 0);
    Item noQty = a;
    noQty.nQty = 0;
    EXPECT_EQ(Std(1, noQty, b).ok, 0);
    EXPECT_EQ(Std(1, a, b, 0).ok, 0);
    EXPECT_EQ(Std(1, a, b, -5).ok, 0);
    EXPECT_EQ(COptionCalcEng::CalcStdStrategyStat(OptionCalcEng::ST_BULL_CALL_SPREAD, nullptr, 1, 0.2, 0.2, 2, 1,
                                                  nullptr, nullptr, nullptr, nullptr),
              0);
    Item legs[2] = {a, b};
    double out = -7;
    struct Bad { double sigma, prob, devs; int step; };
    for (Bad x : {Bad{-0.1, 0.2, 2, 1}, Bad{0.2, -0.1, 2, 1}, Bad{0.2, 0.2, -1, 1}, Bad{0.2, 0.2, 2, 0},
                  Bad{NAN, 0.2, 2, 1}}) {
        EXPECT_EQ(COptionCalcEng::CalcStdStrategyStat(OptionCalcEng::ST_BULL_CALL_SPREAD, legs, 10000, x.sigma, x.prob,
                                                      x.devs, x.step, &out, nullptr, nullptr, nullptr),
                  0);
        EXPECT_EQ(COptionCalcEng::CalcStrategyStat(2, legs, 10000, x.sigma, x.prob, x.devs, x.step, nullptr, nullptr,
                                                   false, 0, nullptr, nullptr),
                  nullptr);
    }
    EXPECT_EQ(out, -7);
    EXPECT_EQ(COptionCalcEng::CalcStrategyStat(0, legs, 10000, 0.2, 0.2, 2, 1, nullptr, nullptr, false, 0, nullptr,
                                               nullptr),
              nullptr);
    EXPECT_EQ(COptionCalcEng::CalcStrategyStat(2, legs, 10000, 0.2, 0.2, 2, 1, nullptr, nullptr, false, -1, nullptr,
                                               nullptr),
              nullptr);
}

TEST(Statistics, WildRangesAreRefusedInsteadOfOverflowingOrRunningForMinutes) {
    Item legs[2] = {Opt(0, 1, 9900, 60), Opt(1, 1, 9800, 120)};
    // A volatility that sends the range to infinity, a spot beyond 32-bit
    // prices, and a grid of more points than a scan walks.
    EXPECT_EQ(Scan(legs, 2, 10000, 500, 2, 1), nullptr);
    EXPECT_EQ(Scan(legs, 2, 1e12, 0.2, 2, 1), nullptr);
    EXPECT_EQ(Scan(legs, 2, 1e9, 0.2, 2, 1), nullptr);
    // The same range with a coarse step is fine, but not with the expected
    // value, which walks every whole price.
    EXPECT_NE(Scan(legs, 2, 1e9, 0.2, 2, 10000), nullptr);
    EXPECT_EQ(Scan(legs, 2, 1e9, 0.2, 2, 10000, nullptr, nullptr, true), nullptr);
}

TEST(Statistics, CalendarScanGivesItsBreakEvensAndNegativeLoss) {
    COptionCalcEng::Set_RisklessR(0.01);
    // Long call calendar at the money: sold near, bought far.
    Item legs[2] = {Opt(0, 1, 10000, 150, 20), Opt(1, 1, 10000, 260, 50)};
    Result r = Std(11, legs[0], legs[1]);
    ASSERT_EQ(r.ok, 1);
    EXPECT_GT(r.mp, 0);
    EXPECT_LT(r.ml, 0);  // the lowest total on the grid
    EXPECT_LT(r.b1, 10000);
    EXPECT_GT(r.b2, 10000);
    // The scan agrees: the total changes sign at the break-even.
    auto s = Scan(legs, 2, 10000, 0.2, 2, 1);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->nBreakEven, 2);
    EXPECT_EQ(s->pBreakEven[0], r.b1);
    auto total = [&](double u) { return legs[0].CalcPL(u, 0.2, 20) + legs[1].CalcPL(u, 0.2, 20); };
    EXPECT_LT(total(std::floor(r.b1) - 1), 0);
    EXPECT_GT(total(std::ceil(r.b1) + 1), 0);
    // Win probability: between the two break-evens.
    EXPECT_NEAR(s->dWinProb,
                COptionCalcEng::CalcProb(10000, r.b1, 0.2, 20, 1) - COptionCalcEng::CalcProb(10000, r.b2, 0.2, 20, 1),
                1e-12);
    EXPECT_EQ(s->dNetPremium, 150 - 260);

    // A scan with a single break-even leaves the second at 0.
    Result one = Std(11, Opt(1, 1, 10000, 150, 20), Opt(1, 1, 10000, 260, 50));
    ASSERT_EQ(one.ok, 1);
    EXPECT_GT(one.b1, 0);
    EXPECT_EQ(one.b2, 0);
    COptionCalcEng::Set_RisklessR(0);
}

TEST(Statistics, ExpiryTodayShrinksTheRangeToTheSpot) {
    Item legs[2] = {Opt(1, 1, 100, 1, 0), Opt(0, 1, 105, 0, 0)};
    int low = -1, high = -1;
    auto s = Scan(legs, 2, 100.3, 0.2, 2, 1, &low, &high);
    ASSERT_TRUE(s);
    EXPECT_EQ(low, 100);
    EXPECT_EQ(high, 100);
    s = Scan(legs, 2, 100, 0.2, 2, 1, &low, &high);
    ASSERT_TRUE(s);
    EXPECT_EQ(low, 99);  // a whole spot lies just above the lower end
    EXPECT_EQ(high, 100);
}

// A calendar whose near leg has no time left, in whole days or by the
// session's fraction: the near leg is worth its intrinsic value, the far leg
// keeps its time value. With part of the last session left the scan spans a
// range and the chance of a profit lies between none and certainty.
TEST(Statistics, TheFarLegKeepsItsTimeWhenTheNearLegHasNone) {
    COptionCalcEng::Set_RisklessR(0.01);
    auto far = [](double days) { return COptionCalcEng::CalcOptBS(1, 10000, 10000, 0.2, days); };
    struct Case {
        const char* name;
        int nearDays, farDays;
        double nearLeft, farLeft;  // the time left with its fraction, -1 none
        double farValueAtHorizon;
    } const cases[] = {
        {"whole days", 0, 35, -1, -1, far(35)},
        {"after the close", 1, 36, 0, 36, far(36)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Item legs[2] = {Opt(0, 1, 10000, 5, c.nearDays), Opt(1, 1, 10000, 100, c.farDays)};
        legs[0].dDaysLeft = c.nearLeft;
        legs[1].dDaysLeft = c.farLeft;
        int low = 0, high = 0;
        auto s = Scan(legs, 2, 10000, 0.2, 2, 1, &low, &high);
        ASSERT_TRUE(s);
        EXPECT_EQ(low, 9999);  // no time to the horizon: the spot
        EXPECT_EQ(high, 10000);
        EXPECT_EQ(s->dMaxProfit, COptionCalcEng::Round1(c.farValueAtHorizon - 100 + 5));
        EXPECT_EQ(s->dMaxProfitPx, 10000);
        EXPECT_EQ(s->dWinProb, 1);
    }

    // 10:00 on the near leg's last day: 3.5 of the session's 4.75 hours left.
    Item legs[2] = {Opt(0, 1, 10000, 40, 1), Opt(1, 1, 10000, 260, 36)};
    legs[0].dDaysLeft = 3.5 / 4.75;
    legs[1].dDaysLeft = 35 + 3.5 / 4.75;
    int low = 0, high = 0;
    auto s = Scan(legs, 2, 10000, 0.2, 2, 1, &low, &high, true);
    ASSERT_TRUE(s);
    EXPECT_LT(low, 9950);
    EXPECT_GT(high, 10050);
    ASSERT_EQ(s->nBreakEven, 2);
    EXPECT_GT(s->dWinProb, 0.01);
    EXPECT_LT(s->dWinProb, 0.99);
    EXPECT_NEAR(s->dWinProb,
                COptionCalcEng::CalcProb(10000, s->pBreakEven[0], 0.2, legs[0].dDaysLeft, 1) -
                    COptionCalcEng::CalcProb(10000, s->pBreakEven[1], 0.2, legs[0].dDaysLeft, 1),
                1e-12);
    EXPECT_TRUE(std::isfinite(s->dExpectValue));
    // The closed forms of the fixed strategies take no time at all.
    Result spread = Std(1, Opt(0, 1, 10100, 30, 0), Opt(1, 1, 10000, 90, 0));
    EXPECT_EQ(spread.ok, 1);
    EXPECT_EQ(spread.mp, 40);
    COptionCalcEng::Set_RisklessR(0);
}

TEST(Statistics, ATouchOfZeroAddsOneBreakEvenAndLeavesTheWinProbability) {
    // A straddle bought for nothing, at expiry: |U - 100|, zero at 100 only.
    Item legs[2] = {Opt(1, 1, 100, 0, 30), Opt(1, 0, 100, 0, 30)};
    int low = 0, high = 0;
    auto s = Scan(legs, 2, 100, 0.2, 2, 1, &low, &high);
    ASSERT_TRUE(s);
    EXPECT_EQ(low, 89);
    EXPECT_EQ(high, 112);
    ASSERT_EQ(s->nBreakEven, 1);
    EXPECT_EQ(s->pBreakEven[0], 100);
    EXPECT_DOUBLE_EQ(s->dWinProb, 1);
    EXPECT_EQ(s->dMaxProfit, 12);
    EXPECT_EQ(s->dMaxProfitPx, 112);
    EXPECT_EQ(s->dMaxLoss, 0);  // no loss on the grid: 0 at price 0
    EXPECT_EQ(s->dMaxLossPx, 0);

    // Positive everywhere: no crossing, certain win.
    Item up[1] = {Opt(1, 1, 50, 0, 30)};
    auto all = Scan(up, 1, 100, 0.2, 2, 1);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->nBreakEven, 0);
    EXPECT_EQ(all->dWinProb, 1);
}

TEST(Statistics, EqualExtremesKeepThePriceNearestTheSpot) {
    // At expiry a bull call spread 95/98 bought for 1: loss -1 up to 95,
    // profit 2 from 98 on; the spot 100 lies inside the profit plateau.
    Item legs[2] = {Opt(1, 1, 95, 1, 30), Opt(0, 1, 98, 0, 30)};
    auto s = Scan(legs, 2, 100, 0.2, 2, 1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->dMaxProfit, 2);
    EXPECT_EQ(s->dMaxProfitPx, 100);
    EXPECT_EQ(s->dMaxLoss, -1);
    EXPECT_EQ(s->dMaxLossPx, 95);
    ASSERT_EQ(s->nBreakEven, 1);
    EXPECT_EQ(s->pBreakEven[0], 96);
    EXPECT_NEAR(s->dWinProb, COptionCalcEng::CalcProb(100, 96, 0.2, 30, 1), 1e-15);

    // Equal distance either side: the lower price stays.
    Item straddle[2] = {Opt(1, 1, 100, 0, 30), Opt(1, 0, 100, 0, 30)};
    const double devs = 0.0955 / (0.2 * std::sqrt(30 / 365.0));
    int low = 0, high = 0;
    auto e = Scan(straddle, 2, 100, 0.2, devs, 1, &low, &high);
    ASSERT_TRUE(e);
    ASSERT_EQ(low, 90);
    ASSERT_EQ(high, 110);
    EXPECT_EQ(e->dMaxProfit, 10);
    EXPECT_EQ(e->dMaxProfitPx, 90);
}

TEST(Statistics, SeriesExpectedValueAndHorizon) {
    COptionCalcEng::Set_RisklessR(0.02);
    Item legs[2] = {Opt(0, 1, 1000, 20, 10, 2, 50), Opt(1, 1, 1000, 35, 40, 1, 50)};
    OptionCalcEng::PLSeries* pl = nullptr;
    OptionCalcEng::GreekSeries* greek = nullptr;
    int low = 0, high = 0;
    std::unique_ptr<StatData> s(COptionCalcEng::CalcStrategyStat(2, legs, 1000, 0.3, 0.25, 2, 3, &low, &high, true, 0,
                                                                 &pl, &greek));
    std::unique_ptr<OptionCalcEng::PLSeries> plOwn(pl);
    std::unique_ptr<OptionCalcEng::GreekSeries> greekOwn(greek);
    ASSERT_TRUE(s && pl && greek);
    const int N = (high - low + 3) / 3;
    ASSERT_EQ(pl->nCount, N);
    ASSERT_EQ(greek->nCount, N);
    for (int i = 0; i < N; i += 7) {
        const double u = low + i * 3;
        const double v0 = legs[0].CalcPL(u, 0.3, 10), v1 = legs[1].CalcPL(u, 0.3, 10);
        EXPECT_EQ(pl->pPL[i], COptionCalcEng::Round1(v0));
        EXPECT_EQ(pl->pPL[N + i], COptionCalcEng::Round1(v1));
        EXPECT_EQ(pl->pPL[2 * N + i], COptionCalcEng::Round1(v0 + v1));  // the unrounded sum, rounded once
        double g0[5] = {}, g1[5] = {};
        legs[0].CalcGreek(u, 0.3, g0);
        legs[1].CalcGreek(u, 0.3, g1);  // at the legs' own days, not the horizon
        EXPECT_EQ(greek->pDelta[i], g0[0]);
        EXPECT_EQ(greek->pVega[N + i], g1[3]);
        EXPECT_DOUBLE_EQ(greek->pTheta[2 * N + i], g0[2] + g1[2]);
    }
    double ev = 0;
    for (int u = low; u <= high; ++u)
        ev += COptionCalcEng::CalcProb(1000, u, 0.25, 10, 0) * (legs[0].CalcPL(u, 0.3, 10) + legs[1].CalcPL(u, 0.3, 10));
    EXPECT_DOUBLE_EQ(s->dExpectValue, ev);

    // A horizon before the nearest expiry narrows the range.
    int low5 = 0, high5 = 0;
    auto h = Scan(legs, 2, 1000, 0.3, 2, 1, &low5, &high5, false, 5);
    ASSERT_TRUE(h);
    EXPECT_GT(low5, low);
    EXPECT_LT(high5, high);
    auto later = Scan(legs, 2, 1000, 0.3, 2, 1, &low5, &high5, false, 20);  // beyond: the nearest expiry
    ASSERT_TRUE(later);
    EXPECT_EQ(low5, low);
    COptionCalcEng::Set_RisklessR(0);
}
