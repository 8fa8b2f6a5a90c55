// CTradeUtility::GetPriceRuleOpt: whether an order without a price goes out at
// the market price, and the clean-up of the no-value price marker.
#include "common/TradeUtility.h"

#include "order/Order.h"

int CTradeUtility::GetPriceRuleOpt(COrder* pOrder, int32_t nConnectState, DWORD& dwOut)
{
    dwOut = 0;
    if (!pOrder) return 0;
    // Spreads and combinations may be priced at 0; everything else at 0 while
    // connected means "at the market".
    if (pOrder->eType != NX_DEAL_OPTION_M && pOrder->eType != NX_DEAL_FUTURE_M && pOrder->fPrice == 0.0 &&
        (nConnectState == 2 || nConnectState == 3))
        dwOut = 1;
    if (pOrder->fPrice == -2147483648.0) {
        pOrder->fPrice = 0.0;
        dwOut = 0;
    }
    return 1;
}
