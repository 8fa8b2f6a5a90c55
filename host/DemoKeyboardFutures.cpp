// The keyboard trade bar's futures panels in the demo host. The host embeds
// the bar in a pane; the user types a futures order key by key (type 1, side,
// product, Enter into the month, lots, price, condition) and presses F1, then
// types type code 2, which hands the form over to the spread panel, and types
// a spread (the first month's side, product, both months, lots, price) and
// presses the key of the spread's side. The pane gives each order the bar
// hands on to the deal manager's send road, where the user confirms it with
// the trading password and the simulated broker answers. A snapshot is taken
// of each form and of each answer.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "keyboard/KBTradeBar.h"
#include "keyboard/KBTradeFutures.h"
#include "keyboard/KBTradeFuturesM.h"
#include "order/FutOptSymbol.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSProxy.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>

namespace {


// The host's pane under the keyboard bar: the orders the bar hands on go to the send road.
class CKeyboardPane : public CWnd {
public:
    int accepted = 0;
    int handed = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_KB_TRADE_CMD && static_cast<int>(static_cast<INT_PTR>(wParam)) == KBC_ORDER && lParam) {
            // The panel deletes its order when this returns: the host sends its own copy.
            COrder o = *reinterpret_cast<const COrder*>(lParam);
            ++handed;
            const CString legs = o.strProdID2.IsEmpty() ? o.strProdID : o.strProdID + " / " + o.strProdID2;
            std::printf("  [host] the bar hands over: %s %d lot(s) of %s (%s) at %g, %s, account %s; to the send road\n",
                        o.eBS == NX_BS_BUY ? "buy" : "sell", o.nVol, Utf8(legs).c_str(), Utf8(o.strProdName).c_str(),
                        o.fPrice, ConditionName(o.eCond), Utf8(o.strAccUI).c_str());
            int outcome = 0;
            CDealMgr* mgr = DealMgr();
            const int sent = mgr ? mgr->SendOrder(&o, AUTH_NEW, &outcome, this, this, 0) : 0;
            if (sent && !(o.dwOFT & 0x80) && (o.dwOFT & 0x01) && !o.strOrderNo.IsEmpty()) {
                std::printf("  [host] the broker accepted it: order number %s\n", Utf8(o.strOrderNo).c_str());
                demo::TraceBookedDay(o.strOrderNo);
                ++accepted;
                return 1;
            }
            std::printf("  [host] not accepted: %s\n", o.strActionDesc.IsEmpty() ? "(no answer)" : Utf8(o.strActionDesc).c_str());
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);  // the bar covers the whole pane
    }
};

// The user's typing: the field made active, then each character and key through the message loop.
void Type(CKBTradeFutureBase* panel, UINT id, const char* text) {
    panel->FocusField(id);
    CWnd* field = panel->GetDlgItem(static_cast<int>(id));
    for (const char* c = text; field && *c; ++c) {
        ::PostMessageA(field->GetSafeHwnd(), WM_CHAR, static_cast<unsigned char>(*c), 1);
        vx::PumpMessages();
    }
}

void Key(UINT vk) {
    ::PostMessageA(::GetFocus(), WM_KEYDOWN, vk, 1);
    vx::PumpMessages();
}

// A form typed in the panel's tab order: side, product, Enter into the month
// (which takes the product's first month, or months) and on, lots, price, condition.
void TypeForm(CKBTradeFutureBase* panel, const char* side, const char* lots, const char* price) {
    using F = CKBTradeFutureBase;
    Type(panel, F::IDF_BS, side);
    Type(panel, F::IDF_PRODUCT, "TXF");
    Key(VK_RETURN);
    Key(VK_RETURN);
    Type(panel, F::IDF_VOLUME, lots);
    Type(panel, F::IDF_PRICE, price);
    Type(panel, F::IDF_COND, "1");
}

std::string Text(CKBTradeFutureBase* panel, UINT id) {
    CWnd* child = panel->GetDlgItem(static_cast<int>(id));
    auto* field = child ? dynamic_cast<CKBTradeCtrlText*>(CWnd::FromHandlePermanent(child->GetSafeHwnd())) : nullptr;
    return field ? Utf8(field->GetText()) : std::string();
}

// The user at the send road: the password typed into the confirmation (pictured), and the
// wait dialog closed once the answer is in, when the road shows one.
void ConfirmOnce(vx::UiScript& user, HostSession& s, const char* name) {
    user.OnDialog([&s, name](HWND dlg) {
        std::printf("  dialog \"%s\": the user types the trading password and confirms\n", vx::GetWindowTextUtf8(dlg).c_str());
        demo::TraceConfirmationDay(dlg);
        if (HWND edit = ::GetDlgItem(dlg, 710)) ::SetWindowTextA(edit, demo::kTradingPassword);
        SnapWindow(s, dlg, name);
        vx::PressButton(dlg, IDOK);
    });
    user.OnDialog([](HWND dlg) {
        char status[256] = {};
        if (HWND item = ::GetDlgItem(dlg, 650)) ::GetWindowTextA(item, status, sizeof status);
        std::printf("  dialog \"%s\": %s\n", vx::GetWindowTextUtf8(dlg).c_str(), Utf8(status).c_str());
        if (::IsWindowVisible(dlg)) vx::PressButton(dlg, 8);
    });
}

