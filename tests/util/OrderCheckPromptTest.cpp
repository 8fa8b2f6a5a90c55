// Order checks before sending, order lists and market conversions.
#include "UtilStrings.h"

#include "common/StockWarning.h"
#include "common/TradeUtility.h"
#include "order/FakeMarket.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"

#include <gtest/gtest.h>

namespace {

TEST(OrderCheckPromptTest, OnlyPriceFaultsMaySendAnyway)
{
    LoadUtilStrings();
    FakeMarket market;
    COrder order;
    order.eType = NX_DEAL_STOCK;
    order.strProdID = "2330";
    order.eBS = NX_BS_NONE;  // no side: refused without the question
    order.nVol = 1;
    order.fPrice = 10;
    vx::UiScript ui;
    ui.Answer(IDYES);
    int accepted = 0;
    EXPECT_EQ(IsOrderValid(&order, AUTH_NEW, nullptr, accepted), 0);
    EXPECT_EQ(accepted, 0);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].type & MB_YESNO, 0u);
    EXPECT_EQ(IsOrderValid(nullptr, AUTH_NEW, nullptr, accepted), 0);
}

TEST(OrderCheckPromptTest, DisposalMarksNeedAStockKey)
{
    CString text = "old";
    int count = 3;
    EXPECT_EQ(GetDisposalStockMsg(1, nullptr, text, count), 0);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(count, 3);
    CString name = "x";
    EXPECT_EQ(GetExchMarketName(99, nullptr, name), 0);
    EXPECT_TRUE(name.IsEmpty());
}

TEST(OrderCheckPromptTest, OrderListCopies)
{
    COrderPtrArray src, dst;
    auto* kept = new COrder;
    dst.Add(kept);
    for (int i = 0; i < 3; ++i) {
        auto* o = new COrder;
        o->nVol = i + 1;
        src.Add(o);
    }
    ASSERT_EQ(CTradeUtility::DupOrderArray(src, dst), 1);
    ASSERT_EQ(dst.GetSize(), 4);
    EXPECT_EQ(dst[0], kept);
    EXPECT_EQ(dst[3]->nVol, 3);
    EXPECT_NE(dst[3], src[2]);
    EXPECT_TRUE(CTradeUtility::DeleteOrderArrayCopy(dst));
    EXPECT_EQ(dst.GetSize(), 0);
    CTradeUtility::DeleteOrderArrayCopy(src);
}

TEST(OrderCheckPromptTest, MarketConversionsAndServerTime)
{
    struct Case {
        int tt, type;
    } cases[] = {{0, 0}, {2, 0}, {1, 7}, {11, 7}, {5, 1}, {6, 3}, {8, 4}, {9, 5}, {10, 2},
                 {100, 6}, {198, 6}, {199, 99}, {3, 99}};
    for (const auto& c : cases) EXPECT_EQ(CTradeUtility::TransTTToTradeType(static_cast<NX_TT>(c.tt)), c.type) << c.tt;
    const int deals[] = {0, 1, 6, 2, 3, 5, 4, 0};
    for (int t = 0; t < 8; ++t) EXPECT_EQ(CTradeUtility::TransTypeToDeal(t), deals[t]) << t;
    EXPECT_EQ(CTradeUtility::TransTypeToDeal(99), NX_DEAL_NONE);
    EXPECT_STREQ(CTradeUtility::ParseServerTime(0, 20240305), "20240305-000000");
    EXPECT_STREQ(CTradeUtility::ParseServerTime(93015, 20240305), "20240305-093015");
}

}  // namespace
