// Rooms for orders, made a block at a time.
//
// A query answer drops a whole cache of orders and makes as many again at
// once. From the general heap each of these large objects costs a search of
// its free lists; here it is a bit taken from a block. A new order takes the
// first free room of a block, so the orders of an answer lie in memory in the
// order of its rows whatever order the previous ones were dropped in. A block
// goes back to the heap once all its rooms are free, except the last few, so
// memory follows the number of orders alive.
#pragma once

#include <cstddef>

namespace orderrooms {

// A room for an object of `size` bytes; nullptr when size is not the order's
// size, or under the address sanitizer, which then checks every order's room
// itself: the object then takes the heap's room.
void* Take(std::size_t size);
// Gives back a room that Take gave for `size` bytes; false, and nothing done,
// when Take would have given none for that size (the room is the heap's).
bool Give(void* room, std::size_t size) noexcept;

// What the rooms hold now, for tests and leak checks.
struct Held {
    std::size_t blocks = 0;  // blocks taken from the heap and not yet given back
    std::size_t taken = 0;   // rooms in use
};
Held Count();

// Rooms per block, and how many empty blocks are kept for the next answer.
inline constexpr int kRoomsPerBlock = 32;
inline constexpr int kEmptyBlocksKept = 2;

}  // namespace orderrooms
