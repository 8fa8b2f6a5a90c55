// The option and option-strategy keyboard panels on the simulated services
// (the set-up of the order bar's contexts: tests/orderbar_ctx/CtxTestEnv.h):
// a keyboard trade bar with the real option panels over a notify window of the
// host that keeps a copy of every order handed to it and, when asked, gives it
// to the deal manager's send road, and helpers that type into the panels key
// by key as the user does.
#pragma once

#include "CtxTestEnv.h"

#include "keyboard/KBTradeBar.h"
#include "keyboard/KBTradeOption.h"
#include "keyboard/KBTradeOptionM.h"
#include "order/FutOptSymbol.h"

#include <memory>
#include <string>
#include <vector>

namespace kbopt {

using namespace ctxtest;

class KBOptEnv : public CtxEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    CKBTradeOption* Option() const;
    CKBTradeOptionM* Strategy() const;
    // Characters typed into a field, one WM_CHAR each, through the message loop.
    void Type(CWnd* field, const char* text);
    void Key(CWnd* to, UINT vk);
    // A field made active as the panel does it (a list field emptied with
    // Delete), then the characters typed.
    void TypeInto(CKBTradeOption* panel, UINT nID, const char* text);
    // The strategy panel shown with a code and leg 1 typed: side, call or put,
    // product TXO, the month entered (its first one), the strike.
    CKBTradeOptionM* Leg1(const char* code, const char* side, const char* cp, const char* strike);
    // The first record of the TXO tree whose month is the nth and strike the text.
    const CSymbolInfoFutOpt* Record(int nMonth, const char* strike, bool call) const;
    // The symbol id of a record.
    static CString IdOf(const CSymbolInfoFutOpt* rec);
    // A quote field of an instrument moved on the simulated data service, its notice relayed.
    void SetQuote(const CString& id, int field, int32_t value);

    std::unique_ptr<CKBTradeBar> kbbar;
    HWND notify = nullptr;

public:
    static std::vector<COrder> s_orders;   // copies of the -1 orders, after any send
    static bool s_send;                    // hand the orders to the send road
};

}  // namespace kbopt
