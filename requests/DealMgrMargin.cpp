// CDealMgr's margin calculators for the host: one option leg by the
// exchange's option-margin formula (parameters from the products'
// information table 12), a two-leg strategy by the strategy class its legs
// form, and the strategy's net evaluation over pooled keys.
#include "frame/DealMgr.h"
#include "frame/PooledKey.h"

#include "order/FutOptSymbol.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "strategy/OptionLegItem.h"
#include "strategy/StrategyObj.h"
#include "strategy/SymbolDlgOptionM.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Computes margins in three ways: from a table row and live prices for one option leg, through a
// strategy object made on the spot for two legs, and through a strategy object the caller already
// holds. The first two get the underlying from GetTargetKey, the third takes its id as an
// argument. Keys made here are released before the result is returned.
constexpr int kFieldSymbol = 1;
constexpr int kFieldProduct = 184;
constexpr int kInfoOptionMargin = 12;
constexpr int kRelationUnderlying = 3;

const StringRow* MarginRow(const CString& product)
{
    const InfoTable* table = CStockKey::GetInfoArray(kInfoOptionMargin);
    if (!table || product.IsEmpty()) return nullptr;
    // Rows with fewer than seven columns are passed over, so CalcOptionGM can read columns 2, 5
    // and 6 unchecked.
    for (const StringRow& row : *table)
        if (row.size() >= 7 && row[0].CompareNoCase(product) == 0) return &row;
    return nullptr;
}

// Looks among the options first and then the futures, so a strategy may have a futures leg. Null
// when the key has no symbol id or neither array knows it.
CSymbolInfoFutOpt* LegRecord(CStockKey* key)
{
    CString id;
    key->GetFieldString(kFieldSymbol, id);
    if (id.IsEmpty()) return nullptr;
    if (CSymbolInfoFutOpt* rec = CStockMgr2::arrOption.GetFutOptSymbolInfo(id)) return rec;
    return CStockMgr2::arrFutures.GetFutOptSymbolInfo(id);
}

}  // namespace

// Makes a new key for the first related id and hands it to the caller, who must delete it; both
// callers here hold it in a unique_ptr. The quote is updated before the key is returned because
// its price is read next.
CStockKey* CDealMgr::GetTargetKey(CStockKey* pKey)
{
    CStockMgr2* mgr = StockMgr();
    if (!pKey || !mgr) return nullptr;
    CStringArray ids;
    if (!mgr->GetRelationIDs(pKey, kRelationUnderlying, &ids) || ids.GetSize() < 1) return nullptr;
    CStockKey* target = nullptr;
    if (!mgr->GetNewStockKey(ids[0], &target, 1, false) || !target) return nullptr;
    target->UpdateQuote();
    return target;
}

// Returns -1 when the key, the product's row or a non-zero multiplier is missing, and 0 when the
// side is neither buy nor sell or a sell lacks its option data or underlying.
double CDealMgr::CalcOptionGM(CStockKey* pKey, NX_BS eBS, NX_PT ePT, double dPrice, double dQty)
{
    if (!pKey) return -1.0;
    CString product;
    pKey->GetFieldString(kFieldProduct, product);
    const StringRow* row = MarginRow(product);
    if (!row) return -1.0;
    const int multiplier = std::atoi((*row)[2]);
    if (multiplier == 0) return -1.0;
    const double a = std::atof((*row)[5]);
    const double b = std::atof((*row)[6]);

    if (eBS == NX_BS_BUY) {
        if (ePT == NX_PT_MARKET || ePT == NX_PT_RANGE_MARKET) return dPrice * dQty * multiplier;
        // A priced order pays the premium it names; the quote's buy price
        // stands in only when no price was given.
        const double premium = dPrice > 0 ? dPrice : COrderUtil::GetFitPrice(pKey, NX_BS_BUY);
        return premium * dQty * multiplier;
    }
    if (eBS != NX_BS_SELL) return 0.0;

    CString callPut, strike;
    if (!pKey->GetExtAttrField(3, "V4", callPut) || callPut.IsEmpty()) return 0.0;
    if (!pKey->GetExtAttrField(3, "V3", strike) || strike.IsEmpty()) return 0.0;
    std::unique_ptr<CStockKey> target(GetTargetKey(pKey));
    if (!target) return 0.0;
    const double spot = CStockMgr2::GetPriceNow(target.get(), nullptr, "", 0);
    const double k = std::atof(strike);
    const double outOfMoney = callPut.CompareNoCase("C") == 0 ? std::max((k - spot) * multiplier, 0.0)
                                                              : std::max((spot - k) * multiplier, 0.0);
    // The out-of-money amount reduces `a`, but never below the floor `b`. With a 50000, b 25000,
    // multiplier 50 and spot 17800, a call at 18000 is 10000 out of the money and gives 40000; one
    // at 18600 is 40000 out and gives 25000.
    const double risk = a - outOfMoney > b ? a - outOfMoney : b;
    // The premium comes from the quote, not from dPrice. At a premium of 120 and a risk of 40000,
    // two lots need (6000 + 40000) * 2 = 92000.
    return (COrderUtil::GetFitPrice(pKey, NX_BS_SELL) * multiplier + risk) * dQty;
}

