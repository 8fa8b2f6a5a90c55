// The option pricing engine: prices against textbook values and the closed
// form, Greeks against finite differences of the price, the normal
// distribution, probabilities, leg values, refusals.
#include "strategy/OptionCalcEng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using OptionCalcEng::COptionCalcEng;
using OptionCalcEng::CPxArray;

namespace {

struct RateGuard {
    explicit RateGuard(double r) { COptionCalcEng::Set_RisklessR(r); }
    ~RateGuard() { COptionCalcEng::Set_RisklessR(0); }
};

// Black-Scholes-Merton with the exact normal distribution, as the reference.
double ExactBS(bool call, double K, double S, double sigma, double t, double r, double q) {
    auto N = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
    const double d1 = (std::log(S / K) + (r - q + sigma * sigma / 2) * t) / (sigma * std::sqrt(t));
    const double d2 = d1 - sigma * std::sqrt(t);
    return call ? S * std::exp(-q * t) * N(d1) - K * std::exp(-r * t) * N(d2)
                : K * std::exp(-r * t) * N(-d2) - S * std::exp(-q * t) * N(-d1);
}

}  // namespace

TEST(Pricing, MatchesTheTextbookExampleInWholeDays) {
    RateGuard rate(0.10);
    // S 42, K 40, 10 %, 20 %: half a year gives 4.76 and 0.81; 183 days 4.766 and 0.810.
    EXPECT_NEAR(COptionCalcEng::CalcOptBS(1, 40, 42, 0.20, 183), 4.766, 5e-4);
    EXPECT_NEAR(COptionCalcEng::CalcOptBS(0, 40, 42, 0.20, 183), 0.810, 5e-4);
    EXPECT_NEAR(COptionCalcEng::CalcOptBS(1, 40, 42, 0.20, 182), 4.755, 5e-3);
}

TEST(Pricing, AgreesWithTheExactClosedFormAcrossStrikesYieldsAndTimes) {
    RateGuard rate(0.015);
    struct Case { int call, K; double S, sigma; int days; double q; };
    const Case cases[] = {
        {1, 23000, 23000, 0.18, 30, 0.0},  {0, 23000, 23000, 0.18, 30, 0.0},  {1, 22000, 23000, 0.25, 90, 0.02},
        {0, 24000, 23000, 0.25, 90, 0.02}, {1, 25000, 23000, 0.40, 365, 0.01}, {0, 21000, 23000, 0.12, 7, 0.0},
    };
    for (const Case& c : cases) {
        const double want = ExactBS(c.call, c.K, c.S, c.sigma, c.days / 365.0, 0.015, c.q);
        const double got = COptionCalcEng::CalcOptBS(c.call, c.K, c.S, c.sigma, c.days, c.q);
        // The approximation of N is good to 7.5e-8, times the spot.
        EXPECT_NEAR(got, want, 7.5e-8 * c.S * 2 + 1e-9) << c.call << " " << c.K << " " << c.days;
    }
}

TEST(Pricing, EveryGreekAgreesWithAFiniteDifferenceOfThePrice) {
    RateGuard rate(0.05);
    for (int call : {1, 0}) {
        for (int K : {9500, 10000, 10500}) {
            const double S = 10000, sigma = 0.22, q = 0.01;
            const int days = 120;
            double g[5] = {};
            ASSERT_NE(COptionCalcEng::CalcOptGreek(call, K, S, sigma, days, g, q), nullptr);
            auto P = [&](double s, double v, int d) { return COptionCalcEng::CalcOptBS(call, K, s, v, d, q); };
            const double h = 1.0;
            EXPECT_NEAR(g[0], (P(S + h, sigma, days) - P(S - h, sigma, days)) / (2 * h), 1e-3);
            EXPECT_NEAR(g[1], (P(S + 20, sigma, days) - 2 * P(S, sigma, days) + P(S - 20, sigma, days)) / 400, 2e-5);
            // Theta per calendar day: the price one day nearer expiry minus today's.
            EXPECT_NEAR(g[2], (P(S, sigma, days - 1) - P(S, sigma, days + 1)) / 2, 0.01 * std::fabs(g[2]) + 1e-4);
            // Vega per percentage point of volatility.
            EXPECT_NEAR(g[3], (P(S, sigma + 0.005, days) - P(S, sigma - 0.005, days)), 1e-3 * g[3]);
            // Rho per percentage point of the rate.
            COptionCalcEng::Set_RisklessR(0.055);
            const double up = P(S, sigma, days);
            COptionCalcEng::Set_RisklessR(0.045);
            const double down = P(S, sigma, days);
            COptionCalcEng::Set_RisklessR(0.05);
            EXPECT_NEAR(g[4], up - down, 1e-3 * std::fabs(g[4]) + 1e-6);
        }
    }
}

