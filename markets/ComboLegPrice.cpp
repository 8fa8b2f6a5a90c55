/*
 * Fetches each leg's price and decimals, then adds or subtracts them as whole numbers and divides
 * once at the end.
 */
#include "markets/ComboLegPrice.h"

#include "order/OrderUtil.h"

#include <cstdint>

namespace markets {
namespace {

// Decimals beyond these do not occur in a quote and would overflow the scale.
constexpr int kMaxDecimals = 9;

int ClampDecimals(int n) { return n < 0 ? 0 : (n > kMaxDecimals ? kMaxDecimals : n); }

long long Pow10(int n)
{
    long long v = 1;
    while (n-- > 0) v *= 10;
    return v;
}

}  // namespace

int CombineLegPrices(LONG nA, int nDecimalsA, LONG nB, int nDecimalsB, bool bSameSide, double* pPrice)
{
    if (nA == INT32_MIN || nB == INT32_MIN || nA <= 0 || nB <= 0) return 0;
    const int da = ClampDecimals(nDecimalsA), db = ClampDecimals(nDecimalsB);
    long long a = nA, b = nB;
    // A 32-bit price times at most 10^9 stays below 2.2e18, so neither the scaling nor the sum
    // overflows 64 bits.
    if (da < db) a *= Pow10(db - da);
    if (db < da) b *= Pow10(da - db);
    const int d = da > db ? da : db;
    // Leg order matters for opposite sides: 3.05 then 12.5 gives 9.45, but 12.5 then 3.05 gives
    // -9.45 and still returns 1.
    const long long combined = bSameSide ? b + a : b - a;
    if (pPrice) *pPrice = static_cast<double>(combined) / static_cast<double>(Pow10(d));
    return 1;
}

int ComboFitPrice(CStockKey* pKeyA, NX_BS eSideA, CStockKey* pKeyB, NX_BS eSideB, double* pPrice)
{
    if (!pKeyA || !pKeyB) return 0;
    // Two missing sides would compare equal below and be added as same-side legs.
    if (eSideA == NX_BS_NONE || eSideB == NX_BS_NONE) return 0;
    int da = 0, db = 0;
    const LONG a = COrderUtil::GetFitPriceLong3(pKeyA, eSideA, da, NX_DEAL_OPTION_M);
    const LONG b = COrderUtil::GetFitPriceLong3(pKeyB, eSideB, db, NX_DEAL_OPTION_M);
    return CombineLegPrices(a, da, b, db, eSideA == eSideB, pPrice);
}

}  // namespace markets
