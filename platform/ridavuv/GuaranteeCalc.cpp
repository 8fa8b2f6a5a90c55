// The margin engine.
#include "ridavuv/GuaranteeCalc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const StringRow* Row(CStockKey* key) {
    if (!key) return nullptr;
    CString product;
    key->GetFieldString(FLD_PRODUCT, product, 0);
    return CStockKey::GetInfoStringArray(16, product);
}

double Col(const StringRow* r, size_t i) { return r && r->size() > i ? std::strtod((*r)[i], nullptr) : 0; }

// A key's last price, or its reference price before the first trade.
double KeyPrice(CStockKey* key) {
    if (!key) return 0;
    LONG v = key->GetField(FLD_LAST);
    if (v <= 0) v = key->GetField(FLD_REF);
    double scale = 1;
    for (int i = 0; i < key->GetDecimalPt(); ++i) scale *= 10;
    return v > 0 ? v / scale : 0;
}

// The exchange's day-trade margin is half the initial margin.
constexpr double kDayTradeShare = 0.5;

// Only a count of contracts that is a number at or above zero has a margin.
bool Countable(double quantity) { return std::isfinite(quantity) && quantity >= 0; }

// The initial margin of one contract of the key's product.
double ContractMargin(CStockKey* key) {
    const double v = Col(Row(key), 1);
    if (v > 0) return v;
    CString product;
    key->GetFieldString(FLD_PRODUCT, product, 0);
    return KeyPrice(key) * CGuaranteeCalcEngine::Multiplier(product) * 0.135;
}

}  // namespace

int CGuaranteeCalcEngine::Multiplier(const char* product) {
    // Information table 12: the product's contract multiplier in column 2.
    const StringRow* r = CStockKey::GetInfoStringArray(12, product);
    int m = r && r->size() > 2 ? std::atoi((*r)[2]) : 0;
    return m > 0 ? m : 1;
}

double CGuaranteeCalcEngine::CalcGuaranteeMoneyFutures(CStockKey* key, bool dayTrade, double quantity) {
    if (!key || !Countable(quantity)) return -1;
    return ContractMargin(key) * (dayTrade ? kDayTradeShare : 1) * quantity;
}

double CGuaranteeCalcEngine::CalcGuaranteeMoneyFuturesM(CStockKey* key, const char* id1, const char* id2,
                                                        bool dayTrade, double quantity) {
    if (!key || !id1 || !id2 || !Countable(quantity)) return -1;
    double spread = Col(Row(key), 5);
    if (!(spread > 0)) spread = ContractMargin(key) * 0.05;
    return spread * (dayTrade ? kDayTradeShare : 1) * quantity;
}

double CGuaranteeCalcEngine::CalcGuaranteeMoneyOption(CStockKey* key, CStockKey* underlying, int offset, int side,
                                                      double priceType, double quantity, double price) {
    (void)priceType;  // the caller resolves a market order's price
    if (!key || offset == 1 || quantity <= 0 || price < 0) return 0;  // closing needs no margin
    CString product, strikeText, cp;
    key->GetFieldString(FLD_PRODUCT, product, 0);
    const int mult = Multiplier(product);
    if (side == 'B') return price * mult * quantity;
    if (side != 'S') return 0;
    const StringRow* r = Row(key);
    const double a = Col(r, 3), b = Col(r, 4);
    const double strike = key->GetExtAttrField(3, "V3", strikeText) ? std::strtod(strikeText, nullptr) : 0;
    const bool call = key->GetExtAttrField(3, "V4", cp) && (cp == "C" || cp == "c");
    const double spot = KeyPrice(underlying);
    const double otm = spot > 0 && strike > 0 ? std::max(0.0, call ? strike - spot : spot - strike) * mult : 0;
    return (price * mult + std::max(a - otm, b)) * quantity;
}
