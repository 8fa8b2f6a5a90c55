// The option pricing engine: European options valued with Black-Scholes and a
// continuous yield, their five Greeks, the log-normal probability that the
// underlying ends above, below or near a price, the profit or loss of one leg
// of a position, and the statistics of a whole position (maximum profit and
// loss, break-evens, win probability, expected value, profit-and-loss and
// Greek curves over a price grid).
//
// Everything is static arithmetic on plain numbers: no window, no quote, no
// allocation except the result series of CalcStrategyStat. The one setting is
// the risk-free rate s_R, shared by every caller (all on the UI thread); each
// thread also keeps the set-up of the last option it priced, so that a price
// and its Greeks asked one after the other share it (results are the same as
// without). The year has 365 days throughout; days are calendar days, whole
// ones or, in the forms that take a double, with a fraction (the last trading
// day's session running out).
//
// An option with no time left (0 days or fewer) is worth its intrinsic value;
// its delta is that of the intrinsic value: +1 for a call and -1 for a put in
// the money, 0 out of it and exactly at it (an option at the money expires
// worthless and is not exercised), and its gamma, theta, vega and rho are 0.
// With less than a day left, theta (the change per calendar day) is at most
// what the option has left to lose or gain: the difference between its
// intrinsic value and its price.
//
// A refused input never divides by zero: prices and probabilities answer 0,
// the Greeks null, the statistics 0 or null, and nothing else is written.
#pragma once

#include "win/Array.h"
#include "win/WinTypes.h"

#include <cfloat>
#include <cstdint>

namespace OptionCalcEng {

// The two-leg strategies, as the strategy classes name them to the statistics.
enum StrategyType : int32_t {
    ST_NONE = 0,
    ST_BULL_CALL_SPREAD = 1,   // first leg the higher strike
    ST_BEAR_CALL_SPREAD = 2,   // first leg the higher strike
    ST_BEAR_PUT_SPREAD = 3,    // first leg the lower strike
    ST_BULL_PUT_SPREAD = 4,    // first leg the lower strike
    ST_LONG_STRADDLE = 5,      // first leg the call
    ST_SHORT_STRADDLE = 6,
    ST_LONG_STRANGLE = 7,
    ST_SHORT_STRANGLE = 8,
    ST_REVERSAL = 9,           // long call, short put
    ST_CONVERSION = 10,        // short call, long put
    ST_LONG_CALL_CALENDAR = 11,  // calendars: a price scan, nearer expiry first
    ST_SHORT_CALL_CALENDAR = 12,
    ST_LONG_PUT_CALENDAR = 13,
    ST_SHORT_PUT_CALENDAR = 14,
};

// Markers of an unlimited result: profit the largest finite double, loss the
// smallest positive normalised double (not a negative number).
constexpr double kUnlimitedProfit = DBL_MAX;
constexpr double kUnlimitedLoss = DBL_MIN;

// A growable price list that skips a value equal to its last element.
class CPxArray : public CArray<double, double> {
public:
    // -1 when the array is not empty and its last element equals px exactly;
    // otherwise appends px and answers its index.
    INT_PTR AddPx(double px);
};

// The statistics of a position. Owns pBreakEven.
struct StatData {
    StatData();
    ~StatData();
    StatData(const StatData&) = delete;
    StatData& operator=(const StatData&) = delete;

    double dNetPremium;
    double dExpectValue;
    double dWinProb;
    double dMaxProfit;
    double dMaxProfitPx;
    double dMaxLoss;
    double dMaxLossPx;
    int32_t nBreakEven;
    double* pBreakEven;  // nBreakEven prices, in grid order
};

// Profit or loss over a price grid: (legs + 1) rows of nCount points,
// row-major; row j is leg j, the last row the total.
struct PLSeries {
    PLSeries(int nLegs, int nPoints);
    virtual ~PLSeries();
    PLSeries(const PLSeries&) = delete;
    PLSeries& operator=(const PLSeries&) = delete;

    int32_t nCount;
    double* pPL;
};

// The five Greeks over the same grid, each array shaped like PLSeries::pPL.
struct GreekSeries {
    GreekSeries(int nLegs, int nPoints);
    virtual ~GreekSeries();
    GreekSeries(const GreekSeries&) = delete;
    GreekSeries& operator=(const GreekSeries&) = delete;

