// The two confirmation list views on their own: the grid's items, colours,
// tips and cursor; the owner-drawn table's columns, pages and scrolling.
#include "ConfirmEnv.h"

#include "confirm/ConfirmGrid.h"
#include "confirm/ConfirmWnd.h"
#include "frame/TradeColor.h"
#include "vxcommon/UiScript.h"
#include "win/CursorApi.h"
#include "win/Gdi.h"
#include "xtp/XtpManagers.h"

namespace confirmtest {
namespace {

// Drives the two confirmation views in windows under the fixture's host and checks what they
// measure, draw and scroll to. MakeGrid and MakeList bring a view to its filled state in a fixed
// order: create, measure, InitGrid with the row count, then the orders one by one. Tests then
// render the window before reading tips, column rectangles or the background colour, or send it
// mouse, key and scroll messages and read the top row back. Grids are owned by the fixture and
// ended in TearDown, while lists belong to their own windows.
class Views : public ConfirmEnv
{
protected:
    CWnd* Host() { return CWnd::FromHandle(host); }
    // The first order alone sets the height ratio, so the order to measure by goes first. The
    // fixture keeps the grid, and the caller gets a plain pointer that is good until TearDown.
    CConfirmGrid* MakeGrid(std::vector<COrder*> orders, int action = 0, int height = 700)
    {
        auto* g = new CConfirmGrid();
        grids.emplace_back(g);
        EXPECT_TRUE(g->Create(0x1003C401, CRect(0, 0, 600, height), Host(), 50921));
        g->SetAuthOption(action);
        g->SetResultMode(0);
        int h = g->MeasureOrder(orders.empty() ? nullptr : orders[0]);
        // Integer division: a measured height of 241 gives 240 / 12 = 20. With no orders the
        // height is 0 and -1 / 12 truncates to 0.
        g->SetHeightRatio((h - 1) / 12);
        g->InitGrid(1, static_cast<int>(orders.size()));
        g->EnableWarnIcon(1);
        // Filled from the last row to the first; the index travels with its order, so row i still
        // shows orders[i].
        for (int i = static_cast<int>(orders.size()) - 1; i >= 0; --i) g->SetGridInfo(i, "", orders[i], 0);
        return g;
    }
    // The columns are measured from the first order and the total width from the whole list, which
    // is kept in listWidth until the next call overwrites it.
    CConfirmWnd* MakeList(std::vector<COrder*> orders, int height)
    {
        auto* w = new CConfirmWnd();  // deletes itself with its window
        EXPECT_TRUE(w->Create(nullptr, "", 0x50210000, CRect(0, 0, 700, height), Host(), 50921));
        w->SetAuthOption(0);
        w->MeasureOrder(orders.empty() ? nullptr : orders[0]);
        COrderPtrList list;
        for (COrder* o : orders) list.Add(o);
        listWidth = w->MeasureOrders(&list);
        w->InitGrid(1, static_cast<int>(orders.size()));
        for (int i = 0; i < static_cast<int>(orders.size()); ++i) w->SetGridInfo(i, "", orders[i], 0);
        // The window was created at this very height, so moving it there alone would change
        // nothing and bring no size message. One pixel less and back makes the second move a real
        // resize.
        w->MoveWindow(0, 0, 700, height - 1);  // sized after measuring, as the dialog's layout does
        w->MoveWindow(0, 0, 700, height);
        return w;
    }
    void TearDown() override
    {
        // A grid whose window still exists is ended first, while its object is alive. The base
        // teardown comes last because the host is the parent of these windows.
        for (auto& g : grids)
            if (g->GetSafeHwnd()) g->Term();
        grids.clear();
        ConfirmEnv::TearDown();
    }
    std::vector<std::unique_ptr<CConfirmGrid>> grids;
    int listWidth = 0;
};

TEST_F(Views, GridItemIsItsFourRowsAndTheirMargins)
{
    COrder o = Stock();
    CConfirmGrid* g = MakeGrid({&o});
    ConfirmCellRow rows[4];
    g->BuildTitleRow(&o, 0, rows[0]);
    g->BuildProductRow(&o, rows[1]);
    g->BuildDetailRow(&o, rows[2]);
    g->BuildMessageRow(&o, rows[3]);
    CClientDC dc(g);
    // The rows are measured here in the regular font, so that their heights can add up to what
    // MeasureOrder reports.
    dc.SelectObject(XTPPaintManager()->GetRegularFont());
    int sum = 0;
    for (auto& r : rows) {
        int h = 0;
        confirmcells::MeasureCellRow(&dc, r, h);
        sum += h;
    }
    // The four row heights plus 60 pixels of margins make the item; without an order there is
    // nothing to measure and the height is 0.
    EXPECT_EQ(g->MeasureOrder(&o), sum + 60);
    EXPECT_EQ(g->MeasureOrder(nullptr), 0);
    EXPECT_EQ(rows[2].size(), 5u);  // label, trade type, order kind, quantity, price
    EXPECT_EQ(U8(rows[2][3].lines[0].m_strText), S(u8"2張"));
    EXPECT_EQ(g->GetRatio(), 0.0f);
    EXPECT_EQ(g->GetImageManager().GetCount(), 0);
    const UINT ids[] = {48950, 48951, 49295};
    g->SetIcons(50812, ids, 3, CSize(32, 48), 0);
    EXPECT_EQ(g->GetImageManager().GetCount(), 3);
    EXPECT_NE(g->GetWarnIcon(), nullptr);
}

TEST_F(Views, GridDetailRowPerMarket)
{
    COrder emerging = Stock("6741.TE");
    emerging.eType = NX_DEAL_EMERGE;
    emerging.eTT = NX_TT_EMERGE;
    COrder hk = Overseas();
    hk.Kind = NX_KIND_ODD;
    // Both start as plain orders; the odd lot differs from Stock() just in trade type and order
    // number, so its 2,000股 against 2張 shows that the trade type picks the unit.
    COrder future = Future(), odd = Stock();
    odd.eTT = NX_TT_ODD_INTRADAY;
    odd.strOrderNo = "A0001";
    struct Case {
        COrder* order;
        std::vector<std::vector<std::string>> cells;  // the lines of each cell after the label
    };
    const Case cases[] = {
        {&emerging, {{S(u8"興櫃")}, {S(u8"推薦券商"), S(u8"全市場撮合")}, {S(u8"2張")}, {S(u8"1065元 ")}}},
        {&hk, {{"", }, {S(u8"定額")}, {"200"}, {S(u8"380.200 HKD")}}},
        {&future, {{S(u8"新倉")}, {"ROD", S(u8"當盤有效")}, {S(u8"1口")}, {S(u8"23000點 ")}}},
        {&odd, {{S(u8"盤中零股")}, {""}, {S(u8"2,000股")}, {S(u8"1065元 ")}}},
    };
    // One grid serves all the cases, because BuildDetailRow works from the order it is handed and
    // not from the one in the grid.
    CConfirmGrid* g = MakeGrid({&future});
    for (const Case& c : cases) {
        ConfirmCellRow row;
        g->BuildDetailRow(c.order, row);
        // Cell 0 is the label, so expected cell i is compared with row[i + 1]. The size has to
        // match before the loop indexes the row.
        ASSERT_EQ(row.size(), c.cells.size() + 1) << U8(c.order->strProdID);
        for (size_t i = 0; i < c.cells.size(); ++i) {
            std::vector<std::string> got;
            for (const auto& line : row[i + 1].lines) got.push_back(U8(line.m_strText));
            if (c.order == &hk && i == 2) got[0] = got[0].substr(0, 3);  // the unit word follows
            EXPECT_EQ(got, c.cells[i]) << U8(c.order->strProdID) << " cell " << i + 1;
        }
    }
    // The order number goes on the second line of the label cell, under its caption.
    ConfirmCellRow label;
    g->BuildDetailRow(&odd, label);
    EXPECT_EQ(U8(label[0].lines[0].m_strText), S(u8"書號"));
    EXPECT_EQ(U8(label[0].lines[1].m_strText), "A0001");
}

// Entry 2 is the buying ground, 3 the selling one and 6 the neutral one. The spread buys its first
// leg and sells its second yet gets 3, so the second leg decides. Actions 1 and 5 give 6 even for
// a plain buy or sell.
TEST_F(Views, GridBackgroundFollowsActionAndTheShownSide)
{
    struct Case {
        COrder order;
        int action;
        int entry;
    };
    COrder spread = OptionSpread();  // buys its first leg, sells its second
    COrder none = Stock("2330.TW", 'N');
    const Case cases[] = {
        {Stock("2330.TW", 'B'), 0, 2}, {Stock("2330.TW", 'S'), 0, 3}, {spread, 0, 3},
        {none, 0, 6},                  {Stock("2330.TW", 'B'), 1, 6}, {Stock("2330.TW", 'S'), 5, 6},
    };
    for (const Case& c : cases) {
        // The case is const while MakeGrid wants a plain pointer, hence the copy.
        COrder o = c.order;
        CConfirmGrid* g = MakeGrid({&o}, c.action, 200);
        vx::RenderWindow(g->m_hWnd);
        EXPECT_EQ(g->m_clrItemBk, GetColor(c.entry)) << "side " << char(o.eBS) << " action " << c.action;
    }
}

TEST_F(Views, GridTipsBelongToTheVisibleItemsAndShowTheirWholeText)
{
    std::vector<COrder> orders(3, Stock());
    std::string longText(120, 'w');
    // The first text is 110 characters and the others 120, so the length alone tells whose tip is
    // being looked at.
    for (COrder& o : orders) o.strActionDesc = longText.c_str();
    orders[0].strActionDesc = (std::string(110, 'f')).c_str();
    // At 2000 pixels high all three items are in view, which gives three tips.
    CConfirmGrid* g = MakeGrid({&orders[0], &orders[1], &orders[2]}, 0, 2000);
    vx::RenderWindow(g->m_hWnd);
    ASSERT_EQ(g->GetTips().size(), 3u);
    EXPECT_EQ(g->GetTips()[0].strText.GetLength(), 110);

    vx::UiScript ui;
    CRect tip = g->GetTips()[1].rect;
    CPoint in(tip.left + 2, tip.top + 2);
    ::SetCursor(nullptr);
    g->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(in.x, in.y));
    EXPECT_EQ(StockCursorId(::GetCursor()), IDC_HAND_ID);
    g->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(in.x, in.y));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    // The click is on the second tip, so the box must carry the 120-character text uncut.
    EXPECT_EQ(ui.Boxes()[0].text, longText);
    EXPECT_EQ(ui.Boxes()[0].type, 0x10030u);
    // This point near the top right corner lies on no tip, so the arrow comes back.
    g->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(590, 5));
    EXPECT_EQ(StockCursorId(::GetCursor()), IDC_ARROW_ID);

    // scrolled: the first visible item starts the list again, the item above is gone
    g->MoveWindow(0, 0, 600, 2 * g->GetRowHeight());
    // Two rows of height from row 1 on show items 1 and 2. Had the tip of item 0 stayed in the
    // list, its 110 characters would fail the length check below.
    g->SetTopRow(1);
    vx::RenderWindow(g->m_hWnd);
    ASSERT_EQ(g->GetTips().size(), 2u);
    for (const auto& t : g->GetTips()) EXPECT_EQ(t.strText.GetLength(), 120);
    g->EnsureVisible(0, 0);
    EXPECT_EQ(g->GetTopRow(), 0);
}

