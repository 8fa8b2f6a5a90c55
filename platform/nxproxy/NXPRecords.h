// Fixed-layout records exchanged with the trading-service proxy. Their byte
// layout is shared with the proxy's callers, so every record is packed and its
// size and offsets are checked at compile time. Fields that hold a window or a
// cookie are pointer-sized on 64-bit (32-bit Windows has 32-bit ones);
// nothing else moves.
#pragma once

#include "win/String.h"
#include "win/WinTypes.h"

#include <cstddef>

#pragma pack(push, 1)

// One trading account as the account service and the trade-service object give
// it (5040 bytes, filled whole). Texts are zero-terminated Big5.
struct AccInfo {
    int32_t nType;            // 0: VxsAccType (1 stocks, 2 futures/options, 3 overseas; -1 cleared)
    char szAccID[32];         // 4: account id
    char szAccKey[512];       // 36: the account's text that follows the id (request account key)
    char szDisplay[288];      // 548: what account lists show
    char szUserID[256];       // 836: the owner's user id
    char szName[256];         // 1092: "<account>-<owner name>"
    char szCAUserID[256];     // 1348: certificate user id
    char reserved1[264];      // 1604
    int32_t nCreditType;      // 1868: credit type
    char reserved2[1032];     // 1872
    char szAccText[256];      // 2904: account text of a request record
    char reserved3[4];        // 3160
    char szSSID[256];         // 3164: SSID
    char reserved4[1036];     // 3420
    int32_t nSellFirst;       // 4456: 1 = the account may sell first in a day trade
    char reserved4b[8];       // 4460
    char szSalesID[32];       // 4468: sales id (the request records call it SID)
    char reserved5[536];      // 4500
    int32_t nTradeAllowed;    // 5036: 0 = the account may not trade

    // Cleared form: all bytes 0, account type -1.
    void Clear();
    // The display text, as account lists show it.
    CString GetAccUI() const;
};
static_assert(sizeof(AccInfo) == 5040);
static_assert(offsetof(AccInfo, szAccID) == 4);
static_assert(offsetof(AccInfo, szAccKey) == 36);
static_assert(offsetof(AccInfo, szDisplay) == 548);
static_assert(offsetof(AccInfo, szUserID) == 836);
static_assert(offsetof(AccInfo, szName) == 1092);
static_assert(offsetof(AccInfo, szCAUserID) == 1348);
static_assert(offsetof(AccInfo, nCreditType) == 1868);
static_assert(offsetof(AccInfo, szAccText) == 2904);
static_assert(offsetof(AccInfo, szSSID) == 3164);
static_assert(offsetof(AccInfo, szSalesID) == 4468);
static_assert(offsetof(AccInfo, nSellFirst) == 4456);
static_assert(offsetof(AccInfo, nTradeAllowed) == 5036);

// One trade service as NXPGetTSInfo describes it (288 bytes, TSID first).
struct NXP_TSINFO {
    char szTSID[32];
    char szName[256];
};
static_assert(sizeof(NXP_TSINFO) == 288);

// The account record of a request (1864 bytes, zeroed before it is filled).
struct NXP_ACCOUNT_INFO {
    char szUserID[256];       // 0
    char szAccID[32];         // 256
    char szAccKey[512];       // 288
    char szPassword[256];     // 800
    char szAccText[256];      // 1056
    int32_t nAccType;         // 1312
    char szCode[4];           // 1316: order code ("5" from the send road)
    char szSSID[256];         // 1320
    char szCAUserID[256];     // 1576
    char szSID[32];           // 1832
};
static_assert(sizeof(NXP_ACCOUNT_INFO) == 1864);
static_assert(offsetof(NXP_ACCOUNT_INFO, szAccID) == 256);
static_assert(offsetof(NXP_ACCOUNT_INFO, szAccKey) == 288);
static_assert(offsetof(NXP_ACCOUNT_INFO, szPassword) == 800);
static_assert(offsetof(NXP_ACCOUNT_INFO, szAccText) == 1056);
static_assert(offsetof(NXP_ACCOUNT_INFO, nAccType) == 1312);
static_assert(offsetof(NXP_ACCOUNT_INFO, szCode) == 1316);
static_assert(offsetof(NXP_ACCOUNT_INFO, szSSID) == 1320);
static_assert(offsetof(NXP_ACCOUNT_INFO, szCAUserID) == 1576);
static_assert(offsetof(NXP_ACCOUNT_INFO, szSID) == 1832);

// The service's login record: user id and password (two texts of 256 bytes).
struct NXP_LOGIN_INFO {
    char szUserID[256];
    char szPassword[256];
};
static_assert(sizeof(NXP_LOGIN_INFO) == 512);

// The home-layout request of the configuration object: kind 1, then the text.
struct NXP_LAYOUT_INFO {
    int32_t nKind;
    char szText[2052];
};
static_assert(sizeof(NXP_LAYOUT_INFO) == 2056);

// Per-market settings records of the configuration object.
struct NXP_STOCK_SETTING {   // confirmation, credit type, -, show password
    int32_t nValue[4];
};
struct NXP_FUTURE_SETTING {  // confirmation, -, show password
    int32_t nValue[3];
};
struct NXP_OPTION_SETTING {  // confirmation, -, -, show password
    int32_t nValue[4];
};
struct NXP_HK_SETTING {      // confirmation, -, -, show password
    int32_t nValue[4];
};
static_assert(sizeof(NXP_STOCK_SETTING) == 16 && sizeof(NXP_FUTURE_SETTING) == 12);

#pragma pack(pop)

// Where the proxy reports a finished request or a delivered service object:
// it posts uMsg to hWnd with the cookie as lParam. On 64-bit hWnd and lCookie
// are pointer-sized (on 32-bit Windows all three fields are 32-bit); uMsg keeps
// 32 bits. Not packed: it is passed by pointer only, never stored in a record.
struct NXP_NOTIFYPARAM {
    HWND hWnd;         // pointer-sized on 64-bit
    UINT uMsg;
    LPARAM lCookie;    // pointer-sized on 64-bit
};

// The message every caller names in its notify record.
#define NXP_WM_NOTIFY (0x0400 + 313)
