// Strategy statistics of the option pricing engine: the closed forms of the
// two-leg strategies and the price scan of any position.
#include "strategy/OptionCalcEng.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace OptionCalcEng {

namespace {

// The tests are written as !(x > 0) so that a value that is not a number fails them too;
// infinities need the separate isfinite checks. Zero volatility and zero deviations pass. A step
// below 1 is refused because the scan divides by it.
bool SharedInputsOk(double dSpot, double dSigma, double dProbSigma, double dStdDevs, int nStep) {
    if (!(dSpot > 0) || !std::isfinite(dSpot)) return false;
    if (!(dSigma >= 0) || !(dProbSigma >= 0) || !(dStdDevs >= 0)) return false;
    if (!std::isfinite(dSigma) || !std::isfinite(dProbSigma) || !std::isfinite(dStdDevs)) return false;
    return nStep >= 1;
}

// Keeps the price of an extreme: a strictly better total takes its price; an
// equal one takes it when nothing is kept yet or it lies strictly nearer the spot.
void KeepExtreme(double total, double px, double spot, double& best, double& bestPx) {
    // The caller passes only totals at least as extreme as the kept one, so a different total is a
    // better one. On ties with spot 100, prices 90, 95 and 105 leave 95: it is nearer than 90, and
    // 105 is no nearer than 95.
    if (total != best) {
        best = total;
        bestPx = px;
    } else if (bestPx == 0 || std::fabs(bestPx - spot) > std::fabs(px - spot)) {
        bestPx = px;
    }
}

}  // namespace

// The closed forms read only strikes and premiums, per unit of the underlying; the strategy type,
// not bBuy, decides the signs. Calendars go through the scan, whose totals include side, quantity
// and multiplier. Validation may raise a leg's multiplier to 1 in the caller's array.
int COptionCalcEng::CalcStdStrategyStat(StrategyType type, Item* legs, double dSpot, double dSigma,
                                        double dProbSigma, double dStdDevs, int nStep, double* pMaxProfit,
                                        double* pMaxLoss, double* pBreakEven1, double* pBreakEven2) {
    if (!legs || legs[0].nKind != 2 || legs[1].nKind != 2) return 0;
    if (!SharedInputsOk(dSpot, dSigma, dProbSigma, dStdDevs, nStep)) return 0;
    if (!legs[0].IsValid() || !legs[1].IsValid()) return 0;

    const double P1 = legs[0].dPrice, P2 = legs[1].dPrice, T = P1 + P2;
    const int K1i = legs[0].nStrike, K2i = legs[1].nStrike;
    const double K1 = K1i, K2 = K2i;
    // Strike differences on the whole-number strikes, then as doubles.
    const double d12 = static_cast<double>(static_cast<long long>(K1i) - K2i);
    const double d21 = -d12;
    double mp = 0, ml = 0, b1 = 0, b2 = 0;
    switch (type) {
        // With strikes 110 and 100 and premiums 2 and 5, the net cost is 3: profit 10 - 3 = 7,
        // loss 3, break-even 103. The bear call spread swaps profit and loss and keeps the
        // break-even.
        case ST_BULL_CALL_SPREAD: mp = d12 - (P2 - P1); ml = P2 - P1; b1 = K2 + (P2 - P1); break;
        case ST_BEAR_CALL_SPREAD: mp = P2 - P1; ml = d12 - (P2 - P1); b1 = K2 + (P2 - P1); break;
        // With strikes 100 and 110 and premiums 2 and 6, the net cost is 4: profit 6, loss 4,
        // break-even 110 - 4 = 106.
        case ST_BEAR_PUT_SPREAD: mp = d21 - (P2 - P1); ml = P2 - P1; b1 = K2 - (P2 - P1); break;
        case ST_BULL_PUT_SPREAD: mp = P2 - P1; ml = d21 - (P2 - P1); b1 = K2 - (P2 - P1); break;
        case ST_LONG_STRADDLE: mp = kUnlimitedProfit; ml = T; b1 = K1 - T; b2 = K1 + T; break;
        case ST_SHORT_STRADDLE: mp = T; ml = kUnlimitedLoss; b1 = K1 - T; b2 = K1 + T; break;
        // The call is the first leg here, so K2 - T is the lower break-even. The short strangle
        // reports the same two prices in the opposite order, upper first.
        case ST_LONG_STRANGLE: mp = kUnlimitedProfit; ml = T; b1 = K2 - T; b2 = K1 + T; break;
        case ST_SHORT_STRANGLE: mp = T; ml = kUnlimitedLoss; b1 = K1 + T; b2 = K2 - T; break;
        case ST_REVERSAL:
        // Both directions break even at the same price: strike 100, call 4 and put 3 give 101. The
        // second break-even stays 0.
        case ST_CONVERSION: mp = kUnlimitedProfit; ml = kUnlimitedLoss; b1 = K1 + P1 - P2; break;
        case ST_LONG_CALL_CALENDAR:
        case ST_SHORT_CALL_CALENDAR:
        case ST_LONG_PUT_CALENDAR:
        case ST_SHORT_PUT_CALENDAR: {
            int low = 0, high = 0;
            std::unique_ptr<StatData> s(
                CalcStrategyStat(2, legs, dSpot, dSigma, dProbSigma, dStdDevs, nStep, &low, &high, false, 0, nullptr,
                                 nullptr));
            // Nothing has been stored through the output pointers yet, so a refused scan leaves
            // them untouched.
            if (!s) return 0;
            mp = s->dMaxProfit;
            ml = s->dMaxLoss;
            b1 = s->nBreakEven >= 1 ? s->pBreakEven[0] : 0;
            b2 = s->nBreakEven >= 2 ? s->pBreakEven[1] : 0;
            break;
        }
        default: return 0;
    }
    if (pMaxProfit) *pMaxProfit = mp;
    if (pMaxLoss) *pMaxLoss = ml;
    if (pBreakEven1) *pBreakEven1 = b1;
    if (pBreakEven2) *pBreakEven2 = b2;
    return 1;
}

