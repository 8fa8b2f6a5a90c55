// The toolkit's drawing helpers that the trade windows use.
#pragma once

#include "win/DC.h"

class CXTPDrawHelpers {
public:
    // A triangle through three points, filled and outlined in one colour.
    static void Triangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr);
    // The work area (screen less task bars) of the screen that holds the
    // rectangle: the session has one screen, the desktop window's, and no task bar.
    static CRect GetWorkArea(const CRect& rc);
};
