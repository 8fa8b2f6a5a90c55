// The two legs of a Taiwan futures spread as every face of the market builds
// them: buying the spread sells leg 1 (the near month) and buys leg 2 (the
// far month), selling it does the reverse; and the spread's own instrument
// key, made from the two leg ids.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/String.h"

class COrder;
class CStockKey;

namespace markets {

// The side of a leg (0 near, 1 far) for the spread's side; 'N' stays 'N'.
NX_BS SpreadLegSide(int nLeg, NX_BS eSpread);

// Writes the legs' sides into an order: the holding slots 0 (leg 1) and 5
// (leg 2), where hosts and saved orders read the sides of a two-leg order,
// and the combination record the request builders read.
void SetOrderLegSides(COrder& order, int nSide1, int nSide2);

// The spread's key for two leg ids, its data loaded and its quote asked for;
// null when either id is empty or names no spread, or no key can be made.
// bQuote: the key registers its quotes with the data service. The caller owns it.
CStockKey* CreateSpreadKey(const CString& strID1, const CString& strID2, int bQuote);

}  // namespace markets
