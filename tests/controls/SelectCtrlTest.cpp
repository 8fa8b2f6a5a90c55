// The select control's notices: value changes from code, typing, picks and focus.
#include "ControlsTestEnv.h"

#include "common/VxtPricePicker2.h"
#include "common/VxtSelectCtrl.h"
#include "win/CursorApi.h"
#include "win/Module.h"

namespace {

// Fills the picker with one best bid that is the market-price marker and one
// that is a plain price.
class MarketProvider : public CPickerDataProvider {
public:
    // Counts the fills, so a test can tell a press that never reached the provider from one that
    // the provider refused.
    int calls = 0;
    BOOL answer = TRUE;
    BOOL FillData(CVxtPicker* picker) override {
        ++calls;
        // A picker of another type is left unfilled, yet the call is still counted and the set
        // answer returned.
        auto* p = dynamic_cast<CVxtPricePicker2*>(picker);
        if (!p) return answer;
        CStringArray bids, asks, limits;
        bids.Add("999999999;10");
        bids.Add("101.5;3");
        asks.Add("102;1");
        for (const char* l : {"110", "90", "101", "100", "--", "--"}) limits.Add(l);
        p->SetBest5BidAsk(bids, asks);
        p->SetUpDowmPricePreClose(limits);
        return answer;
    }
};

class SelectCtrlTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(top.CreateTop());
    }
    template <class Ctrl>
    void Make(Ctrl& c) {
        // All controls made here share the id 501 and the parent top, so a test that makes several
        // in turn destroys each before the next.
        ASSERT_TRUE(c.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 130, 30), &top, 501));
        c.SetNotifyWindow(top.m_hWnd);
        // Pump comes before the clear so that messages posted while the control was made are
        // delivered and then dropped. Without it they would turn up later and spoil the counts the
        // tests make.
        Pump();
        top.heard.clear();
    }
    // Gives the index of the first cell that has this exact text and can be picked, or -1 when
    // there is none. Cells with the same text that cannot be picked are passed over.
    int FindCell(CVxtPicker* p, const char* text) {
        for (size_t i = 0; i < p->m_arrCells.size(); ++i)
            if (p->m_arrCells[i].strText == text && p->m_arrCells[i].CanPick()) return static_cast<int>(i);
        return -1;
    }
    // Presses in the middle of the drop strip and releases there, or at (2, 2) on the edit's side.
    // The argument must really be a CVxtSelectCtrl, as the cast is unchecked. Both messages are
    // sent, not posted, so their effect can be checked on return without Pump.
    void ClickDropButton(CWnd& c, bool releaseOutside = false) {
        CRect strip = static_cast<CVxtSelectCtrl&>(c).GetButtonRect();
        CPoint in = strip.CenterPoint();
        c.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(in.x, in.y));
        CPoint up = releaseOutside ? CPoint(2, 2) : in;
        c.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
    }
    // Parent and notify window of the controls. Being a fixture member, it outlives the controls
    // that are local to a test body.
    ListenerWnd top;
};

