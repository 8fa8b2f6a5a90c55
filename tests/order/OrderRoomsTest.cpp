// Orders' rooms: an answer's orders lie in the order of its rows whatever order
// the last answer's were dropped in, and emptied blocks go back to the heap.
#include "order/Order.h"
#include "order/OrderRooms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kOrders = orderrooms::kRoomsPerBlock * 8 + 5;  // a last block part full

std::vector<COrder*> MakeOrders(int n)
{
    std::vector<COrder*> v;
    for (int i = 0; i < n; ++i) v.push_back(new COrder);
    return v;
}

bool Pooled()
{
    // The address sanitizer checks every order's room on the heap itself.
    auto probe = std::make_unique<COrder>();
    return orderrooms::Count().taken > 0;
}

TEST(OrderRooms, RoomsAfterScrambledDropsFollowTheRows)
{
    if (!Pooled()) GTEST_SKIP() << "orders take the heap's rooms in this build";
    const orderrooms::Held before = orderrooms::Count();
    std::vector<COrder*> first = MakeOrders(kOrders);
    for (COrder* o : first) o->strOrderNo = "A00001";
    std::shuffle(first.begin(), first.end(), std::mt19937(7));
    for (COrder* o : first) delete o;
    EXPECT_EQ(orderrooms::Count().taken, before.taken);

    std::vector<COrder*> again = MakeOrders(kOrders);
    // Within each run of a block's rooms the addresses climb, one room apart.
    int climbs = 0;
    for (size_t i = 1; i < again.size(); ++i) {
        const auto step = reinterpret_cast<uintptr_t>(again[i]) - reinterpret_cast<uintptr_t>(again[i - 1]);
        if (step > 0 && step < 2 * sizeof(COrder)) ++climbs;
    }
    EXPECT_GE(climbs, kOrders - kOrders / orderrooms::kRoomsPerBlock - 2);
    for (COrder* o : again) EXPECT_TRUE(o->strOrderNo.IsEmpty());  // each a new order, whatever the room held
    for (COrder* o : again) delete o;
}

TEST(OrderRooms, EmptiedBlocksGoBackToTheHeap)
{
    if (!Pooled()) GTEST_SKIP() << "orders take the heap's rooms in this build";
    const orderrooms::Held before = orderrooms::Count();
    std::vector<COrder*> v = MakeOrders(kOrders * 4);
    EXPECT_EQ(orderrooms::Count().taken, before.taken + v.size());
    EXPECT_GE(orderrooms::Count().blocks, v.size() / orderrooms::kRoomsPerBlock);
    std::reverse(v.begin(), v.end());
    for (COrder* o : v) delete o;
    const orderrooms::Held after = orderrooms::Count();
    EXPECT_EQ(after.taken, before.taken);
    EXPECT_LE(after.blocks, before.blocks + orderrooms::kEmptyBlocksKept);
}

TEST(OrderRooms, OrdersByValueAndInContainersStillWork)
{
    // Only a lone order made with new takes a room; copies in vectors and
    // shared orders use the heap, and all of them drop cleanly.
    std::vector<COrder> list(3);
    list[1].strProdID = "2330";
    auto shared = std::make_shared<COrder>(list[1]);
    std::unique_ptr<COrder> one(new COrder(*shared));
    EXPECT_EQ(one->strProdID, "2330");
    IZKOrder* asHost = new COrder(*one);
    asHost->Release();  // the host's interface drops it through the virtual destructor
}

}  // namespace
