// The leg grid: geometry, month columns, cells, scrolling, hit testing,
// painting, tool tips, the analysis rows, and the picking rules.
#include "strategy/LegGrid.h"

#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "strategy/StrategyObj.h"
#include "strategy/StrategyTable.h"
#include "strategy/StrategyType.h"
#include "strategy/SymbolDlgOptionM.h"
#include "win/DC.h"
#include "win/ToolTipCtrl.h"
#include "xtp/XtpButton.h"
#include "xtp/XtpManagers.h"
#include "xtp/XtpTaskPanel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Strings of the grid and the analysis list.
enum : UINT {
    IDS_GRID_CALL = 49188,
    IDS_GRID_PUT = 49189,
    IDS_GRID_STRIKE = 49190,
    IDS_ANALYSIS_FIRST = 49290,  // five row labels 49290..49294
    IDS_TIP_BUY = 49297,
    IDS_TIP_SELL = 49298,
};

// DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in a text
// from turning into an underline.
constexpr UINT kTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr COLORREF kDisabledFill = RGB(191, 191, 191);
constexpr COLORREF kDisabledFrame = RGB(128, 128, 128);
// A COLORREF is laid out as 0x00BBGGRR, so the high colour byte is blue and not red.
constexpr COLORREF kPickedFrame = 0x00FF0000;  // blue
constexpr const char* kIndexTarget = "TXO00.TF";

// The array stores void pointers; the cast holds because AddLegCells puts nothing but
// OptionLegItem objects in it. The index is not checked here.
OptionLegItem* CellAt(const CPtrArray& cells, INT_PTR i) { return static_cast<OptionLegItem*>(cells.GetAt(i)); }

void Frame(CDC& dc, const CRect& rc, COLORREF c) {
    CBrush brush(c);
    dc.FrameRect(&rc, &brush);
}

// The text extent of a sample in a DC of the owner's whole window, with the
// font such a DC has by default.
CSize MeasureDefault(CWnd* owner, const char* sample) {
    CWindowDC dc(owner);
    return dc.GetTextExtent(sample, static_cast<int>(std::strlen(sample)));
}

}  // namespace

CLegGrid::CLegGrid() = default;

CLegGrid::~CLegGrid() {
    // ClearGrid comes first because it still takes the tools out of the tool-tip window, which is
    // destroyed further down.
    ClearGrid();
    DeleteStrategy();
    if (m_pToolTip) {
        // The window goes before its object, and only if it still exists: a destroyed owner may
        // already have taken it along.
        if (::IsWindow(m_pToolTip->m_hWnd)) m_pToolTip->DestroyWindow();
        delete m_pToolTip;
    }
}

// The controls are borrowed and not deleted here. Each may be null, since the code tests them
// before use, but one that is set must stay alive as long as the grid uses it.
void CLegGrid::SetControls(CXTButton* pUp, CXTButton* pDown, CWnd* pDone, CStrategyType* pType, CListCtrl* pList) {
    m_pUp = pUp;
    m_pDown = pDown;
    m_pDone = pDone;
    m_pType = pType;
    m_pList = pList;
}

// The map leads from a strategy id to its CRuntimeClass, from which ChooseStrategy and
// IdentifyCustom create strategy objects. Both pointers are borrowed.
void CLegGrid::SetStrategySource(CMapPtrToPtr* pClassMap, CXTPTaskPanel* pPanel) {
    m_pClassMap = pClassMap;
    m_pPanel = pPanel;
}

// ---- geometry ------------------------------------------------------------------------

CRect CLegGrid::GetGridArea(const RECT& rcFallback, int bIndexOption) {
    CRect G(rcFallback);
    if (CWnd* place = m_pOwner ? m_pOwner->GetDlgItem(IDC_LEGGRID_PLACE) : nullptr) {
        // A placeholder control in the dialog gives the area; without one rcFallback stands.
        // GetWindowRect answers in screen coordinates, hence the conversion, and the control is
        // hidden and disabled because the grid is painted on the owner in its place.
        place->GetWindowRect(&G);
        m_pOwner->ScreenToClient(&G);
        place->ShowWindow(SW_HIDE);
        place->EnableWindow(FALSE);
    }
    // Without an index option the grid also takes the height of the analysis list: a placeholder
    // ending at 300 and a list 90 high give a bottom of 390.
    if (!bIndexOption) {
        if (CWnd* list = m_pOwner ? m_pOwner->GetDlgItem(IDC_LEGGRID_ANALYSIS) : nullptr) {
            CRect rc;
            list->GetWindowRect(&rc);
            G.bottom += rc.Height();
        }
    }
    return G;
}

void CLegGrid::LayoutGrid(const RECT& rcArea) {
    const CRect G(rcArea);
    const CSize sz = MeasureDefault(m_pOwner, "國國國國");
    const int W = sz.cx, H = sz.cy;
    // The strike column is as wide as four wide characters and sits in the middle. With an area
    // 680 wide and W = 80 it begins 300 from the left edge.
    m_rcHeader.left = G.left + (G.Width() - W) / 2;
    m_rcHeader.right = m_rcHeader.left + W;
    m_rcHeader.top = G.top;
    m_rcHeader.bottom = G.top + H + 2;
    m_nRowHeight = static_cast<int16_t>(H + 2);
    // What the strike column leaves is shared by twelve columns, six calls and six puts: (680 -
    // 80) / 12 = 50 each.
    m_nColWidth = static_cast<int16_t>((G.Width() - W) / 12);
    m_rcGrid.left = G.left;
    m_rcGrid.right = G.right;
    // Two rows stay free above the body, one for the call and put banners and one for the months.
    m_rcGrid.top = G.top + 2 * m_nRowHeight;
    // Only whole rows count. An area 200 high with rows of 16 gives (200 - 32) / 16 = 10, and the
    // body then ends at 160 below its top, not at the area's edge. The two guards cover a row
    // height of 0 and an area too low for its headings.
    m_nVisibleRows = static_cast<int16_t>(m_nRowHeight > 0 ? std::max<int>(0, static_cast<int>((G.bottom - m_rcGrid.top) / m_nRowHeight)) : 0);
    m_rcGrid.bottom = m_rcGrid.top + m_nVisibleRows * m_nRowHeight;
}

