#include "frame/TradeColor.h"

#include "xtp/XTPPropExchange.h"
#include "xtp/XtpManagers.h"

namespace {
// The default colours in index order; index 8 (the menu-bar colour) is taken
// from the toolkit's colour manager at construction. Index 45, the ground of
// the price picker's white last price, is a blue grey dark enough for the
// white to read as the limits' white does on their red: on the pale
// (175, 198, 210) the last price, the figure a trader looks for first, was
// the faintest figure of the picker.
constexpr BYTE kDefaults[kTradeColorCount][3] = {
    {220, 32, 39}, {69, 129, 44}, {248, 171, 173}, {159, 209, 138},
    {223, 229, 232}, {81, 94, 101}, {183, 194, 201}, {8, 8, 255},
    {0, 0, 0}, {255, 0, 0}, {225, 0, 0}, {32, 128, 32},
    {32, 225, 32}, {0, 0, 0}, {245, 245, 245}, {255, 235, 235},
    {235, 255, 235}, {0, 64, 128}, {255, 252, 213}, {0, 113, 188},
    {0, 0, 0}, {246, 245, 238}, {255, 252, 213}, {255, 0, 0},
    {0, 0, 255}, {255, 32, 32}, {8, 196, 8}, {0, 0, 0},
    {0, 0, 0}, {240, 240, 255}, {255, 0, 0}, {182, 183, 177},
    {254, 142, 75}, {255, 207, 139}, {109, 110, 107}, {158, 158, 154},
    {255, 255, 225}, {225, 255, 255}, {255, 225, 255}, {253, 232, 229},
    {213, 241, 201}, {0, 0, 255}, {218, 32, 39}, {225, 0, 0},
    {32, 196, 32}, {70, 110, 135}, {255, 255, 255}, {225, 244, 253},
    {0, 0, 255}, {218, 32, 39}, {239, 192, 193}, {239, 240, 241},
    {239, 240, 241}, {239, 240, 241}, {143, 192, 241}, {255, 204, 204},
    {255, 204, 204}, {255, 255, 204}, {153, 204, 255}, {153, 204, 255},
    {255, 0, 153}, {0, 125, 198}, {123, 122, 0}, {253, 249, 102},
    {253, 249, 102}, {255, 0, 153}, {0, 125, 196}, {255, 255, 255},
    {212, 222, 227}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
    {255, 255, 255}, {224, 0, 18}, {255, 234, 235}, {9, 124, 55},
    {232, 255, 229}, {83, 83, 83}, {161, 99, 0}, {244, 233, 219},
    {59, 59, 59}, {255, 255, 255}, {255, 255, 128},
};
constexpr UINT kMenuBarColor = 30;
}  // namespace

CTradeColor::CTradeColor()
{
    for (int i = 0; i < kTradeColorCount; ++i) m_colors[i] = RGB(kDefaults[i][0], kDefaults[i][1], kDefaults[i][2]);
    m_colors[8] = GetXtremeColor(kMenuBarColor);
}

COLORREF CTradeColor::GetColor(ColorIndexVxt index) const
{
    return (index >= 0 && index < kTradeColorCount) ? m_colors[index] : 0;
}

void CTradeColor::SetColor(ColorIndexVxt index, COLORREF color)
{
    if (index >= 0 && index < kTradeColorCount) m_colors[index] = color;
}

void CTradeColor::SetColor(const CString& strXml)
{
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "colorset");
    if (!px.LoadFromString(strXml) || !px.OnBeforeExchange()) return;
    CXTPPropExchangeEnumeratorPtr items(px.GetEnumerator("color"));
    POSITION pos = items->GetPosition(0, TRUE);
    while (pos) {
        CXTPPropExchangeSection sec(items->GetNext(pos));
        sec->SetCompactMode(TRUE);
        DWORD id = 0xFFFFFFFF;
        CString name;
        CRect value;
        PX_DWord(&sec, "ID", id, 0xFFFFFFFF);
        PX_String(&sec, "Name", name, "");
        PX_Rect(&sec, "Value", value, CRect(0, 0, 0, 0));
        if (id == 0xFFFFFFFF || id >= static_cast<DWORD>(kTradeColorCount)) continue;
        m_colors[id] = RGB(value.left & 0xFF, value.top & 0xFF, value.right & 0xFF);
    }
    CXTPPropExchangeSection style(px.GetSection("BarClrStyle"));
    style->SetCompactMode(TRUE);
    int nStyle = 0;
    PX_Int(&style, "Style", nStyle, 0);
    m_nBarClrStyle = nStyle;
}
