// The stock contexts of the order bar in the demo host: the bar in a pane of
// the host, the listed-stock context with a board-lot order and the odd-lot
// context with an intraday odd-lot order. The pane takes each order the bar
// hands over and sends it through the deal manager, which shows the order
// confirmation and the wait dialog (the demo stands in for the user and
// presses OK in each) and submits it to the simulated broker. A PNG of each
// context.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "common/TradeUtility.h"
#include "confirm/AuthConfirm.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "orderbar/TradeBar.h"
#include "orderbar/TradeBarStock.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <vector>

namespace {

using demo::Press;

// The host's pane: every order the bar hands over goes to the deal manager.
class CStockBarPane : public CWnd {
public:
    int sent = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_TRADEBAR_CMD) {
            const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
            if (code == TBC_PRICE_TO_ORDER) delete reinterpret_cast<COrder*>(lParam);
            if (code != TBC_ORDERS) return 1;
            auto* list = reinterpret_cast<COrderPtrArray*>(lParam);
            std::vector<const COrder*> handed;
            for (INT_PTR i = 0; i < list->GetSize(); ++i) {
                const COrder* o = handed.emplace_back(list->GetAt(i));
                std::printf("  [host] the bar hands over: account %s, %s %s, %d shares, trade type %d (%s), price %g\n",
                            Utf8(o->strAccDeal).c_str(), o->eBS == NX_BS('B') ? "buy" : "sell",
                            Utf8(o->strProdID).c_str(), o->nVol, static_cast<int>(o->eTT), TradeTypeName(o->eTT),
                            o->fPrice);
            }
            if (demo::SendCopies(this, handed)) ++sent;
            return 1;
        }
        if (msg == WM_ERASEBKGND) return demo::FillFace(this, wParam);
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// One order typed into a stock context and placed; true when the broker took it.
bool PlaceStockOrder(HostSession& s, CTradeBar& bar, CStockBarPane& pane, UINT market, const char* symbol,
                     double vol, const char* png) {
    const CString tsid = DealMgr()->GetActServiceTSID();
    {
        // The first change to a market offers the intraday odd-lot hint once a run.
        vx::UiScript user;
        user.OnDialog([&s](HWND dlg) {
            std::printf("  [user] the dialog \"%s\" shows the intraday odd-lot fee hint; the user closes it\n",
                        vx::GetWindowTextUtf8(dlg).c_str());
            SnapWindow(s, dlg, "tradebar-odd-lot-hint");
            vx::PressButton(dlg, IDCANCEL);
        });
        bar.SendMessage(WM_COMMAND, MAKEWPARAM(market, BN_CLICKED), 0);
        vx::PumpMessages();
    }
    auto* ctx = dynamic_cast<CTradeBarStockBoard*>(bar.GetActiveTradeDlg());
    if (!ctx) {
        std::printf("stock bar: no stock context for market %u\n", market);
        return false;
    }
    ctx->HandleAccount(tsid, 1, 1);
    ctx->RestoreSwitchState(4);  // the user picks the trade type
    ctx->SetDlgItemText(IDC_TB_SYMBOL, symbol);
    Press(ctx, IDC_TB_BUY);
    ctx->m_ctrlVol.SetValue(vol);
    Press(ctx, IDC_TBS_PK_NOW);  // the current price
    CString tt;
    ctx->m_cbTradeType.GetWindowText(tt);
    std::printf("stock bar: %s, trade type %s, buy %g of %s at the current price %s\n",
                Utf8(ctx->m_strStatus).c_str(), Utf8(tt).c_str(), vol, symbol,
                Utf8(ctx->m_ctrlPrice.GetValueText()).c_str());
    vx::PumpMessages();
    SnapWindow(s, bar.GetSafeHwnd(), png);

    auto broker = vx::nxsim::Sim().Find(tsid.GetString());
    const size_t before = broker ? broker->book.orders.size() : 0;
    // The demo stands in for the user at the two dialogs of the send.
    const std::string password = broker ? broker->login.szPassword : "";
    vx::UiScript user;
    demo::ConfirmThenClose(user, password);
    std::puts("stock bar: the user presses the order button");
    const int sentBefore = pane.sent;
    Press(ctx, IDC_TB_ORDER);
    const bool booked = broker && broker->book.orders.size() == before + 1 && pane.sent == sentBefore + 1;
    if (booked) {
        const auto& o = broker->book.orders.back();
        std::printf("stock bar: the broker booked order %s: %d shares, trade type %d (%s)\n", o.orderNo.c_str(),
                    o.vol, o.tt, TradeTypeName(o.tt));
        demo::TraceBookedDay(o.orderNo.c_str());
    } else {
        std::puts("stock bar: the broker did not book the order");
    }
    return booked;
}

}  // namespace

bool ShowStockBar(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!mgr || !s.mainWnd) return false;
    std::puts("stock bar: the order bar with its listed-stock and odd-lot contexts");
    demo::OfferIntradayOddLots(*mgr);

    CStockBarPane pane;
    if (!demo::MakePane(s, pane, "stock bar pane", CRect(0, 110, 1000, 240))) return false;
    CTradeBar bar;
    if (!CTradeUtility::SetupTradeBar(mgr->GetActServiceTSID(), &bar, &pane, 0, 1, "CTradeBarLayout", 2)) {
        std::puts("stock bar: the set-up found no market context");
        ++s.failures;
        return false;
    }
    bar.ShowWindow(SW_SHOW);
    bool ok = PlaceStockOrder(s, bar, pane, 520, "2330", 2, "tradebar-stock-board");
    ok = PlaceStockOrder(s, bar, pane, 527, "2330", 35, "tradebar-stock-odd") && ok;
    if (!ok) ++s.failures;
    bar.DestroyWindow();
    pane.DestroyWindow();
    vx::PumpMessages();
    return ok;
}
