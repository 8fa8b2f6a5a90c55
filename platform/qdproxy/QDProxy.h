// The quote and symbol data service, as the module calls it. Here it is a
// simulation over the instrument set in data/instruments/ (see QDSim.h for the
// test and host side): notices are posted to the window given to QDSInit as
// WM_USER+100 (wParam the code, lParam a handle that QDGetNotify redeems).
// Lists and texts handed out are allocated with new[]; the caller delete[]s them.
#pragma once

#include "win/WinTypes.h"

#include <cstddef>

#pragma pack(push, 1)
// A symbol record as the symbol queries and relations hand it out.
struct SymbolInfo {
    WORD wKind;             // 0
    char szSymbolID[20];    // 2: the symbol id (up to 19 characters)
    char szText2[20];       // 22: the trade id
    char szText3[49];       // 42: the display name / full id text
    WORD wSymbolType;       // 91
};
static_assert(sizeof(SymbolInfo) == 93);
static_assert(offsetof(SymbolInfo, szSymbolID) == 2 && offsetof(SymbolInfo, szText2) == 22);
static_assert(offsetof(SymbolInfo, szText3) == 42 && offsetof(SymbolInfo, wSymbolType) == 91);

// An extended-attribute record; the text is a compact XML element
// (<Ext Type=".." V1=".." .../>).
struct ExtAttrRecord {
    WORD wKind;        // 0
    char szText[128];  // 2
};
static_assert(sizeof(ExtAttrRecord) == 130 && offsetof(ExtAttrRecord, szText) == 2);

// An exchange record of QDGetExch.
struct QDS_EXCH {
    WORD wExch;        // 0: exchange number
    char szCode[20];   // 2: exchange code ("TW", "HK", ...)
    char szName[162];  // 22: display name
};
static_assert(sizeof(QDS_EXCH) == 184 && offsetof(QDS_EXCH, szCode) == 2);

// A data-service notice body (the fields each code carries are in QDSim.h).
struct QDS_NOTIFY {
    BYTE data[384];
};
static_assert(sizeof(QDS_NOTIFY) == 384);
#pragma pack(pop)

#define QDS_NOTIFY_MSG (0x0400 + 100)  // WM_USER+100

using QDSymbolHandle = void*;

BOOL QDSInit(HWND wnd, int reserved, const char* appId, const char* config, int flag);
void QDSFini();
BOOL QDGetNotify(LPARAM handle, void* body384, int* code, int expectedCode);
BOOL QDGetInfoData(int kind, char** text, int* size);
int QDGetServerDate();  // YYYYMMDD in Taipei time from the clock; 0 when the service has no date
int QDGetServerTime();  // HHMMSS in Taipei time
QDSymbolHandle QDGetSymbol(const char* id20);
void QDReleaseSymbol(QDSymbolHandle h);
BOOL QDGetSymbolRelation(QDSymbolHandle h, int relationType, SymbolInfo** list, int* count);
BOOL QDGetRelation(const char* id, int relationType, SymbolInfo** list, int* count);
BOOL QDGetExtendAttr(const char* id, int kind, ExtAttrRecord** data, int* count);
LONG QDAddQuote(const char* id, int a, int b);
void QDRemoveQuote(LONG handle, int a, int b);
BOOL QDGetTradeID(const char* id, char* out20);
BOOL QDGetZKID(int kind, const char* id, char* out20);
BOOL QDGetSymbolInfo(const char* id, SymbolInfo* out);
BOOL QDGetTradeSymbolInfo2(const char* symbol, SymbolInfo* out);
BOOL QDGetExch(QDS_EXCH** list, int* count, int kind);
// Market lists for the symbol pickers: market code is the exchange code
// ("TW", "TE", "TF", "HK", "US"); market type is a symbol type (0 any).
BOOL QDGetTradeSymbolInfo(const char* market, int marketType, SymbolInfo** list, int* count);
BOOL QDGetSymbolInfos(const char* ids, SymbolInfo** list, int* count);
BOOL QDGetTradeSymbolInfos(const char* market, int marketType, const char* ids, SymbolInfo** list, int* count, int);
BOOL QDFindTradeSymbol(const char* market, int marketType, const char* typed, SymbolInfo** list, int* count, int);
// The same by market number, as the symbol search pages name markets: 1 listed
// and OTC stocks ("TW"), 2 the emerging board ("TE"), 3 futures and options
// ("TF"), any other the exchange number of QDGetExch (7 "HK", 8 "US"). FALSE for
// a number that names no market.
BOOL QDGetTradeSymbolInfo(int market, int marketType, SymbolInfo** list, int* count);
BOOL QDGetTradeSymbolInfos(int market, int marketType, const char* ids, SymbolInfo** list, int* count, int);
BOOL QDFindTradeSymbol(int market, int marketType, const char* typed, SymbolInfo** list, int* count, int);
