// CStrategyType: the picture of the chosen strategy beside the leg grid (the
// icon static 653 of the option combination pickers). It paints a vertical
// gradient, then either its own icon stretched over the control with the
// crosshair mark at the top-left, or (without an own icon) the icon the static
// was given with STM_SETICON, and a one-pixel frame in the border colour that
// WM_ERASEBKGND takes from the toolkit's colour manager.
#pragma once

#include "win/Controls.h"

class CStrategyType : public CStatic {
    DECLARE_DYNAMIC(CStrategyType)
public:
    CStrategyType() = default;

    // The control's own picture (shown instead of the static's icon); null clears it.
    void SetOwnIcon(HICON hIcon) { m_hIcon = hIcon; }
    HICON GetOwnIcon() const { return m_hIcon; }
    COLORREF GetBorderColor() const { return m_clrBorder; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void PaintPicture();

    HICON m_hIcon = nullptr;
    COLORREF m_clrBorder = 0;
};
