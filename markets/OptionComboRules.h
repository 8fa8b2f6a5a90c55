// What every order form of two-leg option combinations shares: the net price
// of the legs' quotes, the zero-price rule of the order's check, the legs'
// sides of a two-leg order and the product name of the legs' month. The order
// bar's option-combination context and the compact strategy window call these.
#pragma once

#include "markets/OrderInputCheck.h"
#include "nxproxy/NXTypes.h"
#include "win/String.h"

class COrder;
class CStockKey;
class CSymbolInfoFutOpt;

namespace markets {

// The net price of the two legs at the best ask of a bought and the best bid
// of a sold leg, the decimals aligned: the sum for legs on one side, leg 2
// less leg 1 otherwise. 0 (dNet 0.0) when there is no net price: a key is
// missing, or a leg's quote has no value.
int CalcNetPrice(CStockKey* pKey1, CStockKey* pKey2, int nSide1, int nSide2, double& dNet);

// A limit order of legs on one side (both bought or both sold) costs or pays
// something: it needs a price other than zero. Legs on two sides may net to
// zero or less.
bool ComboPriceMissing(int nSide1, int nSide2, NX_PT ePT, double dPrice, bool bTextEmpty);

// A limit price of two legs: a finite number, which the difference of legs on
// two sides may be at zero or below; the price of legs on one side is a sum
// of premiums and is refused below zero as any premium is (INPUT_NEGATIVE).
InputCheck CheckComboPrice(int nSide1, int nSide2, double dPrice);

// The legs' sides of a two-leg order: its holding slots 0 and 5, else (an
// order of the order model: a saved form, a result row) its combination record.
void OrderLegSides(const COrder& order, int& nSide1, int& nSide2);

// Which legs a quote notice of the data service is for (bit 0 leg 1, bit 1
// leg 2): a leg whose id (form 1, up to its first ".") is the notice's. Only
// price notices (codes 3 to 6) belong to a symbol; any other code, a missing
// key or an empty notice is for no leg.
int NoticeLegs(CStockKey* pKey1, CStockKey* pKey2, int nCode, const char* pszNotice);

// The product name of the month a leg belongs to; empty when the options tree
// does not hold the leg.
CString ComboMonthName(const CSymbolInfoFutOpt* pLeg);

// What OrderLegRecords found of an order's legs.
enum OrderLegs : int {
    LEGS_NOT_LISTED = 0,  // the tree lists either leg no longer
    LEGS_OK = 1,
    LEGS_NO_SIDE = -1,    // a leg is neither bought nor sold
};
// The two legs of an order as the options tree holds them, with their sides
// (OrderLegSides). A leg whose side is neither 'B' nor 'S' is no leg a form
// can show: an order without its legs' sides would otherwise be taken as
// two sold legs.
OrderLegs OrderLegRecords(const COrder& order, CSymbolInfoFutOpt*& pLeg1, CSymbolInfoFutOpt*& pLeg2, int& nSide1,
                          int& nSide2);
// The message of legs a form does not take: "無效的商品" for legs the tree does
// not list, "請選擇買賣類別" for a leg without its side; empty for LEGS_OK.
CString OrderLegsText(OrderLegs eLegs);

}  // namespace markets