// Sets the header and the column width again for nExtra more columns on each side: with 600 to
// share and nExtra = 2 a column is 600 / 16 = 37 wide. Row height, body and visible rows stay as
// LayoutGrid left them, and a later LayoutGrid goes back to twelve columns.
void CLegGrid::LayoutHeader(const RECT& rcArea, int nExtra) {
    const CRect G(rcArea);
    const CSize sz = MeasureDefault(m_pOwner, "國國國國");
    m_rcHeader.left = G.left + (G.Width() - sz.cx) / 2;
    m_rcHeader.right = m_rcHeader.left + sz.cx;
    m_rcHeader.top = G.top;
    m_rcHeader.bottom = G.top + sz.cy + 2;
    m_nColWidth = static_cast<int16_t>((G.Width() - sz.cx) / (2 * nExtra + 12));
}

void CLegGrid::SetupScrollButtons() {
    const int w = m_rcHeader.Width() + 1;
    // The two buttons share the strike column's banner row. For a header 80 wide, b is 81 / 2 - 1
    // = 39: the up button covers 1 to 40 and the down button 40 to 79, so they meet without
    // overlapping.
    const int b = w / 2 - 1;
    struct Place { CXTButton* btn; int x; const char* arrow; };
    // The arrows are drawn as text: there are no arrow bitmaps.
    const Place places[] = {{m_pUp, m_rcHeader.left + 1, "▲"}, {m_pDown, m_rcHeader.right - b - 1, "▼"}};
    for (const Place& p : places) {
        if (!p.btn || !::IsWindow(p.btn->m_hWnd)) continue;
        // The height is m_nRowHeight, so LayoutGrid must have run before.
        p.btn->MoveWindow(p.x, m_rcHeader.top, b, m_nRowHeight);
        p.btn->SetXButtonStyle(4);
        p.btn->SetWindowText(p.arrow);
        p.btn->SetTheme(new CXTButtonThemeOffice2003);
    }
}

void CLegGrid::AddMonthColumn(int nYear, int nMonth, const char* pszLabel) {
    // Year and month make one sortable number, so 202412 comes before 202501. Weekly columns with
    // years 1 and 2 get small keys, such as 103 for year 1 and week 3, and so stand before the
    // calendar months.
    const int key = nYear * 100 + nMonth;
    POSITION pos = m_lstMonth.GetHeadPosition();
    POSITION before = nullptr;
    while (pos) {
        POSITION at = pos;
        const MonthColumnItem& item = m_lstMonth.GetNext(pos);
        const int k = item.nYear * 100 + item.nMonth;
        // A month that is already there is left alone, so this may be called once for each symbol
        // read.
        if (k == key) return;
        if (k > key) {
            before = at;
            break;
        }
    }
    // A call column and a put column are inserted together, call first. LayoutCells relies on that
    // order, since it counts the pairs on the call column.
    MonthColumnItem call{};
    call.nSide = 1;
    call.nMonth = static_cast<int16_t>(nMonth);
    call.nYear = static_cast<int16_t>(nYear);
    // One byte less than the field is copied into a zeroed record, so a label that is too long is
    // cut and still terminated.
    if (pszLabel) std::strncpy(call.szLabel, pszLabel, sizeof call.szLabel - 1);
    MonthColumnItem put = call;
    put.nSide = 0;
    InsertMonthColumns(m_lstMonth, before, call, put);
}

