// The bar window: set-up, context table, market switches, the WM_USER+311 table.
#include "BarTestEnv.h"

#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "frame/TradeService.h"
#include "order/FutOptSymbol.h"
#include "win/DialogTemplate.h"
#include "win/FrameWnd.h"
#include "win/MessageLoop.h"
#include "win/Mouse.h"
#include "win/WinApp.h"
#include "xtp/XtpCommandBars.h"

#include <algorithm>
#include <map>

namespace bartest {
namespace {

bool Has(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Keeps only the accounts of one kind in the active service's record.
void KeepAccounts(CDealMgr* deal, int kind)
{
    CTradeServiceDat* rec = deal->GetTradeService("T1");
    ASSERT_NE(rec, nullptr);
    for (INT_PTR i = rec->m_accounts.GetSize() - 1; i >= 0; --i) {
        if (rec->m_accounts[i]->nType == kind) continue;
        delete rec->m_accounts[i];
        rec->m_accounts.RemoveAt(i);
    }
}

TEST_F(BarTest, SetUpCreatesTheStartContextThenGivesItTheKeyAndState)
{
    SetUpBar(0, 3);
    EXPECT_EQ(bar->GetTrade(), 1);
    ASSERT_NE(Ctx(), nullptr);
    EXPECT_TRUE(Ctx()->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(Ctx()->m_strTSID, "T1");
    EXPECT_EQ(bar->GetOwner()->GetSafeHwnd(), host);
    const std::string credit = "SetHostParam " + std::to_string(deal->GetCreditType()) + " 0";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Create 532", "SetBarMode 0", "ApplyDefaultSetting 0", "SetTSID T1",
                                                 "RestoreSwitchState 4", credit}));
    // The bar is on both managers' notice lists.
    EXPECT_EQ(deal->AddNotifyWnd(bar->GetSafeHwnd()), 0);
    EXPECT_EQ(stocks->AddNotifyWnd(bar->GetSafeHwnd(), 1), 0);
    // The -3 it posted to itself is handled there, never forwarded.
    vx::PumpMessages();
    EXPECT_TRUE(Codes().empty());
}

TEST_F(BarTest, ContextTableHasEveryMarketsTemplatesAndMakesContextsOnFirstUse)
{
    SetUpBar(0, 2);
    struct Row {
        UINT id, tmpl, alt;
        const char* cls;
    } rows[8] = {{520, 544, 544, "CTradeBarStockBoard"}, {521, 532, 538, "CTradeBarFutures"},
                 {526, 537, 543, "CTradeBarFuturesM"},   {522, 533, 539, "CTradeBarOption"},
                 {523, 534, 540, "CTradeBarOptionM"},    {525, 536, 542, "CTradeBarEmerge"},
                 {524, 535, 541, "CTradeBarStockHK"},    {527, 545, 545, "CTradeBarStockOdd"}};
    for (int t = 0; t < 8; ++t) {
        const TradeBarCtx* row = bar->GetTradeBarCtx(t);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->nIDTemplate, rows[t].tmpl) << t;
        EXPECT_EQ(row->nIDTemplateAlt, rows[t].alt) << t;
        EXPECT_STREQ(row->lpszClassName, rows[t].cls);
        EXPECT_EQ(CTradeBar::TransTradeTypeToID(t), rows[t].id);
        EXPECT_EQ(CTradeBar::TransIDToTradeType(rows[t].id), t);
        EXPECT_EQ(row->pDlg != nullptr, t == 0) << t;  // only the start market's context exists
    }
    EXPECT_EQ(CTradeBar::TransTradeTypeToID(99), 528u);
    EXPECT_EQ(CTradeBar::TransIDToTradeType(528), 99);
    EXPECT_EQ(bar->GetTradeDlg(8), nullptr);
    EXPECT_EQ(bar->GetTradeDlgInterface(-1), nullptr);
    EXPECT_EQ(GetBarTradeDlg(nullptr, 0), nullptr);

    // A switch makes the new context once, hides the old one, and switching
    // back re-uses the context that exists.
    bar->ChangeTrade(UINT(522));
    EXPECT_EQ(bar->GetTrade(), 3);
    EXPECT_FALSE(bar->GetTradeDlg(0)->GetStyle() & WS_VISIBLE);
    Calls().clear();
    bar->ChangeTrade(UINT(520));
    EXPECT_FALSE(Has(Calls(), "Create 544"));
    EXPECT_TRUE(Has(Calls(), "SetBarMode 0"));
}

