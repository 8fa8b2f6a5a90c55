/*
 * Builds dialogs from templates and runs them, modal or not. CreateFromTemplate makes the window
 * and its controls, sends WM_INITDIALOG and sets the first focus; DoModal wraps that with
 * disabling the owner and running a message loop. What the window procedure needs, such as the
 * font, the default button and the control to refocus, is kept per window handle from WM_NCCREATE
 * to WM_NCDESTROY. Keys arrive through PreTranslateMessage, and Enter, Escape and the close box
 * become WM_COMMAND messages, which lead IDOK and IDCANCEL to OnOK and OnCancel. Both finish in
 * EndDialog, which records the result and hides the window.
 */
#include "win/Dialog.h"

#include "win/Gdi.h"
#include "win/ModalHook.h"
#include "win/WinApp.h"
#include "win/WndInternal.h"

#include <cstdio>
#include <strings.h>
#include <string>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

// ---- the dialog window class ----------------------------------------------------------

namespace {

// State of one dialog window, separate from the CDialog object so that DialogProc can reach it by
// handle alone.
struct DialogState {
    HFONT font = nullptr;
    bool ownsFont = false;
    // 0 means no default button; Enter then falls back to IDOK.
    UINT defId = 0;
    // The pixel size of the dialog font's base units, used to turn template coordinates into
    // pixels. MapDialogRect assumes the same 8 by 16 when there is no state.
    SIZE baseUnits{8, 16};
    std::string templateName;
    HWND focusCtl = nullptr;  // the control that gets the focus back when the dialog does
};

// Pointers to entries stay valid while other dialogs are added or removed, as unordered_map does
// not move its elements; only erasing the entry itself ends them.
std::unordered_map<HWND, DialogState>& States() {
    static std::unordered_map<HWND, DialogState> s;
    return s;
}
DialogState* StateOf(HWND h) {
    auto it = States().find(h);
    return it == States().end() ? nullptr : &it->second;
}

// The style's type bits are compared as a whole, so check boxes, radio buttons and group boxes,
// which are also of the button class, do not count.
bool IsPushButton(HWND h) {
    char cls[16] = {};
    ::GetClassNameA(h, cls, sizeof cls);
    if (strcasecmp(cls, WC_BUTTON) != 0) return false;
    DWORD t = static_cast<DWORD>(::GetWindowLongPtrA(h, GWL_STYLE)) & BS_TYPEMASK;
    return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON;
}

void FocusControl(HWND hDlg, HWND ctl) {
    if (!ctl) return;
    // Recorded before the focus moves, so the dialog can return to this control when it gets the
    // focus back.
    if (DialogState* st = StateOf(hDlg)) st->focusCtl = ctl;
    ::SetFocus(ctl);
    // The dialog manager selects an edit's whole text when it moves the focus there.
    if (::SendMessageA(ctl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::SendMessageA(ctl, EM_SETSEL, 0, -1);
    (void)hDlg;
}

// Looks at direct children only, in sibling order, and gives null when none can take the focus.
HWND FirstTabStop(HWND hDlg) {
    for (HWND c = ::GetWindow(hDlg, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        if ((::GetWindowLongPtrA(c, GWL_STYLE) & WS_TABSTOP) && ::IsWindowVisible(c) && ::IsWindowEnabled(c))
            return c;
    return nullptr;
}

void PressCommand(HWND hDlg, int id) {
    HWND btn = ::GetDlgItem(hDlg, id);
    // A disabled button blocks its command, but a missing one does not: Escape still cancels a
    // dialog that has no Cancel button, with a null handle in lParam.
    if (btn && !::IsWindowEnabled(btn)) return;
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(btn));
}

LRESULT DialogProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Null before WM_NCCREATE has made the entry and after WM_NCDESTROY has erased it, so the
    // cases below have to allow for that.
    DialogState* st = StateOf(h);
    switch (m) {
    case WM_NCCREATE:
        States()[h];
        break;
    case WM_SETFONT:
        if (st) st->font = reinterpret_cast<HFONT>(w);
        break;  // the window manager keeps it too
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(st ? st->font : nullptr);
    case DM_GETDEFID:
        // The low word is the id and the high word the DC_HASDEFID mark; 0 tells the caller there
        // is no default button.
        return st && st->defId ? MAKELONG(static_cast<WORD>(st->defId), DC_HASDEFID) : 0;
    // The old button is reset before the new one is marked, so setting the id that is already the
    // default still leaves that button with the default look.
    case DM_SETDEFID: {
        if (!st) return FALSE;
        UINT old = st->defId;
        st->defId = static_cast<UINT>(w);
        // The old default button loses its default look, the new one gets it.
        if (HWND ob = old ? ::GetDlgItem(h, static_cast<int>(old)) : nullptr; ob && IsPushButton(ob))
            ::SendMessageA(ob, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (HWND nb = ::GetDlgItem(h, static_cast<int>(w)); nb && IsPushButton(nb))
            ::SendMessageA(nb, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case WM_NEXTDLGCTL: {
        HWND target = nullptr;
        // A nonzero low word of lParam means wParam is the window to focus; otherwise wParam gives
        // the direction from the present focus, 0 for next and nonzero for previous.
        if (LOWORD(static_cast<uintptr_t>(l))) {
            target = reinterpret_cast<HWND>(w);
        } else {
            CWnd* dlg = CWnd::FromHandle(h);
            CWnd* next = dlg->GetNextDlgTabItem(CWnd::FromHandle(::GetFocus()), w != 0);
            target = next ? next->m_hWnd : nullptr;
        }
        FocusControl(h, target);
        return 0;
    }
    case WM_CLOSE:
        // Closing acts as Cancel. Returning 0 keeps the default procedure from destroying the
        // window, so OnCancel decides what happens, and a disabled Cancel button keeps the dialog
        // open.
        PressCommand(h, IDCANCEL);
        return 0;
    case WM_ACTIVATE:
        // Leaving: remember the focused control; coming back: the focus returns to it.
        if (st && LOWORD(w) == WA_INACTIVE) {
            HWND f = ::GetFocus();
            // A focus outside this dialog is not recorded, so the last known control is kept.
            if (f && ::IsChild(h, f)) st->focusCtl = f;
            return 0;
        }
        break;
    case WM_SETFOCUS: {
        // The remembered control may have been destroyed or moved to another parent since, so it
        // is checked before use; failing that, the first tab stop gets the focus.
        HWND target = st && st->focusCtl && ::IsWindow(st->focusCtl) && ::IsChild(h, st->focusCtl) ? st->focusCtl : FirstTabStop(h);
        if (target) FocusControl(h, target);
        return 0;
    }
    case WM_NCDESTROY:
        if (st) {
            if (st->ownsFont && st->font) ::DeleteObject(st->font);
            // st dangles from here on, so nothing after this may use it.
            States().erase(h);
        }
        break;
    default:
        break;
    }
    return ::DefWindowProcA(h, m, w, l);
}

}  // namespace

void AfxRegisterDialogClass() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DialogProc;
    wc.lpszClassName = WC_DIALOG;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    ::RegisterClassA(&wc);  // a second registration fails harmlessly
}

UINT vx::DialogTemplateId(HWND hDlg) {
    DialogState* st = StateOf(hDlg);
    if (!st) return 0;
    // Lets the template's own Id decide how a name becomes a number. A window without dialog state
    // gives 0.
    DialogTemplate t;
    t.name = st->templateName.c_str();
    return t.Id();
}
// The pointer leads into the window's state and dies with it at WM_NCDESTROY; copy the text to
// keep it longer.
const char* vx::DialogTemplateName(HWND hDlg) {
    DialogState* st = StateOf(hDlg);
    return st ? st->templateName.c_str() : "";
}

// Returns TRUE when the key was used up, in which case the message must not be dispatched as well.
// Only Enter, Escape and Tab to the dialog or a window inside it are considered.
BOOL AfxIsDialogKeyMessage(HWND hDlg, MSG* pMsg) {
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_CHAR) return FALSE;
    if (pMsg->hwnd != hDlg && !::IsChild(hDlg, pMsg->hwnd)) return FALSE;
    UINT key = static_cast<UINT>(pMsg->wParam);
    if (key != VK_RETURN && key != VK_ESCAPE && key != VK_TAB) return FALSE;
    UINT code = pMsg->hwnd ? static_cast<UINT>(::SendMessageA(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam,
                                                               reinterpret_cast<LPARAM>(pMsg)))
                           : 0;
    // The focused control gets to keep the key: a multi-line edit, for instance, can claim Enter
    // this way and still receive it.
    if (code & DLGC_WANTALLKEYS) return FALSE;
    if (key == VK_TAB && (code & DLGC_WANTTAB)) return FALSE;
    if (pMsg->message == WM_CHAR) return TRUE;  // the key was handled on WM_KEYDOWN
    if (key == VK_ESCAPE) {
        PressCommand(hDlg, IDCANCEL);
    } else if (key == VK_TAB) {
        ::SendMessageA(hDlg, WM_NEXTDLGCTL, 0, 0);
    } else if (pMsg->hwnd != hDlg && IsPushButton(pMsg->hwnd)) {
        // Enter on a focused push button presses that button, even when another one is the
        // default.
        PressCommand(hDlg, ::GetDlgCtrlID(pMsg->hwnd));
    } else {
        LRESULT def = ::SendMessageA(hDlg, DM_GETDEFID, 0, 0);
        PressCommand(hDlg, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
    }
    return TRUE;
}

// ---- CDialog -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
    // The number is stored as text, 102 as "102", so DoModal has a single way to load a template.
    m_strTemplateName.Format("%u", nIDTemplate);
    m_nIDHelp = nIDTemplate;
}
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
    if (IS_INTRESOURCE(lpszTemplateName))
        m_strTemplateName.Format("%u", static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName)));
    else
        m_strTemplateName = lpszTemplateName;
}
CDialog::~CDialog() = default;

