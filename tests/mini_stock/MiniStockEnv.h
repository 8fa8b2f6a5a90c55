// The compact stock windows on the library as a host loads it (the order bar
// stock tests' set-up: service "T1" with stock account "A1" that may sell
// first and trade on credit, the simulated data and broker, the manual clock)
// and a notify window that records the windows' commands and, when asked,
// sends a handed-on order through the deal manager to the simulated broker.
#pragma once

#include "StockTestEnv.h"

#include "frame/LibEntry.h"
#include "markets/StockInfo.h"
#include "mini/CreateMiniDlg.h"
#include "order/OrderUtil.h"
#include "mini/MiniHVRTradeStock.h"
#include "vxcommon/UiScript.h"

#include <memory>
#include <string>
#include <vector>

namespace ministock {

using stocktest::U8;
using stocktest::Utf8;

class CNotifySink : public CWnd {
public:
    struct Got {
        int code;
        COrder order;  // a copy of the -1, -3 or -18 order
    };
    BOOL Make(HWND parent);
    std::vector<Got> got;
    LRESULT answer = 1;
    bool send = false;     // -1 orders go to the deal manager
    int sendResult = -1;
    std::vector<std::unique_ptr<COrder>> kept;  // -18 orders taken
    int Count(int code) const;
    const COrder* Last(int code) const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class MiniStockTest : public stocktest::StockCtxTest {
public:
    void SetUp() override;
    void TearDown() override;
    // A window of the TRADE_TYPE (0 listed, 7 odd lots) on service T1.
    CMiniHVRTradeStockBoard* Open(int eType);
    void Type(const char* symbol);
    void Click(UINT id);
    void Form(const char* symbol, double qty, const char* price, char side);
    std::string Cell(int row, int col) const;  // (row, column) as the window numbers its cells
    std::string ItemText(UINT id) const;
    bool Shown(UINT id) const;
    bool Enabled(UINT id) const;
    bool ButtonChecked(UINT id) const;
    void Intraday(int on);
    void SetBroker(int broker);
    void SetClearType(int stock, int tradeBar);
    // The requests of a general query of that name sent so far.
    size_t Queries(const char* name) const;
    void AnswerQuery(const char* name, const std::string& xml);

    CNotifySink sink;
    std::unique_ptr<CMiniHVRTradeStockBoard> wnd;
    std::unique_ptr<vx::UiScript> ui;
};

}  // namespace ministock
