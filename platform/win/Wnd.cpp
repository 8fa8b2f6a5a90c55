/*
 * Wraps window handles in C++ objects and routes the messages of those windows to them. A window's
 * bound object sits in the window manager's object slot, while handles without one get temporary
 * wrappers owned by a shared state block. Messages enter at AfxWndProc, which finds the object and
 * calls WindowProc; OnWndMsg tries the message map, and what nobody handles goes to the procedure
 * the window had before subclassing. Commands, notifications and owner-draw messages are offered
 * to the child control's own object before the parent's default handling. The framework hooks must
 * be installed before CreateEx, since binding happens inside the creation hook.
 */
#include "win/Wnd.h"

#include "win/DC.h"
#include "win/DataExchange.h"
#include "win/WindowManager.h"
#include "win/WinApp.h"
#include "win/WndInternal.h"

#include <algorithm>
#include <map>
#include <memory>
#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

// The common library's message box (vxcommon/vxCommon.h); weak so that this
// library links without it (tests of the framework alone get IDOK).
int vxShowMessageStr(HWND owner, LPCSTR text, UINT type, LPCSTR caption) __attribute__((weak));

// The runtime class of CScrollBar is what lets AfxScrollBarFromHandle tell a real scroll bar
// object from some other CWnd bound to the same handle.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

const CWnd CWnd::wndTop(HWND_TOP);
// These markers hold special handle values, not windows. They exist to be passed to SetWindowPos,
// which only reads their m_hWnd; calling window methods on them makes no sense.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// ---- drawing-layer wrappers ------------------------------------------------------

CDC* AfxDCFromHandle(HDC hdc) { return hdc ? CDC::FromHandle(hdc) : nullptr; }
CFont* AfxFontFromHandle(HFONT f) { return f ? CFont::FromHandle(f) : nullptr; }
// A null font gives a null handle, so SetFont(nullptr) sends WM_SETFONT with 0, which asks the
// control for its default font.
HFONT AfxFontHandle(CFont* f) { return f ? static_cast<HFONT>(f->m_hObject) : nullptr; }

// ---- handle maps and the creation hook -----------------------------------------
//
// The bound object of a window is kept in the window manager's per-window object
// slot; temporary wrappers of foreign windows in a map of our own.

namespace {

struct WndState {
    // Owns the wrappers FromHandle hands out. They are not marked kBound, so erasing one deletes
    // the object and leaves its window alone.
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
    std::unordered_map<HWND, std::unique_ptr<CScrollBar>> scrollBars;  // AfxScrollBarFromHandle's
    CWnd* pWndInit = nullptr;  // the CWnd whose window is being created
    MSG current{};             // the message being processed (Default())
    // Keyed by class name in lower case, because window class names compare without regard to
    // case. RegisterTempWrapper and FromHandle must fold names the same way.
    std::map<std::string, CWnd* (*)()> tempFactories;
    // The hooks that were in place before ours. OnCreateWindow and OnPreTranslate pass on to them,
    // so installing the framework does not cut off an earlier user.
    vx::CreateWindowHook previousCreateHook = nullptr;
    vx::PreTranslateHook previousPreTranslate = nullptr;
};

// Never destroyed: temporary wrappers must not outlive the window manager at exit.
WndState& S() {
    static WndState* s = new WndState;
    return *s;
}

// The slot is a void pointer, so it has to be filled from a CWnd*, as Bind and Attach do. Storing
// a pointer to a derived class directly could give a wrong address here if CWnd were not its first
// base.
inline CWnd* LookupPermanent(HWND h) { return static_cast<CWnd*>(vx::GetWindowObject(h)); }
inline void Unmap(HWND h) { vx::SetWindowObject(h, nullptr); }

WNDPROC GetProc(HWND h) { return reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(h, GWLP_WNDPROC)); }
void SetProc(HWND h, WNDPROC p) { ::SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(p)); }

}  // namespace

// Makes and breaks the link between an object and its window. Three things have to agree: m_hWnd
// in the object, the kBound flag, and the object pointer in the window's slot.
struct CWndBinder {
    // Binds and subclasses: the window's class procedure becomes the super procedure.
    static void Bind(CWnd* w, HWND h) {
        w->m_hWnd = h;
        w->m_nFlags |= kBound;
        // The slot is filled before the procedure is swapped, because AfxWndProc finds the object
        // through it; a message arriving in between would otherwise miss the object.
        vx::SetWindowObject(h, w);
        WNDPROC cur = GetProc(h);
        // AfxWndProc must not be stored as its own super procedure: DefWindowProc would call it,
        // it would call WindowProc, and that would come back to DefWindowProc without end.
        if (cur != &AfxWndProc) {
            w->m_pfnSuper = cur;
            SetProc(h, &AfxWndProc);
        }
    }
    // The window keeps AfxWndProc as its procedure. With the slot empty, any message still to come
    // falls through to the system default there.
    static void Unbind(CWnd* w, HWND h) {
        Unmap(h);
        w->m_hWnd = nullptr;
        w->m_nFlags &= ~kBound;
    }
    // Set only while the object is bound to a window through Bind or Attach. The destructor checks
    // it before it touches the window manager.
    static constexpr UINT kBound = 0x1;
};

