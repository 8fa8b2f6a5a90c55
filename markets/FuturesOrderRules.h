// What every futures and futures-spread order form decides the same way: the
// open-or-close it starts from (the user's day-trade default), the time
// conditions a price allows, the lots read into an order with their
// refusals, and the quote value behind a named price. The order bar's futures
// contexts, the compact futures windows and the keyboard futures panels call
// these and show the outcome each in its own way.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/String.h"

#include <vector>

class COrder;
class CStockKey;

namespace markets {

// Day trade (3) when the user's futures safety settings make it the default
// (Setting bit 0x4 on, Detail bit 0x1 off and bit 0x2 on); automatic open or
// close (2) otherwise, and without settings.
NX_OFFSET DefaultFuturesOffset();

// The time conditions a futures price takes, in the forms' order: IOC and FOK
// for a market price (the exchange keeps no market order on the book); ROD,
// IOC and FOK for any other price.
std::vector<NX_COND> FuturesConditions(bool bMarketPrice);

// Writes the lots into the order (the order's volume unit times the whole
// lots; its deal and trade type must be set) and returns the refusal's text,
// empty when the lots may be sent: not a whole number of units, or more than
// any order holds, "數量輸入錯誤"; not above 0 (nothing typed included),
// "請輸入商品數量"; above the symbol's maximum, that check's text.
CString FuturesLotsCheck(COrder& order, double dLots, CStockKey* pKey);
// The same from the typed text (a text that is no plain number counts as 0).
CString FuturesLotsCheck(COrder& order, const CString& strLots, CStockKey* pKey);

// The quote field a named price kind stands for: 10 the limit-up price for
// kind 1, 11 the limit-down price for 2, 6 the reference price for 3; 0 for
// any other kind.
int QuoteFieldOfPriceKind(int nKind);

// The display text of a key's quote field ("--" without a key or value);
// FALSE when there is no key, or when the key has no value and shows
// something other than "--".
BOOL FuturesQuoteText(CStockKey* pKey, int nField, CString& strText);

}  // namespace markets
