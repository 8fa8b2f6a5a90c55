// COrder: the checks an order passes before it leaves an order window or is
// changed: quantity, side, name, largest quantity, then the price steps, daily
// limits and lot multiples of its market. Missing instrument data (a null key,
// a zero limit, an unreadable combination limit) lets the affected test pass;
// a lot or unit of 0 counts as 1, so nothing is ever divided by 0.
#include "common/SpinTable.h"
#include "order/Order.h"
#include "order/OrderLotSize.h"
#include "order/OrderMarketData.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsOdd(NX_TT tt) { return tt == NX_TT_ODD || tt == NX_TT_ODD_INTRADAY; }

std::string Print(const char* fmt, double v)
{
    // Output longer than 63 characters is cut by snprintf and still terminated, so a huge value
    // cannot overrun the buffer.
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// A limit field that carries no value (0 or the no-value marker).
bool NoLimit(LONG v) { return v == 0 || v == COrderMarketData::NO_VALUE; }

// At most one loop runs: a positive e multiplies, a negative one divides, and 0 gives 1. An e of
// -2 gives 0.01, which IsValidPriceSpread may need when it subtracts decimals.
double Pow10(int e)
{
    double r = 1.0;
    for (int i = 0; i < e; ++i) r *= 10.0;
    for (int i = 0; i > e; --i) r /= 10.0;
    return r;
}

// The whole text has to be a number: "12.5" is read, "12.5x" fails because strtod stops before the
// end. out may be changed even when the result is false, so use it only after true.
bool ParsePrice(const CString& text, double& out)
{
    if (text.IsEmpty() || text == "--") return false;
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && end != text.GetString() && *end == '\0';
}

}  // namespace

// The bound is in units, not in raw quantity: callers divide nVol by GetVolUnit() before they
// compare.
int COrder::GetMaxVol(CStockKey* key) const
{
    auto oddMax = [this] {
        // An odd lot stays below one full lot: a lot size of 1000 allows 999. A size of 1 or less
        // leaves nothing to allow, so 999 is used.
        int lot = OrderMarketData().GetTradeLotSize(strProdID, NX_DEAL_NONE) - 1;
        return lot > 0 ? lot : 999;
    };
    switch (eType) {
    case NX_DEAL_STOCK: return IsOdd(eTT) ? oddMax() : 499;
    case NX_DEAL_FUTURE:
    case NX_DEAL_FUTURE_M: return CheckProdInfoFlagS(eType, key) ? 499 : 100;
    case NX_DEAL_OPTION:
    case NX_DEAL_OPTION_M: return CheckProdInfoFlagS(eType, key) ? 499 : 200;
    case NX_DEAL_HK: return INT_MAX;
    case NX_DEAL_EMERGE: return eETT == NX_ETT_1 ? oddMax() : 499;
    // With a bound of 0, a quantity of one unit or more is too large for an unlisted deal type.
    default: return 0;
    }
}

// The action picks the depth of the check. Quantity changes test only HK orders, price changes
// test the requested price, and other actions run the full check of a new order.
ORDER_CHECK_ERROR COrder::IsValid(CStockKey* key, CStockKey* key2, AUTH_OPTION action)
{
    switch (action) {
    case AUTH_CHANGE_VOL:
    case AUTH_MODIFY: return eType == NX_DEAL_HK ? IsValidStockHK(key) : ORDER_VALID;
    case AUTH_CHANGE_PRICE:
    case AUTH_REPLACE_PRICE: return IsValidModifyOrderPrice(key, key2);
    default: return IsValidOrder(key, key2);
    }
}

// The order of the tests decides which error is reported when several apply: quantity, side,
// largest quantity and name come before the rules of the market.
ORDER_CHECK_ERROR COrder::IsValidOrder(CStockKey* key, CStockKey* key2)
{
    // HK orders keep their quantity in dVol, which may be fractional; the others use nVol. Writing
    // the test as !(dVol > 0) also refuses a NaN.
    if (eType == NX_DEAL_HK ? !(dVol > 0) : nVol < 1) return ORDER_ERR_VOL_ZERO;
    if (eBS == NX_BS_NONE) return ORDER_ERR_BS;
    // The integer division drops a part unit: with a unit of 1000, nVol 499500 counts as 499.
    if (eType != NX_DEAL_HK && nVol / GetVolUnit() > GetMaxVol(key)) return ORDER_ERR_VOL_MAX;
    if (strProdName.IsEmpty()) return ORDER_ERR_SYMBOL;
    switch (eType) {
    case NX_DEAL_STOCK: return IsValidStock(key);
    case NX_DEAL_FUTURE: return IsValidFuture(key, fPrice, ePT);
    case NX_DEAL_OPTION: return IsValidOption(key, fPrice, ePT);
    case NX_DEAL_OPTION_M: return IsValidOptionM(key, key2);
    case NX_DEAL_HK: return IsValidStockHK(key);
    case NX_DEAL_EMERGE: return IsValidEmerge(key);
    case NX_DEAL_FUTURE_M: return IsValidFutureM(key, key2, fPrice, ePT);
    default: return ORDER_ERR_DEALTYPE;
    }
}

