#include "LiveUtilEnv.h"

#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXProxy.h"
#include "qdproxy/QDSim.h"
#include "win/MessageLoop.h"
#include "win/Wnd.h"

#include <cstdlib>

namespace utiltest {

void LiveUtil::SetUp()
{
    if (!StockMgr()) module = LoadLibraryA("libvxTrade.so");
    deal = DealMgr();
    stocks = StockMgr();
    ASSERT_NE(deal, nullptr);
    ASSERT_NE(stocks, nullptr);
    clock = std::make_unique<vx::ManualClock>();
    clock->SetLocalTime(2026, 12, 28, 10, 0, 0);
    const char* src = std::getenv("VX_SOURCE_DIR");
    ASSERT_TRUE(vx::qds::LoadData(std::string(src && *src ? src : ".") + "/data/instruments"));
    vx::qds::SetServerDateAvailable(true);
    WNDCLASSA wc{};
    if (!GetClassInfoA(nullptr, "UtilTestHost", &wc)) {
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "UtilTestHost";
        RegisterClassA(&wc);
    }
    host = CreateWindowExA(0, "UtilTestHost", "host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(stocks->GetSafeHwnd() || stocks->Create(host, 9977));
    ASSERT_EQ(stocks->Init("vxTrade", "vxs=sim", "qds=sim", 0, &listMgr), 1);

    vx::nxsim::Sim().Reset();
    svc = &vx::nxsim::Sim().AddService("T1", "Test");
    svc->connState = 2;
    svc->AddAccount(1, "A1", "A1-stock");
    svc->AddAccount(2, "A2", "A2-futures");
    ASSERT_EQ(deal->Init(CWnd::FromHandle(host), 100, "", 1), 1);
    deal->SetActService(0);
    deal->GetTradeSetting()->Init();
}

void LiveUtil::TearDown()
{
    for (const auto& id : m_pooled) stocks->DelPoolStockKey(id.c_str());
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

CStockKey* LiveUtil::Key(const char* id)
{
    if (!stocks->AddPoolStockKey(id, 0)) return nullptr;
    m_pooled.emplace_back(id);
    return stocks->GetPoolStockKey(id);
}

long LiveUtil::PoolRefs(const char* id)
{
    CStockKey* key = stocks->GetPoolStockKey(id);
    return key ? stocks->StockKeyRefCount(key) : 0;
}

}  // namespace utiltest
