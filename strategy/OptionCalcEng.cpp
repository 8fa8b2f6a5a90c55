// Prices, Greeks, probabilities and leg values of the option pricing engine.
#include "strategy/OptionCalcEng.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace OptionCalcEng {

namespace {

// 2 pi as the engine has always written it; the density uses this constant,
// not a longer one, so that prices stay what users have seen.
constexpr double kTwoPi = 6.2831853;

double Density(double x) { return std::exp(-x * x / 2.0) / std::sqrt(kTwoPi); }

// The shared set-up of a price and its Greeks: the inputs as used, and what
// both formulas take from them.
struct BSInputs {
    bool valid;
    int call, strike;
    double days, spot, sigmaIn, q, r;  // the key of the set-up
    double t, sigma, phi, sqrtT, d1, d2;
    double eq, er;    // e^(-qt), e^(-rt)
    double Nd1, Nd2;  // N(phi d1), N(phi d2)
};

// The last set-up is kept per thread: a price and its Greeks asked one after
// the other for the same option share the logarithm, the exponentials and the
// normal distribution, and give exactly what they would give alone.
thread_local BSInputs t_last{};

// False for inputs the engine refuses: strike below 1, spot not above 0,
// volatility below 0, or a value that is not a number.
bool PrepareBS(int bCall, int nStrike, double dSpot, double dSigma, double nDays, double dYield, BSInputs& in) {
    if (nStrike < 1 || !(dSpot > 0) || !(dSigma >= 0) || !std::isfinite(dSpot) || !std::isfinite(dSigma)) return false;
    if (!std::isfinite(nDays)) return false;
    if (COptionCalcEng::s_R < 0) COptionCalcEng::s_R = 0;
    const double r = std::isfinite(COptionCalcEng::s_R) ? COptionCalcEng::s_R : 0;
    const double q = std::isfinite(dYield) ? std::max(0.0, dYield) : 0;
    const int call = bCall ? 1 : 0;
    BSInputs& last = t_last;
    if (last.valid && last.call == call && last.strike == nStrike && last.days == nDays && last.spot == dSpot &&
        last.sigmaIn == dSigma && last.q == q && last.r == r) {
        in = last;
        return true;
    }
    in.valid = true;
    in.call = call;
    in.strike = nStrike;
    in.days = nDays;
    in.spot = dSpot;
    in.sigmaIn = dSigma;
    in.q = q;
    in.r = r;
    in.t = COptionCalcEng::CalcYears(nDays);
    in.sigma = dSigma == 0 ? 1e-8 : dSigma;
    in.phi = call ? 1.0 : -1.0;
    in.sqrtT = std::sqrt(in.t);
    const double K = static_cast<double>(nStrike);
    in.d1 = (std::log(dSpot / K) + (in.sigma * in.sigma / 2.0 + in.r - in.q) * in.t) / (in.sigma * in.sqrtT);
    in.d2 = in.d1 - in.sigma * in.sqrtT;
    in.eq = std::exp(-in.q * in.t);
    in.er = std::exp(-in.r * in.t);
    in.Nd1 = COptionCalcEng::NormDist(in.phi * in.d1);
    in.Nd2 = COptionCalcEng::NormDist(in.phi * in.d2);
    last = in;
    return true;
}

// The value of an option with no time left.
// (0 first: a put at the money is worth 0, not -0.)
double Intrinsic(const BSInputs& in) { return std::max(0.0, in.phi * (in.spot - in.strike)); }

}  // namespace

double COptionCalcEng::s_R = 0;

// ---- CPxArray and the records --------------------------------------------------

INT_PTR CPxArray::AddPx(double px) {
    if (!IsEmpty() && GetAt(GetUpperBound()) == px) return -1;
    return Add(px);
}

StatData::StatData()
    : dNetPremium(0), dExpectValue(0), dWinProb(0), dMaxProfit(0), dMaxProfitPx(0), dMaxLoss(0), dMaxLossPx(0),
      nBreakEven(0), pBreakEven(nullptr) {}

StatData::~StatData() { delete[] pBreakEven; }

namespace {
double* ZeroRows(int nLegs, int nPoints, int32_t& count) {
    count = std::max(0, nPoints);
    const size_t n = static_cast<size_t>(std::max(0, nLegs) + 1) * static_cast<size_t>(count);
    return new double[n == 0 ? 1 : n]();
}
}  // namespace

PLSeries::PLSeries(int nLegs, int nPoints) : nCount(0), pPL(ZeroRows(nLegs, nPoints, nCount)) {}

PLSeries::~PLSeries() { delete[] pPL; }

