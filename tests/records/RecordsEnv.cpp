// The shared environment of the record tests.
#include "RecordsEnv.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXProxy.h"
#include "nxproxy/NXSim.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "win/Big5.h"
#include "win/Clock.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"
#include "win/Wnd.h"

#include <cstdlib>
#include <ctime>
#include <memory>

namespace recordstest {

namespace {

class Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        setenv("TZ", "Asia/Taipei", 1);
        tzset();
        clock = std::make_unique<vx::ManualClock>();
        clock->SetLocalTime(2026, 12, 28, 10, 0, 0);
        if (!StockMgr()) module = LoadLibraryA("libvxTrade.so");
        ASSERT_NE(StockMgr(), nullptr);
        ASSERT_NE(DealMgr(), nullptr);
        const char* src = std::getenv("VX_SOURCE_DIR");
        ASSERT_TRUE(vx::qds::LoadData(std::string(src && *src ? src : ".") + "/data/instruments"));
        vx::qds::SetServerDateAvailable(true);
        WNDCLASSA wc{};
        if (!GetClassInfoA(nullptr, "RecordsTestHost", &wc)) {
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "RecordsTestHost";
            RegisterClassA(&wc);
        }
        host = CreateWindowExA(0, "RecordsTestHost", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(StockMgr()->Create(host, 9977));
        ASSERT_EQ(StockMgr()->Init("vxTrade", "vxs=sim", "qds=sim", 0, &listMgr), 1);

        vx::nxsim::Sim().Reset();
        auto& svc = vx::nxsim::Sim().AddService("T1", "Test");
        svc.connState = 2;
        svc.sections["Market"] = vx::big5::ToUtf16(
            "<Market><Item ID='HK' Code='HKEX' Display='HK' TT='100'/>"
            "<Item ID='us' Code='US' Display='US' TT='102'/></Market>");
        ASSERT_EQ(DealMgr()->Init(CWnd::FromHandle(host), 100, "", 1), 1);
        DealMgr()->SetActService(0);
        DealMgr()->GetTradeSetting()->Init();
    }
    void TearDown() override
    {
        DealMgr()->Term();
        StockMgr()->Fini();
        CStockMgr2::ClearInfoData();
        NXPFini();
        vx::nxsim::Sim().Reset();
        if (IsWindow(host)) DestroyWindow(host);
        vx::PumpMessages();
        if (module) FreeLibrary(module);
    }

    std::unique_ptr<vx::ManualClock> clock;
    HMODULE module = nullptr;
    HWND host = nullptr;
    CZARazeveListMgr listMgr;
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

void SetBarPriceType(NX_DEAL deal, int type)
{
    CTPSettingType* t = DealMgr()->GetTradeSetting()->GetTPSettingType(deal);
    ASSERT_NE(t, nullptr);
    t->SetBarPriceType(type);
}

void SetTradeSimType(int type) { DealMgr()->SetTradeSimType(type); }

CStockKey* PoolKey(const char* id)
{
    CStockMgr2* sm = StockMgr();
    CStockKey* key = sm->GetPoolStockKey(id);
    if (!key && sm->AddPoolStockKey(id, 0)) key = sm->GetPoolStockKey(id);
    return key;
}

}  // namespace recordstest
