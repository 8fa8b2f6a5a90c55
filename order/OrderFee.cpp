// COrderUtil: the default order price of a symbol (its fit price), and the fee,
// tax and net amount of a set of fills. Fit prices read the quote fields of a
// stock key and the user's order-bar price type per deal type; fees and taxes
// come from the two rule sets the deal manager loads.
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "rivu/FeeSpec.h"

#include <cmath>
#include <string>
#include <unordered_map>

CFeeSpec COrderUtil::oFeeSpec;
CFeeSpec COrderUtil::oTaxSpec;

namespace {

constexpr LONG kNoValue = static_cast<LONG>(0x80000000);

// The quote field an order-bar price type picks for a side; -1 when the side
// has none and the caller falls back.
int BarField(int barType, NX_BS bs, bool odd)
{
    const int last = odd ? 228 : 48, bid = odd ? 226 : 49, ask = odd ? 227 : 50;
    switch (barType) {
    case 0: return last;
    case 1: return bs == NX_BS_BUY ? bid : bs == NX_BS_SELL ? ask : -1;
    case 2: return bs == NX_BS_BUY ? ask : bs == NX_BS_SELL ? bid : -1;
    default: return -1;
    }
}

// The bar field of the deal type's trade setting, -1 without one.
int SettingField(NX_DEAL deal, NX_BS bs, bool odd)
{
    CDealMgr* dm = DealMgr();
    CTradePriceSetting* s = dm ? dm->GetTradeSetting() : nullptr;
    CTPSettingType* t = s ? s->GetTPSettingType(deal) : nullptr;
    return t ? BarField(t->GetBarPriceType(), bs, odd) : -1;
}

bool IsOddLot(NX_TT tt) { return tt == NX_TT_ODD || tt == NX_TT_ODD_INTRADAY; }

// Tries the fields in order: each is taken when above 0 (or, flagged, when not
// 0); the last is taken whatever it holds.
struct Try {
    int field;
    bool nonZero;
};
LONG FirstOf(CStockKey* key, std::initializer_list<Try> fields)
{
    LONG v = 0;
    for (const Try& t : fields) {
        if (t.field < 0) continue;
        v = key->GetField(t.field);
        if (t.nonZero ? v != 0 : v > 0) return v;
    }
    return v;
}

LONG Prepare(CStockKey* key, int& decimals)
{
    key->PassiveUpdate();
    decimals = key->GetDecimalPt();
    return 0;
}

// An integer price as a double; a zero price falls back to the symbol
// table's reference text.
double ToPrice(CStockKey* key, LONG value)
{
    long base = CStockMgr2::GetDecimalBase(key, 0);
    if (base != 0 && static_cast<double>(value) / base != 0) return static_cast<double>(value) / base;
    CStockMgr2* sm = StockMgr();
    CSymbolTableMgr* table = sm ? sm->GetSymbolTableMgr() : nullptr;
    if (!table) return 0.0;
    CString text;
    table->LookUpSymbolGetString(179, key->GetID(), "", text);
    return CStockMgr2::Str2Dbl(text);
}

double Scaled(CStockKey* key, LONG value)
{
    long base = CStockMgr2::GetDecimalBase(key, 0);
    return base ? static_cast<double>(value) / base : 0.0;
}

}  // namespace

LONG COrderUtil::GetFitPriceLong(CStockKey* key, NX_BS, int& decimals)
{
    if (!key) return 0;
    Prepare(key, decimals);
    return FirstOf(key, {{48, false}, {6, false}});
}

LONG COrderUtil::GetFitPriceLong2(CStockKey* key, NX_BS bs, int& decimals)
{
    if (!key) return 0;
    Prepare(key, decimals);
    if (bs == NX_BS_BUY) return FirstOf(key, {{50, false}, {18, true}, {48, false}, {6, false}});
    if (bs == NX_BS_SELL) return FirstOf(key, {{49, false}, {28, true}, {48, false}, {6, false}});
    return FirstOf(key, {{48, false}, {6, false}});
}

