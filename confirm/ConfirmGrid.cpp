// The button-grid confirmation view: an item per order, painted as a side badge
// and four cell rows; folded lines leave tips whose click shows the whole text.
#include "confirm/ConfirmGrid.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "order/Order.h"
#include "win/CursorApi.h"
#include "win/MessageMap.h"
#include "xtp/XtpManagers.h"

#include <algorithm>

// Shows each order of a confirmation as one grid item and answers mouse moves and clicks on
// shortened lines. DrawSubItem paints the badge, has BuildRows turn the order into four cell rows,
// measures them, aligns their columns and draws them from top to bottom. MeasureOrder runs the
// same builders to find the height an item needs, so a change to a row affects both. Painting
// collects the folded lines in m_tips; the mouse handlers look there to choose the cursor or to
// open the full text. The action and result mode held in members steer the wording, so they must
// be set before measuring or painting.
IMPLEMENT_DYNAMIC(CConfirmGrid, CGridButtonCtrl)

BEGIN_MESSAGE_MAP(CConfirmGrid, CGridButtonCtrl)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

using namespace confirmcells;

namespace {
constexpr COLORREF kBuyCell = 0xE8E6FD;
constexpr COLORREF kSellCell = 0xF1FCDA;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kProductCell = 0xF2F2F1;
constexpr COLORREF kBlack = 0;

CString Str(UINT id) { return LoadResString(id); }

CMsgInfo Line(const CString& text, int height, UINT format, COLORREF color, int weight = 400)
{
    CMsgInfo m;
    m.Add(text, height, format, color, weight, -1, nullptr, 0);
    return m;
}

// The theme is set first if no paint manager exists yet, so this may be called before anything
// else has created one. The font belongs to the manager; callers only select it and must not
// delete it.
CFont* RegularFont()
{
    if (!CXTPPaintManager::s_pInstance) CXTPPaintManager::SetTheme(xtpThemeOffice2000);
    return XTPPaintManager()->GetRegularFont();
}

// A value without a word gives an empty text, so the cell is still added but stays blank.
CString TTWord(NX_TT tt)
{
    switch (tt) {
    case 0: return Str(48900);
    case 1: return Str(48912);
    case 2: return Str(48902);
    case 9: return Str(48909);
    case 11: return Str(48911);
    default: return CString();
    }
}

CString OffsetWord(NX_OFFSET v)
{
    switch (v) {
    case 0: return Str(49026);
    case 1: return Str(49027);
    case 2: return Str(49196);
    case 3: return Str(49028);
    default: return CString();
    }
}

bool IsFutOpt(NX_DEAL d) { return d == NX_DEAL_FUTURE || d == NX_DEAL_OPTION || d == NX_DEAL_OPTION_M || d == NX_DEAL_FUTURE_M; }
}  // namespace

CConfirmGrid::CConfirmGrid()
    : m_cxSmIcon(::GetSystemMetrics(SM_CXSMICON)), m_cySmIcon(::GetSystemMetrics(SM_CYSMICON))
{
}

CConfirmGrid::~CConfirmGrid() = default;

// ---- interface -------------------------------------------------------------------

void CConfirmGrid::SetMaskColor(COLORREF clr) { m_imageManager.SetMaskColor(clr); }

void CConfirmGrid::SetIcons(UINT nIDBitmap, const UINT* ids, int count, CSize size, int state)
{
    m_imageManager.SetIcons(nIDBitmap, ids, count, size, state);
}

void CConfirmGrid::SetGridStyle(int a, int b, int c)
{
    m_nStyle1 = a;
    m_nStyle2 = b;
    m_nStyle3 = c;
}

void CConfirmGrid::SetHeightRatio(int ratio)
{
    LOGFONTA lf{};
    // The line height keeps its former value when the font's description cannot be read.
    if (RegularFont()->GetLogFont(&lf)) m_nLineHeight = vx::FontEmHeight(lf);
    SetHeiRatio(static_cast<float>(ratio));
}

