// The two-state button: a push button that stays down once
// pressed until its owner puts it up again (the order bar's buy and sell
// buttons). It shows one image of a strip of equal-width images (a picture
// resource of the library, drawn over the button's face), or its caption
// without one, and can be kept out of the focus and keyboard chain.
#pragma once

#include "xtp/XtpButton.h"

class CVXTwoStateBtn : public CXTButton {
    DECLARE_DYNAMIC(CVXTwoStateBtn)
public:
    CVXTwoStateBtn() = default;

    // The image strip (bitmap resource id), the size of one image and which to show.
    void SetImages(UINT nBitmapID, int cx, int cy, int nImage);
    void SetSkipFocus(int bSkip) { m_bSkipFocus = bSkip; }
    void SetSkipKeyBoard(int bSkip) { m_bSkipKeyboard = bSkip; }
    // Down (1) or up (0); BM_GETCHECK and BM_SETCHECK read and write the same state.
    void SetCheck(int nCheck);
    int GetCheck() const { return GetChecked() ? 1 : 0; }

    UINT m_nBitmapID = 0;
    int m_cxImage = 0, m_cyImage = 0, m_nImage = 0;
    int m_bSkipFocus = 1;
    int m_bSkipKeyboard = 1;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
