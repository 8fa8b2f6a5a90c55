// The futures-spread page: one row of buy and sell cells per contract month,
// the picking rules (opposite side, later contract, series on the same month),
// Done with the earlier pick as leg 1 and the last pick as leg 2, and the one
// narrowing of the dialog when the page opens.
#include "LegsEnv.h"

#include "order/FutOptSymbol.h"
#include "frame/LibEntry.h"
#include "order/StockMgr2.h"
#include "symbols/SymbolDlgFuturesM.h"
#include "win/MessageLoop.h"

#include <string>
#include <vector>

namespace {

class SpreadPageTest : public LegsEnv {
protected:
    void SetUp() override
    {
        LegsEnv::SetUp();
        Place(page, 400, 420);
        clock.Advance(20);  // the page's narrowing of its parent
        vx::PumpMessages();
        product = CStockMgr2::arrFutures.LookupFromTargetID("TXF00.TF");
        ASSERT_NE(product, nullptr);
        ASSERT_EQ(page.LoadGroupItem(Group(product->szName), 0, ""), 1);
        ASSERT_GE(page.GetCellCount(), 8);  // four months or more
        TakeOKs();
    }
    void TearDown() override
    {
        if (page.GetSafeHwnd()) page.DestroyWindow();
        LegsEnv::TearDown();
    }
    // The cells' states, one letter each: s selectable, p picked, d disabled.
    std::string States() const
    {
        std::string s;
        for (int i = 0; i < page.GetCellCount(); ++i) s += "spd"[page.GetCell(i)->nState];
        return s;
    }
    void Click(int cell)
    {
        const CRect r(page.GetCell(cell)->rcCell);
        ::SendMessageA(page.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(r.left + 1, r.top + 1));
    }
    static bool Shown(const CWnd& w) { return (w.GetStyle() & WS_VISIBLE) != 0; }
    std::string LegText(int leg)
    {
        CString s;
        (leg == 1 ? page.m_stLeg1 : page.m_stLeg2).GetWindowText(s);
        return U8(s);
    }
    CSymbolDlgFuturesM page;
    CStrikeMonth* product = nullptr;
};

TEST_F(SpreadPageTest, LoadMakesABuyAndASellCellPerMonthInRows)
{
    // One row per contract month; the product's spreads are no months.
    std::vector<CSymbolInfoFutOpt*> contracts;
    int spreads = 0;
    for (INT_PTR i = 0; i < product->m_arrSymbol.GetSize(); ++i) {
        if (product->m_arrSymbol[i]->m_strFutures.Left(1) == "/") ++spreads;
        else contracts.push_back(product->m_arrSymbol[i]);
    }
    EXPECT_GT(spreads, 0);
    const int months = static_cast<int>(contracts.size());
    ASSERT_EQ(page.GetCellCount(), 2 * months);
    ASSERT_EQ(page.GetMonthLabels().GetCount(), months);
    for (POSITION pos = page.GetMonthLabels().GetHeadPosition(); pos;)
        EXPECT_EQ(page.GetMonthLabels().GetNext(pos).Find('/'), -1);
    CString name(product->szText);
    EXPECT_EQ(page.GetProductName(), name);
    CString caption;
    page.m_stCaption.GetWindowText(caption);
    EXPECT_EQ(caption, name);
    const CRect grid = page.GetGridRect();
    const int w = (grid.right - page.GetMonthWidth() - grid.left) / 2, h = page.GetRowHeight();
    EXPECT_EQ(h, grid.Height() / 12);
    for (int i = 0; i < page.GetCellCount(); ++i) {
        const OptionLegItem* c = page.GetCell(i);
        EXPECT_EQ(c->pSymbol, contracts[static_cast<size_t>(i / 2)]);
        EXPECT_EQ(c->bBuy, i % 2 == 0 ? 1 : 0);
        const int left = page.GetMonthWidth() + (i % 2) * w, top = grid.top + (i / 2) * h;
        EXPECT_EQ(CRect(c->rcCell), CRect(left, top, left + w, top + h)) << i;
    }
    CString label;
    label.Format("%02d%s", product->m_arrSymbol[0]->m_nMonth, static_cast<LPCTSTR>(product->m_arrSymbol[0]->m_strFutures));
    EXPECT_EQ(page.GetMonthLabels().GetHead(), label);
    EXPECT_EQ(page.HitTest(CPoint(page.GetCell(3)->rcCell.left + 1, page.GetCell(3)->rcCell.top + 1)), 3);
    EXPECT_EQ(page.HitTest(CPoint(0, 0)), -1);
    // A product key the futures tree does not know loads nothing.
    EXPECT_EQ(page.LoadGroupItem(Group("NOPE"), 0, ""), 0);
    EXPECT_EQ(page.GetCellCount(), 0);
}

TEST_F(SpreadPageTest, LaterContractsBreakTiesOnTheSeries)
{
    auto contract = [](int year, int month, int series) {
        CSymbolInfoFutOpt c;
        c.m_nYear = year;
        c.m_nMonth = month;
        c.m_nKind = series;
        return c;
    };
    struct Case {
        CSymbolInfoFutOpt a, b;
        int later;
    } cases[] = {
        {contract(2027, 1, 3), contract(2027, 2, 3), 1},
        {contract(2027, 2, 3), contract(2027, 1, 3), 0},
        {contract(2026, 12, 3), contract(2027, 1, 1), 1},  // the year counts first
        {contract(2027, 1, 3), contract(2027, 1, 4), 1},   // same month: a greater series
        {contract(2027, 1, 3), contract(2027, 1, 3), 0},
        {contract(2027, 1, 4), contract(2027, 1, 3), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CSymbolDlgFuturesM::IsLater(&c.a, &c.b), c.later);
    EXPECT_EQ(CSymbolDlgFuturesM::IsLater(nullptr, &cases[0].b), 0);
}

TEST_F(SpreadPageTest, PickingFollowsTheSpreadRules)
{
    // The product's five months; its calendar spreads are no rows.
    const std::string ten = States();
    ASSERT_EQ(ten, std::string(10, 's'));
    // A sell on the second month: all sells and the buys up to that month go.
    Click(3);
    const std::string want = "dddpsdsdsd";
    EXPECT_EQ(States(), want);
    EXPECT_FALSE(page.m_btnDone.IsWindowEnabled());
    CString month;
    month.Format("%02d", product->m_arrSymbol[1]->m_nMonth);
    EXPECT_EQ(LegText(1), U8(page.GetProductName() + month + product->m_arrSymbol[1]->m_strFutures));
    EXPECT_TRUE(Shown(page.m_stSell));
    EXPECT_FALSE(Shown(page.m_stBuy));
    // A disabled cell takes no click.
    Click(0);
    EXPECT_EQ(States(), want);

    // The second leg: everything else goes, Done comes.
    Click(6);
    EXPECT_EQ(States(), "dddpddpddd");
    EXPECT_TRUE(page.m_btnDone.IsWindowEnabled());
    EXPECT_EQ(page.GetLastPick(), 6);
    EXPECT_FALSE(LegText(2).empty());
    EXPECT_TRUE(Shown(page.m_stBuy));

    // Unpicking one of two returns to the rules of the one left.
    Click(6);
    EXPECT_EQ(States(), want);
    EXPECT_FALSE(page.m_btnDone.IsWindowEnabled());
    EXPECT_TRUE(LegText(2).empty());
    // Unpicking the only one makes everything selectable again.
    Click(3);
    EXPECT_EQ(States(), ten);
    EXPECT_TRUE(LegText(1).empty());
    EXPECT_FALSE(Shown(page.m_stSell));

    // Reset clears two picks.
    Click(0);
    Click(3);
    ::SendMessageA(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(CSymbolDlgFuturesM::IDC_RESET, BN_CLICKED), 0);
    EXPECT_EQ(States(), ten);
    EXPECT_FALSE(page.m_btnDone.IsWindowEnabled());
}

TEST_F(SpreadPageTest, DoneReturnsTheEarlierPickAsLegOneAndTheLastAsLegTwo)
{
    auto done = [&] { ::SendMessageA(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); };
    Click(2);  // buy the second month
    done();
    EXPECT_EQ(TakeOKs(), 0);
    EXPECT_EQ(page.m_pLeg1, nullptr);
    Click(5);  // sell the third
    done();
    EXPECT_EQ(TakeOKs(), 1);
    EXPECT_EQ(page.m_pLeg1, product->m_arrSymbol[1]);
    EXPECT_EQ(page.m_nValue1, 1);
    EXPECT_EQ(page.m_pLeg2, product->m_arrSymbol[2]);
    EXPECT_EQ(page.m_nValue2, 0);
    // The page's own results stay empty.
    EXPECT_TRUE(page.m_strSelID.IsEmpty());
}

TEST_F(SpreadPageTest, OpeningNarrowsTheDialogOnceToTheGrid)
{
    const int registered = StockMgr()->GetNotifyWndCount();
    CSymbolDlgFuturesM other;
    CRect before;
    ::GetWindowRect(parent, &before);
    ASSERT_TRUE(other.Create(other.m_nTemplateID, CWnd::FromHandle(parent)));
    other.MoveWindow(0, 0, 500, 420);
    CRect client;
    other.GetClientRect(&client);
    const CRect grid = other.GetGridRect();
    clock.Advance(20);
    vx::PumpMessages();
    CRect after;
    ::GetWindowRect(parent, &after);
    EXPECT_EQ(after.Width(), before.Width() - ((grid.left - 6) + (client.Width() - grid.right)));
    EXPECT_EQ(after.Height(), before.Height());
    clock.Advance(20);
    vx::PumpMessages();
    CRect again;
    ::GetWindowRect(parent, &again);
    EXPECT_EQ(again.Width(), after.Width());
    // Registered for the stock manager's notices while it lives, also when
    // its window goes with the dialog.
    EXPECT_EQ(StockMgr()->GetNotifyWndCount(), registered + 1);
    ::DestroyWindow(other.GetSafeHwnd());
    EXPECT_EQ(StockMgr()->GetNotifyWndCount(), registered);
}

}  // namespace