GreekSeries::GreekSeries(int nLegs, int nPoints)
    : nCount(0), pDelta(nullptr), pGamma(nullptr), pTheta(nullptr), pVega(nullptr), pRho(nullptr) {
    double** arrays[] = {&pDelta, &pGamma, &pTheta, &pVega, &pRho};
    try {
        for (double** a : arrays) *a = ZeroRows(nLegs, nPoints, nCount);
    } catch (...) {
        for (double** a : arrays) delete[] *a;
        throw;
    }
}

GreekSeries::~GreekSeries() {
    delete[] pDelta;
    delete[] pGamma;
    delete[] pTheta;
    delete[] pVega;
    delete[] pRho;
}

// ---- the shared steps --------------------------------------------------------------

double COptionCalcEng::CalcYears(int nDays) { return CalcYears(static_cast<double>(nDays)); }

double COptionCalcEng::CalcYears(double dDays) {
    const double y = std::max(dDays, 0.0) / 365.0;
    return y < 1e-10 ? 1e-10 : y;
}

// Halves round away from zero. The truncation is done in double, so that a
// total of many contracts beyond the 32-bit range still rounds.
double COptionCalcEng::Round1(double x) {
    if (x >= 0) return std::trunc(x * 10.0 + 0.5) / 10.0;
    return -std::trunc(0.5 - x * 10.0) / 10.0;
}

double COptionCalcEng::CalcCrossRatio(double a, double b) {
    if (a == 0 && b == 0) return 0;
    return std::fabs(a) / (std::fabs(a) + std::fabs(b));
}

// Abramowitz and Stegun 26.2.17 (error below 7.5e-8).
double COptionCalcEng::NormDist(double x) {
    const double k = 1.0 / (1.0 + 0.2316419 * std::fabs(x));
    const double P = 0.31938153 * k - 0.356563782 * k * k + 1.781477937 * std::pow(k, 3.0) -
                     1.821255978 * std::pow(k, 4.0) + 1.330274429 * std::pow(k, 5.0);
    const double phi = Density(x);
    return x > 0 ? 1.0 - phi * P : phi * P;
}

void COptionCalcEng::Set_RisklessR(double r) { s_R = r; }

// ---- prices, Greeks and probabilities -------------------------------------------------

double COptionCalcEng::CalcOptBS(int bCall, int nStrike, double dSpot, double dSigma, int nDays, double dYield) {
    return CalcOptBS(bCall, nStrike, dSpot, dSigma, static_cast<double>(nDays), dYield);
}

double COptionCalcEng::CalcOptBS(int bCall, int nStrike, double dSpot, double dSigma, double dDays, double dYield) {
    BSInputs in;
    if (!PrepareBS(bCall, nStrike, dSpot, dSigma, dDays, dYield, in)) return 0;
    if (dDays <= 0) return Intrinsic(in);
    const double K = static_cast<double>(nStrike);
    const double price = in.phi * dSpot * in.eq * in.Nd1 - in.phi * K * in.er * in.Nd2;
    return std::fabs(price) < 1e-5 ? 0 : price;
}

double* COptionCalcEng::CalcOptGreek(int bCall, int nStrike, double dSpot, double dSigma, int nDays, double* pOut,
                                     double dYield) {
    return CalcOptGreek(bCall, nStrike, dSpot, dSigma, static_cast<double>(nDays), pOut, dYield);
}

double* COptionCalcEng::CalcOptGreek(int bCall, int nStrike, double dSpot, double dSigma, double dDays, double* pOut,
                                     double dYield) {
    BSInputs in;
    if (!pOut || !PrepareBS(bCall, nStrike, dSpot, dSigma, dDays, dYield, in)) return nullptr;
    if (dDays <= 0) {
        // The intrinsic value's: one underlying per option in the money, none
        // at or out of it, and nothing that time, volatility or rate could move.
        std::fill(pOut, pOut + 5, 0.0);
        if (in.phi * (dSpot - nStrike) > 0) pOut[0] = in.phi;
        return pOut;
    }
    const double K = static_cast<double>(nStrike);
    const double eq = in.eq, er = in.er, Nd1 = in.Nd1, Nd2 = in.Nd2;
    const double n1 = Density(in.d1);
    pOut[0] = in.phi * eq * Nd1;
    pOut[1] = eq * n1 / (dSpot * in.sigma * in.sqrtT);
    double theta = (in.phi * in.q * dSpot * eq * Nd1 - dSpot * eq * n1 * in.sigma / (2.0 * in.sqrtT) -
                    in.phi * in.r * K * er * Nd2) / 365.0;
    if (dDays < 1) {
        // The option expires before a day has passed: in a day it changes by
        // no more than what separates its price from its intrinsic value.
        const double whole = Intrinsic(in) - (in.phi * dSpot * eq * Nd1 - in.phi * K * er * Nd2);
        if ((whole < 0 && theta < whole) || (whole > 0 && theta > whole)) theta = whole;
    }
    pOut[2] = theta;
    pOut[3] = dSpot * in.sqrtT * n1 * eq / 100.0;
    pOut[4] = in.phi * K * in.t * er * Nd2 / 100.0;
    return pOut;
}