TEST(Pricing, ExpiryZeroVolatilityAndTinyPrices) {
    RateGuard rate(0.02);
    EXPECT_EQ(COptionCalcEng::CalcOptBS(1, 17000, 17100, 0.2, 0), 100);  // exactly the intrinsic value
    EXPECT_EQ(COptionCalcEng::CalcOptBS(0, 17000, 17100, 0.2, 0), 0);
    EXPECT_NEAR(COptionCalcEng::CalcOptBS(1, 17000, 17100, 0.2, -1), 100, 1e-6);  // t = 1e-10
    // No volatility: the forward's discounted intrinsic value.
    const double t = 90 / 365.0;
    EXPECT_NEAR(COptionCalcEng::CalcOptBS(1, 17000, 17100, 0, 90, 0.01),
                17100 * std::exp(-0.01 * t) - 17000 * std::exp(-0.02 * t), 1e-6);
    // Far out of the money: below 1e-5 is exactly 0, but the Greeks are not rounded.
    EXPECT_EQ(COptionCalcEng::CalcOptBS(1, 30000, 17000, 0.1, 10), 0);
    double g[5] = {};
    ASSERT_NE(COptionCalcEng::CalcOptGreek(1, 30000, 17000, 0.1, 10, g), nullptr);
    EXPECT_GE(g[0], 0);
    EXPECT_LT(g[0], 1e-10);
}