// Runs for every window created in the process, but binds only when CreateEx has left an object
// waiting in pWndInit. Binding here, before the first message, lets the object see WM_NCCREATE and
// WM_CREATE.
static void OnCreateWindow(HWND h, CREATESTRUCTA* cs) {
    WndState& s = S();
    if (CWnd* w = s.pWndInit) {
        // Cleared before PreSubclassWindow runs, so that a window created from inside it, or from
        // a later creation message, is not bound to this same object.
        s.pWndInit = nullptr;
        CWndBinder::Bind(w, h);
        w->PreSubclassWindow();
    }
    if (s.previousCreateHook) s.previousCreateHook(h, cs);
}

// Framework objects get the first look at a message; the earlier hook sees it only when none of
// them consumed it.
static BOOL OnPreTranslate(MSG* msg) {
    if (AfxPreTranslateMessage(msg)) return TRUE;
    vx::PreTranslateHook prev = S().previousPreTranslate;
    return prev ? prev(msg) : FALSE;
}

void vx::detail::InstallFrameworkHooks() {
    static bool done = false;
    // A second installation would get our own hooks back as the previous ones, and each would then
    // call itself without end.
    if (done) return;
    done = true;
    S().previousCreateHook = vx::SetCreateWindowHook(&OnCreateWindow);
    S().previousPreTranslate = vx::SetPreTranslateHook(&OnPreTranslate);
}

// Registers a maker for temporary wrappers of one window class, so that FromHandle can return the
// fitting type instead of a plain CWnd. A second call for the same class replaces the first. The
// maker must return a fresh heap object, since the temporary map takes ownership and deletes it.
void vx::detail::RegisterTempWrapper(LPCSTR className, CWnd* (*make)()) {
    std::string key = className;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    S().tempFactories[key] = make;
}

// Reads the text the system default stores, going around the window's own procedure. A control can
// therefore call this from its WM_GETTEXT handler without re-entering itself.
CString vx::detail::GetOwnText(HWND h) {
    int n = static_cast<int>(::DefWindowProcA(h, WM_GETTEXTLENGTH, 0, 0));
    if (n <= 0) return CString();
    CString s;
    // The extra character is for the terminating zero, which WM_GETTEXTLENGTH does not count but
    // WM_GETTEXT needs room for.
    char* buf = s.GetBuffer(n + 1);
    ::DefWindowProcA(h, WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(buf));
    s.ReleaseBuffer();
    return s;
}
void vx::detail::SetOwnText(HWND h, LPCSTR text) {
    ::DefWindowProcA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}
// Sends a control's WM_COMMAND to its parent, with the id in the low word and the code in the high
// word. Id 1001 (0x3E9) with EN_CHANGE (0x300) gives wParam 0x030003E9. Without a parent nothing
// is sent and the result is 0.
LRESULT vx::detail::NotifyParent(HWND h, UINT code) {
    HWND parent = ::GetParent(h);
    if (!parent) return 0;
    int id = ::GetDlgCtrlID(h);
    return ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
                          reinterpret_cast<LPARAM>(h));
}
// Fills in the header and sends WM_NOTIFY. The caller owns hdr, which may be the first member of a
// larger structure; it must stay alive until the call returns, and the parent may write its answer
// into it.
LRESULT vx::detail::NotifyParent(HWND h, UINT code, NMHDR* hdr) {
    HWND parent = ::GetParent(h);
    if (!parent) return 0;
    hdr->hwndFrom = h;
    hdr->idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(h));
    hdr->code = code;
    return ::SendMessageA(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

// ---- the window procedure --------------------------------------------------------

static LRESULT AfxCallWndProc(CWnd* p, HWND h, UINT m, WPARAM w, LPARAM l) {
    WndState& s = S();
    // A handler may send other messages, which come through here again and overwrite current.
    // Restoring the saved copy keeps Default() in the outer handler working on its own message.
    MSG saved = s.current;
    s.current.hwnd = h;
    s.current.message = m;
    s.current.wParam = w;
    s.current.lParam = l;
    LRESULT r = p->WindowProc(m, w, l);
    s.current = saved;
    // WM_NCDESTROY is the last message of a window, so the link is cut only after the handlers
    // have run. A handler may already have deleted the object; comparing the pointer with the
    // slot, without following it, detects that, because the destructor empties the slot.
    if (m == WM_NCDESTROY && LookupPermanent(h) == p) {
        CWndBinder::Unbind(p, h);
        p->PostNcDestroy();  // may delete p
    }
    // The object may no longer exist at this point, so nothing after PostNcDestroy may use p.
    return r;
}

LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* p = LookupPermanent(hWnd);
    if (!p) return ::DefWindowProcA(hWnd, message, wParam, lParam);
    return AfxCallWndProc(p, hWnd, message, wParam, lParam);
}

