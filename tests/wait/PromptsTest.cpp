// The announcement dialog and the two prompts of the send road, run modally as
// their callers run them, answered by the scripted user.
#include "WaitTestEnv.h"

#include "confirm/AnnounceDlg.h"
#include "confirm/OT16ConfirmDlg.h"
#include "confirm/SplitConfirm.h"
#include "frame/LibEntry.h"
#include "order/Order.h"
#include "win/WindowManager.h"
#include "vxcommon/UiScript.h"
#include "vxcommon/vxCommon.h"

using namespace waittest;

namespace {

// Goes through screen coordinates to give a control's rectangle relative to the dialog's client
// area, so it can be compared directly with GetClientRect, whose left and top are zero.
CRect ClientRectOf(HWND h, HWND dlg)
{
    RECT r{};
    GetWindowRect(h, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(dlg, &a);
    ScreenToClient(dlg, &b);
    return CRect(a.x, a.y, b.x, b.y);
}

}  // namespace

class PromptsTest : public WaitEnv {};

TEST_F(PromptsTest, AnnouncementWithOneCloseButtonShowsThePageAddressPassively)
{
    CAnnounceDlg dlg(nullptr);
    // In mode 0 the cancel button is hidden and OK becomes the close button, centred at the
    // bottom. The setters run before vxDoModal, so the dialog must keep their values until its
    // controls exist.
    dlg.SetButtonMode(0);
    dlg.SetHtmlUrl("https://broker.example/notice.html");
    vx::UiScript ui;
    ui.OnDialog([&](HWND h) {
        EXPECT_FALSE(ItemVisible(h, IDCANCEL));
        EXPECT_EQ(ItemText(h, IDOK), U8(u8"關閉(&C)"));
        RECT c{};
        GetClientRect(h, &c);
        CRect b = ClientRectOf(GetDlgItem(h, IDOK), h);
        // In a client area 400 wide, a button of 80 would start at 200 - 40 = 160.
        EXPECT_EQ(b.left, c.right / 2 - b.Width() / 2);
        EXPECT_EQ(b.bottom, c.bottom - 8);
        ASSERT_NE(dlg.GetHtmlWnd(), nullptr);
        EXPECT_EQ(CString(dlg.GetHtmlWnd()->GetHtmlUrl()), "https://broker.example/notice.html");
        EXPECT_TRUE(dlg.GetHtmlWnd()->GetHtmlText().IsEmpty());
        CRect html = ClientRectOf(dlg.GetHtmlWnd()->GetSafeHwnd(), h);
        EXPECT_EQ(html.left, 6);
        // The 14 is the 8 below the button plus a gap of 6 above it. With a client height of 300
        // and a button of 26, the button spans 266 to 292 and the page ends at 260.
        EXPECT_EQ(html.bottom, c.bottom - 14 - b.Height());
        vx::PressButton(h, IDOK);
    });
    EXPECT_EQ(vxDoModal(&dlg, nullptr, 1, 0), 1);
}

TEST_F(PromptsTest, AnnouncementCaptionsAndTwoButtonLayout)
{
    struct Case {
        const char* first;
        const char* second;
        std::string want1, want2;
    } cases[] = {
        {"接受", "不接受", U8(u8"接受"), U8(u8"不接受")},
        {"接受", "", U8(u8"接受"), ""},          // only the first set: the second is emptied too
        {"", "", U8(u8"是(&Y)"), U8(u8"否(&N)")},  // none set: the template's stay
    };
    for (const auto& c : cases) {
        // A new dialog for each case keeps captions set in one case from reaching the next, which
        // matters for the last case, where the template's captions must show.
        CAnnounceDlg dlg(nullptr);
        dlg.SetTitle("Risk");
        dlg.SetHtmlText("<p>text</p>");
        dlg.SetButtonText(c.first, c.second);
        vx::UiScript ui;
        ui.OnDialog([&](HWND h) {
            EXPECT_EQ(ItemText(h, IDOK), c.want1);
            EXPECT_EQ(ItemText(h, IDCANCEL), c.want2);
            EXPECT_EQ(vx::GetWindowTextUtf8(h), "Risk");
            RECT cl{};
            GetClientRect(h, &cl);
            CRect b1 = ClientRectOf(GetDlgItem(h, IDOK), h), b2 = ClientRectOf(GetDlgItem(h, IDCANCEL), h);
            // The two buttons stand 12 either side of the middle: in a client area 400 wide the
            // first ends at 188 and the second starts at 212.
            EXPECT_EQ(b1.right, cl.right / 2 - 12);
            EXPECT_EQ(b2.left, cl.right / 2 + 12);
            EXPECT_EQ(CString(dlg.GetHtmlWnd()->GetHtmlText()), "<p>text</p>");
            vx::PressButton(h, IDCANCEL);
        });
        EXPECT_EQ(vxDoModal(&dlg, nullptr, 1, 0), 2);
    }
}

TEST_F(PromptsTest, AnnouncementSizeOnlyWhenBothGivenAndButtonsFollowAResize)
{
    // Kept outside the block because the second dialog's height is compared with the size the
    // first one opened with.
    RECT templ{};
    {
        CAnnounceDlg dlg(nullptr, 0, 300);
        vx::UiScript ui;
        ui.OnDialog([&](HWND h) {
            GetWindowRect(h, &templ);
            vx::PressButton(h, IDOK);
        });
        EXPECT_EQ(vxDoModal(&dlg), 1);
    }
    CAnnounceDlg dlg(nullptr, 500, 400);
    dlg.SetButtonMode(4);
    vx::UiScript ui;
    ui.OnDialog([&](HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        EXPECT_EQ(r.right - r.left, 500);
        EXPECT_EQ(r.bottom - r.top, 400);
        EXPECT_NE(r.bottom - r.top, templ.bottom - templ.top);
        // The size message is handled before SetWindowPos returns, so the new layout can be
        // measured straight away without pumping messages.
        SetWindowPos(h, nullptr, 0, 0, 600, 450, SWP_NOMOVE | SWP_NOZORDER);
        RECT cl{};
        GetClientRect(h, &cl);
        CRect b1 = ClientRectOf(GetDlgItem(h, IDOK), h);
        EXPECT_EQ(b1.right, cl.right / 2 - 12);
        EXPECT_EQ(b1.bottom, cl.bottom - 8);
        CRect html = ClientRectOf(dlg.GetHtmlWnd()->GetSafeHwnd(), h);
        // Here the button height is written out as 26: in a client area 410 high the page ends at
        // 370, 6 above the button's top at 376.
        EXPECT_EQ(html.bottom, cl.bottom - 26 - 14);
        vx::PressButton(h, IDCANCEL);
    });
    EXPECT_EQ(vxDoModal(&dlg), 2);
}

TEST_F(PromptsTest, ReconfirmStripsTheRefusalMarkerAndNoticeModeHasOnlyCancel)
{
    // The message is turned into Big5 first, the encoding CleanMessage works on. All up to and
    // including the <14> marker is dropped and only the readable reason stays.
    EXPECT_EQ(Utf8(COT16ConfirmDlg::CleanMessage(vx::big5::FromUtf8(U8(u8"[501897]後台錯誤 908 897 <14>庫存不足")).c_str())),
              U8(u8"庫存不足"));

    CTypedPtrArray<CPtrArray, COrder*> none;
    COT16ConfirmDlg notice(LoadResString(51022), &none, 1, nullptr);
    vx::UiScript ui;
    ui.OnDialog([&](HWND h) {
        EXPECT_FALSE(ItemVisible(h, IDOK));
        // The prefix is five characters of three bytes each in UTF-8, hence 15 bytes; a different
        // prefix needs a different length here.
        EXPECT_EQ(ItemText(h, 651).substr(0, 15), U8(u8"提示訊息："));
        vx::PressButton(h, IDCANCEL);
    });
    EXPECT_EQ(vxDoModal(&notice), 2);
}

TEST_F(PromptsTest, ReconfirmRefusesAnOrderOnTheAfterCloseTradingDate)
{
    // At 15:30 a futures order falls on the night session, a stock order on
    // the date kind that refuses sell-first orders.
    clock->SetLocalTime(2026, 12, 28, 15, 30, 0);
    COrder fut, stock;
    fut.eType = static_cast<NX_DEAL>(1);
    fut.eTT = static_cast<NX_TT>(5);
    stock.eType = static_cast<NX_DEAL>(0);
    stock.eTT = static_cast<NX_TT>(0);
    CTypedPtrArray<CPtrArray, COrder*> orders;
    orders.Add(&fut);
    orders.Add(&stock);

    COT16ConfirmDlg dlg("[501897]後台錯誤 908 897 <14>x", &orders, 0, CWnd::FromHandle(host));
    vx::UiScript ui;
    bool stayed = false;
    ui.OnDialog([&](HWND h) {
        EXPECT_TRUE(ItemVisible(h, IDOK));
        EXPECT_EQ(ItemText(h, 651), "x");
        // The stock order is still in the array, so this OK raises the message box and must leave
        // the dialog open.
        vx::PressButton(h, IDOK);
        stayed = IsWindow(h) && IsWindowVisible(h);
        // The dialog reads the caller's array again at each OK rather than a copy, so taking the
        // stock order out lets the second OK through. The array and its orders must therefore
        // outlive the dialog.
        orders.RemoveAt(1);
        vx::PressButton(h, IDOK);
    });
    EXPECT_EQ(vxDoModal(&dlg), 1);
    EXPECT_TRUE(stayed);
    // A single box shows that the second OK, with only the futures order left, raised no refusal.
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"收定盤禁止下「先賣」單")}));
    // The box belongs to the host window that was passed as parent, not to the prompt itself.
    EXPECT_EQ(ui.Boxes().at(0).owner, host);
}

