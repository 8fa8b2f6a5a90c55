/*
 * Escapes Big5 text for hand-made XML, and reads a one-element, attributes-only document without a
 * full parser. EscapeText goes through its input one character at a time, and its output is still
 * Big5 bytes, not UTF-8. ReadFlatElement moves a single index forward through the text, classing
 * bytes by a table built at compile time, and answers -1 at the first thing outside its narrow
 * form. A value holding any reference EscapeText writes, such as &amp;, is therefore left to the
 * full parser.
 */
#include "msxml/XmlText.h"

#include "win/Big5.h"


namespace vx::xml {

namespace {

// Both hex digits are written even for a small byte, so the digits after 10FE are the low byte of
// the code: 0x1B gives &#x10FE1B;, which is kByteCharBase + 0x1B.
void AppendByteRef(std::string& out, unsigned char c) {
    static const char kHex[] = "0123456789ABCDEF";
    out += "&#x10FE";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
    out += ';';
}

}  // namespace

std::string EscapeText(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const bool pair = big5::CharLen(s, i) == 2;
            const unsigned char trail = pair ? static_cast<unsigned char>(s[i + 1]) : 0;
            if (pair && big5::IsRoundTripPair(c, trail)) {
                out.append(s, i, 2);
                i += 2;
                continue;
            }
            if (pair && big5::IsMappedPair(c, trail)) {
                // A pair whose character reads back as another code goes as
                // its two bytes.
                AppendByteRef(out, c);
                // The pair F9 FD becomes &#x10FEF9;&#x10FEFD;, so it cannot come back as A2 A3.
                AppendByteRef(out, trail);
                i += 2;
                continue;
            }
            // A lead byte whose pair is unmapped goes alone; the byte after it
            // is read again as what it is.
            AppendByteRef(out, c);
            // Only one byte is consumed, so a markup character right after a stray lead byte still
            // gets its own escape on the next round.
            ++i;
            continue;
        }
        ++i;
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default:
            if (c < 0x20) AppendByteRef(out, c);
            else out += static_cast<char>(c);
        }
    }
    return out;
}

namespace {

// Character classes of the quick read, one table look-up a byte.
enum : unsigned char { kNameStart = 1, kNameChar = 2, kBlank = 4, kPlainValue = 8 };

constexpr unsigned char ClassOf(unsigned c) {
    unsigned char k = 0;
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letter || c == '_' || c == ':') k |= kNameStart | kNameChar;
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') k |= kNameChar;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') k |= kBlank;
    // '>' and both quotes count as plain here; the value loop stops at its own closing quote
    // before it asks for the class.
    if (c >= 0x20 && c < 0x80 && c != '<' && c != '&') k |= kPlainValue;
    return k;
}

struct Classes {
    unsigned char of[256];
    constexpr Classes() : of() {
        for (unsigned c = 0; c < 256; ++c) of[c] = ClassOf(c);
    }
};
constexpr Classes kClasses;

inline bool Is(char c, unsigned char what) { return kClasses.of[static_cast<unsigned char>(c)] & what; }

}  // namespace

// The views put into out point into s, so s must outlive them. On -1 the first entries of out may
// already be overwritten.
int ReadFlatElement(std::string_view s, std::string_view name, FlatAttribute (&out)[kFlatAttributes]) {
    size_t i = 0;
    const size_t n = s.size();
    auto blanks = [&] {
        size_t from = i;
        while (i < n && Is(s[i], kBlank)) ++i;
        return i > from;
    };
    auto readName = [&](std::string_view& got) {
        if (i >= n || !Is(s[i], kNameStart)) return false;
        size_t from = i++;
        while (i < n && Is(s[i], kNameChar)) ++i;
        got = s.substr(from, i - from);
        return true;
    };
    blanks();
    std::string_view tag;
    if (i >= n || s[i++] != '<' || !readName(tag) || tag != name) return -1;
    size_t count = 0;
    for (;;) {
        // Attributes need a blank before them: a="1"b="2" fails at b, while blanks before '/' or
        // '>' are optional.
        const bool spaced = blanks();
        if (i < n && s[i] == '/') {
            if (i + 1 >= n || s[i + 1] != '>') return -1;
            i += 2;
            break;
        }
        if (i < n && s[i] == '>') {
            ++i;
            // The closing tag must follow at once. <A></A> passes, but <A> </A> has a text child
            // and goes to the full parser.
            if (s.substr(i, 2) != "</") return -1;
            i += 2;
            std::string_view close;
            if (!readName(close) || close != tag) return -1;
            blanks();
            if (i >= n || s[i++] != '>') return -1;
            break;
        }
        std::string_view attr;
        if (!spaced || count == kFlatAttributes || !readName(attr)) return -1;
        blanks();
        if (i >= n || s[i++] != '=') return -1;
        blanks();
        if (i >= n || (s[i] != '"' && s[i] != '\'')) return -1;
        const char quote = s[i++];
        const size_t from = i;
        for (; i < n && s[i] != quote; ++i)
            if (!Is(s[i], kPlainValue)) return -1;
        if (i >= n) return -1;
        for (size_t k = 0; k < count; ++k)
            if (out[k].name == attr) return -1;  // a parser refuses the document
        out[count++] = {attr, s.substr(from, i - from)};
        ++i;
    }
    blanks();
    // Anything but blanks after the element, even a comment, makes the answer -1.
    if (i != n) return -1;
    return static_cast<int>(count);
}

}  // namespace vx::xml
