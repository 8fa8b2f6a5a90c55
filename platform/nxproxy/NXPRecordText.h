// What every fixed-layout record of the proxy shares: the compile-time offset
// check, the 24-byte time stamp some records carry, and the two text rules.
// A text field is a zero-terminated Big5 array of fixed width. Reading one
// stops at its width even when the sender left it unterminated, so a full
// field never runs into the fields after it. Writing one keeps at most the
// width less one byte, drops a double-byte character the cut would split, and
// zeroes the rest of the field.
#pragma once

#include "win/Big5.h"
#include "win/String.h"
#include "win/WinTypes.h"

#include <cstddef>
#include <cstring>
#include <string_view>

#define NXP_AT(T, field, off) static_assert(offsetof(T, field) == (off), #T "." #field)

#pragma pack(push, 1)
// A moment as records carry it: the time value (seconds since 1970 UTC, -1
// none), its milliseconds and the local calendar time as a FILETIME.
struct NXP_TIMESTAMP {
    int64_t tTime;
    int32_t nMillisecond;
    int32_t nPad;
    FILETIME ftLocal;
};
#pragma pack(pop)
static_assert(sizeof(NXP_TIMESTAMP) == 24);

// The field's text in place, for a comparison that keeps no copy.
template <size_t N>
inline std::string_view NXPTextView(const char (&field)[N])
{
    return std::string_view(field, strnlen(field, N));
}

template <size_t N>
inline CString NXPGetText(const char (&field)[N])
{
    return CString(NXPTextView(field));
}

template <size_t N>
inline void NXPSetText(char (&field)[N], std::string_view s)
{
    std::memset(field, 0, N);
    size_t n = vx::big5::SafePrefixLen(s, N - 1);
    std::memcpy(field, s.data(), n);
}

template <size_t N>
inline void NXPSetText(char (&field)[N], const char* text)
{
    if (!text) text = "";
    NXPSetText(field, std::string_view(text));
}

// One record's text field into another's, under both rules: no copy between.
template <size_t N, size_t M>
inline void NXPCopyText(char (&to)[N], const char (&from)[M])
{
    NXPSetText(to, NXPTextView(from));
}
