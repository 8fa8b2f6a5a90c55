// The option lists an order form offers from the options tree (products, their
// months, the strikes of a month, the call or put of a strike), named by ids
// and texts rather than by pointers into the tree: the stock manager rebuilds
// the tree (and frees its records) whenever the product list changes, so a
// form keeps what it shows as ids and finds the records again when it needs
// them. Each look-up answers from the tree as it stands; a product, month or
// strike that is no longer there is simply not found.
#pragma once

#include "win/String.h"

#include <vector>

class CStrikeMonth;
class COptSymbolList;
class CSymbolInfoFutOpt;

namespace markets {

// Builds the options tree when it is still empty: the first form of a session
// that trades options is where the tree is first needed. 1 when it has products.
int EnsureOptionTree();

// The product of the options tree with that id (case ignored); null when none.
CStrikeMonth* FindOptionProduct(const CString& strProductId);
// The month of a product; null when the product or the month is gone.
COptSymbolList* FindOptionMonth(const CString& strProductId, int nYear, int nMonth);

// A product's id, its code (the first three characters of its text, or of its
// id where the text is the name alone) and its name (the rest of the text).
CString OptionProductId(const CStrikeMonth* pProduct);
CString OptionProductCode(const CStrikeMonth* pProduct);
CString OptionProductName(const CStrikeMonth* pProduct);
// The underlying's symbol id of a product.
CString OptionTargetId(const CStrikeMonth* pProduct);

// A month as a form shows it: the year and month of its first record, "%4d%02d"
// ("202701"); empty for an empty month.
CString OptionMonthText(const COptSymbolList* pMonth);
// The year and month of a month's first record; 0 when it has none.
int OptionMonthOf(const COptSymbolList* pMonth, int& nYear, int& nMonth);

// The strikes of a month in list order (ascending), one per strike text, each
// with the list position of its first record (the put when both exist).
struct OptionStrike {
    CString strStrike;
    int nPos = 0;
};
std::vector<OptionStrike> OptionStrikes(const COptSymbolList* pMonth);

// The record at a list position; null past the list.
CSymbolInfoFutOpt* OptionRecordAt(const COptSymbolList* pMonth, int nPos);
// The list position of the first record of a strike text (case ignored); -1 when none.
int OptionStrikePos(const COptSymbolList* pMonth, const CString& strStrike);
// The call (bCall 1) or put (0) of the strike whose first record is at nPos:
// that record and the next must both exist and carry the same strike, else null.
CSymbolInfoFutOpt* OptionOfStrike(const COptSymbolList* pMonth, int nPos, int bCall);

// The symbol id of a record (its fixed field as text); empty for none.
CString OptionSymbolId(const CSymbolInfoFutOpt* pRecord);

// The record of the options tree with that symbol id; null for an empty id or
// an id the tree no longer lists.
CSymbolInfoFutOpt* OptionRecordOfId(const CString& strId);

}  // namespace markets
