// The way in: the risk warning once per arming, the account of the user, the
// restore from the backup file and the backup the library writes.
#include "WlTestEnv.h"

#include "confirm/AnnounceDlg.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "qdproxy/QDSim.h"
#include "symbols/SymbolListUpDnSettingDlg.h"
#include "vxcommon/UiScript.h"
#include "win/AtomicFile.h"
#include "win/Big5.h"
#include "win/WindowManager.h"
#include "win/Wnd.h"

#include <ctime>
#include <utime.h>

#include "support/SharedBig5Pairs.h"

using namespace wltest;

namespace {

class Settings : public WlEnv
{
};

constexpr int kUpload = CSymbolListUpDnSettingDlg::IDC_UPLOAD;
constexpr int kDownload = CSymbolListUpDnSettingDlg::IDC_DOWNLOAD;
constexpr int kRestore = CSymbolListUpDnSettingDlg::IDC_RESTORE;

// Picks one action in the settings dialog and presses OK.
void Choose(HWND dlg, int radio)
{
    CWnd::FromHandle(dlg)->CheckRadioButton(kUpload, kRestore, radio);
    vx::PressButton(dlg, IDOK);
}

TEST_F(Settings, RiskWarningShowsOncePerArmingAndOnlyAnAcceptanceOpensTheDialog)
{
    vx::UiScript ui;
    std::string warning;
    int warningWidth = 0;
    // Declined: nothing opens, and the warning stays armed.
    ui.OnDialog([&](HWND dlg) {
        auto* announce = dynamic_cast<CAnnounceDlg*>(CWnd::FromHandlePermanent(dlg));
        ASSERT_NE(announce, nullptr);
        warning = Utf8(announce->GetHtmlWnd()->GetHtmlText());
        CRect rc;
        announce->GetWindowRect(&rc);
        warningWidth = rc.Width();
        vx::PressButton(dlg, IDCANCEL);
    });
    DealMgr()->SymbolListUpDn(host, "U1", &lists);
    EXPECT_EQ(ui.Dialogs().size(), 1u);
    EXPECT_EQ(warning, U8(u8"雲端自選股風險說明"));
    EXPECT_EQ(warningWidth, 400);
    EXPECT_TRUE(CSymbolListUpDnSettingDlg::IsRiskWarningArmed());
    EXPECT_EQ(LogLinesOf("CSymbolListUpDnSettingDlg").size(), 1u);
    EXPECT_NE(LogLinesOf("CSymbolListUpDnSettingDlg")[0].find("ShowWarnningMsg\tUser Unaccept The Risk Warning"),
              std::string::npos);

    // Accepted: the settings dialog follows at once.
    ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDOK); });
    ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDCANCEL); });
    DealMgr()->SymbolListUpDn(host, "U1", &lists);
    ASSERT_EQ(ui.Dialogs().size(), 3u);
    EXPECT_EQ(ui.Dialogs()[2].titleUtf8, U8(u8"雲端自選股設定"));
    EXPECT_NE(LogLinesOf("CSymbolListUpDnSettingDlg").back().find("User Accept The Risk Warning"), std::string::npos);

    // Later transfers go straight to the dialog; EnableDeal(1) keeps it that way.
    DealMgr()->EnableDeal(1);
    ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDCANCEL); });
    DealMgr()->SymbolListUpDn(host, "U1", &lists);
    ASSERT_EQ(ui.Dialogs().size(), 4u);
    EXPECT_EQ(ui.Dialogs()[3].titleUtf8, U8(u8"雲端自選股設定"));

    // EnableDeal(0) arms it again.
    DealMgr()->EnableDeal(0);
    ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDCANCEL); });
    DealMgr()->SymbolListUpDn(host, "U1", &lists);
    ASSERT_EQ(ui.Dialogs().size(), 5u);
    EXPECT_EQ(ui.Dialogs()[4].titleUtf8, U8(u8"風險警示"));
    EXPECT_EQ(ui.Unanswered(), 0);
}

