// The order options of a Taiwan futures or futures-spread form, as every face
// of those markets offers them (the order bar's contexts, the compact windows,
// the keyboard panels): which time conditions and which open/close kinds the
// trade service's TradeBarSetting masks offer and in what order, how the
// condition follows the price kind (a market or range-market price is never
// ROD), which condition a rebuilt list keeps, the open/close the user's safety
// settings prefer, and the margin estimate with its day-trade rule. A face
// keeps only its own controls and calls these. Also the lots a form reads into
// an order with their refusals, and the quote value behind a named price.
#pragma once

#include "frame/TradeConfigInfo.h"
#include "nxproxy/NXTypes.h"
#include "win/String.h"
#include "win/WinTypes.h"

class CComboBox;
class COrder;
class CStockKey;

namespace markets {

// The condition candidates in list order with their bit of the Cond mask:
// ROD 1, IOC 2, FOK 4.
struct FutCondEntry {
    NX_COND value;
    int bit;
    UINT text;
};
// The open/close candidates in list order with their bit of the Offset mask:
// automatic 4, open 1, close 2, day trade 8.
struct FutOffsetEntry {
    NX_OFFSET value;
    int bit;
    UINT text;
};
const FutCondEntry* FutCondEntries(int* pCount);
const FutOffsetEntry* FutOffsetEntries(int* pCount);

// The active trade service's TradeBarSetting for the deal (1 futures, 6
// spreads); *pRead (may be null) tells whether the service has one. Without
// one: Cond 7 and the given Offset mask.
TradeBarSetting FutBarSetting(NX_DEAL eDeal, int nOffsetWithout, int* pRead);

// The Offset mask of a futures form without a record: automatic and day trade
// only (12) for broker types 5, 11 and 13, all four (15) otherwise.
int FutOffsetMaskWithout(int nBrokerType);

// The condition a price kind leaves: a limit price (NX_PT 0) is ROD; with a
// market or range-market price ROD becomes IOC, IOC and FOK stay.
NX_COND CondOfPriceType(NX_PT ePT, NX_COND eCond);

// A market or range-market order of the TAIFEX markets (futures, spreads,
// options, option strategies) is immediate or cancelled (IOC) or all or
// nothing (FOK), never good for the day (ROD): the refusal's text for one that
// carries ROD ("市價及範圍市價委託不能選擇ROD，請改選IOC或FOK"), else empty.
CString MarketOrderCondText(NX_DEAL eDeal, NX_PT ePT, NX_COND eCond);

// The condition to select when the list is rebuilt, from the selected one:
// with the limit kind an IOC or FOK whose IOCAct or FOKAct is set in the
// service's record goes back to ROD; with a market kind ROD becomes IOC; with
// no kind (nKind -1) the condition stays. nKind: 0 limit, 1 market kinds.
NX_COND NextCond(NX_COND eCurrent, int nKind, const TradeBarSetting& rec, int bRecord);

// Fills a condition list with the candidates of the mask in their order (ROD
// only with the limit kind) and selects eSelect, else the first entry.
void FillCondList(CComboBox* pList, int nMask, int bLimit, NX_COND eSelect);
// Fills an open/close list with the first nEntries candidates whose bit is in
// the mask and selects nPreferred, else the first entry.
void FillOffsetList(CComboBox* pList, int nMask, int nEntries, int nPreferred);
// Selects the first entry whose item data is the value; FALSE when none.
BOOL SelectItemWithData(CComboBox* pList, DWORD_PTR value);
// The selected entry's item data, or the fallback without a selection.
int SelectedItemData(const CComboBox* pList, int nNone);

// The open/close the user's futures safety settings prefer: with bit 4 of
// Setting, automatic when Detail has bit 1, else day trade when it has bit 2;
// -1 for no preference.
int PreferredFutOffset();

// The futures margin estimate of a quantity: the day-trade rate when wanted,
// except on a trading date of the after-hours session (the dated Session 1);
// negative when the engine has none.
double FuturesMargin(CStockKey* pKey, int bDayTrade, double dVol);
// The text of an estimate: whole, grouped by the locale; empty for a negative one.
CString MarginText(double dMargin);

// Writes the lots into the order (the order's volume unit times the whole
// lots; its deal and trade type must be set) and returns the refusal's text,
// empty when the lots may be sent: not a whole number of units, or more than
// any order holds, "數量輸入錯誤"; not above 0 (nothing typed included),
// "請輸入商品數量"; above the symbol's maximum, that check's text.
CString FuturesLotsCheck(COrder& order, double dLots, CStockKey* pKey);
// The same from the typed text, read by the shared rule: a text that is no
// plain number ("12abc", "1,000") or below zero is refused with its message.
CString FuturesLotsCheck(COrder& order, const CString& strLots, CStockKey* pKey);

// The quote field a named price kind stands for: 10 the limit-up price for
// kind 1, 11 the limit-down price for 2, 6 the reference price for 3; 0 for
// any other kind.
int QuoteFieldOfPriceKind(int nKind);

// The display text of a key's quote field ("--" without a key or value);
// FALSE when there is no key, or when the key has no value and shows
// something other than "--".
BOOL FuturesQuoteText(CStockKey* pKey, int nField, CString& strText);

}  // namespace markets
