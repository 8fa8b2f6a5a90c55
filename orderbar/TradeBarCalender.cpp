/*
 * Shows an HTML fragment in a topmost popup with a close button and an optional note line. The
 * body is wrapped into a complete page when it is set and reaches the HTML child in OnInitDialog,
 * after that child has been created and placed. LayoutControls serves both the opening and later
 * resizes, so it also has to work while the child does not exist yet.
 */
#include "orderbar/TradeBarCalender.h"

BEGIN_MESSAGE_MAP(CTradeBarCalender, CDialog)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDCANCEL, OnClose2)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
// WrapPage fills the two places in this order, style sheet first. The style sheet is an argument
// and not part of the format, so the percent signs in it (140%) are not read as format codes.
const char kFrame[] = "<Head><style type=\"text/css\">%s</style></Head><Body>%s</Body>";
const char kStyleSheet[] =
    " "
    ".t01 { \tBACKGROUND-COLOR: #92C5EB; \tCOLOR: #000000; \tFONT-FAMILY: 新細明體; \tFONT-SIZE: 15px; \tFONT-WEIGHT: normal; \tLETTER-SPACING: 1px; \tLINE-HEIGHT: 140%; \tVERTICAL-ALIGN: TOP; \tscrollbar-face-color: #B0D7F1; \tscrollbar-track-color: #C7D9F0; \tscrollbar-arrow-color: #000000; \tscrollbar-highlight-color: #C7D9F0; \tscrollbar-3dlight-color: #6989B5; \tscrollbar-shadow-color: #2C4E87; \tscrollbar-darkshadow-color: #C7D9F0; } "
    ".t10 { \tfont-family: Arial, Helvetica, sans-serif; \tfont-size: 15px; \tbackground-color: #c5cdd3; \tcolor: #000000; \tline-height: 22px; \ttext-align: center; \tletter-spacing: 0.3mm; } "
    ".t2 { \tBACKGROUND: #FCFBE8; \tCOLOR: #000000; \tFONT-FAMILY: 新細明體; \tFONT-SIZE: 15px; \tFONT-WEIGHT: normal; \tLETTER-SPACING: 1px; \tTEXT-ALIGN: center; \tLINE-HEIGHT: 140%; \tVERTICAL-ALIGN: middle; } "
    ".t3n0 { \tBACKGROUND: #ffffff; \tCOLOR: #000000; \tFONT-FAMILY: 新細明體; \tFONT-SIZE: 15px; \tFONT-WEIGHT: normal; \tLETTER-SPACING: 1px; \tTEXT-ALIGN: center; \tLINE-HEIGHT: 140%; \tVERTICAL-ALIGN: middle; } "
    ".t3n0_rev { \tBACKGROUND: #EBEBEB; \tCOLOR: #000000; \tFONT-FAMILY: 新細明體; \tFONT-SIZE: 15px; \tFONT-WEIGHT: normal; \tLETTER-SPACING: 1px; \tTEXT-ALIGN: center; \tLINE-HEIGHT: 140%; \tVERTICAL-ALIGN: middle; } "
    ".t3n1_rev { \tBACKGROUND: #EBEBEB; \tCOLOR: #000000; \tFONT-FAMILY: 新細明體; \tFONT-SIZE: 15px; \tFONT-WEIGHT: normal; \tLETTER-SPACING: 1px; \tTEXT-ALIGN: right; \tLINE-HEIGHT: 140%; \tVERTICAL-ALIGN: middle; } ";
}  // namespace

CTradeBarCalender::CTradeBarCalender(CWnd* pParent, int nWidth, int nHeight)
    : CDialog(IDD, pParent), m_nWidth(nWidth), m_nHeight(nHeight)
{
}

CTradeBarCalender::~CTradeBarCalender()
{
    if (m_wndHtml.GetSafeHwnd()) m_wndHtml.DestroyWindow();
}

const char* CTradeBarCalender::StyleSheet() { return kStyleSheet; }

CString CTradeBarCalender::WrapPage(const CString& strBody)
{
    CString page;
    page.Format(kFrame, kStyleSheet, strBody.GetString());
    return page;
}

// Only stores the page. OnInitDialog passes it to the HTML window, so the text has to be set
// before the dialog opens.
void CTradeBarCalender::SetHtmlText(const CString& strText) { m_strHtml = WrapPage(strText); }

BOOL CTradeBarCalender::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
    if (m_nWidth && m_nHeight) {
        // Centred on the parent window, wherever the parent is on the screen.
        CRect rcParent(0, 0, 0, 0);
        if (CWnd* parent = GetParent() ? GetParent() : m_pParentWnd) parent->GetWindowRect(&rcParent);
        // For a parent at left 100 that is 800 wide and a popup 400 wide, x is 100 + 400 - 200 =
        // 300.
        const int x = rcParent.left + rcParent.Width() / 2 - m_nWidth / 2;
        const int y = rcParent.top + rcParent.Height() / 2 - m_nHeight / 2;
        // The resize can send WM_SIZE while m_wndHtml has no window yet, which is why
        // LayoutControls tests for it and runs again after Create.
        SetWindowPos(&CWnd::wndTopMost, x, y, m_nWidth, m_nHeight, SWP_SHOWWINDOW);
    } else {
        SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    }
    if (!m_wndHtml.Create(0x52000000, CRect(0, 0, 0, 0), this, 0)) return FALSE;
    LayoutControls();
    if (!m_strHtml.IsEmpty()) m_wndHtml.SetHtmlText(m_strHtml);
    EnableWindow(TRUE);
    return TRUE;
}

void CTradeBarCalender::LayoutControls()
{
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(7, 7);
    CSize button(50, 14);
    CWnd* close = GetDlgItem(IDCANCEL);
    if (close) {
        CRect rcButton;
        close->GetWindowRect(&rcButton);
        button = CSize(rcButton.Width(), rcButton.Height());
    }
    // With a client area of 300 by 200 and a button 14 high, the HTML area ends at 193 - 14 - 14 =
    // 165 and the button row runs from 174 to 188.
    CRect rcHtml(rc.left, rc.top, rc.right, rc.bottom - 14 - button.cy);
    if (m_wndHtml.GetSafeHwnd()) m_wndHtml.MoveWindow(&rcHtml);
    const int top = rcHtml.bottom + 9;
    if (close) close->MoveWindow(rc.right - button.cx, top, button.cx, button.cy);
    if (!m_strNote.IsEmpty()) {
        if (CWnd* note = GetDlgItem(IDC_NOTE)) {
            note->SetWindowText(m_strNote);
            note->MoveWindow(7, top, rc.right - button.cx - 7 - 7, button.cy);
        }
    }
}

void CTradeBarCalender::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A minimised or zero size would give the controls negative extents.
    if (nType != SIZE_MINIMIZED && cx && cy) LayoutControls();
}

void CTradeBarCalender::OnClose2() { EndDialog(IDCANCEL); }

void CTradeBarCalender::OnDestroy()
{
    if (m_wndHtml.GetSafeHwnd()) m_wndHtml.DestroyWindow();
    CDialog::OnDestroy();
}
