/*
 * Turns each log call into one tab-separated line, formatted before the lock is taken, then passes
 * it to the bound storage and to a bounded queue in memory. One mutex guards the storage pointer,
 * the queue and the start times that WriteProcStart leaves for WriteProcEnd. The storage is only
 * borrowed, so it must outlive its binding.
 */
#include "vxutil/VxLogMgr.h"

#include "vxlog/VXLog.h"
#include "win/WinApi.h"

#include <cstdio>

namespace {

void AppendField(std::string& line, LPCSTR text) {
    if (!text) return;
    for (const char* p = text; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != 0x7F) {
            line += *p;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            line += hex;
        }
    }
}

}  // namespace

BOOL CVxLogMgr::Init(CVXLog& storage) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_storage = &storage;
    return TRUE;
}

void CVxLogMgr::Fini() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_storage = nullptr;
}

void CVxLogMgr::WriteLog(int level, LPCSTR where, LPCSTR tag, LPCSTR message) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char head[32];
    // The remainders bound each number's width: 13 characters of time, at most 11 of level, a tab
    // and the zero make 26 of the 32 bytes.
    std::snprintf(head, sizeof head, "%02u:%02u:%02u.%03u\t%d\t", now.wHour % 100u, now.wMinute % 100u,
                  now.wSecond % 100u, now.wMilliseconds % 1000u, level);
    std::string line(head);
    AppendField(line, where);
    line += '\t';
    AppendField(line, tag);
    line += '\t';
    AppendField(line, message);

    std::lock_guard<std::mutex> lock(m_mutex);
    // Writing under the lock makes Fini wait for a write in progress.
    if (m_storage) m_storage->Write(now, line);
    m_recent.push_back(std::move(line));
    if (m_recent.size() > kRecentLines) m_recent.pop_front();
}

void CVxLogMgr::WriteProcStart(LPCSTR name) {
    {
        // This lock must end before WriteLog, which takes the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_procStarts[name ? name : ""] = GetTickCount();
    }
    WriteLog(0, name, "ProcStart", "");
}

void CVxLogMgr::WriteProcEnd(LPCSTR name) {
    std::string message;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_procStarts.find(name ? name : "");
        if (it != m_procStarts.end()) {
            // The unsigned difference stays right across one wrap of the tick counter.
            message = std::to_string(GetTickCount() - it->second) + " ms";
            m_procStarts.erase(it);
        }
    }
    WriteLog(0, name, "ProcEnd", message.c_str());
}

std::vector<std::string> CVxLogMgr::RecentLines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<std::string>(m_recent.begin(), m_recent.end());
}

void CVxLogMgr::ClearRecentLines() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_recent.clear();
}
