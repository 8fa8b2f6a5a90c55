// CColorBox: a static filled with one colour inside a border of another.
#pragma once

#include "win/Controls.h"

// Setters may be called before the window exists, since painting reads the stored members.
// SetBorderWidth requests no repaint itself, so a new width shows at the next paint.
class CColorBox : public CStatic {
    DECLARE_DYNAMIC(CColorBox)
public:
    CColorBox();
    void SetColors(COLORREF clrFill, COLORREF clrBorder);
    void SetBorderWidth(int nWidth) { m_nBorder = nWidth; }
    COLORREF GetFillColor() const { return m_clrFill; }
    COLORREF GetBorderColor() const { return m_clrBorder; }
    int GetBorderWidth() const { return m_nBorder; }

protected:
    COLORREF m_clrFill = 0xFFFFFF;
    COLORREF m_clrBorder = 0;
    // In pixels; zero or less draws no border.
    int m_nBorder = 1;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
