// The option strategies part of the demo host: a few TAIEX options of the data
// set priced with the pricing engine beside their market prices, then two
// two-leg strategies named by the classifier, with their order lines and
// statistics (maximum profit and loss, break-evens, chance of a profit).
#include "host/Demo.h"

#include "frame/LibEntry.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "strategy/OptionCalcEng.h"
#include "strategy/StrategyObj.h"
#include "strategy/StrategyTable.h"
#include "strategy/SymbolDlgOptionM.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using OptionCalcEng::COptionCalcEng;

// A contract's record as the options symbol tree would hold it, read from the
// key's extended attributes (year, month, strike, call or put).
std::unique_ptr<CSymbolInfoFutOpt> OptionContract(CStockKey* key) {
    if (!key) return nullptr;
    CString id, year, month, strike, type;
    key->GetID(id, 0);
    if (!key->GetExtAttrField(3, "V1", year) || !key->GetExtAttrField(3, "V2", month) ||
        !key->GetExtAttrField(3, "V3", strike) || !key->GetExtAttrField(3, "V4", type))
        return nullptr;
    auto s = std::make_unique<CSymbolInfoFutOpt>();
    const size_t idLen = strnlen(id.GetString(), sizeof(s->szSymbolID) - 1);
    std::memcpy(s->szSymbolID, id.GetString(), idLen);
    s->szSymbolID[idLen] = '\0';
    s->m_nYear = std::atoi(year);
    s->m_nMonth = std::atoi(month);
    s->m_bCall = type.CompareNoCase("C") == 0;
    s->m_strStrike = strike;
    return s;
}

namespace {

constexpr const char* kSpot = "TXO00.TF";  // the TAIEX option product's underlying
constexpr double kVolatility = 0.18;        // the demo's assumption: 18 % a year


std::string Amount(double v) {
    if (v == DBL_MAX || v == DBL_MIN) return "unlimited";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f points", v);
    return buf;
}

struct Leg {
    CStockKey* key = nullptr;
    std::unique_ptr<CSymbolInfoFutOpt> contract;
    std::unique_ptr<OptionLegItem> item;
    double price = 0;
    int days = 0;          // whole calendar days to expiry, as the module counts them
    double daysLeft = 0;   // the time left with its fraction: the last trading day's session runs out
};

// "24 days", "0.74 days", "0.0035 days" (the last minutes of a last trading
// day): the time left as the trace says it, never rounded to none.
std::string DaysText(double days) {
    char buf[32];
    if (days == std::floor(days)) std::snprintf(buf, sizeof buf, "%.0f day%s", days, days == 1 ? "" : "s");
    else std::snprintf(buf, sizeof buf, days < 0.01 ? "%.4f days" : "%.2f days", days);
    return buf;
}

bool MakeLeg(HostSession& s, const char* id, int buy, Leg& leg) {
    leg.key = InstrumentKey(s, id);
    if (!leg.key || !(leg.contract = OptionContract(leg.key))) {
        std::printf("  %s is not an option of the data set\n", id);
        ++s.failures;
        return false;
    }
    leg.item = std::make_unique<OptionLegItem>(leg.contract.get(), buy);
    CString text;
    leg.price = CStockMgr2::GetPriceNow(leg.key, &text, nullptr, 0);
    // As the module's own analysis counts them: the whole days, never below
    // 0, and the time left, which runs out with the last trading day's session.
    leg.days = std::max(CStockMgr2::RemainDay(leg.key), 0);
    leg.daysLeft = CStockMgr2::RemainTime(leg.key);
    return true;
}

// Names the pair with the classifier, then shows what the strategy object and
// the engine make of it.
void ShowPair(HostSession& s, double spot, const std::string& leg1, int buy1, const std::string& leg2, int buy2) {
    const char* id1 = leg1.c_str();
    const char* id2 = leg2.c_str();
    Leg a, b;
    if (!MakeLeg(s, id1, buy1, a) || !MakeLeg(s, id2, buy2, b)) return;
    const int sid = CSymbolDlgOptionM::IdentifyStrategy(a.item.get(), b.item.get());
    CSymbolDlgOptionM page(nullptr);
    page.BuildStrategyTable(0);
    void* cls = nullptr;
    if (!page.GetStrategyClassMap()->Lookup(reinterpret_cast<void*>(static_cast<INT_PTR>(sid)), cls) || !cls) {
        std::printf("  the classifier named no strategy (%d)\n", sid);
        ++s.failures;
        return;
    }
    std::unique_ptr<CStrategyObj> strategy(
        static_cast<CStrategyObj*>(static_cast<CRuntimeClass*>(cls)->CreateObject()));
    strategy->m_nStrategyID = sid;
    std::printf("  %s %s and %s %s: the classifier names it %s\n", buy1 ? "buy" : "sell", id1, buy2 ? "buy" : "sell",
                id2, Utf8(LoadResString(static_cast<UINT>(sid))).c_str());

    OptionLegItem* l1 = a.item.get();
    OptionLegItem* l2 = b.item.get();
    strategy->GetOrderLegs(&l1, &l2);
    NX_BS side = NX_BS_NONE;
    const CString description = strategy->GetDescription(l1, l2, &side);
    CStringArray lines;
    strategy->GetOrderText(&lines, l1, l2, &side, nullptr, nullptr);
    std::printf("    described as \"%s\" (%s); order lines:", Utf8(description).c_str(),
                side == NX_BS_BUY ? "bought" : "sold");
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) std::printf(" \"%s\"", Utf8(lines[i]).c_str());
    std::puts("");

