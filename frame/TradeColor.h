// The colour table of the trade windows: 83 colours indexed by ColorIndexVxt
// and the bar colour style. The program-wide table is CDealMgr::oColor, which
// the exported GetColor reads and the host may change (SetColor with a colour
// set: <colorset><color ID='5' Value='r, g, b, 0'/><BarClrStyle Style='1'/></colorset>).
#pragma once

#include "win/String.h"

using ColorIndexVxt = int32_t;  // 0 to 82
constexpr int kTradeColorCount = 83;

class CTradeColor
{
public:
    CTradeColor();
    CTradeColor(const CTradeColor&) = default;
    CTradeColor& operator=(const CTradeColor&) = default;
    CTradeColor& operator=(CTradeColor&&) = default;

    COLORREF GetColor(ColorIndexVxt index) const;  // 0 outside 0..82
    void SetColor(ColorIndexVxt index, COLORREF color);
    // Applies a colour set; a text that does not load changes nothing.
    void SetColor(const CString& strXml);
    int32_t GetBarClrStyle() const { return m_nBarClrStyle; }

private:
    COLORREF m_colors[kTradeColorCount];
    int32_t m_nBarClrStyle = 0;
};

// The entry of CDealMgr::oColor; 0 outside 0..82.
COLORREF GetColor(ColorIndexVxt index);