void CConfirmGrid::InitGrid(int cols, int count) { Init(cols, count); }

void CConfirmGrid::EnableWarnIcon(int enable)
{
    if (enable) {
        m_hWarnIcon = ::LoadIconA(nullptr, IDI_WARNING);
        m_cxSmIcon = ::GetSystemMetrics(SM_CXSMICON);
        m_cySmIcon = ::GetSystemMetrics(SM_CYSMICON);
    } else {
        // The icon is a shared system icon, so dropping the handle is enough; it must not be
        // destroyed.
        m_hWarnIcon = nullptr;
    }
}

int CConfirmGrid::SetGridInfo(int row, LPCTSTR text, void* data, int flag)
{
    return CGridButtonCtrl::SetGridInfo(row, text, data, flag);
}

void CConfirmGrid::EnsureVisible(int row, int partialOK)
{
    // The message goes to the control's own window, so the window must already exist. Only the low
    // word of partialOK is passed on.
    SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), LOWORD(static_cast<DWORD>(partialOK)));
}

void CConfirmGrid::SetCurSel(int row) { CGridButtonCtrl::SetCurSel(row); }

void CConfirmGrid::Term()
{
    CGridButtonCtrl::Term();
    m_hWarnIcon = nullptr;
    m_imageManager.RemoveAll();
    // The tips describe places in the window that is about to go, so they are dropped with it. The
    // window is destroyed last, and only if there is one.
    m_tips.clear();
    if (m_hWnd) DestroyWindow();
}

// ---- cell rows ---------------------------------------------------------------------

void CConfirmGrid::BuildTitleRow(COrder* o, int itemNo, ConfirmCellRow& row)
{
    row.clear();
    std::vector<CMsgInfo> lines;
    // Every side other than 'B' gets the sell colour, including an order without a side.
    COLORREF side = GetShowSide(o) == 'B' ? kBuyCell : kSellCell;
    bool sub = o && (o->dwOFT & 0x200);
    // Format 1 centres the text horizontally; 4 leaves it at the left and centres it vertically.
    lines.push_back(Line(GetAccountText(o), -12, sub ? 1 : 4, kBlack));
    AppendCell(row, lines, side, 1);
    CString count;
    // The total is the grid's capacity, rows times columns, with a column count below 1 taken as
    // 1: 3 rows of 2 columns give 6. The item number comes from the caller and is counted from 1
    // when painting.
    count.Format(Str(50021), itemNo, m_nRows * std::max(m_nCols, 1));
    lines.push_back(Line(count, -12, 6, kBlack));
    AppendCell(row, lines, side, 0);
}

void CConfirmGrid::BuildProductRow(COrder* o, ConfirmCellRow& row)
{
    row.clear();
    std::vector<CMsgInfo> lines;
    COLORREF side = GetShowSide(o) == 'B' ? kBuyCell : kSellCell;
    lines.push_back(Line(GetDateText(o), -12, 1, kBlack));
    lines.push_back(Line(GetTimingText(o), -12, 1, kBlack));
    AppendCell(row, lines, side, 1);
    // Besides filling the cell this records the text in a member, so after a measuring or painting
    // pass the member holds the product of the order handled last.
    m_strLastProduct = GetProductText(o);
    lines.push_back(Line(m_strLastProduct, -20, 5, kBlack, 600));
    AppendCell(row, lines, kProductCell, 1);
}

