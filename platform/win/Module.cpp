// Modules over dlopen: handles, paths, reference-counted loads with DllMain, and
// the framework's resource chain.
#include "win/Module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace vx {
namespace detail {
void ForgetStrings(HMODULE module);  // Resources.cpp
}

namespace {

struct Loaded {
    std::vector<void*> handles;  // one dlopen reference per LoadLibraryA
};

// Everything that changes at run time sits behind one mutex. It is recursive because the lock is
// taken again on the same thread: a DllMain runs while LoadLibraryA or FreeLibrary holds it and
// may itself load modules, and the CDynLinkLibrary constructor calls JoinResourceChain under it.
struct Registry {
    std::recursive_mutex mu;
    std::map<HMODULE, Loaded> loaded;
    // Modules in order of their first LoadLibraryA; loading one again does not move it.
    std::vector<HMODULE> loadOrder;
    std::vector<HMODULE> extensions;
    std::vector<CDynLinkLibrary*> libraries;
};

Registry& R() {
    // Allocated once and not deleted, so library entries and destructors that run while the
    // process exits still find a live registry.
    static Registry* r = new Registry;
    return *r;
}

using DllMainFn = BOOL (*)(HINSTANCE, DWORD, LPVOID);

// The dynamic section lies inside the module, so dladdr on its address yields the mapped base. The
// link map's own l_addr would not do: it is a load bias, which is 0 for an executable linked at a
// fixed address.
HMODULE BaseOfHandle(void* handle) {
    link_map* lm = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &lm) != 0 || !lm) return nullptr;
    Dl_info info{};
    if (lm->l_ld && dladdr(lm->l_ld, &info) && info.dli_fbase) return static_cast<HMODULE>(info.dli_fbase);
    return nullptr;
}

std::string ExePath() {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

std::string ExeFolder() {
    std::string p = ExePath();
    size_t cut = p.rfind('/');
    return cut == std::string::npos ? std::string(".") : p.substr(0, cut);
}

std::string Basename(const std::string& p) {
    size_t cut = p.find_last_of("/\\");
    return cut == std::string::npos ? p : p.substr(cut + 1);
}

// Only s is folded to lower case, so the suffix must be passed in lower case already.
bool EndsWithNoCase(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

// The names a module may be known by here: "Name.dll" is "libName.so".
std::vector<std::string> Candidates(const std::string& name) {
    // The name as given comes first, so an exact file wins over a translated one. "Foo.dll" gives
    // Foo.dll, libFoo.so, Foo.so; "Foo" gives Foo, libFoo.so, Foo.so; a name with another dot,
    // such as "libFoo.so", is tried only as it stands.
    std::vector<std::string> c{name};
    if (EndsWithNoCase(name, ".dll")) {
        std::string stem = name.substr(0, name.size() - 4);
        c.push_back("lib" + stem + ".so");
        c.push_back(stem + ".so");
    } else if (name.find('.') == std::string::npos) {
        c.push_back("lib" + name + ".so");
        c.push_back(name + ".so");
    }
    return c;
}

bool SameNameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A loaded object's module handle: the base its first loadable segment maps at.
HMODULE BaseOfObject(const dl_phdr_info* info) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type != PT_LOAD) continue;
        Dl_info di{};
        // The lookup through dladdr gives the same base as BaseOfHandle, so handles found by
        // walking the loaded objects compare equal to the registry's keys.
        void* addr = reinterpret_cast<void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
        return dladdr(addr, &di) && di.dli_fbase ? static_cast<HMODULE>(di.dli_fbase) : nullptr;
    }
    return nullptr;
}

struct FindByName {
    std::vector<std::string> names;
    HMODULE found = nullptr;
};

// A non-zero return ends the walk at the first match. Objects the loader lists without a name, as
// it does the main program, are skipped, so the executable is not found this way.
int FindByNameCb(dl_phdr_info* info, size_t, void* data) {
    auto* f = static_cast<FindByName*>(data);
    if (!info->dlpi_name || !*info->dlpi_name) return 0;
    std::string base = Basename(info->dlpi_name);
    for (auto& n : f->names) {
        if (SameNameNoCase(base, n) || n == info->dlpi_name) {
            f->found = BaseOfObject(info);
            return f->found ? 1 : 0;
        }
    }
    return 0;
}

// A module's own DllMain, not one a dependency exports.
DllMainFn OwnDllMain(void* handle, HMODULE base) {
    void* sym = dlsym(handle, "DllMain");
    if (!sym) return nullptr;
    Dl_info di{};
    // dlsym on a handle also searches the module's dependencies. Without the base check, a library
    // with no entry of its own would run a dependency's DllMain and pass it the wrong module.
    if (!dladdr(sym, &di) || di.dli_fbase != base) return nullptr;
    return reinterpret_cast<DllMainFn>(sym);
}

