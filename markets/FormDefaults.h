// What every order form of a market does after an order was handed on or the
// form was reset, and which accounts a market's form follows: the user's
// clear-after-send word of the market, whether it clears the side and the
// quantity, the market's default side and quantity, and the account types a
// broadcast account must have to reach a market's form. The order bar's
// contexts and the compact windows call these; each form keeps only how it
// shows the result.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/String.h"
#include "win/WinTypes.h"

class CTradePriceSetting;

namespace markets {

// The clear-after-send word of a deal: stocks and the emerging board the stock
// word, futures and spreads the futures word, options and option strategies
// the options word, overseas stocks the overseas word; 0 for any other deal
// or without settings.
int ClearTypeOfDeal(const CTradePriceSetting* settings, NX_DEAL eDeal);

// Whether the word clears the side (0x1 everything, 0x2 side) or the quantity
// (0x1, 0x100 quantity) after an order; 0x800 follows the trade service, whose
// TradeBarClearType then must have 0x4.
bool ClearsSide(int nClearType, int nTradeBarClearType);
bool ClearsVolume(int nClearType, int nTradeBarClearType);

// The deal's default side and number of lots from the user's trade settings
// ('N' and 0 without settings for the deal).
NX_BS DefaultSideOfDeal(NX_DEAL eDeal);
int DefaultPiecesOfDeal(NX_DEAL eDeal);

// Whether a form writes its default quantity: a reset that is due writes it
// when forced, when neither flag is set or when the quantity is empty; a
// reset that is not due writes it only when forced.
bool WritesDefaultVolume(bool bDue, bool bForce, bool bOnlyIfEmpty, bool bTextEmpty);

// Whether an account of that type (VxsAccType) chosen in another window
// reaches a form of the deal: stock accounts (1) the stock and emerging-board
// forms, futures-and-options accounts (2) the futures, spread, option and
// strategy forms; the overseas form and any other deal take every type.
bool AccountFitsDeal(int nAccType, NX_DEAL eDeal);

// The background of an order form by side: buy, sell, none.
COLORREF FormColorOfSide(NX_BS eBS);

// The text of the board a listed stock trades on, for the forms' badge:
// "創新板" or "戰略板"; empty for any other stock or an empty symbol.
CString BoardBadgeText(const CString& strSymbol);

}  // namespace markets
