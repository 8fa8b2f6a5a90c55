// String tables of the loaded modules.
//
// Tables are UTF-8 text files in resources/strings/ beside the module. The
// library's (libvxTrade.so) are the files resources/strings/*.txt, one per
// area of the module; any other module's, named by its file name without "lib" and ".so"
// (vxhost, a test module), are the files resources/strings/<name>/*.txt. One
// entry a line:
//     50580<TAB>text
// with \n, \t, \r and \\ as escapes; blank lines and lines starting with # are
// skipped; files are read in name order and a later line for an id wins. A
// module's table is read once and kept as Big5. Language 1028 (traditional
// Chinese) only.
#pragma once

#include "win/WinApi.h"

#include <string>
#include <vector>

namespace vx {

// The Big5 text of an id in a module's table (NULL: the executable); null when
// the id is missing.
const std::string* FindModuleString(HMODULE module, UINT id);
// Adds or replaces an entry of a module's table at run time (tests, patches).
void SetModuleString(HMODULE module, UINT id, std::string big5);
// The files a module's table is read from, in reading order.
std::vector<std::string> StringTableFiles(HMODULE module);
// A module's folder of resources of one kind ("strings", "files") beside it:
// resources/<kind> for the trading module itself, resources/<kind>/<name> for
// any other module (NULL: the executable). Empty when the module is unknown.
std::string ModuleResourceFolder(HMODULE module, const char* kind);

}  // namespace vx
