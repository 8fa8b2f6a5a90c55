// The command line of the demo host and its two folders.
#include "host/Demo.h"

#include "win/Big5.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
constexpr const char* kDefaultSettings = "vxhost-settings";
constexpr const char* kDefaultPng = "vxhost-png";

// Takes "--name DIR" and "--name=DIR"; false when the argument is not this
// option, error set when it is but has no value.
bool TakeValue(const char* name, int argc, char** argv, int& i, std::string& out, bool& error) {
    size_t n = std::strlen(name);
    const char* a = argv[i];
    if (std::strncmp(a, name, n) != 0) return false;
    if (a[n] == '=') {
        out = a + n + 1;
    } else if (a[n] == '\0' && i + 1 < argc) {
        out = argv[++i];
    } else if (a[n] == '\0') {
        error = true;
        return true;
    } else {
        return false;  // a longer option that merely starts alike
    }
    error = out.empty();
    return true;
}

bool MakeFolder(std::string& dir, const char* what) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(dir), ec);
    if (ec) {
        std::fprintf(stderr, "vxhost: %s folder %s: %s\n", what, dir.c_str(), ec.message().c_str());
        return false;
    }
    p = p.lexically_normal();
    fs::create_directories(p, ec);
    if (ec || !fs::is_directory(p)) {
        std::fprintf(stderr, "vxhost: cannot make the %s folder %s%s%s\n", what, p.c_str(), ec ? ": " : "",
                     ec ? ec.message().c_str() : "");
        return false;
    }
    dir = p.string();
    if (!dir.empty() && dir.back() == '/' && dir.size() > 1) dir.pop_back();
    return true;
}
}  // namespace

void PrintUsage() {
    std::puts(
        "vxhost - the demo host of the vxTrade trading module\n"
        "\n"
        "usage: vxhost [--settings DIR] [--png-dir DIR] [--help]\n"
        "\n"
        "Runs the module as the workstation does, against the simulated broker, data\n"
        "and account services, and prints a trace of each step:\n"
        "  1. loads libvxTrade.so from the folder of this executable (attach), makes the\n"
        "     application's main window, starts the deal manager on the simulated\n"
        "     broker, makes its first trade service active, loads the trade settings,\n"
        "     starts the stock manager on the data and account services, and prints the\n"
        "     services, accounts and a few instruments with their prices and limits;\n"
        "  2. switches the active trade service there and back and shows what follows\n"
        "     it (markets, simulated trading, fee and tax rules);\n"
        "  3. builds one order per market (board lot, odd lot, emerging board, TAIFEX\n"
        "     future, option, futures spread, Hong Kong and US stock) and checks each\n"
        "     against the instrument data, with a deliberately invalid one or two;\n"
        "  4. sends stock orders on the direct road through the trade center (plain,\n"
        "     signed by the built-in certificate plug-in, and one refused by the safety\n"
        "     settings) and shows a fill that the 200 ms poll picks up;\n"
        "  5. prices a few options and analyses two two-leg strategies, saves two\n"
        "     account groups and expands an order over each, shows an account's quota\n"
        "     popup and buying power, the quota dialog and the overseas cost estimate,\n"
        "     and opens the confirmation dialog for one order of each market;\n"
        "  6. embeds the order bar, hands an order over from it and switches markets;\n"
        "     sends one order on the confirmed road (the confirmation with the trading\n"
        "     password, the send-and-wait dialog and the broker's answer); places an\n"
        "     order and reduces, changes and cancels it through the change dialogs;\n"
        "     sends board-lot, odd-lot, futures, futures-spread, option,\n"
        "     option-combination, Hong Kong and US orders typed into the bar's forms\n"
        "     through the confirmation to the broker, and shows the emerging-board form;\n"
        "     every window opened is written as a PNG;\n"
        "  7. picks symbols in the symbol search dialog (a stock by its typed code, a\n"
        "     bull call spread on the option-combination page, a futures spread) and\n"
        "     uploads the six system watch lists to a simulated watch-list service and\n"
        "     downloads them back through the cloud watch-list settings dialog, and\n"
        "     places a touch-price conditional order from the order bar's button\n"
        "     through the conditions sheet and its confirmation to the broker; then\n"
        "     opens the compact order windows through the library's factory (saying\n"
        "     which markets give none yet), sends a futures, a futures-spread and an\n"
        "     emerging-board order typed into their compact windows through the\n"
        "     confirmation to the broker, and opens the keyboard order dialog with its bar;\n"
        "  8. terminates the deal manager (which saves the trade settings), ends the\n"
        "     stock manager and unloads the module (detach).\n"
        "Message boxes print their text and take their default button; the dialogs the\n"
        "run opens are answered by the host itself (the demo account's trading password\n"
        "is 0000): nothing waits for a user. The exit code is 0 when every step and\n"
        "check went as expected.\n"
        "\n"
        "options:\n"
        "  --settings DIR  folder of TradeSetting.xml, read at start and written at the\n"
        "                  end (default: ./vxhost-settings; made when missing)\n"
        "  --png-dir DIR   folder of the window snapshots (default: ./vxhost-png)\n"
        "  --help, -h      this text\n"
        "\n"
        "The module itself logs into the folder \"Log\" beside the executable\n"
        "(build-demo/bin/Log under scripts/demo).");
}

int ParseHostOptions(int argc, char** argv, HostSession& s) {
    s.settingsDir = kDefaultSettings;
    s.pngDir = kDefaultPng;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            PrintUsage();
            return 0;
        }
        bool error = false;
        if (TakeValue("--settings", argc, argv, i, s.settingsDir, error) ||
            TakeValue("--png-dir", argc, argv, i, s.pngDir, error)) {
            if (error) {
                std::fprintf(stderr, "vxhost: %s needs a folder (see --help)\n", argv[i]);
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "vxhost: unknown argument %s (see --help)\n", argv[i]);
        return 2;
    }
    return -1;
}

bool PrepareFolders(HostSession& s) {
    if (!MakeFolder(s.settingsDir, "settings") || !MakeFolder(s.pngDir, "PNG")) return false;
    std::printf("host: settings folder %s\n", s.settingsDir.c_str());
    std::printf("host: snapshot folder %s\n", s.pngDir.c_str());
    return true;
}

std::string Utf8(const CString& big5) { return vx::big5::ToUtf8(big5.GetString()); }
std::string Utf8(const char* big5) { return vx::big5::ToUtf8(big5 ? big5 : ""); }
