// The overseas order entry of the compact window and of the keyboard panel in
// the demo host. For this step the demo broker lists a Hong Kong market beside
// its US one. The user types a Hong Kong buy of 0005 and a US sell of AAPL
// into the overseas compact window and a Hong Kong buy of 0700 key by key into
// the keyboard bar's overseas panel; the host gives each order to the deal
// manager's send road (confirmation with the trading password, the
// send-and-wait dialog, the simulated broker's answer). A snapshot is taken of
// each form with its order typed in.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "keyboard/KBTradeBar.h"
#include "keyboard/KBTradeStockHK.h"
#include "mini/CreateMiniDlg.h"
#include "mini/MiniHVRTradeStockHK.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <string>

namespace {


// The host's window behind both forms: an order handed over goes to the send road.
class COverseasEntryHost : public CWnd {
public:
    int accepted = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg != WM_USER + 311) return CWnd::WindowProc(msg, wParam, lParam);
        if (static_cast<int>(static_cast<INT_PTR>(wParam)) != -1 || !lParam) return 0;
        auto* o = reinterpret_cast<COrder*>(lParam);
        std::printf("  [host] handed over: %s %g share(s) of %s (%s) at %g %s in %s, account %s\n",
                    o->eBS == NX_BS_BUY ? "buy" : "sell", o->dVol, Utf8(o->strProdID).c_str(), Utf8(o->strProdName).c_str(),
                    o->fPrice, Utf8(o->strCurrencyName).c_str(), Utf8(o->strMarketName).c_str(), Utf8(o->strAccUI).c_str());
        int outcome = 0;
        CDealMgr* mgr = DealMgr();
        const int handed = mgr ? mgr->SendOrder(o, AUTH_NEW, &outcome, this, this, 0) : 0;
        if (handed && !(o->dwOFT & 0x80) && (o->dwOFT & 0x01)) {
            std::printf("  [host] the broker accepted it: order number %s\n", Utf8(o->strOrderNo).c_str());
            demo::TraceBookedDay(o->strOrderNo);
            ++accepted;
            return 1;
        }
        std::printf("  [host] not accepted: %s\n", o->strActionDesc.IsEmpty() ? "(no answer)" : Utf8(o->strActionDesc).c_str());
        return 0;
    }
};

// The demo's user confirms with the trading password and closes the wait dialog.
void ConfirmAll(vx::UiScript& user)
{
    for (int i = 0; i < 3; ++i)
        user.OnDialog([](HWND dlg) {
            std::printf("  dialog \"%s\": the user confirms\n", vx::GetWindowTextUtf8(dlg).c_str());
            demo::TraceConfirmationDay(dlg);
            if (HWND edit = ::GetDlgItem(dlg, 710)) ::SetWindowTextA(edit, demo::kTradingPassword);
            if (::GetDlgItem(dlg, IDOK)) vx::PressButton(dlg, IDOK);
            else vx::PressButton(dlg, 8);
        });
}

int MiniOrders(HostSession& s, COverseasEntryHost& host)
{
    CCreateMiniDialog factory;
    auto* wnd = dynamic_cast<CMiniHVRTradeStockHK*>(factory.CreateMiniDlg(&host, 6, 0));
    if (!wnd) {
        std::puts("  the overseas compact window did not open");
        ++s.failures;
        return 0;
    }
    wnd->SetNotifyWnd(&host);
    CDealMgr* mgr = DealMgr();
    wnd->EnableDeal(mgr->GetActServiceTSID(), 1);
    wnd->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    wnd->ShowWindow(SW_SHOW);
    vx::PumpMessages();
    struct Step {
        int market;
        const char* typed;
        UINT side;
        double vol, price;
        const char* snap;
    };
    const Step steps[] = {
        {0, "5", IDC_MINI_BUY, 800, 98.75, "mini-overseas-hk"},
        {1, "AAPL", IDC_MINI_SELL, 3, 231.5, "mini-overseas-us"},
    };
    const int before = host.accepted;
    for (const Step& st : steps) {
        wnd->m_cbMarket.SetCurSel(st.market);
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CMiniHVRTradeStockHK::IDC_MARKET, CBN_SELCHANGE), 0);
        wnd->m_editSymbol.SetWindowText(st.typed);
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(st.side, BN_CLICKED), 0);
        wnd->m_ctrlSelQ.SetValue(st.vol);
        wnd->m_ctrlSelP.SetValue(st.price);
        vx::PumpMessages();
        CString market, lot, currency;
        wnd->m_cbMarket.GetWindowText(market);
        wnd->m_lblLot.GetWindowText(lot);
        wnd->m_lblCurrency.GetWindowText(currency);
        std::printf("  compact window, %s: the user types %s (%s), lot %s, %s; %s %g at %g\n", Utf8(market).c_str(),
                    st.typed, Utf8(wnd->m_lblName.GetText()).c_str(), Utf8(lot).c_str(), Utf8(currency).c_str(),
                    st.side == IDC_MINI_BUY ? "buy" : "sell", st.vol, st.price);
        SnapWindow(s, wnd->GetSafeHwnd(), st.snap);
        vx::UiScript user;
        ConfirmAll(user);
        std::puts("  the user presses the send button");
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MINI_SEND, BN_CLICKED), 0);
        vx::PumpMessages();
        demo::ShowBoxes(user);
    }
    wnd->DestroyWindow();
    delete wnd;
    vx::PumpMessages();
    return host.accepted - before;
}

