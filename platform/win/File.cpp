/*
 * Implements file access in two layers: CFile works directly on a POSIX descriptor, and CStdioFile
 * puts a stdio stream over the same kind of descriptor for buffering and line handling. Both open
 * through OpenFd, which translates the framework's flags. Failed reads, writes, flushes and closes
 * are recorded in m_failed, which the next successful Open clears. While a stream is open it owns
 * m_fd, so the CFile methods that CStdioFile borrows need the stream flushed first.
 */
#include "win/File.h"

#include "win/Path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// The descriptor for a path opened with the framework's flags; -1 on failure.
int OpenFd(LPCTSTR path, UINT flags) {
    if (!path || !*path) return -1;
    std::string p = vx::path::Normalize(path);
    // modeReadWrite is tested before modeWrite, and with neither flag the file is opened
    // read-only.
    int access = (flags & CFile::modeReadWrite) ? O_RDWR : (flags & CFile::modeWrite) ? O_WRONLY : O_RDONLY;
    int oflags = access | O_CLOEXEC;
    if (flags & CFile::modeCreate) {
        oflags |= O_CREAT;
        // modeCreate alone empties an existing file; modeNoTruncate keeps its contents.
        if (!(flags & CFile::modeNoTruncate)) oflags |= O_TRUNC;
    }
    int fd;
    do {
        fd = ::open(p.c_str(), oflags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st;
    // open succeeds on a directory when it is read-only, so directories are turned away here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// ---- CFile -------------------------------------------------------------------

CFile::~CFile() { CFile::Close(); }

BOOL CFile::Open(LPCTSTR path, UINT flags, CFileException*) {
    // The old file is closed before the new one is tried, so after a failed Open nothing is open.
    // The exception argument is not filled; FALSE is the only report.
    Close();
    m_fd = OpenFd(path, flags);
    if (m_fd < 0) return FALSE;
    m_path = path;
    m_failed = false;
    return TRUE;
}

UINT CFile::Read(void* buf, UINT count) {
    if (m_fd < 0 || !buf) return 0;
    size_t done = 0;
    // read may deliver less than asked, so it is repeated until count is reached. A short result
    // means end of file or an error, and only the error sets m_failed.
    while (done < count) {
        ssize_t n = ::read(m_fd, static_cast<char*>(buf) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) m_failed = true;
            break;
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<UINT>(done);
}

void CFile::Write(const void* buf, UINT count) {
    if (m_fd < 0 || (!buf && count)) {
        m_failed = true;
        return;
    }
    size_t done = 0;
    // write may also take only part of the data. On an error the bytes already written stay in the
    // file.
    while (done < count) {
        ssize_t n = ::write(m_fd, static_cast<const char*>(buf) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_failed = true;
            return;
        }
        done += static_cast<size_t>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    if (m_fd < 0) return 0;
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t r = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    // A failed seek leaves the position where it was, and that position is returned.
    if (r < 0) return GetPosition();
    return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetPosition() const {
    if (m_fd < 0) return 0;
    off_t r = ::lseek(m_fd, 0, SEEK_CUR);
    return r < 0 ? 0 : static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const {
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return 0;
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG length) {
    if (m_fd < 0 || ::ftruncate(m_fd, static_cast<off_t>(length)) != 0) m_failed = true;
}

void CFile::Flush() {
    // EINVAL comes from descriptors that don't support syncing, such as pipes, and is not counted
    // as a failure.
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL) m_failed = true;
}

void CFile::Close() {
    if (m_fd >= 0) {
        // Not retried on EINTR: on Linux the descriptor is already released then, and its number
        // may belong to another file. Clearing m_fd makes a second Close harmless.
        if (::close(m_fd) != 0 && errno != EINTR) m_failed = true;
        m_fd = -1;
    }
}

CString CFile::GetFileName() const { return CString(vx::path::FileName(m_path.str())); }

// ---- CStdioFile --------------------------------------------------------------

CStdioFile::~CStdioFile() { CStdioFile::Close(); }

BOOL CStdioFile::Open(LPCTSTR path, UINT flags, CFileException*) {
    Close();
    int fd = OpenFd(path, flags);
    if (fd < 0) return FALSE;
    // "w" does not truncate here: fdopen leaves the contents alone, and OpenFd has already applied
    // the create and truncate flags.
    const char* mode = (flags & modeReadWrite) ? "r+" : (flags & modeWrite) ? "w" : "r";
    m_stream = ::fdopen(fd, mode);
    if (!m_stream) {
        ::close(fd);
        return FALSE;
    }
    m_fd = fd;
    m_path = path;
    m_failed = false;
    m_text = !(flags & typeBinary);
    return TRUE;
}

UINT CStdioFile::Read(void* buf, UINT count) {
    if (!m_stream || !buf) return 0;
    size_t n = std::fread(buf, 1, count, m_stream);
    if (n < count && std::ferror(m_stream)) m_failed = true;
    return static_cast<UINT>(n);
}

void CStdioFile::Write(const void* buf, UINT count) {
    if (!m_stream || (!buf && count) || std::fwrite(buf, 1, count, m_stream) != count) m_failed = true;
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
    if (!m_stream) return 0;
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    ::fseeko(m_stream, static_cast<off_t>(offset), whence);
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const {
    if (!m_stream) return 0;
    // Counts bytes still in the stream's buffer, which the descriptor's own offset would not
    // reflect.
    off_t r = ::ftello(m_stream);
    return r < 0 ? 0 : static_cast<ULONGLONG>(r);
}

ULONGLONG CStdioFile::GetLength() const {
    if (!m_stream) return 0;
    // Buffered output has to reach the file first, or fstat would report a size that is too small.
    std::fflush(m_stream);
    return CFile::GetLength();
}

void CStdioFile::SetLength(ULONGLONG length) {
    // Bytes still buffered would otherwise be written after the cut and could lengthen the file
    // again.
    if (!m_stream || std::fflush(m_stream) != 0) {
        m_failed = true;
        return;
    }
    CFile::SetLength(length);
}

void CStdioFile::Flush() {
    if (!m_stream) return;
    // Two steps: fflush moves the stream's buffer to the system, then fsync moves it to the disk.
    if (std::fflush(m_stream) != 0) m_failed = true;
    CFile::Flush();
}

void CStdioFile::Close() {
    if (m_stream) {
        // fclose writes out the last buffered bytes, so a full disk may show up only here.
        // Clearing m_fd keeps the CFile destructor, which runs afterwards, from closing the same
        // number twice.
        if (std::fclose(m_stream) != 0) m_failed = true;
        m_stream = nullptr;
        m_fd = -1;  // closed with the stream
    }
}

BOOL CStdioFile::ReadString(CString& line) {
    line.Empty();
    if (!m_stream) return FALSE;
    std::string s;
    int c;
    // Tells an empty line from the end of the file: "a\n\nb" gives "a", "", "b" and then FALSE.
    bool any = false;
    while ((c = std::fgetc(m_stream)) != EOF) {
        any = true;
        if (c == '\n') break;
        s += static_cast<char>(c);
    }
    if (!any) return FALSE;
    if (m_text && !s.empty() && s.back() == '\r') s.pop_back();
    line = CString(std::move(s));
    return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR buf, UINT max) {
    if (!m_stream || !buf || max == 0) return nullptr;
    UINT n = 0;
    int c = EOF;
    // Keeps one byte for the terminator. Unlike the CString form, the newline stays in the buffer,
    // so its absence shows a line cut by max or by the end of the file.
    while (n + 1 < max && (c = std::fgetc(m_stream)) != EOF) {
        buf[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    if (n == 0) {
        buf[0] = '\0';
        return nullptr;
    }
    // In text mode "ab\r\n" becomes "ab\n": the newline moves over the carriage return and n drops
    // from 4 to 3.
    if (m_text && n >= 2 && buf[n - 1] == '\n' && buf[n - 2] == '\r') {
        buf[n - 2] = '\n';
        --n;
    }
    buf[n] = '\0';
    return buf;
}

void CStdioFile::WriteString(LPCTSTR text) {
    if (!text) return;
    if (!m_text) {
        Write(text, static_cast<UINT>(std::strlen(text)));
        return;
    }
    // Text mode writes each newline as CR LF, so "a\nb" takes 4 bytes. No newline is added at the
    // end; the caller includes it.
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') out += '\r';
        out += *p;
    }
    Write(out.data(), static_cast<UINT>(out.size()));
}