// Offers a queued message to the target window's object first and then to each parent's in turn;
// the first to return TRUE consumes it. Windows without a bound object are passed over.
BOOL AfxPreTranslateMessage(MSG* pMsg) {
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        CWnd* p = LookupPermanent(h);
        if (p && p->PreTranslateMessage(pMsg)) return TRUE;
        // The walk ends at the first window that is not a child. GetParent on a popup returns its
        // owner, and the owner must not filter the messages of a separate window.
        if (!(::GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD)) break;
    }
    return FALSE;
}

// ---- CWnd: handle map -------------------------------------------------------------

CWnd::CWnd() = default;
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

CWnd::~CWnd() {
    // Only a bound object has a window to take down (temporaries and the
    // wndTop-style markers never touch the window manager here).
    if ((m_nFlags & CWndBinder::kBound) && m_hWnd && LookupPermanent(m_hWnd) == this) {
        // By now the derived parts of the object are gone, so virtual calls made while the window
        // goes down reach CWnd's own versions. A class that needs its handlers during destruction
        // has to destroy the window earlier.
        HWND h = m_hWnd;
        if (::IsWindow(h)) ::DestroyWindow(h);
        // Normally WM_NCDESTROY has already emptied the slot. If it has not, it is emptied here,
        // so that no later message finds a deleted object.
        if (LookupPermanent(h) == this) Unmap(h);
    }
}

HWND CWnd::GetSafeHwnd() const {
    const CWnd* self = this;
    return self ? m_hWnd : nullptr;
}

// Unlike FromHandle this never makes a wrapper: null means that the window has no object of its
// own.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return hWnd ? LookupPermanent(hWnd) : nullptr; }

// Returns the bound object if there is one, otherwise a temporary wrapper that is created once and
// then reused. A null handle gives null. Callers must not delete the result or keep it past
// DeleteTempMap.
CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!hWnd) return nullptr;
    if (CWnd* p = LookupPermanent(hWnd)) return p;
    WndState& s = S();
    auto it = s.temporary.find(hWnd);
    if (it != s.temporary.end()) return it->second.get();
    // Only wrappers of dead windows are dropped. Those of live windows may still be in use by
    // callers, so the map can grow past 256.
    if (s.temporary.size() >= 256) {  // drop wrappers of windows that are gone
        for (auto i = s.temporary.begin(); i != s.temporary.end();)
            i = ::IsWindow(i->first) ? std::next(i) : s.temporary.erase(i);
    }
    char cls[64] = {};
    ::GetClassNameA(hWnd, cls, sizeof cls);
    for (char* c = cls; *c; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    auto f = s.tempFactories.find(cls);
    CWnd* w = f != s.tempFactories.end() ? f->second() : new CWnd;
    w->m_hWnd = hWnd;
    s.temporary.emplace(hWnd, std::unique_ptr<CWnd>(w));
    return w;
}

// Every pointer FromHandle or AfxScrollBarFromHandle returned for a temporary wrapper is invalid
// after this. Bound objects are not affected.
void CWnd::DeleteTempMap() {
    for (auto& [h, w] : S().temporary) w->m_hWnd = nullptr;
    for (auto& [h, w] : S().scrollBars) w->m_hWnd = nullptr;
    S().temporary.clear();
    S().scrollBars.clear();
}

// Kept apart from the temporary map because that one may already hold a plain CWnd for the same
// handle, and casting it to CScrollBar would be wrong.
CScrollBar* AfxScrollBarFromHandle(HWND hWnd) {
    if (!hWnd) return nullptr;
    if (auto* own = DYNAMIC_DOWNCAST(CScrollBar, LookupPermanent(hWnd))) return own;
    auto& map = S().scrollBars;
    auto it = map.find(hWnd);
    if (it != map.end()) return it->second.get();
    if (map.size() >= 64)
        for (auto i = map.begin(); i != map.end();) i = ::IsWindow(i->first) ? std::next(i) : map.erase(i);
    auto bar = std::make_unique<CScrollBar>();
    bar->m_hWnd = hWnd;
    return map.emplace(hWnd, std::move(bar)).first->second.get();
}

// Binds an existing window without replacing its procedure, so its messages do not reach this
// object yet; SubclassWindow adds that. Fails for a null or dead handle, for an object that
// already has a window, and for a window that already has an object.
BOOL CWnd::Attach(HWND hWnd) {
    if (!hWnd || m_hWnd || !::IsWindow(hWnd) || LookupPermanent(hWnd)) return FALSE;
    m_hWnd = hWnd;
    m_nFlags |= CWndBinder::kBound;
    vx::SetWindowObject(hWnd, this);
    return TRUE;
}

// Lets go of the window without destroying it and returns the handle, which the caller is then
// responsible for.
HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h && LookupPermanent(h) == this) Unmap(h);
    m_hWnd = nullptr;
    m_nFlags &= ~CWndBinder::kBound;
    return h;
}

