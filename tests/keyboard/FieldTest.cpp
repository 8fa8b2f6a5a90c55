// The text fields: typing with the replace flag and the code map, the editing
// keys, forwarded keys and the focus callbacks.
#include "KBTestEnv.h"

#include "keyboard/KBTradeFieldRules.h"

#include "win/MessageLoop.h"

#include "support/Keys.h"

using namespace kbtest;

namespace {
std::vector<std::string> Changes(const std::vector<Call>& calls)
{
    std::vector<std::string> out;
    for (const Call& c : calls)
        if (c.what == "changed") out.push_back(c.a + ">" + c.b);
    return out;
}
}  // namespace

class KBField : public KBTest {
protected:
    void SetUp() override {
        KBTest::SetUp();
        MakeBar({"CKBTradeStock"});
        panel = Panel(NX_DEAL_STOCK);
        field = &panel->m_code;
        panel->calls.clear();
    }
    void Type(const char* s) {
        for (; *s; ++s) Char(field->GetSafeHwnd(), static_cast<UINT>(*s));
    }
    TestPanel* panel = nullptr;
    CKBTradeCtrlText* field = nullptr;
};

TEST_F(KBField, TypingAppendsUntilTheMaximumThenStartsOver)
{
    field->SetActive(TRUE);
    Type("12");  // the first character replaces what an activation left
    field->SetMaxLength(2);
    Type("3");
    EXPECT_EQ(field->GetText(), CString("3"));
    Type("x");  // not accepted
    EXPECT_EQ(field->GetText(), CString("3"));
}

TEST_F(KBField, AClickSetsTheReplaceFlagOnlyWhenTheFieldWasNotActive)
{
    panel->m_price.SetActive(TRUE);
    field->SetValueText("1234");
    panel->calls.clear();
    field->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 30));
    EXPECT_TRUE(field->IsReplace());
    ASSERT_FALSE(panel->calls.empty());
    EXPECT_EQ(panel->calls.back().what, "focus");
    Type("5");
    EXPECT_EQ(field->GetText(), CString("5"));
    Type("6");
    EXPECT_EQ(field->GetText(), CString("56"));
    panel->calls.clear();
    field->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 30));  // already active
    EXPECT_TRUE(panel->calls.empty());
    EXPECT_FALSE(field->IsReplace());
}

TEST_F(KBField, InactiveFieldsTakeNoCharacters)
{
    panel->m_price.SetActive(TRUE);
    Char(field->GetSafeHwnd(), '7');
    EXPECT_EQ(field->GetText(), CString(""));
}

TEST_F(KBField, BackspaceAndDelete)
{
    field->SetActive(TRUE);
    field->SetValueText("1");  // shown through the code map as a word
    Key(field->GetSafeHwnd(), VK_BACK);
    EXPECT_EQ(field->GetText(), CString(""));
    field->SetValueText("123");
    Key(field->GetSafeHwnd(), VK_BACK);
    EXPECT_EQ(field->GetText(), CString("12"));
    field->SetValueText("");
    panel->calls.clear();
    Key(field->GetSafeHwnd(), VK_BACK);
    EXPECT_TRUE(Changes(panel->calls).empty());
    Key(field->GetSafeHwnd(), VK_DELETE);  // reported even on an empty value
    EXPECT_EQ(Changes(panel->calls), std::vector<std::string>{">"});
    field->SetValueText("45");
    Key(field->GetSafeHwnd(), VK_DELETE);
    EXPECT_EQ(Changes(panel->calls).back(), "45>");
}

TEST_F(KBField, ForwardedKeysGoToTheOwnerOnly)
{
    field->SetActive(TRUE);
    field->SetValueText("12");
    panel->calls.clear();
    Key(field->GetSafeHwnd(), VK_RETURN);
    ASSERT_EQ(panel->calls.size(), 3u);  // the key, then the next field's activation and this one's loss
    EXPECT_EQ(panel->calls[0].what, "key");
    EXPECT_EQ(panel->calls[0].nID, IDF_CODE);
    EXPECT_EQ(panel->calls[0].a, std::to_string(VK_RETURN));
    EXPECT_TRUE(panel->m_combo.IsActive());
    EXPECT_FALSE(field->IsActive());
    EXPECT_EQ(field->GetText(), CString("12"));
}

TEST_F(KBField, WithoutAnOwnerForwardedKeysAreTheFieldsOwn)
{
    field->SetActive(TRUE);
    field->SetOwner(nullptr);
    CUIntArray keys;
    keys.Add(VK_BACK);
    field->SetForwardKeys(keys, TRUE);
    field->SetValueText("12");
    Key(field->GetSafeHwnd(), VK_BACK);
    EXPECT_EQ(field->GetText(), CString("1"));
    EXPECT_TRUE(panel->calls.empty());
    field->SetOwner(panel);
}

