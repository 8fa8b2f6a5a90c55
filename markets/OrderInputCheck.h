// What every order form checks of a typed price and quantity before an order
// is made of them. The text must be a plain decimal number: digits with at most
// one decimal point and a leading sign, blanks around it; no exponent ("1e2"),
// no hexadecimal ("0x10"), no thousands separator ("1,000"), nothing after the
// number ("12abc"). A price must be finite and not below zero, except in the
// markets whose prices are differences (futures spreads, option combinations);
// a quantity must be a whole number, or a decimal where the form takes the
// amount of a fixed-amount order (with no more decimals than the market
// takes), and not below zero.
//
// The order bar's contexts, the change dialogs, the compact windows and the
// keyboard panels all call these and show the refusal's text in their own way;
// a refused value never becomes a question to the user, and never an order.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/String.h"

class COrder;
struct NXP_IORDER_INFO;
struct NXP_TFX_IORDER_INFO;

namespace markets {

enum InputCheck : int {
    INPUT_OK = 0,
    INPUT_EMPTY,       // nothing typed
    INPUT_NOT_NUMBER,  // not a plain decimal number
    INPUT_NEGATIVE,    // below zero where the value cannot be
    INPUT_NOT_WHOLE,   // a fraction where a whole number is asked for
    INPUT_TOO_LARGE,   // more digits than any order carries
    INPUT_TOO_FINE,    // more decimals than the market's amounts carry
};

// Markets whose prices may be below zero: futures spreads and option combinations.
int NegativePriceAllowed(NX_DEAL eDeal);

// A typed price of the market; *pValue (may be null) gets it when sound.
InputCheck ReadPrice(const CString& strText, NX_DEAL eDeal, double* pValue);
// A price already held as a number (from a picker, a spin or an order).
InputCheck CheckPrice(double dPrice, NX_DEAL eDeal);
// A typed quantity; bDecimal takes the decimal of a fixed-amount order.
// *pValue (may be null) gets it when sound.
InputCheck ReadQuantity(const CString& strText, int bDecimal, double* pValue);
// A typed quantity of a market whose amounts carry nDecimals decimals (0:
// whole units, INPUT_NOT_WHOLE for a fraction): a decimal beyond them that is
// not 0 is refused (INPUT_TOO_FINE), never rounded away or sent as typed.
InputCheck ReadAmount(const CString& strText, int nDecimals, double* pValue);

// The message of a refusal from the string table (empty for INPUT_OK).
CString PriceCheckText(InputCheck eCheck);
CString QuantityCheckText(InputCheck eCheck);

// What no order may carry to the broker, whatever form, host or list made it:
// the send road checks it at its own door, for every action. No price or
// quantity of a request is NaN or infinite; the price an action sends (a new
// order's, a change's new price) is below zero only in the markets whose
// prices are differences; the quantity it sends is not below zero, and whole
// where the market takes whole units (shares of an overseas order that is not
// of fractional shares; the board lots of a listed stock, which the request
// records themselves refuse in part, see CheckWholeLots).
struct ValueCheck {
    InputCheck check = INPUT_OK;
    bool price = false;  // the price is what is wrong, else the quantity

    bool ok() const { return check == INPUT_OK; }
    // The refusal's message, as the forms give it (empty when sound).
    CString Text() const { return price ? PriceCheckText(check) : QuantityCheckText(check); }
};
ValueCheck CheckOrderValues(const COrder& o, AUTH_OPTION eAction);
// Whether a listed stock's board-lot order (or its reduction) sends whole
// lots. The request records refuse a part of a lot, as they hold the lot
// already; this says why, when a request could not be built.
ValueCheck CheckWholeLots(const COrder& o, AUTH_OPTION eAction);
// A conditional order's request: its order price and touch prices, its
// quantity, touch volume and slices.
ValueCheck CheckConditionalValues(NX_DEAL eDeal, const NXP_IORDER_INFO& rec);
ValueCheck CheckConditionalValues(NX_DEAL eDeal, const NXP_TFX_IORDER_INFO& rec);

}  // namespace markets
