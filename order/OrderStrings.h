// String ids of the order texts (sides, trade and order types, units, check
// messages) and their loader. Texts come from the library's string table
// (resources/strings/order.txt holds them); an id the table does not carry is
// answered from the same texts kept in OrderStrings.cpp.
#pragma once

#include "win/String.h"

namespace ids {
enum : UINT {
    TT_STOCK = 48900, TT_FIXED = 48902, TT_STOCK3 = 48903, TT_STOCK_ALL = 48904, TT_FUTURE = 48905,
    TT_OPTION = 48906, TT_FUTOPT_ALL = 48907, TT_OPTION_M = 48908, TT_EMERGE = 48909,
    TT_FUTURE_M = 48910, TT_ODD_INTRADAY = 48911, TT_ODD = 48912,
    OT_0 = 48920, OT_MARGIN = 48925, OT_SHORT = 48926, OT_16 = 48935,
    BS_BUY = 48950, BS_SELL = 48951, BS_OVERBUY = 48952, BS_OVERSELL = 48953,
    UNIT_LOT = 49011, UNIT_SHARE = 49012, BROKER_ALL = 49025,
    COUNT_LOT = 49165, COUNT_SHARE = 49166, COUNT_CONTRACT = 49193,
    UNIT_CONTRACT = 49401, UNIT_ETF = 49402,
    CHK_DEALTYPE = 49345, CHK_SYMBOL = 49346, CHK_VOL_ZERO = 49347, CHK_PRICE_STEP = 49348,
    CHK_ORDER = 49349, CHK_SYMBOL_HALF = 49350, CHK_PRICE_ZERO = 49375, CHK_BS = 49376,
    CHK_VOL_INPUT = 49440, CHK_VOL_MIN = 49940, CHK_VOL_MULTIPLE = 49941, CHK_PRICE_LIMIT = 49942,
    CHK_VOL_MAX_499 = 49943, CHK_VOL_MAX_LOTS = 49944, CHK_VOL_MAX_SHARES = 49945,
    CHK_VOL_MAX_CONTRACTS = 49948,
};
}  // namespace ids

CString OrderResString(UINT id);
