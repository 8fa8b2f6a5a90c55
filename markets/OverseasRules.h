// The rules of an overseas (Hong Kong and US) stock order that the order bar's
// overseas context, the overseas compact window and the overseas keyboard
// panel share: how a typed code is looked up in a market (Hong Kong codes are
// padded to four digits), the id an order carries when nothing resolves, the
// symbol's lot and currency, the spin steps of price and quantity, the order
// type by broker, the size rules of the two markets, the lot-multiple rule,
// the quantity that is written into the order, the default settlement
// currency and the cells of a buying-power answer. Each face keeps only how
// it shows the result.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/String.h"
#include "win/WinTypes.h"

#include <cstdint>

class CMarketInfo;
class COrder;
class CStockKey;
class CVxtPicker;

namespace markets {

// The overseas symbol type of the symbol services.
constexpr int kOverseasSymbolType = 16;
// The symbol-table fields of a symbol's currency code and reference price.
constexpr int kFieldCurrencyCode = 81;
constexpr int kFieldReferencePrice = 179;

// Whether the market is the Hong Kong one ("HK", case ignored).
bool IsHongKongMarket(const CString& strMarketID);

// The code as it is looked up in the market: in Hong Kong the part before the
// first point padded with zeros to four characters ("5" -> "0005"); elsewhere
// (and an empty code) as typed.
CString OverseasLookupCode(const CString& strTyped, const CString& strMarketID);

// The full symbol id of a typed code (trimmed) in the market; empty when the
// code is empty or nothing of the overseas symbol type resolves.
CString OverseasFullID(const CString& strTyped, const CString& strMarketID);

// The refusal of an overseas order whose typed code names no symbol of the
// market (the symbol message, 49134), empty when it names one. Such a code has
// no lot the shares could be held to, nor a name or currency; the order bar,
// the compact window and the keyboard panel all ask it before the quantity, so
// a code one face refuses no other face sends under an id built from it.
CString OverseasSymbolRefusal(const CString& strTyped, const CString& strMarketID);

// The symbol id and name an order carries. A resolved code gives the full id
// and its trade name. Otherwise the name is the code as typed and the id, with
// bFallbackID set, is built from the typed code: a code with a point is the
// id; a code longer than five characters gets "." and the market's exchange;
// a shorter one is first padded with zeros to five characters ("5" ->
// "00005.HK"). Without bFallbackID the id is the code as typed.
void OverseasOrderSymbol(const CString& strTyped, const CMarketInfo* pMarket, int bFallbackID, CString& strID,
                         CString& strName);

// A field of a symbol from the symbol table, else from a static key; empty
// for an empty id or when neither has it.
CString SymbolFieldText(int nField, const CString& strID);

// The display text of a currency code in the active trade service's currency
// list (the ids compared with or without case); the code itself without one.
CString CurrencyDisplay(const CString& strCode, bool bIgnoreCase);
// The same display text, empty when the list has no such currency.
CString CurrencyRecordDisplay(const CString& strCode, bool bIgnoreCase);

// The symbol's currency as an order and a form show it: the key's own
// currency; without one the symbol table's currency code of the id, shown
// through the service's currency list.
CString OverseasCurrency(CStockKey* pKey, const CString& strFullID, bool bIgnoreCase);

// The lot of the symbol (the key's, or the id's without a key) and whether it
// is a minimum only (the product's second lot value). False when the stock
// manager knows none; the lot is then 1 and the flag 0.
bool OverseasLot(CStockKey* pKey, const CString& strFullID, long& nLot, int& nMinOnly);

// The decimals of an overseas price, one rule per market for every face (the
// confirmation, the change dialog, the order bar's price field and quote
// strip, the compact window and the keyboard panel): the market's price
// decimals (nMarketDP, negative when no market names them), else the
// symbol's, else 2; in the US market a symbol quoted at or below one dollar
// trades in four decimals and shows them.
int OverseasPriceDecimals(int nMarketDP, bool bUSMarket, CStockKey* pKey);
// The same for an order: its market's decimals (nDP, else those of the
// active service's market of its trade type), the US market by its trade
// type, its symbol as the data service keys it.
int OverseasOrderPriceDecimals(COrder& order);
// A price written with those decimals ("514.500"), or with as many more as
// the price carries (up to six), so that no price reads rounded.
CString OverseasPriceText(double dPrice, int nDecimals);

// The lot label of a form: the lot ("%d"); while the form takes a fixed amount
// instead the smallest amount, one unit of the amount's decimals ("0.0001").
CString LotLabelText(long nLot, bool bFixedAmount, int nOddDP);

// The next price of a spin step (nStep steps up or down; 0 snaps a typed
// price): 0 gives the fit price of the side. With a key the key's valid
// prices; without one the market's decimals; without either a thousandth.
double OverseasPriceStep(CStockKey* pKey, const CMarketInfo* pMarket, NX_BS eBS, double dValue, int nStep);

// The next quantity of a spin step, or the typed quantity taken up (nStep 0).
// 0 gives one lot. A fixed amount moves in units of its decimals and may stay
// below a lot. A lot that is a minimum only moves share by share; otherwise
// a step goes whole lots and a typed quantity goes to the nearer lot, half a
// lot rounding down. Whole shares are never below one lot.
double OverseasQuantityStep(long nLot, int nMinOnly, bool bFixedAmount, int nOddDP, double dValue, int nStep);

// The order type an overseas keyboard order carries under a broker type: 10
// for brokers 5 and 11, 12 for every other.
int OverseasOrderTypeOfBroker(int nBrokerType);

// The chosen market's fields of an order: its GTC allowance, price decimals,
// trade type, name and id; with bOrderDecimals also the order's and the
// display's decimals.
void ApplyMarketToOrder(COrder& order, const CMarketInfo& market, bool bOrderDecimals);

// The broker types under which a face applies the markets' size rules
// itself, 11 and 13: the same in every face, so that one order on one broker
// gets one answer.
bool BrokerChecksOverseasSize(int nBrokerType);

// The refusal of the market's size rule (CheckHKOrderVol): empty when the
// order passes or no market is chosen; else, by the market, the Hong Kong
// text (at most 600 lots), the US text (at most 5000 shares) or the text of
// a quantity that is not valid.
CString OverseasSizeRuleText(COrder* pOrder, const CMarketInfo* pMarket);

// The quantity of an overseas order, written where every check and converter
// reads it: dVol the shares (or the fixed amount), and for whole shares (any
// Kind but the fixed amount's) nVol as well; a fixed amount leaves nVol as it is. False,
// with nothing written, for a quantity that is not a number, is below zero or
// has more whole shares than an order carries.
bool SetOverseasQuantity(COrder& order, double dShares);

// The refusal of an overseas order's quantity by the order's own check
// (COrder::IsValidVolStockHK), which the confirmation asks too: fewer shares
// than the symbol's lot (49940), shares that are not whole lots (49941), a
// fixed amount with more decimals than the market's (the shared rule's
// "數量輸入錯誤", where the order's own text would say "數量不可為0").
// Empty when the quantity fits. pKey may be null.
CString OverseasQuantityRefusal(COrder& order, CStockKey* pKey);

// The user's default settlement currency: the overseas safety setting's
// currency when its first bit is set, else 0.
int DefaultSettleCurrency();

// The amount cell of a buying-power answer: the amount with the locale's
// separators and its own decimals, or "--" when there is none or the answer
// is no number.
CString BuyPowerText(const CString& strAnswer);

// The first market of a list whose trade type is the order's (0 read as 100).
// -1 when none is.
int MarketIndexOfTT(const CMarketInfo* const* ppMarkets, int nCount, int nTT);

// The price picker's rows for an overseas symbol: without a key only the
// reference price of the symbol table (FALSE when there is none); with one
// the five best bids and asks, the reference cells and the key's user price
// rows, highest price first.
BOOL FillOverseasPriceData(CVxtPicker* pPicker, CStockKey* pKey, const CString& strFullID);

}  // namespace markets
