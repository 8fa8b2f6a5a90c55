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

template <size_t N>
inline CString NXPGetText(const char (&field)[N])
{
    return CString(std::string_view(field, strnlen(field, N)));
}

template <size_t N>
inline void NXPSetText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    if (!text) return;
    std::string_view s(text);
    size_t n = vx::big5::SafePrefixLen(s, N - 1);
    std::memcpy(field, s.data(), n);
}