TEST_F(BarTest, BarModeTwoShowsTheFirstMarketTheAccountsTrade)
{
    KeepAccounts(deal, 1);  // stock accounts only: 0xA1
    SetUpBar(2, 2);
    bar->ChangeTrade(UINT(521));
    EXPECT_EQ(bar->GetTrade(), 5);  // emerging board, the first allowed row after futures

    // Overseas with futures accounts only (0x0E): rows 6 and 7 are not allowed
    // and the table ends, so overseas stays.
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    KeepAccounts(deal, 2);
    bar->ChangeTrade(UINT(524));
    EXPECT_EQ(bar->GetTrade(), 6);
}

TEST_F(BarTest, BarModeTwoWithoutAccountBitsAndModeFourKeepTheMarket)
{
    KeepAccounts(deal, 1);
    SetUpBar(4, 2);
    bar->ChangeTrade(UINT(521));
    EXPECT_EQ(bar->GetTrade(), 1);  // mode 4 never substitutes

    // Bits 0: a service the deal manager does not know.
    bar->SetBarMode(2);
    deal->Term();
    bar->ChangeTrade(UINT(521));
    EXPECT_EQ(bar->GetTrade(), 1);
}

TEST_F(BarTest, ForceFormRefusesMarketsOutsideTheBitsAndReappliesWhenForced)
{
    KeepAccounts(deal, 1);
    SetUpBar(2, 2);
    bar->ChangeTrade(TRADE_TYPE(1), FALSE);
    EXPECT_EQ(bar->GetTrade(), 0);  // futures is outside the account bits

    bar->SetBarMode(0);
    Calls().clear();
    bar->ChangeTrade(TRADE_TYPE(0), FALSE);
    EXPECT_TRUE(Calls().empty());
    bar->ChangeTrade(TRADE_TYPE(0), TRUE);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SetBarMode 0", "ApplyDefaultSetting 0"}));
}

TEST_F(BarTest, KeyFormHandsANewContextItsAccounts)
{
    SetUpBar(0, 2);
    bar->ChangeTrade(TRADE_TYPE(1), CString("T1"));
    ASSERT_EQ(bar->GetTrade(), 1);
    EXPECT_EQ(Ctx()->m_cbAccount.GetCount(), 2);  // HandleAccount filled the list: connected
    Ctx()->AccClear();
    bar->ChangeTrade(TRADE_TYPE(0), CString("T1"));
    bar->ChangeTrade(TRADE_TYPE(1), CString("T1"));
    EXPECT_EQ(Ctx()->m_cbAccount.GetCount(), 0);  // an existing context is not handled again
}

TEST_F(BarTest, MarketCommandsTellTheOwnerEvenWhenNothingChanged)
{
    SetUpBar(0, 2);
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(528, 0), 0);
    ASSERT_EQ(Codes(), (std::vector<int>{TBC_MARKET_CHANGED}));
    EXPECT_EQ(s_received[0].value, reinterpret_cast<LPARAM>(bar.get()));
    EXPECT_EQ(bar->GetTrade(), 0);
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(520, 0), 0);  // the active market: nothing at all
    EXPECT_EQ(Codes().size(), 1u);

    // A context's market button switches through the bar and asks the new
    // context for its symbol; option combinations also open the picker.
    Calls().clear();
    Ctx()->SendMessage(WM_COMMAND, MAKEWPARAM(523, BN_CLICKED), 0);
    EXPECT_EQ(bar->GetTrade(), 4);
    EXPECT_TRUE(Has(Calls(), "GetCurrentSymbol"));
    EXPECT_TRUE(Has(Calls(), "PickSymbol"));
    EXPECT_EQ(Codes().size(), 2u);
}

