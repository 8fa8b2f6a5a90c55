// The symbol search dialog: its pages by deal type, its groups, the page that
// a click on an entry shows and loads, OK reading and the saved selections.
#include "SymSearchEnv.h"
#include "support/Canvas.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/FutOptSymbol.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"
#include "xtp/XtpImageManager.h"

namespace {

// Each test builds a dialog, sets up its filter, pages or node lists beforehand, and mostly hands
// it to Run with a callback that acts on the live dialog. The callback selects groups and entries,
// copies captions, button texts and the active page into locals, and closes the dialog by
// EndDialog, a pick or Cancel; the checks on those locals follow once Run returns. Page tests that
// need no window stop after InitSymbolDlgTemplate. The selection saved when a dialog closes
// outlives that dialog object, so the reopening tests depend on the order in which their dialogs
// run.
class SearchDialog : public SymSearchEnv {
protected:
    // The cast also fits the overseas and emerging-market slots, whose pages derive from the stock
    // page. It gives null for a slot without a page or with a page of another class, and callers
    // mostly dereference the result at once, so ask only for a slot that the dialog's deal type
    // fills.
    CSymbolDlgStock2* StockPage(CSymbolDlgSearch& d, NX_DEAL deal = NX_DEAL_STOCK)
    {
        return dynamic_cast<CSymbolDlgStock2*>(d.GetSearchBar(deal));
    }
    static std::string Title(CWnd& w)
    {
        CString t;
        w.GetWindowText(t);
        return Text(t);
    }
    // Gives the item id, not the group index. In the stock dialog the ids count up from 50980, so
    // after SelectGroup(d, 2) the result is 50982; 0 means that nothing is selected.
    static UINT SelectedItem(CSymbolDlgSearch& d)
    {
        CXTPShortcutBarItem* item = d.GetShortcutBar()->GetSelectedItem();
        return item ? item->GetID() : 0;
    }
};

// Each picture becomes 256 booleans, row by row, that tell coloured pixels from grey ones. Only
// the shape is compared, so the same shape in two colours counts as a duplicate and fails.
TEST(SearchIcons, EachShortcutPictureIsAShapeOfItsOwn)
{
    // The six pictures of the shortcut bar's strip, drawn as the bar draws them.
    std::vector<std::vector<bool>> inked;
    for (int piece = 0; piece < 6; ++piece) {
        Canvas c(16, 16);
        CXTPImageManagerIcon picture(50980, piece, 16, 50810);
        picture.Draw(c.dc.m_hDC, RECT{0, 0, 16, 16});
        std::vector<bool> ink;
        int count = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // White, black and every grey have three equal channels and count as no ink; a
                // pixel such as (200, 0, 0) counts.
                const COLORREF px = c.At(x, y);
                // Coloured ink: the fallback's grey frame and black piece number are not a picture.
                const bool on = !(GetRValue(px) == GetGValue(px) && GetGValue(px) == GetBValue(px));
                ink.push_back(on);
                count += on;
            }
        EXPECT_GE(count, 20) << "piece " << piece;  // a shape, not a hollow frame
        // Compares with the earlier pieces only, which covers each pair once: none for piece 0,
        // five for piece 5, fifteen in all.
        for (size_t k = 0; k < inked.size(); ++k) EXPECT_NE(inked[k], ink) << piece << " drawn as " << k;
        inked.push_back(ink);
    }
}

