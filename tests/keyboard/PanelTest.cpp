// The panel bases: hot keys, the placement of buttons, price texts, the
// context menu's commands.
#include "KBTestEnv.h"
#include "support/SettingsFolder.h"

#include "frame/MainAcctMgr.h"
#include "frame/TradePriceSetting.h"
#include "keyboard/KBKeys.h"
#include "orderbar/TradeBarControls.h"
#include "win/WindowManager.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace kbtest;

// Effect and return value are checked apart: Ctrl+2 moves the bar to futures and still returns
// FALSE, while F1 and F12 place an order and return TRUE.
TEST_F(KBTest, HotKeysActAndOnlyTheOrderKeysAreConsumed)
{
    MakeBar({"CKBTradeStock", "CKBTradeFutures", "CKBTradeOption", "CKBTradeStockHK"});
    struct Case {
        UINT vk;
        bool ctrl;
        BOOL consumed;
        NX_DEAL dealAfter;
        const char* orders;
    } cases[] = {
        {VK_F1, false, TRUE, NX_DEAL_STOCK, "B"},
        {VK_F12, false, TRUE, NX_DEAL_STOCK, "S"},
        {'2', true, FALSE, NX_DEAL_FUTURE, ""},
        {VK_NUMPAD3, true, FALSE, NX_DEAL_OPTION, ""},
        {VK_NUMPAD4, true, FALSE, NX_DEAL_HK, ""},
        {'1', true, FALSE, NX_DEAL_STOCK, ""},
        {'2', false, FALSE, NX_DEAL_STOCK, ""},      // a digit without Ctrl is typing
        {VK_NUMPAD2, false, FALSE, NX_DEAL_STOCK, ""},
        {'X', true, FALSE, NX_DEAL_STOCK, ""},
    };
    for (const Case& c : cases) {
        // An earlier row may have left the bar on another market, so each row starts again from
        // stocks with an empty order list.
        bar->ChangeTrade(NX_DEAL_STOCK);
        TestPanel* panel = Panel(NX_DEAL_STOCK);
        panel->orders.clear();
        vx::SetKeyDown(VK_CONTROL, c.ctrl);
        EXPECT_EQ(panel->OnHotKey(c.vk), c.consumed) << c.vk;
        vx::SetKeyDown(VK_CONTROL, false);
        EXPECT_EQ(bar->GetCurrentDealType(), c.dealAfter) << c.vk;
        EXPECT_EQ(std::string(panel->orders.begin(), panel->orders.end()), c.orders) << c.vk;
    }
}

TEST_F(KBTest, CtrlCClearsAndFocusesTheFirstFieldWithoutEatingTheKey)
{
    MakeBar({"CKBTradeStock"});
    TestPanel* panel = Panel(NX_DEAL_STOCK);
    // The price field is made active first, so that finding the focus on the code field proves it
    // was moved there.
    panel->m_price.SetActive(TRUE);
    // ClearInput may already have run while the bar was set up, so the count is compared with this
    // starting value and not with zero.
    const int clears = panel->clears;
    vx::SetKeyDown(VK_CONTROL, true);
    EXPECT_FALSE(panel->OnHotKey('C'));
    EXPECT_EQ(panel->clears, clears + 1);
    EXPECT_EQ(CWnd::GetFocus(), &panel->m_code);
}

TEST_F(KBTest, AMarketThatIsNotOfferedIgnoresItsHotKey)
{
    Service(0xBF, {1});  // stock accounts only: no futures
    // The futures row gets a panel class as well, so the bar stays on stocks because the market is
    // not offered and not because there is no panel to show.
    MakeBar({"CKBTradeStock", "CKBTradeFutures"});
    bar->EnableDeal("T1", 1, 0);
    TestPanel* panel = Panel(NX_DEAL_STOCK);
    EXPECT_FALSE(panel->IsMarketEnabled(1));
    vx::SetKeyDown(VK_CONTROL, true);
    EXPECT_FALSE(panel->OnHotKey('2'));
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_STOCK);
}

