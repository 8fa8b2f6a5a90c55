// The TAIFEX contracts the demo trades, chosen once after the stock manager
// has started, by their rule, from what its futures and options trees list on
// the run's day: the TAIEX futures' near month (the spot month), the next
// month and the one after it, the calendar spread of the first two, the
// mini-TAIEX futures' next month, and the TAIEX options of the near and the
// next month at the strike of the near month's grid nearest the near month's
// futures price (at the money), with the strikes a step or two of that grid
// above and below it. Every step takes its contracts from here, so the run
// trades what the exchange lists that day, whatever the date.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "vxsproxy/VXSContracts.h"
#include "win/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

int MonthOf(const CSymbolInfoFutOpt* r) { return r->m_nYear * 100 + r->m_nMonth; }

// A month the trees still list that has closed for good: on its last trading
// day the listing rolls only when the day session ends at 13:45, while the
// expiring month stops at its 13:30 close. No order of it is taken then.
bool ClosedForGood(int yyyymm) {
    return vx::vxs::ExpiryAt(vx::vxs::MonthlyExpiry(yyyymm), vx::NowTime()) == vx::vxs::ContractState::Expired;
}

// The single months of a futures product in the futures tree (its calendar
// spreads left out) that still trade, the nearest first.
std::vector<const CSymbolInfoFutOpt*> FuturesMonths(const char* product) {
    std::vector<const CSymbolInfoFutOpt*> months;
    const CStrikeMonth* entry = CStockMgr2::arrFutures.LookupFromTargetID(product);
    for (INT_PTR i = 0; entry && i < entry->m_arrSymbol.GetSize(); ++i) {
        const CSymbolInfoFutOpt* r = entry->m_arrSymbol[i];
        if (r->m_nType != 6) continue;
        if (ClosedForGood(MonthOf(r))) {
            std::printf("  %s (%s) is still listed but closed for good at its last trading day's 13:30 close: the "
                        "near month is the next one\n",
                        TradeCode(r->GetID()).c_str(), MonthName(MonthOf(r)).c_str());
            continue;
        }
        months.push_back(r);
    }
    std::stable_sort(months.begin(), months.end(),
                     [](const CSymbolInfoFutOpt* a, const CSymbolInfoFutOpt* b) { return MonthOf(a) < MonthOf(b); });
    return months;
}

// The series of a month's strike list at a strike, call or put ("" when the month does not list it).
std::string Series(const COptSymbolList* month, int strike, bool call) {
    const CSymbolInfoFutOpt* r = month ? month->GetOptSymbolInfo(static_cast<double>(strike), call ? 1 : 0) : nullptr;
    return r ? r->GetID() : "";
}

// The trees as the order forms build them when the stock manager has not yet.
void EnsureTrees() {
    if (CStockMgr2::arrFutures.GetSize() == 0) {
        CStockMgr2::arrFutures.m_nGroupType = 10;
        CStockMgr2::arrFutures.Refresh(&CStockMgr2::mapInfodata);
    }
    if (CStockMgr2::arrOption.GetSize() == 0) {
        CStockMgr2::arrOption.m_nGroupType = 5;
        CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
    }
}

bool Missing(HostSession& s, const char* what) {
    std::printf("  %s: the run cannot choose its TAIFEX contracts\n", what);
    ++s.failures;
    return false;
}

}  // namespace

std::string MonthName(int yyyymm) {
    static const char* const kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    const int m = yyyymm % 100;
    if (m < 1 || m > 12) return std::to_string(yyyymm);
    return std::string(kNames[m - 1]) + " " + std::to_string(yyyymm / 100);
}

std::string TradeCode(const std::string& id) { return id.substr(0, id.find('.')); }

