// COrderUtil: quantity units. nVol always counts the smallest tradable unit;
// the windows show board lots, shares, contracts or the service's own lots, by
// deal type, trade type, symbol and emerging-board trade type.
#include "frame/LibEntry.h"
#include "order/OrderLotSize.h"
#include "order/OrderMarketData.h"
#include "order/OrderStrings.h"
#include "order/OrderUtil.h"

int COrderUtil::GetVolUnitType(NX_DEAL deal, NX_TT tt, NX_ETT ett)
{
    switch (deal) {
    case NX_DEAL_STOCK: return (tt == NX_TT_ODD || tt == NX_TT_ODD_INTRADAY) ? VOLUNIT_SHARE : VOLUNIT_LOT;
    case NX_DEAL_HK: return VOLUNIT_SHARE;
    case NX_DEAL_EMERGE: return ett == NX_ETT_1 ? VOLUNIT_SHARE : VOLUNIT_EMERGE;
    default: return VOLUNIT_CONTRACT;
    }
}

int COrderUtil::GetVolUnitType2(NX_DEAL deal, NX_TT tt, const CString& id, NX_ETT ett)
{
    int type = GetVolUnitType(deal, tt, ett);
    if (type != VOLUNIT_LOT) return type;
    // Overseas ETFs listed here trade in units when the service says so.
    COrderMarketData& md = OrderMarketData();
    if (!md.GetOverseaETFUnit() || !md.HasSymbolTable()) return type;
    int kind = 0, value = 0;
    md.LookUpSymbolGetInt(110, id, kind);
    md.LookUpSymbolGetValue(111, id, value);
    return (kind == 1 && value == 6) ? VOLUNIT_ETF : type;
}

int COrderUtil::GetVolUnit(NX_DEAL deal, NX_TT tt, const CString& id, NX_ETT ett)
{
    int unit = 1;
    switch (GetVolUnitType(deal, tt, ett)) {
    case VOLUNIT_LOT: unit = OrderMarketData().GetTradeLotSize(id, NX_DEAL_STOCK); break;
    case VOLUNIT_EMERGE: unit = OrderLotSize(id, nullptr); break;
    default: break;
    }
    // A symbol the symbol list does not know has lot 0: it counts as 1 so that
    // no quantity is ever divided by 0.
    return unit > 0 ? unit : 1;
}

bool COrderUtil::IsVolUnitKnown(NX_DEAL deal, NX_TT tt, const CString& id, NX_ETT ett)
{
    switch (GetVolUnitType(deal, tt, ett)) {
    case VOLUNIT_LOT: return OrderMarketData().GetTradeLotSize(id, NX_DEAL_STOCK) > 0;
    case VOLUNIT_EMERGE: return OrderLotSize(id, nullptr) > 0;
    default: return true;
    }
}

CString COrderUtil::GetVolUnitTypeString(NX_DEAL deal, NX_TT tt, const CString& id, int n, NX_ETT ett)
{
    int type = GetVolUnitType2(deal, tt, id, ett);
    double bigInSmall = 0;
    CString small, big;
    if ((type == VOLUNIT_SHARE || type == VOLUNIT_EMERGE) &&
        OrderMarketData().GetTradeUnit(id, bigInSmall, small, big))
        return type == VOLUNIT_SHARE ? small : big;
    static const UINT kWord[5] = {ids::UNIT_LOT, ids::UNIT_SHARE, ids::UNIT_CONTRACT, ids::UNIT_ETF, ids::UNIT_LOT};
    static const UINT kCount[5] = {ids::COUNT_LOT, ids::COUNT_SHARE, ids::COUNT_CONTRACT, ids::UNIT_ETF, ids::COUNT_LOT};
    if (type < 0 || type > 4 || (n != 0 && n != 1)) return CString();
    return LoadResString(n == 0 ? kWord[type] : kCount[type]);
}

NX_BS COrderUtil::GetTradeSetBS(NX_DEAL deal, NX_BS side)
{
    int type = 0;
    if (!OrderMarketData().GetRTBSType(deal, type)) return side;
    switch (type) {
    case 0: return (side == NX_BS_BUY || side == NX_BS_SELL) ? side : NX_BS_NONE;
    case 1: return side == NX_BS_BUY ? NX_BS_SELL : side == NX_BS_SELL ? NX_BS_BUY : NX_BS_NONE;
    case 2: return NX_BS_NONE;
    default: return side;
    }
}