TEST_F(Settings, TheAccountIsTheActiveServicesAccountOfTheUser)
{
    struct Case {
        const char* user;
        const char* shown;
    } cases[] = {{"U1", "9A00-1234567"}, {"U2", "9A00-0000777"}, {"U9", ""}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        vx::UiScript ui;
        std::string shown;
        int checked = 0;
        ui.OnDialog([&](HWND dlg) {
            shown = ItemText(dlg, CSymbolListUpDnSettingDlg::IDC_ACCOUNT);
            checked = CWnd::FromHandle(dlg)->IsDlgButtonChecked(kUpload);
            vx::PressButton(dlg, IDCANCEL);
        });
        CSymbolListUpDnSettingDlg dlg(host);
        dlg.SetUserID(c.user);
        dlg.SetListMgr(&lists);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(checked, BST_CHECKED);
        EXPECT_EQ(std::string(dlg.GetAccount().szAccID), c.shown);
    }
}

TEST_F(Settings, WithoutTheUsersAccountNothingIsTransferred)
{
    for (int radio : {kUpload, kDownload}) {
        vx::UiScript ui;
        ui.OnDialog([&](HWND dlg) {
            Choose(dlg, radio);  // refused: the dialog stays open
            vx::PressButton(dlg, IDCANCEL);
        });
        CSymbolListUpDnSettingDlg dlg(host);
        dlg.SetUserID("U9");
        dlg.SetListMgr(&lists);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(ui.Dialogs().size(), 1u);  // no confirmation, no transfer
        EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"找不到此使用者的交易帳號，無法傳輸雲端自選股!!")}));
    }
}

// The backup of six lists, as the library writes it, with list 3 under a
// lower-case key and a list of another key that restore must ignore.
const char* kBackup =
    "<?xml version=\"1.0\" encoding=\"big5\" ?>\n<Result><SymbolList>"
    "<List ID=\"ZKSYSLIST1\" Name=\"Old1\" Value=\"2330.TW,2317.TW\"/>"
    "<List ID=\"zksyslist3\" Name=\"Old3\" Value=\"0050.TW\"/>"
    "<List ID=\"MYLIST\" Name=\"Other\" Value=\"2603.TW\"/>"
    "</SymbolList></Result>";

TEST_F(Settings, RestoreConfirmsTheBackupsListsAndReplacesThemOnYes)
{
    SetLists({"2884.TW", "2603.TW", "", "", "", ""});
    WriteFile(BackupFile(), kBackup);
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        vx::UiScript ui;
        std::string caption, blocks, reminder;
        bool reopened = false;
        ui.OnDialog([&](HWND dlg) {
            Choose(dlg, kRestore);
            if (answer == IDNO) {
                // No leaves the settings dialog open with the same choice.
                reopened = IsWindowVisible(dlg) && CWnd::FromHandle(dlg)->IsDlgButtonChecked(kRestore) == BST_CHECKED;
                vx::PressButton(dlg, IDCANCEL);
            }
        });
        ui.OnDialog([&](HWND dlg) {
            caption = vx::GetWindowTextUtf8(dlg);
            blocks = ItemText(dlg, 652);
            reminder = ItemText(dlg, 653);
            vx::PressButton(dlg, answer == IDYES ? IDOK : IDCANCEL);
        });
        CSymbolListUpDnSettingDlg dlg(host);
        dlg.SetUserID("U1");
        dlg.SetListMgr(&lists);
        EXPECT_EQ(dlg.DoModal(), answer == IDYES ? IDOK : IDCANCEL);
        EXPECT_EQ(caption, U8(u8"回復前次群組商品"));
        EXPECT_EQ(reminder, U8(u8"(提醒您:自選股將被更新)"));
        EXPECT_EQ(blocks, U8(u8"1.商品組合:Old1\r\n2330台積電/2317鴻海\r\n.......共2檔商品\r\n"
                             u8"2.商品組合:\r\n無設定自選股商品\r\n\r\n"
                             u8"3.商品組合:Old3\r\n0050元大台灣50\r\n.......共1檔商品\r\n"
                             u8"4.商品組合:\r\n無設定自選股商品\r\n\r\n"
                             u8"5.商品組合:\r\n無設定自選股商品\r\n\r\n"
                             u8"6.商品組合:\r\n無設定自選股商品\r\n"));
        if (answer == IDNO) {
            EXPECT_TRUE(reopened);
            EXPECT_EQ(ListIDs(1), "2884.TW");  // nothing replaced
            EXPECT_TRUE(ui.BoxTexts().empty());
        } else {
            EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"回復成功!!")}));
            EXPECT_EQ(ListIDs(1), "2330.TW,2317.TW");
            EXPECT_EQ(ListName(1), "Old1");
            EXPECT_EQ(ListIDs(2), "");
            EXPECT_EQ(ListIDs(3), "0050.TW");
            EXPECT_EQ(ListName(3), "Old3");
            EXPECT_EQ(ReadFile(BackupFile()), kBackup);  // restore takes no backup
        }
    }
}