TEST_F(PromptsTest, SplitPromptShowsTheNumbersAndEveryCancelGivesEight)
{
    enum Way { OkButton, CancelButton, CloseBox, Escape };
    struct Case {
        Way way;
        INT_PTR want;
    } cases[] = {{OkButton, 1}, {CancelButton, 8}, {CloseBox, 8}, {Escape, 8}};
    for (const auto& c : cases) {
        CSplitConfirm dlg(nullptr);
        // The caller works out all three numbers and the prompt only shows them: 25 split by 10
        // makes 3 orders, of 10, 10 and 5.
        dlg.m_nOrderVol = 25;
        dlg.m_nSplitVol = 10;
        dlg.m_nSplitCount = 3;
        vx::UiScript ui;
        ui.OnDialog([&](HWND h) {
            EXPECT_EQ(ItemText(h, 710), "25");
            EXPECT_EQ(ItemText(h, 711), "10");
            EXPECT_EQ(ItemText(h, 712), "3");
            // The focus must start on OK, so the keyboard acts on that button first.
            EXPECT_EQ(GetFocus(), GetDlgItem(h, IDOK));
            switch (c.way) {
            case OkButton: vx::PressButton(h, IDOK); break;
            case CancelButton: vx::PressButton(h, 8); break;
            case CloseBox: SendMessageA(h, WM_CLOSE, 0, 0); break;
            // Escape reaches a dialog as the IDCANCEL command, which is 2, yet the prompt must end
            // with 8 like its own cancel button, so that a caller has one value to test for a
            // cancel.
            case Escape: SendMessageA(h, WM_COMMAND, IDCANCEL, 0); break;
            }
        });
        EXPECT_EQ(vxDoModal(&dlg), c.want);
    }
}
