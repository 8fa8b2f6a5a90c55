// What the demo's order-bar steps do alike: read a control, press a button,
// let a wait dialog run until the broker answered, and the host's pane that
// takes the orders a bar hands over and gives them to the send road.
#pragma once

#include "host/Demo.h"
#include "win/Controls.h"
#include "win/Wnd.h"

#include <string>

namespace vx {
class UiScript;
}

class COrder;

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

}  // namespace demo