// ---- creation ---------------------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) cs.lpszClass = AFX_WND_CLASS;
    return TRUE;
}

// Creates the window and binds it to this object through the creation hook. PreCreateWindow may
// change any of the parameters first, or refuse by returning FALSE.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    AfxRegisterWindowClasses();
    // The members of CREATESTRUCT run in the reverse order of the CreateWindowEx parameters, hence
    // height before width and y before x.
    CREATESTRUCT cs{lpParam, AfxGetInstanceHandle(), nIDorHMenu, hWndParent, nHeight, nWidth, y, x,
                    static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    if (!PreCreateWindow(cs)) {
        // No window means no WM_NCDESTROY, so PostNcDestroy is called by hand. Objects that delete
        // themselves there are then released on this path too, and the caller must not use them
        // after FALSE.
        PostNcDestroy();
        return FALSE;
    }
    WndState& s = S();
    // Creations can nest: a window may be created while another object is still waiting for its
    // own. The outer object is put back afterwards.
    CWnd* savedInit = s.pWndInit;
    s.pWndInit = this;
    HWND h = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass ? cs.lpszClass : AFX_WND_CLASS, cs.lpszName,
                               static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu,
                               cs.hInstance, cs.lpCreateParams);
    s.pWndInit = savedInit;  // still this when no window was made (unknown class, no parent)
    return h ? TRUE : FALSE;  // on failure the object may be gone (WM_CREATE failed, PostNcDestroy ran)
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    // Turns the rectangle into position and size: left 10 and right 110 give x 10 and width 100.
    // The child id travels in the menu parameter, as Windows expects for child windows.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void* pContext) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::DestroyWindow() {
    HWND h = m_hWnd;
    if (!h) return FALSE;
    // Decided before the call, because destroying the window may run PostNcDestroy and delete this
    // object. After that only the local copy may be read.
    bool permanent = LookupPermanent(h) == this;
    BOOL r = ::DestroyWindow(h);
    if (!permanent) m_hWnd = nullptr;  // a permanent object is unbound at WM_NCDESTROY (and may be deleted)
    return r;
}

// Takes over an existing window: attaches first, then puts AfxWndProc in front of the procedure it
// had. PreSubclassWindow runs in between, so messages sent from it still go to the old procedure.
BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!Attach(hWnd)) return FALSE;
    PreSubclassWindow();
    WNDPROC old = GetProc(hWnd);
    if (old != &AfxWndProc) {
        m_pfnSuper = old;
        SetProc(hWnd, &AfxWndProc);
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND h = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    // The old procedure goes back while m_hWnd is still known; Detach clears it.
    if (m_pfnSuper && m_hWnd) SetProc(m_hWnd, m_pfnSuper);
    m_pfnSuper = nullptr;
    return Detach();
}

// ---- message processing -------------------------------------------------------------

const MSG* CWnd::GetCurrentMessage() { return &S().current; }

// The central dispatch: the message map first, and the default procedure only when OnWndMsg
// reports the message as not handled.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT r = 0;
    if (!OnWndMsg(message, wParam, lParam, &r)) r = DefWindowProc(message, wParam, lParam);
    return r;
}

// Passes the message to the procedure the window had before subclassing, which is how a wrapped
// control keeps its built-in behaviour. Without one, the system default is used.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Repeats the message being processed with its original parameters. It depends on the state set by
// AfxCallWndProc, so it is meaningful only inside a message handler.
LRESULT CWnd::Default() {
    const MSG& m = S().current;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

// Returns TRUE when the message was handled and *pResult holds the answer, FALSE when the caller
// should run the default procedure. WM_COMMAND, WM_NOTIFY and the control colour messages have
// their own routes; all others are looked up directly in the message map.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT local = 0;
    if (!pResult) pResult = &local;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT r = 0;
        if (!OnNotify(wParam, lParam, &r)) return FALSE;
        *pResult = r;
        return TRUE;
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        return DispatchCtlColor(message, wParam, lParam, pResult);
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), message);
    if (!e) return FALSE;
    AFX_MSGCALL call{message, wParam, lParam, 0, 0, pResult};
    BOOL handled = TRUE;
    LRESULT r = e->pfn(this, call, handled);
    // An entry can decline after it has been called by clearing handled; the message then gets
    // default processing as if there were no entry.
    if (!handled) return FALSE;
    *pResult = r;
    return TRUE;
}

// Hands a control's message back to its own object (if it has one).
static BOOL ReflectToChild(HWND hChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    CWnd* child = CWnd::FromHandlePermanent(hChild);
    if (!child) return FALSE;
    LRESULT local = 0;
    return child->OnChildNotify(message, wParam, lParam, pResult ? pResult : &local);
}

// For use inside a parent's handler: offers the message being processed, unchanged, to the child's
// object. FALSE means that the child has no object or did not want it.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    const MSG& m = S().current;
    return ReflectToChild(hWndChild, m.message, m.wParam, m.lParam, pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
    const MSG& m = S().current;
    LRESULT local = 0;
    return OnChildNotify(m.message, m.wParam, m.lParam, pResult ? pResult : &local);
}

