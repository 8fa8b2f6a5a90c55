/*
 * Fills a price picker from a stock key in three steps: the best bid and ask pairs, the limit
 * texts, and a sorted list of labelled reference prices. The key's data is refreshed first, and
 * the limit texts then also serve as bounds for the reference prices. Prices are compared as
 * scaled integers, and turned back into text only for display.
 */
#include "common/TradeUtility.h"

#include "common/VxtPricePicker2.h"
#include "common/VxtSelectCtrl.h"
#include "order/StockMgr2.h"

#include <cstdlib>
#include <list>
#include <utility>

namespace {
CString FieldText(CStockKey* key, int field) {
    CString text;
    LONG v = key->GetFieldString(field, text, 0);
    // For the market-price marker the text is replaced by the marker's own number.
    if (v == VXT_SELECT_MARKET_PRICE) text.Format("%ld", static_cast<long>(v));
    return text;
}

// The price list sets the number of pairs. Five prices with three volumes give five entries, the
// last two ending in ";--"; surplus volumes are ignored.
void Pairs(CStockKey* key, const std::vector<Field>& prices, const std::vector<Field>& volumes, CStringArray& out) {
    for (size_t i = 0; i < prices.size(); ++i) {
        CString volume = i < volumes.size() ? FieldText(key, volumes[i]) : CString("--");
        CString pair;
        pair.Format("%s;%s", static_cast<const char*>(FieldText(key, prices[i])), static_cast<const char*>(volume));
        out.Add(pair);
    }
}

long Scaled(const CString& text, long base) {
    // Adding 0.5 before the cut rounds a positive price to the nearest step: "12.35" with base 100
    // gives 1235.
    return static_cast<long>(std::atof(text) * static_cast<double>(base) + 0.5);
}
}  // namespace

BOOL CTradeUtility::FillPriceData(CVxtPricePicker2* picker, CStockKey* key, const std::vector<Field>& bidPrice,
                                  const std::vector<Field>& bidVolume, const std::vector<Field>& askPrice,
                                  const std::vector<Field>& askVolume, const std::vector<Field>& limits) {
    if (!picker || !key) return FALSE;
    key->UpdateDBData(2, "");
    key->PassiveUpdate();

    CStringArray bids, asks, limitTexts;
    Pairs(key, bidPrice, bidVolume, bids);
    Pairs(key, askPrice, askVolume, asks);
    picker->SetBest5BidAsk(bids, asks);
    for (Field f : limits) limitTexts.Add(FieldText(key, f));
    picker->SetUpDowmPricePreClose(limitTexts);

    // Reference prices of the database, within the limits, snapped to the tick
    // grid, highest first (a later item comes before an earlier equal one).
    long base = CStockMgr2::GetDecimalBase(key, 0);
    // The first limit is the upper bound and the second the lower. A missing or "--" limit leaves
    // that side open.
    bool hasUp = limitTexts.GetSize() > 0 && limitTexts[0] != "--";
    bool hasDown = limitTexts.GetSize() > 1 && limitTexts[1] != "--";
    long up = hasUp ? Scaled(limitTexts[0], base) : 0;
    long down = hasDown ? Scaled(limitTexts[1], base) : 0;
    std::list<std::pair<long, CString>> ordered;
    int n = key->GetDBItemCount(2);
    for (int i = 0; i < n; ++i) {
        const StringRow* item = key->GetDBItemStringArrayAt(2, i);
        // Column 0 is needed for the label lookup and column 1 for the price.
        if (!item || item->size() < 2) continue;
        CString priceText = (*item)[1];
        int comma = priceText.Find(',');
        // Only the part before the first comma is the price, so "25.5,3" is read as 25.5.
        if (comma >= 0) priceText = priceText.Left(comma);
        long price = Scaled(priceText, base);
        // The limits are tested on the price as stored, before it is snapped to the grid.
        if (price <= 0 || (hasUp && price > up) || (hasDown && price < down)) continue;
        long snapped = CStockMgr2::FindNearestPrice(price, key);
        const StringRow* info = CStockKey::GetInfoStringArray(2, (*item)[0]);
        // An item without a label is left out.
        if (!info || info->size() < 2) continue;
        CString shown;
        key->GetPriceString(static_cast<LONG>(snapped), shown);
        CString text;
        text.Format("%s;%s", static_cast<const char*>((*info)[1]), static_cast<const char*>(shown));
        auto at = ordered.begin();
        while (at != ordered.end() && at->first > snapped) ++at;
        // Inserting a second 200 into 300, 200 puts it right after 300.
        ordered.insert(at, {snapped, text});
    }
    CStringArray user;
    for (auto& [price, text] : ordered) user.Add(text);
    picker->SetUserData(user);
    return TRUE;
}