TEST_F(KBTest, F1InTheShownPanelHandsOneOrderToTheNotifyWindow)
{
    MakeBar({"CKBTradeStock"});
    TestPanel* panel = Panel(NX_DEAL_STOCK);
    Char(panel->m_code.GetSafeHwnd(), '2');
    Key(panel->m_code.GetSafeHwnd(), VK_F1);
    // The release is posted too: the single entry expected below shows that press and release
    // together make one order, not two.
    PostMessageA(panel->m_code.GetSafeHwnd(), WM_KEYUP, VK_F1, 1);
    vx::PumpMessages();
    ASSERT_EQ(s_received.size(), 1u);
    EXPECT_EQ(s_received[0].code, -1);
    EXPECT_EQ(s_received[0].side, 'B');
    EXPECT_EQ(s_received[0].prodID, "2");
    // lastAnswer starts at -99, so 7 can only have come back from HostProc through the panel's own
    // SendMessage.
    EXPECT_EQ(panel->lastAnswer, 7);  // the notify window's own answer
}

TEST_F(KBTest, MarketButtonsCloseUpOverTheMarketsOffered)
{
    Service(0xBF, {1, 3});  // stocks and overseas
    MakeBar({"CKBTradeStock"});
    bar->EnableDeal("T1", 1, 0);
    TestPanel* panel = Panel(NX_DEAL_STOCK);
    // LayoutFields ends the tip rectangle at 300, which puts the first column at 304 and the
    // second at 398. Buttons are 90 by 30, columns lie 94 apart and rows start at 4, 34 and 64.
    const int x0 = panel->GetTipRect().right + 4, x1 = x0 + 94;
    auto at = [&](UINT id) {
        CRect rc;
        panel->GetDlgItem(static_cast<int>(id))->GetWindowRect(&rc);
        panel->ScreenToClient(&rc);
        return rc;
    };
    EXPECT_EQ(at(50240), CRect(x0, 4, x0 + 90, 34));
    EXPECT_EQ(at(50241), CRect(x0, 34, x0 + 90, 64));
    EXPECT_EQ(at(50242), CRect(x0, 64, x0 + 90, 94));
    // The overseas market takes the top of the second column, with no gap kept for the hidden
    // buttons. The last button follows at 492 to 582, and the information area starts 4 further
    // on, at 586.
    EXPECT_EQ(at(50243), CRect(x1, 4, x1 + 90, 34));
    EXPECT_EQ(at(50248), CRect(x1 + 94, 4, x1 + 184, 34));
    EXPECT_FALSE(panel->GetDlgItem(50244)->IsWindowVisible());
    EXPECT_FALSE(panel->GetDlgItem(50246)->IsWindowVisible());
    EXPECT_EQ(panel->GetInfoRect(), CRect(x1 + 184 + 4, 4, 900 - 4, 79));
    // The two-leg deals give the information area more height.
    bar->SetLastFutureM(1);
    // The stock panel is laid out again by hand after the change of deal; its information area
    // then ends at 104 instead of 79.
    bar->ChangeTrade(NX_DEAL_FUTURE);
    panel->LayoutButtons();
    EXPECT_EQ(panel->GetInfoRect().bottom, 104);
}

