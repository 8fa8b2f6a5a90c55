// The price of a two-leg option order from its legs' prices. Each leg's price
// is an integer with its number of decimals; the one with fewer decimals is
// scaled up to the other's (truncated), then legs of the same side add and
// legs of opposite sides give the second less the first. A leg without a price
// (the quote library's "no value", or a price not above 0) gives no combined
// price. 12.5 (125, 1 decimal) against 3.05 (305, 2): 1250 - 305 = 945, 9.45.
//
// The keyboard strategy panel and the order bar's and compact windows'
// combination forms all propose their combined price this way.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/WinTypes.h"

class CStockKey;

namespace markets {

// 1 with the combined price in *pPrice (may be null); 0 when a leg has no price.
int CombineLegPrices(LONG nA, int nDecimalsA, LONG nB, int nDecimalsB, bool bSameSide, double* pPrice);

// The same from two legs' fit prices for option combinations (the quote field
// the user's settings of deal type 3 name for each leg's side): key A first.
int ComboFitPrice(CStockKey* pKeyA, NX_BS eSideA, CStockKey* pKeyB, NX_BS eSideB, double* pPrice);

}  // namespace markets
