// Measuring, spreading, painting and folding of the confirmation lists' cells.
#include "confirm/ConfirmCells.h"

#include "win/Big5.h"
#include "xtp/XtpManagers.h"

#include <algorithm>
#include <cstring>

namespace confirmcells {

// Lays out and paints rows of text cells with plain GDI calls. A caller fills a vector of lines,
// turns it into a cell with AppendCell, sizes the row with MeasureCellRow, may even out the widths
// with DistributeCellWidths, and then paints with DrawCellRow, which returns the space left for
// the next row. Measuring and painting both select the line's font through LineFont, so the sizes
// agree, and their paddings must be changed together. Folding while painting leaves tips that
// HitTestTip later searches by point. No state is kept here between calls; rows and tips belong to
// the caller.
const char* const kListFace = "新細明體";
const char* const kMore = "...More";

namespace {
// The character used to measure an empty line, so that it keeps a line's height.
const char* const kSampleChar = "國";

// An empty line takes both the height and the width of the sample character, so a blank line still
// holds its place in a stacked cell. Negative extents are raised to 0 so that sums never shrink.
CSize TextSize(CDC* dc, const CString& text)
{
    CSize sz = dc->GetTextExtent(text.IsEmpty() ? CString(kSampleChar) : text);
    if (sz.cx < 0) sz.cx = 0;
    if (sz.cy < 0) sz.cy = 0;
    return sz;
}

// Selects a list font of the line's height and weight for the life of the object.
class LineFont {
public:
    LineFont(CDC* dc, int height, int weight) : m_dc(dc)
    {
        // When the font cannot be made, m_old stays null: the text is then measured or drawn in
        // the font already selected, and the destructor has nothing to put back.
        if (CreateListFont(dc, m_font, height, weight)) m_old = dc->SelectObject(&m_font);
    }
    ~LineFont()
    {
        // Runs before m_font is destroyed, as members go after the destructor's body; a GDI font
        // must be out of the device context before it is deleted.
        if (m_old) m_dc->SelectObject(m_old);
    }
    LineFont(const LineFont&) = delete;
    LineFont& operator=(const LineFont&) = delete;

private:
    CDC* m_dc;
    CFont m_font;
    CFont* m_old = nullptr;
};

void EnsurePaintManager()
{
    if (!CXTPPaintManager::s_pInstance) CXTPPaintManager::SetTheme(xtpThemeOffice2000);
}
}  // namespace

// The test is made before a whole character is added, so the result may pass limit by part of a
// character: 39 single bytes followed by a double-byte character give 41 for a limit of 40. A
// limit of 0 or less gives 0.
int CutAtChar(const CString& text, int limit)
{
    std::string_view s(text.GetString(), static_cast<size_t>(text.GetLength()));
    size_t i = 0;
    while (i < s.size() && static_cast<int>(i) < limit) i += vx::big5::CharLen(s, i);
    return static_cast<int>(i);
}

// Emptying lines lets a caller build one cell after another with the same vector.
void AppendCell(ConfirmCellRow& row, std::vector<CMsgInfo>& lines, COLORREF back, int border)
{
    ConfirmCell cell;
    cell.lines = lines;
    cell.clrBack = back;
    cell.bBorder = border;
    row.push_back(std::move(cell));
    lines.clear();
}

int CreateListFont(CDC* dc, CFont& font, int height, int weight)
{
    if (!dc || !dc->m_hDC) return 0;
    CFont* current = dc->GetCurrentFont();
    LOGFONTA lf{};
    // Up to here font is untouched, so a failed precondition leaves the caller's old font in
    // place. Width, character set, italics and the other attributes come from the current font.
    if (!current || !current->m_hObject || !current->GetLogFont(&lf)) return 0;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, kListFace, LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    font.DeleteObject();
    return font.CreateFontIndirect(&lf) ? 1 : 0;
}

// height is only ever raised, so the caller's starting value acts as a minimum; start from 0 to
// get the row's own height. Two lines of 15 pixels give 15 + 15 + 4 = 34, the 4 being the gap
// DrawCellRow leaves between lines. A cell without lines gets width 0 and does not affect the
// height.
void MeasureCellRow(CDC* dc, ConfirmCellRow& row, int& height)
{
    if (!dc) return;
    for (ConfirmCell& cell : row) {
        int sum = 0, width = 0;
        for (const CMsgInfo& line : cell.lines) {
            LineFont f(dc, line.m_nFontHeight, line.m_nWeight);
            CSize sz = TextSize(dc, line.m_strText);
            // The 12 pixels are the 6 that DrawCellRow leaves free on each side of the text.
            width = std::max(width, static_cast<int>(sz.cx) + 12);
            sum += sz.cy;
        }
        cell.nWidth = width;
        if (!cell.lines.empty())
            height = std::max(height, sum + 4 * (static_cast<int>(cell.lines.size()) - 1));
    }
}

// Each cell after the first aims at an equal share; narrower ones grow, less an equal part of what
// the wider ones take beyond theirs, and no cell shrinks. With width 300 and cells of 50, 80 and
// 130, the share is 100, the shortages 50 and 20 and the surplus 30; each shortage is cut by 15,
// which gives 85, 85 and 130. The widths must have been measured before.
void DistributeCellWidths(CDC*, int width, ConfirmCellRow& row)
{
    size_t n = row.size();
    // A row with only its first cell has nothing to spread, and n - 1 would divide by zero.
    if (n < 2) return;
    int share = width / static_cast<int>(n - 1);
    std::vector<int> shortBy(n, 0);
    int shortCount = 0, surplus = 0;
    for (size_t i = 1; i < n; ++i) {
        if (row[i].nWidth < share) {
            shortBy[i] = share - row[i].nWidth;
            ++shortCount;
        } else {
            surplus += row[i].nWidth - share;
        }
    }
    if (surplus > 0 && shortCount > 0) {
        int cut = surplus / shortCount;
        for (size_t i = 1; i < n; ++i)
            if (shortBy[i]) shortBy[i] = shortBy[i] < cut ? 0 : shortBy[i] - cut;
    }
    for (size_t i = 1; i < n; ++i) row[i].nWidth += shortBy[i];
}

void DrawSeparator(CDC* dc, int x1, int y1, int x2, int y2, int orientation)
{
    if (!dc || (orientation != 0 && orientation != 1)) return;
    CPen pen(PS_SOLID, 1, kLineColor);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    // The second stroke lies one pixel to the right of a vertical line or one pixel below a
    // horizontal one.
    int dx = orientation == 1 ? 1 : 0, dy = orientation == 0 ? 1 : 0;
    dc->MoveTo(x1 + dx, y1 + dy);
    dc->LineTo(x2 + dx, y2 + dy);
    dc->SelectObject(old);
}

void ShrinkFontToFit(CDC* dc, BOOL tooWide, const CRect& rect, const CString& text, CFont& shrunk)
{
    if (!dc || !tooWide) return;
    for (;;) {
        LOGFONTA lf{};
        CFont* current = dc->GetCurrentFont();
        // A negative lfHeight is a character height, so adding 1 moves it towards zero and makes
        // the text smaller: -15 becomes -14. Reaching zero or above ends the search even if the
        // text is still too wide.
        if (!current || !current->GetLogFont(&lf) || lf.lfHeight >= 0) return;
        lf.lfHeight += 1;
        CFont next;
        if (!next.CreateFontIndirect(&lf)) return;
        // The new font is selected before the previous one is deleted, because shrunk may hold the
        // font selected in the last round.
        dc->SelectObject(&next);
        shrunk.DeleteObject();
        shrunk.Attach(next.Detach());  // the shrunk font stays selected for the line
        if (dc->GetTextExtent(text).cx <= rect.Width()) return;
    }
}

// The returned text doubles as the signal that a fold took place, which is how DrawCellRow decides
// whether to leave a tip. The width alone decides: a short text in a narrow cell is shown whole
// with the suffix added.
CString FoldText(BOOL tooWide, const CString& text, CString& display)
{
    if (!tooWide) {
        display = text;
        return CString();
    }
    display = text.Left(CutAtChar(text, kFoldBytes)) + kMore;
    return text;
}

CString FoldTextLines(BOOL tooWide, const CString& text, CString& display)
{
    if (!tooWide) {
        display = text;
        return CString();
    }
    // The view points into text's own buffer, so text must stay unchanged while the pieces are
    // cut.
    std::string_view s(text.GetString(), static_cast<size_t>(text.GetLength()));
    size_t first = vx::big5::SafePrefixLen(s, kFoldBytes);
    display = CString(std::string(s.substr(0, first)).c_str()) + kMore;
    std::string full;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t len = vx::big5::SafePrefixLen(s.substr(pos), kFoldBytes);
        if (len == 0) len = vx::big5::CharLen(s, pos);  // never stall on a stray byte
        // The break goes in front of every piece but the first, so the result has no trailing line
        // break. A text of 100 single-byte characters comes back as lines of 40, 40 and 20.
        if (!full.empty()) full += "\r\n";
        full.append(s.substr(pos, len));
        pos += len;
    }
    return CString(full.c_str());
}

