// Every market context has the bar's layout handler lay it out when it is set
// up (and the stock contexts when the host keeps their trade type): the
// trade-type combo only where the user picks the trade type, the
// conditional-order button over the order button, and the emergency-contact
// button of broker types 5, 11 and 13 beside it.
#include "CtxTestEnv.h"

#include "frame/DealRecords.h"
#include "orderbar/TradeBarCtxBase.h"

using namespace ctxtest;

namespace {

struct Market {
    MarketStart market;
    int kept;  // the trade type the host keeps (stock contexts), -1 for none
};

class Relayout : public CtxEnv, public ::testing::WithParamInterface<Market> {
protected:
    static CRect RectOf(CWnd* dlg, UINT id)
    {
        CRect rc;
        if (CWnd* w = dlg->GetDlgItem(static_cast<int>(id))) {
            w->GetWindowRect(&rc);
            dlg->ScreenToClient(&rc);
        }
        return rc;
    }
};

TEST_P(Relayout, TheSetUpLaysTheContextOut)
{
    const Market& m = GetParam();
    DealMgrParam p;
    p.nBrokerType = 5;  // the emergency-contact button is made, at (50,50)-(100,100)
    deal->SetParam(&p);
    CTradeBarCtxBase* ctx = OpenMarket(m.market, "CTradeBarLayout");
    ASSERT_NE(bar->GetLayoutHandler(), nullptr);
    ASSERT_NE(ctx, nullptr);
    if (m.kept >= 0) ctx->RestoreSwitchState(m.kept);

    const CRect order = RectOf(ctx, IDC_TB_ORDER);
    ASSERT_FALSE(order.IsRectEmpty());
    EXPECT_EQ(RectOf(ctx, IDC_TB_SMART), order);
    const CRect emergency = RectOf(ctx, IDC_TB_EMERGENCY);
    EXPECT_EQ(emergency.left, order.right + 5);
    EXPECT_EQ(emergency.top, order.top);
    EXPECT_EQ(emergency.Height(), order.Height());
    if (m.kept >= 0) {
        CWnd* tradeType = ctx->GetDlgItem(671);
        ASSERT_NE(tradeType, nullptr);
        // Only a user who picks the trade type may switch the session.
        EXPECT_EQ((tradeType->GetStyle() & WS_VISIBLE) != 0, m.kept == 4);
        EXPECT_EQ(tradeType->IsWindowEnabled() != FALSE, m.kept == 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Contexts, Relayout,
                         ::testing::Values(Market{{"BoardLotKept", 2, 0}, 0}, Market{{"BoardLotPicked", 2, 0}, 4},
                                           Market{{"OddLotKept", 6, 0}, 1}, Market{{"Futures", 3, 0}, -1},
                                           Market{{"Spread", 3, 526}, -1}, Market{{"Option", 3, 522}, -1},
                                           Market{{"OptionCombination", 3, 523}, -1}, Market{{"Emerge", 4, 0}, -1}),
                         [](const ::testing::TestParamInfo<Market>& info) { return MarketName(info.param.market); });

}  // namespace
