// A module's step beside its plain baseline in the same run: the two run one
// after the other on every iteration, each timed on the thread's own CPU
// clock, so that a loaded machine slows both alike and their ratio holds.
// The benchmark's time is the module's step (register with UseManualTime());
// the counters give both steps in microseconds and "ratio", module over
// baseline.
#pragma once

#include <benchmark/benchmark.h>

#include <ctime>

namespace vx::bench {

inline double ThreadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

// reset, when given, runs untimed before each step, told whether the module's
// step comes next (to empty what that step fills, say). perStep divides the step counters (the orders of a list, say).
template <class Module, class Baseline, class Reset>
void RunPaired(benchmark::State& state, Module&& module, Baseline&& baseline, Reset&& reset, double perStep = 1)
{
    double moduleNs = 0, baselineNs = 0;
    bool moduleFirst = false;
    for (auto _ : state) {
        // Alternate which goes first, so that neither always finds the other's
        // caches warm.
        moduleFirst = !moduleFirst;
        double m = 0, b = 0;
        for (int k = 0; k < 2; ++k) {
            const bool doModule = (k == 0) == moduleFirst;
            reset(doModule);
            const double t0 = ThreadCpuNs();
            if (doModule) {
                module();
            } else {
                baseline();
            }
            const double t = ThreadCpuNs() - t0;
            (doModule ? m : b) = t;
        }
        moduleNs += m;
        baselineNs += b;
        state.SetIterationTime(m * 1e-9);
    }
    const double n = static_cast<double>(state.iterations()) * perStep;
    if (n > 0 && baselineNs > 0) {
        state.counters["module_us"] = moduleNs / n / 1e3;
        state.counters["baseline_us"] = baselineNs / n / 1e3;
        state.counters["ratio"] = moduleNs / baselineNs;
    }
}

template <class Module, class Baseline>
void RunPaired(benchmark::State& state, Module&& module, Baseline&& baseline)
{
    RunPaired(state, module, baseline, [](bool) {});
}

}  // namespace vx::bench
