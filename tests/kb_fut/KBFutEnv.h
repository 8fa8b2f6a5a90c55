// The keyboard futures panels on the library as the host loads it: the
// change dialogs' set-up (service "T1" with stock account "A1" and futures
// account "A2", the simulated instruments and broker, the manual clock and
// the scripted user), the futures symbol tree filled, and the keyboard trade
// bar over a host window that records the orders the panels hand on and,
// when asked, gives them to the deal manager's send road.
#pragma once

#include "change/ChangeTestEnv.h"

#include "keyboard/KBTradeBar.h"
#include "keyboard/KBTradeFutures.h"
#include "keyboard/KBTradeFuturesM.h"

#include <memory>
#include <string>
#include <vector>

namespace kbfut {

using changetest::U8;
using changetest::Utf8;

class KBFutEnv : public changetest::ChangeEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    CKBTradeFutures* Futures() const;
    CKBTradeFuturesM* Spread() const;
    // Typing into a field as the user does: the field made active (unless it
    // is), each character through the message loop.
    void Type(CKBTradeFutureBase* panel, UINT nID, const char* text);
    // A key press on the focused window, through the message loop.
    void Key(UINT vk);
    // The panel's field of that id.
    CKBTradeCtrlText* Field(CKBTradeFutureBase* panel, UINT nID) const;
    // Texts of the message boxes shown so far, in UTF-8.
    std::vector<std::string> Boxes() const;
    // A whole futures form typed key by key: type 1, side, product, month
    // (Enter takes the first), lots, price, condition.
    void TypeFuturesForm(const char* side, const char* product, const char* lots, const char* price, const char* cond);
    // The user who confirms with the trading password and closes the wait dialog.
    void ConfirmOrders();

    std::unique_ptr<CKBTradeBar> bar;
    HWND barHost = nullptr;

public:
    struct Received {
        COrder order;
        LRESULT answer = 0;
    };
    static std::vector<Received> s_orders;
    static bool s_send;
};

}  // namespace kbfut
