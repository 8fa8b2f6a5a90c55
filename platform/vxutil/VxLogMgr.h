// The log manager: the one writer of the module's log lines. Each line carries
// the local time of the platform clock, a level, where it comes from (a class,
// or class and function), a tag (a CHECK_ or BTN_ tag, a function or an event)
// and the message, separated by tabs:
//     08:41:03.120<TAB>0<TAB>CDealMgr<TAB>CHECK_CMOPT<TAB>message
// Control characters inside a field are written as \r, \n, \t (or \xHH) so that
// a text can never forge a line. Lines go to the log storage bound with Init;
// before that they go nowhere. The last lines are also kept in memory whether
// or not a storage is bound (RecentLines), for tests and diagnostics.
// The interface is text only: callers never hand it passwords or keys.
#pragma once

#include "win/WinTypes.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class CVXLog;

class CVxLogMgr {
public:
    static constexpr size_t kRecentLines = 256;

    CVxLogMgr() = default;
    CVxLogMgr(const CVxLogMgr&) = delete;
    CVxLogMgr& operator=(const CVxLogMgr&) = delete;

    // Binds the manager to an opened storage (a later Init rebinds it).
    BOOL Init(CVXLog& storage);
    // Unbinds the storage; further lines are only kept in memory.
    void Fini();

    void WriteLog(LPCSTR where, LPCSTR tag, LPCSTR message) { WriteLog(0, where, tag, message); }
    void WriteLog(int level, LPCSTR where, LPCSTR tag, LPCSTR message);
    // Bracket a named procedure: the end line tells how long it took.
    void WriteProcStart(LPCSTR name);
    void WriteProcEnd(LPCSTR name);

    // The last kRecentLines lines as written (Big5, time of day first), oldest first.
    std::vector<std::string> RecentLines() const;
    void ClearRecentLines();

private:
    mutable std::mutex m_mutex;
    CVXLog* m_storage = nullptr;
    std::deque<std::string> m_recent;
    std::map<std::string, DWORD> m_procStarts;
};