// Values and Greeks at and near expiry, in and out of the money: a month
// left, the last trading day counted in whole days, its session at 10:00
// (3.5 of its 4.75 hours left) and at 13:29, no time left from the 13:30
// close, and an expired contract. With time left the option is priced by the
// closed form; with none it is worth its intrinsic value, its delta is that of
// the intrinsic value (0 at the money: it expires worthless) and nothing else
// moves it. With less than a day left its theta is no more than its time value.
TEST(Pricing, ValuesAndGreeksAtAndNearExpiry) {
    const double r = 0.015, S = 23000, sigma = 0.18;
    RateGuard rate(r);
    struct Time {
        const char* name;
        double days;
    } const times[] = {{"a month", 30},           {"last day, whole days", 1}, {"10:00", 3.5 / 4.75},
                       {"13:29", 1 / 4.75 / 60}, {"13:30 on", 0},              {"expired", -1}};
    struct Option {
        const char* name;
        int call, K;
        double intrinsic, deltaAtExpiry;
    } const options[] = {
        {"call in", 1, 22800, 200, 1}, {"call at", 1, 23000, 0, 0}, {"call out", 1, 23200, 0, 0},
        {"put in", 0, 23200, 200, -1}, {"put at", 0, 23000, 0, 0},  {"put out", 0, 22800, 0, 0},
    };
    auto N = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
    for (const Time& tm : times) {
        for (const Option& o : options) {
            SCOPED_TRACE(std::string(tm.name) + ", " + o.name);
            const double value = COptionCalcEng::CalcOptBS(o.call, o.K, S, sigma, tm.days);
            double g[5] = {7, 7, 7, 7, 7};
            ASSERT_NE(COptionCalcEng::CalcOptGreek(o.call, o.K, S, sigma, tm.days, g), nullptr);
            for (double v : g) EXPECT_TRUE(std::isfinite(v));
            if (tm.days <= 0) {
                EXPECT_EQ(value, o.intrinsic);
                EXPECT_FALSE(std::signbit(value));  // no "-0.0" for a put at the money
                EXPECT_EQ(g[0], o.deltaAtExpiry);
                for (int i = 1; i < 5; ++i) EXPECT_EQ(g[i], 0) << i;
                continue;
            }
            const double t = tm.days / 365, phi = o.call ? 1 : -1;
            const double d1 = (std::log(S / o.K) + (r + sigma * sigma / 2) * t) / (sigma * std::sqrt(t));
            const double d2 = d1 - sigma * std::sqrt(t);
            const double n1 = std::exp(-d1 * d1 / 2) / std::sqrt(2 * M_PI);
            const double want = ExactBS(o.call, o.K, S, sigma, t, r, 0);
            EXPECT_NEAR(value, want < 1e-5 ? 0 : want, 2 * 7.5e-8 * S);
            EXPECT_NEAR(g[0], phi * N(phi * d1), 1e-6);
            EXPECT_NEAR(g[1], n1 / (S * sigma * std::sqrt(t)), 1e-6 * n1 / (S * sigma * std::sqrt(t)) + 1e-12);
            EXPECT_NEAR(g[3], S * std::sqrt(t) * n1 / 100, 1e-6 * S * std::sqrt(t) + 1e-12);
            EXPECT_NEAR(g[4], phi * o.K * t * std::exp(-r * t) * N(phi * d2) / 100, 1e-6 * o.K * t + 1e-12);
            const double decay =
                (-S * n1 * sigma / (2 * std::sqrt(t)) - phi * r * o.K * std::exp(-r * t) * N(phi * d2)) / 365;
            const double timeValue = want - o.intrinsic;
            if (tm.days >= 1) {
                EXPECT_NEAR(g[2], decay, 1e-6 * std::fabs(decay) + 1e-9);
            } else {
                // A day would take the option past its expiry: it changes by what
                // separates its price from its intrinsic value, no more (a put deep
                // in the money, below its intrinsic value, gains that much).
                const double whole = -timeValue;
                const double capped = std::fabs(decay) > std::fabs(whole) && decay * whole > 0 ? whole : decay;
                EXPECT_NEAR(g[2], capped, 1e-6 * std::fabs(decay) + 2 * 7.5e-8 * S);
            }
        }
    }
    // Whole days give what the same days with a fraction give.
    double whole[5] = {}, fraction[5] = {};
    COptionCalcEng::CalcOptGreek(1, 23000, S, sigma, 7, whole);
    COptionCalcEng::CalcOptGreek(1, 23000, S, sigma, 7.0, fraction);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(whole[i], fraction[i]) << i;
    EXPECT_EQ(COptionCalcEng::CalcOptBS(0, 23000, S, sigma, 7), COptionCalcEng::CalcOptBS(0, 23000, S, sigma, 7.0));
    // A time that is no number is refused.
    EXPECT_EQ(COptionCalcEng::CalcOptBS(1, 23000, S, sigma, std::nan("")), 0);
    EXPECT_EQ(COptionCalcEng::CalcOptGreek(1, 23000, S, sigma, HUGE_VAL, whole), nullptr);
    EXPECT_EQ(COptionCalcEng::CalcProb(S, 23000, sigma, std::nan(""), 1), 0);
}

// The chance of ending above a price runs from a spread around today's price
// to certainty as the session runs out.
TEST(Pricing, ProbabilitiesNarrowToCertaintyAtTheClose) {
    const double S = 23000, v = 0.18;
    const double at10 = COptionCalcEng::CalcProb(S, 23200, v, 3.5 / 4.75, 1);
    EXPECT_NEAR(at10, 1 - COptionCalcEng::NormDist(std::log(23200 / S) / (v * std::sqrt(3.5 / 4.75 / 365))), 1e-12);
    EXPECT_GT(at10, 0.05);
    EXPECT_LT(at10, 0.5);
    EXPECT_LT(COptionCalcEng::CalcProb(S, 23200, v, 1 / 4.75 / 60, 1), 1e-6);
    EXPECT_EQ(COptionCalcEng::CalcProb(S, 23200, v, 0.0, 1), 0);
    EXPECT_EQ(COptionCalcEng::CalcProb(S, 22800, v, 0.0, 1), 1);
    EXPECT_NEAR(COptionCalcEng::CalcProb(S, S, v, 0.0, 1), 0.5, 1e-7);
}

