// The account and login service, as the module calls it. Here it is a
// simulation: login state, client ids, connection-state notices posted to the
// window given to VXSPInit as WM_USER+110 (lParam a handle that VXSGetNotify
// redeems), trading dates from the markets' sessions and the clock
// (VXSSessions.h) and account holdings from
// data/instruments/holdings.txt. Texts handed out are new[]ed; callers delete[].
#pragma once

#include "win/WinTypes.h"

#include <cstddef>
#include <string>

#pragma pack(push, 1)
struct VXS_NOTIFY {
    BYTE head[72];
    int32_t nItem;   // 72: item number (18: connection state)
    char szText[436];  // 76: item text ("%d %s" for item 18)
};
static_assert(sizeof(VXS_NOTIFY) == 512 && offsetof(VXS_NOTIFY, nItem) == 72 && offsetof(VXS_NOTIFY, szText) == 76);

// The trading-date record of VXSGetTDate.
struct VXS_TDATE {
    int64_t llTDate;      // 0: trading date, a time value (its local midnight)
    int32_t nSession;     // 8: session kind (VXSSessions.h: 1 reserved for a later session, 2 the night session, 0 open)
    int32_t nReserved1;   // 12
    int64_t llLastTDate;  // 16: last trading date YYYYMMDD
    int32_t nSessionValue;  // 24: the session the order goes to (0 regular, 1 the night session)
    int32_t nReserved2;   // 28
};
static_assert(sizeof(VXS_TDATE) == 32 && offsetof(VXS_TDATE, llLastTDate) == 16 && offsetof(VXS_TDATE, nSessionValue) == 24);
#pragma pack(pop)

#define VXS_NOTIFY_MSG (0x0400 + 110)  // WM_USER+110

using VxsAccType = int32_t;  // 1 stocks, 2 futures and options, 3 overseas

BOOL VXSPInit(HWND wnd, int reserved, const char* config);
void VXSPFini();
LONG VXSGetNewID(const char* appId);
BOOL VXSRegister(const char* appId, LONG clientId);
BOOL VXSGetNotify(LPARAM handle, void* body512, int* code);
BOOL VXSIsLogin();
BOOL VXSGetTDate(const char* tsid, int dateKind, VXS_TDATE* out, const char* productKey);
BOOL VXSGetTSAccountHolding(const char* tsid, const char* accountId, VxsAccType type, char** text);

// ---- the simulation's own side -------------------------------------------------------
namespace vx::vxs {
void SetLogin(bool loggedIn);
// Raises an account notice; item 18 with "state word" reports the connection state.
bool RaiseNotice(int code, int item, const char* text);
void SetHolding(const std::string& tsid, const std::string& account, VxsAccType type, const std::string& symbols);
bool LoadHoldings(const std::string& file);
bool IsStarted();
bool IsRegistered(const char* appId, LONG clientId);
void FailNextFetch(int wrongCode);
}  // namespace vx::vxs
