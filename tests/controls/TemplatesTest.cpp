// The colour and font control templates and the multi-colour text control.
#include "ControlsTestEnv.h"

#include "common/ColorCtrl.h"
#include "common/RainbowTextCtrl.h"

namespace {

class TemplatesTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(top.CreateTop());
        LOGFONTA lf{};
        lf.lfHeight = -12;
        std::strcpy(lf.lfFaceName, "新細明體");
        parentFont.CreateFontIndirect(&lf);
        top.SetFont(&parentFont, FALSE);
    }
    LOGFONTA FontOf(CWnd& w) {
        LOGFONTA lf{};
        auto h = reinterpret_cast<HFONT>(w.SendMessage(WM_GETFONT));
        ::GetObjectA(h, sizeof lf, &lf);
        return lf;
    }
    ListenerWnd top;
    CFont parentFont;
};

TEST_F(TemplatesTest, FontRebuildRules) {
    struct Case { int dpi; LONG height; };
    for (Case k : {Case{96, 16}, Case{120, 20}}) {
        vx::SetScreenDpi(k.dpi);
        CFontCtrlEx<CStatic, 1, 16> label;
        ASSERT_TRUE(label.Create("價格", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &top, 10));
        // Made with Create it has no font yet, so there is nothing to start from.
        EXPECT_EQ(label.SendMessage(WM_GETFONT), 0);
        label.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(parentFont.m_hObject), 0);
        label.RebuildFont(FALSE);
        LOGFONTA lf = FontOf(label);
        EXPECT_EQ(lf.lfHeight, k.height) << k.dpi;
        EXPECT_EQ(lf.lfWeight, FW_BOLD);
        label.DestroyWindow();
    }
    vx::SetScreenDpi(96);

    // Remove flags win over add flags; a rebuild starts from the font made before.
    CFontCtrl<CStatic> both;
    ASSERT_TRUE(both.Create("x", WS_CHILD, CRect(0, 0, 10, 10), &top, 11));
    both.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(parentFont.m_hObject), 0);
    both.SetFontFlags(FONT_BOLD | FONT_UNDERLINE, FONT_BOLD);
    both.RebuildFont(FALSE);
    EXPECT_EQ(FontOf(both).lfWeight, FW_NORMAL);
    EXPECT_EQ(FontOf(both).lfUnderline, 1);
    both.SetFontFlags(FONT_ITALIC, FONT_UNDERLINE);
    both.RebuildFont(FALSE);
    EXPECT_EQ(FontOf(both).lfItalic, 1);
    EXPECT_EQ(FontOf(both).lfUnderline, 0);
    EXPECT_EQ(FontOf(both).lfHeight, -12);

    // No flags and no height: the window font stays and no font is made.
    CFontCtrl<CStatic> plain;
    ASSERT_TRUE(plain.Create("x", WS_CHILD, CRect(0, 0, 10, 10), &top, 12));
    plain.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(parentFont.m_hObject), 0);
    plain.RebuildFont(FALSE);
    EXPECT_EQ(reinterpret_cast<HFONT>(plain.SendMessage(WM_GETFONT)), HFONT(parentFont));
    EXPECT_EQ(plain.GetOwnFont()->m_hObject, nullptr);
    // SetFont copies the description into a font of its own.
    plain.SetFont(&parentFont, FALSE);
    ASSERT_NE(plain.GetOwnFont()->m_hObject, nullptr);
    EXPECT_NE(plain.GetOwnFont()->m_hObject, parentFont.m_hObject);
    EXPECT_EQ(reinterpret_cast<HFONT>(plain.SendMessage(WM_GETFONT)), HFONT(*plain.GetOwnFont()));
}

