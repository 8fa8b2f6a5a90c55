/*
 * Turns one option product into a clickable chain: strike rows down the centre, calls to the left
 * and puts to the right, one column per expiry month. LoadGroupItem builds the cells, strikes and
 * month columns, LayoutCells gives the cells unscrolled rectangles from m_geo, and ResetScroll and
 * CentreRow choose the first row. Painting, hit testing and tool tips share ScrolledRect, which
 * shifts those rectangles by m_nFirstRow, so a scroll moves no cell data but does need the tips
 * rebuilt. A click runs through HitTest to PickCell, which stores the selection before
 * PostPickDone.
 */
#include "symbols/SymbolDlgOption.h"

#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "win/DC.h"
#include "win/MessageMap.h"
#include "xtp/XtpManagers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {
constexpr UINT kTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// Stops at n characters when the array holds no terminator, so a completely filled symbol field is
// not read past its end.
CString BoundedText(const char* s, size_t n) { return CString(s, static_cast<int>(strnlen(s, n))); }
}  // namespace

IMPLEMENT_DYNCREATE(CSymbolDlgOption, CDlgSearchBar)

BEGIN_MESSAGE_MAP(CSymbolDlgOption, CDlgSearchBar)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_SCROLL_UP, OnScrollUp)
    ON_BN_CLICKED(IDC_SCROLL_DOWN, OnScrollDown)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CSymbolDlgOption::CSymbolDlgOption(CWnd* pParent) : CDlgSearchBar(IDD, pParent) { m_nTemplateID = IDD; }

// Covers a page whose window never got WM_DESTROY. After OnDestroy both containers are already
// empty, so nothing is deleted twice.
CSymbolDlgOption::~CSymbolDlgOption()
{
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) delete static_cast<OptionLegItem*>(m_arrCells[i]);
    for (POSITION p = m_lstMonth.GetHeadPosition(); p;) delete static_cast<MonthColumnItem*>(m_lstMonth.GetNext(p));
}

// Both header rows and the strike rows share one height h. For a 700 by 320 client and a 100 by 16
// text, h is 20, the centre column runs from 300 to 400, the grid starts at 40, columns are (700 -
// 100) / 12 = 50 wide and 280 / 20 = 14 rows fit.
CSymbolDlgOption::Geometry CSymbolDlgOption::CalcGeometry(const CRect& client, CSize text)
{
    Geometry g;
    const int w = text.cx, h = text.cy + 4;
    const int left = (client.Width() - w) / 2;
    g.header = CRect(left, client.top, left + w, client.top + h);
    g.grid = client;
    // Counted from 0, not from client.top, so the client rectangle has to start at 0, as one from
    // GetClientRect does.
    g.grid.top = 2 * h;
    // MONTH_COLUMNS counts calls and puts together, so the width leaves room for six months on
    // each side.
    g.colWidth = static_cast<int16_t>((client.Width() - w) / MONTH_COLUMNS);
    g.rowHeight = static_cast<int16_t>(h);
    g.visibleRows = static_cast<int16_t>(h > 0 ? g.grid.Height() / h : 0);
    return g;
}

// With 40 strikes, 14 visible rows and the nearest strike in row 20, the first row is 20 - 7 = 13.
// A nearest row of 3 would give -4 and is raised to 0. A chain that fits completely starts at row
// 0.
int CSymbolDlgOption::CentreRow(int nNearest, int nVisibleRows, int nStrikes)
{
    if (nStrikes <= nVisibleRows) return 0;
    return std::max(0, nNearest - nVisibleRows / 2);
}

void CSymbolDlgOption::DoDataExchange(CDataExchange* pDX)
{
    CDlgSearchBar::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCROLL_UP, m_btnUp);
    DDX_Control(pDX, IDC_SCROLL_DOWN, m_btnDown);
}

