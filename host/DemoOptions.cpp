// The command line of the demo host and its two folders.
#include "host/Demo.h"

#include "vxsproxy/VXSSessions.h"
#include "win/Big5.h"
#include "win/Clock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Both defaults are relative. MakeFolder resolves them against the working directory at the start,
// not against the executable's folder.
constexpr const char* kDefaultSettings = "vxhost-settings";
constexpr const char* kDefaultPng = "vxhost-png";

// The steps of the run, as --help lists them and the trace heads them (the
// text goes on the help's line after the title, wrapped for it).
struct Step {
    const char* title;
    // Line breaks and the six-space indent are part of the text, since PrintUsage prints it as it
    // stands. Six is the width of the number, dot and space before the title.
    const char* text;
};
// The position in the table is the step's number: BeginStep(1) reads entry 0. Moving an entry
// renumbers the trace and the help together, but the caller's BeginStep numbers have to move with
// it.
constexpr Step kSteps[] = {
    {"Start",
     "loads libvxTrade.so beside this executable (attach), makes the\n"
     "      main window, starts the deal manager on the simulated broker and loads\n"
     "      the trade settings, starts the stock manager on the data and account\n"
     "      services, lists the services and accounts, chooses the day's TAIFEX\n"
     "      contracts by their rule and lists a few instruments."},
    {"Services",
     "switches the active trade service there and back and shows\n"
     "      what follows it (markets, simulated trading, fee and tax rules)."},
    {"Orders",
     "builds one order per market and checks it against the\n"
     "      instrument data, two of them wrong on purpose."},
    {"Direct road",
     "sends stock orders through the trade center (plain, signed,\n"
     "      refused by the safety settings) and shows a fill the 200 ms poll finds."},
    {"Pricing, groups, queries and confirmations",
     "prices options and analyses\n"
     "      two two-leg strategies, spreads an order over two account groups, shows\n"
     "      the quota popup, buying power, the quota dialog and the overseas\n"
     "      estimate, and opens the order confirmation of one order of each market."},
    {"Order bar",
     "embeds the bar and switches markets, sends one order through\n"
     "      the confirmation and the send-and-wait dialog, reduces, changes and\n"
     "      cancels an order in the change dialogs, sends an order typed into each\n"
     "      of the bar's forms and shows the emerging-board form with its brokers."},
    {"Symbols and watch lists",
     "picks a stock, a bull call spread and a futures\n"
     "      spread in the symbol search dialog, and uploads and downloads the six\n"
     "      system watch lists, record by record and through the settings dialog."},
    {"Conditional order",
     "a touch-price order from the bar's button through\n"
     "      the conditions sheet and its confirmation to the broker."},
    {"Compact windows",
     "opens every compact order window through the library's\n"
     "      factory and sends orders typed into them (futures, spread, emerging\n"
     "      board, board lot, intraday odd lot, option, bull call spread)."},
    {"Keyboard panels",
     "opens the keyboard order dialog and sends orders typed\n"
     "      key by key into the panels (futures, spread, option, price spread), a\n"
     "      Hong Kong and a US order into the overseas compact window beside a Hong\n"
     "      Kong order into the overseas panel, and a stock order into each stock\n"
     "      panel."},
    {"End",
     "terminates the deal manager (which saves the trade settings), ends\n"
     "      the stock manager and unloads the module (detach)."},
};
// BeginStep and PrintUsage index the table up to kStepCount, so a count that differs from the
// table must not build: a larger one would read past its end.
static_assert(std::size(kSteps) == kStepCount);

// The host's own options: a value that is one of them is no value but the
// next option, whose value is missing ("--png-dir --help").
bool IsHostOption(const std::string& a) {
    if (a == "--help" || a == "-h") return true;
    // An option that takes a value has to be listed here as well as in ParseHostOptions. Otherwise
    // its name would be accepted as the value of the option before it.
    for (const char* name : {"--settings", "--png-dir", "--at"}) {
        const size_t n = std::strlen(name);
        // The name must end there or go on with '=': "--at" and "--at=09:05" match, "--attach"
        // does not.
        if (a.compare(0, n, name) == 0 && (a.size() == n || a[n] == '=')) return true;
    }
    return false;
}

