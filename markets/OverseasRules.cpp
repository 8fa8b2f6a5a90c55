/*
 * Turns what a user types for an overseas stock order (code, price, quantity) into the values the
 * order carries and the texts a form shows. A typed code is first resolved to a full symbol id;
 * lot, currency and decimals are then read from a stock key where there is one, else by id from
 * the symbol table or from the chosen market. The functions keep no state of their own: they ask
 * the stock and deal managers on each call and answer by return value, by reference or in the
 * order passed in. Refusals come back as text, and an empty text means accepted.
 */
#include "markets/OverseasRules.h"

#include "common/StockWarning.h"
#include "common/TradeSymbolUtil.h"
#include "common/VxtPricePicker2.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "markets/OrderInputCheck.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "zarazeve/ZARazeve.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace markets {

namespace {

// Zero or a negative n gives 1, so a caller with no decimals works in whole units.
double Pow10(int n)
{
    double v = 1.0;
    for (int i = 0; i < n; ++i) v *= 10.0;
    return v;
}

SymbolType OverseasType() { return static_cast<SymbolType>(kOverseasSymbolType); }

}  // namespace

bool IsHongKongMarket(const CString& strMarketID) { return strMarketID.CompareNoCase("HK") == 0; }

CString OverseasLookupCode(const CString& strTyped, const CString& strMarketID)
{
    if (strTyped.IsEmpty() || !IsHongKongMarket(strMarketID)) return strTyped;
    return TransStockID(strTyped);
}

CString OverseasFullID(const CString& strTyped, const CString& strMarketID)
{
    // Trimming comes before the empty test, so a code of blanks alone counts as empty and is never
    // looked up.
    CString code = strTyped;
    code.Trim();
    if (code.IsEmpty()) return CString();
    return GetSymbolFullID(StockMgr(), OverseasLookupCode(code, strMarketID), strMarketID, OverseasType());
}

CString OverseasSymbolRefusal(const CString& strTyped, const CString& strMarketID)
{
    // The resolved id serves only as the test here; a caller that needs it asks OverseasFullID or
    // OverseasOrderSymbol.
    return OverseasFullID(strTyped, strMarketID).IsEmpty() ? LoadResString(49134) : CString();
}

void OverseasOrderSymbol(const CString& strTyped, const CMarketInfo* pMarket, int bFallbackID, CString& strID,
                         CString& strName)
{
    // The typed code is copied before strID and strName are written, so the caller may pass the
    // same string for input and output.
    CString typed = strTyped;
    typed.Trim();
    const CString marketID = pMarket ? pMarket->m_strID : CString();
    strID = OverseasFullID(typed, marketID);
    if (!strID.IsEmpty()) {
        strName = GetTradeSymbolName(StockMgr(), strID, OverseasType());
        return;
    }
    strName = typed;
    if (!bFallbackID || typed.Find('.') >= 0) {
        strID = typed;
        return;
    }
    // The padding to five characters is for the built id only; the lookup above pads a Hong Kong
    // code to four. With exchange "HK", "700" is looked up as "0700", and if that fails becomes
    // "00700.HK".
    const CString exch = pMarket ? pMarket->m_strTradeExch : CString();
    CString code = typed;
    while (code.GetLength() < 5) code = "0" + code;
    strID.Format("%s.%s", code.GetString(), exch.GetString());
}

CString SymbolFieldText(int nField, const CString& strID)
{
    CString text;
    if (strID.IsEmpty()) return text;
    CStockMgr2* stocks = StockMgr();
    CSymbolTableMgr* table = stocks ? stocks->GetSymbolTableMgr() : nullptr;
    if (table && table->LookUpSymbolGetString(nField, strID, "", text)) return text;
    // Cleared again so that nothing a failed table lookup may have left in text is mixed into the
    // static key's answer.
    text.Empty();
    CStaticKey key;
    key.GetFieldString(strID, nField, text);
    return text;
}

