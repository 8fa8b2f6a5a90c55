// The small layout engine of the confirmation lists: an order is painted as rows
// of cells, a cell holds lines (CMsgInfo: text, font height, format, colour,
// weight, fold flag), a line too wide for its place is folded to its first 40
// bytes and "...More", and the place of a folded line is kept as a tip whose
// click shows the whole text.
//
// Every font is the list face "新細明體" made from the device context's current
// font with the line's height and weight. Folding never cuts through a
// double-byte character: a cut falls after the character that reaches 40 bytes.
#pragma once

#include "vxutil/MsgInfo.h"
#include "win/DC.h"
#include "win/Geometry.h"

#include <vector>

struct ConfirmCell {
    std::vector<CMsgInfo> lines;
    int nWidth = 0;
    COLORREF clrBack = 0xFFFFFF;
    int bBorder = 0;  // a separator line on the cell's left
};
using ConfirmCellRow = std::vector<ConfirmCell>;

struct ConfirmTip {
    CRect rect;        // client coordinates
    CString strText;   // the whole text of the folded line
};
using ConfirmTipList = std::vector<ConfirmTip>;

namespace confirmcells {

constexpr COLORREF kLineColor = 0xB1B3B6;
constexpr UINT kLineFormat = 0x8820;  // DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE
constexpr int kFoldBytes = 40;
extern const char* const kListFace;   // "新細明體"
extern const char* const kMore;       // "...More"

// Appends a cell holding a copy of lines, width 0, then empties lines.
void AppendCell(ConfirmCellRow& row, std::vector<CMsgInfo>& lines, COLORREF back, int border);
// Replaces font's handle by the current font of dc with that height, weight and
// the list face. 0 without a device context or a current font.
int CreateListFont(CDC* dc, CFont& font, int height, int weight);
// Sets each cell's width (widest line + 12) and raises height to the row's.
void MeasureCellRow(CDC* dc, ConfirmCellRow& row, int& height);
// Spreads width over the cells after the first.
void DistributeCellWidths(CDC* dc, int width, ConfirmCellRow& row);
// Paints a row at the top of rect; returns the rectangle below it. Folded lines
// leave tips in tips when item is not negative.
CRect DrawCellRow(CDC* dc, CRect rect, const ConfirmCellRow& row, int height, int item, ConfirmTipList* tips);
// A two-pixel line: 0 horizontal, 1 vertical, any other value draws nothing.
void DrawSeparator(CDC* dc, int x1, int y1, int x2, int y2, int orientation);
// The side word in a badge at the left of rect; moves rect's left past it.
void DrawSideBadge(const CString& word, CDC* dc, CRect& rect, COLORREF text, COLORREF fill);
// Lowers the current font one pixel at a time until text fits rect.
void ShrinkFontToFit(CDC* dc, BOOL tooWide, const CRect& rect, const CString& text, CFont& shrunk);
// Folds a too-wide line: display = text up to the character that reaches 40
// bytes and "...More"; returns the whole text (empty when not folded).
CString FoldText(BOOL tooWide, const CString& text, CString& display);
// The same, and the whole text comes back cut into lines of at most 40 bytes
// joined by "\r\n" (never through a character).
CString FoldTextLines(BOOL tooWide, const CString& text, CString& display);
// The first tip of item's paint whose rectangle holds point.
BOOL HitTestTip(const ConfirmTipList& tips, int item, CPoint point, CString& text);
// Byte length of the leading part of text that holds whole characters and
// reaches at least limit bytes (the whole text when shorter).
int CutAtChar(const CString& text, int limit);

}  // namespace confirmcells
