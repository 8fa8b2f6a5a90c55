/*
 * Answers Windows file calls with POSIX ones. Paths handed in by callers go through Native first,
 * and an empty result makes the call fail before the system is asked. Facts about a file come from
 * stat and are turned into Windows attribute bits and file times by Attributes and ToFileTime. A
 * search reads its whole folder in FindFirstFileA and keeps the matches in a heap object whose
 * address is the handle; FindNextFileA walks that list and FindClose frees it.
 */
#include "win/FileApi.h"

#include "win/Big5.h"
#include "win/Path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <string_view>
#include <string>
#include <vector>

namespace {

std::string Native(LPCSTR path) { return vx::path::Normalize(path ? path : ""); }

FILETIME ToFileTime(const struct timespec& ts) {
    // 100-nanosecond units since 1601-01-01.
    constexpr uint64_t kEpochDiff = 116444736000000000ULL;
    // One second and 500 nanoseconds after the start of 1970 give the epoch difference plus
    // 10000000 plus 5; a remainder below 100 nanoseconds is dropped.
    uint64_t t = kEpochDiff + static_cast<uint64_t>(ts.tv_sec) * 10000000ULL + static_cast<uint64_t>(ts.tv_nsec) / 100;
    return FILETIME{static_cast<DWORD>(t & 0xFFFFFFFF), static_cast<DWORD>(t >> 32)};
}

DWORD Attributes(const struct stat& st, const std::string& path) {
    DWORD a = 0;
    if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
    // access asks about the rights of the user running the process, so the same file can be
    // read-only for one user and not for another.
    if (::access(path.c_str(), W_OK) != 0) a |= FILE_ATTRIBUTE_READONLY;
    std::string name = vx::path::FileName(path);
    if (!name.empty() && name[0] == '.') a |= FILE_ATTRIBUTE_HIDDEN;
    return a == 0 ? FILE_ATTRIBUTE_NORMAL : a;
}

// A null or short buffer stays untouched and the size needed, terminator included, is returned;
// after a copy it is the length without it. For "/tmp/" a buffer of 5 gives 6, a buffer of 6 is
// filled and gives 5.
DWORD CopyOut(const std::string& s, DWORD bufLen, LPSTR buf) {
    if (!buf || bufLen <= s.size()) return static_cast<DWORD>(s.size() + 1);
    std::memcpy(buf, s.c_str(), s.size() + 1);
    return static_cast<DWORD>(s.size());
}

bool CopyBytes(const std::string& from, const std::string& to, bool failIfExists) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st;
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(in);
        return false;
    }
    // O_EXCL makes the test for an existing target and its creation one step, so a file that
    // appears in between is not overwritten.
    int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0);
    int out = ::open(to.c_str(), flags, st.st_mode & 0777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        // write may take fewer bytes than it was offered, so the loop goes on from done until the
        // block is out.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok) break;
    }
    ::close(in);
    // Some write errors show up only at close, so its result counts too, and an incomplete target
    // is then removed.
    if (::close(out) != 0) ok = false;
    if (!ok) ::unlink(to.c_str());
    return ok;
}

// '*' and '?' over Big5 text, ignoring ASCII case as the Windows file system
// does; '?' takes a double-byte character whole.
bool Match(std::string_view mask, std::string_view name) {
    if (mask.empty()) return name.empty();
    if (mask[0] == '*') {
        // The rest of the mask is tried at each character start and at the end of the name:
        // "*.txt" on "a.TXT" fails at 0 and matches at 1.
        for (size_t i = 0;; i += vx::big5::CharLen(name, i)) {
            if (Match(mask.substr(1), name.substr(i))) return true;
            if (i >= name.size()) return false;
        }
    }
    if (name.empty()) return false;
    size_t mn = vx::big5::CharLen(mask, 0), nn = vx::big5::CharLen(name, 0);
    if (mask[0] == '?') return Match(mask.substr(1), name.substr(nn));
    if (mn != nn) return false;
    // A double-byte pair is compared byte for byte: its second byte may lie among the ASCII
    // letters, and folding case would make different characters equal.
    if (mn == 1 ? std::tolower(static_cast<unsigned char>(mask[0])) != std::tolower(static_cast<unsigned char>(name[0]))
                : mask.substr(0, 2) != name.substr(0, 2))
        return false;
    return Match(mask.substr(mn), name.substr(nn));
}

struct Search {
    std::vector<WIN32_FIND_DATAA> found;
    size_t next = 0;
};

}  // namespace

DWORD GetFileAttributesA(LPCSTR path) {
    std::string p = Native(path);
    struct stat st;
    if (p.empty() || ::stat(p.c_str(), &st) != 0) return INVALID_FILE_ATTRIBUTES;
    return Attributes(st, p);
}

