// The calendar popup: its page frame and style sheet, its place on the parent,
// its layout.
#include "BarTestEnv.h"

#include "orderbar/TradeBarCalender.h"
#include "vxcommon/UiScript.h"

#include <string>

namespace bartest {
namespace {

TEST(CalendarPage, FrameWrapsTheBodyWithTheFixedStyleSheet)
{
    const CString page = CTradeBarCalender::WrapPage("<b>x</b>");
    const std::string text(page);
    // rfind with position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(text.rfind("<Head><style type=\"text/css\"> .t01 { \tBACKGROUND-COLOR: #92C5EB; \tCOLOR: #000000; ", 0), 0u);
    EXPECT_NE(text.find("} .t10 { \tfont-family: Arial, Helvetica, sans-serif; \tfont-size: 15px; "), std::string::npos);
    EXPECT_NE(text.find(".t3n1_rev { \tBACKGROUND: #EBEBEB; "), std::string::npos);
    EXPECT_NE(text.find("\tTEXT-ALIGN: right; "), std::string::npos);
    const std::string tail = "\tVERTICAL-ALIGN: middle; } </style></Head><Body><b>x</b></Body>";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(BarTest, CalendarPopupIsCentredOnItsParentWhereverItIs)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 1000, 800, nullptr, nullptr));
    // Centre offset is half the spare room: (1000 - 600) / 2 = 200 and (800 - 500) / 2 = 150. The
    // second case adds the parent's own origin, 300 + 200 = 500 and 100 + 150 = 250, so a popup
    // centred on the screen or at a fixed place would fail it.
    struct Case {
        int x, y;
        CPoint expected;
    } cases[] = {{0, 0, CPoint(200, 150)}, {300, 100, CPoint(500, 250)}};
    for (const auto& c : cases) {
        parent.MoveWindow(c.x, c.y, 1000, 800);
        CTradeBarCalender popup(&parent, 600, 500);
        popup.SetTitle("T");
        popup.SetNoteText("note");
        CRect placed, html, note;
        vx::UiScript ui;
        // Runs while DoModal is waiting, the time when the popup's windows exist to be measured.
        // The rectangles are kept in locals for the checks after it, and pressing IDCANCEL is what
        // lets DoModal return.
        ui.OnDialog([&](HWND dlg) {
            ::GetWindowRect(dlg, &placed);
            popup.GetHtmlWnd().GetWindowRect(&html);
            popup.GetDlgItem(651)->GetWindowRect(&note);
            vx::PressButton(dlg, IDCANCEL);
        });
        EXPECT_EQ(popup.DoModal(), IDCANCEL);
        EXPECT_EQ(placed.TopLeft(), c.expected);
        EXPECT_EQ(placed.Width(), 600);
        EXPECT_TRUE(popup.GetHtmlText().IsEmpty());  // an empty text leaves the window blank
        EXPECT_GT(html.Height(), 0);
        // The note has to start below the end of the HTML window, so the two never overlap.
        EXPECT_EQ(note.top - placed.top > html.bottom - placed.top, true);
    }
    parent.DestroyWindow();
}

}  // namespace
}  // namespace bartest
