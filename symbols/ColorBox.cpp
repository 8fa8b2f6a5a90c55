/*
 * Paints a flat colour box with a frame. SetColors stores both colours and requests a repaint;
 * OnPaint reads them back and covers the whole client area, which is why background erasing is
 * suppressed.
 */
#include "symbols/ColorBox.h"

#include "win/DC.h"
#include "win/MessageMap.h"
#include "xtp/XtpManagers.h"

IMPLEMENT_DYNAMIC(CColorBox, CStatic)

BEGIN_MESSAGE_MAP(CColorBox, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CColorBox::CColorBox() = default;

void CColorBox::SetColors(COLORREF clrFill, COLORREF clrBorder)
{
    m_clrFill = clrFill;
    m_clrBorder = clrBorder;
    if (m_hWnd) Invalidate(FALSE);
}

BOOL CColorBox::OnEraseBkgnd(CDC*) { return TRUE; }

void CColorBox::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // drawn off screen and copied at once, so the box never flickers
    CDC mem;
    CBitmap bmp;
    // If either object cannot be created, drawing goes straight to the window.
    const bool buffered = mem.CreateCompatibleDC(&dc) && bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
    CDC* target = buffered ? &mem : &dc;
    CBitmap* old = buffered ? mem.SelectObject(&bmp) : nullptr;
    target->FillSolidRect(&rc, GetXtremeColor(15));
    target->FillSolidRect(&rc, m_clrFill);
    CBrush border(m_clrBorder);
    CRect frame = rc;
    // Each pass draws a one-pixel ring and shrinks the frame: width 3 on a 10x10 box rings 10, 8
    // and 6, leaving 4x4 of fill.
    for (int i = 0; i < m_nBorder && frame.Width() > 0 && frame.Height() > 0; ++i) {
        target->FrameRect(&frame, &border);
        frame.DeflateRect(1, 1);
    }
    if (buffered) {
        dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
        // bmp is destroyed before mem, so it must be deselected first.
        mem.SelectObject(old);
    }
}
