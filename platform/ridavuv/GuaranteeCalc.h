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
    // Options, for `quantity` contracts at `price` (the premium; a market
    // order's caller gives the price it expects): a buyer (side 'B') pays the
    // premium x multiplier; a seller ('S') posts premium x multiplier +
    // max(A - out-of-the-money amount, B), the out-of-the-money amount measured
    // against the underlying key's price. Closing (offset 1) needs none.
    static double CalcGuaranteeMoneyOption(CStockKey* key, CStockKey* underlying, int offset, int side,
                                           double priceType, double quantity, double price);
    static int Multiplier(const char* product);
};
