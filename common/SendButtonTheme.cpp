/*
 * Paints the face and border of a button, leaving the caption to other code. The two setters store
 * custom colours that DrawButtonThemeBackground reads at the next drawing, and the button's style
 * bits choose between a flat, a semi-flat and a full border.
 */
#include "common/SendButtonTheme.h"

#include "win/DC.h"

void CSendButtonTheme::SetColor3DHilite(COLORREF c) { m_cr3DHilight.SetCustomValue(c); }
void CSendButtonTheme::SetColor3DShadow(COLORREF c) { m_cr3DShadow.SetCustomValue(c); }

BOOL CSendButtonTheme::DrawButtonThemeBackground(LPDRAWITEMSTRUCT lpDIS, CXTButton* button) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    if (!dc || !button) return FALSE;
    CRect rc(lpDIS->rcItem);
    const DWORD style = button->GetXButtonStyle();
    const BOOL checked = button->GetChecked();
    const bool pressed = checked || (lpDIS->itemState & ODS_SELECTED);
    const bool hot = button->IsHot() != FALSE;
    dc->FillSolidRect(&rc, m_crBack);
    if (style & BS_XT_HILITEPRESSED) {
        // A checked button stays shaded while the cursor is away from it.
        bool shaded = checked ? (!hot || pressed) : pressed;
        if (shaded) dc->FillSolidRect(&rc, ShadedFace());
    }
    const COLORREF hi = m_cr3DHilight, sh = m_cr3DShadow;
    if (style & BS_XT_FLAT) {
        // Draw3dRect takes the top-left colour first and the bottom-right second, so swapping them
        // makes the button look sunken.
        if (hot && pressed) dc->Draw3dRect(&rc, sh, hi);
        else if (hot) dc->Draw3dRect(&rc, sh, sh);
        else if (pressed) dc->Draw3dRect(&rc, sh, hi);
        else dc->Draw3dRect(&rc, hi, sh);
    } else {
        const bool semi = (style & BS_XT_SEMIFLAT) != 0;
        if (!semi) {
            dc->Draw3dRect(&rc, pressed ? sh : hi, pressed ? hi : sh);
            // The full border has two rings; shrinking by a pixel puts the second inside the
            // first. Semi-flat draws only one.
            rc.DeflateRect(1, 1);
        }
        const COLORREF light = semi ? hi : COLORREF(m_crBorderLight);
        if (pressed) dc->Draw3dRect(&rc, m_crBorderDark, light);
        else dc->Draw3dRect(&rc, light, m_crBorderDark);
    }
    return TRUE;
}
