/*
 * Turns a spread's side into leg sides, records leg sides in an order, and builds the spread's key
 * from its leg ids.
 */
#include "markets/SpreadRules.h"

#include "markets/FuturesMonths.h"

#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"

namespace markets {

NX_BS SpreadLegSide(int nLeg, NX_BS eSpread)
{
    if (nLeg != 0) return eSpread;
    if (eSpread == NX_BS_BUY) return NX_BS_SELL;
    if (eSpread == NX_BS_SELL) return NX_BS_BUY;
    return eSpread;
}

// Both places must be written together; changing one alone would let a saved order and the request
// built from it disagree on the sides.
void SetOrderLegSides(COrder& order, int nSide1, int nSide2)
{
    order.nHolding[0] = nSide1;
    order.nHolding[5] = nSide2;
    order.varData.dsOptM.eBS1 = static_cast<int32_t>(nSide1);
    order.varData.dsOptM.eBS2 = static_cast<int32_t>(nSide2);
}

CStockKey* CreateSpreadKey(const CString& strID1, const CString& strID2, int bQuote)
{
    if (strID1.IsEmpty() || strID2.IsEmpty()) return nullptr;
    CString id;
    if (!COrderUtil::MakeFutureMProdID(strID1, strID2, id)) return nullptr;
    return NewLoadedKey(id, bQuote);
}

}  // namespace markets
