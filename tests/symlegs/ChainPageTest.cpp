// The option chain page: its geometry, the month columns in order, the chain
// opening centred on the strike nearest the underlying, scrolling, hit tests
// and tool tips inside the grid body, and the one-click pick.
#include "LegsEnv.h"

#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "symbols/SymbolDlgOption.h"
#include "win/MessageLoop.h"

#include <string>
#include <vector>

namespace {

// The layout arithmetic is checked on bare rectangles and row numbers, with no window and no
// product tree, so a failure here points at the sums and not at the page.
TEST(ChainGeometry, HeaderGridColumnsAndRows)
{
    // The expected numbers hang together. The 64 pixel strike column is centred, (600 - 64) / 2 =
    // 268, and a row is the 12 pixel text height plus 4. The grid starts below two such rows, at
    // 32, which leaves (400 - 32) / 16 = 23 visible rows. Six columns share the 268 pixels on each
    // side: 268 / 6 rounds down to 44.
    const auto g = CSymbolDlgOption::CalcGeometry(CRect(0, 0, 600, 400), CSize(64, 12));
    EXPECT_EQ(g.header, CRect(268, 0, 332, 16));
    EXPECT_EQ(g.grid, CRect(0, 32, 600, 400));
    EXPECT_EQ(g.colWidth, 44);  // six month columns each side
    EXPECT_EQ(g.rowHeight, 16);
    EXPECT_EQ(g.visibleRows, 23);

    // The first row is the nearest row less half the visible ones: 20 - 5 = 15. A negative result
    // becomes 0, as in 3 - 5. The far end is not held to a full page: 40 - 5 = 35 stays, although
    // only six strikes are left to fill ten rows.
    struct Case {
        int nearest, visible, strikes, first;
    } cases[] = {
        {20, 10, 41, 15},
        {3, 10, 41, 0},   // not above the first strike
        {40, 10, 41, 35},
        {5, 10, 10, 0},   // all strikes fit
        {0, 10, 41, 0},   // no price: the smallest strike
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSymbolDlgOption::CentreRow(c.nearest, c.visible, c.strikes), c.first) << c.nearest;
}

// Each test gets a fresh page, created as a window but not loaded, and the option product it may
// load. Tests that only need month columns add them by hand and skip Load().
class ChainPageTest : public LegsEnv {
protected:
    void SetUp() override
    {
        LegsEnv::SetUp();
        // The lookup has to follow LegsEnv::SetUp(), which builds the product trees. If the
        // product is missing, the fatal assertion ends the setup and the test body is not run.
        product = CStockMgr2::arrOption.LookupFromTargetID("TXO00.TF");
        ASSERT_NE(product, nullptr);
        Place(page, 640, 360);
    }
    void TearDown() override
    {
        // The page goes before its parent window, which LegsEnv::TearDown() destroys. The handle
        // is checked because teardown also runs after a setup that stopped before the page was
        // placed.
        if (page.GetSafeHwnd()) page.DestroyWindow();
        LegsEnv::TearDown();
    }
    // The product's own name serves as the node value; the result is 1 when the page found the
    // product and loaded it.
    int Load() { return page.LoadGroupItem(Group(product->szName), 0, ""); }
    // Packs each month column into one number, so that order and side compare in a single step:
    // year and month, then 1 for a call column or 0 for a put column. December 2026 gives 2026121
    // and 2026120.
    std::vector<int> MonthKeys() const
    {
        std::vector<int> keys;
        for (POSITION p = page.GetMonthColumns().GetHeadPosition(); p;) {
            auto* m = static_cast<const MonthColumnItem*>(page.GetMonthColumns().GetNext(p));
            keys.push_back((m->nYear * 100 + m->nMonth) * 10 + m->nSide);
        }
        return keys;
    }
    CSymbolDlgOption page;
    CStrikeMonth* product = nullptr;
};

TEST_F(ChainPageTest, MonthColumnsComeInPairsInMonthOrder)
{
    // The months arrive out of order and March 2027 arrives twice. Eight keys are expected for the
    // four distinct months, so a repeated month must not add a second pair, and each call column
    // comes directly before its put column.
    page.AddMonthColumn(2027, 3);
    page.AddMonthColumn(2027, 1);
    page.AddMonthColumn(2026, 12);
    page.AddMonthColumn(2027, 3);
    page.AddMonthColumn(2027, 2);
    EXPECT_EQ(MonthKeys(), (std::vector<int>{2026121, 2026120, 2027011, 2027010, 2027021, 2027020, 2027031, 2027030}));
}

TEST_F(ChainPageTest, TheChainOpensOnTheStrikeNearestTheUnderlying)
{
    ASSERT_EQ(Load(), 1);
    const auto& g = page.GetGeometry();
    ASSERT_GT(g.visibleRows, 2);
    const int strikes = static_cast<int>(page.GetStrikes().GetCount());
    // The strikes must outnumber the visible rows, or the chain would fit whole and the centring
    // below would have nothing to show.
    ASSERT_GT(strikes, g.visibleRows);
    EXPECT_DOUBLE_EQ(page.GetSpotPrice(), 23000.0);
    int row = 0, at = -1;
    // Finds the expected row independently of the page by walking the strike texts and comparing
    // them as numbers. If no strike is 23000, the row stays -1 and the comparison with the page's
    // nearest row shows it.
    for (POSITION p = page.GetStrikes().GetHeadPosition(); p; ++row)
        if (CStockMgr2::Str2Dbl(page.GetStrikes().GetNext(p)) == 23000.0) at = row;
    EXPECT_EQ(page.GetNearestRow(), at);
    // Holds only while the strike has at least half a page of rows above it; nearer to the top the
    // page would open on row 0 instead.
    EXPECT_EQ(page.GetFirstRow(), at - g.visibleRows / 2);
    EXPECT_TRUE(page.m_btnUp.IsWindowEnabled());

    // Every option of the product is a cell, calls left of the strikes: the
    // nearest month next to them, one column further out per month.
    int options = 0;
    for (POSITION p = product->m_lstStrike.GetHeadPosition(); p;) options += static_cast<int>(product->m_lstStrike.GetNext(p)->GetCount());
    ASSERT_EQ(page.GetCellCount(), options);
    const auto keys = MonthKeys();
    // Two months at least, each with a call and a put column, so that the step outwards from one
    // month to the next is really exercised.
    ASSERT_GE(keys.size(), 4u);
    for (int i = 0; i < page.GetCellCount(); ++i) {
        const OptionLegItem* c = page.GetCell(i);
        const CRect r(c->rcCell);
        // Turns the option's month into its distance from the strike column, counted from 1. Call
        // keys sit at the even places of the list, so the third month is found at 4 and gives 4 /
        // 2 + 1 = 3; its call cell must then end two column widths left of the header.
        const int k = static_cast<int>(std::find(keys.begin(), keys.end(),
                                                 (c->pSymbol->m_nYear * 100 + c->pSymbol->m_nMonth) * 10 + 1) -
                                       keys.begin()) / 2 + 1;
        if (c->pSymbol->m_bCall) EXPECT_EQ(r.right, g.header.left - (k - 1) * g.colWidth) << i;
        else EXPECT_EQ(r.left, g.header.right + (k - 1) * g.colWidth) << i;
        EXPECT_EQ(r.Width(), g.colWidth);
    }
    // A node value that is no product of the options tree loads nothing.
    EXPECT_EQ(page.LoadGroupItem(Group("NOPE"), 0, ""), 0);
    // A failed load also empties the page: the cells and strikes of the chain loaded before must
    // not remain.
    EXPECT_EQ(page.GetCellCount(), 0);
    EXPECT_EQ(page.GetStrikes().GetCount(), 0);
}

TEST_F(ChainPageTest, ScrollingStopsAtTheEndsAndOnlyTheBodyIsHit)
{
    ASSERT_EQ(Load(), 1);
    const auto& g = page.GetGeometry();
    const int strikes = static_cast<int>(page.GetStrikes().GetCount());
    // Loading leaves the chain centred, so the scroll position is put back to the first row before
    // the steps are counted.
    page.ResetScroll();
    EXPECT_EQ(page.ScrollUp(), 0);
    EXPECT_EQ(page.GetFirstRow(), 0);
    int moves = 0;
    while (page.ScrollDown()) ++moves;
    // Scrolling ends when the last strike has reached the top row, not when the last page is full,
    // so the count does not depend on how many rows are visible.
    EXPECT_EQ(moves, strikes - 1);
    EXPECT_EQ(page.GetFirstRow(), strikes - 1);  // only the last strike row at the top

    // Scrolled three rows down: the first rows' cells lie above the body.
    page.ResetScroll();
    for (int i = 0; i < 3; ++i) page.ScrollDown();
    // The tools take their rectangles from where the cells are now, so they are rebuilt after the
    // three steps down.
    page.RebuildToolTips();
    for (int i = 0; i < page.GetCellCount(); ++i) {
        const CRect r = page.ScrolledRect(i);
        // Only cells that lie entirely above the body are tried. Their rectangles still exist
        // under the header rows, and a click there must not reach them.
        if (r.bottom > g.grid.top) continue;
        EXPECT_NE(page.HitTest(CPoint(r.left + 1, r.top + 1)), i);
    }
    // One tool per cell wholly inside the body, numbered from 1 in cell order.
    ASSERT_FALSE(page.GetTools().empty());
    UINT id = 1;
    for (const auto& tool : page.GetTools()) {
        EXPECT_EQ(tool.nID, id++);
        EXPECT_GE(tool.rect.top, g.grid.top);
        EXPECT_LE(tool.rect.bottom, g.grid.bottom);
        EXPECT_GE(tool.rect.left, g.grid.left);
        EXPECT_LE(tool.rect.right, g.grid.right);
    }
    // The three rows scrolled out above the body have no tool, so there must be fewer tools than
    // cells.
    EXPECT_LT(page.GetTools().size(), static_cast<size_t>(page.GetCellCount()));
    // The tip control must hold the same tools as the page's own list, not leftovers from before
    // the rebuild.
    ASSERT_EQ(page.m_tips.GetToolCount(), static_cast<int>(page.GetTools().size()));
    EXPECT_EQ(page.m_tips.GetTool(0)->nID, 1u);
    EXPECT_EQ(page.m_tips.GetTool(0)->text, page.GetTools()[0].text);
}

TEST_F(ChainPageTest, OneClickPicksTheOptionAndCloses)
{
    ASSERT_EQ(Load(), 1);
    // Discards any OK still waiting, so that the count after the click belongs to that click
    // alone.
    TakeOKs();
    const auto& g = page.GetGeometry();
    int target = -1;
    for (int i = 0; i < page.GetCellCount() && target < 0; ++i) {
        // Takes the first cell that lies wholly between the top and bottom of the body. Call
        // columns run outwards to the left, so a cell of a far month can have a negative left edge
        // and could not be clicked.
        const CRect r = page.ScrolledRect(i);
        if (r.top >= g.grid.top && r.bottom <= g.grid.bottom && r.left >= 0) target = i;
    }
    ASSERT_GE(target, 0);
    const CRect r = page.ScrolledRect(target);
    ::SendMessageA(page.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(r.left + 2, r.top + 2));
    EXPECT_EQ(TakeOKs(), 1);
    const CSymbolInfoFutOpt* rec = page.GetCell(target)->pSymbol;
    EXPECT_EQ(page.m_strSelID, rec->szSymbolID);
    EXPECT_EQ(page.m_strSelName, rec->szText3);
    // The leg is the record in the product tree itself, not a copy of it.
    EXPECT_EQ(page.m_pLeg1, rec);
    EXPECT_EQ(page.GetHotCell(), target);
    // The header and the strike column pick nothing.
    ::SendMessageA(page.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(g.header.left + 2, g.header.top + 2));
    ::SendMessageA(page.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(g.header.left + 2, g.grid.top + 2));
    // One count covers both clicks, the one on the header and the one on the strike column.
    EXPECT_EQ(TakeOKs(), 0);
}

TEST_F(ChainPageTest, ASeventhMonthLiesOutsideOnBothSides)
{
    // Six columns a side fill the page, and a seventh is laid out beyond the edge instead of
    // narrowing the others. With the numbers of the geometry test, 268 - 7 * 44 = -40 would be the
    // left edge of the seventh call column.
    for (int m = 1; m <= 7; ++m) page.AddMonthColumn(2027, m);
    // Adding a month only creates its two columns; the header rectangles read below come from this
    // layout step.
    page.LayoutCells();
    CRect client;
    page.GetClientRect(&client);
    const MonthColumnItem* call7 = nullptr;
    const MonthColumnItem* put7 = nullptr;
    for (POSITION p = page.GetMonthColumns().GetHeadPosition(); p;) {
        auto* m = static_cast<const MonthColumnItem*>(page.GetMonthColumns().GetNext(p));
        // Stores the column in one of the two pointers: a side other than 0 is the call column, 0
        // the put column.
        if (m->nMonth == 7) (m->nSide ? call7 : put7) = m;
    }
    ASSERT_TRUE(call7 && put7);
    EXPECT_LT(call7->rcHeader.left, client.left);
    EXPECT_GT(put7->rcHeader.right, client.right);
}

}  // namespace
