// The owner-drawn confirmation table of brokers 5 and 11.
#include "confirm/ConfirmWnd.h"

#include "confirm/ConfirmGrid.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "order/Order.h"
#include "win/CursorApi.h"
#include "win/MessageMap.h"
#include "xtp/XtpManagers.h"

#include <algorithm>
#include <stdexcept>

// Paints the orders as a table with a header and rows of equal height, each with a message strip
// under its cells. MeasureOrder must come before sizing and painting because it sets the header,
// row and message heights they use. A paint runs from OnPaint to DrawList, which builds text
// records for the rows in view, sizes the columns, and lets DrawHeader store the column rectangles
// that DrawRows steps down from. Drawing also collects the tip areas that the mouse handlers test.
// The object deletes itself with its window, so it must be created with new.
IMPLEMENT_DYNAMIC(CConfirmWnd, CWnd)

BEGIN_MESSAGE_MAP(CConfirmWnd, CWnd)
    ON_WM_VSCROLL()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

using namespace confirmcells;

namespace {
constexpr int kListHeight = -15;
constexpr int kSmallHeight = -12;
constexpr UINT kCellFormat = 0x8025;  // centred, one line, end ellipsis

// Each value is both the column's identity in the switches below and the string id of its caption,
// so changing one changes the header text.
enum : UINT {
    COL_NO = 50224,
    COL_ACCOUNT = 50225,
    COL_PRODUCT = 50226,
    COL_PRODUCT_HK = 50220,
    COL_DATE = 50227,
    COL_KIND = 50228,
    COL_QTY = 50229,
    COL_PRICE = 50230,
};

CString Str(UINT id) { return LoadResString(id); }

CFont* RegularFont()
{
    // The font comes from the paint manager, so a theme is set first when no manager exists yet.
    if (!CXTPPaintManager::s_pInstance) CXTPPaintManager::SetTheme(xtpThemeOffice2000);
    return XTPPaintManager()->GetRegularFont();
}

// The list font (or another height) selected for the life of the object.
class ListFont {
public:
    ListFont(CDC* dc, int height, int weight = 400) : m_dc(dc)
    {
        // m_old stays null when the font could not be made; the dc then keeps its font and the
        // destructor has nothing to restore.
        if (CreateListFont(dc, m_font, height, weight)) m_old = dc->SelectObject(&m_font);
    }
    ~ListFont()
    {
        // The old font goes back before m_font is destroyed, since GDI will not delete a font that
        // is still selected. Nested ListFonts therefore have to end in reverse order, which block
        // scope gives.
        if (m_old) m_dc->SelectObject(m_old);
    }
    // A copy would restore the old font a second time, so copying is ruled out.
    ListFont(const ListFont&) = delete;
    ListFont& operator=(const ListFont&) = delete;

private:
    CDC* m_dc;
    CFont m_font;
    CFont* m_old = nullptr;
};

// Measures with whatever font is selected, so the caller holds a ListFont around it; TextWidth
// selects its own by height.
int TextHeight(CDC* dc, const CString& text)
{
    return std::max<int>(0, dc->GetTextExtent(text).cy);
}

int TextWidth(CDC* dc, int height, const CString& text)
{
    ListFont f(dc, height);
    return std::max<int>(0, dc->GetTextExtent(text).cx);
}

bool IsFutOpt(NX_DEAL d) { return d == NX_DEAL_FUTURE || d == NX_DEAL_OPTION || d == NX_DEAL_OPTION_M || d == NX_DEAL_FUTURE_M; }
}  // namespace

CConfirmWnd::CConfirmWnd() = default;

CConfirmWnd::~CConfirmWnd() { DeleteRows(); }

// Frees only the row records; the orders they point to belong to the dialog.
void CConfirmWnd::DeleteRows()
{
    for (CGridData* d : m_rows) delete d;
    m_rows.clear();
}

// MFC calls this last, after the window is gone. No member may be touched once DestroyWindow has
// returned.
void CConfirmWnd::PostNcDestroy() { delete this; }

// The column count is ignored, as GetColumnIDs decides the columns. Old records are dropped first,
// and a negative count gives an empty table.
void CConfirmWnd::InitGrid(int, int count)
{
    DeleteRows();
    for (int i = 0; i < std::max(count, 0); ++i) m_rows.push_back(new CGridData);
    m_nRowCount = static_cast<int>(m_rows.size());
}

