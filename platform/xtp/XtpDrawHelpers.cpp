#include "xtp/XtpDrawHelpers.h"

#include "win/WinApi.h"

void CXTPDrawHelpers::Triangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr)
{
    if (!pDC || !pDC->m_hDC) return;
    CPen pen(PS_SOLID, 1, clr);
    CBrush brush(clr);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    const POINT pts[3] = {pt0, pt1, pt2};
    pDC->Polygon(pts, 3);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

CRect CXTPDrawHelpers::GetWorkArea(const CRect&)
{
    CRect rc;
    ::GetWindowRect(::GetDesktopWindow(), &rc);
    return rc;
}