LONG COrderUtil::GetFitPriceLong3(CStockKey* key, NX_BS bs, int& decimals, NX_DEAL deal)
{
    if (!key) return 0;
    Prepare(key, decimals);
    return FirstOf(key, {{SettingField(deal, bs, false), false}, {6, false}});
}

LONG COrderUtil::GetFitPriceLong4(CStockKey* key, NX_TT tt, int& decimals)
{
    if (!key) return 0;
    Prepare(key, decimals);
    if (IsOddLot(tt)) return FirstOf(key, {{228, false}, {850, false}});
    return FirstOf(key, {{48, false}, {6, false}});
}

LONG COrderUtil::GetFitPriceLong5(CStockKey* key, NX_TT tt, NX_BS bs, int& decimals)
{
    if (!key) return 0;
    Prepare(key, decimals);
    return FirstOf(key, {{SettingField(Convert(tt), bs, IsOddLot(tt)), false}, {6, false}});
}

double COrderUtil::GetFitPrice(CStockKey* key, NX_BS bs)
{
    if (!key) return 0.0;
    int d = 0;
    return ToPrice(key, GetFitPriceLong(key, bs, d));
}

double COrderUtil::GetFitPrice2(CStockKey* key, NX_BS bs, NX_DEAL deal)
{
    if (!key) return 0.0;
    int d = 0;
    return ToPrice(key, GetFitPriceLong3(key, bs, d, deal));
}

double COrderUtil::GetFitPrice3(CStockKey* key, NX_TT tt)
{
    if (!key) return 0.0;
    int d = 0;
    return ToPrice(key, GetFitPriceLong4(key, tt, d));
}

double COrderUtil::GetFitPrice4(CStockKey* key, NX_TT tt, NX_BS bs)
{
    if (!key) return 0.0;
    int d = 0;
    return ToPrice(key, GetFitPriceLong5(key, tt, bs, d));
}

// A spread's price may be 0 or negative: only "no value" counts as missing.
double COrderUtil::GetFitPriceFutureM(CStockKey* key, NX_BS)
{
    if (!key) return 0.0;
    LONG v = key->GetField(48);
    if (v == kNoValue) v = key->GetField(6);
    return Scaled(key, v);
}

double COrderUtil::GetFitPriceFutureM2(CStockKey* key, NX_BS bs, NX_DEAL deal)
{
    if (!key) return 0.0;
    int field = SettingField(deal, bs, false);
    LONG v = 0;
    if (field >= 0) {
        v = key->GetField(field);
        if (v == kNoValue) v = key->GetField(6);
    }
    if (v == kNoValue) return -2147483648.0;
    return Scaled(key, v);
}

int COrderUtil::GetFinRonRate(CString& rate, const CString& id, NX_OT ot)
{
    if (ot != NX_OT_MARGIN && ot != NX_OT_SHORT) return 0;
    CStockMgr2* sm = StockMgr();
    CStockKey* key = nullptr;
    if (!sm || !sm->GetNewStockKey(id, &key, 1, false) || !key) return 0;
    rate = "--";
    key->GetFieldString(ot == NX_OT_MARGIN ? 215 : 216, rate, 0);
    delete key;
    // "--" is the key's text for a field without a value.
    CString zero = LoadResString(49980);
    if (zero.IsEmpty()) zero = "0";
    if (rate.IsEmpty() || rate == "--" || rate == zero) return 0;
    return 1;
}

