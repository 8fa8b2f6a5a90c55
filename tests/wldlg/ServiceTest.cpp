// Upload and download through the settings dialog against the simulated
// watch-list service: the confirmation first, then the transfer, then the
// lists handed to the symbol-list library (after the backup).
#include "WlTestEnv.h"

#include "symbols/SymbolListTransferDlg.h"
#include "symbols/SymbolListUpDnSettingDlg.h"
#include "vxcommon/UiScript.h"
#include "win/Clock.h"
#include "win/WindowManager.h"
#include "wlsim/WatchListSim.h"

#include <memory>

using namespace wltest;

namespace {

constexpr int kUpload = CSymbolListUpDnSettingDlg::IDC_UPLOAD;
constexpr int kDownload = CSymbolListUpDnSettingDlg::IDC_DOWNLOAD;
constexpr int kRestore = CSymbolListUpDnSettingDlg::IDC_RESTORE;
constexpr const char* kAccount = "9A001234567";  // U1's account id without "-"

// Gives each test its own simulated service, with the transfer dialog pointed at it. Run scripts
// the dialogs and leaves what they showed in the members, which the test reads afterwards.
class Service : public WlEnv
{
protected:
    void SetUp() override
    {
        WlEnv::SetUp();
        service = std::make_unique<vx::wlsim::WatchListService>();
        // The port is only usable once the service listens. A failure here is fatal, so the test
        // body does not run.
        ASSERT_TRUE(service->IsListening());
        CSymbolListTransferDlg::SetConfiguredHost("127.0.0.1", static_cast<uint16_t>(service->Port()));
    }
    void TearDown() override
    {
        // The configured host is static and outlives the fixture, so it is put back before the
        // service goes away. Otherwise a later test could aim at a port nobody serves.
        CSymbolListTransferDlg::SetConfiguredHost("", 8080);
        service.reset();
        WlEnv::TearDown();
    }

    // Runs the settings dialog of U1 on one action; the confirmation is answered
    // with answer and its texts kept; the transfer dialog's result is kept.
    INT_PTR Run(int radio, int answer)
    {
        // A new script for each run, so BoxTexts and Dialogs cover the latest run only. It is a
        // member so that it can still be read after Run returns.
        ui = std::make_unique<vx::UiScript>();
        ui->OnDialog([=, this](HWND dlg) {
            CWnd::FromHandle(dlg)->CheckRadioButton(kUpload, kRestore, radio);
            vx::PressButton(dlg, IDOK);
            // Read after the OK press has been handled. A declined confirmation leaves the dialog
            // visible, and it must then be cancelled or DoModal would not return.
            stayedOpen = IsWindowVisible(dlg) != FALSE;
            if (stayedOpen) vx::PressButton(dlg, IDCANCEL);
        });
        auto confirm = [=, this](HWND dlg) {
            confirmCaption = vx::GetWindowTextUtf8(dlg);
            confirmBlocks = ItemText(dlg, 652);
            vx::PressButton(dlg, answer);
        };
        auto transfer = [this](HWND dlg) {
            Clock().Advance(USER_TIMER_MINIMUM);  // the tick that runs the transfer
            // A transfer that succeeds closes its dialog within the tick. One still visible has
            // failed and shows its reason, which is kept before the button closes it.
            transferFailed = IsWindowVisible(dlg) != FALSE;
            if (transferFailed) {
                transferStatus = ItemText(dlg, CSymbolListTransferDlg::IDC_STATUS);
                vx::PressButton(dlg, IDOK);  // the close button
            }
        };
        // Upload confirms first; download transfers first.
        if (radio == kUpload) {
            // Dialogs are answered in the order the handlers are queued, so this order must match
            // the order in which they open. After a declined upload the transfer handler is left
            // unused.
            ui->OnDialog(confirm);
            ui->OnDialog(transfer);
        } else {
            ui->OnDialog(transfer);
            ui->OnDialog(confirm);
        }
        CSymbolListUpDnSettingDlg dlg(host);
        dlg.SetUserID("U1");
        dlg.SetListMgr(&lists);
        return dlg.DoModal();
    }