TEST_F(BarTest, CommandTableHandlesSomeCodesAndForwardsTheRest)
{
    SetUpBar(0, 2);
    const WPARAM m3 = static_cast<WPARAM>(INT_PTR(-3)), m6 = static_cast<WPARAM>(INT_PTR(-6));
    EXPECT_EQ(bar->SendMessage(WM_TRADEBAR_CMD, m3, 0), 1);
    EXPECT_EQ(bar->SendMessage(WM_TRADEBAR_CMD, m6, 5), 1);
    EXPECT_EQ(bar->SendMessage(WM_TRADEBAR_CMD, m6, 10), 1);
    EXPECT_TRUE(Codes().empty());

    for (int code : {-4, -7, -8, -9, -15, -19, -21, -26})
        bar->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(INT_PTR(code)), 42);
    EXPECT_EQ(Codes(), (std::vector<int>{-4, -7, -8, -9, -15, -19, -21, -26}));
    EXPECT_EQ(s_received[0].value, reinterpret_cast<LPARAM>(bar.get()));  // -4 carries the bar
    EXPECT_EQ(s_received[1].value, 42);

    // -17 refills the active context's accounts, then goes on.
    Ctx()->AccClear();
    s_received.clear();
    bar->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(INT_PTR(-17)), 0);
    EXPECT_EQ(Ctx()->m_cbAccount.GetCount(), 2);
    EXPECT_EQ(Codes(), (std::vector<int>{-17}));

    // Context buttons reach the host through the bar.
    s_received.clear();
    for (UINT id : {748u, 789u}) Ctx()->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    Ctx()->SendMessage(WM_COMMAND, MAKEWPARAM(50200, 0), 0);
    Ctx()->SendMessage(WM_COMMAND, MAKEWPARAM(50202, 0), 0);
    EXPECT_EQ(Codes(), (std::vector<int>{-8, -9, -19, -19}));
    EXPECT_EQ(s_received[2].value, 1);
    EXPECT_EQ(s_received[3].value, 0);
}

TEST_F(BarTest, AccountNoticeIsSynchronisedOnlyForAFittingKind)
{
    SetUpBar(0, 2);
    CTradeServiceDat* rec = deal->GetTradeService("T1");
    AccInfo* stock = rec->m_accounts[0];
    AccInfo* futures = rec->m_accounts[1];
    const WPARAM m16 = static_cast<WPARAM>(INT_PTR(-16));

    // Without the view-sync setting nothing moves.
    deal->GetTradeSetting()->SetViewSyncAccTrade(0);
    EXPECT_EQ(bar->SendMessage(WM_TRADEBAR_CMD, m16, reinterpret_cast<LPARAM>(stock)), 1);
    EXPECT_TRUE(Codes().empty());

    deal->GetTradeSetting()->SetViewSyncAccTrade(1);
    Ctx()->SetAccount("A1");
    EXPECT_EQ(bar->SendMessage(WM_TRADEBAR_CMD, m16, reinterpret_cast<LPARAM>(futures)), 1);
    EXPECT_TRUE(Codes().empty());  // a futures account while the stock market is active
    EXPECT_EQ(bar->SendMessage(WM_TRADEBAR_CMD, m16, 0), 1);
    EXPECT_TRUE(Codes().empty());

    bar->ChangeTrade(UINT(524));  // overseas: any kind
    bar->GetActiveTradeDlg()->FillAccountList();
    bar->SendMessage(WM_TRADEBAR_CMD, m16, reinterpret_cast<LPARAM>(futures));
    EXPECT_EQ(Codes(), (std::vector<int>{-16}));
    EXPECT_EQ(Ctx()->m_cbAccount.GetCurSel(), 1);
}

TEST_F(BarTest, ChangeTradeBarDlgLoadsOnlyTheMarketsOwnRow)
{
    SetUpBar(4, 2);
    bar->ChangeTrade(UINT(526));
    CTradeBarCtxBase* spreads = bar->GetTradeDlg(2);
    ASSERT_NE(spreads, nullptr);
    Calls().clear();
    for (UINT id : {522u, 520u, 519u, 530u}) bar->ChangeTradeBarDlg(id);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(bar->GetTradeDlg(2), spreads);  // the spread row keeps its own context
    EXPECT_EQ(bar->GetTradeBarCtx(2)->nIDTemplate, 537u);
    EXPECT_EQ(bar->GetTradeDlg(3), nullptr);
    EXPECT_EQ(bar->GetTrade(), 2);
}