int CLegGrid::InsertStrike(const CString& strStrike) {
    // A strike that is already there gives its present row. A new one put in the middle moves the
    // later rows down, so returned row numbers hold only until the next insertion; LayoutCells
    // looks rows up by text instead.
    const int existing = FindStrikeRow(strStrike);
    if (existing >= 0) return existing;
    const int value = std::atoi(strStrike);
    for (INT_PTR i = 0; i < m_arrStrike.GetSize(); ++i) {
        // Compared as numbers, because as text "9900" would come after "10000".
        if (std::atoi(m_arrStrike[i]) > value) {
            m_arrStrike.InsertAt(i, strStrike);
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(m_arrStrike.Add(strStrike));
}

// Takes over pCell as the buy half and makes a matching sell half. Each leg thus fills two
// neighbouring places, buy at the even index and sell at the odd one, and LayoutCells walks the
// array in such pairs.
void CLegGrid::AddLegCells(OptionLegItem* pCell) {
    if (!pCell) return;
    pCell->bBuy = 1;
    auto* sell = new OptionLegItem;
    sell->CopyFrom(*pCell);
    // The product code is copied explicitly, so both halves carry the same one whatever CopyFrom
    // covers.
    std::memcpy(sell->szProduct, pCell->szProduct, sizeof sell->szProduct);
    // Set after the copy, so that the side taken from the buy half cannot stand.
    sell->bBuy = 0;
    m_arrCells.Add(pCell);
    m_arrCells.Add(sell);
}

int CLegGrid::FindStrikeRow(const CString& strStrike) const {
    for (INT_PTR i = 0; i < m_arrStrike.GetSize(); ++i)
        if (m_arrStrike[i] == strStrike) return static_cast<int>(i);
    return -1;
}

// Finds the column on the cell's own side. For each column the product code is compared first,
// which tells weekly products apart, then the symbol's year and month. The pointer leads into the
// month list and holds only until the list changes.
MonthColumnItem* CLegGrid::FindMonthColumn(const OptionLegItem& cell) {
    if (!cell.pSymbol) return nullptr;
    const int side = cell.pSymbol->m_bCall ? 1 : 0;
    POSITION pos = m_lstMonth.GetHeadPosition();
    while (pos) {
        MonthColumnItem& item = m_lstMonth.GetNext(pos);
        if (item.nSide != side) continue;
        if (cell.szProduct[0] && std::strncmp(item.szLabel, cell.szProduct, sizeof item.szLabel) == 0) return &item;
        if (item.nYear == cell.pSymbol->m_nYear && item.nMonth == cell.pSymbol->m_nMonth) return &item;
    }
    return nullptr;
}

void CLegGrid::LayoutCells() {
    // The month row lies one header height below the banners and spans the strike column; columns
    // grow outward from its two edges.
    const CRect monthRow(m_rcHeader.left, m_rcHeader.bottom, m_rcHeader.right, m_rcHeader.bottom + m_rcHeader.Height());
    const int C = m_nColWidth;
    int k = 0;
    POSITION pos = m_lstMonth.GetHeadPosition();
    while (pos) {
        MonthColumnItem& item = m_lstMonth.GetNext(pos);
        if (item.nSide == 1) {
            // k rises at a call column and serves the put that follows it. With edges 300 and 380
            // and C = 50, the first pair lies at 250-300 and 380-430, the second at 200-250 and
            // 430-480, so the earliest months are next to the strikes.
            ++k;
            item.rcHeader = CRect(monthRow.left - k * C, monthRow.top, monthRow.left - k * C + C, monthRow.bottom);
        } else {
            item.rcHeader = CRect(monthRow.right + k * C - C, monthRow.top, monthRow.right + k * C, monthRow.bottom);
        }
    }
    for (INT_PTR i = 0; i + 1 < m_arrCells.GetSize(); i += 2) {
        OptionLegItem* buy = CellAt(m_arrCells, i);
        OptionLegItem* sell = CellAt(m_arrCells, i + 1);
        // Both halves start out empty and stay so when the symbol, its strike row or its month
        // column is missing. An empty rectangle is not painted, hit or given a tool tip.
        buy->rcCell = sell->rcCell = CRect(0, 0, 0, 0);
        if (!buy->pSymbol) continue;
        const int row = FindStrikeRow(buy->pSymbol->m_strStrike);
        MonthColumnItem* col = FindMonthColumn(*buy);
        if (row < 0 || !col) continue;
        CRect rc(col->rcHeader);
        // The column's heading is itself one row above strike row 0, hence row + 1. The rectangle
        // is stored unscrolled; GetScrolledRect takes off the scroll position.
        rc.OffsetRect(0, m_nRowHeight * (row + 1));
        // With an odd width the middle pixel belongs to neither half: 51 gives buy 0-25 and sell
        // 26-51.
        const int half = rc.Width() / 2;
        buy->rcCell = CRect(rc.left, rc.top, rc.left + half, rc.bottom);
        sell->rcCell = CRect(rc.right - half, rc.top, rc.right, rc.bottom);
    }
}

void CLegGrid::ResetScroll() {
    m_nFirstRow = 0;
    m_nHotCell = -1;
    // Both buttons are usable only when there are more strikes than visible rows. Run this after
    // the strikes and the layout are set, since both numbers enter the test.
    const BOOL more = m_arrStrike.GetSize() > m_nVisibleRows;
    for (CXTButton* b : {m_pUp, m_pDown})
        if (b && ::IsWindow(b->m_hWnd)) b->EnableWindow(more);
}

void CLegGrid::ClearGrid() {
    // The grid owns its cells, so pointers handed out by GetSelectedLegs or TakeLegs are invalid
    // after this. The strategy object itself is kept.
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) delete CellAt(m_arrCells, i);
    m_arrCells.RemoveAll();
    m_lstMonth.RemoveAll();
    m_arrStrike.RemoveAll();
    if (m_pToolTip && ::IsWindow(m_pToolTip->m_hWnd)) m_pToolTip->DelAllTools();
    m_nFirstRow = 0;
    // Both numbers are indexes into the array just emptied. A stale m_nLastPick would make a later
    // click or quote notice reach for a deleted cell.
    m_nHotCell = -1;
    m_nLastPick = -1;
    if (m_pOwner && ::IsWindow(m_pOwner->m_hWnd)) m_pOwner->Invalidate();
}

// ---- scrolling, hovering, hit testing ---------------------------------------------------

int CLegGrid::ScrollDown() {
    // One row at a time, until the last strike is the top row: with 5 strikes m_nFirstRow stops at
    // 4. At the end the result is 0 and nothing is repainted.
    ++m_nFirstRow;
    const int strikes = static_cast<int>(m_arrStrike.GetSize());
    if (m_nFirstRow >= strikes) {
        // One strike stays visible; without strikes the grid stays at the top.
        m_nFirstRow = static_cast<int16_t>(std::max(0, strikes - 1));
        return 0;
    }
    InvalidateBody(TRUE);
    // The tools hold fixed rectangles of the owner's window, so they have to be made again at the
    // cells' new places.
    RebuildToolTips();
    return 1;
}

int CLegGrid::ScrollUp() {
    // The mirror of ScrollDown: a step above row 0 is taken back and answered with 0.
    --m_nFirstRow;
    if (m_nFirstRow < 0) {
        m_nFirstRow = 0;
        return 0;
    }
    InvalidateBody(TRUE);
    RebuildToolTips();
    return 1;
}

void CLegGrid::CenterOnRow(int nRow) {
    if (m_arrStrike.GetSize() <= m_nVisibleRows) return;
    // Puts the row near the middle: row 20 with 10 visible rows makes 15 the top row, while row 3
    // gives -2 and is held at 0. When all strikes fit, the position is left alone.
    m_nFirstRow = static_cast<int16_t>(std::max(0, nRow - m_nVisibleRows / 2));
    InvalidateBody(TRUE);
}

// The one place where a stored cell rectangle becomes a position on screen. Painting, hit testing,
// invalidating and tool tips share it, so they agree after a scroll. An index out of range gives
// an empty rectangle.
CRect CLegGrid::GetScrolledRect(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_arrCells.GetSize()) return CRect(0, 0, 0, 0);
    CRect rc(CellAt(m_arrCells, nIndex)->rcCell);
    rc.OffsetRect(0, -m_nFirstRow * m_nRowHeight);
    return rc;
}

int CLegGrid::HitTest(POINT pt) const {
    // The body is tested first because a scrolled cell's rectangle can lie under the headings,
    // where it is clipped from view and must not react.
    if (!m_rcGrid.PtInRect(pt)) return -1;
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i)
        if (GetScrolledRect(static_cast<int>(i)).PtInRect(pt)) return static_cast<int>(i);
    return -1;
}

