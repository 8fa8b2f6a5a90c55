// The library's entry and the few process-wide objects every part reaches: the
// attach and detach sequence (DllMain), the three singletons with their
// accessors, the saved module and resource-patch handles, the string loader and
// the message-box helpers.
//
// The singletons exist from attach to detach (null before and after); the host
// loads the library with LoadLibraryA, which calls DllMain.
#pragma once

#include "win/String.h"
#include "win/WinApi.h"

class CDealMgr;
class CStockMgr2;
class CVxLogMgr;
class CWnd;

extern "C" BOOL DllMain(HINSTANCE hModule, DWORD reason, LPVOID reserved);

CDealMgr* DealMgr();
CStockMgr2* StockMgr();
CVxLogMgr* LogMgr();

HINSTANCE TradeGetRcPatchInstance();
void TradeSetRcPatchInstance(HINSTANCE hInstance);
// The library's own module handle, saved at attach (0 before and after).
HINSTANCE TradeGetModuleInstance();
// The toolkit resource file named at attach ("XTProResource.dll" beside the library).
LPCSTR TradeGetToolkitResourceFile();

// The text of a string id of the library's table: at most 1022 characters, empty
// for a missing id; before attach and after detach, the framework's resource chain.
CString LoadResString(UINT id);

// Message boxes through the common library. The owner is the given window, else
// the current thread's main window, else none.
int MsgBoxStr(LPCSTR text, CWnd* owner = nullptr, UINT type = MB_OK);
// The format text of formatId with the text of argId (or the given text) as its
// one argument.
int MsgBoxById(UINT formatId, UINT argId, CWnd* owner = nullptr, UINT type = MB_OK);
int MsgBoxByIdText(UINT formatId, LPCSTR text, CWnd* owner = nullptr, UINT type = MB_OK);
