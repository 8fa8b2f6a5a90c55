// The confirmation dialog's size: fitted to its orders when it opens, the row
// of controls under the list glued to the bottom edge, the width fixed, and a
// size grip in the bottom-right corner.
#include "confirm/AuthConfirm.h"

#include "xtp/XtpManagers.h"

#include <algorithm>

namespace {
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
        w->MoveWindow(R.left, h - d, R.Width(), R.Height(), TRUE);
    }
    CWnd* place = GetDlgItem(IDC_LIST_PLACE);
    if (!place) return;
    CRect P = ClientRectOf(this, place);
    int m = 0;
    if (!m_mapBottom.Lookup(IDC_LIST_PLACE, m)) m = kListMargin;
    int listHeight = std::max(0, h - static_cast<int>(P.top) - m);
    if (m_pView) m_pView->MoveWindow(P.left, P.top, P.Width(), listHeight);
    place->MoveWindow(P.left, P.top, P.Width(), listHeight, TRUE);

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

void CAuthConfirm::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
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
        LONG width = 2 * V.left - 3 * W.left + V.right;
        lpMMI->ptMaxSize.x = width;
        lpMMI->ptMinTrackSize.x = width;
        lpMMI->ptMaxTrackSize.x = width;
    }
    CDialog::OnGetMinMaxInfo(lpMMI);
}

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
