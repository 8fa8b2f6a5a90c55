// Cells of the confirmation lists: measuring, spreading, folding, tips, badge.
#include "ConfirmEnv.h"

#include "confirm/ConfirmCells.h"
#include "win/DC.h"
#include "win/Gdi.h"

namespace confirmtest {
namespace {

using namespace confirmcells;

// Everything is measured and painted on a memory DC, so these tests need no window and none of the
// services that ConfirmEnv starts. The bitmap also lets a test read painted pixels back.
class Cells : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(800, 200, 1, 32, nullptr);
        oldBitmap = dc.SelectObject(&bitmap);
        LOGFONTA lf{};
        lf.lfHeight = -12;
        font.CreateFontIndirect(&lf);
        oldFont = dc.SelectObject(&font);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, font and bitmap before the DC, and GDI does not
        // delete an object that is still selected.
        dc.SelectObject(oldFont);
        dc.SelectObject(oldBitmap);
    }
    static CMsgInfo Line(const CString& text, int height = -15)
    {
        CMsgInfo m;
        m.Add(text, height, 4, 0, 400, -1, nullptr, 0);
        return m;
    }
    static ConfirmCell Cell(int width)
    {
        ConfirmCell c;
        c.nWidth = width;
        return c;
    }

    CDC dc;
    CBitmap bitmap;
    CBitmap* oldBitmap = nullptr;
    CFont font;
    CFont* oldFont = nullptr;
};

TEST_F(Cells, MeasuringTakesTheWidestLineAndEmptyLinesKeepTheirHeight)
{
    ConfirmCellRow row;
    std::vector<CMsgInfo> lines{Line(""), Line(""), Line("")};
    AppendCell(row, lines, 0xFFFFFF, 1);
    EXPECT_TRUE(lines.empty());  // emptied for the next cell
    // The widest line decides: three full-width characters of 20 make 60, more than two letters at
    // height 12, and the margin of 12 brings the cell to 72.
    lines = {Line("AB", -12), Line(B5(u8"國國國").c_str(), -20)};
    AppendCell(row, lines, 0xFFFFFF, 0);
    AppendCell(row, lines, 0xFFFFFF, 0);  // no lines: no width, no height
    int height = 0;
    MeasureCellRow(&dc, row, height);
    EXPECT_EQ(row[0].nWidth, 15 + 12);         // an empty line is measured as one full-width character
    EXPECT_EQ(row[1].nWidth, 3 * 20 + 12);
    EXPECT_EQ(row[2].nWidth, 0);
    // The tallest cell sets the height: three empty lines give 45 + 8 = 53, the two filled ones
    // only 12 + 20 + 4 = 36.
    EXPECT_EQ(height, std::max(3 * 15 + 2 * 4, 12 + 20 + 4));
}

TEST_F(Cells, SpareWidthGoesToShortCellsAsFarAsWideOnesLeaveRoom)
{
    struct Case {
        std::vector<int> widths;
        int free;
        std::vector<int> want;
    };
    // The first width stays out of the sharing. In the second case 90 over three cells is a share
    // of 30; less the cut, 10 grows to 10 + 20 - 15 = 15, while 20 would get 10 - 15, below zero,
    // and stays.
    const Case cases[] = {
        {{50, 10, 20, 30}, 90, {50, 30, 30, 30}},   // every cell short: all reach the share
        {{50, 10, 60, 20}, 90, {50, 15, 60, 20}},   // the wide cell's surplus 30 cuts each shortfall by 15
        {{50, 10, 200}, 60, {50, 10, 200}},         // narrower than the cells: nothing grows
        {{50}, 100, {50}},                          // one cell stays
    };
    for (const Case& c : cases) {
        ConfirmCellRow row;
        for (int w : c.widths) row.push_back(Cell(w));
        DistributeCellWidths(&dc, c.free, row);
        std::vector<int> got;
        for (const auto& cell : row) got.push_back(cell.nWidth);
        EXPECT_EQ(got, c.want) << c.free;
    }
}

// When asked to fold, FoldText returns the whole text and adds the ending even to a text under 40
// bytes; otherwise it returns an empty string. The last argument receives the text to show.
TEST_F(Cells, FoldingCutsAfterWholeCharactersAndEndsInMore)
{
    CString display;
    CString forty(std::string(40, 'a').c_str());
    EXPECT_EQ(FoldText(TRUE, forty, display), forty);
    EXPECT_EQ(display, forty + "...More");

    CString wide = B5(u8"一二三四五六七八九十一二三四五").c_str();  // 30 bytes
    EXPECT_EQ(FoldText(TRUE, wide, display), wide);
    EXPECT_EQ(display, wide + "...More");

    // one byte ahead of 25 double-byte characters: the cut comes after the
    // character that reaches 40 bytes, never in its middle
    CString odd = CString("x") + B5(u8"一二三四五六七八九十一二三四五六七八九十一二三四五").c_str();
    // The single byte makes the characters end at odd offsets: the twentieth ends at 1 + 20 * 2 =
    // 41, the first end past 40.
    FoldText(TRUE, odd, display);
    EXPECT_EQ(display, odd.Left(41) + "...More");

    EXPECT_EQ(FoldText(FALSE, odd, display), "");
    EXPECT_EQ(display, odd);
}

