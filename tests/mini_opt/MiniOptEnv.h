// The compact option and strategy windows on the library set-up of the change
// dialogs (service "T1" with stock account "A1" and futures-and-options
// account "A2", the simulated instruments and broker, the manual clock, the
// scripted user): the windows made by the factory as the host makes them, and
// a notify window that records what they hand on and, when asked, sends the
// orders down the deal manager's road to the simulated broker.
#pragma once

#include "change/ChangeTestEnv.h"

#include "mini/MiniTradeBase.h"
#include "order/Order.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace miniopt {

using changetest::Big5;
using changetest::U8;
using changetest::SelectCombo;
using changetest::Utf8;

// An option of the simulated TAIFEX index options, January 2027.
std::string Opt(int strike, bool call);
inline std::string S(const char8_t* s) { return U8(s); }
// Types into a field: the embedded edit of a select control (690, 691), else the control.
void Type(HWND dlg, int id, const char* utf8);

// The host's window: the commands of the compact windows, with copies of their orders.
class CNotifySink : public CWnd {
public:
    struct Got {
        int code;
        COrder order;  // a copy, for the codes that carry one
    };
    std::vector<Got> got;
    LRESULT answer = 1;
    bool send = false;  // hand -1 orders to the deal manager's send road

    BOOL Make(HWND parent);
    int Count(int code) const;
    const COrder* Last(int code) const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class MiniOptEnv : public changetest::ChangeEnv {
protected:
    void SetUp() override;
    void TearDown() override;
    // The window of the type from the factory, on the test service with its accounts.
    CMiniTradeBase* Open(TRADE_TYPE eType);
    // The service's order-bar record (the masks and the IOC/FOK rules), read afresh next time.
    void SetBarSetting(const char* items);
    void SetClearRules(int optionClearType, int barClearType);
    // Sets a quote number (scaled by the instrument's decimals) and lets the notice arrive.
    void Quote(const std::string& id, int field, int32_t scaled);
    // The boxes shown and the log lines written while the action ran.
    std::vector<std::string> Boxes(const std::function<void()>& act);
    std::vector<std::string> LogTags() const;
    void ClearLog() const;
    std::string Text(int id) const;
    std::vector<std::string> Items(int id) const;
    std::string Selected(int id) const;
    // The checked state of a toolkit button of the window.
    bool Checked(int id) const;
    // The window's order build: its result, the order, the boxes shown and the tags logged.
    struct Built {
        int result = 0;
        COrder order;
        std::vector<std::string> boxes, tags;
    };
    Built Build();
    // The user presses the send button with the notify window on the send road, types the
    // trading password and confirms; the boxes shown.
    std::vector<std::string> SendToBroker();

    CNotifySink sink;
    CMiniTradeBase* wnd = nullptr;
};

}  // namespace miniopt
