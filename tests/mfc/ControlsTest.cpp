// The standard controls: state, notifications to the parent, user actions.
#include "MfcTestSupport.h"

namespace {

// Each test builds its controls as children of m_top, a parent window that records what it is
// sent. Codes() picks the recorded codes of one message, WM_COMMAND, WM_NOTIFY or WM_VSCROLL, in
// order of arrival. The record grows until a test clears notes, so a test clears it just before
// the action it wants to judge.
class ControlsTest : public MfcTest {
protected:
    void SetUp() override {
        // The base fixture is set up before a window is made. A failed assertion here also keeps
        // the test body from running without a parent.
        MfcTest::SetUp();
        ASSERT_TRUE(m_top.CreateTop());
    }
    RecordingWnd m_top;
};

TEST_F(ControlsTest, EditNotifiesUpdateThenChangeOnProgramAndTyping) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 80, 20), &m_top, 711));
    edit.SetWindowText("100");
    EXPECT_EQ(m_top.Codes(WM_COMMAND), (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
    // Text set by the program raises the same two notifications as typing but leaves the modify
    // flag clear; typing, further down, sets it.
    EXPECT_FALSE(edit.GetModify());

    // Typing goes in at the selection; a Big5 character arrives as two bytes.
    m_top.notes.clear();
    // 0 to -1 selects the whole text, so the typing replaces "100" instead of adding to it.
    edit.SetSel(0, -1);
    vx::SimulateTyping(edit.m_hWnd, "5\xA4\xA4");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "5\xA4\xA4");
    // Three bytes were typed but two pairs arrive: one for the 5, one for the double-byte
    // character. The edit must hold the lead byte back until its trail byte comes, and notify once
    // for both.
    EXPECT_EQ(m_top.Codes(WM_COMMAND), (std::vector<UINT>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    EXPECT_TRUE(edit.GetModify());
    // Backspace removes the double-byte character whole.
    ::SendMessageA(edit.m_hWnd, WM_CHAR, VK_BACK, 0);
    edit.GetWindowText(text);
    EXPECT_EQ(text, "5");

    // The limit cuts typing (EN_MAXTEXT), not SetWindowText.
    edit.LimitText(3);
    m_top.notes.clear();
    // The text is "5" and the limit 3: the 6 and the 7 fit, the 8 is dropped and EN_MAXTEXT is the
    // last code the parent gets.
    vx::SimulateTyping(edit.m_hWnd, "678");
    edit.GetWindowText(text);
    EXPECT_EQ(text, "567");
    EXPECT_EQ(m_top.Codes(WM_COMMAND).back(), static_cast<UINT>(EN_MAXTEXT));
    edit.SetWindowText("123456");
    EXPECT_EQ(edit.GetWindowTextLength(), 6);

    int a = -1, b = -1;
    edit.LimitText(0);  // no limit: the replacement below fits
    edit.SetSel(1, 3);
    edit.GetSel(a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    // The text is "123456" and the selection 1 to 3 covers "23", the end being exclusive, so the
    // replacement gives "1x456".
    edit.ReplaceSel("x");
    edit.GetWindowText(text);
    EXPECT_EQ(text, "1x456");

    // Read-only edits ignore typing; digits-only edits ignore letters.
    edit.SetReadOnly(TRUE);
    vx::SimulateTyping(edit.m_hWnd, "9");
    edit.GetWindowText(text);
    EXPECT_EQ(text, "1x456");
    edit.SetReadOnly(FALSE);
    // The style is added to a living control, so the edit has to heed its present style when a
    // character arrives, not the one it was created with.
    edit.ModifyStyle(0, ES_NUMBER);
    edit.SetWindowText("");
    vx::SimulateTyping(edit.m_hWnd, "a1");
    edit.GetWindowText(text);
    EXPECT_EQ(text, "1");

    // Focus notifications.
    m_top.notes.clear();
    edit.SetFocus();
    // Giving the focus to the parent takes it from the edit, which is what raises EN_KILLFOCUS.
    m_top.SetFocus();
    EXPECT_EQ(m_top.Codes(WM_COMMAND), (std::vector<UINT>{EN_SETFOCUS, EN_KILLFOCUS}));
}

TEST_F(ControlsTest, ComboSelectionNotifiesOnlyForTheUser) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &m_top, 670));
    EXPECT_EQ(combo.AddString("ROD"), 0);
    EXPECT_EQ(combo.AddString("IOC"), 1);
    EXPECT_EQ(combo.InsertString(0, "FOK"), 0);
    // Inserting FOK at 0 moved ROD to 1 and IOC to 2, so the 42 belongs to IOC. The combo has no
    // CBS_SORT, and the indices below follow from this order.
    combo.SetItemData(2, 42);
    EXPECT_EQ(combo.GetCount(), 3);

    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_TRUE(m_top.notes.empty());  // a program's selection: no CBN_SELCHANGE
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, "ROD");

    // A user's pick runs through the whole life of the list: it drops down, the selection changes,
    // the choice is confirmed, the list closes. Handlers rely on that order.
    vx::SimulateComboPick(combo.m_hWnd, 2);
    EXPECT_EQ(m_top.Codes(WM_COMMAND), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), 42u);
    combo.GetLBText(2, text);
    EXPECT_EQ(text, "IOC");

    EXPECT_EQ(combo.FindStringExact(-1, "ioc"), 2);  // case-insensitive
    // FindString matches a beginning and FindStringExact the whole text; the -1 starts either
    // search at the first item.
    EXPECT_EQ(combo.FindString(-1, "R"), 1);
    EXPECT_EQ(combo.FindStringExact(-1, "GTC"), CB_ERR);
    // An index past the end is an error and also clears the selection, which was 2 until here.
    EXPECT_EQ(combo.SetCurSel(7), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetItemData(9), static_cast<DWORD_PTR>(CB_ERR));
    // DeleteString returns the number of items left, not the index removed: three less one is 2.
    EXPECT_EQ(combo.DeleteString(0), 2);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

