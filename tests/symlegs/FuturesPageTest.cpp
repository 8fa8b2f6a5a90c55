// The futures page: the products-by-months grid, its column widths, the
// product lists of a node, picking a month and the captions the strategy
// target picker hides.
#include "LegsEnv.h"

#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "symbols/SymbolDlgFutures.h"
#include "win/DC.h"
#include "win/MessageLoop.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Each test starts with a page that is placed in the parent window but has no group loaded. The
// grid is a flat list of buttons, 13 to a row: the product's name, then twelve months, so row r
// starts at button 13 * r.
class FuturesPageTest : public LegsEnv {
protected:
    void SetUp() override
    {
        LegsEnv::SetUp();
        // With a single product the test that lists them all could not tell a row's offset from
        // its order.
        ASSERT_GT(CStockMgr2::arrFutures.GetSize(), 1);
        Place(page);
    }
    void TearDown() override
    {
        if (page.GetSafeHwnd()) page.DestroyWindow();
        LegsEnv::TearDown();
    }
    // The product names of the grid's rows.
    std::vector<std::string> Rows() const
    {
        // Steps from name button to name button; the twelve month buttons between them are
        // skipped.
        std::vector<std::string> rows;
        for (int i = 0; i < page.m_grid.GetButtonCount(); i += 13) rows.push_back(U8(page.m_grid.GetButton(i)->text));
        return rows;
    }
    static std::string NameOf(const CStrikeMonth* p) { return U8(CString(p->szText)); }
    // Sends the mouse message to the grid at a point two pixels inside the button. The grid
    // handles it before this returns, but the OK that may follow is posted, so a test asks
    // TakeOKs() for the outcome.
    void Click(int button, bool dbl = false)
    {
        const CRect r = page.m_grid.GetButtonRect(button);
        const LPARAM at = MAKELPARAM(r.left + 2, r.top + 2);
        ::SendMessageA(page.m_grid.GetSafeHwnd(), dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, 0, at);
    }
    CSymbolDlgFutures page;
};