// Trimming drops trailing zeros and a bare point, so 12.0 with 2 decimals gives "12", but it
// leaves the zeros of "100" alone. With -1 decimals there is no padding even when trim is FALSE.
// Both overloads must agree, the text one starting from six decimals such as "12.500000".
TEST_F(KBTest, FormatPriceTable)
{
    struct Case {
        double price;
        int decimals;
        BOOL trim;
        const char* text;
    } cases[] = {
        {12.5, 3, TRUE, "12.5"}, {12.0, 2, TRUE, "12"}, {12.0, 2, FALSE, "12.00"},
        {0.25, -1, FALSE, "0.25"}, {100.0, 0, TRUE, "100"}, {1.05, 2, TRUE, "1.05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(CKBTradeBase::FormatPrice(c.price, c.decimals, c.trim).GetString()), c.text);
        CString text;
        text.Format("%.6f", c.price);
        EXPECT_EQ(std::string(CKBTradeBase::FormatPrice(text, c.decimals, c.trim).GetString()), c.text);
    }
}

TEST_F(KBTest, PriceToOrderItemKeepsTheMainAccountsInTheSettingsFile)
{
    vxtest::SettingsFolder folder("kbtest");
    ASSERT_EQ(deal->LoadSetting(folder.Path().c_str()), 1);
    ASSERT_EQ(deal->GetMainAccMgr()->GetAcctID(1), CString("A1"));
    MakeBar({"CKBTradeStock"});
    TestPanel* panel = Panel(NX_DEAL_STOCK);
    const int before = deal->GetTradeSetting()->GetPriceToOrder();
    int picked = 0;
    // Stands in for the popup menu. Returning 0 picks the first entry, the price-to-order switch,
    // whose check mark must match the setting at the moment the menu opens.
    SetTradeBarMenuChooser([&](HWND, const TradeBarMenu& menu, POINT) {
        EXPECT_EQ(menu[0].nID, 50201u);
        EXPECT_EQ(menu[0].bChecked, deal->GetTradeSetting()->GetPriceToOrder() != 0);
        ++picked;
        return 0;
    });
    // SendMessage returns only after the command has run, so setting and file can be checked at
    // once. The second menu below flips the switch back to its starting value.
    panel->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(panel->GetSafeHwnd()), MAKELPARAM(10, 10));
    EXPECT_EQ(deal->GetTradeSetting()->GetPriceToOrder(), before ? 0 : 1);
    std::string text = folder.Text();
    EXPECT_NE(text.find("<MainAccount>"), std::string::npos) << text;
    EXPECT_NE(text.find("A1"), std::string::npos);
    panel->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(panel->GetSafeHwnd()), MAKELPARAM(10, 10));
    // The chooser holds references to this test's locals and has to be removed before they go out
    // of scope.
    SetTradeBarMenuChooser(nullptr);
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(deal->GetTradeSetting()->GetPriceToOrder(), before);
    // Read back: the switch and the main account both survived the saves.
    ASSERT_EQ(deal->LoadSetting(folder.Path().c_str()), 1);
    EXPECT_EQ(deal->GetTradeSetting()->GetPriceToOrder(), before);
    EXPECT_EQ(deal->GetMainAccMgr()->GetAcctID(1), CString("A1"));
}

TEST_F(KBTest, SettingsItemsSendMinus19ToTheBarWhichForwardsThem)
{
    MakeBar({"CKBTradeStock"});
    TestPanel* panel = Panel(NX_DEAL_STOCK);
    // The two settings commands differ only in the lParam that arrives: 50200 sends 1 and 50202
    // sends 0.
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(50200, 0), 0);
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(50202, 0), 0);
    ASSERT_EQ(s_received.size(), 2u);
    EXPECT_EQ(s_received[0].code, -19);
    EXPECT_EQ(s_received[0].lParam, 1);
    EXPECT_EQ(s_received[1].lParam, 0);
}

TEST_F(KBTest, MarketCommandIdsSwitchTheBar)
{
    MakeBar({"CKBTradeStock", "CKBTradeFutures"});
    TestPanel* panel = Panel(NX_DEAL_STOCK);
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(50244, BN_CLICKED), 0);
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_FUTURE);
    EXPECT_TRUE(Panel(NX_DEAL_FUTURE)->IsWindowVisible());
    EXPECT_FALSE(panel->IsWindowVisible());
    // The command goes to the futures panel, which is now the one shown. In this layout 50249
    // leaves the bar with no deal and no active panel.
    Panel(NX_DEAL_FUTURE)->SendMessage(WM_COMMAND, MAKEWPARAM(50249, BN_CLICKED), 0);
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_NONE);
    EXPECT_EQ(bar->GetActiveTradeWnd(), nullptr);
}

// ---- second layout ----------------------------------------------------------------

