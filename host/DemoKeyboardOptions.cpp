// The keyboard trade bar's option panels in the demo host. The host embeds the
// bar in a pane; the user types a single option key by key (type 1, sell, PUT,
// TXO, the first month, the strike at the money, one lot at 85, ROD) and
// presses F12, then types strategy code 2, which brings up the strategy panel,
// and a price spread (sell the call at the money, buy the call the panel
// proposes, one lot at 5, IOC) and presses F1. The bar hands each order to the host, which gives
// it to the deal manager's send road and the simulated broker. A snapshot is
// taken of each panel as the user sends from it.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "keyboard/KBOptMStrategy.h"
#include "keyboard/KBTradeBar.h"
#include "keyboard/KBTradeOption.h"
#include "keyboard/KBTradeOptionM.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <string>

namespace {

// The host's pane under the keyboard bar: a handed-over order goes to the send road.
class CKeyboardRoadPane : public CWnd {
public:
    int accepted = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_KB_TRADE_CMD && static_cast<int>(static_cast<INT_PTR>(wParam)) == KBC_ORDER && lParam) {
            // The panel's order, deleted when this returns.
            if (!SendOnRoad(this, reinterpret_cast<COrder*>(lParam))) return 0;
            ++accepted;
            return 1;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// The user's keys, one message each, as the keyboard sends them.
void TypeKeys(CWnd* field, const char* text) {
    for (const char* p = text; *p; ++p)
        ::PostMessageA(field->GetSafeHwnd(), WM_CHAR, static_cast<unsigned char>(*p), 1);
    vx::PumpMessages();
}

void PressKey(CWnd* field, UINT vk) {
    ::PostMessageA(field->GetSafeHwnd(), WM_KEYDOWN, vk, 1);
    vx::PumpMessages();
}

// Into a field (Enter from the one before it), emptied where it shows a list
// item, then the keys.
void Enter(CKBTradeOption* panel, UINT nID, const char* keys) {
    panel->FocusField(nID);
    CWnd* field = panel->GetDlgItem(static_cast<int>(nID));
    if (!field) return;
    if (auto* combo = dynamic_cast<CKBTradeCtrlTypedCombo*>(CWnd::FromHandlePermanent(field->GetSafeHwnd())))
        if (*keys && !combo->GetText().IsEmpty()) PressKey(field, VK_DELETE);
    TypeKeys(field, keys);
}

// The leg fields of the panel as the trace shows them.
void ShowForm(CKBTradeOption* p) {
    std::printf("  form: type %s, B/S %s, C/P %s, product %s, month %s, strike %s, lots %s, price %s, condition %s\n",
                Utf8(p->TypeField()->GetText()).c_str(), Utf8(p->BSField()->GetText()).c_str(),
                Utf8(p->CallPutField()->GetText()).c_str(), Utf8(p->ProductField()->GetText()).c_str(),
                Utf8(p->MonthField()->GetText()).c_str(), Utf8(p->StrikeField()->GetText()).c_str(),
                Utf8(p->VolumeField()->GetText()).c_str(), Utf8(p->PriceField()->GetText()).c_str(),
                Utf8(p->CondField()->GetText()).c_str());
}

}  // namespace

bool ShowKeyboardOptions(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!mgr || !s.mainWnd) return false;
    const CString tsid = mgr->GetActServiceTSID();
    std::printf("keyboard options: the keyboard bar's option panels on service %s\n", Utf8(tsid).c_str());
    CKeyboardRoadPane pane;
    if (!demo::MakePane(s, pane, "keyboard option pane", CRect(0, 110, 1180, 220))) return false;
    CKBTradeBar bar(NX_DEAL_OPTION);
    CKBTradeOption* option = nullptr;
    CKBTradeOptionM* strategy = nullptr;
    if (bar.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1180, 110), &pane, 50570)) {
        bar.SetNotifyWnd(&pane);
        if (bar.Init()) {
            bar.EnableDeal(tsid, 1, 0);
            bar.ChangeTrade(NX_DEAL_OPTION);
            vx::PumpMessages();
            option = dynamic_cast<CKBTradeOption*>(bar.GetTradeWnd(NX_DEAL_OPTION));
            strategy = dynamic_cast<CKBTradeOptionM*>(bar.GetTradeWnd(NX_DEAL_OPTION_M));
        }
    }
    if (!option || !strategy) return demo::NotShown(s, pane, "option panels");
    demo::TradingPassword password;

    // A single option, typed key by key; Enter moves on, entering the month and
    // the strike takes the first of each list.
    const std::string strike = std::to_string(s.contracts.strike);
    std::printf("  the user types: 1, s, PUT, TXO, Enter, Enter, %s, 1, 85, Enter (ROD), F12\n", strike.c_str());
    Enter(option, CKBTradeOption::IDF_TYPE, "1");
    Enter(option, CKBTradeOption::IDF_BS, "s");
    Enter(option, CKBTradeOption::IDF_CALLPUT, "PUT");
    Enter(option, CKBTradeOption::IDF_PRODUCT, "TXO");
    PressKey(option->ProductField(), VK_RETURN);
    PressKey(option->MonthField(), VK_RETURN);
    Enter(option, CKBTradeOption::IDF_STRIKE, strike.c_str());
    Enter(option, CKBTradeOption::IDF_VOLUME, "1");
    Enter(option, CKBTradeOption::IDF_PRICE, "85");
    PressKey(option->PriceField(), VK_RETURN);
    ShowForm(option);
    SnapWindow(s, bar.GetSafeHwnd(), "kb-option-order");
    {
        vx::UiScript user;
        AnswerSendRoad(s, user, "kb-option-result");
        PressKey(option->CondField(), VK_F12);
        demo::ShowBoxes(user);
    }
    const int optionAccepted = pane.accepted;
    if (!optionAccepted) ++s.failures;

    // Code 2 hands the form to the strategy panel: a bull call spread.
    std::puts("  the user types 2 into the type field: the strategy panel takes over");
    Enter(option, CKBTradeOption::IDF_TYPE, "2");
    std::printf("  shown: deal %d, strategy %s\n", static_cast<int>(bar.GetCurrentDealType()),
                Utf8(strategy->TypeField()->GetCaption()).c_str());
    std::printf("  the user types: s, CALL, TXO, Enter, %s, 1, 5, 1 (IOC), F1\n", strike.c_str());
    Enter(strategy, CKBTradeOption::IDF_BS, "s");
    Enter(strategy, CKBTradeOption::IDF_CALLPUT, "CALL");
    Enter(strategy, CKBTradeOption::IDF_PRODUCT, "TXO");
    PressKey(strategy->ProductField(), VK_RETURN);
    Enter(strategy, CKBTradeOption::IDF_STRIKE, strike.c_str());
    Enter(strategy, CKBTradeOption::IDF_VOLUME, "1");
    std::printf("  leg 2: %s %s %s %s %s; proposed %s %s\n", Utf8(strategy->BSField2()->GetSubText()).c_str(),
                Utf8(strategy->CallPutField2()->GetSubValueText()).c_str(),
                Utf8(strategy->ProductField2()->GetSubValueText()).c_str(),
                Utf8(strategy->MonthField2()->GetSubValueText()).c_str(),
                Utf8(strategy->StrikeField2()->GetSubValueText()).c_str(),
                Utf8(strategy->PriceField()->GetCaption()).c_str(), Utf8(strategy->PriceField()->GetText()).c_str());
    strategy->PriceField()->SetPrice(0, CString(), 0);
    Enter(strategy, CKBTradeOption::IDF_PRICE, "5");
    Enter(strategy, CKBTradeOption::IDF_COND, "1");
    ShowForm(strategy);
    SnapWindow(s, bar.GetSafeHwnd(), "kb-strategy-order");
    {
        vx::UiScript user;
        AnswerSendRoad(s, user, "kb-strategy-result");
        PressKey(strategy->CondField(), VK_F1);
        demo::ShowBoxes(user);
    }
    if (pane.accepted == optionAccepted) ++s.failures;
    bar.DestroyWindow();
    pane.DestroyWindow();
    vx::PumpMessages();
    return pane.accepted == 2;
}
