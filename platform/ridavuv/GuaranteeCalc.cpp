// The margin engine.
#include "ridavuv/GuaranteeCalc.h"

#include <algorithm>
#include <cstdlib>

namespace {

const StringRow* Row(CStockKey* key) {
    if (!key) return nullptr;
    CString product;
    key->GetFieldString(FLD_PRODUCT, product, 0);
    return CStockKey::GetInfoStringArray(16, product);
}

double Col(const StringRow* r, size_t i) { return r && r->size() > i ? std::strtod((*r)[i], nullptr) : 0; }

// The underlying's last price, or its reference price before the first trade.
double UnderlyingPrice(CStockKey* underlying) {
    if (!underlying) return 0;
    LONG v = underlying->GetField(FLD_LAST);
    if (v <= 0) v = underlying->GetField(FLD_REF);
    double scale = 1;
    for (int i = 0; i < underlying->GetDecimalPt(); ++i) scale *= 10;
    return v > 0 ? v / scale : 0;
}

}  // namespace

int CGuaranteeCalcEngine::Multiplier(const char* product) {
    // Information table 12: the product's contract multiplier in column 2.
    const StringRow* r = CStockKey::GetInfoStringArray(12, product);
    int m = r && r->size() > 2 ? std::atoi((*r)[2]) : 0;
    return m > 0 ? m : 1;
}

double CGuaranteeCalcEngine::CalcGuaranteeMoneyFutures(CStockKey* key, bool maintenance, double price) {
    if (!key) return 0;
    const StringRow* r = Row(key);
    double v = Col(r, maintenance ? 2 : 1);
    if (v > 0) return v;
    CString product;
    key->GetFieldString(FLD_PRODUCT, product, 0);
    return price * Multiplier(product) * (maintenance ? 0.1035 : 0.135);
}

double CGuaranteeCalcEngine::CalcGuaranteeMoneyFuturesM(CStockKey* key, const char* id1, const char* id2,
                                                        bool maintenance, double price) {
    if (!key || !id1 || !id2) return 0;
    double spread = Col(Row(key), 5);
    if (spread > 0) return maintenance ? spread * 0.77 : spread;
    return CalcGuaranteeMoneyFutures(key, maintenance, price) * 0.05;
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
    const double spot = UnderlyingPrice(underlying);
    const double otm = spot > 0 && strike > 0 ? std::max(0.0, call ? strike - spot : spot - strike) * mult : 0;
    return (price * mult + std::max(a - otm, b)) * quantity;
}
