// Resources of type "FILE" of the loaded modules: FindResource, LoadResource,
// SizeofResource, LockResource.
//
// A module's FILE resources are files under resources/files/ beside the module,
// found as its string tables are (Resources.h): the library's (libvxTrade.so)
// are the files resources/files/<id>.<ext>, any other module's (vxhost, a test
// module) are resources/files/<module name>/<id>.<ext>. <id> is the resource's
// number (MAKEINTRESOURCE) or its name; the extension is free, and when several
// files share an id the first in name order is the resource.
//
// Text files (.xml, .txt) are kept in UTF-8, as the string tables are, and are
// handed out as Big5, the module's code page, so that a layout document reads
// as it would from a Windows module; any other file is handed out byte for
// byte. A resource is read at its first LoadResource and then stays, as a
// module's resources stay mapped while it is loaded: the pointer from
// LockResource is valid for the rest of the process. FreeResource does nothing.
#pragma once

#include "win/WinTypes.h"

#include <string>

struct HRSRC__ {
    int unused;
};
using HRSRC = HRSRC__*;
#ifndef VX_HGLOBAL_DEFINED
#define VX_HGLOBAL_DEFINED
using HGLOBAL = void*;
#endif

// The resource of that name (or MAKEINTRESOURCE id) and type in the module
// (NULL: the executable); NULL when there is none. Only the type "FILE" (case
// ignored) is kept in files; every other type has no resources here.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
#define FindResource FindResourceA
// The loaded resource; NULL when the file cannot be read any more.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// Its size in bytes (0 for NULL or a resource that cannot be read).
DWORD SizeofResource(HMODULE module, HRSRC resource);
// The first byte of a loaded resource (not null-terminated); NULL for NULL.
LPVOID LockResource(HGLOBAL loaded);
// Resources stay loaded; FALSE, as Windows answers.
BOOL FreeResource(HGLOBAL loaded);

namespace vx {

// The folder a module's FILE resources are read from.
std::string ResourceFileFolder(HMODULE module);

}  // namespace vx