// An owner-drawn combo measures and draws through its own object.
class CColorCombo : public CComboBox {
public:
    std::vector<UINT> measured;
    // Copies, because the structure handed to DrawItem is good only during that call, while the
    // tests look at it afterwards.
    std::vector<DRAWITEMSTRUCT> drawn;
    void MeasureItem(LPMEASUREITEMSTRUCT mi) override {
        measured.push_back(mi->itemID);
        mi->itemHeight = 21;
    }
    void DrawItem(LPDRAWITEMSTRUCT d) override { drawn.push_back(*d); }
};

// Creates its combo while handling its own WM_CREATE, so the combo asks for its measurements
// before the host's creation has returned. The requests go to the parent and must find their way
// back to the combo object.
class CComboHost : public RecordingWnd {
public:
    CColorCombo combo;
    afx_msg int OnCreate(LPCREATESTRUCT) {
        // A result of -1 from WM_CREATE makes the creation of the host fail, so a combo that could
        // not be made stops the test at its first assertion.
        return combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                            CRect(0, 0, 100, 20), this, 50955) ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CComboHost, RecordingWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(ControlsTest, OwnerDrawComboMeasuresAtCreationAndDrawsTheSelectionField) {
    CComboHost host;
    ASSERT_TRUE(host.CreateTop());
    // The field that shows the selection is measured first, as item -1, then the list rows through
    // item 0. With CBS_OWNERDRAWFIXED one height serves all the rows, so item 0 is asked for
    // though the list is still empty.
    EXPECT_EQ(host.combo.measured, (std::vector<UINT>{static_cast<UINT>(-1), 0u}));
    EXPECT_EQ(host.combo.GetItemHeight(-1), 21);
    EXPECT_EQ(host.combo.GetItemHeight(0), 21);
    host.combo.SetItemHeight(-1, 18);
    EXPECT_EQ(host.combo.GetItemHeight(-1), 18);

    host.combo.AddString("red");
    // UpdateWindow paints what is pending at once. The list is closed, so the new string causes no
    // row to be drawn, just the one selection field.
    host.combo.UpdateWindow();
    ASSERT_EQ(host.combo.drawn.size(), 1u);
    EXPECT_EQ(host.combo.drawn[0].itemID, static_cast<UINT>(-1));  // nothing selected
    EXPECT_TRUE(host.combo.drawn[0].itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(host.combo.drawn[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));

    host.combo.SetCurSel(0);
    // Cleared after the selection and before the update: the drawing checked below has to come
    // from the repaint that SetCurSel left pending.
    host.combo.drawn.clear();
    host.combo.UpdateWindow();
    ASSERT_FALSE(host.combo.drawn.empty());
    EXPECT_EQ(host.combo.drawn[0].itemID, 0u);
}

TEST_F(ControlsTest, UpDownWritesItsBuddyAndNotifiesTheParent) {
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_VISIBLE, CRect(10, 10, 90, 30), &m_top, 713));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT,
                            CRect(0, 0, 16, 20), &m_top, 714));
    // Both windows must exist by now, since attaching the buddy moves the one and resizes the
    // other.
    spin.SetBuddy(&buddy);
    EXPECT_EQ(spin.GetBuddy(), &buddy);
    // Aligned on the buddy's right edge, the buddy made narrower.
    CRect rb, rs;
    buddy.GetWindowRect(&rb);
    spin.GetWindowRect(&rs);
    EXPECT_EQ(rs.left, rb.right);
    // The buddy ran from 10 to 90. The spin takes its room out of those 80 pixels, so the pair
    // together is as wide as the buddy was.
    EXPECT_EQ(rs.right - rb.left, 80);

    spin.SetRange32(0, 2000);
    spin.SetPos32(1500);
    EXPECT_EQ(vx::GetWindowTextString(buddy.m_hWnd), "1500");
    m_top.notes.clear();
    vx::SimulateUpDownClick(spin.m_hWnd, true);
    EXPECT_EQ(vx::GetWindowTextString(buddy.m_hWnd), "1501");
    // UDN_DELTAPOS asks the parent before the position moves; the scroll messages report the move
    // afterwards.
    EXPECT_EQ(m_top.Codes(WM_NOTIFY), (std::vector<UINT>{UDN_DELTAPOS}));
    EXPECT_EQ(m_top.Codes(WM_VSCROLL), (std::vector<UINT>{SB_THUMBPOSITION, SB_ENDSCROLL}));

    // The accelerator picks the step; the position stays in the range.
    UDACCEL acc[] = {{0, 1}, {1, 100}};
    spin.SetAccel(2, acc);
    // Each click counts as held for 2 seconds, which selects the second accelerator entry and its
    // step of 100. From 1501 five steps would reach 2001, so the last one is cut to 2000.
    vx::SimulateUpDownClick(spin.m_hWnd, true, 2);
    vx::SimulateUpDownClick(spin.m_hWnd, true, 2);
    vx::SimulateUpDownClick(spin.m_hWnd, true, 2);
    vx::SimulateUpDownClick(spin.m_hWnd, true, 2);
    vx::SimulateUpDownClick(spin.m_hWnd, true, 2);
    EXPECT_EQ(spin.GetPos32(), 2000);

    // A typed value in the buddy is where the next click starts; the parent may refuse.
    buddy.SetWindowText("17");
    // A nonzero answer to UDN_DELTAPOS cancels the step. The buddy keeps 17, and once the parent
    // agrees the next click down gives 16, not 1999.
    m_top.refuseNotify = 1;
    vx::SimulateUpDownClick(spin.m_hWnd, false);
    EXPECT_EQ(vx::GetWindowTextString(buddy.m_hWnd), "17");
    m_top.refuseNotify = 0;
    vx::SimulateUpDownClick(spin.m_hWnd, false);
    EXPECT_EQ(vx::GetWindowTextString(buddy.m_hWnd), "16");
    buddy.SetWindowText("abc");
    BOOL bad = FALSE;
    // The position is read from the buddy's text, so text that is no number is reported through
    // the flag.
    spin.GetPos32(&bad);
    EXPECT_TRUE(bad);

    // Without UDS_NOTHOUSANDS the buddy shows separators.
    spin.ModifyStyle(UDS_NOTHOUSANDS, 0);
    spin.SetPos32(1234);
    EXPECT_EQ(vx::GetWindowTextString(buddy.m_hWnd), "1,234");
    // The separator is display only: reading "1,234" back must skip the comma and not stop at 1.
    EXPECT_EQ(spin.GetPos32(), 1234);
}

