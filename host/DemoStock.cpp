// The stock manager part of the demo host: its hidden window (Create), the
// simulated account and data services (Init), a few instruments with their
// reference prices, limits and lots, and Fini at the end.
#include "host/Demo.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "zarazeve/ZARazeve.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr UINT kStockMgrId = 9978;
constexpr LONG kNoValue = static_cast<LONG>(0x80000000);  // a quote field without value


CString FieldText(CStockKey* key, int field) {
    CString text;
    key->GetFieldString(field, text, 0);
    return text.IsEmpty() ? CString("--") : text;
}

CString Price(CStockKey* key, long scaled) {
    CString text;
    key->GetPriceString(static_cast<LONG>(scaled), text);
    return text;
}

}  // namespace

bool StartStockManager(HostSession& s) {
    CStockMgr2* mgr = StockMgr();
    if (!mgr) {
        std::puts("stock: no stock manager");
        ++s.failures;
        return false;
    }
    if (!mgr->GetSafeHwnd() && !mgr->Create(s.mainWnd.get(), kStockMgrId)) {
        std::puts("stock: Create of the hidden window failed");
        ++s.failures;
        return false;
    }
    std::puts("stock: Create made the hidden window under the main window");
    s.listMgr = std::make_unique<CZARazeveListMgr>();
    s.stockStarted = true;
    if (!mgr->Init("vxTrade", "vxs=sim", "qds=sim", 0, s.listMgr.get())) {
        std::puts("stock: Init on the simulated account and data services failed");
        ++s.failures;
        return false;
    }
    std::printf("stock: Init on the simulated services: account service %s, app \"%s\" registered as client %ld, "
                "quote connection state %d (%s)\n",
                mgr->CheckVXSIsLogin() ? "logged in" : "not logged in", Utf8(mgr->GetAppID()).c_str(),
                mgr->GetVxsID(), mgr->GetConnectState(), ConnStateName(mgr->GetConnectState()));
    // The workstation hands the quote service's state to its modules as an
    // application notice (item 18); the simulated quote service is connected.
    AppNotifyParam notice{};
    notice.nItem = 18;
    std::snprintf(notice.szText, sizeof notice.szText, "2 connected");
    mgr->OnAppNotify(&notice);
    if (CDealMgr* deal = DealMgr()) deal->SetConnState(2);  // the deal manager hears it too
    std::printf("  the workstation passes on the quote service's state: connection state %d (%s), as the trade "
                "services have it\n",
                mgr->GetConnectState(), ConnStateName(mgr->GetConnectState()));
    std::printf("  information data of %d futures and options products\n",
                static_cast<int>(CStockMgr2::mapInfodata.GetCount()));
    return true;
}

CStockKey* InstrumentKey(HostSession& s, const char* id) {
    CStockMgr2* mgr = StockMgr();
    if (!mgr || !s.stockStarted) return nullptr;
    if (std::find(s.pooledIds.begin(), s.pooledIds.end(), id) == s.pooledIds.end()) {
        if (!mgr->AddPoolStockKey(id, 0)) return nullptr;
        s.pooledIds.push_back(id);
    }
    return mgr->GetPoolStockKey(id);
}

void ShowInstruments(HostSession& s) {
    CStockMgr2* mgr = StockMgr();
    std::puts("instruments (reference, last, daily limits, lot):");
    // One of each market the instrument set has: listed, ETF, OTC, emerging
    // board, the day's TAIFEX near month, its spread and its call at the
    // money, Hong Kong and US.
    const DemoContracts& c = s.contracts;
    const std::string shown[] = {"2330.TW", "0050.TW", "6488.TW", "6741.TE", c.nearFutures, c.spread, c.call, "0700.HK", "AAPL.US"};
    for (const std::string& each : shown) {
        const char* id = each.c_str();
        CStockKey* key = InstrumentKey(s, id);
        if (!key) {
            std::printf("  %-14s not known to the data service\n", id);
            ++s.failures;
            continue;
        }
        CString name;
        key->GetName(name);
        long up = 0, down = 0, lot = 0;
        int fromTable = 0, minOnly = 0;  // fromTable: the symbol table's limits
        // The manager's answer when nothing is known is 0 .. 999999.
        CString limits = "none known";
        if (mgr->GetProdUpDowmLimit(key, up, down, fromTable, nullptr) && up != 0 && !(up == 999999 && down == 0))
            limits = Price(key, down) + " .. " + Price(key, up);
        // Markets without a daily limit get the manager's fallback (x 0.1 .. x 3 the reference).
        LONG own = key->GetField(FLD_UP);
        bool fallback = (own == 0 || own == kNoValue) && limits != "none known";
        mgr->GetProdLotSize(key, lot, minOnly, nullptr);
        // The name last: its width on a terminal is not its length in bytes.
        std::printf("  %-14s ref %-10s last %-10s limits %-20s lot %-5ld %s%s\n", id, FieldText(key, FLD_REF).GetString(),
                    FieldText(key, FLD_LAST).GetString(), limits.GetString(), lot, Utf8(name).c_str(),
                    fallback ? " (no daily limit: fallback range)" : "");
    }
}

void StopStockManager(HostSession& s) {
    CStockMgr2* mgr = StockMgr();
    if (!s.stockStarted || !mgr) return;
    s.stockStarted = false;
    for (const std::string& id : s.pooledIds) mgr->DelPoolStockKey(id.c_str());
    s.pooledIds.clear();
    mgr->Fini();
    s.listMgr.reset();
    std::printf("stock: Fini; account and data services stopped, hidden window %s\n",
                mgr->GetSafeHwnd() ? "still there" : "destroyed");
}
