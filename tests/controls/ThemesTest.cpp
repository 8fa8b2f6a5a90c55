// The quote header theme and the send-button theme.
#include "ControlsTestEnv.h"

#include "common/QuoteHeaderTheme.h"
#include "common/SendButtonTheme.h"
#include "frame/TradeColor.h"

#include <cstdlib>

namespace {

class ThemesTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(top.CreateTop(400, 200));
    }
    void MakeHeader(int extra) {
        ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(0, 0, 300, 20), &top, 900));
        header.SetTheme(new CQuoteHeaderTheme(extra));
        struct Col { const char* text; int width; int fmt; };
        for (Col c : {Col{"代碼", 60, HDF_LEFT}, Col{"成交價格與漲跌幅", 50, HDF_RIGHT}, Col{"量", 0, HDF_CENTER},
                      Col{"買進", 80, HDF_CENTER}}) {
            HDITEM hdi{};
            hdi.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
            hdi.pszText = const_cast<char*>(c.text);
            hdi.cxy = c.width;
            hdi.fmt = c.fmt;
            header.InsertItem(header.GetItemCount(), &hdi);
        }
    }
    ListenerWnd top;
    CXTHeaderCtrl header;
};

TEST_F(ThemesTest, HeaderHeightIsTheFontPlusSixPlusExtra) {
    for (int extra : {0, 5}) {
        MakeHeader(extra);
        CRect area(0, 0, 300, 200);
        WINDOWPOS pos{};
        HDLAYOUT layout{&area, &pos};
        EXPECT_TRUE(header.Layout(&layout));
        EXPECT_EQ(pos.cy, 12 + 6 + extra);
        EXPECT_EQ(pos.x, 0);
        EXPECT_EQ(pos.cx, 300);
        EXPECT_EQ(pos.flags, 20u);
        EXPECT_EQ(area.top, 18 + extra);
        header.DestroyWindow();
    }
}

TEST_F(ThemesTest, HeaderPaintsBandPressedColumnSeparatorsAndCaptions) {
    MakeHeader(0);
    header.SetPressedItem(3);
    header.SetSortImage(0, TRUE);
    vx::StartTextRecording();
    vx::Image img = vx::RenderWindow(top.m_hWnd);
    auto all = vx::StopTextRecording();
    // What the theme drew: the captions from the last "代碼" on.
    size_t from = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].text == "代碼") from = i;
    std::vector<vx::TextRecord> rec(all.begin() + static_cast<long>(from), all.end());
    // The band: entry 21 at the top, a window-frame line above it and entry 34 below.
    EXPECT_EQ(img.At(5, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(img.At(5, 19), GetColor(34));
    auto near = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 8;
    };
    EXPECT_TRUE(near(img.At(30, 1), GetColor(21)));
    EXPECT_TRUE(near(img.At(30, 18), GetColor(31)));
    // The pressed column's orange gradient starts one pixel down.
    EXPECT_EQ(img.At(150, 1), GetColor(32));
    EXPECT_NE(img.At(30, 1), img.At(150, 1));
    // Separators: entry 35 at right - 1, the 3D highlight at right.
    EXPECT_EQ(img.At(59, 5), GetColor(35));
    EXPECT_EQ(img.At(60, 5), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Captions: a narrow column ends in an ellipsis; the empty column draws none.
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].text, "代碼");
    EXPECT_EQ(rec[0].color, GetColor(20));
    EXPECT_EQ(rec[1].text, "成...");  // 38 pixels hold one character and the dots
    EXPECT_EQ(rec[2].text, "買進");
    EXPECT_EQ(rec[2].rect.left, 110 + (80 - 24) / 2);
    // The sort arrow sits after the first caption.
    int arrowX = 6 + 24 + 3;
    bool arrow = false;
    for (int x = arrowX; x <= arrowX + 6; ++x)
        for (int y = 5; y < 15; ++y) arrow |= img.At(x, y) == GetSysColor(COLOR_BTNSHADOW);
    EXPECT_TRUE(arrow);
    img.SavePng("quote_header.png");
}

// Draws the button's background into a canvas and returns the bottom-right pixel.
COLORREF BottomRight(CXTButton& b, UINT state, Canvas& c) {
    DRAWITEMSTRUCT dis{ODT_BUTTON, 1, 0, ODA_DRAWENTIRE, state, b.m_hWnd, c.dc.m_hDC, RECT{0, 0, 40, 20}, 0};
    b.GetTheme()->DrawButtonThemeBackground(&dis, &b);
    return c.At(39, 19);
}

TEST_F(ThemesTest, SendButtonBorders) {
    CXTButton b;
    ASSERT_TRUE(b.Create("送出", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &top, 1));
    auto* theme = new CSendButtonTheme;
    b.SetTheme(theme);
    const COLORREF hi = RGB(255, 200, 200), sh = RGB(180, 0, 0);
    theme->SetColor3DHilite(hi);
    theme->SetColor3DShadow(sh);
    Canvas c(40, 20);
    struct Case { DWORD style; BOOL hot; UINT state; BOOL checked; COLORREF topLeft; COLORREF bottomRight; };
    const Case cases[] = {
        {BS_XT_FLAT, FALSE, 0, FALSE, hi, sh},
        {BS_XT_FLAT, TRUE, 0, FALSE, sh, sh},
        {BS_XT_FLAT, TRUE, ODS_SELECTED, FALSE, sh, hi},
        {BS_XT_FLAT, FALSE, 0, TRUE, sh, hi},  // checked counts as pressed
        {0, FALSE, 0, FALSE, hi, sh},
        {0, FALSE, ODS_SELECTED, FALSE, sh, hi},
    };
    for (const auto& k : cases) {
        b.SetXButtonStyle(k.style, FALSE);
        b.SetHot(k.hot);
        b.SetChecked(k.checked);
        EXPECT_EQ(BottomRight(b, k.state, c), k.bottomRight) << k.style << k.hot << k.state;
        EXPECT_EQ(c.At(0, 0), k.topLeft) << k.style << k.hot << k.state;
    }
    // The inner border of other styles: inner light and inner dark.
    b.SetXButtonStyle(0, FALSE);
    b.SetHot(FALSE);
    b.SetChecked(FALSE);
    BottomRight(b, 0, c);
    EXPECT_EQ(c.At(1, 1), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(c.At(38, 18), GetSysColor(COLOR_3DDKSHADOW));
    b.SetXButtonStyle(BS_XT_SEMIFLAT, FALSE);  // no outer border; the highlight inside
    BottomRight(b, 0, c);
    EXPECT_EQ(c.At(0, 0), hi);
    EXPECT_EQ(c.At(39, 19), GetSysColor(COLOR_3DDKSHADOW));
}

}  // namespace
