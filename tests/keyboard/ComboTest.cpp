// The drop list and the combo and price fields.
#include "KBTestEnv.h"

#include "keyboard/KBKeys.h"
#include "keyboard/KBTradeFieldRules.h"
#include "win/MessageLoop.h"

#include "support/Keys.h"

using namespace kbtest;

// Gives every test a bar with its stock panel, whose combo and price fields own the drop lists
// under test. Keys sent to a field or its open list change the field, which reports to the panel,
// and the panel records this in its calls.
class KBCombo : public KBTest {
protected:
    void SetUp() override {
        KBTest::SetUp();
        MakeBar({"CKBTradeStock"});
        panel = Panel(NX_DEAL_STOCK);
        // Whatever was recorded while the bar was being made is dropped, so tests see only their
        // own calls.
        panel->calls.clear();
    }
    // Borrowed from the bar; the fixture never deletes it.
    TestPanel* panel = nullptr;
};

TEST_F(KBCombo, TwentyFiveItemsWithChoice24ShowTheLastTenRows)
{
    CKBTradeCtrlTypedCombo& combo = panel->m_combo;
    for (int i = 0; i < 25; ++i) {
        CString s;
        s.Format("R%d", i);
        combo.AddItem(s, static_cast<DWORD>(i));
    }
    EXPECT_EQ(combo.SetCurSel(24), 1);
    combo.DropMenu();
    CKBTradeComboMenu& menu = combo.GetMenu();
    EXPECT_TRUE(menu.IsWindowVisible());
    EXPECT_EQ(menu.VisibleRows(), 10);
    EXPECT_TRUE(menu.IsScrolling());
    EXPECT_TRUE(menu.m_wndScroll.IsWindowVisible());
    EXPECT_EQ(menu.m_nSel, 24);
    // Ten of 25 rows fit, so the last possible top row is 25 - 10 = 15, and the chosen row 24 is
    // the bottom one of 15 to 24.
    EXPECT_EQ(menu.m_nTop, 15);
    // The open list holds the focus itself, which is why the next keys go to the menu and not to
    // the combo.
    EXPECT_EQ(CWnd::GetFocus(), &menu);
    // Enter chooses the highlighted row and the field takes the focus back.
    Key(menu.GetSafeHwnd(), VK_UP);
    Key(menu.GetSafeHwnd(), VK_RETURN);
    // Up moved the highlight from 24 to 23 before Enter took it.
    EXPECT_EQ(combo.GetCurSel(), 23);
    EXPECT_EQ(combo.GetText(), CString("R23"));
    EXPECT_FALSE(menu.IsWindowVisible());
    EXPECT_TRUE(combo.IsActive());
}

TEST_F(KBCombo, EscClearsAComboButLeavesAPrice)
{
    CKBTradeCtrlTypedCombo& combo = panel->m_combo;
    combo.AddItem("ROD", 0);
    combo.AddItem("IOC", 1);
    combo.SetCurSel(1);
    combo.SetActive(TRUE);
    Key(combo.GetSafeHwnd(), VK_DOWN);  // opens the list
    ASSERT_TRUE(combo.GetMenu().IsWindowVisible());
    // Choosing IOC and opening the list may have been recorded, so the calls are emptied to make
    // the first entry the one caused by Esc.
    panel->calls.clear();
    Key(combo.GetMenu().GetSafeHwnd(), VK_ESCAPE);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetText(), CString(""));
    ASSERT_FALSE(panel->calls.empty());
    EXPECT_EQ(panel->calls[0].what, "changed");
    // The report carries the text from before the clearing, which can no longer be read from the
    // field.
    EXPECT_EQ(panel->calls[0].a, "IOC");

    CKBTradeCtrlPrice& price = panel->m_price;
    // The price needs at least one entry to offer, or there would be no list for Esc to close.
    price.AddPriceItem("Bid", 0, 7);
    price.SetPrice(10.5, "10.5", 0);
    price.SetActive(TRUE);
    Key(price.GetSafeHwnd(), VK_DOWN);
    ASSERT_TRUE(price.GetMenu().IsWindowVisible());
    Key(price.GetMenu().GetSafeHwnd(), VK_ESCAPE);
    EXPECT_EQ(price.GetText(), CString("10.5"));
    EXPECT_DOUBLE_EQ(price.GetPrice(), 10.5);
}

