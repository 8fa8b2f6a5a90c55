// Whether a stock order's cost can be estimated: margin purchases and short
// sales need the stock's credit-trading information (a reply of the trade
// service) to allow them, and every order needs the price its price kind names.
#pragma once

#include "win/String.h"

class CStockKey;

// What the cost estimate of a stock order starts from.
struct StockEst {
    int32_t nOT = 0;          // NX_OT: 5 margin purchase, 6 short sale
    int32_t nTT = 0;          // NX_TT
    int32_t nPriceKind = 0;   // 0 the given price, 1 limit up, 2 limit down, 3 reference, 4 field 48
    CStockKey* pKey = nullptr;
    CString strText1;
    CString strPrice;
};

// 1 when the order can be estimated: the first text and the price are handed
// back in the two outputs. pUnused is not read.
int ParseCreditInfoXml(StockEst est, CString* pText1, CString* pPrice, void* pUnused, CString strXml);
// 1 when the price of the price kind is available ("--" is not); the text is
// left in *pPrice either way.
int GetPriceKindText(CStockKey* pKey, int nTT, int nPriceKind, CString* pPrice);
