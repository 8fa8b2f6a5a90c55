/*
 * Appends log lines, converted from Big5 to UTF-8, to one file per day. storage() only records the
 * folder and name prefix; the first Write() opens the file, and a later one swaps it when the
 * line's date gives another path. One mutex guards all the state.
 */
#include "vxlog/VXLog.h"

#include "win/Big5.h"
#include "win/Path.h"

#include <cstdio>

CVXLog::~CVXLog() { Close(); }

BOOL CVXLog::storage(LPCSTR folder, LPCSTR group, LPCSTR name, bool createFolder, bool echo) {
    // Runs before the checks, so a refused call leaves the storage closed, and before the lock,
    // because Close() takes the same non-recursive mutex.
    Close();
    if (!folder || !*folder || !group || !*group || !name || !*name) return FALSE;
    std::string dir = vx::path::Normalize(folder);
    if (createFolder ? !vx::path::CreateFolders(dir) : !vx::path::IsDirectory(dir)) return FALSE;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_folder = dir;
    m_prefix = std::string(group) + "_" + name + "_";
    m_echo = echo;
    m_open = true;
    return TRUE;
}

BOOL CVXLog::IsOpen() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_open;
}

void CVXLog::Close() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_currentPath.clear();
    m_open = false;
}

// The caller must hold m_mutex. The remainders cap the fields at 4, 2 and 2 digits, so the date
// fits the buffer.
std::string CVXLog::PathFor(const SYSTEMTIME& t) const {
    char date[16];
    std::snprintf(date, sizeof date, "%04u%02u%02u", t.wYear % 10000u, t.wMonth % 100u, t.wDay % 100u);
    return vx::path::Join(m_folder, m_prefix + date + ".log");
}

std::string CVXLog::FilePath(const SYSTEMTIME& when) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_open ? PathFor(when) : std::string();
}

BOOL CVXLog::Write(const SYSTEMTIME& when, std::string_view big5Line) {
    std::string line = vx::big5::ToUtf8(big5Line);
    line += '\n';
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_open) return FALSE;
    std::string path = PathFor(when);
    if (!m_file || path != m_currentPath) {
        if (m_file) std::fclose(m_file);
        m_file = std::fopen(path.c_str(), "ab");
        // A failed open clears the path and leaves m_file null, so the next line tries again.
        m_currentPath = m_file ? path : std::string();
        if (!m_file) return FALSE;
    }
    bool ok = std::fwrite(line.data(), 1, line.size(), m_file) == line.size() && std::fflush(m_file) == 0;
    if (m_echo) std::fwrite(line.data(), 1, line.size(), stderr);
    return ok ? TRUE : FALSE;
}
