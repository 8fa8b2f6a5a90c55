#include "order/OrderRooms.h"

#include "order/Order.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>

namespace orderrooms {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOn = false;
#else
constexpr bool kOn = true;
#endif

struct Block;
// Each room starts with its block, so that a room given back finds it.
struct alignas(16) RoomHead {
    Block* block;
    uint32_t index;
};
constexpr std::size_t kRoomSize = (sizeof(RoomHead) + sizeof(COrder) + 15) / 16 * 16;
static_assert(alignof(COrder) <= 16);

static_assert(kRoomsPerBlock == 32, "a block's free rooms are one 32-bit mask");
constexpr uint32_t kAllFree = 0xFFFFFFFFu;

struct Block {
    uint32_t freeRooms = kAllFree;  // bit i: room i is free
    bool listed = false;            // in the list of blocks with a free room
    Block* prev = nullptr;
    Block* next = nullptr;
    alignas(16) unsigned char rooms[kRoomsPerBlock][kRoomSize];
};

// Orders are made on the thread that reads answers, so the lock is all but
// never contended: a flag that spins is a few instructions where a mutex takes
// two calls per order.
class SpinLock {
public:
    void lock() noexcept
    {
        while (m_flag.test_and_set(std::memory_order_acquire)) {
            while (m_flag.test(std::memory_order_relaxed)) std::this_thread::yield();
        }
    }
    void unlock() noexcept { m_flag.clear(std::memory_order_release); }

private:
    std::atomic_flag m_flag;
};

struct Rooms {
    SpinLock lock;
    Block* open = nullptr;  // the blocks with a free room; a new order takes the first
    std::size_t blocks = 0;
    std::size_t empty = 0;
    std::size_t taken = 0;

    void Link(Block* b)
    {
        b->prev = nullptr;
        b->next = open;
        if (open) open->prev = b;
        open = b;
        b->listed = true;
    }
    void Unlink(Block* b)
    {
        if (b->prev) b->prev->next = b->next;
        else open = b->next;
        if (b->next) b->next->prev = b->prev;
        b->prev = b->next = nullptr;
        b->listed = false;
    }
};

// Never destroyed: orders that other statics hold may be dropped after it.
Rooms& State()
{
    static Rooms* rooms = new Rooms;
    return *rooms;
}

}  // namespace

void* Take(std::size_t size)
{
    if (!kOn || size != sizeof(COrder)) return nullptr;
    Rooms& r = State();
    std::lock_guard<SpinLock> hold(r.lock);
    Block* b = r.open;
    if (!b) {
        b = new Block;
        r.Link(b);
        ++r.blocks;
        ++r.empty;
    }
    if (b->freeRooms == kAllFree) --r.empty;
    const int i = std::countr_zero(b->freeRooms);
    b->freeRooms &= ~(1u << i);
    if (b->freeRooms == 0) r.Unlink(b);
    ++r.taken;
    auto* head = ::new (b->rooms[i]) RoomHead{b, static_cast<uint32_t>(i)};
    return head + 1;
}

bool Give(void* room, std::size_t size) noexcept
{
    if (!kOn || size != sizeof(COrder)) return false;
    if (!room) return true;
    const RoomHead* head = static_cast<RoomHead*>(room) - 1;
    Block* b = head->block;
    Rooms& r = State();
    std::lock_guard<SpinLock> hold(r.lock);
    // The block just given a room back takes the next order, while it is warm.
    if (b->listed) r.Unlink(b);
    r.Link(b);
    b->freeRooms |= 1u << head->index;
    --r.taken;
    if (b->freeRooms == kAllFree && ++r.empty > static_cast<std::size_t>(kEmptyBlocksKept)) {
        r.Unlink(b);
        delete b;
        --r.blocks;
        --r.empty;
    }
    return true;
}

Held Count()
{
    Rooms& r = State();
    std::lock_guard<SpinLock> hold(r.lock);
    return {r.blocks, r.taken};
}

}  // namespace orderrooms
