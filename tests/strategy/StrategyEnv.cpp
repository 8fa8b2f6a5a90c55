// The strategy test environment.
#include "StrategyEnv.h"

#include "ridavuv/StockKey.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"

#include "support/Module.h"
#include "support/TestWindow.h"

#include <cmath>
#include <cstdlib>

namespace {

// Gives each test a started stock manager on a loaded instrument set and a fixed clock, then
// undoes it. The option and futures trees and the info data are static, so what BuildTrees fills
// must be emptied in TearDown before the next test. Option composes the ids that Price and Text
// look up.
LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// The module is attached once, as the host loads it.
const auto* const g_module = ::testing::AddGlobalTestEnvironment(new vxtest::AttachedModule);

}  // namespace

void StrategyEnvTest::SetUp() {
    clock.SetLocalTime(2026, 12, 28, 10, 0, 0);
    ASSERT_TRUE(vxtest::LoadInstruments());
    CStockKey::SetInfoData(12);
    host = vxtest::CreateTestWindow("StrategyTestHost", HostProc, 100, 100, WS_POPUP, "host");
    mgr = StockMgr();
    // The manager may already have its window, so Create is conditional while Init runs for every
    // test.
    if (!mgr->GetSafeHwnd()) {
        ASSERT_TRUE(mgr->Create(host, 9978));
    }
    ASSERT_TRUE(mgr->Init("vxTrade", "vxs=sim", "qds=sim", 0, &listMgr));
}

void StrategyEnvTest::BuildTrees() {
    // Comes first because both Refresh calls read mapInfodata.
    CStockMgr2::BuildInfoData();
    CStockMgr2::arrOption.m_nGroupType = 5;
    CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
    CStockMgr2::arrFutures.m_nGroupType = 10;
    CStockMgr2::arrFutures.Refresh(&CStockMgr2::mapInfodata);
}

void StrategyEnvTest::TearDown() {
    // TearDown also runs after a failed assertion in SetUp, when mgr can still be null.
    if (mgr) mgr->Fini();
    CStockMgr2::arrOption.Clean();
    CStockMgr2::arrFutures.Clean();
    CStockMgr2::arrOption.m_nGroupType = 0;
    CStockMgr2::arrFutures.m_nGroupType = 0;
    CStockMgr2::ClearInfoData();
    CStockKey::SetInfoData(12);
    if (IsWindow(host)) DestroyWindow(host);
    vx::PumpMessages();
}

std::string StrategyEnvTest::Option(int strike, bool call, int month) {
    // Calls use A to L and puts M to X, so month must be 1 to 12: strike 23000, month 1 gives
    // TXO23000A7.TF for the call, TXO23000M7.TF for the put.
    const char letter = static_cast<char>((call ? 'A' : 'M') + month - 1);
    return "TXO" + std::to_string(strike) + letter + "7.TF";
}

void StrategyEnvTest::Price(const std::string& id, double price) {
    const vx::qds::Instrument* in = vx::qds::Find(id.c_str());
    // The assertion leaves only this helper; the calling test carries on.
    ASSERT_NE(in, nullptr) << id;
    // Rounding keeps a product just below a whole number from losing a unit.
    vx::qds::MoveQuote(id.c_str(), static_cast<int32_t>(std::llround(price * vx::qds::Scale(in->decimals))));
}

void StrategyEnvTest::Text(const std::string& id, int field, const char* text) {
    vx::qds::Instrument* in = vx::qds::FindMutable(id.c_str());
    ASSERT_NE(in, nullptr) << id;
    in->text[field] = text;
}