// Takes "--name DIR" and "--name=DIR"; false when the argument is not this
// option, error set when it is but has no value (or one of the host's options
// in its place).
bool TakeValue(const char* name, int argc, char** argv, int& i, std::string& out, bool& error) {
    // The return value says whether the argument is this option, and error whether its value is
    // usable, so the caller must look at error before using out. In the two-argument form i moves
    // on to the value, and the caller's loop then steps past it.
    size_t n = std::strlen(name);
    const char* a = argv[i];
    if (std::strncmp(a, name, n) != 0) return false;
    if (a[n] == '=') {
        // An empty value, as in "--png-dir=", gets this far and is refused by the check at the
        // end.
        out = a + n + 1;
    } else if (a[n] == '\0' && i + 1 < argc && !IsHostOption(argv[i + 1])) {
        out = argv[++i];
    } else if (a[n] == '\0') {
        // True together with error: the option was recognised, so the caller reports the missing
        // value rather than an unknown argument.
        error = true;
        return true;
    } else {
        return false;  // a longer option that merely starts alike
    }
    // Covers both forms, so "--png-dir=--help" is refused like "--png-dir --help". It also resets
    // error to false for a good value.
    error = out.empty() || IsHostOption(out);
    return true;
}

// "HH:MM" (00:00 to 23:59) as minutes after midnight, and "YYYY-MM-DD HH:MM"
// (or with a T between) with the date as YYYYMMDD too; false for anything else.
bool RunTime(const std::string& t, int& minutes, int& date) {
    // Reads exactly n digits and refuses signs, blanks and the end of the text. No call asks for
    // more than four digits, so the sum cannot overflow.
    auto digits = [&t](size_t from, size_t n, int& out) {
        out = 0;
        for (size_t i = from; i < from + n; ++i) {
            if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    size_t at = 0;
    // Zero means that no date was given, and StartClock then takes today.
    date = 0;
    // The length alone picks the form: 16 characters carry a date and put the time at index 11, 5
    // characters are a time at index 0. It also keeps the fixed indexes below inside the text.
    if (t.size() == 16) {
        int y = 0, mo = 0, d = 0;
        if (!digits(0, 4, y) || t[4] != '-' || !digits(5, 2, mo) || t[7] != '-' || !digits(8, 2, d) ||
            (t[10] != ' ' && t[10] != 'T') || y < 1971 || mo < 1 || mo > 12 || d < 1)
            return false;
        // The Gregorian rule: 2024 and 2000 are leap years, 2100 is not.
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // The month was checked above, so the index lies between 0 and 11. 2023-02-29 fails here,
        // 2024-02-29 passes.
        if (d > days[mo - 1]) return false;
        // 2024-02-29 becomes 20240229, which StartClock takes apart again by division.
        date = y * 10000 + mo * 100 + d;
        at = 11;
    } else if (t.size() != 5) {
        return false;
    }
    int h = 0, m = 0;
    // The date may already be filled in when the time fails here, so the caller must use neither
    // result after false.
    if (!digits(at, 2, h) || t[at + 2] != ':' || !digits(at + 3, 2, m) || h > 23 || m > 59) return false;
    // 09:05 becomes 545. StartClock divides by 60 to get back 9 and 5.
    minutes = h * 60 + m;
    return true;
}

// The real clock's ticks, and its wall time moved by a fixed offset: the run
// starts at the chosen time of today and goes on from there, timers and
// time-outs as they would.
class ShiftedClock final : public vx::Clock {
public:
    // The offset is in milliseconds and may be negative: asking for 09:00 when it is exactly 10:00
    // gives -3600000.
    explicit ShiftedClock(int64_t offsetMs) : m_offsetMs(offsetMs) {}
    // Ticks carry no offset, so a duration measured with them is the same with or without --at.
    uint64_t Ticks() override { return m_real.Ticks(); }
    int64_t EpochMs() override { return m_real.EpochMs() + m_offsetMs; }

private:
    vx::RealClock m_real;
    int64_t m_offsetMs;
};

// On success dir is replaced by its absolute form, so a later change of the working directory does
// not move the folder. On failure it keeps the text the user gave, and the reason has gone to
// stderr.
bool MakeFolder(std::string& dir, const char* what) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(dir), ec);
    if (ec) {
        std::fprintf(stderr, "vxhost: %s folder %s: %s\n", what, dir.c_str(), ec.message().c_str());
        return false;
    }
    // Dots are resolved before anything is made: "a/../b" makes only b, not a as well.
    p = p.lexically_normal();
    fs::create_directories(p, ec);
    if (ec || !fs::is_directory(p)) {
        std::fprintf(stderr, "vxhost: cannot make the %s folder %s%s%s\n", what, p.c_str(), ec ? ": " : "",
                     ec ? ec.message().c_str() : "");
        return false;
    }
    dir = p.string();
    // A path given with a slash at its end keeps it through the steps above. It is dropped because
    // other code appends "/Log" and the like, while the root "/" is left as it is.
    if (!dir.empty() && dir.back() == '/' && dir.size() > 1) dir.pop_back();
    return true;
}
}  // namespace

