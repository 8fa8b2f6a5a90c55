/*
 * Paints a list header in colours looked up through GetColor, on top of the toolkit's header
 * theme. The toolkit's drawing hooks are overridden for the band, the column face with its
 * separators, and the sort arrow; text and overall drawing go to the toolkit's base theme. Lines
 * are drawn through Line, which takes offsets instead of end points and puts the previous pen
 * back, so the local pens can be destroyed.
 */
#include "common/QuoteHeaderTheme.h"

#include "frame/TradeColor.h"
#include "win/DC.h"

namespace {
void VerticalGradient(CDC* dc, const CRect& rc, COLORREF top, COLORREF bottom) {
    // Vertex channels are 16 bits wide, so each 8-bit colour part moves to the high byte: 0x80
    // becomes 0x8000.
    TRIVERTEX v[2] = {{rc.left, rc.top, static_cast<COLOR16>(GetRValue(top) << 8), static_cast<COLOR16>(GetGValue(top) << 8),
                       static_cast<COLOR16>(GetBValue(top) << 8), 0},
                      {rc.right, rc.bottom, static_cast<COLOR16>(GetRValue(bottom) << 8),
                       static_cast<COLOR16>(GetGValue(bottom) << 8), static_cast<COLOR16>(GetBValue(bottom) << 8), 0}};
    GRADIENT_RECT gr{0, 1};
    dc->GradientFill(v, 2, &gr, 1, GRADIENT_FILL_RECT_V);
}
}  // namespace

CQuoteHeaderTheme::CQuoteHeaderTheme(int extraHeight) : m_nExtraHeight(extraHeight) {
    m_dwDrawStyle = XTTHEME_SORTARROW;  // the theme draws the sort arrow itself
    // A virtual call made while a base is being constructed cannot reach this class's override, so
    // the text colour is set from here.
    RefreshMetrics();
}

void CQuoteHeaderTheme::RefreshMetrics() {
    // The base goes first, as it could otherwise overwrite the text colour set below.
    CXTHeaderCtrlThemeExplorer::RefreshMetrics();
    m_crText.SetStandardValue(GetColor(20));
}

void CQuoteHeaderTheme::DrawHeader(CDC* dc, CXTHeaderCtrl* header) { CXTHeaderCtrlTheme::DrawHeader(dc, header); }

BOOL CQuoteHeaderTheme::Layout(HDLAYOUT* layout, CXTHeaderCtrl* header) {
    return LayoutRow(layout, header, m_nExtraHeight);
}

void CQuoteHeaderTheme::Line(CDC* dc, int x, int y, int dx, int dy, CPen* pen) {
    CPen* old = dc->SelectObject(pen);
    dc->MoveTo(x, y);
    dc->LineTo(x + dx, y + dy);
    dc->SelectObject(old);
}

void CQuoteHeaderTheme::OnDrawBackground(LPDRAWITEMSTRUCT lpDIS) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    CRect rc(lpDIS->rcItem);
    VerticalGradient(dc, rc, GetColor(21), GetColor(31));
    CPen frame(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWFRAME)), bottom(PS_SOLID, 1, GetColor(34));
    Line(dc, rc.left, rc.top, rc.Width(), 0, &frame);
    Line(dc, rc.left, rc.bottom - 1, rc.Width(), 0, &bottom);
}

void CQuoteHeaderTheme::OnDrawItemBackground(LPDRAWITEMSTRUCT lpDIS) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    CRect rc(lpDIS->rcItem);
    if (lpDIS->itemState == ODS_SELECTED) {
        // One pixel row is left free at the top and the bottom, where the band's border lines run.
        CRect pressed(rc.left, rc.top + 1, rc.right, rc.bottom - 1);
        VerticalGradient(dc, pressed, GetColor(32), GetColor(33));
    }
    CPen separator(PS_SOLID, 1, GetColor(35)), light(PS_SOLID, 1, m_cr3DHighLight);
    // With a bottom of 22 this line runs from 2 to 19 and the light one from 3 to 20, one pixel to
    // the right, which together look like a groove.
    Line(dc, rc.right - 1, 2, 0, rc.bottom - 3 - 2, &separator);
    Line(dc, rc.right, 3, 0, rc.bottom - 2 - 3, &light);
}

void CQuoteHeaderTheme::OnDrawItemSortArrow(LPDRAWITEMSTRUCT lpDIS, BOOL ascending) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    CRect item(lpDIS->rcItem);
    // An arrow that does not fit wholly inside its column is left out.
    if (m_rcArrow.left < item.left || m_rcArrow.left + m_sizeArrow.cx > item.right) return;
    int left = m_rcArrow.left, right = left + m_sizeArrow.cx, mid = left + m_sizeArrow.cx / 2;
    int top = item.top + (item.Height() - m_sizeArrow.cy) / 2, bottom = top + m_sizeArrow.cy - 1;
    CPen lit(PS_SOLID, 1, m_crBorderLit), shaded(PS_SOLID, 1, m_crBorderShaded);
    if (ascending) {  // apex up: right edge and base shaded, left edge lit
        // LineTo leaves out its end pixel. Each side therefore starts where the one before ended,
        // and the three close the outline.
        Line(dc, mid, top, right - mid, bottom - top, &shaded);
        Line(dc, right, bottom, left - right, 0, &shaded);
        Line(dc, left, bottom, mid - left, top - bottom, &lit);
    } else {  // apex down: top and right edge shaded, left edge lit
        Line(dc, left, top, right - left, 0, &shaded);
        Line(dc, right, top, mid - right, bottom - top, &shaded);
        Line(dc, mid, bottom, left - mid, top - bottom, &lit);
    }
}

void CQuoteHeaderTheme::OnDrawItemText(LPDRAWITEMSTRUCT lpDIS, CXTHeaderCtrl* header) {
    CXTHeaderCtrlTheme::OnDrawItemText(lpDIS, header);
}