// The cells depend on the deal type, but stock, emerging, futures, option and HK orders come to
// five: the label cell, two cells of their own, quantity and price. Where a type has nothing to
// say, an empty cell keeps the place. Stock and emerging orders with flag 0x200 skip their own two
// cells and have three. DistributeCellWidths later shares the width among the cells after the
// label.
void CConfirmGrid::BuildDetailRow(COrder* o, ConfirmCellRow& row)
{
    row.clear();
    std::vector<CMsgInfo> lines;
    COLORREF side = GetShowSide(o) == 'B' ? kBuyCell : kSellCell;
    // The order number takes precedence over strOID. With neither, two blank lines keep the label
    // cell as high as in the other cases.
    if (o && !o->strOrderNo.IsEmpty()) {
        lines.push_back(Line(Str(49175), -15, 5, GetColor(24)));
        lines.push_back(Line(o->strOrderNo, -15, 5, GetColor(24)));
    } else if (o && !o->strOID.IsEmpty()) {
        lines.push_back(Line(Str(49176), -15, 5, kBlack));
        lines.push_back(Line(o->strOID, -15, 5, kBlack));
    } else {
        lines.push_back(Line("", -15, 5, kBlack));
        lines.push_back(Line("", -15, 5, kBlack));
    }
    AppendCell(row, lines, side, 1);
    if (!o) return;

    // The lambda shares lines with the code around it and relies on it being empty at entry;
    // AppendCell empties it again after each cell.
    auto cell = [&](const CString& text) {
        lines.push_back(Line(text, -15, 5, kBlack, 700));
        AppendCell(row, lines, kWhite, 1);
    };
    const bool sub = (o->dwOFT & 0x200) != 0;
    const NX_DEAL d = o->eType;
    if ((d == NX_DEAL_STOCK || d == NX_DEAL_EMERGE) && !sub) {
        cell(TTWord(o->eTT));
        // For these two eTT values a stock order shows no order kind, only the placeholder cell.
        if (d == NX_DEAL_STOCK && (o->eTT == 1 || o->eTT == 11)) {
            cell("");
        } else if (d == NX_DEAL_EMERGE) {
            // The broker's name is preferred, then the broker's code, then a fixed text, so the
            // second line is not left blank for want of a name.
            CString broker = !o->strEmergeBrokerName.IsEmpty() ? o->strEmergeBrokerName
                             : !o->strEmergeBroker.IsEmpty()   ? o->strEmergeBroker
                                                               : Str(49025);
            lines.push_back(Line(Str(50219), -15, 5, kBlack, 400));
            lines.push_back(Line(broker, -15, 5, kBlack, 700));
            AppendCell(row, lines, kWhite, 1);
        } else {
            CString kind = o->FormatOTString(m_nCreditType, 0, 0);
            CDealMgr* dm = DealMgr();
            if (dm && dm->IsTradeSimType(0) == 0) {
                CString c;
                switch (o->eCond) {
                case 'R': c = Str(49029); break;
                case 'I': c = Str(49033); break;
                case 'F': c = Str(49032); break;
                default: break;
                }
                kind += " " + c;
            }
            cell(kind);
        }
    }
    if (IsFutOpt(d)) cell(OffsetWord(o->eOffset));
    if (d == NX_DEAL_HK) {
        CString market;
        if (CDealMgr* dm = DealMgr()) {
            CTypedPtrArray<CPtrArray, CMarketInfo*> list;
            dm->GetSupportMarket(dm->GetActServiceTSID(), list);
            for (INT_PTR i = 0; i < list.GetSize(); ++i) {
                CMarketInfo* m = list.GetAt(i);
                // The first matching entry with a display text wins. The loop still runs to its
                // end, because each entry of the list is deleted here and leaving early would leak
                // the rest.
                if (m && market.IsEmpty() && m->m_nTT == static_cast<int>(o->eTT)) market = m->m_strDisplay;
                delete m;
            }
        }
        lines.push_back(Line(market, -15, 5, kBlack, 700));
        // An order with this ePT value gets a second, smaller line under the market in the same
        // cell, so the number of cells does not change.
        if (o->ePT == NX_PT_5) {
            CString gtc;
            gtc.LoadString(49411);
            lines.push_back(Line(gtc, -13, 5, GetColor(24), 700));
        }
        AppendCell(row, lines, kWhite, 1);
        cell(Str(o->Kind == NX_KIND_ODD ? 51171 : 51170));
    }
    if (IsFutOpt(d)) {
        // The two numbers are string resources, a short word and its explanation; word staying 0
        // means that the condition has no text and the cell is left blank.
        UINT word = 0, note = 0;
        switch (o->eCond) {
        case 'R': word = 49029, note = 50013; break;
        case 'I': word = 49033, note = 50015; break;
        case 'F': word = 49032, note = 50014; break;
        default: break;
        }
        if (word) {
            lines.push_back(Line(Str(word), -17, 5, kBlack, 700));
            lines.push_back(Line(Str(note), -12, 5, kBlack, 400));
            AppendCell(row, lines, kWhite, 1);
        } else {
            cell("");
        }
    }
    cell(GetQuantityText(o, m_nAction));
    cell(GetPriceCellText(o, m_nAction));
}

