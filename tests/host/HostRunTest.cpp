// The demo host binary run in a fresh folder: its exit code, the lines of its
// trace, the trade settings it saves and the window snapshots it writes, and
// that it writes nothing into the folder beyond those two.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TempFolder {
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "vxhost-test-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    std::string path;
};

struct HostResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Runs vxhost with args in folder, without a shell.
HostResult RunHost(const std::string& folder, std::vector<std::string> args) {
    HostResult r;
    int fds[2];
    if (::pipe(fds) != 0) return r;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(VXHOST_PATH)};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(VXHOST_PATH, argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) r.output.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    return r;
}

std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsPng(const std::string& file) {
    std::string bytes = Read(file);
    return bytes.size() > 100 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

TEST(HostRun, MainJobInAFreshFolder) {
    TempFolder tmp;
    ASSERT_FALSE(tmp.path.empty());
    HostResult r = RunHost(tmp.path, {});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string lines[] = {
        "attach: ",  // the library's attach with its managers made
        "deal manager made, stock manager made, log manager made",
        "deal: LoadSetting: no TradeSetting.xml yet",
        "check result 1: valid",
        "check result -4: ",  // the stock off its tick
        "check result -9: ",  // the Hong Kong order off its board lot
        "the trade center reported: accepted, order number ",  // the direct road
        "the broker accepted it: order number ",               // the confirmed road
        "deal: Term; trade settings saved to " + tmp.path + "/vxhost-settings/TradeSetting.xml",
        "stock: Fini",
        "detach: module unloaded; deal manager released, stock manager released, log manager released",
    };
    for (const std::string& line : lines) EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    EXPECT_EQ(r.output.find("UNEXPECTED"), std::string::npos) << r.output;
    // Attach comes first and detach last.
    EXPECT_LT(r.output.find("attach: "), r.output.find("deal: Init"));
    EXPECT_GT(r.output.find("detach: "), r.output.find("stock: Fini"));

    std::string settings = Read(tmp.path + "/vxhost-settings/TradeSetting.xml");
    EXPECT_NE(settings.find("<Result>"), std::string::npos) << settings;
    EXPECT_NE(settings.find("<TradePriceSetting "), std::string::npos) << settings;
    for (const char* png : {"main-window", "order-bar", "price-picker"})
        EXPECT_TRUE(IsPng(tmp.path + "/vxhost-png/" + png + ".png")) << png;
    // Nothing else lands in the working folder.
    std::vector<std::string> entries;
    for (const auto& e : fs::directory_iterator(tmp.path)) entries.push_back(e.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"vxhost-png", "vxhost-settings"}));
}

TEST(HostRun, GivenFoldersAndTheSettingsOfAnEarlierRun) {
    TempFolder tmp;
    ASSERT_FALSE(tmp.path.empty());
    std::vector<std::string> args{"--settings", "conf/trade", "--png-dir=shots"};
    ASSERT_EQ(RunHost(tmp.path, args).exitCode, 0);
    std::string first = Read(tmp.path + "/conf/trade/TradeSetting.xml");
    ASSERT_FALSE(first.empty());
    HostResult again = RunHost(tmp.path, args);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("deal: LoadSetting read " + tmp.path + "/conf/trade/TradeSetting.xml"),
              std::string::npos)
        << again.output;
    // Read and written back: from the second save on the file stays as it is.
    std::string second = Read(tmp.path + "/conf/trade/TradeSetting.xml");
    EXPECT_NE(second.find("<TradePriceSetting "), std::string::npos) << second;
    ASSERT_EQ(RunHost(tmp.path, args).exitCode, 0);
    EXPECT_EQ(Read(tmp.path + "/conf/trade/TradeSetting.xml"), second);
    EXPECT_TRUE(IsPng(tmp.path + "/shots/price-picker.png"));
    EXPECT_FALSE(fs::exists(tmp.path + "/vxhost-settings"));
    EXPECT_FALSE(fs::exists(tmp.path + "/vxhost-png"));
}

TEST(HostRun, HelpAndBadArguments) {
    TempFolder tmp;
    ASSERT_FALSE(tmp.path.empty());
    HostResult help = RunHost(tmp.path, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* word : {"usage: vxhost", "--settings DIR", "--png-dir DIR"})
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } const cases[] = {
        {{"--frobnicate"}, "unknown argument --frobnicate"},
        {{"--settings"}, "--settings needs a folder"},
        {{"--png-dir="}, "--png-dir= needs a folder"},
    };
    for (const auto& c : cases) {
        HostResult r = RunHost(tmp.path, c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    EXPECT_TRUE(fs::is_empty(tmp.path));  // neither help nor a refusal makes folders
    // A settings "folder" that is a file is refused before the module is loaded.
    std::ofstream(tmp.path + "/file") << "x";
    HostResult r = RunHost(tmp.path, {"--settings", "file"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output.find("attach: "), std::string::npos) << r.output;
}

}  // namespace
