// The simulated account service.
#include "vxsproxy/VXSProxy.h"
#include "vxsproxy/VXSSessions.h"

#include "win/Big5.h"
#include "win/Clock.h"
#include "win/WinApi.h"
#include "win/Module.h"


#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

namespace {

// State shared by the whole service. A pending entry maps a posted handle to its code and body; it
// lives from RaiseNotice until VXSGetNotify redeems it or VXSPFini clears it.
struct Service {
    HWND wnd = nullptr;
    bool started = false;
    bool login = true;
    LONG nextId = 1;
    std::set<std::pair<std::string, LONG>> registered;
    std::map<LPARAM, std::pair<int, VXS_NOTIFY>> pending;
    LPARAM nextHandle = 1;
    int failNext = 0;
    std::map<std::tuple<std::string, std::string, int>, std::string> holdings;
    bool holdingsLoaded = false;
};

// Never destroyed: product entries end their subscriptions from static
// destructors at exit, after this library's statics would be gone.
Service& Svc() {
    static Service* s = new Service;
    return *s;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string ModuleDir() {
    // The function's own address serves as a point inside this module; with no folder found, paths
    // become relative to the current directory.
    const std::string folder = vx::FolderOfAddress(reinterpret_cast<const void*>(&ModuleDir));
    return folder.empty() ? "." : folder;
}

void EnsureHoldings() {
    if (Svc().holdingsLoaded) return;
    // Set before the load, so a missing file is tried once and not again on each lookup.
    Svc().holdingsLoaded = true;
    const char* env = std::getenv("VX_INSTRUMENT_DIR");
    std::string dir = env && *env ? env : ModuleDir() + "/data/instruments";
    vx::vxs::LoadHoldings(dir + "/holdings.txt");
}

}  // namespace

BOOL VXSPInit(HWND wnd, int, const char* config) {
    if (!config || !*config) return FALSE;
    Svc().wnd = wnd;
    Svc().started = true;
    return TRUE;
}

// Login state, holdings and both counters stay, so ids and handles are not reused after another
// VXSPInit.
void VXSPFini() {
    Svc().started = false;
    Svc().wnd = nullptr;
    Svc().pending.clear();
    Svc().registered.clear();
}

LONG VXSGetNewID(const char* appId) {
    if (!appId || !*appId) return -1;
    return Svc().nextId++;
}

BOOL VXSRegister(const char* appId, LONG clientId) {
    // nextId is the next id to hand out: after ids 1 and 2 it is 3, so 3 is still refused.
    if (!appId || !*appId || clientId <= 0 || clientId >= Svc().nextId) return FALSE;
    Svc().registered.insert({appId, clientId});
    return TRUE;
}

// Each handle can be redeemed once. An unknown handle or a null body returns before anything
// changes, so the notice and an armed failNext are kept.
BOOL VXSGetNotify(LPARAM handle, void* body512, int* code) {
    auto it = Svc().pending.find(handle);
    if (it == Svc().pending.end() || !body512) return FALSE;
    std::memcpy(body512, &it->second.second, sizeof(VXS_NOTIFY));
    // An armed failNext replaces only the code; the body is still delivered and the entry used up.
    if (code) *code = Svc().failNext ? Svc().failNext : it->second.first;
    Svc().failNext = 0;
    Svc().pending.erase(it);
    return TRUE;
}

BOOL VXSIsLogin() { return Svc().login ? TRUE : FALSE; }

BOOL VXSGetTDate(const char* tsid, int dateKind, VXS_TDATE* out, const char*) {
    vx::vxs::Market market;
    if (!tsid || !out || !vx::vxs::MarketOfDateKind(dateKind, market)) return FALSE;
    // Market and clock decide the day; out is written only once a date was found, so a failed call
    // leaves it untouched.
    const vx::vxs::TradingDay day = vx::vxs::TradingDayAt(market, vx::NowTime());
    if (!day.date) return FALSE;
    // The trading date is a time value, as orders keep it (their deal time);
    // the last trading date stays YYYYMMDD, as the request records take it.
    out->llTDate = static_cast<int64_t>(vx::LocalToTime(day.date / 10000, day.date / 100 % 100, day.date % 100, 0, 0, 0));
    out->nSession = day.kind;
    // Steps back over the weekend: for Monday 20260105 this is Friday 20260102.
    out->llLastTDate = vx::vxs::PreviousTradingDate(day.date);
    out->nSessionValue = day.session;
    return TRUE;
}

// The text pointer is nulled before the other checks, so after a failure the caller holds null. On
// success the caller owns a terminated copy, which later holdings changes do not affect.
BOOL VXSGetTSAccountHolding(const char* tsid, const char* accountId, VxsAccType type, char** text) {
    if (!text) return FALSE;
    *text = nullptr;
    if (!tsid || !accountId) return FALSE;
    EnsureHoldings();
    auto it = Svc().holdings.find({tsid, accountId, type});
    if (it == Svc().holdings.end()) return FALSE;
    *text = new char[it->second.size() + 1];
    std::memcpy(*text, it->second.c_str(), it->second.size() + 1);
    return TRUE;
}

namespace vx::vxs {

void SetLogin(bool loggedIn) { Svc().login = loggedIn; }

bool RaiseNotice(int code, int item, const char* text) {
    if (!Svc().started || !Svc().wnd) return false;
    VXS_NOTIFY n{};
    n.nItem = item;
    std::string t = text ? text : "";
    // The limit is 435 bytes, one less than szText; as n starts zeroed, the text stays terminated.
    size_t len = vx::big5::SafePrefixLen(t, sizeof n.szText - 1);
    std::memcpy(n.szText, t.data(), len);
    LPARAM h = Svc().nextHandle++;
    // Stored before the post, so the window finds the entry however soon it handles the message; a
    // failed post takes it out again, as nobody would redeem it.
    Svc().pending[h] = {code, n};
    if (!PostMessageA(Svc().wnd, VXS_NOTIFY_MSG, static_cast<WPARAM>(code), h)) {
        Svc().pending.erase(h);
        return false;
    }
    return true;
}

void SetHolding(const std::string& tsid, const std::string& account, VxsAccType type, const std::string& symbols) {
    // Keeps the lazy load from running later and overwriting this entry with the file's.
    Svc().holdingsLoaded = true;
    Svc().holdings[{tsid, account, type}] = symbols;
}

// Adds to the holdings already there; a line with the same tsid, account and type replaces the
// earlier value.
bool LoadHoldings(const std::string& file) {
    // tsid|account|type|symbols (comma separated)
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        // All three need testing: without a second bar, b + 1 wraps to 0 and c finds the first bar
        // again. "T|12|2|AA,BB" gives key (T, 12, 2) and value "AA,BB".
        size_t a = line.find('|'), b = line.find('|', a + 1), c = line.find('|', b + 1);
        if (a == std::string::npos || b == std::string::npos || c == std::string::npos) continue;
        Svc().holdings[{Trim(line.substr(0, a)), Trim(line.substr(a + 1, b - a - 1)),
                        std::atoi(line.substr(b + 1, c - b - 1).c_str())}] = Trim(line.substr(c + 1));
    }
    Svc().holdingsLoaded = true;
    return true;
}

bool IsStarted() { return Svc().started; }
bool IsRegistered(const char* appId, LONG clientId) { return Svc().registered.count({appId ? appId : "", clientId}) > 0; }
// Holds for one successful VXSGetNotify, which resets it; 0 disarms it.
void FailNextFetch(int wrongCode) { Svc().failNext = wrongCode; }

}  // namespace vx::vxs
