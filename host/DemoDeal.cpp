// The deal manager part of the demo host: the host makes a frame window,
// initialises the deal manager with it and the built-in simulated broker,
// makes the first trade service active, reads every service's accounts and
// prints what it got, then terminates the deal manager as the host does before
// unloading the module.
#include "host/DemoDeal.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXSimUtil.h"
#include "win/Big5.h"
#include "win/WinApi.h"
#include "win/Wnd.h"

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const CString& big5)
{
    return vx::big5::ToUtf8(big5.GetString());
}

const char* AccountKind(int type)
{
    switch (type) {
    case 1: return "stocks";
    case 2: return "futures/options";
    case 3: return "overseas";
    default: return "other";
    }
}

LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The deal manager tells its parent when it waits for the trading service.
    if (msg == WM_USER + 309) {
        std::printf("  [host] request wait %s\n", wParam ? "started" : "ended");
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

int RunDealDemo()
{
    CDealMgr* mgr = DealMgr();
    if (!mgr) {
        std::puts("deal: no deal manager");
        return 1;
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = "VxHostDemoFrame";
    RegisterClassA(&wc);
    HWND frame = CreateWindowExA(0, "VxHostDemoFrame", "vxhost", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                                 nullptr, nullptr, nullptr);

    // "default": the built-in simulated broker (data/broker/broker.xml).
    if (!mgr->Init(CWnd::FromHandle(frame), 1000, "default", 0)) {
        std::puts("deal: Init failed");
        mgr->Term();
        DestroyWindow(frame);
        return 1;
    }
    mgr->SetActService(static_cast<LONG>(0));
    std::printf("deal: %d trade services, active %s\n", mgr->GetTradeServiceCount(),
                Utf8(mgr->GetActServiceTSID()).c_str());
    for (int i = 0; i < mgr->GetTradeServiceCount(); ++i) {
        CString tsid = mgr->Index2TSID(i);
        mgr->UpdateAccount(tsid, 0);
        std::printf("  service %s: connection state %d, trade support 0x%02X (accounts allow 0x%02X)\n",
                    Utf8(tsid).c_str(), mgr->TradeConnState(tsid), static_cast<unsigned>(mgr->GetSupportTrade(tsid)),
                    static_cast<unsigned>(mgr->GetAccountSupportTrade(tsid)));
        CTradeServiceDat* rec = mgr->GetTradeService(i);
        for (INT_PTR k = 0; rec && k < rec->m_accounts.GetSize(); ++k) {
            const AccInfo* acc = rec->m_accounts[k];
            CString sales;
            mgr->QuerySalesID(acc->szAccID, sales);
            std::printf("    account %-10s %-16s %s (sales id %s)\n", acc->szAccID, AccountKind(acc->nType),
                        Utf8(acc->GetAccUI()).c_str(), sales.GetString());
        }
    }

    // Two general queries of the active service, waited for in place.
    CTradeServiceDat* active = mgr->GetTradeService();
    const AccInfo* stock = nullptr;
    for (INT_PTR k = 0; active && k < active->m_accounts.GetSize() && !stock; ++k)
        if (active->m_accounts[k]->nType == 1) stock = active->m_accounts[k];
    if (stock) {
        NXP_ACCOUNT_INFO acc{};
        CComPtr<ITSObject> obj = mgr->GetTSObject();
        mgr->BuildRequestAccInfo(obj, acc, stock->szAccID, stock->szAccKey, "5", stock->nType);
        CString list, item;
        if (mgr->GetStockTypeName(1, list, "2330", item, acc))
            std::printf("  stock-type list 1 \"%s\": 2330 is %s\n", Utf8(list).c_str(), Utf8(item).c_str());
        if (mgr->GetEmergeBrokerInfo(stock)) {
            CString broker, name;
            int type = 0;
            if (mgr->GetEmergeStockBrokers().Lookup("6488", broker) && mgr->GetBrokerName(broker, name, type))
                std::printf("  emerging-board 6488: broker %s %s (type %d)\n", broker.GetString(),
                            Utf8(name).c_str(), type);
        }
    }

    mgr->Term();
    DestroyWindow(frame);
    std::puts("deal: terminated");
    return 0;
}
