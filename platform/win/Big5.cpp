#include "win/Big5.h"

#include <iconv.h>

#include <bitset>
#include <cerrno>
#include <cstring>
#include <vector>

namespace vx::big5 {

size_t SafePrefixLen(std::string_view s, size_t maxBytes) {
    if (s.size() <= maxBytes) return s.size();  // nothing is cut, so nothing is split
    size_t i = 0;
    while (i < s.size()) {
        size_t n = CharLen(s, i);
        if (i + n > maxBytes) break;
        i += n;
    }
    return i;
}

size_t Find(std::string_view s, char c, size_t pos) {
    for (size_t i = pos; i < s.size(); i += CharLen(s, i)) {
        if (s[i] == c) return i;
    }
    return std::string_view::npos;
}

size_t Find(std::string_view s, std::string_view needle, size_t pos) {
    if (needle.empty()) return pos <= s.size() ? pos : std::string_view::npos;
    for (size_t i = pos; i < s.size(); i += CharLen(s, i)) {
        if (s.compare(i, needle.size(), needle) == 0) return i;
    }
    return std::string_view::npos;
}

size_t ReverseFind(std::string_view s, char c) {
    size_t found = std::string_view::npos;
    for (size_t i = 0; i < s.size(); i += CharLen(s, i)) {
        if (s[i] == c) found = i;
    }
    return found;
}

namespace {
template <typename F>
std::string MapAscii(std::string_view s, F f) {
    std::string out(s);
    for (size_t i = 0; i < out.size();) {
        size_t n = CharLen(out, i);
        if (n == 1) out[i] = f(out[i]);
        i += n;
    }
    return out;
}
char Up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char Low(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// One conversion descriptor per direction and thread, opened on first use and
// kept: opening one costs far more than a short conversion. Each thread has its
// own, since a descriptor carries shift state and PostMessage callers may
// convert from other threads.
class Converters {
public:
    ~Converters() {
        for (auto& e : m_open) iconv_close(e.cd);
    }
    iconv_t Get(const char* to, const char* from) {
        for (auto& e : m_open)
            if (std::strcmp(e.to, to) == 0 && std::strcmp(e.from, from) == 0) {
                iconv(e.cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
                return e.cd;
            }
        iconv_t cd = iconv_open(to, from);
        if (cd != reinterpret_cast<iconv_t>(-1)) m_open.push_back({to, from, cd});
        return cd;
    }

private:
    struct Entry {
        const char* to;  // names of the code pages: string literals
        const char* from;
        iconv_t cd;
    };
    std::vector<Entry> m_open;
};

// iconv with replacement of bad input.
std::string Convert(const char* to, const char* from, const char* in, size_t inLen, const char* replacement,
                    size_t replLen, size_t inStep) {
    thread_local Converters converters;
    iconv_t cd = converters.Get(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in, inLen);
    std::string out;
    out.resize(inLen * 4 + 16);
    char* src = const_cast<char*>(in);
    size_t srcLeft = inLen;
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            size_t used = static_cast<size_t>(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
            continue;
        }
        // EILSEQ or EINVAL: replace one unit and go on.
        if (dstLeft < replLen) {
            size_t used = static_cast<size_t>(dst - out.data());
            out.resize(out.size() * 2 + replLen);
            dst = out.data() + used;
            dstLeft = out.size() - used;
        }
        std::memcpy(dst, replacement, replLen);
        dst += replLen;
        dstLeft -= replLen;
        size_t skip = srcLeft < inStep ? srcLeft : inStep;
        src += skip;
        srcLeft -= skip;
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
}
}  // namespace

namespace {

// Every pair asked about once, converted together on first use: whether it
// has a character, and whether that character converts back to it.
struct PairTable {
    std::bitset<0x8000> mapped, roundTrip;

    static size_t Index(unsigned lead, unsigned trail) { return ((lead - 0x80) << 8) | trail; }

    PairTable() {
        iconv_t to = iconv_open("UTF-8", "CP950");
        if (to == reinterpret_cast<iconv_t>(-1)) return;
        iconv_t back = iconv_open("CP950", "UTF-8");
        for (unsigned l = 0x81; l <= 0xFE; ++l)
            for (unsigned t = 0x40; t <= 0xFE; ++t) {
                if (!IsTrailByte(static_cast<unsigned char>(t))) continue;
                char in[2] = {static_cast<char>(l), static_cast<char>(t)};
                char out[8];
                char* src = in;
                char* dst = out;
                size_t srcLeft = 2, dstLeft = sizeof out;
                iconv(to, nullptr, nullptr, nullptr, nullptr);
                if (iconv(to, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0) continue;
                mapped.set(Index(l, t));
                if (back == reinterpret_cast<iconv_t>(-1)) continue;
                char again[8];
                char* from = out;
                size_t fromLeft = static_cast<size_t>(dst - out);
                char* into = again;
                size_t intoLeft = sizeof again;
                iconv(back, nullptr, nullptr, nullptr, nullptr);
                if (iconv(back, &from, &fromLeft, &into, &intoLeft) != static_cast<size_t>(-1) && fromLeft == 0 &&
                    into - again == 2 && again[0] == in[0] && again[1] == in[1])
                    roundTrip.set(Index(l, t));
            }
        if (back != reinterpret_cast<iconv_t>(-1)) iconv_close(back);
        iconv_close(to);
    }
};

const PairTable& Pairs() {
    static const PairTable table;
    return table;
}

}  // namespace

bool IsMappedPair(unsigned char lead, unsigned char trail) {
    if (!IsLeadByte(lead) || !IsTrailByte(trail)) return false;
    return Pairs().mapped.test(PairTable::Index(lead, trail));
}

bool IsRoundTripPair(unsigned char lead, unsigned char trail) {
    if (!IsLeadByte(lead) || !IsTrailByte(trail)) return false;
    return Pairs().roundTrip.test(PairTable::Index(lead, trail));
}

std::string ToUpper(std::string_view s) { return MapAscii(s, Up); }
std::string ToLower(std::string_view s) { return MapAscii(s, Low); }

namespace {
// The bytes of a text lowered as ToLower lowers them, one at a time, and 0
// past its end: comparing two of these is strcmp of the lowered copies
// without making them (it runs for every TSID and account looked up).
class LoweredBytes {
public:
    explicit LoweredBytes(std::string_view s) : s_(s) {}
    unsigned char Next() {
        if (i_ >= s_.size()) return 0;
        const unsigned char c = static_cast<unsigned char>(s_[i_]);
        if (trail_) {
            trail_ = false;
        } else if (CharLen(s_, i_) == 2) {
            trail_ = true;  // a double-byte character: both bytes as they are
        } else {
            ++i_;
            return static_cast<unsigned char>(Low(static_cast<char>(c)));
        }
        ++i_;
        return c;
    }

private:
    std::string_view s_;
    size_t i_ = 0;
    bool trail_ = false;
};
}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
    LoweredBytes la(a), lb(b);
    for (;;) {
        const unsigned char x = la.Next(), y = lb.Next();
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

std::string ToUtf8(std::string_view big5) {
    return Convert("UTF-8", "CP950", big5.data(), big5.size(), "\xEF\xBF\xBD", 3, 1);
}

std::string FromUtf8(std::string_view utf8) {
    return Convert("CP950", "UTF-8", utf8.data(), utf8.size(), "?", 1, 1);
}

std::u16string ToUtf16(std::string_view big5) {
    std::string bytes = Convert("UTF-16LE", "CP950", big5.data(), big5.size(), "\xFD\xFF", 2, 1);
    std::u16string out(bytes.size() / 2, u'\0');
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

std::string FromUtf16(std::u16string_view utf16) {
    return Convert("CP950", "UTF-16LE", reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2, "?", 1, 2);
}

}  // namespace vx::big5
