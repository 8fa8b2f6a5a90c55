// The host's watch over the modal dialogs of a run. The scripted user of a
// step (vx::UiScript) acts on each dialog once it is up and should end it; a
// dialog that is still open a while after that (its action found nothing to
// pick, its OK was refused, no action came for it) would wait for a user no
// one is. The host then closes it itself, says so and counts a failure, so that
// a run never hangs, whatever goes wrong in a step.
#include "host/Demo.h"

#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>

namespace {

constexpr UINT_PTR kWatchTimer = 0x5A17;  // on the dialog's own window, beside the dialog's timers
// An answered dialog ends within its user's action (a wait dialog's action
// waits for the broker's answer itself), so any wait here is ample.
constexpr UINT kGraceMs = 2000;

HostSession* g_session = nullptr;
vx::ModalHook g_user;  // the hook before the host's: the scripted user's

void CloseForgotten(HWND dlg, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(dlg, id);
    // A dialog whose run has ended is hidden until its owner destroys it.
    if (!::IsWindowVisible(dlg)) return;
    std::printf("  [host] the dialog \"%s\" is still open %u s after the user's last action, with nothing left to "
                "answer it: the host closes it\n",
                vx::GetWindowTextUtf8(dlg).c_str(), kGraceMs / 1000);
    std::fflush(stdout);
    if (g_session) ++g_session->failures;
    ::EndDialog(dlg, IDCANCEL);
}

void OnModal(HWND dlg) {
    if (g_user) g_user(dlg);
    // Answered dialogs are destroyed with their timers before this one is due.
    if (::IsWindow(dlg)) ::SetTimer(dlg, kWatchTimer, kGraceMs, &CloseForgotten);
}

}  // namespace

void WatchModalDialogs(HostSession& s) {
    g_session = &s;
    g_user = vx::SetModalHook(&OnModal);
}
