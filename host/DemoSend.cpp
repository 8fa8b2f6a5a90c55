// The send part of the demo host: a stock order handed to the deal manager's
// SendOrder as a host would hand it, on the direct road (no confirmation
// dialog), first plain, then with the broker asking for a certificate
// signature, then refused by the user's safety settings. The trade center
// submits it to the simulated broker, which books it, and reports the result
// to the demo's result window with WM_USER+310.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/CAPlugin.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "requests/TradeCenter.h"
#include "ridavuv/StockKey.h"
#include "win/MessageLoop.h"
#include "win/Wnd.h"

#include <cstdio>

namespace {

// What the trade center last reported to the demo's result window.
struct Reported {
    bool got = false;
    WPARAM kind = 0;
    std::string orderNo, status;
    bool failed = false;
};
Reported g_reported;

LRESULT ResultProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_TC_RESULT) {
        g_reported.got = true;
        g_reported.kind = w;
        auto* list = reinterpret_cast<COrderList*>(l);
        if ((w == TC_RESULT_PARSED || w == TC_RESULT_UNPARSED || w == TC_RESULT_FAILED) && list &&
            list->GetSize() > 0 && list->GetAt(0)) {
            COrder* o = list->GetAt(0);
            g_reported.orderNo = Utf8(o->strOrderNo);
            g_reported.status = Utf8(o->strActionDesc);
            g_reported.failed = (o->dwOFT & 0x80) != 0;
        }
        return 1;
    }
    return DefWindowProcA(h, m, w, l);
}

HWND ResultWindow() {
    WNDCLASSA wc{};
    if (!GetClassInfoA(nullptr, "VxHostSendResult", &wc)) {
        wc.lpfnWndProc = ResultProc;
        wc.lpszClassName = "VxHostSendResult";
        RegisterClassA(&wc);
    }
    return CreateWindowExA(0, "VxHostSendResult", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

bool BuildOrder(HostSession& s, COrder& o) {
    CStockKey* key = InstrumentKey(s, "2330.TW");
    const AccInfo* acc = s.Account(1);
    CDealMgr* mgr = DealMgr();
    if (!key || !acc || !mgr) return false;
    demo::CashLimitBuy(o, "2330.TW");
    key->GetName(o.strProdName);
    o.nVol = 2 * o.GetVolUnit();
    o.fPrice = demo::FieldPrice(key, 6);
    demo::OnAccount(o, mgr->GetActServiceTSID(), *acc);
    o.ShowConfirm = 0;  // a lone order that needs no confirmation: the direct road
    return true;
}

// One send; true when it went as the demo expects.
bool Send(HostSession& s, HWND resultWnd, const char* what, bool expectSent) {
    CDealMgr* mgr = DealMgr();
    COrder o;
    if (!BuildOrder(s, o)) return false;
    g_reported = Reported{};
    int outcome = -1;
    std::printf("  %s: SendOrder(2330.TW buy 2 lots at %.2f, account %s)\n", what, o.fPrice, Utf8(o.strAccDeal).c_str());
    int r = mgr->SendOrder(&o, AUTH_NEW, &outcome, s.mainWnd.get(), CWnd::FromHandle(resultWnd), 0);
    vx::PumpMessages();  // the broker's answer and the trade center's report arrive as messages
    std::printf("    SendOrder returned %d, outcome %s\n", r,
                outcome == CDealMgr::SEND_SENT ? "sent" : outcome == CDealMgr::SEND_UNKNOWN ? "unknown" : "not sent");
    if (g_reported.got)
        std::printf("    the trade center reported: %s, order number %s%s\n",
                    g_reported.kind == TC_RESULT_PARSED ? "accepted" : "not accepted",
                    g_reported.orderNo.empty() ? "(none)" : g_reported.orderNo.c_str(),
                    g_reported.failed ? " (marked failed)" : "");
    const bool sent = r == 1 && outcome == CDealMgr::SEND_SENT && g_reported.got && g_reported.kind == TC_RESULT_PARSED;
    if (sent != expectSent) {
        std::printf("    UNEXPECTED: the demo expected it %s\n", expectSent ? "sent and accepted" : "refused");
        return false;
    }
    return true;
}

}  // namespace

void SendOrders(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!mgr || !mgr->GetTradeSetting()) return;
    std::puts("send (the host hands an order to CDealMgr::SendOrder; the trade center submits it):");
    HWND resultWnd = ResultWindow();
    const std::string tsid = Utf8(mgr->GetActServiceTSID());
    auto& ca = vx::nxsim::CA(mgr->GetActServiceTSID().GetString());
    const vx::nxsim::CASetup before = ca;

    if (!Send(s, resultWnd, "plain", true)) ++s.failures;

    ca.required = true;
    ca.module = "VXSIMCA";
    const size_t signs = vx::nxsim::SignCalls().size();
    if (!Send(s, resultWnd, "signed", true)) ++s.failures;
    std::printf("    the service asked for a signature: %zu signed by the built-in plug-in %s\n",
                vx::nxsim::SignCalls().size() - signs, ca.module.c_str());
    ca = before;

    CTradeSafeSetting* safe = mgr->GetTradeSetting()->GetSafeSetting();
    if (safe) {
        const DWORD bits = safe->GetSTOCKSetting();
        const int money = safe->GetSTOCKMoney();
        safe->SetSTOCKSetting(bits | 0x0002);
        safe->SetSTOCKMoney(100);  // NT$1,000,000 at most per order
        std::puts("  the user's safety settings now allow at most NT$1,000,000 an order (the message box follows):");
        if (!Send(s, resultWnd, "over the amount limit", false)) ++s.failures;
        safe->SetSTOCKSetting(bits);
        safe->SetSTOCKMoney(money);
    }
    DestroyWindow(resultWnd);
    vx::PumpMessages();
    std::printf("  the broker's book of %s holds %zu orders\n", tsid.c_str(),
                vx::nxsim::Sim().Find(mgr->GetActServiceTSID().GetString())
                    ? vx::nxsim::Sim().Find(mgr->GetActServiceTSID().GetString())->book.orders.size()
                    : 0u);
}