// Futures and options are tested with UserPrice and eUserPT, the requested values, while fPrice
// and ePT still hold the order's own. Stocks go through IsValidStock, which prefers UserPrice by
// itself.
ORDER_CHECK_ERROR COrder::IsValidModifyOrderPrice(CStockKey* key, CStockKey* key2)
{
    switch (eType) {
    case NX_DEAL_STOCK: return IsValidStock(key);
    case NX_DEAL_FUTURE: return IsValidFuture(key, UserPrice, eUserPT);
    case NX_DEAL_OPTION: return IsValidOption(key, UserPrice, eUserPT);
    case NX_DEAL_OPTION_M:
    case NX_DEAL_HK:
    case NX_DEAL_EMERGE: return ORDER_VALID;
    case NX_DEAL_FUTURE_M: return IsValidFutureM(key, key2, UserPrice, eUserPT);
    default: return ORDER_ERR_DEALTYPE;
    }
}

ORDER_CHECK_ERROR COrder::IsValidModifyOrder(CStockKey*, CStockKey*) { return ORDER_VALID; }

// Cancelling an HK order repeats the quantity and price checks, so dVol, fPrice and the decimals
// must be filled in the order passed here.
ORDER_CHECK_ERROR COrder::IsValidCancelOrder(CStockKey* key, CStockKey*)
{
    return eType == NX_DEAL_HK ? IsValidStockHK(key) : ORDER_VALID;
}

// Uses the same bound as IsValidOrder but returns 1 or 0, and makes an exception for odd lots that
// IsValidOrder does not have.
int COrder::CheckVolValid(CStockKey* key)
{
    if (nVol / GetVolUnit() <= GetMaxVol(key)) return 1;
    // Odd lots above the limit go out in pieces when the user splits them.
    return (eType == NX_DEAL_STOCK && IsOdd(eTT) && OrderMarketData().GetSplitOdd()) ? 1 : 0;
}

ORDER_CHECK_ERROR COrder::IsValidStock(CStockKey* key)
{
    if (!key || ePT != NX_PT_LIMIT || !(eTT == NX_TT_STOCK || IsOdd(eTT))) return ORDER_VALID;
    // UserPrice is 0 by default, so an order without a requested price is tested on fPrice.
    return IsValidPrice(key, UserPrice > 0 ? UserPrice : fPrice);
}

// Stocks, futures and options: the price must be a whole number of price
// units on a valid tick, non-zero where the price type needs one, and inside
// the daily limits unless the order is a pre-order.
ORDER_CHECK_ERROR COrder::IsValidPrice(CStockKey* key, double price)
{
    if (!key) return ORDER_VALID;
    COrderMarketData& md = OrderMarketData();
    LONG base = md.GetDecimalBase(key, 0);
    bool odd = IsOdd(eTT);
    // Odd lots have limit fields of their own. One missing limit is enough to pass the price here,
    // before the unit and tick tests.
    LONG lower = md.GetField(key, odd ? 854 : 11);
    LONG upper = md.GetField(key, odd ? 853 : 10);
    if (NoLimit(lower) || NoLimit(upper)) return ORDER_VALID;
    double scaled = base * price;
    // Six decimals hide the noise of binary fractions. With base 100, 12.35 prints as 1235.000000
    // and strips to "1235.", a whole number; 12.356 strips to "1235.6" and is refused.
    std::string text = Print("%f", scaled);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (text.empty() || text.back() != '.') return ORDER_ERR_PRICE_STEP;
    // The cast truncates, so half is added first: 1234.9999999 becomes 1235 and not 1234.
    LONG n = static_cast<LONG>(scaled + 0.5);
    // A price on a tick comes back unchanged; a different result means n lies between two ticks.
    if (md.CheckUpperPrice(key, n) != n) return ORDER_ERR_PRICE_STEP;
    if (!(fPrice > 0) && ePT != NX_PT_MARKET && ePT != NX_PT_RANGE_MARKET) return ORDER_ERR_PRICE_ZERO;
    // Bit 2 of dwOFT lifts the daily limits. The default of 16 does not contain it, so a plain
    // order is tested.
    if (!(dwOFT & 2) && (n < lower || n > upper)) return ORDER_ERR_PRICE_LIMIT;
    return ORDER_VALID;
}