TEST_F(KBCombo, TypedComboChoosesByCodeAndUpperCases)
{
    CKBTradeCtrlTypedCombo& combo = panel->m_combo;
    combo.AddItem("1", 0);
    combo.AddItem("2", 0);
    combo.AddItem("3", 0);
    combo.AddItem("B", 0);
    // With a maximum of one, every new character replaces the old one: '5' after '2' leaves "5",
    // not "25".
    combo.SetMaxLength(1);
    combo.SetActive(TRUE);
    Char(combo.GetSafeHwnd(), '2');
    EXPECT_EQ(combo.GetCurSel(), 1);
    Char(combo.GetSafeHwnd(), '5');
    EXPECT_EQ(combo.GetText(), CString("5"));
    // A text that matches no item stays in the field, but the selection is dropped, so the two
    // must be read separately.
    EXPECT_EQ(combo.GetCurSel(), -1);
    Char(combo.GetSafeHwnd(), 'b');
    EXPECT_EQ(combo.GetText(), CString("B"));
    // The typed 'b' is raised to 'B' before the lookup, so it finds the fourth item.
    EXPECT_EQ(combo.GetCurSel(), 3);
    Key(combo.GetSafeHwnd(), VK_BACK);
    EXPECT_EQ(combo.GetText(), CString(""));
    vxtest::TypeKeys("ｙ");  // A3 42: a full-width letter, whose trail byte is no B
    EXPECT_EQ(combo.GetText(), CString(""));
    // Read byte by byte, the trail 0x42 would have chosen item 3 here.
    EXPECT_EQ(combo.GetCurSel(), -1);
}

TEST_F(KBCombo, PriceListOffersQuotesAndNamedPrices)
{
    CKBTradeCtrlPrice& price = panel->m_price;
    // Kind 0 is a live quote, whose last argument tells which quote to ask the panel for; kind 1
    // is a price known by its name alone.
    price.AddPriceItem("Bid", 0, 7);
    price.AddPriceItem("Ask", 0, 8);  // no quote text: left out
    price.AddPriceItem("Market", 1, 0);
    price.AddPriceItem("Odd", 9, 0);  // no such kind: left out
    price.SetActive(TRUE);
    price.DropMenu();
    CKBTradeComboMenu& menu = price.GetMenu();
    ASSERT_EQ(menu.GetCount(), 2);
    EXPECT_EQ(menu.m_arrMenuItems[0], CString("12.5(Bid)"));
    EXPECT_EQ(menu.m_arrMenuItems[1], CString("Market"));
    // The list reports its chosen row to the field with this message, so sending it directly tests
    // the field without keys or mouse. The row turns "12.5(Bid)" back into the bare number 12.5.
    price.SendMessage(WM_KB_MENU_CLOSE, 0, 0);
    EXPECT_EQ(price.GetText(), CString("12.5"));
    EXPECT_EQ(price.GetPriceType(), 0);
    EXPECT_DOUBLE_EQ(price.GetPrice(), 12.5);
    price.DropMenu();
    // The number counts the rows shown, not the items added. Ask was left out, so Market is row 1
    // although it was added third.
    price.SendMessage(WM_KB_MENU_CLOSE, 1, 0);
    EXPECT_EQ(price.GetText(), CString("Market"));
    EXPECT_EQ(price.GetPriceType(), 1);
    // A named price has no number: its type tells it apart from a real price of 0.
    EXPECT_DOUBLE_EQ(price.GetPrice(), 0);
    // After a named price a digit starts a new number.
    Char(price.GetSafeHwnd(), '7');
    EXPECT_EQ(price.GetText(), CString("7"));
    EXPECT_EQ(price.GetPriceType(), 0);
    // The field holds "7", so there is room for the '8' but not for the '9'. A full price refuses
    // more input, unlike the one-character combo, which replaces its text.
    price.SetMaxLength(2);
    Char(price.GetSafeHwnd(), '8');
    Char(price.GetSafeHwnd(), '9');  // at the maximum: ignored
    EXPECT_EQ(price.GetText(), CString("78"));
}

