// The demo host binary run in a fresh folder: its exit code, the lines of its
// trace, the trade settings it saves and the window snapshots it writes, and
// that it writes nothing into the folder beyond those two.
#include "support/DayTable.h"
#include "support/ProcessZone.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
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

// The user a run as another user runs as: one who owns nothing of the build.
constexpr uid_t kNobody = 65534;

// Runs vxhost with args in folder, without a shell; asNobody (as root only)
// runs it as that user.
HostResult RunHost(const std::string& folder, std::vector<std::string> args, bool asNobody = false) {
    HostResult r;
    int fds[2];
    if (::pipe(fds) != 0) return r;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        if (asNobody && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(125);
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

void Write(const std::string& file, const std::string& bytes) {
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// The lines of a text that begin with head.
std::vector<std::string> LinesStarting(const std::string& text, const std::string& head) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(head, 0) == 0) found.push_back(line);
    return found;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The steps a text lists, "1. Start" to "11. End": each line that starts with
// a number, a dot and a blank, up to the character after the title.
std::vector<std::string> StepNames(const std::string& text, char after) {
    std::vector<std::string> names;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || !std::isdigit(static_cast<unsigned char>(line[start]))) continue;
        const size_t dot = line.find(". ", start);
        if (dot == std::string::npos || line.find_first_not_of("0123456789", start) != dot) continue;
        const size_t end = line.find(after, dot + 2);
        if (end != std::string::npos) names.push_back(line.substr(start, end - start));
    }
    return names;
}

bool IsPng(const std::string& file) {
    std::string bytes = Read(file);
    return bytes.size() > 100 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

// The days left the pricing lines give their options ("24 days left",
// "1 day left", "0.74 days left"), in the trace's order.
std::vector<double> DaysLeft(const std::string& trace) {
    std::vector<double> days;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(" left: worth ");
        const size_t unit = at == std::string::npos ? at : line.rfind(" day", at);
        if (unit == std::string::npos) continue;
        days.push_back(std::strtod(line.c_str() + line.rfind(' ', unit - 1) + 1, nullptr));
    }
    return days;
}

// What a run on any day shows: done with exit status 0, its four options
// priced with time left (on an expiry day the rest of the session, never none
// or less), and nothing of what an expired or unlisted contract brings about:
// an engine that refuses the legs, symbols the data does not know, orders the
// broker refuses as expired or not listed, a dialog nothing answered. Every
// order goes to the broker and is booked.
void ExpectADayLikeAnyOther(const HostResult& r, const std::string& where) {
    EXPECT_EQ(r.exitCode, 0) << where << "\n" << r.output;
    EXPECT_NE(r.output.find("\nvxhost: done\n"), std::string::npos) << where;
    const std::vector<double> days = DaysLeft(r.output);
    EXPECT_EQ(days.size(), 4u) << where;
    for (double d : days) EXPECT_GT(d, 0) << where;
    for (const char* wrong : {"engine refused", "not known", "not an option", "no such instrument", "UNEXPECTED",
                              "not accepted", "the host closes it", "cannot choose",
                              "\xe5\x95\x86\xe5\x93\x81\xe5\xb7\xb2\xe5\x88\xb0\xe6\x9c\x9f",               // 商品已到期
                              "\xe5\x95\x86\xe5\x93\x81\xe5\xb0\x9a\xe6\x9c\xaa\xe6\x8e\x9b\xe7\x89\x8c"})  // 商品尚未掛牌
        EXPECT_EQ(r.output.find(wrong), std::string::npos) << "\"" << wrong << "\" at " << where << "\n" << r.output;
}

// The pictures the README's table names.
std::set<std::string> ReadmePictures() {
    const std::string readme = Read(vxtest::SourceDir() + "/README.md");
    const size_t from = readme.find("| step | pictures |");
    if (from == std::string::npos) return {};
    const size_t to = readme.find("\n\n", from);
    const std::string table = readme.substr(from, to - from);
    std::set<std::string> listed;
    for (size_t at = table.find(".png`"); at != std::string::npos; at = table.find(".png`", at + 1)) {
        const size_t start = table.rfind('`', at);
        if (start != std::string::npos) listed.insert(table.substr(start + 1, at + 4 - start - 1));
    }
    return listed;
}

