// The analysis texts of the strategies: maximum profit, maximum loss and the
// break-evens with their probabilities at expiry, then position theta and vega.
#include "strategy/StrategyObj.h"

#include "frame/LibEntry.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "strategy/StrategyTable.h"

#include <algorithm>
#include <climits>
#include <cmath>

using OptionCalcEng::COptionCalcEng;
using OptionCalcEng::StrategyType;

namespace {

// Quote fields of the underlying and of the legs.
constexpr int kFieldTheta = 139, kFieldVega = 140, kFieldHistVol = 141, kFieldProbVol = 185, kFieldPriceVol = 219;

// String ids of the analysis lines.
constexpr UINT IDS_REACH = 49450;         // "%.1f點 到期達成機率=%.2f%%"
constexpr UINT IDS_OCCUR = 49451;         // "%.1f點 到期發生機率=%.2f%%"
constexpr UINT IDS_WIN = 49302;           // "%.2f點 到期獲利機率=%.2f%%"
constexpr UINT IDS_RANGE = 49452;         // "%.1f點(高)%.1f點(低) 到期獲利機率=%.2f%%"
constexpr UINT IDS_SETTLE = 49300;        // "%.1f點 到期結算價 %s%s 機率=%.2f%%"
constexpr UINT IDS_THETA = 49303;
constexpr UINT IDS_VEGA = 49304;
constexpr UINT IDS_NEGATIVE = 49310;
constexpr UINT IDS_POSITIVE = 49311;
constexpr UINT IDS_UNLIMITED = 49314;
constexpr UINT IDS_EQUALS = 49316;

CString Fmt(UINT id) {
    CString f;
    f.LoadString(id);
    return f;
}

// One line from a format of the string table with its numbers.
template <class... Args>
CString Line(UINT id, Args... args) {
    // The arguments go straight into a printf-style Format, so their types must fit the format in
    // the string table: doubles for %f and GetString() pointers for %s.
    CString text;
    text.Format(Fmt(id), args...);
    return text;
}

int StrikeOf(const OptionLegItem* leg) {
    const double k = std::trunc(CStockMgr2::Str2Dbl(leg->pSymbol->m_strStrike));
    // A strike that is no whole number in range is refused by the engine (below 1).
    if (!std::isfinite(k) || k > INT_MAX || k < INT_MIN) return 0;
    // The range test comes first because casting a double outside int's range is undefined. The
    // fraction is already cut off: "17850.5" becomes 17850 and "0.5" becomes 0.
    return static_cast<int>(k);
}

// Only the returned number is used; the text is dropped. PrepareAnalysis takes a target price of
// zero as no quote.
double PriceOf(CStockKey* key) {
    CString text;
    return CStockMgr2::GetPriceNow(key, &text, nullptr, 0);
}

}  // namespace

// Turns the two legs into engine items and stores the four results in members that Figures reads
// later. keys[i] must belong to recs[i], so the leg keys have to be subscribed in the order in
// which the legs are passed here, and m_dTargetPrice must already be set. A result of zero makes
// the caller write no lines.
int CStrategyObj::CalcStatistics(OptionLegItem* leg1, OptionLegItem* leg2, StrategyType type) {
    if (!leg1 || !leg2 || !leg1->pSymbol || !leg2->pSymbol) return 0;
    COptionCalcEng::Item legs[2];
    OptionLegItem* recs[2] = {leg1, leg2};
    CStockKey* keys[2] = {m_pLegKey1, m_pLegKey2};
    for (int i = 0; i < 2; ++i) {
        COptionCalcEng::Item& it = legs[i];
        it.nKind = 2;
        it.bBuy = recs[i]->bBuy;
        it.dPrice = PriceOf(keys[i]);
        // With one lot and a multiplier of one, profit and loss come out in price points, as the
        // analysis lines print them, not in money.
        it.nQty = 1;
        it.bCall = recs[i]->pSymbol->m_bCall;
        it.nStrike = StrikeOf(recs[i]);
        // The whole days, and the time left with the last trading day's session
        // running out; an expired contract has none left.
        it.nDays = std::max(CStockMgr2::RemainDay(keys[i]), 0);
        it.dDaysLeft = CStockMgr2::RemainTime(keys[i]);
        it.nMultiplier = 1;
        // The yield varies only with the leg's expiry year and month; the product code is fixed.
        it.dYield = CStockMgr2::GetOptionDPS("TXO", recs[i]->pSymbol->m_nYear, recs[i]->pSymbol->m_nMonth);
    }
    // Cleared before the engine runs, so a failed calculation can't leave the figures of an
    // earlier pair behind.
    m_dMaxProfit = m_dMaxLoss = m_dBreakEven1 = m_dBreakEven2 = 0;
    // The rate is state of the engine, not an argument, so it has to be set before the calculation
    // below.
    COptionCalcEng::Set_RisklessR(CStockMgr2::GetRisklessRData());
    const double priceVol = CStockMgr2::StkFieldDouble(m_pTargetKey, kFieldPriceVol);
    // The field holds a percentage: 18.5 becomes 0.185. RunAnalysis scales the same field in the
    // same way, so the printed probabilities rest on the volatility used here.
    const double probVol = CStockMgr2::StkFieldDouble(m_pTargetKey, kFieldProbVol) / 100.0;
    return COptionCalcEng::CalcStdStrategyStat(type, legs, m_dTargetPrice, priceVol, probVol, 2.0, 1, &m_dMaxProfit,
                                               &m_dMaxLoss, &m_dBreakEven1, &m_dBreakEven2);
}

