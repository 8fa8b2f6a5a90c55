/*
 * The setters only store the title, lines and font overrides, so they have to be called before the
 * dialog opens. OnInitDialog then colours the edit, lays out the box through CalcDlg and fills in
 * the text last. CalcDlg measures the stored lines and not the edit's content, which is why it can
 * run before the text is there.
 */
#include "common/AutoCalcMsgBox.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CAutoCalcMsgBox, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CAutoCalcMsgBox, CXTResizeDialog)
END_MESSAGE_MAP()

CAutoCalcMsgBox::CAutoCalcMsgBox(CWnd* parent) : CXTResizeDialog(IDD, parent) {}

CAutoCalcMsgBox::~CAutoCalcMsgBox() = default;

void CAutoCalcMsgBox::SetMsgText(const CStringArray& lines, long fontHeight, long fontWidth, long fontWeight) {
    m_arrLines.Copy(lines);
    m_lFontHeight = fontHeight;
    m_lFontWidth = fontWidth;
    m_lFontWeight = fontWeight;
}

void CAutoCalcMsgBox::DoDataExchange(CDataExchange* pDX) {
    CXTResizeDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MSG, m_edtMsg);
    DDX_Control(pDX, IDOK, m_btnOK);
}

CString CAutoCalcMsgBox::FormatToString() const {
    CString text;
    // A multi-line edit breaks lines only at CR LF. The last line gets one too, and no lines give
    // an empty string.
    for (int i = 0; i < m_arrLines.GetSize(); ++i) text += m_arrLines[i] + "\r\n";
    return text;
}

BOOL CAutoCalcMsgBox::OnInitDialog() {
    CXTResizeDialog::OnInitDialog();
    m_edtMsg.m_clrText = RGB(255, 0, 0);
    m_edtMsg.m_clrBack = ::GetSysColor(COLOR_BTNFACE);
    m_edtMsg.m_bTransparent = 0;
    SetWindowText(m_strTitle);
    CalcDlg();
    m_edtMsg.SetWindowText(FormatToString());
    m_btnOK.SetFocus();
    // FALSE keeps the focus on the OK button; TRUE would let the dialog manager choose the
    // control.
    return FALSE;
}

void CAutoCalcMsgBox::CalcDlg() {
    CClientDC dc(&m_edtMsg);
    CFont* old = nullptr;
    if (CFont* editFont = m_edtMsg.GetFont()) {
        LOGFONTA lf{};
        editFont->GetLogFont(&lf);
        if (m_lFontHeight) lf.lfHeight = m_lFontHeight;
        if (m_lFontWidth) lf.lfWidth = m_lFontWidth;
        if (m_lFontWeight) lf.lfWeight = m_lFontWeight;
        CFont made;
        made.CreateFontIndirect(&lf);
        m_edtMsg.SetFont(&made, TRUE);
        m_font.DeleteObject();
        // The handle moves into the member because the edit goes on using the font after the local
        // object is gone. The earlier font is deleted only once the edit has the new one.
        m_font.Attach(made.Detach());
        old = dc.SelectObject(&m_font);
    }
    // Each line widens the box by 6 past the widest so far.
    int w = 0, h = 0;
    for (int i = 0; i < m_arrLines.GetSize(); ++i) {
        CSize size = dc.GetTextExtent(m_arrLines[i]);
        w = std::max<int>(w, size.cx) + 6;
        h += size.cy;
    }
    m_edtMsg.MoveWindow(6, 6, w, h);

    CRect button;
    m_btnOK.GetWindowRect(&button);
    int bw = button.Width(), bh = button.Height();
    // Centres the button in the edit's width plus a margin of 6 on both sides: with w = 200 and bw
    // = 80 it runs from 66 to 146.
    int left = (w - bw + 12) / 2, top = h + 12;
    m_btnOK.MoveWindow(left, top, (w + bw + 12) / 2 - left, bh);

    CRect wr, cr;
    GetWindowRect(&wr);
    GetClientRect(&cr);
    int nonClient = wr.Height() - cr.Height();
    // The height is worked out for the client area, so the caption and borders are added. The move
    // to 0, 0 does not last, as CenterWindow places the box next.
    SetWindowPos(nullptr, 0, 0, w + 22, top + bh + 6 + nonClient, SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    if (old) dc.SelectObject(old);
}
