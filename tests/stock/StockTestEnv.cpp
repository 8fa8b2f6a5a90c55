// The stock test environment.
#include "StockTestEnv.h"

#include <cstdlib>
#include <fstream>

namespace {
std::map<HWND, Receiver*>& Receivers() {
    static std::map<HWND, Receiver*> r;
    return r;
}

LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

void RegisterOnce(const char* name, WNDPROC proc) {
    WNDCLASSA wc{};
    if (GetClassInfoA(nullptr, name, &wc)) return;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}
}  // namespace

Receiver::Receiver() {
    RegisterOnce("StockTestReceiver", &Receiver::Proc);
    m_hwnd = CreateWindowExA(0, "StockTestReceiver", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    Receivers()[m_hwnd] = this;
}

Receiver::~Receiver() {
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
        it->second->got.push_back(r);
        if (it->second->onMessage) it->second->onMessage(r);
        return 1;
    }
    return DefWindowProcA(h, m, w, l);
}

// The module is attached once, as the host loads it; its entry builds the
// stock manager that StockMgr() hands out.
class ModuleEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!StockMgr()) m_module = LoadLibraryA("libvxTrade.so");
        ASSERT_NE(StockMgr(), nullptr);
    }
    void TearDown() override {
        if (m_module) FreeLibrary(m_module);
    }

private:
    HMODULE m_module = nullptr;
};
const auto* const g_module = ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);

std::string InstrumentDir() {
    const char* src = std::getenv("VX_SOURCE_DIR");
    if (src && *src) return std::string(src) + "/data/instruments";
    return "data/instruments";
}

void StockTest::SetUp() {
    clock.SetLocalTime(2026, 12, 28, 10, 0, 0);
    ASSERT_TRUE(vx::qds::LoadData(InstrumentDir()));
    vx::qds::SetServerDateAvailable(true);
    RegisterOnce("StockTestHost", &HostProc);
    host = CreateWindowExA(0, "StockTestHost", "host", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    mgr = StockMgr();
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
