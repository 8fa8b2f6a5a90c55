// A module for the loader tests: its entry appends each call to VX_TESTMOD_LOG
// (an environment variable survives the module's unloading) and can be told to
// refuse the attach.
#include "win/WinApi.h"

#include <cstdlib>
#include <string>

extern "C" BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) {
    const char* old = std::getenv("VX_TESTMOD_LOG");
    std::string log = old ? old : "";
    log += reason == DLL_PROCESS_ATTACH ? "attach;" : reason == DLL_PROCESS_DETACH ? "detach;" : "other;";
    setenv("VX_TESTMOD_LOG", log.c_str(), 1);
    if (reason == DLL_PROCESS_ATTACH && std::getenv("VX_TESTMOD_REFUSE")) return FALSE;
    return TRUE;
}

extern "C" int TestModuleAnswer() { return 42; }
