// The watch-list product codes at their largest: six lists of 50 symbols each
// made into product records (upload), and a reply of six such groups made
// into local ids (download), against the simulated data service.
#include "order/StockMgr2.h"
#include "symbols/SymbolListTransferDlg.h"
#include "win/Clock.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"
#include "wlsim/WatchListSim.h"

#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Each benchmark run starts and stops the manager through one of these. The destructor's body runs
// before the members go, so the lists handed to Init and the clock are still alive during Fini,
// and the window is destroyed only after the manager has finished with it.
struct Started {
    Started() {
        vx::bench::AttachModule();
        host = vxtest::CreateTestWindow("WlBenchWnd", DefWindowProcA, 0, 0);
        // The time is fixed before the instruments load and the manager starts, so that results do
        // not depend on the day of the run.
        clock.SetLocalTime(2026, 12, 28, 10, 0, 0);
        vx::bench::LoadInstruments();
        mgr = StockMgr();
        mgr->Create(host, 9979);
        mgr->Init("bench", "", "", 1, &lists);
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

// Fifty symbols of every kind the records know.
const char* const kKinds[] = {"2330.TW", "6488.TW", "6741.TE", "TXFA7.TF", "MXFB7.TF", "TXO23000A7.TF",
                              "TXO22000M7.TF", "TX122000A7.TF", "0700.HK", "AAPL.US"};
// Cycles through the ten kinds five times, joined by commas with none in front of the first. The
// 10 in the index must match the length of kKinds.
std::string FiftySymbols() {
    std::string ids;
    for (int i = 0; i < 50; ++i) ids += (i ? "," : "") + std::string(kKinds[i % 10]);
    return ids;
}

class BenchDlg : public CSymbolListTransferDlg {};

void BM_UploadRecords6x50(benchmark::State& state) {
    Started s;
    BenchDlg dlg;
    const CString ids(FiftySymbols());
    for (auto _ : state) {
        for (int n = 0; n < 6; ++n) {
            CString products;
            dlg.TransSymbolList(ids, products);
            benchmark::DoNotOptimize(products);
        }
    }
}
BENCHMARK(BM_UploadRecords6x50)->Unit(benchmark::kMillisecond);

void BM_DownloadIDs6x50(benchmark::State& state) {
    Started s;
    BenchDlg dlg;
    CString products;
    // The upload conversion makes the input for the download, outside the timing, so both
    // directions work on the same fifty symbols.
    dlg.TransSymbolList(CString(FiftySymbols()), products);
    vx::wlsim::Group group{"list", {}};
    const std::string records = products.GetString();
    // Cuts the text at each '^'; the last record needs none after it, because a missing separator
    // counts as the end of the text. A record that ParseRecord refuses is left out of the group.
    for (size_t at = 0; at < records.size();) {
        size_t end = records.find('^', at);
        if (end == std::string::npos) end = records.size();
        vx::wlsim::Product p;
        if (vx::wlsim::WatchListService::ParseRecord(records.substr(at, end - at), p)) group.products.push_back(p);
        at = end + 1;
    }
    const CString reply(vx::wlsim::WatchListService::DownloadReply(std::vector<vx::wlsim::Group>(6, group)));
    for (auto _ : state) {
        // New maps each time, so every parse fills empty ones and does not merely overwrite the
        // keys of the last.
        CMapStringToString ids, names;
        dlg.ParseDnloadResult(&ids, &names, reply);
        benchmark::DoNotOptimize(ids);
    }
}
BENCHMARK(BM_DownloadIDs6x50)->Unit(benchmark::kMillisecond);

}  // namespace

