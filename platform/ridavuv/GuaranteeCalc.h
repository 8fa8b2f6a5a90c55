// The margin engine of the stock key library: initial (or maintenance) margin
// of a futures position, a calendar spread and an option position, from the
// product table (information rows of kind 16: product, initial, maintenance,
// A value, B value, spread margin). Amounts in NT dollars per contract.
#pragma once

#include "ridavuv/StockKey.h"

class CGuaranteeCalcEngine {
public:
    // Futures: the product's initial (or maintenance) margin; a product without
    // a row falls back to 13.5% of price x multiplier.
    static double CalcGuaranteeMoneyFutures(CStockKey* key, bool maintenance, double price);
    // A calendar spread of two months of one product: the spread margin.
    static double CalcGuaranteeMoneyFuturesM(CStockKey* key, const char* id1, const char* id2, bool maintenance,
                                             double price);
    // Options: a buyer (bs 1) pays no margin; a seller (bs 2) posts
    // premium x multiplier + max(A - out-of-the-money amount, B). `spot` is the
    // underlying's price; `pt` the premium.
    static double CalcGuaranteeMoneyOption(CStockKey* key, CStockKey* key2, int offset, int bs, double pt,
                                           double spot, double ratio);
    static int Multiplier(const char* product);
};
