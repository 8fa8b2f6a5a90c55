// Log storage: the files the log lines end up in. One object is built with the
// module's static objects and does nothing until storage() opens it on a folder;
// from then on each line goes to "<group>_<name>_YYYYMMDD.log" there, a new file
// when the date of the lines changes. Lines are stored in UTF-8 (the module's
// text is Big5 and is converted here) and flushed one by one, so a crash loses
// nothing already written. Safe to call from more than one thread.
#pragma once

#include "win/WinTypes.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

class CVXLog {
public:
    CVXLog() = default;
    CVXLog(const CVXLog&) = delete;
    CVXLog& operator=(const CVXLog&) = delete;
    ~CVXLog();

    // Opens the storage in folder, with file names made of group and name
    // ("TS", "Vx" -> TS_Vx_20261226.log). createFolder makes the folder (and its
    // parents) when missing; echo also copies every line to the standard error.
    // FALSE when the folder is not there (or cannot be made) or a name is empty.
    BOOL storage(LPCSTR folder, LPCSTR group, LPCSTR name, bool createFolder, bool echo);
    BOOL IsOpen() const;
    void Close();

    // Appends one line of Big5 text (a line end is added) to the file of the
    // given day. FALSE when the storage is not open or the file cannot be written.
    BOOL Write(const SYSTEMTIME& when, std::string_view big5Line);

    // The file that lines of the given day go to ("" when not open).
    std::string FilePath(const SYSTEMTIME& when) const;

private:
    std::string PathFor(const SYSTEMTIME& when) const;

    mutable std::mutex m_mutex;
    bool m_open = false;
    bool m_echo = false;
    std::string m_folder;
    std::string m_prefix;  // "<group>_<name>_"
    std::string m_currentPath;
    FILE* m_file = nullptr;
};
