/*
 * Keeps a button's down state in the base class and paints a picture over the themed face. Direct
 * calls and button messages both change the state through SetCheck, which repaints; DrawItem reads
 * it back while painting.
 */
#include "orderbar/TwoStateBtn.h"

#include "win/DC.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CVXTwoStateBtn, CXTButton)

void CVXTwoStateBtn::SetImages(UINT nBitmapID, int cx, int cy, int nImage)
{
    m_nBitmapID = nBitmapID;
    m_cxImage = cx;
    m_cyImage = cy;
    m_nImage = nImage;
    // Before the window exists there is nothing to repaint; the first paint picks up the stored
    // values.
    if (GetSafeHwnd()) Invalidate();
}

void CVXTwoStateBtn::SetCheck(int nCheck)
{
    SetChecked(nCheck ? TRUE : FALSE);
    if (GetSafeHwnd()) Invalidate();
}

LRESULT CVXTwoStateBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BM_GETCHECK: return GetChecked() ? BST_CHECKED : BST_UNCHECKED;
    // BST_INDETERMINATE counts as up.
    case BM_SETCHECK: SetCheck(wParam == BST_CHECKED ? 1 : 0); return 0;
    case WM_GETDLGCODE:
        if (m_bSkipKeyboard) return DLGC_STATIC;
        break;
    case WM_SETFOCUS:
        // The base class never sees the message, so its own focus handling does not run.
        if (m_bSkipFocus) return 0;
        break;
    default: break;
    }
    return CXTButton::WindowProc(message, wParam, lParam);
}

void CVXTwoStateBtn::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    const vx::PictureResource* picture = m_nBitmapID ? vx::FindPicture(m_nBitmapID) : nullptr;
    CXTButtonTheme* theme = GetTheme();
    if (!picture || !theme || !lpDIS) {
        CXTButton::DrawItem(lpDIS);
        return;
    }
    // The face and its frame as the theme draws them (shaded and sunk while
    // the button stays down), the image over them in place of the caption.
    theme->DrawButtonThemeBackground(lpDIS, this);
    CRect rc(lpDIS->rcItem);
    rc.DeflateRect(2, 2);
    // A 60x20 item gives (2,2,58,18), or (3,3,59,19) when down.
    if ((lpDIS->itemState & ODS_SELECTED) || GetChecked()) rc.OffsetRect(1, 1);
    picture->painter(lpDIS->hDC, rc, m_nImage);
    CRect focus(lpDIS->rcItem);
    theme->DrawFocusRect(CDC::FromHandle(lpDIS->hDC), lpDIS->itemState, focus, this);
}
