/*
 * Replaces a file by filling a temporary one beside it, flushing it and renaming it over the
 * target. WriteFileAtomically first clears leftovers through RemoveStaleTemporaries, whose
 * IsTempName has to accept the names built for mkstemp, so the two must change together. A failure
 * after the temporary exists removes it again and returns through Fail, which hands the reason to
 * the caller. The test hook is shared between threads under g_hookMutex.
 */
#include "win/AtomicFile.h"

#include "win/Path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <limits>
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
        // The hook is copied and then called outside the lock, so it may itself call
        // SetAtomicWriteHookForTest without a deadlock.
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
            // A write that takes nothing sets no errno, so one is supplied for the caller's
            // message.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        // A write may take only part of the bytes; the next round goes on from there.
        done += static_cast<size_t>(n);
    }
    return true;
}

// A temporary file is "<file>.tmp<writer's process id>-XXXXXX"; earlier
// writers left "<file>.tmpXXXXXX", without the process.
constexpr char kTempMark[] = ".tmp";
constexpr char kTempRandomPart[] = "XXXXXX";
constexpr size_t kTempRandom = 6;  // the X's mkstemp replaces
constexpr time_t kStaleSeconds = 60;  // a write in progress is never that slow

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether name is a temporary of base; *writer is its writer's process id, 0
// when the name carries none.
bool IsTempName(std::string_view name, std::string_view base, pid_t* writer) {
    const std::string_view tmp = kTempMark;
    *writer = 0;
    // This length test keeps every substr below within the name.
    if (name.size() < base.size() + tmp.size() + kTempRandom) return false;
    if (name.substr(0, base.size()) != base || name.substr(base.size(), tmp.size()) != tmp) return false;
    std::string_view rest = name.substr(base.size() + tmp.size());
    for (char c : rest.substr(rest.size() - kTempRandom))
        if (!IsAlnum(c)) return false;
    if (rest.size() == kTempRandom) return true;
    // "<pid>-" before the random part.
    const std::string_view pid = rest.substr(0, rest.size() - kTempRandom);
    // One to ten digits and the dash, as in "4711-"; the bound also keeps v from overflowing.
    if (pid.size() < 2 || pid.size() > 11 || pid.back() != '-') return false;
    long long v = 0;
    for (char c : pid.substr(0, pid.size() - 1)) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Zero is refused because kill would take it as the caller's whole process group, and because
    // 0 means no writer here.
    if (v <= 0 || v > std::numeric_limits<pid_t>::max()) return false;
    *writer = static_cast<pid_t>(v);
    return true;
}

// Whether a process of that id runs (one we may not signal runs too).
bool IsRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

int RemoveStaleTemporaries(std::string_view path) {
    std::string target = path::Normalize(path);
    if (target.empty()) return 0;
    std::string parent = path::Folder(target);
    const std::string folder = parent.empty() ? std::string(1, '.') : parent;
    // The + 1 skips the separator: with the folder "data", "data/a.ini" leaves "a.ini".
    const std::string base = target.substr(parent.empty() ? 0 : parent.size() + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const time_t now = std::time(nullptr);
    int removed = 0;
    while (dirent* e = ::readdir(dir)) {
        pid_t writer = 0;
        if (!IsTempName(e->d_name, base, &writer)) continue;
        const std::string file = folder + "/" + e->d_name;
        struct stat st;
        // lstat does not follow links, so a symbolic link with such a name is left alone.
        if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // The temporary of a writer that is gone goes at once; one whose writer
        // may still be writing (or that names none) after a minute.
        const bool orphan = writer > 0 && writer != ::getpid() && !IsRunning(writer);
        // This process's own temporaries are not orphans, since another thread may be writing one,
        // so they go by age: 59 seconds stays, 60 goes.
        if (!orphan && now - st.st_mtime < kStaleSeconds) continue;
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
    std::string temp = target + kTempMark + std::to_string(::getpid()) + "-" + kTempRandomPart;
    // mkstemp replaces the X's in place, so temp holds the real name from here on.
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
        // The mask can be read only by setting it, hence the restore on the next line. A mask of
        // 022 gives 0666 & ~022 = 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // mkstemp creates the file for its owner only, and fchmod is not subject to the mask, so the
    // full mode is set here, before the file gets its final name.
    if (::fchmod(fd, mode) != 0) return abandon(Text("cannot set the permissions of ", temp), errno);

    if (!HookAllows("write", temp)) return abandon(Text("writing ", temp, " failed"), ENOSPC);
    if (!WriteAll(fd, bytes)) return abandon(Text("writing ", temp, " failed"), errno);
    // The flush must come before the rename, or a power cut could leave the target's name on
    // incomplete contents.
    if (::fsync(fd) != 0) return abandon(Text("flushing ", temp, " failed"), errno);
    // From here on abandon must not be used: it would close the descriptor a second time, and its
    // number may by then belong to another thread's file.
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
        // Saved first, because unlink may change errno.
        int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, Text("cannot replace ", target), err);
    }
    // The replacement has already happened, so a folder that cannot be opened does not turn the
    // result into a failure.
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
