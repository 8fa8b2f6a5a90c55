// The order bar's futures-spread and options forms in the demo host. The host
// embeds the bar in a pane; the user buys the spread of the first two TXF
// months and presses the order button, then switches to options, where the
// four lists stand on the at-the-money call of the nearest month, and buys one.
// The bar hands each order to the host, which gives it to the deal manager's
// send road: the confirmation with the trading password, the send-and-wait
// dialog, the simulated broker's answer. A snapshot is taken of each form.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "orderbar/TradeBar.h"
#include "orderbar/TradeBarFuturesM.h"
#include "orderbar/TradeBarOption.h"
#include "common/TradeUtility.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <unistd.h>

namespace {

using demo::CRoadPane;
using demo::ItemText;
using demo::Press;
using demo::RunUntilAnswered;
using demo::Selected;

}  // namespace

// The user answers the send road's dialogs: the trading password in the
// confirmation, then the wait dialog until the broker has answered.
void AnswerSendRoad(HostSession& s, vx::UiScript& user, const char* name) {
    for (int i = 0; i < 2; ++i)
        user.OnDialog([&s, name](HWND dlg) {
            if (ItemText(dlg, 650).rfind("\xe4\xb8\x8b\xe5\x96\xae\xe5\xaf\x86\xe7\xa2\xbc", 0) == 0) {  // 下單密碼
                std::printf("  dialog \"%s\": the user types the trading password and confirms\n",
                            vx::GetWindowTextUtf8(dlg).c_str());
                demo::TraceConfirmationDay(dlg);
                if (HWND edit = ::GetDlgItem(dlg, 710)) ::SetWindowTextA(edit, demo::kTradingPassword);
                vx::PressButton(dlg, IDOK);
                return;
            }
            RunUntilAnswered(dlg);
            std::printf("  dialog \"%s\": %s %s\n", vx::GetWindowTextUtf8(dlg).c_str(), ItemText(dlg, 650).c_str(),
                        ItemText(dlg, 651).c_str());
            demo::TraceConfirmationDay(dlg);
            SnapWindow(s, dlg, name);
            if (::IsWindowVisible(dlg)) vx::PressButton(dlg, 8);
        });
}

namespace {

// The bar snapped as `orderPng`; the user presses the form's order button and
// answers the send road (the broker's answer snapped as `resultPng`).
void PressOrder(HostSession& s, CTradeBar& bar, CWnd* form, const char* orderPng, const char* resultPng) {
    SnapWindow(s, bar.GetSafeHwnd(), orderPng);
    vx::UiScript user;
    AnswerSendRoad(s, user, resultPng);
    std::puts("  the user presses the order button");
    Press(form, IDC_TB_ORDER);
    demo::ShowBoxes(user);
}

}  // namespace

bool ShowOptionContexts(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!mgr || !s.mainWnd) return false;
    const CString tsid = mgr->GetActServiceTSID();
    std::printf("spread and option forms: the order bar on service %s\n", Utf8(tsid).c_str());
    CRoadPane pane;
    if (!demo::MakePane(s, pane, "spread and option pane", CRect(0, 110, 640, 270))) return false;
    CTradeBar bar;
    const bool connected = demo::TradeConnected(*mgr);
    CTradeBarFuturesM* spread = nullptr;
    if (CTradeUtility::SetupTradeBar(tsid, &bar, &pane, 0, 1, "CTradeBarLayout", 3)) {
        bar.ShowWindow(SW_SHOW);
        bar.ChangeTrade(526);
        vx::PumpMessages();
        spread = dynamic_cast<CTradeBarFuturesM*>(bar.GetActiveTradeDlg());
    }
    if (!spread) return demo::NotShown(s, pane, "futures-spread form");
    spread->HandleAccount(tsid, connected, 1);
    vx::PumpMessages();
    demo::TradingPassword password;

    // A spread: the first two TXF months, bought at 5 (sells the near month, buys the far one).
    spread->m_ctrlVol.SetValue(1);
    spread->m_ctrlPrice.SetValue(5);
    Press(spread, IDC_TB_BUY);
    std::printf("  spread form: product %s, near month %s, far month %s, legs %s and %s, margin %s\n",
                Selected(spread->m_cbProduct).c_str(), Selected(spread->m_cbMonth).c_str(),
                Selected(spread->m_cbMonth2).c_str(), Utf8(spread->GetLegID(0)).c_str(),
                Utf8(spread->GetLegID(1)).c_str(), Utf8(spread->m_gridMargin.GetGridString(0, 0)).c_str());
    PressOrder(s, bar, spread, "ctx-spread-order", "ctx-spread-result");
    const int spreadAccepted = pane.accepted;

    // An option: the at-the-money call of the nearest TXO month, bought at its fit price.
    std::puts("  the user presses the options market button");
    Press(spread, 522);
    auto* option = dynamic_cast<CTradeBarOption*>(bar.GetActiveTradeDlg());
    if (!option) {
        std::puts("  the options form did not show");
        ++s.failures;
    } else {
        option->HandleAccount(tsid, connected, 1);
        vx::PumpMessages();
        option->m_ctrlVol.SetValue(1);
        Press(option, IDC_TB_BUY);
        Press(option, CTradeBarOption::IDC_KIND_LIMIT);
        if (option->m_ctrlPrice.GetValue() <= 0) option->m_ctrlPrice.SetValue(100);
        option->UpdateCalcGrid();
        std::printf("  option form: %s %s %s %s at %s, premium %s\n", Selected(option->m_cbProduct).c_str(),
                    Selected(option->m_cbMonth).c_str(), Selected(option->m_cbStrike).c_str(),
                    Selected(option->m_cbCallPut).c_str(), Utf8(option->m_ctrlPrice.GetValueText()).c_str(),
                    Utf8(option->m_gridEstimate.GetGridString(0, 0)).c_str());
        PressOrder(s, bar, option, "ctx-option-order", "ctx-option-result");
        if (pane.accepted == spreadAccepted) ++s.failures;
    }
    bar.DestroyWindow();
    pane.DestroyWindow();
    vx::PumpMessages();
    return pane.accepted > 0;
}