TEST(FuturesGridWidths, FirstColumnFixedOthersShareTheRest)
{
    // The other columns share the client width less 2 pixels and the first column: (600 - 2 - 100)
    // / 12 = 41. With 13 * 6 buttons there are six rows and only five fit, so the 17 pixels of the
    // scroll bar come off as well: 481 / 12 = 40. In a client of 50 the rest is negative and each
    // width becomes 1, and a single column leaves nothing to divide.
    struct Case {
        int client, first, scroll, cols, buttons, rowsFit;
        std::vector<int> widths;
    } cases[] = {
        {600, 100, 17, 13, 26, 5, {100, 41, 41, 41, 41, 41, 41, 41, 41, 41, 41, 41, 41}},  // 498 / 12
        {600, 100, 17, 13, 13 * 6, 5, {100, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40}},  // scroll bar kept free
        {600, 100, 17, 13, 13 * 5, 5, {100, 41, 41, 41, 41, 41, 41, 41, 41, 41, 41, 41, 41}},  // all rows fit
        {50, 100, 17, 3, 3, 5, {100, 1, 1}},  // never below one pixel
        {300, 80, 17, 1, 1, 5, {80}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFuturesGridCtrl::ColumnWidths(c.client, c.first, c.scroll, c.cols, c.buttons, c.rowsFit), c.widths)
            << c.client << " " << c.buttons;
}

TEST_F(FuturesPageTest, AllListsEveryProductWithItsMonths)
{
    ASSERT_EQ(page.LoadGroupItem(Group("ALL"), 0, ""), 1);
    const CFutOptSymbolArray& tree = CStockMgr2::arrFutures;
    // Every product takes a full row of 13, however few months it has; the places left over are
    // disabled buttons without data.
    ASSERT_EQ(page.m_grid.GetButtonCount(), 13 * tree.GetSize());
    for (INT_PTR r = 0; r < tree.GetSize(); ++r) {
        const CStrikeMonth* p = tree[r];
        const auto* name = page.m_grid.GetButton(static_cast<int>(13 * r));
        EXPECT_EQ(U8(name->text), NameOf(p));
        EXPECT_TRUE(name->disabled);
        EXPECT_EQ(name->data, nullptr);
        for (int k = 0; k < 12; ++k) {
            const auto* b = page.m_grid.GetButton(static_cast<int>(13 * r) + 1 + k);
            if (k < p->m_arrSymbol.GetSize()) {
                // The button carries the contract record of the tree itself, which is how a click
                // finds its way back to the instrument.
                CSymbolInfoFutOpt* c = p->m_arrSymbol[k];
                EXPECT_EQ(b->data, c);
                EXPECT_FALSE(b->disabled);
                CString want;
                // The caption is the month number followed by the contract's own suffix text. The
                // cast is needed because a string object cannot be passed through Format's
                // variable arguments as it is.
                want.Format("%d%s", c->m_nMonth, static_cast<LPCTSTR>(c->m_strFutures));
                EXPECT_EQ(b->text, want);
            } else {
                EXPECT_TRUE(b->disabled);
                EXPECT_EQ(b->data, nullptr);
                EXPECT_TRUE(b->text.IsEmpty());
            }
        }
    }
    // The first column holds seven wide characters of the grid's font; the
    // other twelve share what is left, less two pixels.
    CClientDC dc(&page.m_grid);
    CFont font;
    // Measures with the same font the grid draws with. The device context's former font is
    // selected back afterwards, because the local font is destroyed first and must not be in use
    // then.
    LOGFONTA lf = page.m_grid.GridFont();
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    const int first = dc.GetTextExtent(CString("國國國國國國國")).cx;
    dc.SelectObject(old);
    CRect client;
    page.m_grid.GetClientRect(&client);
    const std::vector<int>& w = page.m_grid.GetColumnWidths();
    ASSERT_EQ(w.size(), 13u);
    EXPECT_EQ(w[0], first);
    // The remaining width is divided without a deduction for a scroll bar, so this expectation
    // holds while all rows fit in the grid. The division rounds down, and the pixels left over are
    // given to no column.
    EXPECT_EQ(w[1], (client.Width() - 2 - first) / 12);
    EXPECT_EQ(page.m_grid.GetColumnWidth(12), w[12]);
}

TEST_F(FuturesPageTest, IdListsShowTheKnownProductsInListOrder)
{
    const CStrikeMonth* txf = CStockMgr2::arrFutures.LookupFromTargetID("TXF00.TF");
    const CStrikeMonth* mxf = CStockMgr2::arrFutures.LookupFromTargetID("MXF00.TF");
    ASSERT_TRUE(txf && mxf);
    struct Case {
        const char* value;
        int item;
        // The first list names its products against an unknown id and in its own order, and the
        // rows must follow that order with the unknown id left out. All cases share one page, so
        // the empty second case also shows that the rows of the first are cleared.
        std::vector<std::string> rows;
    } cases[] = {
        {"MXF00.TF,NOPE00.TF,TXF00.TF", 0, {NameOf(mxf), NameOf(txf)}},
        {"", 0, {}},
        {"all", 0, {}},  // only "ALL" itself lists everything
        {"TXF00.TF", 1, {}},  // an entry outside the node list loads nothing
    };
    for (const Case& c : cases) {
        page.LoadGroupItem(Group(c.value), c.item, "");
        EXPECT_EQ(Rows(), c.rows) << c.value;
    }
    // A list's caption goes to the month caption.
    page.LoadGroupItem(Group("TXF00.TF"), 0, "Near");
    CString caption;
    page.m_stMonth.GetWindowText(caption);
    EXPECT_EQ(caption, "Near");
}

TEST_F(FuturesPageTest, AProductShowsAtMostTwelveMonths)
{
    // The product is built by hand with thirteen months, one more than a row has room for. The
    // product lists plain pointers, while the vector of unique pointers owns the contracts and
    // keeps them alive during the checks.
    GroupInfo info{};
    std::strcpy(info.szName, "LONG");
    std::strcpy(info.szText, "Long");
    CStrikeMonth product(&info);
    std::vector<std::unique_ptr<CSymbolInfoFutOpt>> months;
    for (int m = 1; m <= 13; ++m) {
        months.push_back(std::make_unique<CSymbolInfoFutOpt>());
        months.back()->m_nMonth = m;
        product.m_arrSymbol.Add(months.back().get());
    }
    page.FillProducts({&product});
    ASSERT_EQ(page.m_grid.GetButtonCount(), 13);
    // Button 0 is the name, so button 12 is the twelfth month, at index 11. The thirteenth month
    // gets neither a button nor a second row.
    EXPECT_EQ(page.m_grid.GetButton(12)->data, months[11].get());
    EXPECT_EQ(page.m_grid.GetButton(12)->text, "12");
}

TEST_F(FuturesPageTest, AMonthPicksItsContractAndClosesTheNameDoesNot)
{
    ASSERT_EQ(page.LoadGroupItem(Group("TXF00.TF"), 0, ""), 1);
    // Empties the count first, so that the click on the name button is judged on its own.
    TakeOKs();
    Click(0);
    EXPECT_EQ(TakeOKs(), 0);
    EXPECT_TRUE(page.m_strSelID.IsEmpty());

    // Button 2 is the second month of the only row. Its record is fetched before the click, to
    // compare with what the page then reports.
    const auto* rec = static_cast<CSymbolInfoFutOpt*>(page.m_grid.GetButton(2)->data);
    ASSERT_NE(rec, nullptr);
    Click(2);
    EXPECT_EQ(TakeOKs(), 1);
    EXPECT_EQ(page.m_strSelID, rec->szSymbolID);
    EXPECT_EQ(page.m_strSelName, rec->szText3);
    // A double click picks too; an empty filler button does not.
    Click(1, true);
    EXPECT_EQ(TakeOKs(), 1);
    EXPECT_EQ(page.m_strSelID, static_cast<CSymbolInfoFutOpt*>(page.m_grid.GetButton(1)->data)->szSymbolID);
    // The last button of the row is a filler only as long as the simulated product has fewer than
    // twelve months; with twelve it would hold a contract and pick it.
    Click(12);
    EXPECT_EQ(TakeOKs(), 0);
}

TEST_F(FuturesPageTest, HidingTheCaptionsMovesTheGridUpOnce)
{
    // The grid's top edge in the page's own coordinates. GetWindowRect gives screen positions,
    // which would also change if the parent moved.
    auto gridTop = [&] {
        CRect r;
        page.m_grid.GetWindowRect(&r);
        page.ScreenToClient(&r);
        return r.top;
    };
    // Measured while the caption still stands in its place: its height is the distance the grid
    // has to move.
    CRect cap;
    page.m_stMonth.GetWindowRect(&cap);
    const int top = gridTop();
    page.ShowMonthCaption(FALSE);
    EXPECT_EQ(gridTop(), top - cap.Height());
    EXPECT_FALSE(page.m_stMonth.IsWindowVisible());
    EXPECT_FALSE(page.m_stProduct.IsWindowEnabled());
    page.ShowMonthCaption(FALSE);
    // A second hide must not move the grid again, otherwise it would climb by one caption height
    // with each call.
    EXPECT_EQ(gridTop(), top - cap.Height());
    page.ShowMonthCaption(TRUE);
    // Showing brings the grid back to exactly where it began, so the move up and the move down
    // must use the same height.
    EXPECT_EQ(gridTop(), top);
    EXPECT_TRUE(page.m_stMonth.IsWindowEnabled());
}

}  // namespace
