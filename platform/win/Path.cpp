/*
 * Every operation first normalises its input, so the splitting code has only '/' to look for, and
 * the file-system calls receive the same form. Splits search through the Big5 helpers rather than
 * byte by byte. The functions build on each other: an extension comes from the file name, and
 * folder creation climbs through Folder.
 */
#include "win/Path.h"

#include "win/Big5.h"

#include <sys/stat.h>

#include <cerrno>

namespace vx::path {

namespace {
bool IsSep(char c) { return c == '\\' || c == '/'; }

// Index of the last separator of a normalised path (npos when none).
size_t LastSep(std::string_view p) { return big5::ReverseFind(p, '/'); }
}  // namespace

std::string Normalize(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (size_t i = 0; i < path.size();) {
        // Only a one-byte character can be a separator; a double-byte one is copied whole, even
        // when its second byte is 0x5C. For example, a\\b/ becomes a/b.
        size_t n = big5::CharLen(path, i);
        if (n == 1 && IsSep(path[i])) {
            // '/' is never a trail byte, so a '/' at the end is a separator.
            if (out.empty() || out.back() != '/') out += '/';
        } else {
            out.append(path.substr(i, n));
        }
        i += n;
    }
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

std::string Join(std::string_view folder, std::string_view name) {
    if (folder.empty()) return Normalize(name);
    if (name.empty()) return Normalize(folder);
    std::string f = Normalize(folder);
    if (f != "/") f += '/';
    // The second pass folds a separator at the start of name: "a" and "/x" give "a/x", not an
    // absolute path.
    return Normalize(f + std::string(name));
}

std::string Folder(std::string_view path) {
    std::string p = Normalize(path);
    size_t i = LastSep(p);
    if (i == std::string::npos) return std::string();
    if (i == 0) return "/";
    return p.substr(0, i);
}

std::string FileName(std::string_view path) {
    std::string p = Normalize(path);
    size_t i = LastSep(p);
    return i == std::string::npos ? p : p.substr(i + 1);
}

std::string Extension(std::string_view path) {
    std::string name = FileName(path);
    size_t dot = big5::ReverseFind(name, '.');
    // A leading dot belongs to the name: ".cfg" has no extension, while "a.tar.gz" gives ".gz".
    if (dot == std::string::npos || dot == 0) return std::string();
    return name.substr(dot);
}

bool Exists(std::string_view path) {
    struct stat st;
    return ::stat(Normalize(path).c_str(), &st) == 0;
}

bool IsDirectory(std::string_view path) {
    struct stat st;
    return ::stat(Normalize(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolders(std::string_view path) {
    std::string p = Normalize(path);
    if (p.empty()) return false;
    if (IsDirectory(p)) return true;
    std::string parent = Folder(p);
    // The recursion ends at an existing folder or at a relative path's first part, whose Folder is
    // empty.
    if (!parent.empty() && parent != p && !CreateFolders(parent)) return false;
    if (::mkdir(p.c_str(), 0777) == 0) return true;
    // Something else may have created the folder since the check above; that counts as success,
    // but a plain file of that name does not.
    return errno == EEXIST && IsDirectory(p);
}

}  // namespace vx::path
