// Spin-table values by deal type. Prices move on the stock library's tick grid
// in integers scaled by the key's decimal base and are clamped to the daily
// limits; quantities step in lots and are bounded by the largest quantity per
// order (499 board lots, 999 odd-lot shares, 100 futures or 200 options
// contracts, 499 for products flagged "S", 499000 emerging-board shares).
#include "common/SpinTable.h"

#include "order/OrderMarketData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr LONG kNone = COrderMarketData::NO_VALUE;

bool IsOdd(int tt) { return tt == NX_TT_ODD || tt == NX_TT_ODD_INTRADAY; }

// A price in the key's integers; one beyond what they hold (a typed
// "99999999" of a stock in hundredths) is held at their largest or smallest,
// never wrapped round to a price of the other sign.
LONG ToScaled(double p, LONG base)
{
    double v = p > 0 ? p * base + 0.1 : p * base - 0.1;
    v = std::clamp(std::trunc(v), static_cast<double>(std::numeric_limits<LONG>::min()),
                   static_cast<double>(std::numeric_limits<LONG>::max()));
    return static_cast<LONG>(v);
}

enum class Clamp { None, Limits, StockLimits, SpreadLimits };

struct PriceRules {
    enum Fit { FitNone, FitPrice, FitPrice4 } fit;
    LONG (COrderMarketData::*up)(CStockKey*, LONG);
    bool spreadDown;  // step down with FindLowerSpreadPrice
    Clamp clamp;
};

double TablePrice(CSelEditParam* q, const PriceRules& r)
{
    CStockKey* key = q->pStockKey;
    if (!key) return 0.0;
    COrderMarketData& md = OrderMarketData();
    if (q->dCurrent == 0.0 && r.fit != PriceRules::FitNone) {
        // The default order price, as it comes.
        return r.fit == PriceRules::FitPrice4 ? md.GetFitPrice4(key, NX_TT(q->nTT), NX_BS(q->nBS))
                                              : md.GetFitPrice(key, NX_BS(q->nBS));
    }
    LONG base = md.GetDecimalBase(key, 0);
    if (base <= 0) base = 1;
    LONG up = kNone, down = kNone;
    const bool limits = r.clamp != Clamp::None && md.GetProdUpDowmLimit(key, up, down);
    auto applies = [&](LONG v) {
        if (!limits) return false;
        if (r.clamp == Clamp::StockLimits) return v != -1;
        if (r.clamp == Clamp::SpreadLimits) return v != kNone;
        return true;
    };
    // A price outside the day's limits steps onto the nearer limit, whichever
    // way the step goes: above the limit-up onto the limit-up, below the
    // limit-down onto the limit-down, however far outside it lies.
    LONG n = ToScaled(q->dCurrent, base);
    if (applies(up) && n > up) return static_cast<double>(up) / base;
    if (applies(down) && n < down) return static_cast<double>(down) / base;
    if (q->nSteps > 0) {
        for (int i = 0; i < q->nSteps; ++i) n = (md.*r.up)(key, n);
    } else if (q->nSteps < 0) {
        for (int i = 0; i > q->nSteps; --i) n = r.spreadDown ? FindLowerSpreadPrice(n, key) : md.FindLowerPrice(key, n);
    } else {
        n = md.FindNearestPrice(key, n);
    }
    if (applies(down) && n < down) n = down;
    if (applies(up) && n > up) n = up;
    return static_cast<double>(n) / base;
}

int KeyLot(CStockKey* key)
{
    int lot = 1, minOnly = 0;
    if (key) OrderMarketData().GetProdLotSize(key, lot, minOnly, "");
    return lot > 0 ? lot : 1;
}

// Futures, options and their combinations: whole lots, at least one, at most
// the product's bound.
double TableLots(CSelEditParam* q, NX_DEAL deal, int plainMax)
{
    int lot = KeyLot(q->pStockKey);
    if (q->dCurrent == 0.0) return lot;
    long long v = static_cast<long long>(q->dCurrent), h = lot / 2;
    if (q->nSteps != 0) {
        v += static_cast<long long>(q->nSteps) * lot + h;
    } else {
        long long rem = v % lot;
        v = rem <= h ? v - rem : v - rem + lot;
    }
    v -= v % lot;
    v = std::max<long long>(v, lot);
    int max = CheckProdInfoFlagS(deal, q->pStockKey) ? 499 : plainMax;
    return static_cast<double>(std::min<long long>(v, max));
}

}  // namespace

double GetStockTableValue(CSelEditParam* q)
{
    if (!q) return 0.0;
    if (q->nKind == 0) return TablePrice(q, {PriceRules::FitPrice4, &COrderMarketData::FindUpperPrice1, false, Clamp::StockLimits});
    if (q->nKind != 1) return 0.0;
    if (q->dCurrent == 0.0) return 1;
    long long v = static_cast<long long>(q->dCurrent) + q->nSteps;
    return static_cast<double>(std::clamp<long long>(v, 1, IsOdd(q->nTT) ? 999 : 499));
}

double GetFutTableValue(CSelEditParam* q)
{
    if (!q) return 0.0;
    if (q->nKind == 0) return TablePrice(q, {PriceRules::FitPrice, &COrderMarketData::FindUpperPrice1, false, Clamp::Limits});
    return q->nKind == 1 ? TableLots(q, NX_DEAL_FUTURE, 100) : 0.0;
}