TEST(Pricing, RefusedInputsGiveNoValueAndNeverDivideByZero) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { int K; double S, sigma; };
    const Case refused[] = {{0, 100, 0.2}, {-5, 100, 0.2}, {100, 0, 0.2}, {100, -1, 0.2}, {100, 100, -0.1},
                            {100, nan, 0.2}, {100, 100, nan}, {100, inf, 0.2}, {100, 100, inf}};
    for (const Case& c : refused) {
        EXPECT_EQ(COptionCalcEng::CalcOptBS(1, c.K, c.S, c.sigma, 30), 0);
        double g[5] = {7, 7, 7, 7, 7};
        EXPECT_EQ(COptionCalcEng::CalcOptGreek(1, c.K, c.S, c.sigma, 30, g), nullptr);
        EXPECT_EQ(g[0], 7);  // nothing written
    }
    // Zero time and zero volatility together still give finite Greeks.
    double g[5] = {};
    ASSERT_NE(COptionCalcEng::CalcOptGreek(1, 100, 100, 0, 0, g), nullptr);
    for (double v : g) EXPECT_TRUE(std::isfinite(v));
}

TEST(Pricing, ANegativeRateIsResetToZeroByThePricing) {
    COptionCalcEng::Set_RisklessR(-0.01);
    EXPECT_EQ(COptionCalcEng::s_R, -0.01);  // stored unchanged
    const double price = COptionCalcEng::CalcOptBS(1, 100, 100, 0.2, 30);
    EXPECT_EQ(COptionCalcEng::s_R, 0);
    EXPECT_NEAR(price, ExactBS(true, 100, 100, 0.2, 30 / 365.0, 0, 0), 2 * 7.5e-8 * 100);
}

TEST(Pricing, NormalDistributionSymmetryAndKnownValues) {
    EXPECT_NEAR(COptionCalcEng::NormDist(0), 0.5, 1e-7);
    const double known[][2] = {{1, 0.8413447}, {1.96, 0.9750021}, {-1, 0.1586553}, {2.5, 0.9937903}, {-3, 0.0013499}};
    for (auto& k : known) EXPECT_NEAR(COptionCalcEng::NormDist(k[0]), k[1], 1e-7) << k[0];
    for (double x = 0.05; x < 6; x += 0.37) EXPECT_NEAR(COptionCalcEng::NormDist(x) + COptionCalcEng::NormDist(-x), 1, 2e-7);
    EXPECT_EQ(COptionCalcEng::NormDist(1e12), 1);
    EXPECT_EQ(COptionCalcEng::NormDist(-1e12), 0);
}

