// vx::SmallText: the bytes of a CString, with a terminator always after them.
//
// Texts of up to 19 bytes live inside the object; std::string keeps only 15.
// The module's cache keys, codes and order numbers are mostly 16 to 19 bytes
// ("0-2330.TW-A00001"), and a query answer makes thousands of them at once:
// each would otherwise take a room of the heap. The object is 24 bytes, a
// std::string's 32 less the second word of room: an order record holds some
// forty texts, and a cache of ten thousand orders is read and written whole,
// so each text's size counts against the processor's caches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vx {

class SmallText {
public:
    static constexpr size_t kInline = 19;

    SmallText() noexcept { Reset(); }
    SmallText(const char* s, size_t n) { Init(s, n); }
    SmallText(size_t n, char c);
    explicit SmallText(std::string_view v) { Init(v.data(), v.size()); }
    SmallText(const SmallText& o) { Init(o.data(), o.size()); }
    SmallText(SmallText&& o) noexcept { Steal(o); }
    SmallText& operator=(const SmallText& o)
    {
        if (this != &o) assign(o.data(), o.size());
        return *this;
    }
    SmallText& operator=(SmallText&& o) noexcept
    {
        if (this != &o) {
            Free();
            Steal(o);
        }
        return *this;
    }
    ~SmallText() { Free(); }

    size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    size_t capacity() const noexcept { return m_onHeap ? HeapCap() : kInline; }
    char* data() noexcept { return m_onHeap ? Heap() : m_local; }
    const char* data() const noexcept { return m_onHeap ? Heap() : m_local; }
    const char* c_str() const noexcept { return data(); }
    char& operator[](size_t i) noexcept { return data()[i]; }
    char operator[](size_t i) const noexcept { return data()[i]; }
    std::string_view view() const noexcept { return {data(), m_size}; }
    operator std::string_view() const noexcept { return view(); }
    // A part, as a view (the count clamped to the text, as std::string's).
    std::string_view substr(size_t pos, size_t n = std::string_view::npos) const { return view().substr(pos, n); }
    SmallText& operator=(std::string_view v) { return assign(v.data(), v.size()); }

    void clear() noexcept
    {
        m_size = 0;
        data()[0] = '\0';
    }
    // Room for at least n bytes and the terminator.
    void reserve(size_t n);
    void resize(size_t n, char c = '\0');
    // The bytes may lie in this text itself.
    SmallText& assign(const char* s, size_t n)
    {
        char* d = data();
        const auto at = reinterpret_cast<uintptr_t>(d);
        const auto from = reinterpret_cast<uintptr_t>(s);
        if (n > capacity() || (from <= at + capacity() && from + n >= at)) return AssignGrownOrOverlapping(s, n);
        CopyBytes(d, s, n);
        m_size = static_cast<uint32_t>(n);
        d[n] = '\0';
        return *this;
    }
    SmallText& assign(size_t n, char c);
    // The first len bytes of a record's fixed field of N bytes. Inside the
    // text the field is moved in whole words, as far as the field reaches:
    // the bytes after len are the field's own, and the terminator follows len.
    template <size_t N>
    SmallText& assign_field(const char (&f)[N], size_t len)
    {
        if (len > N) len = N;
        if (!m_onHeap) {
            if constexpr (N >= 16) {
                if (len < 16) return PutWords<16>(f, len);
            }
            if constexpr (N >= kInline + 1) {
                if (len <= kInline) return PutWords<kInline + 1>(f, len);
            }
        }
        return assign(f, len);
    }
    SmallText& append(const char* s, size_t n)
    {
        if (n > capacity() - m_size) return AppendGrown(s, n);
        const size_t len = m_size + n;
        char* d = data();
        CopyBytes(d + m_size, s, n);
        m_size = static_cast<uint32_t>(len);
        d[len] = '\0';
        return *this;
    }
    SmallText& append(size_t n, char c);
    void push_back(char c)
    {
        if (m_size < capacity()) {
            char* d = data();
            d[m_size++] = c;
            d[m_size] = '\0';
        } else {
            append(1, c);
        }
    }
    void insert(size_t pos, const char* s, size_t n);
    void erase(size_t pos, size_t n);

    // n bytes from s to d, which do not overlap. Most of the module's texts are
    // short: up to 16 bytes are moved in place, in two loads that overlap,
    // neither reaching outside the n bytes.
#pragma GCC diagnostic push
    // Inlined where s is a short literal, the branches for longer texts look
    // to the compiler like reads past it, though n never reaches them there.
#pragma GCC diagnostic ignored "-Wstringop-overread"
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    static void CopyBytes(char* d, const char* s, size_t n) noexcept
    {
        if (n >= 8 && n <= 16) {
            uint64_t a, b;
            std::memcpy(&a, s, 8);
            std::memcpy(&b, s + n - 8, 8);
            std::memcpy(d, &a, 8);
            std::memcpy(d + n - 8, &b, 8);
        } else if (n >= 4 && n < 8) {
            uint32_t a, b;
            std::memcpy(&a, s, 4);
            std::memcpy(&b, s + n - 4, 4);
            std::memcpy(d, &a, 4);
            std::memcpy(d + n - 4, &b, 4);
        } else if (n < 4) {
            for (size_t i = 0; i < n; ++i) d[i] = s[i];
        } else {
            std::memcpy(d, s, n);
        }
    }
#pragma GCC diagnostic pop

private:
    // The size, the heap mark and the bytes where a heap text keeps its
    // capacity and address, at once: one store, where a record of forty texts
    // makes forty of these.
    void Reset() noexcept { std::memset(static_cast<void*>(this), 0, 16); }
    void Init(const char* s, size_t n)
    {
        Reset();
        append(s, n);
    }
    SmallText& AssignGrownOrOverlapping(const char* s, size_t n);
    template <size_t W>
    SmallText& PutWords(const char* f, size_t len) noexcept
    {
        static_assert(W <= sizeof m_local);
        std::memcpy(m_local, f, W);
        m_local[len] = '\0';
        m_size = static_cast<uint32_t>(len);
        return *this;
    }
    void Steal(SmallText& o) noexcept
    {
        std::memcpy(static_cast<void*>(this), &o, sizeof *this);
        o.Reset();
    }
    void Free() noexcept;
    SmallText& AppendGrown(const char* s, size_t n);
    // A heap buffer for at least n bytes and the terminator, its capacity in cap.
    char* Allocate(size_t n, uint32_t& cap) const;
    // Takes p over as the buffer, giving back the old one.
    void Adopt(char* p, uint32_t cap) noexcept;
    // A buffer of at least n bytes and the terminator, holding the first
    // `keep` bytes of this text.
    void Regrow(size_t n, size_t keep);

    // On the heap, the room holds the buffer's capacity (terminator not
    // counted) in its first four bytes and the buffer's address in the next
    // eight, read and written whole as the room is only bytes.
    char* Heap() const noexcept
    {
        char* p;
        std::memcpy(&p, m_local + 4, sizeof p);
        return p;
    }
    uint32_t HeapCap() const noexcept
    {
        uint32_t c;
        std::memcpy(&c, m_local, sizeof c);
        return c;
    }

    uint32_t m_size : 31;
    uint32_t m_onHeap : 1;
    char m_local[kInline + 1];
};
static_assert(sizeof(SmallText) == 24);

}  // namespace vx
