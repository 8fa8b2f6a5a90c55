/*
 * Picks four colours by side and copies them into a new theme on each call, so callers never share
 * one.
 */
#include "markets/SendButtonLook.h"

#include "common/SendButtonTheme.h"

namespace markets {

SendButtonColors SendButtonColorsOfSide(NX_BS eBS)
{
    // COLORREF is 0x00BBGGRR, so 0x3E00E6 is red 230, green 0, blue 62.
    if (eBS == NX_BS_BUY) return {0xFFFFFF, 0x3E00E6, 0x14004B, 0x7762AF};
    if (eBS == NX_BS_SELL) return {0xFFFFFF, 0xE9A000, 0x5E2B00, 0xC38E62};
    return {0x575759, 0xE6E6E6, 0x525252, 0xB6B6B6};
}

CSendButtonTheme* NewSendButtonTheme(NX_BS eBS)
{
    const SendButtonColors c = SendButtonColorsOfSide(eBS);
    auto* theme = new CSendButtonTheme;
    theme->m_crText.SetCustomValue(c.text);
    theme->m_crBack.SetCustomValue(c.face);
    theme->SetColor3DShadow(c.shadow);
    theme->SetColor3DHilite(c.hilite);
    return theme;
}

}  // namespace markets
