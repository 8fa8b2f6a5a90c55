// The order bar's option-combination form in the demo host. The host embeds
// the bar in a pane and switches it to option combinations; the user picks a
// bull call spread of the near month's TAIEX options in the combination picker
// (buy the call at the money, sell the call two strikes above it), takes the net price the form offers from
// the legs' quotes, one lot, and presses the order button. The bar hands the
// two-leg order to the host, which gives it to the deal manager's send road:
// the confirmation with the trading password, the send-and-wait dialog, the
// simulated broker's answer. A snapshot is taken of the form.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "common/TradeUtility.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/FutOptSymbol.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "orderbar/TradeBar.h"
#include "orderbar/TradeBarOptionM.h"
#include "ridavuv/StockKey.h"
#include "strategy/OptionCalcEng.h"
#include "strategy/StrategyTable.h"
#include "strategy/SymbolDlgOptionM2.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <memory>

namespace {

using demo::Press;

std::string Label(CWnd* dlg, UINT id) {
    CString text;
    dlg->GetDlgItemText(static_cast<int>(id), text);
    return Utf8(text);
}

// The host's pane under the bar: the combination's legs in the trace.
class CComboPane : public demo::CRoadPane {
protected:
    void Describe(const COrder& o) override {
        std::printf("  [host] the bar hands over the combination %s: leg 1 %s %s, leg 2 %s %s, %d lot(s) "
                    "at a net %g, condition %c (%s); to the send road\n",
                    Utf8(o.strProdName).c_str(), o.nHolding[0] == 'B' ? "buy" : "sell", Utf8(o.strProdID).c_str(),
                    o.nHolding[5] == 'B' ? "buy" : "sell", Utf8(o.strProdID2).c_str(), o.nVol, o.fPrice,
                    static_cast<char>(o.eCond), ConditionName(o.eCond));
    }
};

// The engine's chance that the index ends above a series' strike at its
// expiry, at the published 18 % a year and the series' time left.
double ChanceAbove(HostSession& s, const char* id) {
    CStockKey* index = InstrumentKey(s, "TXO00.TF");
    CStockKey* key = InstrumentKey(s, id);
    const std::unique_ptr<CSymbolInfoFutOpt> series = OptionContract(key);
    if (!index || !series) return 0;
    CString text;
    return OptionCalcEng::COptionCalcEng::CalcProb(CStockMgr2::GetPriceNow(index, &text, nullptr, 0),
                                                   CStockMgr2::Str2Dbl(series->m_strStrike), 0.18,
                                                   CStockMgr2::RemainTime(key), 1);
}

}  // namespace