TEST_F(Settings, RestoreWithoutAReadableBackupSaysWhyAndChangesNothing)
{
    SetLists({"2884.TW", "", "", "", "", ""});
    struct Case {
        const char* file;  // null: no file
        const char8_t* message;
    } cases[] = {
        {nullptr, u8"找不到前次群組商品的備份檔，無法回復!!"},
        {"<Result><SymbolList><List ID=\"ZKSYSLIST1\"", u8"前次群組商品的備份檔無法讀取，無法回復!!"},
        {"<Other/>", u8"前次群組商品的備份檔無法讀取，無法回復!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(none)");
        std::filesystem::remove(BackupFile());
        if (c.file) WriteFile(BackupFile(), c.file);
        vx::UiScript ui;
        ui.OnDialog([](HWND dlg) { Choose(dlg, kRestore); });
        CSymbolListUpDnSettingDlg dlg(host);
        dlg.SetUserID("U1");
        dlg.SetListMgr(&lists);
        EXPECT_EQ(dlg.DoModal(), IDOK);  // closed, as after a failed transfer
        EXPECT_EQ(ui.Dialogs().size(), 1u);  // no confirmation
        EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(c.message)}));
        EXPECT_EQ(ListIDs(1), "2884.TW");
    }
}

TEST_F(Settings, BackupWritesTheSixListsWholeOrNotAtAll)
{
    SetLists({"2330.TW,2317.TW", "", "TXFA7.TF"});  // three system lists: the rest are made empty on update
    vx::qds::WatchLists()[vx::qds::WatchLists().size() - 3].name = vx::big5::FromUtf8(U8(u8"熱門\"&<股>"));
    ASSERT_TRUE(lists.BackupSymbolList());
    const std::string first = ReadFile(BackupFile());
    EXPECT_NE(first.find("<List ID=\"ZKSYSLIST1\" Name=\"" + vx::big5::FromUtf8(U8(u8"熱門&quot;&amp;&lt;股&gt;")) +
                         "\" Value=\"2330.TW,2317.TW\"/>"),
              std::string::npos);
    EXPECT_NE(first.find("<List ID=\"ZKSYSLIST6\" Name=\"\" Value=\"\"/>"), std::string::npos);

    // The backup reads back through the restore path, name and all.
    CMapStringToString ids, names;
    ids.SetAt("ZKSYSLIST1", "0050.TW");
    ASSERT_TRUE(lists.UpdateSystemList(&ids, &names));
    EXPECT_EQ(ListIDs(1), "0050.TW");
    EXPECT_EQ(ListName(1), U8(u8"熱門\"&<股>"));  // a name not in the map stays
    EXPECT_EQ(ListIDs(3), "");
    EXPECT_EQ(ListIDs(6), "");  // made by the update
    EXPECT_EQ(lists.UpdateSystemList(nullptr, &names), FALSE);

    // A write that fails half-way leaves the old backup as it was.
    vx::SetAtomicWriteHookForTest([](std::string_view step, const std::string&) { return step != "rename"; });
    EXPECT_FALSE(lists.BackupSymbolList());
    vx::SetAtomicWriteHookForTest({});
    EXPECT_FALSE(lists.GetLastBackupError().IsEmpty());
    EXPECT_EQ(ReadFile(BackupFile()), first);
}

// The restore reads the backup as the settings dialog does.
class RestoringDlg : public CSymbolListUpDnSettingDlg
{
public:
    using CSymbolListUpDnSettingDlg::CSymbolListUpDnSettingDlg;
    using CSymbolListUpDnSettingDlg::RestoreSymbolList;
};

