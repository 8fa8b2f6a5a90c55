// The common library's message box and modal run: every message box and modal
// dialog of the module goes through these two, so the host and the tests decide
// who answers them.
//
// With a UiScript installed (tests, or a host that scripts its user), the script
// answers. Without one, a message box prints its text (UTF-8) to stdout and
// returns its default button (IDOK; IDYES for MB_YESNO unless MB_DEFBUTTON2
// makes it IDNO; ...), and a modal dialog prints its title and is cancelled
// (IDCANCEL) once it is up.
#pragma once

#include "win/WinApi.h"

class CDialog;
class CWnd;

// Shows text (Big5) in a message box of the given type owned by owner (may be
// null); returns the button pressed.
int vxShowMessageStr(HWND owner, LPCSTR text, UINT type, LPCSTR caption = nullptr);

namespace vx {
// The button a message box of this type answers by default.
int DefaultBoxButton(UINT type);
// Told of every message box before it is answered (a host that pictures its
// windows draws the box); null for none.
using BoxObserver = void (*)(HWND owner, LPCSTR text, UINT type, LPCSTR caption);
void SetBoxObserver(BoxObserver observer);
namespace detail {
void NoteModalOwner(CWnd* owner);
}
}  // namespace vx

// Runs a dialog modally (CDialog::DoModal) and returns its result. A template so
// that it takes any CDialog-derived object at the caller, where the class is
// complete; the owner and the two flags are kept for the script, the dialog's own
// parent stays its owner.
template <class TDialog>
INT_PTR vxDoModal(TDialog* dlg, CWnd* owner = nullptr, int showFlag = 1, int reserved = 0) {
    (void)showFlag;
    (void)reserved;
    if (!dlg) return -1;
    vx::detail::NoteModalOwner(owner);
    return dlg->DoModal();
}
