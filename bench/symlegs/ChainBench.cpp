// The option chain page on a TXO-sized product (150 strikes x 10 months, calls
// and puts: 3000 cells): loading it as a click on the product does, the hit
// test of one mouse move, and one scroll step with its tool tips.
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "symbols/SymbolDlgOption.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"
#include "zarazeve/ZARazeve.h"

#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// One instance serves all three benchmarks. The group points to the node list and the list to the
// node, all members of this object, so it must stay where it was built: a copy would still point
// into the original.
struct Chain {
    Chain()
    {
        vx::bench::AttachModule();
        vx::bench::LoadInstruments();
        vx::qds::OptionProduct p;
        p.code = "TXON";
        p.name = "TXON";
        p.underlying = "TX";
        p.underlyingPrice = 23000;
        p.months = {202701, 202702, 202703, 202704, 202705, 202706, 202709, 202712, 202803, 202806};
        // The strikes run from 19300 to 19300 + 149 * 50 = 26750, which puts the underlying price
        // of 23000 at index 74, near the middle.
        for (int i = 0; i < 150; ++i) p.strikes.push_back(19300 + i * 50);
        vx::qds::AddOptionProduct(p);
        host = vx::bench::QuietWindow("ChainBenchWnd", 900, 600);
        vx::qds::SetServerDateAvailable(true);
        vx::bench::StartStocks(host, 9975, lists);
        // Refresh is handed this map, so the product's entry has to be in it first.
        CStockMgr2::mapInfodata.SetAt("TXON", "TXON 50 1 TWD TX");
        CStockMgr2::arrOption.m_nGroupType = 5;
        CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
        page = std::make_unique<CSymbolDlgOption>();
        page->Create(page->m_nTemplateID, CWnd::FromHandle(host));
        page->MoveWindow(0, 0, 640, 420);
        node.m_strIDs = "TXON";
        nodes.Add(&node);
        group.pNodes = &nodes;
        vx::PumpMessages();
    }
    HWND host = nullptr;
    CZARazeveListMgr lists;
    std::unique_ptr<CSymbolDlgOption> page;
    CPrivateNode node;
    CPtrArray nodes;
    DlgGroupInfo group{2};
};

// Built on the first call and not at program start, so the setup runs inside whichever benchmark
// comes first, before its timed loop.
Chain& C()
{
    static Chain chain;
    return chain;
}

void BM_LoadChain(benchmark::State& state)
{
    Chain& c = C();
    for (auto _ : state) benchmark::DoNotOptimize(c.page->LoadGroupItem(&c.group, 0, ""));
    state.counters["cells"] = c.page->GetCellCount();
}
BENCHMARK(BM_LoadChain)->Unit(benchmark::kMillisecond);

void BM_HitTest(benchmark::State& state)
{
    Chain& c = C();
    // Loaded here as well, outside the timing, so that this benchmark has a full page when it is
    // run alone.
    c.page->LoadGroupItem(&c.group, 0, "");
    const CRect grid = c.page->GetGeometry().grid;
    int x = grid.left;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.page->HitTest(CPoint(x, grid.CenterPoint().y)));
        // The point moves 7 pixels to the right and wraps to the left edge before it reaches
        // grid.right, so each test falls inside the grid at half its height.
        x = x + 7 < grid.right ? x + 7 : grid.left;
    }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

void BM_ScrollStep(benchmark::State& state)
{
    Chain& c = C();
    c.page->LoadGroupItem(&c.group, 0, "");
    c.page->ResetScroll();
    for (auto _ : state) {
        // At the end of the chain the failed step and the return to the start are timed as one
        // iteration.
        if (!c.page->ScrollDown()) c.page->ResetScroll();
    }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond);

}  // namespace