// A list name or id text of any byte comes back from the backup as it was: a
// tab is not read as a blank, a lead byte without its trail or a pair code
// page 950 does not map is not read as "???".
TEST_F(Settings, BackupGivesBackEveryByteOfANameAndItsIds)
{
    const std::vector<std::string> texts = {"a\tb", "a\nb\rc", "L\xA4", "L\xC8\x40", "\xFF\x80", "\x01x", "\xA4\x40\t"};
    SetLists({"", "", "", "", "", ""});
    for (size_t n = 0; n < texts.size(); n += 6) {
        CMapStringToString ids, names;
        for (int k = 1; k <= 6; ++k) {
            const std::string& t = texts[(n + k - 1) % texts.size()];
            ids.SetAt(CZARazeveListMgr::SystemListKey(k), CString(t.c_str()) + ",2330.TW");
            names.SetAt(CZARazeveListMgr::SystemListKey(k), CString(t.c_str()));
        }
        ASSERT_TRUE(lists.UpdateSystemList(&ids, &names));
        ASSERT_TRUE(lists.BackupSymbolList()) << lists.GetLastBackupError().GetString();
        RestoringDlg dlg(host);
        dlg.SetListMgr(&lists);
        CMapStringToString backIds, backNames;
        ASSERT_TRUE(dlg.RestoreSymbolList(&backIds, &backNames));
        for (int k = 1; k <= 6; ++k) {
            const CString key = CZARazeveListMgr::SystemListKey(k);
            const std::string& t = texts[(n + k - 1) % texts.size()];
            CString id, name;
            EXPECT_TRUE(backIds.Lookup(key, id));
            EXPECT_TRUE(backNames.Lookup(key, name));
            EXPECT_EQ(name.str(), t) << k;
            EXPECT_EQ(id.str(), t + ",2330.TW") << k;
        }
    }
}

// A list name or id text holding a code whose character another code shares
// comes back from the backup as that code was typed.
TEST_F(Settings, BackupGivesBackCodesThatShareTheirCharacter)
{
    const auto& pairs = vxtest::SharedCharacterPairs();
    for (size_t n = 0; n < pairs.size(); n += 6) {
        CMapStringToString ids, names;
        for (int k = 1; k <= 6; ++k) {
            const std::string& t = pairs[(n + k - 1) % pairs.size()].bytes;
            ids.SetAt(CZARazeveListMgr::SystemListKey(k), CString(t.c_str()) + ",2330.TW");
            names.SetAt(CZARazeveListMgr::SystemListKey(k), CString(("L" + t).c_str()));
        }
        ASSERT_TRUE(lists.UpdateSystemList(&ids, &names));
        ASSERT_TRUE(lists.BackupSymbolList()) << lists.GetLastBackupError().GetString();
        RestoringDlg dlg(host);
        dlg.SetListMgr(&lists);
        CMapStringToString backIds, backNames;
        ASSERT_TRUE(dlg.RestoreSymbolList(&backIds, &backNames));
        for (int k = 1; k <= 6; ++k) {
            const CString key = CZARazeveListMgr::SystemListKey(k);
            const std::string& t = pairs[(n + k - 1) % pairs.size()].bytes;
            CString id, name;
            EXPECT_TRUE(backIds.Lookup(key, id));
            EXPECT_TRUE(backNames.Lookup(key, name));
            EXPECT_EQ(name.str(), "L" + t) << k;
            EXPECT_EQ(id.str(), t + ",2330.TW") << k;
        }
    }
}

// A restore clears what interrupted backups left beside the file.
TEST_F(Settings, RestoreRemovesWhatInterruptedBackupsLeft)
{
    SetLists({"2330.TW", "", "", "", "", ""});
    ASSERT_TRUE(lists.BackupSymbolList());
    const std::filesystem::path left = BackupFile().string() + ".tmpAbC123";
    WriteFile(left, "<?xml");
    const utimbuf twoMinutesAgo{std::time(nullptr) - 120, std::time(nullptr) - 120};
    ::utime(left.c_str(), &twoMinutesAgo);
    RestoringDlg dlg(host);
    dlg.SetListMgr(&lists);
    CMapStringToString ids, names;
    ASSERT_TRUE(dlg.RestoreSymbolList(&ids, &names));
    EXPECT_FALSE(std::filesystem::exists(left));
}

}  // namespace
