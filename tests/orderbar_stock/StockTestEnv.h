// The order bar with its real stock contexts, on the library's own services:
// the module attached as a host loads it, the stock manager on the simulated
// data service, the deal manager on the simulated broker with one active
// service "T1" (a stock account "A1" that may day-trade and trade on margin,
// a futures account "A2"), a host window that records what the bar forwards
// and, when asked, sends the orders it is handed through the deal manager.
#pragma once

#include "orderbar/TradeBar.h"
#include "orderbar/TradeBarStock.h"

#include "frame/DealMgr.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "win/Clock.h"
#include "win/WinApi.h"
#include "zarazeve/ZARazeve.h"

#include "support/LiveServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace stocktest {

struct HostCmd {
    int code;
    std::vector<COrder> orders;  // copies of a -13 or -14 list
};

class StockCtxTest : public vxtest::LiveServices {
protected:
    void SetUp() override;
    void TearDown() override;
    // Shows the market of command 520 or 527 and gives it the accounts.
    CTradeBarStockBoard* Show(UINT market, int kept = 4);
    void Type(const char* symbol);
    void Click(UINT id);
    void Form(const char* symbol, double vol, const char* price, char side);
    std::vector<std::string> LogLines() const;  // UTF-8, since the fixture began
    std::vector<int> Codes() const;  // the -13 and -14 the host received
    const HostCmd& Handed(size_t i) const;  // the i-th -13 or -14
    // Counts the -3 notices the bar receives from here on.
    void SpyOnBar();
    std::unique_ptr<CTradeBar> bar;
    CTradeBarStockBoard* ctx = nullptr;

public:
    static std::vector<HostCmd> s_received;
    static bool s_send;  // the host sends a -13 list through the deal manager
    static int s_sendResult;
    static int s_quoteRefresh;
};

}  // namespace stocktest

namespace stocktest {
inline std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }
std::string Utf8(const CString& big5);
}  // namespace stocktest
