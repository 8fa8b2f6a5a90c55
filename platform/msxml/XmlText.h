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

// A quick read of the simplest documents, one element that holds attributes
// only (`<Ext Type="9" V1="2027"/>`), which the data service hands out by
// the thousand: the number of attributes, put into `out` in document order,
// when the text is exactly such an element named `name` in plain ASCII with
// no references, tabs or line ends in its values, and so reads as any XML
// parser reads it; -1 for anything else (more attributes than `out` holds
// included), which the caller then reads with the full parser.
struct FlatAttribute {
    std::string_view name, value;
};
constexpr size_t kFlatAttributes = 16;
int ReadFlatElement(std::string_view text, std::string_view name, FlatAttribute (&out)[kFlatAttributes]);

}  // namespace vx::xml