double GetOptTableValue(CSelEditParam* q)
{
    if (!q) return 0.0;
    if (q->nKind == 0) return TablePrice(q, {PriceRules::FitPrice, &COrderMarketData::FindUpperPrice, false, Clamp::Limits});
    return q->nKind == 1 ? TableLots(q, NX_DEAL_OPTION, 200) : 0.0;
}

double GetOptMTableValue(CSelEditParam* q)
{
    if (!q) return 0.0;
    if (q->nKind == 0) {
        // One whole point per step; no tick rule for a combination.
        if (!q->pStockKey) return 0.0;
        return q->dCurrent + q->nSteps;
    }
    return q->nKind == 1 ? TableLots(q, NX_DEAL_OPTION_M, 200) : 0.0;
}

double GetFutMTableValue(CSelEditParam* q)
{
    if (!q) return 0.0;
    if (q->nKind == 0) return TablePrice(q, {PriceRules::FitNone, &COrderMarketData::FindUpperPrice2, true, Clamp::SpreadLimits});
    return q->nKind == 1 ? TableLots(q, NX_DEAL_FUTURE_M, 100) : 0.0;
}

double GetEmergeTableValue(CSelEditParam* q)
{
    if (!q) return 0.0;
    if (q->nKind == 0) return TablePrice(q, {PriceRules::FitPrice, &COrderMarketData::FindUpperPrice1, false, Clamp::None});
    if (q->nKind != 1) return 0.0;
    long long lot = KeyLot(q->pStockKey);
    if (q->dCurrent == 0.0) return static_cast<double>(lot);
    long long v = static_cast<long long>(q->dCurrent);
    // Above a thousand lots the spin moves a thousand lots at a time.
    long long unit = ((q->nSteps > 0 && v >= 1000) || (q->nSteps < 0 && v >= 1002)) ? lot * 1000 : lot;
    if (q->nSteps != 0) {
        v += static_cast<long long>(q->nSteps) * unit;
    } else {
        long long rem = v % unit;
        v = rem <= lot / 2 ? v - rem : v - rem + unit;
    }
    v -= v % unit;
    return static_cast<double>(std::min<long long>(std::max(v, lot), 499000));
}

double GetTableValue(NX_DEAL deal, CSelEditParam* q)
{
    if (!q) return 0.0;
    switch (deal) {
    case NX_DEAL_STOCK: return GetStockTableValue(q);
    case NX_DEAL_FUTURE: return GetFutTableValue(q);
    case NX_DEAL_OPTION: return GetOptTableValue(q);
    case NX_DEAL_OPTION_M: return GetOptMTableValue(q);
    case NX_DEAL_EMERGE: return GetEmergeTableValue(q);
    case NX_DEAL_FUTURE_M: return GetFutMTableValue(q);
    default: return 0.0;  // overseas stocks have no table
    }
}

LONG FindLowerSpreadPrice(LONG price, CStockKey* key)
{
    if (!key) return 0;
    LONG low = kNone, high = kNone;
    int index = 0;
    LONG t = OrderMarketData().FindSpread1(key, price, low, high, index);
    if (t <= 0) t = 1;
    auto floorTo = [t](long long p) {
        long long m = p % t;
        if (m < 0) m += t;  // floor, so negative spreads step down too
        return p - m;
    };
    // Inside a bounded band: the largest price of the grid strictly below.
    if (low != kNone && high != kNone && t != 1) return static_cast<LONG>(floorTo(static_cast<long long>(price) - 1));
    // One tick down, onto the tick grid.
    return static_cast<LONG>(floorTo(static_cast<long long>(price) - t));
}

int CheckProdInfoFlagS(NX_DEAL deal, CStockKey* key)
{
    if (!key) return 0;
    size_t minCols, col;
    if (deal == NX_DEAL_FUTURE || deal == NX_DEAL_FUTURE_M) { minCols = 12; col = 10; }
    else if (deal == NX_DEAL_OPTION || deal == NX_DEAL_OPTION_M) { minCols = 10; col = 9; }
    else return 0;
    COrderMarketData& md = OrderMarketData();
    CString product = md.GetFieldString(key, 184);
    for (const auto& row : md.GetInfoArray(12)) {
        if (row.empty() || row[0].CompareNoCase(product) != 0) continue;
        if (row.size() >= minCols && row[col].CompareNoCase("S") == 0) return 1;
    }
    return 0;
}

int GetFutOptMaxVol(const CString& id, NX_DEAL deal)
{
    if (!id.IsEmpty()) {
        COrderMarketData& md = OrderMarketData();
        CString product = md.GetStaticFieldString(id, 184);
        for (const auto& row : md.GetInfoArray(12)) {
            if (row.size() >= 13 && row[0].CompareNoCase(product) == 0) {
                int v = std::atoi(row[12]);
                if (v != 0) return v;
                break;
            }
        }
    }
    if (deal == NX_DEAL_FUTURE || deal == NX_DEAL_FUTURE_M) return 100;
    if (deal == NX_DEAL_OPTION || deal == NX_DEAL_OPTION_M) return 200;
    return 0;
}
