// The compact futures, futures-spread and emerging-board windows in the demo
// host. The host opens each window through the library's factory in a pane of
// its own, which is the windows' notify window: the user types an order into
// the window and presses its send button, the window hands the order to the
// host (-1), and the host gives it to the deal manager's send road, with the
// confirmation and the trading password, to the simulated broker. A snapshot
// is taken of each window with its order typed, and of each window after the
// broker's answer.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "mini/CreateMiniDlg.h"
#include "mini/MiniHVRTradeEmerge.h"
#include "mini/MiniHVRTradeFuture.h"
#include "mini/MiniHVRTradeFutureM.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <functional>
#include <memory>

namespace {


// The host's pane of the compact windows: an order a window hands over goes to the send road.
class CMiniRoadPane : public CWnd {
public:
    int accepted = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg != WM_MINI_CMD) return CWnd::WindowProc(msg, wParam, lParam);
        const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
        auto* o = reinterpret_cast<COrder*>(lParam);
        if (code == MTC_SYMBOL_SYNC) {
            delete o;  // taken: the host's to delete
            return 1;
        }
        if (code != MTC_ORDER || !o) return 1;
        std::printf("  [host] the window hands over: %s %d of %s%s%s (%s) at %g, account %s; to the send road\n",
                    o->eBS == NX_BS('B') ? "buy" : "sell", o->nVol, Utf8(o->strProdID).c_str(),
                    o->strProdID2.IsEmpty() ? "" : " / ", Utf8(o->strProdID2).c_str(), Utf8(o->strProdName).c_str(),
                    o->fPrice, Utf8(o->strAccUI).c_str());
        int outcome = 0;
        CDealMgr* mgr = DealMgr();
        const int handed = mgr ? mgr->SendOrder(o, AUTH_NEW, &outcome, this, this, 0) : 0;
        if (handed && !(o->dwOFT & 0x80) && (o->dwOFT & 0x01) && !o->strOrderNo.IsEmpty()) {
            std::printf("  [host] the broker accepted it: order number %s\n", Utf8(o->strOrderNo).c_str());
            demo::TraceBookedDay(o->strOrderNo);
            ++accepted;
            return 1;
        }
        std::printf("  [host] not accepted: %s\n", o->strActionDesc.IsEmpty() ? "(no answer)" : Utf8(o->strActionDesc).c_str());
        return 0;
    }
};

using demo::Press;

// What the user types into the price field's edit.
void TypePrice(CWnd* wnd, const char* text)
{
    if (CWnd* field = wnd->GetDlgItem(IDC_MINI_PRICE))
        if (HWND edit = ::GetDlgItem(field->GetSafeHwnd(), 1)) ::SetWindowTextA(edit, text);
}

// One window of a market: opened, the order typed by fill, pictured, sent, pictured again.
bool SendFromWindow(HostSession& s, CMiniRoadPane& pane, TRADE_TYPE type, const char* name,
                    const std::function<void(CMiniTradeBase*)>& fill)
{
    CDealMgr* mgr = DealMgr();
    CCreateMiniDialog factory;
    std::unique_ptr<CMiniTradeBase> wnd(factory.CreateMiniDlg(&pane, type, 0));
    if (!wnd) {
        std::printf("  no compact window of type %d\n", type);
        ++s.failures;
        return false;
    }
    wnd->SetNotifyWnd(&pane);
    wnd->EnableDeal(mgr->GetActServiceTSID(), 1);
    wnd->ShowWindow(SW_SHOW);
    vx::PumpMessages();
    fill(wnd.get());
    vx::PumpMessages();
    std::string typed = std::string(name) + "-order";
    SnapWindow(s, wnd->GetSafeHwnd(), typed.c_str());
    const int before = pane.accepted;
    {
        vx::UiScript user;
        user.OnDialog([&](HWND dlg) {
            std::printf("  dialog \"%s\": the user types the trading password and confirms\n",
                        vx::GetWindowTextUtf8(dlg).c_str());
            demo::TraceConfirmationDay(dlg);
            if (HWND edit = ::GetDlgItem(dlg, 710)) ::SetWindowTextA(edit, demo::kTradingPassword);
            vx::PressButton(dlg, IDOK);
        });
        user.OnDialog([&](HWND dlg) {
            vx::PumpMessages();
            std::printf("  dialog \"%s\" closed after the answer\n", vx::GetWindowTextUtf8(dlg).c_str());
            if (::IsWindowVisible(dlg)) vx::PressButton(dlg, 8);
        });
        std::puts("  the user presses the send button");
        Press(wnd.get(), IDC_MINI_SEND);
        demo::ShowBoxes(user);
    }
    std::string after = std::string(name) + "-sent";
    SnapWindow(s, wnd->GetSafeHwnd(), after.c_str());
    wnd->DestroyWindow();
    vx::PumpMessages();
    if (pane.accepted > before) return true;
    ++s.failures;
    return false;
}

}  // namespace

