// The order bar's emerging-board form offers the product's recommending
// brokers: typed key by key, a product with brokers shows the list beside its
// lot kind, and the broker chosen there is the one the order carries.
#include "FormsEnv.h"

#include "common/TradeUtility.h"
#include "order/Order.h"
#include "orderbar/TradeBar.h"
#include "orderbar/TradeBarEmerge.h"

using namespace formstest;

class EmergeBarTest : public FormsEnv {};

TEST_F(EmergeBarTest, TheRecommendingBrokersAreTheTradersToChoose)
{
    CTradeBar bar;
    ASSERT_EQ(CTradeUtility::SetupTradeBar(deal->GetActServiceTSID(), &bar, CWnd::FromHandle(pane), 0, 1,
                                           "CTradeBarLayout", 3),
              1);
    bar.ChangeTrade(525);
    auto* ctx = dynamic_cast<CTradeBarEmerge*>(bar.GetActiveTradeDlg());
    ASSERT_NE(ctx, nullptr);
    bar.ShowWindow(SW_SHOW);
    ctx->HandleAccount(deal->GetActServiceTSID(), 1, 1);
    vx::PumpMessages();
    vxtest::TypeInto(ctx->GetDlgItem(IDC_TB_SYMBOL)->GetSafeHwnd(), "6741");
    vx::PumpMessages();

    auto* brokers = static_cast<CComboBox*>(ctx->GetDlgItem(CTradeBarEmerge::IDC_BROKER));
    ASSERT_NE(brokers, nullptr);
    EXPECT_TRUE(brokers->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(ctx->GetDlgItem(CTradeBarEmerge::IDC_BROKER_LABEL)->GetStyle() & WS_VISIBLE);
    ASSERT_GE(brokers->GetCount(), 2);  // the whole market, then the product's brokers
    CString first;
    brokers->GetLBText(0, first);
    EXPECT_EQ(first, LoadResString(49025));

    brokers->SetCurSel(1);
    ctx->SendMessage(WM_COMMAND, MAKEWPARAM(CTradeBarEmerge::IDC_BROKER, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(brokers->GetSafeHwnd()));
    COrder order;
    ctx->MakeOrder(&order, 0);
    CString chosen;
    brokers->GetLBText(1, chosen);
    EXPECT_FALSE(order.strEmergeBroker.IsEmpty());
    EXPECT_EQ(chosen.Left(order.strEmergeBroker.GetLength()), order.strEmergeBroker);
    EXPECT_READS_WELL(pane, "with the product's brokers listed");
    bar.DestroyWindow();
    vx::PumpMessages();
}
