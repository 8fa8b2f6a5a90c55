// The quote strip's owner drawing: one row per WM_DRAWITEM, the name in bold
// and the value columns by one of five market routines that colour prices
// against the reference and the limits, mark the last trade's direction, put
// triangles beside the change and draw the inside/outside ratio as a bar.
// Nothing is fetched from the stock library here: the texts are the list's
// and the references the row's quote record.
#include "orderbar/TradeBar.h"

#include "frame/TradeColor.h"
#include "win/DC.h"
#include "xtp/XtpDrawHelpers.h"
#include "xtp/XtpManagers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Column roles of a market routine, for columns 1 to 11; later columns are O.
//   P bid or ask, L last, U limit up, D limit down, C change, Q change in
//   percent, V last volume, R inside/outside ratio, O any other.
constexpr const char* kRolesStock = "PPLCQVOUDOR";
constexpr const char* kRolesHK = "PPLCQVOOROO";
constexpr const char* kRolesFutures = "LPPUDCQOOOO";
constexpr const char* kRolesOption = "LPPUDCOOOOO";

// Not clipped to the text's box: a bold glyph's last stroke reaches a pixel
// past its advance, into the cell's margin; the row's clip holds the cell.
constexpr UINT kValueFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_NOCLIP;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

enum class Arrow { None, Up, Down, Equal };

double Number(const CString& text) { return std::atof(text); }

CFont* BoldFont(CFont& own)
{
    if (own.m_hObject) return &own;
    if (!CXTPPaintManager::s_pInstance) CXTPPaintManager::SetTheme(xtpThemeOffice2000);
    return XTPPaintManager()->GetRegularBoldFont();
}

int TextWidth(CDC* pDC, const CString& text) { return pDC->GetTextExtent(text).cx; }

// A marker or the "=" sign at the right end of the last price's room.
void DrawMarker(CDC* pDC, const CRect& inner, const CString& mark, COLORREF clr)
{
    CRect rc = inner;
    const int w = TextWidth(pDC, mark);
    if (rc.Width() < w) rc.left = rc.right - w;
    pDC->SetTextColor(clr);
    pDC->DrawText(mark, &rc, kValueFormat);
}

void DrawArrow(CDC* pDC, const CRect& inner, int m, Arrow arrow)
{
    const int x = inner.right - m / 2;
    const int y = (inner.top + inner.bottom) / 2;
    if (arrow == Arrow::Up) {
        const COLORREF clr = GetColor(25);
        CXTPDrawHelpers::Triangle(pDC, CPoint(x - 2, y - 3), CPoint(x + 2, y - 3), CPoint(x, y - 5), clr);
        pDC->FillSolidRect(CRect(x, y - 3, x + 1, y + 4), clr);
    } else if (arrow == Arrow::Down) {
        const COLORREF clr = GetColor(26);
        CXTPDrawHelpers::Triangle(pDC, CPoint(x - 2, y + 2), CPoint(x + 2, y + 2), CPoint(x, y + 4), clr);
        pDC->FillSolidRect(CRect(x, y - 5, x + 1, y + 2), clr);
    } else if (arrow == Arrow::Equal) {
        DrawMarker(pDC, inner, "=", GetColor(27));
    }
}

// The inside/outside ratio as a bar: falls' colour for the inside part,
// rises' for the rest, inside a frame. The ratio is kept to the cell.
void DrawRatio(CDC* pDC, CRect cell, const CString& text)
{
    cell.DeflateRect(2, 2);
    if (cell.IsRectEmpty()) return;
    pDC->FillSolidRect(&cell, GetColor(28));
    cell.DeflateRect(1, 1);
    if (cell.IsRectEmpty()) return;
    if (text.IsEmpty()) {
        pDC->FillSolidRect(&cell, GetColor(22));
        return;
    }
    float r = 0;
    if (std::sscanf(text, "%f", &r) != 1) return;
    r = std::clamp(r, 0.0f, 1.0f);
    const int split = cell.left + static_cast<int>(static_cast<float>(cell.right - cell.left) * r);
    if (split > cell.left) pDC->FillSolidRect(CRect(cell.left, cell.top, split, cell.bottom), GetColor(26));
    if (cell.right > split) pDC->FillSolidRect(CRect(split, cell.top, cell.right, cell.bottom), GetColor(25));
}

}  // namespace

