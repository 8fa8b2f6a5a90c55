/*
 * Shows futures contracts as a flat array of buttons laid out in rows, and turns a press on one
 * into the page's pick. LoadGroupItem resolves the node value to products with ProductsOf, and
 * FillProducts writes one row of 13 buttons for each, storing the contract pointer as button data.
 * The grid does its own layout, painting and hit testing from m_buttons, m_widths and the top row.
 * A press goes through ButtonFromPoint and Notify to OnGridPick, which copies id and name and
 * posts the completion to the parent. The button data is borrowed, so the contracts must outlive
 * the buttons.
 */
#include "symbols/SymbolDlgFutures.h"

#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "win/DC.h"
#include "win/MessageMap.h"
#include "xtp/XtpManagers.h"

#include <algorithm>
#include <cstring>

// ---- CFuturesGridCtrl ----

IMPLEMENT_DYNAMIC(CFuturesGridCtrl, CGridButtonCtrl)

BEGIN_MESSAGE_MAP(CFuturesGridCtrl, CGridButtonCtrl)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CFuturesGridCtrl::CFuturesGridCtrl() = default;
CFuturesGridCtrl::~CFuturesGridCtrl() = default;

// Replaces all buttons, so texts and data have to be set again afterwards. A negative count gives
// an empty grid; a column count of zero or less changes nothing.
int CFuturesGridCtrl::InitButtons(int nCols, int nCount)
{
    if (nCols <= 0) return 0;
    m_nCols = nCols;
    m_buttons.assign(static_cast<size_t>(std::max(nCount, 0)), Button{});
    m_nRows = GetButtonRows();
    m_nTopRow = 0;
    m_nHot = -1;
    // Must follow the new column and button counts, because the widths depend on whether the rows
    // overflow the window.
    CalcItemWid();
    if (m_hWnd) Invalidate(TRUE);
    return 1;
}

// Stores the data pointer as it is, without taking ownership. An index outside the range given to
// InitButtons is refused with 0, and a null text becomes an empty one.
int CFuturesGridCtrl::SetButtonInfo(int nIndex, LPCTSTR text, void* data, int disabled)
{
    if (nIndex < 0 || nIndex >= GetButtonCount()) return 0;
    Button& b = m_buttons[static_cast<size_t>(nIndex)];
    b.text = text ? text : "";
    b.data = data;
    b.disabled = disabled;
    return 1;
}

void CFuturesGridCtrl::TermButtons()
{
    m_buttons.clear();
    m_nRows = 0;
    m_nTopRow = 0;
    m_nHot = -1;
    if (m_hWnd) Invalidate(TRUE);
}

const CFuturesGridCtrl::Button* CFuturesGridCtrl::GetButton(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetButtonCount()) return nullptr;
    return &m_buttons[static_cast<size_t>(nIndex)];
}

int CFuturesGridCtrl::GetButtonRows() const
{
    if (m_nCols <= 0) return 0;
    // Rounds up, so a partly filled row counts: 14 buttons in 13 columns give (14 + 12) / 13 = 2
    // rows.
    return (GetButtonCount() + m_nCols - 1) / m_nCols;
}

// Example: client 700, first column 100, scroll bar 17, 13 columns, 65 buttons and room for 4
// rows. The 5 rows do not fit, so 683 remain; 683 - 2 - 100 = 581, and 581 / 12 gives twelve
// columns of 48. The 5 pixels left by the division stay unused at the right.
std::vector<int> CFuturesGridCtrl::ColumnWidths(int nClientWidth, int nFirstWidth, int nScrollWidth, int nCols,
                                                int nButtons, int nRowsFit)
{
    std::vector<int> widths;
    if (nCols <= 0) return widths;
    const int rows = (nButtons + nCols - 1) / nCols;
    int client = nClientWidth;
    if (rows > nRowsFit) client -= nScrollWidth;
    const int rest = client - 2 - nFirstWidth;
    const int each = std::max(1, rest / (nCols > 1 ? nCols - 1 : 1));
    widths.push_back(nFirstWidth);
    for (int i = 1; i < nCols; ++i) widths.push_back(each);
    return widths;
}

