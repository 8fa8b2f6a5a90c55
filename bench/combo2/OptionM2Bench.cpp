// The option combination dialog loading its grid, as a product or strategy
// change does: a TXO-sized product (150 strikes x 10 months, calls and puts)
// alone, and merged with a weekly product of 150 strikes on its own grid.
#include "frame/LibEntry.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "strategy/SymbolDlgOptionM2.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"
#include "zarazeve/ZARazeve.h"

#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The strikes start at first and rise by step, 150 of them: first 19300 with step 50 ends at 19300
// + 149 * 50 = 26750. Months are numbers such as 202701, year then month.
vx::qds::OptionProduct Product(const char* code, int first, int step, std::vector<int> months, int week)
{
    vx::qds::OptionProduct p;
    p.code = code;
    p.name = code;
    p.underlying = "TX";
    p.underlyingPrice = 23000;
    p.months = std::move(months);
    for (int i = 0; i < 150; ++i) p.strikes.push_back(first + i * step);
    p.week = week;
    return p;
}

struct Picker {
    // The order matters: StartStocks uses what StockMgr() returns at once, so the module has to be
    // attached before it, and both products are registered before the manager and the dialog
    // start.
    Picker()
    {
        vx::bench::AttachModule();
        vx::bench::LoadInstruments();
        vx::qds::AddOptionProduct(Product("TXON", 19300, 50, {202701, 202702, 202703, 202704, 202705, 202706, 202709,
                                                               202712, 202803, 202806}, 0));
        // Starting at 19325 puts these strikes halfway between those of TXON (19300, 19350 and so
        // on), so the two products share no strike and a merge has to interleave them.
        vx::qds::AddOptionProduct(Product("TX2", 19325, 50, {202701}, 2));
        host = vx::bench::QuietWindow("ComboBenchWnd", 100, 100);
        vx::qds::SetServerDateAvailable(true);
        stocks = vx::bench::StartStocks(host, 9976, lists);
        // Refresh below is handed this map, so both entries go in before it, under the same codes
        // that LoadProducts is given later.
        CStockMgr2::mapInfodata.SetAt("TXON", "TXON 50 1 TWD TX");
        CStockMgr2::mapInfodata.SetAt("TX2", "TX2 50 1 TWD TX");
        CStockMgr2::arrOption.m_nGroupType = 5;
        CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
        dlg = std::make_unique<CSymbolDlgOptionM2>();
        dlg->m_nStrategyID = 49280;  // custom: a second product may take part
        dlg->Create(CSymbolDlgOptionM2::IDD, nullptr);
        vx::PumpMessages();
    }
    HWND host = nullptr;
    CZARazeveListMgr lists;
    CStockMgr2* stocks = nullptr;
    std::unique_ptr<CSymbolDlgOptionM2> dlg;
};

// Built on the first call and shared by both benchmarks. They call it ahead of their timed loops,
// so the setup is not measured, and the second one finds the dialog as the first left it.
Picker& P()
{
    static Picker picker;
    return picker;
}

void BM_LoadOneProduct(benchmark::State& state)
{
    Picker& p = P();
    for (auto _ : state) benchmark::DoNotOptimize(p.dlg->LoadProducts("TXON", "", nullptr, nullptr));
    state.counters["cells"] = static_cast<double>(p.dlg->GetGrid().m_arrCells.GetSize());
}
BENCHMARK(BM_LoadOneProduct)->Unit(benchmark::kMillisecond);

void BM_LoadWeeklyMerge(benchmark::State& state)
{
    Picker& p = P();
    for (auto _ : state) benchmark::DoNotOptimize(p.dlg->LoadProducts("TX2", "", "TXON", ""));
    state.counters["cells"] = static_cast<double>(p.dlg->GetGrid().m_arrCells.GetSize());
    state.counters["strikes"] = static_cast<double>(p.dlg->GetGrid().m_arrStrike.GetSize());
}
BENCHMARK(BM_LoadWeeklyMerge)->Unit(benchmark::kMillisecond);

}  // namespace