CString CStrategyObj::GetThetaText(OptionLegItem* leg1, OptionLegItem* leg2) {
    if (!m_pLegKey1 || !m_pLegKey2 || !leg1 || !leg2) return CString();
    // A sold leg counts with the opposite sign: a bought leg at -3.0 and a sold one at -2.0 net to
    // -1.0. The values come from the leg keys' quote fields, not from the engine's results.
    const double theta = CStockMgr2::StkFieldDouble(m_pLegKey1, kFieldTheta) * (leg1->bBuy ? 1 : -1) +
                         CStockMgr2::StkFieldDouble(m_pLegKey2, kFieldTheta) * (leg2->bBuy ? 1 : -1);
    return Line(IDS_THETA, LoadResString(IDS_NEGATIVE).GetString(), theta);
}

CString CStrategyObj::GetVegaText(OptionLegItem* leg1, OptionLegItem* leg2) {
    if (!m_pLegKey1 || !m_pLegKey2 || !leg1 || !leg2) return CString();
    // Signed as in GetThetaText: a bought leg at 5.2 and a sold one at 4.7 net to 0.5.
    const double vega = CStockMgr2::StkFieldDouble(m_pLegKey1, kFieldVega) * (leg1->bBuy ? 1 : -1) +
                        CStockMgr2::StkFieldDouble(m_pLegKey2, kFieldVega) * (leg2->bBuy ? 1 : -1);
    CString hv;
    // The volatility shown is the first leg's alone.
    m_pLegKey1->GetFieldString(kFieldHistVol, hv, 0);
    return Line(IDS_VEGA, LoadResString(IDS_POSITIVE).GetString(), hv.GetString(), vega);
}

// Takes the steps in a fixed order: target price, leg order, leg keys, statistics. The legs are
// references to pointers because GetOrderLegs may put others in their place, and the caller must
// go on with those.
int CStrategyObj::PrepareAnalysis(OptionLegItem*& leg1, OptionLegItem*& leg2, CStringArray* out, int bRefresh,
                                  StrategyType type) {
    if (!out) return 0;
    // Emptied before the other checks, so a run that fails leaves no lines of an earlier one.
    out->RemoveAll();
    m_dTargetPrice = PriceOf(m_pTargetKey);
    if (m_dTargetPrice == 0) return 0;
    // The base class returns 0 here, so a strategy without its own leg order gets no analysis.
    if (!GetOrderLegs(&leg1, &leg2)) return 0;
    // A refresh keeps the keys of the last subscription, so it suits only the pair they were taken
    // for.
    if (!bRefresh) {
        if (!m_pTargetKey) return 0;
        // Follows GetOrderLegs so that m_pLegKey1 and m_pLegKey2 match the order it settled.
        if (!SubscribeLegKeys(leg1->pSymbol->GetID(), leg2->pSymbol->GetID())) return 0;
    }
    return CalcStatistics(leg1, leg2, type);
}

namespace {

// The numbers the lines are made of, after the statistics ran.
struct Figures {
    // The pointers are borrowed for one RunAnalysis call; nothing here is owned.
    CStrategyObj* s;
    OptionLegItem* leg1;
    OptionLegItem* leg2;
    double vol;
    double days;  // the first leg's time left, as the statistics take it