LOGFONTA CFuturesGridCtrl::GridFont() const
{
    CXTPPaintManager* pm = XTPPaintManager();
    LOGFONTA lf{};
    CFont* font = m_bBold ? pm->GetRegularBoldFont() : pm->GetRegularFont();
    if (font) font->GetLogFont(&lf);
    // A scale of 0 means unscaled. The result is cut toward zero: a height of -12 at 1.1 becomes
    // -13.
    if (m_fFontScale != 0.0f) lf.lfHeight = static_cast<LONG>(static_cast<float>(lf.lfHeight) * m_fFontScale);
    return lf;
}

// Without a window the client size counts as 0 and only m_widths is set; the control's real
// columns are rebuilt only when the window exists. Call it whenever the size, the font or the
// button count changes.
void CFuturesGridCtrl::CalcItemWid()
{
    int first = 0;
    CRect c(0, 0, 0, 0);
    if (m_hWnd) {
        GetClientRect(&c);
        CClientDC dc(this);
        CFont font;
        LOGFONTA lf = GridFont();
        font.CreateFontIndirect(&lf);
        CFont* old = dc.SelectObject(&font);
        // The first column is sized for seven full-width characters, whatever the product names
        // really are.
        first = dc.GetTextExtent(CString("國國國國國國國")).cx;
        // The font has to leave the device context before the local CFont is destroyed.
        dc.SelectObject(old);
    }
    // Keeps the division below from dividing by zero when no row height is set.
    const int rowH = std::max(GetRowHeight(), 1);
    m_widths = ColumnWidths(c.Width(), first, ::GetSystemMetrics(SM_CXVSCROLL), m_nCols, GetButtonCount(),
                            c.Height() / rowH);
    if (!m_hWnd) return;
    // Removes column 0 until the call fails, which clears the old columns before the new ones go
    // in.
    while (DeleteColumn(0)) {
    }
    for (size_t i = 0; i < m_widths.size(); ++i) InsertColumn(static_cast<int>(i), "", LVCFMT_LEFT, m_widths[i]);
}

// Index 15 in 13 columns is row 1, column 2: its left edge is the sum of the first two widths.
// Rows scrolled off above get a negative top, so client points do not hit them.
CRect CFuturesGridCtrl::GetButtonRect(int nIndex) const
{
    if (m_nCols <= 0 || nIndex < 0 || nIndex >= GetButtonCount()) return CRect();
    const int row = nIndex / m_nCols, col = nIndex % m_nCols;
    int left = 0;
    for (int i = 0; i < col && i < static_cast<int>(m_widths.size()); ++i) left += m_widths[static_cast<size_t>(i)];
    const int w = col < static_cast<int>(m_widths.size()) ? m_widths[static_cast<size_t>(col)] : 0;
    const int h = std::max(GetRowHeight(), 1);
    const int top = (row - m_nTopRow) * h;
    return CRect(left, top, left + w, top + h);
}

// Disabled buttons are found as well; Notify is what filters them out. The strip right of the last
// column gives -1.
int CFuturesGridCtrl::ButtonFromPoint(CPoint point) const
{
    for (int i = 0; i < GetButtonCount(); ++i)
        if (GetButtonRect(i).PtInRect(point)) return i;
    return -1;
}

// Accepts -1, for which GetButton returns null. SendMessage runs the parent's handler before
// returning, so the handler can replace the buttons and b must not be used after the call.
void CFuturesGridCtrl::Notify(int nCode, int nIndex)
{
    const Button* b = GetButton(nIndex);
    CWnd* parent = GetParent();
    if (!b || b->disabled || !parent) return;
    parent->SendMessage(WM_GRID_PICK, MAKEWPARAM(nCode, GetDlgCtrlID()), reinterpret_cast<LPARAM>(b->data));
}

void CFuturesGridCtrl::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    Notify(0, ButtonFromPoint(point));
}

// Windows delivers the first press of a double click as an ordinary button down, so notice 0 has
// already gone out.
void CFuturesGridCtrl::OnLButtonDblClk(UINT, CPoint point) { Notify(2, ButtonFromPoint(point)); }

void CFuturesGridCtrl::OnMouseMove(UINT, CPoint point)
{
    const int hot = ButtonFromPoint(point);
    if (hot == m_nHot) return;
    m_nHot = hot;
    // No background erase is needed, since OnPaint fills the whole client area itself.
    Invalidate(FALSE);
}

void CFuturesGridCtrl::OnSize(UINT, int, int)
{
    CalcItemWid();
    SetTopRow(m_nTopRow);
}

void CFuturesGridCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect c;
    GetClientRect(&c);
    CMemDC dc(paint, c);
    dc.FillSolidRect(&c, 0xFFFFFF);
    CFont font;
    LOGFONTA lf = GridFont();
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < GetButtonCount(); ++i) {
        CRect r = GetButtonRect(i);
        // Skips rows scrolled out above or lying below the window.
        if (r.bottom <= 0 || r.top >= c.bottom) continue;
        const Button& b = m_buttons[static_cast<size_t>(i)];
        r.DeflateRect(1, 1);
        if (b.disabled) {
            dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
        } else {
            // Despite its name m_clrText2 is the fill of the button under the mouse, whose text
            // turns white.
            dc.FillSolidRect(&r, i == m_nHot ? m_clrText2 : m_clrBack);
            if (m_bFrame) dc.Draw3dRect(&r, 0xFFFFFF, 0x808080);
        }
        // A disabled button with text, such as a product name, keeps its normal text colour under
        // the mouse, so it does not look clickable.
        dc.SetTextColor(b.disabled && !b.text.IsEmpty() ? m_clrText : (i == m_nHot ? 0xFFFFFF : m_clrText));
        dc.DrawText(b.text, &r, m_nFormat | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    dc.SelectObject(old);
}

// ---- CSymbolDlgFutures ----

IMPLEMENT_DYNCREATE(CSymbolDlgFutures, CDlgSearchBar)

BEGIN_MESSAGE_MAP(CSymbolDlgFutures, CDlgSearchBar)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_GRID_PICK, OnGridPick)
END_MESSAGE_MAP()

CSymbolDlgFutures::CSymbolDlgFutures(CWnd* pParent) : CDlgSearchBar(IDD, pParent) { m_nTemplateID = IDD; }
CSymbolDlgFutures::~CSymbolDlgFutures() = default;

void CSymbolDlgFutures::DoDataExchange(CDataExchange* pDX)
{
    CDlgSearchBar::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID, m_grid);
    DDX_Control(pDX, IDC_MONTH_CAPTION, m_stMonth);
    DDX_Control(pDX, IDC_PRODUCT_CAPTION, m_stProduct);
}