TEST_F(Views, ListColumnsFollowTheFirstOrder)
{
    COrder hk = Overseas(), stock = Stock();
    // The overseas order comes first and gives six columns; with the stock first, below, the same
    // two orders give seven.
    CConfirmWnd* w = MakeList({&hk, &stock}, 400);
    vx::RenderWindow(w->m_hWnd);
    EXPECT_EQ(w->GetColumnRects().size(), 6u);  // the overseas set, for every row
    EXPECT_GT(listWidth, 100);
    EXPECT_EQ(w->GetRatio(), 1.0f);

    CConfirmWnd* plain = MakeList({&stock, &hk}, 400);
    vx::RenderWindow(plain->m_hWnd);
    ASSERT_EQ(plain->GetColumnRects().size(), 7u);
    int sum = 0;
    for (const CRect& r : plain->GetColumnRects()) sum += r.Width();
    CRect client;
    plain->GetClientRect(&client);
    EXPECT_EQ(sum, client.Width() - 12);  // spare width shared out, the last column to the edge
    std::vector<COrder*> both{&stock, &hk};
    CConfirmWnd::GridInfoList rows;
    // With two orders, 0 and 1 are accepted as the second argument and come back as the result,
    // while 2 is past the end and throws. The rows gather in one list over both calls.
    EXPECT_EQ(plain->BuildGridInfo(1, 0, both, rows), 0);
    EXPECT_EQ(plain->BuildGridInfo(0, 1, both, rows), 1);
    EXPECT_EQ(U8(rows[0].strTradeKind), S(u8"整股 現股 買進"));
    EXPECT_EQ(U8(rows[1].strSide), S(u8"買進"));
    EXPECT_THROW(plain->BuildGridInfo(0, 2, both, rows), std::invalid_argument);
    EXPECT_THROW(plain->SetGridInfo(5, "", &stock, 0), std::invalid_argument);
    plain->DestroyWindow();  // the view goes with its window
    w->DestroyWindow();
}