int CConfirmWnd::SetGridInfo(int row, LPCTSTR, void* data, int flag)
{
    // InitGrid must have made the row already; an index outside it throws rather than growing the
    // table.
    if (row < 0 || row >= static_cast<int>(m_rows.size())) throw std::invalid_argument("CConfirmWnd::SetGridInfo row");
    m_rows[static_cast<size_t>(row)]->nFlag = flag;
    // The cast from void* checks nothing, so the caller must pass a COrder* and no other pointer
    // type.
    m_rows[static_cast<size_t>(row)]->pOrder = static_cast<COrder*>(data);
    return 1;
}

const CConfirmWnd::CGridData* CConfirmWnd::GetRow(int i) const
{
    return (i >= 0 && i < static_cast<int>(m_rows.size())) ? m_rows[static_cast<size_t>(i)] : nullptr;
}

void CConfirmWnd::Term()
{
    DeleteRows();
    m_nRowCount = 0;
    // Has to stay the last statement: DestroyWindow leads to PostNcDestroy, which deletes this
    // object. Without a window the object lives on and its owner must delete it.
    if (m_hWnd) DestroyWindow();
}

// ---- records -----------------------------------------------------------------------

int CConfirmWnd::BuildGridInfo(int first, int last, const std::vector<COrder*>& orders, GridInfoList& out) const
{
    // An empty range answers 0 and leaves out as it was, so callers test the result before reading
    // the records.
    if (first > last) return 0;
    out.clear();
    out.resize(static_cast<size_t>(last - first + 1));
    for (int k = 0; k <= last - first; ++k) {
        int idx = first + k;
        if (idx < 0 || idx >= static_cast<int>(orders.size()))
            throw std::invalid_argument("CConfirmWnd::BuildGridInfo index");
        GridInfo& g = out[static_cast<size_t>(k)];
        // The order's place in the whole list, not in this batch: first = 3 and last = 5 give
        // records 3 to 5, painted as numbers 4 to 6.
        g.nIndex = idx;
        COrder* o = orders[static_cast<size_t>(idx)];
        // A null order keeps a blank record, so the row is still painted with its number and the
        // rows after it do not move up.
        if (!o) continue;
        const bool hk = o->eType == NX_DEAL_HK;
        const bool sub = (o->dwOFT & 0x200) != 0;
        const char side = CConfirmGrid::GetShowSide(o);
        g.strAccount = CConfirmGrid::GetAccountText(o);
        if (hk) g.strSide = o->eBS == NX_BS_BUY ? Str(48950) : o->eBS == NX_BS_SELL ? Str(48951) : CString();
        g.strProduct = CConfirmGrid::GetProductText(o);
        if (hk) {
            g.strProduct += " " + o->strMarketName;
            // Only 0 and 1 have a settlement word; other values add nothing to the product text.
            if (o->SettleCurrency == 0 || o->SettleCurrency == 1)
                g.strProduct += " " + Str(o->SettleCurrency == 0 ? 50036 : 50035);
        }
        g.strTiming = CConfirmGrid::GetTimingText(o);
        g.strDate = CConfirmGrid::GetDateText(o);
        CString W = CConfirmGrid::GetSideWord(o);
        if (IsFutOpt(o->eType)) {
            CString offset;
            switch (o->eOffset) {
            case 0: offset = Str(49026); break;
            case 1: offset = Str(49027); break;
            case 2: offset = Str(49196); break;
            case 3: offset = Str(49028); break;
            default: break;
            }
            CString cond = o->eCond == 'F' ? "FOK" : o->eCond == 'I' ? "IOC" : o->eCond == 'R' ? "ROD" : "";
            // Offset, side and condition in that order: eOffset 0, side B and condition 'R' give
            // text 49026, text 48950 and "ROD". An unlisted offset leaves its part empty, an
            // unlisted condition is left off.
            g.strTradeKind = offset + " " + W;
            if (!cond.IsEmpty()) g.strTradeKind += " " + cond;
        } else if ((o->eType == NX_DEAL_STOCK || o->eType == NX_DEAL_EMERGE) && !sub) {
            CString tt;
            switch (o->eTT) {
            case 0: tt = Str(48900); break;
            case 1: tt = Str(48912); break;
            case 2: tt = Str(48902); break;
            case 9: tt = Str(48909); break;
            case 11: tt = Str(48911); break;
            default: break;
            }
            g.strTradeKind = tt;
            if (o->eType == NX_DEAL_EMERGE) {
                // The broker's name comes first, then its code, then text 49025 when the order has
                // neither.
                CString broker = !o->strEmergeBrokerName.IsEmpty() ? o->strEmergeBrokerName
                                 : !o->strEmergeBroker.IsEmpty()   ? o->strEmergeBroker
                                                                   : Str(49025);
                g.strTradeKind += " " + Str(50219) + " " + broker;
            } else if (!(o->eTT == 1 || o->eTT == 11)) {
                // eTT 1 and 11 skip this, so only the trade type and the side word are shown for
                // them.
                g.strTradeKind += " " + o->FormatOTString(m_nCreditType, 0, 0);
            }
            g.strTradeKind += " " + W;
        }
        // Quantity, price and messages follow the current action and result mode. Records are
        // rebuilt at each paint, so after a mode change an Invalidate is enough.
        g.strQuantity = CConfirmGrid::GetQuantityText(o, m_nAction);
        g.strPrice = CConfirmGrid::GetPriceCellText(o, m_nAction);
        if (hk) g.strPrice += " " + CConfirmGrid::GetSettleCurrencyText(o);
        CConfirmGrid::BuildMessageLines(o, m_nAction, m_nResultMode, g.lines);
        // The colour follows the shown side, so a two-leg order is coloured by its second leg; an
        // order with neither B nor S gets colour 5.
        g.clrText = GetColor(side == 'B' ? 0 : side == 'S' ? 1 : 5);
    }
    return 1;
}

