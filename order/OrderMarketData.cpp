// The installed instrument-data provider of the order code.
#include "order/OrderMarketData.h"

LONG COrderMarketData::GetDecimalBase(CStockKey* key, int decimals)
{
    int dp = key ? GetDecimalPt(key) : decimals;
    LONG base = 1;
    for (int i = 0; i < dp && i < 9; ++i) base *= 10;
    return base;
}

namespace {
COrderMarketData* g_current = nullptr;  // none installed: the library's own
}  // namespace

COrderMarketData& OrderMarketData() { return g_current ? *g_current : OrderMarketDataLive(); }

void SetOrderMarketData(COrderMarketData* provider) { g_current = provider; }
