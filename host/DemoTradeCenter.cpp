// The trade center part of the demo host: a stock order sent on the direct
// road, its answer heard by a result window; then the order and fill lists
// switched on, a fill at the simulated exchange, the notice that marks the
// stock lists stale, and the 200 ms poll that queries them again.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "requests/TradeCenter.h"
#include "win/MessageLoop.h"
#include "win/Wnd.h"

#include <cstdio>

namespace {

// What the demo's result window heard.
struct Heard {
    int results = 0;
    WPARAM wParam = 0;
    CString orderNo, text;
    int refreshed = 0;  // WM_USER+312 notices
};
// A window procedure is handed no pointer to the demo's locals, so ResultProc leaves what it hears
// here and the waits in ShowTradeCenter read it.
Heard g_heard;

LRESULT ResultProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_TC_RESULT) {
        ++g_heard.results;
        g_heard.wParam = w;
        auto* arr = reinterpret_cast<COrderList*>(l);
        // lParam is read as an order list only for codes from TC_RESULT_FAILED to
        // TC_RESULT_PARSED, and only when its first entry exists. With any other code just the
        // count and the code are recorded.
        if (w >= TC_RESULT_FAILED && w <= TC_RESULT_PARSED && arr && arr->GetSize() > 0 && arr->GetAt(0)) {
            g_heard.orderNo = arr->GetAt(0)->strOrderNo;
            g_heard.text = arr->GetAt(0)->strActionDesc;
        }
        return 1;
    }
    if (m == WM_TC_QUERY) {
        ++g_heard.refreshed;
        return 1;
    }
    return DefWindowProcA(h, m, w, l);
}

// The window is created without WS_VISIBLE and exists only to receive messages. The caller must
// destroy it.
HWND MakeResultWindow()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = ResultProc;
    wc.lpszClassName = "VxHostTradeResults";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "VxHostTradeResults", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
}

// Passing 0 for fills counts orders and 1 counts fills. The entries GetQueryData puts in the array
// belong to the caller, so they are deleted once counted.
int CachedOrders(CTradeCenter* tc, int fills)
{
    CPtrArray out;
    tc->GetQueryData(&out, "", NX_DEAL_STOCK, fills, "2330.TW");
    int n = static_cast<int>(out.GetSize());
    for (INT_PTR i = 0; i < out.GetSize(); ++i) delete static_cast<COrder*>(out[i]);
    return n;
}

}  // namespace

// False means the demo was skipped or the order was not sent. An order that is sent but refused
// still returns true, and only the trace tells the difference.
bool ShowTradeCenter(HostSession& s)
{
    CDealMgr* mgr = DealMgr();
    const AccInfo* acc = s.Account(1);
    if (!mgr || !acc) {
        std::puts("trade center: no deal manager or no stock account; skipped");
        return false;
    }
    CTradeCenter* tc = mgr->GetTradeCenter();
    HWND result = MakeResultWindow();
    CWnd* resultWnd = CWnd::FromHandle(result);

    COrder o;
    demo::CashLimitBuy(o, "2330.TW");
    o.fPrice = 1065.0;
    // In shares: at 1000 to the lot this is 2 lots, so the fill of 1000 further down leaves one
    // lot open.
    o.nVol = 2000;
    demo::OnAccount(o, mgr->GetActServiceTSID(), *acc);
    std::printf("trade center: sending a buy of 2 lots of 2330 at 1065 for account %s on the direct road\n",
                acc->szAccID);
    if (!tc->SendOrder(&o, AUTH_NEW, s.mainWnd.get(), resultWnd)) {
        std::puts("trade center: the order was not sent");
        ++s.failures;
        DestroyWindow(result);
        return false;
    }
    std::printf("  request %d is outstanding (it times out after 60 seconds)\n", tc->GetLastSeqNo());
    // Waits for the first result, at most 5 seconds. If none comes, g_heard keeps its earlier
    // values and the trace prints whatever text it holds.
    vx::RunLoopUntil([] { return g_heard.results > 0; }, 5000);
    if (g_heard.wParam == TC_RESULT_PARSED)
        std::printf("  the result window heard: accepted, order number %s\n", Utf8(g_heard.orderNo).c_str());
    else
        std::printf("  the result window heard: not accepted (%s)\n", Utf8(g_heard.text).c_str());

    // The lists of orders and fills, kept fresh by the service's notices.
    vx::nxsim::Sim().noticeWnd = StockMgr() ? StockMgr()->GetSafeHwnd() : tc->GetSafeHwnd();
    // Registered before the query data is switched on, so that the notices of the first queries
    // are counted too.
    tc->AddNotifyWnd(result);
    tc->SetQueryData(1);
    vx::RunLoopUntil([] { return g_heard.refreshed >= 4; }, 5000);
    std::printf("trade center: query data on; %d order(s) and %d fill(s) of 2330 in the lists\n", CachedOrders(tc, 0),
                CachedOrders(tc, 1));
    // Taken before the fill, so that the wait below counts only later notices: if 4 were heard so
    // far, it ends at 6 or after 5 seconds.
    int before = g_heard.refreshed;
    // Without an order number there is nothing to fill at the exchange, and this step is passed
    // over.
    if (!g_heard.orderNo.IsEmpty() &&
        vx::nxsim::Sim().Fill(mgr->GetActServiceTSID().GetString(), g_heard.orderNo.GetString(), 1000, 1065.0)) {
        std::puts("  the exchange fills 1 lot; the service's notice marks the stock lists stale");
        vx::RunLoopUntil([&] { return g_heard.refreshed >= before + 2; }, 5000);
        std::printf("  the 200 ms poll queried them again: %d fill(s) of 2330 now\n", CachedOrders(tc, 1));
    }
    // Querying stops and the window is taken off the notify list before it is destroyed, so no
    // notice is aimed at a dead handle.
    tc->SetQueryData(0);
    tc->RemoveNotifyWnd(result);
    vx::nxsim::Sim().noticeWnd = nullptr;
    DestroyWindow(result);
    return true;
}
