// The pricing engine: one price with its five Greeks beside a bare closed form
// with the same formulas, and the statistics scan of a calendar spread.
#include "strategy/OptionCalcEng.h"

#include <benchmark/benchmark.h>

#include <cmath>

using OptionCalcEng::COptionCalcEng;

namespace {

// The same formulas written bare: no refusals, no stored rate, no rounding.
struct Bare {
    static double N(double x) {
        const double k = 1.0 / (1.0 + 0.2316419 * std::fabs(x));
        const double P = 0.31938153 * k - 0.356563782 * k * k + 1.781477937 * std::pow(k, 3.0) -
                         1.821255978 * std::pow(k, 4.0) + 1.330274429 * std::pow(k, 5.0);
        const double phi = std::exp(-x * x / 2.0) / std::sqrt(6.2831853);
        return x > 0 ? 1.0 - phi * P : phi * P;
    }
    static double n(double x) { return std::exp(-x * x / 2.0) / std::sqrt(6.2831853); }
    static void PriceAndGreeks(double phi, double K, double S, double v, double t, double r, double q, double* out) {
        const double st = std::sqrt(t);
        const double d1 = (std::log(S / K) + (v * v / 2 + r - q) * t) / (v * st), d2 = d1 - v * st;
        const double eq = std::exp(-q * t), er = std::exp(-r * t);
        const double Nd1 = N(phi * d1), Nd2 = N(phi * d2), n1 = n(d1);
        out[0] = phi * S * eq * Nd1 - phi * K * er * Nd2;
        out[1] = phi * eq * Nd1;
        out[2] = eq * n1 / (S * v * st);
        out[3] = (phi * q * S * eq * Nd1 - S * eq * n1 * v / (2 * st) - phi * r * K * er * Nd2) / 365;
        out[4] = S * st * n1 * eq / 100;
        out[5] = phi * K * t * er * Nd2 / 100;
    }
};

void BM_EnginePriceAndGreeks(benchmark::State& state) {
    COptionCalcEng::Set_RisklessR(0.015);
    double spot = 23000;
    for (auto _ : state) {
        spot += 0.01;  // a new option each time: no set-up is reused across iterations
        benchmark::DoNotOptimize(spot);  // and nothing is folded at compile time
        double g[5];
        double p = COptionCalcEng::CalcOptBS(1, 23100, spot, 0.18, 30, 0.01);
        COptionCalcEng::CalcOptGreek(1, 23100, spot, 0.18, 30, g, 0.01);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(g);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EnginePriceAndGreeks);

void BM_BareClosedForm(benchmark::State& state) {
    double spot = 23000;
    for (auto _ : state) {
        spot += 0.01;
        benchmark::DoNotOptimize(spot);
        double out[6];
        Bare::PriceAndGreeks(1, 23100, spot, 0.18, 30 / 365.0, 0.015, 0.01, out);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareClosedForm);

// A long call calendar at the money: sold near month, bought far month.
void CalendarLegs(COptionCalcEng::Item* legs, int nearDays, int farDays) {
    legs[0] = COptionCalcEng::Item{2, 0, 180, 1, 1, 23000, nearDays, 1, 0};
    legs[1] = COptionCalcEng::Item{2, 1, 420, 1, 1, 23000, farDays, 1, 0};
}

// The two-leg statistics a strategy class asks on every quote notice: 2
// standard deviations, step 1; the range grows with the nearer leg's days.
void BM_CalendarStatistics(benchmark::State& state) {
    COptionCalcEng::Set_RisklessR(0.015);
    COptionCalcEng::Item legs[2];
    CalendarLegs(legs, static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) + 30);
    int low = 0, high = 0;
    for (auto _ : state) {
        double mp, ml, b1, b2;
        COptionCalcEng::CalcStdStrategyStat(OptionCalcEng::ST_LONG_CALL_CALENDAR, legs, 23000, 0.18, 0.18, 2.0, 1, &mp,
                                            &ml, &b1, &b2);
        benchmark::DoNotOptimize(ml);
    }
    COptionCalcEng::CalcStrategyStat(2, legs, 23000, 0.18, 0.18, 2.0, 1, &low, &high, false, 0, nullptr, nullptr);
    state.counters["points"] = high - low + 1;
    state.SetComplexityN(high - low + 1);
}
BENCHMARK(BM_CalendarStatistics)->Arg(7)->Arg(30)->Arg(90)->Arg(365)->Complexity(benchmark::oN);

// The full scan over the data set's whole strike range (21000 to 25000):
// grid points set by the step, with the expected value and both series.
void BM_CalendarFullScan(benchmark::State& state) {
    COptionCalcEng::Set_RisklessR(0.015);
    COptionCalcEng::Item legs[2];
    CalendarLegs(legs, 30, 60);
    // dStdDevs so that the range spans 21000 to 25000 around 23000.
    const double devs = std::log(25000.0 / 23000.0) / (0.18 * std::sqrt(30 / 365.0));
    const int step = static_cast<int>(state.range(0));
    int low = 0, high = 0;
    for (auto _ : state) {
        OptionCalcEng::PLSeries* pl = nullptr;
        OptionCalcEng::GreekSeries* greek = nullptr;
        OptionCalcEng::StatData* s =
            COptionCalcEng::CalcStrategyStat(2, legs, 23000, 0.18, 0.18, devs, step, &low, &high, false, 0, &pl, &greek);
        benchmark::DoNotOptimize(s);
        delete s;
        delete pl;
        delete greek;
    }
    state.counters["points"] = (high - low + step) / step;
    state.SetComplexityN((high - low + step) / step);
}
BENCHMARK(BM_CalendarFullScan)->Arg(50)->Arg(10)->Arg(5)->Arg(1)->Complexity(benchmark::oN);

// The expected value walks every whole price of the range, whatever the step.
void BM_CalendarExpectedValue(benchmark::State& state) {
    COptionCalcEng::Set_RisklessR(0.015);
    COptionCalcEng::Item legs[2];
    CalendarLegs(legs, 30, 60);
    for (auto _ : state) {
        OptionCalcEng::StatData* s =
            COptionCalcEng::CalcStrategyStat(2, legs, 23000, 0.18, 0.18, 2.0, 1, nullptr, nullptr, true, 0, nullptr, nullptr);
        benchmark::DoNotOptimize(s);
        delete s;
    }
}
BENCHMARK(BM_CalendarExpectedValue);

}  // namespace