TEST(HostRun, MainJobInAFreshFolder) {
    TempFolder tmp;
    ASSERT_FALSE(tmp.path.empty());
    HostResult r = RunHost(tmp.path, {});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ExpectADayLikeAnyOther(r, "the real clock");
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
    // The trace heads its steps with the numbers and titles of --help, in order.
    std::vector<std::string> heads;
    for (const std::string& line : LinesStarting(r.output, "== ")) heads.push_back(line.substr(3));
    EXPECT_EQ(heads, StepNames(RunHost(tmp.path, {"--help"}).output, ':')) << r.output;
    EXPECT_EQ(heads.size(), 11u);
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

// The host run at 2026-12-28 at a time of kDayTimes with the machine in a
// zone, once for the binary: its result and the names of the pictures it wrote.
struct TimedRun {
    HostResult result;
    std::vector<std::string> pictures;
};

// The host run at a moment ("2027-01-20 14:00", Taipei time) with the machine
// in a zone, once for the binary.
const TimedRun& RunAtMoment(const std::string& moment, const char* zone = "Asia/Taipei") {
    static std::map<std::string, TimedRun> runs;
    const std::string key = std::string(zone) + " " + moment;
    auto found = runs.find(key);
    if (found != runs.end()) return found->second;
    TimedRun& run = runs[key];
    vxtest::ProcessZone inZone(zone);  // the host inherits it
    TempFolder tmp;
    if (tmp.path.empty()) return run;
    run.result = RunHost(tmp.path, {"--at", moment});
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(tmp.path + "/vxhost-png", ec))
        run.pictures.push_back(e.path().filename().string());
    std::sort(run.pictures.begin(), run.pictures.end());
    return run;
}

const TimedRun& RunAt(const vxtest::DayTime& t, const char* zone = "Asia/Taipei") {
    return RunAtMoment(std::string("2026-12-28 ") + t.name, zone);
}

// The host run at a time of a given day: the trace names it, the host-built
// confirmation of each market shows the day and session its order goes to,
// and every order the run sends is booked for the day its confirmation showed,
// held for a later session exactly when the confirmation said 預約委託.
TEST(HostRun, TheTimeOfDayDecidesEachOrdersDayAndSession) {
    using vxtest::DayMarket;
    const std::pair<const char*, DayMarket> confirmations[] = {
        {"Taiwan stock", DayMarket::BoardLot},   {"Taiwan odd lot", DayMarket::OddLotIntraday},
        {"emerging board", DayMarket::Emerging}, {"TAIFEX future", DayMarket::Futures},
        {"futures spread", DayMarket::Futures},  {"TAIFEX option", DayMarket::Futures},
        {"option spread", DayMarket::Futures},   {"Hong Kong stock", DayMarket::HongKong},
        {"US stock", DayMarket::US},
    };
    const std::string reserved = "\xe9\xa0\x90\xe7\xb4\x84\xe5\xa7\x94\xe8\xa8\x97";  // 預約委託
    // The machine in Taipei, and in zones that are hours or a day away from it.
    for (const char* zone : {"Asia/Taipei", "UTC", "America/New_York"}) {
        for (const vxtest::DayTime& t : vxtest::kDayTimes) {
            const std::string where = std::string(t.name) + " in " + zone;
            const HostResult& r = RunAt(t, zone).result;
            ASSERT_EQ(r.exitCode, 0) << where << "\n" << r.output;
            const std::string clockLine =
                std::string("host: the run's clock: 2026/12/28 ") + t.name + " Taipei time (set by --at)";
            EXPECT_NE(r.output.find(clockLine), std::string::npos) << where;
            std::vector<std::string> lines;
            std::istringstream in(r.output);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
            size_t at = 0;
            for (const auto& [market, kind] : confirmations) {
                const std::string head = std::string("  ") + market + " ";
                while (at < lines.size() && lines[at].rfind(head, 0) != 0) ++at;
                ASSERT_LT(at + 1, lines.size()) << market << " at " << where << ": no confirmation";
                EXPECT_EQ(lines[at + 1], "      for " + vxtest::ExpectedDay(kind, t)) << market << " at " << where;
            }
            // Each order sent: the day its confirmation showed, then the day the broker books it for.
            std::string shown;
            int booked = 0;
            for (const std::string& line : lines) {
                const std::string showsFor = "      it shows the order for ", booksFor = "      the broker books it for ";
                if (line.rfind(showsFor, 0) == 0) shown = line.substr(showsFor.size());
                if (line.rfind(booksFor, 0) != 0) continue;
                ++booked;
                const std::string day = line.substr(booksFor.size(), 10);
                EXPECT_EQ(shown.substr(0, 10), day) << line << " at " << where;
                const bool held = line.find("held for the session to come") != std::string::npos;
                EXPECT_EQ(held, shown.find(reserved) != std::string::npos) << line << " at " << where;
            }
            EXPECT_GT(booked, 0) << where << ": the orders sent are traced with their day";
        }
    }
}