BOOL CSymbolDlgFutures::OnInitDialog()
{
    CDlgSearchBar::OnInitDialog();
    // Anchoring both corners lets the grid grow and shrink with the page when a dialog moves the
    // page to another size.
    SetResize(IDC_GRID, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
    m_grid.m_clrText = 0;
    m_grid.m_clrText2 = XTPColorManager()->GetColor(46);
    m_grid.m_clrBack = XTPColorManager()->GetColor(30);
    m_grid.m_fFontScale = 1.1f;
    m_grid.m_nFormat = DT_CENTER;
    m_grid.SetHeiRatio(1.8f);
    m_grid.m_bFrame = TRUE;
    m_grid.m_bFlag = TRUE;
    for (auto* caption : {&m_stProduct, &m_stMonth}) {
        caption->m_clrText = GetColor(19);
        caption->m_clrBack = 0;
    }
    m_stMonth.RefreshText(LoadResString(50996));
    m_grid.SetFocus();
    // FALSE tells the dialog manager that the focus has been set here; TRUE would move it to the
    // first control.
    return FALSE;
}

BOOL CSymbolDlgFutures::DestroyWindow()
{
    // Drops the borrowed contract pointers while the grid window still exists.
    m_grid.TermButtons();
    return CDlgSearchBar::DestroyWindow();
}

CString CSymbolDlgFutures::MonthText(const CSymbolInfoFutOpt* pContract)
{
    CString text;
    if (pContract) text.Format("%d%s", pContract->m_nMonth, static_cast<LPCTSTR>(pContract->m_strFutures));
    return text;
}

// Empty parts and unknown ids are skipped, and a repeated id gives a repeated row. For
// "FITX00.TF,,FIMTX00.TF" (length 21) start runs 0, 10, 11: the part at 10 is empty, the last part
// runs to the end, and start 22 ends the loop.
std::vector<CStrikeMonth*> CSymbolDlgFutures::ProductsOf(const CString& strValue)
{
    std::vector<CStrikeMonth*> products;
    CFutOptSymbolArray& tree = CStockMgr2::arrFutures;
    if (strValue == "ALL") {
        for (INT_PTR i = 0; i < tree.GetSize(); ++i)
            if (tree[i]) products.push_back(tree[i]);
        return products;
    }
    int start = 0;
    while (start <= strValue.GetLength()) {
        int comma = strValue.Find(',', start);
        if (comma < 0) comma = strValue.GetLength();
        CString id = strValue.Mid(start, comma - start);
        if (!id.IsEmpty())
            if (CStrikeMonth* p = tree.LookupFromTargetID(id)) products.push_back(p);
        start = comma + 1;
    }
    return products;
}

// Row r starts at 13 * r, so the second product has its name at 13 and its months at 14 to 25.
// Contracts after the twelfth are not shown. The product pointers must not be null, which
// ProductsOf ensures.
void CSymbolDlgFutures::FillProducts(const std::vector<CStrikeMonth*>& products)
{
    m_grid.InitButtons(GRID_COLUMNS, GRID_COLUMNS * static_cast<int>(products.size()));
    for (size_t r = 0; r < products.size(); ++r) {
        CStrikeMonth* p = products[r];
        const int base = GRID_COLUMNS * static_cast<int>(r);
        // Disabled and without data, so Notify sends nothing for the product name.
        m_grid.SetButtonInfo(base, p->szText, nullptr, 1);
        const int months = std::min<int>(static_cast<int>(p->m_arrSymbol.GetSize()), MAX_MONTHS);
        for (int k = 0; k < MAX_MONTHS; ++k) {
            CSymbolInfoFutOpt* c = k < months ? p->m_arrSymbol[k] : nullptr;
            if (c) m_grid.SetButtonInfo(base + 1 + k, MonthText(c), c, 0);
            else m_grid.SetButtonInfo(base + 1 + k, "", nullptr, 1);
        }
    }
    if (m_grid.GetSafeHwnd()) m_grid.SetFocus();
}

// Returns 0 only when there is no group or node array, which CStrategySymbol takes as a reason to
// close. A bad index or null node returns 1 with the grid left empty.
int CSymbolDlgFutures::LoadGroupItem(DlgGroupInfo* pGroup, int nItem, const CString& strCaption)
{
    m_grid.TermButtons();
    if (!pGroup || !pGroup->pNodes) return 0;
    if (nItem < 0 || nItem >= pGroup->pNodes->GetSize()) return 1;
    auto* node = static_cast<CPrivateNode*>(pGroup->pNodes->GetAt(nItem));
    if (!node) return 1;
    if (node->m_strIDs != "ALL" && !strCaption.IsEmpty()) m_stMonth.RefreshText(strCaption);
    FillProducts(ProductsOf(node->m_strIDs));
    return 1;
}

LRESULT CSymbolDlgFutures::OnGridPick(WPARAM wParam, LPARAM lParam)
{
    const int code = LOWORD(wParam);
    auto* rec = reinterpret_cast<CSymbolInfoFutOpt*>(lParam);
    if ((code != 0 && code != 2) || !rec) return 1;
    // One extra zeroed byte terminates a field that fills its whole array.
    char id[sizeof rec->szSymbolID + 1] = {};
    std::memcpy(id, rec->szSymbolID, sizeof rec->szSymbolID);
    char name[sizeof rec->szText3 + 1] = {};
    std::memcpy(name, rec->szText3, sizeof rec->szText3);
    m_strSelID = id;
    m_strSelName = name;
    // Posted after both strings are set, because the parent reads them when it handles the
    // message.
    PostPickDone();
    return 1;
}

// The enabled flag records the current state, so a repeated call returns early and does not shift
// the grid twice. With a caption 24 high, hiding moves a grid top from 30 to 6 and showing moves
// it back to 30.
void CSymbolDlgFutures::ShowMonthCaption(BOOL bShow)
{
    if (!m_stMonth.GetSafeHwnd() || !m_grid.GetSafeHwnd()) return;
    if ((m_stMonth.IsWindowEnabled() ? TRUE : FALSE) == (bShow ? TRUE : FALSE)) return;
    CRect cap, grid;
    m_stMonth.GetWindowRect(&cap);
    m_grid.GetWindowRect(&grid);
    ScreenToClient(&grid);
    grid.top += bShow ? cap.Height() : -cap.Height();
    m_grid.MoveWindow(&grid);
    for (auto* caption : {&m_stProduct, &m_stMonth}) {
        caption->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        caption->EnableWindow(bShow);
    }
}
