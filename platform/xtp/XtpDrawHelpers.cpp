#include "xtp/XtpDrawHelpers.h"

#include "win/WinApi.h"

void CXTPDrawHelpers::Triangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr)
{
    if (!pDC || !pDC->m_hDC) return;
    // The DC's own pen and brush in the colour draw as a made one-pixel solid
    // pen and solid brush do, without making and deleting two objects for
    // every triangle (a quote strip draws two on each notice).
    const HDC dc = pDC->m_hDC;
    const COLORREF oldPenColor = ::SetDCPenColor(dc, clr);
    const COLORREF oldBrushColor = ::SetDCBrushColor(dc, clr & 0xFFFFFF);
    const HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(DC_PEN));
    const HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(DC_BRUSH));
    const POINT pts[3] = {pt0, pt1, pt2};
    ::Polygon(dc, pts, 3);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::SetDCBrushColor(dc, oldBrushColor);
    ::SetDCPenColor(dc, oldPenColor);
}

CRect CXTPDrawHelpers::GetWorkArea(const CRect&)
{
    CRect rc;
    ::GetWindowRect(::GetDesktopWindow(), &rc);
    return rc;
}
