// The stock manager under test, started on the simulated services with the
// manual clock, and receiver windows that record what the relay sends them.
#pragma once

#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "vxsproxy/VXSProxy.h"
#include "win/Clock.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Received {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// A window that records every relayed message and may act on it.
class Receiver {
public:
    Receiver();
    ~Receiver();
    HWND hwnd() const { return m_hwnd; }
    std::vector<Received> got;
    std::function<void(const Received&)> onMessage;
    int Count(UINT msg) const;

private:
    static LRESULT Proc(HWND, UINT, WPARAM, LPARAM);
    HWND m_hwnd = nullptr;
};

class StockTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the manager on the simulated services (0 started here, 1 elsewhere).
    int Start(int startedElsewhere = 0);
    void Pump() { vx::PumpMessages(); }

    vx::ManualClock clock;
    HWND host = nullptr;
    CZARazeveListMgr listMgr;
    CStockMgr2* mgr = nullptr;
    std::vector<std::string> log;  // "where|tag|message"
};