TEST(Pricing, ProbabilitiesAreLogNormalWithoutDriftOrRate) {
    const double S = 17000, v = 0.2;
    const int d = 30;
    const double z = std::log(17500 / S) / (v * std::sqrt(d / 365.0));
    EXPECT_NEAR(COptionCalcEng::CalcProb(S, 17500, v, d, 1), 1 - COptionCalcEng::NormDist(z), 1e-12);
    EXPECT_NEAR(COptionCalcEng::CalcProb(S, 17500, v, d, -1), COptionCalcEng::NormDist(z), 1e-12);
    EXPECT_NEAR(COptionCalcEng::CalcProb(S, S, v, d, 1), 0.5, 1e-7);
    // Within half a point, and at 0.5 the probability of ending below 1.
    EXPECT_NEAR(COptionCalcEng::CalcProb(S, 17000, v, d, 0),
                COptionCalcEng::CalcProb(S, 17000.5, v, d, -1) - COptionCalcEng::CalcProb(S, 16999.5, v, d, -1), 1e-15);
    EXPECT_EQ(COptionCalcEng::CalcProb(S, 0.5, v, d, 0), COptionCalcEng::CalcProb(S, 1.0, v, d, -1));
    // The rate does not enter.
    const double before = COptionCalcEng::CalcProb(S, 16000, v, d, -1);
    RateGuard rate(0.2);
    EXPECT_EQ(COptionCalcEng::CalcProb(S, 16000, v, d, -1), before);
    // Refusals.
    EXPECT_EQ(COptionCalcEng::CalcProb(0, 100, v, d, 1), 0);
    EXPECT_EQ(COptionCalcEng::CalcProb(S, 0, v, d, 1), 0);
    EXPECT_EQ(COptionCalcEng::CalcProb(S, 100, -0.1, d, 1), 0);
    EXPECT_EQ(COptionCalcEng::CalcProb(S, 100, v, -1, 1), 0);
    // Zero volatility and zero days are finite certainties, not divisions by zero.
    EXPECT_EQ(COptionCalcEng::CalcProb(S, 18000, 0, 0, 1), 0);
    EXPECT_EQ(COptionCalcEng::CalcProb(S, 16000, 0, 0, 1), 1);
}

TEST(Pricing, RoundingCrossRatioAndPriceList) {
    EXPECT_EQ(COptionCalcEng::Round1(2.25), 2.3);
    EXPECT_EQ(COptionCalcEng::Round1(-2.25), -2.3);
    EXPECT_EQ(COptionCalcEng::Round1(0.04), 0);
    // Beyond the 32-bit range the rounding still holds.
    EXPECT_EQ(COptionCalcEng::Round1(5e9 + 0.25), 5e9 + 0.3);
    EXPECT_EQ(COptionCalcEng::Round1(-5e9 - 0.25), -5e9 - 0.3);
    EXPECT_EQ(COptionCalcEng::CalcCrossRatio(0, 0), 0);
    EXPECT_EQ(COptionCalcEng::CalcCrossRatio(3, -1), 0.75);
    EXPECT_EQ(COptionCalcEng::CalcYears(0), 1e-10);
    EXPECT_EQ(COptionCalcEng::CalcYears(-3), 1e-10);
    EXPECT_EQ(COptionCalcEng::CalcYears(73), 0.2);

    CPxArray px;
    px.Add(1);
    px.Add(2);
    EXPECT_EQ(px.AddPx(2), -1);
    EXPECT_EQ(px.AddPx(1), 2);  // only the last element is compared
    EXPECT_EQ(px.GetSize(), 3);
}