TEST_F(Views, ListPagesScrollWithinTheRows)
{
    std::vector<COrder> orders(10, Future());
    std::vector<COrder*> ptrs;
    for (COrder& o : orders) ptrs.push_back(&o);
    CConfirmWnd* w = MakeList(ptrs, 400);
    // The header and 12 pixels are taken off the height before dividing; a row that fits only in
    // part is not counted.
    int per = (400 - w->GetHeaderHeight() - 12) / w->GetRowHeight();
    EXPECT_EQ(w->GetRowsPerPage(), per);
    // The scroll range runs over row indices, 0 to 9 for ten orders, and the page size holds the
    // top row to 10 - per.
    EXPECT_EQ(w->GetScrollMax(), 9);
    EXPECT_EQ(w->GetScrollPage(), per);
    // More pages than needed, to run into the end: with three rows per page the top row goes 3, 6,
    // 7 and stays at 7.
    for (int i = 0; i < 5; ++i) w->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(w->GetTopRow(), 10 - per);  // stops at the last full page
    w->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(w->GetTopRow(), 10 - per - 1);
    // The thumb position travels in the high word of wParam.
    w->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 2), 0);
    EXPECT_EQ(w->GetTopRow(), 2);
    w->SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(w->GetTopRow(), 0);
    w->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    // The top row is 1 at this point. Once all ten rows fit, it has to fall back to 0, or the
    // first order would stay hidden above the view.
    w->MoveWindow(0, 0, 700, 20 * w->GetRowHeight());  // taller than all rows
    EXPECT_EQ(w->GetTopRow(), 0);
    w->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(w->GetTopRow(), 0);
    w->Term();
}

