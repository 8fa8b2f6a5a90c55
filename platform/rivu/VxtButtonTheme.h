// The control library's button theme: the toolkit's button face in one of the
// library's looks (1 the raised look of the search and query buttons). With
// the text border set, the caption is drawn inside a thin frame of its own
// colour, which marks a button apart from its neighbours (the range-market
// price kind beside the limit and market ones).
#pragma once

#include "win/DC.h"
#include "xtp/XtpButton.h"

class CVxtButtonTheme : public CXTButtonTheme {
public:
    explicit CVxtButtonTheme(int nLook) : m_nLook(nLook) {}
    int GetLook() const { return m_nLook; }
    void SetTextSPBorder(int bBorder) { m_bTextSPBorder = bBorder; }
    int GetTextSPBorder() const { return m_bTextSPBorder; }

    void DrawButtonText(CDC* dc, UINT state, CRect& rc, CXTButton* button) override
    {
        CXTButtonTheme::DrawButtonText(dc, state, rc, button);
        if (!m_bTextSPBorder || !dc || !button) return;
        CString caption;
        button->GetWindowText(caption);
        CFont* old = dc->SelectObject(button->GetFont());
        const CSize text = dc->GetTextExtent(caption);
        if (old) dc->SelectObject(old);
        CRect frame(rc.CenterPoint().x - text.cx / 2 - 3, rc.CenterPoint().y - text.cy / 2 - 2,
                    rc.CenterPoint().x + (text.cx + 1) / 2 + 3, rc.CenterPoint().y + (text.cy + 1) / 2 + 2);
        // The frame stands a pixel of face clear of the button's two-pixel
        // edge, raised or sunk, so that it reads as the caption's own frame
        // and not as a second line of the edge; a chosen button's frame goes
        // down with its caption.
        CRect face = rc;
        face.DeflateRect(3, 3);
        const CRect wanted = frame;
        frame.IntersectRect(&wanted, &face);
        if ((state & ODS_SELECTED) || button->GetChecked()) frame.OffsetRect(1, 1);
        const bool disabled = (state & ODS_DISABLED) != 0;
        CBrush pen(disabled ? COLORREF(m_crTextDisabled) : COLORREF(m_crText));
        dc->FrameRect(&frame, &pen);
    }

private:
    int m_nLook;
    int m_bTextSPBorder = 0;
};
