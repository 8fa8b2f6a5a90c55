// The group order settings dialog and the rename dialog, with a scripted user.
#include "GroupTestEnv.h"

#include "vxcommon/UiScript.h"
#include "win/AtomicFile.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"
#include "win/Controls.h"
#include "win/WinApi.h"
#include "xtp/XtpReportControl.h"

#include <functional>
#include <vector>

using namespace grouptest;

namespace {

// Drives the group order settings dialog from inside its own run: a script queued on ui gets the
// dialog's window while SetGroupOrderSetting is still executing, works the controls through Dlg,
// and ends the dialog. Message boxes raised on the way are recorded and compared afterwards in
// order, so a test proves which step was refused and why. What was saved is then checked through
// store->Reload or the file itself. Text typed into controls is Big5, while the list, name and row
// readers hand back UTF-8 for comparison.
std::string B5(const char8_t* s) { return vx::big5::FromUtf8(U8(s)); }

// The user's view of the running settings dialog.
struct Dlg {
    HWND h;

    HWND Item(int id) const { return GetDlgItem(h, id); }
    void Type(int id, const std::string& big5) const { SetWindowTextA(Item(id), big5.c_str()); }
    void Press(int id) const { vx::PressButton(h, id); }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != 0; }
    std::vector<std::string> List(int id) const
    {
        std::vector<std::string> out;
        // LB_ERR is -1, so a failed count gives an empty list here, not an error.
        int n = static_cast<int>(SendMessageA(Item(id), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // LB_GETTEXT is told no buffer size, so an item and its terminator must fit in 512
            // bytes. Clearing the buffer on each pass keeps a failed read from repeating the
            // previous item.
            char buf[512] = {};
            SendMessageA(Item(id), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            out.push_back(vx::big5::ToUtf8(buf));
        }
        return out;
    }
    std::vector<std::string> Groups() const { return List(50620); }
    std::vector<std::string> Accounts() const { return List(50621); }
    void PickGroup(int i) const { vx::SimulateListBoxPick(Item(50620), i); }
    // The index counts the accounts on offer at that moment, and members of the shown group are
    // left out. With S2 already in the group the list is S1, S3, so index 1 means S3.
    void AddAccount(int i) const { vx::SimulateListBoxPick(Item(50621), i, true); }  // a double click
    void PickMethod(int i) const { vx::SimulateComboPick(Item(671), i); }
    // Position 0 offers stock accounts and 1 futures accounts. Only the list of accounts on offer
    // changes; the rows of the group stay.
    void PickKind(int i) const { vx::SimulateComboPick(Item(672), i); }
    std::string Shown() const
    {
        char buf[256] = {};
        GetWindowTextA(Item(713), buf, sizeof buf);
        return vx::big5::ToUtf8(buf);
    }
    // Takes Big5, so a name beyond ASCII must go through B5 first. It reports nothing itself: a
    // refused name shows up as a message box and an unchanged Groups().
    void AddGroup(const std::string& big5) const
    {
        Type(711, big5);
        Press(741);
    }
    CXTPReportControl* Report() const
    {
        // FromHandlePermanent creates no temporary wrapper, so this works only while the dialog's
        // own report object is attached to the window. Otherwise the result is null, and Rows
        // needs it non-null.
        return dynamic_cast<CXTPReportControl*>(CWnd::FromHandlePermanent(Item(50624)));
    }
    // "<account>=<quantity cell>" per row.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> out;
        CXTPReportRows* rows = Report()->GetRows();
        for (int r = 0; r < rows->GetCount(); ++r) {
            // Item 0 is the account text in Big5, item 1 the quantity. A member the service does
            // not list has an empty account text, so its row reads "=4".
            CXTPReportRecord* rec = rows->GetAt(r)->GetRecord();
            out.push_back(vx::big5::ToUtf8(rec->GetItem(0)->GetCaption(nullptr).view()) + "=" +
                          std::string(rec->GetItem(1)->GetCaption(nullptr)));
        }
        return out;
    }
    // True means the edit was carried out, not that the figure was accepted: "0" and "abc" return
    // true as well. Check Rows() or the boxes to learn whether it was taken.
    bool EditVol(int row, const char* text) const { return vx::SimulateReportEdit(Item(50624), row, 1, text); }
    // Button 745 gives back the focused row, so call this before pressing it.
    void FocusRow(int row) const { vx::SimulateReportClick(Item(50624), row); }
};

class GroupDialogTest : public GroupEnv
{
protected:
    // Runs the settings dialog with the script; the result of SetGroupOrderSetting.
    int Run(std::function<void(Dlg&)> script)
    {
        // The script has to be queued before the call below, which does not return until the
        // script has ended the dialog.
        ui.OnDialog([script](HWND h) {
            Dlg d{h};
            script(d);  // ends the dialog
        });
        // 1 after an OK that saved; 0 after Cancel, Escape or a save that failed.
        return mgr->SetGroupOrderSetting(mgr.get());
    }
    std::vector<std::string> Boxes() { return ui.BoxTexts(); }