void CTradeBar::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!m_bQuote || !lpDIS || !lpDIS->hDC || !m_listQuote.GetSafeHwnd()) return;
    CDC dcRow;
    dcRow.Attach(lpDIS->hDC);
    CDC* pDC = &dcRow;
    const int saved = pDC->SaveDC();
    // Cells are filled where they need it; texts keep what lies under them.
    pDC->SetBkMode(TRANSPARENT);
    const int row = static_cast<int>(lpDIS->itemID);
    CRect bounds, label, client;
    m_listQuote.GetItemRect(row, &bounds, LVIR_BOUNDS);
    m_listQuote.GetItemRect(row, &label, LVIR_LABEL);
    m_listQuote.GetClientRect(&client);
    const int m0 = TextWidth(pDC, "S");

    pDC->FillSolidRect(CRect(label.left, bounds.top, client.right, bounds.bottom), GetColor(22));

    CRect nameCell(bounds.left, bounds.top, bounds.left + m_listQuote.GetColumnWidth(0), bounds.bottom);
    CRgn clip;
    clip.CreateRectRgnIndirect(&nameCell);
    pDC->SelectClipRgn(&clip);
    CRect nameBox = label;
    nameBox.right -= m0;
    nameBox.left += m0 / 2;

    const COLORREF oldText = pDC->SetTextColor(GetColor(19));
    CFont* oldFont = pDC->SelectObject(BoldFont(m_fontBold));
    const CString name = m_listQuote.GetItemText(row, 0);
    // The name's width on one line, as measured for every notice's drawing.
    const int nameWidth = TextWidth(pDC, name);
    if (nameBox.Width() < nameWidth) nameBox.right = nameBox.left + nameWidth;
    const StkKeyInfo& info = m_stkInfo[row == 1 ? 1 : 0];
    if (info.nStatusFlag == '3') pDC->FillSolidRect(&nameBox, GetColor(71));
    else if (info.nStatusFlag == '2') pDC->FillSolidRect(&nameBox, GetColor(69));
    pDC->DrawText(name, &nameBox, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SelectObject(oldFont);

    // The value font: the row's font one unit taller, made again only when
    // the font it comes from has changed.
    LOGFONT lf{};
    if (CFont* cur = pDC->GetCurrentFont()) cur->GetLogFont(&lf);
    if (!m_quoteDraw.bValid || std::memcmp(&lf, &m_quoteDraw.lfFrom, sizeof lf) != 0 ||
        !m_quoteDraw.fontValue.m_hObject) {
        m_quoteDraw.lfFrom = lf;
        LOGFONT value = lf;
        value.lfHeight = value.lfHeight > 0 ? value.lfHeight + 1 : value.lfHeight - 1;
        m_quoteDraw.fontValue.DeleteObject();
        m_quoteDraw.fontValue.CreateFontIndirect(&value);
        m_quoteDraw.bValid = true;
    }
    CFont* prevFont = pDC->SelectObject(&m_quoteDraw.fontValue);

    if (client.right > bounds.right) bounds.right = client.right;
    CRgn rowClip;
    rowClip.CreateRectRgnIndirect(&bounds);
    pDC->SelectClipRgn(&rowClip);

    switch (m_eTrade) {
    case 0:
    case 7: DrawItemStock(pDC, nameCell, row); break;
    case 6: DrawItemHK(pDC, nameCell, row); break;
    case 5: DrawItemEmerge(pDC, nameCell, row); break;
    case 1:
    case 2: DrawItemFutures(pDC, nameCell, row); break;
    case 3:
    case 4: DrawItemOption(pDC, nameCell, row); break;
    default: break;
    }

    pDC->SelectObject(prevFont);
    pDC->SelectClipRgn(nullptr);
    pDC->RestoreDC(saved);
    pDC->SetTextColor(oldText);
    dcRow.Detach();
}

