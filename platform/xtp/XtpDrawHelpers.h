// The toolkit's drawing helpers that the trade windows use.
#pragma once

#include "win/DC.h"

class CXTPDrawHelpers {
public:
    // A triangle through three points, filled and outlined in one colour.
    static void Triangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr);
};
