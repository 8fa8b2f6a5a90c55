/*
 * Walks the format once, copying plain text and taking each % conversion apart into flags, width,
 * precision, length and letter. The argument is read with the size its length has on Windows, and
 * a small format for that one value is rebuilt and given to snprintf through Append. Strings are
 * cut and padded here instead, so that the 0 flag works on them. The arguments must match the
 * format in number and size, since va_arg cannot check them.
 */
#include "win/Format.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace vx {

namespace {

enum class Len { None, HH, H, L, LL, Z, BigL };

template <typename T>
void Append(std::string& out, const std::string& unit, T value) {
    char buf[512];
    // snprintf returns the full length even when the buffer is too short, so a result of 512
    // characters or more is printed again into a string of the right size.
    int n = std::snprintf(buf, sizeof buf, unit.c_str(), value);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof buf) {
        out.append(buf, static_cast<size_t>(n));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), unit.c_str(), value);
    out.append(big.data(), static_cast<size_t>(n));
}

}  // namespace

std::string FormatV(const char* fmt, va_list ap) {
    std::string out;
    va_list args;
    // The arguments are read from a copy, so the caller's list stays where it was.
    va_copy(args, ap);
    const char* p = fmt;
    while (*p) {
        if (*p != '%') {
            const char* q = std::strchr(p, '%');
            size_t n = q ? static_cast<size_t>(q - p) : std::strlen(p);
            out.append(p, n);
            p += n;
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out.push_back('%');
            ++p;
            continue;
        }
        std::string flags;
        while (*p && std::strchr("-+ #0", *p)) flags.push_back(*p++);
        int width = -1;
        if (*p == '*') {
            width = va_arg(args, int);
            // A negative width from '*' means left-aligned: -5 becomes the flag '-' and width 5.
            if (width < 0) {
                flags.push_back('-');
                width = -width;
            }
            ++p;
        } else if (*p >= '0' && *p <= '9') {
            width = 0;
            while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
        }
        int precision = -1;
        if (*p == '.') {
            ++p;
            precision = 0;
            if (*p == '*') {
                // A negative precision from '*' counts as none, because later code heeds it only
                // from 0 up.
                precision = va_arg(args, int);
                ++p;
            } else {
                while (*p >= '0' && *p <= '9') precision = precision * 10 + (*p++ - '0');
            }
        }
        Len len = Len::None;
        // Longer prefixes are tested before shorter ones; otherwise "ll" would be taken as "l" and
        // the second letter as the conversion.
        if (p[0] == 'h' && p[1] == 'h') { len = Len::HH; p += 2; }
        else if (*p == 'h') { len = Len::H; ++p; }
        else if (p[0] == 'l' && p[1] == 'l') { len = Len::LL; p += 2; }
        else if (*p == 'l') { len = Len::L; ++p; }
        else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') { len = Len::LL; p += 3; }
        else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') { len = Len::L; p += 3; }
        else if (*p == 'I' || *p == 'z' || *p == 't') { len = Len::Z; ++p; }
        else if (*p == 'L') { len = Len::BigL; ++p; }
        else if (*p == 'j') { len = Len::LL; ++p; }
        char conv = *p;
        if (!conv) {
            // The format ended inside a conversion, so its text from the '%' on is copied as it
            // stands.
            out.append(start);
            break;
        }
        ++p;

        std::string unit = "%" + flags;
        if (width >= 0) unit += std::to_string(width);
        if (precision >= 0) unit += "." + std::to_string(precision);

        switch (conv) {
            case 'd': case 'i': {
                long long v;
                if (len == Len::LL) v = va_arg(args, long long);
                else if (len == Len::Z) v = va_arg(args, intptr_t);
                else v = va_arg(args, int);
                // The value is cut to its named size before it is widened for printing: 70000 with
                // "%hd" prints 4464.
                if (len == Len::H) v = static_cast<short>(v);
                if (len == Len::HH) v = static_cast<signed char>(v);
                if (len == Len::L || len == Len::None) v = static_cast<int32_t>(v);
                Append(out, unit + "lld", v);
                break;
            }
            case 'u': case 'x': case 'X': case 'o': {
                unsigned long long v;
                if (len == Len::LL) v = va_arg(args, unsigned long long);
                else if (len == Len::Z) v = va_arg(args, uintptr_t);
                else v = va_arg(args, unsigned int);
                if (len == Len::H) v = static_cast<unsigned short>(v);
                if (len == Len::HH) v = static_cast<unsigned char>(v);
                // Without this cut a -1 printed with "%x" could show sixteen f digits; cut to 32
                // bits it gives ffffffff.
                if (len == Len::L || len == Len::None) v = static_cast<uint32_t>(v);
                Append(out, unit + "ll" + conv, v);
                break;
            }
            case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A': {
                if (len == Len::BigL) Append(out, unit + "L" + conv, va_arg(args, long double));
                else Append(out, unit + conv, va_arg(args, double));
                break;
            }
            case 'c': {
                char c = static_cast<char>(va_arg(args, int));
                Append(out, unit + "c", c);
                break;
            }
            case 'p':
                Append(out, unit + "p", va_arg(args, void*));
                break;
            case 's': {
                const char* s = va_arg(args, const char*);
                if (!s) s = "(null)";
                // With a precision at most that many bytes are looked at, so "%.3s" also works on
                // text that has no terminator after its third byte.
                std::string text = precision >= 0 ? std::string(s, strnlen(s, static_cast<size_t>(precision))) : s;
                bool left = flags.find('-') != std::string::npos;
                bool zero = flags.find('0') != std::string::npos;
                if (width > 0 && text.size() < static_cast<size_t>(width)) {
                    // Zeros go in front only: "%-4s" and "%-04s" of "5" both pad with blanks on
                    // the right.
                    std::string pad(static_cast<size_t>(width) - text.size(), (zero && !left) ? '0' : ' ');
                    text = left ? text + pad : pad + text;
                }
                out += text;
                break;
            }
            case 'n':
                (void)va_arg(args, int*);  // never written: a format is no place for side effects
                break;
            default:
                // An unknown letter is copied with its whole conversion and takes no argument.
                out.append(start, static_cast<size_t>(p - start));
                break;
        }
    }
    va_end(args);
    return out;
}

std::string Format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = FormatV(fmt, ap);
    va_end(ap);
    return s;
}

}  // namespace vx