// A full-width digit is taken whole or not at all: at its maximum of 8 the
// price takes no half of one, and Backspace takes both bytes back.
TEST_F(KBCombo, APriceTakesADoubleByteCharacterWhole)
{
    CKBTradeCtrlPrice& price = panel->m_price;
    price.ClearAcceptChars();
    KBAcceptNumberText(&price);
    price.SetMaxLength(8);
    price.SetActive(TRUE);
    vxtest::TypeKeys("1060.50");
    vxtest::TypeKeys("０");
    // "1060.50" takes 7 bytes and the full-width digit needs 2, which makes 9 against a maximum of
    // 8, so the digit is refused as a whole.
    EXPECT_EQ(price.GetText(), CString("1060.50"));
    // Leaving and entering the field makes the next character replace the old text, so "1" starts
    // afresh instead of being added to "1060.50".
    price.SetActive(FALSE);
    price.SetActive(TRUE);
    vxtest::TypeKeys("1０");
    EXPECT_EQ(price.GetText(), CString("1０"));
    // The text is accepted as typed, but it cannot be read as a number, so the price is 0 until
    // Backspace leaves "1".
    EXPECT_DOUBLE_EQ(price.GetPrice(), 0);  // no number
    Key(price.GetSafeHwnd(), VK_BACK);
    EXPECT_EQ(price.GetText(), CString("1"));
    EXPECT_DOUBLE_EQ(price.GetPrice(), 1);
}

// Entered again, the price is typed anew whatever the old one's length: 1050
// over "1060.500" (its maximum of 8) is 1050, not the old price kept.
TEST_F(KBCombo, APriceAtItsMaximumLengthEnteredAgainIsTypedAnew)
{
    CKBTradeCtrlPrice& price = panel->m_price;
    price.SetMaxLength(8);
    // The text fills all 8 places. Without a fresh start on entry, each digit typed below would be
    // refused as one too many.
    price.SetPrice(1060.5, "1060.500", 0);
    price.SetActive(FALSE);
    price.SetActive(TRUE);
    vxtest::TypeKeys("1050");
    EXPECT_EQ(price.GetText(), CString("1050"));
    EXPECT_DOUBLE_EQ(price.GetPrice(), 1050);
}

TEST_F(KBCombo, ListOpensAboveAFieldNearTheScreensBottom)
{
    CKBTradeCtrlTypedCombo& combo = panel->m_combo;
    for (int i = 0; i < 5; ++i) combo.AddItem("X", 0);
    combo.DropMenu();
    CRect field, list;
    combo.GetWindowRect(&field);
    combo.GetMenu().GetWindowRect(&list);
    EXPECT_EQ(list.top, field.bottom);  // room below
    ::SetWindowPos(host, nullptr, 0, 1040, 900, 200, SWP_NOZORDER);
    // The host has moved down, so the list must work out its place again on every opening, and
    // both rectangles are read anew.
    combo.DropMenu();
    combo.GetWindowRect(&field);
    combo.GetMenu().GetWindowRect(&list);
    // With no room below, the list's lower edge meets the field's upper edge, so the field stays
    // uncovered.
    EXPECT_EQ(list.bottom, field.top);
    EXPECT_GE(list.right, field.right);
}

TEST_F(KBCombo, WheelScrollsOnlyByWholeNotches)
{
    CKBTradeCtrlTypedCombo& combo = panel->m_combo;
    for (int i = 0; i < 25; ++i) combo.AddItem("X", 0);
    combo.SetCurSel(0);
    combo.DropMenu();
    CKBTradeComboMenu& menu = combo.GetMenu();
    ASSERT_EQ(menu.m_nTop, 0);
    // Half a notch of 120 moves nothing. The cast to WORD keeps the sign in the high word, where
    // the wheel message carries its distance.
    menu.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)), 0);
    EXPECT_EQ(menu.m_nTop, 0);
    menu.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    // A whole notch moves one page of ten rows: 0 to 10, then 20 is cut back to 25 - 10 = 15.
    EXPECT_EQ(menu.m_nTop, 10);
    menu.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(menu.m_nTop, 15);  // not past the last full page
    menu.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    // The way back starts from the row really shown, 15 - 10 = 5, and not from the 20 that was cut
    // off.
    EXPECT_EQ(menu.m_nTop, 5);
}

TEST_F(KBCombo, RowsWithoutHeightHitNothing)
{
    CKBTradeCtrlTypedCombo& combo = panel->m_combo;
    for (int i = 0; i < 25; ++i) combo.AddItem("X", 0);
    combo.DropMenu();
    CKBTradeComboMenu& menu = combo.GetMenu();
    menu.MoveWindow(0, 0, 60, 5);  // 10 rows in 3 pixels
    // Three pixels over ten rows give a whole-number row height of 0, so the hit test must answer
    // -1 before dividing by it.
    EXPECT_EQ(menu.HitTest(CPoint(2, 1)), -1);
    // A hit of -1 must pass through the mouse handlers without effect: the highlight keeps this
    // value and the combo still has no choice.
    const int sel = menu.m_nSel;
    menu.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 1));
    menu.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 1));
    EXPECT_EQ(menu.m_nSel, sel);
    EXPECT_EQ(combo.GetCurSel(), -1);
}

