#include "markets/OrderIntake.h"

#include "order/Order.h"
#include "qdproxy/QDProxy.h"

namespace markets {

bool IsSymbolKnown(const char* lpszID)
{
    if (!lpszID || !*lpszID) return false;
    char trade[21] = {};
    if (QDGetTradeID(lpszID, trade)) return true;
    // The forms look ids up without regard to case, as the symbol trees do.
    CString upper(lpszID);
    upper.MakeUpper();
    return upper != lpszID && QDGetTradeID(upper, trade);
}

OrderIntake CheckOrderIntake(const COrder& order, NX_DEAL eFormDeal)
{
    if (order.eType != NX_DEAL_NONE && order.eType != eFormDeal) return INTAKE_MARKET;
    if (!IsSymbolKnown(order.strProdID)) return INTAKE_SYMBOL;
    const bool twoLegs = eFormDeal == NX_DEAL_FUTURE_M || eFormDeal == NX_DEAL_OPTION_M;
    if (twoLegs && !IsSymbolKnown(order.strProdID2)) return INTAKE_SYMBOL;
    // The form shows an order counted in board lots by its lot: a symbol whose
    // lot cannot be found would show shares as lots.
    if (!COrderUtil::IsVolUnitKnown(eFormDeal, order.eTT, order.strProdID, order.eETT)) return INTAKE_SYMBOL;
    return INTAKE_OK;
}

}  // namespace markets