double COptionCalcEng::CalcProb(double dSpot, double dLevel, double dSigma, int nDays, int nMode) {
    return CalcProb(dSpot, dLevel, dSigma, static_cast<double>(nDays), nMode);
}

double COptionCalcEng::CalcProb(double dSpot, double dLevel, double dSigma, double dDays, int nMode) {
    if (!(dSpot > 0) || !(dLevel > 0) || !(dSigma >= 0) || !(dDays >= 0)) return 0;
    if (!std::isfinite(dSpot) || !std::isfinite(dLevel) || !std::isfinite(dSigma) || !std::isfinite(dDays)) return 0;
    if (nMode == 0) {
        return CalcProb(dSpot, dLevel + 0.5, dSigma, dDays, -1) - CalcProb(dSpot, dLevel - 0.5, dSigma, dDays, -1);
    }
    const double sigma = dSigma == 0 ? 1e-8 : dSigma;
    const double z = std::log(dLevel / dSpot) / (sigma * std::sqrt(CalcYears(dDays)));
    const double p = NormDist(z);
    return nMode > 0 ? 1.0 - p : p;
}

double COptionCalcEng::CalcExpirePL(int bBuy, int bCall, int nStrike, double dPremium, double dUnderlying,
                                    int nMultiplier) {
    if (nMultiplier < 1) return 0;
    const double a = std::fabs(dPremium), K = static_cast<double>(nStrike), m = static_cast<double>(nMultiplier);
    const double intrinsic = bCall ? std::max(dUnderlying - K, 0.0) : std::max(K - dUnderlying, 0.0);
    return (bBuy ? intrinsic - a : a - intrinsic) * m;
}

// ---- one leg ------------------------------------------------------------------------------

double COptionCalcEng::Item::DaysLeft() const { return dDaysLeft >= 0 ? dDaysLeft : static_cast<double>(nDays); }

int COptionCalcEng::Item::IsValid() {
    if (nKind != 1 && nKind != 2) return 0;
    if (dPrice < 0 || nQty < 1 || nDays < 0) return 0;
    if (std::isnan(dDaysLeft) || std::isinf(dDaysLeft)) return 0;
    if (nKind == 2 && nStrike < 1) return 0;
    if (nMultiplier < 1) nMultiplier = 1;
    return 1;
}

double COptionCalcEng::Item::CalcPremium() const {
    if (nKind == 1) return 0;
    return bBuy ? -dPrice * nQty : dPrice * nQty;
}

double COptionCalcEng::Item::CalcPL(double dUnderlying, double dSigma, int nElapsedDays) const {
    // No days elapsed is the scan's own horizon of the nearest expiry: every
    // option at its value at expiry.
    if (nKind == 2 && nElapsedDays == 0) {
        return CalcExpirePL(bBuy, bCall, nStrike, dPrice, dUnderlying, nMultiplier) * static_cast<double>(nQty);
    }
    return CalcLegPL(*this, dUnderlying, dSigma, static_cast<double>(nElapsedDays));
}

// The leg's profit or loss after the elapsed days: an option with time left
// at its value then, one without at its value at expiry.
double COptionCalcEng::CalcLegPL(const Item& leg, double dUnderlying, double dSigma, double dElapsedDays) {
    const double qty = static_cast<double>(leg.nQty);
    if (leg.nKind == 1) {
        return (dUnderlying - leg.dPrice) * static_cast<double>(leg.nMultiplier) * qty * (leg.bBuy ? 1.0 : -1.0);
    }
    const double left = leg.DaysLeft() - dElapsedDays;
    if (!(left > 0)) {
        return CalcExpirePL(leg.bBuy, leg.bCall, leg.nStrike, leg.dPrice, dUnderlying, leg.nMultiplier) * qty;
    }
    const double v = std::max(CalcOptBS(leg.bCall, leg.nStrike, dUnderlying, dSigma, left, leg.dYield), 0.0);
    const double a = std::fabs(leg.dPrice);
    double value = 0;
    if (leg.nMultiplier >= 1) value = (leg.bBuy ? v - a : a - v) * static_cast<double>(leg.nMultiplier);
    return value * qty;
}

void COptionCalcEng::Item::CalcGreek(double dUnderlying, double dSigma, double* pOut) const {
    if (!pOut) return;
    if (nKind == 1) {
        std::fill(pOut, pOut + 5, 0.0);
        pOut[0] = nMultiplier;
    } else {
        CalcOptGreek(bCall, nStrike, dUnderlying, dSigma, DaysLeft(), pOut, dYield);
    }
    const double f = (bBuy ? 1.0 : -1.0) * static_cast<double>(nQty);
    for (int i = 0; i < 5; ++i) pOut[i] *= f;
}

}  // namespace OptionCalcEng
