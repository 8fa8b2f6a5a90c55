// The deal manager tests' shared set-up.
#include "DealTestEnv.h"

#include "nxproxy/NXProxy.h"

#include "support/Module.h"
#include "support/TestWindow.h"

#include <cstdio>

namespace dealtest {

// Holds the state and fixture steps the deal tests share. Recorder windows append each message
// from WM_USER up to one log and then call g_onMessage, so a test can react while the sender is
// still waiting. The log, the hook and the broker outlive a single test, which is why SetUp resets
// all three.
std::function<void(const Received&)> g_onMessage;

std::vector<Received>& Log()
{
    static std::vector<Received> log;
    return log;
}

namespace {
LRESULT RecorderProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m >= WM_USER) {
        Received r{h, m, w, l};
        Log().push_back(r);
        // The hook gets the local copy, since a nested message may grow the log and move its
        // elements.
        if (g_onMessage) g_onMessage(r);
        return 1;
    }
    return DefWindowProcA(h, m, w, l);
}
}  // namespace

HWND MakeRecorder(HWND parent)
{
    vxtest::RegisterTestClass("VxDealTestRecorder", RecorderProc);
    return CreateWindowExA(0, "VxDealTestRecorder", "", parent ? WS_CHILD : WS_POPUP, 0, 0, 10, 10, parent,
                           nullptr, nullptr, nullptr);
}

void DealEnv::SetUp()
{
    clock = std::make_unique<vx::ManualClock>();
    ASSERT_TRUE(vxtest::LoadInstruments());  // the books' symbols, at the tests' moment
    Sim().Reset();
    Log().clear();
    g_onMessage = nullptr;
    host = MakeRecorder();
    hostWnd = CWnd::FromHandle(host);
}

void DealEnv::TearDown()
{
    // Test hooks capture locals of a test body that has ended, so the hook is dropped before the
    // steps below can send messages.
    g_onMessage = nullptr;
    NXPFini();
    Sim().Reset();
    vx::DestroyAllWindows();
    vx::ClearMessageQueue();
    CWnd::DeleteTempMap();
    clock.reset();
}

vx::nxsim::Service& DealEnv::AddService(const std::string& tsid, std::vector<int> accountTypes, int connState)
{
    auto& svc = Sim().AddService(tsid);
    svc.connState = connState;
    int n = 0;
    for (int type : accountTypes) svc.AddAccount(type, "A" + std::to_string(++n));
    NXP_LOGIN_INFO& login = svc.login;
    std::snprintf(login.szUserID, sizeof login.szUserID, "U1");
    std::snprintf(login.szPassword, sizeof login.szPassword, "pw");
    return svc;
}

std::vector<Received> DealEnv::Sent(UINT msg) const
{
    std::vector<Received> out;
    for (const auto& r : Log())
        if (r.msg == msg) out.push_back(r);
    return out;
}

}  // namespace dealtest
