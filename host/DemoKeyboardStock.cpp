// The listed-stock keyboard panels in the demo host: the keyboard trade bar
// with its stock panel and the second keyboard bar with its stock panel, each
// in a pane of the host. An order is typed into each panel key by key, as the
// user's keyboard sends them, and placed with its hot key: the first panel
// hands the order to the pane, which sends it through the deal manager; the
// second panel sends it through the deal manager itself. The deal manager
// shows the confirmation and the wait dialog (the demo presses OK in each)
// and submits the order to the simulated broker. A PNG of each typed form.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "confirm/AuthConfirm.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeService.h"
#include "keyboard/KBTradeBar.h"
#include "keyboard/KBTradeStock.h"
#include "keyboard/KBTradeStockS2.h"
#include "nxproxy/NXPRecords.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The host's pane under a keyboard bar: an order the bar hands up goes to the deal manager.
class CKeyboardPane : public CWnd {
public:
    int sent = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_KB_TRADE_CMD) {
            if (static_cast<int>(static_cast<INT_PTR>(wParam)) != KBC_ORDER || !lParam) return 1;
            const auto* o = reinterpret_cast<const COrder*>(lParam);
            std::printf("  [host] the keyboard bar hands over: account %s, %s %s, %d shares, trade type %d (%s), "
                        "order type %d, price %g\n",
                        Utf8(o->strAccDeal).c_str(), o->eBS == NX_BS_BUY ? "buy" : "sell", Utf8(o->strProdID).c_str(),
                        o->nVol, static_cast<int>(o->eTT), TradeTypeName(o->eTT), static_cast<int>(o->eOT), o->fPrice);
            if (demo::SendCopies(this, {o})) ++sent;  // the panel deletes its own when the send returns
            return 1;
        }
        if (msg == WM_ERASEBKGND) return demo::FillFace(this, wParam);
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// The first stock account of the active service that trades on credit.
const AccInfo* CreditAccount() {
    CDealMgr* mgr = DealMgr();
    CTradeServiceDat* svc = mgr ? mgr->GetTradeService(mgr->GetActServiceTSID()) : nullptr;
    for (INT_PTR i = 0; svc && i < svc->m_accounts.GetSize(); ++i)
        if (const AccInfo* acc = svc->m_accounts[i]; acc && acc->nType == 1 && acc->nCreditType != 0) return acc;
    return nullptr;
}

// What the user's keyboard sends to the window with the focus.
void TypeText(const char* text) {
    for (const char* p = text; *p; ++p) {
        ::PostMessageA(::GetFocus(), WM_CHAR, static_cast<unsigned char>(*p), 1);
        vx::PumpMessages();
    }
}
void PressKey(UINT vk) {
    ::PostMessageA(::GetFocus(), WM_KEYDOWN, vk, 1);
    vx::PumpMessages();
}

// Keys of one form: text to type, or a key to press (0 ends).
struct Stroke {
    const char* text;
    UINT vk;
    const char* says;  // what the trace tells of it
};

// Types the strokes, snaps the bar, places the order with the hot key and
// stands in for the user at the confirmation and the wait dialog. True when
// the broker booked one more order.
bool TypeAndPlace(HostSession& s, CKBTradeBarCore& bar, const Stroke* strokes, UINT hotKey, const char* png,
                  const char* who) {
    for (const Stroke* k = strokes; k->text || k->vk; ++k) {
        std::printf("  [user] %s\n", k->says);
        if (k->text) TypeText(k->text);
        if (k->vk) PressKey(k->vk);
    }
    vx::PumpMessages();
    SnapWindow(s, bar.GetSafeHwnd(), png);

    const CString tsid = DealMgr()->GetActServiceTSID();
    auto broker = vx::nxsim::Sim().Find(tsid.GetString());
    const size_t before = broker ? broker->book.orders.size() : 0;
    const std::string password = broker ? broker->login.szPassword : "";
    vx::UiScript user;
    demo::ConfirmThenClose(user, password);
    std::printf("  [user] presses %s\n", hotKey == VK_F1 ? "F1 (buy)" : "keypad + (buy)");
    PressKey(hotKey);
    vx::PumpMessages();
    for (const std::string& t : user.BoxTexts()) std::printf("  [box] %s\n", t.c_str());
    const bool booked = broker && broker->book.orders.size() == before + 1;
    if (booked) {
        const auto& o = broker->book.orders.back();
        std::printf("%s: the broker booked order %s: %s, %d shares at %g, trade type %d (%s)\n", who,
                    o.orderNo.c_str(), o.symbol.c_str(), o.vol, o.price, o.tt, TradeTypeName(o.tt));
        demo::TraceBookedDay(o.orderNo.c_str());
    } else {
        std::printf("%s: the broker did not book the order\n", who);
    }
    return booked;
}

