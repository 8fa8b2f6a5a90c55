/*
 * Builds the running environment of the send tests and takes it down again. SetUp opens the
 * services, signs in, starts trading and then swaps the road and wait dialogs for recorders that
 * append to roads and report success, or directResult on the direct road. The originals stay in
 * saved, from which a test can bring one back and TearDown restores them all. The order builders
 * start from one cash limit order, change it for its market and keep it in owned until TearDown.
 */
#include "SendTestEnv.h"

#include "support/OrderFill.h"

#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/CAPlugin.h"
#include "nxproxy/NXProxy.h"
#include "qdproxy/QDSim.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"
#include "win/Wnd.h"

#include <cstdio>
#include <cstdlib>

namespace sendtest {

std::string Utf8(const CString& big5) { return vx::big5::ToUtf8(big5.GetString()); }

namespace {
LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return m >= WM_USER ? 1 : DefWindowProcA(h, m, w, l); }
}  // namespace

void SendEnv::SetUp()
{
    if (!OpenServices("SendTestHost", HostProc)) return;
    hostWnd = CWnd::FromHandle(host);
    svc->supportBits = 0xAF;
    // The overseas account is added before the sign-in, so that it is already there when the
    // service is logged in.
    svc->AddAccount(3, "A3", "A3-oversea");
    SignIn("loginpw", "CAU1");
    SetConfirm(1, 0);
    StartTrading();
    // A fatal assertion in a helper leaves only that helper, so the failure has to be asked for
    // here before going on.
    if (HasFatalFailure()) return;
    SetBroker(7);

    saved = vx::send::Dialogs();
    auto& d = vx::send::Dialogs();
    d.direct = [this](CDealMgr::COrderList& l, AUTH_OPTION a, CWnd*, CWnd*) {
        roads.push_back({"direct", a, static_cast<int>(l.GetSize()), 0, ""});
        return directResult;
    };
    d.special = [this](CDealMgr::COrderList& l, AUTH_OPTION a, CWnd*, CWnd*) {
        roads.push_back({"special", a, static_cast<int>(l.GetSize()), 0, ""});
        return 1;
    };
    d.wait = [this](CDealMgr::COrderList& l, CWnd*, int*, ITSRequest* req, AUTH_OPTION a, int flag, int) {
        roads.push_back({"wait", a, static_cast<int>(l.GetSize()), flag, req ? "request" : ""});
        return IDOK;
    };
    d.wait2 = [this](CDealMgr::COrderList& l, CWnd*, int*, AUTH_OPTION a, int, const CString& pwd) {
        roads.push_back({"wait2", a, static_cast<int>(l.GetSize()), 0, pwd.GetString()});
        return IDOK;
    };
    d.wait3 = [this](CDealMgr::COrderList& l, CWnd*, int*, AUTH_OPTION a, int, const CString& pwd) {
        roads.push_back({"wait3", a, static_cast<int>(l.GetSize()), 0, pwd.GetString()});
        return IDOK;
    };
}

void SendEnv::TearDown()
{
    // The recorders hold a pointer to this fixture, so they must be replaced before it is gone.
    vx::send::Dialogs() = saved;
    owned.clear();
    StopServices();
}

void SendEnv::SetBroker(int type)
{
    DealMgrParam p;
    p.nBrokerType = type;
    deal->SetParam(&p);
}

void SendEnv::SetConfirm(int confirm, int showPwd)
{
    svc->stock.nValue[0] = confirm;
    svc->stock.nValue[3] = showPwd;
    svc->future.nValue[0] = confirm;
    // The futures record keeps its show-password option at index 2, the other three at index 3.
    svc->future.nValue[2] = showPwd;
    svc->option.nValue[0] = confirm;
    svc->option.nValue[3] = showPwd;
    svc->hk.nValue[0] = confirm;
    svc->hk.nValue[3] = showPwd;
}

COrder* SendEnv::Stock(const char* id, int vol, double price, NX_BS bs, const char* acc)
{
    owned.push_back(CashLimitOrder(id, vol, price, bs, acc));
    // The raw pointer stays valid when the vector grows, since only the owning pointers move.
    return owned.back().get();
}

COrder* SendEnv::Futures(const char* id, int vol, NX_PT pt, const char* acc)
{
    COrder* o = Stock(id, vol, 23000, NX_BS_BUY, acc);
    o->eType = NX_DEAL_FUTURE;
    o->eTT = NX_TT_FUTURE;
    o->ePT = pt;
    // A market order of the exchange is IOC; a limit one keeps its ROD.
    if (pt == NX_PT_MARKET || pt == NX_PT_RANGE_MARKET) o->eCond = NX_COND_IOC;
    o->eOffset = NX_OFFSET_OPEN;
    return o;
}

COrder* SendEnv::Oversea(const char* id, int vol, double price, const char* acc)
{
    COrder* o = Stock(id, vol, price, NX_BS_BUY, acc);
    o->eType = NX_DEAL_HK;
    o->eTT = NX_TT_HK;
    return o;
}

}  // namespace sendtest
