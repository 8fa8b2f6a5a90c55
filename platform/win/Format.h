// printf-style formatting with the Windows C library's rules, in one place.
//
// - Integer lengths follow the Windows data model: "l" is 32-bit (LONG, DWORD),
//   "ll" and "I64" are 64-bit, "h" is 16-bit, "hh" 8-bit, "z"/"I" pointer-sized.
// - The 0 flag pads strings with zeros ("%04s" of "5" is "0005"), which glibc
//   does not do (it pads with blanks).
// - "%lf" is a double, as everywhere.
// Everything else is handed to the C library one conversion at a time.
#pragma once

#include <cstdarg>
#include <string>

namespace vx {

std::string FormatV(const char* fmt, va_list args);
std::string Format(const char* fmt, ...);

}  // namespace vx