TEST_F(BarTest, BarWrapRemakesEveryOpenContextFromTheOtherTemplate)
{
    SetUpBar(0, 3);
    bar->ChangeTrade(UINT(520));
    Calls().clear();
    EXPECT_EQ(bar->BarWrap(1), 1);
    EXPECT_TRUE(Has(Calls(), "Create 544"));
    EXPECT_TRUE(Has(Calls(), "Create 538"));
    EXPECT_EQ(bar->GetTradeDlg(3), nullptr);  // rows without a window stay as they are
    EXPECT_FALSE(bar->GetTradeDlg(0)->GetStyle() & WS_VISIBLE);
}

TEST_F(BarTest, FailedContextCreationShowsNothingAndLeavesNoContext)
{
    SetUpBar(0, 2);
    CTestContext::s_failCreate = 1;
    bar->ChangeTrade(UINT(521));
    EXPECT_EQ(bar->GetTrade(), 1);
    EXPECT_EQ(bar->GetActiveTradeDlg(), nullptr);
    EXPECT_FALSE(bar->GetTradeDlg(0)->GetStyle() & WS_VISIBLE);
    // Notices for the active context touch none.
    bar->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(INT_PTR(-17)), 0);
    CTestContext::s_failCreate = 0;
}

TEST_F(BarTest, SetUpFillsTheFuturesAndOptionsTrees)
{
    CStockMgr2::arrFutures.Clean();
    CStockMgr2::arrOption.Clean();
    svc->supportBits = 0xBF;
    SetUpBar(0, 2);
    EXPECT_EQ(bar->GetSupportTrade(), 0xBFu);
    EXPECT_EQ(CStockMgr2::arrFutures.m_nGroupType, 10);
    EXPECT_EQ(CStockMgr2::arrOption.m_nGroupType, 5);

    // The data set's futures, each with its five months.
    for (const char* product : {"TXF", "MXF", "TEF", "GTF"}) {
        CStrikeMonth* entry = CStockMgr2::arrFutures.LookupFromTargetID((std::string(product) + "00.TF").c_str());
        ASSERT_NE(entry, nullptr) << product;
        for (const char* code : {"A7", "B7", "C7", "F7", "I7"})
            EXPECT_NE(entry->GetFutOptSymbolInfo((std::string(product) + code + ".TF").c_str()), nullptr)
                << product << code;
    }
    for (const char* month : {"TXFA7.TF", "TXFB7.TF", "TXFC7.TF", "TXFF7.TF", "TXFI7.TF"})
        EXPECT_NE(CStockMgr2::arrFutures.GetFutOptSymbolInfo(month), nullptr) << month;
    // And its options, by month.
    int optionMonths = 0;
    for (INT_PTR i = 0; i < CStockMgr2::arrOption.GetSize(); ++i)
        if (CStrikeMonth* e = CStockMgr2::arrOption[i]) optionMonths += static_cast<int>(e->m_lstMonth.GetCount());
    EXPECT_GE(CStockMgr2::arrOption.GetSize(), 2);
    EXPECT_GE(optionMonths, 5 + 3);  // TXO's five months and GTO's three at least

    // Trees that hold products are left as they are.
    const unsigned generation = CStockMgr2::arrFutures.GetGeneration();
    bar->SetSupportTrade(0x06);
    EXPECT_EQ(CStockMgr2::arrFutures.GetGeneration(), generation);
}

TEST(ContextTemplates, CarryTheControlsTheBaseReliesOn)
{
    const int shared[] = {520, 521, 522, 524, 525, 527, 670, 695, 696, 711, 740, 690,
                          691, 744, 745, 788, 786, 779, 780, 735, 791, 792};
    for (UINT id : {532u, 536u, 544u}) {
        vx::DialogTemplate t;
        ASSERT_TRUE(vx::LoadDialogTemplate(MAKEINTRESOURCE(id), t)) << id;
        EXPECT_TRUE(t.style & WS_CHILD) << id;
        for (int control : shared) {
            const bool found = std::any_of(t.items.begin(), t.items.end(),
                                           [&](const vx::DialogItemTemplate& item) { return item.id == control; });
            EXPECT_TRUE(found) << id << " lacks " << control;
        }
    }
}

}  // namespace
}  // namespace bartest

