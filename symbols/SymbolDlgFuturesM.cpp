/*
 * Lets the user build a futures spread from two months of one product, one bought and one sold.
 * LoadGroupItem makes a buy and a sell cell for each month, LayoutCells places them, and OnPaint
 * and HitTest work on those rectangles. ClickCell drives the cell states: 0 is free, 1 picked, 2
 * blocked. After each click it works out again what may still be picked and enables the finish
 * button once two cells are picked. OnOK then copies them into the inherited leg members and posts
 * the completion. m_nHot and m_nLastPick are cell indexes, with -1 for none, so they must be reset
 * whenever the cells are rebuilt.
 */
#include "symbols/SymbolDlgFuturesM.h"

#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "rivu/VxtButtonTheme.h"
#include "win/DC.h"
#include "win/MessageMap.h"
#include "xtp/XtpManagers.h"

#include <vector>

namespace {

constexpr COLORREF kDisabledFill = 0xBFBFBF;
constexpr COLORREF kDisabledFrame = 0x808080;
// COLORREF holds blue in the high byte, so the first pick's frame is pure blue and the last pick's
// 0x222280 a dark red.
constexpr COLORREF kFirstPickFrame = 0xFF0000;
constexpr COLORREF kLastPickFrame = 0x222280;

// Year and month as one sortable number: March 2024 gives (202400 + 3) * 10 = 2024030. The
// contract must not be null; IsLater checks that before calling.
long long ExpiryKey(const CSymbolInfoFutOpt* c)
{
    return (static_cast<long long>(c->m_nYear) * 100 + c->m_nMonth) * 10;
}

}  // namespace

IMPLEMENT_DYNCREATE(CSymbolDlgFuturesM, CDlgSearchBar)

BEGIN_MESSAGE_MAP(CSymbolDlgFuturesM, CDlgSearchBar)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_BN_CLICKED(IDC_RESET, OnReset)
END_MESSAGE_MAP()

CSymbolDlgFuturesM::CSymbolDlgFuturesM(CWnd* pParent) : CDlgSearchBar(IDD, pParent) { m_nTemplateID = IDD; }

// OnDestroy normally empties the array already. This frees the cells of a page that was loaded but
// whose window was never created.
CSymbolDlgFuturesM::~CSymbolDlgFuturesM()
{
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) delete static_cast<OptionLegItem*>(m_arrCells[i]);
    m_arrCells.RemoveAll();
}

void CSymbolDlgFuturesM::DoDataExchange(CDataExchange* pDX)
{
    CDlgSearchBar::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CAPTION, m_stCaption);
    DDX_Control(pDX, IDC_RESET, m_btnReset);
    DDX_Control(pDX, IDOK, m_btnDone);
    DDX_Control(pDX, IDC_LEG1_BOX, m_boxLeg1);
    DDX_Control(pDX, IDC_LEG2_BOX, m_boxLeg2);
    DDX_Control(pDX, IDC_LEG1_TEXT, m_stLeg1);
    DDX_Control(pDX, IDC_LEG2_TEXT, m_stLeg2);
    DDX_Control(pDX, IDC_BUY_LABEL, m_stBuy);
    DDX_Control(pDX, IDC_SELL_LABEL, m_stSell);
}

