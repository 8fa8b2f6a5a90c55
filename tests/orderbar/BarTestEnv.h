// The order bar on the library's own services: the module attached as the
// host loads it, the stock manager on the simulated data service, the deal
// manager on the simulated broker with one active service "T1" (a stock
// account "A1" and a futures account "A2"), a host window that records every
// WM_USER+311 the bar forwards, and the manual clock.
#pragma once

#include "BarTestContext.h"

#include "frame/DealMgr.h"
#include "nxproxy/NXSim.h"
#include "order/StockMgr2.h"
#include "win/Clock.h"
#include "win/WinApi.h"
#include "zarazeve/ZARazeve.h"

#include "support/LiveServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bartest {

// One forwarded command as the host received it.
struct HostCmd {
    int code;
    LPARAM value;
    int orders;               // for -13 and -14: the list's size
    std::vector<COrder> copy; // and copies of its orders
};

class BarTest : public vxtest::LiveServices {
protected:
    void SetUp() override;
    void TearDown() override;
    // The bar set up as the host does it (SetupTradeBar), on the host window.
    void SetUpBar(int mode = 0, int start = 2, int quote = 1);
    CTestContext* Ctx() { return static_cast<CTestContext*>(bar->GetActiveTradeDlg()); }
    std::vector<int> Codes() const;
    std::unique_ptr<AllMarketContexts> contexts;
    std::unique_ptr<CTradeBar> bar;

public:
    static std::vector<HostCmd> s_received;
    static LRESULT s_answer;  // what the host answers -13 and -14
};

}  // namespace bartest
