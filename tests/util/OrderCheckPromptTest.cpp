// Order checks before sending, order lists and market conversions.
#include "AllocFault.h"
#include "UtilStrings.h"

#include "common/StockWarning.h"
#include "common/TradeUtility.h"
#include "frame/LibEntry.h"
#include "order/Order.h"
#include "orderbar/TradeBar.h"
#include "win/Gdi.h"

#include <gtest/gtest.h>

namespace {

// Without a key or a manager both calls return 0 and still empty the caller's text, while the
// running count keeps its value.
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

// The copy appends to dst. One order is already there, so the three copies take places 1 to 3, and
// dst[3] is the copy of src[2] with nVol 3. It must be a different object, since each list is
// deleted separately.
TEST(OrderCheckPromptTest, OrderListCopies)
{
    COrderPtrArray src, dst;
    auto* kept = new COrder;
    dst.Add(kept);
    for (int i = 0; i < 3; ++i) {
        auto* o = new COrder;
        o->nVol = i + 1;
        o->strProdID = "2330.TW";
        src.Add(o);
    }
    ASSERT_EQ(CTradeUtility::DupOrderArray(src, dst), 1);
    ASSERT_EQ(dst.GetSize(), 4);
    EXPECT_EQ(dst[0], kept);
    EXPECT_EQ(dst[3]->nVol, 3);
    EXPECT_STREQ(dst[3]->strProdID, "2330.TW");
    EXPECT_NE(dst[3], src[2]);
    // The test deletes no order itself, so this call has to release kept as well as the copies.
    EXPECT_TRUE(CTradeUtility::DeleteOrderArrayCopy(dst));
    EXPECT_EQ(dst.GetSize(), 0);
    CTradeUtility::DeleteOrderArrayCopy(src);
}

// Every allocation of the copy fails in turn: a failed copy takes back only
// what it appended, and the caller's orders stay where they were.
TEST(OrderCheckPromptTest, FailedCopyKeepsTheCallersOrders)
{
    // With another operator new the countdown never moves: the first round would look like a
    // complete copy, and the failure count at the end would be 0.
    if (!utiltest::AllocationFaultsWork()) GTEST_SKIP() << "operator new is not ours here";
    COrderPtrArray src;
    for (int i = 0; i < 3; ++i) {
        auto* o = new COrder;
        o->nVol = i + 1;
        o->strProdID = "2330.TW";
        o->strProdName = "a name long enough to need its own buffer";
        src.Add(o);
    }
    int failures = 0;
    // The loop ends when n exceeds the allocations of one copy. If a copy made 6, rounds 1 to 6
    // would fail, and round 7 would finish with the countdown still at 1.
    for (long n = 1;; ++n) {
        COrderPtrArray dst;
        auto* kept = new COrder;
        kept->nVol = 99;
        dst.Add(kept);
        // Armed only now, because building dst and kept also allocates and would use up the count.
        utiltest::FailAllocation(n);
        const int result = CTradeUtility::DupOrderArray(src, dst);
        // Must be read before the disarming call, which sets the countdown to 0 and so would make
        // every failure look reached.
        const bool reached = !utiltest::AllocationFailurePending();
        // Disarmed before the checks, because a countdown still running could go off in an
        // allocation made by the test itself.
        utiltest::FailAllocation(0);
        if (!reached) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(dst.GetSize(), 4);
            CTradeUtility::DeleteOrderArrayCopy(dst);
            break;
        }
        ++failures;
        EXPECT_EQ(result, 0) << n;
        // Fatal on a wrong size, because the next lines read dst[0].
        ASSERT_EQ(dst.GetSize(), 1) << n;
        EXPECT_EQ(dst[0], kept) << n;
        EXPECT_EQ(dst[0]->nVol, 99) << n;
        CTradeUtility::DeleteOrderArrayCopy(dst);
        // Stops the test if the copy never gets through, since the loop has no limit of its own.
        ASSERT_LT(n, 10000);
    }
    EXPECT_GE(failures, 3);  // at least one allocation per copied order
    CTradeUtility::DeleteOrderArrayCopy(src);
}

TEST(OrderCheckPromptTest, NoBarSetUpWithoutADealManager)
{
    // The expected 0 below depends on there being no manager, so this is checked first.
    ASSERT_EQ(DealMgr(), nullptr);  // the module is not attached here
    CTradeBar bar;
    EXPECT_EQ(CTradeUtility::SetupTradeBar("T1", &bar, nullptr, 0, 1, "", 2), 0);
    EXPECT_FALSE(bar.GetSafeHwnd());
}

TEST(OrderCheckPromptTest, MarketConversionsAndServerTime)
{
    // 100 and 198 both give 6 and 199 does not, which fixes the upper end of the overseas range.
    // 99 is the answer for codes without a trade type, such as 3.
    struct Case {
        int tt, type;
    } cases[] = {{0, 0}, {2, 0}, {1, 7}, {11, 7}, {5, 1}, {6, 3}, {8, 4}, {9, 5}, {10, 2},
                 {100, 6}, {198, 6}, {199, 99}, {3, 99}};
    for (const auto& c : cases) EXPECT_EQ(CTradeUtility::TransTTToTradeType(static_cast<NX_TT>(c.tt)), c.type) << c.tt;
    // The index is the trade type and the value its deal type; 0 and 7 both give 0.
    const int deals[] = {0, 1, 6, 2, 3, 5, 4, 0};
    for (int t = 0; t < 8; ++t) EXPECT_EQ(CTradeUtility::TransTypeToDeal(t), deals[t]) << t;
    EXPECT_EQ(CTradeUtility::TransTypeToDeal(99), NX_DEAL_NONE);
    // The time is padded to six digits: 0 becomes 000000 and 93015 becomes 093015.
    EXPECT_STREQ(CTradeUtility::ParseServerTime(0, 20240305), "20240305-000000");
    EXPECT_STREQ(CTradeUtility::ParseServerTime(93015, 20240305), "20240305-093015");

    // Lengths at 96 DPI scale to the screen, rounded to the nearest pixel.
    struct Scale {
        // At 120 DPI the factor is 1.25: 56 gives 70, 5 gives 6.25 and so 6, and 10 gives 12.5,
        // which rounds up to 13.
        int dpi, length, want;
    } scales[] = {{96, 17, 17}, {120, 56, 70}, {120, 5, 6}, {120, 10, 13}, {144, 28, 42}};
    for (const auto& s : scales) {
        vx::SetScreenDpi(s.dpi);
        EXPECT_EQ(CTradeUtility::ScaleByDPI(s.length), s.want) << s.dpi << " " << s.length;
    }
    // The loop leaves the DPI at 144, so it is put back for the tests that run later in this
    // process.
    vx::SetScreenDpi(96);
}

}  // namespace