CString CurrencyRecordDisplay(const CString& strCode, bool bIgnoreCase)
{
    CString text;
    CDealMgr* mgr = DealMgr();
    if (!mgr || strCode.IsEmpty()) return text;
    // The records the manager puts in this list belong to this function, which has to delete each
    // of them.
    CTypedPtrArray<CPtrArray, CCurrencyInfo*> list;
    mgr->GetSupportCurrency(mgr->GetActServiceTSID(), list);
    bool found = false;
    // The loop runs on after a match, because leaving early would leak the remaining records. The
    // found flag keeps the first match, and the display text is copied out before its record is
    // deleted.
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        CCurrencyInfo* c = list[i];
        const bool same = c && (bIgnoreCase ? c->m_strID.CompareNoCase(strCode) == 0 : c->m_strID == strCode);
        if (same && !found) {
            text = c->m_strDisplay;
            found = true;
        }
        delete c;
    }
    list.RemoveAll();
    return text;
}

CString CurrencyDisplay(const CString& strCode, bool bIgnoreCase)
{
    const CString text = CurrencyRecordDisplay(strCode, bIgnoreCase);
    return text.IsEmpty() ? strCode : text;
}

CString OverseasCurrency(CStockKey* pKey, const CString& strFullID, bool bIgnoreCase)
{
    // The key's own currency is returned as it is; only the code from the symbol table goes
    // through the service's currency list.
    if (pKey) {
        CString currency;
        if (pKey->GetCurrency(currency) && !currency.IsEmpty()) return currency;
    }
    return CurrencyDisplay(SymbolFieldText(kFieldCurrencyCode, strFullID), bIgnoreCase);
}

bool OverseasLot(CStockKey* pKey, const CString& strFullID, long& nLot, int& nMinOnly)
{
    nLot = 1;
    nMinOnly = 0;
    CStockMgr2* stocks = StockMgr();
    if (!stocks || !stocks->GetProdLotSize(pKey, nLot, nMinOnly, strFullID)) {
        // Both outputs are set again, since the failed call was handed them by reference. Callers
        // such as FillOverseasPriceData rely on this and ignore the return value.
        nLot = 1;
        nMinOnly = 0;
        return false;
    }
    return true;
}

int OverseasPriceDecimals(int nMarketDP, bool bUSMarket, CStockKey* pKey)
{
    // A negative market value means "not named" and passes the choice to the key; 0 is a real
    // answer and stays. A negative count from the key ends as 2.
    int decimals = nMarketDP >= 0 ? nMarketDP : pKey ? pKey->GetDecimalPt() : 2;
    if (decimals < 0) decimals = 2;
    if (bUSMarket && pKey) {
        // Key prices are integers scaled by base: with base 10000 a reference of 8500 is 0.85, so
        // at least four decimals are shown. The last price stands in when the reference is missing
        // or not positive, and if neither is usable the decimals stay as they were.
        const long base = CStockMgr2::GetDecimalBase(pKey, 0);
        LONG ref = pKey->GetField(FLD_REF);
        if (ref == kStockNoValue || ref <= 0) ref = pKey->GetField(FLD_LAST);
        if (base > 0 && ref != kStockNoValue && ref > 0 && static_cast<double>(ref) / base <= 1.0)
            decimals = std::max(decimals, 4);
    }
    return decimals;
}

int OverseasOrderPriceDecimals(COrder& order)
{
    CStockMgr2* stocks = StockMgr();
    // The pooled key is preferred. The local key is set up only when the pool has none, and it
    // must live until the return below because key may point to it.
    CStockKey* key = stocks && !order.strProdID.IsEmpty() ? stocks->GetPoolStockKey(order.strProdID) : nullptr;
    CStockKey own;
    if (!key && !order.strProdID.IsEmpty() && own.Setup(order.strProdID, 0, nullptr, "", 1, false)) key = &own;
    // An order that carries no decimals of its own (a new record holds 0)
    // takes its market's, the market of its trade type in the active service.
    int decimals = order.nDP > 0 ? order.nDP : -1;
    CDealMgr* dm = DealMgr();
    // The search ends at the first market of the order's trade type that has decimals of 0 or
    // more; without one the value stays negative and OverseasPriceDecimals goes on to the
    // symbol's.
    if (decimals < 0 && dm) {
        auto& markets = dm->GetActServiceMarketInfo();
        for (INT_PTR i = 0; i < markets.GetSize() && decimals < 0; ++i)
            if (const CMarketInfo* m = markets.GetAt(i); m && m->m_nTT == order.eTT) decimals = m->m_nDP;
    }
    return OverseasPriceDecimals(decimals, order.CheckHKUSStatus() != 0, key);
}

