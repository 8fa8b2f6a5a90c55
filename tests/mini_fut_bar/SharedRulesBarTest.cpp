// The order bar's emerging-board and spread contexts on the rules they share
// with the compact windows: the shares of a quantity counted without overflow,
// and the legs' sides of a spread.
#include "CtxTestEnv.h"

#include "orderbar/TradeBarEmerge.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

using namespace ctxtest;

namespace {

class EmergeBarShares : public CtxEnv {
protected:
    void SetUp() override
    {
        CtxEnv::SetUp();
        SetUpBar(4);
        ctx = dynamic_cast<CTradeBarEmerge*>(bar->GetActiveTradeDlg());
        ASSERT_NE(ctx, nullptr);
    }
    CTradeBarEmerge* ctx = nullptr;
};

TEST_F(EmergeBarShares, AQuantityBeyondAnyOrderIsRefusedAsAboveTheMaximumNotWrapped)
{
    vx::UiScript ui;
    ctx->SetDlgItemText(IDC_TB_SYMBOL, "7584");
    Press(ctx, IDC_TB_BUY);
    ctx->m_ctrlPrice.SetValue(46.05);
    // Three million lots are three billion shares: more than an order's count holds.
    ctx->m_ctrlVol.SetValue(3000000);
    COrder o;
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    EXPECT_GE(o.nVol, 0);
    const auto said = ui.BoxTexts();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], S(u8"委託數量超過上限 499 張"));

    // Saved without the check: no count at all rather than a wrapped one.
    COrder saved;
    EXPECT_EQ(ctx->MakeOrder(&saved, 0), 1);
    EXPECT_EQ(saved.nVol, 0);
}

}  // namespace
