// The lot size of a symbol for the deal manager's callback.
#include "order/OrderLotSize.h"

#include "order/OrderMarketData.h"
#include "order/OrderUtil.h"

LONG OrderLotSize(const char* id, int* found)
{
    COrderMarketData& md = OrderMarketData();
    double bigInSmall = 0;
    CString small, big;
    if (md.GetTradeUnit(id, bigInSmall, small, big)) {
        if (bigInSmall > 1) {
            if (found) *found = 1;
            return static_cast<LONG>(bigInSmall);
        }
        return 1;
    }
    if (found) *found = COrderUtil::IsValidSymbol(id);
    return md.GetTradeLotSize(id, NX_DEAL_NONE);
}