void CLegGrid::OnMouseMove(POINT pt) {
    const int hit = HitTest(pt);
    // A disabled cell does not become hot, and leaving the cells keeps the last hot one lit, since
    // nothing here sets the index back to -1.
    if (hit >= 0 && CellAt(m_arrCells, hit)->nState != 2) SetHotCell(hit);
}

void CLegGrid::SetHotCell(int nIndex) {
    if (nIndex < 0 || nIndex >= m_arrCells.GetSize()) return;
    const int old = m_nHotCell;
    // The index changes before either cell is invalidated, so the repaint draws the old cell
    // without the highlight and the new one with it.
    m_nHotCell = nIndex;
    if (old >= 0) InvalidateCell(old, FALSE);
    InvalidateCell(nIndex, FALSE);
}

void CLegGrid::InvalidateBody(BOOL bErase) {
    if (m_pOwner && ::IsWindow(m_pOwner->m_hWnd)) m_pOwner->InvalidateRect(&m_rcGrid, bErase);
}

void CLegGrid::InvalidateCell(int nIndex, BOOL bErase) {
    if (!m_pOwner || !::IsWindow(m_pOwner->m_hWnd) || nIndex < 0 || nIndex >= m_arrCells.GetSize()) return;
    // The scrolled rectangle is used, since the stored one would repaint the wrong place once the
    // grid has moved.
    const CRect rc = GetScrolledRect(nIndex);
    m_pOwner->InvalidateRect(&rc, bErase);
}

// ---- painting -------------------------------------------------------------------------

void CLegGrid::Paint(CDC& target, const CRect& rcClient) {
    CMemDC dc(target, rcClient);
    dc.FillSolidRect(&rcClient, XTPColorManager()->GetColor(15));
    // Before a layout has run there is no header, and the cleared background is then the whole
    // picture.
    if (m_rcHeader.IsRectEmpty()) return;
    CFont* old = dc.SelectObject(XTPPaintManager()->GetRegularFont());
    DrawMonthRow(dc);
    DrawHeaderRow(dc);
    DrawGridBody(dc);
    // The paint manager's font is taken out again before the DC goes, as GDI wants for a font that
    // outlives the DC.
    dc.SelectObject(old);
}

void CLegGrid::DrawMonthRow(CDC& dc) {
    // The same rectangle as the month row in LayoutCells; the two must change together or the
    // strike caption leaves its line with the months.
    const CRect centre(m_rcHeader.left, m_rcHeader.bottom, m_rcHeader.right, m_rcHeader.bottom + m_rcHeader.Height());
    const CRect row(m_rcGrid.left, centre.top, m_rcGrid.right, centre.bottom);
    dc.FillSolidRect(&row, GetColor(6));
    CRect rc = centre;
    // Drawn before the bold font and the month colour are selected, so it keeps the regular font.
    dc.DrawText(LoadResString(IDS_GRID_STRIKE), &rc, kTextFormat);
    const COLORREF oldColor = dc.SetTextColor(GetColor(19));
    CFont* oldFont = dc.SelectObject(XTPPaintManager()->GetRegularBoldFont());
    POSITION pos = m_lstMonth.GetHeadPosition();
    while (pos) {
        const MonthColumnItem& item = m_lstMonth.GetNext(pos);
        CString text;
        // Weekly columns (years 1 and 2, weeks 1 to 5) show their product code.
        if ((item.nYear == 1 || item.nYear == 2) && item.nMonth >= 1 && item.nMonth <= 5) text.Format("%s", item.szLabel);
        else text.Format("%02d", item.nMonth);
        // DrawText takes a rectangle it may write to, so the stored one is copied.
        CRect tr(item.rcHeader);
        dc.DrawText(text, &tr, kTextFormat);
    }
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldColor);
}

void CLegGrid::DrawHeaderRow(CDC& dc) {
    struct Banner { CRect rc; int fill; int frame; UINT text; };
    const Banner banners[] = {
        {CRect(m_rcGrid.left, m_rcHeader.top, m_rcHeader.left, m_rcHeader.bottom), 2, 0, IDS_GRID_CALL},
        {CRect(m_rcHeader.right, m_rcHeader.top, m_rcGrid.right, m_rcHeader.bottom), 3, 1, IDS_GRID_PUT},
    };
    for (const Banner& b : banners) {
        dc.FillSolidRect(&b.rc, GetColor(b.fill));  // leaves the fill as the text background
        CRect tr = b.rc;
        dc.DrawText(LoadResString(b.text), &tr, kTextFormat);
        // Framed after the text and the fill, which would otherwise paint over the border.
        Frame(dc, b.rc, GetColor(b.frame));
    }
}