// RTLD_NOLOAD yields a handle only for a module that is already mapped, but it still adds a
// reference, so the caller must dlclose the result. The executable is opened through a null name,
// since dlopen does not accept a program's path as a library.
void* OpenExisting(HMODULE module) {
    std::string path = ModulePath(module);
    if (path.empty()) return nullptr;
    return dlopen(module == GetModuleHandleA(nullptr) ? nullptr : path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
}

int CollectBaseCb(dl_phdr_info* info, size_t, void* data) {
    if (HMODULE base = BaseOfObject(info)) static_cast<std::vector<HMODULE>*>(data)->push_back(base);
    return 0;
}

// The modules mapped when the program started (the executable and what it was
// linked with); they stay until the process ends.
const std::vector<HMODULE>& LinkedModules() {
    // The list is fixed by the first call. If that call came after a LoadLibraryA, the loaded
    // module would be counted as linked and stay in the resource chain after FreeLibrary;
    // g_linkedTaken forces the call early.
    static const std::vector<HMODULE>* linked = [] {
        auto* bases = new std::vector<HMODULE>;
        dl_iterate_phdr(&CollectBaseCb, bases);
        return bases;
    }();
    return *linked;
}
// Taken while the program loads, before anything is opened at run time.
const bool g_linkedTaken = (LinkedModules(), true);

}  // namespace