bool ShowMiniFutures(HostSession& s)
{
    CDealMgr* mgr = DealMgr();
    if (!mgr || !s.mainWnd) return false;
    std::printf("compact futures, spread and emerging-board windows on service %s:\n",
                Utf8(mgr->GetActServiceTSID()).c_str());
    CMiniRoadPane pane;
    if (!demo::MakePane(s, pane, "compact windows pane", CRect(0, 0, 420, 300))) return false;
    demo::TradingPassword password;

    const DemoContracts& c = s.contracts;
    char price[32];
    std::snprintf(price, sizeof price, "%g", c.futuresPrice);
    std::printf("  futures: the user keys %s, buys 2 lots at %s\n", c.nearFutures.c_str(), price);
    bool ok = SendFromWindow(s, pane, 1, "mini-futures", [&](CMiniTradeBase* w) {
        auto* f = dynamic_cast<CMiniHVRTradeFuture*>(w);
        f->SetProduct(c.nearFutures.c_str());
        Press(f, IDC_MINI_BUY);
        f->m_ctrlSelQ.SetValue(2);
        TypePrice(f, price);
        f->UpdateMargin();
        std::printf("  estimated margin %s\n", Utf8(f->m_gridMargin.GetGridString(0, 0)).c_str());
    });

    std::printf("  futures spread: the user keys %s / %s, buys 1 spread at its ask of 7\n", c.nearFutures.c_str(),
                c.nextFutures.c_str());
    ok = SendFromWindow(s, pane, 2, "mini-spread", [&](CMiniTradeBase* w) {
        auto* m = dynamic_cast<CMiniHVRTradeFutureM*>(w);
        COrder spread;
        spread.strProdID = c.nearFutures.c_str();
        spread.strProdID2 = c.nextFutures.c_str();
        spread.eBS = NX_BS('B');
        spread.nVol = 1;
        spread.FillMode = 1;  // the spread only, as a quote window hands it over
        m->Order2UI(&spread, 0);
        Press(m, IDC_MINI_BUY);
        m->m_ctrlSelQ.SetValue(1);
        TypePrice(m, "7");
    }) && ok;

    std::puts("  emerging board: the user types 7584, buys 2 board lots at 46.05");
    ok = SendFromWindow(s, pane, 5, "mini-emerge", [](CMiniTradeBase* w) {
        auto* e = dynamic_cast<CMiniHVRTradeEmerge*>(w);
        e->SetDlgItemText(IDC_MINI_SYMBOL, "7584");
        Press(e, IDC_MINI_BUY);
        e->m_ctrlSelQ.SetValue(2);
        TypePrice(e, "46.05");
        std::printf("  unit %s, %d broker entr%s\n", Utf8(e->m_gridUnit.GetGridString(0, 1)).c_str(),
                    e->m_cbBroker.GetCount(), e->m_cbBroker.GetCount() == 1 ? "y" : "ies");
    }) && ok;

    pane.DestroyWindow();
    vx::PumpMessages();
    return ok;
}