double CDealMgr::CalcOptionMGM(CStockKey* pKey1, CStockKey* pKey2, NX_BS eBS1, NX_BS eBS2, NX_PT ePT, double dPrice1,
                               double dPrice2, double dQty)
{
    if (!pKey1 || !pKey2) return 0.0;
    CSymbolInfoFutOpt* rec1 = LegRecord(pKey1);
    CSymbolInfoFutOpt* rec2 = LegRecord(pKey2);
    if (!rec1 || !rec2) return 0.0;
    OptionLegItem leg1(rec1, eBS1 == NX_BS_BUY);
    OptionLegItem leg2(rec2, eBS2 == NX_BS_BUY);
    const int id = CSymbolDlgOptionM::IdentifyStrategy(&leg1, &leg2);
    // This page is not shown; it is built for its map from strategy id to runtime class, which
    // BuildStrategyTable has to fill before the look-up.
    CSymbolDlgOptionM page(nullptr);
    page.BuildStrategyTable(0);
    void* cls = nullptr;
    if (!id || !page.GetStrategyClassMap()->Lookup(reinterpret_cast<void*>(static_cast<INT_PTR>(id)), cls) || !cls)
        return 0.0;
    std::unique_ptr<CObject> made(static_cast<CRuntimeClass*>(cls)->CreateObject());
    auto* strategy = dynamic_cast<CStrategyObj*>(made.get());
    if (!strategy) return 0.0;
    std::unique_ptr<CStockKey> target(GetTargetKey(pKey1));
    // The underlying may be null here, as it is not checked, and a fractional quantity is cut to
    // whole lots: 2.7 becomes 2.
    return strategy->EvaluateLegs(pKey1, eBS1, dPrice1, pKey2, eBS2, dPrice2, static_cast<int>(dQty), ePT,
                                  target.get());
}

double CDealMgr::CalcGuaranteeMoneyOptionM(CObject* pStrategy, const CString& strID1, NX_BS eBS1,
                                           const CString& strID2, NX_BS eBS2, double dNetPrice, int nQty, NX_PT ePT,
                                           const CString& strTarget)
{
    auto* strategy = dynamic_cast<CStrategyObj*>(pStrategy);
    if (!strategy) return 0.0;
    // Held by pointer so that each key can be released explicitly; plain locals would go in the
    // reverse order.
    auto key1 = std::make_unique<PooledKey>(strID1);
    auto key2 = std::make_unique<PooledKey>(strID2);
    auto target = std::make_unique<PooledKey>(strTarget);
    const double margin =
        strategy->EvaluateNet(key1->get(), eBS1, key2->get(), eBS2, dNetPrice, nQty, ePT, target->get());
    // Released in the order they were taken: leg 1, leg 2, the underlying.
    key1.reset();
    key2.reset();
    target.reset();
    return margin;
}
