// Whether an order form takes an order handed to it (the host's fill, a saved
// order, the order of a quote window or of another form) before it puts any
// of it into its fields. A form serves one market, lists the accounts of its
// kind and trades symbols the symbol services know; an order for a market it
// does not serve, or for a symbol that cannot be found (one whose board lot,
// when its quantity is counted in lots, cannot be found), is not taken: the
// form leaves every field as it was and answers 0, so its next send goes out
// as the form showed it and never half of it from the order. The account is
// looked up in each form's own list (CTradeBarAgent::TakesOrderAccount, the
// keyboard panels' account list).
#pragma once

#include "nxproxy/NXTypes.h"

class COrder;

namespace markets {

enum OrderIntake : int {
    INTAKE_OK = 0,
    INTAKE_MARKET,  // the order is of another market than the form's
    INTAKE_SYMBOL,  // no symbol, or one the symbol services do not know
};

// The order against the form's market: an order that states its deal (not
// NX_DEAL_NONE) must be of eFormDeal; its symbol (both legs of a two-leg
// order) must be known, and where the order's quantity is counted in board
// lots, with its lot.
OrderIntake CheckOrderIntake(const COrder& order, NX_DEAL eFormDeal);

// The symbol services know the id (its trade id is found); an empty id is none.
bool IsSymbolKnown(const char* lpszID);

}  // namespace markets
