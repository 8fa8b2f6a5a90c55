// A reader for the compact attribute-only XML that the data service hands out
// (<Ext Type=".." V1=".."/>, <Result><Data><Item V1=".." .../></Data></Result>):
// every element of a name, in document order, with its attributes decoded.
// Bounded and forgiving: malformed input gives fewer elements, never a fault.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vx::ridavuv {

using AttrMap = std::map<std::string, std::string>;
std::vector<AttrMap> ScanElements(std::string_view xml, std::string_view element);

}  // namespace vx::ridavuv
