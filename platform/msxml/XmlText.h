// Big5 text written into XML by hand-made markup (the settings files, the
// order's XML form): one escaping, so that every file the module writes is one
// its own reader loads again.
#pragma once

#include <string>
#include <string_view>

namespace vx::xml {

// A byte that XML or Big5 cannot carry (a control byte, a byte that starts no
// character, a lead byte without its trail, a pair code page 950 does not map,
// a pair whose character converts back to another pair, such as F9FD to A2A3)
// travels through the layer as the private-use character kByteCharBase plus
// the byte: written as a character reference, read back as the byte. So every
// Big5 text the module writes into XML reads back byte for byte; as a name
// such a character is no XML name, and a document holding one there does not load.
constexpr unsigned kByteCharBase = 0x10FE00;

// The text as character data or an attribute value between either quote:
// the five markup characters as entities; tab, line feed and carriage return
// as character references (an attribute value reads literal ones back as
// blanks); every byte that XML 1.0 or Big5 cannot carry as the reference of
// its byte character.
std::string EscapeText(std::string_view big5);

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
