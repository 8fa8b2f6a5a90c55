// The stock test environment.
#include "StockTestEnv.h"

#include "support/Module.h"
#include "support/TestWindow.h"

#include <cstdlib>
#include <fstream>

namespace {
// Ties window handles to the Receiver objects that own them, and builds and clears the state
// around each stock test. The window procedure is static, so it finds its object through the
// shared map the constructor fills. SetUp makes the host window and fetches the manager, Start
// creates and initialises it, and TearDown finishes it and empties the static trees, which would
// otherwise carry over into the next test.
std::map<HWND, Receiver*>& Receivers() {
    static std::map<HWND, Receiver*> r;
    return r;
}

LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

}  // namespace

Receiver::Receiver() {
    vxtest::RegisterTestClass("StockTestReceiver", &Receiver::Proc);
    m_hwnd = CreateWindowExA(0, "StockTestReceiver", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    Receivers()[m_hwnd] = this;
}

Receiver::~Receiver() {
    // The entry goes before the window does, so a message arriving during destruction finds no
    // receiver and falls to DefWindowProcA.
    Receivers().erase(m_hwnd);
    if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
}

int Receiver::Count(UINT msg) const {
    int n = 0;
    for (auto& r : got) n += r.msg == msg;
    return n;
}

LRESULT Receiver::Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    auto it = Receivers().find(h);
    if (it != Receivers().end() && m >= WM_USER) {
        Received r{m, w, l};
        // Recorded before the callback runs, so onMessage already finds this message in got and in
        // Count.
        it->second->got.push_back(r);
        if (it->second->onMessage) it->second->onMessage(r);
        return 1;
    }
    return DefWindowProcA(h, m, w, l);
}

// The module is attached once, as the host loads it.
const auto* const g_module = ::testing::AddGlobalTestEnvironment(new vxtest::AttachedModule);

void StockTest::SetUp() {
    clock.SetLocalTime(2026, 12, 28, 10, 0, 0);
    ASSERT_TRUE(vxtest::LoadInstruments());
    vxtest::RegisterTestClass("StockTestHost", &HostProc);
    host = CreateWindowExA(0, "StockTestHost", "host", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    mgr = StockMgr();
    // The sink captures this fixture, so TearDown has to unset it before the fixture is gone.
    CStockMgr2::SetLogSink([this](int, const char* w, const char* t, const char* m) {
        log.push_back(std::string(w) + "|" + t + "|" + m);
    });
}

void StockTest::TearDown() {
    if (mgr) mgr->Fini();
    CStockMgr2::arrOption.Clean();
    CStockMgr2::arrFutures.Clean();
    CStockMgr2::arrOption.m_nGroupType = 0;
    CStockMgr2::arrFutures.m_nGroupType = 0;
    CStockMgr2::ClearInfoData();
    CStockMgr2::SetLogSink(nullptr);
    if (IsWindow(host)) DestroyWindow(host);
    Pump();
}

int StockTest::Start(int startedElsewhere) {
    if (!mgr->GetSafeHwnd() && !mgr->Create(host, 9978)) return 0;
    return mgr->Init("vxTrade", "vxs=sim", "qds=sim", startedElsewhere, &listMgr);
}