    int32_t nCount;
    double* pDelta;
    double* pGamma;
    double* pTheta;
    double* pVega;
    double* pRho;
};

class COptionCalcEng {
public:
    // One leg of a position, filled by the caller.
    struct Item {
        int32_t nKind = 2;        // 1 futures, 2 option; anything else is invalid
        int32_t bBuy = 1;         // non-zero long, 0 short
        double dPrice = 0;        // option: premium per unit; futures: entry price
        int32_t nQty = 1;         // contracts, at least 1
        int32_t bCall = 1;        // option: non-zero call, 0 put
        int32_t nStrike = 0;      // option: whole-number strike, at least 1
        int32_t nDays = 0;        // option: calendar days to expiry, not negative
        int32_t nMultiplier = 1;  // below 1 becomes 1 on validation
        double dYield = 0;        // continuous annual yield of the underlying
        // option: the time left in days with its fraction, where it is finer
        // than nDays; below 0 (the default) the time left is nDays.
        double dDaysLeft = -1;

        // The time left in days: dDaysLeft when it is given, else nDays.
        double DaysLeft() const;
        // 0 for an unusable leg (dDaysLeft not a number or infinite counts as
        // unusable too); otherwise a multiplier below 1 becomes 1 and 1 is answered.
        int IsValid();
        // The premium cash flow at entry: futures 0, bought -price x qty, sold +price x qty.
        double CalcPremium() const;
        // Profit or loss with the underlying at dUnderlying after nElapsedDays
        // days; 0 days elapsed values every option at expiry.
        double CalcPL(double dUnderlying, double dSigma, int nElapsedDays) const;
        // The five Greeks, signed by side and scaled by quantity. A refused option
        // leaves pOut as the caller set it (before the scaling).
        void CalcGreek(double dUnderlying, double dSigma, double* pOut) const;
    };

    // The annual risk-free rate as a fraction; a negative one is reset to 0 by
    // the next pricing call.
    static double s_R;
    static void Set_RisklessR(double r);

    // The theoretical price; 0 for a refused input (strike below 1, spot not
    // above 0, volatility below 0, any value not finite). With no time left
    // (days 0 or fewer) the intrinsic value; a price below 1e-5 in size is 0.
    static double CalcOptBS(int bCall, int nStrike, double dSpot, double dSigma, int nDays, double dYield = 0);
    static double CalcOptBS(int bCall, int nStrike, double dSpot, double dSigma, double dDays, double dYield = 0);
    // Delta, gamma, theta (per calendar day), vega and rho (per percentage
    // point) into pOut[0..4]; pOut, or null with nothing written when refused.
    static double* CalcOptGreek(int bCall, int nStrike, double dSpot, double dSigma, int nDays, double* pOut,
                                double dYield = 0);
    static double* CalcOptGreek(int bCall, int nStrike, double dSpot, double dSigma, double dDays, double* pOut,
                                double dYield = 0);
    // nMode > 0: probability of ending above dLevel; < 0: below; 0: within half
    // a point of it. Log-normal around today's price without drift; days
    // below 0 are refused (0).
    static double CalcProb(double dSpot, double dLevel, double dSigma, int nDays, int nMode);
    static double CalcProb(double dSpot, double dLevel, double dSigma, double dDays, int nMode);

    // Maximum profit, maximum loss and the two break-evens of a two-leg strategy
    // (legs in the strategy's order); 1 on success, 0 refused with nothing written.
    static int CalcStdStrategyStat(StrategyType type, Item* legs, double dSpot, double dSigma, double dProbSigma,
                                   double dStdDevs, int nStep, double* pMaxProfit, double* pMaxLoss,
                                   double* pBreakEven1, double* pBreakEven2);
    // The price scan of any position; a new record owned by the caller, or null
    // when refused. The series are built only when asked and handed over.
    static StatData* CalcStrategyStat(int nLegs, Item* legs, double dSpot, double dSigma, double dProbSigma,
                                      double dStdDevs, int nStep, int* pLow, int* pHigh, bool bExpect,
                                      int nHorizonDays, PLSeries** ppPL, GreekSeries** ppGreek);

    // The steps the calculations share.
    static double CalcExpirePL(int bBuy, int bCall, int nStrike, double dPremium, double dUnderlying, int nMultiplier);
    static double NormDist(double x);
    // Days as years, at least 1e-10 (so that no time left divides by nothing).
    static double CalcYears(int nDays);
    static double CalcYears(double dDays);
    static double Round1(double x);
    static double CalcCrossRatio(double a, double b);

    // A scan whose range would hold more points than this is refused: the grid
    // and the expected value walk every point, so a wild volatility or spot
    // would otherwise run for minutes.
    static constexpr int kMaxScanPoints = 1 << 20;

private:
    // A leg's profit or loss at the scan's horizon, dElapsedDays from now: an
    // option with time left beyond it at its value then, any other at expiry.
    static double CalcLegPL(const Item& leg, double dUnderlying, double dSigma, double dElapsedDays);
};

}  // namespace OptionCalcEng
