// The keyboard trade bars: panels by market, the support test, the switches,
// the forwarding of the panels' commands, and the keyboard order dialog.
#include "KBTestEnv.h"

#include "keyboard/KBKeys.h"
#include "keyboard/KBTradeDlg.h"
#include "vxutil/VxLogMgr.h"
#include "frame/LibEntry.h"
#include "win/MessageLoop.h"
#include "win/ModalHook.h"
#include "win/WindowManager.h"

using namespace kbtest;

namespace {
// One class name for each of the six deals that have a panel here, in the order stock, futures,
// two-leg futures, option, two-leg option, overseas stock. Tests that need a panel for every
// market pass the whole list to MakeBar; the others pass only what they use.
const std::vector<const char*> kAll = {"CKBTradeStock",  "CKBTradeFutures", "CKBTradeFuturesM",
                                       "CKBTradeOption", "CKBTradeOptionM", "CKBTradeStockHK"};
}

TEST_F(KBTest, InitShowsTheStockPanelWhateverTheStartingDeal)
{
    // The starting deal differs from stock on purpose: a bar that simply kept the deal it was
    // given would fail the next check.
    MakeBar(kAll, NX_DEAL_HK);
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_STOCK);
    EXPECT_TRUE(Panel(NX_DEAL_STOCK)->IsWindowVisible());
    EXPECT_FALSE(Panel(NX_DEAL_HK)->IsWindowVisible());
    for (NX_DEAL d : {NX_DEAL_STOCK, NX_DEAL_FUTURE, NX_DEAL_FUTURE_M, NX_DEAL_OPTION, NX_DEAL_OPTION_M, NX_DEAL_HK}) {
        // The assert ends the test before a missing panel is dereferenced below.
        ASSERT_NE(Panel(d), nullptr) << d;
        EXPECT_EQ(Panel(d)->m_pTradeBar, bar.get());
        // The check is a lower bound: each panel has to be cleared at least once by the time the
        // bar is up, and further clears do no harm.
        EXPECT_GE(Panel(d)->clears, 1);
    }
    EXPECT_EQ(Panel(NX_DEAL_HK)->GetDlgCtrlID(), 50248);
}

TEST_F(KBTest, AMarketWithoutItsPanelShowsNothingAndSaysSo)
{
    // Earlier lines are dropped so that a match found below can only come from the bar made here.
    if (CVxLogMgr* log = LogMgr()) log->ClearRecentLines();
    // The futures row names a class that is no keyboard panel (a field), as
    // a module without that market's panel would.
    CKBTradeBarCore::SetPanelClass("CKBTradeFutures", RUNTIME_CLASS(CKBTradeCtrlText));
    MakeBar({"CKBTradeStock"});
    EXPECT_EQ(bar->GetTradeWnd(NX_DEAL_FUTURE), nullptr);
    // With no log manager both guards skip their work and this stays false, so the test fails
    // instead of passing without having looked at a log.
    bool said = false;
    if (CVxLogMgr* log = LogMgr())
        for (const std::string& l : log->RecentLines()) said = said || l.find("CKBTradeFutures") != std::string::npos;
    EXPECT_TRUE(said);
    // The change goes through although the futures have no panel: the stock panel is hidden and no
    // panel is active. Calls that normally go to the active panel must then answer for themselves,
    // with NX_BS_NONE for the side and 0 for the fill.
    bar->ChangeTrade(NX_DEAL_FUTURE);
    EXPECT_FALSE(Panel(NX_DEAL_STOCK)->IsWindowVisible());
    EXPECT_EQ(bar->GetActiveTradeWnd(), nullptr);
    EXPECT_EQ(bar->GetUiBS(), NX_BS_NONE);
    COrder order;
    EXPECT_EQ(bar->Order2Ui(&order, 0, 0), 0);
}