TEST_F(KBCombo, MouseChoosesTheRowUnderIt)
{
    CKBTradeCtrlTypedCombo& combo = panel->m_combo;
    for (const char* s : {"A", "B", "C"}) combo.AddItem(s, 0);
    combo.DropMenu();
    CKBTradeComboMenu& menu = combo.GetMenu();
    const CRect area = menu.RowArea();
    // The three rows share the area evenly, so a y of h * 2 + 1 lies in the third row, index 2,
    // which is "C".
    const int h = area.Height() / 3;
    menu.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, h * 2 + 1));
    menu.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, h * 2 + 1));
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.GetText(), CString("C"));
}

TEST(KBDoubleCombo, TheSecondPartTypesDropsAndReportsOnItsOwn)
{
    // Takes the panel's place as the field's owner and notes each change as "old>new". The two
    // lists are kept apart to show which of the two callbacks a change came through.
    struct Owner : CKBTradeInterface {
        std::vector<std::string> changed, sub;
        void OnFieldChanged(UINT, CString o, CString n) override { changed.push_back(std::string(o) + ">" + n.GetString()); }
        BOOL OnSubFieldChanged(UINT, CString o, CString n) override {
            sub.push_back(std::string(o) + ">" + n.GetString());
            return TRUE;
        }
        BOOL OnFieldKey(UINT, UINT) override { return TRUE; }
        BOOL GetQuoteText(int, CString&) override { return FALSE; }
        void OnFieldFocus(UINT, BOOL) override {}
    } owner;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    CKBTradeCtrlDoubleTypedCombo f;
    ASSERT_TRUE(f.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 60), &parent, 906));
    // The field is given a bare pointer. The owner is declared before it and so outlives it.
    f.SetOwner(&owner);
    f.SetAcceptRange('0', '9', TRUE);
    for (const char* m : {"202701", "202702", "202703"}) f.AddItem(m, 0);
    // Only the items after index 0 are copied, here 202702 and 202703. The second part's indexes
    // are therefore one lower than the first part's: 202703 is 2 there and 1 here.
    f.CopyItemsAfter(0);
    ASSERT_EQ(f.GetSubCount(), 2);
    f.SetActive(TRUE);
    // Part 1 is the second one; from here on, typing and the drop list act on it.
    f.SetEditPart(1);
    f.SetMaxLength(6);
    for (const char* c = "202703"; *c; ++c) {
        // Each character is pumped before the next is posted, so the field reports every step on
        // its own.
        PostMessageA(f.GetSafeHwnd(), WM_CHAR, static_cast<WPARAM>(*c), 1);
        vx::PumpMessages();
    }
    EXPECT_EQ(f.GetSubValueText(), CString("202703"));
    EXPECT_EQ(f.GetSubCurSel(), 1);
    EXPECT_EQ(f.GetText(), CString(""));  // the first part was not typed into
    // Typing in the second part is reported through OnFieldChanged, one character at a time, so
    // the last report goes from five digits to six.
    EXPECT_EQ(owner.changed.back(), "20270>202703");
    f.DropMenu();
    EXPECT_TRUE(f.GetSubMenu().IsWindowVisible());
    EXPECT_EQ(f.GetSubMenu().m_nSel, 1);
    PostMessageA(f.GetSubMenu().GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
    vx::PumpMessages();
    EXPECT_EQ(f.GetSubCurSel(), -1);
    // Clearing from the list is reported through OnSubFieldChanged instead. This is the only
    // entry, so the typing above did not come this way.
    EXPECT_EQ(owner.sub, std::vector<std::string>{"202703>"});
    f.SetSubTypeable(FALSE);  // chosen from its list only
    PostMessageA(f.GetSafeHwnd(), WM_CHAR, '1', 1);
    vx::PumpMessages();
    EXPECT_EQ(f.GetSubValueText(), CString(""));
    // The child window goes before its parent, while both objects still exist.
    f.DestroyWindow();
    parent.DestroyWindow();
}
