#include "msxml/XmlFile.h"

#include "win/AtomicFile.h"
#include "win/Path.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace vx::xml {

std::string NativePath(const CString& path) { return vx::path::Normalize(path.view()); }

bool ReadWholeFile(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFileAtomically(const CString& path, std::string_view bytes) {
    return vx::WriteFileAtomically(NativePath(path), bytes);
}

}  // namespace vx::xml
