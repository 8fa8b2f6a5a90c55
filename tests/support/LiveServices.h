// The library as the host loads it, on the simulated services: what most test
// folders start from. SimServices holds the steps, for a global environment
// (one set-up for the whole binary) as for a fixture; LiveServices is the
// fixture. A fixture derives from LiveServices and calls, from its SetUp, the
// steps it needs in order (each asserts; check HasFatalFailure() after),
// putting its own settings in between:
//   AttachLibrary()   the module, the deal and stock managers, the manual clock
//                     at 2026-12-28 10:00 and the instrument data;
//   OpenHost(...)     a host window of the fixture's class, the stock manager's
//                     window and its start on the simulated data service;
//   AddService()      the simulated broker emptied, service "T1" connected;
//   AddTestService()  that, with stock account "A1" and futures account "A2";
//   StartDeals()      the deal manager started on it, "T1" active;
//   StartTrading()    that, and the trade settings read.
// OpenLibrary(...) runs the first two and answers whether they held;
// OpenServices(...) adds the service with the two accounts, for a fixture that
// sets the service up before the deals start; StartServices(...) runs all of
// it to StartDeals for a fixture with nothing in between. SignIn(...) names
// the user of the login and of the accounts.
// StopServices() from TearDown undoes all of it, after the fixture's own.
// ServicesEnvironment runs them once for a binary whose tests share them.
#pragma once

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXProxy.h"
#include "nxproxy/NXSim.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "support/Module.h"
#include "support/TestWindow.h"
#include "win/Clock.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"
#include "win/Wnd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace vxtest {

class SimServices {
public:
    void AttachLibrary()
    {
        if (!StockMgr()) module = LoadLibraryA("libvxTrade.so");
        deal = DealMgr();
        stocks = StockMgr();
        ASSERT_NE(deal, nullptr);
        ASSERT_NE(stocks, nullptr);
        clock = std::make_unique<vx::ManualClock>();
        clock->SetLocalTime(2026, 12, 28, 10, 0, 0);
        ASSERT_TRUE(LoadInstruments());
    }

    void OpenHost(const char* cls, WNDPROC proc = DefWindowProcA, int width = 400, int height = 300,
                  DWORD style = WS_POPUP)
    {
        host = vxtest::CreateTestWindow(cls, proc, width, height, style, "host");
        ASSERT_TRUE(stocks->GetSafeHwnd() || stocks->Create(host, 9977));
        ASSERT_EQ(stocks->Init("vxTrade", "vxs=sim", "qds=sim", 0, &listMgr), 1);
    }

    void AddService()
    {
        vx::nxsim::Sim().Reset();
        svc = &vx::nxsim::Sim().AddService("T1", "Test");
        svc->connState = 2;
    }

    void AddTestService()
    {
        AddService();
        svc->AddAccount(1, "A1", "A1-stock");
        svc->AddAccount(2, "A2", "A2-futures");
    }

    void StartDeals()
    {
        ASSERT_EQ(deal->Init(CWnd::FromHandle(host), 100, "", 1), 1);
        deal->SetActService(0);
    }

    void StartTrading()
    {
        StartDeals();
        if (!::testing::Test::HasFatalFailure()) deal->GetTradeSetting()->Init();
    }

    bool OpenLibrary(const char* cls, WNDPROC proc = DefWindowProcA, int width = 400, int height = 300,
                     DWORD style = WS_POPUP)
    {
        AttachLibrary();
        if (!::testing::Test::HasFatalFailure()) OpenHost(cls, proc, width, height, style);
        return !::testing::Test::HasFatalFailure();
    }

    bool OpenServices(const char* cls, WNDPROC proc = DefWindowProcA, int width = 400, int height = 300,
                      DWORD style = WS_POPUP)
    {
        if (!OpenLibrary(cls, proc, width, height, style)) return false;
        AddTestService();
        return true;
    }

    // The login's user is "U1" with this password; with a CA user, each
    // account so far also belongs to "U1" and signs as that CA user.
    void SignIn(const char* password, const char* caUser = nullptr)
    {
        std::snprintf(svc->login.szUserID, sizeof svc->login.szUserID, "U1");
        std::snprintf(svc->login.szPassword, sizeof svc->login.szPassword, "%s", password);
        if (!caUser) return;
        for (auto& acc : svc->accounts) {
            std::snprintf(acc.szCAUserID, sizeof acc.szCAUserID, "%s", caUser);
            std::snprintf(acc.szUserID, sizeof acc.szUserID, "U1");
        }
    }

    void StartServices(const char* cls, WNDPROC proc = DefWindowProcA, int width = 400, int height = 300,
                       DWORD style = WS_POPUP)
    {
        if (OpenServices(cls, proc, width, height, style)) StartDeals();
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

class LiveServices : public ::testing::Test, public SimServices {};

// The same once for a whole test binary, before its first test: a small host
// window of the class, service "T1" with what SetUpService adds, and the
// deals started with the trade settings read. Binaries add it with
// AddGlobalTestEnvironment.
class ServicesEnvironment : public ::testing::Environment, public SimServices {
public:
    explicit ServicesEnvironment(const char* hostClass) : m_hostClass(hostClass) {}
    void SetUp() override
    {
        if (!OpenLibrary(m_hostClass, DefWindowProcA, 10, 10)) return;
        AddService();
        SetUpService();
        StartTrading();
    }
    void TearDown() override { StopServices(); }

protected:
    virtual void SetUpService() {}

private:
    const char* m_hostClass;
};

}  // namespace vxtest
