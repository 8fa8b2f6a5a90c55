// The option combination page on the data set's options: loading a product
// (spot-centred grid, the analysis list of the index options only), the
// picking rules the chosen strategy drives, the analysis from the pricing
// engine and its refresh on quotes, Reset, Done, the task panel beside the
// page, and the notice of a rebuilt product list.
#include "ComboEnv.h"
#include "frame/TradeColor.h"

#include "strategy/StrategyObj.h"
#include "vxcommon/UiScript.h"
#include "win/Gdi.h"
#include "win/MessageLoop.h"
#include "xtp/XtpManagers.h"

#include <string>

namespace {

using combotest::ComboPageTest;

TEST_F(ComboPageTest, LoadCentresTheStrikeNearestTheSpot) {
    struct Case { double spot; int row; };
    // 41 strikes from 21000 by 100; at 23050 the earlier of two equal distances wins.
    const Case cases[] = {{23000, 20}, {23050, 20}, {23060, 21}, {21000, 0}, {30000, 40}};
    for (const Case& c : cases) {
        Move(kSpot, c.spot);
        ASSERT_EQ(page->LoadGroupItem(&group, kTXO, ""), 1);
        CLegGrid& g = page->GetLegGrid();
        ASSERT_EQ(g.m_arrStrike.GetSize(), 41);
        ASSERT_GT(41, g.m_nVisibleRows);
        EXPECT_EQ(g.m_nFirstRow, std::max(0, c.row - g.m_nVisibleRows / 2)) << c.spot;
    }
    CLegGrid& g = page->GetLegGrid();
    EXPECT_EQ(g.m_lstMonth.GetCount(), 10);  // five months, call and put sides
    // Three months of 41 strikes and two quarterlies of 27 (their wider step beyond the band), a call and a put each.
    EXPECT_EQ(g.m_arrCells.GetSize(), (3 * 41 + 2 * 27) * 2 * 2);
    EXPECT_TRUE(page->GetDlgItem(IDC_LEGGRID_UP)->IsWindowEnabled());
    EXPECT_TRUE(page->GetDlgItem(IDC_LEGGRID_ANALYSIS)->IsWindowVisible());
    EXPECT_TRUE(page->GetDlgItem(IDC_LEGGRID_ANALYSIS)->IsWindowEnabled());
    EXPECT_FALSE(page->GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_EQ(page->GetProductName(), "臺指選擇權");
    // The page opened on the first strategy, the bull call spread: only calls can be picked.
    for (INT_PTR i = 0; i < g.m_arrCells.GetSize(); ++i) {
        const OptionLegItem* c = Cell(i);
        ASSERT_EQ(c->nState, c->pSymbol->m_bCall ? 0 : 2) << i;
    }
}

TEST_F(ComboPageTest, ProductsOtherThanTheIndexOptionsHideTheAnalysis) {
    CLegGrid& g = page->GetLegGrid();
    ASSERT_EQ(page->LoadGroupItem(&group, kTXO, ""), 1);
    const int indexRows = g.m_nVisibleRows;
    ASSERT_EQ(page->LoadGroupItem(&group, kGTO, ""), 1);
    EXPECT_FALSE(page->IsIndexOptionProduct());
    EXPECT_FALSE(page->GetDlgItem(IDC_LEGGRID_ANALYSIS)->IsWindowVisible());
    EXPECT_GT(g.m_nVisibleRows, indexRows);  // the grid takes the list's height
    // Its 13 strikes fit: not scrolled, no scroll buttons.
    EXPECT_EQ(g.m_arrStrike.GetSize(), 13);
    EXPECT_EQ(g.m_nFirstRow, 0);
    EXPECT_FALSE(page->GetDlgItem(IDC_LEGGRID_DOWN)->IsWindowEnabled());

    // Nothing to load: an empty grid.
    DlgGroupInfo bare;
    EXPECT_EQ(page->LoadGroupItem(&bare, 0, ""), 0);
    EXPECT_EQ(page->LoadGroupItem(nullptr, 0, ""), 0);
    EXPECT_EQ(page->LoadGroupItem(&group, 7, ""), 0);  // beyond the node list
    EXPECT_EQ(page->LoadGroupItem(&group, kUnknown, ""), 0);
    EXPECT_EQ(g.m_arrCells.GetSize(), 0);
}

TEST_F(ComboPageTest, BullCallSpreadPicksNarrowThenAnalyse) {
    PriceLegs();
    ASSERT_EQ(page->LoadGroupItem(&group, kTXO, ""), 1);
    CLegGrid& g = page->GetLegGrid();
    const int first = Find(23000, true, 1, 1);
    Click(first);
    EXPECT_EQ(Cell(first)->nState, 1);
    for (INT_PTR i = 0; i < g.m_arrCells.GetSize(); ++i) {
        const OptionLegItem* c = Cell(i);
        if (i == first) continue;
        const bool fits = c->pSymbol->m_bCall && !c->bBuy && c->pSymbol->m_nMonth == 1 &&
                          CStockMgr2::Str2Dbl(c->pSymbol->m_strStrike) > 23000;
        ASSERT_EQ(c->nState, fits ? 0 : 2) << i;
    }
    EXPECT_FALSE(page->GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_EQ(AnalysisRow(0), "");

    Click(Find(23200, true, 1, 0));
    EXPECT_TRUE(page->GetDlgItem(IDOK)->IsWindowEnabled());
    // The engine's lines: profit 140 and loss 60 for a 60-point debit on 200 points.
    EXPECT_EQ(AnalysisRow(0).Left(7), "140.0點");
    EXPECT_EQ(AnalysisRow(1).Left(7), "-60.0點");
    EXPECT_EQ(AnalysisRow(2).Left(10), "23060.00點");
    EXPECT_NE(AnalysisRow(3).Find("Theta"), -1);
    EXPECT_NE(AnalysisRow(4).Find("Vega"), -1);
    // The analysis list refuses every change of selection or state.
    NMHDR change{page->GetDlgItem(IDC_LEGGRID_ANALYSIS)->m_hWnd, IDC_LEGGRID_ANALYSIS, static_cast<UINT>(LVN_ITEMCHANGING)};
    EXPECT_EQ(page->SendMessage(WM_NOTIFY, IDC_LEGGRID_ANALYSIS, reinterpret_cast<LPARAM>(&change)), 1);
    EXPECT_EQ(g.m_nHotCell, Find(23200, true, 1, 0));

    // Clicking a picked leg unpicks it: one leg again, no analysis, no Done.
    Click(Find(23200, true, 1, 0));
    EXPECT_FALSE(page->GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_EQ(AnalysisRow(0), "");
    // Clicking a disabled cell changes nothing.
    const int put = Find(23000, false, 1, 1);
    Click(put);
    EXPECT_EQ(Cell(put)->nState, 2);

    // Reset: the strategy's first-pick states, no analysis, no Done.
    Click(Find(23200, true, 1, 0));
    vx::PressButton(page->m_hWnd, IDC_LEGGRID_RESET);
    for (INT_PTR i = 0; i < g.m_arrCells.GetSize(); ++i) ASSERT_EQ(Cell(i)->nState, Cell(i)->pSymbol->m_bCall ? 0 : 2);
    EXPECT_EQ(AnalysisRow(0), "");
    EXPECT_FALSE(page->GetDlgItem(IDOK)->IsWindowEnabled());
}

TEST_F(ComboPageTest, QuotesOfTheHeldSymbolsRefreshTheAnalysis) {
    PriceLegs();
    ASSERT_EQ(page->LoadGroupItem(&group, kTXO, ""), 1);
    Click(Find(23000, true, 1, 1));
    Click(Find(23200, true, 1, 0));
    ASSERT_EQ(AnalysisRow(0).Left(7), "140.0點");
    EXPECT_EQ(page->SendMessage(WM_USER + 100, 5, 0), 1);  // a notice without body
    // The sold leg cheaper: an 80-point debit. The trade notice itself does not refresh.
    Move(Option(23200, true), 100);
    EXPECT_EQ(AnalysisRow(0).Left(7), "140.0點");
    const std::string sold = Option(23200, true), other = Option(24000, true);
    struct Case { WPARAM code; const char* id; const char* row0; };
    const Case cases[] = {
        {3, sold.c_str(), "140.0點"},   // a trade, not a quote notice
        {4, other.c_str(), "140.0點"},  // a symbol the strategy does not hold
        {5, sold.c_str(), "120.0點"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(page->SendMessage(WM_USER + 100, c.code, reinterpret_cast<LPARAM>(c.id)), 1);
        EXPECT_EQ(AnalysisRow(0).Left(7), c.row0) << c.code << " " << c.id;
    }
}

TEST_F(ComboPageTest, AThirdPickReplacesTheSecondAndDoneOrdersTheLegs) {
    ASSERT_EQ(page->LoadGroupItem(&group, kTXO, ""), 1);
    Click(Find(23000, true, 1, 1));
    Click(Find(23200, true, 1, 0));
    Click(Find(23300, true, 1, 0));
    EXPECT_EQ(Cell(Find(23200, true, 1, 0))->nState, 0);
    EXPECT_EQ(Cell(Find(23300, true, 1, 0))->nState, 1);
    EXPECT_EQ(page->GetLegGrid().m_nLastPick, Find(23300, true, 1, 0));
    EXPECT_TRUE(page->GetDlgItem(IDOK)->IsWindowEnabled());

    vx::PressButton(page->m_hWnd, IDOK);
    // Leg 2 was the last pick (the sold 23300); the spread puts the higher strike first.
    CSymbolInfoFutOpt* leg = nullptr;
    int value = -1;
    page->GetSelectedInfo(leg, value);
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->m_strStrike, "23300");
    EXPECT_EQ(value, 0);
    page->GetSelectedInfo2(leg, value);
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->m_strStrike, "23000");
    EXPECT_EQ(value, 1);
    CString text1, text2, description;
    NX_BS side = NX_BS_NONE;
    page->GetSelectedSymbol(text1, text2);
    EXPECT_EQ(text1, "預期上漲作多");
    EXPECT_EQ(text2, "買權多頭價差");
    page->GetStrategyText(description, side);
    EXPECT_EQ(description, "臺指選擇權 202701 S 23300CALL - B 23000CALL");
    EXPECT_EQ(side, NX_BS_BUY);
    EXPECT_EQ(PumpParent(), 1);  // IDOK posted to the search dialog
}

TEST_F(ComboPageTest, CustomPairsAreNamedByTheClassifier) {
    ASSERT_EQ(page->LoadGroupItem(&group, kTXO, ""), 1);
    ChooseStrategy(49280);
    CLegGrid& g = page->GetLegGrid();
    for (INT_PTR i = 0; i < g.m_arrCells.GetSize(); ++i) ASSERT_EQ(Cell(i)->nState, 0);
    EXPECT_EQ(ItemText(IDC_LEGGRID_CAPTION), "自訂");
    const int sold = Find(23000, true, 1, 0), bought = Find(23200, true, 1, 1);
    Click(sold);
    Click(bought);
    // A sold lower call with a bought higher one: a bear call spread.
    auto* custom = dynamic_cast<CStrategyCustom*>(g.GetStrategy());
    ASSERT_NE(custom, nullptr);
    ASSERT_NE(custom->m_pStrategy, nullptr);
    EXPECT_EQ(custom->m_pStrategy->m_nStrategyID, 49240);
    EXPECT_EQ(ItemText(IDC_LEGGRID_CAPTION), "買權空頭價差(自訂)");
    CXTPImageManagerIcon* icon = CXTPImageManagerIcon::FromHandle(Picture().GetOwnIcon());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetImageIndex(), 3);  // the bear call spread's picture
    // The picture shows the named strategy with the crosshair mark at its top-left,
    // framed in the toolkit's colour 54.
    const vx::Image pic = vx::RenderWindow(Picture().m_hWnd);
    ASSERT_GT(pic.width, 30);
    const COLORREF mark = pic.At(15, 8);
    EXPECT_GT(GetRValue(mark), 150);
    EXPECT_LT(GetGValue(mark), 80);
    EXPECT_EQ(Picture().GetBorderColor(), XTPColorManager()->GetColor(54));
    EXPECT_EQ(pic.At(0, pic.height / 2), XTPColorManager()->GetColor(54));
    for (INT_PTR i = 0; i < g.m_arrCells.GetSize(); ++i)
        if (i != sold && i != bought) {
            ASSERT_EQ(Cell(i)->nState, 2) << i;
        }
    // Unpicking one leg frees the grid for the custom rules again.
    Click(bought);
    EXPECT_EQ(ItemText(IDC_LEGGRID_CAPTION), "自訂");
    EXPECT_EQ(Picture().GetOwnIcon(), nullptr);
}

TEST_F(ComboPageTest, DoneWithoutAStrategyHandsBackBothLegs) {
    ASSERT_EQ(page->LoadGroupItem(&group, kTXO, ""), 1);
    // An item the strategy table does not know leaves the page without a strategy.
    CXTPTaskPanelGroupItem* stray = page->GetTaskPanel().GetAt(0)->AddLinkItem(1, 0);
    page->GetTaskPanel().OnClick(stray);
    EXPECT_EQ(page->GetLegGrid().GetStrategy(), nullptr);
    vx::PressButton(page->m_hWnd, IDOK);  // nothing picked: nothing happens
    EXPECT_EQ(PumpParent(), 0);
    Click(Find(23000, false, 2, 0));
    Click(Find(22000, true, 1, 1));
    vx::PressButton(page->m_hWnd, IDOK);
    CSymbolInfoFutOpt* leg = nullptr;
    int value = -1;
    page->GetSelectedInfo(leg, value);
    EXPECT_EQ(leg, Cell(Find(23000, false, 2, 0))->pSymbol);
    page->GetSelectedInfo2(leg, value);
    EXPECT_EQ(leg, Cell(Find(22000, true, 1, 1))->pSymbol);
    CString description = "x";
    NX_BS side = NX_BS_BUY;
    page->GetStrategyText(description, side);
    EXPECT_TRUE(description.IsEmpty());
    EXPECT_EQ(side, NX_BS_NONE);
    EXPECT_EQ(PumpParent(), 1);
}

TEST_F(ComboPageTest, ARebuiltProductListClosesThePage) {
    vx::UiScript ui;
    page->ShowWindow(SW_SHOW);
    EXPECT_EQ(page->SendMessage(WM_USER + 311, static_cast<WPARAM>(-6), 10), 1);  // the futures list: ignored
    EXPECT_TRUE(ui.BoxTexts().empty());
    EXPECT_EQ(page->SendMessage(WM_USER + 311, static_cast<WPARAM>(-6), 5), 1);
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{reinterpret_cast<const char*>(u8"選擇權商品更新")});
    vx::PumpMessages();
    EXPECT_FALSE(page->IsWindowVisible());  // cancelled
}

TEST_F(ComboPageTest, ThePanelWidensThePageAndTheDialogWhileShown) {
    CRect p0, d0, r;
    page->ShowWindow(SW_SHOW);
    page->GetWindowRect(&p0);
    parent.GetWindowRect(&d0);
    vx::PressButton(page->m_hWnd, IDC_LEGGRID_PANEL);
    page->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), p0.Width() + 156);
    parent.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), d0.Width() + 156);
    EXPECT_EQ(ItemText(IDC_LEGGRID_PANEL), "<");
    EXPECT_TRUE(page->GetTaskPanel().IsWindowVisible());
    EXPECT_TRUE(CSymbolDlgOptionM::IsPanelLeftOpen());
    page->ShowWindow(SW_HIDE);  // another page shows: the dialog narrows
    parent.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), d0.Width());
    page->ShowWindow(SW_SHOW);
    parent.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), d0.Width() + 156);

    // The next page opens with its panel open.
    CSymbolDlgOptionM next;
    ASSERT_TRUE(next.Create(CSymbolDlgOptionM::IDD, &parent));
    vx::PumpMessages();
    EXPECT_TRUE(next.GetTaskPanel().IsWindowEnabled());
    parent.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), d0.Width() + 156);  // a hidden page widens nothing
    next.DestroyWindow();

    vx::PressButton(page->m_hWnd, IDC_LEGGRID_PANEL);
    page->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), p0.Width());
    EXPECT_FALSE(CSymbolDlgOptionM::IsPanelLeftOpen());
    EXPECT_EQ(ItemText(IDC_LEGGRID_PANEL), ">");
}