BOOL CSymbolDlgFuturesM::OnInitDialog()
{
    CDlgSearchBar::OnInitDialog();
    for (CXTButton* b : {&m_btnReset, &m_btnDone}) {
        b->SetXButtonStyle(BS_XT_XPFLAT | BS_XT_SHOWFOCUS);
        b->SetTheme(new CVxtButtonTheme(1));
    }
    m_boxLeg1.SetColors(kDisabledFill, kFirstPickFrame);
    m_boxLeg2.SetColors(kDisabledFill, kLastPickFrame);
    m_boxLeg1.SetBorderWidth(2);
    m_boxLeg2.SetBorderWidth(2);

    GetDlgItemText(IDC_HEAD_BUY, m_strBuy);
    GetDlgItemText(IDC_HEAD_SELL, m_strSell);
    m_stBuy.m_clrText = GetColor(0);
    m_stBuy.m_clrBack = GetColor(2);
    m_stBuy.m_bTransparent = 0;
    m_stBuy.RefreshText(m_strBuy);
    m_stSell.m_clrText = GetColor(1);
    m_stSell.m_clrBack = GetColor(3);
    m_stSell.m_bTransparent = 0;
    m_stSell.RefreshText(m_strSell);
    // ShowLeg moves both labels about, so their template positions are saved here, before the
    // first move, as the places for leg 1 and leg 2.
    m_stBuy.GetWindowRect(&m_rcSide1);
    ScreenToClient(&m_rcSide1);
    m_stSell.GetWindowRect(&m_rcSide2);
    ScreenToClient(&m_rcSide2);

    EnableDone(FALSE);
    if (CWnd* place = GetDlgItem(IDC_GRID_PLACE)) {
        // The placeholder only supplies the grid rectangle. The cells are painted on the page
        // itself, so the control is hidden and disabled to keep it from covering them or taking
        // clicks.
        place->GetWindowRect(&m_rcGrid);
        ScreenToClient(&m_rcGrid);
        place->ShowWindow(SW_HIDE);
        place->EnableWindow(FALSE);
    }
    m_nRowHeight = m_rcGrid.Height() / ROWS;
    if (CWnd* head = GetDlgItem(IDC_HEAD_MONTH)) {
        CRect r;
        head->GetWindowRect(&r);
        m_nMonthWidth = r.Width();
    }
    HideSideLabels();
    if (StockMgr()) StockMgr()->AddNotifyWnd(m_hWnd, 1);
    // Puts the narrowing off until messages are being handled, after this function has returned
    // and the dialog can go on to place the page.
    SetTimer(TIMER_NARROW, 1);
    return TRUE;
}

BOOL CSymbolDlgFuturesM::DestroyWindow()
{
    // OnDestroy removes the window again on this path, so RemoveNotifyWnd has to cope with a
    // handle that is already gone.
    if (StockMgr() && m_hWnd) StockMgr()->RemoveNotifyWnd(m_hWnd);
    return CDlgSearchBar::DestroyWindow();
}

void CSymbolDlgFuturesM::OnDestroy()
{
    // The page also goes with its dialog, without its own DestroyWindow: the
    // stock manager must not keep the dead window.
    if (StockMgr()) StockMgr()->RemoveNotifyWnd(m_hWnd);
    CDlgSearchBar::OnDestroy();
    ClearCells();
}

void CSymbolDlgFuturesM::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_NARROW) {
        CDlgSearchBar::OnTimer(nIDEvent);
        return;
    }
    // Stopping the timer first makes this a one-time adjustment; otherwise the dialog would shrink
    // at each tick.
    KillTimer(TIMER_NARROW);
    CWnd* parent = GetParent();
    if (!parent) return;
    CRect page, dlg;
    GetClientRect(&page);
    parent->GetWindowRect(&dlg);
    // Takes off the width beside the grid, except 6 pixels at the left. With the grid from 6 to
    // 406 on a page 500 wide, shrink is 0 + 94, and a dialog of 800 becomes 706.
    const int shrink = (m_rcGrid.left - 6) + (page.Width() - m_rcGrid.right);
    parent->SetWindowPos(nullptr, 0, 0, dlg.Width() - shrink, dlg.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    parent->CenterWindow();
}

// Returns null for any index out of range, so callers can pass -1 from m_nHot, m_nLastPick or
// HitTest without a check.
OptionLegItem* CSymbolDlgFuturesM::GetCell(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrCells.GetSize()) return nullptr;
    return static_cast<OptionLegItem*>(m_arrCells[nIndex]);
}

void CSymbolDlgFuturesM::EnableDone(BOOL bEnable)
{
    if (m_btnDone.GetSafeHwnd()) m_btnDone.EnableWindow(bEnable);
}

void CSymbolDlgFuturesM::HideSideLabels()
{
    if (m_stBuy.GetSafeHwnd()) m_stBuy.ShowWindow(SW_HIDE);
    if (m_stSell.GetSafeHwnd()) m_stSell.ShowWindow(SW_HIDE);
}

void CSymbolDlgFuturesM::RepaintGrid()
{
    if (m_hWnd) InvalidateRect(&m_rcGrid, FALSE);
}

void CSymbolDlgFuturesM::RepaintCell(int nIndex)
{
    OptionLegItem* c = GetCell(nIndex);
    if (c && m_hWnd) InvalidateRect(&c->rcCell, FALSE);
}

// Frees the cells and resets both indexes with them, since an old index would otherwise point at a
// new cell. It leaves the finish button alone, so LoadGroupItem disables that itself. Each control
// is tested first because the function also runs when windows may not exist.
void CSymbolDlgFuturesM::ClearCells()
{
    m_nHot = -1;
    m_nLastPick = -1;
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) delete static_cast<OptionLegItem*>(m_arrCells[i]);
    m_arrCells.RemoveAll();
    m_lstMonth.RemoveAll();
    if (m_hWnd) Invalidate(TRUE);
    if (m_stLeg1.GetSafeHwnd()) m_stLeg1.SetWindowText("");
    if (m_stLeg2.GetSafeHwnd()) m_stLeg2.SetWindowText("");
    HideSideLabels();
}

