/*
 * Both directions collect their result byte by byte in a std::string and hand it over through
 * NewCopy, so the caller's buffer is allocated only once the text is complete. No state is kept
 * between calls.
 */
#include "vxutil/UrlEncoder.h"

#include <cstring>
#include <string>

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

char* NewCopy(const std::string& s) {
    char* out = new char[s.size() + 1];
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

}  // namespace

char* CUrlEncoder::Encode(LPCSTR text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        // Without this cast a byte such as 0xA4 could be negative and index before kHex; as
        // unsigned it gives kHex[10] and kHex[4], "%A4".
        unsigned char c = static_cast<unsigned char>(*p);
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return NewCopy(out);
}

char* CUrlEncoder::Decode(LPCSTR text) {
    std::string in(text ? text : "");
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '+') {
            out += ' ';
        } else if (in[i] == '%' && i + 2 < in.size() && HexValue(in[i + 1]) >= 0 && HexValue(in[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(in[i + 1]) * 16 + HexValue(in[i + 2]));
            // Together with the loop's ++i this passes both digits, so decoded output is not
            // decoded again: "%2541" gives "%41".
            i += 2;
        } else {
            out += in[i];
        }
    }
    return NewCopy(out);
}