    // Lives for the whole test, so boxes of a second Run are added behind those of the first.
    vx::UiScript ui;
};

TEST_F(GroupDialogTest, NoGroupsThenAddingOneWithItsChecksInOrder)
{
    EXPECT_EQ(Run([&](Dlg& d) {
                  // With no group only add, help, OK and Cancel are live; both lists and the report are empty.
                  for (int id : {741, 746, 1, 2}) EXPECT_TRUE(d.Enabled(id)) << id;
                  // These act on a group or its members, so they stay disabled until the first
                  // group exists; the same loop below expects them enabled.
                  for (int id : {742, 743, 744, 745}) EXPECT_FALSE(d.Enabled(id)) << id;
                  EXPECT_TRUE(d.Accounts().empty());
                  EXPECT_TRUE(d.Rows().empty());

                  d.AddGroup("  ");
                  d.AddGroup("a b");
                  d.AddGroup(B5(u8"許功蓋"));  // trail bytes 0x5C and 0x5C are no backslashes
                  EXPECT_EQ(d.Groups(), (std::vector<std::string>{U8(u8"許功蓋")}));
                  EXPECT_EQ(d.Shown(), U8(u8"許功蓋"));
                  EXPECT_EQ(d.Accounts(), (std::vector<std::string>{U8(u8"S1-王大明"), "S2-Lee", "S3-Chen"}));
                  for (int id : {742, 743, 744, 745}) EXPECT_TRUE(d.Enabled(id)) << id;

                  d.AddGroup("Second");  // the shown group has no member yet
                  d.Press(IDOK);          // nor may it be saved so
                  d.AddAccount(1);
                  // A new member starts with quantity 1 and leaves the list of accounts on offer.
                  EXPECT_EQ(d.Rows(), (std::vector<std::string>{"S2-Lee=1"}));
                  EXPECT_EQ(d.Accounts(), (std::vector<std::string>{U8(u8"S1-王大明"), "S3-Chen"}));
                  d.AddGroup(B5(u8"許功蓋"));
                  d.Press(IDOK);
              }),
              1);
    // One box per refused step: the blank name, the name with a space, "Second" and then OK while
    // the group had no member, and the repeated name. The final OK raises none.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{U8(u8"請輸入新的群組名稱"), U8(u8"不接受特殊字元"),
                                                 U8(u8"群組內請設定至少一個帳號"), U8(u8"群組內請設定至少一個帳號"),
                                                 U8(u8"不可加入已存在的群組名稱")}));
    // Reading the file again makes the checks below test what was written, not what the dialog
    // left in memory.
    ASSERT_EQ(store->Reload(), 1);
    CGroupOrderGroup* g = store->FindGroup(B5(u8"許功蓋").c_str());
    ASSERT_NE(g, nullptr);
    // No method was picked in the script, so this is what a new group starts with.
    EXPECT_EQ(g->GetAllocType(), GROUP_ALLOC_EQUAL);
    EXPECT_STREQ(g->GetGroupKey(), "GRPACC_0");
    ASSERT_EQ(g->GetMemberCount(), 1);
    EXPECT_STREQ(g->GetMember(0)->GetAccID(), "S2");
}

