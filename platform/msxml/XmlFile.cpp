#include "msxml/XmlFile.h"

#include "win/AtomicFile.h"
#include "win/Path.h"

#include <sys/stat.h>

#include <cstdio>

namespace vx::xml {

std::string NativePath(const CString& path) { return vx::path::Normalize(path.view()); }

bool ReadWholeFile(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Read in blocks, sized first by what stat said: the file may have grown
    // since, and is still not read past the bound.
    out.reserve(static_cast<size_t>(st.st_size));
    char block[65536];
    bool ok = true;
    for (size_t got; (got = std::fread(block, 1, sizeof block, f)) > 0;) {
        if (out.size() + got > maxBytes) {
            ok = false;
            break;
        }
        out.append(block, got);
    }
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool WriteFileAtomically(const CString& path, std::string_view bytes) {
    return vx::WriteFileAtomically(NativePath(path), bytes);
}

}  // namespace vx::xml