    // The last argument picks the region: 1 above x, -1 below it, 0 around it. The factor turns a
    // fraction into a percentage, 0.35 into 35.
    double Above(double x) const { return COptionCalcEng::CalcProb(s->m_dTargetPrice, x, vol, days, 1) * 100; }
    double Below(double x) const { return COptionCalcEng::CalcProb(s->m_dTargetPrice, x, vol, days, -1) * 100; }
    double Near(double x) const { return COptionCalcEng::CalcProb(s->m_dTargetPrice, x, vol, days, 0) * 100; }
    // What the two tails leave: 30 above and 25 below give 45. The higher price must come first;
    // with the bounds exchanged the tails would be 75 and 70 and the result -45.
    double Between(double high, double low) const { return 100 - Above(high) - Below(low); }
    double K1() const { return StrikeOf(leg1); }
    double K2() const { return StrikeOf(leg2); }
    // For bounds that must not depend on which leg has the higher strike, as in the strangles.
    double H() const { return std::max(K1(), K2()); }
    double L() const { return std::min(K1(), K2()); }
    double MP() const { return s->m_dMaxProfit; }
    double ML() const { return s->m_dMaxLoss; }
    // The break-evens aren't sorted here; each strategy decides which one it passes as the upper
    // bound.
    double B1() const { return s->m_dBreakEven1; }
    double B2() const { return s->m_dBreakEven2; }
};

// The three strategy lines of each class.
using LinesOf = void (*)(const Figures& f, CStringArray* out);

// The shared path of the fixed strategies. It ends either with 0 and no lines, or with 1 and five
// lines: three from the strategy's callback, then theta and vega. An empty theta or vega text is
// still added, so the positions in the list stay fixed.
int RunAnalysis(CStrategyObj* s, OptionLegItem* leg1, OptionLegItem* leg2, CStringArray* out, int bRefresh,
                StrategyType type, LinesOf lines) {
    // PrepareAnalysis isn't reached on this path, so the list has to be cleared here as well.
    if (!leg1 || !leg2 || !leg1->pSymbol || !leg2->pSymbol) {
        if (out) out->RemoveAll();
        return 0;
    }
    // A null out also ends here, since PrepareAnalysis returns 0 for it; the code below can rely
    // on the list.
    if (!s->PrepareAnalysis(leg1, leg2, out, bRefresh, type)) return 0;
    // Built only now, because PrepareAnalysis may have replaced the legs and the first leg's key.
    // That leg's time left serves every probability, so a calendar's chances run to the first
    // leg's expiry.
    Figures f{s, leg1, leg2, CStockMgr2::StkFieldDouble(s->m_pTargetKey, kFieldProbVol) / 100.0,
              CStockMgr2::RemainTime(s->m_pLegKey1)};
    lines(f, out);
    out->Add(s->GetThetaText(leg1, leg2));
    out->Add(s->GetVegaText(leg1, leg2));
    return 1;
}

// Takes the place of a whole profit or loss line that has no bound, so neither an amount nor a
// probability goes with it.
CString Unlimited() { return LoadResString(IDS_UNLIMITED); }

}  // namespace

// Each fixed strategy's analysis: the common steps, then its three lines.
#define VX_ANALYSIS(cls, type, body)                                                                \
    int cls::GetAnalysisText(OptionLegItem* a, OptionLegItem* b, CStringArray* out, int bRefresh) { \
        return RunAnalysis(this, a, b, out, bRefresh, OptionCalcEng::type,                          \
                           [](const Figures& f, CStringArray* o) { body });                         \
    }

// Strikes are read by leg, so the leg order matters: here leg 1 has the higher strike, with full
// profit above K1 and full loss below K2. With K1 18000, K2 17900 and a cost of 40, the lines show
// 60.0 above 18000, -40.0 below 17900 and a break-even of 17940.00; the minus is added here
// because this loss arrives as a positive amount. The calendars instead measure their tails from
// K1 by the amount itself: a short one with strike 18000 and profit 50 adds the chances above
// 18050 and below 17950.
VX_ANALYSIS(CStrategy00, ST_BULL_CALL_SPREAD,
            o->Add(Line(IDS_REACH, f.MP(), f.Above(f.K1())));
            o->Add(Line(IDS_OCCUR, -f.ML(), f.Below(f.K2())));
            o->Add(Line(IDS_WIN, f.B1(), f.Above(f.B1())));)
VX_ANALYSIS(CStrategy01, ST_BULL_PUT_SPREAD,
            o->Add(Line(IDS_REACH, f.MP(), f.Above(f.K2())));
            o->Add(Line(IDS_OCCUR, -f.ML(), f.Below(f.K1())));
            o->Add(Line(IDS_WIN, f.B1(), f.Above(f.B1())));)
