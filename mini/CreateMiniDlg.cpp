/*
 * Turns a trade type and edition into a live compact order window. CreateMiniDlg switches to the
 * library's resources, looks up class name and template in kMiniDlgs, resolves the name to a
 * run-time class and has CreateFromClass build the object and its window. A failure at one of
 * these steps ends in a null pointer. The table is indexed directly by TRADE_TYPE, so the order of
 * its rows must follow that enumeration.
 */
#include "mini/CreateMiniDlg.h"

#include "frame/LibEntry.h"
#include "win/WinApp.h"

namespace {

struct MiniDlgEntry {
    LPCSTR className;
    UINT nTemplate;
};

// By TRADE_TYPE.
constexpr MiniDlgEntry kMiniDlgs[] = {
    {"CMiniHVRTradeStockBoard", 50637}, {"CMiniHVRTradeFuture", 50631}, {"CMiniHVRTradeFutureM", 50632},
    {"CMiniHVRTradeOption", 50633},     {"CMiniHVRTradeOptionM", 50634}, {"CMiniHVRTradeEmerge", 50635},
    {"CMiniHVRTradeStockHK", 50636},    {"CMiniHVRTradeStockOdd", 50638},
};

// The library's resources are current while it lives; the caller's come back
// whichever way the scope is left.
class CLibraryResources {
public:
    CLibraryResources() : m_previous(AfxGetResourceHandle())
    {
        // Without a module handle the current resources stay, and the destructor merely sets the
        // same handle again.
        if (HINSTANCE lib = TradeGetModuleInstance()) AfxSetResourceHandle(lib);
    }
    ~CLibraryResources() { AfxSetResourceHandle(m_previous); }
    CLibraryResources(const CLibraryResources&) = delete;
    CLibraryResources& operator=(const CLibraryResources&) = delete;

private:
    HINSTANCE m_previous;
};

}  // namespace

LPCSTR CCreateMiniDialog::GetDlgClassName(TRADE_TYPE eType, int nEdition, UINT& nTemplate)
{
    // Cleared before the checks, so a refused type or edition cannot leave an old template number
    // with the caller.
    nTemplate = 0;
    if (nEdition != 0 && nEdition != 1) return nullptr;
    // The table has eight rows: type 7 gives template 50638, while 8 and -1 are refused before
    // they index it.
    if (eType < 0 || eType >= static_cast<TRADE_TYPE>(std::size(kMiniDlgs))) return nullptr;
    nTemplate = kMiniDlgs[eType].nTemplate;
    return kMiniDlgs[eType].className;
}

CRuntimeClass* CCreateMiniDialog::GetDlgRTC(TRADE_TYPE eType, int nEdition, UINT& nTemplate)
{
    LPCSTR name = GetDlgClassName(eType, nEdition, nTemplate);
    return name ? CRuntimeClass::FromName(name) : nullptr;
}

CMiniTradeBase* CCreateMiniDialog::CreateFromClass(CRuntimeClass* pClass, UINT nTemplate, CWnd* pParent)
{
    // The class is tested before an object exists, so a refusal here has nothing to clean up.
    if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CMiniTradeBase))) return nullptr;
    CObject* object = pClass->CreateObject();
    // A null from CreateObject stays null through the cast and takes the same exit, where deleting
    // null does nothing.
    auto* wnd = dynamic_cast<CMiniTradeBase*>(object);
    if (!wnd) {
        delete object;
        return nullptr;
    }
    if (!wnd->Create(nTemplate, pParent)) {
        // A window that could not be made is no window: nothing is handed out.
        if (wnd->GetSafeHwnd()) wnd->DestroyWindow();
        // Deleted only after DestroyWindow, so the closing messages still reach a whole object.
        delete wnd;
        return nullptr;
    }
    return wnd;
}

CMiniTradeBase* CCreateMiniDialog::CreateMiniDlg(CWnd* pParent, TRADE_TYPE eType, int nEdition)
{
    // Must be constructed before the window is created, as the dialog template is looked up
    // through the current resource handle.
    CLibraryResources resources;
    UINT nTemplate = 0;
    CRuntimeClass* cls = GetDlgRTC(eType, nEdition, nTemplate);
    return cls ? CreateFromClass(cls, nTemplate, pParent) : nullptr;
}