CString OverseasPriceText(double dPrice, int nDecimals)
{
    // Never fewer decimals than the price has: a price is shown as it goes
    // out, not rounded to what its market would take.
    int decimals = nDecimals < 0 ? 2 : nDecimals;
    // With 2 decimals asked for, 0.125 scales to 12.5, which is 0.5 from a whole number, so a
    // third decimal is added and the text is "0.125". The tolerance keeps binary rounding noise
    // from adding digits.
    while (decimals < 6 && std::fabs(dPrice * Pow10(decimals) - std::round(dPrice * Pow10(decimals))) > 1e-6)
        ++decimals;
    CString text;
    text.Format("%.*f", decimals, dPrice);
    return text;
}

CString LotLabelText(long nLot, bool bFixedAmount, int nOddDP)
{
    CString text;
    if (!bFixedAmount) {
        text.Format("%d", static_cast<int>(nLot));
        return text;
    }
    // With nOddDP 4 the unit is 0.0001 and the format built below is "%.4f", so the label shows
    // exactly the one digit that counts.
    const double unit = 1.0 / Pow10(nOddDP);
    CString format;
    format.Format("%%.%df", std::max(0, nOddDP));
    text.Format(format, unit);
    return text;
}

double OverseasPriceStep(CStockKey* pKey, const CMarketInfo* pMarket, NX_BS eBS, double dValue, int nStep)
{
    if (dValue == 0.0) return COrderUtil::GetFitPrice(pKey, eBS);
    if (pKey) {
        // Held to at least 1, because the result is divided by it at the end.
        const long base = std::max(1L, CStockMgr2::GetDecimalBase(pKey, 0));
        // The 0.1 guards the truncation: 0.29 * 100 is 28.999... in binary and would otherwise
        // become 28. The steps below go one valid price at a time, each search starting from the
        // price the last one reached.
        long p = static_cast<long>(dValue * static_cast<double>(base) + 0.1);
        if (nStep > 0)
            for (int i = 0; i < nStep; ++i) p = pKey->FindUpperPrice1(p);
        else if (nStep < 0)
            for (int i = 0; i < -nStep; ++i) p = pKey->FindLowerPrice1(p);
        else
            p = CStockMgr2::FindNearestPrice(p, pKey);
        return static_cast<double>(p) / static_cast<double>(base);
    }
    if (pMarket) {
        // With two decimals 1.25 becomes 125, and one step down gives 1.24. A step of 0 cuts
        // decimals beyond the market's: 1.257 becomes 1.25.
        const double base = Pow10(pMarket->m_nDP);
        return (std::trunc(dValue * base + 0.1) + nStep) / base;
    }
    // Neither key nor market: the step in thousandths, the default precision
    // of a market, so that a step down lowers the price.
    return (std::trunc(dValue * 1000.0 + 0.1) + nStep) / 1000.0;
}

double OverseasQuantityStep(long nLot, int nMinOnly, bool bFixedAmount, int nOddDP, double dValue, int nStep)
{
    const long lot = nLot > 0 ? nLot : 1;
    // An empty field starts at one lot whichever way the step goes, and this is decided before the
    // fixed-amount case.
    if (dValue == 0.0) return static_cast<double>(lot);
    if (bFixedAmount) {
        // An amount is a number of its own decimals: no lot floor, so 0.25 stays 0.25.
        const double base = Pow10(nOddDP);
        // With four decimals 0.25 is 2500 units, so one step up gives 0.2501. A step below zero
        // stops at 0.
        return std::max(0.0, (std::trunc(dValue * base + 0.1) + nStep) / base);
    }
    // The negated comparison also catches NaN. The upper bound keeps the cast to long in range and
    // leaves room for the lot arithmetic that follows.
    if (!(dValue > 0) || dValue >= static_cast<double>(LONG_MAX / 4)) return static_cast<double>(lot);
    long n = static_cast<long>(dValue);
    // With a minimum lot of 100, a step down from 150 gives 149, and from 100 it stays at 100. Any
    // fraction of a share was already cut by the cast.
    if (nMinOnly) return static_cast<double>(std::max(n + nStep, lot));
    // The part of a lot is dropped before the step is added: with lots of 100, 250 goes up to 300
    // but down to 100, not 200.
    if (nStep != 0) return static_cast<double>(std::max((n / lot + nStep) * lot, lot));
    // A typed quantity between two lots goes to the nearer one; half a lot rounds down.
    if (const long rem = n % lot) n = rem * 2 > lot ? n - rem + lot : n - rem;
    // With lots of 100, 250 has become 200 and 251 has become 300; 30 has become 0 and is raised
    // here to one lot.
    return static_cast<double>(std::max(n, lot));
}

