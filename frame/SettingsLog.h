// The log line of a settings or configuration problem (a value that does not
// convert, a file that cannot be written): one place, so the settings code
// reports through the module's log.
#pragma once

#include "win/String.h"

class CVxLogMgr;

void LogSettingsProblem(LPCSTR where, LPCSTR tag, const CString& message);
// The log manager those lines go to: the module's own once it is attached.
CVxLogMgr& SettingsLogMgr();
