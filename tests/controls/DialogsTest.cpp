// The auto-calculation message box and the trusted-URL window.
#include "ControlsTestEnv.h"

#include "common/AutoCalcMsgBox.h"
#include "common/TrustUrlDlg.h"
#include "frame/DealMgr.h"
#include "vxcommon/FilterHwnd.h"

#include <memory>

namespace {

class DialogsTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(top.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr, nullptr));
    }
    static CRect InParent(CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        w.GetParent()->ScreenToClient(&r);
        return r;
    }
    ListenerWnd top;
};

TEST_F(DialogsTest, AutoCalcBoxSizesItselfToTheLines) {
    struct Case { std::vector<const char*> lines; CRect edit; int windowWidth; int buttonTop; };
    // A 16-pixel font: 12 full-width characters and one ASCII make 200 pixels.
    const Case cases[] = {
        {{"國國國國國國國國國國國國a"}, CRect(6, 6, 212, 22), 228, 28},
        {{}, CRect(6, 6, 6, 6), 22, 12},
        {{"國國國國國國國國國國國國a", "國國國國國國國國國國國國a", "國"}, CRect(6, 6, 224, 54), 240, 60},
    };
    for (const auto& k : cases) {
        CAutoCalcMsgBox box(&top);
        CStringArray lines;
        for (const char* l : k.lines) lines.Add(l);
        box.SetMsgTitle("試算");
        box.SetMsgText(lines, -16, 0, 0);
        ASSERT_TRUE(box.Create(CAutoCalcMsgBox::IDD, &top));
        EXPECT_EQ(InParent(box.m_edtMsg), k.edit);
        CRect wr;
        box.GetWindowRect(&wr);
        EXPECT_EQ(wr.Width(), k.windowWidth);
        CRect button = InParent(box.m_btnOK);
        EXPECT_EQ(button.top, k.buttonTop);
        int w = k.edit.Width();
        EXPECT_EQ(button.left, (w - button.Height() * 0 - 75 + 12) / 2);  // the 50-unit button is 75 pixels
        CString title, text;
        box.GetWindowText(title);
        EXPECT_EQ(title, "試算");
        box.m_edtMsg.GetWindowText(text);
        EXPECT_EQ(text, box.FormatToString());
        if (!k.lines.empty()) {
            EXPECT_EQ(text.Right(2), "\r\n");
        }
        EXPECT_EQ(box.m_edtMsg.m_clrText, RGB(255, 0, 0));
        EXPECT_EQ(box.m_edtMsg.m_bTransparent, 0);
        box.DestroyWindow();
    }
}

TEST_F(DialogsTest, AutoCalcWeightAloneMakesTheTextBold) {
    CAutoCalcMsgBox box(&top);
    CStringArray lines;
    lines.Add("abc");
    box.SetMsgText(lines, 0, 0, 700);
    ASSERT_TRUE(box.Create(CAutoCalcMsgBox::IDD, &top));
    LOGFONTA lf{};
    box.m_edtMsg.GetFont()->GetLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfHeight, -12);  // 9 points: the template's size
}