CRect DrawCellRow(CDC* dc, CRect rect, const ConfirmCellRow& row, int height, int item, ConfirmTipList* tips)
{
    // The 12 pixels are 6 above and 6 below the measured text. Callers that sum up row heights
    // have to add them per row.
    int rowBottom = rect.top + height + 12;
    if (!dc) return CRect(rect.left, rowBottom, rect.right, rect.bottom);
    int x = rect.left;
    for (size_t c = 0; c < row.size(); ++c) {
        const ConfirmCell& cell = row[c];
        if (cell.bBorder) DrawSeparator(dc, x, rect.top, x, rowBottom, 1);
        // The last cell runs to the right edge whatever its width, which also takes up the
        // remainder of integer divisions.
        int right = (c + 1 == row.size()) ? static_cast<int>(rect.right) : x + cell.nWidth;
        // The fill starts two pixels lower, and two further right when there is a border, so that
        // it does not paint over the two-pixel separators.
        CRect fill(cell.bBorder ? x + 2 : x, rect.top + 2, right, rowBottom);
        if (fill.right > fill.left) dc->FillSolidRect(&fill, cell.clrBack);
        int top = rect.top + 6;
        for (const CMsgInfo& line : cell.lines) {
            LineFont f(dc, line.m_nFontHeight, line.m_nWeight);
            CSize sz = TextSize(dc, line.m_strText);
            // A lone line gets the full inner height, so vertical centring in its format has room
            // to work; several lines are stacked, each in its own measured height.
            CRect lr(x + 6, top, right - 6, cell.lines.size() > 1 ? top + sz.cy : rowBottom - 6);
            BOOL tooWide = dc->GetTextExtent(line.m_strText).cx > lr.Width();
            CString shown;
            CFont shrunk;
            if (line.m_bFold) {
                CString full = FoldText(tooWide, line.m_strText, shown);
                // The tip keeps the line's rectangle in the coordinates used for painting, so it
                // is valid only until the content moves. A negative item paints without leaving
                // tips.
                if (item >= 0 && tips && !full.IsEmpty()) tips->push_back(ConfirmTip{lr, full});
            } else {
                shown = line.m_strText;
                CFont* before = dc->GetCurrentFont();
                ShrinkFontToFit(dc, tooWide, lr, shown, shrunk);
                (void)before;
            }
            COLORREF oldColor = dc->SetTextColor(line.m_clrText);
            dc->DrawText(shown, &lr, line.m_nFormat | kLineFormat);
            dc->SetTextColor(oldColor);
            top = lr.bottom + 4;
        }
        x = right;
    }
    CPen pen(PS_SOLID, 1, kLineColor);
    CPen* old = dc->SelectObject(&pen);
    for (int k = 0; k < 2; ++k) {
        dc->MoveTo(rect.right + k, rect.top);
        // The 14 is the row's 12 extra pixels plus 2, which carries the right edge past the
        // separator drawn under the row.
        dc->LineTo(rect.right + k, rect.top + height + 14);
    }
    dc->SelectObject(old);
    return CRect(rect.left, rowBottom, rect.right, rect.bottom);
}