void CConfirmGrid::BuildMessageRow(COrder* o, ConfirmCellRow& row)
{
    row.clear();
    std::vector<CMsgInfo> msg;
    // The message lines are built before the label, because the return value chooses the label: 0
    // takes text 49996, any other value 49997. The cells are then appended in display order.
    int plain = BuildMessageLines(o, m_nAction, m_nResultMode, msg);
    std::vector<CMsgInfo> label{Line(Str(plain == 0 ? 49996 : 49997), -15, 5, kBlack)};
    AppendCell(row, label, kWhite, 1);
    AppendCell(row, msg, kWhite, 1);
}

// The positions matter to DrawSubItem, which sets the widths of row 0 itself, aligns the first
// cells of rows 1 to 3 and spreads only row 2.
void CConfirmGrid::BuildRows(COrder* o, int itemNo, ConfirmCellRow rows[4])
{
    BuildTitleRow(o, itemNo, rows[0]);
    BuildProductRow(o, rows[1]);
    BuildDetailRow(o, rows[2]);
    BuildMessageRow(o, rows[3]);
}

// Gives the height in pixels an item needs for this order, or 0 without an order. Lines are never
// wrapped, so the item's width plays no part. Item number 0 is only a filler for the title text.
int CConfirmGrid::MeasureOrder(COrder* order)
{
    if (!order) return 0;
    CClientDC dc(this);
    // List fonts copy most attributes from the font currently selected, so the regular font must
    // be selected before measuring, just as DrawSubItem does.
    CFont* old = dc.SelectObject(RegularFont());
    ConfirmCellRow rows[4];
    BuildRows(order, 0, rows);
    int sum = 0;
    for (auto& r : rows) {
        int h = 0;
        MeasureCellRow(&dc, r, h);
        sum += h;
    }
    dc.SelectObject(old);
    // Of the 60 pixels, 48 are the 12 that DrawCellRow adds to each of the four rows; the rest is
    // room for margins and the closing line. Row heights of 16, 32, 34 and 20 give 102 + 60 = 162.
    return sum + 60;
}

// ---- painting -----------------------------------------------------------------------

