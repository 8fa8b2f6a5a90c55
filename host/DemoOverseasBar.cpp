// The order bar's overseas stock form in the demo host. The host embeds the
// bar in a pane, starting in the overseas market; for this step the demo
// broker lists a Hong Kong market beside its US one. The user buys 0005 in
// Hong Kong and sells AAPL in the US market; the bar hands each order to the
// host, which gives it to the deal manager's send road (confirmation with the
// trading password, the send-and-wait dialog, the simulated broker's answer).
// Then the user asks for the account's buying power. A snapshot is taken of
// the form with each order typed in.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "common/TradeUtility.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "orderbar/TradeBar.h"
#include "orderbar/TradeBarStockHK.h"
#include "vxcommon/UiScript.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <string>

namespace {

using demo::Press;


// The host's pane under the bar: shares, currency and market in the trace.
class COverseasPane : public demo::CRoadPane {
protected:
    void Describe(const COrder& o) override {
        std::printf("  [host] the bar hands over: %s %g share(s) of %s (%s) at %g %s in %s, account %s\n",
                    o.eBS == NX_BS('B') ? "buy" : "sell", o.dVol, Utf8(o.strProdID).c_str(), Utf8(o.strProdName).c_str(),
                    o.fPrice, Utf8(o.strCurrencyName).c_str(), Utf8(o.strMarketName).c_str(), Utf8(o.strAccUI).c_str());
    }
};

void ChooseMarket(CTradeBarStockHK* ctx, const char* id) {
    for (int i = 0; i < ctx->m_cbMarket.GetCount(); ++i) {
        auto* m = static_cast<CMarketInfo*>(ctx->m_cbMarket.GetItemDataPtr(i));
        if (!m || m->m_strID != id) continue;
        ctx->m_cbMarket.SetCurSel(i);
        ctx->SendMessage(WM_COMMAND, MAKEWPARAM(CTradeBarStockHK::IDC_MARKET, CBN_SELCHANGE), 0);
        vx::PumpMessages();
        return;
    }
}

}  // namespace

bool ShowOverseasBar(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!mgr || !s.mainWnd) return false;
    const CString tsid = mgr->GetActServiceTSID();
    if (!vx::nxsim::Sim().Find(tsid.str())) return false;
    std::printf("overseas form: the order bar on service %s in the overseas market\n", Utf8(tsid).c_str());

    COverseasPane pane;
    bool ok = pane.CreateEx(0, nullptr, "overseas form pane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 110, 800, 160,
                            s.mainWnd->GetSafeHwnd(), nullptr) != 0;
    CTradeBar bar;
    ok = ok && CTradeUtility::SetupTradeBar(tsid, &bar, &pane, 0, 1, "CTradeBarLayout", 5) != 0;
    auto* ctx = ok ? dynamic_cast<CTradeBarStockHK*>(bar.GetActiveTradeDlg()) : nullptr;
    if (!ctx) {
        std::puts("  the overseas form did not show");
        ++s.failures;
        if (pane.GetSafeHwnd()) pane.DestroyWindow();
        return false;
    }
    bar.ShowWindow(SW_SHOW);
    const bool connected = demo::TradeConnected(*mgr);
    ctx->HandleAccount(tsid, connected, 1);
    vx::PumpMessages();
    std::string names;
    for (int i = 0; i < ctx->m_cbMarket.GetCount(); ++i) {
        CString text;
        ctx->m_cbMarket.GetLBText(i, text);
        names += (names.empty() ? "" : ", ") + Utf8(text);
    }
    std::printf("  markets [%s], %d overseas account(s)\n", names.c_str(), ctx->m_cbAccount.GetCount());

    demo::TradingPassword password;
    struct Step {
        const char* market;
        const char* typed;
        UINT side;
        double vol, price;
        const char* snap;
    };
    const Step steps[] = {
        {"HK", "5", IDC_TB_BUY, 400, 98.75, "ctx-overseas-hk"},
        {"US", "AAPL", IDC_TB_SELL, 3, 231.5, "ctx-overseas-us"},
    };
    for (const Step& st : steps) {
        ChooseMarket(ctx, st.market);
        ctx->SetDlgItemText(IDC_TB_SYMBOL, st.typed);
        Press(ctx, st.side);
        ctx->m_ctrlVol.SetValue(st.vol);
        ctx->m_ctrlPrice.SetValue(st.price);
        CString name, currency, unit;
        ctx->GetDlgItemText(CTradeBarStockHK::IDC_NAME, name);
        ctx->GetDlgItemText(CTradeBarStockHK::IDC_CURRENCY, currency);
        ctx->GetDlgItemText(CTradeBarStockHK::IDC_UNIT, unit);
        std::printf("  the user types %s in the %s market: %s, traded in %s, lot %s; %s %g at %g\n", st.typed,
                    st.market, Utf8(name).c_str(), Utf8(currency).c_str(), Utf8(unit).c_str(),
                    st.side == IDC_TB_BUY ? "buy" : "sell", st.vol, st.price);
        SnapWindow(s, bar.GetSafeHwnd(), st.snap);
        vx::UiScript user;  // the demo's user confirms with the trading password and closes the wait dialog
        for (int i = 0; i < 3; ++i)
            user.OnDialog([&](HWND dlg) {
                std::printf("  dialog \"%s\": the user confirms\n", vx::GetWindowTextUtf8(dlg).c_str());
                demo::TraceConfirmationDay(dlg);
                if (HWND edit = ::GetDlgItem(dlg, 710)) ::SetWindowTextA(edit, demo::kTradingPassword);
                if (::GetDlgItem(dlg, IDOK)) vx::PressButton(dlg, IDOK);
                else vx::PressButton(dlg, 8);
            });
        std::puts("  the user presses the order button");
        Press(ctx, IDC_TB_ORDER);
        demo::ShowBoxes(user);
    }
    if (pane.accepted != 2) {
        std::printf("  UNEXPECTED: %d of 2 overseas orders accepted\n", pane.accepted);
        ++s.failures;
    }

    // The buying power of the account in the chosen market's currency.
    ChooseMarket(ctx, "US");
    Press(ctx, CTradeBarStockHK::IDC_BUYPOWER);
    std::printf("  buying power in the US market: %s %s (\"--\" when the service gives none)\n",
                Utf8(ctx->m_gridResult.GetGridString(0, 0)).c_str(), Utf8(ctx->m_gridResult.GetGridString(0, 1)).c_str());

    bar.DestroyWindow();
    pane.DestroyWindow();
    vx::PumpMessages();
    return pane.accepted == 2;
}