// Looks only at windows attached to an object, and gives null if that object is not a CDialog.
CDialog* CDialog::FromHandleDialog(HWND hDlg) { return DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hDlg)); }

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    CString name;
    name.Format("%u", nIDTemplate);
    return Create(static_cast<LPCTSTR>(name), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
    // An id disguised as a pointer goes to the overload above, which comes back with real text, so
    // the two do not call each other endlessly.
    if (IS_INTRESOURCE(lpszTemplateName))
        return Create(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName)), pParentWnd);
    m_strTemplateName = lpszTemplateName;
    vx::DialogTemplate t;
    if (!vx::LoadDialogTemplate(lpszTemplateName, t)) return FALSE;
    return CreateIndirect(t, pParentWnd);
}

BOOL CDialog::CreateIndirect(const vx::DialogTemplate& tmpl, CWnd* pParentWnd) {
    // A null argument keeps the parent given to the constructor.
    if (pParentWnd) m_pParentWnd = pParentWnd;
    HWND hParent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    // A popup without a parent is owned by the main window; a child dialog gets no such
    // substitute.
    if (!hParent && !(tmpl.style & WS_CHILD))
        if (CWnd* main = AfxGetMainWnd()) hParent = main->GetSafeHwnd();
    m_bEnded = false;
    return CreateFromTemplate(tmpl, hParent);
}

