// The order bar's futures and emerging-board forms in the demo host. The host
// embeds the bar in a pane, starting in the futures market; the user picks the
// first TXF month, buys one lot at the last price and presses the order
// button. The bar hands the order to the host, which gives it to the deal
// manager's send road: the confirmation with the trading password, the
// send-and-wait dialog, the simulated broker's answer. Then the user switches
// to the emerging board and types a symbol, whose recommending brokers and
// trading unit the form shows. A snapshot is taken of each step.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXPRecords.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "orderbar/TradeBar.h"
#include "orderbar/TradeBarEmerge.h"
#include "orderbar/TradeBarFutures.h"
#include "common/TradeUtility.h"
#include "ridavuv/StockKey.h"
#include "order/StockMgr2.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <unistd.h>

namespace {

using demo::CRoadPane;
using demo::Press;
using demo::Selected;

}  // namespace

bool ShowMarketContexts(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!mgr || !s.mainWnd) return false;
    const CString tsid = mgr->GetActServiceTSID();
    std::printf("market forms: the order bar on service %s, starting in the futures market\n", Utf8(tsid).c_str());
    CRoadPane pane;
    if (!demo::MakePane(s, pane, "market forms pane", CRect(0, 110, 640, 270))) return false;
    CTradeBar bar;
    bool ok = CTradeUtility::SetupTradeBar(tsid, &bar, &pane, 0, 1, "CTradeBarLayout", 3) != 0;
    auto* futures = ok ? dynamic_cast<CTradeBarFutures*>(bar.GetActiveTradeDlg()) : nullptr;
    if (!futures) return demo::NotShown(s, pane, "futures form");
    bar.ShowWindow(SW_SHOW);
    const bool connected = demo::TradeConnected(*mgr);
    futures->HandleAccount(tsid, connected, 1);
    vx::PumpMessages();
    std::printf("  futures form: %d product(s), product %s, month %s, condition %s, offset %s, %d account(s)\n",
                futures->m_cbProduct.GetCount(), Selected(futures->m_cbProduct).c_str(),
                Selected(futures->m_cbMonth).c_str(), Selected(futures->m_cbCond).c_str(),
                Selected(futures->m_cbOffset).c_str(), futures->m_cbAccount.GetCount());

    // The user buys one lot at the last price.
    double price = s.contracts.futuresPrice;
    if (CStockKey* key = futures->m_pStockKey[0]) {
        const LONG last = key->GetField(FLD_LAST);
        if (last != kStockNoValue) price = demo::FieldPrice(key, FLD_LAST);
    }
    futures->m_ctrlVol.SetValue(1);
    futures->m_ctrlPrice.SetValue(price);
    Press(futures, IDC_TB_BUY);
    futures->UpdateCalcGrid();
    std::printf("  the user buys 1 lot at %g; estimated margin %s\n", price,
                Utf8(futures->m_gridMargin.GetGridString(0, 0)).c_str());
    SnapWindow(s, bar.GetSafeHwnd(), "ctx-futures-order");

    {
        demo::TradingPassword password;
        vx::UiScript user;  // the demo's user answers the confirmation and watches the wait dialog
        demo::ConfirmAndWatch(s, user, "ctx-futures-confirm", nullptr, "ctx-futures-result");
        demo::SlowBroker slow;
        std::puts("  the user presses the order button");
        Press(futures, IDC_TB_ORDER);
        demo::ShowBoxes(user);
    }
    if (!pane.accepted) ++s.failures;
    std::printf("  after the order the form shows price \"%s\" and quantity \"%s\"\n",
                Utf8(futures->m_ctrlPrice.GetValueText()).c_str(), Utf8(futures->m_ctrlVol.GetValueText()).c_str());

    // The emerging board by its market button.
    std::puts("  the user presses the emerging-board market button and types 7584");
    Press(futures, 525);
    auto* emerge = dynamic_cast<CTradeBarEmerge*>(bar.GetActiveTradeDlg());
    if (!emerge) {
        std::puts("  the emerging-board form did not show");
        ++s.failures;
    } else {
        emerge->HandleAccount(tsid, connected, 1);
        emerge->SetDlgItemText(IDC_TB_SYMBOL, "7584");
        vx::PumpMessages();
        CString name, label;
        emerge->m_lblName.GetWindowText(name);
        emerge->GetDlgItemText(CTradeBarEmerge::IDC_VOL_LABEL, label);
        CWnd* brokers = emerge->GetDlgItem(CTradeBarEmerge::IDC_BROKER);
        const int n = brokers ? static_cast<int>(brokers->SendMessage(CB_GETCOUNT)) : 0;
        std::printf("  emerging-board form: %s, %d broker entr%s, quantity label %s, %d account(s)\n",
                    Utf8(name).c_str(), n, n == 1 ? "y" : "ies", Utf8(label).c_str(), emerge->m_cbAccount.GetCount());
        for (int i = 0; i < n; ++i) {
            char text[128] = {};
            brokers->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            std::printf("    broker: %s\n", Utf8(text).c_str());
        }
        SnapWindow(s, bar.GetSafeHwnd(), "ctx-emerging");
    }
    bar.DestroyWindow();
    pane.DestroyWindow();
    vx::PumpMessages();
    return pane.accepted > 0;
}
