// The library entry: attach and detach, the singletons and the resource helpers.
#include "frame/LibEntry.h"

#include "common/VxtSelectCtrl.h"
#include "frame/DealMgr.h"
#include "order/StockMgr2.h"
#include "vxcommon/vxCommon.h"
#include "vxutil/VxLogMgr.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/WinApp.h"
#include "win/Wnd.h"

#include <new>
#include <string>

namespace {

// Attach fills this and Detach hands the same object back to the framework, so it has to live as
// long as the module.
AFX_EXTENSION_MODULE s_extension;
HINSTANCE s_hModule = nullptr;
HINSTANCE s_hRcPatch = nullptr;
CDealMgr* s_pDealMgr = nullptr;
CStockMgr2* s_pStockMgr = nullptr;
CVxLogMgr* s_pLogMgr = nullptr;
std::string s_toolkitResourceFile;

// The toolkit's shared auxiliary data needs no set-up here.
void InitToolkitAuxData() {}

// The toolkit's resource manager only needs to know where its resource file is.
void SetToolkitResourceFile(const std::string& path) { s_toolkitResourceFile = path; }

// The current thread's main window, if it has one.
HWND ThreadMainWindow() {
    CWinThread* thread = AfxGetThread();
    CWnd* wnd = thread ? thread->m_pMainWnd : nullptr;
    return wnd ? wnd->GetSafeHwnd() : nullptr;
}

BOOL Attach(HINSTANCE hModule) {
    if (!AfxInitExtensionModule(s_extension, hModule)) return 0;
    new CDynLinkLibrary(s_extension, FALSE);  // the framework owns it
    // Saved before the managers are made, so that LoadResString reads the library's own table even
    // while their constructors run.
    s_hModule = hModule;

    // If memory runs out for one of these objects its pointer stays null and attach still
    // succeeds, so users of the accessors test for null, as DealLog does with LogMgr().
    s_pDealMgr = new (std::nothrow) CDealMgr;
    s_pStockMgr = new (std::nothrow) CStockMgr2;
    s_pLogMgr = new (std::nothrow) CVxLogMgr;

    CVxtSelectCtrl::RegisterWindowClass(hModule);  // "VxtSelectControl" for this module

    InitToolkitAuxData();

    char path[MAX_PATH] = {};
    GetModuleFileNameA(hModule, path, MAX_PATH);
    SetToolkitResourceFile(vx::path::Join(vx::path::Folder(path), "XTProResource.dll"));
    return 1;
}

// The log manager is deleted last, so the destructors of the other two can still reach it through
// LogMgr(). Each pointer is cleared right after its delete, and the later destructors then see
// null for what is already gone.
BOOL Detach() {
    delete s_pStockMgr;
    s_pStockMgr = nullptr;
    delete s_pDealMgr;
    s_pDealMgr = nullptr;
    delete s_pLogMgr;
    s_pLogMgr = nullptr;
    AfxTermExtensionModule(s_extension, FALSE);
    s_hModule = nullptr;
    s_hRcPatch = nullptr;
    return 1;
}

}  // namespace

extern "C" BOOL DllMain(HINSTANCE hModule, DWORD reason, LPVOID) {
    // A 0 from Attach makes the loading of the library fail; thread notifications fall through and
    // need no work.
    if (reason == DLL_PROCESS_ATTACH) return Attach(hModule);
    if (reason == DLL_PROCESS_DETACH) return Detach();
    return 1;
}

CDealMgr* DealMgr() { return s_pDealMgr; }
CStockMgr2* StockMgr() { return s_pStockMgr; }
CVxLogMgr* LogMgr() { return s_pLogMgr; }

HINSTANCE TradeGetRcPatchInstance() { return s_hRcPatch; }
// Only the handle is kept: Detach clears it without freeing the module, which stays the business
// of whoever set it.
void TradeSetRcPatchInstance(HINSTANCE hInstance) { s_hRcPatch = hInstance; }
HINSTANCE TradeGetModuleInstance() { return s_hModule; }
LPCSTR TradeGetToolkitResourceFile() { return s_toolkitResourceFile.c_str(); }

CString LoadResString(UINT id) {
    CString text;
    if (s_hModule) {
        char buf[1023];
        LoadStringA(s_hModule, id, buf, sizeof buf);
        text = buf;
    } else {
        text.LoadString(id);
    }
    return text;
}

int MsgBoxStr(LPCSTR text, CWnd* owner, UINT type) {
    // The main window stands in only for a null owner; a CWnd that has no window yet gives a box
    // without an owner.
    HWND hOwner = owner ? owner->GetSafeHwnd() : ThreadMainWindow();
    return vxShowMessageStr(hOwner, text, type);
}

int MsgBoxById(UINT formatId, UINT argId, CWnd* owner, UINT type) {
    return MsgBoxByIdText(formatId, LoadResString(argId), owner, type);
}

int MsgBoxByIdText(UINT formatId, LPCSTR text, CWnd* owner, UINT type) {
    CString msg;
    // The format text must take exactly one string argument (%s), because a character pointer is
    // what is passed; a null text is shown as empty.
    msg.Format(LoadResString(formatId), text ? text : "");
    return MsgBoxStr(msg, owner, type);
}
