// The watch-list transfer part of the demo host: the user's six system watch
// lists go to a broker's watch-list service and come back. A simulated service
// runs on this machine for the demo; the transfer's own address setting points
// at it. The trace shows the product records the service got for each kind of
// symbol, then the lists as a download rebuilds them, and how a failure reads.
#include "host/Demo.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXPRecords.h"
#include "symbols/SymbolListTransferDlg.h"
#include "wlsim/WatchListSim.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The transfer's members are run here without its window.
class DemoTransfer : public CSymbolListTransferDlg {};

struct DemoList {
    const char* name;
    std::string ids;
};

// The six lists; the futures and options lists hold the day's contracts: the
// TAIEX near month and the mini-TAIEX next month, the near month's call and
// put at the money.
std::vector<DemoList> Lists(const DemoContracts& c) {
    return {
        {"上市櫃", "2330.TW,6488.TW,0050.TW"},
        {"興櫃", "6741.TE"},
        {"期貨", c.nearFutures + "," + c.miniNext},
        {"選擇權", c.call + "," + c.put},
        {"海外", "0700.HK,AAPL.US"},
        {"", ""},
    };
}

}  // namespace

bool TransferWatchLists(HostSession& s)
{
    std::puts("watch-list service: the six system lists uploaded and downloaded, record by record");
    vx::wlsim::WatchListService service;
    if (!service.IsListening()) {
        std::puts("  the simulated watch-list service did not start");
        ++s.failures;
        return false;
    }
    CSymbolListTransferDlg::SetConfiguredHost("127.0.0.1", static_cast<uint16_t>(service.Port()));
    std::printf("  the simulated service listens on %s\n", service.HostPort().c_str());
    AccInfo* account = const_cast<AccInfo*>(s.Account(1));
    const std::vector<DemoList> lists = Lists(s.contracts);

    DemoTransfer up;
    up.SetAccount(account);
    up.SetUpload(1);
    for (int n = 1; n <= 6; ++n) {
        up.SetListIDs(CSymbolListTransferDlg::ListKey(n), lists[n - 1].ids.c_str());
        up.SetListName(CSymbolListTransferDlg::ListKey(n), lists[n - 1].name);
    }
    up.LoadListUpDnUrl();
    const BOOL uploaded = up.UploadSymbolList(account, &up.GetListIDsMap(), &up.GetListNamesMap());
    std::printf("  upload for account %s: %s\n", Utf8(up.GetAccountText()).c_str(),
                uploaded ? "all six lists stored" : Utf8(up.GetErrorText()).c_str());
    for (const auto& r : service.Requests()) {
        if (r.type != "set_group") continue;
        std::printf("    list %s \"%s\" as records: %s\n", r.fields.at("GROUP_NO").c_str(),
                    r.fields.at("GROUP_NAME").c_str(),
                    r.fields.at("PRODUCTS").empty() ? "(empty)" : r.fields.at("PRODUCTS").c_str());
    }

    DemoTransfer down;
    down.SetAccount(account);
    down.LoadListUpDnUrl();
    const BOOL downloaded = down.DnLoadSymbolList(account);
    std::printf("  download: %s\n", downloaded ? "the service's copy read back" : Utf8(down.GetErrorText()).c_str());
    bool same = downloaded;
    for (int n = 1; n <= 6 && downloaded; ++n) {
        CString ids, name;
        down.GetListIDs(CSymbolListTransferDlg::ListKey(n), ids);
        down.GetListName(CSymbolListTransferDlg::ListKey(n), name);
        std::printf("    %s \"%s\": %s\n", CSymbolListTransferDlg::ListKey(n).GetString(), Utf8(name).c_str(),
                    ids.IsEmpty() ? "(empty)" : ids.GetString());
        same = same && ids == CString(lists[n - 1].ids.c_str()) && name == CString(lists[n - 1].name);
    }
    std::printf("  the lists came back %s\n", same ? "as they were sent" : "changed");

    service.SetFault(vx::wlsim::Fault::HttpError, 0, 503);
    DemoTransfer failed;
    failed.SetAccount(account);
    failed.LoadListUpDnUrl();
    const BOOL refused = !failed.DnLoadSymbolList(account);
    std::printf("  with the service out of order the download fails and says: %s\n",
                Utf8(failed.GetErrorText()).c_str());
    CSymbolListTransferDlg::SetConfiguredHost("");
    if (!uploaded || !same || !refused) ++s.failures;
    return uploaded && same && refused;
}
