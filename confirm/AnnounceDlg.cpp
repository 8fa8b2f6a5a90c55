/*
 * Shows an HTML message in a child window above buttons that the dialog places itself. What the
 * caller set stays in members until OnInitDialog applies it: first the HTML window is made, then
 * come title, size, centring, button layout, captions and content. An HTML text takes precedence
 * over a page address. LayoutButtons picks the arrangement from the button mode and runs again
 * when a resize leaves a visible client area. The dialog owns the HTML window and gives it up in
 * OnDestroy, before the base class handles the message.
 */
#include "confirm/AnnounceDlg.h"

#include "frame/LibEntry.h"

IMPLEMENT_DYNAMIC(CAnnounceDlg, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CAnnounceDlg, CXTResizeDialog)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAnnounceDlg::CAnnounceDlg(CWnd* pParent, int nWidth, int nHeight)
    : CXTResizeDialog(IDD, pParent), m_nWidth(nWidth), m_nHeight(nHeight)
{
}

CAnnounceDlg::~CAnnounceDlg()
{
    delete m_pHtmlWnd;
}

BOOL CAnnounceDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    if (!m_pHtmlWnd) {
        m_pHtmlWnd = new CHtmlMessageWnd;
        // Created with an empty rectangle: LayoutButtons below gives the window its real place.
        if (!m_pHtmlWnd->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, IDC_HTML)) {
            delete m_pHtmlWnd;
            m_pHtmlWnd = nullptr;
            return FALSE;
        }
    }
    if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
    // Centring comes after the resize, or it would work with the template's size.
    if (m_nWidth && m_nHeight) SetWindowPos(nullptr, 0, 0, m_nWidth, m_nHeight, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow();

    LayoutButtons();
    if (!m_strButton1.IsEmpty() || !m_strButton2.IsEmpty()) {
        if (CWnd* b = GetDlgItem(IDOK)) b->SetWindowText(m_strButton1);
        if (CWnd* b = GetDlgItem(IDCANCEL)) b->SetWindowText(m_strButton2);
    }
    if (!m_strHtmlText.IsEmpty())
        m_pHtmlWnd->SetHtmlText(m_strHtmlText);
    else if (!m_strHtmlUrl.IsEmpty())
        m_pHtmlWnd->SetHtmlUrl(m_strHtmlUrl, "");
    return TRUE;
}

namespace {

CSize OwnSize(CWnd* w)
{
    CRect r;
    w->GetWindowRect(&r);
    return CSize(r.Width(), r.Height());
}

// Two buttons on either side of the centre line, 24 pixels apart, 8 above the bottom.
void PlacePair(CWnd* first, CWnd* second, int w, int bottom)
{
    if (first) {
        CSize s = OwnSize(first);
        first->MoveWindow(w / 2 - s.cx - 12, bottom - 8 - s.cy, s.cx, s.cy);
        first->ShowWindow(SW_SHOW);
    }
    if (second) {
        CSize s = OwnSize(second);
        second->MoveWindow(w / 2 + 12, bottom - 8 - s.cy, s.cx, s.cy);
        second->ShowWindow(SW_SHOW);
    }
}

}  // namespace

void CAnnounceDlg::LayoutButtons()
{
    // WM_SIZE can arrive while the dialog is being created, before OnInitDialog has made the HTML
    // window.
    if (!m_pHtmlWnd || !m_pHtmlWnd->GetSafeHwnd()) return;
    CRect c;
    GetClientRect(&c);
    const int w = c.Width(), bottom = c.bottom;
    CWnd* b1 = GetDlgItem(IDOK);
    CWnd* b2 = GetDlgItem(IDCANCEL);
    switch (m_nButtonMode) {
    case MODE_TWO: {
        PlacePair(b1, b2, w, bottom);
        const int h1 = b1 ? OwnSize(b1).cy : 14;
        // In a client area 300 high with buttons 23 high, the text spans 6 to 263 and the buttons
        // start at 300 - 8 - 23 = 269, 6 pixels below it.
        m_pHtmlWnd->MoveWindow(6, 6, w - 12, bottom - 14 - h1 - 6);
        break;
    }
    case MODE_CLOSE: {
        if (!b2) return;
        b2->ShowWindow(SW_HIDE);
        int h = 14;
        if (b1) {
            CSize s = OwnSize(b1);
            h = s.cy;
            b1->MoveWindow(w / 2 - s.cx / 2, bottom - 8 - s.cy, s.cx, s.cy);
            b1->ShowWindow(SW_SHOW);
            b1->SetWindowText(LoadResString(50132));
        }
        m_pHtmlWnd->MoveWindow(6, 6, w - 12, bottom - 14 - h - 6);
        break;
    }
    case MODE_PAIR: {
        CWnd* b6 = GetDlgItem(6);
        CWnd* b7 = GetDlgItem(7);
        // The template has no buttons 6 and 7: then buttons 1 and 2 take their
        // places, so that the pair stays centred under the text in any size.
        if (b6 || b7)
            PlacePair(b6, b7, w, bottom);
        else
            PlacePair(b1, b2, w, bottom);
        const int h6 = b6 ? OwnSize(b6).cy : 14;
        // Leaves 26 pixels plus the button height free at the bottom, 12 more than the other two
        // modes.
        m_pHtmlWnd->MoveWindow(6, 6, w - 12, bottom - 26 - h6 - 6);
        break;
    }
    default:
        break;
    }
}

void CAnnounceDlg::OnSize(UINT nType, int cx, int cy)
{
    CXTResizeDialog::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED && cx && cy) LayoutButtons();
}

void CAnnounceDlg::OnDestroy()
{
    // The child window is destroyed before its C++ object is deleted, and the null pointer makes
    // the destructor's later delete do nothing.
    if (m_pHtmlWnd) {
        if (m_pHtmlWnd->GetSafeHwnd()) m_pHtmlWnd->DestroyWindow();
        delete m_pHtmlWnd;
        m_pHtmlWnd = nullptr;
    }
    CXTResizeDialog::OnDestroy();
}
