// The common library's message box and modal run, answered by the scripted user
// or, without one, the way the host answers them.
#include "vxcommon/UiScript.h"
#include "vxcommon/vxCommon.h"
#include "win/Clock.h"
#include "win/WinApi.h"
#include "win/WindowManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plain literals here are Big5, while u8 literals are UTF-8. The cast keeps the bytes, so the
// result can be compared with the texts the script reports in UTF-8.
const char* U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// A dialog-like window: IDOK and IDCANCEL end its modal run; 100 records the
// text of its child 1000.
std::string g_seen;
LRESULT DialogProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
        // The child's text is read before the run ends, so g_seen holds what stood in the field
        // when the button was pressed.
        g_seen = vx::GetWindowTextUtf8(GetDlgItem(h, 1000));
        EndDialog(h, LOWORD(w));
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

HWND MakeDialog() {
    WNDCLASSA wc{};
    // Window classes last for the whole process, and registering the same name twice fails, so
    // later calls find the class and skip this.
    if (!GetClassInfoA(nullptr, "VxTestDialog", &wc)) {
        wc.lpfnWndProc = &DialogProc;
        wc.lpszClassName = "VxTestDialog";
        RegisterClassA(&wc);
    }
    HWND dlg = CreateWindowExA(0, "VxTestDialog", "委託確認", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
    // For a child window the menu argument carries its control id, which is how GetDlgItem finds
    // it as 1000.
    CreateWindowExA(0, nullptr, "", WS_CHILD, 0, 0, 50, 20, dlg, reinterpret_cast<HMENU>(1000), nullptr, nullptr);
    return dlg;
}

class UiScriptTest : public ::testing::Test {
protected:
    // This runs before the fixture's members are destroyed, so the windows go while the manual
    // clock still exists.
    void TearDown() override { vx::DestroyAllWindows(); }
    vx::ManualClock clock;
};

TEST_F(UiScriptTest, BoxesAreAnsweredByRuleThenQueueThenDefaultAndRecorded) {
    vx::UiScript ui;
    // The rule matches part of a box's text and leaves the queue alone: the first box takes IDYES
    // by the rule, "first" takes the queued IDCANCEL, and "second" falls to its default, counted
    // as unanswered.
    ui.AnswerWhen(U8(u8"送出"), IDYES).Answer(IDCANCEL);
    EXPECT_EQ(vxShowMessageStr(nullptr, "確定送出?", MB_YESNO), IDYES);
    EXPECT_EQ(vxShowMessageStr(nullptr, "first", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(vxShowMessageStr(nullptr, "second", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"確定送出?"), "first", "second"}));
    EXPECT_EQ(ui.Boxes()[0].text, "確定送出?");  // Big5 as shown
    EXPECT_EQ(ui.Unanswered(), 1);
}

TEST_F(UiScriptTest, DefaultButtons) {
    struct Case {
        UINT type;
        int button;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_ICONHAND | MB_SETFOREGROUND, IDOK},
    };
    // The default-button flag counts positions in the box's row of buttons: the third of Yes, No,
    // Cancel is IDCANCEL. Icon and foreground flags do not change the answer.
    for (auto& c : cases) EXPECT_EQ(vx::DefaultBoxButton(c.type), c.button) << c.type;
}

TEST_F(UiScriptTest, AModalDialogIsFilledAndConfirmedByTheScript) {
    vx::UiScript ui;
    // The handler serves one dialog, which is why the second run below is cancelled. g_seen is
    // written on WM_COMMAND alone, so the press has to reach DialogProc as that message.
    ui.OnDialog([](HWND dlg) {
        SetDlgItemTextA(dlg, 1000, "1234");
        vx::PressButton(dlg, IDOK);
    });
    HWND dlg = MakeDialog();
    EXPECT_EQ(vx::RunModalLoop(dlg), IDOK);
    EXPECT_EQ(g_seen, "1234");
    ASSERT_EQ(ui.Dialogs().size(), 1u);
    EXPECT_EQ(ui.Dialogs()[0].titleUtf8, U8(u8"委託確認"));
    // A dialog nobody scripted is cancelled.
    EXPECT_EQ(vx::RunModalLoop(MakeDialog()), IDCANCEL);
    EXPECT_EQ(ui.Unanswered(), 1);
}

TEST_F(UiScriptTest, WithoutAScriptBoxesPrintAndDialogsCancel) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(vxShowMessageStr(nullptr, "委託成功", MB_YESNO), IDYES);
    EXPECT_EQ(vx::RunModalLoop(MakeDialog()), IDCANCEL);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(U8(u8"[message box] 委託成功")), std::string::npos) << out;
    EXPECT_NE(out.find(U8(u8"委託確認")), std::string::npos) << out;
}

// The observer sees every box, scripted or not, before it is answered; a box
// it raises itself is not shown to it again.
std::vector<std::string> g_observed;
void Observe(HWND, LPCSTR text, UINT type, LPCSTR) {
    g_observed.push_back(std::string(text) + "/" + std::to_string(type));
    // The text is recorded before the inner box is raised, so the size test lets that happen once.
    // Were the inner box observed too, the list would gain an "inner/0" entry.
    if (g_observed.size() == 1) vxShowMessageStr(nullptr, "inner", MB_OK);
}

TEST_F(UiScriptTest, TheBoxObserverSeesEveryBoxOnce) {
    g_observed.clear();
    vx::SetBoxObserver(Observe);
    {
        // The script lives just for this block, so "third" is answered without one and printed,
        // hence the capture below.
        vx::UiScript ui;
        EXPECT_EQ(vxShowMessageStr(nullptr, "first", MB_YESNO), IDYES);
        EXPECT_EQ(vxShowMessageStr(nullptr, "second", MB_YESNO), IDYES);
        EXPECT_EQ(ui.Boxes().size(), 3u);  // the inner box was shown, not observed
    }
    testing::internal::CaptureStdout();
    vxShowMessageStr(nullptr, "third", MB_OK);
    vx::SetBoxObserver(nullptr);
    vxShowMessageStr(nullptr, "unseen", MB_OK);
    testing::internal::GetCapturedStdout();
    // The number after the slash is the box type as passed: MB_YESNO is 4 and MB_OK is 0.
    EXPECT_EQ(g_observed, (std::vector<std::string>{"first/4", "second/4", "third/0"}));
}

}  // namespace
