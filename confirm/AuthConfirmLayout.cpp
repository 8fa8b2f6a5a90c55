// The confirmation dialog's size: fitted to its orders when it opens, the row
// of controls under the list glued to the bottom edge, the width fixed, and a
// size grip in the bottom-right corner.
#include "confirm/AuthConfirm.h"

#include "win/Gdi.h"
#include "xtp/XtpManagers.h"

#include <algorithm>

namespace {
// Caps the distance from the client's bottom edge up to a control's top. A margin of 11 and a
// height of 23 make 34, which stands; a margin of 30 would make 53, so the control sinks by 8.
constexpr int kMaxAboveBottom = 45;
constexpr int kDefaultMargin = 11;
constexpr int kListMargin = 48;
constexpr int kGripper = 28;
const int kBottomControls[] = {1, 8, 650, 710, 730, 651, 652, 653};

CRect ClientRectOf(const CWnd* dlg, const CWnd* ctl)
{
    CRect r;
    ctl->GetWindowRect(&r);
    dlg->ScreenToClient(&r);
    return r;
}
}  // namespace

// The font is measured on the desktop's DC, so the dialog needs no window yet. One pixel of the
// order's height is not counted: a height of 61 with lines of 15 gives 60 / 15 = 4. Metrics
// without a height give 0 instead of a division by zero.
double CAuthConfirm::CalcLinesPerOrder() const
{
    if (!CXTPPaintManager::s_pInstance) CXTPPaintManager::SetTheme(xtpThemeOffice2000);
    CClientDC dc(CWnd::GetDesktopWindow());
    CFont* old = dc.SelectObject(XTPPaintManager()->GetRegularFont());
    TEXTMETRICA tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    int line = tm.tmHeight + tm.tmExternalLeading;
    if (line <= 0) return 0;
    return static_cast<double>(m_nOrderHeight - 1) / line;
}

void CAuthConfirm::FitToOrders()
{
    CRect C;
    GetClientRect(&C);
    CRect P;
    CWnd* place = GetDlgItem(IDC_LIST_PLACE);
    if (place) P = ClientRectOf(this, place);
    int widening = 0;
    if (place && P.Width() < m_nListWidth) {
        int before = P.Width();
        place->MoveWindow(P.left, P.top, m_nListWidth, P.Height(), FALSE);
        P = ClientRectOf(this, place);
        widening = P.Width() - before;
    }
    CWnd* ok = GetDlgItem(1);
    int B = 0;
    if (ok) {
        CRect r;
        ok->GetWindowRect(&r);
        B = r.Height();
    }
    int Y = ::GetSystemMetrics(SM_CYSIZE), T = ::GetSystemMetrics(SM_CYCAPTION);
    float ratio = m_pView ? m_pView->GetRatio() : 0.0f;
    // With P.top 40, an order height of 60, Y and T of 20 each and an OK button of 23, ratio 0
    // gives 185 for one order and 245 for several; another ratio gives 174 and 210. A missing view
    // counts as ratio 0.
    int H;
    if (ratio == 0.0f)
        H = P.top + (m_arrOrders.GetSize() > 1 ? 2 * m_nOrderHeight : m_nOrderHeight) + Y + T + B + 22;
    else if (m_arrOrders.GetSize() <= 1)
        H = P.top + m_nOrderHeight + Y + T + B + 11;
    else
        H = static_cast<int>(m_nOrderHeight * 1.6 + P.top + 11 + B + Y + T);
    LayoutControls(C.Width(), C.Height());
    // The window's own width (frame included), so that fitting again keeps it.
    CRect W;
    GetWindowRect(&W);
    MoveWindow(C.left, C.top, W.Width() + std::max(widening, 0), H, TRUE);
    CenterWindow(GetParent());
}

