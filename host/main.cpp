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
    // What the run cannot do is found before it starts.
    if (!PrepareFolders(s) || !StartClock(s)) return 1;
    ChooseLogFolder(s);
    if (!RemoveEarlierPictures(s)) return 1;
    WatchModalDialogs(s);  // whatever goes wrong, no dialog waits for a user who is not there

    BeginStep(1);
    if (!AttachModule(s)) return 1;
    if (CreateMainWindow(s) && StartDealManager(s) && StartStockManager(s)) {
        ChooseContracts(s);
        ShowInstruments(s);
        BeginStep(2);
        SwitchServices(s);
        BeginStep(3);
        CheckOrders(s);
        BeginStep(4);
        SendOrders(s);
        ShowTradeCenter(s);
        BeginStep(5);
        ShowStrategies(s);
        ShowGroupOrders(s);
        ShowQueries(s);
        ShowConfirmations(s);
        BeginStep(6);
        ShowOrderBar(s);
        SendFirstOrder(s);
        ChangeOrders(s);
        ShowStockBar(s);
        ShowMarketContexts(s);
        ShowOverseasBar(s);
        ShowOptionContexts(s);
        ShowComboBar(s);
        BeginStep(7);
        ShowSymbolSearch(s);
        ShowComboPage(s);
        PickFuturesSpread(s);
        TransferWatchLists(s);
        ShowWatchListTransfer(s);
        BeginStep(8);
        ShowConditionalOrder(s);
        BeginStep(9);
        ShowMiniWindows(s);
        ShowMiniFutures(s);
        ShowMiniStockOrders(s);
        ShowMiniOptionOrders(s);
        BeginStep(10);
        ShowKeyboardDialog(s);
        ShowKeyboardFutures(s);
        ShowKeyboardOptions(s);
        ShowOverseasEntry(s);
        ShowKeyboardStock(s);
    }

    // Tear-down in the workstation's order, whatever came up.
    BeginStep(11);
    StopDealManager(s);
    StopStockManager(s);
    DestroyMainWindow(s);
    DetachModule(s);

    std::printf("vxhost: %s\n", s.failures ? "finished with failures" : "done");
    std::fflush(stdout);
    return s.failures ? 1 : 0;
}
