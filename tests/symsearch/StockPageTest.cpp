// The stock page and its variants: loading a group entry, the typed search,
// typed-ahead text (double-byte characters whole), picking, the button texts
// and drawing, and the colour box.
#include "SymSearchEnv.h"

#include "support/Canvas.h"
#include "symbols/ColorBox.h"
#include "win/Gdi.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"

#include <cstring>

namespace {

// A stock page on a parent window of its own, as the dialog would place it.
class StockPage : public SymSearchEnv {
protected:
    void SetUp() override
    {
        SymSearchEnv::SetUp();
        parent = CreateWindowExA(0, "Static", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, nullptr, nullptr,
                                 nullptr, nullptr);
        nodes.Add(&node);
        group.pNodes = &nodes;
    }
    void TearDown() override
    {
        for (auto* p : pages) {
            if (IsWindow(p->GetSafeHwnd())) p->DestroyWindow();
            delete p;
        }
        if (IsWindow(parent)) DestroyWindow(parent);
        SymSearchEnv::TearDown();
    }
    template <class TPage>
    TPage& Open()
    {
        auto* page = new TPage;
        pages.push_back(page);
        EXPECT_TRUE(page->Create(page->m_nTemplateID, CWnd::FromHandle(parent)));
        page->MoveWindow(0, 0, 600, 420);
        page->ShowWindow(SW_SHOW);
        vx::PumpMessages();
        return *page;
    }
    DlgGroupInfo* Nodes(const char* ids)
    {
        node.m_strIDs = ids;
        return &group;
    }
    static std::string Code(CSymbolDlgStock2& page)
    {
        CString t;
        page.GetDlgItemText(CSymbolDlgStock2::IDC_CODE, t);
        return Text(t);
    }

