// The drawing layer: fixed text metrics, DrawText layout, shapes drawn pixel for
// pixel, objects and their selection, clipping, blits and pictures.
#include "win/DC.h"
#include "win/Gdi.h"

#include "support/Canvas.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

LOGFONTA Font(int height, int weight = FW_NORMAL, const char* face = "新細明體") {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

TEST(GdiText, MetricsAreFixedFullWidthOneEmAsciiHalf) {
    struct Case { int height; const char* text; int cx; int cy; };
    const Case cases[] = {
        {-12, "國", 12, 12}, {-12, "ab", 12, 12}, {-16, "國國a", 40, 16},
        {16, "國", 16, 16},   // a positive (cell) height is the em height too
        {0, "A", 6, 12},      // the default size
        {-13, "1", 6, 13},    // odd em: half advance truncates
        {-12, "", 0, 12},
    };
    for (const auto& c : cases) {
        SIZE s = vx::MeasureText(Font(c.height), c.text);
        EXPECT_EQ(s.cx, c.cx) << c.text << " " << c.height;
        EXPECT_EQ(s.cy, c.cy) << c.text << " " << c.height;
    }
    LOGFONTA wide = Font(-12);
    wide.lfWidth = 7;  // a set width is the ASCII advance, twice it the full width
    EXPECT_EQ(vx::MeasureText(wide, "a國").cx, 21);
}

TEST(GdiText, DcMeasuresWithSelectedFontAndReportsMetrics) {
    Canvas c(10, 10);
    LOGFONTA lf = Font(-20, FW_BOLD);
    CFont f;
    ASSERT_TRUE(f.CreateFontIndirect(&lf));
    CFont* prev = c.dc.SelectObject(&f);
    ASSERT_NE(prev, nullptr);
    EXPECT_EQ(prev->m_hObject, GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(c.dc.GetTextExtent(CString("國a")).cx, 30);
    TEXTMETRIC tm;
    ASSERT_TRUE(c.dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, 20);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, 20);
    EXPECT_EQ(tm.tmInternalLeading, 0);
    EXPECT_EQ(tm.tmAveCharWidth, 10);
    EXPECT_EQ(tm.tmWeight, 700);
    c.dc.SelectObject(prev);
    EXPECT_EQ(c.dc.GetTextExtent(CString("國")).cx, 12);  // back to the GUI font
    LOGFONTA back{};
    ASSERT_EQ(f.GetLogFont(&back), static_cast<int>(sizeof(LOGFONTA)));
    EXPECT_EQ(back.lfHeight, -20);
    EXPECT_STREQ(back.lfFaceName, "新細明體");
}

TEST(GdiText, DialogBaseUnitsFollowTheFont) {
    SIZE nine = vx::GetDialogBaseUnits(Font(-12));  // 9 pt at 96 DPI
    EXPECT_EQ(nine.cx, 6);
    EXPECT_EQ(nine.cy, 12);
    SIZE ten = vx::GetDialogBaseUnits(Font(-13));
    EXPECT_EQ(ten.cx, 6);
    EXPECT_EQ(ten.cy, 13);
}

TEST(GdiText, DrawTextLayout) {
    Canvas c(200, 100);
    struct Case { const char* text; RECT rc; UINT fmt; RECT expectBox; const char* expectText; int result; };
    const Case cases[] = {
        {"ab", {0, 0, 100, 20}, DT_LEFT | DT_SINGLELINE, {0, 0, 12, 12}, "ab", 12},
        {"ab", {0, 0, 100, 20}, DT_CENTER | DT_VCENTER | DT_SINGLELINE, {44, 4, 56, 16}, "ab", 16},
        {"ab", {0, 0, 100, 20}, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, {88, 8, 100, 20}, "ab", 20},
        {"國國國國國", {0, 0, 42, 12}, DT_SINGLELINE | DT_END_ELLIPSIS, {0, 0, 42, 12}, "國國...", 12},
        {"國國國國國", {0, 0, 41, 12}, DT_SINGLELINE | DT_END_ELLIPSIS, {0, 0, 30, 12}, "國...", 12},
        {"&File", {0, 0, 100, 20}, DT_SINGLELINE, {0, 0, 24, 12}, "File", 12},
        {"&File", {0, 0, 100, 20}, DT_SINGLELINE | DT_NOPREFIX, {0, 0, 30, 12}, "&File", 12},
        {"a&&b", {0, 0, 100, 20}, DT_SINGLELINE, {0, 0, 18, 12}, "a&b", 12},
    };
    for (const auto& k : cases) {
        vx::StartTextRecording();
        RECT rc = k.rc;
        int h = c.dc.DrawText(k.text, -1, &rc, k.fmt);
        auto rec = vx::StopTextRecording();
        ASSERT_EQ(rec.size(), 1u) << k.text;
        EXPECT_EQ(rec[0].text, k.expectText);
        EXPECT_EQ(CRect(rec[0].rect), CRect(k.expectBox)) << k.text << " fmt " << k.fmt;
        EXPECT_EQ(h, k.result) << k.text;
    }
}

// Typed digits and captions at the sizes the forms use must read black, not
// as the grey of a disabled control (the order forms' prices are 16 pixels
// high); and no size draws above or below its line box, where a tight edit
// or label would cut the tops of the glyphs off: letters, digits, brackets
// and wide characters alike, plain and bold.
TEST(GdiText, SmallTextInksBlackAndNoSizeDrawsAboveItsLine) {
    for (int em : {12, 13, 14, 15, 16, 20})
        for (int weight : {FW_NORMAL, FW_BOLD}) {
            SCOPED_TRACE("em " + std::to_string(em) + " weight " + std::to_string(weight));
            Canvas c(300, 60);
            c.dc.FillSolidRect(0, 0, 300, 60, RGB(255, 255, 255));
            CFont font;
            LOGFONTA lf = Font(-em, weight);
            font.CreateFontIndirect(&lf);
            CFont* old = c.dc.SelectObject(&font);
            c.dc.SetTextColor(RGB(0, 0, 0));
            c.dc.SetBkMode(TRANSPARENT);
            RECT rc{10, 20, 290, 20 + em};
            // Not clipped to its box: what the box would cut shows outside it.
            c.dc.DrawText("1065.00 2330.TW ROD(IOC) 張數價格市價", -1, &rc, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
            c.dc.SelectObject(old);
            int darkest = 255, inkAbove = 0, inkBelow = 0;
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 300; ++x) {
                    int v = GetRValue(c.At(x, y));
                    if (y < 20 && v < 255) ++inkAbove;
                    if (y >= 20 + em && v < 255) ++inkBelow;
                    darkest = std::min(darkest, v);
                }
            if (em <= 16) {
                EXPECT_LT(darkest, 16);
            }
            // A bold 16-pixel wide character stands 17 pixels: its extra row
            // is the one a line of its em height cannot hold.
            if (!(em == 16 && weight == FW_BOLD)) {
                EXPECT_EQ(inkAbove, 0);
            }
            EXPECT_EQ(inkBelow, 0);
        }
}

// The letters of every size the forms use are drawn whole: the "O" of the
// conditions is closed at its top and its bottom wherever it stands (the
// face's 13-pixel strike, the dialogs' own size, lost the top row of a run of
// letters: "ROD" read "RUD" and "2" read "Z").
TEST(GdiText, LettersOfEveryFormSizeAreWhole) {
    struct Case { const char* text; int at; };  // the text and the place of its "O"
    const Case cases[] = {{"ROD", 1}, {"IOC", 1}, {"FOK", 1}, {"1.ROD 2.IOC", 3}, {"O", 0}};
    for (int em : {12, 13, 14, 15, 16})
        for (int weight : {FW_NORMAL, FW_BOLD})
            for (const Case& k : cases) {
                SCOPED_TRACE("em " + std::to_string(em) + " weight " + std::to_string(weight) + " " + k.text);
                Canvas c(120, 40);
                CFont font;
                LOGFONTA lf = Font(-em, weight);
                font.CreateFontIndirect(&lf);
                CFont* old = c.dc.SelectObject(&font);
                c.dc.SetTextColor(RGB(0, 0, 0));
                c.dc.SetBkMode(TRANSPARENT);
                RECT rc{10, 10, 120, 10 + em};
                c.dc.DrawText(k.text, -1, &rc, DT_SINGLELINE | DT_NOPREFIX);
                c.dc.SelectObject(old);
                // The "O" in its advance, less the columns its neighbours may reach into.
                const int adv = static_cast<int>(vx::MeasureText(lf, "O").cx), from = 10 + k.at * adv + 1, to = 10 + (k.at + 1) * adv - 1;
                auto ink = [&](int x, int y) { return GetRValue(c.At(x, y)) < 160; };
                int top = 40, bottom = -1;
                for (int y = 0; y < 40; ++y)
                    for (int x = from; x < to; ++x)
                        if (ink(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
                ASSERT_LT(top, bottom);
                // Ink across the middle of the cell: the O's top and bottom bars.
                auto bar = [&](int y0, int y1) {
                    for (int y = y0; y <= y1; ++y)
                        for (int x = from + 1; x < to - 1; ++x)
                            if (ink(x, y)) return true;
                    return false;
                };
                const int mid = (top + bottom) / 2;
                EXPECT_TRUE(bar(top - 1, top + 1)) << "no top to the O";
                EXPECT_TRUE(bar(bottom - 1, bottom + 1)) << "no bottom to the O";
                EXPECT_FALSE(ink(10 + k.at * adv + adv / 2, mid)) << "the O is not open in its middle";
            }
}

// Every character of the sizes drawn from the face's pixel strikes keeps its
// ink inside its own advance, plain and bold, so neighbours never run into
// each other: the 13-pixel strike's letters are a pixel wider than half the
// em ("ROD" read "R0D"), and a bold strike is the plain one struck again a
// pixel to the right, which its advance has to take ("HKD", "委託量" ran
// together). Bold text drawn from the outlines keeps the plain advances.
TEST(GdiText, GlyphsOfTheStruckSizesKeepInsideTheirAdvances) {
    std::vector<std::string> chars;
    for (char ch = '!'; ch <= '~'; ++ch) chars.emplace_back(1, ch);
    for (const char* wide : {"委", "託", "量", "買", "賣", "國"}) chars.emplace_back(wide);
    for (int em : {12, 13, 14, 15, 16})
        for (int weight : {FW_NORMAL, FW_BOLD}) {
            const LOGFONTA lf = Font(-em, weight);
            const int bolden = weight == FW_BOLD ? 1 : 0;
            EXPECT_EQ(vx::MeasureText(lf, "HKD").cx, 3 * (em / 2 + bolden)) << em << " " << weight;
            EXPECT_EQ(vx::MeasureText(lf, "國").cx, em + bolden) << em << " " << weight;
            std::string faults;
            for (const std::string& ch : chars) {
                Canvas c(60, 60);
                CFont font;
                font.CreateFontIndirect(&lf);
                CFont* old = c.dc.SelectObject(&font);
                c.dc.SetTextColor(RGB(0, 0, 0));
                c.dc.SetBkMode(TRANSPARENT);
                c.dc.TextOut(20, 20, ch.c_str(), static_cast<int>(ch.size()));
                c.dc.SelectObject(old);
                const int advance = static_cast<int>(vx::MeasureText(lf, ch.c_str()).cx);
                int left = 60, right = -1;
                for (int y = 0; y < 60; ++y)
                    for (int x = 0; x < 60; ++x)
                        if (GetRValue(c.At(x, y)) < 160) left = std::min(left, x), right = std::max(right, x);
                if (right >= 0 && (left < 20 || right >= 20 + advance))
                    faults += " " + ch + " [" + std::to_string(left - 20) + "," + std::to_string(right - 20 + 1) +
                              ") of " + std::to_string(advance);
            }
            EXPECT_EQ(faults, "") << "em " << em << " weight " << weight;
        }
    const LOGFONTA large = Font(-20, FW_BOLD);
    EXPECT_EQ(vx::MeasureText(large, "國a").cx, 30);
}

// Texts of a row of cells are drawn one after another through the same
// drawing context: each keeps to its own cell's clip, lands where the DC's
// origin puts it and on the bitmap selected at the time.
TEST(GdiText, CellAfterCellKeepsEachClipOriginAndBitmap) {
    auto inkIn = [](CDC& dc, int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (GetRValue(dc.GetPixel(x, y)) < 200) ++n;
        return n;
    };
    Canvas c(240, 40);
    CFont font;
    LOGFONTA lf = Font(-13);
    font.CreateFontIndirect(&lf);
    CFont* old = c.dc.SelectObject(&font);
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.SetTextColor(RGB(0, 0, 0));
    const UINT fmt = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    RECT narrow{10, 0, 30, 20}, wide{60, 0, 160, 20}, narrowAgain{180, 0, 200, 20};
    c.dc.DrawText("88888888", -1, &narrow, fmt);       // wider than its cell: cut at the cell
    c.dc.DrawText("88888888", -1, &wide, fmt);         // room enough: drawn whole
    c.dc.DrawText("88888888", -1, &narrowAgain, fmt);  // cut again after a whole one
    EXPECT_GT(inkIn(c.dc, 10, 0, 30, 20), 0);
    EXPECT_EQ(inkIn(c.dc, 0, 0, 10, 20), 0);
    EXPECT_EQ(inkIn(c.dc, 30, 0, 60, 20), 0);
    EXPECT_GT(inkIn(c.dc, 112, 0, 118, 20), 0);  // the text's left end, 48 pixels from the right
    EXPECT_EQ(inkIn(c.dc, 160, 0, 180, 20), 0);
    EXPECT_GT(inkIn(c.dc, 180, 0, 200, 20), 0);
    EXPECT_EQ(inkIn(c.dc, 200, 0, 240, 20), 0);

    // A moved origin moves the next text.
    c.dc.SetViewportOrg(0, 20);
    RECT below{60, 0, 160, 20};
    c.dc.DrawText("88888888", -1, &below, fmt);
    c.dc.SetViewportOrg(0, 0);
    EXPECT_GT(inkIn(c.dc, 60, 20, 160, 40), 0);

    // Another bitmap selected into the DC takes the next text; the first keeps what it had.
    const int before = inkIn(c.dc, 0, 0, 240, 40);
    CBitmap second;
    second.CreateCompatibleBitmap(&c.dc, 240, 40);
    CBitmap* first = c.dc.SelectObject(&second);
    c.dc.FillSolidRect(0, 0, 240, 40, RGB(255, 255, 255));
    RECT cell{0, 0, 100, 20};
    c.dc.DrawText("88888888", -1, &cell, fmt);
    EXPECT_GT(inkIn(c.dc, 0, 0, 100, 20), 0);
    c.dc.SelectObject(first);
    EXPECT_EQ(inkIn(c.dc, 0, 0, 240, 40), before);
    c.dc.SelectObject(old);
}

// A text whose cell holds all its ink comes out the same whatever was drawn
// before it through the DC (a wider clip may then stay in place), and one
// cut by its cell is still cut after it: plain, bold, underlined and
// double-byte texts, each beside a fresh drawing of the same cell.
TEST(GdiText, CellTextPixelsDoNotDependOnWhatWasDrawnBefore) {
    struct Case {
        const char* text;
        LONG height;
        LONG weight;
        BYTE underline;
        RECT cell;
    };
    const Case cases[] = {
        {"23001.00", -14, FW_NORMAL, 0, {20, 2, 120, 22}},
        {"TXF", -13, FW_BOLD, 0, {20, 2, 120, 22}},
        {"-0.43%", -12, FW_NORMAL, 1, {20, 2, 120, 22}},
        {"台積電", -14, FW_NORMAL, 0, {20, 2, 120, 22}},
        {"88888888", -14, FW_NORMAL, 0, {20, 2, 50, 22}},  // cut by its cell
    };
    const UINT fmt = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        LOGFONTA lf = Font(k.height, k.weight);
        lf.lfUnderline = k.underline;
        CFont font;
        font.CreateFontIndirect(&lf);
        Canvas fresh(160, 24), after(160, 24);
        CFont* oldFresh = fresh.dc.SelectObject(&font);
        CFont* oldAfter = after.dc.SelectObject(&font);
        fresh.dc.SetBkMode(TRANSPARENT);
        after.dc.SetBkMode(TRANSPARENT);
        // Fresh: the DC itself clipped to the cell. After: a text drawn over
        // the whole DC first, then wiped.
        CRgn cellOnly;
        cellOnly.CreateRectRgnIndirect(&k.cell);
        fresh.dc.SelectClipRgn(&cellOnly);
        RECT whole{0, 0, 160, 24};
        after.dc.DrawText("W", -1, &whole, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
        after.dc.FillSolidRect(0, 0, 160, 24, RGB(255, 255, 255));
        RECT a = k.cell, b = k.cell;
        fresh.dc.DrawText(k.text, -1, &a, fmt);
        after.dc.DrawText(k.text, -1, &b, fmt);
        fresh.dc.SelectClipRgn(nullptr);
        int differ = 0, outside = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 160; ++x) {
                if (fresh.At(x, y) != after.At(x, y)) ++differ;
                const bool in = x >= k.cell.left && x < k.cell.right && y >= k.cell.top && y < k.cell.bottom;
                if (!in && after.At(x, y) != RGB(255, 255, 255)) ++outside;
            }
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(outside, 0);
        fresh.dc.SelectObject(oldFresh);
        after.dc.SelectObject(oldAfter);
    }
}

TEST(GdiText, DrawTextLinesWordBreakAndCalcRect) {
    Canvas c(200, 100);
    RECT rc{0, 0, 1000, 0};
    EXPECT_EQ(c.dc.DrawText("ab\r\n國國國", -1, &rc, DT_CALCRECT), 24);
    EXPECT_EQ(CRect(rc), CRect(0, 0, 36, 24));
    // Chinese text breaks between any two characters, ASCII at blanks.
    vx::StartTextRecording();
    RECT wr{0, 0, 30, 100};
    c.dc.DrawText("國國國國國 ab cd", -1, &wr, DT_WORDBREAK);
    auto rec = vx::StopTextRecording();
    ASSERT_EQ(rec.size(), 4u);
    EXPECT_EQ(rec[0].text, "國國");
    EXPECT_EQ(rec[1].text, "國國");
    EXPECT_EQ(rec[2].text, "國 ab");
    EXPECT_EQ(rec[2].rect.top, 24);
    EXPECT_EQ(rec[3].text, "cd");
}

TEST(GdiShapes, FillsFramesAndLinesArePixelExact) {
    Canvas c(40, 40);
    c.dc.FillSolidRect(2, 2, 4, 3, RGB(255, 0, 0));
    EXPECT_EQ(c.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(c.At(5, 4), RGB(255, 0, 0));
    EXPECT_EQ(c.At(6, 4), RGB(255, 255, 255));  // right edge excluded
    EXPECT_EQ(c.At(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(c.dc.GetBkColor(), RGB(255, 0, 0));  // the framework's fill leaves the colour set

    c.dc.Draw3dRect(10, 10, 10, 10, RGB(0, 0, 255), RGB(0, 255, 0));
    EXPECT_EQ(c.At(10, 10), RGB(0, 0, 255));
    EXPECT_EQ(c.At(18, 10), RGB(0, 0, 255));
    EXPECT_EQ(c.At(19, 10), RGB(0, 255, 0));  // the top-right corner is the bottom-right colour's
    EXPECT_EQ(c.At(10, 19), RGB(0, 255, 0));
    EXPECT_EQ(c.At(19, 19), RGB(0, 255, 0));
    EXPECT_EQ(c.At(11, 11), RGB(255, 255, 255));

    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CPen* old = c.dc.SelectObject(&pen);
    c.dc.MoveTo(0, 30);
    c.dc.LineTo(5, 30);
    c.dc.LineTo(5, 35);
    c.dc.SelectObject(old);
    EXPECT_EQ(c.At(0, 30), RGB(1, 2, 3));
    EXPECT_EQ(c.At(4, 30), RGB(1, 2, 3));
    EXPECT_EQ(c.At(5, 30), RGB(1, 2, 3));  // start of the second segment
    EXPECT_EQ(c.At(5, 34), RGB(1, 2, 3));
    EXPECT_EQ(c.At(5, 35), RGB(255, 255, 255));  // end point excluded
    EXPECT_EQ(c.dc.GetCurrentPosition(), CPoint(5, 35));
}

// A filled polygon covers the pixels cairo covers filling the same corners
// without antialiasing, where it is drawn and within the DC's clip, also when
// the same shape comes again elsewhere (its pixels are laid out once): the
// quote strip's triangles both ways, a sliver, a four-cornered shape and a
// crossing one.
TEST(GdiShapes, FilledPolygonCoversCairosPixelsAtEveryPlaceAndClip) {
    struct Case {
        const char* name;
        std::vector<POINT> corners;
    };
    const Case cases[] = {
        {"triangle up", {{-6, 3}, {6, 3}, {0, -3}}},
        {"triangle down", {{-6, -3}, {6, -3}, {0, 3}}},
        {"small arrow head", {{-2, -3}, {2, -3}, {0, -5}}},
        {"sliver", {{-9, 0}, {9, 1}, {-9, 2}}},
        {"four corners", {{-5, -4}, {7, -2}, {4, 5}, {-6, 3}}},
        {"crossing", {{-6, -4}, {6, 4}, {6, -4}, {-6, 4}}},
    };
    const COLORREF colour = RGB(200, 30, 40);
    const POINT places[] = {{20, 12}, {53, 17}, {20, 12}};
    const RECT clips[] = {{0, 0, 80, 30}, {0, 0, 80, 30}, {0, 0, 22, 14}};
    for (const Case& k : cases) {
        for (size_t n = 0; n < std::size(places); ++n) {
            SCOPED_TRACE(std::string(k.name) + " at place " + std::to_string(n));
            const POINT at = places[n];
            const RECT& clip = clips[n];
            std::vector<POINT> pts;
            for (const POINT& p : k.corners) pts.push_back(POINT{p.x + at.x, p.y + at.y});

            Canvas c(80, 30);
            CPen none(PS_NULL, 0, 0);
            CBrush brush(colour);
            CPen* oldPen = c.dc.SelectObject(&none);
            CBrush* oldBrush = c.dc.SelectObject(&brush);
            c.dc.IntersectClipRect(&clip);
            c.dc.Polygon(pts.data(), static_cast<int>(pts.size()));
            c.dc.SelectClipRgn(nullptr);
            c.dc.SelectObject(oldBrush);
            c.dc.SelectObject(oldPen);

            cairo_surface_t* ref = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 80, 30);
            cairo_t* cr = cairo_create(ref);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
            cairo_clip(cr);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_set_source_rgb(cr, 200 / 255.0, 30 / 255.0, 40 / 255.0);
            cairo_move_to(cr, pts.front().x, pts.front().y);
            for (const POINT& p : pts) cairo_line_to(cr, p.x, p.y);
            cairo_fill(cr);  // the fill closes the path
            cairo_destroy(cr);
            cairo_surface_flush(ref);
            const unsigned char* data = cairo_image_surface_get_data(ref);
            const int stride = cairo_image_surface_get_stride(ref);
            int differ = 0, filled = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 80; ++x) {
                    uint32_t px = 0;
                    std::memcpy(&px, data + y * stride + x * 4, sizeof px);
                    const COLORREF want = RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
                    if (want == colour) ++filled;
                    if (c.At(x, y) != want) ++differ;
                }
            cairo_surface_destroy(ref);
            EXPECT_GT(filled, 0);
            EXPECT_EQ(differ, 0);
        }
    }
}

TEST(GdiShapes, GradientFocusRectAndFrameControl) {
    Canvas c(40, 40);
    TRIVERTEX v[2] = {{0, 0, 0xFF00, 0, 0, 0}, {10, 10, 0, 0, 0xFF00, 0}};
    GRADIENT_RECT gr{0, 1};
    c.dc.GradientFill(v, 2, &gr, 1, GRADIENT_FILL_RECT_V);
    EXPECT_EQ(c.At(5, 0), RGB(255, 0, 0));
    EXPECT_LT(GetRValue(c.At(5, 9)), 40);
    EXPECT_GT(GetBValue(c.At(5, 9)), 215);

    CRect fr(20, 20, 30, 30);
    c.dc.DrawFocusRect(&fr);
    EXPECT_EQ(c.At(20, 20), RGB(0, 0, 0));
    EXPECT_EQ(c.At(21, 20), RGB(255, 255, 255));
    c.dc.DrawFocusRect(&fr);  // a second call takes it away
    EXPECT_EQ(c.At(20, 20), RGB(255, 255, 255));

    CRect btn(0, 20, 17, 40);
    c.dc.DrawFrameControl(&btn, DFC_SCROLL, DFCS_SCROLLDOWN);
    EXPECT_EQ(c.At(8, 29), GetSysColor(COLOR_BTNTEXT));   // the arrow
    EXPECT_EQ(c.At(2, 22), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(c.At(0, 20), GetSysColor(COLOR_3DLIGHT));   // raised edge
    c.dc.DrawFrameControl(&btn, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE);
    EXPECT_EQ(c.At(8, 29), GetSysColor(COLOR_BTNSHADOW));
}

// A radio button is round, as Windows draws it, so that a trader reads a
// choice of one: its box's corners keep what lay under them and its mark is
// a dot in the middle; a check box stays square with a tick.
TEST(GdiShapes, RadioButtonsAreRoundAndCheckBoxesSquare) {
    Canvas c(40, 20);
    c.dc.FillSolidRect(0, 0, 40, 20, GetSysColor(COLOR_BTNFACE));
    CRect radio(2, 2, 15, 15), check(22, 2, 35, 15);
    c.dc.DrawFrameControl(&radio, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    c.dc.DrawFrameControl(&check, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    for (CPoint corner : {CPoint(2, 2), CPoint(14, 2), CPoint(2, 14), CPoint(14, 14)})
        EXPECT_EQ(c.At(corner.x, corner.y), GetSysColor(COLOR_BTNFACE)) << corner.x << "," << corner.y;
    EXPECT_EQ(c.At(8, 8), GetSysColor(COLOR_WINDOWTEXT));  // the dot
    EXPECT_EQ(c.At(8, 4), GetSysColor(COLOR_WINDOW));      // white inside the ring
    EXPECT_EQ(c.At(8, 2), GetSysColor(COLOR_BTNSHADOW));   // the ring's upper half is sunken
    EXPECT_NE(c.At(22, 2), GetSysColor(COLOR_BTNFACE));    // the check box's corner is its edge
    EXPECT_EQ(c.At(24, 4), GetSysColor(COLOR_WINDOW));
}

TEST(GdiClip, ClipRectsRegionsAndViewportOrigin) {
    Canvas c(20, 20);
    c.dc.IntersectClipRect(5, 5, 10, 10);
    c.dc.FillSolidRect(0, 0, 20, 20, RGB(0, 0, 0));
    EXPECT_EQ(c.At(4, 4), RGB(255, 255, 255));
    EXPECT_EQ(c.At(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(c.At(10, 10), RGB(255, 255, 255));
    CRect box;
    EXPECT_EQ(c.dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    c.dc.SelectClipRgn(nullptr);
    c.dc.SetViewportOrg(10, 0);
    c.dc.FillSolidRect(0, 15, 2, 2, RGB(0, 255, 0));
    EXPECT_EQ(c.At(0, 15), RGB(0, 255, 0));  // GetPixel is logical too
    c.dc.SetViewportOrg(0, 0);
    EXPECT_EQ(c.At(10, 15), RGB(0, 255, 0));
    EXPECT_EQ(c.At(0, 15), RGB(255, 255, 255));
}

TEST(GdiObjects, StockObjectsHandlesAndBlits) {
    EXPECT_TRUE(DeleteObject(GetStockObject(NULL_BRUSH)));  // stock objects survive
    LOGBRUSH lb{};
    EXPECT_EQ(GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_NULL));
    HBRUSH b = CreateSolidBrush(RGB(9, 8, 7));
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_FALSE(DeleteObject(b));                     // a dead handle is refused
    EXPECT_EQ(GetObject(b, sizeof lb, &lb), 0);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 96);

    Canvas a(10, 10), d(10, 10);
    a.dc.FillSolidRect(0, 0, 3, 3, RGB(7, 7, 7));
    d.dc.BitBlt(5, 5, 3, 3, &a.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(d.At(5, 5), RGB(7, 7, 7));
    EXPECT_EQ(d.At(7, 7), RGB(7, 7, 7));
    EXPECT_EQ(d.At(8, 8), RGB(255, 255, 255));
    // A bitmap in one DC cannot be selected into a second one.
    CDC other;
    other.CreateCompatibleDC(nullptr);
    EXPECT_EQ(other.SelectObject(&a.bmp), nullptr);
}

TEST(GdiPicture, MemoryDcSavesAsPng) {
    Canvas c(120, 40);
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.SetTextColor(RGB(200, 0, 0));
    CRect r(0, 0, 120, 40);
    c.dc.DrawText(CString("新細明體 Ming 123"), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    vx::Image img = vx::CaptureDC(c.dc);
    ASSERT_EQ(img.width, 120);
    int red = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (GetRValue(img.At(x, y)) > 150 && GetGValue(img.At(x, y)) < 120) ++red;
    EXPECT_GT(red, 30);  // glyphs were drawn
    EXPECT_TRUE(img.SavePng("gdi_text.png"));
}

TEST(GdiDpi, ScreenDpiCanBeChangedForTests) {
    vx::SetScreenDpi(120);
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 120);
    vx::SetScreenDpi(96);
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 96);
}

}  // namespace