void CLegGrid::DrawGridBody(CDC& dc) {
    const int saved = dc.SaveDC();
    // Rows and cells that reach over the body's edge are cut here, so a scrolled grid cannot paint
    // over the headings. RestoreDC lifts the clipping.
    dc.IntersectClipRect(&m_rcGrid);
    dc.SetTextColor(GetColor(19));
    CFont* oldFont = dc.SelectObject(XTPPaintManager()->GetRegularBoldFont());
    const int scroll = m_nFirstRow * m_nRowHeight;
    for (INT_PTR r = 0; r < m_arrStrike.GetSize(); ++r) {
        CRect rc(m_rcHeader.left, m_rcGrid.top + static_cast<int>(r) * m_nRowHeight - scroll, m_rcHeader.right, 0);
        rc.bottom = rc.top + m_nRowHeight;
        // Rows that lie wholly outside are skipped. With the first row 3 and rows of 16, row 2
        // ends exactly at the body's top and is left out, and row 3 is drawn there.
        if (rc.bottom <= m_rcGrid.top || rc.top >= m_rcGrid.bottom) continue;
        dc.FillSolidRect(&rc, GetColor(6));
        dc.DrawText(m_arrStrike[r], &rc, kTextFormat);
    }
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) {
        const OptionLegItem* cell = CellAt(m_arrCells, i);
        CRect rc = GetScrolledRect(static_cast<int>(i));
        // An empty rectangle marks a cell that LayoutCells could not place.
        if (rc.IsRectEmpty()) continue;
        // The highlight takes the full cell and is painted first; the smaller fill drawn after it
        // leaves it showing as a border.
        if (i == m_nHotCell) XTPPaintManager()->DrawRectangle(&dc, rc, TRUE, TRUE);
        // Leaves a margin of 2 at the sides and 3 above and below. The two rings of a chosen leg
        // grow by 2 and so stay within the cell: 24 by 16 shrinks to 20 by 10 and the outer ring
        // is 24 by 14.
        rc.DeflateRect(2, 3);
        const bool buy = cell->bBuy != 0;
        // A chosen leg is filled with its side's own colour (the red and
        // green of the side buttons' words), where a cell to choose shows
        // the legend's pale tint of it: in the pale tint a chosen leg differed
        // from the cells about it only by its frame and was a mark to search
        // for among them.
        const COLORREF fill = cell->nState == 2   ? kDisabledFill
                              : cell->nState == 1 ? GetColor(buy ? 0 : 1)
                                                  : GetColor(buy ? 2 : 3);
        // The states are 0 for a cell free to choose, 1 for a chosen leg and 2 for a disabled one;
        // the frame below follows the same three cases.
        dc.FillSolidRect(&rc, fill);
        if (cell->nState == 0) {
            Frame(dc, rc, GetColor(buy ? 0 : 1));
        } else if (cell->nState == 1) {
            // And it wears the blue frame twice around its side's frame:
            // drawn inside, the frame left the small cell a blue outline with
            // no side to read.
            Frame(dc, rc, GetColor(buy ? 0 : 1));
            CRect outer = rc;
            for (int ring = 0; ring < 2; ++ring) {
                outer.InflateRect(1, 1);
                Frame(dc, outer, kPickedFrame);
            }
        } else {
            Frame(dc, rc, kDisabledFrame);
        }
    }
    dc.SelectObject(oldFont);
    dc.RestoreDC(saved);
}

// ---- tool tips -----------------------------------------------------------------------

BOOL CLegGrid::CreateToolTips() {
    if (!m_pOwner || !::IsWindow(m_pOwner->m_hWnd)) return FALSE;
    // May be called again: an existing object or window is kept. If the window cannot be made the
    // object stays for another try, and the destructor frees it.
    if (!m_pToolTip) m_pToolTip = new CToolTipCtrl;
    if (!::IsWindow(m_pToolTip->m_hWnd) && !m_pToolTip->Create(m_pOwner, TTS_ALWAYSTIP | TTS_NOPREFIX)) return FALSE;
    m_pToolTip->SendMessage(TTM_ACTIVATE, 1);
    return TRUE;
}

// Passes on the owner's messages, from which the control works out which tool the mouse is over.
void CLegGrid::RelayToolTip(MSG* pMsg) {
    if (m_pToolTip && ::IsWindow(m_pToolTip->m_hWnd) && pMsg)
        m_pToolTip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
}

void CLegGrid::RebuildToolTips() {
    if (!m_pToolTip || !::IsWindow(m_pToolTip->m_hWnd)) return;
    // The tools are made anew each time, as none can be matched to a cell after the grid has
    // scrolled or been refilled.
    m_pToolTip->DelAllTools();
    const CString buy = LoadResString(IDS_TIP_BUY), sell = LoadResString(IDS_TIP_SELL);
    UINT_PTR id = 1;
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) {
        const OptionLegItem* cell = CellAt(m_arrCells, i);
        const CRect rc = GetScrolledRect(static_cast<int>(i));
        // Only cells lying wholly inside the body get a tip; one reaching out of it would show its
        // tip over a heading or below the grid.
        if (rc.IsRectEmpty() || rc.left < m_rcGrid.left || rc.right > m_rcGrid.right || rc.top < m_rcGrid.top ||
            rc.bottom > m_rcGrid.bottom)
            continue;
        CString text;
        text.Format("%s %s", (cell->bBuy ? buy : sell).GetString(), cell->pSymbol ? cell->pSymbol->szText3 : "");
        // The ids count the cells that got a tool, so they are not cell indexes.
        m_pToolTip->AddTool(m_pOwner, text, &rc, id++);
    }
}

// ---- analysis list ------------------------------------------------------------------------

void CLegGrid::StyleStrategyPanel(CXTPTaskPanel& panel) {
    panel.SetBehaviour(xtpTaskPanelBehaviourToolbox);
    panel.SetTheme(12);
    panel.SetHotTrackStyle(3);
    panel.SetItemLayout(xtpTaskItemLayoutImagesWithTextBelow);
    panel.SetSelectItemOnFocus(TRUE);
    panel.AllowDrag(FALSE);
    panel.SetMargins(0, 1, 0, 1, 1);
    // Fetched after SetTheme, because choosing a theme gives the panel a new paint manager and
    // margins set on the earlier one would be lost.
    CXTPTaskPanelPaintManager* pm = panel.GetPaintManager();
    pm->m_rcGroupOuterMargins = CRect(1, 0, 1, 0);
    pm->m_rcGroupInnerMargins = CRect(0, 1, 0, 1);
    pm->m_rcItemOuterMargins = CRect(20, 1, 20, 1);
    pm->m_rcItemInnerMargins = CRect(2, 4, 2, 1);
}

// Meant to run once for a list: a second run would add the columns and rows again, and
// SetAnalysisValues accepts a list of exactly five rows.
int CLegGrid::InitAnalysisList(CListCtrl* pList) {
    if (!pList || !::IsWindow(pList->m_hWnd)) return 0;
    // A plain list: no grid lines, no header, whole rows.
    pList->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    const int widths[] = {124, 400};
    for (int c = 0; c < 2; ++c)
        if (pList->InsertColumn(c, "", LVCFMT_LEFT, widths[c]) < 0) return 0;
    // The row number is added to the first label's id, so row 4 takes 49294.
    for (int r = 0; r < 5; ++r) pList->InsertItem(r, LoadResString(IDS_ANALYSIS_FIRST + static_cast<UINT>(r)));
    SetAnalysisValues(pList);
    return 1;
}

