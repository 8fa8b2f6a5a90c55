// The strategy tests that need instruments: the module attached, the stock
// manager started on the simulated services with the manual clock, and the
// data set's TAIEX options (spot TXO00.TF at 23000, January 2027 contracts
// expiring on 2027-01-20, 23 days after the test date).
#pragma once

#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "win/Clock.h"

#include <gtest/gtest.h>

#include <string>

class StrategyEnvTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The data set's option id: "TXO" + strike + month letter + year digit.
    static std::string Option(int strike, bool call, int month = 1);
    // Sets a contract's last price (in points) and its static text fields.
    static void Price(const std::string& id, double price);
    static void Text(const std::string& id, int field, const char* text);
    // The info data built and the option and futures trees on it, as the
    // stock manager builds them for the symbol pages.
    static void BuildTrees();

    vx::ManualClock clock;
    HWND host = nullptr;
    CZARazeveListMgr listMgr;
    CStockMgr2* mgr = nullptr;
};