// The bar snapped as `formPng`; the user presses F1 (said as `says`) and
// confirms the order (the confirmation snapped as `confirmPng`).
void SubmitByF1(HostSession& s, CKBTradeBar& bar, const char* formPng, const char* confirmPng, const char* says) {
    SnapWindow(s, bar.GetSafeHwnd(), formPng);
    vx::UiScript user;
    ConfirmOnce(user, s, confirmPng);
    std::puts(says);
    Key(VK_F1);
    demo::ShowBoxes(user);
}

}  // namespace

bool ShowKeyboardFutures(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!mgr || !s.mainWnd) return false;
    const CString tsid = mgr->GetActServiceTSID();
    std::printf("keyboard futures: the keyboard trade bar on service %s, in the futures market\n", Utf8(tsid).c_str());
    if (CStockMgr2::arrFutures.GetSize() == 0) {
        CStockMgr2::arrFutures.m_nGroupType = 10;
        CStockMgr2::arrFutures.Refresh(&CStockMgr2::mapInfodata);
    }
    CKeyboardPane pane;
    if (!demo::MakePane(s, pane, "keyboard futures pane", CRect(0, 110, 1000, 220))) return false;
    CKBTradeBar bar(NX_DEAL_FUTURE);
    bool ok = bar.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 110), &pane, 50570) != FALSE;
    if (ok) {
        bar.SetNotifyWnd(&pane);
        ok = bar.Init() != 0;
    }
    auto* futures = ok ? dynamic_cast<CKBTradeFutures*>(bar.GetTradeWnd(NX_DEAL_FUTURE)) : nullptr;
    auto* spread = ok ? dynamic_cast<CKBTradeFuturesM*>(bar.GetTradeWnd(NX_DEAL_FUTURE_M)) : nullptr;
    if (!futures || !spread) return demo::NotShown(s, pane, "futures panels");
    bar.EnableDeal(tsid, 1, 0);
    bar.ChangeTrade(NX_DEAL_FUTURE);
    vx::PumpMessages();
    std::printf("  futures panel: %d product(s), %d account(s)\n", futures->ProductField()->GetCount(),
                futures->AccountField()->GetCount());

    demo::TradingPassword password;

    // A futures order: buy 2 lots of the first TXF month at its last price, ROD.
    using F = CKBTradeFutureBase;
    char price[32];
    std::snprintf(price, sizeof price, "%g", s.contracts.futuresPrice);
    std::printf("  the user types: type 1, side b, product TXF, Enter (first month), Enter, lots 2, price %s, "
                "condition 1\n",
                price);
    Type(futures, F::IDF_TYPE, "1");
    TypeForm(futures, "b", "2", price);
    std::printf("  the form: product %s, month %s, lots %s, price %s\n", Text(futures, F::IDF_PRODUCT).c_str(),
                Text(futures, F::IDF_MONTH).c_str(),
                Text(futures, F::IDF_VOLUME).c_str(), Text(futures, F::IDF_PRICE).c_str());
    SubmitByF1(s, bar, "kb-futures-form", "kb-futures-confirm", "  the user presses F1");

    // Type 2: the spread panel; a buy spread (sell the first month, buy the second) of TXF.
    std::puts("  the user types type 2: the spread panel takes the form");
    Type(futures, F::IDF_TYPE, "2");
    std::printf("  shown market: deal %d\n", static_cast<int>(bar.GetCurrentDealType()));
    std::puts("  the user types: side s (the first month's), product TXF, Enter (first months), Enter, lots 1, price 5, condition 1");
    TypeForm(spread, "s", "1", "5");
    std::printf("  the form: months %s / %s, sides %s / %s\n", Text(spread, F::IDF_MONTH).c_str(),
                Utf8(spread->SpreadMonthField()->GetSubValueText()).c_str(), Utf8(spread->SpreadBSField()->GetText()).c_str(),
                Utf8(spread->SpreadBSField()->GetSubText()).c_str());
    SubmitByF1(s, bar, "kb-spread-form", "kb-spread-confirm", "  the user presses F1 (a buy spread)");
    std::printf("  %d order(s) handed on, %d accepted\n", pane.handed, pane.accepted);
    if (pane.accepted != 2) ++s.failures;
    bar.DestroyWindow();
    pane.DestroyWindow();
    vx::PumpMessages();
    return pane.accepted == 2;
}
