// The option combination page's tests: the strategy tests' instruments and
// stock manager, a stand-in search dialog (a plain window that counts the
// IDOK commands its page posts) and the page made on it, and an option
// combination group with the TAIEX options (TXO), the OTC index options (GTO)
// and a product the options tree does not know.
#pragma once

#include "StrategyEnv.h"

#include "frame/TradeConfigInfo.h"
#include "strategy/SymbolDlgOptionM.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include <memory>

namespace combotest {

class SearchStandIn : public CWnd {
public:
    int nOK = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(static_cast<uintptr_t>(wParam)) == IDOK) ++nOK;
        return CWnd::OnCommand(wParam, lParam);
    }
};

// The instruments with the options tree built and the index at 23000.
class ComboEnvTest : public StrategyEnvTest {
protected:
    void SetUp() override {
        StrategyEnvTest::SetUp();
        Price(kSpot, 23000);
        CStockMgr2::arrOption.m_nGroupType = 5;  // the options tree, as the stock manager builds it
        CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
    }
    void TearDown() override {
        CSymbolDlgOptionM::SetPanelLeftOpen(FALSE);
        StrategyEnvTest::TearDown();
    }
    // A quote move, relayed to the pooled keys (a trade notice) before the test goes on.
    void Move(const std::string& id, double price) {
        Price(id, price);
        vx::PumpMessages();
    }
    // The legs of a 23000/23200 January call spread priced, with the volatilities.
    void PriceLegs() {
        Text(kSpot, 219, "0.18");
        Text(kSpot, 185, "18");
        Price(Option(23000, true), 180);
        Price(Option(23200, true), 120);
        for (int k : {23000, 23200}) {
            Text(Option(k, true), 139, "-3.5");
            Text(Option(k, true), 140, "12.25");
            Text(Option(k, true), 141, "17.5");
        }
    }
    static constexpr const char* kSpot = "TXO00.TF";
};

// A page on a stand-in search dialog.
class ComboPageTest : public ComboEnvTest {
protected:
    void SetUp() override {
        ComboEnvTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "search", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, nullptr, nullptr));
        page = std::make_unique<CSymbolDlgOptionM>();
        ASSERT_TRUE(page->Create(CSymbolDlgOptionM::IDD, &parent));
        page->ShowWindow(SW_SHOW);  // the active page of the dialog
        vx::PumpMessages();
        for (const char* product : {"TXO", "GTO", "XYZ"}) nodes.Add(new CPrivateNode(product, product));
        group.pNodes = &nodes;
        group.bMarket = 1;
    }
    void TearDown() override {
        if (page && ::IsWindow(page->m_hWnd)) page->DestroyWindow();
        page.reset();
        if (::IsWindow(parent.m_hWnd)) parent.DestroyWindow();
        for (INT_PTR i = 0; i < nodes.GetSize(); ++i) delete static_cast<CPrivateNode*>(nodes[i]);
        vx::PumpMessages();
        ComboEnvTest::TearDown();
    }

    OptionLegItem* Cell(INT_PTR i) { return static_cast<OptionLegItem*>(page->GetLegGrid().m_arrCells[i]); }
    // The cell of a 2027 contract and side; -1 when none.
    int Find(int strike, bool call, int month, int buy) {
        CLegGrid& g = page->GetLegGrid();
        for (INT_PTR i = 0; i < g.m_arrCells.GetSize(); ++i) {
            const OptionLegItem* c = Cell(i);
            if (c->pSymbol->m_strStrike == std::to_string(strike).c_str() && (c->pSymbol->m_bCall != 0) == call &&
                c->pSymbol->m_nMonth == month && c->bBuy == buy)
                return static_cast<int>(i);
        }
        ADD_FAILURE() << "no cell " << strike << (call ? "C" : "P") << month << " " << buy;
        return -1;
    }
    // A click on a cell, scrolling it into view with the scroll buttons first.
    void Click(int i) {
        CLegGrid& g = page->GetLegGrid();
        for (int guard = 0; guard < 100 && g.GetScrolledRect(i).top < g.m_rcGrid.top; ++guard)
            page->SendMessage(WM_COMMAND, IDC_LEGGRID_UP);
        for (int guard = 0; guard < 100 && g.GetScrolledRect(i).bottom > g.m_rcGrid.bottom; ++guard)
            page->SendMessage(WM_COMMAND, IDC_LEGGRID_DOWN);
        const CPoint at = g.GetScrolledRect(i).CenterPoint();
        page->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }
    void ChooseStrategy(UINT id) {
        CXTPTaskPanelGroupItem* item = page->GetTaskPanel().FindItem(id);
        ASSERT_NE(item, nullptr);
        page->GetTaskPanel().OnClick(item);
    }
    CString ItemText(int id) {
        CString s;
        if (CWnd* w = page->GetDlgItem(id)) w->GetWindowText(s);
        return s;
    }
    CString AnalysisRow(int row) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandlePermanent(page->GetDlgItem(IDC_LEGGRID_ANALYSIS)->m_hWnd));
        return list->GetItemText(row, 1);
    }
    CStrategyType& Picture() {
        return *dynamic_cast<CStrategyType*>(CWnd::FromHandlePermanent(page->GetDlgItem(IDC_LEGGRID_TYPE)->m_hWnd));
    }
    // The IDOK commands the page posted to its dialog since the last call.
    int PumpParent() {
        vx::PumpMessages();
        const int n = parent.nOK;
        parent.nOK = 0;
        return n;
    }

    static constexpr int kTXO = 0, kGTO = 1, kUnknown = 2;  // node indexes
    SearchStandIn parent;
    std::unique_ptr<CSymbolDlgOptionM> page;
    CPtrArray nodes;
    DlgGroupInfo group{3};
};

}  // namespace combotest