BOOL CSymbolDlgOption::OnInitDialog()
{
    CDlgSearchBar::OnInitDialog();
    if (m_tips.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
        m_tips.SendMessage(TTM_ACTIVATE, TRUE);
        m_tips.SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, 0);
    }
    SetUpGeometry();
    // FALSE tells Windows not to set the focus to the page's default control.
    return FALSE;
}

// Measures the sample text in the page's own font, because column and row sizes follow from it.
// Callers that already have cells must run LayoutCells and RebuildToolTips afterwards, as OnSize
// does, since both work from m_geo.
void CSymbolDlgOption::SetUpGeometry()
{
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    CFont* old = dc.SelectObject(GetFont());
    const CSize text = dc.GetTextExtent(CString("國國國國"));
    dc.SelectObject(old);
    m_geo = CalcGeometry(client, text);

    // The two buttons share the centre header cell. For a cell from 300 to 400, w is 101 / 2 - 1 =
    // 49, so up takes 301 to 350 and down 350 to 399.
    const int w = (m_geo.header.Width() + 1) / 2 - 1;
    const int h = m_geo.header.Height();
    int i = 0;
    for (CXTButton* b : {&m_btnUp, &m_btnDown}) {
        if (!b->GetSafeHwnd()) continue;
        b->SetXButtonStyle(4);
        const int left = i == 0 ? m_geo.header.left + 1 : m_geo.header.right - 1 - w;
        b->MoveWindow(left, m_geo.header.top, w, h);
        ++i;
    }
}

// The chain follows the page's size (the search dialog places the page after
// creating it), so the geometry is taken again whenever the page is sized.
void CSymbolDlgOption::OnSize(UINT nType, int cx, int cy)
{
    CDlgSearchBar::OnSize(nType, cx, cy);
    // A size message can arrive before the buttons are attached to their windows; there is nothing
    // to lay out until then.
    if (!m_btnUp.GetSafeHwnd()) return;
    SetUpGeometry();
    LayoutCells();
    RebuildToolTips();
    Invalidate(FALSE);
}

BOOL CSymbolDlgOption::PreTranslateMessage(MSG* pMsg)
{
    // The tips are registered as rectangles of this window, so the control learns of mouse
    // movement over them from the messages relayed here.
    if (m_tips.GetSafeHwnd()) m_tips.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
    return CDlgSearchBar::PreTranslateMessage(pMsg);
}

BOOL CSymbolDlgOption::DestroyWindow() { return CDlgSearchBar::DestroyWindow(); }

void CSymbolDlgOption::OnDestroy()
{
    CDlgSearchBar::OnDestroy();
    ClearGrid();
}

LRESULT CSymbolDlgOption::OnNcHitTest(CPoint point)
{
    // Changes only the stacking order: the flags keep the tip window's place and size and leave
    // the activation alone.
    if (m_tips.GetSafeHwnd()) m_tips.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return CDlgSearchBar::OnNcHitTest(point);
}

// Null for an index out of range, which lets callers pass on the -1 that HitTest and m_nHot use
// for no cell.
OptionLegItem* CSymbolDlgOption::GetCell(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrCells.GetSize()) return nullptr;
    return static_cast<OptionLegItem*>(m_arrCells[nIndex]);
}

// Leaves the page as if no product was loaded. The cells and month items are owned and must be
// deleted before their pointers are dropped; the window checks allow a call when no window exists.
void CSymbolDlgOption::ClearGrid()
{
    m_nHot = -1;
    m_nFirstRow = 0;
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) delete static_cast<OptionLegItem*>(m_arrCells[i]);
    m_arrCells.RemoveAll();
    for (POSITION p = m_lstMonth.GetHeadPosition(); p;) delete static_cast<MonthColumnItem*>(m_lstMonth.GetNext(p));
    m_lstMonth.RemoveAll();
    m_lstStrike.RemoveAll();
    m_tools.clear();
    if (m_tips.GetSafeHwnd()) m_tips.DelAllTools();
    if (m_hWnd) Invalidate(TRUE);
}