TEST_F(KBTest, TheSwitchesPickTheTwoLegPanels)
{
    MakeBar(kAll);
    // Each row gives the two switches, the deal asked for and the panel expected. A switch at 1
    // turns the plain deal into its two-leg form, so {1, 0, NX_DEAL_FUTURE} shows
    // NX_DEAL_FUTURE_M. A two-leg deal asked for directly is shown even with its switch at 0, and
    // the overseas panel ignores both switches.
    struct Case {
        int lastFutureM, lastOptionM;
        NX_DEAL asked, shown;
    } cases[] = {
        {1, 0, NX_DEAL_FUTURE, NX_DEAL_FUTURE_M}, {0, 0, NX_DEAL_FUTURE, NX_DEAL_FUTURE},
        {0, 1, NX_DEAL_OPTION, NX_DEAL_OPTION_M}, {0, 0, NX_DEAL_OPTION_M, NX_DEAL_OPTION_M},
        {1, 1, NX_DEAL_HK, NX_DEAL_HK},
    };
    // All rows run on the same bar, so each starts from the panel the row before left. Both
    // switches are set each time, before the change that reads them.
    for (const Case& c : cases) {
        bar->SetLastFutureM(c.lastFutureM);
        bar->SetLastOptionM(c.lastOptionM);
        bar->ChangeTrade(c.asked);
        EXPECT_EQ(bar->GetCurrentDealType(), c.shown) << c.asked;
        EXPECT_TRUE(bar->GetActiveTradeWnd()->IsWindowVisible());
    }
    // Ctrl+2 in a panel goes through the same switch.
    bar->SetLastFutureM(1);
    // The bar goes back to stock first, so the futures panel seen at the end can only come from
    // the key.
    bar->ChangeTrade(NX_DEAL_STOCK);
    // Ctrl is set as a held key, and the next line supplies only the '2'.
    vx::SetKeyDown(VK_CONTROL, true);
    Key(Panel(NX_DEAL_STOCK)->m_code.GetSafeHwnd(), '2');
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_FUTURE_M);
}

TEST_F(KBTest, SupportNeedsTheServiceAndAnAccount)
{
    // A deal is supported only if its service bit is set and a matching account exists. Bit 0x02
    // with account 1 fails on the account, bit 0x01 with account 2 fails on the service, and 0x02
    // with account 2 passes for both futures deals, which share the bit. NX_DEAL_NONE is refused
    // even with all bits set.
    struct Case {
        DWORD bits;
        std::vector<int> accounts;
        NX_DEAL deal;
        int supported;
    } cases[] = {
        {0x02, {1}, NX_DEAL_FUTURE, 0},      // futures allowed, stock accounts only
        {0x02, {2}, NX_DEAL_FUTURE, 1},
        {0x02, {2}, NX_DEAL_FUTURE_M, 1},
        {0x01, {2}, NX_DEAL_FUTURE, 0},
        {0xFF, {1, 2, 3}, NX_DEAL_NONE, 0},
        {0x10, {3}, NX_DEAL_HK, 1},
    };
    for (const Case& c : cases) {
        Service(c.bits, c.accounts);
        // The bar is made anew after Service for every row, so no row is answered from the rights
        // of the one before.
        MakeBar({});
        EXPECT_EQ(bar->IsSupportedTradeDealType(c.deal), c.supported) << c.bits << " " << c.deal;
    }
    // These are the masks that Service takes as bits: the emerging board's 0x20 is used that way
    // in SecondBarFallsBackOverSevenDeals.
    EXPECT_EQ(CKBTradeBarCore::Deal2NXPType(NX_DEAL_OPTION_M), 0x08);
    EXPECT_EQ(CKBTradeBarCore::Deal2NXPType(NX_DEAL_EMERGE), 0x20);
}

