// The trading-service proxy's record codes (the NXP_ family) that the order
// conversions map to and from the shared NX_ enums (NXTypes.h). Enums only:
// each is stored as a signed 32-bit integer in the proxy's fixed-layout records,
// so a value the tables do not name still passes through unchanged.
#pragma once

#include <cstdint>

enum NXP_BSType : int32_t { NXP_BS_BUY = 1, NXP_BS_SELL = 2 };           // 3..6: further buy/sell kinds
enum NXP_FCondType : int32_t { NXP_FCOND_ROD = 0, NXP_FCOND_FOK = 1, NXP_FCOND_IOC = 2, NXP_FCOND_NONE = 99 };
enum NXP_EMGType : int32_t { NXP_EMG_0 = 1, NXP_EMG_1 = 2, NXP_EMG_NONE = 3 };
enum NXP_FOffsetType : int32_t { NXP_FOFFSET_OPEN = 0, NXP_FOFFSET_CLOSE = 1, NXP_FOFFSET_AUTO = 2, NXP_FOFFSET_DAYTRADE = 4, NXP_FOFFSET_NONE = 99 };
enum NXP_KIND : int32_t { NXP_KIND_NONE = -1, NXP_KIND_0 = 0, NXP_KIND_1 = 1 };
enum NXP_OTType : int32_t { NXP_OT_CASH = 0, NXP_OT_MARGIN = 1, NXP_OT_SHORT = 2, NXP_OT_OTHER = 17 };
enum NXP_IOTType : int32_t { NXP_IOT_CASH = 0, NXP_IOT_MARGIN = 1, NXP_IOT_SHORT = 2, NXP_IOT_OTHER = 3 };
enum NXP_PTType : int32_t { NXP_PT_LIMIT = 0, NXP_PT_RANGE_MARKET = 24 };  // 1..5 as NX_PT
enum NXP_PAYType : int32_t { NXP_PAY_0 = 0, NXP_PAY_1 = 1 };
// Trade types: the proxy numbers 7 and 8 the other way round from NX_TT.
enum NXP_TTType : int32_t { NXP_TT_OPTION_M = 7, NXP_TT_FUTOPT_ALL = 8, NXP_TT_NONE = 99, NXP_TT_OVERSEA = 199 };
enum NXP_OrderStatus : int32_t { NXP_STATUS_FAIL = 0, NXP_STATUS_OK = 1, NXP_STATUS_REPLACE = 2 };