void CAuthConfirm::RecordLayout()
{
    m_mapBottom.RemoveAll();
    CRect C;
    GetClientRect(&C);
    for (int id : {1, 8, 650, 710, 730, 651, 652, 653, static_cast<int>(IDC_LIST_PLACE)})
        if (CWnd* w = GetDlgItem(id)) m_mapBottom.SetAt(id, C.bottom - ClientRectOf(this, w).bottom);
}

// Leaves the list's placeholder out, unlike RecordLayout, so LayoutControls falls back to
// kListMargin for it. Clearing the map also drops a list margin enlarged by RaiseInfoLine.
void CAuthConfirm::RecordTemplateMargins()
{
    m_mapBottom.RemoveAll();
    CRect C;
    GetClientRect(&C);
    for (int id : kBottomControls)
        if (CWnd* w = GetDlgItem(id)) m_mapBottom.SetAt(id, C.bottom - ClientRectOf(this, w).bottom);
}

void CAuthConfirm::LayoutControls(int, int h)
{
    for (int id : kBottomControls) {
        CWnd* w = GetDlgItem(id);
        if (!w) continue;
        CRect R = ClientRectOf(this, w);
        int margin = 0;
        if (!m_mapBottom.Lookup(id, margin)) margin = kDefaultMargin;
        int d = std::min(margin + R.Height(), kMaxAboveBottom);
        // The raised line is exempt from the cap, which could push it back down onto the row
        // beneath it.
        if (id == m_nRaisedLine) d = m_nRaisedMargin + R.Height();
        w->MoveWindow(R.left, h - d, R.Width(), R.Height(), TRUE);
    }
    CWnd* place = GetDlgItem(IDC_LIST_PLACE);
    if (!place) return;
    CRect P = ClientRectOf(this, place);
    int m = 0;
    if (!m_mapBottom.Lookup(IDC_LIST_PLACE, m)) m = kListMargin;
    // A client height of 300 with the list at 40 and a margin of 48 leaves 212; a window too low
    // gives 0, not a negative height.
    int listHeight = std::max(0, h - static_cast<int>(P.top) - m);
    if (m_pView) m_pView->MoveWindow(P.left, P.top, P.Width(), listHeight);
    place->MoveWindow(P.left, P.top, P.Width(), listHeight, TRUE);

    // Cancel is aligned with the list's right edge and OK moves by the same distance, which keeps
    // the gap between them. Once aligned the shift is 0, so repeated layouts do not drift.
    int shift = 0;
    if (CWnd* cancel = GetDlgItem(IDC_CANCEL_BTN)) {
        CRect R = ClientRectOf(this, cancel);
        shift = P.right - R.right;
        cancel->MoveWindow(R.left + shift, R.top, R.Width(), R.Height(), TRUE);
    }
    if (CWnd* ok = GetDlgItem(1)) {
        CRect R = ClientRectOf(this, ok);
        ok->MoveWindow(R.left + shift, R.top, R.Width(), R.Height(), TRUE);
    }
}