int CLegGrid::SetAnalysisValues(CListCtrl* pList, const char* v1, const char* v2, const char* v3, const char* v4,
                                const char* v5) {
    // Stricter than FillAnalysisValues: a hidden list, or one without exactly five rows, is left
    // as it is and answered with 0.
    if (!pList || !::IsWindow(pList->m_hWnd) || !pList->IsWindowVisible() || pList->GetItemCount() != 5) return 0;
    const char* values[] = {v1, v2, v3, v4, v5};
    // A null text blanks its row, so no value of an earlier pair of legs stays behind.
    for (int r = 0; r < 5; ++r) pList->SetItemText(r, 1, values[r] ? values[r] : "");
    return 1;
}

void CLegGrid::FillAnalysisValues(CListCtrl* pList, const CStringArray& texts) {
    if (!pList || !::IsWindow(pList->m_hWnd)) return;
    // The shorter of the two counts decides. Five rows and three texts change rows 0 to 2, and
    // rows 3 and 4 keep what they showed.
    const int n = std::min(pList->GetItemCount(), static_cast<int>(texts.GetSize()));
    for (int r = 0; r < n; ++r) pList->SetItemText(r, 1, texts[r]);
}

void CLegGrid::MeasureAnalysisItem(CWnd* pOwner, LPMEASUREITEMSTRUCT pMIS) {
    if (!pMIS) return;
    // One wide character gives the row height, measured with the DC's default font as in the
    // grid's own layout.
    pMIS->itemHeight = static_cast<UINT>(MeasureDefault(pOwner, "國").cy);
}

void CLegGrid::DrawAnalysisItem(CListCtrl* pList, LPDRAWITEMSTRUCT pDIS) {
    if (!pList || !pDIS) return;
    // FromHandle only wraps the DC that the list lends for this item, so it is not released here.
    CDC* dc = CDC::FromHandle(pDIS->hDC);
    if (!dc) return;
    const CRect row(pDIS->rcItem);
    const int item = static_cast<int>(pDIS->itemID);
    constexpr UINT fmt = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_NOCLIP;
    int left = row.left;
    for (int c = 0; c < 2; ++c) {
        // Column places are added up from the row's left edge using the current widths, so they
        // follow a change of width or a sideways scroll.
        const int width = pList->GetColumnWidth(c);
        CRect col(left, row.top, left + width, row.bottom);
        left += width;
        const CString text = pList->GetItemText(item, c);
        // Saved and restored once per column: the first column's clipping would otherwise hide the
        // second, because IntersectClipRect can only shrink the region.
        const int saved = dc->SaveDC();
        if (c == 0) {
            dc->IntersectClipRect(&col);
            if (!text.IsEmpty()) {
                CBrush brush(GetColor(18));
                dc->FillRect(&col, &brush);
                const COLORREF old = dc->SetTextColor(GetColor(19));
                dc->SetBkMode(TRANSPARENT);
                dc->DrawText(text, &col, fmt);
                dc->SetTextColor(old);
            }
        } else {
            // Values are clipped to the row and not to their column, and start 4 pixels in from
            // the column's edge.
            dc->IntersectClipRect(&row);
            if (!text.IsEmpty()) {
                dc->SelectObject(XTPPaintManager()->GetRegularFont());
                dc->SetTextColor(RGB(0, 0, 0));
                dc->SetBkMode(TRANSPARENT);
                CRect tr = col;
                tr.left += 4;
                dc->DrawText(text, &tr, fmt);
            }
        }
        dc->RestoreDC(saved);
    }
}

// ---- strategy and picking -------------------------------------------------------------------

int CLegGrid::IsIndexOptionProduct() const {
    // Without a target the product counts as the index option; with one, its id has to equal
    // kIndexTarget.
    if (!m_pTargetKey) return 1;
    CString id;
    m_pTargetKey->GetID(id, 0);
    return id == kIndexTarget ? 1 : 0;
}

void CLegGrid::SetTargetKey(CStockKey* pKey) {
    // The key is borrowed and remembered, so that strategies created later get it too; the current
    // one is told at once.
    m_pTargetKey = pKey;
    if (m_pStrategy) m_pStrategy->SetTargetKey(pKey);
}

BOOL CLegGrid::IsCustom() const { return m_pStrategy && m_pStrategy->IsKindOf(RUNTIME_CLASS(CStrategyCustom)); }

void CLegGrid::DeleteStrategy() {
    delete m_pStrategy;
    // Set to null so that a second call, such as the one from the destructor, deletes nothing
    // twice.
    m_pStrategy = nullptr;
}

void CLegGrid::SetCaption(const CString& text) {
    if (CWnd* caption = m_pOwner ? m_pOwner->GetDlgItem(IDC_LEGGRID_CAPTION) : nullptr) caption->SetWindowText(text);
}

void CLegGrid::EnableDone(BOOL bEnable) {
    if (m_pDone && ::IsWindow(m_pDone->m_hWnd)) m_pDone->EnableWindow(bEnable);
}

void CLegGrid::ClearPictureIcon() {
    if (!m_pType) return;
    // Only the icon put there by IdentifyCustom is taken away; the one ChooseStrategy sets with
    // SetIcon is not touched.
    m_pType->SetOwnIcon(nullptr);
    if (::IsWindow(m_pType->m_hWnd)) m_pType->Invalidate();
}

