// The order checks and units on the library's own instrument data: the module
// attached as the host loads it, the stock manager on the simulated services.
#include "common/SpinTable.h"
#include "frame/LibEntry.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "win/Clock.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"

#include "support/OrderFill.h"
#include "support/Module.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Runs order validation, price stepping and symbol conversion against the real stock manager. Each
// test gets a fixed clock, freshly loaded instruments, a hidden host window and an initialised
// manager. Tests fetch instrument keys through Key, which remembers them so that TearDown can
// return them to the pool before the manager is shut down.
LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

class LiveMarket : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loads the library only when no manager exists yet. Otherwise module stays null and
        // TearDown leaves the library loaded.
        if (!StockMgr()) module = LoadLibraryA("libvxTrade.so");
        mgr = StockMgr();
        ASSERT_NE(mgr, nullptr);
        // Set before the instruments load and the manager starts, so both see the same fixed time.
        clock.SetLocalTime(2026, 12, 28, 10, 0, 0);
        ASSERT_TRUE(vxtest::LoadInstruments());
        host = vxtest::CreateTestWindow("OrderTestHost", HostProc, 10, 10, WS_POPUP, "host");
        ASSERT_TRUE(mgr->GetSafeHwnd() || mgr->Create(host, 9979));
        ASSERT_EQ(mgr->Init("vxTrade", "vxs=sim", "qds=sim", 0, &listMgr), 1);
    }
    void TearDown() override
    {
        // The order matters: keys go back while the manager still runs, the window goes after
        // Fini, and the library is freed last because the calls above need its code.
        for (const char* id : pooled) mgr->DelPoolStockKey(id);
        mgr->Fini();
        CStockMgr2::ClearInfoData();
        if (IsWindow(host)) DestroyWindow(host);
        vx::PumpMessages();
        if (module) FreeLibrary(module);
    }
    CStockKey* Key(const char* id)
    {
        if (!mgr->AddPoolStockKey(id, 0)) return nullptr;
        // Stores the bare pointer, so pass string literals or text that lives until TearDown.
        pooled.push_back(id);
        return mgr->GetPoolStockKey(id);
    }
    COrder Stock(int lots, double price) { return StockBuy("2330.TW", "台積電", lots, price); }

    HMODULE module = nullptr;
    CStockMgr2* mgr = nullptr;
    vx::ManualClock clock;
    HWND host = nullptr;
    CZARazeveListMgr listMgr;
    std::vector<const char*> pooled;
};

TEST_F(LiveMarket, ListedStockOnItsTicksAndLimits)
{
    CStockKey* key = Key("2330.TW");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(Stock(2, 1065).GetVolUnit(), 1000);
    EXPECT_EQ(Stock(2, 1065).IsValidOrder(key, nullptr), ORDER_VALID);
    EXPECT_EQ(Stock(2, 1066).IsValidOrder(key, nullptr), ORDER_ERR_PRICE_STEP);  // 5.00 steps above 1000
    double up = key->GetField(10) / 100.0;
    // One 5.00 step above the upper limit, so the price fails on the limit and not on the step.
    EXPECT_EQ(Stock(2, up + 5).IsValidOrder(key, nullptr), ORDER_ERR_PRICE_LIMIT);
    EXPECT_EQ(Stock(500, 1065).IsValidOrder(key, nullptr), ORDER_ERR_VOL_MAX);

    CSelEditParam q;
    q.pStockKey = key;
    q.nKind = 0;
    q.dCurrent = 1065;
    q.nSteps = 1;
    EXPECT_DOUBLE_EQ(GetTableValue(NX_DEAL_STOCK, &q), 1070);
    q.dCurrent = up;
    // Stepping up from the limit stays at the limit.
    EXPECT_DOUBLE_EQ(GetTableValue(NX_DEAL_STOCK, &q), up);

    CString id, name;
    COrderUtil::ConvertSymbol("2330", NX_DEAL_STOCK, id, name);
    EXPECT_EQ(id, "2330.TW");
    EXPECT_EQ(name, "台積電");
}

TEST_F(LiveMarket, OverseasLots)
{
    CStockKey* key = Key("0700.HK");
    ASSERT_NE(key, nullptr);
    COrder o;
    o.eType = NX_DEAL_HK;
    o.eTT = NX_TT_HK;
    o.eBS = NX_BS_BUY;
    o.strProdID = "0700.HK";
    o.strProdName = "騰訊控股";
    o.nDP = 3;
    o.fPrice = 514.5;
    o.dVol = 150;
    // 514.5 lies on the 0.5 grid, so the volume of 150 is the only fault; 200 then passes.
    EXPECT_EQ(o.IsValidOrder(key, nullptr), ORDER_ERR_VOL_MULTIPLE);
    o.dVol = 200;
    EXPECT_EQ(o.IsValidOrder(key, nullptr), ORDER_VALID);
    // The volume stays at the valid 200, leaving the price, between 514.0 and 514.5, as the only
    // fault.
    o.fPrice = 514.3;  // 0.5 steps from 500
    EXPECT_EQ(o.IsValidOrder(key, nullptr), ORDER_ERR_PRICE_STEP);
}

}  // namespace
