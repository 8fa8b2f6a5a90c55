// The steps of the demo host, in the order main() runs them. Each step prints
// its part of the trace (UTF-8 on stdout) and reports success as true; what the
// steps share travels in one HostSession.
#pragma once

#include "win/String.h"
#include "win/WinApi.h"

#include <memory>
#include <string>
#include <vector>

class CWnd;
class CWinApp;
class CTradeBar;
class CStockKey;
class CSymbolInfoFutOpt;
class CZARazeveListMgr;
class CVXLog;
struct AccInfo;

// The TAIFEX contracts the steps trade (symbol ids such as "TXF<month><year
// digit>.TF"), chosen once by their rule from what the services list on the
// run's day (DemoContracts.cpp).
struct DemoContracts {
    bool chosen = false;
    // TAIEX futures: the near month, the next month and the one after it, and
    // the calendar spread of the near month against the next.
    std::string nearFutures, nextFutures, laterFutures, spread;
    std::string nearName;  // the near month's name (Big5), as the data service gives it
    std::string miniNext;  // the mini-TAIEX futures' next month
    int nearMonth = 0, nextMonth = 0, laterMonth = 0;  // YYYYMM
    double futuresPrice = 0;                           // the near month's last price
    // TAIEX options: the strike of the near month's grid at the money (nearest
    // the near futures' price), the strike a step and two steps of the grid
    // above it and two steps below; the near month's calls and put there, and
    // the next month's call at the money.
    int optionMonth = 0, nextOptionMonth = 0;  // YYYYMM
    int strike = 0, strikeAbove = 0, strikeTwoAbove = 0, strikeTwoBelow = 0;
    std::string call, put, callAbove, callTwoAbove, callTwoBelow, nextCall;
};

struct HostSession {
    HostSession();
    ~HostSession();

    std::string settingsDir;  // absolute; TradeSetting.xml goes here and nowhere else
    std::string pngDir;       // absolute; the window snapshots
    std::string logDir;       // where the module's log goes when it cannot write its own folder ("" it can)
    std::unique_ptr<CVXLog> log;  // the log storage in logDir, while the module's log manager writes to it
    int runAt = -1;           // --at: the run's Taipei time of day in minutes; -1 the real clock
    int runDate = 0;          // --at with a date: YYYYMMDD; 0 today
    HMODULE module = nullptr;
    std::unique_ptr<CWinApp> app;
    std::unique_ptr<CWnd> mainWnd;
    std::unique_ptr<CZARazeveListMgr> listMgr;  // lives from the stock manager's Init to its Fini
    bool dealStarted = false;
    bool settingsUnread = false;  // TradeSetting.xml was there but could not be read
    std::string unreadSettings;   // its bytes, which the first save keeps as TradeSetting.xml.bad
    bool stockStarted = false;
    std::vector<std::string> pooledIds;  // instruments this host put in the stock-key pool
    CTradeBar* tradeBar = nullptr;       // the order bar the main window routes its commands to, while one shows
    std::vector<std::string> pngs;       // snapshots written
    int boxes = 0;                       // message boxes pictured so far
    int failures = 0;               // steps or checks that did not go as the demo expects
    DemoContracts contracts;        // the TAIFEX contracts of the run's day

    // The active service's first account of a kind (1 stocks, 2 futures and
    // options, 3 overseas), null when it has none.
    const AccInfo* Account(int kind) const;
};

// Texts of the module are Big5 in memory; the trace is UTF-8.
std::string Utf8(const CString& big5);
std::string Utf8(const char* big5);

// DemoNames.cpp: what the module's numbers mean, for the trace.
const char* ConnStateName(int state);      // a trade or quote service's connection state
std::string SupportNames(DWORD bits);      // trade-support bits: the markets named
const char* TradeTypeName(int tt);         // an order's trade type (NX_TT)
const char* PriceKindName(int pt);         // a price type (NX_PT)
const char* ConditionName(int cond);       // a time condition, 'R', 'I' or 'F'
const char* BarCommandName(int code);      // an order bar command to the host