// The value columns of one row with the roles of a market routine.
static void DrawValueColumns(CTradeBar* pBar, CDC* pDC, const CRect& rcName, int nRow, const char* roles)
{
    CXTListCtrl& list = pBar->m_listQuote;
    const StkKeyInfo& info = pBar->m_stkInfo[nRow == 1 ? 1 : 0];
    const CString &ref = info.strRefPrice, &tick = info.strTickRef;
    const CString &up = info.strLimitUp, &down = info.strLimitDown;
    // The row's references are read as numbers once, not for every price.
    const double refValue = Number(ref), tickValue = Number(tick);
    const int m = TextWidth(pDC, "S");
    const size_t nRoles = std::strlen(roles);
    // The strip shows whole columns: one that the bar's width cuts is left
    // out, header and cells, rather than shown as half a price.
    CRect client;
    list.GetClientRect(&client);
    int left = rcName.right;
    for (int c = 1;; ++c) {
        LVCOLUMN col{};
        col.mask = LVCF_WIDTH;
        if (!list.GetColumn(c, &col)) break;
        const CRect cell(left, rcName.top, left + col.cx, rcName.bottom);
        left = cell.right;
        if (cell.right > client.right) break;
        CString text = list.GetItemText(nRow, c);
        char role = static_cast<size_t>(c) <= nRoles ? roles[c - 1] : 'O';
        if (text == "--") role = '-';

        Arrow arrow = Arrow::None;
        bool hasBox = false;
        COLORREF box = 0, clr = GetColor(27);
        int triangle = 0;  // 1 up, -1 down
        auto priceColour = [&] {
            if (ref == "--") {
                clr = kBlack;
                arrow = Arrow::None;
            } else if (text == up) {
                clr = kWhite, hasBox = true, box = GetColor(25);
            } else if (text == down) {
                clr = kWhite, hasBox = true, box = GetColor(26);
            } else {
                const double v = Number(text);
                clr = v > refValue ? GetColor(25) : v < refValue ? GetColor(26) : GetColor(27);
            }
        };
        switch (role) {
        case 'P': priceColour(); break;
        case 'L':
            if (info.nTrendFlag == '1') {
                arrow = Arrow::Down;
                text.Empty();
            } else if (info.nTrendFlag == '2') {
                arrow = Arrow::Up;
                text.Empty();
            } else if (info.nTickRef > 0) {
                const double v = Number(text);
                arrow = v > tickValue ? Arrow::Up : v < tickValue ? Arrow::Down : Arrow::Equal;
            }
            priceColour();
            break;
        case 'U': clr = kWhite, hasBox = true, box = GetColor(25); break;
        case 'D': clr = kWhite, hasBox = true, box = GetColor(26); break;
        case 'C':
            if (!text.IsEmpty()) triangle = text[0] == '+' ? 1 : text[0] == '-' ? -1 : 0;
            clr = text.Left(1) == "-" ? GetColor(26) : text.Left(1) == "+" ? GetColor(25) : GetColor(27);
            break;
        case 'Q': clr = text.Left(1) == "-" ? GetColor(26) : text.Left(1) == "+" ? GetColor(25) : GetColor(27); break;
        case 'V':
            clr = info.nLastVolFlag == '2' ? GetColor(25) : info.nLastVolFlag == '1' ? GetColor(26) : GetColor(27);
            break;
        case 'R': DrawRatio(pDC, cell, text); continue;
        case '-': clr = kBlack; break;
        default: clr = GetColor(27); break;
        }

        CRect inner = cell;
        inner.left += m;
        inner.right -= m;
        if (role == 'L') {
            if (info.nStatusFlag == '1') DrawMarker(pDC, inner, "s", GetColor(27));
            else if (info.nStatusFlag == '2') DrawMarker(pDC, inner, "!", GetColor(70));
            else DrawArrow(pDC, inner, m, arrow);
            inner.right -= m;
        }
        if (role == 'C' && !text.IsEmpty() && (text[0] == '+' || text[0] == '-')) text = text.Mid(1);
        // An empty cell (the columns past the market's, a last price shown
        // by its arrow alone) has no width and no glyphs to lay out.
        const int w = text.IsEmpty() ? 0 : TextWidth(pDC, text);
        // A limit's box frames its price with half the margin on each side:
        // the last glyph's stroke reaches its advance's end, and a box that
        // ended there left it white on the row's pale ground ("25300" read
        // "2530(").
        if (hasBox)
            pDC->FillSolidRect(CRect(inner.right - w - (m - m / 2), inner.top, inner.right + m / 2, inner.bottom), box);
        pDC->SetTextColor(clr);
        if (inner.Width() < w) inner.left = inner.right - w;
        if (!text.IsEmpty()) pDC->DrawText(text, &inner, kValueFormat);
        if (role == 'C' && triangle != 0) {
            const int x = inner.right - w - m - 3;
            const int y = (inner.top + inner.bottom) / 2;
            if (triangle > 0)
                CXTPDrawHelpers::Triangle(pDC, CPoint(x - 6, y + 3), CPoint(x + 6, y + 3), CPoint(x, y - 3), GetColor(25));
            else
                CXTPDrawHelpers::Triangle(pDC, CPoint(x - 6, y - 3), CPoint(x + 6, y - 3), CPoint(x, y + 3), GetColor(26));
        }
    }
}

void CTradeBar::DrawItemStock(CDC* pDC, CRect& rcName, int nRow) { DrawValueColumns(this, pDC, rcName, nRow, kRolesStock); }
void CTradeBar::DrawItemHK(CDC* pDC, CRect& rcName, int nRow) { DrawValueColumns(this, pDC, rcName, nRow, kRolesHK); }
void CTradeBar::DrawItemEmerge(CDC* pDC, CRect& rcName, int nRow) { DrawItemHK(pDC, rcName, nRow); }
void CTradeBar::DrawItemFutures(CDC* pDC, CRect& rcName, int nRow) { DrawValueColumns(this, pDC, rcName, nRow, kRolesFutures); }
void CTradeBar::DrawItemOption(CDC* pDC, CRect& rcName, int nRow) { DrawValueColumns(this, pDC, rcName, nRow, kRolesOption); }
void CTradeBar::DrawItemOptionM(CDC* pDC, CRect& rcName, int nRow) { DrawItemOption(pDC, rcName, nRow); }