void DrawSideBadge(const CString& word, CDC* dc, CRect& rect, COLORREF text, COLORREF fill)
{
    if (!dc) return;
    COLORREF oldColor = dc->SetTextColor(text);
    EnsurePaintManager();
    CFont* regular = XTPPaintManager()->GetRegularFont();
    CFont* oldFont = dc->SelectObject(regular);
    LOGFONTA lf{};
    CFont badgeFont;
    if (regular->GetLogFont(&lf)) {
        lf.lfHeight = -27;
        lf.lfWidth = -14;
        lf.lfWeight = 800;
        badgeFont.CreateFontIndirect(&lf);
        dc->SelectObject(&badgeFont);
    }
    // The badge is as wide as one sample character in the badge font plus 6, so this must be
    // measured after that font is selected.
    int c = static_cast<int>(dc->GetTextExtent(CString(kSampleChar)).cx);
    CRect badge(rect.left, rect.top, rect.left + c + 6, rect.bottom);
    // Filling the whole badge in the text colour and then a rectangle 2 pixels smaller in the fill
    // colour leaves a 2-pixel frame.
    dc->FillSolidRect(&badge, text);
    CRect inner = badge;
    inner.DeflateRect(2, 2);
    dc->FillSolidRect(&inner, fill);
    // The word's first character over its second: split by characters, so that
    // a word of any code never loses half a character.
    int firstLen = CutAtChar(word, 1);
    CString upper = word.Left(firstLen), lower = word.Mid(firstLen);
    int half = badge.Height() / 2;
    CRect top(badge.left, badge.top, badge.right, badge.top + half);
    CRect bottom(badge.left, badge.top + half, badge.right, badge.bottom);
    int oldMode = dc->SetBkMode(TRANSPARENT);
    // 0x8825 is kLineFormat with horizontal and vertical centring added.
    dc->DrawText(upper, &top, 0x8825);
    dc->DrawText(lower, &bottom, 0x8825);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldColor);
    // The badge takes c + 6 pixels, and 2 more keep the following content off its frame.
    rect.left += c + 8;
    rect.top += 1;
}

// The first match in painting order wins, and text is left as it was when nothing is hit. The item
// number serves only to reject points outside the items; the tips themselves carry no item.
BOOL HitTestTip(const ConfirmTipList& tips, int item, CPoint point, CString& text)
{
    if (item < 0 || tips.empty()) return FALSE;
    for (const ConfirmTip& tip : tips)
        if (tip.rect.PtInRect(point)) {
            text = tip.strText;
            return TRUE;
        }
    return FALSE;
}

}  // namespace confirmcells
