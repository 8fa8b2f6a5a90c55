// The option combination page of the symbol search dialog in the demo host.
// The host opens the search dialog for option combinations; the user clicks
// the TAIEX options in the dialog's group, keeps the strategy the page opens
// on (the bull call spread), buys the near month's call at the money and sells
// the call two strikes above it on the leg grid, reads the analysis the pricing engine wrote, and
// presses Done. The host prints the two legs and the description the dialog
// hands back. A snapshot is taken of the dialog with its strategy panel open.
#include "host/Demo.h"

#include "order/FutOptSymbol.h"
#include "qdproxy/QDSim.h"
#include "strategy/StrategyObj.h"
#include "strategy/SymbolDlgOptionM.h"
#include "symbols/SymbolDlgSearch.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kSpot = "TXO00.TF";

// The grid's cell of a call series (by its id) on one side; -1 when the grid does not show it.
int CallCell(CSymbolDlgOptionM* page, const std::string& id, int buy) {
    CLegGrid& g = page->GetLegGrid();
    for (INT_PTR i = 0; i < g.m_arrCells.GetSize(); ++i) {
        const auto* c = static_cast<const OptionLegItem*>(g.m_arrCells[i]);
        if (c->pSymbol->GetID() == id && c->pSymbol->m_bCall && c->bBuy == buy) return static_cast<int>(i);
    }
    return -1;
}

bool Click(CSymbolDlgOptionM* page, int cell) {
    if (cell < 0) return false;
    const CPoint at = page->GetLegGrid().GetScrolledRect(cell).CenterPoint();
    page->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    return true;
}

// The option-combination group's entry of a product, or null.
CXTPTaskPanelGroupItem* ProductEntry(CSymbolDlgSearch& dlg, const char* product, DlgGroupInfo** out) {
    for (int i = 0; i < dlg.GetGroupCount(); ++i) {
        DlgGroupInfo* g = dlg.GetGroup(i);
        if (g->nRoot != NX_DEAL_OPTION_M || !g->pPane || !g->pNodes) continue;
        CXTPTaskPanelGroup* entries = g->pPane->m_wndTaskPanel.GetAt(0);
        for (int j = 0; entries && j < entries->GetItemCount(); ++j) {
            const auto* node = static_cast<const CPrivateNode*>(g->pNodes->GetAt(entries->GetAt(j)->GetID()));
            if (node && node->m_strIDs == product) {
                *out = g;
                return entries->GetAt(j);
            }
        }
    }
    return nullptr;
}

}  // namespace

bool ShowComboPage(HostSession& s) {
    std::puts("symbol search: a bull call spread built on the option-combination page");
    // The data service publishes the index's volatilities, which the analysis
    // prices with, and tells the keys of the index with a static-data notice.
    if (vx::qds::Instrument* index = vx::qds::FindMutable(kSpot)) {
        index->text[219] = "0.18";
        index->text[185] = "18";
        vx::qds::RaiseSymbolNotice(6, kSpot);
        vx::PumpMessages();
        std::puts("  the data service publishes the index's volatility: 18% a year");
    }
    CSymbolDlgSearch::SetChooser(nullptr);
    CSymbolDlgSearch dlg(NX_DEAL_OPTION_M, s.mainWnd.get());
    bool picked = false;
    vx::UiScript user;
    user.OnDialog([&](HWND h) {
        auto* page = dynamic_cast<CSymbolDlgOptionM*>(dlg.GetSearchBar(NX_DEAL_OPTION_M));
        DlgGroupInfo* group = nullptr;
        CXTPTaskPanelGroupItem* txo = ProductEntry(dlg, "TXO", &group);
        std::printf("  dialog \"%s\" opens on the option-combination page\n", vx::GetWindowTextUtf8(h).c_str());
        if (!page || !txo) {
            std::puts("  the page or the TAIEX options entry is missing");
            vx::PressButton(h, IDCANCEL);
            return;
        }
        std::printf("  the user clicks \"%s\" in the group \"%s\"\n", Utf8(txo->GetCaption()).c_str(),
                    Utf8(group->GetName()).c_str());
        group->pPane->m_wndTaskPanel.OnClick(txo);
        CLegGrid& g = page->GetLegGrid();
        std::printf("  the grid shows %s: %d strikes, %d months, %d rows visible from strike %s\n",
                    Utf8(page->GetProductName()).c_str(), static_cast<int>(g.m_arrStrike.GetSize()),
                    static_cast<int>(g.m_lstMonth.GetCount() / 2), g.m_nVisibleRows,
                    g.m_arrStrike.GetSize() ? g.m_arrStrike[g.m_nFirstRow].GetString() : "-");
        CString caption;
        page->GetDlgItemText(IDC_LEGGRID_CAPTION, caption);
        std::printf("  strategy: %s\n", Utf8(caption).c_str());
        const DemoContracts& c = s.contracts;
        std::printf("  the user buys the %s %d call and sells the %s %d call\n", MonthName(c.optionMonth).c_str(),
                    c.strike, MonthName(c.optionMonth).c_str(), c.strikeTwoAbove);
        picked = Click(page, CallCell(page, c.call, 1)) && Click(page, CallCell(page, c.callTwoAbove, 0));
        if (!picked) std::puts("  the grid does not show those calls");
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandlePermanent(page->GetDlgItem(IDC_LEGGRID_ANALYSIS)->m_hWnd));
        for (int r = 0; list && r < list->GetItemCount(); ++r)
            std::printf("    %s: %s\n", Utf8(list->GetItemText(r, 0)).c_str(), Utf8(list->GetItemText(r, 1)).c_str());
        page->SendMessage(WM_COMMAND, IDC_LEGGRID_PANEL);  // the strategy panel beside the page
        vx::PumpMessages();
        SnapWindow(s, h, "symbol-search-option-combination");
        page->SendMessage(WM_COMMAND, IDC_LEGGRID_PANEL);
        std::puts("  the user presses Done");
        vx::PressButton(page->m_hWnd, IDOK);
    });
    const INT_PTR result = dlg.DoModal();
    if (result != IDOK || !picked) {
        std::printf("  the dialog ended with %d, no combination\n", static_cast<int>(result));
        ++s.failures;
        return false;
    }
    CSymbolInfoFutOpt* leg1 = nullptr;
    CSymbolInfoFutOpt* leg2 = nullptr;
    int buy1 = -1, buy2 = -1;
    dlg.GetResultOption1(leg1, buy1);
    dlg.GetResultOption2(leg2, buy2);
    CString text, group, strategy;
    NX_BS side = NX_BS_NONE;
    dlg.GetResultOptionM(text, side);
    dlg.GetResult(group, strategy);
    std::printf("  the dialog hands back %s: leg 1 %s %s, leg 2 %s %s\n", Utf8(strategy).c_str(),
                buy1 ? "buy" : "sell", leg1 ? leg1->GetID() : "-", buy2 ? "buy" : "sell", leg2 ? leg2->GetID() : "-");
    std::printf("  combination \"%s\", side %c (%s)\n", Utf8(text).c_str(), static_cast<char>(side),
                side == 'B' ? "bought" : side == 'S' ? "sold" : "unknown");
    return true;
}
