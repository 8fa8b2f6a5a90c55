// The leg grid on a plain window: geometry from the fixed text metrics (the
// default font of a window DC is 12 pixels, so "國國國國" is 48 x 12), month
// columns, cell halves, scrolling limits, hit testing, hovering and tool tips.
#include "strategy/LegGrid.h"

#include "win/MessageLoop.h"
#include "win/ToolTipCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class LegGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "grid", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        grid.Attach(&owner);
    }
    void TearDown() override {
        grid.ClearGrid();
        owner.DestroyWindow();
        vx::PumpMessages();
    }

    CSymbolInfoFutOpt* Contract(int year, int month, bool call, int strike) {
        auto s = std::make_unique<CSymbolInfoFutOpt>();
        const std::string id = "TXO" + std::to_string(strike) + (call ? "C" : "P") + std::to_string(year * 100 + month);
        std::snprintf(s->szSymbolID, sizeof s->szSymbolID, "%s", id.c_str());
        std::snprintf(s->szText3, sizeof s->szText3, "%s", id.c_str());
        s->m_nYear = year;
        s->m_nMonth = month;
        s->m_bCall = call;
        s->m_strStrike = std::to_string(strike).c_str();
        symbols.push_back(std::move(s));
        return symbols.back().get();
    }
    // Strikes from 23000 up by 100, each with a call and a put of January 2027.
    void Load(int strikes) {
        for (int r = 0; r < strikes; ++r) {
            const int k = 23000 + 100 * r;
            grid.AddStrike(std::to_string(k).c_str());
            for (bool call : {true, false}) {
                grid.AddMonthColumn(2027, 1);
                grid.AddLegCells(new OptionLegItem(Contract(2027, 1, call, k), 1));
            }
        }
        grid.LayoutCells();
        grid.ResetScroll();
    }
    OptionLegItem* Cell(int i) { return static_cast<OptionLegItem*>(grid.m_arrCells[i]); }
    static POINT Centre(const CRect& rc) { return rc.CenterPoint(); }

    const CRect area{88, 0, 245, 207};  // the page's grid area without its placeholder
    CWnd owner;
    CLegGrid grid;
    std::vector<std::unique_ptr<CSymbolInfoFutOpt>> symbols;
};

TEST_F(LegGridTest, GeometryComesFromTheTextMetrics) {
    grid.LayoutGrid(area);
    EXPECT_EQ(grid.m_rcHeader, CRect(142, 0, 190, 14));  // 48 wide, centred; 12 + 2 high
    EXPECT_EQ(grid.m_nRowHeight, 14);
    EXPECT_EQ(grid.m_nColWidth, 9);       // (157 - 48) / 12
    EXPECT_EQ(grid.m_nVisibleRows, 12);   // (207 - 28) / 14
    EXPECT_EQ(grid.m_rcGrid, CRect(88, 28, 245, 196));
}

TEST_F(LegGridTest, MonthColumnsPairUpInMonthOrderOutwardFromTheStrikes) {
    grid.LayoutGrid(area);
    const int months[][2] = {{2027, 3}, {2027, 1}, {2027, 3}, {2027, 2}, {2028, 1}, {2027, 6}, {2027, 9}, {2027, 12}};
    for (const auto& m : months) grid.AddMonthColumn(m[0], m[1]);
    grid.LayoutCells();
    ASSERT_EQ(grid.m_lstMonth.GetCount(), 14);  // seven months, the repeated one once
    const int order[] = {202701, 202702, 202703, 202706, 202709, 202712, 202801};
    POSITION pos = grid.m_lstMonth.GetHeadPosition();
    for (int k = 1; k <= 7; ++k) {
        const MonthColumnItem& call = grid.m_lstMonth.GetNext(pos);
        const MonthColumnItem& put = grid.m_lstMonth.GetNext(pos);
        EXPECT_EQ(call.nYear * 100 + call.nMonth, order[k - 1]);
        EXPECT_EQ(call.nSide, 1);
        EXPECT_EQ(put.nSide, 0);
        EXPECT_EQ(CRect(call.rcHeader), CRect(142 - 9 * k, 14, 151 - 9 * k, 28)) << k;
        EXPECT_EQ(CRect(put.rcHeader), CRect(181 + 9 * k, 14, 190 + 9 * k, 28)) << k;
        // Six months fit a side; the seventh lies outside the grid.
        EXPECT_EQ(k <= 6, call.rcHeader.left >= grid.m_rcGrid.left && put.rcHeader.right <= grid.m_rcGrid.right) << k;
    }
}