namespace bartest {
namespace {

TEST_F(BarTest, FuturesGalleryListsTheProductsAndOpensUpwardInBarModeTwo)
{
    SetUpBar(0, 3);
    CWnd* anchor = Ctx()->GetDlgItem(IDC_TB_PICK);
    ASSERT_NE(anchor, nullptr);
    CRect rc;
    anchor->GetWindowRect(&rc);
    TradeBarMenu shown;
    POINT at{};
    int pick = -1;
    SetTradeBarMenuChooser([&](HWND, const TradeBarMenu& menu, POINT p) {
        shown = menu;
        at = p;
        for (size_t i = 0; i < menu.size(); ++i)
            if (menu[i].nID == 50602) return pick = static_cast<int>(i);
        return -1;
    });
    CString id = "old", name = "old";
    EXPECT_EQ(bar->TrackFuturesGallery(anchor->GetSafeHwnd(), id, name), 1);
    EXPECT_EQ(at.x, rc.left);
    EXPECT_EQ(at.y, rc.bottom);
    // A label per futures product group, then the group's related products
    // with their icons; the pick gives the product's id and name.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0].nID, 0u);
    EXPECT_EQ(shown[0].strText, CString("臺股期貨"));  // Big5, as the source literal is
    EXPECT_EQ(shown[1].nID, 50602u);
    EXPECT_EQ(shown[1].nImage, 0);
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const TradeBarMenuItem& i) { return i.nID == 0; }), 4);
    ASSERT_EQ(pick, 1);
    EXPECT_EQ(std::string(id).rfind("TXF", 0), 0u) << id;
    EXPECT_EQ(name, shown[1].strText);
    bar->SetBarMode(2);
    bar->TrackFuturesGallery(anchor->GetSafeHwnd(), id, name);
    EXPECT_EQ(at.y, rc.top);
}

}  // namespace
}  // namespace bartest

