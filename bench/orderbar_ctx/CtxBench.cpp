// The futures and emerging-board contexts on the simulated services: typing an
// emerging-board code (a new key, its quote and a broker list scanned from
// 1000 broker rows), rebuilding the futures product and month lists, and one
// margin estimate, as a keystroke or a reset runs them.
#include "common/TradeUtility.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXSim.h"
#include "order/StockMgr2.h"
#include "orderbar/TradeBar.h"
#include "orderbar/TradeBarEmerge.h"
#include "orderbar/TradeBarFutures.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"
#include "zarazeve/ZARazeve.h"

#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// One trade bar is built on simulated services and then driven by three benchmarks. The
// constructor makes the host window, the instruments, the broker rows, a service with two accounts
// and the deal manager, and only then the bar. It takes out the futures dialog first, switches the
// bar, and takes out the emerging-board dialog. Each benchmark stops with an error if its dialog
// is null, and otherwise times one call on it.
struct Bar {
    Bar()
    {
        vx::bench::AttachModule();
        host = vx::bench::QuietWindow("CtxBenchWnd", 900, 300);
        vx::bench::LoadInstruments();
        // 1000 recommending brokers, one in ten recommending 6741.TE.
        std::vector<std::vector<std::string>> rows;
        // Broker codes run from 5000 to 5999. Rows 0, 10, 20 and so on carry both stock codes, so
        // 7584.TE stands in all 1000 rows and 6741.TE in 100.
        for (int i = 0; i < 1000; ++i)
            rows.push_back({std::to_string(5000 + i), "B" + std::to_string(i), "-", "-",
                            i % 10 ? "7584.TE" : "6741.TE,7584.TE"});
        vx::qds::SetInfoRows(1, rows);
        stocks = vx::bench::StartStocks(host, 9977, lists);
        CStockKey::SetInfoData(1);
        auto& svc = vx::bench::AddService();
        svc.supportBits = 0xBF;
        svc.AddAccount(1, "A1", "A1-stock");
        svc.AddAccount(2, "A2", "A2-futures");
        std::snprintf(svc.login.szUserID, sizeof svc.login.szUserID, "U1");
        deal = DealMgr();
        deal->Init(CWnd::FromHandle(host), 100, "", 1);
        deal->SetActService(0);
        deal->UpdateAccount("T1", 0);
        deal->GetTradeSetting()->Init();
        bar = std::make_unique<CTradeBar>();
        CTradeUtility::SetupTradeBar("T1", bar.get(), CWnd::FromHandle(host), 0, 1, "", 3);
        bar->GetActiveTradeDlgDealHelper()->HandleAccount("T1", 1, 1);
        // Has to come before ChangeTrade, since it takes whichever dialog is active now. The cast
        // gives null for a dialog of another type.
        futures = dynamic_cast<CTradeBarFutures*>(bar->GetActiveTradeDlg());
        bar->ChangeTrade(5, TRUE);
        emerge = dynamic_cast<CTradeBarEmerge*>(bar->GetActiveTradeDlg());
        // Handles what the set-up left in the queue, so that it does not fall into a timed loop.
        vx::PumpMessages();
    }
    HWND host = nullptr;
    CZARazeveListMgr lists;
    CStockMgr2* stocks = nullptr;
    CDealMgr* deal = nullptr;
    std::unique_ptr<CTradeBar> bar;
    CTradeBarFutures* futures = nullptr;
    CTradeBarEmerge* emerge = nullptr;
};

Bar& TheBar()
{
    static Bar* b = new Bar;  // lives for the run: the benchmarks share it
    return *b;
}

void BM_EmergeTypeSymbol(benchmark::State& state)
{
    Bar& b = TheBar();
    if (!b.emerge) {
        state.SkipWithError("no emerging-board context");
        return;
    }
    int n = 0;
    // The codes alternate, 7584 on the first pass and 6741 on the second, so a pass does not
    // retype the code of the pass before.
    for (auto _ : state) b.emerge->SetDlgItemText(IDC_TB_SYMBOL, (n++ & 1) ? "6741" : "7584");
}
BENCHMARK(BM_EmergeTypeSymbol);

void BM_FuturesInitProduct(benchmark::State& state)
{
    Bar& b = TheBar();
    if (!b.futures) {
        state.SkipWithError("no futures context");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(b.futures->InitProduct());
}
BENCHMARK(BM_FuturesInitProduct);

void BM_FuturesMarginCell(benchmark::State& state)
{
    Bar& b = TheBar();
    if (!b.futures) {
        state.SkipWithError("no futures context");
        return;
    }
    // Set once, outside the timing; the shared bar keeps this volume afterwards.
    b.futures->m_ctrlVol.SetValue(2);
    for (auto _ : state) b.futures->UpdateCalcGrid();
}
BENCHMARK(BM_FuturesMarginCell);

}  // namespace
