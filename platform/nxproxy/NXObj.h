// The trading object library: service types and trade configuration documents
// of the trade services the proxy holds.
#pragma once

#include "nxproxy/NXProxy.h"

// Non-zero when the service is known; *bits receives its trade-support bits.
NXP_API BOOL NXGetTSServiceType(LPCSTR tsid, DWORD* bits);
// kind: 0 layout and menu, 2 trade book, 3 view set, 4 type bar. The document
// text (Big5), or an empty text when there is none.
NXP_API CString NXGetTradeConfig(int kind, LPCSTR name);