namespace bartest {
namespace {

// The workstation's frame: its menu bar and tool bar carry the market
// commands, and its command route reaches the order bar it embeds first.
class MarketFrame : public CFrameWnd {
public:
    CTradeBar* bar = nullptr;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override
    {
        if (bar && bar->GetSafeHwnd() && bar->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

class MarketCommands : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        SetUpBar(0, 2);  // the stock market
        frame.bar = bar.get();
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "workstation", WS_POPUP | WS_VISIBLE, 0, 400, 700, 200, nullptr, nullptr));
        HMENU menuBar = ::CreateMenu();
        markets = ::CreatePopupMenu();
        for (UINT id : kItems) ::AppendMenuA(markets, MF_STRING, id, std::to_string(id).c_str());
        ::AppendMenuA(menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(markets), "markets");
        ::SetMenu(frame.GetSafeHwnd(), menuBar);
    }
    void TearDown() override
    {
        vx::SetMenuChooser(nullptr);
        if (AfxGetApp()->m_pMainWnd == &frame) AfxGetApp()->m_pMainWnd = nullptr;
        frame.DestroyWindow();
        BarTest::TearDown();
    }
    // The user opens the market menu on the frame's menu bar and clicks an
    // item (0: none); the items' states as the menu showed them.
    std::map<UINT, UINT> OpenMarkets(UINT click)
    {
        std::map<UINT, UINT> seen;
        vx::SetMenuChooser([&](vx::MenuTrack& t) {
            for (int i = 0; i < ::GetMenuItemCount(t.Menu()); ++i)
                seen[::GetMenuItemID(t.Menu(), i)] = ::GetMenuState(t.Menu(), static_cast<UINT>(i), MF_BYPOSITION);
            return click;
        });
        EXPECT_TRUE(vx::OpenMenuBarItem(frame.GetSafeHwnd(), 0));
        vx::PumpMessages();
        return seen;
    }
    // Each item enabled, and checked exactly when it is the command.
    static void ExpectChecked(const std::map<UINT, UINT>& seen, UINT command)
    {
        for (UINT id : kItems)
            EXPECT_EQ(seen.at(id), id == 50650 ? UINT(MF_GRAYED | MF_DISABLED) : id == command ? UINT(MF_CHECKED) : UINT(MF_ENABLED))
                << id;
    }
    // The market commands, no market (528), the bar's own gallery range and
    // the first id past it, which nothing handles.
    static constexpr UINT kItems[] = {520, 521, 522, 523, 524, 525, 526, 527, 528, 50600, 50601, 50649, 50650};
    MarketFrame frame;
    HMENU markets = nullptr;
};

// The market menu checks the active market's command only, with every market
// command and the gallery's offered; the check follows a switch made from the
// menu, from a form's market button and by the host.
TEST_F(MarketCommands, TheMenuChecksTheActiveMarketAndFollowsEverySwitch)
{
    ExpectChecked(OpenMarkets(0), 520);
    ExpectChecked(OpenMarkets(521), 520);  // the menu showed stocks; the click switches
    EXPECT_EQ(bar->GetTrade(), 1);
    EXPECT_EQ(Codes(), std::vector<int>{TBC_MARKET_CHANGED});
    ExpectChecked(OpenMarkets(0), 521);
    Ctx()->SendMessage(WM_COMMAND, MAKEWPARAM(525, BN_CLICKED), 0);  // the form's emerging-board button
    ExpectChecked(OpenMarkets(0), 525);
    bar->ChangeTrade(6, FALSE);
    ExpectChecked(OpenMarkets(0), 524);
}

// The frame's tool bar of markets comes up to date when the loop goes idle,
// as a frame's bars do, and when the host asks: its pressed button is the
// active market's, after a press of another button and after a switch the
// host makes. A command bar the order bar hosts itself comes up to date on
// the bar's idle notice (WM_KICKIDLE), which the host sends as its loop goes
// idle.
TEST_F(MarketCommands, CommandBarsPressTheActiveMarketWhenTheLoopGoesIdle)
{
    CXTPCommandBars bars;
    bars.SetSite(&frame);
    CXTPToolBar* tool = bars.Add("markets");
    ASSERT_NE(tool, nullptr);
    for (UINT id = 520; id <= 527; ++id) tool->AddButton(id, std::to_string(id).c_str());
    auto pressed = [&] {
        std::vector<UINT> ids;
        for (int i = 0; i < tool->GetControlCount(); ++i) {
            EXPECT_TRUE(tool->GetControl(i)->GetEnabled()) << tool->GetControl(i)->GetID();
            if (tool->GetControl(i)->GetChecked()) ids.push_back(tool->GetControl(i)->GetID());
        }
        return ids;
    };
    frame.UpdateCommandBars();
    EXPECT_EQ(pressed(), std::vector<UINT>{520});
    // The frame is the workstation's main window: the idle time reaches its bars.
    CWnd* const savedMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &frame;
    vx::MoveMouseTo(tool->GetSafeHwnd(), tool->FindControl(522)->GetRect().CenterPoint());
    vx::ClickMouse();
    vx::PumpMessages();
    EXPECT_EQ(bar->GetTrade(), 3);
    EXPECT_EQ(pressed(), std::vector<UINT>{522});
    bar->ChangeTrade(6, FALSE);  // the host's switch to the overseas market
    vx::PumpMessages();
    EXPECT_EQ(pressed(), std::vector<UINT>{524});
    AfxGetApp()->m_pMainWnd = savedMain;
    bar->ChangeTrade(3, FALSE);
    vx::PumpMessages();
    EXPECT_EQ(pressed(), std::vector<UINT>{524});  // not the main window's bar: until the host asks
    frame.UpdateCommandBars();
    EXPECT_EQ(pressed(), std::vector<UINT>{522});

    CXTPCommandBars own;
    own.SetSite(bar.get());
    CXTPToolBar* gallery = own.Add("gallery");
    ASSERT_NE(gallery, nullptr);
    gallery->AddButton(50601, "gallery");
    gallery->AddButton(522, "options");
    gallery->AddButton(50650, "beyond");
    bar->SendMessage(WM_KICKIDLE, 0, 0);
    EXPECT_TRUE(gallery->FindControl(50601)->GetEnabled());
    EXPECT_FALSE(gallery->FindControl(50601)->GetChecked());
    EXPECT_TRUE(gallery->FindControl(522)->GetChecked());
    EXPECT_TRUE(gallery->FindControl(50650)->GetEnabled());  // the idle notice does not disable
}

}  // namespace
}  // namespace bartest
