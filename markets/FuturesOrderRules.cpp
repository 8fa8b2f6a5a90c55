#include "markets/FuturesOrderRules.h"

#include "markets/OrderInputCheck.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "ridavuv/StockKey.h"

#include <climits>
#include <cmath>

namespace markets {

NX_OFFSET DefaultFuturesOffset()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    const CTradeSafeSetting* safe = settings ? settings->GetSafeSetting() : nullptr;
    if (safe && (safe->GetTFXSetting() & 0x04) && !(safe->GetTFXDetailSet() & 0x01) && (safe->GetTFXDetailSet() & 0x02))
        return NX_OFFSET_DAYTRADE;
    return NX_OFFSET_AUTO;
}

std::vector<NX_COND> FuturesConditions(bool bMarketPrice)
{
    if (bMarketPrice) return {NX_COND_IOC, NX_COND_FOK};
    return {NX_COND_ROD, NX_COND_IOC, NX_COND_FOK};
}

CString FuturesLotsCheck(COrder& order, double dLots, CStockKey* pKey)
{
    const int unit = order.GetVolUnit() > 0 ? order.GetVolUnit() : 1;
    const CString notWhole = COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-12), "", static_cast<NX_TT>(999));
    // A count no order can hold is refused before it becomes one: converting
    // it to the order's 32-bit volume would not be defined.
    if (!std::isfinite(dLots) || std::fabs(dLots) * unit > static_cast<double>(INT_MAX)) {
        order.nVol = 0;
        return notWhole;
    }
    order.nVol = unit * static_cast<int32_t>(dLots);
    if (static_cast<double>(order.nVol) != unit * dLots) return notWhole;
    if (order.nVol <= 0) return LoadResString(49135);
    if (!order.CheckVolValid(pKey))
        return COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-11), order.strProdID, order.eTT);
    return CString();
}

CString FuturesLotsCheck(COrder& order, const CString& strLots, CStockKey* pKey)
{
    double lots = 0;
    const InputCheck check = ReadQuantity(strLots, 1, &lots);
    if (check == INPUT_TOO_LARGE) lots = HUGE_VAL;
    else if (check != INPUT_OK) lots = 0;
    return FuturesLotsCheck(order, lots, pKey);
}

int QuoteFieldOfPriceKind(int nKind)
{
    switch (nKind) {
    case 1: return 10;
    case 2: return 11;
    case 3: return 6;
    default: return 0;
    }
}

BOOL FuturesQuoteText(CStockKey* pKey, int nField, CString& strText)
{
    strText = "--";
    if (!pKey) return FALSE;
    pKey->UpdateDBData(2, "");
    const LONG r = pKey->GetFieldString(nField, strText, 0);
    return r == LONG(INT_MIN) && strText.CompareNoCase("--") != 0 ? FALSE : TRUE;
}

}  // namespace markets
