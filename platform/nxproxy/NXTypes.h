// The order enums that the trading libraries share (the NX_ family): deal type,
// side, trade type, order, price and condition kinds, open/close, payment and
// emerging-board kinds, plus the action codes of a request and the result codes
// of an order check. Every one is stored as a signed 32-bit integer, so values
// outside the named ones (a code the service sends that we do not know) survive.
// Enums only: the proxy's own record codes (NXP_) are in NXPTypes.h.
#pragma once

#include <cstdint>

// Market (deal type) of an order.
enum NX_DEAL : int32_t {
    NX_DEAL_STOCK = 0,      // listed and OTC stocks
    NX_DEAL_FUTURE = 1,
    NX_DEAL_OPTION = 2,
    NX_DEAL_OPTION_M = 3,   // two-leg option strategies
    NX_DEAL_HK = 4,         // overseas stocks
    NX_DEAL_EMERGE = 5,     // emerging board
    NX_DEAL_FUTURE_M = 6,   // futures spreads
    NX_DEAL_NONE = 99,
};

// Side, as a character code.
enum NX_BS : int32_t {
    NX_BS_BUY = 'B',
    NX_BS_SELL = 'S',
    NX_BS_OVERBUY = 'C',
    NX_BS_OVERSELL = 'P',
    NX_BS_NONE = 'N',
};

// Trade type. Overseas trade types are 100 and above.
enum NX_TT : int32_t {
    NX_TT_STOCK = 0,          // board lot
    NX_TT_ODD = 1,            // after-hours odd lot
    NX_TT_FIXED = 2,          // fixed-price session
    NX_TT_STOCK3 = 3,         // board lot
    NX_TT_STOCK_ALL = 4,      // all securities
    NX_TT_FUTURE = 5,
    NX_TT_OPTION = 6,
    NX_TT_FUTOPT_ALL = 7,
    NX_TT_OPTION_M = 8,       // option combination
    NX_TT_EMERGE = 9,
    NX_TT_FUTURE_M = 10,      // futures spread
    NX_TT_ODD_INTRADAY = 11,
    NX_TT_HK = 100,
    NX_TT_OVERSEA = 199,      // the proxy's generic overseas value
    NX_TT_NONE = 999,
};

// Order type (cash, margin, short sale and the further kinds the proxy passes on).
enum NX_OT : int32_t {
    NX_OT_CASH = 0,
    NX_OT_1 = 1,
    NX_OT_2 = 2,
    NX_OT_3 = 3,
    NX_OT_4 = 4,
    NX_OT_MARGIN = 5,
    NX_OT_SHORT = 6,
    NX_OT_SELLFIRST = 16,     // sell-first day-trade order
};

// Price type.
enum NX_PT : int32_t {
    NX_PT_LIMIT = 0,          // the entered price
    NX_PT_UP = 1,             // limit up
    NX_PT_DOWN = 2,           // limit down
    NX_PT_FLAT = 3,
    NX_PT_MARKET = 4,
    NX_PT_5 = 5,
    NX_PT_RANGE_MARKET = 24,
};

// Time condition, as a character code.
enum NX_COND : int32_t {
    NX_COND_ROD = 'R',
    NX_COND_FOK = 'F',
    NX_COND_IOC = 'I',
    NX_COND_NONE = ' ',
};

// Open or close of a futures or options position.
enum NX_OFFSET : int32_t {
    NX_OFFSET_OPEN = 0,
    NX_OFFSET_CLOSE = 1,
    NX_OFFSET_AUTO = 2,
    NX_OFFSET_DAYTRADE = 3,
    NX_OFFSET_NONE = 4,
};

enum NX_PAYTYPE : int32_t {
    NX_PAYTYPE_0 = 0,
    NX_PAYTYPE_1 = 1,
};

// Emerging-board trade type; 1 also makes the quantity count in shares.
enum NX_ETT : int32_t {
    NX_ETT_NONE = -1,
    NX_ETT_0 = 0,
    NX_ETT_1 = 1,
};

// Order kind; 1 marks a fractional quantity (dVol).
enum NX_KIND : int32_t {
    NX_KIND_NONE = -1,
    NX_KIND_0 = 0,
    NX_KIND_ODD = 1,
};

// The action an order is sent, changed or checked for.
enum AUTH_OPTION : int32_t {
    AUTH_NEW = 0,
    AUTH_CANCEL = 1,
    AUTH_CHANGE_VOL = 2,
    AUTH_PURCHASE = 3,
    AUTH_CANCEL_PURCHASE = 4,
    AUTH_CANCEL_PREORDER = 5,
    AUTH_CANCEL_RESERVED = 6,
    AUTH_DELETE = 7,
    AUTH_MODIFY = 8,
    AUTH_QUERY = 9,
    AUTH_MULTI_NEW = 10,
    AUTH_MULTI_CANCEL = 11,
    AUTH_QUERY_WISDOM = 12,
    AUTH_CHANGE_PRICE = 13,
    AUTH_REPLACE_PRICE = 14,  // a price change done as cancel and replace
    AUTH_COMBINE = 15,
    AUTH_COMBINE_KIND = 16,
    AUTH_CLOSE_POSITION = 17,
    AUTH_NONE = 18,
};

// Result of an order check: 1 valid, a negative code for each refusal.
enum ORDER_CHECK_ERROR : int32_t {
    ORDER_VALID = 1,
    ORDER_ERR_DEALTYPE = -1,
    ORDER_ERR_SYMBOL = -2,
    ORDER_ERR_VOL_ZERO = -3,
    ORDER_ERR_PRICE_STEP = -4,
    ORDER_ERR_PRICE_ZERO = -5,
    ORDER_ERR_BS = -6,
    ORDER_ERR_ORDER = -7,
    ORDER_ERR_VOL_MIN = -8,
    ORDER_ERR_VOL_MULTIPLE = -9,
    ORDER_ERR_PRICE_LIMIT = -10,
    ORDER_ERR_VOL_MAX = -11,
    ORDER_ERR_VOL_INPUT = -12,
    ORDER_ERR_REPLACE = -14,  // the proxy's "replaced" status, carried through
};
