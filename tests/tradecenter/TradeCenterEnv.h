// The trade center's tests: a deal manager on the simulated broker with one
// service (A1 stocks, A2 futures and options, A3 overseas), its trade center,
// an asking window that records WM_USER+310 and lets a test look at the
// orders while the message is sent, and a request preparer that builds the
// proxy's requests from the orders directly.
#pragma once

#include "deal/DealTestEnv.h"

#include "frame/DealMgr.h"
#include "nxproxy/NXProxy.h"
#include "order/Order.h"
#include "requests/TradeCenter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tctest {

using namespace dealtest;

// One WM_USER+310 as the asking window saw it: wParam and, copied during the
// message, the orders (or the general-query result).
struct Result {
    WPARAM wParam = 0;
    std::vector<COrder> orders;
    bool gen = false;
    int genStatus = -1, genSeq = -1;
    std::string genText, genName;
};

class TradeCenterEnv : public DealEnv
{
protected:
    void SetUp() override;
    void TearDown() override;

    static COrder StockOrder(int vol = 3000, const char* symbol = "2330.TW");
    static COrder FutOrder(int vol = 3, NX_PT pt = NX_PT_LIMIT);
    // Builds the request for the action from the orders, as the send road does.
    static int Prepare(COrderList& arr, AUTH_OPTION& action, CWnd*, CComPtr<ITSRequest>& req, int);

    // Sends the orders on the direct road with the asking window as result window.
    int Send(std::vector<COrder*> orders, AUTH_OPTION action = AUTH_NEW, bool special = false);
    std::vector<UINT_PTR> Sent312() const;

    vx::nxsim::Service* svc = nullptr;
    std::unique_ptr<CDealMgr> mgr;
    CTradeCenter* tc = nullptr;
    HWND asker = nullptr;
    CWnd* askerWnd = nullptr;
    std::vector<Result> results;
    std::vector<std::pair<WPARAM, LPARAM>> queries;  // WM_USER+312 to the registered window
    std::vector<std::vector<COrder>> lists;           // the holding lists sent with +312
    HMODULE module = nullptr;
    std::string folder;
};

}  // namespace tctest