// DemoOptions.cpp: -1 to go on, else the exit code (0 after --help, 2 on a bad argument).
int ParseHostOptions(int argc, char** argv, HostSession& s);
void PrintUsage();
// Makes both folders, fixes their absolute paths and checks that files can be
// made in them; false (said once) when one cannot be made or written.
bool PrepareFolders(HostSession& s);
// Makes the folder when missing; false (why says why) when no file can be made in it.
bool CanWriteFolder(const std::string& dir, std::string& why);
// The trace's head of step n (1 to kStepCount), with the number and title --help gives.
inline constexpr int kStepCount = 11;
void BeginStep(int n);

// DemoPictures.cpp: the names SnapWindow writes (without ".png"): the host's
// fixed names and message-box-NN.
bool IsPictureName(const std::string& name);
// Removes the pictures of those names from the PNG folder (other files stay);
// false (said) when one cannot be removed.
bool RemoveEarlierPictures(HostSession& s);
// Puts the clock at the --at time of today (the real clock without it) and says which time the run shows.
bool StartClock(HostSession& s);

// DemoModals.cpp: from here on a modal dialog still open a while after the
// scripted user's action on it is closed by the host, said, and a failure.
void WatchModalDialogs(HostSession& s);

// DemoModule.cpp: LoadLibraryA and FreeLibrary of libvxTrade.so beside the executable.
bool AttachModule(HostSession& s);
void DetachModule(HostSession& s);
// Before step 1: whether the module can write its log folder ("Log" beside the
// executable); when it cannot, says so once and sets logDir to the settings
// folder's "Log".
void ChooseLogFolder(HostSession& s);
// Once the deal manager has opened the module's log: the log manager writes to
// logDir instead, when it is set.
void UseHostLog(HostSession& s);

// DemoFrame.cpp: the application object and its main window.
bool CreateMainWindow(HostSession& s);
void DestroyMainWindow(HostSession& s);
// Renders a window (with its children) to <png dir>/<name>.png and reports it;
// with the pointer, the cursor it shows is drawn where it is over the window.
bool SnapWindow(HostSession& s, HWND wnd, const char* name, bool withPointer = false);

// DemoDeal.cpp: the deal manager on the simulated broker, its settings folder and services.
bool StartDealManager(HostSession& s);
void StopDealManager(HostSession& s);

// DemoStock.cpp: the stock manager on the simulated data and account services.
bool StartStockManager(HostSession& s);
void ShowInstruments(HostSession& s);
// The pool's key of an instrument (added once, released before Fini); null when unknown.
CStockKey* InstrumentKey(HostSession& s, const char* id);
void StopStockManager(HostSession& s);

// DemoContracts.cpp: chooses s.contracts and says which in the trace; false
// (said, and a failure) when the trees do not list what the steps need.
bool ChooseContracts(HostSession& s);
// The month's name of YYYYMM ("<Month> <year>"); the trade code of a symbol id
// (its part before the first ".").
std::string MonthName(int yyyymm);
std::string TradeCode(const std::string& id);

// DemoServices.cpp: switching the active trade service there and back.
void SwitchServices(HostSession& s);

// DemoOrders.cpp: one order per market, built and checked against the instrument data.
void CheckOrders(HostSession& s);

// DemoGroup.cpp: a group of the user's accounts saved, read back and an order expanded over it.
void ShowGroupOrders(HostSession& s);

// DemoConfirm.cpp: the order confirmation dialog for one order of each market, and its pictures.
void ShowConfirmations(HostSession& s);

// DemoSend.cpp: a stock order through CDealMgr::SendOrder on the direct road, plain, signed and refused.
void SendOrders(HostSession& s);

// DemoQueries.cpp: the quota popup, buying power, the quota dialog and the overseas estimate.
void ShowQueries(HostSession& s);

// DemoOrderBar.cpp: a price field with its picker for one stock, and the snapshots.
bool ShowOrderBar(HostSession& s);