TEST(Pricing, LegValuesPremiumsAndValidation) {
    COptionCalcEng::Item leg;
    leg.nKind = 2;
    leg.bBuy = 1;
    leg.dPrice = 0;
    leg.nStrike = 100;
    leg.nDays = 10;
    leg.nMultiplier = -5;
    EXPECT_EQ(leg.IsValid(), 1);  // a price of 0 is accepted
    EXPECT_EQ(leg.nMultiplier, 1);
    leg.nMultiplier = 0;
    EXPECT_EQ(leg.IsValid(), 1);
    EXPECT_EQ(leg.nMultiplier, 1);

    COptionCalcEng::Item bad = leg;
    bad.nKind = 3;
    EXPECT_EQ(bad.IsValid(), 0);
    bad = leg, bad.dPrice = -1;
    EXPECT_EQ(bad.IsValid(), 0);
    bad = leg, bad.nQty = 0;
    EXPECT_EQ(bad.IsValid(), 0);
    bad = leg, bad.nStrike = 0;
    EXPECT_EQ(bad.IsValid(), 0);
    bad = leg, bad.nDays = -1;
    EXPECT_EQ(bad.IsValid(), 0);
    // The time left with its fraction: given, it stands for the whole days.
    EXPECT_EQ(leg.DaysLeft(), 10);
    bad = leg, bad.dDaysLeft = 0.25;
    EXPECT_EQ(bad.IsValid(), 1);
    EXPECT_EQ(bad.DaysLeft(), 0.25);
    bad = leg, bad.dDaysLeft = std::nan("");
    EXPECT_EQ(bad.IsValid(), 0);
    bad = leg, bad.dDaysLeft = HUGE_VAL;
    EXPECT_EQ(bad.IsValid(), 0);

    // At expiry: one contract's value per side and type, times quantity.
    EXPECT_EQ(COptionCalcEng::CalcExpirePL(1, 1, 100, 5, 120, 50), 750);
    EXPECT_EQ(COptionCalcEng::CalcExpirePL(1, 0, 100, -5, 120, 50), -250);  // the premium's size
    EXPECT_EQ(COptionCalcEng::CalcExpirePL(0, 1, 100, 5, 120, 2), -30);
    EXPECT_EQ(COptionCalcEng::CalcExpirePL(0, 0, 100, 5, 90, 1), -5);
    EXPECT_EQ(COptionCalcEng::CalcExpirePL(1, 1, 100, 5, 120, 0), 0);

    COptionCalcEng::Item sold = leg;
    sold.bBuy = 0;
    sold.dPrice = 12;
    sold.nQty = 3;
    EXPECT_EQ(sold.CalcPremium(), 36);
    sold.bBuy = 1;
    EXPECT_EQ(sold.CalcPremium(), -36);
    COptionCalcEng::Item fut;
    fut.nKind = 1;
    fut.bBuy = 0;
    fut.dPrice = 17000;
    fut.nQty = 2;
    fut.nMultiplier = 200;
    EXPECT_EQ(fut.CalcPremium(), 0);
    EXPECT_EQ(fut.CalcPL(16900, 0.2, 0), 40000);
    double g[5] = {9, 9, 9, 9, 9};
    fut.CalcGreek(17000, 0.2, g);
    EXPECT_EQ(g[0], -400);
    EXPECT_EQ(g[1], 0);

    // Before expiry an option leg is worth its theoretical price; remaining days
    // of exactly 0 value it at its intrinsic value.
    COptionCalcEng::Item call = leg;
    call.dPrice = 3;
    call.nQty = 2;
    call.nMultiplier = 50;
    EXPECT_NEAR(call.CalcPL(105, 0.3, 4), (COptionCalcEng::CalcOptBS(1, 100, 105, 0.3, 6) - 3) * 50 * 2, 1e-9);
    EXPECT_EQ(call.CalcPL(105, 0.3, 10), (5 - 3) * 50 * 2);
    double cg[5] = {};
    call.CalcGreek(105, 0.3, cg);
    double one[5] = {};
    COptionCalcEng::CalcOptGreek(1, 100, 105, 0.3, 10, one);
    EXPECT_DOUBLE_EQ(cg[0], one[0] * 2);  // per unit, times quantity, not multiplier
}

TEST(Pricing, InterleavedOptionsGiveWhatEachGivesAlone) {
    RateGuard rate(0.02);
    double alone[5] = {}, again[5] = {};
    const double priceA = COptionCalcEng::CalcOptBS(1, 23000, 23100, 0.2, 30, 0.01);
    COptionCalcEng::CalcOptGreek(1, 23000, 23100, 0.2, 30, alone, 0.01);
    // Other options in between, then the first again.
    COptionCalcEng::CalcOptBS(0, 23000, 23100, 0.2, 30, 0.01);
    COptionCalcEng::CalcOptGreek(1, 23000, 23100, 0.2, 31, again, 0.01);
    COptionCalcEng::CalcOptBS(1, 23000, 23100, 0.21, 30, 0.01);
    EXPECT_EQ(COptionCalcEng::CalcOptBS(1, 23000, 23100, 0.2, 30, 0.01), priceA);
    COptionCalcEng::CalcOptGreek(1, 23000, 23100, 0.2, 30, again, 0.01);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(again[i], alone[i]) << i;
    // A new rate is a new option.
    COptionCalcEng::Set_RisklessR(0.03);
    EXPECT_GT(COptionCalcEng::CalcOptBS(1, 23000, 23100, 0.2, 30, 0.01), priceA);
}