std::vector<UINT> CConfirmWnd::GetColumnIDs(bool overseas)
{
    // Overseas orders have no kind column, and their product column has its own id because it
    // stacks the side above the product. DrawRows needs the account and price columns in both sets
    // to place the message strip.
    if (overseas) return {COL_NO, COL_ACCOUNT, COL_PRODUCT_HK, COL_DATE, COL_QTY, COL_PRICE};
    return {COL_NO, COL_ACCOUNT, COL_PRODUCT, COL_DATE, COL_KIND, COL_QTY, COL_PRICE};
}

std::vector<int> CConfirmWnd::CalcColumnWidths(CDC* dc, const std::vector<UINT>& cols, const GridInfoList& rows) const
{
    std::vector<int> w(cols.size(), 0);
    for (size_t c = 0; c < cols.size(); ++c) {
        // The caption is the least width. Only the rows passed in count, so a paint sizes for the
        // rows in view while MeasureOrders sizes for all of them.
        w[c] = TextWidth(dc, kListHeight, Str(cols[c]));
        for (const GridInfo& g : rows) {
            int x = 0;
            switch (cols[c]) {
            case COL_NO: {
                CString n;
                n.Format("%d", g.nIndex + 1);
                x = TextWidth(dc, kListHeight, n);
                break;
            }
            case COL_ACCOUNT: x = TextWidth(dc, kListHeight, g.strAccount); break;
            case COL_PRODUCT:
            case COL_PRODUCT_HK: x = TextWidth(dc, kListHeight, g.strProduct); break;
            case COL_DATE:
                // This cell stacks the small date over the timing, so the wider of the two
                // decides.
                x = std::max(TextWidth(dc, kSmallHeight, g.strDate), TextWidth(dc, kListHeight, g.strTiming));
                break;
            case COL_KIND: x = TextWidth(dc, kListHeight, g.strTradeKind); break;
            case COL_QTY: x = TextWidth(dc, kListHeight, g.strQuantity); break;
            case COL_PRICE: x = TextWidth(dc, kListHeight, g.strPrice); break;
            default: break;
            }
            w[c] = std::max(w[c], x);
        }
    }
    return w;
}

int CConfirmWnd::MeasureOrder(COrder* order)
{
    // Needs the window for its dc, and SetAuthOption beforehand, since the action changes the
    // message lines being measured. The heights taken from this one order then hold for all rows.
    CClientDC dc(this);
    CFont* old = dc.SelectObject(RegularFont());
    std::vector<CMsgInfo> lines;
    CConfirmGrid::BuildMessageLines(order, m_nAction, m_nResultMode, lines);
    ConfirmCellRow row;
    AppendCell(row, lines, 0xFFFFFF, 0);
    int msg = 0;
    MeasureCellRow(&dc, row, msg);
    int sample, small;
    {
        ListFont f(&dc, kListHeight);
        // The message strip must also hold its label, text 49997, even when the lines are lower.
        msg = std::max(msg, TextHeight(&dc, Str(49997)));
        sample = TextHeight(&dc, "國");
    }
    {
        ListFont f(&dc, kSmallHeight);
        small = TextHeight(&dc, "國");
    }
    m_nMessageHeight = msg + 12;
    m_nHeaderHeight = sample + 12;
    // The 24 is 12 of padding for each of the two stacked texts. With msg 18, sample 15 and small
    // 12, the message strip is 30, the header 27 and the row 30 + 15 + 24 + 12 = 81.
    m_nRowHeight = m_nMessageHeight + sample + 24 + small;
    dc.SelectObject(old);
    // Height for a header and one row, plus the 6 pixels DrawList leaves above and below: 27 + 81
    // + 12 = 120 in the same example.
    return m_nHeaderHeight + m_nRowHeight + 12;
}