int CSymbolDlgFuturesM::LoadGroupItem(DlgGroupInfo* pGroup, int nItem, const CString& strCaption)
{
    (void)strCaption;
    // Clearing comes before the checks, so a failed load leaves an empty page and not the previous
    // product.
    ClearCells();
    EnableDone(FALSE);
    if (!pGroup || !pGroup->pNodes) return 0;
    if (nItem < 0 || nItem >= pGroup->pNodes->GetSize()) return 0;
    auto* node = static_cast<CPrivateNode*>(pGroup->pNodes->GetAt(nItem));
    if (!node) return 0;
    // The node value is looked up as a single product key here, not split as a comma-separated
    // list.
    CStrikeMonth* product = CStockMgr2::arrFutures.Lookup(node->m_strIDs);
    if (!product) return 0;
    m_strProduct = CString(product->szText, static_cast<int>(strnlen(product->szText, sizeof product->szText)));
    if (m_stCaption.GetSafeHwnd()) m_stCaption.SetWindowText(m_strProduct);
    for (INT_PTR i = 0; i < product->m_arrSymbol.GetSize(); ++i) {
        CSymbolInfoFutOpt* c = product->m_arrSymbol[i];
        // The product's spreads ("/B7" after the near month) are no months of
        // their own: the page builds a spread from two months.
        if (!c || c->m_strFutures.Left(1) == "/") continue;
        CString label;
        label.Format("%02d%s", c->m_nMonth, static_cast<LPCTSTR>(c->m_strFutures));
        m_lstMonth.AddTail(label);
        // The order matters: buy goes to the even index and sell to the following odd one, and one
        // label is added per pair. LayoutCells and OnPaint derive the row from this, so a month
        // must add all three or none.
        auto* buy = new OptionLegItem(c, 1);
        auto* sell = new OptionLegItem();
        sell->CopyFrom(*buy);
        sell->bBuy = 0;
        m_arrCells.Add(buy);
        m_arrCells.Add(sell);
    }
    LayoutCells();
    if (m_hWnd) Invalidate(TRUE);
    return 1;
}

// Index / 2 is the row and index % 2 the column. With the grid from 6 to 406 and a month column of
// 80, a cell is (406 - 80 - 6) / 2 = 160 wide: buy covers 80 to 240, sell 240 to 400.
void CSymbolDlgFuturesM::LayoutCells()
{
    const int cellW = (m_rcGrid.right - m_nMonthWidth - m_rcGrid.left) / 2;
    for (int i = 0; i < GetCellCount(); ++i) {
        OptionLegItem* c = GetCell(i);
        const int row = i / 2;
        const int top = m_rcGrid.top + row * m_nRowHeight;
        const int left = m_nMonthWidth + (i % 2) * cellW;
        c->rcCell = CRect(left, top, left + cellW, top + m_nRowHeight);
    }
}

int CSymbolDlgFuturesM::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCellCount(); ++i)
        if (CRect(GetCell(i)->rcCell).PtInRect(point)) return i;
    return -1;
}

// Returns 1 when b expires after a, so the argument order matters. December 2024 against January
// 2025 compares 2024120 with 2025010 and gives 1. Within the same month the higher m_nKind counts
// as later; equal contracts and null give 0.
int CSymbolDlgFuturesM::IsLater(const CSymbolInfoFutOpt* a, const CSymbolInfoFutOpt* b)
{
    if (!a || !b) return 0;
    const long long ka = ExpiryKey(a), kb = ExpiryKey(b);
    if (ka == kb) return b->m_nKind > a->m_nKind ? 1 : 0;
    return kb > ka ? 1 : 0;
}

CString CSymbolDlgFuturesM::LegText(const OptionLegItem* pCell) const
{
    CString text;
    if (pCell && pCell->pSymbol)
        text.Format("%s%02d%s", static_cast<LPCTSTR>(m_strProduct), pCell->pSymbol->m_nMonth,
                    static_cast<LPCTSTR>(pCell->pSymbol->m_strFutures));
    return text;
}

