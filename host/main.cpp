// vxhost: the demo host. It does what the workstation does with the trading
// module: loads it (the library attaches and makes its singletons), drives it,
// and unloads it (the library detaches).
#include "frame/LibEntry.h"
#include "host/DemoDeal.h"
#include "win/WinApi.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Usage() {
    std::puts(
        "vxhost - the demo host of the vxTrade trading module\n"
        "\n"
        "usage: vxhost [--help]\n"
        "\n"
        "Loads libvxTrade.so from the folder of this executable through LoadLibraryA,\n"
        "as the workstation loads the module, reports the library's attach (its deal,\n"
        "stock and log managers), runs the message loop until it is idle, and unloads\n"
        "the module, reporting its detach. Message boxes print their text and take\n"
        "their default button; modal dialogs are cancelled.");
}

std::string ExeFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p = path;
    size_t cut = p.rfind('/');
    return cut == std::string::npos ? "." : p.substr(0, cut);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            Usage();
            return 0;
        }
        std::fprintf(stderr, "vxhost: unknown argument %s (see --help)\n", argv[i]);
        return 2;
    }

    std::string path = ExeFolder() + "/libvxTrade.so";
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module) {
        std::fprintf(stderr, "vxhost: cannot load %s\n", path.c_str());
        return 1;
    }
    std::printf("attach: %s loaded; deal manager %s, stock manager %s, log manager %s\n", path.c_str(),
                DealMgr() ? "made" : "missing", StockMgr() ? "made" : "missing", LogMgr() ? "made" : "missing");

    vx::PumpMessages();
    int rc = RunDealDemo();  // the deal manager on the simulated broker (host/DemoDeal.cpp)

    FreeLibrary(module);
    std::printf("detach: module unloaded; deal manager %s\n", DealMgr() ? "still there" : "released");
    return rc;
}
