// The order bar's option-combination form at the demo's width, on the
// broker's futures account, after a bull call spread was chosen in the
// strategy picker: the strategy's name and the account read whole.
#include "FormsEnv.h"

#include "common/TradeUtility.h"
#include "orderbar/TradeBar.h"
#include "orderbar/TradeBarOptionM.h"
#include "strategy/StrategyTable.h"
#include "strategy/SymbolDlgOptionM2.h"
#include "vxcommon/UiScript.h"

using namespace formstest;

// Adds nothing to FormsEnv; the separate name only gives these tests their own suite.
class CombinationBarTest : public FormsEnv {};

TEST_F(CombinationBarTest, TheStrategyAndTheAccountReadWhole)
{
    for (int width : {640, 700}) {
        SCOPED_TRACE("width " + std::to_string(width));
        ::SetWindowPos(pane, nullptr, 0, 0, width, 160, SWP_NOMOVE | SWP_NOZORDER);
        // Each width gets a new bar, so the second pass starts with no strategy left from the
        // first.
        CTradeBar bar;
        ASSERT_EQ(CTradeUtility::SetupTradeBar(deal->GetActServiceTSID(), &bar, CWnd::FromHandle(pane), 0, 1,
                                               "CTradeBarLayout", 3),
                  1);
        bar.ChangeTrade(523);
        // The cast gives null unless trade 523 brought up the combination form, and the assertion
        // then stops the test before the pointer is used.
        auto* combo = dynamic_cast<CTradeBarOptionM*>(bar.GetActiveTradeDlg());
        ASSERT_NE(combo, nullptr);
        bar.ShowWindow(SW_SHOW);
        combo->HandleAccount(deal->GetActServiceTSID(), 1, 1);
        vx::PumpMessages();
        ASSERT_GT(combo->m_cbAccount.GetCount(), 0);
        {
            // The script must be in place before the pick button's command is sent, because
            // SendMessage returns only once the command has been handled. The inner braces keep it
            // alive through the following pump and end it before the texts are read.
            vx::UiScript user;
            user.OnDialog([&](HWND dlg) {
                if (auto* picker = dynamic_cast<CSymbolDlgOptionM2*>(CWnd::FromHandlePermanent(dlg))) {
                    picker->ClickStrategy(IDS_STRATEGY_BULL_CALL);
                    picker->ClickLeg("TXO23000A7.TF", 1);
                    picker->ClickLeg("TXO23200A7.TF", 0);
                }
                // Every dialog the script is handed gets OK, the picker only after its strategy
                // and both legs are clicked.
                vx::PressButton(dlg, IDOK);
            });
            CWnd* pick = combo->GetDlgItem(IDC_TB_PICK);
            combo->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_PICK, BN_CLICKED),
                               reinterpret_cast<LPARAM>(pick ? pick->GetSafeHwnd() : nullptr));
            vx::PumpMessages();
        }
        CString strategy;
        combo->GetDlgItemText(CTradeBarOptionM::IDC_STRATEGY, strategy);
        // Comparing with the loaded resource keeps the check independent of the wording of the
        // strategy's name.
        EXPECT_EQ(strategy, LoadResString(IDS_STRATEGY_BULL_CALL));
        EXPECT_READS_WELL(pane, "with a bull call spread chosen");
        bar.DestroyWindow();
        vx::PumpMessages();
    }
}