// The leg number chooses the text field and the place, while the cell's side chooses which label
// moves there. Two picked legs have opposite sides, so they never compete for one label. Callers
// hide both labels first, or one from an earlier state would remain.
void CSymbolDlgFuturesM::ShowLeg(int nLeg, const OptionLegItem* pCell)
{
    CStatic& text = nLeg == 1 ? m_stLeg1 : m_stLeg2;
    const CRect& place = nLeg == 1 ? m_rcSide1 : m_rcSide2;
    const CString s = LegText(pCell);
    if (text.GetSafeHwnd()) text.SetWindowText(s);
    if (!pCell) return;
    CColorCtrl<CStatic>& label = pCell->bBuy ? m_stBuy : m_stSell;
    if (!label.GetSafeHwnd()) return;
    if (s.IsEmpty()) {
        label.ShowWindow(SW_HIDE);
        return;
    }
    label.MoveWindow(&place);
    label.ShowWindow(SW_SHOW);
}

// Frees every cell and clears the leg display but leaves m_nLastPick as it is, so both callers set
// that to -1 themselves.
void CSymbolDlgFuturesM::Reset()
{
    for (int i = 0; i < GetCellCount(); ++i) {
        OptionLegItem* c = GetCell(i);
        if (c->nState != 0) {
            c->nState = 0;
            RepaintCell(i);
        }
    }
    EnableDone(FALSE);
    if (m_stLeg1.GetSafeHwnd()) m_stLeg1.SetWindowText("");
    if (m_stLeg2.GetSafeHwnd()) m_stLeg2.SetWindowText("");
    HideSideLabels();
}

void CSymbolDlgFuturesM::OnReset()
{
    m_nLastPick = -1;
    Reset();
}

// With months 03, 06 and 09 in cells 0 to 5, picking cell 2 (buy 06) blocks the other buys and the
// sells of 03 and 06; only cell 5 (sell 09) stays free. Picking 5 blocks the rest and enables the
// finish button. A second click on a picked cell takes it back, and the rules are applied again
// from what is left.
void CSymbolDlgFuturesM::ClickCell(int nIndex)
{
    OptionLegItem* clicked = GetCell(nIndex);
    // A click outside the cells or on a blocked cell changes nothing.
    if (!clicked || clicked->nState == 2) return;
    clicked->nState = clicked->nState == 1 ? 0 : 1;
    std::vector<int> picked;
    for (int i = 0; i < GetCellCount(); ++i)
        if (GetCell(i)->nState == 1) picked.push_back(i);

    if (picked.empty()) {
        m_nLastPick = -1;
        // Frees the cells that the single pick had blocked.
        Reset();
    } else if (picked.size() == 1) {
        m_nLastPick = -1;
        const OptionLegItem* f = GetCell(picked[0]);
        for (int i = 0; i < GetCellCount(); ++i) {
            if (i == picked[0]) continue;
            OptionLegItem* c = GetCell(i);
            // The second leg must be on the other side and in a later contract than the first, so
            // the first pick is the near leg. If only the far leg of a pair remains, earlier
            // months are blocked too.
            if (c->bBuy == f->bBuy) c->nState = 2;
            else c->nState = IsLater(f->pSymbol, c->pSymbol) ? 0 : 2;
        }
        RepaintGrid();
        HideSideLabels();
        ShowLeg(1, f);
        if (m_stLeg2.GetSafeHwnd()) m_stLeg2.SetWindowText("");
        EnableDone(FALSE);
    } else {
        if (picked.size() > 2) {
            // Only reachable when the rules were bypassed: the newest pick
            // replaces the previous last one.
            if (OptionLegItem* prev = GetCell(m_nLastPick)) {
                prev->nState = 0;
                RepaintCell(m_nLastPick);
            }
            picked.clear();
            for (int i = 0; i < GetCellCount(); ++i)
                if (GetCell(i)->nState == 1) picked.push_back(i);
        } else {
            for (int i = 0; i < GetCellCount(); ++i)
                if (GetCell(i)->nState != 1) GetCell(i)->nState = 2;
        }
        // Remembered for the frame colour and, in OnOK, for telling the second leg from the first.
        m_nLastPick = nIndex;
        RepaintGrid();
        HideSideLabels();
        if (picked.size() >= 2) {
            // The texts follow cell order, with the upper row as leg 1, whereas OnOK orders the
            // legs by which was picked last.
            ShowLeg(1, GetCell(picked[0]));
            ShowLeg(2, GetCell(picked[1]));
        }
        EnableDone(TRUE);
    }
    const int oldHot = m_nHot;
    m_nHot = nIndex;
    RepaintCell(oldHot);
    // Needed when the last pick is taken back: the clicked cell is already at state 0, so Reset
    // does not repaint it, and its pick frame would stay on screen.
    RepaintCell(m_nHot);
}