// The host run on days the exchange's listing turns on: a last trading day
// (the third Wednesday) before its 13:30 close, after it and after the 13:45
// close of the other months, the day after it, a day between two expiries, a
// quarterly expiry, a December expiry's evening (the night session trades the
// next day's contracts, the year's last digit rolls), a leap day, and an
// expiry's night years on. Each run trades the contracts listed that day,
// from the near month on, never the month that has expired; every step goes
// as it goes on the reference day 2026-12-28 (the same steps, as many orders
// booked) and writes only pictures the README names.
TEST(HostRun, AnyDayTradesTheContractsListedThatDay) {
    struct Moment {
        const char* at;
        const char* near;     // the trace's choice of the near month
        const char* expired;  // the month code of the month before it: no contract of it appears
        bool expiryDay;       // the near month's last trading day: its options have the rest of the session left
    } const moments[] = {
        {"2027-01-20 10:00", "near month TXFA7 (January 2027, last trading day 2027/01/20)", "L6", true},
        // January has closed for good at 13:30; the other months trade until 13:45.
        {"2027-01-20 13:35", "near month TXFB7 (February 2027, last trading day 2027/02/17)", "A7", false},
        {"2027-01-20 14:00", "near month TXFB7 (February 2027, last trading day 2027/02/17)", "A7", false},
        {"2027-01-21 10:00", "near month TXFB7 (February 2027, last trading day 2027/02/17)", "A7", false},
        {"2027-02-22 10:00", "near month TXFC7 (March 2027, last trading day 2027/03/17)", "B7", false},
        {"2027-03-17 10:00", "near month TXFC7 (March 2027, last trading day 2027/03/17)", "B7", true},
        {"2027-12-15 17:30", "near month TXFA8 (January 2028, last trading day 2028/01/19)", "L7", false},
        {"2028-02-29 10:00", "near month TXFC8 (March 2028, last trading day 2028/03/15)", "B8", false},
        {"2030-06-19 22:00", "near month TXFG0 (July 2030, last trading day 2030/07/17)", "F0", false},
    };
    const TimedRun& reference = RunAt(vxtest::kDayTimes[0]);
    ASSERT_EQ(reference.result.exitCode, 0) << reference.result.output;
    const std::vector<std::string> steps = LinesStarting(reference.result.output, "== ");
    const size_t booked = Count(reference.result.output, "      the broker books it for ");
    const std::set<std::string> listed = ReadmePictures();
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        const TimedRun& run = RunAtMoment(m.at);
        const std::string& out = run.result.output;
        ExpectADayLikeAnyOther(run.result, m.at);
        EXPECT_NE(out.find(std::string("  ") + m.near + ", "), std::string::npos) << out;
        // Put months (M to X) end in the code of their call month's letter plus 12.
        const std::string put = std::string(1, static_cast<char>(m.expired[0] + 12)) + m.expired[1];
        for (const std::string& code : {std::string(m.expired) + ".TF", std::string(m.expired) + "/", put + ".TF"})
            EXPECT_EQ(out.find(code), std::string::npos) << code << "\n" << out;
        for (double d : DaysLeft(out)) {
            if (m.expiryDay) EXPECT_LT(d, 1) << "on the last trading day only the session is left";
            else EXPECT_GE(d, 1);
        }
        EXPECT_EQ(LinesStarting(out, "== "), steps);
        EXPECT_EQ(Count(out, "      the broker books it for "), booked) << out;
        for (const std::string& png : run.pictures) EXPECT_TRUE(listed.count(png)) << png << " is not in the README's table";
    }
}

