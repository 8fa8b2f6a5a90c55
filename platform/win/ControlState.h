// Private to the standard controls' sources: the per-window state record and
// the class procedure template that keeps one per window.
#pragma once

#include "win/Controls.h"
#include "win/WndInternal.h"

#include <memory>
#include <unordered_map>

namespace vx::ctl {

struct State {
    virtual ~State() = default;
    virtual LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) = 0;
};

std::unordered_map<HWND, std::unique_ptr<State>>& States();

template <class T>
T* Find(HWND h) {
    auto it = States().find(h);
    return it == States().end() ? nullptr : static_cast<T*>(it->second.get());
}

// The class procedure of control T: creates its state on WM_NCCREATE and drops
// it after WM_NCDESTROY.
template <class T>
LRESULT ClassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    auto& all = States();
    auto it = all.find(h);
    if (it == all.end()) {
        if (m == WM_NCDESTROY) return ::DefWindowProcA(h, m, w, l);
        it = all.emplace(h, std::make_unique<T>()).first;
    }
    State* s = it->second.get();
    LRESULT r = s->Proc(h, m, w, l);
    if (m == WM_NCDESTROY) all.erase(h);
    return r;
}

inline DWORD StyleOf(HWND h) { return static_cast<DWORD>(::GetWindowLongPtrA(h, GWL_STYLE)); }
inline int IdOf(HWND h) { return ::GetDlgCtrlID(h); }
// Paints through the drawing layer's client DC; fn(hdc) draws or asks the parent to.
void WithDC(HWND h, void (*fn)(HWND, HDC, void*), void* ctx);
// Copies a text into a caller's buffer of cch bytes (cut whole at a Big5 boundary).
int CopyText(const CString& s, LPSTR buf, int cch);

// A WM_DRAWITEM reflected back to an owner-drawn control reaches its DrawItem
// virtual; FALSE for any other message, which goes on to CWnd.
template <class T>
BOOL DrawItemNotify(T* self, UINT message, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM) return FALSE;
    self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult) *pResult = TRUE;
    return TRUE;
}

}  // namespace vx::ctl