TEST_F(SelectCtrlTest, ChildrenAndGeometry) {
    CVxtSelectCtrl c;
    Make(c);
    CRect wr;
    c.GetWindowRect(&wr);
    EXPECT_EQ(wr.Height(), 21);  // one pixel taller than made
    EXPECT_TRUE(c.GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(c.GetStyle() & WS_CLIPCHILDREN);
    ASSERT_TRUE(::IsWindow(c.GetEdit()->m_hWnd));
    EXPECT_EQ(c.GetEdit()->GetDlgCtrlID(), 1);
    EXPECT_EQ(c.GetSpin()->GetDlgCtrlID(), 2);
    EXPECT_EQ(c.GetSpin()->GetBuddyHwnd(), c.GetEdit()->m_hWnd);
    CRect client, spin;
    c.GetClientRect(&client);
    c.GetSpin()->GetWindowRect(&spin);
    c.ScreenToClient(&spin);
    // The right edge of a CRect is exclusive. With client.right at 116 the spin covers columns 82
    // to 98 and the drop strip 100 to 115, which leaves column 99 between them.
    EXPECT_EQ(spin, CRect(client.right - 34, 0, client.right - 17, client.bottom));
    EXPECT_EQ(c.GetButtonRect(), CRect(client.right - 16, 0, client.right, client.bottom));
    EXPECT_FALSE(c.IsFocuseOnEdit(nullptr));
    EXPECT_TRUE(c.IsFocuseOnEdit(c.GetEdit()->m_hWnd));
}

TEST_F(SelectCtrlTest, SetValuePostsOneChangeAndNoNotice) {
    CVxtSelectCtrl c;
    Make(c);
    c.SetValue(12.5);
    // A value set from code must not raise the control's own notice, so this is checked both
    // before and after Pump. Only the ordinary edit change may reach the parent.
    EXPECT_TRUE(top.Of(WM_USER + 308).empty());
    EXPECT_EQ(c.GetValueText(), "12.5");
    EXPECT_DOUBLE_EQ(c.GetValue(), 12.5);
    EXPECT_DOUBLE_EQ(c.GetSpin()->GetValue(), 12.5);
    Pump();
    auto changes = top.Of(WM_COMMAND);
    ASSERT_EQ(changes.size(), 1u);
    // The command carries the select control's id 501 in its low word, not the edit's own id 1,
    // while lParam holds the edit's handle.
    EXPECT_EQ(changes[0].wParam, MAKEWPARAM(501, EN_CHANGE));
    EXPECT_EQ(changes[0].lParam, reinterpret_cast<LPARAM>(c.GetEdit()->m_hWnd));
    EXPECT_TRUE(top.Of(WM_USER + 308).empty());

    top.heard.clear();
    c.SetValueText("7");
    Pump();
    EXPECT_EQ(top.Of(WM_COMMAND).size(), 1u);
    EXPECT_TRUE(top.Of(WM_USER + 308).empty());
}

// A value is shown as a text that reads as it: a field whose decimals would
// round it to another number shows the decimals it needs ("1.5", never "2"),
// while the last bits of a double that a sum leaves stay out of the text.
TEST_F(SelectCtrlTest, AValueIsShownAsATextThatReadsAsIt) {
    // Passes values through unchanged, so the number of decimals is the only thing that varies
    // between the cases.
    struct Decimals : CSpinTableProvider {
        int decimals = 0;
        double GetTableValue(int, int, unsigned long, double v) override { return v; }
        int GetTableIndex(double) override { return 0; }
        int GetTableDecimals(unsigned long) override { return decimals; }
    } provider;
    CVxtSelectCtrl c;
    Make(c);
    c.SetSpinTableProvider(&provider);
    // The provider's decimals act as a minimum: 1060 with two gives "1060.00", while 1060.125
    // keeps its third. The sum 0.1 + 0.2 is stored as 0.30000000000000004 and must still read
    // "0.30". 2147483648 is one more than a signed 32-bit integer holds, so formatting through an
    // int would fail here.
    const struct {
        int decimals;
        double value;
        const char* shown;
    } cases[] = {
        {0, 2, "2"}, {0, 1.5, "1.5"}, {0, 0.5, "0.5"}, {0, 2147483648.0, "2147483648"},
        {2, 1060, "1060.00"}, {2, 1060.125, "1060.125"}, {2, 0.1 + 0.2, "0.30"}, {1, 125.5 - 120.3, "5.2"},
    };
    for (const auto& t : cases) {
        // Set before SetValue, because the text is made during that call.
        provider.decimals = t.decimals;
        c.SetValue(t.value);
        EXPECT_EQ(c.GetValueText(), t.shown) << t.value;
        EXPECT_DOUBLE_EQ(c.GetValue(), t.value) << t.value;
    }
}

TEST_F(SelectCtrlTest, TypingParsesTheLeadingNumber) {
    CVxtSelectCtrl c;
    Make(c);
    vx::SimulateTyping(c.GetEdit()->m_hWnd, "12a");
    auto notes = top.Of(WM_USER + 308);
    // The letter is reported as well, although it leaves the number at 12. wParam 1 marks a value
    // change, and lParam is the select control's handle, not the edit's.
    ASSERT_EQ(notes.size(), 3u);  // one per character typed
    for (const auto& n : notes) {
        EXPECT_EQ(n.wParam, 1u);
        EXPECT_EQ(n.lParam, reinterpret_cast<LPARAM>(c.m_hWnd));
    }
    EXPECT_DOUBLE_EQ(c.GetValue(), 12.0);
    EXPECT_DOUBLE_EQ(c.GetSpin()->GetValue(), 12.0);
    // Emptying the edit gives 0.
    for (int i = 0; i < 3; ++i) ::SendMessageA(c.GetEdit()->m_hWnd, WM_CHAR, VK_BACK, 0);
    EXPECT_DOUBLE_EQ(c.GetValue(), 0.0);
}

TEST_F(SelectCtrlTest, PicksSetTheValueOrEmptyForMarketPrice) {
    struct Case { const char* cell; WPARAM code; const char* text; double value; };
    // 999999999 is the market-price marker: it reports code 2 and empties the edit. A plain price
    // reports code 1 and is written as text.
    const Case cases[] = {{"999999999", 2, "", 0.0}, {"101.5", 1, "101.5", 101.5}};
    for (const auto& k : cases) {
        CVxtSelectCtrl c;
        Make(c);
        MarketProvider provider;
        auto* picker = new CVxtPricePicker2(&c, 0);
        picker->SetProvider(&provider);
        c.SetPicker(picker, 1);
        // The edit starts with a text, so that emptying it for the market price is a real change.
        // The change that this call posts is pumped and cleared first, or the count at the end
        // would be two.
        c.SetValue(50);
        Pump();
        top.heard.clear();
        ClickDropButton(c);
        ASSERT_TRUE(picker->IsPickerShown()) << k.cell;
        EXPECT_EQ(provider.calls, 1);
        int idx = FindCell(picker, k.cell);
        ASSERT_GE(idx, 0) << k.cell;
        // Cell rectangles are in the picker's client coordinates, as the mouse message needs. The
        // release alone completes the pick, and no press has to come first.
        CPoint at = picker->m_arrCells[static_cast<size_t>(idx)].rect.CenterPoint();
        picker->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        EXPECT_FALSE(picker->IsPickerShown());
        auto notes = top.Of(WM_USER + 308);
        ASSERT_EQ(notes.size(), 1u) << k.cell;
        EXPECT_EQ(notes[0].wParam, k.code);
        EXPECT_EQ(c.GetValueText(), k.text);
        // For the market price the empty text is what counts, so the number is compared for the
        // plain price only.
        if (k.code == 1) {
            EXPECT_DOUBLE_EQ(c.GetValue(), k.value);
        }
        Pump();
        EXPECT_EQ(top.Of(WM_COMMAND).size(), 1u);  // the edit changed once
        c.DestroyWindow();
    }
}

TEST_F(SelectCtrlTest, DropButtonOpensOnlyFromInsideTheStrip) {
    CVxtSelectCtrl c;
    Make(c);
    MarketProvider provider;
    auto* picker = new CVxtPricePicker2(&c, 0);
    picker->SetProvider(&provider);
    c.SetPicker(picker, 1);
    c.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));  // on the edit's side
    c.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(provider.calls, 0);
    // The press decides: once it lands in the strip the picker opens, even if the button is
    // released elsewhere.
    ClickDropButton(c, /*releaseOutside=*/true);
    EXPECT_EQ(provider.calls, 1);
    EXPECT_TRUE(picker->IsPickerShown());
    // A provider that refuses keeps it closed.
    picker->ClosePicker();
    // The popup was closed just before, so it would show again here if the refusal were ignored.
    provider.answer = FALSE;
    ClickDropButton(c);
    EXPECT_FALSE(picker->IsPickerShown());
}

