/*
 * Lays out a dialog's controls from a baseline taken once: Init stores the starting sizes and
 * control places, and Size applies the growth since then to each rule. Until Init has run, sizing
 * and the minimum-size limit do nothing.
 */
#include "xtp/XtpResizeDialog.h"

IMPLEMENT_DYNAMIC(CXTResizeDialog, CDialog)

BEGIN_MESSAGE_MAP(CXTResizeDialog, CDialog)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

BOOL CXTResize::SetResize(UINT id, XT_RESIZEPOINT tl, XT_RESIZEPOINT br) {
    // Before Init the rule is stored without a place, and Init fills it in. A control that is not
    // found stays unknown and is skipped by Size.
    Rule r{id, tl, br, CRect(), false};
    if (m_bInit && m_pWnd) {
        if (CWnd* c = m_pWnd->GetDlgItem(static_cast<int>(id))) {
            c->GetWindowRect(&r.initial);
            m_pWnd->ScreenToClient(&r.initial);
            r.known = true;
        }
    }
    m_rules.push_back(r);
    return TRUE;
}

void CXTResize::Init() {
    if (!m_pWnd || !::IsWindow(m_pWnd->GetSafeHwnd())) return;
    CRect cr, wr;
    m_pWnd->GetClientRect(&cr);
    m_pWnd->GetWindowRect(&wr);
    m_initialClient = cr.Size();
    m_initialWindow = wr.Size();
    m_bInit = true;
    for (Rule& r : m_rules) {
        if (CWnd* c = m_pWnd->GetDlgItem(static_cast<int>(r.id))) {
            c->GetWindowRect(&r.initial);
            // GetWindowRect gives screen coordinates, but MoveWindow needs the parent's client
            // coordinates.
            m_pWnd->ScreenToClient(&r.initial);
            r.known = true;
        }
    }
}

void CXTResize::Size() {
    if (!m_bInit || !m_pWnd) return;
    CRect cr;
    m_pWnd->GetClientRect(&cr);
    // Growth is measured from the baseline, not the last size, so rounding never accumulates. With
    // 101 pixels of growth, a factor of 0.5 moves an edge by 50.
    int dx = cr.Width() - m_initialClient.cx, dy = cr.Height() - m_initialClient.cy;
    for (const Rule& r : m_rules) {
        CWnd* c = m_pWnd->GetDlgItem(static_cast<int>(r.id));
        if (!c || !r.known) continue;
        CRect n(r.initial.left + static_cast<int>(dx * r.tl.x), r.initial.top + static_cast<int>(dy * r.tl.y),
                r.initial.right + static_cast<int>(dx * r.br.x), r.initial.bottom + static_cast<int>(dy * r.br.y));
        c->MoveWindow(&n, TRUE);
    }
}

CXTResizeDialog::CXTResizeDialog() : CXTResize(this) {}

CXTResizeDialog::CXTResizeDialog(UINT nIDTemplate, CWnd* pParentWnd, UINT flags)
    : CDialog(nIDTemplate, pParentWnd), CXTResize(this, flags) {}

BOOL CXTResizeDialog::OnInitDialog() {
    BOOL r = CDialog::OnInitDialog();
    Init();
    return r;
}

void CXTResizeDialog::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // A minimised window has no useful client size to lay out.
    if (nType != SIZE_MINIMIZED) Size();
}

void CXTResizeDialog::OnGetMinMaxInfo(MINMAXINFO* mmi) {
    CDialog::OnGetMinMaxInfo(mmi);
    // The limit is the whole window's size, frame included, as ptMinTrackSize expects.
    if (mmi && m_bInit && !(m_nResizeFlags & xtResizeNoMinsize)) {
        mmi->ptMinTrackSize.x = m_initialWindow.cx;
        mmi->ptMinTrackSize.y = m_initialWindow.cy;
    }
}
