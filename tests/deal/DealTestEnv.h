// Shared set-up of the deal manager's tests: the manual clock, a clean
// simulated broker, and a host window that records what it is sent.
#pragma once

#include "nxproxy/NXSim.h"
#include "win/Clock.h"
#include "win/WinApi.h"
#include "win/WindowManager.h"
#include "win/Wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dealtest {

// Source literals are Big5 at run time; readable expectations are written u8"".
inline std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

struct Received {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages the recording windows got (WM_USER and above), in order.
std::vector<Received>& Log();
// Called for each recorded message (tests react to WM_USER+309 and the like).
extern std::function<void(const Received&)> g_onMessage;

// A top-level (or child) window that records its WM_USER messages.
HWND MakeRecorder(HWND parent = nullptr);

class DealEnv : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    vx::nxsim::Broker& Sim() { return vx::nxsim::Sim(); }
    // A service with accounts of the given types ("A1", "A2" ... as ids).
    vx::nxsim::Service& AddService(const std::string& tsid, std::vector<int> accountTypes = {}, int connState = 2);
    std::vector<Received> Sent(UINT msg) const;

    std::unique_ptr<vx::ManualClock> clock;
    HWND host = nullptr;
    CWnd* hostWnd = nullptr;
};

}  // namespace dealtest