// Data that lists no TAIEX options: the run cannot choose its options and
// says so; the option pickers it opens find nothing to pick and stay open
// after the user's answer, and the host closes them itself with a failure, so
// the run goes on to its end instead of waiting for a user who is not there.
TEST(HostRun, ADialogNothingAnswersIsClosedAndTheRunEnds) {
    TempFolder tmp;
    ASSERT_FALSE(tmp.path.empty());
    const std::string data = tmp.path + "/instruments";
    fs::copy(vxtest::SourceDir() + "/data/instruments", data);
    std::string derivatives = Read(data + "/derivatives.txt");
    const size_t txo = derivatives.find("\nOPT|TXO|");
    ASSERT_NE(txo, std::string::npos);
    derivatives.erase(txo + 1, derivatives.find('\n', txo + 1) - txo);
    Write(data + "/derivatives.txt", derivatives);
    ASSERT_EQ(::setenv("VX_INSTRUMENT_DIR", data.c_str(), 1), 0);
    const HostResult r = RunHost(tmp.path, {"--at", "2027-01-21 10:00"});
    ::unsetenv("VX_INSTRUMENT_DIR");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("  the options tree lists fewer than two TAIEX options months: the run cannot choose its "
                            "TAIFEX contracts"),
              std::string::npos)
        << r.output;
    EXPECT_GE(Count(r.output, "the host closes it"), 1u) << r.output;
    EXPECT_NE(r.output.find("== 11. End"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("detach: module unloaded"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\nvxhost: finished with failures\n"), std::string::npos) << r.output;
}

// The README's table of pictures names every picture a run writes, at any of
// the times of day, and no picture that no run writes.
TEST(HostRun, TheReadmeListsEveryPictureARunWrites) {
    const std::set<std::string> listed = ReadmePictures();
    ASSERT_FALSE(listed.empty());
    std::set<std::string> written;
    for (const vxtest::DayTime& t : vxtest::kDayTimes) {
        const TimedRun& run = RunAt(t);
        ASSERT_EQ(run.result.exitCode, 0) << t.name << "\n" << run.result.output;
        for (const std::string& png : run.pictures) {
            written.insert(png);
            EXPECT_TRUE(listed.count(png)) << png << " (written at " << t.name << ") is not in the README's table";
        }
    }
    for (const std::string& png : listed) EXPECT_TRUE(written.count(png)) << png << " is listed but no run writes it";
}

// The steps of --help and of the README are one list: the same names in the
// same order ("1. Start." in the README, "1. Start:" in the help).
TEST(HostRun, TheHelpAndTheReadmeNameTheSameSteps) {
    TempFolder tmp;
    ASSERT_FALSE(tmp.path.empty());
    const std::vector<std::string> help = StepNames(RunHost(tmp.path, {"--help"}).output, ':');
    const std::string readme = Read(vxtest::SourceDir() + "/README.md");
    const size_t from = readme.find("\n1. Start."), to = readme.find("\n\n", readme.find("\n11. End."));
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_FALSE(help.empty());
    EXPECT_EQ(StepNames(readme.substr(from, to - from), '.'), help);
}

TEST(HostRun, HelpAndBadArguments) {
    TempFolder tmp;
    ASSERT_FALSE(tmp.path.empty());
    HostResult help = RunHost(tmp.path, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* word : {"usage: vxhost", "--settings DIR", "--png-dir DIR", "--at HH:MM", "exit status:",
                             "  0  done", "  1  a step or check failed", "  2  bad arguments"})
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } const cases[] = {
        {{"--frobnicate"}, "unknown argument --frobnicate"},
        {{"--settings"}, "--settings needs a folder"},
        {{"--png-dir="}, "--png-dir needs a folder"},
        // An option in the place of a value is no value.
        {{"--png-dir", "--help"}, "--png-dir needs a folder"},
        {{"--png-dir", "--at", "10:00"}, "--png-dir needs a folder"},
        {{"--settings=--png-dir=x"}, "--settings needs a folder"},
        {{"--at", "-h"}, "--at needs a time HH:MM"},
        {{"--at", "25:00"}, "--at needs a time HH:MM"},
        {{"--at", "2026-02-30 10:00"}, "--at needs a time HH:MM"},
        {{"--at=10:0"}, "--at needs a time HH:MM"},
    };
    for (const auto& c : cases) {
        HostResult r = RunHost(tmp.path, c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    EXPECT_TRUE(fs::is_empty(tmp.path));  // neither help nor a refusal makes folders
}

// A folder the run could not write is found before step 1: one message, exit
// status 1, and nothing run (nor a file changed).
TEST(HostRun, FoldersThatCannotBeWrittenAreRefusedBeforeTheRun) {
    TempFolder tmp;
    ASSERT_FALSE(tmp.path.empty());
    Write(tmp.path + "/file", "x");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } const cases[] = {
        {{"--settings", "file"}, "cannot make the settings folder"},
        {{"--png-dir", "file/shots"}, "cannot make the PNG folder"},
        {{"--png-dir", "/proc"}, "cannot write into the PNG folder /proc"},  // no one can make a file there
    };
    for (const auto& c : cases) {
        HostResult r = RunHost(tmp.path, c.args);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_EQ(Count(r.output, "\n"), 1u) << r.output;
    }

    // A settings folder of the user's earlier settings that this process may
    // not write: as root, a run as another user; else the folder made read-only.
    const bool root = ::geteuid() == 0;
    ASSERT_EQ(::chmod(tmp.path.c_str(), 0777), 0);
    const std::string old = "<Result><TradePriceSetting BTWhere='1'/></Result>";
    Write(tmp.path + "/settings/TradeSetting.xml", old);
    if (!root) {
        ASSERT_EQ(::chmod((tmp.path + "/settings").c_str(), 0555), 0);
    }
    HostResult r = RunHost(tmp.path, {"--settings", "settings", "--png-dir", "shots"}, root);
    if (!root) ::chmod((tmp.path + "/settings").c_str(), 0755);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("cannot write into the settings folder " + tmp.path + "/settings"), std::string::npos)
        << r.output;
    EXPECT_EQ(Count(r.output, "\n"), 1u) << r.output;
    EXPECT_EQ(Read(tmp.path + "/settings/TradeSetting.xml"), old);
}

// A broken TradeSetting.xml and a broken GroupOrder.xml are kept as .bad
// before the run's saves replace them; the user's other groups stay; the
// pictures of an earlier run go, and only those.
TEST(HostRun, BrokenFilesAreKeptAndAnEarlierRunsPicturesGo) {
    TempFolder tmp;
    ASSERT_FALSE(tmp.path.empty());
    const std::string settings = tmp.path + "/vxhost-settings", png = tmp.path + "/vxhost-png";
    const std::string tradeFile = settings + "/TradeSetting.xml", groupFile = settings + "/User/Data/demo/GroupOrder.xml";
    const std::string brokenTrade = "<?xml version='1.0' encoding='big5' ?>\n<Result>\n<TradePriceSetting BTWhere='1'";
    const std::string brokenGroup = "<Result><ID acc = 'demo'><Group name = 'Mine'";
    Write(tradeFile, brokenTrade);
    Write(groupFile, brokenGroup);
    // message-box-05.png comes before the open, not at 10:00; the others are no names of the host's.
    for (const char* name : {"message-box-05.png", "main-window.png", "message-box-5.png", "notes.png"})
        Write(png + "/" + name, "earlier");
    const std::vector<std::string> at10{"--at", "2026-12-28 10:00"};

    HostResult r = RunHost(tmp.path, at10);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const std::string& line : {
             "host: removed 2 pictures an earlier run left in " + png,
             "deal: LoadSetting: " + tradeFile + " cannot be read, the defaults stand; the first save keeps it as " +
                 tradeFile + ".bad",
             "  the unreadable file it replaced is kept as " + tradeFile + ".bad",
             "group: " + groupFile + " cannot be read",
             "  the unreadable file it replaced is kept as " + groupFile + ".bad",
         })
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    EXPECT_EQ(Read(tradeFile + ".bad"), brokenTrade);
    EXPECT_EQ(Read(groupFile + ".bad"), brokenGroup);
    EXPECT_NE(Read(tradeFile).find("<TradePriceSetting BTWhere='0'"), std::string::npos);
    EXPECT_NE(Read(groupFile).find("<Group name = 'InTurn'"), std::string::npos);
    EXPECT_FALSE(fs::exists(png + "/message-box-05.png"));
    EXPECT_TRUE(IsPng(png + "/main-window.png"));
    EXPECT_EQ(Read(png + "/message-box-5.png"), "earlier");
    EXPECT_EQ(Read(png + "/notes.png"), "earlier");

    // A group of the user's own beside the demo's: read before the save, so it stays.
    std::string groups = Read(groupFile);
    const size_t end = groups.find("\t</ID>");
    ASSERT_NE(end, std::string::npos);
    groups.insert(end, "\t\t<Group name = 'Mine' type = '0' Serial = '5'>\n"
                       "\t\t\t<Account ACCT ='9801234' VOL='1' AccType='1'></Account>\n\t\t</Group>\n");
    Write(groupFile, groups);
    r = RunHost(tmp.path, at10);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("group: 3 groups of user demo read from " + groupFile), std::string::npos) << r.output;
    EXPECT_NE(Read(groupFile).find("<Group name = 'Mine' type = '0' Serial = '5'>"), std::string::npos);
    EXPECT_EQ(r.output.find("kept as"), std::string::npos) << r.output;  // nothing broken this time
    EXPECT_EQ(Read(tradeFile + ".bad"), brokenTrade);
    EXPECT_EQ(Read(groupFile + ".bad"), brokenGroup);
}

