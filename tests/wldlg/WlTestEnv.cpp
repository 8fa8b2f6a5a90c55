/*
 * Registers one process-wide set of simulated services with googletest and gives each test a known
 * state on top of it. The services come up once, with three accounts and the footer text; SetUp
 * then copies the shared watch lists, empties the recent log and makes a backup folder, and
 * TearDown restores the lists and removes the folder. SetLists writes straight to the data
 * service's lists, while ListIDs and ListName read through the list manager. Names, log lines and
 * control texts come back as UTF-8.
 */
#include "WlTestEnv.h"

#include "support/LiveServices.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXProxy.h"
#include "nxproxy/NXSim.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "symbols/SymbolListUpDnSettingDlg.h"
#include "vxutil/VxLogMgr.h"
#include "win/Big5.h"
#include "win/Clock.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"
#include "win/Wnd.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

namespace wltest {

namespace {

// Service T1's accounts belong to the users "U1" and "U2"; its footer 10016
// holds the risk warning.
class Environment : public vxtest::ServicesEnvironment
{
public:
    Environment() : ServicesEnvironment("WlTestHost") {}

protected:
    void SetUpService() override
    {
        std::snprintf(svc->login.szUserID, sizeof svc->login.szUserID, "U1");
        // U2's account comes first: the dialog must look for its own user.
        auto& other = svc->AddAccount(1, "9A00-0000777", "9A00-0000777-Lee");
        std::snprintf(other.szUserID, sizeof other.szUserID, "U2");
        auto& own = svc->AddAccount(1, "9A00-1234567", "9A00-1234567-Wang");
        std::snprintf(own.szUserID, sizeof own.szUserID, "U1");
        auto& fut = svc->AddAccount(2, "F000-7654321", "F000-7654321-Wang");
        std::snprintf(fut.szUserID, sizeof fut.szUserID, "U1");
        svc->sections["Remark"] = vx::big5::ToUtf16(
            "<Remark><Item FooterID='10016' Height='1'><ListUpDnMsg><Text>雲端自選股風險說明</Text>"
            "<Height>300</Height><Width>400</Width></ListUpDnMsg></Item></Remark>");
    }
};

// Created during static initialisation, before the tests run. googletest owns the object and
// deletes it, so this pointer must not be freed.
Environment* const g_env = static_cast<Environment*>(::testing::AddGlobalTestEnvironment(new Environment));

std::vector<vx::qds::WatchList> g_savedLists;
size_t g_logStart = 0;

}  // namespace

vx::ManualClock& Clock() { return *g_env->clock; }

std::string Utf8(const CString& big5) { return vx::big5::ToUtf8(big5.GetString()); }

std::string ItemText(HWND dlg, int id) { return vx::GetWindowTextUtf8(GetDlgItem(dlg, id)); }

std::vector<std::string> LogLinesOf(const char* where)
{
    std::vector<std::string> out;
    std::vector<std::string> all = LogMgr()->RecentLines();
    // The tabs on both sides make the whole field match: "\tFoo\t" is not found in a line whose
    // field is "FooBar".
    const std::string field = std::string("\t") + where + "\t";
    for (size_t i = 0; i < all.size(); ++i) {
        if (i >= g_logStart && all[i].find(field) != std::string::npos) out.push_back(vx::big5::ToUtf8(all[i]));
    }
    return out;
}

void WlEnv::SetUp()
{
    g_savedLists = vx::qds::WatchLists();
    LogMgr()->ClearRecentLines();
    g_logStart = 0;
    host = DealMgr()->GetFrameMgr();
    folder = vxtest::NewTestFolder("vxwldlg");
    lists.SetBackupFolder(folder.string().c_str());
    // Each test starts with the warning armed, as a fresh program does.
    CSymbolListUpDnSettingDlg::ArmRiskWarning(FALSE);
}

void WlEnv::TearDown()
{
    vx::qds::WatchLists() = g_savedLists;
    std::filesystem::remove_all(folder);
}

void WlEnv::SetLists(const std::vector<std::string>& ids)
{
    auto& all = vx::qds::WatchLists();
    // System lists alone are replaced; the user's own lists stay in front of the new ones. Ids
    // count from 100 and names from 1, so two entries give 100 "L1" and 101 "L2". Passing fewer
    // than six entries leaves fewer than six system lists.
    std::erase_if(all, [](const vx::qds::WatchList& l) { return l.system; });
    int id = 100;
    for (size_t i = 0; i < ids.size(); ++i)
        all.push_back({id++, "L" + std::to_string(i + 1), true, ids[i]});
}

std::string WlEnv::ListIDs(int n) const
{
    CString ids;
    lists.GetSymoblIDList(CZARazeveListMgr::SystemListKey(n), ids, 1);
    return ids.GetString();
}

std::string WlEnv::ListName(int n) const
{
    CString name;
    lists.GetZARazeveListName(CZARazeveListMgr::SystemListKey(n), name, 1);
    return Utf8(name);
}

std::filesystem::path WlEnv::BackupFile() const { return folder / "SymbolListBackup.xml"; }

}  // namespace wltest