// Unlike in FoldText, the cut falls before a character that would pass 40 bytes. The returned text
// holds all pieces joined by line breaks, the display only the first.
TEST_F(Cells, FoldingWithLineBreaksGivesPiecesOfAtMostFortyBytes)
{
    CString display;
    CString ninety(std::string(90, 'b').c_str());
    CString full = FoldTextLines(TRUE, ninety, display);
    EXPECT_EQ(full, CString(std::string(40, 'b').c_str()) + "\r\n" + std::string(40, 'b').c_str() + "\r\n" +
                        std::string(10, 'b').c_str());
    EXPECT_EQ(display, CString(std::string(40, 'b').c_str()) + "...More");

    CString odd = CString("x") + B5(u8"一二三四五六七八九十一二三四五六七八九十一二三四五").c_str();
    full = FoldTextLines(TRUE, odd, display);
    EXPECT_EQ(display, odd.Left(39) + "...More");  // 40 would split the twentieth character
    EXPECT_EQ(full, odd.Left(39) + "\r\n" + odd.Mid(39));
    // Offset 41 skips the first piece of 39 bytes and the two bytes of the line break, which
    // leaves 12 bytes, six whole characters.
    EXPECT_EQ(U8(full.Mid(41)), S(u8"十一二三四五"));
    EXPECT_EQ(FoldTextLines(FALSE, ninety, display), "");
}

TEST_F(Cells, PaintedRowLeavesTipsOfFoldedLinesOnly)
{
    ConfirmCellRow row;
    std::vector<CMsgInfo> lines{Line("label")};
    AppendCell(row, lines, 0xFFFFFF, 1);
    CMsgInfo longLine = Line(CString(std::string(120, 'z').c_str()));
    longLine.m_bFold = 1;
    lines = {longLine, Line("short")};
    // Both lines carry the fold flag, yet only the 120-byte one may leave a tip, so the flag alone
    // must not create one.
    lines[1].m_bFold = 1;
    AppendCell(row, lines, 0xFFFFFF, 1);
    int height = 0;
    MeasureCellRow(&dc, row, height);
    // Set after measuring, because MeasureCellRow writes the widths itself.
    row[0].nWidth = 60;
    ConfirmTipList tips;
    vx::StartTextRecording();
    CRect below = DrawCellRow(&dc, CRect(0, 10, 700, 190), row, height, 0, &tips);
    auto drawn = vx::StopTextRecording();
    EXPECT_EQ(below, CRect(0, 10 + height + 12, 700, 190));
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].strText.GetLength(), 120);
    bool sawMore = false;
    for (const auto& t : drawn) sawMore |= t.text == std::string(40, 'z') + "...More";
    EXPECT_TRUE(sawMore);

    CString text;
    EXPECT_TRUE(HitTestTip(tips, 0, tips[0].rect.TopLeft(), text));
    EXPECT_EQ(text.GetLength(), 120);
    EXPECT_FALSE(HitTestTip(tips, -1, tips[0].rect.TopLeft(), text));  // no item, no tip
    EXPECT_FALSE(HitTestTip(tips, 0, CPoint(699, 189), text));

    tips.clear();
    DrawCellRow(&dc, CRect(0, 10, 700, 190), row, height, -1, &tips);  // painting without an item keeps none
    EXPECT_TRUE(tips.empty());
}

TEST_F(Cells, SideBadgeStandsTheTwoCharactersOneAboveTheOther)
{
    CRect rect(10, 10, 200, 110);
    vx::StartTextRecording();
    // The call changes the rectangle to what the badge leaves free: its left edge moves from 10 to
    // 10 + 28 + 8 = 46. The pixels below are therefore read at the original corner.
    DrawSideBadge(B5(u8"買進").c_str(), &dc, rect, 0x2720DC, 0xADABF8);
    auto drawn = vx::StopTextRecording();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, B5(u8"買"));
    EXPECT_EQ(drawn[1].text, B5(u8"進"));
    EXPECT_LT(drawn[0].rect.top, drawn[1].rect.top);
    int c = 14 * 2;  // the badge font's full-width advance
    EXPECT_EQ(rect.left, 10 + c + 8);
    EXPECT_EQ(rect.top, 11);
    vx::Image img = vx::CaptureDC(dc);
    EXPECT_EQ(img.At(10, 10), 0x2720DCu);  // the frame in the text colour
    EXPECT_EQ(img.At(12, 12), 0xADABF8u);  // the fill inside it
}

}  // namespace
}  // namespace confirmtest
