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

}  // namespace

int CGuaranteeCalcEngine::Multiplier(const char* product) {
    const StringRow* r = CStockKey::GetInfoStringArray(12, product);
    int m = r && r->size() > 1 ? std::atoi((*r)[1]) : 0;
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

double CGuaranteeCalcEngine::CalcGuaranteeMoneyOption(CStockKey* key, CStockKey*, int, int bs, double pt, double spot,
                                                      double) {
    if (!key || bs != 2) return 0;
    CString product, strikeText, cp;
    key->GetFieldString(FLD_PRODUCT, product, 0);
    const int mult = Multiplier(product);
    const StringRow* r = Row(key);
    double a = Col(r, 3), b = Col(r, 4);
    double strike = key->GetExtAttrField(3, "V3", strikeText) ? std::strtod(strikeText, nullptr) : 0;
    bool call = key->GetExtAttrField(3, "V4", cp) && (cp == "C" || cp == "c");
    double otm = spot > 0 && strike > 0 ? std::max(0.0, call ? strike - spot : spot - strike) * mult : 0;
    return pt * mult + std::max(a - otm, b);
}