void CLegGrid::ChooseStrategy(CXTPTaskPanelItem* pItem) {
    if (!pItem) return;
    const UINT id = pItem->GetID();
    CString caption;
    // The custom strategy shows its caption alone; the others show the group's caption, a space
    // and their own.
    if (id == IDS_STRATEGY_CUSTOM) {
        caption.Format("%s", pItem->GetCaption().GetString());
    } else {
        const CString group = pItem->GetItemGroup() ? pItem->GetItemGroup()->GetCaption() : CString();
        caption.Format("%s %s", group.GetString(), pItem->GetCaption().GetString());
    }
    SetCaption(caption);
    DeleteStrategy();
    void* cls = nullptr;
    // The id is widened to a pointer to serve as the key, so whoever fills the map must cast in
    // the same way. For an id without a class m_pStrategy stays null, and legs can then be picked
    // without rules or analysis.
    if (m_pClassMap && m_pClassMap->Lookup(reinterpret_cast<void*>(static_cast<INT_PTR>(id)), cls) && cls) {
        // The cast is unchecked: classes in the map must derive from CStrategyObj.
        m_pStrategy = static_cast<CStrategyObj*>(static_cast<CRuntimeClass*>(cls)->CreateObject());
        if (m_pStrategy) {
            // The target has to be set before ResetLegs below, which asks the new strategy for its
            // initial legs.
            m_pStrategy->SetTargetKey(m_pTargetKey);
            m_pStrategy->m_nStrategyID = static_cast<int32_t>(id);
        }
    }
    // Legs chosen under the previous strategy do not carry over: the cells return to a starting
    // state, the values are reset and the done button is disabled.
    ResetLegs();
    m_nHotCell = -1;
    if (m_pType && ::IsWindow(m_pType->m_hWnd)) {
        CXTPImageManagerIcon* icon = pItem->GetImage(96);
        m_pType->SetIcon(icon ? icon->GetIcon() : nullptr);
    }
    // One strategy is selected across all groups.
    if (m_pPanel) {
        for (int g = 0; g < m_pPanel->GetGroupCount(); ++g) {
            CXTPTaskPanelGroup* group = m_pPanel->GetAt(g);
            // Each group keeps a selection of its own, so the other groups have to be cleared one
            // by one.
            if (group != pItem->GetItemGroup()) group->ClearSelection();
        }
    }
}

// Sets the cells to the strategy's starting state without the rest of ResetLegs: icon, analysis
// values and done button stay as they are. Without a strategy it does nothing.
void CLegGrid::ApplyInitialLegs() {
    if (!m_pStrategy) return;
    m_pStrategy->GetInitialLegs(&m_arrCells);
    m_pStrategy->SetTargetKey(m_pTargetKey);
}

void CLegGrid::ResetLegs() {
    if (!m_pStrategy) {
        for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) {
            OptionLegItem* cell = CellAt(m_arrCells, i);
            // Without a strategy the changes are known here, so only cells that really change are
            // repainted. A strategy may change any of them, and the other branch repaints the
            // whole body.
            if (cell->nState == 0) continue;
            cell->nState = 0;
            InvalidateCell(static_cast<int>(i), FALSE);
        }
    } else {
        m_pStrategy->GetInitialLegs(&m_arrCells);
        InvalidateBody(TRUE);
    }
    ClearPictureIcon();
    SetAnalysisValues(m_pList);
    // No finished pair remains after a reset, so there is nothing to accept.
    EnableDone(FALSE);
}

// The legs come in array order, not in the order of the clicks, which is why m_nLastPick is kept
// besides. The pointers still belong to the grid.
void CLegGrid::GetSelectedLegs(CPtrArray& out) const {
    out.RemoveAll();
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i)
        if (CellAt(m_arrCells, i)->nState == 1) out.Add(m_arrCells.GetAt(i));
}

void CLegGrid::IdentifyCustom(OptionLegItem* pOther, OptionLegItem* pSecond, BOOL bShow, BOOL bCaption) {
    // Acts only for the custom strategy, which holds an inner strategy object for whatever the two
    // legs turn out to be.
    auto* custom = dynamic_cast<CStrategyCustom*>(m_pStrategy);
    if (!custom) return;
    // The order of the legs matters to the callers: the earlier leg goes first and the one picked
    // last second.
    const int id = CSymbolDlgOptionM::IdentifyStrategy(pOther, pSecond);
    // An inner strategy of the same id is kept, so quote notices do not create a new object each
    // time. For an id without a class it stays null and the lookup is tried again on the next
    // call.
    if (!custom->m_pStrategy || custom->m_pStrategy->m_nStrategyID != id) {
        delete custom->m_pStrategy;
        custom->m_pStrategy = nullptr;
        void* cls = nullptr;
        if (m_pClassMap && m_pClassMap->Lookup(reinterpret_cast<void*>(static_cast<INT_PTR>(id)), cls) && cls) {
            custom->m_pStrategy = static_cast<CStrategyObj*>(static_cast<CRuntimeClass*>(cls)->CreateObject());
            if (custom->m_pStrategy) custom->m_pStrategy->m_nStrategyID = id;
        }
    }
    // Done for a kept object as well, since the target may have changed since it was made.
    if (custom->m_pStrategy) custom->m_pStrategy->SetTargetKey(m_pTargetKey);
    // Quote notices stop here: they need the right inner strategy for the analysis, but not a
    // redrawn icon or caption.
    if (!bShow) return;
    CString caption;
    CXTPImageManagerIcon* icon = LegGridStrategyItemInfo(m_pPanel, custom->m_pStrategy, &caption);
    if (m_pType) {
        m_pType->SetOwnIcon(icon ? icon->GetIcon() : nullptr);
        if (::IsWindow(m_pType->m_hWnd)) m_pType->Invalidate();
    }
    if (bCaption) {
        CString text;
        // The recognised name is followed by the custom strategy's in brackets. If nothing was
        // recognised the caption is empty and only the bracketed part shows.
        text.Format("%s(%s)", caption.GetString(), LoadResString(IDS_STRATEGY_CUSTOM).GetString());
        SetCaption(text);
    }
}

void CLegGrid::RunAnalysis(OptionLegItem* a, OptionLegItem* b, int bRefresh) {
    if (!m_pStrategy) return;
    CStringArray texts;
    // If the strategy has no text for the pair, the list keeps its present values. bRefresh is 0
    // after a click and 1 after a quote notice.
    if (m_pStrategy->GetAnalysisText(a, b, &texts, bRefresh)) FillAnalysisValues(m_pList, texts);
}

