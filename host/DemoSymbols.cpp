// The symbol search part of the demo host: the user opens the stock search
// dialog, types a code, sees the matching symbols as buttons and picks one.
#include "host/Demo.h"

#include "frame/LibEntry.h"
#include "order/StockMgr2.h"
#include "orderbar/TradeBarCtxBase.h"
#include "symbols/SymbolDlgSearch.h"
#include "symbols/SymbolDlgStock2.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"
#include "win/Wnd.h"
#include "zarazeve/ZARazeve.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr const char* kTyped = "23";  // what the user types into the code field
}

// Returns true only when the dialog ends with IDOK. A missing page, an empty result or a cancelled
// dialog all leave DoModal with another code, and the one check after it counts the failure.
bool ShowSymbolSearch(HostSession& s)
{
    std::puts("symbol search: the stock search dialog, a typed code and the pick");
    CSymbolDlgSearch dlg(NX_DEAL_STOCK, s.mainWnd.get());
    AddPrivateListNodes(dlg, s.listMgr.get());
    vx::UiScript user;
    // DoModal blocks until the dialog closes, so the user's actions are registered beforehand and
    // run while it is open. Each early return presses Cancel first, or the modal loop would be
    // left waiting.
    user.OnDialog([&](HWND h) {
        vx::PumpMessages();
        std::printf("  dialog \"%s\" opens with %d groups on the left\n", vx::GetWindowTextUtf8(h).c_str(),
                    dlg.GetShortcutBar()->GetItemCount());
        auto* page = dynamic_cast<CSymbolDlgStock2*>(dlg.GetSearchBar(NX_DEAL_STOCK));
        if (!page) {
            std::puts("  the stock page is missing");
            vx::PressButton(h, IDCANCEL);
            return;
        }
        std::printf("  the user types \"%s\" into the code field and presses Enter\n", kTyped);
        CWnd* edit = page->GetDlgItem(CSymbolDlgStock2::IDC_CODE);
        edit->SetFocus();
        // The characters are sent, so each is handled before the next: '2', then '3'. Enter is
        // posted instead and waits in the queue until PumpMessages runs, by which time the field
        // has the whole code.
        for (const char* c = kTyped; *c; ++c) edit->SendMessage(WM_CHAR, static_cast<unsigned char>(*c), 0);
        ::PostMessageA(edit->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0);
        vx::PumpMessages();
        for (int i = 0; i < page->m_grid.GetButtonCount(); ++i) {
            CString text = page->m_grid.GetCell(i)->text;
            // A button's caption breaks over two lines; joining them keeps each button on one line
            // of the trace.
            text.Replace("  \n", " ");
            std::printf("  button %d: %s\n", i + 1, Utf8(text).c_str());
        }
        SnapWindow(s, h, "symbol-search");
        if (page->m_grid.GetButtonCount() == 0) {
            vx::PressButton(h, IDCANCEL);
            return;
        }
        std::puts("  the user clicks button 1");
        const CPoint c = page->m_grid.GetItemRectEx(0).CenterPoint();
        // The point is the centre of cell 0, which the trace numbers as button 1, in the grid's
        // own client coordinates.
        page->m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    });
    if (dlg.DoModal() != IDOK) {
        std::puts("  no symbol was picked");
        ++s.failures;
        return false;
    }
    CString id, name;
    dlg.GetResult(id, name);
    std::printf("  picked: %s %s\n", Utf8(id).c_str(), Utf8(name).c_str());
    return true;
}