TEST_F(ComboPageTest, PaintsTheGridTheLegsAndThePanel) {
    PriceLegs();
    ASSERT_EQ(page->LoadGroupItem(&group, kTXO, ""), 1);
    Click(Find(23000, true, 1, 1));
    Click(Find(23200, true, 1, 0));
    page->ShowWindow(SW_SHOW);
    vx::PressButton(page->m_hWnd, IDC_LEGGRID_PANEL);
    vx::StartTextRecording();
    const vx::Image img = vx::RenderWindow(page->m_hWnd);
    const auto texts = vx::StopTextRecording();
    ASSERT_GT(img.width, 0);
    EXPECT_TRUE(img.SavePng("combo_page.png"));
    auto drawn = [&](const char* utf8Big5) {
        for (const auto& t : texts)
            if (t.text == utf8Big5) return true;
        return false;
    };
    EXPECT_TRUE(drawn("CALL"));
    EXPECT_TRUE(drawn("PUT"));
    EXPECT_TRUE(drawn("履約價"));
    EXPECT_TRUE(drawn("23000"));
    EXPECT_TRUE(drawn("01"));
    EXPECT_TRUE(drawn("最大潛在獲利"));
    EXPECT_TRUE(drawn("買權多頭價差"));  // an item of the open panel
    // A picked cell is framed in blue around the colours of its side: inside
    // its side's frame it is filled with the side's own colour (the frame of
    // the legend's swatch), where the cells to choose show the swatch's pale
    // tint, so the chosen leg stands apart from them.
    const CRect cell = page->GetLegGrid().GetScrolledRect(Find(23000, true, 1, 1));
    EXPECT_EQ(img.At(cell.left + 1, cell.top + 2), COLORREF(0x00FF0000));
    EXPECT_EQ(img.At(cell.left, cell.top + 1), COLORREF(0x00FF0000));
    EXPECT_EQ(img.At(cell.left + 2, cell.top + 3), GetColor(0));
    int other = 0;
    for (LONG y = cell.top + 4; y < cell.bottom - 4; ++y)
        for (LONG x = cell.left + 3; x < cell.right - 3; ++x)
            if (img.At(x, y) != GetColor(0)) ++other;
    EXPECT_EQ(other, 0) << "the chosen buy leg is not its side's colour inside its frame";
    vx::PressButton(page->m_hWnd, IDC_LEGGRID_PANEL);
}

}  // namespace