bool ChooseContracts(HostSession& s) {
    DemoContracts& c = s.contracts;
    c = DemoContracts{};
    EnsureTrees();
    std::puts("contracts: the TAIFEX contracts of the run's day, chosen by their rule from the stock manager's "
              "futures and options trees");

    const auto txf = FuturesMonths("TXF00.TF");
    if (txf.size() < 3) return Missing(s, "the futures tree lists fewer than three TAIEX futures months");
    c.nearFutures = txf[0]->GetID();
    c.nextFutures = txf[1]->GetID();
    c.laterFutures = txf[2]->GetID();
    c.nearMonth = MonthOf(txf[0]);
    c.nextMonth = MonthOf(txf[1]);
    c.laterMonth = MonthOf(txf[2]);
    // The spread of the near month against the next: the near code, a slash and the next month's code.
    const std::string nearCode = TradeCode(c.nearFutures), nextCode = TradeCode(c.nextFutures);
    const std::string spread = nearCode + "/" + nextCode.substr(nextCode.size() - 2) + ".TF";
    const CStrikeMonth* txfEntry = CStockMgr2::arrFutures.LookupFromTargetID("TXF00.TF");
    if (!txfEntry->GetFutOptSymbolInfo(spread.c_str())) return Missing(s, ("the futures tree has no " + spread).c_str());
    c.spread = spread;
    const auto mxf = FuturesMonths("MXF00.TF");
    if (mxf.size() < 2) return Missing(s, "the futures tree lists fewer than two mini-TAIEX futures months");
    c.miniNext = mxf[1]->GetID();

    CStockKey* nearKey = InstrumentKey(s, c.nearFutures.c_str());
    if (!nearKey) return Missing(s, ("the data service does not know " + c.nearFutures).c_str());
    CString nearName;
    nearKey->GetName(nearName);
    c.nearName = nearName.GetString();
    c.futuresPrice = demo::FieldPrice(nearKey, nearKey->GetField(FLD_LAST) != kStockNoValue ? FLD_LAST : FLD_REF);
    const int expiry = vx::vxs::MonthlyExpiry(c.nearMonth);
    std::printf("  near month %s (%s, last trading day %04d/%02d/%02d), next month %s (%s), then %s (%s); "
                "the spread %s; the mini-TAIEX futures' next month %s\n",
                nearCode.c_str(), MonthName(c.nearMonth).c_str(), expiry / 10000, expiry / 100 % 100, expiry % 100,
                nextCode.c_str(), MonthName(c.nextMonth).c_str(), TradeCode(c.laterFutures).c_str(),
                MonthName(c.laterMonth).c_str(), TradeCode(c.spread).c_str(), TradeCode(c.miniNext).c_str());

    // The options: the near and the next month of the TAIEX options, at the
    // money of the near month's strike grid.
    const CStrikeMonth* txo = CStockMgr2::arrOption.LookupFromTargetID("TXO00.TF");
    if (!txo || txo->m_lstMonth.GetCount() < 2) return Missing(s, "the options tree lists fewer than two TAIEX options months");
    // The tree files the months in order; a month closed for good is passed over.
    std::vector<const COptSymbolList*> months;
    for (POSITION p = txo->m_lstMonth.GetHeadPosition(); p;) {
        const COptSymbolList* list = txo->m_lstMonth.GetNext(p);
        if (list->First() && !ClosedForGood(MonthOf(list->First()))) months.push_back(list);
    }
    if (months.size() < 2) return Missing(s, "the options tree lists fewer than two TAIEX options months that trade");
    const COptSymbolList* nearList = months[0];
    const COptSymbolList* nextList = months[1];
    std::vector<int> strikes;
    for (POSITION p = nearList->GetHeadPosition(); p;) {
        const CSymbolInfoFutOpt* r = nearList->GetNext(p);
        strikes.push_back(static_cast<int>(std::lround(CStockMgr2::Str2Dbl(r->m_strStrike))));
    }
    std::sort(strikes.begin(), strikes.end());
    strikes.erase(std::unique(strikes.begin(), strikes.end()), strikes.end());
    if (strikes.size() < 5) return Missing(s, "the near options month lists fewer than five strikes");
    size_t at = 0;
    for (size_t i = 1; i < strikes.size(); ++i)
        if (std::fabs(strikes[i] - c.futuresPrice) < std::fabs(strikes[at] - c.futuresPrice)) at = i;
    // Two steps of the grid on either side.
    at = std::clamp<size_t>(at, 2, strikes.size() - 3);
    c.strike = strikes[at];
    c.strikeAbove = strikes[at + 1];
    c.strikeTwoAbove = strikes[at + 2];
    c.strikeTwoBelow = strikes[at - 2];
    c.call = Series(nearList, c.strike, true);
    c.put = Series(nearList, c.strike, false);
    c.callAbove = Series(nearList, c.strikeAbove, true);
    c.callTwoAbove = Series(nearList, c.strikeTwoAbove, true);
    c.callTwoBelow = Series(nearList, c.strikeTwoBelow, true);
    c.nextCall = Series(nextList, c.strike, true);
    c.optionMonth = MonthOf(nearList->First());
    c.nextOptionMonth = MonthOf(nextList->First());
    for (const std::string* id : {&c.call, &c.put, &c.callAbove, &c.callTwoAbove, &c.callTwoBelow, &c.nextCall})
        if (id->empty()) return Missing(s, "the options tree lacks a series at the money");
    std::printf("  TAIEX options of %s (the near month) and %s: at the money of the near futures' %g the strike %d "
                "of the grid %d to %d; calls %s, %s, %s and %s, the put %s, the next month's call %s\n",
                MonthName(c.optionMonth).c_str(), MonthName(c.nextOptionMonth).c_str(), c.futuresPrice, c.strike,
                strikes.front(), strikes.back(), TradeCode(c.callTwoBelow).c_str(), TradeCode(c.call).c_str(),
                TradeCode(c.callAbove).c_str(), TradeCode(c.callTwoAbove).c_str(), TradeCode(c.put).c_str(),
                TradeCode(c.nextCall).c_str());
    c.chosen = true;
    return true;
}
