// Loaded modules and the framework's resource chain.
//
// LoadLibraryA and friends (declared in WinApi.h) work over dlopen. The resource
// chain is the list of modules whose string tables CString::LoadString searches:
// the executable first, then the framework extension modules in the order they
// joined (AfxInitExtensionModule-style registration by a library's entry), then
// any other module loaded through LoadLibraryA, then the modules the executable
// was linked with, in the loader's order. On Windows a library
// linked at load time has run its entry, and so joined the chain, before the
// program starts; here the loader calls no entry, yet such a library's table is
// still found, without its entry's side effects (a test program linked with
// libvxTrade reads the library's texts as the host does).
#pragma once

#include "win/WinApi.h"

#include <string>
#include <vector>

namespace vx {

// The module that contains the given address (a function or object of it).
HMODULE ModuleOfAddress(const void* address);
// Full path of a module ("" when unknown); the executable for NULL.
std::string ModulePath(HMODULE module);
// The folder of the library (or program) that contains the address, as the
// loader names it; "" when unknown. A library finds the data beside it so.
std::string FolderOfAddress(const void* address);

void JoinResourceChain(HMODULE module);   // idempotent
void LeaveResourceChain(HMODULE module);
std::vector<HMODULE> ResourceChain();

}  // namespace vx

// The framework's extension-module record: an extension library fills it at
// attach and ends it at detach; in between its module is in the resource chain.
struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

// Entering the chain of extension libraries (the framework owns the object).
class CDynLinkLibrary {
public:
    CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL systemLib = FALSE);
    virtual ~CDynLinkLibrary();
    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;
};