// Finds the brush for a control in three steps: this window's WM_CTLCOLOR handler, then the
// control's own reflected handler, then the default. It returns TRUE in each case, so the default
// procedure is not run a second time.
BOOL CWnd::DispatchCtlColor(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Folds the separate colour messages into one with a type number: WM_CTLCOLOREDIT (0x133)
    // minus WM_CTLCOLORMSGBOX (0x132) gives 1, which is CTLCOLOR_EDIT.
    UINT nCtlColor = message - WM_CTLCOLORMSGBOX;
    if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), WM_CTLCOLOR)) {
        AFX_MSGCALL call{WM_CTLCOLOR, wParam, lParam, 0, nCtlColor, pResult};
        BOOL handled = TRUE;
        *pResult = e->pfn(this, call, handled);
        return TRUE;
    }
    HWND hCtl = reinterpret_cast<HWND>(lParam);
    LRESULT r = 0;
    if (hCtl && hCtl != m_hWnd && ReflectToChild(hCtl, message, wParam, lParam, &r) && r) {
        *pResult = r;
        return TRUE;
    }
    *pResult = DefWindowProc(message, wParam, lParam);
    return TRUE;
}

// Splits wParam into the id (low word) and the notification code (high word). Menu and accelerator
// commands carry no control handle, so they skip the reflection and go straight to OnCmdMsg.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    HWND hCtl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hCtl && hCtl != m_hWnd) {
        LRESULT r = 0;
        // A command the child handles itself stops here; the parent's map is not searched.
        if (ReflectToChild(hCtl, WM_COMMAND, wParam, lParam, &r)) return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr) return FALSE;
    if (hdr->hwndFrom && hdr->hwndFrom != m_hWnd &&
        ReflectToChild(hdr->hwndFrom, WM_NOTIFY, hdr->idFrom, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, hdr};
    // OnCmdMsg takes one number for both kinds of notification, so the high word carries WM_NOTIFY
    // to tell them apart. NM_CLICK (-2) keeps its low word 0xFFFE and becomes 0x004EFFFE.
    return OnCmdMsg(static_cast<UINT>(hdr->idFrom), MAKELONG(static_cast<WORD>(hdr->code), WM_NOTIFY), &notify,
                    nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs in the child's object and translates a message meant for the parent into its reflected
// form, so the child's map can tell its own notifications from messages sent to it. FALSE lets the
// parent carry on.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT local = 0;
    if (!pResult) pResult = &local;
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
        return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        int code = HIWORD(wParam);
        // The id is 0 because the child is handling its own notification and need not know which
        // id its parent gave it.
        if (OnCmdMsg(0, MAKELONG(static_cast<WORD>(code), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify{pResult, hdr};
        return OnCmdMsg(0, MAKELONG(static_cast<WORD>(hdr->code), WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    default:
        break;
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + WM_CTLCOLOR);
        if (!e) return FALSE;
        AFX_MSGCALL call{WM_REFLECT_BASE + WM_CTLCOLOR, wParam, lParam, 0, message - WM_CTLCOLORMSGBOX, pResult};
        BOOL handled = TRUE;
        LRESULT r = e->pfn(this, call, handled);
        if (!r) return FALSE;  // no brush: the parent decides
        *pResult = r;
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

static void SendToDescendants(HWND h, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
    for (HWND c = ::GetWindow(h, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        ::SendMessageA(c, message, wParam, lParam);
        // The message may have destroyed the child, so it is checked before its own children are
        // visited.
        if (bDeep && ::IsWindow(c)) SendToDescendants(c, message, wParam, lParam, bDeep);
    }
}
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) const {
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep);
}

// ---- relations ------------------------------------------------------------------------

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* p) { return FromHandle(::SetParent(m_hWnd, p ? p->m_hWnd : nullptr)); }
// Prefers the owner set in this object, then the window's real owner, and falls back to the
// parent.
CWnd* CWnd::GetOwner() const {
    if (m_hWndOwner) return FromHandle(m_hWndOwner);
    if (HWND o = ::GetWindow(m_hWnd, GW_OWNER)) return FromHandle(o);
    return GetParent();
}
// Climbs through parents for child windows and through owners for popups, until neither exists. A
// dialog owned by a frame therefore yields the frame, not itself.
CWnd* CWnd::GetTopLevelParent() const {
    HWND h = m_hWnd;
    if (!h) return nullptr;
    for (;;) {
        HWND next = (::GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD) ? ::GetParent(h) : ::GetWindow(h, GW_OWNER);
        if (!next) break;
        h = next;
    }
    return FromHandle(h);
}
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd ? ::IsChild(m_hWnd, pWnd->m_hWnd) : FALSE; }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLongPtrA(m_hWnd, GWLP_ID, nID)); }
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }

