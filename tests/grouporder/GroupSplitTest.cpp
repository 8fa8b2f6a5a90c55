// Expansion of a group order: one order per member, quantities by the group's
// method, the question about members that got nothing.
#include "GroupTestEnv.h"

#include "grouporder/GroupOrderSplit.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"

#include <cstring>
#include <vector>

using namespace grouptest;

namespace {

// Tests how a group order becomes one order per member. Allocate feeds AllocGroupOrderVol two
// invented members to check the arithmetic alone, while GroupSplitTest runs SplitGroupOrder on
// groups in the store and then CheckGroupOrderZeroVol, which asks about orders left at 0. The
// orders are gathered in an OrderList, which owns them: its destructor deletes whatever it still
// holds, so each order must come from new, and code that takes one out must delete it.
struct OrderList : CTypedPtrArray<CPtrArray, COrder*> {
    ~OrderList()
    {
        for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
    }
    std::vector<int> Vols() const
    {
        std::vector<int> v;
        for (INT_PTR i = 0; i < GetSize(); ++i) v.push_back(GetAt(i)->GetVol());
        return v;
    }
};

// Members A (figure 3) and B (figure 1) unless said otherwise, lot 1000.
std::vector<int> Allocate(int type, int q, int va = 3, int vb = 1, int unit = 1000, int* result = nullptr)
{
    AccInfo a{}, b{};
    std::strcpy(a.szAccID, "A");
    std::strcpy(b.szAccID, "B");
    // The pairs and accounts live on the stack and the array holds only their addresses, so they
    // must outlast the allocation call.
    GroupAccountPair pa{&a, va}, pb{&b, vb};
    CPtrArray pairs;
    pairs.Add(&pa);
    pairs.Add(&pb);
    OrderList orders;
    // One order per pair, in the same sequence and with the same account id.
    for (const char* id : {"A", "B"}) {
        auto* o = new COrder;
        o->strAccDeal = id;
        orders.Add(o);
    }
    int r = AllocGroupOrderVol(&orders, type, &pairs, q, unit);
    if (result) *result = r;
    return orders.Vols();
}

TEST(GroupAllocation, TheTableOfEveryMethod)
{
    struct Case {
        int type, q, va, vb;
        std::vector<int> got;
    };
    // Equal gives each member the full quantity and ignores the figures. Proportional multiplies:
    // 1000 x 3 and 1000 x 1. Sequential deals rounds of figure x lot until the quantity is used
    // up: 2500 with figures 1 and 1 goes 1000 to A, 1000 to B, then the last 500 to A. For 1000000
    // a round is 4000, so 250 rounds give 750000 and 250000.
    const Case cases[] = {
        {GROUP_ALLOC_EQUAL, 5000, 3, 1, {5000, 5000}},
        {GROUP_ALLOC_PROPORTIONAL, 1000, 3, 1, {3000, 1000}},
        {GROUP_ALLOC_SEQUENTIAL, 5000, 3, 1, {4000, 1000}},  // A 3000, B 1000, then A 1000
        {GROUP_ALLOC_SEQUENTIAL, 2000, 3, 1, {2000, 0}},
        {GROUP_ALLOC_SEQUENTIAL, 2500, 1, 1, {1500, 1000}},
        {GROUP_ALLOC_SEQUENTIAL, 1000000, 3, 1, {750000, 250000}},
        {GROUP_ALLOC_EQUAL, 0, 3, 1, {0, 0}},
        {GROUP_ALLOC_PROPORTIONAL, 0, 3, 1, {0, 0}},
        {GROUP_ALLOC_SEQUENTIAL, 0, 3, 1, {0, 0}},
        {GROUP_ALLOC_UNSET, 5000, 3, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " q " << c.q);
        // Starts at a value the tests never expect, so a result that was not written cannot pass.
        int r = -1;
        EXPECT_EQ(Allocate(c.type, c.q, c.va, c.vb, 1000, &r), c.got);
        // Zero quantities are no failure: a quantity of 0 and an unset method also return 1.
        EXPECT_EQ(r, 1);
    }
}

TEST(GroupAllocation, NeverLoopsAndNeverOverflows)
{
    int r = -1;
    // No member can take anything: the allocation stops and says so.
    EXPECT_EQ(Allocate(GROUP_ALLOC_SEQUENTIAL, 5000, 3, 1, 0, &r), (std::vector<int>{0, 0}));
    // With a lot of 0 every share is 0, so dealing rounds would never use up the 5000.
    EXPECT_EQ(r, 0);
    EXPECT_EQ(Allocate(GROUP_ALLOC_SEQUENTIAL, 5000, 0, -2, 1000, &r), (std::vector<int>{0, 0}));
    EXPECT_EQ(r, 0);
    // A member whose figure is below 1 is passed over; the others take it all.
    EXPECT_EQ(Allocate(GROUP_ALLOC_SEQUENTIAL, 5000, -1, 1, 1000, &r), (std::vector<int>{0, 5000}));
    EXPECT_EQ(r, 1);
    // 499 x 2^31-1 does not fit: nothing is allocated.
    EXPECT_EQ(Allocate(GROUP_ALLOC_PROPORTIONAL, 2147483647, 499, 1, 1000, &r), (std::vector<int>{0, 0}));
    // B's share, 1 x 2147483647, would fit in an int, yet it stays 0 too: an overflow for one
    // member cancels the whole allocation.
    EXPECT_EQ(r, 0);
}

class GroupSplitTest : public GroupEnv
{
protected:
    // The key picks the group and vol is the quantity to spread. "group" is to be replaced by each
    // member's own account text, while "kept" marks a field that must be copied unchanged.
    COrder FuturesOrder(const CString& key, int vol)
    {
        COrder o;
        o.eType = NX_DEAL_FUTURE;
        o.eTT = NX_TT_FUTURE;
        o.strProdID = "TXF";
        o.strAccUI = "group";
        o.strAccKey = key;
        o.nVol = vol;
        o.strReqExtra = "kept";
        return o;
    }
};

TEST_F(GroupSplitTest, OneOrderPerMemberOnItsOwnAccount)
{
    MakeGroup("Fut", GROUP_ALLOC_PROPORTIONAL, {{"F1-Wang", 2}, {"F2-Lee", 1}});
    COrder order = FuturesOrder("GRPACC_0", 3);
    OrderList list;
    // Allocated with new because the list deletes it.
    COrder* before = new COrder(order);
    list.Add(before);  // an order already in the list is not touched
    vx::UiScript ui;
    ASSERT_EQ(SplitGroupOrder(&list, &order, store), 1);
    ASSERT_EQ(list.GetSize(), 3);
    // The leading 3 is the order that was there before. The members get 3 x 2 = 6 and 3 x 1 = 3,
    // with no lot of 1000 for this futures order.
    EXPECT_EQ(list.Vols(), (std::vector<int>{3, 6, 3}));
    COrder* f1 = list[1];
    EXPECT_STREQ(f1->GetAccDeal(), "F1");
    EXPECT_STREQ(f1->GetAccUI(), "F1-Wang");
    EXPECT_STREQ(f1->strReqExtra, "kept");
    EXPECT_STREQ(list[2]->GetAccDeal(), "F2");
    EXPECT_TRUE(ui.Boxes().empty());
    // No order is at 0, so it returns 1 without asking.
    EXPECT_EQ(CheckGroupOrderZeroVol(&list, nullptr), 1);
    EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(GroupSplitTest, GroupsThatCannotBeExpandedSendNothingAndSaySo)
{
    MakeGroup("Fut", GROUP_ALLOC_EQUAL, {{"F1-Wang", 1}});
    store->AddGroupAccount("Lost", 0, CGroupOrderData("", "GONE", 1, 2), -1);  // GRPACC_1
    store->SetGroup("Empty", GROUP_ALLOC_SEQUENTIAL, CPtrArray(), -1);        // GRPACC_2
    struct Case {
        const char* key;
        const char8_t* text;
    };
    // An unknown key and a group whose only account is gone give the same message; a group without
    // members has its own.
    const Case cases[] = {
        {"GRPACC_9", u8"群組內的帳號不在目前的交易帳號中"},
        {"GRPACC_1", u8"群組內的帳號不在目前的交易帳號中"},
        {"GRPACC_2", u8"無法分配此筆下單數量"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A fresh recorder for each case, so that exactly one box can be expected each time.
        vx::UiScript ui;
        COrder order = FuturesOrder(c.key, 5);
        OrderList list;
        EXPECT_EQ(SplitGroupOrder(&list, &order, store), 0);
        EXPECT_EQ(list.GetSize(), 0);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_NE(ui.Boxes()[0].utf8.find(U8(c.text)), std::string::npos) << ui.Boxes()[0].utf8;
    }
    OrderList list;
    COrder order = FuturesOrder("GRPACC_0", 1);
    EXPECT_EQ(SplitGroupOrder(&list, &order, nullptr), 0);
    EXPECT_EQ(SplitGroupOrder(nullptr, &order, store), 0);
}

TEST_F(GroupSplitTest, MembersWithoutQuantityAreListedAndDroppedOnYes)
{
    MakeGroup("Seq", GROUP_ALLOC_SEQUENTIAL, {{"F1-Wang", 3}, {"F2-Lee", 1}});
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        COrder order = FuturesOrder("GRPACC_0", 2);
        OrderList list;
        ASSERT_EQ(SplitGroupOrder(&list, &order, store), 1);
        // The first member may take up to 3 per round, so the 2 are used up before F2 has a turn.
        // The split still returns 1; the question comes only with the next call.
        EXPECT_EQ(list.Vols(), (std::vector<int>{2, 0}));
        vx::UiScript ui;
        ui.Answer(answer);
        // Yes removes the orders at 0 and returns 1; No returns 0 and leaves the list as it was.
        EXPECT_EQ(CheckGroupOrderZeroVol(&list, nullptr), answer == IDYES ? 1 : 0);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].utf8,
                  U8(u8"系統偵測到以下帳戶未分配到下單數量:\n1.F2-Lee\n是否繼續進行此筆分配下單的委託?"));
        // The low four bits hold the button set; the mask drops icon and default button flags.
        EXPECT_EQ(ui.Boxes()[0].type & 0xF, static_cast<UINT>(MB_YESNO));
        EXPECT_EQ(list.Vols(), (answer == IDYES ? std::vector<int>{2} : std::vector<int>{2, 0}));
    }
    // Nobody gets anything: both are listed, and Yes leaves an empty list.
    COrder order = FuturesOrder("GRPACC_0", 0);
    OrderList list;
    ASSERT_EQ(SplitGroupOrder(&list, &order, store), 1);
    vx::UiScript ui;
    ui.Answer(IDYES);
    // A return of 1 does not promise any orders: callers must cope with an empty list.
    EXPECT_EQ(CheckGroupOrderZeroVol(&list, nullptr), 1);
    EXPECT_NE(ui.Boxes()[0].utf8.find("1.F1-Wang\n2.F2-Lee\n"), std::string::npos);
    EXPECT_EQ(list.GetSize(), 0);
}

}  // namespace