// Every case walks all seven slots, wanted or not, so a page too many fails just as a missing one
// does. The futures and options deals also want slot 0, the stock page that shows their watch
// lists.
TEST_F(SearchDialog, PagesAreMadeByDealType)
{
    // Indexed by slot, in step with the templates array below; a new page class needs an entry in
    // both and a larger loop bound.
    const char* const classes[7] = {"CSymbolDlgStock2",  "CSymbolDlgFutures", "CSymbolDlgOption",  "CSymbolDlgOptionM",
                                    "CSymbolDlgHK",      "CSymbolDlgEmerge",  "CSymbolDlgFuturesM"};
    const UINT templates[7] = {50553, 50561, 50562, 50563, 50553, 50553, 50578};
    struct Case {
        NX_DEAL deal;
        std::vector<int> slots;
    } cases[] = {
        {NX_DEAL_STOCK, {0}},    {NX_DEAL_FUTURE, {0, 1}}, {NX_DEAL_OPTION, {0, 2}},   {NX_DEAL_OPTION_M, {3}},
        {NX_DEAL_HK, {4}},       {NX_DEAL_EMERGE, {5}},    {NX_DEAL_FUTURE_M, {6}},    {NX_DEAL_NONE, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        CSymbolDlgSearch dlg(c.deal, nullptr);
        EXPECT_EQ(dlg.GetSearchBar(NX_DEAL_STOCK), nullptr);  // not set up yet
        ASSERT_EQ(dlg.InitSymbolDlgTemplate(), 1);
        for (int slot = 0; slot < 7; ++slot) {
            const bool wanted = std::find(c.slots.begin(), c.slots.end(), slot) != c.slots.end();
            // a page class that is not linked in gives no page
            const bool linked = CRuntimeClass::FromName(classes[slot]) != nullptr;
            // The slot number is used directly as the deal type, so this test also ties the enum's
            // values to the order of the two arrays.
            CDlgSearchBar* page = dlg.GetSearchBar(static_cast<NX_DEAL>(slot));
            EXPECT_EQ(page != nullptr, wanted && linked) << c.deal << " slot " << slot;
            if (page) {
                EXPECT_STREQ(page->GetRuntimeClass()->m_lpszClassName, classes[slot]);
                EXPECT_EQ(page->m_nTemplateID, templates[slot]);
            }
        }
        // 7 is one past the last slot and must be refused, not read. GetActDeal gives the same 7
        // here because the pages exist but none has been activated yet.
        EXPECT_EQ(dlg.GetSearchBar(static_cast<NX_DEAL>(7)), nullptr);
        EXPECT_EQ(dlg.GetSearchBar(NX_DEAL_NONE), nullptr);
        EXPECT_EQ(dlg.GetActDeal(), 7);
    }
    // The loop above accepts a missing page when its class is not linked in. These three must be
    // linked, or their cases would pass without checking a page.
    for (const char* cls : {"CSymbolDlgStock2", "CSymbolDlgHK", "CSymbolDlgEmerge"})
        EXPECT_NE(CRuntimeClass::FromName(cls), nullptr) << cls;
}

// One page class serves several markets, and its exchange, type, group and column values come from
// the deal type of the dialog that makes it. The filter is set before InitSymbolDlgTemplate, the
// step that creates the pages, and the values are read without opening a window.
TEST_F(SearchDialog, StockPageTakesTheMarketOfItsDialogAndTheFilter)
{
    struct Case {
        NX_DEAL deal;
        int filter;
        int exch, type, kind, cols;
    } cases[] = {
        {NX_DEAL_STOCK, 1, 1, 1, 8, 4},
        {NX_DEAL_FUTURE, 1, 3, 6, 10, 3},
        {NX_DEAL_OPTION, 0, 3, 9, 5, 3},
    };
    for (const auto& c : cases) {
        CSymbolDlgSearch dlg(c.deal, nullptr);
        dlg.SetTradeFilter(c.filter);
        dlg.InitSymbolDlgTemplate();
        CSymbolDlgStock2* page = StockPage(dlg);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_bFilter, c.filter != 0);
        EXPECT_EQ(page->m_nExch, c.exch);
        EXPECT_EQ(page->m_nValue16, c.type);
        EXPECT_EQ(page->m_nSymbolGroup, c.kind);
        EXPECT_EQ(page->m_nSymbolCol, c.cols);
    }
    CSymbolDlgSearch hk(NX_DEAL_HK, nullptr), emerge(NX_DEAL_EMERGE, nullptr);
    hk.SetTradeFilter(0);
    hk.InitSymbolDlgTemplate();
    emerge.InitSymbolDlgTemplate();
    EXPECT_FALSE(StockPage(hk, NX_DEAL_HK)->m_bFilter);
    EXPECT_TRUE(StockPage(emerge, NX_DEAL_EMERGE)->m_bFilter);  // the dialog's own filter is on
}