TEST_F(KBTest, EnableDealFallsBackToTheFirstSupportedMarket)
{
    Service(0x02, {2});  // futures only
    MakeBar(kAll);
    // The bar stands on stock after Init. Stock is not offered here, so this call moves it to the
    // first deal that is and swaps the visible panels.
    bar->EnableDeal("T1", 1, 0);
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_FUTURE);
    EXPECT_TRUE(Panel(NX_DEAL_FUTURE)->IsWindowVisible());
    EXPECT_FALSE(Panel(NX_DEAL_STOCK)->IsWindowVisible());
    // The panels hide the market buttons of what is not offered.
    EXPECT_FALSE(Panel(NX_DEAL_FUTURE)->GetDlgItem(50243)->IsWindowVisible());
    EXPECT_TRUE(Panel(NX_DEAL_FUTURE)->GetDlgItem(50244)->IsWindowVisible());

    Service(0x02, {2});
    MakeBar(kAll);
    // The fallback obeys the futures switch as ChangeTrade does, so the switch has to be set
    // before EnableDeal.
    bar->SetLastFutureM(1);
    bar->EnableDeal("T1", 1, 0);
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_FUTURE_M);

    Service(0x00, {1});  // nothing allowed: the stock panel stays, no panel is told
    MakeBar(kAll);
    bar->EnableDeal("T1", 1, 0);
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_STOCK);
    // This button would be hidden had the panel been told that nothing is allowed. That it still
    // shows proves that the panel was left alone.
    EXPECT_TRUE(Panel(NX_DEAL_STOCK)->GetDlgItem(50244)->IsWindowVisible());
}

TEST_F(KBTest, BarForwardsOrdersAndSettingsOnly)
{
    MakeBar({"CKBTradeStock"});
    COrder order;
    order.strProdID = "2330";
    // The 7 is the host's own answer, handed back unchanged, while the bar answers 1 for what it
    // handles itself. The return value therefore tells whether a command was forwarded.
    EXPECT_EQ(bar->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&order)), 7);
    EXPECT_EQ(bar->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(-19), 1), 7);
    EXPECT_EQ(bar->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(-16), 0), 1);
    // Three commands were sent but two arrived: -16 stopped at the bar.
    ASSERT_EQ(s_received.size(), 2u);
    EXPECT_EQ(s_received[0].prodID, "2330");
    EXPECT_EQ(s_received[1].code, -19);
    // Nobody to take the order: it is not reported as taken.
    bar->SetNotifyWnd(nullptr);
    EXPECT_EQ(bar->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&order)), 0);
    // Code -19 carries no order that could be lost, so it is answered with 1 even when nobody
    // listens.
    EXPECT_EQ(bar->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(-19), 0), 1);
}

namespace {
// A panel that tells which fill the bar chose.
class FillPanel : public TestPanel {
    // The bar makes its panels from a registered runtime class, so this type needs the dynamic
    // creation macros and a default constructor.
    DECLARE_DYNCREATE(FillPanel)
public:
    // The tens name the method and the units carry n through: with n = 3 the three fills return
    // 13, 23 and 33.
    int Order2UI_default(COrder*, int n, DWORD) override { return 10 + n; }
    int Order2UI_ID(COrder*, int n, DWORD) override { return 20 + n; }
    int Order2UI_BSID(COrder*, int n, DWORD) override { return 30 + n; }
};
IMPLEMENT_DYNCREATE(FillPanel, TestPanel)
}  // namespace

TEST_F(KBTest, Order2UiChoosesByTheOrdersFillMode)
{
    // The class has to be registered before Init, or the stock panel would not be a FillPanel.
    CKBTradeBarCore::SetPanelClass("CKBTradeStock", RUNTIME_CLASS(FillPanel));
    bar = std::make_unique<CKBTradeBar>(NX_DEAL_STOCK);
    ASSERT_TRUE(bar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 110), CWnd::FromHandle(host), 50570));
    ASSERT_EQ(bar->Init(), 1);
    COrder order;
    EXPECT_EQ(bar->Order2Ui(nullptr, 0, 0), 0);
    // Mode 1 fills by ID, mode 2 by BSID and mode 0 by default. Mode 5 stands for any unknown
    // value, which also takes the default fill and returns 13.
    for (auto [mode, result] : {std::pair{0, 13}, {1, 23}, {2, 33}, {5, 13}}) {
        order.ChkUI = mode;
        EXPECT_EQ(bar->Order2Ui(&order, 3, 0), result) << mode;
    }
}

