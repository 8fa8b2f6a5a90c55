// The send-road tests run on the library as the host loads it: the module
// attached, the deal manager on the simulated broker with one active service
// "T1" (stock account "A1", futures account "A2", overseas account "A3"), the
// simulated instruments, the manual clock and a host window. The dialogs the
// road runs are the library's own, answered by the scripted user; the wait
// dialogs and the trade center's road are recorded by the fixture.
#pragma once

#include "frame/DealMgr.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "requests/DealMgrSendDialogs.h"
#include "win/Clock.h"
#include "win/WinApi.h"
#include "zarazeve/ZARazeve.h"

#include "support/LiveServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sendtest {

inline std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }
std::string Utf8(const CString& big5);
using vxtest::ItemText;

// An order list built in place (the list type cannot be copied or moved).
struct OrderList : CDealMgr::COrderList {
    OrderList(std::initializer_list<COrder*> orders)
    {
        for (COrder* o : orders) Add(o);
    }
};

// What the recorded roads and wait dialogs were given.
struct RoadCall {
    std::string road;  // "direct", "special", "wait", "wait2", "wait3"
    AUTH_OPTION action;
    int count;
    int sendFlag;
    std::string password;  // the one handed to a wait dialog
};

class SendEnv : public vxtest::LiveServices
{
protected:
    void SetUp() override;
    void TearDown() override;

    void SetBroker(int type);
    // Confirmation and show-password options of the service for every market.
    void SetConfirm(int confirm, int showPwd);
    // An order of the active service; the caller owns it.
    COrder* Stock(const char* id = "2330.TW", int vol = 1000, double price = 1060, NX_BS bs = NX_BS_BUY,
                  const char* acc = "A1");
    COrder* Futures(const char* id = "TXFA7.TF", int vol = 1, NX_PT pt = NX_PT_LIMIT, const char* acc = "A2");
    COrder* Oversea(const char* id = "0700.HK", int vol = 100, double price = 500, const char* acc = "A3");
    CWnd* hostWnd = nullptr;
    std::vector<RoadCall> roads;
    int directResult = 1;
    vx::send::SendDialogs saved;
    std::vector<std::unique_ptr<COrder>> owned;
};

}  // namespace sendtest