TEST_F(GroupDialogTest, MethodQuantitiesAndAccountsOfOneKind)
{
    MakeGroup("Stocks", GROUP_ALLOC_EQUAL, {{"S2-Lee", 1}});
    ASSERT_EQ(store->Save(), 1);
    EXPECT_EQ(Run([&](Dlg& d) {
                  EXPECT_EQ(d.Groups(), (std::vector<std::string>{"Stocks"}));
                  CXTPReportColumns* cols = d.Report()->GetColumns();
                  // Columns 1 and 2 take turns: equal allocation hides the quantity column, and
                  // method 2 shows it in place of column 2.
                  EXPECT_FALSE(cols->Find(1)->IsVisible());
                  EXPECT_TRUE(cols->Find(2)->IsVisible());
                  d.PickMethod(2);
                  EXPECT_TRUE(cols->Find(1)->IsVisible());
                  EXPECT_FALSE(cols->Find(2)->IsVisible());
                  EXPECT_EQ(std::string(cols->Find(1)->GetCaption()), B5(u8"按分配張數"));

                  EXPECT_TRUE(d.EditVol(0, "12"));
                  EXPECT_TRUE(d.EditVol(0, "0"));    // refused: keeps 12
                  EXPECT_TRUE(d.EditVol(0, "500"));  // refused
                  EXPECT_TRUE(d.EditVol(0, ""));     // nothing typed, as 0
                  // No count of lots, whatever number it begins with: refused, and 12 stays.
                  for (const char* typed : {"abc", "12abc", "2.5", "1e2", "0x10", "1,000"}) EXPECT_TRUE(d.EditVol(0, typed));
                  EXPECT_TRUE(d.EditVol(0, "-3"));   // counted as too large
                  EXPECT_EQ(d.Rows(), (std::vector<std::string>{"S2-Lee=12"}));

                  d.PickKind(1);  // futures accounts on offer
                  EXPECT_EQ(d.Accounts(), (std::vector<std::string>{"F1-Wang", "F2-Lee"}));
                  // The list now holds futures accounts, so index 0 is F1-Wang. The refusal must
                  // leave the typed 12 alone as well.
                  d.AddAccount(0);  // a futures account in a stock group: refused
                  EXPECT_EQ(d.Rows(), (std::vector<std::string>{"S2-Lee=12"}));

                  d.PickKind(0);
                  d.AddAccount(1);  // S3
                  // The 12 was only typed into the report. Adding a member fills the rows again
                  // from the group, where S2 still has 1.
                  EXPECT_EQ(d.Rows(), (std::vector<std::string>{"S2-Lee=1", "S3-Chen=1"}));  // stored figures again
                  EXPECT_TRUE(d.EditVol(1, "7"));
                  d.PickKind(1);
                  d.FocusRow(1);
                  d.Press(745);  // back to the end of the list, whatever kind it shows
                  EXPECT_EQ(d.Accounts(), (std::vector<std::string>{"F1-Wang", "F2-Lee", "S3-Chen"}));
                  EXPECT_EQ(d.Rows(), (std::vector<std::string>{"S2-Lee=1"}));
                  EXPECT_TRUE(d.EditVol(0, "3"));
                  d.Press(IDOK);
              }),
              1);
    const std::string noCount = U8(u8"數量輸入錯誤");
    // Eleven refusals in script order: "0", "500" and the empty text, six texts that are no whole
    // number, "-3", and last the futures account. Accepted quantities run from 1 to 499.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{U8(u8"不可以為零"), U8(u8"張數不可以超過499"), U8(u8"不可以為零"),
                                                 noCount, noCount, noCount, noCount, noCount, noCount,
                                                 U8(u8"張數不可以超過499"), U8(u8"帳號錯誤")}));
    ASSERT_EQ(store->Reload(), 1);
    CGroupOrderGroup* g = store->FindGroup("Stocks");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetAllocType(), GROUP_ALLOC_SEQUENTIAL);
    ASSERT_EQ(g->GetMemberCount(), 1);
    EXPECT_EQ(g->GetMember(0)->GetVol(), 3);
}