void PrintUsage() {
    std::puts(
        "vxhost - the demo host of the vxTrade trading module\n"
        "\n"
        "usage: vxhost [--settings DIR] [--png-dir DIR] [--at [YYYY-MM-DD ]HH:MM] [--help]\n"
        "\n"
        "Runs the module as the workstation does, against the simulated broker, data\n"
        "and account services, prints a trace of each step and writes every window it\n"
        "opens as a PNG. The steps, in order (the trace heads each with its number and\n"
        "title):");
    // The step list stands between two blocks of fixed text. It comes from the table, so help and
    // trace headings cannot differ.
    for (int n = 1; n <= kStepCount; ++n) std::printf("%4d. %s: %s\n", n, kSteps[n - 1].title, kSteps[n - 1].text);
    std::puts(
        "The time of day decides the sessions, pre-orders and trading dates: each\n"
        "order's confirmation shows the day and session it goes to (after the close a\n"
        "pre-order for the next trading day, a night-session futures order on the next\n"
        "trading day), the trace repeats it with the day the broker books the order\n"
        "for, and its third line names the time the run shows. Message boxes print\n"
        "their text and take their default button; the dialogs are answered by the\n"
        "host itself (the demo account's trading password is 0000): nothing waits for\n"
        "a user.\n"
        "\n"
        "options:\n"
        "  --settings DIR  folder of TradeSetting.xml, read at start and written at the\n"
        "                  end (default: ./vxhost-settings; made when missing)\n"
        "  --png-dir DIR   folder of the window snapshots (default: ./vxhost-png; made\n"
        "                  when missing); before the first picture the host removes\n"
        "                  the pictures an earlier run left there (only the names it\n"
        "                  writes: its fixed names and message-box-NN.png)\n"
        "  --at HH:MM      run as if it were this Taipei time of today, or of the day\n"
        "                  given before it (YYYY-MM-DD HH:MM), whatever the machine's\n"
        "                  time zone, and go on from there; without it the real clock\n"
        "  --help, -h      this text\n"
        "\n"
        "exit status:\n"
        "  0  done: every step and check went as expected\n"
        "  1  a step or check failed, or a folder cannot be made or written (said\n"
        "     before step 1, and nothing is run)\n"
        "  2  bad arguments: nothing is run\n"
        "\n"
        "The module itself logs into the folder \"Log\" beside the executable\n"
        "(build-demo/bin/Log under scripts/demo). When that folder cannot be written,\n"
        "the host says so before step 1 and the log goes to the folder \"Log\" in the\n"
        "settings folder instead.");
}

// A number outside 1 to kStepCount prints nothing and never reaches the table.
void BeginStep(int n) {
    if (n < 1 || n > kStepCount) return;
    std::printf("== %d. %s\n", n, kSteps[n - 1].title);
    // Flushed so that the heading is already out if the step then crashes or hangs, even when the
    // trace goes into a pipe or a file, where output is held back.
    std::fflush(stdout);
}

// Returns -1 to go on with the run, otherwise the exit status: 0 after the help, 2 for bad
// arguments. Arguments are taken from left to right and the first one that decides wins: "--help
// --bogus" prints the help, "--bogus --help" returns 2.
int ParseHostOptions(int argc, char** argv, HostSession& s) {
    s.settingsDir = kDefaultSettings;
    s.pngDir = kDefaultPng;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            PrintUsage();
            return 0;
        }
        struct FolderOption {
            const char* name;
            std::string* dir;
        };
        bool taken = false;
        // Each entry points at the session's own string, so TakeValue writes straight over the
        // default. An option given twice keeps its last value.
        for (const FolderOption& f : {FolderOption{"--settings", &s.settingsDir}, FolderOption{"--png-dir", &s.pngDir}}) {
            bool missing = false;
            // False means the argument is not this option, and i has not moved, so the next name
            // can be tried on the same argument.
            if (!TakeValue(f.name, argc, argv, i, *f.dir, missing)) continue;
            if (missing) {
                std::fprintf(stderr, "vxhost: %s needs a folder (see --help)\n", f.name);
                return 2;
            }
            taken = true;
            break;
        }
        if (taken) continue;
        bool error = false;
        std::string at;
        if (TakeValue("--at", argc, argv, i, at, error)) {
            // Date and time have to arrive as one argument, quoted or joined by a T. Unquoted,
            // "--at 2024-02-29 09:05" hands over only the ten characters of the date, which
            // RunTime refuses.
            if (error || !RunTime(at, s.runAt, s.runDate)) {
                std::fprintf(stderr, "vxhost: --at needs a time HH:MM (00:00 to 23:59) or a date and time "
                                     "YYYY-MM-DD HH:MM (see --help)\n");
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "vxhost: unknown argument %s (see --help)\n", argv[i]);
        return 2;
    }
    return -1;
}

