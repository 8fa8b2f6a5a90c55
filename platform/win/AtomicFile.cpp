#include "win/AtomicFile.h"

#include "win/Path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <utility>

namespace vx {

namespace {

std::mutex g_hookMutex;
std::function<bool(std::string_view, const std::string&)> g_hook;

bool HookAllows(std::string_view step, const std::string& temp) {
    std::function<bool(std::string_view, const std::string&)> hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_hook;
    }
    return !hook || hook(step, temp);
}

bool Fail(std::string* error, std::string what, int err = 0) {
    if (error) {
        *error = std::move(what);
        if (err) {
            error->append(": ");
            error->append(std::strerror(err));
        }
    }
    return false;
}

std::string Text(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string s;
    s.reserve(a.size() + b.size() + c.size());
    s.append(a);
    s.append(b);
    s.append(c);
    return s;
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

constexpr char kTempSuffix[] = ".tmpXXXXXX";
constexpr size_t kTempRandom = 6;  // the X's mkstemp replaces

bool IsTempName(std::string_view name, std::string_view base) {
    const std::string_view tmp = ".tmp";
    if (name.size() != base.size() + tmp.size() + kTempRandom) return false;
    if (name.substr(0, base.size()) != base || name.substr(base.size(), tmp.size()) != tmp) return false;
    for (char c : name.substr(base.size() + tmp.size())) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) return false;
    }
    return true;
}

}  // namespace

int RemoveStaleTemporaries(std::string_view path) {
    std::string target = path::Normalize(path);
    if (target.empty()) return 0;
    std::string parent = path::Folder(target);
    const std::string folder = parent.empty() ? std::string(1, '.') : parent;
    const std::string base = target.substr(parent.empty() ? 0 : parent.size() + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const time_t now = std::time(nullptr);
    int removed = 0;
    while (dirent* e = ::readdir(dir)) {
        if (!IsTempName(e->d_name, base)) continue;
        const std::string file = folder + "/" + e->d_name;
        struct stat st;
        if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - st.st_mtime < 60) continue;
        if (::unlink(file.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool WriteFileAtomically(std::string_view path, std::string_view bytes, std::string* error) {
    std::string target = path::Normalize(path);
    if (target.empty() || path::IsDirectory(target)) return Fail(error, Text("not a file path: ", target));
    std::string parent = path::Folder(target);
    const std::string folder = parent.empty() ? std::string(1, '.') : parent;

    RemoveStaleTemporaries(target);
    std::string temp = Text(target, kTempSuffix);
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return Fail(error, Text("cannot create a temporary file beside ", target), errno);

    auto abandon = [&](std::string what, int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, std::move(what), err);
    };

    // The permissions of the file being replaced, else those of a plain create.
    struct stat st;
    mode_t mode;
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) return abandon(Text("cannot set the permissions of ", temp), errno);

    if (!HookAllows("write", temp)) return abandon(Text("writing ", temp, " failed"), ENOSPC);
    if (!WriteAll(fd, bytes)) return abandon(Text("writing ", temp, " failed"), errno);
    if (::fsync(fd) != 0) return abandon(Text("flushing ", temp, " failed"), errno);
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, Text("closing ", temp, " failed"), err);
    }
    if (!HookAllows("rename", temp)) {
        ::unlink(temp.c_str());
        return Fail(error, Text("interrupted before replacing ", target));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, Text("cannot replace ", target), err);
    }
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);  // best effort: the data is already in place
        ::close(dir);
    }
    return true;
}

void SetAtomicWriteHookForTest(std::function<bool(std::string_view, const std::string&)> hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
}

}  // namespace vx