// A keyboard bar of either kind in a pane of the main window, shown on its stock panel.
template <class Bar>
std::unique_ptr<Bar> MakeBar(HostSession& s, CKeyboardPane& pane, int top, int height) {
    if (!pane.CreateEx(0, nullptr, "keyboard pane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, top, 1100, height,
                       s.mainWnd->GetSafeHwnd(), nullptr))
        return nullptr;
    auto bar = std::make_unique<Bar>(NX_DEAL_STOCK);
    if (!bar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1100, height), &pane, 50570)) return nullptr;
    bar->SetNotifyWnd(&pane);
    if (!bar->Init()) return nullptr;
    bar->EnableDeal(DealMgr()->GetActServiceTSID(), 1, 0);
    vx::PumpMessages();
    return bar;
}

}  // namespace

bool ShowKeyboardStock(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!mgr || !s.mainWnd) return false;
    bool ok = true;

    std::puts("keyboard stock: the keyboard trade bar's listed-stock panel");
    {
        CKeyboardPane pane;
        auto bar = MakeBar<CKBTradeBar>(s, pane, 110, 110);
        auto* panel = bar ? dynamic_cast<CKBTradeStock*>(bar->GetTradeWnd(NX_DEAL_STOCK)) : nullptr;
        if (!panel) {
            std::puts("keyboard stock: no listed-stock panel");
            ++s.failures;
            ok = false;
        } else {
            panel->FocusFirstField();
            vx::PumpMessages();
            SnapWindow(s, bar->GetSafeHwnd(), "keyboard-stock-codes");  // the tip lists the trade-type codes
            const Stroke strokes[] = {
                {"1", 0, "types trade type 1 (cash buy)"}, {nullptr, VK_RETURN, "Enter"},
                {"2330", 0, "types the stock 2330"},   {nullptr, VK_RETURN, "Enter"},
                {"2", 0, "types 2 lots"},              {nullptr, VK_RETURN, "Enter"},
                {"1060", 0, "types the price 1060"},   {nullptr, 0, nullptr},
            };
            if (!TypeAndPlace(s, *bar, strokes, VK_F1, "keyboard-stock", "keyboard stock") || pane.sent != 1) {
                ++s.failures;
                ok = false;
            }
        }
        bar.reset();
        pane.DestroyWindow();
    }

    std::puts("keyboard stock: the second keyboard bar's stock panel");
    {
        CKeyboardPane pane;
        auto bar = MakeBar<CKBTradeBarS2>(s, pane, 110, 140);
        auto* panel = bar ? dynamic_cast<CKBTradeStockS2*>(bar->GetTradeWnd(NX_DEAL_STOCK)) : nullptr;
        if (!panel) {
            std::puts("keyboard stock: no second-layout stock panel");
            ++s.failures;
            ok = false;
        } else {
            // A margin purchase goes on the account that trades on credit.
            if (const AccInfo* credit = CreditAccount()) {
                std::printf("  [user] chooses the credit account %s\n", Utf8(credit->GetAccUI()).c_str());
                panel->m_pCtrlAccount->SetCurSel(panel->m_pCtrlAccount->FindItem(credit->GetAccUI()));
            }
            panel->FocusFirstField();
            const Stroke strokes[] = {
                {"2317", 0, "types the stock 2317"},         {nullptr, VK_RETURN, "Enter"},
                {nullptr, VK_RETURN, "Enter (session 1, board lots)"}, {"3", 0, "types trade kind 3 (margin buy)"},
                {nullptr, VK_RETURN, "Enter"},                 {nullptr, VK_RETURN, "Enter (condition 1, ROD)"},
                {"3", 0, "types 3 lots"},                      {nullptr, VK_RETURN, "Enter"},
                {"215", 0, "types the price 215"},             {nullptr, 0, nullptr},
            };
            // The grid shows the broker's credit terms of the stock for the account.
            if (!TypeAndPlace(s, *bar, strokes, VK_ADD, "keyboard-stock-s2", "keyboard stock S2")) {
                ++s.failures;
                ok = false;
            }
            SnapWindow(s, bar->GetSafeHwnd(), "keyboard-stock-s2-sent");
        }
        bar.reset();
        pane.DestroyWindow();
    }
    return ok;
}