TEST_F(KBField, FocusCallbacks)
{
    field->SetActive(TRUE);
    panel->calls.clear();
    field->SetActive(TRUE);  // no change, no call
    EXPECT_TRUE(panel->calls.empty());
    panel->m_price.SetFocus();  // the focus goes elsewhere
    ASSERT_FALSE(panel->calls.empty());
    EXPECT_EQ(panel->calls[0].what, "focus");
    EXPECT_EQ(panel->calls[0].nID, IDF_CODE);
    EXPECT_EQ(panel->calls[0].a, "0");
    EXPECT_FALSE(field->IsActive());
    panel->calls.clear();
    panel->m_price.SetActive(FALSE);  // was not active: nothing
    EXPECT_TRUE(panel->calls.empty());
}

TEST_F(KBField, SetTextReportsEveryTimeAndSetValueTextNever)
{
    field->SetText("5");
    field->SetText("5");
    field->SetValueText("6");
    EXPECT_EQ(Changes(panel->calls), (std::vector<std::string>{">5", "5>5"}));
}

TEST_F(KBField, FieldTextIsDrawnAsItStands)
{
    // A value with format directives is shown, never expanded.
    field->SetValueText("%s%n%d");
    field->Invalidate();
    field->UpdateWindow();
    EXPECT_EQ(field->GetText(), CString("%s%n%d"));
}

TEST(KBFieldCode, EnteredAgainItStartsANewCode)
{
    CMapStringToString codes;
    codes.SetAt("2", "sell");
    codes.SetAt("22", "sell first");
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CKBTradeCtrlTextSTkDeal f;
    ASSERT_TRUE(f.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 40), &parent, 905));
    f.SetCodeMap(&codes);
    f.SetAcceptRange('0', '9', TRUE);
    f.SetValueText("2");
    f.SetActive(TRUE);  // a fresh activation
    vxtest::TypeKeys("2");
    EXPECT_EQ(f.GetText(), CString("2"));
    vxtest::TypeKeys("2");  // still entered: the code builds on
    EXPECT_EQ(f.GetText(), CString("22"));
    f.DestroyWindow();
    parent.DestroyWindow();
}

TEST(KBFieldCode, BuildsOnlyKnownCodes)
{
    CMapStringToString codes;
    codes.SetAt("A", "a");
    codes.SetAt("A1", "a1");
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CKBTradeCtrlTextSTkDeal f;
    ASSERT_TRUE(f.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 40), &parent, 905));
    f.SetCodeMap(&codes);
    f.SetAcceptRange('0', '9', TRUE);
    f.SetAcceptRange('A', 'Z', TRUE);
    f.SetActive(TRUE);
    for (const char* typed : {"A1", "A2"}) {
        f.SetValueText("");
        for (const char* c = typed; *c; ++c) {
            PostMessageA(f.GetSafeHwnd(), WM_CHAR, static_cast<WPARAM>(*c), 1);
            vx::PumpMessages();
        }
        EXPECT_EQ(f.GetText(), CString(typed[1] == '1' ? "A1" : "2")) << typed;
    }
    f.DestroyWindow();
    parent.DestroyWindow();
}

// An input method's full-width character reaches the field as its lead byte
// and then its trail byte: a number field takes it whole, reporting one
// change with both bytes and never the lead byte alone, and Backspace takes
// both back; a code field leaves it whole, so the trail byte 'B' of "ｙ"
// (A3 42) is no B of its own.
TEST_F(KBField, ADoubleByteCharacterIsTakenOrLeftWhole)
{
    KBAcceptNumberText(field);
    field->SetActive(TRUE);
    panel->calls.clear();
    vxtest::TypeKeys("2０");
    EXPECT_EQ(field->GetText(), CString("2０"));
    EXPECT_EQ(Changes(panel->calls), (std::vector<std::string>{">2", std::string("2>") + "2０"}));
    Key(field->GetSafeHwnd(), VK_BACK);
    EXPECT_EQ(field->GetText(), CString("2"));

    // One that no longer fits whole starts the value anew, as any character at the maximum does.
    field->SetMaxLength(3);
    vxtest::TypeKeys("3");
    vxtest::TypeKeys("０");
    EXPECT_EQ(field->GetText(), CString("０"));

    field->ClearAcceptChars();
    field->SetAcceptRange('A', 'Z', TRUE);
    field->SetAcceptRange('0', '9', TRUE);
    field->SetText("");
    panel->calls.clear();
    vxtest::TypeKeys("ｙ");
    EXPECT_TRUE(Changes(panel->calls).empty());
    // A lead byte before a byte that is no trail byte stands alone and is
    // dropped; the key after it is typed.
    Char(field->GetSafeHwnd(), 0xA3);
    vxtest::TypeKeys("5");
    EXPECT_EQ(field->GetText(), CString("5"));
    // Nor does a lead byte left when the field went inactive wait for the
    // first key after it is entered again.
    Char(field->GetSafeHwnd(), 0xA3);
    field->SetActive(FALSE);
    field->SetActive(TRUE);
    vxtest::TypeKeys("B");
    EXPECT_EQ(field->GetText(), CString("B"));
}