void CSymbolDlgOption::AddMonthColumn(int nYear, int nMonth)
{
    // Year and month in one number that sorts by date: 202412 comes before 202501.
    const int key = nYear * 100 + nMonth;
    POSITION before = nullptr;
    for (POSITION p = m_lstMonth.GetHeadPosition(); p;) {
        // GetNext moves p on, so the position of the current item is kept for the insertion.
        POSITION at = p;
        auto* item = static_cast<MonthColumnItem*>(m_lstMonth.GetNext(p));
        const int k = item->nYear * 100 + item->nMonth;
        if (k == key) return;
        if (k > key) {
            before = at;
            break;
        }
    }
    auto make = [&](int side) {
        auto* item = new MonthColumnItem{};
        item->nSide = side;
        item->nYear = static_cast<int16_t>(nYear);
        item->nMonth = static_cast<int16_t>(nMonth);
        return item;
    };
    // The call and put of a month go in as a pair. LayoutCells relies on finding each call ahead
    // of its put, because only the call advances its month count.
    MonthColumnItem* call = make(1);
    MonthColumnItem* put = make(0);
    InsertMonthColumns(m_lstMonth, before, call, put);
}

// Compares the strike as text, so an option finds its row only when its strike string is identical
// to the listed one.
int CSymbolDlgOption::FindStrikeRow(const CString& strStrike) const
{
    int row = 0;
    for (POSITION p = m_lstStrike.GetHeadPosition(); p; ++row)
        if (m_lstStrike.GetNext(p) == strStrike) return row;
    return -1;
}

MonthColumnItem* CSymbolDlgOption::FindMonthColumn(int nYear, int nMonth, int nSide) const
{
    for (POSITION p = m_lstMonth.GetHeadPosition(); p;) {
        auto* item = static_cast<MonthColumnItem*>(m_lstMonth.GetNext(p));
        if (item->nYear == nYear && item->nMonth == nMonth && item->nSide == nSide) return item;
    }
    return nullptr;
}

// Needs the full strike and month lists, since an earlier month pushes the others outwards. The
// rectangles are for scroll position 0; ScrolledRect applies the scrolling.
void CSymbolDlgOption::LayoutCells()
{
    CRect base(m_geo.header);
    base.OffsetRect(0, m_geo.header.Height());
    const int w = m_geo.colWidth;
    int k = 0;
    for (POSITION p = m_lstMonth.GetHeadPosition(); p;) {
        auto* item = static_cast<MonthColumnItem*>(m_lstMonth.GetNext(p));
        if (item->nSide == 1) {
            ++k;
            // With the centre column from 300 to 400 and w at 50, the first call month gets 250 to
            // 300 and the second 200 to 250. The puts mirror this with 400 to 450 and 450 to 500.
            item->rcHeader = CRect(base.left - k * w, base.top, base.left - k * w + w, base.bottom);
        } else {
            const int left = base.right + (k - 1) * w;
            item->rcHeader = CRect(left, base.top, left + w, base.bottom);
        }
    }
    for (int i = 0; i < GetCellCount(); ++i) {
        OptionLegItem* c = GetCell(i);
        // A cell that finds no symbol, row or column keeps this empty rectangle, which painting,
        // hit testing and tool tips take as not shown.
        c->rcCell = CRect(0, 0, 0, 0);
        if (!c->pSymbol) continue;
        const int row = FindStrikeRow(c->pSymbol->m_strStrike);
        MonthColumnItem* col = FindMonthColumn(c->pSymbol->m_nYear, c->pSymbol->m_nMonth, c->pSymbol->m_bCall ? 1 : 0);
        if (row < 0 || !col) continue;
                CRect r(col->rcHeader);
        // The month row is the second header row, so strike row 0 lies one row height below it, at
        // the top of the grid.
        r.OffsetRect(0, m_geo.rowHeight * (row + 1));
        c->rcCell = r;
    }
}

