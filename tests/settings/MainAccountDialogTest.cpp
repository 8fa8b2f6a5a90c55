// Choosing the main account in the dialog, with a scripted user.
#include "SettingsEnv.h"

#include "frame/MainAcctMgr.h"
#include "vxcommon/UiScript.h"
#include "win/WinApi.h"

using namespace settingstest;

namespace {

class MainAccountDialog : public SettingsEnv
{
protected:
    void SetUp() override
    {
        SettingsEnv::SetUp();
        svc->AddAccount(1, "S100", "S100 stocks");
        svc->AddAccount(1, "S101", "S101 stocks");
        svc->AddAccount(2, "F200", "F200 futures");
        ASSERT_EQ(mgr->UpdateAccount("T1", 0), 1);
        mgr->LoadSetting(Folder().c_str());
    }
    CWnd* Owner() { return mgr.get(); }
    // Records the preselected account, selects the account `pick` (none: keep)
    // and presses `button`.
    static std::function<void(HWND)> Pick(std::string pick, int button, std::string* shown)
    {
        return [=](HWND dlg) {
            HWND combo = GetDlgItem(dlg, 671);
            auto idAt = [combo](int i) {
                auto* acc = reinterpret_cast<AccInfo*>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
                return acc ? std::string(acc->szAccID) : std::string();
            };
            *shown = idAt(static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)));
            int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                if (!pick.empty() && idAt(i) == pick) SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            }
            vx::PressButton(dlg, button);
        };
    }
};

TEST_F(MainAccountDialog, StoresTheChoiceUnderItsOwnTypeAndSaves)
{
    EXPECT_EQ(mgr->SetMaintAcct(nullptr), 0);
    vx::UiScript ui;
    std::string shown, first;
    ui.OnDialog(Pick("", IDCANCEL, &first));
    EXPECT_EQ(mgr->SetMaintAcct(Owner()), 1);  // cancelled: nothing stored or written
    EXPECT_FALSE(first.empty());                // no main account yet: the first account
    EXPECT_TRUE(ReadFile("TradeSetting.xml").empty());

    ui.OnDialog(Pick("S101", IDOK, &shown));
    ASSERT_EQ(mgr->SetMaintAcct(Owner()), 1);
    EXPECT_EQ(mgr->GetMainAccMgr()->GetAcctID(1), CString("S101"));
    EXPECT_NE(ReadFile("TradeSetting.xml").find("<Item Type ='1' ID='S101'/>"), std::string::npos);

    ui.OnDialog(Pick("F200", IDOK, &shown));  // a futures account becomes the type-2 main account
    ASSERT_EQ(mgr->SetMaintAcct(Owner()), 1);
    EXPECT_EQ(shown, "S101");                 // preselected by the type-1 main account
    EXPECT_EQ(mgr->GetMainAccMgr()->GetAcctID(2), CString("F200"));
    EXPECT_EQ(mgr->GetMainAccMgr()->GetAcctID(1), CString("S101"));

    ui.OnDialog(Pick("", IDCANCEL, &shown));
    mgr->SetMaintAcct(Owner());
    EXPECT_EQ(shown, "S101");  // still by the type-1 id

    mgr->GetMainAccMgr()->SetAcctID(1, "GONE");
    ui.OnDialog(Pick("", IDCANCEL, &shown));
    mgr->SetMaintAcct(Owner());
    EXPECT_EQ(shown, first);  // no longer an account: the first one
    EXPECT_EQ(ui.Dialogs().size(), 5u);
}

}  // namespace