// All four groups share one stock page, which is refilled on each selection. Every Buttons call
// must therefore come before the next SelectGroup or ClickEntry, or it would read the later list.
TEST_F(SearchDialog, StockDialogListsLibraryGroupsThenWatchListsAndHoldings)
{
    CSymbolDlgSearch dlg(NX_DEAL_STOCK, CWnd::FromHandle(owner));
    dlg.AddPrivateNode(CPrivateNode("自選一", "2330.TW,0050.TW"));
    dlg.AddPrivateNode(CPrivateNode("自選二", "6488.TW"));
    dlg.AddHoldingNode(CPrivateNode("A1", "2884.TW"));
    std::vector<std::string> groups, first, list2, held;
    std::vector<int> icons;
    std::string title;
    NX_DEAL active = NX_DEAL_NONE;
    const INT_PTR r = Run(dlg, [&](CSymbolDlgSearch& d) {
        groups = Groups(d);
        title = Title(d);
        active = d.GetActDeal();
        // These are the ids of the four groups' bar items. An image that is missing or comes from
        // another bitmap gives -1; the two library groups share piece 0, hence the expected 0, 0,
        // 1, 2.
        for (UINT id = 50980; id < 50984; ++id) {
            const CXTPImageManager::Image* image = d.GetShortcutBar()->GetImageManager()->GetImage(id);
            icons.push_back(image && image->nBitmapID == 50810 ? image->nIndex : -1);
        }
        CSymbolDlgStock2* page = StockPage(d);
        first = Buttons(*page);
        SelectGroup(d, 2);  // the watch lists open on their first list
        // A button reads as name, bar, then the code without its market suffix, so 2330.TW ends in
        // |2330. The order is that of the node's id list.
        EXPECT_EQ(Buttons(*page), (std::vector<std::string>{"台積電|2330", "元大台灣50|0050"}));
        ClickEntry(d, 1);
        list2 = Buttons(*page);
        SelectGroup(d, 3);
        held = Buttons(*page);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(title, "上市上櫃代碼查詢");
    EXPECT_EQ(groups, (std::vector<std::string>{"上市", "上櫃", "我的組合", "我的庫存"}));
    EXPECT_EQ(active, NX_DEAL_STOCK);
    // the first group opens on its first sub-group
    EXPECT_EQ(first, (std::vector<std::string>{"台積電|2330", "鴻海|2317", "友達|2409"}));
    EXPECT_EQ(list2, (std::vector<std::string>{"環球晶|6488"}));
    EXPECT_EQ(icons, (std::vector<int>{0, 0, 1, 2}));  // pieces of the icon strip: library, lists, holdings
    EXPECT_EQ(held, (std::vector<std::string>{"玉山金|2884"}));
    // closing empties the caller's lists
    EXPECT_EQ(dlg.GetPrivateNodes().GetSize(), 0);
    EXPECT_EQ(dlg.GetHoldingNodes().GetSize(), 0);
}

// The all-markets case fixes the order of its 19 groups, which is not the slot order: the spread
// and combination groups come first, without lists of their own, then each market's library groups
// followed by its watch lists and holdings. Other tests select groups by index in this order,
// where 8 is the first stock group and 15 the first overseas one.
TEST_F(SearchDialog, TitlesAndGroupsByDealType)
{
    // The bar shows six groups as large items for stocks, overseas stocks and
    // all markets, three for the rest.
    struct Case {
        NX_DEAL deal;
        const char* title;
        int lines;
        std::vector<std::string> groups;
    } cases[] = {
        {NX_DEAL_FUTURE, "期貨代碼查詢", 3, {"期貨商品", "我的組合", "我的庫存"}},
        {NX_DEAL_OPTION, "選擇權代碼查詢", 3, {"選擇權商品", "我的組合", "我的庫存"}},
        {NX_DEAL_OPTION_M, "選擇權複式代碼查詢", 3, {"選擇權複式交易組合"}},
        {NX_DEAL_FUTURE_M, "期貨代碼查詢", 3, {"期貨商品"}},
        {NX_DEAL_EMERGE, "興櫃代碼查詢", 3, {"興櫃", "我的組合", "我的庫存"}},
        {NX_DEAL_HK, "代碼查詢", 6, {"港股", "美股", "我的組合", "我的庫存"}},
        {NX_DEAL_NONE, "商品查詢", 6,
         {"期貨商品", "選擇權複式交易組合", "選擇權商品", "我的組合", "我的庫存", "期貨商品", "我的組合", "我的庫存",
          "上市", "上櫃", "我的組合", "我的庫存", "興櫃", "我的組合", "我的庫存", "港股", "美股", "我的組合",
          "我的庫存"}},
    };
    for (const auto& c : cases) {
        CSymbolDlgSearch dlg(c.deal, CWnd::FromHandle(owner));
        std::vector<std::string> groups;
        std::string title;
        int lines = -1;
        Run(dlg, [&](CSymbolDlgSearch& d) {
            groups = Groups(d);
            title = Title(d);
            lines = d.GetShortcutBar()->GetExpandedLinesCount();
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(title, c.title) << c.deal;
        // Compares order and repeats too; the all-markets bar holds several groups with the same
        // caption, so a check by name alone would not tell them apart.
        EXPECT_EQ(groups, c.groups) << c.deal;
        EXPECT_EQ(lines, c.lines) << c.deal;
    }
    // Only the line count is checked here; the stock dialog's title and groups have their own test
    // above.
    CSymbolDlgSearch stock(NX_DEAL_STOCK, CWnd::FromHandle(owner));
    int lines = -1;
    Run(stock, [&](CSymbolDlgSearch& d) {
        lines = d.GetShortcutBar()->GetExpandedLinesCount();
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(lines, 6);
}

// The active page follows the selected group, not the dialog's deal type: group 1 is a watch list
// and brings up the stock page, group 0 brings back the futures page. Of the three listed ids the
// stock 2330.TW is dropped, which leaves two buttons.
TEST_F(SearchDialog, FuturesDialogShowsWatchListsOnTheStockPageAndProductsOnTheFuturesPage)
{
    CSymbolDlgSearch dlg(NX_DEAL_FUTURE, CWnd::FromHandle(owner));
    dlg.AddPrivateNode(CPrivateNode("期權", "2330.TW,TXFA7.TF,MXFA7.TF"));
    std::vector<std::string> listed, futuresEntries;
    NX_DEAL onList = NX_DEAL_NONE, onProducts = NX_DEAL_NONE;
    Run(dlg, [&](CSymbolDlgSearch& d) {
        EXPECT_EQ(d.GetActDeal(), NX_DEAL_FUTURE);
        DlgGroupInfo* g = d.GetGroup(0);
        ASSERT_NE(g, nullptr);
        // A pane keeps its clickable entries in the first group of its task panel, so their
        // captions are read from there.
        CXTPTaskPanelGroup* pg = g->pPane->m_wndTaskPanel.GetAt(0);
        for (int i = 0; i < pg->GetItemCount(); ++i) futuresEntries.push_back(Text(pg->GetAt(i)->GetCaption()));
        SelectGroup(d, 1);
        onList = d.GetActDeal();
        listed = Buttons(*StockPage(d));  // only what trades as futures
        SelectGroup(d, 0);
        onProducts = d.GetActDeal();
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(futuresEntries, (std::vector<std::string>{"所有交易商品"}));
    EXPECT_EQ(onList, NX_DEAL_STOCK);
    ASSERT_EQ(listed.size(), 2u);
    // Compares from the bar onwards and leaves the contract's display name out. The size check
    // above must come first, as the index would otherwise run past an empty list.
    EXPECT_EQ(listed[0].substr(listed[0].find('|')), "|TXFA7");
    EXPECT_EQ(onProducts, NX_DEAL_FUTURE);
}

TEST_F(SearchDialog, AWatchListWithoutNodesStillHasItsEmptyGroup)
{
    CSymbolDlgSearch dlg(NX_DEAL_EMERGE, CWnd::FromHandle(owner));
    // Starts at -1, and the list below starts with a dummy text, so neither final check can pass
    // unless the callback ran and overwrote both.
    int entries = -1;
    std::vector<std::string> shown = {"x"};
    Run(dlg, [&](CSymbolDlgSearch& d) {
        SelectGroup(d, 1);
        entries = d.GetGroup(1)->pPane->m_wndTaskPanel.GetAt(0)->GetItemCount();
        shown = Buttons(*StockPage(d, NX_DEAL_EMERGE));
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(entries, 0);
    EXPECT_TRUE(shown.empty());  // the page is cleared
}

TEST_F(SearchDialog, OverseasAllProductsGroupComesAfterTheLibraryGroupsOnlyWithItsFlag)
{
    for (int all : {0, 1}) {
        CSymbolDlgSearch dlg(NX_DEAL_HK, CWnd::FromHandle(owner));
        // Creates the pages before Run so that the flag can be set on the overseas page in time
        // for the groups to be filled. Run then works with this same page, which is why the
        // pointer stays usable inside the callback and after it.
        dlg.InitSymbolDlgTemplate();
        auto* hk = dynamic_cast<CSymbolDlgHK*>(dlg.GetSearchBar(NX_DEAL_HK));
        ASSERT_NE(hk, nullptr);
        hk->m_bAllGroup = all;
        std::vector<std::string> groups, everything;
        Run(dlg, [&](CSymbolDlgSearch& d) {
            groups = Groups(d);
            if (all) {
                // With the flag set, index 2 is the all-products group and the watch lists move to
                // 3; without it, index 2 is the watch lists.
                SelectGroup(d, 2);
                everything = Buttons(*hk);
            }
            d.EndDialog(IDCANCEL);
        });
        if (!all) {
            EXPECT_EQ(groups, (std::vector<std::string>{"港股", "美股", "我的組合", "我的庫存"}));
            continue;
        }
        EXPECT_EQ(groups, (std::vector<std::string>{"港股", "美股", "複委託商品", "我的組合", "我的庫存"}));
        // every tradable symbol of market 7, two to a row
        EXPECT_EQ(everything,
                  (std::vector<std::string>{"匯豐控股|0005", "騰訊控股|0700", "小米集團|1810", "盈富基金|2800"}));
        EXPECT_EQ(hk->m_grid.GetCols(), 2);
    }
}

TEST_F(SearchDialog, PickingAButtonEndsTheDialogWithThePick)
{
    CSymbolDlgSearch dlg(NX_DEAL_STOCK, CWnd::FromHandle(owner));
    // There is no EndDialog here: the click itself must close the dialog with IDOK. Button 1 is
    // the second of the first sub-group, so 2317.TW is expected.
    const INT_PTR r = Run(dlg, [&](CSymbolDlgSearch& d) { ClickButton(*StockPage(d), 1); });
    EXPECT_EQ(r, IDOK);
    CString id, name;
    dlg.GetResult(id, name);
    EXPECT_EQ(Text(id), "2317.TW");
    EXPECT_EQ(Text(name), "鴻海");
    // A non-null start value that is never dereferenced. The null found afterwards proves that the
    // getter wrote its output; the text "x" and the buy side below serve the same way for a pick
    // that is no option.
    CSymbolInfoFutOpt* leg = reinterpret_cast<CSymbolInfoFutOpt*>(1);
    int value = 0;
    dlg.GetResultOption1(leg, value);
    EXPECT_EQ(leg, nullptr);
    EXPECT_EQ(value, -1);
    dlg.GetResultOption2(leg, value);
    EXPECT_EQ(leg, nullptr);
    EXPECT_EQ(value, -1);
    CString text = "x";
    NX_BS side = NX_BS_BUY;
    dlg.GetResultOptionM(text, side);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(side, NX_BS_NONE);

    // On the keyboard: the arrows move over the buttons, Enter picks.
    const INT_PTR keys = Run(dlg, [&](CSymbolDlgSearch& d) {
        const HWND grid = StockPage(d)->m_grid.GetSafeHwnd();
        SetFocus(grid);
        // The keys are posted, not sent, so they wait in the queue and are handled in order once
        // the callback has returned. The first arrow lands on button 0, the second on button 1,
        // and Enter picks it.
        for (UINT key : {VK_RIGHT, VK_RIGHT, VK_RETURN}) PostMessageA(grid, WM_KEYDOWN, key, 0);
    });
    EXPECT_EQ(keys, IDOK);
    dlg.GetResult(id, name);
    EXPECT_EQ(Text(id), "2317.TW");  // the first arrow focuses the first button

    // Cancel reads nothing: the last pick stays.
    Run(dlg, [&](CSymbolDlgSearch& d) { vx::PressButton(d.GetSafeHwnd(), IDCANCEL); });
    dlg.GetResult(id, name);
    EXPECT_EQ(Text(id), "2317.TW");
}

// The picked id is not the id stored in the watch list: the dialog returns the code that GetTfxNID
// makes of it, and the leg is the record found under that translated code. The button count is
// checked first, so index 0 can only be the option.
TEST_F(SearchDialog, AnOptionPickedFromAWatchListGivesItsTradeCodeAndRecord)
{
    ASSERT_NE(DealMgr(), nullptr);
    const std::string option = Option(23000, true);
    CSymbolDlgSearch dlg(NX_DEAL_OPTION, CWnd::FromHandle(owner));
    dlg.AddPrivateNode(CPrivateNode("選", CString(option.c_str()) + ",2330.TW"));
    const INT_PTR r = Run(dlg, [&](CSymbolDlgSearch& d) {
        SelectGroup(d, 1);
        ASSERT_EQ(Buttons(*StockPage(d)).size(), 1u);  // the stock is no option
        ClickButton(*StockPage(d), 0);
    });
    ASSERT_EQ(r, IDOK);
    CString id, name;
    dlg.GetResult(id, name);
    EXPECT_EQ(id, DealMgr()->GetTfxNID(option.c_str()));
    CSymbolInfoFutOpt* leg = nullptr;
    int value = 0;
    dlg.GetResultOption1(leg, value);
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg, CStockMgr2::arrOption.GetFutOptSymbolInfo(id));
}

// SetActDeal returns 1 also for the page already showing. It returns 0 for an index out of range
// or a page this dialog does not have, and then leaves the active page as it was. Switching
// changes only the visible page; GetDeal still gives the deal type from construction.
TEST_F(SearchDialog, SwitchingPages)
{
    CSymbolDlgSearch dlg(NX_DEAL_FUTURE, CWnd::FromHandle(owner));
    Run(dlg, [&](CSymbolDlgSearch& d) {
        EXPECT_EQ(d.GetActDeal(), NX_DEAL_FUTURE);
        EXPECT_EQ(d.SetActDeal(NX_DEAL_FUTURE), 1);
        EXPECT_EQ(d.SetActDeal(static_cast<NX_DEAL>(7)), 0);
        EXPECT_EQ(d.SetActDeal(NX_DEAL_HK), 0);  // no such page
        EXPECT_EQ(d.GetActDeal(), NX_DEAL_FUTURE);
        EXPECT_EQ(d.SetActDeal(NX_DEAL_STOCK), 1);
        EXPECT_EQ(d.GetActDeal(), NX_DEAL_STOCK);
        EXPECT_TRUE(d.GetSearchBar(NX_DEAL_STOCK)->IsWindowVisible());
        EXPECT_FALSE(d.GetSearchBar(NX_DEAL_FUTURE)->IsWindowVisible());
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.GetDeal(), NX_DEAL_FUTURE);
}

// The first dialog is destroyed before the second is built, so what comes back was saved outside
// the object. An entry is kept for each library group, not just for the open one: the ETF entry of
// group 0 returns although the dialog was closed on group 1.
TEST_F(SearchDialog, ReopeningRestoresTheGroupAndEntryOfTheLastClose)
{
    {
        CSymbolDlgSearch dlg(NX_DEAL_STOCK, CWnd::FromHandle(owner));
        Run(dlg, [&](CSymbolDlgSearch& d) {
            ClickEntry(d, 3);  // 上市: ETF
            SelectGroup(d, 1);
            ClickEntry(d, 1);  // 上櫃: 光電
            d.EndDialog(IDCANCEL);
        });
    }
    CSymbolDlgSearch dlg(NX_DEAL_STOCK, CWnd::FromHandle(owner));
    UINT selected = 0;
    std::vector<std::string> shown, first;
    Run(dlg, [&](CSymbolDlgSearch& d) {
        selected = SelectedItem(d);
        shown = Buttons(*StockPage(d));
        SelectGroup(d, 0);
        first = Buttons(*StockPage(d));
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(selected, 50981u);
    EXPECT_EQ(shown, (std::vector<std::string>{"元太|8069"}));
    EXPECT_EQ(first, (std::vector<std::string>{"元大台灣50|0050", "元大高股息|0056"}));

    // Node groups always start on their first entry.
    CSymbolDlgSearch again(NX_DEAL_STOCK, CWnd::FromHandle(owner));
    again.AddPrivateNode(CPrivateNode("1", "2330.TW"));
    again.AddPrivateNode(CPrivateNode("2", "2317.TW"));
    Run(again, [&](CSymbolDlgSearch& d) {
        SelectGroup(d, 2);
        ClickEntry(d, 1);
        d.EndDialog(IDCANCEL);
    });
    // The same nodes must be added again, because closing the dialog emptied its lists. The group
    // is restored as 50982, but the entry goes back from 1 to 0, so 2330 is shown and not 2317.
    again.AddPrivateNode(CPrivateNode("1", "2330.TW"));
    again.AddPrivateNode(CPrivateNode("2", "2317.TW"));
    Run(again, [&](CSymbolDlgSearch& d) {
        selected = SelectedItem(d);
        shown = Buttons(*StockPage(d));
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(selected, 50982u);
    EXPECT_EQ(shown, (std::vector<std::string>{"台積電|2330"}));
}

// Pass 0 must find no saved selection for the futures dialog; it opens on the products and closes
// on the holdings. Pass 1 builds a new dialog and must restore both the group and the page that
// goes with it, although a futures dialog otherwise starts on the futures page.
TEST_F(SearchDialog, FuturesDialogClosedOnHoldingsReopensOnTheStockPage)
{
    for (int pass = 0; pass < 2; ++pass) {
        CSymbolDlgSearch dlg(NX_DEAL_FUTURE, CWnd::FromHandle(owner));
        dlg.AddHoldingNode(CPrivateNode("F1", "TXFA7.TF"));
        UINT selected = 0;
        NX_DEAL active = NX_DEAL_NONE;
        Run(dlg, [&](CSymbolDlgSearch& d) {
            selected = SelectedItem(d);
            active = d.GetActDeal();
            if (pass == 0) SelectGroup(d, 2);
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(selected, pass == 0 ? 50980u : 50982u);
        EXPECT_EQ(active, pass == 0 ? NX_DEAL_FUTURE : NX_DEAL_STOCK);
    }
    // The stock dialog keeps its own root: it opens on its first group.
    CSymbolDlgSearch stocks(NX_DEAL_STOCK, CWnd::FromHandle(owner));
    UINT selected = 0;
    Run(stocks, [&](CSymbolDlgSearch& d) {
        selected = SelectedItem(d);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(selected, 50980u);
}

// The overseas dialog closes on its second group, item 50981, and is gone before the all-markets
// dialog is built. The latter has saved nothing itself in this test, so its selection can only
// come from what the overseas dialog left.
TEST_F(SearchDialog, AllMarketsRestoreTheLastFillsSavedItem)
{
    {
        CSymbolDlgSearch hk(NX_DEAL_HK, CWnd::FromHandle(owner));
        Run(hk, [&](CSymbolDlgSearch& d) {
            SelectGroup(d, 1);  // 美股
            d.EndDialog(IDCANCEL);
        });
    }
    CSymbolDlgSearch all(NX_DEAL_NONE, CWnd::FromHandle(owner));
    UINT selected = 0;
    Run(all, [&](CSymbolDlgSearch& d) {
        selected = SelectedItem(d);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(selected, 50981u);  // the overseas root's item id, the last fill's
}

TEST_F(SearchDialog, ATemplateWithoutThePagePlaceCancelsAtOnce)
{
    CSymbolDlgSearch dlg(NX_DEAL_STOCK, 50579, CWnd::FromHandle(owner));
    // Stands before DoModal so that it can record the dialogs shown. DoModal is called directly
    // instead of through Run, since the dialog never opens and no callback could act on it.
    vx::UiScript ui;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(ui.Dialogs().empty());  // never shown
}

TEST_F(SearchDialog, ClicksOnAGroupOfAnotherMarketShowItsPage)
{
    CSymbolDlgSearch dlg(NX_DEAL_NONE, CWnd::FromHandle(owner));
    dlg.AddPrivateNode(CPrivateNode("1", "2330.TW"));
    std::vector<std::pair<int, NX_DEAL>> seen;
    Run(dlg, [&](CSymbolDlgSearch& d) {
        // Indexes into the all-markets group order: 8 stocks, 12 emerging, 15 overseas, 3 the
        // options' watch lists, 0 the futures spreads. The order matters for the last one, because
        // group 3 makes the stock page active just before group 0 is clicked.
        for (int i : {8, 12, 15, 3, 0}) {
            SelectGroup(d, i);
            seen.emplace_back(i, d.GetActDeal());
        }
        // a right click on an entry loads nothing
        EXPECT_EQ(d.SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_RCLICK, 0), 1);
        d.EndDialog(IDCANCEL);
    });
    // Without the spread page linked in, group 0 has no page of its own to show, and the expected
    // page is the stock page that was already active.
    const bool spread = CRuntimeClass::FromName("CSymbolDlgFuturesM") != nullptr;
    EXPECT_EQ(seen, (std::vector<std::pair<int, NX_DEAL>>{{8, NX_DEAL_STOCK},
                                                          {12, NX_DEAL_EMERGE},
                                                          {15, NX_DEAL_HK},
                                                          {3, NX_DEAL_STOCK},  // the options' watch lists
                                                          {0, spread ? NX_DEAL_FUTURE_M : NX_DEAL_STOCK}}));
}

}  // namespace