void CSymbolDlgOption::ResetScroll()
{
    m_nFirstRow = 0;
    m_nHot = -1;
    // The buttons work only when the strikes do not all fit in the visible rows.
    const BOOL scroll = m_lstStrike.GetCount() > m_geo.visibleRows;
    if (m_btnUp.GetSafeHwnd()) m_btnUp.EnableWindow(scroll);
    if (m_btnDown.GetSafeHwnd()) m_btnDown.EnableWindow(scroll);
}

int CSymbolDlgOption::ScrollUp()
{
    if (m_nFirstRow <= 0) {
        m_nFirstRow = 0;
        return 0;
    }
    --m_nFirstRow;
    if (m_hWnd) Invalidate(FALSE);
    RebuildToolTips();
    return 1;
}

// Stops when the last strike is the top row, not when it reaches the bottom: 40 strikes allow
// first rows 0 to 39. With no strikes the row stays 0.
int CSymbolDlgOption::ScrollDown()
{
    const int strikes = static_cast<int>(m_lstStrike.GetCount());
    if (m_nFirstRow + 1 >= strikes) {
        m_nFirstRow = static_cast<int16_t>(std::max(0, strikes - 1));
        return 0;
    }
    ++m_nFirstRow;
    if (m_hWnd) Invalidate(FALSE);
    RebuildToolTips();
    return 1;
}

void CSymbolDlgOption::OnScrollUp() { ScrollUp(); }
void CSymbolDlgOption::OnScrollDown() { ScrollDown(); }

CRect CSymbolDlgOption::ScrolledRect(int nIndex) const
{
    const OptionLegItem* c = GetCell(nIndex);
    if (!c) return CRect();
    CRect r(c->rcCell);
    if (r.IsRectEmpty()) return r;
    r.OffsetRect(0, -m_nFirstRow * m_geo.rowHeight);
    return r;
}

int CSymbolDlgOption::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCellCount(); ++i) {
        const CRect r = ScrolledRect(i);
        CRect overlap;
        // The overlap test drops cells scrolled up behind the header rows, whose rectangles still
        // exist there and could hold the point.
        if (r.PtInRect(point) && overlap.IntersectRect(&r, &m_geo.grid)) return i;
    }
    return -1;
}

// Has to run after each change of layout or scroll position, because the tip control keeps fixed
// rectangles. A cell cut off by the grid's edge gets no tip, although HitTest still accepts it.
void CSymbolDlgOption::RebuildToolTips()
{
    m_tools.clear();
    UINT id = 1;
    for (int i = 0; i < GetCellCount(); ++i) {
        const CRect r = ScrolledRect(i);
        if (r.IsRectEmpty()) continue;
        if (r.left < m_geo.grid.left || r.right > m_geo.grid.right || r.top < m_geo.grid.top ||
            r.bottom > m_geo.grid.bottom)
            continue;
        // pSymbol needs no check here: LayoutCells gives a non-empty rectangle only to cells with
        // a symbol.
        const OptionLegItem* c = GetCell(i);
        m_tools.push_back(Tool{id++, r, BoundedText(c->pSymbol->szText3, sizeof c->pSymbol->szText3)});
    }
    if (!m_tips.GetSafeHwnd()) return;
    m_tips.DelAllTools();
    for (const Tool& t : m_tools) m_tips.AddTool(this, t.text, &t.rect, t.nID);

}