// Price and type are parameters so that one test serves both a new order (fPrice, ePT) and a price
// change (UserPrice, eUserPT).
ORDER_CHECK_ERROR COrder::IsValidFuture(CStockKey* key, double price, NX_PT pt)
{
    if (!key || pt != NX_PT_LIMIT || eTT != NX_TT_FUTURE) return ORDER_VALID;
    return IsValidPrice(key, price);
}

ORDER_CHECK_ERROR COrder::IsValidOption(CStockKey* key, double price, NX_PT pt)
{
    if (!key || pt != NX_PT_LIMIT || eTT != NX_TT_OPTION) return ORDER_VALID;
    return IsValidPrice(key, price);
}

// The second key is not used: a spread is tested on the tick and limits of its own key.
ORDER_CHECK_ERROR COrder::IsValidFutureM(CStockKey* key, CStockKey*, double price, NX_PT pt)
{
    if (!key || pt != NX_PT_LIMIT || eTT != NX_TT_FUTURE_M) return ORDER_VALID;
    return IsValidPriceFutMulti(key, price);
}

// Futures spreads: prices may be negative; only the tick and the limits count.
ORDER_CHECK_ERROR COrder::IsValidPriceFutMulti(CStockKey* key, double price)
{
    if (!key) return ORDER_VALID;
    COrderMarketData& md = OrderMarketData();
    LONG base = md.GetDecimalBase(key, 0);
    LONG lower = md.GetField(key, 11);
    LONG upper = md.GetField(key, 10);
    // std::round is needed for negative prices: adding 0.5 and truncating would turn -15 into -14.
    LONG n = static_cast<LONG>(std::round(base * price));
    if (md.CheckUpperPrice(key, n) != n) return ORDER_ERR_PRICE_STEP;
    // Missing limits pass, as for every price check: a limit without a value,
    // or one of 0, is what the data gives when it has none.
    if (!(dwOFT & 2) && !NoLimit(lower) && !NoLimit(upper) && (n < lower || n > upper)) return ORDER_ERR_PRICE_LIMIT;
    return ORDER_VALID;
}

ORDER_CHECK_ERROR COrder::IsValidOptionM(CStockKey* key, CStockKey* key2)
{
    if (!key || !key2 || ePT != NX_PT_LIMIT || eTT != NX_TT_OPTION_M) return ORDER_VALID;
    // The step is tested first, so the range of the legs is looked at only for a price that lies
    // on a step, and not for pre-orders.
    ORDER_CHECK_ERROR r = IsValidPriceSpread(key, key2);
    if (r == ORDER_VALID && !(dwOFT & 2)) r = IsValidPriceFutOpt(key, key2);
    return r;
}

// Option combinations: the price must lie on the finer of the two legs' steps.
ORDER_CHECK_ERROR COrder::IsValidPriceSpread(CStockKey* key, CStockKey* key2)
{
    if (!key || !key2) return ORDER_VALID;
    // Only legs on the same side need a price above 0. With opposite sides the price is a
    // difference and may be 0 or negative, which is why the step test below uses its absolute
    // value.
    if (varData.dsOptM.eBS1 == varData.dsOptM.eBS2 && !(fPrice > 0) && ePT != NX_PT_MARKET &&
        ePT != NX_PT_RANGE_MARKET)
        return ORDER_ERR_PRICE_STEP;
    COrderMarketData& md = OrderMarketData();
    int d1 = 0, d2 = 0;
    LONG tick1 = md.FindSpread(key, 1, d1);
    LONG tick2 = md.FindSpread(key2, 1, d2);
    int dp1 = md.GetDecimalPt(key), dp2 = md.GetDecimalPt(key2);
    LONG step;
    int decimals;
    // More decimals mean the finer step. On a tie the ticks are compared after scaling: with all
    // decimals equal, ticks 5 and 1 select 1.
    if (d1 > d2) { step = tick1; decimals = d1; }
    else if (d1 < d2) { step = tick2; decimals = d2; }
    else if (tick1 * Pow10(dp2 - d2) >= tick2 * Pow10(dp1 - d1)) { step = tick2; decimals = dp2; }
    else { step = tick1; decimals = dp1; }
    // Keeps the remainder below from dividing by 0.
    if (step <= 0) step = 1;
    double v = std::fabs(fPrice) * Pow10(decimals);
    double c = std::ceil(v);
    // Guards the casts to int and LONG that follow; the negated form also refuses a NaN.
    if (!(c < 2147483647.0)) return ORDER_ERR_PRICE_STEP;
    char whole[32];
    std::snprintf(whole, sizeof whole, "%d", static_cast<int>(c));
    if (Print("%.0f", v) != whole) return ORDER_ERR_PRICE_STEP;
    return (static_cast<LONG>(c) % step == 0) ? ORDER_VALID : ORDER_ERR_PRICE_STEP;
}