VX_ANALYSIS(CStrategy10, ST_BEAR_CALL_SPREAD,
            o->Add(Line(IDS_REACH, f.MP(), f.Below(f.K2())));
            o->Add(Line(IDS_OCCUR, -f.ML(), f.Above(f.K1())));
            o->Add(Line(IDS_WIN, f.B1(), f.Below(f.B1())));)
VX_ANALYSIS(CStrategy11, ST_BEAR_PUT_SPREAD,
            o->Add(Line(IDS_REACH, f.MP(), f.Below(f.K1())));
            o->Add(Line(IDS_OCCUR, -f.ML(), f.Above(f.K2())));
            o->Add(Line(IDS_WIN, f.B1(), f.Below(f.B1())));)
VX_ANALYSIS(CStrategy02, ST_REVERSAL,
            o->Add(Unlimited());
            o->Add(Unlimited());
            o->Add(Line(IDS_WIN, f.B1(), f.Above(f.B1())));)
VX_ANALYSIS(CStrategy12, ST_CONVERSION,
            o->Add(Unlimited());
            o->Add(Unlimited());
            o->Add(Line(IDS_WIN, f.B1(), f.Below(f.B1())));)
VX_ANALYSIS(CStrategy20, ST_LONG_STRADDLE,
            o->Add(Unlimited());
            o->Add(Line(IDS_OCCUR, -f.ML(), f.Near(f.K1())));
            o->Add(Line(IDS_RANGE, f.B2(), f.B1(), f.Above(f.B2()) + f.Below(f.B1())));)
VX_ANALYSIS(CStrategy30, ST_SHORT_STRADDLE,
            o->Add(Line(IDS_REACH, f.MP(), f.Near(f.K1())));
            o->Add(Unlimited());
            o->Add(Line(IDS_RANGE, f.B2(), f.B1(), f.Between(f.B2(), f.B1())));)
VX_ANALYSIS(CStrategy21, ST_LONG_STRANGLE,
            o->Add(Unlimited());
            o->Add(Line(IDS_OCCUR, -f.ML(), f.Between(f.H(), f.L())));
            o->Add(Line(IDS_RANGE, f.B2(), f.B1(), f.Above(f.B2()) + f.Below(f.B1())));)
// The short strangle's first break-even is its upper one.
VX_ANALYSIS(CStrategy31, ST_SHORT_STRANGLE,
            o->Add(Line(IDS_OCCUR, f.MP(), f.Between(f.H(), f.L())));
            o->Add(Unlimited());
            o->Add(Line(IDS_RANGE, f.B1(), f.B2(), f.Between(f.B1(), f.B2())));)
// Calendars: the loss comes from the scan as a negative number and is shown as it is.
VX_ANALYSIS(CStrategy32, ST_LONG_CALL_CALENDAR,
            o->Add(Line(IDS_REACH, f.MP(), f.Near(f.K1())));
            o->Add(Line(IDS_OCCUR, f.ML(), f.Above(f.K1() + std::fabs(f.ML())) + f.Below(f.K1() - std::fabs(f.ML()))));
            o->Add(Line(IDS_RANGE, f.B2(), f.B1(), f.Between(f.B2(), f.B1())));)
VX_ANALYSIS(CStrategy33, ST_LONG_PUT_CALENDAR,
            o->Add(Line(IDS_REACH, f.MP(), f.Near(f.K1())));
            o->Add(Line(IDS_OCCUR, f.ML(), f.Above(f.K1() + std::fabs(f.ML())) + f.Below(f.K1() - std::fabs(f.ML()))));
            o->Add(Line(IDS_RANGE, f.B2(), f.B1(), f.Between(f.B2(), f.B1())));)
VX_ANALYSIS(CStrategy40, ST_SHORT_CALL_CALENDAR,
            o->Add(Line(IDS_REACH, f.MP(), f.Above(f.K1() + f.MP()) + f.Below(f.K1() - f.MP())));
            o->Add(Line(IDS_SETTLE, f.ML(), LoadResString(IDS_EQUALS).GetString(),
                        f.leg1->pSymbol->m_strStrike.GetString(), f.Near(f.K1())));
            o->Add(Line(IDS_RANGE, f.B2(), f.B1(), f.Above(f.B2()) + f.Below(f.B1())));)
VX_ANALYSIS(CStrategy41, ST_SHORT_PUT_CALENDAR,
            o->Add(Line(IDS_REACH, f.MP(), f.Above(f.K1() + f.MP()) + f.Below(f.K1() - f.MP())));
            o->Add(Line(IDS_OCCUR, f.ML(), f.Near(f.K1())));
            o->Add(Line(IDS_RANGE, f.B2(), f.B1(), f.Above(f.B2()) + f.Below(f.B1())));)