// Saves that fail are reported as failures: the trade settings at Term and
// the watch lists' backup before the download, with exit status 1.
TEST(HostRun, SavesThatFailAreReportedSo) {
    struct Case {
        const char* what;
        bool asNobody;  // the settings folder is writable, its old files are another user's
    };
    const bool root = ::geteuid() == 0;
    for (const Case& c : {Case{"a folder where each file should be", false},
                          Case{"old files the run may not replace", true}}) {
        SCOPED_TRACE(c.what);
        if (c.asNobody && !root) {
            // Only root can run the host as another user; a user's own old file is his to replace.
            std::puts("skipped: old files of another user need root to set up");
            continue;
        }
        TempFolder tmp;
        ASSERT_FALSE(tmp.path.empty());
        ASSERT_EQ(::chmod(tmp.path.c_str(), 0777), 0);
        const std::string settings = tmp.path + "/settings";
        const std::string tradeFile = settings + "/TradeSetting.xml", backup = settings + "/SymbolListBackup.xml";
        const std::string old = "<Result><TradePriceSetting BTWhere='1'/></Result>";
        if (c.asNobody) {
            // A shared folder (sticky, like /tmp): the run makes its own files
            // there but may not replace the owner's.
            Write(tradeFile, old);
            Write(backup, "<Result/>");
            ASSERT_EQ(::chmod(settings.c_str(), 01777), 0);
        } else {
            fs::create_directories(tradeFile);
            fs::create_directories(backup);
        }
        const HostResult r = RunHost(tmp.path, {"--settings", "settings", "--at", "2026-12-28 10:00"}, c.asNobody);
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("deal: Term; the trade settings were NOT saved to " + tradeFile), std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find("trade settings saved to"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("  the backup of the lists was not written ("), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("are kept in " + backup), std::string::npos) << r.output;
        if (!c.asNobody) continue;
        EXPECT_EQ(Read(tradeFile), old);
        // The module's log folder beside the executable is root's: said once,
        // and the log goes to the settings folder, where it says why the save failed.
        EXPECT_EQ(Count(r.output, "cannot be written"), 1u) << r.output;
        EXPECT_NE(r.output.find("host: the module's log folder "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("this run's log goes to " + settings + "/Log"), std::string::npos) << r.output;
        std::string log;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(settings + "/Log", ec)) log += Read(e.path().string());
        EXPECT_NE(log.find("SaveSetting\tcannot write " + settings), std::string::npos) << log;
    }
}

}  // namespace