void CLegGrid::OnLButtonDown(POINT pt) {
    const int hit = HitTest(pt);
    if (hit < 0) return;
    OptionLegItem* clicked = CellAt(m_arrCells, hit);
    if (clicked->nState == 2) return;
    // The clicked cell is switched first and the chosen legs are counted afterwards, so the cases
    // below speak of the number after the click.
    clicked->nState = clicked->nState == 1 ? 0 : 1;
    CPtrArray sel;
    GetSelectedLegs(sel);
    auto S = [&](INT_PTR i) { return static_cast<OptionLegItem*>(sel.GetAt(i)); };
    switch (sel.GetSize()) {
        case 0:
        case 1:
            // With fewer than two legs there is no last pick that a further click could replace.
            m_nLastPick = -1;
            if (m_pStrategy) {
                if (IsCustom()) SetCaption(LoadResString(IDS_STRATEGY_CUSTOM));
                // The keys held for the former pair are given up before the strategy filters the
                // cells for a new one.
                m_pStrategy->ReleaseLegKeys();
                if (sel.GetSize() == 1) {
                    m_pStrategy->FilterAfterFirstPick(S(0), &m_arrCells);
                    InvalidateBody(TRUE);
                }
            }
            if (sel.GetSize() == 0) {
                // Taking back the last leg also undoes the filter of the first pick, since
                // ResetLegs restores the starting states.
                ResetLegs();
            } else {
                ClearPictureIcon();
                SetAnalysisValues(m_pList);
                EnableDone(FALSE);
            }
            break;
        case 2:
            // Remembered because a third click replaces this leg, and TakeLegs returns it as the
            // second one.
            m_nLastPick = hit;
            if (IsCustom()) {
                OptionLegItem* other = S(0) == clicked ? S(1) : S(0);
                IdentifyCustom(other, clicked, TRUE, TRUE);
                for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) {
                    OptionLegItem* cell = CellAt(m_arrCells, i);
                    // Under the custom strategy a pair is final: the other cells are disabled, and
                    // a further leg needs one of the two to be released first.
                    if (cell != S(0) && cell != S(1)) cell->nState = 2;
                }
                InvalidateBody(TRUE);
            }
            RunAnalysis(S(0), S(1), 0);
            EnableDone(TRUE);
            break;
        case 3: {
            // A third leg takes the place of the one picked last. With A chosen first and B
            // second, a click on C drops B and leaves A and C.
            OptionLegItem* dropped = m_nLastPick >= 0 ? CellAt(m_arrCells, m_nLastPick) : nullptr;
            if (dropped) {
                dropped->nState = 0;
                InvalidateCell(m_nLastPick, TRUE);
            }
            // Collected again because sel still holds three legs, the dropped one among them.
            GetSelectedLegs(sel);
            if (m_pStrategy && sel.GetSize() == 2) {
                if (IsCustom()) {
                    OptionLegItem* other = S(0) == clicked ? S(1) : S(0);
                    IdentifyCustom(other, clicked, TRUE, FALSE);
                }
                RunAnalysis(S(0), S(1), 0);
            }
            // Changed only after the old value has served to find the dropped leg; the next click
            // then replaces this one.
            m_nLastPick = hit;
            EnableDone(TRUE);
            break;
        }
        default:
            break;
    }
    // Also repaints the clicked cell, which matters when the case above did not invalidate the
    // body.
    SetHotCell(hit);
}

LRESULT CLegGrid::OnQuoteNotify(WPARAM wParam, LPARAM lParam) {
    if ((wParam != 4 && wParam != 5 && wParam != 6) || !lParam || !m_pStrategy) return 1;
    CPtrArray sel;
    GetSelectedLegs(sel);
    // The analysis needs a pair; with fewer or more legs the notice changes nothing.
    if (sel.GetSize() != 2) return 1;
    // The notice starts with the symbol id, in at most 20 bytes.
    const char* body = reinterpret_cast<const char*>(lParam);
    // One byte more than is copied, and zeroed, so an id that fills all 20 bytes is still
    // terminated.
    char id[21] = {};
    std::memcpy(id, body, strnlen(body, 20));
    // Notices of symbols the strategy does not use end here, before any analysis is run.
    if (!m_pStrategy->OwnsKeyID(id)) return 1;
    auto* a = static_cast<OptionLegItem*>(sel.GetAt(0));
    auto* b = static_cast<OptionLegItem*>(sel.GetAt(1));
    if (IsCustom()) {
        // The last pick is passed second, as in OnLButtonDown, so that a quote leads to the same
        // strategy as the click did. Without a last pick the later leg in the array takes its
        // place.
        OptionLegItem* second = m_nLastPick >= 0 ? CellAt(m_arrCells, m_nLastPick) : b;
        IdentifyCustom(second == a ? b : a, second, FALSE, FALSE);
    }
    RunAnalysis(a, b, 1);
    return 1;
}

int CLegGrid::TakeLegs(OptionLegItem*& pLeg1, OptionLegItem*& pLeg2, CString& strText, NX_BS& side) {
    CPtrArray sel;
    GetSelectedLegs(sel);
    // Needs exactly two legs and a known last pick; otherwise the result is 0 and the caller's
    // variables are not written.
    if (sel.GetSize() != 2 || m_nLastPick < 0 || m_nLastPick >= m_arrCells.GetSize()) return 0;
    OptionLegItem* leg2 = CellAt(m_arrCells, m_nLastPick);
    OptionLegItem* leg1 = static_cast<OptionLegItem*>(sel.GetAt(0)) == leg2 ? static_cast<OptionLegItem*>(sel.GetAt(1))
                                                                           : static_cast<OptionLegItem*>(sel.GetAt(0));
    side = NX_BS_NONE;
    strText.Empty();
    if (m_pStrategy) {
        // The strategy gets the addresses of both pointers and may exchange the legs, so the
        // description and side are asked for afterwards, with the order it settled on. Without a
        // strategy the text is empty and the side NX_BS_NONE.
        m_pStrategy->GetOrderLegs(&leg1, &leg2);
        strText = m_pStrategy->GetDescription(leg1, leg2, &side);
    }
    // The legs are lent, not given: they belong to the grid and end with ClearGrid.
    pLeg1 = leg1;
    pLeg2 = leg2;
    return 1;
}

CXTPImageManagerIcon* LegGridStrategyItemInfo(CXTPTaskPanel* pPanel, CStrategyObj* pStrategy, CString* pCaption) {
    // Emptied first, so a caller that gets null also gets an empty caption and not an old one.
    if (pCaption) pCaption->Empty();
    if (!pPanel || !pStrategy) return nullptr;
    CXTPTaskPanelGroupItem* item = pPanel->FindItem(static_cast<UINT>(pStrategy->m_nStrategyID));
    if (!item) return nullptr;
    if (pCaption) *pCaption = item->GetCaption();
    return item->GetImage(96);
}
