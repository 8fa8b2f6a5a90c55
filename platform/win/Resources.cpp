// String tables of the loaded modules, LoadStringA and CString::LoadString.
#include "win/Resources.h"

#include "win/Big5.h"
#include "win/Module.h"
#include "win/String.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

namespace vx {
namespace {

using Table = std::map<UINT, std::string>;

// The mutex guards the tables of all modules. Map nodes do not move, so adding strings leaves
// pointers to existing ones valid.
struct Tables {
    std::mutex mu;
    std::map<HMODULE, Table> byModule;
};

Tables& T() {
    // Never deleted, so strings stay usable while other static objects are destroyed at exit.
    static Tables* t = new Tables;
    return *t;
}

std::string Unescape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash that ends the text has nothing to escape and stays as it is.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        switch (c) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        // An unknown escape keeps both characters: \q stays \q.
        default: out += '\\', out += c; break;
        }
    }
    return out;
}

void ReadFile(const std::string& path, Table& table) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) continue;
        char* end = nullptr;
        unsigned long id = std::strtoul(line.c_str(), &end, 10);
        // The digits must run right up to the tab, so a line starting "12x" is skipped, as is a
        // number too large for UINT.
        if (end != line.c_str() + tab || id > 0xFFFFFFFFul) continue;
        // Escapes are resolved while the text is still UTF-8, because a Big5 trail byte can equal
        // a backslash. A repeated id replaces the earlier string.
        table[static_cast<UINT>(id)] = big5::FromUtf8(Unescape(line.substr(tab + 1)));
    }
}

Table ReadTable(HMODULE module) {
    Table table;
    for (auto& f : StringTableFiles(module)) ReadFile(f, table);
    return table;
}

std::vector<std::string> TextFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".txt") == 0) files.push_back(folder + "/" + n);
        }
        closedir(d);
    }
    // readdir has no fixed order; sorting settles which file wins when two define the same id.
    std::sort(files.begin(), files.end());
    return files;
}

// The module whose tables are the top-level files.
constexpr const char* kLibraryName = "vxTrade";

// The caller must hold the mutex. Files are read at a module's first use, and a module without any
// keeps an empty table, so it is not searched again.
Table& TableOf(HMODULE module) {
    Tables& t = T();
    auto it = t.byModule.find(module);
    if (it == t.byModule.end()) it = t.byModule.emplace(module, ReadTable(module)).first;
    return it->second;
}

// Null becomes the executable's own handle, so both ways of naming it share one table.
HMODULE Resolve(HMODULE module) { return module ? module : GetModuleHandleA(nullptr); }

}  // namespace

namespace detail {
// Pointers from FindModuleString into this module's table die here; a later lookup reads the files
// again.
void ForgetStrings(HMODULE module) {
    std::lock_guard<std::mutex> lock(T().mu);
    T().byModule.erase(module);
}
}  // namespace detail

std::string ModuleResourceFolder(HMODULE module, const char* kind) {
    std::string path = ModulePath(Resolve(module));
    if (path.empty()) return {};
    size_t cut = path.rfind('/');
    std::string folder = cut == std::string::npos ? "." : path.substr(0, cut);
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    // For kind "strings", /app/libvxTrade.so gives /app/resources/strings, and /app/vxhost gives
    // /app/resources/strings/vxhost.
    if (name.rfind("lib", 0) == 0) name = name.substr(3);
    size_t so = name.find(".so");
    if (so != std::string::npos) name = name.substr(0, so);
    std::string base = folder + "/resources/" + kind;
    return name == kLibraryName ? base : base + "/" + name;
}

std::vector<std::string> StringTableFiles(HMODULE module) {
    std::string folder = ModuleResourceFolder(module, "strings");
    if (folder.empty()) return {};
    return TextFilesIn(folder);
}

// The pointer is used after the lock is released, so it must not be kept across ForgetStrings or a
// SetModuleString for the same id.
const std::string* FindModuleString(HMODULE module, UINT id) {
    std::lock_guard<std::mutex> lock(T().mu);
    Table& table = TableOf(Resolve(module));
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

void SetModuleString(HMODULE module, UINT id, std::string big5) {
    std::lock_guard<std::mutex> lock(T().mu);
    // TableOf loads the files first, so a later read cannot overwrite the string set here.
    TableOf(Resolve(module))[id] = std::move(big5);
}

}  // namespace vx

int LoadStringA(HINSTANCE module, UINT id, LPSTR buf, int max) {
    if (!buf || max <= 0) return 0;
    buf[0] = '\0';
    const std::string* s = vx::FindModuleString(module, id);
    if (!s) return 0;
    // One byte is held back for the terminator, which the returned length does not count.
    size_t n = vx::big5::SafePrefixLen(*s, static_cast<size_t>(max - 1));
    std::memcpy(buf, s->data(), n);
    buf[n] = '\0';
    return static_cast<int>(n);
}

BOOL CString::LoadString(UINT id) {
    // The first module in the chain that has the id wins; if none has it, the string is left
    // empty, not with its old text.
    for (HMODULE m : vx::ResourceChain()) {
        if (const std::string* s = vx::FindModuleString(m, id)) {
            *this = *s;
            return TRUE;
        }
    }
    Empty();
    return FALSE;
}