    HWND parent = nullptr;
    CPrivateNode node;
    CPtrArray nodes;
    DlgGroupInfo group{0};
    std::vector<CDlgSearchBar*> pages;
};

TEST_F(StockPage, AWatchListShowsOnlyWhatTradesInThePageMarketWithTheFilter)
{
    auto& page = Open<CSymbolDlgStock2>();
    struct Case {
        BOOL filter;
        std::vector<std::string> shown;
    } cases[] = {
        {TRUE, {"台積電|2330"}},
        {FALSE, {"台積電|2330", "91APP*|6741", "小型臺指01|MXFA7"}},
    };
    for (const auto& c : cases) {
        page.m_bFilter = c.filter;
        EXPECT_EQ(page.LoadGroupItem(Nodes("2330.TW,6741.TE,MXFA7.TF"), 0, "x"), 1);
        EXPECT_EQ(Buttons(page), c.shown) << c.filter;
        EXPECT_EQ(page.m_nInfo, static_cast<int>(c.shown.size()));
    }
    // an entry beyond the list loads nothing
    EXPECT_EQ(page.LoadGroupItem(Nodes("2330.TW"), 1, "x"), 1);
    EXPECT_TRUE(Buttons(page).empty());
    EXPECT_EQ(page.m_pInfo, nullptr);
}

TEST_F(StockPage, LoadingFailsWithoutAGroupOrWithAnUnknownLibraryGroup)
{
    auto& page = Open<CSymbolDlgStock2>();
    ASSERT_EQ(page.LoadGroupItem(Nodes("2330.TW,2317.TW"), 0, "x"), 1);
    EXPECT_EQ(page.LoadGroupItem(nullptr, 0, "x"), 0);
    EXPECT_EQ(Buttons(page).size(), 2u);  // unchanged
    DlgGroupInfo library(0);
    std::strcpy(library.group.szName, "NOSUCH");
    EXPECT_EQ(page.LoadGroupItem(&library, 0, "x"), 0);
    EXPECT_TRUE(Buttons(page).empty());  // cleared before the look-up
    std::strcpy(library.group.szName, "TSE");
    EXPECT_EQ(page.LoadGroupItem(&library, 9, "x"), 0);  // no such sub-group
    EXPECT_EQ(page.LoadGroupItem(&library, 1, "x"), 1);
    EXPECT_EQ(Buttons(page), (std::vector<std::string>{"玉山金|2884"}));
}

TEST_F(StockPage, TheAllKeyListsEveryTradableSymbolOfThePageMarket)
{
    DlgGroupInfo all(5);
    std::strcpy(all.group.szName, "ALL");
    auto& emerge = Open<CSymbolDlgEmerge>();
    EXPECT_EQ(emerge.LoadGroupItem(&all, 0, "x"), 1);  // the "ALL" key is any market's
    EXPECT_EQ(Buttons(emerge), (std::vector<std::string>{"91APP*|6741", "宇見|7584", "興櫃五百|7777"}));
    auto& hk = Open<CSymbolDlgHK>();
    hk.m_nExch = 8;  // the overseas launcher's US market
    EXPECT_EQ(hk.LoadGroupItem(&all, 0, "x"), 1);
    EXPECT_EQ(Buttons(hk), (std::vector<std::string>{"蘋果|AAPL", "台積電ADR|TSM", "SNDL|SNDL"}));
    hk.m_nExch = 99;  // a market the data service does not know: an empty grid
    EXPECT_EQ(hk.LoadGroupItem(&all, 0, "x"), 1);
    EXPECT_TRUE(Buttons(hk).empty());
}

TEST_F(StockPage, ColumnsAndButtonTexts)
{
    CSymbolDlgHK page;
    struct Case {
        int exch, cols, expected;
    } cases[] = {{1, 0, 4}, {3, 0, 3}, {7, 0, 2}, {8, 0, 2}, {7, 5, 5}};
    for (const auto& c : cases) {
        page.m_nExch = c.exch;
        page.m_nSymbolCol = c.cols;
        EXPECT_EQ(page.GetColumns(), c.expected) << c.exch << "/" << c.cols;
    }
    SymbolInfo rec{};
    std::strcpy(rec.szSymbolID, "2330.TW");
    std::strcpy(rec.szText3, "台積電");
    EXPECT_EQ(Text(CSymbolDlgStock2::ButtonLabel(&rec)), "台積電  \n[ 2330 ]");
    std::strcpy(rec.szSymbolID, "A.B.US");
    EXPECT_EQ(Text(CSymbolDlgStock2::ButtonLabel(&rec)), "台積電  \n[ A.B ]");  // only the last suffix goes
    std::strcpy(rec.szSymbolID, "TXO");
    EXPECT_EQ(Text(CSymbolDlgStock2::ButtonLabel(&rec)), "台積電  \n[ TXO ]");
    EXPECT_TRUE(CSymbolDlgStock2::ButtonLabel(nullptr).IsEmpty());
}

TEST_F(StockPage, TypingACodeAndEnterSearchesTheMarket)
{
    auto& page = Open<CSymbolDlgStock2>();
    CWnd* edit = page.GetDlgItem(CSymbolDlgStock2::IDC_CODE);
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    edit->SetWindowText("  23 ");
    PostMessageA(edit->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0);
    vx::PumpMessages();
    EXPECT_EQ(Buttons(page), (std::vector<std::string>{"台積電|2330", "鴻海|2317"}));
    EXPECT_EQ(GetFocus(), page.m_grid.GetSafeHwnd());
    // the search button does the same; a text that finds nothing leaves an empty grid
    edit->SetWindowText("台積");
    vx::PressButton(page.GetSafeHwnd(), CSymbolDlgStock2::IDC_SEARCH);
    EXPECT_EQ(Buttons(page), (std::vector<std::string>{"台積電|2330"}));
    edit->SetWindowText("   ");
    vx::PressButton(page.GetSafeHwnd(), CSymbolDlgStock2::IDC_SEARCH);
    EXPECT_EQ(Buttons(page).size(), 1u);  // an empty text searches nothing
}

TEST_F(StockPage, TypingWhileTheGridHasTheFocusMovesTheTextToTheCodeField)
{
    auto& page = Open<CSymbolDlgStock2>();
    ASSERT_EQ(page.LoadGroupItem(Nodes("2330.TW,2317.TW"), 0, "x"), 1);
    const HWND grid = page.m_grid.GetSafeHwnd();
    const HWND edit = page.GetDlgItem(CSymbolDlgStock2::IDC_CODE)->GetSafeHwnd();
    struct Case {
        const char* typed;  // Big5 bytes, one WM_CHAR each
        const char* code;
    } cases[] = {
        {"a", "a"},                 // a letter replaces the field's text
        {"台積", "台積"},           // a double-byte character arrives as lead and trail
        {"台積電2330", "台積電2330"},  // what was typed after it comes along
        {"\xA5", ""},               // a lone lead byte makes no text
    };
    for (const auto& c : cases) {
        SetDlgItemTextA(page.GetSafeHwnd(), CSymbolDlgStock2::IDC_CODE, "old");
        SetFocus(grid);
        Type(grid, c.typed);
        vx::PumpMessages();
        EXPECT_EQ(Code(page), *c.code ? c.code : "old") << c.typed;
        if (*c.code) {
            EXPECT_EQ(GetFocus(), edit) << c.typed;
        }
        EXPECT_EQ(Buttons(page).size(), 2u) << c.typed;  // no search
    }
    // at most 32 bytes are taken, the rest of the queue is dropped
    std::string many;
    for (int i = 0; i < 20; ++i) many += "台";
    SetFocus(grid);
    Type(grid, many.c_str());
    vx::PumpMessages();
    EXPECT_EQ(Code(page), many.substr(0, 32));
    MSG left;
    EXPECT_FALSE(PeekMessageA(&left, grid, WM_CHAR, WM_CHAR, PM_NOREMOVE));
}

TEST_F(StockPage, APickedButtonPostsOkWithTheSymbol)
{
    auto& page = Open<CSymbolDlgStock2>();
    ASSERT_EQ(page.LoadGroupItem(Nodes("2330.TW,2317.TW,2884.TW"), 0, "x"), 1);
    MSG ok;
    while (PeekMessageA(&ok, parent, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {}
    // a notice of another gesture or without a record is ignored
    EXPECT_EQ(page.SendMessage(WM_GRID_PICK, 1, reinterpret_cast<LPARAM>(&page.m_pInfo[0])), 1);
    EXPECT_EQ(page.SendMessage(WM_GRID_PICK, 0, 0), 1);
    EXPECT_FALSE(PeekMessageA(&ok, parent, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    EXPECT_TRUE(page.m_strSelID.IsEmpty());
    ClickButton(page, 2);
    ASSERT_TRUE(PeekMessageA(&ok, parent, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(ok.wParam, static_cast<WPARAM>(IDOK));
    EXPECT_EQ(ok.lParam, 0);
    CString id, name;
    page.GetSelectedSymbol(id, name);
    EXPECT_EQ(Text(id), "2884.TW");
    EXPECT_EQ(Text(name), "玉山金");
    // Enter on the focused button picks it as a double click does
    page.m_grid.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    page.m_grid.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    page.GetSelectedSymbol(id, name);
    EXPECT_EQ(Text(id), "2317.TW");
    // Enter and Esc in the page never end it
    page.SendMessage(WM_COMMAND, IDOK, 0);
    page.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(IsWindow(page.GetSafeHwnd()));
    page.DestroyWindow();
    EXPECT_EQ(page.m_pInfo, nullptr);  // closing the page frees its records
}

TEST_F(StockPage, AButtonDrawsTheNameOverTheCodeInItsColours)
{
    auto& page = Open<CSymbolDlgStock2>();
    ASSERT_EQ(page.LoadGroupItem(Nodes("2330.TW"), 0, "x"), 1);
    Canvas canvas(160, 80);
    page.m_grid.DrawSubItem(0, 0, CRect(0, 0, 160, 80), &canvas.dc, page.m_grid.GetCell(0)->data);
    int black = 0, blue = 0, topBlue = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 160; ++x) {
            const COLORREF c = canvas.At(x, y);
            if (GetBValue(c) > 150 && GetRValue(c) < 90 && GetGValue(c) < 90) {
                ++blue;
                if (y < 40) ++topBlue;
            } else if (GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60) {
                ++black;
            }
        }
    EXPECT_GT(black, 20);  // the name
    EXPECT_GT(blue, 20);   // the code
    EXPECT_LT(topBlue, blue / 4);  // the code is the second line
    // a button without data draws nothing but the background
    Canvas empty(160, 80);
    page.m_grid.DrawSubItem(0, 0, CRect(0, 0, 160, 80), &empty.dc, nullptr);
    EXPECT_EQ(empty.At(80, 40), page.m_grid.m_clrBack);
}

TEST_F(StockPage, ColorBoxFillsInsideNestedBorderFrames)
{
    CColorBox box;
    ASSERT_TRUE(box.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), CWnd::FromHandle(parent), 900));
    box.SetColors(RGB(0, 200, 0), RGB(200, 0, 0));
    box.SetBorderWidth(3);
    EXPECT_EQ(box.GetBorderWidth(), 3);
    const vx::Image shot = vx::RenderWindow(box.GetSafeHwnd());
    for (int x : {0, 1, 2, 17, 18, 19}) EXPECT_EQ(shot.At(x, 10), RGB(200, 0, 0)) << x;
    for (int x : {3, 10, 16}) EXPECT_EQ(shot.At(x, 10), RGB(0, 200, 0)) << x;
    EXPECT_EQ(shot.At(10, 2), RGB(200, 0, 0));
    box.DestroyWindow();
}

TEST_F(StockPage, ALabelOverAPaintedBackgroundTakesItsTextAndRedraws)
{
    CStatic label;
    ASSERT_TRUE(label.Create("old", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 30), CWnd::FromHandle(parent), 901));
    SetTextRepaintParent(&label, "new");
    CString text;
    label.GetWindowText(text);
    EXPECT_EQ(text, "new");
    label.DestroyWindow();
    SetTextRepaintParent(&label, "gone");  // a window that no longer exists is left alone
    SetTextRepaintParent(nullptr, "none");
}

}  // namespace
