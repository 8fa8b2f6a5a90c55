// The margin engine of the stock key library: the margin an order of futures,
// calendar spreads or options posts, from the product table (information rows
// of kind 16: product, initial, maintenance, A value, B value, spread margin,
// each in NT dollars a contract). Every answer is for the whole order; a
// negative answer means no estimate can be given.
#pragma once

#include "ridavuv/StockKey.h"

class CGuaranteeCalcEngine {
public:
    // Futures, for `quantity` contracts: the product's initial margin a
    // contract, half of it for a day trade (the exchange asks half the initial
    // margin of a position opened and closed within the session). A product
    // without a row falls back to 13.5% of the contract's value (its price x
    // multiplier). No key, or a quantity below zero or not a number: -1.
    static double CalcGuaranteeMoneyFutures(CStockKey* key, bool dayTrade, double quantity);
    // A calendar spread of two months of one product, for `quantity` spreads:
    // the spread margin a spread (5% of the futures margin without one), half
    // of it for a day trade; -1 as for futures.
    static double CalcGuaranteeMoneyFuturesM(CStockKey* key, const char* id1, const char* id2, bool dayTrade,
                                             double quantity);
    // Options, for `quantity` contracts at `price` (the premium; a market
    // order's caller gives the price it expects): a buyer (side 'B') pays the
    // premium x multiplier; a seller ('S') posts premium x multiplier +
    // max(A - out-of-the-money amount, B), the out-of-the-money amount measured
    // against the underlying key's price. Closing (offset 1) needs none.
    static double CalcGuaranteeMoneyOption(CStockKey* key, CStockKey* underlying, int offset, int side,
                                           double priceType, double quantity, double price);
    static int Multiplier(const char* product);
};
