// The deal manager part of the demo host: initialises the deal manager with the
// main window and the simulated broker's default configuration, makes the first
// trade service active, loads the trade settings from the settings folder,
// prints every service's accounts and two general queries; at the end
// terminates it, which saves the trade settings into the same folder.
#include "host/Demo.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXSimUtil.h"
#include "win/Wnd.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

const char* AccountKind(int type) {
    switch (type) {
    case 1: return "stocks";
    case 2: return "futures/options";
    case 3: return "overseas";
    default: return "other";
    }
}

std::string SettingFile(const HostSession& s) { return s.settingsDir + "/TradeSetting.xml"; }

// A file as the folder holds it: a save replaces the file whole (a new file
// renamed over the old), so a file that is the same one before and after was
// not written.
struct FileState {
    bool regular = false;
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    off_t size = 0;
    bool Same(const FileState& o) const {
        return regular == o.regular && dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && size == o.size;
    }
};

FileState StateOf(const std::string& path) {
    FileState f;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return f;
    f.regular = S_ISREG(st.st_mode);
    f.dev = st.st_dev;
    f.ino = st.st_ino;
    f.mtime = st.st_mtim;
    f.size = st.st_size;
    return f;
}

// The bytes of a regular file ("" for anything else: a folder cannot be read so).
std::string ReadBytes(const std::string& path) {
    if (!StateOf(path).regular) return {};
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PrintServices(CDealMgr* mgr) {
    std::printf("deal: %d trade services, active %s\n", mgr->GetTradeServiceCount(),
                Utf8(mgr->GetActServiceTSID()).c_str());
    for (int i = 0; i < mgr->GetTradeServiceCount(); ++i) {
        CString tsid = mgr->Index2TSID(i);
        mgr->UpdateAccount(tsid, 0);
        const DWORD support = mgr->GetSupportTrade(tsid), accounts = mgr->GetAccountSupportTrade(tsid);
        std::printf("  service %s: connection state %d (%s), trade support 0x%02X (%s; accounts allow 0x%02X%s)\n",
                    Utf8(tsid).c_str(), mgr->TradeConnState(tsid), ConnStateName(mgr->TradeConnState(tsid)),
                    static_cast<unsigned>(support), SupportNames(support).c_str(), static_cast<unsigned>(accounts),
                    accounts == support ? ", the same" : (": " + SupportNames(accounts)).c_str());
        CTradeServiceDat* rec = mgr->GetTradeService(i);
        for (INT_PTR k = 0; rec && k < rec->m_accounts.GetSize(); ++k) {
            const AccInfo* acc = rec->m_accounts[k];
            CString sales;
            mgr->QuerySalesID(acc->szAccID, sales);
            std::printf("    account %-10s %-16s %s (sales id %s)\n", acc->szAccID, AccountKind(acc->nType),
                        Utf8(acc->GetAccUI()).c_str(), sales.GetString());
        }
    }
}

// Two general queries of the active service, waited for in place (the main
// window hears the wait start and end).
void GeneralQueries(CDealMgr* mgr, const AccInfo* stock) {
    if (!stock) return;
    NXP_ACCOUNT_INFO acc{};
    CComPtr<ITSObject> obj = mgr->GetTSObject();
    mgr->BuildRequestAccInfo(obj, acc, stock->szAccID, stock->szAccKey, "5", stock->nType);
    CString list, item;
    if (mgr->GetStockTypeName(1, list, "2330", item, acc))
        std::printf("  stock-type list 1 \"%s\": 2330 is %s\n", Utf8(list).c_str(), Utf8(item).c_str());
    if (mgr->GetEmergeBrokerInfo(stock)) {
        CString broker, name;
        int type = 0;
        if (mgr->GetEmergeStockBrokers().Lookup("6741", broker) && mgr->GetBrokerName(broker, name, type))
            std::printf("  emerging-board 6741: recommending broker %s %s (type %d)\n", broker.GetString(),
                        Utf8(name).c_str(), type);
    }
}

}  // namespace

const AccInfo* HostSession::Account(int kind) const {
    CDealMgr* mgr = DealMgr();
    CTradeServiceDat* active = mgr ? mgr->GetTradeService() : nullptr;
    for (INT_PTR k = 0; active && k < active->m_accounts.GetSize(); ++k)
        if (active->m_accounts[k]->nType == kind) return active->m_accounts[k];
    return nullptr;
}

bool StartDealManager(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!mgr) {
        std::puts("deal: no deal manager");
        ++s.failures;
        return false;
    }
    // The folder first: whatever happens next, Term saves into it and nowhere else.
    mgr->SetPath(s.settingsDir.c_str());
    s.dealStarted = true;
    // "default": the simulated broker's built-in configuration (data/broker/broker.xml).
    const int initialised = mgr->Init(s.mainWnd.get(), 1000, "default", 0);
    UseHostLog(s);  // Init opened the module's log: it goes to the host's folder when that one cannot be written
    if (!initialised) {
        std::puts("deal: Init with the simulated broker failed");
        ++s.failures;
        return false;
    }
    std::puts("deal: Init with the simulated broker's default configuration");
    if (!mgr->SetActService(static_cast<LONG>(0))) {
        std::puts("deal: no trade service to make active");
        ++s.failures;
        return false;
    }
    std::error_code ec;
    bool existed = std::filesystem::exists(SettingFile(s), ec);
    if (mgr->LoadSetting(s.settingsDir.c_str())) {
        std::printf("deal: LoadSetting read %s\n", SettingFile(s).c_str());
    } else if (!existed) {
        std::puts("deal: LoadSetting: no TradeSetting.xml yet, the defaults stand");
    } else {
        s.settingsUnread = StateOf(SettingFile(s)).regular;
        s.unreadSettings = ReadBytes(SettingFile(s));
        if (s.settingsUnread)
            std::printf("deal: LoadSetting: %s cannot be read, the defaults stand; the first save keeps it as %s.bad\n",
                        SettingFile(s).c_str(), SettingFile(s).c_str());
        else
            std::printf("deal: LoadSetting: %s is not a file, the defaults stand\n", SettingFile(s).c_str());
    }
    PrintServices(mgr);
    GeneralQueries(mgr, s.Account(1));
    return true;
}

void StopDealManager(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!s.dealStarted || !mgr) return;
    s.dealStarted = false;
    const std::string file = SettingFile(s);
    const FileState before = StateOf(file);
    mgr->Term();  // saves the settings; its answer is 1 whatever the save did
    const FileState after = StateOf(file);
    if (!after.regular || after.Same(before)) {
        std::printf("deal: Term; the trade settings were NOT saved to %s (%s; the module's log says why)\n",
                    file.c_str(), after.Same(before) ? "what is there is as it was" : "no file there");
        ++s.failures;
        return;
    }
    std::printf("deal: Term; trade settings saved to %s (%ju bytes)\n", file.c_str(),
                static_cast<uintmax_t>(after.size));
    if (!s.settingsUnread) return;
    const std::string copy = file + ".bad";
    if (StateOf(copy).regular && ReadBytes(copy) == s.unreadSettings) {
        std::printf("  the unreadable file it replaced is kept as %s\n", copy.c_str());
    } else {
        std::printf("  UNEXPECTED: the unreadable file it replaced is not in %s\n", copy.c_str());
        ++s.failures;
    }
}