TEST_F(SelectCtrlTest, SpinEnableFollowsThePicker) {
    CVxtSelectCtrl c;
    Make(c);
    // The spin is disabled only when there is neither a picker nor a nonzero second argument.
    // Either one alone enables it, as the next two calls show.
    c.SetPicker(nullptr, 0);
    EXPECT_FALSE(c.GetSpin()->IsWindowEnabled());
    c.SetPicker(nullptr, 1);
    EXPECT_TRUE(c.GetSpin()->IsWindowEnabled());
    c.SetPicker(new CVxtPricePicker2(&c, 0), 0);
    EXPECT_TRUE(c.GetSpin()->IsWindowEnabled());
    c.SetPicker(new CVxtPricePicker2(&c, 0), 0);  // the first picker is deleted (checked under ASan)
}

TEST_F(SelectCtrlTest, SpinStepsWriteTheEditWithoutWritingBack) {
    CVxtSelectCtrl c;
    Make(c);
    c.SetSpinRange(0, 100, 0.5);
    c.SetValue(10);
    Pump();
    top.heard.clear();
    CRect spin;
    c.GetSpin()->GetClientRect(&spin);
    // The step happens within the button-down message, so 10 plus the step of 0.5 can be read as
    // 10.5 without Pump.
    c.GetSpin()->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(2, 1));  // the up arrow
    EXPECT_EQ(c.GetValueText(), "10.5");
    EXPECT_DOUBLE_EQ(c.GetValue(), 10.5);
    // Only the last notice is checked, which leaves open how many a single step sends.
    ASSERT_FALSE(top.Of(WM_USER + 308).empty());
    EXPECT_EQ(top.Of(WM_USER + 308).back().wParam, 1u);
}