TEST_F(ControlsTest, ButtonsCheckAndClick) {
    CButton check, r1, r2;
    ASSERT_TRUE(check.Create("c", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 50, 20), &m_top, 735));
    // WS_GROUP opens a radio group, and r2, created next without it, joins that group. This is why
    // clicking r2 unchecks r1.
    ASSERT_TRUE(r1.Create("a", WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 20, 50, 40), &m_top, 695));
    ASSERT_TRUE(r2.Create("b", WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 40, 50, 60), &m_top, 696));
    check.SendMessage(BM_CLICK);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    EXPECT_EQ(m_top.Codes(WM_COMMAND), (std::vector<UINT>{BN_CLICKED}));
    r1.SendMessage(BM_CLICK);
    r2.SendMessage(BM_CLICK);
    EXPECT_EQ(r1.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(r2.GetCheck(), BST_CHECKED);
    check.EnableWindow(FALSE);
    // The box is already checked, so a click that got through would show as unchecked.
    check.SendMessage(BM_CLICK);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);  // a disabled button does not click
}

TEST_F(ControlsTest, HeaderAndListViewKeepColumnsItemsAndSelection) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 300, 200), &m_top, 50920));
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(list.InsertColumn(0, "代號", LVCFMT_LEFT, 124), 0);
    EXPECT_EQ(list.InsertColumn(1, "名稱", LVCFMT_RIGHT, 400), 1);
    EXPECT_EQ(header->GetItemCount(), 2);
    char buf[256] = {};
    HDITEM hd{};
    // The mask says which fields GetItem fills in; the text goes to the caller's buffer, up to
    // cchTextMax.
    hd.mask = HDI_TEXT | HDI_FORMAT | HDI_WIDTH;
    hd.pszText = buf;
    hd.cchTextMax = sizeof buf;
    ASSERT_TRUE(header->GetItem(1, &hd));
    EXPECT_STREQ(buf, "名稱");
    // The format may hold flags besides the alignment, so the alignment bits are masked out before
    // comparing.
    EXPECT_EQ(hd.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);
    EXPECT_EQ(hd.cxy, 400);
    list.SetColumnWidth(0, 80);
    EXPECT_EQ(list.GetColumnWidth(0), 80);

    EXPECT_EQ(list.InsertItem(0, "2330"), 0);
    EXPECT_EQ(list.InsertItem(1, "2317"), 1);
    list.SetItemText(0, 1, "台積電");
    EXPECT_EQ(list.GetItemText(0, 1), "台積電");
    EXPECT_EQ(list.GetItemText(1, 1), "");
    // Row 0 is selected first so that the click on row 1 has a selection to move.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    m_top.notes.clear();
    vx::SimulateListViewClick(list.m_hWnd, 1, 0, true);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);  // single selection moved
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    std::vector<UINT> codes = m_top.Codes(WM_NOTIFY);
    // The click and selection codes before it are left open; just the last one is fixed.
    EXPECT_EQ(codes.back(), NM_DBLCLK);

    // The header's layout takes the top of the rectangle.
    RECT rc{0, 0, 300, 200};
    // Layout writes through both pointers: wp receives the place of the header, and the top of rc
    // is lowered by the header's height, leaving rc as the room for the rows.
    WINDOWPOS wp{};
    HDLAYOUT lay{&rc, &wp};
    ASSERT_TRUE(header->Layout(&lay));
    EXPECT_EQ(wp.cx, 300);
    EXPECT_EQ(rc.top, wp.cy);
    EXPECT_GT(wp.cy, 0);
}

