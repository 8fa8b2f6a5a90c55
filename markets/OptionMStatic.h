// COptionMStatic: a label that shows a product text and, optionally, the side
// after it ("台指期(買進)") in the side's text colour, bold and a little taller
// than the control's font, on a background colour; centred unless its
// alignment is 4. GetSideBackColor gives the background of a side that the
// order windows colour their forms and labels with.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/Controls.h"

class CDC;

COLORREF GetSideBackColor(NX_BS eBS);

class COptionMStatic : public CStatic {
    DECLARE_DYNAMIC(COptionMStatic)
public:
    COptionMStatic();

    void SetText(const CString& strText, COLORREF clrBack);
    void SetText(const CString& strText, NX_BS eBS, COLORREF clrBack);
    void SetSideColor(NX_BS eBS);
    void Clear();
    CString GetText() const { return m_strText; }
    void SetAlign(int nAlign) { m_nAlign = nAlign; }
    // Paints the label into a device context over the rectangle.
    void Draw(CDC* pDC, const CRect& rc);

    CString m_strText;
    NX_BS m_eBS = static_cast<NX_BS>('N');
    int m_nAlign = 7;
    CString m_strBS;
    COLORREF m_clrBack;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void Repaint();
};