TEST_F(GroupDialogTest, RenameDeleteAndCancel)
{
    const std::string wang = "S1-" + B5(u8"王大明");
    MakeGroup("A", GROUP_ALLOC_PROPORTIONAL, {{wang.c_str(), 2}});
    MakeGroup("B", GROUP_ALLOC_EQUAL, {{"S2-Lee", 1}});
    ASSERT_EQ(store->Save(), 1);
    const std::string before = ReadFile(FileOf());

    // Answers are used up in the order the boxes appear, so this sequence must match the script's
    // steps.
    ui.Answer(IDOK).Answer(IDNO).Answer(IDYES);  // the refused rename, then delete: No, then Yes
    std::vector<std::string> seen;
    // Two scripts are needed, which Run does not offer. The second one serves the rename dialog,
    // which opens while the first script is still inside Press(742), so both are queued before the
    // dialog starts.
    ui.OnDialog([&](HWND h) {
        Dlg d{h};
        d.EditVol(0, "9");
        d.Press(742);  // the rename dialog runs with the next script
        EXPECT_EQ(d.Groups(), (std::vector<std::string>{"C", "B"}));
        EXPECT_EQ(d.Shown(), "C");
        EXPECT_EQ(d.Rows(), (std::vector<std::string>{U8(u8"S1-王大明") + "=9"}));  // typed before the rename
        d.Press(743);
        EXPECT_EQ(d.Groups(), (std::vector<std::string>{"C", "B"}));
        d.Press(743);
        EXPECT_EQ(d.Groups(), (std::vector<std::string>{"B"}));
        EXPECT_EQ(d.Shown(), "B");
        d.Press(IDCANCEL);
    });
    ui.OnDialog([&](HWND r) {
        char buf[64] = {};
        // The rename dialog's edit field has the same id, 711, as the name field of the settings
        // dialog, so it must be looked up in r.
        GetWindowTextA(GetDlgItem(r, 711), buf, sizeof buf);
        seen.push_back(buf);
        vx::PressButton(r, IDOK);  // "A" is in use: its own name
        // The refusal left the dialog open for another try. The blanks around the name are
        // dropped: the group is later listed as "C".
        SetWindowTextA(GetDlgItem(r, 711), " C ");
        vx::PressButton(r, IDOK);
    });
    EXPECT_EQ(mgr->SetGroupOrderSetting(mgr.get()), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"A"}));
    ASSERT_EQ(ui.Boxes().size(), 3u);
    EXPECT_EQ(ui.Boxes()[0].utf8, U8(u8"不可輸入已存在的群組名稱"));
    EXPECT_EQ(ui.Boxes()[1].utf8, U8(u8"確定要刪除這個群組嗎?"));
    // No is the default button, so a careless Enter deletes nothing.
    EXPECT_EQ(ui.Boxes()[1].type, static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));
    // Cancel: the file is as it was and the store reads it back.
    EXPECT_EQ(ReadFile(FileOf()), before);
    EXPECT_NE(store->FindGroup("A"), nullptr);
    EXPECT_EQ(store->FindGroup("C"), nullptr);
}

TEST_F(GroupDialogTest, MembersTheServiceDoesNotListStayApartAndCannotBeRemoved)
{
    WriteFile(FileOf(), "<Result><ID acc = 'U1'><Group name = 'Old' type = '1' Serial = '0'>"
                        "<Account ACCT ='GONE1' VOL='4' AccType='1'></Account>"
                        "<Account ACCT ='GONE2' VOL='5' AccType='1'></Account>"
                        "<Account ACCT ='S2' VOL='6' AccType='1'></Account></Group></ID></Result>");
    EXPECT_EQ(Run([&](Dlg& d) {
                  EXPECT_EQ(d.Groups(), (std::vector<std::string>{"Old"}));
                  EXPECT_EQ(d.Rows(), (std::vector<std::string>{"=4", "=5", "S2-Lee=6"}));
                  d.FocusRow(0);
                  d.Press(745);  // no text: nothing to give back
                  // Rows 0 and 1 both have an empty account text. The figure must reach the member
                  // by its row, GONE2, and leave GONE1 at 4.
                  EXPECT_TRUE(d.EditVol(1, "8"));
                  d.Press(IDOK);
              }),
              1);
    ASSERT_EQ(store->Reload(), 1);
    CGroupOrderGroup* g = store->FindGroup("Old");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->GetMemberCount(), 3);
    EXPECT_EQ(g->GetMember(0)->GetVol(), 4);
    EXPECT_EQ(g->GetMember(1)->GetVol(), 8);
    EXPECT_STREQ(g->GetMember(1)->GetAccID(), "GONE2");
}