// Clears the old chain first, so a return of 0 leaves an empty page. On success the order matters:
// cells and months, then layout, then scroll position, then the tips that depend on it.
int CSymbolDlgOption::LoadGroupItem(DlgGroupInfo* pGroup, int nItem, const CString& strCaption)
{
    (void)strCaption;
    ClearGrid();
    CStockMgr2* mgr = StockMgr();
    if (!pGroup || !mgr || !mgr->GetZARazeveListMgr() || !pGroup->pNodes) return 0;
    if (nItem < 0 || nItem >= pGroup->pNodes->GetSize()) return 0;
    auto* node = static_cast<CPrivateNode*>(pGroup->pNodes->GetAt(nItem));
    if (!node) return 0;
    CStrikeMonth* product = CStockMgr2::arrOption.Lookup(node->m_strIDs);
    if (!product) return 0;

    // Stays 0 for a product without a spot ID, and the strike closest to zero then counts as the
    // nearest.
    m_dSpot = 0.0;
    const CString& target = product->m_strSpotID;
    if (!target.IsEmpty()) {
        mgr->AddPoolStockKey(target, 0);
        CStockKey* key = mgr->GetPoolStockKey(target);
        if (key) {
            key->UpdateDBData(2, "");
            key->UpdateQuote();
        }
        m_dSpot = CStockMgr2::GetPriceNow(key, nullptr, target, 0);
        // The key is taken from the pool only for this one price, so it is released after
        // GetPriceNow has used it.
        if (key) mgr->DelPoolStockKey(key);
    }

    double nearest = DBL_MAX;
    m_nNearest = 0;
    int row = 0;
    for (POSITION p = product->m_lstStrike.GetHeadPosition(); p;) {
        COptSymbolList* strike = product->m_lstStrike.GetNext(p);
        CSymbolInfoFutOpt* first = strike ? strike->First() : nullptr;
        if (!first) continue;
        m_lstStrike.AddTail(first->m_strStrike);
        const double distance = std::fabs(CStockMgr2::Str2Dbl(first->m_strStrike) - m_dSpot);
        // Strictly smaller, so of two equally distant strikes the first is kept. With a spot of
        // 17020 and strikes 16900, 17000 and 17100 the distances are 120, 20 and 80, which makes
        // row 1 the nearest.
        if (distance < nearest) {
            nearest = distance;
            m_nNearest = row;
        }
        for (POSITION q = strike->GetHeadPosition(); q;) {
            CSymbolInfoFutOpt* option = strike->GetNext(q);
            if (!option) continue;
            auto* cell = new OptionLegItem();
            cell->pSymbol = option;
            AddMonthColumn(option->m_nYear, option->m_nMonth);
            m_arrCells.Add(cell);
        }
        // Skipped strikes do not reach this line, which keeps row equal to the index in
        // m_lstStrike.
        ++row;
    }
    LayoutCells();
    // Must come before the centring below, as it sets the first row back to 0.
    ResetScroll();
    if (m_lstStrike.GetCount() > m_geo.visibleRows) {
        m_nFirstRow = static_cast<int16_t>(CentreRow(m_nNearest, m_geo.visibleRows, row));
        if (m_hWnd) Invalidate(FALSE);
    }
    RebuildToolTips();
    return 1;
}

// Fills the selection fields before PostPickDone, so they are in place when the pick is reported.
// A click beside the cells arrives as -1 and changes nothing.
int CSymbolDlgOption::PickCell(int nIndex)
{
    OptionLegItem* c = GetCell(nIndex);
    if (!c || !c->pSymbol) return 0;
    m_nHot = nIndex;
    m_strSelID = BoundedText(c->pSymbol->szSymbolID, sizeof c->pSymbol->szSymbolID);
    m_strSelName = BoundedText(c->pSymbol->szText3, sizeof c->pSymbol->szText3);
    m_pLeg1 = c->pSymbol;
    PostPickDone();
    return 1;
}

void CSymbolDlgOption::OnMouseMove(UINT nFlags, CPoint point)
{
    const int hit = HitTest(point);
    if (hit != m_nHot) {
        // Taken before m_nHot changes, so that the cell losing the highlight is repainted too. An
        // index of -1 gives an empty rectangle, which is not invalidated.
        const CRect oldRect = ScrolledRect(m_nHot), newRect = ScrolledRect(hit);
        m_nHot = hit;
        if (m_hWnd) {
            if (!oldRect.IsRectEmpty()) InvalidateRect(&oldRect, FALSE);
            if (!newRect.IsRectEmpty()) InvalidateRect(&newRect, FALSE);
        }
    }
    CDlgSearchBar::OnMouseMove(nFlags, point);
}

