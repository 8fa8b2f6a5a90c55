// The option combination page inside the symbol search dialog: the user
// clicks the TAIEX options in the dialog's option-combination group, picks a
// bull call spread on the page and presses Done; the dialog closes with IDOK
// and hands back what the page stored.
#include "ComboEnv.h"

#include "strategy/StrategyObj.h"
#include "symbols/SymbolDlgSearch.h"
#include "vxcommon/UiScript.h"

namespace {

using combotest::ComboEnvTest;

class SearchDialogTest : public ComboEnvTest {};

// The cell of a January 2027 call and side on the page; -1 when none.
int FindCall(CSymbolDlgOptionM* page, int strike, int buy) {
    CLegGrid& g = page->GetLegGrid();
    for (INT_PTR i = 0; i < g.m_arrCells.GetSize(); ++i) {
        const auto* c = static_cast<const OptionLegItem*>(g.m_arrCells[i]);
        if (c->pSymbol->m_strStrike == std::to_string(strike).c_str() && c->pSymbol->m_bCall &&
            c->pSymbol->m_nMonth == 1 && c->bBuy == buy)
            return static_cast<int>(i);
    }
    return -1;
}

void ClickCell(CSymbolDlgOptionM* page, int i) {
    ASSERT_GE(i, 0);
    const CPoint at = page->GetLegGrid().GetScrolledRect(i).CenterPoint();
    page->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
}

TEST_F(SearchDialogTest, DoneHandsTheSpreadToTheSearchDialog) {
    PriceLegs();
    CSymbolDlgSearch::SetChooser(nullptr);  // the dialog runs as a window
    CSymbolDlgSearch dlg(NX_DEAL_OPTION_M, nullptr);
    vx::UiScript user;
    CString loaded;
    user.OnDialog([&](HWND h) {
        auto* page = dynamic_cast<CSymbolDlgOptionM*>(dlg.GetSearchBar(NX_DEAL_OPTION_M));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->IsWindowVisible());
        EXPECT_EQ(dlg.GetActDeal(), NX_DEAL_OPTION_M);
        // The option-combination group lists the products; the user clicks TXO.
        DlgGroupInfo* group = nullptr;
        for (int i = 0; i < dlg.GetGroupCount(); ++i)
            if (dlg.GetGroup(i)->nRoot == NX_DEAL_OPTION_M) group = dlg.GetGroup(i);
        ASSERT_NE(group, nullptr);
        ASSERT_NE(group->pPane, nullptr);
        CXTPTaskPanelGroup* entries = group->pPane->m_wndTaskPanel.GetAt(0);
        ASSERT_NE(entries, nullptr);
        CXTPTaskPanelGroupItem* txo = nullptr;
        for (int i = 0; i < entries->GetItemCount(); ++i) {
            const auto* node = static_cast<const CPrivateNode*>(group->pNodes->GetAt(entries->GetAt(i)->GetID()));
            if (node->m_strIDs == "TXO") txo = entries->GetAt(i);
        }
        ASSERT_NE(txo, nullptr);
        group->pPane->m_wndTaskPanel.OnClick(txo);
        loaded = page->GetProductName();
        ClickCell(page, FindCall(page, 23000, 1));
        ClickCell(page, FindCall(page, 23200, 0));
        EXPECT_EQ(page->GetLegGrid().GetStrategy()->m_nStrategyID, 49231);
        vx::PressButton(page->m_hWnd, IDOK);  // Done
        (void)h;
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(loaded, "臺指選擇權");
    CSymbolInfoFutOpt* leg = nullptr;
    int value = -1;
    dlg.GetResultOption1(leg, value);
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->m_strStrike, "23200");  // the spread's order: the higher strike first
    EXPECT_EQ(value, 0);
    dlg.GetResultOption2(leg, value);
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->m_strStrike, "23000");
    EXPECT_EQ(value, 1);
    CString text;
    NX_BS side = NX_BS_NONE;
    dlg.GetResultOptionM(text, side);
    EXPECT_EQ(text, "臺指選擇權 202701 S 23200CALL - B 23000CALL");
    EXPECT_EQ(side, NX_BS_BUY);
    CString group, strategy;
    dlg.GetResult(group, strategy);
    EXPECT_EQ(strategy, "買權多頭價差");
}

}  // namespace
