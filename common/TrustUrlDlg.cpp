/*
 * Shows a page or a piece of HTML text in a child window of a resizable dialog, and lets CDealMgr
 * open one such dialog at a time. The setters store their values and apply them at once if the
 * window exists; otherwise OnInitDialog applies them after creating the child. The dialog owns the
 * child and frees it when its window is destroyed.
 */
#include "common/TrustUrlDlg.h"

#include "frame/DealMgr.h"
#include "vxcommon/FilterHwnd.h"

IMPLEMENT_DYNAMIC(CTrustUrlDlg, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CTrustUrlDlg, CXTResizeDialog)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTrustUrlDlg::CTrustUrlDlg(CWnd* parent, int width, int height)
    : CXTResizeDialog(IDD, parent), m_nWidth(width), m_nHeight(height) {}

CTrustUrlDlg::~CTrustUrlDlg() {
    // Normally null by now, because OnDestroy has freed the child; this covers a dialog whose
    // window never went through OnDestroy.
    delete m_pHtmlWnd;
    m_pHtmlWnd = nullptr;
}

void CTrustUrlDlg::DoDataExchange(CDataExchange*) {}

void CTrustUrlDlg::SetCaption(const CString& title) {
    m_strTitle = title;
    if (::IsWindow(m_hWnd)) SetWindowText(title);
}

void CTrustUrlDlg::SetDlgSize(int width, int height) {
    m_nWidth = width;
    m_nHeight = height;
    if (!::IsWindow(m_hWnd)) return;
    // A zero width or height keeps the current size; the window is centred either way.
    if (width && height) SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOOWNERZORDER);
    CenterWindow();
}

void CTrustUrlDlg::SetHtmlText(const CString& text) {
    m_strHtml = text;
    ShowContent();
}

void CTrustUrlDlg::SetUrl(const CString& url) {
    m_strUrl = url;
    ShowContent();
}

void CTrustUrlDlg::ShowContent() {
    if (!m_pHtmlWnd || !::IsWindow(m_pHtmlWnd->m_hWnd)) return;
    // HTML text takes precedence: while m_strHtml is not empty, a new address is stored but not
    // shown.
    if (!m_strHtml.IsEmpty()) m_pHtmlWnd->SetHtmlText(m_strHtml);
    else if (!m_strUrl.IsEmpty()) m_pHtmlWnd->SetHtmlUrl(m_strUrl, "");
}

void CTrustUrlDlg::LayoutHtmlWnd() {
    // A size message can arrive before OnInitDialog has created the child, hence the guard.
    if (!m_pHtmlWnd || !::IsWindow(m_pHtmlWnd->m_hWnd)) return;
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(kMargin, kMargin);
    m_pHtmlWnd->MoveWindow(&rc, TRUE);
}

BOOL CTrustUrlDlg::OnInitDialog() {
    CXTResizeDialog::OnInitDialog();
    if (!m_pHtmlWnd) {
        auto* wnd = new CHtmlMessageWnd;
        if (!wnd->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, IDC_HTML, "")) {
            delete wnd;
            return 0;
        }
        m_pHtmlWnd = wnd;
    }
    if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
    if (m_nWidth && m_nHeight) SetWindowPos(nullptr, 0, 0, m_nWidth, m_nHeight, SWP_NOMOVE | SWP_NOOWNERZORDER);
    CenterWindow();
    LayoutHtmlWnd();
    ShowContent();
    return 1;
}

void CTrustUrlDlg::OnSize(UINT nType, int cx, int cy) {
    CXTResizeDialog::OnSize(nType, cx, cy);
    // A minimized or empty window leaves no room for the margins, so the child keeps its last
    // size.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
    LayoutHtmlWnd();
}

void CTrustUrlDlg::OnDestroy() {
    if (m_pHtmlWnd) {
        if (::IsWindow(m_pHtmlWnd->m_hWnd)) m_pHtmlWnd->DestroyWindow();
        delete m_pHtmlWnd;
        // Cleared so that the destructor does not delete the child a second time.
        m_pHtmlWnd = nullptr;
    }
    CXTResizeDialog::OnDestroy();
}

// ---- the deal manager's trusted-URL window ------------------------------------------

int CDealMgr::OpenTrustUrlDlg(const CString& strUrl, const CString& strCaption, CWnd* pParent) {
    // One window at a time: the earlier one leaves the host's filter and goes.
    if (m_pTrustUrlDlg) {
        // The handle has to be read while the window still exists, so this comes before
        // DestroyTrustUrlDlg.
        CList<HWND, HWND> old;
        old.AddTail(m_pTrustUrlDlg->GetSafeHwnd());
        vxRemoveFilterHwnd(old);
    }
    DestroyTrustUrlDlg();
    auto* dlg = new CTrustUrlDlg(pParent, 0, 0);
    if (!dlg->Create(CTrustUrlDlg::IDD, pParent)) {
        delete dlg;
        return 0;
    }
    dlg->ShowWindow(SW_HIDE);
    m_pTrustUrlDlg = dlg;
    // Its page gets its own key messages, not the host's keyboard handling.
    CList<HWND, HWND> entered;
    entered.AddTail(dlg->GetSafeHwnd());
    vxSetFilterHwnd(entered, 0);
    dlg->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    // A desktop of 1920 by 1080 gives 1728 by 972. The dialog was constructed with size 0, so this
    // is where it gets its size; it stays hidden until page and caption are set.
    dlg->SetDlgSize(static_cast<int>(desktop.Width() * 0.9), static_cast<int>(desktop.Height() * 0.9));
    dlg->SetUrl(strUrl);
    dlg->SetCaption(strCaption);
    dlg->ShowWindow(SW_SHOW);
    return 1;
}