void CAuthConfirm::RaiseInfoLine(CWnd& line)
{
    CString text;
    if (!line.GetSafeHwnd() || (line.GetWindowText(text), text.IsEmpty())) return;
    CRect C;
    GetClientRect(&C);
    CRect L = ClientRectOf(this, &line);
    // As high as its font draws: the 16-pixel deal date in a line of ten
    // dialog units lost its feet.
    int height = static_cast<int>(L.Height());
    LOGFONTA lf{};
    if (CFont* f = line.GetFont(); f && f->m_hObject && f->GetLogFont(&lf)) height = std::max(height, vx::FontEmHeight(lf) + 2);
    // The top of the bottom row's controls that stand under the line.
    int rowTop = C.bottom;
    for (int id : {650, 710, 730, 1, 8}) {
        CWnd* w = GetDlgItem(id);
        if (!w || !(w->GetStyle() & WS_VISIBLE)) continue;  // the dialog itself is not shown yet
        CRect R = ClientRectOf(this, w);
        if (R.left < L.right && L.left < R.right) rowTop = std::min(rowTop, static_cast<int>(R.top));
    }
    if (rowTop == C.bottom) return;  // nothing under it: the line keeps its place
    const int bottom = rowTop - 2, top = bottom - height;
    int listMargin = kListMargin;
    m_mapBottom.Lookup(IDC_LIST_PLACE, listMargin);
    // Client bottom 300, row top 266 and height 18 put the line at 246 to 264. A list margin of 48
    // ends the list at 252, so with a gap of 2 the dialog needs 8 more pixels.
    const int extra = std::max(0, static_cast<int>(C.bottom) - listMargin + 2 - top);
    m_nRaisedLine = line.GetDlgCtrlID();
    m_nRaisedMargin = static_cast<int>(C.bottom) - bottom;
    line.MoveWindow(L.left, top, L.Width(), height, TRUE);
    if (extra > 0) {
        // The list keeps its height; the dialog grows under it by the line.
        m_mapBottom.SetAt(IDC_LIST_PLACE, listMargin + extra);
        // The larger margin must be in the map before the window grows, because SetWindowPos
        // brings OnSize, and with it LayoutControls, before it returns.
        CRect W;
        GetWindowRect(&W);
        SetWindowPos(nullptr, 0, 0, W.Width(), W.Height() + extra, SWP_NOMOVE | SWP_NOZORDER);
    } else {
        LayoutControls(C.Width(), C.Height());
    }
}

void CAuthConfirm::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
    // m_rcGripper still holds the grip as last painted, so the area starts at the higher of the
    // old and new tops and the old grip is erased too.
    CRect grip(m_rcGripper.left, std::min(cy - kGripper, static_cast<int>(m_rcGripper.top)), cx, cy);
    InvalidateRect(&grip, TRUE);
    LayoutControls(cx, cy);
}

void CAuthConfirm::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (m_pView && lpMMI) {
        CRect V, W;
        m_pView->GetWindowRect(&V);
        ScreenToClient(&V);
        CDialog::GetWindowRect(&W);
        ScreenToClient(&W);
        // This is the list's width plus three times the gap from the window's left edge to the
        // list: W.left -8, V.left 10 and V.right 410 give 454, or 400 + 3 * 18.
        LONG width = 2 * V.left - 3 * W.left + V.right;
        lpMMI->ptMaxSize.x = width;
        lpMMI->ptMinTrackSize.x = width;
        lpMMI->ptMaxTrackSize.x = width;
    }
    CDialog::OnGetMinMaxInfo(lpMMI);
}

// HTBORDER starts no sizing, so the two sides and three of the corners cannot be dragged. The grip
// is kept in client coordinates, hence the conversion of the point.
LRESULT CAuthConfirm::OnNcHitTest(CPoint point)
{
    LRESULT hit = CDialog::OnNcHitTest(point);
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return HTBORDER;
    default: break;
    }
    CPoint pt = point;
    ScreenToClient(&pt);
    if (m_rcGripper.PtInRect(pt)) return HTBOTTOMRIGHT;
    return hit;
}

void CAuthConfirm::OnPaint()
{
    {
        // The inner block ends the CPaintDC before CDialog::OnPaint runs, and leaves the grip's
        // rectangle for OnNcHitTest and OnSize.
        CRect W;
        CDialog::GetWindowRect(&W);
        ScreenToClient(&W);
        CPaintDC dc(this);
        for (int k = 0; k < 2; ++k) {
            CPen pen(PS_SOLID, 1, ::GetSysColor(k == 0 ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
            CPen* old = dc.SelectObject(&pen);
            for (int j = 0; j <= 12; j += 4) {
                dc.MoveTo(W.right - j - k - 10, W.bottom - 2);
                dc.LineTo(W.right - 2, W.bottom - j - k - 10);
            }
            dc.SelectObject(old);
        }
        m_rcGripper = CRect(W.right - kGripper, W.bottom - kGripper, W.right, W.bottom);
    }
    CDialog::OnPaint();
}