    // The engine's statistics, legs in the strategy's order, at market prices.
    const Leg& first = l1 == a.item.get() ? a : b;
    const Leg& second = l1 == a.item.get() ? b : a;
    COptionCalcEng::Item legs[2];
    for (int i = 0; i < 2; ++i) {
        const Leg& l = i == 0 ? first : second;
        legs[i] = COptionCalcEng::Item{2, l.item->bBuy, l.price, 1, l.contract->m_bCall,
                                       std::atoi(l.contract->m_strStrike), l.days, 1, 0, l.daysLeft};
    }
    const auto* item = FindStrategyTableItem(static_cast<UINT>(sid));
    double maxProfit = 0, maxLoss = 0, be1 = 0, be2 = 0;
    if (!item || !COptionCalcEng::CalcStdStrategyStat(item->nType, legs, spot, kVolatility, kVolatility, 2.0, 1,
                                                      &maxProfit, &maxLoss, &be1, &be2)) {
        std::puts("    the engine refused the legs");
        ++s.failures;
        return;
    }
    // A loss from a closed form is what can be lost; from a calendar's scan, the lowest total.
    std::printf("    premiums %.1f and %.1f; at most %s gained and %s lost per unit; break-even at %.1f", first.price,
                second.price, Amount(maxProfit).c_str(), Amount(std::fabs(maxLoss)).c_str(), be1);
    if (be2 != 0) std::printf(" and %.1f", be2);
    std::puts("");
    int low = 0, high = 0;
    std::unique_ptr<OptionCalcEng::StatData> stat(COptionCalcEng::CalcStrategyStat(
        2, legs, spot, kVolatility, kVolatility, 2.0, 1, &low, &high, true, 0, nullptr, nullptr));
    if (stat) {
        std::printf("    scanning %d to %d at the nearer expiry: %.1f%% chance of a profit, expected result %.1f points\n",
                    low, high, stat->dWinProb * 100, stat->dExpectValue);
    }
}

}  // namespace

void ShowStrategies(HostSession& s) {
    CStockKey* spotKey = InstrumentKey(s, kSpot);
    CString text;
    const double spot = spotKey ? CStockMgr2::GetPriceNow(spotKey, &text, nullptr, 0) : 0;
    if (spot <= 0) {
        std::printf("strategy: no price for %s\n", kSpot);
        ++s.failures;
        return;
    }
    const double rate = CStockMgr2::GetRisklessRData();
    COptionCalcEng::Set_RisklessR(rate);
    std::printf("strategy: TAIEX options priced with Black-Scholes: underlying %.0f, volatility %.0f%%, "
                "risk-free rate %.2f%% from the data service\n",
                spot, kVolatility * 100, rate * 100);
    // The near month's calls two steps of the grid below the money, at it and
    // two steps above it, and its put at the money.
    const DemoContracts& c = s.contracts;
    for (const std::string* each : {&c.callTwoBelow, &c.call, &c.callTwoAbove, &c.put}) {
        const char* id = each->c_str();
        Leg l;
        if (!MakeLeg(s, id, 1, l)) continue;
        const int strike = std::atoi(l.contract->m_strStrike);
        const double value = COptionCalcEng::CalcOptBS(l.contract->m_bCall, strike, spot, kVolatility, l.daysLeft);
        double g[5] = {};
        COptionCalcEng::CalcOptGreek(l.contract->m_bCall, strike, spot, kVolatility, l.daysLeft, g);
        std::printf("  %s %s %d, %s left: worth %.1f (market %.1f); delta %.3f, gamma %.5f, "
                    "theta %.2f a day, vega %.2f and rho %.2f per point of volatility and rate\n",
                    id, l.contract->m_bCall ? "call" : "put", strike, DaysText(l.daysLeft).c_str(), value, l.price,
                    g[0], g[1], g[2], g[3], g[4]);
    }
    std::puts("strategy: two-leg strategies at market prices");
    // A bull call spread of the near month, and a calendar spread of the call at the money.
    ShowPair(s, spot, c.call, 1, c.callTwoAbove, 0);
    ShowPair(s, spot, c.nextCall, 1, c.call, 0);
    COptionCalcEng::Set_RisklessR(0);
}