TEST_F(SelectCtrlTest, FocusSendsCode256ExceptInTheSecondVariant) {
    CVxtSelectCtrl c;
    Make(c);
    // Focus given to the control is passed on to its edit, and the notice goes out once with code
    // 256.
    c.SetFocus();
    EXPECT_EQ(::GetFocus(), c.GetEdit()->m_hWnd);
    auto notes = top.Of(WM_USER + 308);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].wParam, 256u);

    CVxtSelectCtrl2 c2;
    ASSERT_TRUE(c2.Create(WS_CHILD | WS_VISIBLE, CRect(10, 40, 130, 60), &top, 502));
    c2.SetNotifyWindow(top.m_hWnd);
    // Cleared after creation and just before the focus moves. The first control loses the focus in
    // the same step and still notifies top, so the empty list also shows that losing focus sends
    // nothing.
    top.heard.clear();
    c2.SetFocus();
    EXPECT_EQ(::GetFocus(), c2.GetEdit()->m_hWnd);
    EXPECT_TRUE(top.Of(WM_USER + 308).empty());
}

TEST_F(SelectCtrlTest, SecondVariantTakesEveryPickAsAValue) {
    CVxtSelectCtrl2 c;
    ASSERT_TRUE(c.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 130, 30), &top, 502));
    c.SetNotifyWindow(top.m_hWnd);
    char name[64] = {0};
    ::GetClassNameA(c.m_hWnd, name, sizeof name);
    EXPECT_STREQ(name, "VxtSelectControl2");
    ASSERT_TRUE(::IsWindow(c.GetEdit()->m_hWnd));
    CRect client;
    c.GetClientRect(&client);
    EXPECT_EQ(c.GetButtonRect().Width(), 16);  // unscaled thumb size less one
    auto* picker = new CVxtPricePicker2(&c, 0);
    c.SetPicker(picker, 1);
    top.heard.clear();
    // Sets the result and applies it directly, without opening the popup. The same text makes the
    // first variant report code 2 and empty its edit, but here it arrives as code 1 with the
    // number itself.
    picker->SetPickResult("999999999");
    picker->Apply();
    auto notes = top.Of(WM_USER + 308);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].wParam, 1u);
    EXPECT_DOUBLE_EQ(c.GetValue(), 999999999.0);
}

TEST_F(SelectCtrlTest, ClassRegistrationIsIdempotent) {
    // Windows refuses to register a class name twice in one module, so the second call has to cope
    // with a class that already exists and still return TRUE.
    EXPECT_TRUE(CVxtSelectCtrl::RegisterWindowClass());
    EXPECT_TRUE(CVxtSelectCtrl::RegisterWindowClass());
    EXPECT_TRUE(CVxtSelectCtrl2::RegisterWindowClass());
    WNDCLASSA wc{};
    // The class is looked up in the module that contains the control's code, found through the
    // address of one of its functions. The second class is looked up below with a null module
    // instead.
    ASSERT_TRUE(::GetClassInfoA(vx::ModuleOfAddress(reinterpret_cast<const void*>(&CVxtSelectCtrl::ButtonWidth)),
                                "VxtSelectControl", &wc));
    EXPECT_EQ(wc.style, 0x840u);
    // With no background brush Windows does not erase the window, so the control has to paint its
    // whole client area itself.
    EXPECT_EQ(wc.hbrBackground, nullptr);
    // Both classes show the arrow cursor.
    ASSERT_NE(::LoadCursorA(nullptr, IDC_ARROW), nullptr);
    EXPECT_EQ(wc.hCursor, ::LoadCursorA(nullptr, IDC_ARROW));
    WNDCLASSA wc2{};
    ASSERT_TRUE(::GetClassInfoA(nullptr, "VxtSelectControl2", &wc2));
    EXPECT_EQ(wc2.hCursor, ::LoadCursorA(nullptr, IDC_ARROW));
    // Guards the comparisons above: if LoadCursorA gave one handle for every cursor, they would
    // pass whatever cursor the class had.
    EXPECT_NE(::LoadCursorA(nullptr, IDC_IBEAM), wc.hCursor);
}

}  // namespace
