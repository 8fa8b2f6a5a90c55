// The price that follows the quotes. With the user's setting "ShowBarRTPrice"
// on, a form keeps its price at the default price of its price kind as its
// symbol's quotes move (box 739 "現價跳動" and its kin: checked from the
// setting at each new product, and in most forms never shown). Every face
// keeps two rules: only a quote notice of the form's own symbol moves the
// price, and a price the trader enters (typed, picked from the list, stepped
// with the spin) ends the following, whether the box shows or not, until the
// next product takes the setting again. So the price that is sent is the one
// the trader entered.
#pragma once

#include "win/Controls.h"
#include "win/String.h"

namespace markets {

// A relayed data notice (WM_USER+100: the code and a body that begins with
// the symbol id and its null) that is a quote of strID: codes 3 to 6 and the
// whole id, never a longer one that begins with it. An empty id has no quotes.
bool IsQuoteNoticeOf(WPARAM wParam, LPARAM lParam, const CString& strID);

// A select-control notice (WM_USER+308) as the following sees it: a value the
// price field hPrice reports (code 1) unchecks follow; the price field's focus
// (code 256) unchecks it where the box shows, as the trader then sees. True
// for a value reported by the price field.
bool PriceEntered(WPARAM wParam, LPARAM lParam, HWND hPrice, CButton& follow);

}  // namespace markets