// Option combinations: the price must lie inside the range the legs' limits give.
ORDER_CHECK_ERROR COrder::IsValidPriceFutOpt(CStockKey* key, CStockKey* key2)
{
    COrderMarketData& md = OrderMarketData();
    double u1, l1, u2, l2;
    // All four limits must be readable; a single "--" or empty text passes the order.
    if (!key || !key2 || !ParsePrice(md.GetFieldString(key, 10), u1) || !ParsePrice(md.GetFieldString(key, 11), l1) ||
        !ParsePrice(md.GetFieldString(key2, 10), u2) || !ParsePrice(md.GetFieldString(key2, 11), l2))
        return ORDER_VALID;
    double lo, hi;
    // Opposite sides price the second leg minus the first. With limits 10 to 20 and 15 to 30 the
    // range is -5 to 20; legs on the same side add up to 25 to 50.
    if (varData.dsOptM.eBS1 != varData.dsOptM.eBS2) { lo = l2 - u1; hi = u2 - l1; }
    else { lo = l1 + l2; hi = u1 + u2; }
    return (fPrice > hi || fPrice < lo) ? ORDER_ERR_PRICE_STEP : ORDER_VALID;
}

ORDER_CHECK_ERROR COrder::IsValidVolStockHK(CStockKey* key)
{
    COrderMarketData& md = OrderMarketData();
    // Sells on exchange 8 may be of any size.
    bool lotTest = !(key && md.GetExchID(key) == 8 && eBS == NX_BS_SELL);
    if (Kind == NX_KIND_ODD) {
        // The quantity must be whole at OddDP decimals. With OddDP 1, 2.5 scales to 25 and passes;
        // 2.56 scales to 25.6, rounds to 26 and is refused.
        double scaled = Pow10(OddDP) * dVol;
        double r = static_cast<double>(static_cast<int64_t>(scaled + 0.5));
        if (Print("%lf", scaled) != Print("%lf", r)) return ORDER_ERR_VOL_ZERO;
    } else {
        int lot = 1, minOnly = 0;
        md.GetProdLotSize(key, lot, minOnly, strProdID);
        if (lot <= 0) lot = 1;
        int64_t q = static_cast<int64_t>(std::floor(dVol));
        if (lotTest) {
            // With minOnly the lot is just a lower bound. For a lot of 400, 600 passes here but is
            // refused as a multiple below, and 300 is too small in both cases.
            if (minOnly) {
                if (q < lot) return ORDER_ERR_VOL_MIN;
            } else {
                if (q / lot == 0) return ORDER_ERR_VOL_MIN;
                if (q % lot) return ORDER_ERR_VOL_MULTIPLE;
            }
        }
    }
    return ORDER_VALID;
}

ORDER_CHECK_ERROR COrder::IsValidStockHK(CStockKey* key)
{
    const ORDER_CHECK_ERROR vol = IsValidVolStockHK(key);
    if (vol != ORDER_VALID) return vol;
    COrderMarketData& md = OrderMarketData();
    if (!(fPrice > 0) && eOT != 10) return ORDER_ERR_PRICE_ZERO;
    double scaled = md.GetDecimalBase(key, nDP) * fPrice;
    LONG n = static_cast<LONG>(scaled + 0.5);
    // One decimal is compared, so a rounding residue such as 1235.04 still counts as 1235.
    if (Print("%.1f", scaled) != Print("%.1f", static_cast<double>(n))) return ORDER_ERR_PRICE_STEP;
    if (!key) return ORDER_VALID;
    // Either look-up returning n unchanged is enough, whereas IsValidPrice asks only the upper
    // one.
    return (md.CheckUpperPrice(key, n) == n || md.CheckLowerPrice(key, n) == n) ? ORDER_VALID : ORDER_ERR_PRICE_STEP;
}

ORDER_CHECK_ERROR COrder::IsValidEmerge(CStockKey* key)
{
    // Without a key only the price tests are skipped; the lot test still runs.
    if (key) {
        COrderMarketData& md = OrderMarketData();
        double scaled = md.GetDecimalBase(key, 0) * fPrice;
        LONG n = static_cast<LONG>(scaled + 0.5);
        if (Print("%.2f", scaled) != Print("%.2f", static_cast<double>(n))) return ORDER_ERR_PRICE_STEP;
        if (!(fPrice > 0) && ePT != NX_PT_MARKET) return ORDER_ERR_PRICE_ZERO;
    }
    LONG lot = OrderLotSize(strProdID, nullptr);
    if (lot <= 0) lot = 1;
    // A quantity up to one lot passes as it is. With a lot of 1000, 500 and 2000 pass and 1500 is
    // refused.
    return (nVol > lot && nVol % lot) ? ORDER_ERR_VOL_MULTIPLE : ORDER_VALID;
}
