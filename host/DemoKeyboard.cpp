// The keyboard order dialog as the host opens it (CDealMgr::QuickTypeTest):
// the keyboard trade bar over the dialog, the markets the active service
// offers, and what the bar shows for a market whose panel the module does not
// hold yet. The demo's user looks, takes the snapshot and closes the dialog.
#include "host/Demo.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "keyboard/KBTradeBar.h"
#include "vxcommon/UiScript.h"
#include "win/WindowManager.h"

#include <cstdio>

bool ShowKeyboardDialog(HostSession& s) {
    std::puts("keyboard: the keyboard order dialog with its trade bar (CDealMgr::QuickTypeTest)");
    CDealMgr* mgr = DealMgr();
    if (!mgr) {
        std::puts("  no deal manager: nothing opened");
        ++s.failures;
        return false;
    }
    bool shown = false;
    vx::UiScript user;
    user.OnDialog([&](HWND dlg) {
        std::printf("  dialog \"%s\"\n", vx::GetWindowTextUtf8(dlg).c_str());
        CWnd* wnd = CWnd::FromHandle(dlg)->GetDlgItem(50570);
        auto* bar = wnd ? dynamic_cast<CKBTradeBar*>(CWnd::FromHandlePermanent(wnd->GetSafeHwnd())) : nullptr;
        if (bar) {
            const NX_DEAL deals[] = {NX_DEAL_STOCK, NX_DEAL_FUTURE, NX_DEAL_OPTION, NX_DEAL_HK};
            const char* names[] = {"stocks", "futures", "options", "overseas"};
            for (int i = 0; i < 4; ++i)
                std::printf("  %s: %s by the service, %s\n", names[i],
                            bar->IsSupportedTradeDealType(deals[i]) ? "offered" : "not offered",
                            bar->GetTradeWnd(deals[i]) ? "panel ready" : "no keyboard panel in the module yet");
            std::printf("  shown market: deal %d\n", static_cast<int>(bar->GetCurrentDealType()));
            shown = true;
        }
        SnapWindow(s, dlg, "keyboard-dialog");
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);  // the caption's close box
    });
    const int rc = mgr->QuickTypeTest(s.mainWnd.get());
    std::printf("  QuickTypeTest returned %d\n", rc);
    if (!shown || rc != 1) ++s.failures;
    return shown;
}