// Takes a copy of the direct children in z-order, which is also the tab order in a dialog.
// Grandchildren are not included.
static std::vector<HWND> Children(HWND h) {
    std::vector<HWND> v;
    for (HWND c = ::GetWindow(h, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) v.push_back(c);
    return v;
}
static bool Navigable(HWND c) { return ::IsWindowVisible(c) && ::IsWindowEnabled(c); }

// Considers only visible, enabled direct children with WS_TABSTOP and wraps around at both ends.
// If pWndCtl is not among them, the search starts at the first, or at the last when going
// backwards.
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
    std::vector<HWND> tabs;
    for (HWND c : Children(m_hWnd))
        if ((::GetWindowLongPtrA(c, GWL_STYLE) & WS_TABSTOP) && Navigable(c)) tabs.push_back(c);
    if (tabs.empty()) return nullptr;
    HWND cur = pWndCtl ? pWndCtl->m_hWnd : nullptr;
    auto it = std::find(tabs.begin(), tabs.end(), cur);
    size_t n = tabs.size();
    if (it == tabs.end()) return FromHandle(bPrevious ? tabs.back() : tabs.front());
    size_t i = static_cast<size_t>(it - tabs.begin());
    // Adding n before subtracting keeps the unsigned index from going below zero: with three
    // controls, previous from 0 is (0 + 3 - 1) % 3 = 2.
    return FromHandle(tabs[bPrevious ? (i + n - 1) % n : (i + 1) % n]);
}

// Moves within a group, which runs from a control with WS_GROUP up to, but not including, the next
// one. With groups starting at children 0 and 3 of six, child 4 has first 3 and last 6; next is 3
// + (1 + 1) % 3 = 5 and previous is 3 + (1 + 3 - 1) % 3 = 3.
CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
    std::vector<HWND> all = Children(m_hWnd);
    HWND cur = pWndCtl ? pWndCtl->m_hWnd : nullptr;
    auto it = std::find(all.begin(), all.end(), cur);
    if (it == all.end()) return nullptr;
    size_t i = static_cast<size_t>(it - all.begin());
    size_t first = i;
    while (first > 0 && !(::GetWindowLongPtrA(all[first], GWL_STYLE) & WS_GROUP)) --first;
    size_t last = i + 1;
    while (last < all.size() && !(::GetWindowLongPtrA(all[last], GWL_STYLE) & WS_GROUP)) ++last;
    size_t n = last - first;
    // The step stays below n, so the loop never returns to the starting control. If no other
    // member is visible and enabled, the starting control itself is the answer.
    for (size_t step = 1; step < n; ++step) {
        size_t k = bPrevious ? first + (i - first + n - step) % n : first + (i - first + step) % n;
        if (Navigable(all[k])) return FromHandle(all[k]);
    }
    return pWndCtl;
}

// The point is in this window's client coordinates. The first matching child in z-order wins; a
// point in the client area but over no child gives this window, and a point outside gives null.
CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const {
    for (HWND c : Children(m_hWnd)) {
        if ((nFlags & CWP_SKIPINVISIBLE) && !::IsWindowVisible(c)) continue;
        if ((nFlags & CWP_SKIPDISABLED) && !::IsWindowEnabled(c)) continue;
        CRect r;
        ::GetWindowRect(c, &r);
        POINT tl{r.left, r.top}, br{r.right, r.bottom};
        ::ScreenToClient(m_hWnd, &tl);
        ::ScreenToClient(m_hWnd, &br);
        if (CRect(tl, br).PtInRect(point)) return FromHandle(c);
    }
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    return client.PtInRect(point) ? const_cast<CWnd*>(this) : nullptr;
}

// ---- text ------------------------------------------------------------------------------

