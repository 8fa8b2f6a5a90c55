// A child window that paints lines of text in which every piece (segment) has
// its own colour, gap and optionally font: the conditional-order pages describe
// a condition with such lines. The owner attaches the rows before creating the
// window; the control owns them from then on and deletes them when its window
// goes.
#pragma once

#include "win/Array.h"
#include "win/Wnd.h"

struct RainbowTextSeg {
    RainbowTextSeg(const CString& text = CString(), COLORREF color = 0, DWORD value = 0, int gap = 0,
                   UINT format = 0)
        : m_strText(text), m_clrText(color), m_dwValue(value), m_nFormat(format), m_nGap(gap) {}
    // A copy takes the text and the numbers, not the font.
    RainbowTextSeg(const RainbowTextSeg& o)
        : m_strText(o.m_strText), m_clrText(o.m_clrText), m_dwValue(o.m_dwValue), m_nFormat(o.m_nFormat), m_nGap(o.m_nGap) {}
    RainbowTextSeg& operator=(const RainbowTextSeg& o) {
        m_strText = o.m_strText;
        m_clrText = o.m_clrText;
        m_dwValue = o.m_dwValue;
        m_nFormat = o.m_nFormat;
        m_nGap = o.m_nGap;
        return *this;
    }

    const CString& GetText() const { return m_strText; }
    void SetText(const CString& t) { m_strText = t; }
    COLORREF GetTextColor() const { return m_clrText; }
    void SetTextColor(COLORREF c) { m_clrText = c; }
    DWORD GetValue() const { return m_dwValue; }
    void SetValue(DWORD v) { m_dwValue = v; }
    UINT GetFormat() const { return m_nFormat; }
    void SetFormat(UINT f) { m_nFormat = f; }
    int GetGap() const { return m_nGap; }
    void SetGap(int g) { m_nGap = g; }
    CFont* GetFont() const { return m_pFont; }
    void SetFont(CFont* f) { m_pFont = f; }
    BOOL GetUseFont() const { return m_bUseFont; }
    void SetUseFont(BOOL b) { m_bUseFont = b; }

    CString m_strText;
    COLORREF m_clrText;
    DWORD m_dwValue;  // kept with the segment; painting does not use it
    UINT m_nFormat;   // DrawText format flags
    int m_nGap;       // pixels after the text
    CFont* m_pFont = nullptr;  // the caller's
    BOOL m_bUseFont = FALSE;
};

class CRainbowTextCtrl : public CWnd {
    DECLARE_DYNAMIC(CRainbowTextCtrl)
public:
    CRainbowTextCtrl() = default;
    ~CRainbowTextCtrl() override;

    // Rows: a CPtrArray of rows, each a CPtrArray of RainbowTextSeg pointers.
    // The control owns what it is given: rows it held before are freed
    // (giving the same rows again keeps them).
    void SetRows(CPtrArray* rows) {
        if (rows != m_pRows) DeleteRows();
        m_pRows = rows;
    }
    CPtrArray* GetRows() const { return m_pRows; }
    int GetRowCount() const;
    BOOL HasRows() const { return GetRowCount() > 0; }
    CPtrArray* GetRow(int row) const;
    RainbowTextSeg* GetSegment(int row, int segment) const;
    int GetSegmentCount() const;
    int GetTotalHeight() const;
    void SetSpacing(int s) { m_nSpacing = s; }
    int GetSpacing() const { return m_nSpacing; }
    void SetRowHeight(int h) { m_nRowHeight = h; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetPaintedHeight() const { return m_nPaintedHeight; }
    void RefreshParent();

protected:
    CPtrArray* m_pRows = nullptr;
    int m_nSpacing = 8;
    int m_nRowHeight = 16;
    int m_nPaintedHeight = 0;

    void DeleteRows();

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