bool ShowComboBar(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!mgr || !s.mainWnd) return false;
    const CString tsid = mgr->GetActServiceTSID();
    std::printf("option combinations: the order bar on service %s, switched to option combinations\n",
                Utf8(tsid).c_str());
    CComboPane pane;
    if (!demo::MakePane(s, pane, "combination pane", CRect(0, 110, 700, 270))) return false;
    CTradeBar bar;
    const bool set = CTradeUtility::SetupTradeBar(tsid, &bar, &pane, 0, 1, "CTradeBarLayout", 3) != 0;
    if (set) bar.ChangeTrade(523);
    auto* combo = set ? dynamic_cast<CTradeBarOptionM*>(bar.GetActiveTradeDlg()) : nullptr;
    if (!combo) return demo::NotShown(s, pane, "option-combination form");
    bar.ShowWindow(SW_SHOW);
    const bool connected = demo::TradeConnected(*mgr);
    combo->HandleAccount(tsid, connected, 1);
    vx::PumpMessages();
    std::printf("  form: %d account(s), offset %s, condition %s\n", combo->m_cbAccount.GetCount(),
                Label(combo, CTradeBarOptionM::IDC_OFFSET).c_str(), Label(combo, CTradeBarOptionM::IDC_COND).c_str());

    // The user opens the strategy picker and chooses the spread's two legs.
    const char* buyLeg = s.contracts.call.c_str();
    const char* sellLeg = s.contracts.callTwoAbove.c_str();
    {
        vx::UiScript user;
        user.OnDialog([&](HWND dlg) {
            auto* picker = dynamic_cast<CSymbolDlgOptionM2*>(CWnd::FromHandlePermanent(dlg));
            if (picker) {
                picker->ClickStrategy(IDS_STRATEGY_BULL_CALL);
                picker->ClickLeg(buyLeg, 1);
                picker->ClickLeg(sellLeg, 0);
            }
            std::printf("  picker \"%s\": the user chooses %s, buying %s and selling %s\n",
                        vx::GetWindowTextUtf8(dlg).c_str(), Utf8(LoadResString(IDS_STRATEGY_BULL_CALL)).c_str(),
                        buyLeg, sellLeg);
            // The data service publishes the index's volatilities while the
            // picker is open: the analysis prices its probabilities with them.
            if (vx::qds::Instrument* index = vx::qds::FindMutable("TXO00.TF")) {
                index->text[219] = "0.18";
                index->text[185] = "18";
                vx::qds::RaiseSymbolNotice(6, "TXO00.TF");
                vx::PumpMessages();
                std::puts("  the data service publishes the index's volatility: 18% a year");
            }
            if (auto* list = picker ? static_cast<CListCtrl*>(CWnd::FromHandlePermanent(
                                          ::GetDlgItem(dlg, IDC_LEGGRID_ANALYSIS)))
                                    : nullptr) {
                const CString reach = list->GetItemText(0, 1);
                std::printf("    %s\n", Utf8(reach).c_str());
                // The chance to reach the far strike at expiry, as the engine
                // gives it for the time left: nil only in a last trading day's
                // final minutes, never with the volatility ignored.
                if (reach.Find("=0.00%") >= 0 && ChanceAbove(s, sellLeg) >= 0.00005) {
                    std::puts("  UNEXPECTED: the probabilities stay at 0.00 % after the volatility came");
                    ++s.failures;
                }
            }
            SnapWindow(s, dlg, "option-combination-picker");
            vx::PressButton(dlg, IDOK);
        });
        std::puts("  the user presses the strategy button");
        Press(combo, IDC_TB_PICK);
    }
    std::printf("  form: strategy %s, combination %s; leg 1 \"%s\" (%c), leg 2 \"%s\" (%c)\n",
                Label(combo, CTradeBarOptionM::IDC_STRATEGY).c_str(), Utf8(combo->m_strCombo).c_str(),
                Label(combo, CTradeBarOptionM::IDC_LEG1).c_str(), static_cast<char>(combo->m_nLegSide[0]),
                Label(combo, CTradeBarOptionM::IDC_LEG2).c_str(), static_cast<char>(combo->m_nLegSide[1]));
    if (combo->m_ctrlPrice.GetValueText().IsEmpty()) {
        std::puts("  the legs have no quotes to price the combination: the user types a net price of 50");
        combo->m_ctrlPrice.SetValue(50);
    } else {
        std::printf("  the form prices the combination from the legs' quotes (buy at the ask, sell at the bid): "
                    "net %s\n",
                    Utf8(combo->m_ctrlPrice.GetValueText()).c_str());
    }
    combo->m_ctrlVol.SetValue(1);
    combo->UpdateCalcGrid();
    std::printf("  net price %s, 1 lot; %s %s\n", Utf8(combo->m_ctrlPrice.GetValueText()).c_str(),
                Label(combo, CTradeBarOptionM::IDC_EST_LABEL).c_str(),
                Utf8(combo->m_gridEstimate.GetGridString(0, 0)).c_str());
    SnapWindow(s, bar.GetSafeHwnd(), "tradebar-option-combination");

    demo::TradingPassword password;
    {
        vx::UiScript user;
        demo::TypePasswordThenCloseWait(user, demo::kTradingPassword);
        std::puts("  the user presses the order button");
        Press(combo, IDC_TB_ORDER);
        demo::ShowBoxes(user);
    }
    if (!pane.accepted) ++s.failures;
    bar.DestroyWindow();
    pane.DestroyWindow();
    vx::PumpMessages();
    return pane.accepted > 0;
}