TEST_F(GroupDialogTest, TenGroupsAtMostAndEnterAddsWithoutClosing)
{
    EXPECT_EQ(Run([&](Dlg& d) {
                  for (int i = 0; i < 10; ++i) {
                      d.AddGroup("G" + std::to_string(i));
                      // Each group needs a member before the next can be added. Only three stock
                      // accounts exist, so ten groups also prove that one account may belong to
                      // several groups.
                      d.AddAccount(0);
                  }
                  EXPECT_EQ(d.Groups().size(), 10u);
                  d.AddGroup("G10");
                  EXPECT_EQ(d.Groups().size(), 10u);
                  d.Press(746);  // the help, closed at once
                  d.PickGroup(9);
                  // The delete question finds no queued answer here.
                  d.Press(743);  // unanswered: the default button, No
                  EXPECT_EQ(d.Groups().size(), 10u);

                  d.Type(711, "Typed");
                  SetFocus(d.Item(711));
                  // Posted, not sent: a sent key would go straight to the edit control and miss
                  // the message loop, where a dialog handles Enter and Escape.
                  PostMessageA(d.Item(711), WM_KEYDOWN, VK_RETURN, 0);
                  vx::PumpMessages();
                  EXPECT_TRUE(IsWindow(d.h));  // Enter added no group (ten) and did not press OK
                  EXPECT_EQ(ui.BoxTexts().back(), U8(u8"只能設定十組群組"));
                  PostMessageA(d.Item(711), WM_KEYDOWN, VK_ESCAPE, 0);
                  vx::PumpMessages();
                  // The script is still running inside the dialog, so its window may be gone or
                  // merely hidden; either counts as closed.
                  EXPECT_FALSE(IsWindow(d.h) && IsWindowVisible(d.h));
              }),
              0);
    // The first box of the run is the one for G10, so none of the ten groups before it was
    // refused.
    EXPECT_EQ(Boxes().front(), U8(u8"只能設定十組群組"));
    ASSERT_EQ(ui.Dialogs().size(), 2u);
    EXPECT_EQ(ui.Dialogs()[1].titleUtf8, U8(u8"群組下單說明"));
    EXPECT_FALSE(std::filesystem::exists(FileOf()));
}

TEST_F(GroupDialogTest, AnUnreadableFileIsNamedAndKeptAndAFailedSaveIsReported)
{
    WriteFile(FileOf(), "<Result><ID acc = 'U1'>");
    EXPECT_EQ(Run([&](Dlg& d) {
                  EXPECT_TRUE(d.Groups().empty());
                  d.AddGroup("New");
                  d.AddAccount(0);
                  d.Press(IDOK);
              }),
              1);
    EXPECT_NE(Boxes().at(0).find("GroupOrder.xml.bad"), std::string::npos);
    EXPECT_EQ(ReadFile(FileOf().string() + ".bad"), "<Result><ID acc = 'U1'>");
    EXPECT_NE(ReadFile(FileOf()).find("name = 'New'"), std::string::npos);

    // Makes every atomic write fail. The hook outlives the dialog, so it has to be cleared below
    // or later saves would fail too.
    vx::SetAtomicWriteHookForTest([](std::string_view, const std::string&) { return false; });
    const std::string before = ReadFile(FileOf());
    EXPECT_EQ(Run([&](Dlg& d) {
                  EXPECT_EQ(d.Groups(), (std::vector<std::string>{"New"}));
                  d.Press(IDOK);
              }),
              0);
    vx::SetAtomicWriteHookForTest({});
    EXPECT_NE(Boxes().back().find(U8(u8"群組下單設定儲存失敗")), std::string::npos);
    // A failed save must leave the previous file whole, with group "New" from the first run.
    EXPECT_EQ(ReadFile(FileOf()), before);
}

}  // namespace