// The rounded totals of the grid feed the extremes, break-evens and win probability. dSigma sets
// the price range and values the options; dProbSigma serves only the probabilities.
StatData* COptionCalcEng::CalcStrategyStat(int nLegs, Item* legs, double dSpot, double dSigma, double dProbSigma,
                                           double dStdDevs, int nStep, int* pLow, int* pHigh, bool bExpect,
                                           int nHorizonDays, PLSeries** ppPL, GreekSeries** ppGreek) {
    if (nLegs < 1 || !legs || nHorizonDays < 0) return nullptr;
    if (!SharedInputsOk(dSpot, dSigma, dProbSigma, dStdDevs, nStep)) return nullptr;
    for (int j = 0; j < nLegs; ++j) {
        if (!legs[j].IsValid()) return nullptr;
    }

    // The horizon: the nearest expiry among the legs, or the given day before it.
    double H = legs[0].DaysLeft();
    // Futures legs count too: one whose time left is 0 puts the horizon at 0.
    for (int j = 1; j < nLegs; ++j) H = std::min(H, legs[j].DaysLeft());
    // With the nearest expiry at 30 days, a horizon of 10 is used as given, while 45 leaves 30.
    if (nHorizonDays > 0 && nHorizonDays < H) H = nHorizonDays;

    // The range: dStdDevs standard deviations either side, in whole prices.
    const double s = std::sqrt(CalcYears(H));
    // Spot 100, volatility 0.2, 2 deviations and 365 days give exp(0.4) and exp(-0.4), so the
    // range is 67 to 149.
    const double highD = std::trunc(dSpot * std::exp(dSigma * dStdDevs * s));
    const double lowD = std::trunc(dSpot * std::exp(-dStdDevs * dSigma * s));
    // A range beyond the 32-bit prices, or with more points than a scan can
    // walk, is refused rather than overflowed or run for minutes.
    if (!std::isfinite(highD) || highD > static_cast<double>(INT_MAX - nStep)) return nullptr;
    if (lowD > highD) return nullptr;
    const int Low = static_cast<int>(lowD), High = static_cast<int>(highD);
    const long long span = static_cast<long long>(High) - Low;
    // Both ends count when the step fits: 67 to 149 by 5 gives (82 + 5) / 5 = 17 points, the last
    // at 147. There is always at least one point.
    const long long points = (span + nStep) / nStep;
    // The expected value walks every whole price whatever the step, so it has its own limit.
    if (points > kMaxScanPoints || (bExpect && span + 1 > kMaxScanPoints)) return nullptr;
    if (pLow) *pLow = Low;
    if (pHigh) *pHigh = High;
    const int N = static_cast<int>(points);

    try {
        std::vector<double> total(static_cast<size_t>(N), 0.0);
        auto stat = std::make_unique<StatData>();
        std::unique_ptr<PLSeries> pl(ppPL ? new PLSeries(nLegs, N) : nullptr);
        std::unique_ptr<GreekSeries> greek(ppGreek ? new GreekSeries(nLegs, N) : nullptr);
        auto price = [&](int i) { return static_cast<double>(Low + static_cast<long long>(i) * nStep); };

        for (int j = 0; j < nLegs; ++j) stat->dNetPremium += legs[j].CalcPremium();

        const size_t rowTotal = static_cast<size_t>(nLegs) * static_cast<size_t>(N);
        for (int i = 0; i < N; ++i) {
            double sum = 0;
            for (int j = 0; j < nLegs; ++j) {
                // CalcLegPL is used instead of Item::CalcPL because the horizon may have a
                // fraction, and because 0 elapsed days there would value every option at expiry.
                const double v = CalcLegPL(legs[j], price(i), dSigma, H);
                if (pl) pl->pPL[static_cast<size_t>(j) * static_cast<size_t>(N) + static_cast<size_t>(i)] = Round1(v);
                sum += v;
            }
            // The sum is rounded from unrounded legs, so the rows need not add up: two legs of
            // 0.04 show 0.0 each and a total of 0.1. Rounding also lets the exact comparisons with
            // 0 below find break-evens.
            total[static_cast<size_t>(i)] = Round1(sum);
            if (pl) pl->pPL[rowTotal + static_cast<size_t>(i)] = total[static_cast<size_t>(i)];
        }

        // Maximum profit and loss over the rounded totals.
        double maxP = 0, maxPPx = 0, maxL = 0, maxLPx = 0;
        for (int i = 0; i < N; ++i) {
            const double t = total[static_cast<size_t>(i)];
            if (t > 0 && t >= maxP) KeepExtreme(t, price(i), dSpot, maxP, maxPPx);
            if (t < 0 && t <= maxL) KeepExtreme(t, price(i), dSpot, maxL, maxLPx);
        }
        stat->dMaxProfit = maxP;
        stat->dMaxProfitPx = maxPPx;
        stat->dMaxLoss = maxL;
        stat->dMaxLossPx = maxLPx;

        // Break-evens, and the crossings whose sign tells the direction.
        CPxArray breakEven, cross;
        for (int i = 0; i + 1 < N; ++i) {
            const double a = total[static_cast<size_t>(i)], b = total[static_cast<size_t>(i) + 1], p = price(i);
            // On a flat stretch at 0, AddPx drops the first price when the pair that reached 0 has
            // just recorded it.
            if (a == 0 && b == 0) {
                breakEven.AddPx(p);
            } else if (a == 0) {
                cross.AddPx(b > 0 ? p : -p);
            } else if ((a > 0 && b <= 0) || (a < 0 && b >= 0)) {
                // Linear interpolation: -30 at 100 and 10 at 105 cross at 100 + 5 * 30 / 40 =
                // 103.75. When b is 0 the ratio is 1, which gives the next grid price.
                const double x = p + nStep * CalcCrossRatio(a, b);
                breakEven.AddPx(x);
                // Positive means the total rises there, negative that it falls. A total that only
                // touches 0 leaves the same price with both signs, and the two cancel in the
                // probability.
                cross.AddPx(a > 0 ? -x : x);
            }
        }
        // The loop looks at pairs, so a zero at the last point needs its own test.
        if (total[static_cast<size_t>(N) - 1] == 0) breakEven.AddPx(price(N - 1));
        if (breakEven.GetSize() > 0) {
            stat->pBreakEven = new double[static_cast<size_t>(breakEven.GetSize())];
            std::copy(breakEven.GetData(), breakEven.GetData() + breakEven.GetSize(), stat->pBreakEven);
            stat->nBreakEven = static_cast<int32_t>(breakEven.GetSize());
        }

        // The probability of ending in profit, walking the crossings in order.
        if (cross.IsEmpty()) {
            stat->dWinProb = total[0] > 0 ? 1 : 0;
        } else {
            double prob = 0;
            int prev = 0;
            for (INT_PTR k = 0; k < cross.GetSize(); ++k) {
                const double c = cross[k];
                const int sign = c > 0 ? 1 : -1;
                const double X = std::fabs(c);
                // Two crossings in the same direction, as at both ends of a flat stretch at 0,
                // count once, at the first.
                if (sign != prev) {
                    if (sign > 0) {
                        prob += CalcProb(dSpot, X, dProbSigma, H, 1);
                    } else {
                        // A first crossing downward means profit from the bottom up to it, hence
                        // the start at 1. Crossings -93 and 107 give 1 - P(above 93) + P(above
                        // 107).
                        if (k == 0) prob = 1;
                        prob -= CalcProb(dSpot, X, dProbSigma, H, 1);
                    }
                }
                prev = sign;
            }
            stat->dWinProb = prob;
        }

        if (bExpect) {
            double ev = 0;
            for (int u = Low; u <= High; ++u) {
                double sum = 0;
                for (int j = 0; j < nLegs; ++j) sum += CalcLegPL(legs[j], u, dSigma, H);
                // Each whole price weighs the unrounded total by the chance of ending within half
                // a point of it; prices outside the range add nothing.
                ev += CalcProb(dSpot, u, dProbSigma, H, 0) * sum;
            }
            stat->dExpectValue = ev;
        }

        if (greek) {
            double* rows[5] = {greek->pDelta, greek->pGamma, greek->pTheta, greek->pVega, greek->pRho};
            for (int i = 0; i < N; ++i) {
                double sum[5] = {0, 0, 0, 0, 0};
                for (int j = 0; j < nLegs; ++j) {
                    // The zeros matter: CalcGreek leaves the array as it was when the option is
                    // refused. The Greeks use each leg's full time left, not the horizon.
                    double g[5] = {0, 0, 0, 0, 0};
                    legs[j].CalcGreek(price(i), dSigma, g);
                    for (int k = 0; k < 5; ++k) {
                        rows[k][static_cast<size_t>(j) * static_cast<size_t>(N) + static_cast<size_t>(i)] = g[k];
                        sum[k] += g[k];
                    }
                }
                for (int k = 0; k < 5; ++k) rows[k][rowTotal + static_cast<size_t>(i)] = sum[k];
            }
        }

        // Ownership passes to the caller only here, after the last allocation, so a failure
        // earlier leaves the caller's pointers unchanged.
        if (ppPL) *ppPL = pl.release();
        if (ppGreek) *ppGreek = greek.release();
        return stat.release();
    } catch (const std::bad_alloc&) {
        return nullptr;  // what was built is freed by its owner above
    }
}

}  // namespace OptionCalcEng
