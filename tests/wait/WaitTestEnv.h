// The send-and-wait tests run on the library as the host loads it: the module
// attached, the deal manager on the simulated broker with one active service
// "T1" (stock account "A1", futures account "A2"), the manual clock, and a host
// window that records the WM_USER messages it is sent.
#pragma once

#include "frame/DealMgr.h"
#include "nxproxy/NXProxy.h"
#include "nxproxy/NXSim.h"
#include "order/StockMgr2.h"
#include "win/Clock.h"
#include "win/WinApi.h"

#include "support/LiveServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class COrder;

namespace waittest {

// Source literals are Big5 at run time; readable expectations are written u8"".
inline std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }
// A Big5 text as UTF-8.
std::string Utf8(const CString& big5);
// The UTF-8 text of a dialog's control.
using vxtest::ItemText;
bool ItemVisible(HWND dlg, int id);

// A limit order to buy board lots of a stock on service "T1", account "A1",
// that asks for the confirmation.
void StockOrder(COrder& o, const char* symbol = "2330.TW", int lots = 1);
// The confirmation's password row: type the trading password and confirm.
void TypePasswordAndConfirm(HWND dlg, const char* pwd);
// How an order ended, read off the order as its caller reads it: "accepted"
// (an order number and no failure), "failed", "not sent", "unknown", or
// "inconsistent" when it carries more than one of these or none.
std::string OrderEnd(const COrder& o);

struct HostMsg {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};
// Called for each WM_USER+ message the host window gets (e.g. WM_USER+309).
extern std::function<void(const HostMsg&)> g_onHostMessage;

class WaitEnv : public vxtest::LiveServices
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The WM_USER+ messages the host window got, of one kind.
    std::vector<HostMsg> HostGot(UINT msg) const;
    // A new-order request of the active service as the send road builds it:
    // a limit buy of lots on account "A1" (null when it cannot be built).
    CComPtr<ITSRequest> NewOrderRequest(const char* symbol, double price, int lots) const;
};

}  // namespace waittest
