// The one place that knows Big5 (code page 950) is a double-byte code.
//
// Lead bytes are 0x81..0xFE and trail bytes include 0x40..0x7E, which are ASCII
// letters and the backslash: every byte-wise search, cut, case fold or path split
// must step over a double-byte character whole. Conversions to and from UTF-8 and
// UTF-16 go through iconv (CP950).
#pragma once

#include "win/WinTypes.h"

#include <string>
#include <string_view>

namespace vx::big5 {

inline bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
inline bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFE); }

// Length in bytes of the character that starts at s[i] (1 or 2). A lead byte
// counts as a character of two only with a trail byte after it: a lead byte
// before a quote, '&' or the end of the text is a stray byte of its own, so
// that what follows it is still seen.
inline size_t CharLen(std::string_view s, size_t i) {
    return (IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() &&
            IsTrailByte(static_cast<unsigned char>(s[i + 1])))
               ? 2
               : 1;
}

// Whether code page 950 gives this lead and trail byte a character (many pairs
// in range are unassigned and convert to nothing).
bool IsMappedPair(unsigned char lead, unsigned char trail);
// Whether the pair's character converts back to this very pair. A few mapped
// pairs share their character with another code (A2CC and A451 are both
// U+5341), so a text that travels as characters comes back as the other code:
// only these pairs are text that keeps its bytes.
bool IsRoundTripPair(unsigned char lead, unsigned char trail);

// Longest prefix of at most maxBytes bytes that does not split a double-byte
// character.
size_t SafePrefixLen(std::string_view s, size_t maxBytes);

// Index of the first byte c (ASCII) that is not a trail byte, from pos; npos if none.
size_t Find(std::string_view s, char c, size_t pos = 0);
size_t Find(std::string_view s, std::string_view needle, size_t pos = 0);
// Index of the last such byte; npos if none.
size_t ReverseFind(std::string_view s, char c);

// ASCII-only case folding that leaves double-byte characters alone.
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);
int CompareNoCase(std::string_view a, std::string_view b);  // <0, 0, >0

// Conversions. Unconvertible input is replaced ('?' in Big5, U+FFFD in Unicode)
// rather than failing, since the text is shown or logged, never trusted.
std::string ToUtf8(std::string_view big5);
std::string FromUtf8(std::string_view utf8);
std::u16string ToUtf16(std::string_view big5);
std::string FromUtf16(std::u16string_view utf16);

}  // namespace vx::big5

// The platform's own name for the lead-byte test.
inline BOOL IsDBCSLeadByte(BYTE c) { return vx::big5::IsLeadByte(c) ? TRUE : FALSE; }
