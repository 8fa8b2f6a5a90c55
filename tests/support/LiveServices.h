// The library as the host loads it, on the simulated services: what most test
// folders start from. A fixture derives from LiveServices and calls, from its
// SetUp, the steps it needs in order (each asserts; check HasFatalFailure()
// after), putting its own settings in between:
//   AttachLibrary()   the module, the deal and stock managers, the manual clock
//                     at 2026-12-28 10:00 and the instrument data;
//   OpenHost(...)     a host window of the fixture's class, the stock manager's
//                     window and its start on the simulated data service;
//   AddTestService()  the simulated broker emptied, service "T1" connected with
//                     stock account "A1" and futures account "A2";
//   StartDeals()      the deal manager started on it, "T1" active.
// StartServices(...) runs the four in order for a fixture with nothing between
// them. StopServices() from TearDown undoes all of it, after the fixture's own.
#pragma once

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXProxy.h"
#include "nxproxy/NXSim.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "win/Clock.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"
#include "win/Wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace vxtest {

class LiveServices : public ::testing::Test {
protected:
    void AttachLibrary()
    {
        if (!StockMgr()) module = LoadLibraryA("libvxTrade.so");
        deal = DealMgr();
        stocks = StockMgr();
        ASSERT_NE(deal, nullptr);
        ASSERT_NE(stocks, nullptr);
        clock = std::make_unique<vx::ManualClock>();
        clock->SetLocalTime(2026, 12, 28, 10, 0, 0);
        const char* src = std::getenv("VX_SOURCE_DIR");
        ASSERT_TRUE(vx::qds::LoadData(std::string(src && *src ? src : VX_TEST_SOURCE_DIR) + "/data/instruments"));
        vx::qds::SetServerDateAvailable(true);
    }

    void OpenHost(const char* cls, WNDPROC proc = DefWindowProcA, int width = 400, int height = 300,
                  DWORD style = WS_POPUP)
    {
        WNDCLASSA wc{};
        if (!GetClassInfoA(nullptr, cls, &wc)) {
            wc.lpfnWndProc = proc;
            wc.lpszClassName = cls;
            RegisterClassA(&wc);
        }
        host = CreateWindowExA(0, cls, "host", style, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(stocks->GetSafeHwnd() || stocks->Create(host, 9977));
        ASSERT_EQ(stocks->Init("vxTrade", "vxs=sim", "qds=sim", 0, &listMgr), 1);
    }

    void AddTestService()
    {
        vx::nxsim::Sim().Reset();
        svc = &vx::nxsim::Sim().AddService("T1", "Test");
        svc->connState = 2;
        svc->AddAccount(1, "A1", "A1-stock");
        svc->AddAccount(2, "A2", "A2-futures");
    }

    void StartDeals()
    {
        ASSERT_EQ(deal->Init(CWnd::FromHandle(host), 100, "", 1), 1);
        deal->SetActService(0);
    }

    void StartServices(const char* cls, WNDPROC proc = DefWindowProcA, int width = 400, int height = 300,
                       DWORD style = WS_POPUP)
    {
        AttachLibrary();
        if (!HasFatalFailure()) OpenHost(cls, proc, width, height, style);
        if (HasFatalFailure()) return;
        AddTestService();
        StartDeals();
    }

    void StopServices()
    {
        if (deal) deal->Term();
        if (stocks) stocks->Fini();
        CStockMgr2::ClearInfoData();
        NXPFini();
        vx::nxsim::Sim().Reset();
        if (IsWindow(host)) DestroyWindow(host);
        vx::PumpMessages();
        CWnd::DeleteTempMap();
        clock.reset();
        if (module) FreeLibrary(module);
    }

    HMODULE module = nullptr;
    std::unique_ptr<vx::ManualClock> clock;
    HWND host = nullptr;
    CZARazeveListMgr listMgr;
    CDealMgr* deal = nullptr;
    CStockMgr2* stocks = nullptr;
    vx::nxsim::Service* svc = nullptr;
};

}  // namespace vxtest