TEST_F(KBTest, KeyReleasesNeverReachTheHotKeys)
{
    MakeBarS2();
    auto* panel = dynamic_cast<TestPanelS2*>(bar->GetActiveTradeWnd());
    // The release is posted and then pumped, so it travels through the message queue as a real key
    // would.
    PostMessageA(panel->m_code.GetSafeHwnd(), WM_KEYUP, VK_ADD, 1);
    vx::PumpMessages();
    EXPECT_TRUE(panel->orders.empty());
    // The counterpart: the same key pressed down gives exactly one order, so the empty list above
    // was not due to a key without a function.
    Key(panel->m_code.GetSafeHwnd(), VK_ADD);
    EXPECT_EQ(panel->orders.size(), 1u);
}

TEST_F(KBTest, SecondBarCodes)
{
    MakeBarS2();
    auto* panel = dynamic_cast<TestPanelS2*>(bar->GetActiveTradeWnd());
    // Unlike the first bar, this one answers -19 itself with 1 and forwards -29 instead, so the
    // host records a single command.
    EXPECT_EQ(bar->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(-19), 1), 1);
    // The request may live on the stack because SendMessage returns only after the handler has
    // finished with it.
    KBSettingsRequest req{1, panel};
    EXPECT_EQ(bar->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(-29), reinterpret_cast<LPARAM>(&req)), 7);
    ASSERT_EQ(s_received.size(), 1u);
    EXPECT_EQ(s_received[0].code, -29);
    // The count is compared with this starting value: -30 with 1 clears the panel once, while -30
    // with 2 is accepted but clears nothing.
    const int clears = panel->clears;
    EXPECT_EQ(bar->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(-30), 1), 1);
    EXPECT_EQ(panel->clears, clears + 1);
    EXPECT_EQ(bar->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(-30), 2), 1);
    EXPECT_EQ(panel->clears, clears + 1);
    // The focus is first moved away from the code field, so that finding it there afterwards
    // proves that -30 with 0 put it back.
    panel->m_price.SetActive(TRUE);
    bar->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(-30), 0);
    EXPECT_TRUE(panel->m_code.IsActive());
}

TEST_F(KBTest, SecondBarFallsBackOverSevenDeals)
{
    Service(0x20, {1});  // the emerging board only
    MakeBarS2();
    bar->EnableDeal("T1", 1, 0);
    // The deal changes although this bar has no panel for it, so callers must expect a null active
    // panel beside a valid current deal.
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_EMERGE);
    EXPECT_EQ(bar->GetActiveTradeWnd(), nullptr);
    // The emerging board comes before the overseas stocks in its order.
    Service(0x30, {1, 3});
    MakeBarS2();
    bar->EnableDeal("T1", 1, 0);
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_EMERGE);
    Service(0x10, {3});  // overseas alone, the last of the seven
    MakeBarS2();
    bar->EnableDeal("T1", 1, 0);
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_HK);
    Service(0x20, {1});
    MakeBar({"CKBTradeStock"});
    bar->EnableDeal("T1", 1, 0);  // the first bar has no emerging board to go to
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_STOCK);
}

// ---- the keyboard order dialog ------------------------------------------------------