TEST_F(ControlsTest, ListBoxSortsAndNotifiesOnlyForTheUser) {
    CListBox list;
    // LBS_NOTIFY is what makes the list box send its selection and double-click codes; without it
    // the parent would hear nothing of the pick below.
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY | LBS_SORT, CRect(0, 0, 100, 100), &m_top, 50620));
    list.AddString("b");
    list.AddString("A");
    list.AddString("c");
    CString text;
    list.GetText(0, text);
    EXPECT_EQ(text, "A");  // case-insensitive order
    list.SetCurSel(2);
    EXPECT_TRUE(m_top.notes.empty());
    vx::SimulateListBoxPick(list.m_hWnd, 1, true);
    EXPECT_EQ(m_top.Codes(WM_COMMAND), (std::vector<UINT>{LBN_SELCHANGE, LBN_DBLCLK}));
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.FindStringExact(-1, "C"), 2);
    // Row 1 is the selected one. Deleting it returns the two rows left and leaves no selection;
    // the row that moves up does not inherit it.
    EXPECT_EQ(list.DeleteString(1), 2);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
}

TEST_F(ControlsTest, TabAndProgressKeepTheirState) {
    CTabCtrl tab;
    ASSERT_TRUE(tab.Create(WS_VISIBLE, CRect(0, 0, 200, 100), &m_top, 600));
    tab.InsertItem(0, "個股");
    tab.InsertItem(1, "期貨");
    // The first tab inserted becomes the current one without a call to SetCurSel.
    EXPECT_EQ(tab.GetCurSel(), 0);
    tab.SetCurSel(1);
    EXPECT_TRUE(m_top.notes.empty());
    vx::SimulateTabClick(tab.m_hWnd, 0);
    // TCN_SELCHANGING comes while the old tab is still current, so that a parent can refuse;
    // TCN_SELCHANGE follows the switch.
    EXPECT_EQ(m_top.Codes(WM_NOTIFY), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(tab.GetCurSel(), 0);

    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE, CRect(0, 0, 100, 10), &m_top, 601));
    bar.SetRange32(0, 50);
    // SetPos holds the value within the range, so 70 becomes 50. StepIt below wraps instead: 48
    // and 5 make 53, which is 3 past the end.
    bar.SetPos(70);
    EXPECT_EQ(bar.GetPos(), 50);
    bar.SetStep(5);
    bar.SetPos(48);
    bar.StepIt();
    EXPECT_EQ(bar.GetPos(), 3);  // past the end it starts over
}

}  // namespace
