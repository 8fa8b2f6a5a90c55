// Small helpers of the simulated proxy: fixed-width text fields and UTF-16.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vx::nxsim {

// Writes text into a zero-filled field of width bytes, cut so that the last
// byte stays zero and no double-byte character is split.
void CopyField(char* dst, size_t width, std::string_view text);
// The text of a field, up to its terminator or its width.
std::string FieldText(const char* src, size_t width);
std::u16string Utf8ToUtf16(std::string_view utf8);

}  // namespace vx::nxsim
