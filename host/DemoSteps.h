// What the demo's order-bar steps do alike: read a control, press a button,
// let a wait dialog run until the broker answered, and the host's pane that
// takes the orders a bar hands over and gives them to the send road.
#pragma once

#include "host/Demo.h"
#include "nxproxy/NXSim.h"
#include "nxproxy/NXTypes.h"
#include "win/Controls.h"
#include "win/Wnd.h"

#include <string>
#include <vector>

namespace vx {
class UiScript;
}

class COrder;
class CDealMgr;
class CStockKey;
struct AccInfo;

namespace demo {

// A control's text, UTF-8 for the trace ("" without the control).
std::string ItemText(HWND dlg, int id);
// The combo box's chosen item, UTF-8.
std::string Selected(CComboBox& combo);
// A click on a button of a dialog, and the messages it sets off.
void Press(CWnd* dlg, UINT id);
// Lets a wait dialog run until its status line changes (the broker's answer
// has been read) or two seconds have passed, one message at a time.
void RunUntilAnswered(HWND dlg);
// The user at the send road's two dialogs: types the password into the order
// confirmation and confirms, then closes the wait dialog once it has shown.
void ConfirmThenClose(vx::UiScript& user, const std::string& password);
// The same two dialogs in either order, each traced with what it shows: the
// confirmation gets the password and is confirmed, the wait dialog is closed.
void TypePasswordThenCloseWait(vx::UiScript& user, const char* password);
// A host pane's WM_ERASEBKGND: the dialog face colour over its client area.
LRESULT FillFace(CWnd* pane, WPARAM hdc);

// The trace line of an order a bar hands over: side, lots, symbol (and its
// second leg), price and account.
void DescribeOrder(const COrder& o);
// The order to the deal manager's send road; the broker's answer is traced and
// true returned when it took the order (not failed, with an order number).
bool SendAndReport(CWnd* owner, COrder* o);

// The trading day and session a confirmation or wait dialog of the send road
// shows for its first order ("2026/12/29 預約委託"), and its trace line.
std::string ConfirmationDay(HWND dlg);
void TraceConfirmationDay(HWND dlg);
// One trace line under an accepted order: the trading day the broker's book
// gives it, and whether it waits there for a session that was not open.
void TraceBookedDay(const CString& orderNo);

// The host's pane under a bar: each order the bar hands over is traced and
// sent through the deal manager's send road; `accepted` counts those the
// broker took (not failed, with an order number).
class CRoadPane : public CWnd {
public:
    int accepted = 0;

protected:
    // One trace line for an order as the bar hands it over.
    virtual void Describe(const COrder& o);
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// The demo account's trading password on the simulated account service.
inline constexpr const char* kTradingPassword = "0000";

// The trading password given to the simulated account service (and not to be
// kept) for as long as this lives: the send road's confirmation asks for it.
class TradingPassword {
public:
    TradingPassword();
    ~TradingPassword();
    TradingPassword(const TradingPassword&) = delete;
    TradingPassword& operator=(const TradingPassword&) = delete;
};

// The simulated broker answers every request 300 ms late while this lives, so
// that the waiting dialog is seen; its usual answer comes back after.
class SlowBroker {
public:
    SlowBroker();
    ~SlowBroker();
    SlowBroker(const SlowBroker&) = delete;
    SlowBroker& operator=(const SlowBroker&) = delete;

private:
    vx::nxsim::Answer usual_;
};

// The user at the send road's two dialogs, one after the other: the
// confirmation (snapped as `confirmPng`) gets the password and is confirmed;
// the wait dialog (snapped as `sendingPng` while it sends, when given) runs
// until the broker's answer, is snapped as `answerPng` and closed.
void ConfirmAndWatch(HostSession& s, vx::UiScript& user, const char* confirmPng, const char* sendingPng,
                     const char* answerPng);
// The message boxes the user saw, one trace line each.
void ShowBoxes(const vx::UiScript& user);

// A host pane (`name`) as a child of the main window over `rc`; false (said,
// and a failure) when it cannot be made.
bool MakePane(HostSession& s, CWnd& pane, const char* name, const CRect& rc);
// A step that cannot go on because its form (`what`) did not show: said, a
// failure, and the step's pane gone. Always false, for the step to return.
bool NotShown(HostSession& s, CWnd& pane, const char* what);

// The active trade service's connection is up (connected or logged in).
bool TradeConnected(CDealMgr& mgr);
// The trade defaults of the active service say it offers intraday odd lots.
void OfferIntradayOddLots(CDealMgr& mgr);

// The price of a field of an instrument (its integer over the decimal base).
double FieldPrice(CStockKey* key, int field);
// The fields an order of the demo starts from: a limit order of `id` of the
// deal and trade type, good for the day (ROD).
void LimitOrder(COrder& o, NX_DEAL type, NX_TT tt, NX_BS side, const char* id);
// A stock order's start: a cash limit buy of `id`, good for the day.
void CashLimitBuy(COrder& o, const char* id);
// The order on the account, on the active service `tsid`.
void OnAccount(COrder& o, const CString& tsid, const AccInfo& acc);
// A cash limit buy of `lots` board lots of the listed stock `id`, named from the
// instrument; the instrument's key, or null (said, with what is then not done,
// and a failure) without the deal manager, the instrument or a stock account.
CStockKey* BuyBoardLots(HostSession& s, const char* id, int lots, COrder& o, const char* notDone);

// The deal manager's send road for copies of the orders a pane was handed (the
// hander deletes its own): "sent" or "did not send" traced, the copies deleted;
// true when sent.
bool SendCopies(CWnd* pane, const std::vector<const COrder*>& orders);

}  // namespace demo
