// What every listed-stock order form writes into an order from what the user
// typed or chose: the account (only when its id and key fit the request
// record whole), the symbol of a typed code, and the volume of a typed
// quantity of lots; and, the other way round, the lots a form shows for an
// order's volume. The keyboard stock panels call these; the checks behind them
// are the order forms' own (OrderInputCheck).
#pragma once

#include "win/String.h"

class COrder;
struct AccInfo;

namespace markets {

// Whether the account's id and key fit the request record's fields whole. A
// longer text would be cut on its way to the broker and could then name
// another account, so such an account takes no order.
bool AccountFitsRequest(const AccInfo& acc);
// The account's SSID, id, display text and key into the order; false, and the
// order left as it was, when the account does not fit the request record.
bool FillOrderAccount(COrder& order, const AccInfo& acc);

// The listed stock of a typed code: the code padded to four characters
// ("50" -> "0050") and resolved on the TWSE and TPEx; the id and its trade
// name, or the padded code and the typed text when nothing is found (false).
bool ListedOrderSymbol(const CString& strTyped, CString& strID, CString& strName);

// What a typed quantity of lots gives for the order's volume.
enum StockVolume : int {
    STOCKVOL_OK = 0,
    STOCKVOL_NOT_WHOLE,  // a fraction, no number, more than any order carries, or a unit below one: "數量輸入錯誤"
    STOCKVOL_NONE,       // nothing, or zero: "請輸入商品數量"
    STOCKVOL_NEGATIVE,   // below zero: "委託數量不可為負數", as every form says it
};
// The shares of the typed lots with the order's unit; *pVol (may be null) gets
// them only when the answer is STOCKVOL_OK. Typed digits are range-checked
// before they become a number, and the product is checked before it becomes
// a volume.
StockVolume ReadStockVolume(const CString& strLots, int nUnit, int* pVol);
// The message of a refused quantity (empty for STOCKVOL_OK).
CString StockVolumeText(StockVolume eCheck);

// The whole lots of an order's volume, for a form to show; false when the
// order's unit is below one, which no form divides by.
bool OrderLots(const COrder& order, int* pLots);

}  // namespace markets