int CConfirmWnd::MeasureOrders(COrderPtrList* orders)
{
    if (!orders || orders->GetSize() == 0) return 0;
    std::vector<COrder*> list;
    for (INT_PTR i = 0; i < orders->GetSize(); ++i) list.push_back(orders->GetAt(i));
    GridInfoList rows;
    BuildGridInfo(0, static_cast<int>(list.size()) - 1, list, rows);
    // The first order alone chooses the column set, so a list is expected to hold either overseas
    // orders or domestic ones.
    bool overseas = list[0] && list[0]->eType == NX_DEAL_HK;
    CClientDC dc(this);
    CFont* old = dc.SelectObject(RegularFont());
    std::vector<int> w = CalcColumnWidths(&dc, GetColumnIDs(overseas), rows);
    dc.SelectObject(old);
    int sum = 0;
    for (int x : w) sum += x;
    // The 100 is spare width; it covers the 6-pixel side margins, and DrawHeader shares the rest
    // among the columns.
    return sum + 100;
}

// ---- painting ----------------------------------------------------------------------

void CConfirmWnd::DrawFrame(CDC* dc, const CRect& rc)
{
    CPen pen(PS_SOLID, 1, kLineColor);
    CPen* old = dc->SelectObject(&pen);
    // Rectangle fills with the current brush, so the null brush is needed to leave the cell's
    // contents alone.
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&rc);
    dc->SelectObject(oldBrush);
    // The pen must be out of the dc before it is destroyed at the end of the function.
    dc->SelectObject(old);
}

void CConfirmWnd::DrawHeader(CDC* dc, const CRect& table, const std::vector<UINT>& cols, const std::vector<int>& widths)
{
    int sum = 0;
    for (int w : widths) sum += w;
    // Spare width is shared evenly and never negative: a table of 588 with widths summing to 500
    // over 7 columns gives 88 / 7 = 12 each.
    int extra = cols.empty() ? 0 : std::max(0, (table.Width() - sum) / static_cast<int>(cols.size()));
    m_rcColumns.clear();
    int x = table.left;
    ListFont f(dc, kListHeight);
    for (size_t c = 0; c < cols.size(); ++c) {
        // The last column ends at the table's edge and so takes the remainder of the division, 16
        // instead of 12 in that example.
        int right = (c + 1 == cols.size()) ? static_cast<int>(table.right) : x + widths[c] + extra;
        CRect r(x, table.top, right, table.top + m_nHeaderHeight);
        DrawFrame(dc, r);
        dc->SetTextColor(0);
        CRect tr = r;
        dc->DrawText(Str(cols[c]), &tr, kCellFormat);
        // DrawRows starts from these rectangles, so the header must be drawn before the rows.
        m_rcColumns.push_back(r);
        x = right;
    }
}

void CConfirmWnd::DrawMessageLines(CDC* dc, const CRect& cell, const std::vector<CMsgInfo>& lines)
{
    int top = cell.top;
    for (const CMsgInfo& line : lines) {
        ListFont f(dc, line.m_nFontHeight, line.m_nWeight);
        // An empty line is measured by a sample character, so it still takes up its height and the
        // lines below do not slide up.
        int h = TextHeight(dc, line.m_strText.IsEmpty() ? CString("國") : line.m_strText);
        // A single line gets the whole cell and can be centred in it; several lines are stacked,
        // each with its own height plus 6.
        CRect lr(cell.left + 4, top, cell.right, lines.size() > 1 ? top + h + 6 : static_cast<int>(cell.bottom));
        CString shown;
        // The width is only right with this line's font selected, so the test has to stay inside
        // the life of f.
        BOOL tooWide = dc->GetTextExtent(line.m_strText).cx > lr.Width();
        CString full = FoldTextLines(tooWide, line.m_strText, shown);
        // A non-empty full text is kept with the line's rectangle, which makes that spot clickable
        // in OnMouseMove and OnLButtonDown.
        if (!full.IsEmpty()) m_tips.push_back(ConfirmTip{lr, full});
        dc->SetTextColor(line.m_clrText);
        dc->DrawText(shown, &lr, line.m_nFormat | kLineFormat);
        top = lr.bottom;
    }
}

