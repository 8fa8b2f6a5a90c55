// Big5 text written into XML by hand-made markup (the settings files, the
// order's XML form): one escaping, so that every file the module writes is one
// its own reader loads again.
#pragma once

#include <string>
#include <string_view>

namespace vx::xml {

// The text as character data or an attribute value between either quote:
// the five markup characters as entities; tab, line feed and carriage return
// as character references (an attribute value reads literal ones back as
// blanks); and every byte that XML 1.0 or Big5 cannot carry left out: other
// control bytes, bytes that start no character, lead bytes without their
// trail, and pairs that code page 950 does not map. *dropped, when given,
// counts the bytes left out, for the caller's log.
std::string EscapeText(std::string_view big5, size_t* dropped = nullptr);

}  // namespace vx::xml
