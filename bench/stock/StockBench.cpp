// The stock manager's hot paths: the notice relay to many windows, and the
// rebuild and look-ups of a large options tree.
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "win/Clock.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"

#include "BenchServices.h"
#include "Paired.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <random>
#include <vector>

namespace {

HWND NewWindow() { return vx::bench::QuietWindow("StockBenchWnd", 0, 0); }

struct Started {
    Started() {
        // Attach the module once, as the host does; its entry builds the manager.
        vx::bench::AttachModule();
        host = NewWindow();
        mgr = StockMgr();
        mgr->Create(host, 9978);
        mgr->Init("bench", "", "", 1, &lists);  // bodies come by address, as from a host
    }
    ~Started() {
        mgr->Fini();
        DestroyWindow(host);
        vx::PumpMessages();
    }
    vx::ManualClock clock;
    CZARazeveListMgr lists;
    HWND host = nullptr;
    CStockMgr2* mgr = nullptr;
};

// 10,000 quote notices (code 4, a pooled symbol) relayed to n windows.
void BM_Relay10kNotices(benchmark::State& state) {
    vx::bench::LoadInstruments();
    Started s;
    std::vector<HWND> wnds;
    for (int i = 0; i < state.range(0); ++i) {
        wnds.push_back(NewWindow());
        s.mgr->AddNotifyWnd(wnds.back(), 1);
    }
    s.mgr->AddPoolStockKey("2330.TW", 1);
    QDS_NOTIFY body{};
    std::strcpy(reinterpret_cast<char*>(body.data), "2330.TW");
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            SendMessageA(s.mgr->GetSafeHwnd(), WM_USER + 100, 4, reinterpret_cast<LPARAM>(&body));
    }
    state.SetItemsProcessed(state.iterations() * 10000 * state.range(0));
    for (HWND w : wnds) DestroyWindow(w);
}
BENCHMARK(BM_Relay10kNotices)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// One options product of 10 months x k strikes x call and put.
void BuildProduct(int strikes) {
    vx::qds::ResetData();
    vx::qds::OptionProduct p;
    p.code = "TXO";
    p.name = "TXO";
    p.underlyingPrice = 23000;
    for (int m = 1; m <= 10; ++m) p.months.push_back(202700 + m);
    for (int k = 0; k < strikes; ++k) p.strikes.push_back(13000 + 10 * k);
    vx::qds::AddOptionProduct(p);
}

// Clean and refresh of the tree; n is the number of series. Filing grows as
// n log n (checked by the complexity fit).
void BM_TreeRefresh(benchmark::State& state) {
    const int strikes = static_cast<int>(state.range(0)) / 20;
    BuildProduct(strikes);
    Started s;
    CFutOptSymbolArray& tree = CStockMgr2::arrOption;
    tree.m_nGroupType = 5;
    for (auto _ : state) {
        tree.Clean();
        tree.Refresh(&CStockMgr2::mapInfodata);
    }
    state.SetComplexityN(state.range(0));
    tree.Clean();
    tree.m_nGroupType = 0;
    vx::bench::LoadInstruments();
}
BENCHMARK(BM_TreeRefresh)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

// Look-ups by id in a tree of about 20,000 series.
void BM_TreeLookupById(benchmark::State& state) {
    BuildProduct(1000);
    Started s;
    CFutOptSymbolArray& tree = CStockMgr2::arrOption;
    tree.m_nGroupType = 5;
    tree.Refresh(&CStockMgr2::mapInfodata);
    std::vector<std::string> ids;
    for (INT_PTR i = 0; i < tree[0]->m_arrSymbol.GetSize(); ++i) ids.push_back(tree[0]->m_arrSymbol[i]->szSymbolID);
    std::mt19937 rng(7);
    std::uniform_int_distribution<size_t> pick(0, ids.size() - 1);
    for (auto _ : state) benchmark::DoNotOptimize(tree.GetFutOptSymbolInfo(ids[pick(rng)].c_str()));
    tree.Clean();
    tree.m_nGroupType = 0;
}
BENCHMARK(BM_TreeLookupById);

}  // namespace

namespace {

// The refresh beside its plain baseline: the same service calls, and the same
// series filed in standard containers (records in a vector, by month and by
// strike in ordered maps of vectors, by id in a hash map), read with sscanf.
void BM_TreeRefreshBesideBaseline(benchmark::State& state) {
    const int strikes = static_cast<int>(state.range(0)) / 20;
    BuildProduct(strikes);
    Started s;
    const std::string first = vx::qds::Instruments().back()->id;
    struct Rec {
        SymbolInfo info;
        int type, year, month, call;
        double strike;
    };
    CFutOptSymbolArray& tree = CStockMgr2::arrOption;
    tree.m_nGroupType = 5;
    auto module = [&] {
        tree.Clean();
        tree.Refresh(&CStockMgr2::mapInfodata);
    };
    auto baseline = [&] {
        SymbolInfo* list = nullptr;
        int count = 0;
        QDGetRelation(first.c_str(), 4, &list, &count);
        std::vector<Rec> recs;
        recs.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            ExtAttrRecord* data = nullptr;
            int n = 0;
            QDGetExtendAttr(list[i].szSymbolID, 3, &data, &n);
            Rec r{list[i], 0, 0, 0, 0, 0};
            char cp[4] = {};
            if (data) std::sscanf(data->szText, "<Ext Type=\"%d\" V1=\"%d\" V2=\"%d\" V3=\"%lf\" V4=\"%1[CP]\"", &r.type,
                                  &r.year, &r.month, &r.strike, cp);
            r.call = cp[0] == 'C';
            delete[] data;
            recs.push_back(r);
        }
        std::map<int, std::vector<const Rec*>> byMonth;
        std::map<double, std::vector<const Rec*>> byStrike;
        std::unordered_map<std::string, const Rec*> byId;
        byId.reserve(recs.size());
        for (const Rec& r : recs) {
            byMonth[r.year * 100 + r.month].push_back(&r);
            byStrike[r.strike].push_back(&r);
            byId.emplace(r.info.szSymbolID, &r);
        }
        benchmark::DoNotOptimize(byId.size());
        delete[] list;
    };
    // The tree's Clean at the start of the module's step frees the last one:
    // the baseline frees its own containers in its step as well.
    vx::bench::RunPaired(state, module, baseline);
    if (tree.GetSize() != 1 || tree[0]->m_arrSymbol.GetSize() != state.range(0)) state.SkipWithError("series missing");
    tree.Clean();
    tree.m_nGroupType = 0;
    vx::bench::LoadInstruments();
}
BENCHMARK(BM_TreeRefreshBesideBaseline)->Arg(2000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
