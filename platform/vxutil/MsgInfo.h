// CMsgInfo: one line of text as the utility library's multi-line painters take
// it: the text, its font height (a LOGFONT lfHeight, negative for a character
// height in pixels), its DrawText format, colour and weight, and whether a line
// too wide for its place is folded (shown shortened, its whole text on demand).
// Lines are plain values and are copied freely.
#pragma once

#include "win/String.h"
#include "win/WinTypes.h"

class CWnd;

class CMsgInfo {
public:
    CString m_strText;
    int m_nFontHeight = -15;
    UINT m_nFormat = 0;
    COLORREF m_clrText = 0;
    int m_nWeight = 400;
    int m_nExtra = -1;       // kept for the callers that pass -1
    CWnd* m_pWnd = nullptr;  // no window: the painter's own device context
    int m_bFold = 0;

    void Add(const CString& text, int fontHeight, UINT format, COLORREF color, int weight, int extra = -1,
             CWnd* wnd = nullptr, int fold = 0)
    {
        m_strText = text;
        m_nFontHeight = fontHeight;
        m_nFormat = format;
        m_clrText = color;
        m_nWeight = weight;
        m_nExtra = extra;
        m_pWnd = wnd;
        m_bFold = fold;
    }
};
