// The send button of an order window in the colours of the order's side:
// grey without a side, red for a buy, blue for a sell (text, face, 3D shadow
// and highlight). Every compact window and panel that colours its send button
// by side takes its theme from here.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/WinTypes.h"

class CSendButtonTheme;

namespace markets {

struct SendButtonColors {
    COLORREF text, face, shadow, hilite;
};
SendButtonColors SendButtonColorsOfSide(NX_BS eBS);
// A new theme in those colours; the button that is given it owns it.
CSendButtonTheme* NewSendButtonTheme(NX_BS eBS);

}  // namespace markets
