#include "win/SmallText.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace vx {

namespace {
// The size has 31 bits: the last marks a text on the heap.
constexpr size_t kMax = (size_t{1} << 31) - 2;

void CheckLength(size_t n)
{
    if (n > kMax) throw std::length_error("text too long");
}
}  // namespace

SmallText::SmallText(size_t n, char c)
{
    Reset();
    append(n, c);
}

void SmallText::Free() noexcept
{
    if (m_onHeap) ::operator delete(Heap());
}

char* SmallText::Allocate(size_t n, uint32_t& cap) const
{
    CheckLength(n);
    // Doubling keeps a text built byte by byte linear in its length.
    const size_t c = std::min(std::max(n, 2 * capacity()), kMax);
    cap = static_cast<uint32_t>(c);
    return static_cast<char*>(::operator new(c + 1));
}

void SmallText::Adopt(char* p, uint32_t cap) noexcept
{
    Free();
    std::memcpy(m_local, &cap, sizeof cap);
    std::memcpy(m_local + 4, &p, sizeof p);
    m_onHeap = 1;
}

void SmallText::Regrow(size_t n, size_t keep)
{
    uint32_t cap;
    char* p = Allocate(n, cap);
    std::memcpy(p, data(), keep);
    p[keep] = '\0';
    Adopt(p, cap);
}

void SmallText::reserve(size_t n)
{
    if (n > capacity()) Regrow(n, m_size);
}

void SmallText::resize(size_t n, char c)
{
    if (n > m_size) {
        append(n - m_size, c);
        return;
    }
    m_size = static_cast<uint32_t>(n);
    data()[n] = '\0';
}

SmallText& SmallText::AssignGrownOrOverlapping(const char* s, size_t n)
{
    if (n <= capacity()) {
        std::memmove(data(), s, n);  // s may be a part of this text
    } else {
        uint32_t cap;
        char* p = Allocate(n, cap);
        std::memcpy(p, s, n);  // before the old buffer, which s may be in, goes
        Adopt(p, cap);
    }
    m_size = static_cast<uint32_t>(n);
    data()[n] = '\0';
    return *this;
}

SmallText& SmallText::assign(size_t n, char c)
{
    clear();
    return append(n, c);
}

SmallText& SmallText::AppendGrown(const char* s, size_t n)
{
    CheckLength(n);
    const size_t len = m_size + n;
    uint32_t cap;
    char* p = Allocate(len, cap);
    std::memcpy(p, data(), m_size);
    std::memcpy(p + m_size, s, n);  // s may be in the old buffer, still whole here
    Adopt(p, cap);
    m_size = static_cast<uint32_t>(len);
    p[len] = '\0';
    return *this;
}

SmallText& SmallText::append(size_t n, char c)
{
    if (n == 0) return *this;
    if (n > kMax) CheckLength(n);
    const size_t len = m_size + n;
    reserve(len);
    std::memset(data() + m_size, c, n);
    m_size = static_cast<uint32_t>(len);
    data()[len] = '\0';
    return *this;
}

void SmallText::insert(size_t pos, const char* s, size_t n)
{
    if (n == 0) return;
    pos = std::min(pos, static_cast<size_t>(m_size));
    const auto own = reinterpret_cast<uintptr_t>(data());
    const auto from = reinterpret_cast<uintptr_t>(s);
    if (from >= own && from <= own + m_size) {
        // A part of this text: copied first, as the move below shifts it.
        const SmallText part(s, n);
        insert(pos, part.data(), n);
        return;
    }
    const size_t len = m_size + n;
    reserve(len);
    char* d = data();
    std::memmove(d + pos + n, d + pos, m_size - pos + 1);
    std::memcpy(d + pos, s, n);
    m_size = static_cast<uint32_t>(len);
}

void SmallText::erase(size_t pos, size_t n)
{
    if (pos >= m_size) return;
    n = std::min(n, static_cast<size_t>(m_size) - pos);
    char* d = data();
    std::memmove(d + pos, d + pos + n, m_size - pos - n + 1);
    m_size -= static_cast<uint32_t>(n);
}

}  // namespace vx