TEST_F(TemplatesTest, ColorControlAnswersItsColourRequest) {
    CColorCtrl<CFontCtrlEx<CStatic, 1, 12>> label;
    EXPECT_EQ(label.m_clrText, GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(label.m_clrBack, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(label.m_bTransparent, 1);
    label.RefreshText("ignored");  // no window: nothing happens
    ASSERT_TRUE(label.Create("委託", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &top, 13));
    label.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(parentFont.m_hObject), 0);
    label.RebuildFont(FALSE);
    EXPECT_EQ(FontOf(label).lfHeight, 12);  // the font part still works under the colour part
    label.m_clrText = RGB(255, 0, 0);
    Canvas c(10, 10);
    LRESULT brush = label.SendMessage(WM_REFLECT_BASE + WM_CTLCOLOR, reinterpret_cast<WPARAM>(c.dc.m_hDC),
                                      reinterpret_cast<LPARAM>(label.m_hWnd));
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(c.dc.GetTextColor(), RGB(255, 0, 0));
    EXPECT_EQ(c.dc.GetBkMode(), TRANSPARENT);
    label.RefreshText("成交");
    CString text;
    label.GetWindowText(text);
    EXPECT_EQ(text, "成交");
}

CPtrArray* Rows(std::initializer_list<std::initializer_list<RainbowTextSeg>> rows) {
    auto* all = new CPtrArray;
    for (const auto& r : rows) {
        auto* row = new CPtrArray;
        for (const auto& s : r) row->Add(new RainbowTextSeg(s));
        all->Add(row);
    }
    return all;
}

TEST_F(TemplatesTest, RainbowRowsAccessorsAndHeights) {
    CRainbowTextCtrl none;
    EXPECT_FALSE(none.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), &top, 20));
    EXPECT_EQ(none.GetTotalHeight(), -8);
    EXPECT_EQ(none.GetSegmentCount(), 0);
    EXPECT_EQ(none.GetSegment(0, 0), nullptr);

    CRainbowTextCtrl ctrl;
    ctrl.SetRows(Rows({{RainbowTextSeg("a")}, {RainbowTextSeg("b"), RainbowTextSeg("c")}, {RainbowTextSeg("d")}}));
    EXPECT_EQ(ctrl.GetRowCount(), 3);
    EXPECT_EQ(ctrl.GetSegmentCount(), 4);
    EXPECT_EQ(ctrl.GetTotalHeight(), 3 * 16 + 2 * 8);
    EXPECT_EQ(ctrl.GetSegment(3, 0), nullptr);  // row index equal to the count
    EXPECT_EQ(ctrl.GetSegment(1, 2), nullptr);  // segment index equal to the count
    ASSERT_NE(ctrl.GetSegment(1, 1), nullptr);
    EXPECT_EQ(ctrl.GetSegment(1, 1)->GetText(), "c");
    RainbowTextSeg copy(*ctrl.GetSegment(1, 1));
    EXPECT_EQ(copy.GetFont(), nullptr);

    // New rows replace the old ones, which the control owned and frees (a leak
    // or a double free shows under the sanitizer build); the same rows again stay.
    ctrl.SetRows(Rows({{RainbowTextSeg("e")}}));
    EXPECT_EQ(ctrl.GetRowCount(), 1);
    ctrl.SetRows(ctrl.GetRows());
    ASSERT_NE(ctrl.GetSegment(0, 0), nullptr);
    EXPECT_EQ(ctrl.GetSegment(0, 0)->GetText(), "e");
}

TEST_F(TemplatesTest, RainbowPaintsColouredSegmentsWithGaps) {
    CRainbowTextCtrl ctrl;
    ctrl.SetRows(Rows({{RainbowTextSeg("觸價", RGB(255, 0, 0), 0, 4, DT_LEFT), RainbowTextSeg("100", RGB(0, 0, 255))},
                       {RainbowTextSeg("ab")}}));
    ASSERT_TRUE(ctrl.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 300, 100), &top, 21));
    vx::StartTextRecording();
    vx::Image img = vx::RenderWindow(top.m_hWnd);
    auto rec = vx::StopTextRecording();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].text, "觸價");
    EXPECT_EQ(rec[0].color, RGB(255, 0, 0));
    EXPECT_EQ(rec[0].rect.left, 0);
    EXPECT_EQ(rec[0].font.lfWeight, FW_BOLD);
    EXPECT_EQ(rec[0].font.lfHeight, 16);
    EXPECT_STREQ(rec[0].font.lfFaceName, "新細明體");
    EXPECT_EQ(rec[1].rect.left, 34 + 4);  // two bold characters of 16 (17 apart), then the gap
    EXPECT_EQ(rec[1].color, RGB(0, 0, 255));
    EXPECT_EQ(rec[2].rect.top, 16 + 8);
    EXPECT_EQ(ctrl.GetPaintedHeight(), 2 * (16 + 8));
    ctrl.DestroyWindow();
    EXPECT_EQ(ctrl.GetRowCount(), 0);  // rows and segments went with the window
}

}  // namespace
