// The listed-stock and odd-lot compact windows in the demo host: each window
// in a pane of the host, an order typed into it and sent. The pane is the
// windows' notify window: it takes the order a window hands over (-1) and
// sends a copy through the deal manager, which shows the order confirmation
// and the wait dialog (the demo stands in for the user and presses OK in each)
// and submits it to the simulated broker. The listed-stock window shows the
// broker's quotas for a margin purchase, the odd-lot window an intraday
// odd-lot order; a PNG of each with its information grid.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "confirm/AuthConfirm.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "mini/CreateMiniDlg.h"
#include "mini/MiniHVRTradeStock.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <memory>

namespace {

class CMiniStockPane : public CWnd {
public:
    int sent = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_MINI_CMD) {
            const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
            auto* order = reinterpret_cast<COrder*>(lParam);
            if (code == MTC_SYMBOL_SYNC) {
                // The quote windows would follow the symbol; the demo has none, and the order is the host's.
                if (order) std::printf("  [host] the window asks the quote windows for %s\n", Utf8(order->strProdID).c_str());
                delete order;
                return 1;
            }
            if (code == MTC_PRODUCT && order) {
                std::printf("  [host] the window's product is now %s\n", Utf8(order->strProdID).c_str());
                return 1;
            }
            if (code != MTC_ORDER || !order) return 1;
            std::printf("  [host] the window hands over: account %s, %s %s, %d shares, trade type %d (%s), "
                        "order type %d, price %g\n",
                        Utf8(order->strAccDeal).c_str(), order->eBS == NX_BS('B') ? "buy" : "sell",
                        Utf8(order->strProdID).c_str(), order->nVol, static_cast<int>(order->eTT),
                        TradeTypeName(order->eTT), static_cast<int>(order->eOT), order->fPrice);
            CDealMgr::COrderList copies;
            copies.Add(new COrder(*order));
            int outcome = -1;
            const int r = DealMgr()->SendOrder(copies, AUTH_NEW, &outcome, this, this, 0);
            std::printf("  [host] the deal manager %s the order\n", r ? "sent" : "did not send");
            sent += r ? 1 : 0;
            for (INT_PTR i = 0; i < copies.GetSize(); ++i) delete copies[i];
            return r ? 1 : 0;
        }
        if (msg == WM_ERASEBKGND) return demo::FillFace(this, wParam);
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

using demo::Press;

// The window tall enough for its information grid, which the host gives the room.
struct MiniOrder {
    int type;            // TRADE_TYPE
    const char* label;
    const char* account; // the account chosen
    UINT credit;         // the credit-type button pressed, 0 none
    double qty;          // lots or shares
    const char* png;
    const char* formPng;  // a snapshot of the form as it opens too, or null
};

bool PlaceMiniOrder(HostSession& s, CMiniStockPane& pane, const MiniOrder& m)
{
    CDealMgr* mgr = DealMgr();
    const CString tsid = mgr->GetActServiceTSID();
    CCreateMiniDialog factory;
    std::unique_ptr<CMiniTradeBase> made(factory.CreateMiniDlg(&pane, m.type, 0));
    auto* wnd = dynamic_cast<CMiniHVRTradeStockBoard*>(made.get());
    if (!wnd) {
        std::printf("%s: no window\n", m.label);
        return false;
    }
    wnd->SetNotifyWnd(&pane);
    wnd->EnableDeal(tsid, 1);
    wnd->ShowWindow(SW_SHOW);
    wnd->SelectAccountById(&wnd->m_cbAccount, m.account);
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MINI_ACCOUNT, CBN_SELCHANGE), 0);
    vx::PumpMessages();
    if (m.formPng) SnapWindow(s, wnd->GetSafeHwnd(), m.formPng);  // the form as it opens
    wnd->m_editSymbol.SetWindowText("2330");
    vx::PumpMessages();
    Press(wnd, IDC_MINI_BUY);
    if (m.credit) Press(wnd, m.credit);
    wnd->m_ctrlSelQ.SetValue(m.qty);
    Press(wnd, IDC_MS_PK_NOW);  // the current price
    vx::PumpMessages();         // the broker's replies come in
    CString name, acc;
    wnd->m_cbAccount.GetWindowText(acc);
    std::printf("%s: account %s, %s %s, session %d (%s), buy %g at %s\n", m.label, Utf8(acc).c_str(), "2330",
                Utf8(wnd->m_stcName.GetText()).c_str(), static_cast<int>(wnd->GetTT()), TradeTypeName(wnd->GetTT()),
                m.qty, Utf8(wnd->m_ctrlSelP.GetValueText()).c_str());
    for (int row = 0; row < wnd->m_gridInfo.GetRowCount(); ++row)
        for (int col = 0; col < wnd->m_gridInfo.GetColCount(); ++col) {
            const CString cell = wnd->GetInfoCell(row, col);
            if (!cell.IsEmpty()) std::printf("  [grid %d,%d] %s\n", row, col, Utf8(cell).c_str());
        }
    // The window at its own size holds its information grid, the cost
    // estimate's line included.
    SnapWindow(s, wnd->GetSafeHwnd(), m.png);

    auto broker = vx::nxsim::Sim().Find(tsid.GetString());
    const size_t before = broker ? broker->book.orders.size() : 0;
    const std::string password = broker ? broker->login.szPassword : "";
    vx::UiScript user;
    demo::ConfirmThenClose(user, password);
    std::printf("%s: the user presses the send button\n", m.label);
    const int sentBefore = pane.sent;
    Press(wnd, IDC_MINI_SEND);
    for (const std::string& box : user.BoxTexts()) std::printf("  [box] %s\n", box.c_str());
    const bool booked = broker && broker->book.orders.size() == before + 1 && pane.sent == sentBefore + 1;
    if (booked) {
        const auto& o = broker->book.orders.back();
        std::printf("%s: the broker booked order %s: %d shares, trade type %d (%s)\n", m.label, o.orderNo.c_str(),
                    o.vol, o.tt, TradeTypeName(o.tt));
        demo::TraceBookedDay(o.orderNo.c_str());
    } else {
        std::printf("%s: the broker did not book the order\n", m.label);
    }
    wnd->DestroyWindow();
    return booked;
}

}  // namespace

bool ShowMiniStockOrders(HostSession& s)
{
    CDealMgr* mgr = DealMgr();
    if (!mgr || !s.mainWnd) return false;
    std::puts("compact stock windows: a margin purchase in board lots and an intraday odd-lot purchase");
    demo::OfferIntradayOddLots(*mgr);

    CMiniStockPane pane;
    if (!demo::MakePane(s, pane, "compact stock pane", CRect(0, 0, 420, 400))) return false;
    const MiniOrder orders[] = {
        {0, "compact listed-stock window", "9805678", IDC_MS_MARGIN, 2, "mini-stock-board-order", nullptr},
        {7, "compact odd-lot window", "9801234", 0, 35, "mini-stock-odd-order", "mini-stock-odd-form"},
    };
    bool ok = true;
    for (const MiniOrder& m : orders) ok = PlaceMiniOrder(s, pane, m) && ok;
    if (!ok) ++s.failures;
    pane.DestroyWindow();
    vx::PumpMessages();
    return ok;
}