// DemoStrategy.cpp: options of the data set priced, two two-leg strategies named and analysed.
void ShowStrategies(HostSession& s);
// An option's record as the options symbol tree would hold it, read from its
// key (null when the key is no option).
std::unique_ptr<CSymbolInfoFutOpt> OptionContract(CStockKey* key);

// DemoWait.cpp: one stock order through the confirmation and the send-and-wait dialog.
bool SendFirstOrder(HostSession& s);
// DemoOptionBar.cpp: a futures-spread order and an option order from the order bar through the send road.
bool ShowOptionContexts(HostSession& s);
// DemoOptionBar.cpp, for every bar's step: the user's answers to the send road's dialogs (the
// result snapped as name), and an order a bar handed over, traced and sent down the road.
namespace vx { class UiScript; }
void AnswerSendRoad(HostSession& s, vx::UiScript& user, const char* name);
bool SendOnRoad(CWnd* owner, class COrder* order);
// DemoComboBar.cpp: a bull call spread picked in the order bar's combination form and sent to the broker.
bool ShowComboBar(HostSession& s);
// DemoComboPage.cpp: a bull call spread picked on the symbol search dialog's option-combination page.
bool ShowComboPage(HostSession& s);

// DemoTradeCenter.cpp: a direct-road order through the trade center, and its lists kept fresh.
bool ShowTradeCenter(HostSession& s);

// DemoChange.cpp: an order placed, reduced through the change dialog and cancelled; the change dialogs shown.
bool ChangeOrders(HostSession& s);

// DemoContexts.cpp: a futures order from the order bar through the send road, and the emerging-board form.
bool ShowMarketContexts(HostSession& s);

// DemoOverseasBar.cpp: a Hong Kong and a US order from the order bar's overseas form to the broker.
bool ShowOverseasBar(HostSession& s);

// DemoStockBar.cpp: a board-lot and an intraday odd-lot order from the bar's stock contexts to the broker.
bool ShowStockBar(HostSession& s);

// DemoPickers.cpp: a futures spread picked on the symbol search dialog's spread page.
bool PickFuturesSpread(HostSession& s);
// DemoSymbols.cpp: the stock search dialog: a typed code, the matching symbols and the pick.
bool ShowSymbolSearch(HostSession& s);
// DemoWatchLists.cpp: the six system watch lists uploaded to a simulated watch-list service and downloaded back.
bool TransferWatchLists(HostSession& s);
// DemoWatchList.cpp: the cloud watch-list settings dialog: upload confirmed, download confirmed over emptied lists.
void ShowWatchListTransfer(HostSession& s);
// DemoConditional.cpp: a touch-price order from the order bar through the condition sheet and its confirmation.
void ShowConditionalOrder(HostSession& s);
// DemoMini.cpp: every compact order window opened through the library's factory, and a snapshot of each.
void ShowMiniWindows(HostSession& s);
// DemoMiniFutures.cpp: a futures, a spread and an emerging-board order typed into the compact windows, to the broker.
bool ShowMiniFutures(HostSession& s);
// DemoMiniOptions.cpp: an option order and a two-leg strategy order typed into the compact windows, to the broker.
bool ShowMiniOptionOrders(HostSession& s);
// DemoKeyboard.cpp: the keyboard order dialog with its trade bar, as QuickTypeTest opens it.
bool ShowKeyboardDialog(HostSession& s);
// DemoKeyboardFutures.cpp: a futures and a spread order typed into the keyboard panels, to the broker.
bool ShowKeyboardFutures(HostSession& s);
// DemoKeyboardOptions.cpp: an option and a bull call spread typed into the keyboard bar's option panels, to the broker.
bool ShowKeyboardOptions(HostSession& s);
// DemoOverseasEntry.cpp: Hong Kong and US orders typed into the overseas compact window and keyboard panel.
bool ShowOverseasEntry(HostSession& s);
// DemoMiniStock.cpp: a margin purchase and an intraday odd-lot purchase typed into the compact stock windows and sent.
bool ShowMiniStockOrders(HostSession& s);
// DemoKeyboardStock.cpp: an order typed into each listed-stock keyboard panel and submitted to the broker.
bool ShowKeyboardStock(HostSession& s);
