// FILE resources of the loaded modules, kept as files beside the module.
#include "win/ResourceFiles.h"
#include "win/Resources.h"

#include "win/Big5.h"
#include "win/Module.h"
#include "win/WinApi.h"

#include <dirent.h>
#include <strings.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
#endif

namespace {

// One resource file; its address is the resource handle and the loaded handle.
struct Entry {
    std::string path;
    bool text = false;
    bool loaded = false;
    bool readable = false;
    std::string bytes;
};

struct Registry {
    std::mutex mu;
    std::map<std::string, std::unique_ptr<Entry>> byPath;
};

Registry& R()
{
    static Registry* r = new Registry;  // lives as long as the pointers it hands out
    return *r;
}

// The module whose resources are the top-level files, as with the string tables.

bool IsTextFile(const std::string& file)
{
    size_t dot = file.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = file.substr(dot + 1);
    return strcasecmp(ext.c_str(), "xml") == 0 || strcasecmp(ext.c_str(), "txt") == 0;
}

// The first file of the folder, in name order, named "<name>.<extension>".
std::string FindFile(const std::string& folder, const std::string& name)
{
    std::vector<std::string> hits;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > name.size() + 1 && n.compare(0, name.size(), name) == 0 && n[name.size()] == '.')
                hits.push_back(n);
        }
        closedir(d);
    }
    if (hits.empty()) return {};
    std::sort(hits.begin(), hits.end());
    return folder + "/" + hits.front();
}

// Reads the file once; text files become Big5.
bool Load(Entry& e)
{
    if (e.loaded) return e.readable;
    e.loaded = true;
    std::ifstream in(e.path, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    if (e.text) {
        if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
        bytes = vx::big5::FromUtf8(bytes);
    }
    e.bytes = std::move(bytes);
    e.readable = true;
    return true;
}

}  // namespace

namespace vx {

std::string ResourceFileFolder(HMODULE module)
{
    return ModuleResourceFolder(module, "files");
}

}  // namespace vx

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type)
{
    if (!name || !type || IS_INTRESOURCE(type) || strcasecmp(type, "FILE") != 0) return nullptr;
    std::string key = IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<ULONG_PTR>(name)) : std::string(name);
    // A name is a file name in the module's folder, never a path.
    if (key.empty() || key.find_first_of("/\\") != std::string::npos || key.find("..") != std::string::npos)
        return nullptr;
    std::string folder = vx::ResourceFileFolder(module);
    if (folder.empty()) return nullptr;
    std::string path = FindFile(folder, key);
    if (path.empty()) return nullptr;
    Registry& r = R();
    std::lock_guard<std::mutex> lock(r.mu);
    std::unique_ptr<Entry>& e = r.byPath[path];
    if (!e) {
        e = std::make_unique<Entry>();
        e->path = path;
        e->text = IsTextFile(path);
    }
    return reinterpret_cast<HRSRC>(e.get());
}

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    if (!resource) return nullptr;
    Entry* e = reinterpret_cast<Entry*>(resource);
    std::lock_guard<std::mutex> lock(R().mu);
    return Load(*e) ? static_cast<HGLOBAL>(e) : nullptr;
}

DWORD SizeofResource(HMODULE, HRSRC resource)
{
    if (!resource) return 0;
    Entry* e = reinterpret_cast<Entry*>(resource);
    std::lock_guard<std::mutex> lock(R().mu);
    return Load(*e) ? static_cast<DWORD>(e->bytes.size()) : 0;
}

LPVOID LockResource(HGLOBAL loaded)
{
    if (!loaded) return nullptr;
    return static_cast<Entry*>(loaded)->bytes.data();
}

BOOL FreeResource(HGLOBAL) { return FALSE; }
