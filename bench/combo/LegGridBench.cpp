// The leg grid of an index-option-sized product (150 strikes by 10 months, a
// call and a put each: 6000 cells): loading and laying out the cells, one hit
// test (the work of every mouse move), one tool-tip rebuild (every scroll
// step) and one full paint on the headless device context.
#include "strategy/LegGrid.h"

#include "win/DC.h"
#include "win/ToolTipCtrl.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStrikes = 150;
constexpr int kMonths = 10;

struct Product {
    Product() {
        for (int r = 0; r < kStrikes; ++r) {
            for (int m = 0; m < kMonths; ++m) {
                for (bool call : {true, false}) {
                    auto s = std::make_unique<CSymbolInfoFutOpt>();
                    std::snprintf(s->szText3, sizeof s->szText3, "TXO%d%c%d", 15000 + 50 * r, call ? 'C' : 'P', m);
                    s->m_nYear = 2027 + m / 12;
                    s->m_nMonth = m % 12 + 1;
                    s->m_bCall = call;
                    s->m_strStrike = std::to_string(15000 + 50 * r).c_str();
                    symbols.push_back(std::move(s));
                }
            }
        }
    }
    void Load(CLegGrid& g) const {
        g.ClearGrid();
        size_t i = 0;
        for (int r = 0; r < kStrikes; ++r) {
            g.AddStrike(std::to_string(15000 + 50 * r).c_str());
            for (int k = 0; k < kMonths * 2; ++k, ++i) {
                g.AddMonthColumn(symbols[i]->m_nYear, symbols[i]->m_nMonth);
                g.AddLegCells(new OptionLegItem(symbols[i].get(), 1));
            }
        }
        g.LayoutCells();
        g.ResetScroll();
    }
    std::vector<std::unique_ptr<CSymbolInfoFutOpt>> symbols;
};

struct Fixture {
    Fixture() {
        owner.CreateEx(0, nullptr, "grid", WS_POPUP | WS_VISIBLE, 0, 0, 520, 420, nullptr, nullptr);
        grid.Attach(&owner);
        grid.LayoutGrid(CRect(0, 0, 510, 400));
        grid.CreateToolTips();
        product.Load(grid);
    }
    ~Fixture() {
        grid.ClearGrid();
        owner.DestroyWindow();
    }
    CWnd owner;
    CLegGrid grid;
    Product product;
};

void BM_LoadAndLayout(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.product.Load(f.grid);
    state.counters["cells"] = static_cast<double>(f.grid.m_arrCells.GetSize());
}
BENCHMARK(BM_LoadAndLayout)->Unit(benchmark::kMillisecond);

// The pointer over the last cell that shows: the walk goes through the cells before it.
void BM_HitTestLastCell(benchmark::State& state) {
    Fixture f;
    CPoint at;
    for (int i = 0; i < f.grid.m_arrCells.GetSize(); ++i) {
        const CRect rc = f.grid.GetScrolledRect(i);
        if (!rc.IsRectEmpty() && CRect().IntersectRect(&rc, &f.grid.m_rcGrid) && f.grid.m_rcGrid.PtInRect(rc.CenterPoint()))
            at = rc.CenterPoint();
    }
    for (auto _ : state) benchmark::DoNotOptimize(f.grid.HitTest(at));
}
BENCHMARK(BM_HitTestLastCell)->Unit(benchmark::kMicrosecond);

void BM_RebuildToolTips(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.grid.RebuildToolTips();
    state.counters["tools"] = f.grid.GetToolTips()->GetToolCount();
}
BENCHMARK(BM_RebuildToolTips)->Unit(benchmark::kMicrosecond);

void BM_PaintWholeGrid(benchmark::State& state) {
    Fixture f;
    CClientDC dc(&f.owner);
    const CRect client(0, 0, 520, 420);
    for (auto _ : state) f.grid.Paint(dc, client);
}
BENCHMARK(BM_PaintWholeGrid)->Unit(benchmark::kMillisecond);

}  // namespace