void CConfirmWnd::DrawRows(CDC* dc, const std::vector<UINT>& cols, const GridInfoList& rows)
{
    ListFont f(dc, kListHeight);
    // A working copy: each row moves these rectangles down by one row height, starting from the
    // header's, and m_rcColumns stays unchanged.
    std::vector<CRect> at = m_rcColumns;
    for (const GridInfo& g : rows) {
        CRect msgLabel, msgText;
        for (size_t c = 0; c < cols.size(); ++c) {
            CRect r(at[c].left, at[c].bottom, at[c].right, at[c].bottom + m_nRowHeight);
            // The full height is stored before r is shortened, because the next row starts from
            // this bottom. Only the number cell keeps the full height and runs down beside the
            // message strip.
            at[c] = r;
            if (cols[c] != COL_NO) r.bottom -= m_nMessageHeight;
            DrawFrame(dc, r);
            dc->SetTextColor(g.clrText);
            CString text;
            CString small;
            switch (cols[c]) {
            case COL_NO: text.Format("%d", g.nIndex + 1); break;
            case COL_ACCOUNT: text = g.strAccount; break;
            case COL_PRODUCT: text = g.strProduct; break;
            case COL_PRODUCT_HK: small = g.strSide, text = g.strProduct; break;
            case COL_DATE: small = g.strDate, text = g.strTiming; break;
            case COL_KIND: text = g.strTradeKind; break;
            case COL_QTY: text = g.strQuantity; break;
            case COL_PRICE: text = g.strPrice; break;
            default: break;
            }
            if (cols[c] == COL_PRODUCT_HK || cols[c] == COL_DATE) {
                int h;
                {
                    ListFont sf(dc, kSmallHeight);
                    // The same small height plus 12 that MeasureOrder counted into the row; the
                    // two must change together.
                    h = TextHeight(dc, "國") + 12;
                    CRect top(r.left, r.top, r.right, r.top + h);
                    dc->DrawText(small, &top, kCellFormat);
                }
                CRect rest(r.left, r.top + h, r.right, r.bottom);
                dc->DrawText(text, &rest, kCellFormat);
            } else {
                dc->DrawText(text, &r, kCellFormat);
            }
            // The message label sits under the account column, and the message text runs from
            // there to the right edge of the price column.
            if (cols[c] == COL_ACCOUNT) msgLabel = CRect(r.left, at[c].bottom - m_nMessageHeight, r.right, at[c].bottom);
            if (cols[c] == COL_PRICE) msgText.right = r.right;
        }
        msgText.left = msgLabel.right;
        msgText.top = msgLabel.top;
        msgText.bottom = msgLabel.bottom;
        DrawFrame(dc, msgLabel);
        dc->SetTextColor(0);
        CRect lr = msgLabel;
        dc->DrawText(Str(49997), &lr, kCellFormat);
        DrawFrame(dc, msgText);
        DrawMessageLines(dc, msgText, g.lines);
    }
}

void CConfirmWnd::DrawList(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, XTPPaintManager()->GetXtremeColor(24));
    int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* oldFont = dc->SelectObject(RegularFont());

    int first = (m_nTopRow >= 0 && m_nTopRow < m_nRowCount) ? m_nTopRow : 0;
    // The range is inclusive, so one row more than fits is drawn and the space at the bottom shows
    // a partial row: top 0 with 3 per page draws rows 0 to 3. The count caps it at the end of the
    // list.
    int last = std::min(first + m_nRowsPerPage, m_nRowCount - 1);
    std::vector<COrder*> orders;
    for (CGridData* d : m_rows) orders.push_back(d ? d->pOrder : nullptr);
    GridInfoList rows;
    if (m_nRowCount > 0 && BuildGridInfo(first, last, orders, rows) && !rows.empty()) {
        COrder* firstOrder = nullptr;
        // Null orders are passed over, so a blank row at the top does not switch the column set.
        for (int i = first; i <= last && !firstOrder; ++i) firstOrder = orders[static_cast<size_t>(i)];
        std::vector<UINT> cols = GetColumnIDs(firstOrder && firstOrder->eType == NX_DEAL_HK);
        std::vector<int> widths = CalcColumnWidths(dc, cols, rows);
        // The rectangles belong to the last layout; without clearing, each paint would add to them
        // and old spots would still react.
        m_tips.clear();
        CRect table = client;
        table.DeflateRect(6, 6);
        CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
        DrawHeader(dc, table, cols, widths);
        DrawRows(dc, cols, rows);
        // down to the bottom of the number column's last cell
        CRect outer(table.left, table.top, table.right,
                    table.top + m_nHeaderHeight + m_nRowHeight * static_cast<int>(rows.size()));
        outer.InflateRect(1, 1);
        DrawFrame(dc, outer);
        dc->SelectObject(oldBrush);
    }
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
}

void CConfirmWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The whole client area is drawn off screen first, which avoids flicker together with the
    // skipped erase below.
    CMemDC mem(dc, client);
    DrawList(&mem);
}

// DrawList fills the background itself, so erasing here would only make the table flash.
BOOL CConfirmWnd::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- scrolling and the mouse ---------------------------------------------------------

void CConfirmWnd::SetScrollState()
{
    if (!m_hWnd) return;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // Windows lets the thumb go to nMax - nPage + 1: with 10 rows and 3 per page that is 9 - 3 + 1
    // = 7, the same limit OnVScroll uses.
    si.nMax = std::max(0, m_nRowCount - 1);
    si.nPage = static_cast<UINT>(m_nRowsPerPage);
    si.nPos = m_nTopRow;
    SetScrollInfo(SB_VERT, &si, TRUE);
}

namespace {
SCROLLINFO BarOf(const CWnd* wnd)
{
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    // If the bar cannot be read, all values are 0 and not half-filled.
    if (!wnd->GetScrollInfo(SB_VERT, &si, SIF_RANGE | SIF_PAGE | SIF_POS)) si = SCROLLINFO{};
    return si;
}
}  // namespace

int CConfirmWnd::GetScrollMax() const { return BarOf(this).nMax; }
int CConfirmWnd::GetScrollPage() const { return static_cast<int>(BarOf(this).nPage); }
int CConfirmWnd::GetScrollPos() const { return BarOf(this).nPos; }

void CConfirmWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Without a measured row height there is nothing to divide by, so sizes that arrive before
    // MeasureOrder are passed over.
    if (m_nRowHeight <= 0) return;
    // Whole rows only, after the header and the two 6-pixel margins: height 300, header 27 and row
    // 81 give 261 / 81 = 3.
    m_nRowsPerPage = std::max(0, (cy - m_nHeaderHeight - 12) / m_nRowHeight);
    // When all rows fit there is nothing to scroll, and a leftover top row would hide the first
    // orders.
    if (m_nRowsPerPage >= m_nRowCount) m_nTopRow = 0;
    SetScrollState();
}

void CConfirmWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    int top = m_nTopRow;
    switch (nSBCode) {
    case SB_LINEUP: top -= 1; break;
    case SB_LINEDOWN: top += 1; break;
    case SB_PAGEUP: top -= m_nRowsPerPage; break;
    case SB_PAGEDOWN: top += m_nRowsPerPage; break;
    case SB_THUMBTRACK: top = static_cast<int>(nPos); break;
    case SB_TOP: top = 0; break;                 // the Home key
    case SB_BOTTOM: top = m_nRowCount; break;    // the End key, clamped below
    default: return;
    }
    // The outer max matters when the page holds more rows than the list: the upper limit is then
    // negative and must become 0.
    top = std::max(0, std::min(top, m_nRowCount - m_nRowsPerPage));
    if (top == m_nTopRow) return;
    m_nTopRow = top;
    SetScrollState();
    CWnd::InvalidateRect(nullptr, FALSE);
    // Paints at once, so the rows follow the thumb while it is dragged.
    UpdateWindow();
}

void CConfirmWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CString text;
    HCURSOR want = ::LoadCursorA(nullptr, HitTestTip(m_tips, 0, point, text) ? IDC_HAND : IDC_ARROW);
    // Setting the cursor only on a change keeps it from flickering. System cursors are shared, so
    // they are not destroyed here.
    if (::GetCursor() != want) ::SetCursor(want);
    CWnd::OnMouseMove(nFlags, point);
}

void CConfirmWnd::OnLButtonDown(UINT, CPoint point)
{
    CString text;
    // Only a click on a message line that was stored as a tip opens the box with its full text;
    // clicks elsewhere do nothing.
    if (HitTestTip(m_tips, 0, point, text) && !text.IsEmpty()) MsgBoxStr(text, this, 0x10030);
}
