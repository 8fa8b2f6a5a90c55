// The margin of an option combination, by strategy, with the parameters of the
// product's row in the margin table (the stock library's information table 12).
#include "strategy/StrategyObj.h"

#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Columns of a margin table row.
constexpr size_t kColProduct = 0, kColMultiplier = 2, kColClass = 4, kColA = 5, kColB = 6, kColFlag = 9;

CString ProductOf(CStockKey* key) {
    CString product;
    if (key) key->GetFieldString(184, product, 0);
    return product;
}

// The first row of the product with at least minColumns columns; null when none.
const StringRow* ProductRow(CStockKey* key, size_t minColumns) {
    const InfoTable* table = CStockKey::GetInfoArray(12);
    if (!table || !key) return nullptr;
    const CString product = ProductOf(key);
    for (const StringRow& row : *table) {
        if (row.size() >= minColumns && row[kColProduct].CompareNoCase(product) == 0) return &row;
    }
    return nullptr;
}

// The parameters the flag-reading rules use: no row counts as flag "S".
struct MarginRow {
    bool refused = true;
    int m = 0;
    double A = 0, B = 0;
};

MarginRow FlagRow(CStockKey* key1) {
    MarginRow r;
    const StringRow* row = ProductRow(key1, 10);
    if (!row || (*row)[kColFlag].CompareNoCase("S") == 0) return r;
    r.refused = false;
    r.m = std::atoi((*row)[kColMultiplier]);
    r.A = std::atof((*row)[kColA]);
    r.B = std::atof((*row)[kColB]);
    return r;
}

// The strike of an option from its extended attribute "V3"; false when missing.
bool StrikeAttr(CStockKey* key, double& strike) {
    CString v;
    if (!key || !key->GetExtAttrField(3, "V3", v) || v.IsEmpty()) return false;
    strike = std::atof(v);
    return true;
}

double Price(CStockKey* key) {
    CString text;
    return CStockMgr2::GetPriceNow(key, &text, nullptr, 0);
}

double Fit(CStockKey* key, NX_BS side) { return COrderUtil::GetFitPrice(key, side); }

// The short leg's part of a sold option's margin: max(A - out of the money, B).
double ShortPart(double A, double B, double outOfMoney) {
    const double part = A - std::max(outOfMoney, 0.0);
    return part > B ? part : B;
}

// Debit verticals and long straddles from the net price or the fit prices.
double NetOrFit(CStockKey* key1, NX_BS side1, CStockKey* key2, NX_BS side2, double net, int qty, NX_PT pt,
                bool sum) {
    if (!key1 || !key2) return 0.0;
    const MarginRow r = FlagRow(key1);
    if (r.refused) return -1.0;
    if (pt == NX_PT_LIMIT) return r.m * net * qty;
    if (pt == NX_PT_MARKET) {
        const double f1 = Fit(key1, side1), f2 = Fit(key2, side2);
        return (sum ? f2 + f1 : f2 - f1) * r.m * qty;
    }
    return 0.0;
}

// A sold option's margin with the strike of key1: the premium of key1 or key2
// x m, plus max(A - out of the money, B), the out-of-the-money amount being
// (K - S) or (S - K) x m.
double OneShortLeg(CStockKey* key1, CStockKey* key2, int qty, CStockKey* target, bool premiumOfFirst,
                   bool strikeAboveSpot) {
    if (!key1 || !key2) return 0.0;
    const MarginRow r = FlagRow(key1);
    if (r.refused) return -1.0;
    double K = 0;
    if (!StrikeAttr(key1, K) || !target) return 0.0;
    const double S = Price(target);
    const double out = (strikeAboveSpot ? K - S : S - K) * r.m;
    return (Price(premiumOfFirst ? key1 : key2) * r.m + ShortPart(r.A, r.B, out)) * qty;
}