int KeyboardOrder(HostSession& s, COverseasEntryHost& host)
{
    CKBTradeBar bar(NX_DEAL_HK);
    if (!bar.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 110), &host, 50570) || !bar.Init()) {
        std::puts("  the keyboard bar did not open");
        ++s.failures;
        return 0;
    }
    bar.SetNotifyWnd(&host);
    bar.EnableDeal(DealMgr()->GetActServiceTSID(), 1, 0);
    bar.ChangeTrade(NX_DEAL_HK);
    auto* panel = dynamic_cast<CKBTradeStockHK*>(bar.GetTradeWnd(NX_DEAL_HK));
    if (!panel) {
        std::puts("  the overseas keyboard panel did not open");
        ++s.failures;
        return 0;
    }
    vx::PumpMessages();
    // Key by key: the side code, the currency code, the stock code, the quantity, the price.
    struct Typed {
        CKBTradeCtrlText* field;
        const char* keys;
    } typed[] = {{panel->m_pCtrlTradeType, "1"}, {panel->m_pCtrlCurrency, "2"}, {panel->m_pCtrlStockID, "700"},
                 {panel->m_pCtrlVolume, "200"}, {panel->m_pCtrlPrice, "512.5"}};
    for (const Typed& t : typed) {
        panel->FocusField(static_cast<UINT>(t.field->GetDlgCtrlID()));
        for (const char* k = t.keys; *k; ++k)
            ::PostMessageA(t.field->GetSafeHwnd(), WM_CHAR, static_cast<unsigned char>(*k), 1);
        vx::PumpMessages();
    }
    std::printf("  keyboard panel, %s: the user types 1 (buy), 2 (foreign currency), 700 (%s), 200 %s, 512.5\n",
                Utf8(panel->GetMarketID()).c_str(), Utf8(panel->GetOrderSymbolID()).c_str(),
                Utf8(panel->m_pCtrlLotSize->GetText()).c_str());
    SnapWindow(s, bar.GetSafeHwnd(), "kb-overseas-hk");
    vx::UiScript user;
    ConfirmAll(user);
    std::puts("  the user presses F1");
    const int before = host.accepted;
    ::PostMessageA(panel->m_pCtrlPrice->GetSafeHwnd(), WM_KEYDOWN, VK_F1, 1);
    vx::PumpMessages();
    demo::ShowBoxes(user);
    bar.DestroyWindow();
    vx::PumpMessages();
    return host.accepted - before;
}

}  // namespace

bool ShowOverseasEntry(HostSession& s)
{
    CDealMgr* mgr = DealMgr();
    if (!mgr || !s.mainWnd) return false;
    const CString tsid = mgr->GetActServiceTSID();
    if (!vx::nxsim::Sim().Find(tsid.str())) return false;
    std::printf("overseas entry: the compact window and the keyboard panel on service %s\n", Utf8(tsid).c_str());
    COverseasEntryHost host;
    bool ok = host.CreateEx(0, nullptr, "overseas entry", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 110, 1000, 300,
                            s.mainWnd->GetSafeHwnd(), nullptr) != 0;
    demo::TradingPassword password;
    const int mini = ok ? MiniOrders(s, host) : 0;
    const int keyboard = ok ? KeyboardOrder(s, host) : 0;
    if (mini != 2 || keyboard != 1) {
        std::printf("  UNEXPECTED: %d of 2 compact-window orders and %d of 1 keyboard order accepted\n", mini, keyboard);
        ++s.failures;
    }
    if (host.GetSafeHwnd()) host.DestroyWindow();
    vx::PumpMessages();
    return mini == 2 && keyboard == 1;
}
