/*
 * Drives the send-and-wait tests' host window and builds their orders. SetUp empties the message
 * log before the services open with HostProc as the window procedure, so the log holds one test's
 * messages. HostProc fills that log and calls the test's hook, and HostGot filters the log by
 * message number.
 */
#include "WaitTestEnv.h"

#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "order/Order.h"
#include "requests/ResultParser.h"
#include "nxproxy/NXProxy.h"
#include "qdproxy/QDSim.h"
#include "win/Big5.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"
#include "win/Wnd.h"

#include "support/OrderFill.h"

#include <cstdio>
#include <cstdlib>

namespace waittest {

std::function<void(const HostMsg&)> g_onHostMessage;

namespace {
std::vector<HostMsg> g_hostLog;

LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m >= WM_USER) {
        g_hostLog.push_back({m, w, l});
        // The message is logged before the hook runs, so a hook that calls HostGot already finds
        // it there.
        if (g_onHostMessage) g_onHostMessage(g_hostLog.back());
        return 1;
    }
    return DefWindowProcA(h, m, w, l);
}
}  // namespace

std::string Utf8(const CString& big5)
{
    return vx::big5::ToUtf8(big5.GetString());
}

bool ItemVisible(HWND dlg, int id)
{
    HWND item = GetDlgItem(dlg, id);
    return item && IsWindowVisible(item);
}

void WaitEnv::SetUp()
{
    g_hostLog.clear();
    if (!OpenServices("WaitTestHost", HostProc)) return;
    SignIn("login-pw");
    StartTrading();
}

void WaitEnv::TearDown()
{
    // The hook may capture locals of the test body, which are gone by now, so it is dropped before
    // stopping the services can send the host another message.
    g_onHostMessage = nullptr;
    StopServices();
}

std::vector<HostMsg> WaitEnv::HostGot(UINT msg) const
{
    std::vector<HostMsg> out;
    for (const auto& m : g_hostLog)
        if (m.msg == msg) out.push_back(m);
    return out;
}

void StockOrder(COrder& o, const char* symbol, int lots)
{
    o = LimitOrder(NX_DEAL_STOCK, NX_TT_STOCK, NX_BS_BUY, symbol, lots * 1000, 1065);
    o.strProdName = "TSMC";
    o.ShowConfirm = 1;
    o.strTSID = "T1";
    o.strAccDeal = "A1";
}

CComPtr<ITSRequest> WaitEnv::NewOrderRequest(const char* symbol, double price, int lots) const
{
    NXP_NEWORDER_INFO rec{};
    std::snprintf(rec.szSymbol, sizeof rec.szSymbol, "%s", symbol);
    std::snprintf(rec.szAccount, sizeof rec.szAccount, "A1");
    rec.nBS = NXP_BS_BUY;
    rec.nPT = NXP_PT_LIMIT;
    rec.fPrice = price;
    // Counted in lots here, while StockOrder puts 1000 per lot into a COrder: 3 lots are 3 here
    // and 3000 there.
    rec.nVol = lots;
    CComPtr<ITSRequest> req;
    EXPECT_TRUE(NXPRequest_NewOrder(deal->GetTSObject(), &req, &rec));
    return req;
}

void TypePasswordAndConfirm(HWND dlg, const char* pwd)
{
    if (HWND edit = GetDlgItem(dlg, 710)) SetWindowTextA(edit, pwd);
    vx::PressButton(dlg, IDOK);
}

std::string OrderEnd(const COrder& o)
{
    const bool failed = (o.dwOFT & 0x80) != 0;
    const bool notSent = o.nOrderStatus == -13;
    const bool unknown = IsStateUnknown(&o) != 0;
    const bool accepted = !o.strOrderNo.IsEmpty() && (o.dwOFT & 0x01);
    // Each flag counts as 0 or 1. An order with a number and dwOFT 0x81 is both failed and
    // accepted, so the sum is 2.
    if (failed + notSent + unknown + accepted != 1) return "inconsistent";
    return failed ? "failed" : notSent ? "not sent" : unknown ? "unknown" : "accepted";
}

}  // namespace waittest