    std::unique_ptr<vx::wlsim::WatchListService> service;
    std::unique_ptr<vx::UiScript> ui;
    bool stayedOpen = false;
    // Set only by the transfer handler, so after a declined upload it still holds its earlier
    // value. The same goes for transferStatus, which is written only on a failure.
    bool transferFailed = false;
    std::string confirmCaption, confirmBlocks, transferStatus;
};

TEST_F(Service, UploadIsConfirmedThenSendsTheSixLists)
{
    SetLists({"2330.TW,2317.TW", "", "0050.TW", "", "", ""});
    // No: nothing is sent and the dialog stays open.
    EXPECT_EQ(Run(kUpload, IDCANCEL), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(confirmCaption, U8(u8"上傳至雲端資料庫"));
    // Cuts the text before the first block's count line, so just the title and symbols of list 1
    // are compared.
    EXPECT_EQ(confirmBlocks.substr(0, confirmBlocks.find("\r\n.......")),
              U8(u8"1.商品組合:L1\r\n2330台積電/2317鴻海"));
    EXPECT_TRUE(service->Requests().empty());

    // Yes: six requests, one per list, and the success message.
    EXPECT_EQ(Run(kUpload, IDOK), IDOK);
    EXPECT_FALSE(transferFailed);
    EXPECT_EQ(ui->BoxTexts(), (std::vector<std::string>{U8(u8"上傳成功!!")}));
    // A copy that is not const, because fields[...] may insert. A field the request lacks reads as
    // an empty string and fails the comparison.
    auto requests = service->Requests();
    ASSERT_EQ(requests.size(), 6u);
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].type, "set_group");
        EXPECT_EQ(requests[i].fields["EACCOUNT"], kAccount);
        // Group numbers start at 1: the request at index 0 carries "1", the one at index 5 carries
        // "6".
        EXPECT_EQ(requests[i].fields["GROUP_NO"], std::to_string(i + 1));
    }
    auto groups = service->Groups(kAccount);
    ASSERT_GE(groups.size(), 3u);
    EXPECT_EQ(groups[0].name, "L1");
    EXPECT_EQ(groups[0].products.size(), 2u);
    // An empty list is sent as well, and its group on the service ends up without products.
    EXPECT_TRUE(groups[1].products.empty());
    EXPECT_EQ(groups[2].products.size(), 1u);
}

TEST_F(Service, DownloadIsConfirmedThenBacksUpAndReplacesTheLists)
{
    SetLists({"2884.TW", "2603.TW", "", "", "", ""});
    // Only two groups exist on the service, yet the confirmation below shows six blocks, with
    // lists 3 to 6 as empty. The symbols are stored bare: "2330" comes back as "2330.TW".
    service->SetGroups(kAccount, {{U8(u8"權值股"), {{"S", "2330", "T", "", "", ""}, {"S", "2317", "T", "", "", ""}}},
                                  {"ETF", {{"S", "0050", "T", "", "", ""}}}});
    // No: the lists stay and no backup is taken.
    EXPECT_EQ(Run(kDownload, IDCANCEL), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(confirmCaption, U8(u8"從雲端資料庫下載"));
    EXPECT_EQ(confirmBlocks, U8(u8"1.商品組合:權值股\r\n2330台積電/2317鴻海\r\n.......共2檔商品\r\n"
                                u8"2.商品組合:ETF\r\n0050元大台灣50\r\n.......共1檔商品\r\n"
                                u8"3.商品組合:\r\n無設定自選股商品\r\n\r\n"
                                u8"4.商品組合:\r\n無設定自選股商品\r\n\r\n"
                                u8"5.商品組合:\r\n無設定自選股商品\r\n\r\n"
                                u8"6.商品組合:\r\n無設定自選股商品\r\n"));
    // The download has already run when the confirmation is declined, so this shows that fetching
    // alone does not touch the local lists.
    EXPECT_EQ(ListIDs(1), "2884.TW");
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));

    // Yes: the old lists go to the backup, the downloaded ones take their place.
    EXPECT_EQ(Run(kDownload, IDOK), IDOK);
    EXPECT_EQ(ui->BoxTexts(), (std::vector<std::string>{U8(u8"下載成功!!")}));
    EXPECT_EQ(ListIDs(1), "2330.TW,2317.TW");
    EXPECT_EQ(ListName(1), U8(u8"權值股"));
    EXPECT_EQ(ListIDs(2), "0050.TW");
    EXPECT_EQ(ListIDs(3), "");
    const std::string backup = ReadFile(BackupFile());
    // The backup holds the names and values from before the download, so it must have been written
    // before the lists were replaced.
    EXPECT_NE(backup.find("ID=\"ZKSYSLIST1\" Name=\"L1\" Value=\"2884.TW\""), std::string::npos);
    EXPECT_NE(backup.find("ID=\"ZKSYSLIST2\" Name=\"L2\" Value=\"2603.TW\""), std::string::npos);

    // And restore gives the old lists back.
    ui = std::make_unique<vx::UiScript>();
    // Written out instead of calling Run, which would queue a transfer handler ahead of the
    // confirmation. A restore opens no transfer dialog, so that handler would be given the
    // confirmation.
    ui->OnDialog([](HWND dlg) {
        CWnd::FromHandle(dlg)->CheckRadioButton(kUpload, kRestore, kRestore);
        vx::PressButton(dlg, IDOK);
    });
    ui->OnDialog([](HWND dlg) { vx::PressButton(dlg, IDOK); });
    CSymbolListUpDnSettingDlg dlg(host);
    dlg.SetUserID("U1");
    dlg.SetListMgr(&lists);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(ListIDs(1), "2884.TW");
    EXPECT_EQ(ListIDs(2), "2603.TW");
}

