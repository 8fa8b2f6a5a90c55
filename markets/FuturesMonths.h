// The futures products and their contract months as an order form lists them:
// copies of the futures symbol tree's entries and records, held by their ids.
// The stock manager rebuilds the tree (and frees its records) whenever the
// product list is refreshed, with no word to the forms that listed it; a form
// that keeps these copies and looks the tree up again by id when it needs it
// never reads a freed record. Also the key a futures form quotes one
// contract month from (a spread's: SpreadRules.h).
#pragma once

#include "win/String.h"

#include <vector>

class CStockKey;

namespace markets {

struct FuturesProduct {
    CString strCode;      // the product code, by which the tree files the entry ("TXF")
    CString strContract;  // the contract id of the entry
    CString strText;      // the entry's display text: the product name, after the code where it starts with it
    // The product name: the display text without the code in front of it.
    CString Name() const;
};

struct FuturesMonth {
    CString strID;      // the symbol id
    CString strName;    // the symbol name
    int nYear = 0;
    int nMonth = 0;
    CString strSuffix;  // shown after the year and month
    // "%4d%02d" and the suffix when bSuffix, the year and month alone otherwise.
    CString Text(bool bSuffix = true) const;
};

// The products of the futures tree as it stands, in its order.
std::vector<FuturesProduct> FuturesProducts();
// The contract months of the product with that code, in the tree's order
// (the exchange's spreads the tree files beside them left out); none when the
// tree holds no such product any more.
std::vector<FuturesMonth> FuturesMonthsOf(const CString& strCode);
// Position of a symbol id (any case) among months; -1 when absent.
int FindFuturesMonth(const std::vector<FuturesMonth>& months, const CString& strID);

// A key of the form's own for a contract month, with its data and quote
// loaded; null without a stock manager or for an id it does not know. The
// caller deletes it.
CStockKey* NewFuturesKey(const CString& strID);

// The same for any symbol: bQuote registers the key's quote with the data
// service (a form that shows live prices), else it is read once.
CStockKey* NewLoadedKey(const CString& strID, int bQuote);

}  // namespace markets
