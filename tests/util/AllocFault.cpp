#include "AllocFault.h"

#include <cstdlib>
#include <new>

namespace {
long g_countdown = 0;  // the test thread only

void* Allocate(std::size_t size)
{
    if (g_countdown > 0 && --g_countdown == 0) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace utiltest {
void FailAllocation(long n) { g_countdown = n; }
bool AllocationFailurePending() { return g_countdown > 0; }
bool AllocationFaultsWork()
{
    FailAllocation(1);
    bool thrown = false;
    try {
        ::operator delete(::operator new(1));  // a direct call is never elided
    } catch (const std::bad_alloc&) {
        thrown = true;
    }
    FailAllocation(0);
    return thrown;
}
}  // namespace utiltest

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The nothrow forms must come from here too: the library makes its managers
// with them, and a sanitizer's own nothrow new would not pair with our delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