TEST_F(Service, TheTransferDialogEndsWith1OnAGoodReplyAnd6OnAnHttpError)
{
    service->SetGroups(kAccount, {{"A", {{"S", "2330", "T", "", "", ""}}}});
    struct Case {
        vx::wlsim::Fault fault;
        INT_PTR result;
    } cases[] = {{vx::wlsim::Fault::None, IDOK}, {vx::wlsim::Fault::HttpError, CSymbolListTransferDlg::IDFAILED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        service->SetFault(c.fault, 0, 503);
        vx::UiScript script;
        std::string status;
        script.OnDialog([&](HWND dlg) {
            Clock().Advance(USER_TIMER_MINIMUM);
            // After a good reply the dialog has closed itself in the tick, so status stays empty,
            // as the IDOK case expects. After the error it waits for its button.
            if (IsWindowVisible(dlg)) {
                status = ItemText(dlg, CSymbolListTransferDlg::IDC_STATUS);
                vx::PressButton(dlg, IDOK);
            }
        });
        CSymbolListTransferDlg dlg(nullptr);
        AccInfo acc;
        acc.Clear();
        // The id is given with its "-", while the groups above are stored under kAccount without
        // it. The download finds them only if the dialog drops the "-" before it asks.
        std::snprintf(acc.szAccID, sizeof acc.szAccID, "9A00-1234567");
        dlg.SetAccount(&acc);
        dlg.SetUpload(0);
        // In the failed case the script closes the dialog with the IDOK button, and the result
        // must still be IDFAILED: the outcome of the transfer decides it, not the button.
        EXPECT_EQ(dlg.DoModal(), c.result);
        CString ids;
        if (c.result == IDOK) {
            EXPECT_TRUE(dlg.GetListIDs("ZKSYSLIST1", ids));
            EXPECT_EQ(ids, CString("2330.TW"));
            EXPECT_EQ(status, "");
        } else {
            EXPECT_FALSE(status.empty());  // the reason stays in the status line
            EXPECT_EQ(status, Utf8(dlg.GetErrorText()));
        }
    }
}

TEST_F(Service, AFailedDownloadClosesTheSettingsWithoutAConfirmation)
{
    SetLists({"2884.TW", "", "", "", "", ""});
    service->SetFault(vx::wlsim::Fault::HttpError, 0, 500);
    ui = std::make_unique<vx::UiScript>();
    ui->OnDialog([](HWND dlg) {
        CWnd::FromHandle(dlg)->CheckRadioButton(kUpload, kRestore, kDownload);
        vx::PressButton(dlg, IDOK);
    });
    ui->OnDialog([](HWND dlg) {
        Clock().Advance(USER_TIMER_MINIMUM);
        // Pressed without a visibility check, since the fault set above makes this transfer fail
        // and leaves the dialog open.
        vx::PressButton(dlg, IDOK);
    });
    CSymbolListUpDnSettingDlg dlg(host);
    dlg.SetUserID("U1");
    dlg.SetListMgr(&lists);
    // IDOK here means only that the settings dialog closed, not that anything was transferred. The
    // checks below tell the failure apart: no third dialog, no success message, the old list still
    // in place and no backup written.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(ui->Dialogs().size(), 2u);  // settings and transfer only
    EXPECT_TRUE(ui->BoxTexts().empty());
    EXPECT_EQ(ListIDs(1), "2884.TW");
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));
}

}  // namespace
