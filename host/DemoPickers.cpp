// The symbol search dialog's futures-spread page in the demo host. The host
// opens the search dialog for futures spreads; the user chooses the TAIEX
// futures, buys the near month and sells the month after the next one, and
// presses Done. The host prints the two legs the dialog hands back. A snapshot is
// taken of the dialog with both legs picked.
#include "host/Demo.h"

#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "symbols/SymbolDlgFuturesM.h"
#include "symbols/SymbolDlgSearch.h"
#include "vxcommon/UiScript.h"
#include "vxcommon/vxCommon.h"
#include "win/MessageLoop.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kProduct = "TXF00.TF";  // the TAIEX futures by their target id

// The cell of a contract on one side; -1 when the page does not show it.
int CellOf(CSymbolDlgFuturesM& page, const std::string& id, int buy)
{
    for (int i = 0; i < page.GetCellCount(); ++i) {
        const OptionLegItem* c = page.GetCell(i);
        if (c->bBuy == buy && c->pSymbol && c->pSymbol->szSymbolID == id) return i;
    }
    return -1;
}

void ClickCell(CSymbolDlgFuturesM& page, int cell)
{
    const CRect r(page.GetCell(cell)->rcCell);
    ::SendMessageA(page.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
    ::SendMessageA(page.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
}

}  // namespace

bool PickFuturesSpread(HostSession& s)
{
    std::printf("symbol search: a futures spread picked on the spread page\n");
    CStrikeMonth* product = CStockMgr2::arrFutures.LookupFromTargetID(kProduct);
    if (!product) {
        std::printf("  the futures tree has no %s\n", kProduct);
        ++s.failures;
        return false;
    }
    std::printf("  [user] opens the symbol search for futures spreads and chooses %s\n", Utf8(product->szText).c_str());
    vx::UiScript ui;
    ui.OnDialog([&](HWND h) {
        auto* dlg = dynamic_cast<CSymbolDlgSearch*>(CWnd::FromHandlePermanent(h));
        auto* page = dlg ? dynamic_cast<CSymbolDlgFuturesM*>(dlg->GetSearchBar(NX_DEAL_FUTURE_M)) : nullptr;
        if (!page) {
            std::printf("  the dialog has no futures-spread page\n");
            vx::PressButton(h, IDCANCEL);
            return;
        }
        CPrivateNode node(product->szText, product->szName);
        CPtrArray nodes;
        nodes.Add(&node);
        DlgGroupInfo group(NX_DEAL_FUTURE_M);
        group.pNodes = &nodes;
        page->LoadGroupItem(&group, 0, node.m_strName);
        std::printf("  the page lists %d contracts, a buy and a sell cell each\n", page->GetCellCount() / 2);
        const DemoContracts& c = s.contracts;
        const std::string near = MonthName(c.nearMonth), later = MonthName(c.laterMonth);
        const int buy = CellOf(*page, c.nearFutures, 1), sell = CellOf(*page, c.laterFutures, 0);
        if (buy < 0 || sell < 0) {
            std::printf("  the page does not show %s and %s\n", near.c_str(), later.c_str());
            vx::PressButton(h, IDCANCEL);
            return;
        }
        std::printf("  [user] buys %s: leg 1 %s\n", near.c_str(), Utf8(page->LegText(page->GetCell(buy))).c_str());
        ClickCell(*page, buy);
        int open = 0;
        for (int i = 0; i < page->GetCellCount(); ++i) open += page->GetCell(i)->nState == 0;
        std::printf("  %d cells stay selectable: the sells of later contracts\n", open);
        std::printf("  [user] sells %s: leg 2 %s\n", later.c_str(), Utf8(page->LegText(page->GetCell(sell))).c_str());
        ClickCell(*page, sell);
        // The page narrows the dialog to its grid once it has opened.
        vx::RunLoopUntil([] { return false; }, 50);
        SnapWindow(s, h, "symbol-search-futures-spread");
        std::printf("  [user] presses Done\n");
        ::SendMessageA(page->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    CSymbolDlgSearch dlg(NX_DEAL_FUTURE_M, s.mainWnd.get());
    const INT_PTR result = vxDoModal(&dlg, s.mainWnd.get(), 1, 0);
    CSymbolInfoFutOpt* leg1 = nullptr;
    CSymbolInfoFutOpt* leg2 = nullptr;
    int value1 = -1, value2 = -1;
    dlg.GetResultOption1(leg1, value1);
    dlg.GetResultOption2(leg2, value2);
    if (result != IDOK || !leg1 || !leg2) {
        std::printf("  the dialog ended without a spread (result %d)\n", static_cast<int>(result));
        ++s.failures;
        return false;
    }
    std::printf("  the dialog hands back leg 1 %s %s and leg 2 %s %s\n", value1 ? "buy" : "sell",
                Utf8(leg1->szSymbolID).c_str(), value2 ? "buy" : "sell", Utf8(leg2->szSymbolID).c_str());
    return true;
}