TEST_F(KBTest, SecondLayoutHotKeys)
{
    MakeBarS2();
    auto* panel = dynamic_cast<TestPanelS2*>(bar->GetActiveTradeWnd());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->OnHotKey(VK_ADD));
    EXPECT_TRUE(panel->OnHotKey(VK_SUBTRACT));
    EXPECT_FALSE(panel->OnHotKey(0xBB));  // the main row's + is typing
    EXPECT_TRUE(panel->OnHotKey(VK_PRIOR));
    EXPECT_TRUE(panel->OnHotKey(VK_NEXT));
    // The string also fixes the sequence: the keypad's plus buys and its minus sells.
    EXPECT_EQ(std::string(panel->orders.begin(), panel->orders.end()), "BS");
    // StepPrice counts a zero argument in steps[0] and any other in steps[1], so one call of each
    // kind was made.
    EXPECT_EQ(panel->steps[0], 1);
    EXPECT_EQ(panel->steps[1], 1);
    panel->m_price.SetActive(TRUE);
    const int clears = panel->clears;
    EXPECT_FALSE(panel->OnHotKey(VK_ESCAPE));
    EXPECT_EQ(panel->clears, clears + 1);
    EXPECT_EQ(CWnd::GetFocus(), &panel->m_code);
}

TEST_F(KBTest, SecondLayoutSettingsRecordsAndPriceToOrderInMemory)
{
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("kbtest2_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    deal->SetPath(folder.string().c_str());
    MakeBarS2();
    CWnd* panel = bar->GetActiveTradeWnd();
    const int before = deal->GetTradeSetting()->GetPriceToOrder();
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(50201, 0), 0);
    EXPECT_EQ(deal->GetTradeSetting()->GetPriceToOrder(), before ? 0 : 1);
    // The path was set to this folder beforehand, so a save would have left its file here. Unlike
    // the first layout's menu item, this command changes the setting in memory only.
    EXPECT_FALSE(fs::exists(folder / "TradeSetting.xml"));
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(50200, 0), 0);
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(50202, 0), 0);
    ASSERT_EQ(s_received.size(), 2u);
    // Here the lParam points to a record, from which HostProc copied page and panel while the
    // message was being handled.
    EXPECT_EQ(s_received[0].code, -29);
    EXPECT_EQ(s_received[0].page, 1);
    EXPECT_EQ(s_received[1].page, 0);
    EXPECT_EQ(s_received[0].panel, panel);
    EXPECT_EQ(s_received[1].panel, panel);
    // The same id that empties the bar in the first layout selects a deal of its own in this one.
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(50249, BN_CLICKED), 0);
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_EMERGE);
    fs::remove_all(folder);
}

TEST_F(KBTest, SecondLayoutButtons)
{
    MakeBarS2();
    bar->EnableDeal("T1", 1, 0);  // lays the buttons out with the bar known
    auto* panel = dynamic_cast<TestPanelS2*>(bar->GetActiveTradeWnd());
    // Taken without the gap of 4, so with a tip rectangle ending at 300 the three columns start at
    // 304, 398 and 492.
    const int x0 = panel->GetTipRect().right;
    auto at = [&](UINT id) {
        CRect rc;
        panel->GetDlgItem(static_cast<int>(id))->GetWindowRect(&rc);
        panel->ScreenToClient(&rc);
        return rc.TopLeft();
    };
    EXPECT_EQ(at(51120), CPoint(x0 + 4, 4));
    EXPECT_EQ(at(51121), CPoint(x0 + 98, 4));
    EXPECT_EQ(at(51123), CPoint(x0 + 4, 34));
    EXPECT_EQ(at(51124), CPoint(x0 + 98, 34));
    EXPECT_EQ(at(51122), CPoint(x0 + 192, 4));
    // The information area spans the bar's 900 less 4 on each side; it does not start after the
    // last button as in the first layout.
    EXPECT_EQ(panel->GetInfoRect(), CRect(4, 4, 896, 79));
}
