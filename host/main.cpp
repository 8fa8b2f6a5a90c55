// vxhost: the demo host. It does what the workstation does with the trading
// module: loads it (the library attaches and makes its singletons), starts the
// deal and stock managers on the simulated services, builds and checks orders,
// opens a price field with its picker, tears everything down and unloads the
// module (the library detaches). Each step lives in a Demo*.cpp of its own.
#include "host/Demo.h"

#include <cstdio>

int main(int argc, char** argv) {
    HostSession s;
    if (int rc = ParseHostOptions(argc, argv, s); rc >= 0) return rc;
    if (!PrepareFolders(s) || !StartClock(s) || !AttachModule(s)) return 1;

    if (CreateMainWindow(s) && StartDealManager(s) && StartStockManager(s)) {
        ShowInstruments(s);
        SwitchServices(s);
        CheckOrders(s);
        SendOrders(s);
        ShowTradeCenter(s);
        ShowStrategies(s);
        ShowGroupOrders(s);
        ShowQueries(s);
        ShowConfirmations(s);
        ShowOrderBar(s);
        SendFirstOrder(s);
        ChangeOrders(s);
        ShowStockBar(s);
        ShowMarketContexts(s);
        ShowOverseasBar(s);
        ShowOptionContexts(s);
        ShowComboBar(s);
        ShowSymbolSearch(s);
        ShowComboPage(s);
        PickFuturesSpread(s);
        TransferWatchLists(s);
        ShowWatchListTransfer(s);
        ShowConditionalOrder(s);
        ShowMiniWindows(s);
        ShowMiniFutures(s);
        ShowMiniStockOrders(s);
        ShowMiniOptionOrders(s);
        ShowKeyboardDialog(s);
        ShowKeyboardFutures(s);
        ShowKeyboardOptions(s);
        ShowOverseasEntry(s);
        ShowKeyboardStock(s);
    }

    // Tear-down in the workstation's order, whatever came up.
    StopDealManager(s);
    StopStockManager(s);
    DestroyMainWindow(s);
    DetachModule(s);

    std::printf("vxhost: %s\n", s.failures ? "finished with failures" : "done");
    std::fflush(stdout);
    return s.failures ? 1 : 0;
}
