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
    if (!StockMgr()) module = LoadLibraryA("libvxTrade.so");
    deal = DealMgr();
    stocks = StockMgr();
    ASSERT_NE(deal, nullptr);
    ASSERT_NE(stocks, nullptr);
    clock = std::make_unique<vx::ManualClock>();
    clock->SetLocalTime(2026, 12, 28, 10, 0, 0);
    const char* src = std::getenv("VX_SOURCE_DIR");
    ASSERT_TRUE(vx::qds::LoadData(std::string(src && *src ? src : ".") + "/data/instruments"));
    WNDCLASSA wc{};
    if (!GetClassInfoA(nullptr, "WlTestHost", &wc)) {
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "WlTestHost";
        RegisterClassA(&wc);
    }
    host = CreateWindowExA(0, "WlTestHost", "host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(stocks->GetSafeHwnd() || stocks->Create(host, 9978));
    ASSERT_EQ(stocks->Init("vxTrade", "vxs=sim", "qds=sim", 0, &listMgr), 1);

    vx::nxsim::Sim().Reset();
    svc = &vx::nxsim::Sim().AddService("T1", "Test");
    svc->connState = 2;
    account = &svc->AddAccount(1, "980-1234", "980-1234-stock");
    service = std::make_unique<vx::wlsim::WatchListService>();
    ASSERT_TRUE(service->IsListening());
    SetListUrl(service->HostPort());
    ASSERT_EQ(deal->Init(CWnd::FromHandle(host), 100, "", 1), 1);
    deal->SetActService(0);
    CGetHttpContent::SetTimeouts(2000, 3000);
    if (CVxLogMgr* log = LogMgr()) log->ClearRecentLines();
}

void WlEnv::TearDown()
{
    service.reset();
    CSymbolListTransferDlg::SetConfiguredHost("");
    CGetHttpContent::SetTimeouts(5000, 10000);
    CGetHttpContent::SetTrustedCertificates("");
    if (deal) {
        deal->ClearIDMapping();
        deal->Term();
    }
    if (stocks) stocks->Fini();
    CStockMgr2::ClearInfoData();
    NXPFini();
    vx::nxsim::Sim().Reset();
    if (IsWindow(host)) DestroyWindow(host);
    vx::PumpMessages();
    CWnd::DeleteTempMap();
    clock.reset();
    if (module) FreeLibrary(module);
}

void WlEnv::SetListUrl(const std::string& url)
{
    const std::string xml = "<Remark><Item FooterID='10015' Height='1'><ListUpDnUrl><Url>" + url +
                            "</Url><Text></Text><Height>0</Height><Width>0</Width></ListUpDnUrl></Item></Remark>";
    svc->sections["Remark"] = vx::big5::ToUtf16(xml);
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
