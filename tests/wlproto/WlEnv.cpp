/*
 * Builds the transfer environment afresh for each test: the library, service T1 with its account,
 * the simulated watch-list server, then the deal manager. The server starts before SetListUrl
 * because its port goes into the footer message. NewDialog loads that address once, so a test
 * changes it before making a dialog.
 */
#include "WlEnv.h"

#include "frame/LibEntry.h"
#include "nxproxy/NXProxy.h"
#include "qdproxy/QDSim.h"
#include "vxutil/HttpContent.h"
#include "vxutil/VxLogMgr.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"
#include "win/Wnd.h"

#include <cstdlib>

namespace wltest {

void WlEnv::SetUp()
{
    if (!OpenLibrary("WlTestHost")) return;
    AddService();
    account = &svc->AddAccount(1, "980-1234", "980-1234-stock");
    service = std::make_unique<vx::wlsim::WatchListService>();
    ASSERT_TRUE(service->IsListening());
    SetListUrl(service->HostPort());
    StartDeals();
    CGetHttpContent::SetTimeouts(2000, 3000);
    if (CVxLogMgr* log = LogMgr()) log->ClearRecentLines();
}

void WlEnv::TearDown()
{
    service.reset();
    // These settings are static and outlive the fixture, so they are put back here for the next
    // test.
    CSymbolListTransferDlg::SetConfiguredHost("");
    CGetHttpContent::SetTimeouts(5000, 10000);
    CGetHttpContent::SetTrustedCertificates("");
    if (deal) deal->ClearIDMapping();
    StopServices();
}

void WlEnv::SetListUrl(const std::string& url)
{
    const std::string xml = "<Remark><Item FooterID='10015' Height='1'><ListUpDnUrl><Url>" + url +
                            "</Url><Text></Text><Height>0</Height><Width>0</Width></ListUpDnUrl></Item></Remark>";
    svc->sections["Remark"] = vx::big5::ToUtf16(xml);
    // A deal manager already running T1 holds a map made from the former section, so it is
    // rebuilt. Before that, writing the section is enough.
    if (deal && deal->GetActServiceTSID() == "T1") deal->BuildFooterMap("T1");
}

std::unique_ptr<TransferDlg> WlEnv::NewDialog()
{
    auto dlg = std::make_unique<TransferDlg>();
    dlg->SetAccount(account);
    dlg->LoadListUpDnUrl();
    return dlg;
}

int WlEnv::LogCount(const std::string& text) const
{
    int n = 0;
    if (CVxLogMgr* log = LogMgr())
        for (const std::string& line : log->RecentLines())
            if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace wltest