void CWnd::SetWindowText(LPCTSTR s) { ::SetWindowTextA(m_hWnd, s ? s : ""); }
int CWnd::GetWindowText(LPTSTR buf, int n) const { return ::GetWindowTextA(m_hWnd, buf, n); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
void CWnd::GetWindowText(CString& s) const {
    int n = ::GetWindowTextLengthA(m_hWnd);
    char* buf = s.GetBuffer(n + 1);
    // Leaves an empty string rather than leftover buffer contents if the text call writes nothing.
    buf[0] = '\0';
    ::GetWindowTextA(m_hWnd, buf, n + 1);
    s.ReleaseBuffer();
}
void CWnd::SetDlgItemText(int nID, LPCTSTR s) { ::SetWindowTextA(::GetDlgItem(m_hWnd, nID), s ? s : ""); }
int CWnd::GetDlgItemText(int nID, CString& s) const {
    // Emptied first, so a missing control gives an empty string and length 0, not the caller's old
    // text.
    s.Empty();
    if (CWnd* c = GetDlgItem(nID)) c->GetWindowText(s);
    return s.GetLength();
}
int CWnd::GetDlgItemText(int nID, LPTSTR buf, int n) const { return ::GetWindowTextA(::GetDlgItem(m_hWnd, nID), buf, n); }
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    CString s;
    // The same bits read differently: 0xFFFFFFFF is written as -1 when signed and as 4294967295
    // when not.
    if (bSigned)
        s.Format("%d", static_cast<int>(nValue));
    else
        s.Format("%u", nValue);
    SetDlgItemText(nID, s);
}
// Accepts blanks around the number, a minus sign only when bSigned is set, and nothing but digits
// after that; a plus sign or trailing text fails. Failure returns 0, so only *lpTrans separates it
// from a real 0.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    CString s;
    GetDlgItemText(nID, s);
    s.Trim();
    if (lpTrans) *lpTrans = FALSE;
    const char* p = s;
    bool neg = false;
    if (bSigned && *p == '-') {
        neg = true;
        ++p;
    }
    if (*p < '0' || *p > '9') return 0;
    unsigned long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + static_cast<unsigned>(*p - '0');
        // Checking after each digit also keeps v far below the limit of its 64-bit type, however
        // long the text is.
        if (v > 0xFFFFFFFFull) return 0;  // overflow: not translated
    }
    if (*p) return 0;
    // The negative range reaches one further than the positive: -2147483648 is accepted,
    // 2147483648 is not.
    if (bSigned && v > (neg ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
    if (lpTrans) *lpTrans = TRUE;
    // A negative value comes back as its two's complement bits: -5 gives 0xFFFFFFFB, which the
    // caller casts to int.
    return neg ? static_cast<UINT>(-static_cast<long long>(v)) : static_cast<UINT>(v);
}
void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck, 0); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    return static_cast<UINT>(SendDlgItemMessage(nIDButton, BM_GETCHECK, 0, 0));
}
// Both ends of the id range are included. Ids without a control are skipped, because
// SendDlgItemMessage sends nothing for them.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        SendDlgItemMessage(id, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
}
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
    HWND c = ::GetDlgItem(m_hWnd, nID);
    return c ? ::SendMessageA(c, message, wParam, lParam) : 0;
}

// ---- geometry ----------------------------------------------------------------------------

void CWnd::MoveWindow(int x, int y, int w, int h, BOOL bRepaint) { ::MoveWindow(m_hWnd, x, y, w, h, bRepaint); }
void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint);
}
// A null window is the same as wndTop, since HWND_TOP is 0; pass SWP_NOZORDER to leave the order
// alone.
BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}
void CWnd::GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
void CWnd::GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
void CWnd::ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
void CWnd::ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
// A RECT is laid out as two points, left/top and right/bottom, so each corner can be converted in
// place.
void CWnd::ScreenToClient(LPRECT r) const {
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&r->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&r->right));
}
void CWnd::ClientToScreen(LPRECT r) const {
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&r->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&r->right));
}
void CWnd::MapWindowPoints(CWnd* to, LPPOINT p, UINT n) const {
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, p, n);
}
void CWnd::MapWindowPoints(CWnd* to, LPRECT r) const {
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(r), 2);
}

// Centres the window over the alternate owner, or else over its parent (child) or owner (popup).
// Child positions are worked out in the parent's client coordinates, popup positions on the
// screen. A popup whose owner is missing or hidden is centred on the desktop.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    bool child = (GetStyle() & WS_CHILD) != 0;
    CRect area, self;
    ::GetWindowRect(m_hWnd, &self);
    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    HWND center = nullptr;
    if (pAlternateOwner) center = pAlternateOwner->m_hWnd;
    else if (child) center = ::GetParent(m_hWnd);
    else center = ::GetWindow(m_hWnd, GW_OWNER);
    if (child) {
        HWND parent = ::GetParent(m_hWnd);
        ::GetClientRect(parent, &area);
        if (center && center != parent) {  // the alternate's rectangle in the parent's client
            ::GetWindowRect(center, &area);
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&area), 2);
        }
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&self), 2);
    } else if (center && ::IsWindowVisible(center)) {
        ::GetWindowRect(center, &area);
    } else {
        area = desktop;
    }
    // A 400 x 300 popup on the 1920 x 1080 desktop lands at (1920 - 400) / 2 = 760 and (1080 -
    // 300) / 2 = 390.
    int x = area.left + (area.Width() - self.Width()) / 2;
    int y = area.top + (area.Height() - self.Height()) / 2;
    if (!child) {  // keep a popup on the desktop
        // The lower limit is applied last, so a window larger than the desktop is placed at the
        // left and top edges and its caption stays reachable.
        x = std::max(static_cast<int>(desktop.left), std::min(x, static_cast<int>(desktop.right) - self.Width()));
        y = std::max(static_cast<int>(desktop.top), std::min(y, static_cast<int>(desktop.bottom) - self.Height()));
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- state -------------------------------------------------------------------------------

BOOL CWnd::ShowWindow(int n) { return ::ShowWindow(m_hWnd, n); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL b) { return ::EnableWindow(m_hWnd, b); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT r, BOOL bErase) { ::InvalidateRect(m_hWnd, r, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT r, HRGN rgn, UINT flags) { return ::RedrawWindow(m_hWnd, r, rgn, flags); }
void CWnd::SetRedraw(BOOL bRedraw) { ::SendMessageA(m_hWnd, WM_SETREDRAW, static_cast<WPARAM>(bRedraw), 0); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)); }