int OverseasOrderTypeOfBroker(int nBrokerType) { return (nBrokerType == 5 || nBrokerType == 11) ? 10 : 12; }

// The order's nDP is overwritten whatever bOrderDecimals says, and OverseasOrderPriceDecimals
// later prefers that value when it is above 0.
void ApplyMarketToOrder(COrder& order, const CMarketInfo& market, bool bOrderDecimals)
{
    order.nSupportGTC = market.m_nGTC;
    order.nDP = market.m_nDP;
    order.eTT = static_cast<NX_TT>(market.m_nTT);
    order.strMarketName = market.m_strDisplay;
    order.m_strExchCode = market.m_strID;
    if (!bOrderDecimals) return;
    order.OrderDP = market.m_nDP;
    order.DispDP = market.m_nDispDP;
}

bool BrokerChecksOverseasSize(int nBrokerType) { return nBrokerType == 11 || nBrokerType == 13; }

CString OverseasSizeRuleText(COrder* pOrder, const CMarketInfo* pMarket)
{
    // The check alone decides whether there is a refusal; the market id below only picks its
    // wording.
    if (!pOrder || !pMarket || CheckHKOrderVol(pOrder, DealMgr())) return CString();
    if (IsHongKongMarket(pMarket->m_strID)) return LoadResString(50038);
    if (pMarket->m_strID.CompareNoCase("US") == 0) return LoadResString(50037);
    return COrderUtil::OrderCheckErrorString(ORDER_ERR_VOL_ZERO, CString(), static_cast<NX_TT>(999));
}

bool SetOverseasQuantity(COrder& order, double dShares)
{
    // All tests come before the first write, so a refused value leaves the order unchanged. The
    // limit is put on the floored value because that is what is cast to int below.
    if (!std::isfinite(dShares) || dShares < 0 || std::floor(dShares) > static_cast<double>(INT_MAX)) return false;
    order.dVol = dShares;
    // dVol keeps a fraction that nVol loses: 150.5 is written as 150.5 and 150.
    if (order.Kind != NX_KIND_ODD) order.nVol = static_cast<int>(std::floor(dShares));
    return true;
}

CString OverseasQuantityRefusal(COrder& order, CStockKey* pKey)
{
    // The check is made on the order itself, so the quantity has to be written with
    // SetOverseasQuantity first.
    const ORDER_CHECK_ERROR check = order.IsValidVolStockHK(pKey);
    if (check == ORDER_VALID) return CString();
    if (check == ORDER_ERR_VOL_ZERO) return QuantityCheckText(INPUT_TOO_FINE);
    return COrderUtil::OrderCheckErrorString(check, order.strProdID, order.eTT);
}

int DefaultSettleCurrency()
{
    CDealMgr* mgr = DealMgr();
    const CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    const CTradeSafeSetting* safe = settings ? settings->GetSafeSetting() : nullptr;
    // Only the lowest bit counts, so a setting of 3 gives the chosen currency and a setting of 2
    // gives 0.
    if (!safe || !(safe->GetHKSetting() & 0x1)) return 0;
    return safe->GetHKSettleCurType();
}

CString BuyPowerText(const CString& strAnswer)
{
    // No answer, or one that is no plain amount (an overdrawn account's below zero): the query failed.
    CString amount = strAnswer;
    amount.Trim();
    // ReadPrice refuses values below zero for this market, so one leading minus is taken off the
    // copy for the test. The text converted below is the original answer, sign included.
    if (!amount.IsEmpty() && amount[0] == '-') amount = amount.Mid(1);
    if (strAnswer.IsEmpty() || ReadPrice(amount, NX_DEAL_HK, nullptr) != INPUT_OK) return LoadResString(50425);
    const int dot = strAnswer.Find('.');
    // The decimals are counted from the text: "1234.50" has its point at index 4 of 7 characters,
    // which leaves 2.
    return COrderUtil::ConvertNumber(strAnswer, dot < 0 ? 0 : strAnswer.GetLength() - dot - 1);
}

