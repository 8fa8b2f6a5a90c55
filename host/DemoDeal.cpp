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

#include <cstdio>
#include <filesystem>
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
    if (!mgr->Init(s.mainWnd.get(), 1000, "default", 0)) {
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
    if (mgr->LoadSetting(s.settingsDir.c_str()))
        std::printf("deal: LoadSetting read %s\n", SettingFile(s).c_str());
    else
        std::printf("deal: LoadSetting: %s, the defaults stand\n",
                    existed ? "TradeSetting.xml unreadable" : "no TradeSetting.xml yet");
    PrintServices(mgr);
    GeneralQueries(mgr, s.Account(1));
    return true;
}

void StopDealManager(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!s.dealStarted || !mgr) return;
    s.dealStarted = false;
    mgr->Term();
    std::error_code ec;
    auto size = std::filesystem::file_size(SettingFile(s), ec);
    if (ec) {
        std::printf("deal: Term; the trade settings were not saved (%s missing)\n", SettingFile(s).c_str());
        ++s.failures;
        return;
    }
    std::printf("deal: Term; trade settings saved to %s (%ju bytes)\n", SettingFile(s).c_str(),
                static_cast<uintmax_t>(size));
}