// Returns TRUE only if the style really changed; otherwise neither the style nor the position call
// is made.
static BOOL ModifyBits(HWND h, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(h, index));
    // Bits are removed before others are added, so a bit named in both ends up set: 0x5 with
    // remove 0x1 and add 0x3 gives 0x7.
    DWORD next = (style & ~dwRemove) | dwAdd;
    if (style == next) return FALSE;
    ::SetWindowLongPtrA(h, index, static_cast<LONG_PTR>(static_cast<LONG>(next)));
    // Extra flags such as SWP_FRAMECHANGED are applied here, since changing the style bits alone
    // does not recompute the frame. Size, position and order are left as they are.
    if (nFlags)
        ::SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
BOOL CWnd::ModifyStyle(HWND h, DWORD r, DWORD a, UINT f) { return ModifyBits(h, GWL_STYLE, r, a, f); }
BOOL CWnd::ModifyStyleEx(HWND h, DWORD r, DWORD a, UINT f) { return ModifyBits(h, GWL_EXSTYLE, r, a, f); }
BOOL CWnd::ModifyStyle(DWORD r, DWORD a, UINT f) { return ModifyBits(m_hWnd, GWL_STYLE, r, a, f); }
BOOL CWnd::ModifyStyleEx(DWORD r, DWORD a, UINT f) { return ModifyBits(m_hWnd, GWL_EXSTYLE, r, a, f); }

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT ms, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, ms, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(AfxFontHandle(pFont)), bRedraw);
}
CFont* CWnd::GetFont() const {
    return AfxFontFromHandle(reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    // The address has to be tested before the call, because a weak function that was not linked in
    // has a null address.
    if (&vxShowMessageStr == nullptr) return IDOK;
    return vxShowMessageStr(m_hWnd, lpszText ? lpszText : "", nType, lpszCaption);
}

// TRUE moves data from the controls to the members, FALSE the other way. Only a failed exchange or
// validation becomes a FALSE result; any other exception passes through to the caller.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

// ---- default handlers --------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// These base handlers ignore their unpacked arguments and repeat the original message. An override
// that changes an argument before calling the base version therefore has no effect on the default
// processing.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
// Reached when a derived handler falls back to the base version. The control's own object may
// supply the brush first, as in DispatchCtlColor; a null brush from it leads to the default.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
    const MSG& m = S().current;
    LRESULT r = 0;
    if (pWnd && pWnd->m_hWnd != m_hWnd && m.message >= WM_CTLCOLORMSGBOX && m.message <= WM_CTLCOLORSTATIC &&
        ReflectToChild(pWnd->m_hWnd, m.message, m.wParam, m.lParam, &r) && r)
        return reinterpret_cast<HBRUSH>(r);
    return reinterpret_cast<HBRUSH>(Default());
}
// The owner-draw handlers offer the item to the control's object and run the default only if it
// declines. The control is found through the handle in the structure.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT d) {
    if (d && ReflectToChild(d->hwndItem, WM_DRAWITEM, S().current.wParam, reinterpret_cast<LPARAM>(d), nullptr))
        return;
    Default();
}
void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT m) {
    // MEASUREITEMSTRUCT carries no window handle, so the control has to be looked up by its id.
    HWND child = ::GetDlgItem(m_hWnd, nIDCtl);
    if (m && child &&
        ReflectToChild(child, WM_MEASUREITEM, S().current.wParam, reinterpret_cast<LPARAM>(m), nullptr))
        return;
    Default();
}
int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT c) {
    LRESULT r = 0;
    if (c && ReflectToChild(c->hwndItem, WM_COMPAREITEM, S().current.wParam, reinterpret_cast<LPARAM>(c), &r))
        return static_cast<int>(r);
    return static_cast<int>(Default());
}
void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT d) {
    if (d && ReflectToChild(d->hwndItem, WM_DELETEITEM, S().current.wParam, reinterpret_cast<LPARAM>(d), nullptr))
        return;
    Default();
}
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnClose() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
// A scroll bar control is passed along and may handle its own scrolling. For the window's built-in
// scroll bars p is null and the default runs.
void CWnd::OnHScroll(UINT, UINT, CScrollBar* p) {
    if (p && ReflectLastMsg(p->m_hWnd)) return;
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar* p) {
    if (p && ReflectLastMsg(p->m_hWnd)) return;
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }

// Prepares a DC for simple drawing: window-coloured background, transparent text in the system
// text colour and the default GUI font. Returns the font that was selected before, so the caller
// can put it back when done.
CFont* AfxBeginPlainPaint(CDC& dc, const CRect& rc) {
    dc.FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    return dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
}

// The base map holds just the messages that CWnd hands on to child controls. A derived class that
// adds its own entry for one of them takes over and must call the base handler if the child should
// still get its turn.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()