namespace {

using Fills = std::vector<const COrder*>;

// Fee or tax of fills: one charge per price (first appearance order), each
// truncated towards zero.
double ChargeOf(const Fills& fills, const CFeeSpec& rules, bool tax)
{
    if (fills.empty()) return 0.0;
    const COrder& first = *fills.front();
    std::vector<std::pair<double, double>> groups;  // price, quantity
    std::unordered_map<double, size_t> index;
    for (const COrder* f : fills) {
        auto [it, added] = index.try_emplace(f->fPrice, groups.size());
        if (added) groups.emplace_back(f->fPrice, 0.0);
        groups[it->second].second += f->nVol;
    }
    double total = 0;
    for (const auto& [price, qty] : groups) {
        double v = tax ? rules.Calculate(qty * price, NX_DEAL_NONE, NX_BS_NONE, first.strProdID)
                       : rules.Calculate(qty * price, first.eType, first.eBS, first.strProdID);
        total += std::trunc(v);
    }
    return total;
}

Fills Pointers(std::vector<COrder>& fills)
{
    Fills out;
    out.reserve(fills.size());
    for (const COrder& f : fills) out.push_back(&f);
    return out;
}

}  // namespace

double COrderUtil::CalculateMatchFee(std::vector<COrder>& fills) { return ChargeOf(Pointers(fills), oFeeSpec, false); }
double COrderUtil::CalculateMatchTax(std::vector<COrder>& fills) { return ChargeOf(Pointers(fills), oTaxSpec, true); }

double COrderUtil::CalculateMatchFee(double amount, CString id, NX_DEAL deal, NX_BS bs)
{
    return oFeeSpec.Calculate(amount, deal, bs, id);
}

double COrderUtil::CalculateMatchTax(double amount, CString id, NX_DEAL, NX_BS)
{
    return oTaxSpec.Calculate(amount, NX_DEAL_NONE, NX_BS_NONE, id);
}

int COrderUtil::CalculateMatchNet(std::vector<COrder>& fills, double& net)
{
    if (fills.empty()) return 0;
    std::vector<Fills> groups;
    std::unordered_map<std::string, size_t> index;
    for (const COrder& f : fills) {
        if (f.strOrderNo.IsEmpty() || f.strProdID.IsEmpty()) return 0;
        std::string key = std::string(f.strOrderNo) + "_" + std::string(f.strProdID);
        auto [it, added] = index.try_emplace(std::move(key), groups.size());
        if (added) groups.emplace_back();
        groups[it->second].push_back(&f);
    }
    // Totals in millionths: quantity x price of a price like 8.2 is not exact in
    // a double, its amount to the millionth is.
    // Amounts past a trillion (only broken records hold such) are summed as doubles.
    __extension__ typedef __int128 Wide;
    Wide buy = 0, sell = 0;
    double buyRaw = 0, sellRaw = 0, fee = 0, tax = 0;
    bool exact = true;
    for (const Fills& g : groups) {
        const COrder& first = *g.front();
        double factor = 1.0;
        CString rate;
        if ((first.eOT == NX_OT_MARGIN || first.eOT == NX_OT_SHORT) && GetFinRonRate(rate, first.strProdID, first.eOT))
            factor = (100.0 - CStockMgr2::Str2Dbl(rate)) / 100.0;
        for (const COrder* f : g) {
            double raw = static_cast<double>(f->nVol) * f->fPrice;
            if (!(std::fabs(raw) < 1e12)) exact = false;
            long long amount = exact ? std::llround(raw * 1e6) : 0;
            if (exact && factor != 1.0) amount = std::llround(static_cast<double>(amount) * factor);
            if (first.eBS == NX_BS_BUY) buy += amount, buyRaw += raw * factor;
            else if (first.eBS == NX_BS_SELL) sell += amount, sellRaw += raw * factor;
        }
        if (first.eBS == NX_BS_SELL) tax += ChargeOf(g, oTaxSpec, true);
        fee += ChargeOf(g, oFeeSpec, false);
    }
    if (!exact) {
        net = sellRaw - buyRaw - fee - tax;
        return 1;
    }
    Wide wholeMicro = sell - buy;
    net = static_cast<double>(wholeMicro / 1000000) + static_cast<double>(wholeMicro % 1000000) / 1e6 - fee - tax;
    return 1;
}

int COrderUtil::SetFeeSpec(const char* text) { return oFeeSpec.Setup(text, "FeeRate"); }
int COrderUtil::SetTaxSpec(const char* text) { return oTaxSpec.Setup(text, "TaxRate"); }
