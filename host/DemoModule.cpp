// Loading and unloading the module as the workstation does: LoadLibraryA runs
// the library's attach (its three singletons), FreeLibrary its detach.
#include "host/Demo.h"

#include "frame/LibEntry.h"
#include "order/StockMgr2.h"
#include "vxlog/VXLog.h"
#include "vxutil/VxLogMgr.h"
#include "zarazeve/ZARazeve.h"
#include "win/WinApp.h"

#include <cstdio>

namespace {
// Folder of the running executable, without a trailing slash: "/opt/demo/vxhost" gives
// "/opt/demo". The buffer starts zeroed, so when no path comes back the search finds no slash and
// "." stands in, the working directory.
std::string ExeFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p = path;
    size_t cut = p.rfind('/');
    return cut == std::string::npos ? "." : p.substr(0, cut);
}

// Both helpers only test the pointer against null and never follow it, so DetachModule can hand
// them whatever the getters return after the library has been freed.
const char* Made(const void* p) { return p ? "made" : "missing"; }
const char* Released(const void* p) { return p ? "still there" : "released"; }
}  // namespace

HostSession::HostSession() = default;
HostSession::~HostSession() = default;

// Leaves logDir empty when the module's own folder is writable. A filled logDir is what tells
// UseHostLog to redirect the log, so it is set only after the other folder has passed the write
// test.
void ChooseLogFolder(HostSession& s) {
    const std::string own = ExeFolder() + "/Log";
    std::string why;
    if (CanWriteFolder(own, why)) return;  // made when missing, as the module makes it
    const std::string other = s.settingsDir + "/Log";
    std::string otherWhy;
    if (CanWriteFolder(other, otherWhy)) {
        s.logDir = other;
        std::printf("host: the module's log folder %s cannot be written (%s): this run's log goes to %s\n",
                    own.c_str(), why.c_str(), other.c_str());
    } else {
        std::printf("host: the module's log folder %s cannot be written (%s), nor %s (%s): this run keeps no log\n",
                    own.c_str(), why.c_str(), other.c_str(), otherWhy.c_str());
    }
}

// Does nothing unless ChooseLogFolder picked another folder and the log manager exists, so both
// that call and AttachModule have to come first.
void UseHostLog(HostSession& s) {
    CVxLogMgr* log = LogMgr();
    if (s.logDir.empty() || !log) return;
    // The session owns the log object, because the manager is given it by reference and it has to
    // outlive this function.
    s.log = std::make_unique<CVXLog>();
    if (s.log->storage(s.logDir.c_str(), "TS", "Vx", true, false)) log->Init(*s.log);
}

bool AttachModule(HostSession& s) {
    std::string path = ExeFolder() + "/libvxTrade.so";
    s.module = LoadLibraryA(path.c_str());
    if (!s.module) {
        std::fprintf(stderr, "vxhost: cannot load %s\n", path.c_str());
        return false;
    }
    std::printf("attach: %s loaded; deal manager %s, stock manager %s, log manager %s\n", path.c_str(),
                Made(DealMgr()), Made(StockMgr()), Made(LogMgr()));
    // A missing log manager shows in the trace but is not counted. A missing deal or stock manager
    // adds one failure, yet the function still returns true, since the library itself did load.
    if (!DealMgr() || !StockMgr()) ++s.failures;
    vx::PumpMessages();
    return true;
}

// Clearing the handle makes a second call return at once instead of freeing the library twice.
void DetachModule(HostSession& s) {
    if (!s.module) return;
    FreeLibrary(s.module);
    s.module = nullptr;
    std::printf("detach: module unloaded; deal manager %s, stock manager %s, log manager %s\n",
                Released(DealMgr()), Released(StockMgr()), Released(LogMgr()));
    // The log manager counts here, unlike at attach. However many of the three remain, the run
    // gains one failure.
    if (DealMgr() || StockMgr() || LogMgr()) ++s.failures;
}
