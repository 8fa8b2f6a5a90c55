// What the benchmarks that run the module start from, as a host starts it:
// the module attached once for the run, the source tree's instruments, a
// quiet host window, the stock manager on the simulated data service and the
// simulated broker's service "T1".
#pragma once

#include "../tests/support/TestWindow.h"

#include "frame/LibEntry.h"
#include "nxproxy/NXSim.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "vxsproxy/VXSSessions.h"
#include "win/WinApi.h"
#include "zarazeve/ZARazeve.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace vx::bench {

// The module stays attached for the run: the benchmarks share its managers.
inline void AttachModule()
{
    static HMODULE module = StockMgr() ? nullptr : LoadLibraryA("libvxTrade.so");
    (void)module;
}

// The moment the benchmarks' instruments are loaded at, whatever the clock
// says: Monday 2026-12-28 10:00 in Taipei, the tests' moment, so that the
// series they name (TXFA7, TXO23000A7) are listed on any day they run.
inline std::time_t DataMoment() { return vx::vxs::ZoneMoment(vx::vxs::Zone::Taipei, 2026, 12, 28, 10, 0, 0); }

// The instruments of the source tree (VX_SOURCE_DIR), or beside the build folder.
inline bool LoadInstruments()
{
    const std::time_t at = DataMoment();
    const char* src = std::getenv("VX_SOURCE_DIR");
    if (src && *src && vx::qds::LoadData(std::string(src) + "/data/instruments", at)) return true;
    return vx::qds::LoadData("../../data/instruments", at) || vx::qds::LoadData("../data/instruments", at);
}

// A host window whose class answers the module's WM_USER+ notices with 1.
inline HWND QuietWindow(const char* cls, int width, int height)
{
    return vxtest::CreateTestWindow(
        cls, [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT { return m >= WM_USER ? 1 : DefWindowProcA(h, m, w, l); },
        width, height);
}

// The stock manager's window under host, started on the simulated data service.
inline CStockMgr2* StartStocks(HWND host, UINT id, CZARazeveListMgr& lists)
{
    CStockMgr2* stocks = StockMgr();
    stocks->Create(host, id);
    stocks->Init("bench", "vxs=sim", "qds=sim", 0, &lists);
    return stocks;
}

// The simulated broker emptied and its service "T1" connected.
inline vx::nxsim::Service& AddService()
{
    auto& sim = vx::nxsim::Sim();
    sim.Reset();
    auto& svc = sim.AddService("T1", "Bench");
    svc.connState = 2;
    return svc;
}

}  // namespace vx::bench
