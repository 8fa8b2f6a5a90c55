#include "frame/SettingsLog.h"

#include "frame/LibEntry.h"
#include "vxutil/VxLogMgr.h"

// The module's log manager once the library is attached; before that (and in
// tests that use the settings classes alone) the lines are kept by one of their own.
CVxLogMgr& SettingsLogMgr()
{
    if (CVxLogMgr* mgr = LogMgr()) return *mgr;
    static CVxLogMgr fallback;
    return fallback;
}

void LogSettingsProblem(LPCSTR where, LPCSTR tag, const CString& message)
{
    SettingsLogMgr().WriteLog(1, where, tag, message);
}
