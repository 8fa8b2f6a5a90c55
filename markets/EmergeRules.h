// What every face of the emerging board shares: the full id of a typed code
// (exchange "TE", symbol type 12), the recommending brokers that the
// information rows name for a stock, the text of a stock's trading unit, and
// the shares of an order counted without overflow.
#pragma once

#include "win/String.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

class CBrokerInfoData;
class CStockKey;

namespace markets {

// The full id of a code as typed (trimmed; padded to four characters first
// with bPad); empty for an empty code or one the symbol services do not know.
CString EmergeFullID(const CString& strCode, int bPad);
// The trading name of a full id; empty when none.
CString EmergeSymbolName(const CString& strFullID);

// The recommending brokers of the key's stock, in row order: every row of the
// information data of kind 1 with at least five columns whose fifth names the
// stock (id form 1); rows with fewer columns name no stock. None without a key.
std::vector<boost::shared_ptr<CBrokerInfoData>> EmergeBrokers(CStockKey* pKey);

// "1000股/單位": one big trading unit of the stock's unit group in its small
// units (empty when that conversion fails), or, for a stock of no unit group,
// its board lot in shares; empty without a key or a known lot.
CString EmergeUnitText(CStockKey* pKey);

// The shares of a quantity of units (the quantity times the unit, cut to a
// whole number). FALSE, with *pShares left alone, when the product leaves the
// range of an order's quantity: a count that large is above any order's
// maximum, and no cast may wrap it into a small or negative one.
int EmergeOrderShares(double dValue, int nUnit, int32_t* pShares);

}  // namespace markets