// Goes on only with exactly two picks of which m_nLastPick is one; otherwise the page stays as it
// is. The last pick becomes leg 2 and the other leg 1, each with value 1 for buy or 0 for sell.
// The members are filled before the post because the parent reads them when the message arrives.
void CSymbolDlgFuturesM::OnOK()
{
    std::vector<int> picked;
    for (int i = 0; i < GetCellCount(); ++i)
        if (GetCell(i)->nState == 1) picked.push_back(i);
    if (picked.size() != 2 || !GetCell(m_nLastPick) || GetCell(m_nLastPick)->nState != 1) return;
    const OptionLegItem* leg2 = GetCell(m_nLastPick);
    const OptionLegItem* leg1 = GetCell(picked[0] == m_nLastPick ? picked[1] : picked[0]);
    m_pLeg1 = leg1->pSymbol;
    m_nValue1 = leg1->bBuy;
    m_pLeg2 = leg2->pSymbol;
    m_nValue2 = leg2->bBuy;
    PostPickDone();
}

void CSymbolDlgFuturesM::OnMouseMove(UINT nFlags, CPoint point)
{
    const int hit = HitTest(point);
    // A blocked cell never becomes hot; the previous hot cell keeps its frame until the mouse
    // reaches a free or picked cell or leaves the cells.
    if (hit >= 0 && GetCell(hit)->nState == 2) {
        CDlgSearchBar::OnMouseMove(nFlags, point);
        return;
    }
    if (hit != m_nHot) {
        const int old = m_nHot;
        m_nHot = hit;
        RepaintCell(old);
        RepaintCell(m_nHot);
    }
    CDlgSearchBar::OnMouseMove(nFlags, point);
}

void CSymbolDlgFuturesM::OnLButtonDown(UINT nFlags, CPoint point)
{
    ClickCell(HitTest(point));
    CDlgSearchBar::OnLButtonDown(nFlags, point);
}

void CSymbolDlgFuturesM::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemDC dc(paint, client);
    dc.FillSolidRect(&client, XTPColorManager()->GetColor(15));
    if (m_rcGrid.IsRectEmpty()) return;
    const int saved = dc.SaveDC();
    // Keeps labels and cells inside the grid area when the product has more months than there are
    // rows.
    dc.IntersectClipRect(&m_rcGrid);
    dc.SetTextColor(GetColor(19));
    dc.SetBkMode(TRANSPARENT);
    CFont* old = dc.SelectObject(XTPPaintManager()->GetRegularBoldFont());
    constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    int row = 0;
    for (POSITION p = m_lstMonth.GetHeadPosition(); p; ++row) {
        const CString& label = m_lstMonth.GetNext(p);
        // Labels are placed by their position in the list alone, so the list must stay in step
        // with the cell pairs.
        CRect r(0, m_rcGrid.top + row * m_nRowHeight, m_nMonthWidth, m_rcGrid.top + (row + 1) * m_nRowHeight);
        dc.FillSolidRect(&r, GetColor(6));
        dc.DrawText(label, &r, kFormat);
    }
    for (int i = 0; i < GetCellCount(); ++i) {
        const OptionLegItem* c = GetCell(i);
        CRect r(c->rcCell);
        // Drawn on the full cell before the rectangle shrinks, so the hot frame surrounds the fill
        // and does not hide the state frame.
        if (i == m_nHot) dc.Draw3dRect(&r, 0xFFFFFF, 0x404040);
        r.DeflateRect(3, 4);
        dc.FillSolidRect(&r, c->nState == 2 ? kDisabledFill : (c->bBuy ? GetColor(2) : GetColor(3)));
        COLORREF frame = c->bBuy ? GetColor(0) : GetColor(1);
        if (c->nState == 2) frame = kDisabledFrame;
        else if (c->nState == 1) frame = i == m_nLastPick ? kLastPickFrame : kFirstPickFrame;
        CBrush brush(frame);
        dc.FrameRect(&r, &brush);
        // A second frame one pixel further in makes the border of a picked cell two pixels thick.
        if (c->nState == 1) {
            CRect inner(r);
            inner.DeflateRect(1, 1);
            dc.FrameRect(&inner, &brush);
        }
    }
    // The bold font belongs to the paint manager, so it is only deselected here and not deleted.
    dc.SelectObject(old);
    dc.RestoreDC(saved);
}