BOOL CDialog::InitModalIndirect(const vx::DialogTemplate& tmpl, CWnd* pParentWnd) {
    // The template is copied, so the caller's may go away before DoModal, which prefers this copy
    // to the template name.
    m_pTemplate = std::make_unique<vx::DialogTemplate>(tmpl);
    if (pParentWnd) m_pParentWnd = pParentWnd;
    return TRUE;
}

// Returns FALSE with no window left if the dialog or a required control cannot be made, or if the
// window is destroyed during WM_INITDIALOG. A modal run and Create both come through here.
BOOL CDialog::CreateFromTemplate(const vx::DialogTemplate& t, HWND hParent) {
    AfxRegisterWindowClasses();
    // The font comes first because the base units, and with them every size below, are measured
    // from it.
    HFONT font = vx::CreateDialogFont(t);
    SIZE base = vx::DialogBaseUnits(font);
    CRect client(t.x, t.y, t.x + t.cx, t.y + t.cy);
    vx::DialogUnitsToPixels(base, &client);
    // Kept hidden until the controls exist and WM_INITDIALOG has run, so that no half-built dialog
    // appears.
    DWORD style = t.style & ~static_cast<DWORD>(WS_VISIBLE);
    // The template gives the client size, and the frame is added round it: a 200 by 100 client
    // grown to (-3, -23, 203, 103) needs a window of 206 by 126.
    CRect frame(0, 0, client.Width(), client.Height());
    ::AdjustWindowRectEx(&frame, style, FALSE, t.exStyle);
    int x = client.left, y = client.top;
    if (!(style & WS_CHILD) && hParent) {  // a popup's position is relative to its owner's client area
        POINT o{0, 0};
        ::ClientToScreen(hParent, &o);
        x += o.x;
        y += o.y;
    }
    if (!CWnd::CreateEx(t.exStyle, WC_DIALOG, t.caption, style, x, y, frame.Width(), frame.Height(), hParent,
                        nullptr, nullptr)) {
        // No state owns the font yet, so it is deleted here; later failures leave that to
        // WM_NCDESTROY.
        if (font) ::DeleteObject(font);
        return FALSE;
    }
    HWND h = m_hWnd;
    DialogState* st = StateOf(h);
    if (st) {
        st->font = font;
        st->ownsFont = font != nullptr;
        st->baseUnits = base;
        st->templateName = t.name.str();
    }
    if (font) ::DefWindowProcA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const vx::DialogItemTemplate& it : t.items) {
        CRect r(it.x, it.y, it.x + it.cx, it.y + it.cy);
        vx::DialogUnitsToPixels(base, &r);
        // The id is cut to 16 bits, so -1, common for static text, becomes 65535.
        HWND c = ::CreateWindowExA(it.exStyle, it.className, it.text, it.style | WS_CHILD, r.left, r.top, r.Width(),
                                   r.Height(), h, reinterpret_cast<HMENU>(static_cast<INT_PTR>(static_cast<WORD>(it.id))),
                                   AfxGetInstanceHandle(), nullptr);
        if (!c) {
            std::fprintf(stderr, "dialog %s: control %d of class %s could not be made\n", t.name.GetString(), it.id,
                         it.className.GetString());
            // With DS_NOFAILCREATE the dialog opens without the control; otherwise one failure
            // takes the whole window down.
            if (t.style & DS_NOFAILCREATE) continue;
            DestroyWindow();
            return FALSE;
        }
        if (font) ::SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The first default push button in template order wins. Its id is stored directly, as the
        // button already has the default look.
        if (st && !st->defId && IsPushButton(c) &&
            (static_cast<DWORD>(::GetWindowLongPtrA(c, GWL_STYLE)) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            st->defId = static_cast<WORD>(it.id);
    }
    // Done before WM_INITDIALOG, so a position set in OnInitDialog is kept.
    if (t.style & DS_CENTER) CenterWindow();
    HWND first = FirstTabStop(h);
    // A nonzero result asks for the focus to be set here; a handler that returns FALSE has placed
    // it itself. The handler may also destroy the window, so that is tested after the message.
    if (::SendMessageA(h, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0) && ::IsWindow(h)) {
        // Looked up again, since the handler may have hidden, disabled or added controls.
        first = FirstTabStop(h);
        if (first) FocusControl(h, first);
    }
    if (!::IsWindow(h)) return FALSE;
    // A dialog that ended itself in OnInitDialog is not shown at all.
    if ((t.style & WS_VISIBLE) && !m_bEnded) ::ShowWindow(h, SW_SHOWNORMAL);
    return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
    // Fills the controls from the members before the dialog appears. An override that sets up
    // controls through bound members has to call this first.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // An entry that does not validate keeps the dialog open.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Only hides the window: DoModal destroys it after its loop, while a modeless dialog stays alive
// until its owner calls DestroyWindow. The result is recorded first, and even without a window.
void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEnded = true;
    if (!m_hWnd) return;
    if (m_bInModal) ::EndDialog(m_hWnd, nResult);
    ::ShowWindow(m_hWnd, SW_HIDE);  // hidden at once, as the dialog manager does
}

static HWND ModalOwner(CWnd* parent) {
    HWND h = parent ? parent->GetSafeHwnd() : nullptr;
    if (!h)
        if (CWnd* main = AfxGetMainWnd()) h = main->GetSafeHwnd();
    if (!h) return nullptr;
    // The owner of a modal run is a top-level window.
    while (::GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD) {
        HWND p = ::GetParent(h);
        if (!p) break;
        h = p;
    }
    return h;
}

INT_PTR CDialog::DoModal() {
    vx::DialogTemplate loaded;
    const vx::DialogTemplate* t = m_pTemplate.get();
    if (!t) {
        // Fails before the owner is disabled, so there is nothing to undo.
        if (!vx::LoadDialogTemplate(m_strTemplateName, loaded)) return -1;
        t = &loaded;
    }
    HWND owner = ModalOwner(m_pParentWnd);
    bool reenable = false;
    // An owner that is already disabled, say by an outer modal dialog, is left so and is not
    // enabled at the end either.
    if (owner && owner != ::GetDesktopWindow() && ::IsWindowEnabled(owner)) {
        ::EnableWindow(owner, FALSE);
        reenable = true;
    }
    // Reset before the window is made, because OnInitDialog may already call EndDialog and its
    // result has to survive.
    m_nModalResult = -1;
    m_bEnded = false;
    m_bInModal = true;
    INT_PTR result = -1;
    if (CreateFromTemplate(*t, owner)) {
        if (!m_bEnded) {
            ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
            // Showing the window runs handlers that may end the dialog, so the flag is tested
            // again before the loop starts.
            if (!m_bEnded) {
                INT_PTR r = vx::RunModalLoop(m_hWnd);
                // EndDialog's result counts if it was called; otherwise the loop stopped for
                // another reason and its own value is returned.
                result = m_bEnded ? m_nModalResult : r;
            } else {
                result = m_nModalResult;
            }
        } else {
            result = m_nModalResult;
        }
        if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
    }
    m_bInModal = false;
    // Enabled before the dialog is destroyed: a disabled window cannot be activated, and
    // activation could pass to some other window.
    if (reenable) ::EnableWindow(owner, TRUE);
    // The owner is activated only if the dialog was active or gone, or nothing was active, so the
    // focus is not taken from another window the user moved to.
    if (owner && (!m_hWnd || ::GetActiveWindow() == m_hWnd || !::GetActiveWindow())) ::SetActiveWindow(owner);
    if (m_hWnd) DestroyWindow();
    return result;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (!m_hWnd) return FALSE;
    return AfxIsDialogKeyMessage(m_hWnd, pMsg);
}

void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
// The 1 in lParam marks wParam as a window handle and not a direction.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (pWndCtrl) ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

void CDialog::MapDialogRect(LPRECT r) const {
    DialogState* st = StateOf(m_hWnd);
    vx::DialogUnitsToPixels(st ? st->baseUnits : SIZE{8, 16}, r);
}

void CDialog::SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }
// The id is in the low word and DC_HASDEFID in the high word, so take LOWORD before comparing with
// a control id.
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0)); }