HMODULE ModuleOfAddress(const void* address) {
    Dl_info info{};
    if (!address || !dladdr(address, &info)) return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

std::string FolderOfAddress(const void* address) {
    Dl_info info{};
    if (!address || !dladdr(address, &info) || !info.dli_fname) return {};
    const std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string ModulePath(HMODULE module) {
    if (!module || module == GetModuleHandleA(nullptr)) return ExePath();
    Dl_info info{};
    // Only a module's base is accepted as a handle; an address further inside the module gives an
    // empty path.
    if (!dladdr(module, &info) || info.dli_fbase != module || !info.dli_fname) return {};
    char buf[PATH_MAX];
    if (realpath(info.dli_fname, buf)) return buf;
    return info.dli_fname;
}

void JoinResourceChain(HMODULE module) {
    if (!module) return;
    Registry& r = R();
    std::lock_guard<std::recursive_mutex> lock(r.mu);
    if (std::find(r.extensions.begin(), r.extensions.end(), module) == r.extensions.end())
        r.extensions.push_back(module);
}

void LeaveResourceChain(HMODULE module) {
    Registry& r = R();
    std::lock_guard<std::recursive_mutex> lock(r.mu);
    r.extensions.erase(std::remove(r.extensions.begin(), r.extensions.end(), module), r.extensions.end());
}

// The first place a module earns is the one it keeps. With extensions {A}, load order {B, A} and
// linked modules {exe, C}, the chain is exe, A, B, C. The result is a copy, so the caller walks it
// without holding the lock.
std::vector<HMODULE> ResourceChain() {
    Registry& r = R();
    std::lock_guard<std::recursive_mutex> lock(r.mu);
    std::vector<HMODULE> chain{GetModuleHandleA(nullptr)};
    for (HMODULE m : r.extensions)
        if (std::find(chain.begin(), chain.end(), m) == chain.end()) chain.push_back(m);
    for (HMODULE m : r.loadOrder)
        if (std::find(chain.begin(), chain.end(), m) == chain.end()) chain.push_back(m);
    for (HMODULE m : LinkedModules())
        if (std::find(chain.begin(), chain.end(), m) == chain.end()) chain.push_back(m);
    return chain;
}

}  // namespace vx

using namespace vx;

// The handle carries no reference, so it must not be paired with FreeLibrary. The executable's
// base is worked out once and kept.
HMODULE GetModuleHandleA(LPCSTR name) {
    if (!name) {
        static HMODULE exe = [] {
            void* self = dlopen(nullptr, RTLD_LAZY);
            HMODULE base = self ? BaseOfHandle(self) : nullptr;
            return base;
        }();
        return exe;
    }
    FindByName f{Candidates(Basename(name))};
    if (std::strchr(name, '/')) f.names.push_back(name);
    dl_iterate_phdr(&FindByNameCb, &f);
    return f.found;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buf, DWORD size) {
    if (!buf || size == 0) return 0;
    std::string p = ModulePath(module);
    if (p.empty()) {
        buf[0] = '\0';
        return 0;
    }
    // One byte is kept for the terminator. A 10-character path with size 10 stores 9 characters
    // and returns 10; with size 11 it stores all 10 and also returns 10.
    DWORD n = static_cast<DWORD>(std::min<size_t>(p.size(), size - 1));
    std::memcpy(buf, p.data(), n);
    buf[n] = '\0';
    return p.size() >= size ? size : n;  // a cut path reports the buffer size
}

HMODULE LoadLibraryA(LPCSTR path) {
    if (!path || !*path) return nullptr;
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    std::vector<std::string> tries;
    size_t cut = p.rfind('/');
    // A bare "Foo.dll" is tried as Foo.dll, libFoo.so and Foo.so beside the executable, then by
    // the system's search under its given name. "plug\Foo.dll" is tried under those three names in
    // plug only.
    std::string folder = cut == std::string::npos ? ExeFolder() : p.substr(0, cut);
    for (auto& c : Candidates(cut == std::string::npos ? p : p.substr(cut + 1))) tries.push_back(folder + "/" + c);
    if (cut == std::string::npos) tries.push_back(p);  // then the system's search
    void* handle = nullptr;
    for (auto& t : tries)
        if ((handle = dlopen(t.c_str(), RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
    if (!handle) return nullptr;
    HMODULE base = BaseOfHandle(handle);
    if (!base) {
        dlclose(handle);
        return nullptr;
    }
    Registry& r = R();
    std::unique_lock<std::recursive_mutex> lock(r.mu);
    Loaded& entry = r.loaded[base];
    entry.handles.push_back(handle);
    // Only the first reference runs the entry and takes a place in the load order; later loads
    // just store another handle.
    if (entry.handles.size() == 1) {
        r.loadOrder.push_back(base);
        if (DllMainFn main = OwnDllMain(handle, base)) {
            // An entry that returns FALSE refuses the load. It is told to detach, the registry and
            // string records are dropped, and dlclose comes last because it may unmap the code
            // that the earlier steps rely on. The reference named entry is dead after the erase.
            if (!main(base, DLL_PROCESS_ATTACH, nullptr)) {
                main(base, DLL_PROCESS_DETACH, nullptr);
                r.loaded.erase(base);
                r.loadOrder.erase(std::remove(r.loadOrder.begin(), r.loadOrder.end(), base), r.loadOrder.end());
                detail::ForgetStrings(base);
                dlclose(handle);
                return nullptr;
            }
        }
    }
    return base;
}

BOOL FreeLibrary(HMODULE module) {
    Registry& r = R();
    std::unique_lock<std::recursive_mutex> lock(r.mu);
    auto it = r.loaded.find(module);
    // Modules not opened through LoadLibraryA, such as the executable and its linked libraries,
    // have no entry here and give FALSE.
    if (it == r.loaded.end() || it->second.handles.empty()) return FALSE;
    // Copied out first, because erasing the entry below destroys the vector that holds it.
    void* handle = it->second.handles.back();
    if (it->second.handles.size() == 1) {
        // The entry must run before dlclose, while its code is still mapped.
        if (DllMainFn main = OwnDllMain(handle, module)) main(module, DLL_PROCESS_DETACH, nullptr);
        r.loaded.erase(module);
        r.loadOrder.erase(std::remove(r.loadOrder.begin(), r.loadOrder.end(), module), r.loadOrder.end());
        detail::ForgetStrings(module);
    } else {
        it->second.handles.pop_back();
    }
    dlclose(handle);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    // On Windows a value below 0x10000 is an ordinal, not a pointer, so it must not be read as
    // text.
    if (!name || reinterpret_cast<uintptr_t>(name) < 0x10000) return nullptr;  // no ordinals
    if (!module) module = GetModuleHandleA(nullptr);
    void* handle = nullptr;
    bool temporary = false;
    {
        Registry& r = R();
        std::lock_guard<std::recursive_mutex> lock(r.mu);
        auto it = r.loaded.find(module);
        if (it != r.loaded.end() && !it->second.handles.empty()) handle = it->second.handles.front();
    }
    if (!handle) {
        // A module without a registry entry gets a reference just for this lookup, dropped again
        // below; a handle owned by the registry must not be closed here.
        handle = OpenExisting(module);
        temporary = handle != nullptr;
    }
    if (!handle) return nullptr;
    void* sym = dlsym(handle, name);
    if (temporary) dlclose(handle);
    return reinterpret_cast<FARPROC>(sym);
}

// ---- the framework's extension modules ---------------------------------------------------

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
    if (!module) return FALSE;
    state.hModule = module;
    state.hResource = module;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
    Registry& r = R();
    // The matching objects are gathered first because each destructor removes itself from
    // r.libraries, which would break a loop running over that list.
    std::vector<CDynLinkLibrary*> mine;
    {
        std::lock_guard<std::recursive_mutex> lock(r.mu);
        for (auto* lib : r.libraries)
            if (lib->m_hModule == state.hModule) mine.push_back(lib);
    }
    // Objects still registered are deleted here, so they must have been created with new.
    for (auto* lib : mine) delete lib;
    LeaveResourceChain(state.hModule);
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL systemLib)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(systemLib) {
    Registry& r = R();
    std::lock_guard<std::recursive_mutex> lock(r.mu);
    r.libraries.push_back(this);
    JoinResourceChain(m_hResource);
}

// This removes only the registration; the module stays in the resource chain until
// AfxTermExtensionModule takes it out.
CDynLinkLibrary::~CDynLinkLibrary() {
    Registry& r = R();
    std::lock_guard<std::recursive_mutex> lock(r.mu);
    r.libraries.erase(std::remove(r.libraries.begin(), r.libraries.end(), this), r.libraries.end());
}