// The legs' own rule of the debit strategies: the row of at least three columns.
double LegsRule(CStockKey* key1, double p1, double p2, int qty, bool sum) {
    if (!key1) return 0.0;
    const StringRow* row = ProductRow(key1, 3);
    const int m = row ? std::atoi((*row)[kColMultiplier]) : 0;
    if (m == 0) return -1.0;
    return (sum ? p1 + p2 : p2 - p1) * m * qty;
}

}  // namespace

double CStrategyObj::CalcShortMargin(CStockKey* pOption, CStockKey* pTarget, int nMultiplier, double dA, double dB) {
    CString type, strike;
    if (!pOption || !pTarget) return 0.0;
    if (!pOption->GetExtAttrField(3, "V4", type) || type.IsEmpty()) return 0.0;
    if (!pOption->GetExtAttrField(3, "V3", strike) || strike.IsEmpty()) return 0.0;
    const double S = Price(pTarget), K = std::atof(strike);
    const double out = type.CompareNoCase("C") == 0 ? (K - S) * nMultiplier : (S - K) * nMultiplier;
    return Price(pOption) * nMultiplier + ShortPart(dA, dB, out);
}

// A product without a row of its own has no margin class; it gets no value
// rather than the value of whatever row has an empty class.
double CStrategyObj::GetMarginTableValue(CStockKey* pKey, int nColumn) {
    const InfoTable* table = CStockKey::GetInfoArray(12);
    if (!table || !pKey || nColumn < 0) return 0.0;
    const CString product = ProductOf(pKey);
    const StringRow* own = nullptr;
    for (const StringRow& row : *table) {
        if (row.size() > kColClass && row[kColProduct].CompareNoCase(product) == 0) {
            own = &row;
            break;
        }
    }
    if (!own) return 0.0;
    const CString& cls = (*own)[kColClass];
    for (const StringRow& row : *table) {
        if (row.size() > kColClass && row.size() > static_cast<size_t>(nColumn) && row[kColClass].CompareNoCase(cls) == 0)
            return std::atof(row[static_cast<size_t>(nColumn)]);
    }
    return 0.0;
}

// ---- by strategy ------------------------------------------------------------------------------------

double CStrategy00::EvaluateNet(CStockKey* k1, NX_BS s1, CStockKey* k2, NX_BS s2, double net, int q, NX_PT pt, CStockKey*) {
    return NetOrFit(k1, s1, k2, s2, net, q, pt, false);
}
double CStrategy11::EvaluateNet(CStockKey* k1, NX_BS s1, CStockKey* k2, NX_BS s2, double net, int q, NX_PT pt, CStockKey*) {
    return NetOrFit(k1, s1, k2, s2, net, q, pt, false);
}
double CStrategy20::EvaluateNet(CStockKey* k1, NX_BS s1, CStockKey* k2, NX_BS s2, double net, int q, NX_PT pt, CStockKey*) {
    return NetOrFit(k1, s1, k2, s2, net, q, pt, true);
}
double CStrategy21::EvaluateNet(CStockKey* k1, NX_BS s1, CStockKey* k2, NX_BS s2, double net, int q, NX_PT pt, CStockKey*) {
    return NetOrFit(k1, s1, k2, s2, net, q, pt, true);
}

namespace {
// Credit verticals: the strike difference.
double StrikeWidth(CStockKey* key1, CStockKey* key2, int qty) {
    if (!key1 || !key2) return 0.0;
    const MarginRow r = FlagRow(key1);
    if (r.refused) return -1.0;
    double k1 = 0, k2 = 0;
    if (!StrikeAttr(key1, k1) || !StrikeAttr(key2, k2)) return 0.0;
    return std::fabs(k1 - k2) * r.m * qty;
}

// Short straddles and strangles: the larger single margin (`firstOnTie`
// says which leg's margin wins a tie) plus the other leg's premium.
double LargerShort(CStockKey* key1, CStockKey* key2, int qty, CStockKey* target, bool firstOnTie) {
    if (!key1 || !key2) return 0.0;
    const MarginRow r = FlagRow(key1);
    if (r.refused) return -1.0;
    const double m1 = CStrategyObj::CalcShortMargin(key1, target, r.m, r.A, r.B);
    const double m2 = CStrategyObj::CalcShortMargin(key2, target, r.m, r.A, r.B);
    const bool first = firstOnTie ? m1 >= m2 : !(m2 >= m1);
    return first ? (m1 + Price(key2) * r.m) * qty : (m2 + Price(key1) * r.m) * qty;
}
}  // namespace