BOOL CreateDirectoryA(LPCSTR path, void*) {
    std::string p = Native(path);
    return !p.empty() && ::mkdir(p.c_str(), 0777) == 0;
}

BOOL DeleteFileA(LPCSTR path) {
    std::string p = Native(path);
    struct stat st;
    // lstat looks at a link itself, so a link to a folder is deleted like a file while a real
    // folder is refused.
    if (p.empty() || ::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return FALSE;
    return ::unlink(p.c_str()) == 0;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
    std::string f = Native(from), t = Native(to);
    if (f.empty() || t.empty()) return FALSE;
    struct stat st;
    if (::lstat(f.c_str(), &st) != 0) return FALSE;
    // rename replaces an existing target without asking, so this test must come before it.
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && ::lstat(t.c_str(), &st) == 0) return FALSE;
    if (::rename(f.c_str(), t.c_str()) == 0) return TRUE;
    // rename cannot cross file systems. The source is removed only once the copy is whole, and a
    // folder fails here because CopyBytes refuses folders.
    if (errno == EXDEV && (flags & MOVEFILE_COPY_ALLOWED)) {
        if (!CopyBytes(f, t, false)) return FALSE;
        return ::unlink(f.c_str()) == 0;
    }
    return FALSE;
}

BOOL MoveFileA(LPCSTR from, LPCSTR to) { return MoveFileExA(from, to, MOVEFILE_COPY_ALLOWED); }

BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists) {
    std::string f = Native(from), t = Native(to);
    // Opening the target with O_TRUNC would empty the source if both were one file, so equal paths
    // are refused.
    if (f.empty() || t.empty() || f == t) return FALSE;
    return CopyBytes(f, t, failIfExists != FALSE);
}

DWORD GetTempPathA(DWORD bufLen, LPSTR buf) {
    const char* dir = std::getenv("TMPDIR");
    std::string p = vx::path::Normalize(dir && *dir ? dir : "/tmp");
    if (p.empty() || p.back() != '/') p += '/';
    return CopyOut(p, bufLen, buf);
}

DWORD GetCurrentDirectoryA(DWORD bufLen, LPSTR buf) {
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd)) return 0;
    return CopyOut(cwd, bufLen, buf);
}

BOOL PathFileExistsA(LPCSTR path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
    std::string p = Native(pattern);
    if (p.empty() || !data) return INVALID_HANDLE_VALUE;
    std::string folder = vx::path::Folder(p);
    std::string mask = vx::path::FileName(p);
    if (folder.empty() && p[0] != '/') folder = ".";
    if (mask == "*.*") mask = "*";  // Windows' "every file"
    auto* search = new Search;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (struct dirent* e = ::readdir(dir)) {
            std::string name = e->d_name;
            // cFileName has MAX_PATH bytes with the terminator, so longer names are left out.
            if (name == "." || name == ".." || name.size() >= MAX_PATH) continue;
            if (!Match(mask, name)) continue;
            std::string full = vx::path::Join(folder, name);
            struct stat st;
            if (::stat(full.c_str(), &st) != 0) continue;
            WIN32_FIND_DATAA d{};
            d.dwFileAttributes = Attributes(st, full);
            d.ftCreationTime = ToFileTime(st.st_ctim);
            d.ftLastAccessTime = ToFileTime(st.st_atim);
            d.ftLastWriteTime = ToFileTime(st.st_mtim);
            uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
            // A size of 5368709120 bytes becomes high 1 and low 1073741824.
            d.nFileSizeHigh = static_cast<DWORD>(size >> 32);
            d.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
            std::memcpy(d.cFileName, name.c_str(), name.size() + 1);
            search->found.push_back(d);
        }
        ::closedir(dir);
    }
    // Names in byte order, so a search lists the same way on every file system.
    std::sort(search->found.begin(), search->found.end(), [](const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
        return std::strcmp(a.cFileName, b.cFileName) < 0;
    });
    // The caller gets no handle to close in this case, so the list is freed here.
    if (search->found.empty()) {
        delete search;
        return INVALID_HANDLE_VALUE;
    }
    *data = search->found[0];
    search->next = 1;
    return search;
}

BOOL FindNextFileA(HANDLE h, LPWIN32_FIND_DATAA data) {
    if (!h || h == INVALID_HANDLE_VALUE || !data) return FALSE;
    auto* search = static_cast<Search*>(h);
    if (search->next >= search->found.size()) return FALSE;
    *data = search->found[search->next++];
    return TRUE;
}

BOOL FindClose(HANDLE h) {
    if (!h || h == INVALID_HANDLE_VALUE) return FALSE;
    delete static_cast<Search*>(h);
    return TRUE;
}
