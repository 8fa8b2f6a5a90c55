// The cloud watch-list part of the demo host: the user's six system watch lists
// are uploaded to the broker's watch-list service (a simulated one on this
// machine), emptied here, and downloaded back; the settings dialog and the two
// confirmations are kept as pictures. The lists replaced by the download are in
// the backup file in the settings folder, from which "restore" would bring
// them back.
#include "host/Demo.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXPRecords.h"
#include "symbols/SymbolListTransferDlg.h"
#include "symbols/SymbolListUpDnSettingDlg.h"
#include "vxcommon/UiScript.h"
#include "win/Big5.h"
#include "win/Path.h"
#include "win/Wnd.h"
#include "wlsim/WatchListSim.h"
#include "zarazeve/ZARazeve.h"

#include <cstdio>
#include <string>

namespace {

// The lists the demo's user keeps (names in UTF-8).
struct DemoList {
    const char8_t* name;
    const char* ids;
};
constexpr DemoList kDemoLists[CZARazeveListMgr::kSystemListCount] = {
    {u8"權值股", "2330.TW,2317.TW,2409.TW"},
    {u8"ETF", "0050.TW,0056.TW"},
    {u8"金融", "2884.TW"},
    {u8"航運", "2603.TW"},
    {u8"興櫃", "7584.TE"},
    {u8"空的", ""},
};

void PrintLists(CZARazeveListMgr& lists, const char* when)
{
    std::printf("  the lists %s:\n", when);
    for (int n = 1; n <= CZARazeveListMgr::kSystemListCount; ++n) {
        CString ids, name;
        lists.GetSymoblIDList(CZARazeveListMgr::SystemListKey(n), ids, 1);
        lists.GetZARazeveListName(CZARazeveListMgr::SystemListKey(n), name, 1);
        std::printf("    %d. %s: %s\n", n, Utf8(name).c_str(), ids.IsEmpty() ? "(no symbols)" : ids.GetString());
    }
}

// One run of the settings dialog: the user picks an action, confirms it and
// waits for the transfer; pictures of the settings and the confirmation.
void RunSettings(HostSession& s, CZARazeveListMgr& lists, const char* user, int action, const char* snap)
{
    const bool upload = action == CSymbolListUpDnSettingDlg::IDC_UPLOAD;
    vx::UiScript script;
    if (CSymbolListUpDnSettingDlg::IsRiskWarningArmed()) {
        script.OnDialog([&s](HWND dlg) {
            std::puts("  the risk warning is shown once: the user accepts it");
            SnapWindow(s, dlg, "watchlist-risk-warning");
            vx::PressButton(dlg, IDOK);
        });
    }
    script.OnDialog([&](HWND dlg) {
        CWnd* w = CWnd::FromHandle(dlg);
        w->CheckRadioButton(CSymbolListUpDnSettingDlg::IDC_UPLOAD, CSymbolListUpDnSettingDlg::IDC_RESTORE, action);
        if (upload) SnapWindow(s, dlg, "watchlist-settings");
        vx::PressButton(dlg, IDOK);
    });
    auto confirm = [&](HWND dlg) {
        SnapWindow(s, dlg, snap);
        vx::PressButton(dlg, IDOK);
    };
    auto transfer = [](HWND) {};  // the dialog runs the transfer from its first tick
    if (upload) {
        script.OnDialog(confirm);
        script.OnDialog(transfer);
    } else {
        script.OnDialog(transfer);
        script.OnDialog(confirm);
    }
    DealMgr()->SymbolListUpDn(s.mainWnd.get(), user, &lists);
    for (const std::string& box : script.BoxTexts()) std::printf("  message: %s\n", box.c_str());
    if (script.BoxTexts().empty()) ++s.failures;
}

}  // namespace

void ShowWatchListTransfer(HostSession& s)
{
    std::puts("watch lists: the cloud watch-list settings dialog uploads the six system lists and downloads them back");
    CZARazeveListMgr* lists = s.listMgr.get();
    const AccInfo* acc = s.Account(1);
    if (!lists || !acc) {
        std::puts("  no list manager or no stock account: skipped");
        ++s.failures;
        return;
    }
    vx::wlsim::WatchListService service;
    if (!service.IsListening()) {
        std::puts("  the simulated watch-list service did not start");
        ++s.failures;
        return;
    }
    std::printf("  the simulated watch-list service listens on %s\n", service.HostPort().c_str());
    CSymbolListTransferDlg::SetConfiguredHost("127.0.0.1", static_cast<uint16_t>(service.Port()));
    lists->SetBackupFolder(s.settingsDir.c_str());

    CMapStringToString ids, names;
    for (int n = 1; n <= CZARazeveListMgr::kSystemListCount; ++n) {
        const CString key = CZARazeveListMgr::SystemListKey(n);
        ids.SetAt(key, kDemoLists[n - 1].ids);
        names.SetAt(key, vx::big5::FromUtf8(reinterpret_cast<const char*>(kDemoLists[n - 1].name)).c_str());
    }
    lists->UpdateSystemList(&ids, &names);
    PrintLists(*lists, "the user keeps");

    std::printf("  upload for user %s (account %s):\n", acc->szUserID, acc->szAccID);
    RunSettings(s, *lists, acc->szUserID, CSymbolListUpDnSettingDlg::IDC_UPLOAD, "watchlist-confirm-upload");
    std::string account = acc->szAccID;
    std::erase(account, '-');
    const auto groups = service.Groups(account);
    std::printf("  the service now keeps %zu groups for account %s:\n", groups.size(), account.c_str());
    for (size_t i = 0; i < groups.size(); ++i)
        std::printf("    group %zu, %s: %zu symbols\n", i + 1, groups[i].name.c_str(), groups[i].products.size());

    CMapStringToString none;
    lists->UpdateSystemList(&none, &names);
    PrintLists(*lists, "after the user emptied them here");

    std::puts("  download:");
    RunSettings(s, *lists, acc->szUserID, CSymbolListUpDnSettingDlg::IDC_DOWNLOAD, "watchlist-confirm-download");
    PrintLists(*lists, "downloaded");
    CString first;
    lists->GetSymoblIDList(CZARazeveListMgr::SystemListKey(1), first, 1);
    // The dialog replaces the lists only once their backup is written.
    const CString backupError = lists->GetLastBackupError();
    if (!backupError.IsEmpty())
        std::printf("  the backup of the lists was not written (%s): the download replaced nothing\n",
                    Utf8(backupError).c_str());
    else if (first == kDemoLists[0].ids && vx::path::Exists(lists->GetBackSymbolListPath().view()))
        std::printf("  the lists the download replaced are kept in %s\n", lists->GetBackSymbolListPath().GetString());
    if (first != kDemoLists[0].ids) {
        std::puts("  UNEXPECTED: the first list did not come back");
        ++s.failures;
    }
    CSymbolListTransferDlg::SetConfiguredHost("", 8080);
}
