// The compact order windows in the demo host. The host opens one window per
// market through the library's factory, as the workstation does beside its
// quote windows, gives it the host as its notify window and the active trade
// service, and takes a snapshot of each as it opens. A market whose window the
// library does not hold gives none, and the host says so.
#include "host/Demo.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "mini/CreateMiniDlg.h"

#include <cstdio>
#include <memory>

namespace {

struct MiniMarket {
    TRADE_TYPE type;
    const char* name;  // of the snapshot
    const char* label;
};

constexpr MiniMarket kMarkets[] = {
    {0, "mini_stock", "listed stocks"},   {1, "mini_futures", "futures"},
    {2, "mini_spread", "futures spreads"}, {3, "mini_option", "options"},
    {4, "mini_strategy", "option strategies"}, {5, "mini_emerge", "emerging board"},
    {6, "mini_overseas", "overseas stocks"},   {7, "mini_odd", "odd lots"},
};

}  // namespace

void ShowMiniWindows(HostSession& s)
{
    std::printf("compact order windows through the factory:\n");
    CWnd* parent = s.mainWnd.get();
    CDealMgr* mgr = DealMgr();
    const CString tsid = mgr ? mgr->GetActServiceTSID() : CString();
    CCreateMiniDialog factory;
    for (const MiniMarket& m : kMarkets) {
        std::unique_ptr<CMiniTradeBase> wnd(factory.CreateMiniDlg(parent, m.type, 0));
        if (!wnd) {
            std::printf("  %s (type %d): no window of this market in the library\n", m.label, m.type);
            continue;
        }
        wnd->SetNotifyWnd(parent);
        wnd->SetOwnerWnd(parent);
        wnd->EnableDeal(tsid, 1);
        wnd->ShowWindow(SW_SHOW);
        std::printf("  %s (type %d): opened\n", m.label, m.type);
        SnapWindow(s, wnd->GetSafeHwnd(), m.name);
        wnd->DestroyWindow();
    }
}