// Makes the folder and its parents when missing, so asking has a lasting effect. The reason in why
// is filled in only when the result is false.
bool CanWriteFolder(const std::string& dir, std::string& why) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        why = ec ? ec.message() : "not a folder";
        return false;
    }
    // A file made and removed: the folder's mode alone does not say (root
    // writes where the mode forbids it, and no one where the file system is
    // read-only).
    std::string probe = dir + "/.vxhost-write-XXXXXX";
    // mkstemp writes the name it chose over the X's in place, so it needs the string's own buffer,
    // and the unlink below then finds the real file.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        // Read straight after the failed call, before another library call can change errno.
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool PrepareFolders(HostSession& s) {
    // This comes before the write test because it turns both paths into absolute ones. If the PNG
    // folder fails, a settings folder just made stays behind.
    if (!MakeFolder(s.settingsDir, "settings") || !MakeFolder(s.pngDir, "PNG")) return false;
    // Found here, not save by save or picture by picture: a run that could not
    // keep what it does is not started.
    for (const auto& [dir, what] : {std::pair{&s.settingsDir, "settings"}, std::pair{&s.pngDir, "PNG"}}) {
        std::string why;
        if (!CanWriteFolder(*dir, why)) {
            std::fprintf(stderr, "vxhost: cannot write into the %s folder %s: %s\n", what, dir->c_str(), why.c_str());
            return false;
        }
    }
    std::printf("host: settings folder %s\n", s.settingsDir.c_str());
    std::printf("host: snapshot folder %s\n", s.pngDir.c_str());
    return true;
}

// --at is a Taipei time, as the run's trace speaks of the Taiwan markets'
// day: the same moment whatever the machine's time zone.
bool StartClock(HostSession& s) {
    using vx::vxs::Zone;
    // A negative runAt stands for no --at, and the clock in place is then left alone. Midnight is
    // 0 and counts as a chosen time.
    if (s.runAt >= 0) {
        const int64_t now = vx::CurrentClock().EpochMs();
        // Today is Taipei's date, not the machine's: at 20:00 UTC it is already 04:00 of the next
        // day there, and "--at 09:05" means that day.
        const int today = vx::vxs::ZoneDate(Zone::Taipei, static_cast<std::time_t>(now / 1000));
        const int date = s.runDate ? s.runDate : today;
        // 20240229 splits into 2024, 2 and 29, and 545 minutes into 9 and 5. The seconds are 0, so
        // the run starts on the full minute.
        const std::time_t start =
            vx::vxs::ZoneMoment(Zone::Taipei, date / 10000, date / 100 % 100, date % 100, s.runAt / 60, s.runAt % 60, 0);
        // Installed for the whole run and never taken down: the last static
        // destructors may still read the clock.
        vx::SetClock(new ShiftedClock(static_cast<int64_t>(start) * 1000 - now));
    }
    // Read after the clock is installed, so the line shows the time the run goes by and not the
    // machine's.
    const std::tm t = vx::vxs::ZoneTime(Zone::Taipei, vx::NowTime());
    std::printf("host: the run's clock: %04d/%02d/%02d %02d:%02d Taipei time (%s); the markets' sessions, pre-orders "
                "and trading dates follow it, each market in its exchange's time zone\n",
                t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                s.runAt >= 0 ? "set by --at" : "the real clock");
    return true;
}

// The result is a temporary: its c_str() is good only to the end of the statement, long enough for
// a printf argument but not for a kept pointer.
std::string Utf8(const CString& big5) { return vx::big5::ToUtf8(big5.GetString()); }
// A null pointer is taken as empty text, so callers can pass a field that may be unset.
std::string Utf8(const char* big5) { return vx::big5::ToUtf8(big5 ? big5 : ""); }