void CConfirmGrid::DrawSubItem(int nItem, int, CRect rect, CDC* dc, void* data)
{
    auto* o = static_cast<COrder*>(data);
    if (!o || !dc) return;
    rect.DeflateRect(1, 1);
    char side = GetShowSide(o);
    // For actions 1, 4, 5 and 6 the background is neutral whatever the side; the badge below still
    // takes its colours from the side.
    int bkEntry = (m_nAction == 1 || m_nAction == 4 || m_nAction == 5 || m_nAction == 6) ? 6
                  : side == 'B'                                                        ? 2
                  : side == 'S'                                                        ? 3
                                                                                       : 6;
    m_clrItemBk = GetColor(bkEntry);
    COLORREF oldBk = dc->SetBkColor(m_clrItemBk);
    int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->FillSolidRect(&rect, m_clrItemBk);
    dc->SetBkColor(m_clrItemBk);

    // The badge moves rect's left edge to the right, so it has to be drawn before the width for
    // the rows is taken.
    DrawSideBadge(GetSideWord(o), dc, rect, GetColor(side == 'B' ? 0 : side == 'S' ? 1 : 5),
                  GetColor(side == 'B' ? 2 : side == 'S' ? 3 : 6));
    CFont* oldFont = dc->SelectObject(RegularFont());
    // The tips of a whole paint pass share one list, so it is emptied only when the first visible
    // item is drawn; emptying it for each item would lose the tips of the items before. With 2
    // columns and top row 3 that item is 6.
    if (nItem == std::max(m_nCols, 1) * m_nTopRow) m_tips.clear();

    ConfirmCellRow rows[4];
    BuildRows(o, nItem + 1, rows);
    int heights[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) MeasureCellRow(dc, rows[i], heights[i]);
    int W = rect.Width();
    if (rows[0].size() >= 2) {
        // The first cell takes the remainder, so the two fill the row exactly: a width of 403
        // gives 303 and 100.
        rows[0][0].nWidth = W - W / 4;
        rows[0][1].nWidth = W / 4;
    }
    // The widest first cell of rows 1 to 3 sets the width for all three, which lines up their
    // separators in one column.
    int label = 0;
    for (int i = 1; i < 4; ++i)
        if (!rows[i].empty()) label = std::max(label, rows[i][0].nWidth);
    for (int i = 1; i < 4; ++i)
        if (!rows[i].empty()) rows[i][0].nWidth = label;
    // Must follow the label alignment, as it shares only what the label leaves. The product and
    // message rows need no spreading, since their second cell is the last and runs to the right
    // edge.
    DistributeCellWidths(dc, W - label, rows[2]);

    CRect r = rect;
    for (int i = 0; i < 4; ++i) {
        DrawSeparator(dc, r.left, r.top, r.right, r.top, 0);
        // Each call returns the rectangle below the row just drawn, which places the next
        // separator and row.
        r = DrawCellRow(dc, r, rows[i], heights[i], nItem, &m_tips);
    }
    DrawSeparator(dc, r.left, r.top, r.right, r.top, 0);

    dc->SelectObject(oldFont);
    dc->SetBkColor(oldBk);
    dc->SetBkMode(oldMode);
}

BOOL CConfirmGrid::HitTestTip(int item, CPoint point, CString& text) const
{
    // The qualified name is needed: inside the class the plain name would find this method and not
    // the function of the namespace.
    return confirmcells::HitTestTip(m_tips, item, point, text);
}

void CConfirmGrid::OnMouseMove(UINT nFlags, CPoint point)
{
    int col = 0;
    int row = HitTestEx(point, &col, 1);
    // Items are numbered row by row: with 3 columns, row 2 and column 1 give 2 * 3 + 1 = 7. A
    // point outside the rows gives -1, which never hits a tip.
    int item = row < 0 ? -1 : row * std::max(m_nCols, 1) + std::max(col, 0);
    CString text;
    HCURSOR want = ::LoadCursorA(nullptr, HitTestTip(item, point, text) ? IDC_HAND : IDC_ARROW);
    // The cursor is changed only when it differs, which saves a call on every mouse move.
    if (::GetCursor() != want) ::SetCursor(want);
    CGridButtonCtrl::OnMouseMove(nFlags, point);
}

void CConfirmGrid::OnLButtonDown(UINT nFlags, CPoint point)
{
    int col = 0;
    int row = HitTestEx(point, &col, 1);
    int item = row < 0 ? -1 : row * std::max(m_nCols, 1) + std::max(col, 0);
    CString text;
    if (HitTestTip(item, point, text) && !text.IsEmpty()) {
        MsgBoxStr(text, this, 0x10030);
        // A click on a folded line ends here, so the base grid does not see it and does not act on
        // the item beneath.
        return;
    }
    CGridButtonCtrl::OnLButtonDown(nFlags, point);
}