// The table's own scroll bar: shown while orders are hidden, its thumb where
// the top row is, and moved by its arrows, its track, its thumb, the wheel and
// the keys; gone again when every order fits.
TEST_F(Views, ListScrollBarShowsHiddenOrdersAndMovesThroughThem)
{
    std::vector<COrder> orders(10, Future());
    std::vector<COrder*> ptrs;
    for (COrder& o : orders) ptrs.push_back(&o);
    CConfirmWnd* w = MakeList(ptrs, 400);
    const int per = w->GetRowsPerPage(), last = 10 - per;
    // The rest needs some rows in view and some hidden; otherwise there would be no bar to work
    // with.
    ASSERT_GT(per, 0);
    ASSERT_LT(per, 10);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    CRect client, frame;
    w->GetClientRect(&client);
    // The bar lies outside the client area and its messages carry screen coordinates, so the
    // points below are taken from the window rectangle.
    w->CWnd::GetWindowRect(&frame);
    EXPECT_EQ(client.Width(), 700 - bar);  // the bar takes its strip
    EXPECT_TRUE(w->GetStyle() & WS_VSCROLL);

    // Reads the top row and on the way checks that the scroll position agrees, so each step below
    // tests both.
    auto top = [&] {
        EXPECT_EQ(w->GetScrollPos(), w->GetTopRow());  // the thumb follows the rows
        return w->GetTopRow();
    };
    const LPARAM inBar = MAKELPARAM(frame.right - bar / 2, frame.top + 200);
    EXPECT_EQ(w->SendMessage(WM_NCHITTEST, 0, inBar), HTVSCROLL);
    auto click = [&](int y) { w->SendMessage(WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(frame.right - bar / 2, frame.top + y)); };
    click(399);  // the down arrow
    EXPECT_EQ(top(), 1);
    click(2);  // the up arrow
    EXPECT_EQ(top(), 0);
    click(380);  // the track under the thumb
    EXPECT_EQ(top(), per);
    // The thumb has moved down by a page, which leaves track right under the up arrow. Back at row
    // 0 the thumb fills that place, so the next click, one pixel lower, grabs it instead.
    click(bar + 1);  // the track over the thumb
    EXPECT_EQ(top(), 0);

    // The thumb dragged to the bottom, then released.
    click(bar + 2);
    // A captured mouse reports client coordinates. x is far from the bar, and the drag still
    // follows y to the bottom.
    w->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 399));
    EXPECT_EQ(top(), last);
    w->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 399));
    EXPECT_EQ(top(), last);
    EXPECT_EQ(GetCapture(), nullptr);

    // Wheel messages carry screen coordinates, unlike the other mouse messages sent to the client
    // area.
    const LPARAM at = MAKELPARAM(frame.left + 50, frame.top + 50);
    w->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), at);  // a notch up
    EXPECT_EQ(top(), last - 1);
    // The distance is a signed high word, so -240 goes through WORD unchanged in its bits. From
    // last - 1 two rows down would be last + 1, which is held at last.
    w->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), at);  // two down, stops at the last page
    EXPECT_EQ(top(), last);

    // Each row follows from the one before it. With four rows per page and last = 6 the sequence
    // is 0, 1, 5, 6, 5, 1.
    const struct {
        UINT key;
        int row;
    } keys[] = {{VK_HOME, 0}, {VK_DOWN, 1}, {VK_NEXT, 1 + per > last ? last : 1 + per}, {VK_END, last},
                {VK_UP, last - 1}, {VK_PRIOR, std::max(0, last - 1 - per)}};
    for (const auto& k : keys) {
        w->SendMessage(WM_KEYDOWN, k.key, 0);
        EXPECT_EQ(top(), k.row) << k.key;
    }

    // Every order fits: nothing to scroll, no bar.
    w->MoveWindow(0, 0, 700, 20 * w->GetRowHeight());
    w->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 700);
    EXPECT_FALSE(w->GetStyle() & WS_VSCROLL);
    // The point that hit the bar before now has to hit something else.
    EXPECT_EQ(w->SendMessage(WM_NCHITTEST, 0, inBar) == HTVSCROLL, false);
    w->Term();
}

TEST_F(Views, ListFoldsLongMessagesIntoFortyByteLines)
{
    COrder o = Stock();
    // 90 characters fold into 40, 40 and 10, with a line break between the pieces and none after
    // the last.
    o.strActionDesc = std::string(90, 'm').c_str();
    CConfirmWnd* w = MakeList({&o}, 300);
    vx::RenderWindow(w->m_hWnd);
    ASSERT_EQ(w->GetTips().size(), 1u);
    EXPECT_EQ(w->GetTips()[0].strText, CString((std::string(40, 'm') + "\r\n" + std::string(40, 'm') + "\r\n" +
                                                std::string(10, 'm')).c_str()));
    vx::UiScript ui;
    CRect tip = w->GetTips()[0].rect;
    w->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(tip.left + 1, tip.top + 1));
    ASSERT_EQ(ui.Boxes().size(), 1u);
    // The first 42 characters are one full line and its two-character break, so the box shows the
    // folded text and not the raw message.
    EXPECT_EQ(ui.Boxes()[0].text.substr(0, 42), std::string(40, 'm') + "\r\n");
    w->Term();
}

}  // namespace
}  // namespace confirmtest