void CSymbolDlgOption::OnLButtonDown(UINT nFlags, CPoint point)
{
    PickCell(HitTest(point));
    CDlgSearchBar::OnLButtonDown(nFlags, point);
}

void CSymbolDlgOption::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemDC dc(paint, client);
    dc.FillSolidRect(&client, XTPColorManager()->GetColor(15));
    if (m_geo.grid.IsRectEmpty()) return;
    CXTPPaintManager* pm = XTPPaintManager();
    CFont* old = dc.SelectObject(pm->GetRegularFont());
    dc.SetBkMode(TRANSPARENT);

    // The body first, so that the header rows cover cells scrolled above it.
    for (int i = 0; i < GetCellCount(); ++i) {
        CRect r = ScrolledRect(i);
        if (r.IsRectEmpty()) continue;
        const OptionLegItem* c = GetCell(i);
        const bool call = c->pSymbol && c->pSymbol->m_bCall;
        if (i == m_nHot) dc.FillSolidRect(&r, pm->GetXtremeColor(COLOR_HIGHLIGHT));
        // The coloured box is smaller than the cell, so the highlight of the hot cell remains
        // visible as a border, 6 pixels at the sides and 3 above and below.
        r.DeflateRect(6, 3);
        dc.FillSolidRect(&r, call ? GetColor(2) : GetColor(3));
        CBrush frame(call ? GetColor(0) : GetColor(1));
        dc.FrameRect(&r, &frame);
    }
    dc.SetTextColor(GetColor(19));
    dc.SelectObject(pm->GetRegularBoldFont());
    int row = 0;
    for (POSITION p = m_lstStrike.GetHeadPosition(); p; ++row) {
        const CString& strike = m_lstStrike.GetNext(p);
        // Uses the same scroll offset as ScrolledRect, which keeps the strike labels level with
        // their cells.
        const int top = m_geo.grid.top + (row - m_nFirstRow) * m_geo.rowHeight;
        CRect r(m_geo.header.left, top, m_geo.header.right, top + m_geo.rowHeight);
        if (r.bottom <= m_geo.grid.top || r.top >= m_geo.grid.bottom) continue;
        dc.FillSolidRect(&r, GetColor(6));
        dc.DrawText(strike, &r, kTextFormat);
    }

    // The month row.
    CRect monthRow(m_geo.grid.left, m_geo.header.bottom, m_geo.grid.right, m_geo.header.bottom + m_geo.header.Height());
    dc.FillSolidRect(&monthRow, GetColor(6));
    CRect centre(m_geo.header);
    centre.OffsetRect(0, m_geo.header.Height());
    dc.DrawText(LoadResString(49190), &centre, kTextFormat);
    for (POSITION p = m_lstMonth.GetHeadPosition(); p;) {
        auto* item = static_cast<MonthColumnItem*>(m_lstMonth.GetNext(p));
        CString text;
        text.Format("%02d", item->nMonth);
        CRect r(item->rcHeader);
        dc.DrawText(text, &r, kTextFormat);
    }

    // The banners.
    CRect callBanner(m_geo.grid.left, m_geo.header.top, m_geo.header.left, m_geo.header.bottom);
    dc.FillSolidRect(&callBanner, GetColor(2));
    CBrush callFrame(GetColor(0));
    dc.FrameRect(&callBanner, &callFrame);
    dc.DrawText(LoadResString(49188), &callBanner, kTextFormat);
    CRect putBanner(m_geo.header.right, m_geo.header.top, m_geo.grid.right, m_geo.header.bottom);
    dc.FillSolidRect(&putBanner, GetColor(3));
    CBrush putFrame(GetColor(1));
    dc.FrameRect(&putBanner, &putFrame);
    dc.DrawText(LoadResString(49189), &putBanner, kTextFormat);
    // The earlier font goes back into the DC before the DC is destroyed, so no shared font of the
    // paint manager stays selected in it.
    dc.SelectObject(old);
}