TEST_F(LegGridTest, CellsAreHalvesOfTheirColumnAtTheirStrikeRow) {
    grid.LayoutGrid(area);
    Load(2);
    grid.AddLegCells(new OptionLegItem(Contract(2027, 1, true, 99999), 1));  // a strike without a row
    grid.LayoutCells();
    ASSERT_EQ(grid.m_arrCells.GetSize(), 10);
    // Row 1's call: the odd width 9 leaves a one-pixel gap between the halves.
    EXPECT_EQ(CRect(Cell(4)->rcCell), CRect(133, 42, 137, 56));
    EXPECT_EQ(CRect(Cell(5)->rcCell), CRect(138, 42, 142, 56));
    EXPECT_EQ(Cell(4)->bBuy, 1);
    EXPECT_EQ(Cell(5)->bBuy, 0);
    EXPECT_EQ(Cell(5)->pSymbol, Cell(4)->pSymbol);
    EXPECT_EQ(CRect(Cell(6)->rcCell), CRect(190, 42, 194, 56));  // its put
    EXPECT_TRUE(CRect(Cell(8)->rcCell).IsRectNull());
    EXPECT_TRUE(CRect(Cell(9)->rcCell).IsRectNull());
}

TEST_F(LegGridTest, ScrollingStopsAtTheLastStrikeAndAtTheTop) {
    grid.LayoutGrid(area);
    Load(20);
    EXPECT_EQ(grid.ScrollUp(), 0);
    EXPECT_EQ(grid.m_nFirstRow, 0);
    int moved = 0;
    for (int i = 0; i < 30; ++i) moved += grid.ScrollDown();
    EXPECT_EQ(moved, 19);
    EXPECT_EQ(grid.m_nFirstRow, 19);  // one strike stays visible
    moved = 0;
    for (int i = 0; i < 30; ++i) moved += grid.ScrollUp();
    EXPECT_EQ(moved, 19);
    EXPECT_EQ(grid.m_nFirstRow, 0);

    CLegGrid empty;  // no strikes: the grid stays at the top
    EXPECT_EQ(empty.ScrollDown(), 0);
    EXPECT_EQ(empty.m_nFirstRow, 0);
}

TEST_F(LegGridTest, HitTestingAndHoverSeeOnlyTheBody) {
    grid.LayoutGrid(area);
    Load(20);
    EXPECT_EQ(grid.HitTest(Centre(Cell(0)->rcCell)), 0);
    EXPECT_EQ(grid.HitTest(CPoint(137, 35)), -1);  // the gap between the halves
    EXPECT_EQ(grid.HitTest(CPoint(135, 5)), -1);   // the header rows
    grid.ScrollDown();
    // Row 0 is scrolled out: its place is the month row now, outside the body.
    EXPECT_EQ(grid.HitTest(Centre(grid.GetScrolledRect(0))), -1);
    EXPECT_EQ(grid.HitTest(Centre(Cell(4)->rcCell)), 8);  // row 2 is now where row 1 was
    EXPECT_EQ(grid.HitTest(Centre(grid.GetScrolledRect(4))), 4);
    EXPECT_EQ(grid.HitTest(CPoint(135, 200)), -1);  // below the body

    grid.OnMouseMove(Centre(grid.GetScrolledRect(5)));
    EXPECT_EQ(grid.m_nHotCell, 5);
    grid.OnMouseMove(Centre(grid.GetScrolledRect(0)));  // over a scrolled-out cell
    EXPECT_EQ(grid.m_nHotCell, 5);
    grid.OnMouseMove(CPoint(100, 100));  // off every cell
    EXPECT_EQ(grid.m_nHotCell, 5);
    Cell(6)->nState = 2;
    grid.OnMouseMove(Centre(grid.GetScrolledRect(6)));  // a disabled cell
    EXPECT_EQ(grid.m_nHotCell, 5);
    grid.SetHotCell(80);  // outside the cells
    EXPECT_EQ(grid.m_nHotCell, 5);
}

TEST_F(LegGridTest, ToolTipsFollowTheWhollyVisibleCells) {
    grid.LayoutGrid(area);
    ASSERT_TRUE(grid.CreateToolTips());
    Load(20);
    grid.RebuildToolTips();
    CToolTipCtrl* tips = grid.GetToolTips();
    ASSERT_EQ(tips->GetToolCount(), 12 * 4);  // twelve rows of four cells
    EXPECT_EQ(tips->GetTool(0)->nID, 1u);
    EXPECT_EQ(tips->GetTool(0)->text, "買進 TXO23000C202701");
    EXPECT_EQ(tips->GetTool(1)->text, "賣出 TXO23000C202701");
    grid.ScrollDown();
    ASSERT_EQ(tips->GetToolCount(), 12 * 4);
    EXPECT_EQ(tips->GetTool(0)->text, "買進 TXO23100C202701");
    EXPECT_EQ(tips->GetTool(0)->rect, grid.GetScrolledRect(4));

    // The relayed pointer shows the tool under it.
    const POINT over = Centre(grid.GetScrolledRect(5));
    MSG msg{};
    msg.hwnd = owner.m_hWnd;
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(over.x, over.y);
    grid.RelayToolTip(&msg);
    ASSERT_NE(tips->GetShownTool(), nullptr);
    EXPECT_EQ(tips->GetShownTool()->text, "賣出 TXO23100C202701");
}

}  // namespace