TEST_F(KBTest, QuickTypeTestRunsTheDialogOverTheBar)
{
    CKBTradeBarCore::SetPanelClass("CKBTradeStock", RUNTIME_CLASS(TestPanel));
    // A failed assert inside the hook leaves only the hook, not the test. This flag is set at its
    // end and shows that every step was reached.
    bool checked = false;
    // QuickTypeTest does not return until the dialog closes, so all checks on the open dialog have
    // to run from this hook, installed beforehand.
    vx::ModalHook old = vx::SetModalHook([&](HWND dlg) {
        EXPECT_EQ(vx::DialogTemplateId(dlg), 50573u);
        EXPECT_EQ(vx::GetWindowTextUtf8(dlg), reinterpret_cast<const char*>(u8"快打下單(alpha)"));
        CWnd* barWnd = CWnd::FromHandle(dlg)->GetDlgItem(50570);
        ASSERT_NE(barWnd, nullptr);
        CRect client, rcBar;
        ::GetClientRect(dlg, &client);
        barWnd->GetWindowRect(&rcBar);
        EXPECT_EQ(rcBar.Width(), client.Width());
        // The permanent map gives the bar's own object; a temporary wrapper would be a plain CWnd
        // and fail the cast.
        auto* kb = dynamic_cast<CKBTradeBar*>(CWnd::FromHandlePermanent(barWnd->GetSafeHwnd()));
        ASSERT_NE(kb, nullptr);
        auto* panel = dynamic_cast<TestPanel*>(kb->GetActiveTradeWnd());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(CWnd::GetFocus(), &panel->m_code);
        // Enter moves between fields and Esc goes to the panel: neither closes the dialog.
        Key(panel->m_code.GetSafeHwnd(), VK_RETURN);
        EXPECT_TRUE(panel->m_combo.IsActive());
        Key(panel->m_combo.GetSafeHwnd(), VK_ESCAPE);
        EXPECT_TRUE(::IsWindow(dlg));
        // F1 hands an order through the bar and the dialog to the host.
        Key(panel->m_combo.GetSafeHwnd(), VK_F1);
        ASSERT_EQ(s_received.size(), 1u);
        EXPECT_EQ(s_received[0].code, -1);
        EXPECT_EQ(s_received[0].side, 'B');
        // The panel's command reaches the host as -19 with an lParam of 0, so no order comes with
        // it.
        panel->SendMessage(WM_COMMAND, MAKEWPARAM(50202, 0), 0);
        ASSERT_EQ(s_received.size(), 2u);
        EXPECT_EQ(s_received[1].code, -19);
        EXPECT_EQ(s_received[1].lParam, 0);
        // Resizing the dialog resizes the bar.
        ::MoveWindow(dlg, 0, 0, 1000, 300, TRUE);
        ::GetClientRect(dlg, &client);
        barWnd->GetWindowRect(&rcBar);
        EXPECT_EQ(rcBar.Width(), client.Width());
        EXPECT_EQ(rcBar.Height(), client.Height());
        checked = true;
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);  // the caption's close box
    });
    EXPECT_EQ(deal->QuickTypeTest(CWnd::FromHandle(host)), 1);
    // The old hook has to return before this test ends, because the lambda refers to a local
    // variable.
    vx::SetModalHook(old);
    EXPECT_TRUE(checked);
}

TEST_F(KBTest, DialogWithoutNotifyWindowTakesNoOrder)
{
    CKBTradeDlg dlg(CWnd::FromHandle(host));
    ASSERT_TRUE(dlg.Create(CKBTradeDlg::IDD, CWnd::FromHandle(host)));
    COrder order;
    EXPECT_EQ(dlg.SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&order)), 0);
    EXPECT_EQ(dlg.SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(-19), 1), 1);
    dlg.SetNotifyWnd(CWnd::FromHandle(host));
    EXPECT_EQ(dlg.SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&order)), 7);
    EXPECT_EQ(dlg.SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(-16), 0), 1);
    // Only the order sent after SetNotifyWnd arrived. The one refused earlier was not kept for
    // later delivery, and -16 stayed in the dialog.
    EXPECT_EQ(s_received.size(), 1u);
    dlg.DestroyWindow();
}