TEST_F(DialogsTest, TrustUrlLayoutAndContent) {
    CTrustUrlDlg dlg(&top, 0, 0);
    dlg.SetCaption("券商網頁");
    dlg.SetUrl("https://broker.example/page");
    ASSERT_TRUE(dlg.Create(CTrustUrlDlg::IDD, &top));
    CHtmlMessageWnd* html = dlg.GetHtmlWnd();
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->GetDlgCtrlID(), 50131);
    CRect client, hr;
    dlg.GetClientRect(&client);
    client.DeflateRect(6, 6);
    html->GetWindowRect(&hr);
    dlg.ScreenToClient(&hr);
    EXPECT_EQ(hr, client);
    EXPECT_EQ(html->GetHtmlUrl(), "https://broker.example/page");
    CString title;
    dlg.GetWindowText(title);
    EXPECT_EQ(title, "券商網頁");

    // Text wins over the address, also when the address changes afterwards.
    dlg.SetHtmlText("<p>委託<b>成功</b></p><script>alert(1)</script>&amp;");
    dlg.SetUrl("https://other.example/");
    EXPECT_EQ(html->GetHtmlText(), "<p>委託<b>成功</b></p><script>alert(1)</script>&amp;");
    EXPECT_EQ(html->GetShownText(), "委託成功\r\n&");
    // Cells of one row stay apart, rows go on lines of their own.
    dlg.SetHtmlText("<table><tr><td>可用電子交易額度</td><td>500</td></tr><tr><td>可用融資額度</td><td>300</td></tr></table>");
    EXPECT_EQ(html->GetShownText(), "可用電子交易額度  500\r\n可用融資額度  300\r\n");

    // A zero width keeps the size but centres the window.
    CRect before, after;
    dlg.SetDlgSize(700, 500);
    dlg.GetWindowRect(&before);
    EXPECT_EQ(before.Size(), CSize(700, 500));
    EXPECT_EQ(before.left, (1920 - 700) / 2);
    dlg.MoveWindow(0, 0, 700, 500);
    dlg.SetDlgSize(0, 300);
    dlg.GetWindowRect(&after);
    EXPECT_EQ(after.Size(), CSize(700, 500));
    EXPECT_EQ(after.left, (1920 - 700) / 2);

    // Minimising leaves the HTML window; a new size lays it out again.
    CRect kept;
    html->GetWindowRect(&kept);
    dlg.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
    CRect now;
    html->GetWindowRect(&now);
    EXPECT_EQ(now, kept);
    dlg.MoveWindow(0, 0, 600, 400);
    dlg.GetClientRect(&client);
    html->GetWindowRect(&hr);
    dlg.ScreenToClient(&hr);
    EXPECT_EQ(hr, CRect(6, 6, client.right - 6, client.bottom - 6));
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.GetHtmlWnd(), nullptr);
}

TEST_F(DialogsTest, DealManagerKeepsOneTopmostTrustWindow) {
    auto mgr = std::make_unique<CDealMgr>();
    EXPECT_EQ(mgr->OpenTrustUrlDlg("https://a.example/", "A", &top), 1);
    int windows = vx::LiveWindowCount();
    std::vector<HWND> first = vx::FilterHwnds();  // its page gets its own keys
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(mgr->OpenTrustUrlDlg("https://b.example/", "B", &top), 1);
    EXPECT_EQ(vx::LiveWindowCount(), windows);  // the first one went
    EXPECT_FALSE(::IsWindow(first[0]));
    HWND found = nullptr;
    for (HWND w = ::GetWindow(::GetDesktopWindow(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        char text[64] = {0};
        ::GetWindowTextA(w, text, sizeof text);
        if (std::string(text) == "B") found = w;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(::IsWindowVisible(found));
    EXPECT_TRUE(::GetWindowLongPtrA(found, GWL_EXSTYLE) & WS_EX_TOPMOST);
    CRect wr;
    ::GetWindowRect(found, &wr);
    EXPECT_EQ(wr.Size(), CSize(1728, 972));
    EXPECT_EQ(vx::FilterHwnds(), std::vector<HWND>{found});
    mgr.reset();  // the manager's end takes the window out of the filter too
    EXPECT_TRUE(vx::FilterHwnds().empty());
}

// A page from the service is shown as text whatever it holds: every cut of a
// page with script and style bodies, unclosed ones among them, gives text.
TEST(HtmlText, EveryCutOfAPageGivesText) {
    const std::string page = "<p>公告</p><style>p{color:red}</style><SCRIPT>x<y</SCRIPT>&amp;<b>end</b>";
    for (size_t n = 0; n <= page.size(); ++n) {
        CString shown;
        EXPECT_NO_THROW(shown = CHtmlMessageWnd::HtmlToText(page.substr(0, n).c_str())) << page.substr(0, n);
    }
    struct Case { const char* html; const char* text; } cases[] = {
        {"<script", ""},
        {"<style", ""},
        {"before<script>never closed", "before"},
        {"a<STYLE>b</styl", "a"},
        {"a<", "a"},
    };
    for (const Case& c : cases) {
        CString shown;
        EXPECT_NO_THROW(shown = CHtmlMessageWnd::HtmlToText(c.html)) << c.html;
        EXPECT_EQ(shown, c.text) << c.html;
    }
}

}  // namespace