int MarketIndexOfTT(const CMarketInfo* const* ppMarkets, int nCount, int nTT)
{
    const int tt = nTT == 0 ? 100 : nTT;
    // A null list or one without a match ends in -1, and null entries are skipped, so the caller
    // must test the index before using it.
    for (int i = 0; ppMarkets && i < nCount; ++i)
        if (ppMarkets[i] && ppMarkets[i]->m_nTT == tt) return i;
    return -1;
}

BOOL FillOverseasPriceData(CVxtPicker* pPicker, CStockKey* pKey, const CString& strFullID)
{
    // A null picker or one of another class gives FALSE before anything is changed.
    auto* picker = dynamic_cast<CVxtPricePicker2*>(pPicker);
    if (!picker) return FALSE;
    CStringArray refs;
    if (!pKey) {
        const CString text = SymbolFieldText(kFieldReferencePrice, strFullID);
        if (text.IsEmpty()) return FALSE;
        // The table's price goes into the fourth of six cells, the same place field 6 takes when
        // there is a key; the others show "--".
        for (const char* t : {"--", "--", "--"}) refs.Add(t);
        refs.Add(text);
        refs.Add("--");
        refs.Add("--");
        picker->SetUpDowmPricePreClose(refs);
        picker->SetLayoutType(PRICE_PICKER_COMPACT);
        return TRUE;
    }
    pKey->UpdateDBData(2, "");
    long lot = 1;
    int minOnly = 0;
    OverseasLot(pKey, CString(), lot, minOnly);
    // Quoted volumes are multiplied by the lot unless the lot is only a minimum: 12 with a lot of
    // 400 is shown from 4800.
    const double factor = minOnly ? 1.0 : static_cast<double>(lot);
    CStringArray bids, asks;
    for (int i = 0; i < 5; ++i) {
        for (int side = 0; side < 2; ++side) {
            // Each block holds five consecutive fields: bid prices from 17, bid volumes from 22,
            // ask prices from 27 and ask volumes from 32.
            const int priceField = (side ? 27 : 17) + i, volField = (side ? 32 : 22) + i;
            CString price, label, row;
            pKey->GetFieldString(priceField, price);
            const LONG vol = pKey->GetField(volField);
            // The smallest LONG is taken as no volume and counts as 0; multiplied by the lot it
            // would show as a huge negative number.
            COrderUtil::FormatKMLabel(vol == static_cast<LONG>(0x80000000) ? 0.0 : static_cast<double>(vol) * factor,
                                      label, 0);
            row.Format("%s;%s", price.GetString(), label.GetString());
            (side ? asks : bids).Add(row);
        }
    }
    picker->SetBest5BidAsk(bids, asks);
    for (int field : {10, 11, 48, 6, 174, 175}) {
        CString text;
        pKey->GetFieldString(field, text);
        refs.Add(text);
    }
    picker->SetUpDowmPricePreClose(refs);

    // User price rows, highest price first; of two at one price the later first.
    struct Row {
        long price;
        CString text;
    };
    std::vector<Row> rows;
    const long base = CStockMgr2::GetDecimalBase(pKey, 0);
    for (int i = 0; i < pKey->GetDBItemCount(2); ++i) {
        const StringRow* item = pKey->GetDBItemStringArrayAt(2, i);
        if (!item || item->size() < 2) continue;
        CString priceText = (*item)[1];
        if (const int comma = priceText.Find(','); comma >= 0) priceText = priceText.Left(comma);
        // Adding 0.5 rounds to the nearest scaled price. Text that is no number reads as 0 and is
        // dropped by the next test.
        long p = static_cast<long>(std::atof(priceText) * static_cast<double>(base) + 0.5);
        if (p <= 0) continue;
        // The row is both sorted and shown by the snapped price, so the order of the list agrees
        // with the prices on it.
        p = CStockMgr2::FindNearestPrice(p, pKey);
        const StringRow* info = CStockKey::GetInfoStringArray(2, (*item)[0]);
        if (!info || info->size() < 2) continue;
        CString shown, row;
        pKey->GetPriceString(p, shown);
        row.Format("%s;%s", (*info)[1].GetString(), shown.GetString());
        auto at = rows.begin();
        while (at != rows.end() && at->price > p) ++at;
        rows.insert(at, Row{p, row});
    }
    CStringArray user;
    for (const Row& r : rows) user.Add(r.text);
    picker->SetUserData(user);
    picker->SetLayoutType(PRICE_PICKER_FULL);
    return TRUE;
}

}  // namespace markets