double CStrategy01::EvaluateNet(CStockKey* k1, NX_BS, CStockKey* k2, NX_BS, double, int q, NX_PT, CStockKey*) {
    return StrikeWidth(k1, k2, q);
}
double CStrategy10::EvaluateNet(CStockKey* k1, NX_BS, CStockKey* k2, NX_BS, double, int q, NX_PT, CStockKey*) {
    return StrikeWidth(k1, k2, q);
}
double CStrategy02::EvaluateNet(CStockKey* k1, NX_BS, CStockKey* k2, NX_BS, double, int q, NX_PT, CStockKey* t) {
    return OneShortLeg(k1, k2, q, t, false, false);
}
double CStrategy41::EvaluateNet(CStockKey* k1, NX_BS, CStockKey* k2, NX_BS, double, int q, NX_PT, CStockKey* t) {
    return OneShortLeg(k1, k2, q, t, false, false);
}
double CStrategy40::EvaluateNet(CStockKey* k1, NX_BS, CStockKey* k2, NX_BS, double, int q, NX_PT, CStockKey* t) {
    return OneShortLeg(k1, k2, q, t, false, true);
}
double CStrategy12::EvaluateNet(CStockKey* k1, NX_BS, CStockKey* k2, NX_BS, double, int q, NX_PT, CStockKey* t) {
    return OneShortLeg(k1, k2, q, t, true, true);
}
double CStrategy30::EvaluateNet(CStockKey* k1, NX_BS, CStockKey* k2, NX_BS, double, int q, NX_PT, CStockKey* t) {
    return LargerShort(k1, k2, q, t, true);
}
double CStrategy31::EvaluateNet(CStockKey* k1, NX_BS, CStockKey* k2, NX_BS, double, int q, NX_PT, CStockKey* t) {
    return LargerShort(k1, k2, q, t, false);
}

namespace {
// Calendars: the larger of a tenth of the class's base amount and twice the net.
double CalendarMargin(CStockKey* key1, CStockKey* key2, double net, int qty) {
    if (!key1 || !key2) return 0.0;
    const MarginRow r = FlagRow(key1);
    if (r.refused) return -1.0;
    return std::max(0.1 * CStrategyObj::GetMarginTableValue(key1, 8), 2 * net * r.m) * qty;
}
}  // namespace

double CStrategy32::EvaluateNet(CStockKey* k1, NX_BS, CStockKey* k2, NX_BS, double net, int q, NX_PT, CStockKey*) {
    return CalendarMargin(k1, k2, net, q);
}
double CStrategy33::EvaluateNet(CStockKey* k1, NX_BS, CStockKey* k2, NX_BS, double net, int q, NX_PT, CStockKey*) {
    return CalendarMargin(k1, k2, net, q);
}

double CStrategy00::EvaluateLegs(CStockKey* k1, NX_BS, double p1, CStockKey*, NX_BS, double p2, int q, NX_PT, CStockKey*) {
    return LegsRule(k1, p1, p2, q, false);
}
double CStrategy11::EvaluateLegs(CStockKey* k1, NX_BS, double p1, CStockKey*, NX_BS, double p2, int q, NX_PT, CStockKey*) {
    return LegsRule(k1, p1, p2, q, false);
}
double CStrategy20::EvaluateLegs(CStockKey* k1, NX_BS, double p1, CStockKey*, NX_BS, double p2, int q, NX_PT, CStockKey*) {
    return LegsRule(k1, p1, p2, q, true);
}
