/*
 * Draws a label made of a product text and an optional side in brackets. The setters store text,
 * side and background and then repaint at once; Draw works from those members and the control's
 * font, so it can also paint into a context handed to it without a window. The side is held twice,
 * as m_eBS for the brackets and colour and as m_strBS for the word, and both must change together.
 */
#include "markets/OptionMStatic.h"

#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "win/DC.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(COptionMStatic, CStatic)

BEGIN_MESSAGE_MAP(COptionMStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

COLORREF GetSideBackColor(NX_BS eBS)
{
    // Colour 6, for a side that is neither, is also the background of a new or cleared label.
    return GetColor(eBS == static_cast<NX_BS>('B') ? 2 : eBS == static_cast<NX_BS>('S') ? 3 : 6);
}

COptionMStatic::COptionMStatic() : m_clrBack(GetColor(6)) {}

void COptionMStatic::Repaint()
{
    // Before the window exists only the members change, and the first paint shows them.
    // UpdateWindow paints now instead of waiting for the message queue.
    if (GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}

void COptionMStatic::SetText(const CString& strText, COLORREF clrBack)
{
    m_strText = strText;
    m_eBS = static_cast<NX_BS>('N');
    m_strBS.Empty();
    m_clrBack = clrBack;
    Repaint();
}

void COptionMStatic::SetText(const CString& strText, NX_BS eBS, COLORREF clrBack)
{
    m_strText = strText;
    m_eBS = eBS;
    m_strBS = eBS == static_cast<NX_BS>('B') ? LoadResString(48950)
              : eBS == static_cast<NX_BS>('S') ? LoadResString(48951)
                                                : CString();
    m_clrBack = clrBack;
    Repaint();
}

void COptionMStatic::SetSideColor(NX_BS eBS)
{
    // Only the background follows this side; the text and the side in brackets stay.
    m_clrBack = GetSideBackColor(eBS);
    Repaint();
}

void COptionMStatic::Clear()
{
    m_strText.Empty();
    m_strBS.Empty();
    m_eBS = static_cast<NX_BS>('N');
    m_clrBack = GetColor(6);
    Repaint();
}

void COptionMStatic::Draw(CDC* pDC, const CRect& rc)
{
    if (!pDC) return;
    pDC->FillSolidRect(&rc, m_clrBack);
    if (m_strText.IsEmpty()) return;

    LOGFONT lf{};
    CFont* own = GetSafeHwnd() ? GetFont() : nullptr;
    if (!own || !own->GetLogFont(&lf)) {
        if (HFONT gui = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))) ::GetObject(gui, sizeof lf, &lf);
    }
    lf.lfWeight = FW_BOLD;
    // A negative lfHeight is a character height, so -12 becomes -16, which is taller.
    lf.lfHeight -= 4;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = pDC->SelectObject(&font);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);

    const bool side = m_eBS != static_cast<NX_BS>('N');
    // Split in three so that the side's word alone takes the side colour: "ABC(", the word, ")".
    const CString pieces[3] = {side ? m_strText + "(" : m_strText, side ? m_strBS : CString(), side ? CString(")") : CString()};
    int widths[3];
    int total = 0;
    for (int i = 0; i < 3; ++i) total += widths[i] = pieces[i].IsEmpty() ? 0 : pDC->GetTextExtent(pieces[i]).cx;
    const int half = (rc.Width() - total) / 2;
    // A label 100 wide with 60 of text starts 20 from the left. A text wider than the label starts
    // at the left edge, so its end is what gets cut.
    int x = rc.left + (half > 0 && m_nAlign != 4 ? half : 0);

    const COLORREF sideColor = GetColor(m_eBS == static_cast<NX_BS>('B') ? 0 : m_eBS == static_cast<NX_BS>('S') ? 1 : 5);
    const COLORREF textColor = pDC->GetTextColor();
    for (int i = 0; i < 3; ++i) {
        if (pieces[i].IsEmpty()) continue;
        // Each piece in a box of its own width, not clipped to it: a bold
        // glyph's last stroke reaches a pixel past its advance, and the
        // label's own edge is what may cut a text.
        CRect box(x, rc.top, x + widths[i], rc.bottom);
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP;
        if (i == 1) {
            pDC->SetTextColor(sideColor);
            format |= DT_CENTER;
        }
        pDC->DrawText(pieces[i], &box, format);
        if (i == 1) pDC->SetTextColor(textColor);
        x += widths[i];
    }
    pDC->SetBkMode(oldMode);
    // The local font must be out of the context before it is destroyed at the end of this method.
    pDC->SelectObject(old);
}

void COptionMStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemDC mem(dc, rc);
    Draw(&mem.GetDC(), rc);
}

// Draw fills the whole rectangle itself; erasing first would only add flicker.
BOOL COptionMStatic::OnEraseBkgnd(CDC*) { return TRUE; }
