// The context base: the order road (-13, -14), Enter, quote picks, the form's
// persistence, accounts and the -16 broadcast, sides and defaults, bar-mode
// controls, price-to-order, the calendar symbol and the conditional order.
#include "BarTestEnv.h"
#include "support/SettingsFolder.h"

#include "frame/LibEntry.h"
#include "frame/MainAcctMgr.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "frame/TradeService.h"
#include "grouporder/GroupOrderStore.h"
#include "grouporder/SmartOrderDlg.h"
#include "nxproxy/NXSim.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "xtp/XTPPropExchange.h"

namespace bartest {
namespace {

// Starts a test with a context that is ready to order: mode 0, accounts listed, dealing enabled.
// The helpers work the form through its controls and WM_COMMAND messages, so the context's own
// handlers run as they would for a user.
class CtxTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        SetUpBar(0, 2);
        ctx = Ctx();
        ASSERT_NE(ctx, nullptr);
        // The list is filled before dealing is enabled, because EnableDeal leaves the order
        // buttons disabled while the account combo is empty.
        ctx->FillAccountList();
        ctx->EnableDeal(1, nullptr);
    }
    // A side other than 'B' or 'S' presses neither button and leaves the side as it was.
    void Form(const char* symbol, double vol, double price, char side)
    {
        ctx->SetDlgItemText(IDC_TB_SYMBOL, symbol);
        ctx->m_ctrlVol.SetValue(vol);
        ctx->m_ctrlPrice.SetValue(price);
        if (side == 'B') ctx->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_BUY, BN_CLICKED), 0);
        if (side == 'S') ctx->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_SELL, BN_CLICKED), 0);
    }
    void PressOrder() { ctx->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_ORDER, BN_CLICKED), 0); }
    // Sets both settings that decide whether defaults are applied after a hand-over. The default
    // record is read, changed in one field and written back, so its other fields keep their
    // values.
    void SetClearRules(int stockClearType, int barClearType)
    {
        deal->GetTradeSetting()->SetSTOCKClearType(stockClearType);
        TradeDefaultSetting rec;
        deal->GetTradeDefault(rec);
        rec.TradeBarClearType = barClearType;
        deal->SetTradeDefault(rec);
    }
    CTestContext* ctx = nullptr;
};

TEST_F(CtxTest, OrderButtonHandsTheFormToTheHostAndResetsOnlyAnAcceptedOrder)
{
    SetClearRules(0, 0x1);  // a hand-over empties the volume
    Form("2330.TW", 3, 600, 'B');
    // The host refuses first. The form must survive that, so the second press below can send the
    // same order without filling it in again.
    s_answer = 0;
    PressOrder();
    ASSERT_EQ(Codes(), (std::vector<int>{TBC_ORDERS}));
    ASSERT_EQ(s_received[0].orders, 1);
    const COrder& sent = s_received[0].copy[0];
    EXPECT_EQ(sent.strProdID, "2330.TW");
    EXPECT_EQ(sent.nVol, 3);
    EXPECT_EQ(sent.eBS, NX_BS('B'));
    EXPECT_EQ(sent.strTSID, "T1");
    EXPECT_EQ(sent.strAccDeal, "A1");
    EXPECT_EQ(ctx->m_ctrlVol.GetValueText(), "3");  // a refused hand-over leaves the form

    s_answer = 1;
    PressOrder();
    // s_received is not cleared between presses, so 2 means exactly one more command. The same
    // count after the third press proves that nothing was sent.
    EXPECT_EQ(Codes().size(), 2u);
    EXPECT_EQ(ctx->m_ctrlVol.GetValueText(), "");

    // A form MakeOrder refuses sends nothing; the refusal was shown.
    vx::UiScript ui;
    // With 0 the test context's MakeOrder shows message 49134 and returns 0 when asked to check,
    // which is the one box expected below.
    CTestContext::s_makeResult = 0;
    PressOrder();
    EXPECT_EQ(Codes().size(), 2u);
    EXPECT_EQ(ui.Boxes().size(), 1u);
}

TEST_F(CtxTest, OrderBoxRoadSendsMinusFourteenAndKeepsTheForm)
{
    // The same rule that empties the volume after an accepted TBC_ORDERS. The host accepts here
    // too, so a volume still at "2" shows that this road skips the reset.
    SetClearRules(0, 0x1);
    Form("2330.TW", 2, 600, 'S');
    struct Case {
        // Three independent ways onto the order box road, one per row: bar mode 5, the checked
        // button, and the remembered flag. The other two are set to neutral values in that row, so
        // each must be enough alone.
        int mode, checked, flag;
    } cases[] = {{5, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const auto& c : cases) {
        s_received.clear();
        ctx->m_nBarMode = c.mode;
        ctx->m_btnOrderBox.SendMessage(BM_SETCHECK, c.checked ? BST_CHECKED : BST_UNCHECKED);
        ctx->m_bOrderBox = c.flag;
        PressOrder();
        ASSERT_EQ(Codes(), (std::vector<int>{TBC_ORDER_BOX})) << c.mode << c.checked << c.flag;
        ASSERT_EQ(s_received[0].copy.size(), 1u);
        // boost::get throws if the variant holds another type, so this checks that the mark is a
        // bool as well as its value.
        EXPECT_EQ(boost::get<bool>(s_received[0].copy[0].varValue[1]), true);  // marked for the order box
        EXPECT_EQ(ctx->m_ctrlVol.GetValueText(), "2");
    }
    // OnSetBucket clears the remembered choice; the bar tells every context.
    bar->SetBucket();
    EXPECT_EQ(ctx->m_bOrderBox, 0);
}

TEST_F(CtxTest, EnterPressesOnlyAnEnabledOrderButton)
{
    Form("2330.TW", 1, 600, 'B');
    // The key goes to the volume field, not to the button, as when the user types a volume and
    // presses Enter.
    MSG msg{ctx->m_ctrlVol.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    ctx->m_btnOrder.EnableWindow(FALSE);
    // TRUE means the key was consumed. That holds even with the button disabled, so a disabled
    // button swallows Enter rather than passing it on.
    EXPECT_TRUE(ctx->PreTranslateMessage(&msg));
    // Pumped before the check, so a press that was only posted would have arrived by now and an
    // empty list really means no order.
    vx::PumpMessages();
    EXPECT_TRUE(Codes().empty());
    ctx->m_btnOrder.EnableWindow(TRUE);
    EXPECT_TRUE(ctx->PreTranslateMessage(&msg));
    vx::PumpMessages();
    EXPECT_EQ(Codes(), (std::vector<int>{TBC_ORDERS}));
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(ctx->PreTranslateMessage(&msg));  // Esc never closes a context
}

TEST_F(CtxTest, QuotePicksGoByPickKindAndTheFormSavesWithoutChecks)
{
    COrder pick;
    pick.strProdID = "2317.TW";
    struct Case {
        int kind;
        // Kind 7 has no meaning of its own here and is handled as a symbol pick, like 0. The
        // trailing 0 in the recorded call is the argument given to OnQuotePick, and loading a
        // stored form passes 1 in that place.
        const char* call;
    } cases[] = {{0, "PickSymbol 2317.TW 0"}, {1, "PickPrice"}, {2, "PickVolume"}, {7, "PickSymbol 2317.TW 0"}};
    for (const auto& c : cases) {
        Calls().clear();
        pick.PickKind = c.kind;
        EXPECT_EQ(ctx->OnQuotePick(&pick, 0, 0), 1);
        EXPECT_EQ(Calls(), (std::vector<std::string>{c.call})) << c.kind;
    }
    EXPECT_EQ(ctx->OnQuotePick(nullptr, 0, 0), 0);

    // Storing asks MakeOrder without the check: no message even for a form it would refuse.
    vx::UiScript ui;
    CTestContext::s_makeResult = 0;
    Form("2330.TW", 4, 600, 'B');
    // The first argument says whether the exchange loads: FALSE stores the form into the node,
    // TRUE below reads it back from the XML text.
    CXTPPropExchangeXMLNode store(FALSE, nullptr, "TradeStock");
    ctx->DoPropExchange(&store);
    EXPECT_TRUE(ui.Boxes().empty());
    // Loading hands the stored order to OnQuotePick with 1.
    CXTPPropExchangeXMLNode load(TRUE, nullptr, "TradeStock");
    load.LoadFromString(store.GetXML());
    // Cleared so that the comparison sees only what loading calls. One entry also shows that the
    // stored order is passed on once.
    Calls().clear();
    ctx->DoPropExchange(&load);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"PickSymbol 2330.TW 1"}));
}

TEST_F(CtxTest, AccountListAppliesTheSharedAccountOnlyOnTheLastAndFindsIdsWithoutCase)
{
    ASSERT_EQ(ctx->m_cbAccount.GetCount(), 2);
    EXPECT_EQ(ctx->m_cbAccount.GetCurSel(), 0);
    // Refilling selects by this shared id. With "A1" at index 0 and "A2" at index 1, the selection
    // moves to 1, and an unknown id falls back to 0.
    CDealMgr::strAccLastTradeID = "A2";
    ctx->FillAccountList();
    EXPECT_EQ(ctx->m_cbAccount.GetCurSel(), 1);
    CDealMgr::strAccLastTradeID = "Nope";
    ctx->FillAccountList();
    EXPECT_EQ(ctx->m_cbAccount.GetCurSel(), 0);  // not in the list: the first
    EXPECT_EQ(ctx->SetAccount("a2"), 1);
    EXPECT_EQ(ctx->m_cbAccount.GetCurSel(), 1);
    // A failed search returns 0 and keeps the current selection, unlike a refill, which goes back
    // to the first account. The selection is therefore still "A2" at index 1.
    EXPECT_EQ(ctx->SetAccount("A9"), 0);
    EXPECT_EQ(ctx->m_cbAccount.GetCurSel(), 1);
    EXPECT_EQ(ctx->SetAccount(""), 0);
    EXPECT_EQ(ctx->ApplySharedAccount(), 0);  // "Nope"
    CDealMgr::strAccLastTradeID.Empty();
    // An empty shared id counts as nothing to apply and gives the same 0 as an id that is not
    // listed.
    EXPECT_EQ(ctx->ApplySharedAccount(), 0);
    EXPECT_TRUE(ctx->m_btnCalendar.IsWindowEnabled());
}

TEST_F(CtxTest, GroupAccountsAreListedAndAnOrderOnOneBecomesOnePerMember)
{
    svc->AddAccount(1, "A3", "A3-stock");
    // The account added to the service reaches the deal manager through this second update. The
    // store can find "A3-stock" only after it.
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    CGroupOrderStore* store = deal->GetGroupOrderStore();
    ASSERT_NE(store, nullptr);
    for (const char* ui : {"A1-stock", "A3-stock"}) {
        AccInfo* acc = store->FindAccountByUI(ui);
        ASSERT_NE(acc, nullptr) << ui;
        store->AddGroupAccount("G", GROUP_ALLOC_EQUAL, CGroupOrderData(ui, acc->szAccID, 1, acc->nType), -1);
    }
    ctx->FillAccountList();
    CPtrArray groups;
    deal->GetGroupList(&groups);
    ASSERT_EQ(groups.GetSize(), 1);
    ASSERT_EQ(ctx->m_cbAccount.GetCount(), 4);  // the service's three, then the group
    // The combo item points at the group's own record, the same pointer that GetGroupList gives,
    // and not at a copy. MakeOrder reads the group's key through it.
    EXPECT_EQ(ctx->m_cbAccount.GetItemDataPtr(3), groups[0]);

    ctx->m_cbAccount.SetCurSel(3);
    // One form order of volume 2 becomes two orders in a single TBC_ORDERS list. The second
    // member's order still carries 2, so under GROUP_ALLOC_EQUAL with weight 1 the volume is
    // repeated for the member and not divided.
    Form("2330.TW", 2, 600, 'B');
    PressOrder();
    ASSERT_EQ(Codes(), (std::vector<int>{TBC_ORDERS}));
    ASSERT_EQ(s_received[0].orders, 2);
    EXPECT_EQ(s_received[0].copy[0].strAccDeal, "A1");
    EXPECT_EQ(s_received[0].copy[1].strAccDeal, "A3");
    EXPECT_EQ(s_received[0].copy[1].nVol, 2);
}

TEST_F(CtxTest, ChoosingAnAccountIsBroadcastAndRemembered)
{
    deal->GetTradeSetting()->SetViewSyncAccTrade(1);
    ctx->m_cbAccount.SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the test sends it as the combo would, with the
    // control's handle in lParam.
    ctx->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_ACCOUNT, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(ctx->m_cbAccount.GetSafeHwnd()));
    EXPECT_EQ(CDealMgr::strAccLastTradeID, "A1");
    // The bar is one of the deal manager's windows: it synchronises and forwards.
    ASSERT_EQ(Codes(), (std::vector<int>{TBC_ACCOUNT_SYNC}));
    // The command carries the pointer to the account record held by the combo, so a receiver can
    // compare it directly with an item's data.
    EXPECT_EQ(reinterpret_cast<AccInfo*>(s_received[0].value), ctx->m_cbAccount.GetItemDataPtr(0));
}

TEST_F(CtxTest, EnableDealAndBarModesChooseTheOrderButtons)
{
    // An empty combo disables the order buttons although enabling was asked.
    ctx->AccClear();
    ctx->EnableDeal(1, nullptr);
    EXPECT_FALSE(ctx->m_btnOrder.IsWindowEnabled());
    EXPECT_FALSE(ctx->m_btnClear.IsWindowEnabled());
    EXPECT_FALSE(ctx->m_btnSmart.IsWindowEnabled());
    EXPECT_FALSE(ctx->m_btnCalendar.IsWindowEnabled());

    // Mode 1 on a context whose 788 is disabled: only 744 is hidden and disabled.
    ctx->SetBarMode(1);
    EXPECT_FALSE(ctx->m_btnOrder.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(ctx->m_btnOrder.IsWindowEnabled());
    EXPECT_TRUE(ctx->m_btnClear.GetStyle() & WS_VISIBLE);

    // Mode 4 with accounts: 788 replaces 744 and 745.
    ctx->FillAccountList();
    // The mode is set directly, without SetBarMode, so the button changes below must come from
    // EnableDeal reading m_nBarMode.
    ctx->m_nBarMode = 4;
    ctx->EnableDeal(1, nullptr);
    EXPECT_TRUE(ctx->m_btnSmart.IsWindowEnabled());
    EXPECT_TRUE(ctx->m_btnSmart.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(ctx->m_btnOrder.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(ctx->m_btnClear.GetStyle() & WS_VISIBLE);
    // From mode 4 back to 1: the layout shows 744 and 745 again and hides 788.
    ctx->SetBarMode(1);
    EXPECT_TRUE(ctx->m_btnClear.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(ctx->m_btnClear.IsWindowEnabled());
    EXPECT_FALSE(ctx->m_btnSmart.GetStyle() & WS_VISIBLE);
    // Mode 5: the order box takes every order, and the button says so.
    ctx->SetBarMode(5);
    // The check mark and caption are read after this call has placed the corner buttons for mode
    // 5.
    ctx->PlaceCornerButtons();
    EXPECT_EQ(ctx->m_btnOrderBox.SendMessage(BM_GETCHECK), BST_CHECKED);
    CString caption;
    ctx->m_btnOrder.GetWindowText(caption);
    EXPECT_EQ(caption, LoadResString(50071));
}

TEST_F(CtxTest, DefaultSideAndVolumeFollowTheReasonAndTheClearTypes)
{
    // The type record is shared by the deal manager, so changes to the defaults through this
    // pointer take effect at once in the calls below.
    CTPSettingType* stock = deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_STOCK);
    ASSERT_NE(stock, nullptr);
    stock->SetDefBuySell('S');
    stock->SetDefPieces(5);

    // After a hand-over (reason 2): 0x800 acts only with TradeBarClearType bit 0x4.
    struct Case {
        int clearType, barClear;
        bool applies;
    } cases[] = {{0x800, 2, false}, {0x800, 6, true}, {0x1, 0, true}, {0x0, 0, false}};
    for (const auto& c : cases) {
        SetClearRules(c.clearType, c.barClear);
        // The starting side 'N' and volume 1 differ from the defaults 'S' and 5, so a skipped
        // default can be told from an applied one.
        ctx->SetBS(NX_BS('N'));
        ctx->m_ctrlVol.SetValue(1);
        ctx->ApplyDefaultBS(2, 0);
        ctx->ApplyDefaultVolume(2, 0, 0);
        EXPECT_EQ(ctx->GetBS(), c.applies ? NX_BS('S') : NX_BS('N')) << c.clearType << " " << c.barClear;
        EXPECT_EQ(ctx->m_ctrlVol.GetValueText(), c.applies ? "5" : "1") << c.clearType << " " << c.barClear;
    }

    // An account handled (reason 4) sets an unset side and an empty volume only.
    ctx->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_BUY, BN_CLICKED), 0);
    // The side is already 'B', so the default 'S' must not replace it. The volume is emptied next
    // and therefore does take the default 5. The last case left both clear rules at 0, so reason 4
    // does not depend on them.
    ctx->ApplyDefaultBS(4, 1);
    EXPECT_EQ(ctx->GetBS(), NX_BS('B'));
    ctx->m_ctrlVol.SetValueText("");
    ctx->ApplyDefaultVolume(4, 0, 1);
    EXPECT_EQ(ctx->m_ctrlVol.GetValueText(), "5");
    // A default of 0 lots empties the field; the clear button puts the side back.
    stock->SetDefPieces(0);
    ctx->ApplyDefaultVolume(1, 0, 0);
    EXPECT_EQ(ctx->m_ctrlVol.GetValueText(), "");
    // The default side is still 'S' here, yet the clear button must bring back 'N' and release the
    // buy button.
    ctx->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_CLEAR, BN_CLICKED), 0);
    EXPECT_EQ(ctx->GetBS(), NX_BS('N'));
    EXPECT_FALSE(ctx->m_btnBuy.GetCheck());
}

TEST_F(CtxTest, PriceToOrderSpeaksOnlyForTheUsersSymbolChanges)
{
    deal->GetTradeSetting()->SetPriceToOrder(1);
    EXPECT_EQ(ctx->PriceToOrder(nullptr, NX_DEAL_FUTURE_M, "TXFA7.TF", "TXFB7.TF"), 1);
    ASSERT_EQ(Codes(), (std::vector<int>{TBC_PRICE_TO_ORDER}));
    EXPECT_EQ(s_received[0].copy[0].strProdID2, "TXFB7.TF");
    EXPECT_EQ(s_received[0].copy[0].eType, NX_DEAL_FUTURE_M);
    // With both symbols empty there is nothing to announce: the call returns 0 and sends no
    // command, which the count of 1 further down confirms.
    EXPECT_EQ(ctx->PriceToOrder(nullptr, NX_DEAL_STOCK, "", ""), 0);

    // A symbol the program sets: the base's SymbolChange runs with sync off.
    class Syncing : public CTestContext {
    public:
        int SymbolChange(CString s) override { return PriceToOrder(nullptr, NX_DEAL_STOCK, s, ""); }
    } syncing;
    syncing.m_bQuoteSync = 1;
    EXPECT_EQ(syncing.SymbolChangeNoSync("2330.TW"), 1);
    // Sync is off only during the call. The earlier value must be put back, or the user's later
    // symbol changes would go unannounced.
    EXPECT_EQ(syncing.m_bQuoteSync, 1);
    EXPECT_EQ(Codes().size(), 1u);

    deal->GetTradeSetting()->SetPriceToOrder(0);
    // The symbol is valid, so the 0 comes from the setting alone.
    EXPECT_EQ(ctx->PriceToOrder(nullptr, NX_DEAL_STOCK, "2330.TW", ""), 0);
    // Command 50201 turns it on again and saves the settings.
    ctx->SendMessage(WM_COMMAND, MAKEWPARAM(50201, 0), 0);
    EXPECT_EQ(deal->GetTradeSetting()->GetPriceToOrder(), 1);
}

TEST_F(CtxTest, PriceToOrderToggleKeepsTheMainAccountsInTheSettingsFile)
{
    vxtest::SettingsFolder folder("ctxtest");
    // Ties the deal manager to a settings file in the test's folder, so the save made by the
    // command below can be read back as text.
    ASSERT_EQ(deal->LoadSetting(folder.Path().c_str()), 1);
    // A precondition: a main account must exist before the toggle, otherwise its absence from the
    // saved text would prove nothing.
    ASSERT_EQ(deal->GetMainAccMgr()->GetAcctID(1), CString("A1"));
    ctx->SendMessage(WM_COMMAND, MAKEWPARAM(50201, 0), 0);
    const std::string text = folder.Text();
    EXPECT_NE(text.find("<MainAccount>"), std::string::npos) << text;  // the toggle once wrote the switch alone
    EXPECT_NE(text.find("A1"), std::string::npos);
}

TEST_F(CtxTest, CalendarAsksForTheSymbolWithTheMarketsSuffix)
{
    // Checks the one market button whose id matches and unchecks the other five, so no earlier
    // choice stays behind to decide the suffix.
    auto check = [&](UINT market) {
        for (int i = 0; i < 6; ++i) ctx->m_btnMarket[i].SetChecked(CTradeBarCtxBase::s_marketIDs[i] == market);
    };
    ctx->SetDlgItemText(IDC_TB_SYMBOL, "2330");
    check(527);
    // Button 527 turns "2330" into "2330.TW" and 525 turns it into "2330.TE". Under 521 the symbol
    // is returned as typed, and an empty symbol stays empty instead of becoming a bare suffix.
    EXPECT_EQ(ctx->GetCalendarSymbol(), "2330.TW");
    check(525);
    EXPECT_EQ(ctx->GetCalendarSymbol(), "2330.TE");
    check(521);
    ctx->SetDlgItemText(IDC_TB_SYMBOL, "TXF");
    EXPECT_EQ(ctx->GetCalendarSymbol(), "TXF");
    ctx->SetDlgItemText(IDC_TB_SYMBOL, "");
    check(520);
    EXPECT_EQ(ctx->GetCalendarSymbol(), "");
}

TEST_F(CtxTest, QuotaButtonAsksForTheSelectedAccountAndForNothingWithoutOne)
{
    // Counts over the simulator's whole request log, so the number only grows. The second check
    // expects 1 again, meaning that the later press added no query.
    auto quotaQueries = [] {
        int n = 0;
        for (const auto& r : vx::nxsim::Sim().Requests()) n += r.name == "eQueryQuota";
        return n;
    };
    auto press = [&] { ctx->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_QUOTA, BN_CLICKED), 0); };
    {
        vx::UiScript ui;
        // Closes the popup that the button opens; it is modal, so the press would not return
        // before that. The block ends this script's life, and the second one starts with no
        // recorded boxes or dialogs.
        ui.OnDialog([](HWND dlg) { EndDialog(dlg, IDOK); });
        press();
        EXPECT_EQ(quotaQueries(), 1);  // the selected account's quota
    }
    // Entries but none selected (a list of group accounts alone): no record,
    // so no query, no box and no popup.
    ctx->m_cbAccount.SetCurSel(-1);
    vx::UiScript ui;
    press();
    EXPECT_EQ(quotaQueries(), 1);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_TRUE(ui.Dialogs().empty());
}

TEST_F(CtxTest, SimulatedTradingLabelShowsInArialOfSixteenPoints)
{
    deal->SetTradeSimType(2);
    ctx->InitSimTradeLabel();
    // The label is already set up, so the trade type can go back to 0 at once and not stay set in
    // the deal manager.
    deal->SetTradeSimType(0);
    CWnd* label = ctx->GetDlgItem(IDC_TB_SIMLABEL);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->GetStyle() & WS_VISIBLE);
    CFont* font = label->GetFont();
    ASSERT_NE(font, nullptr);
    LOGFONTA shown{}, wanted{};
    font->GetLogFont(&shown);
    CFont reference;
    // CreatePointFont takes tenths of a point, so 160 is 16 points. The height is compared with
    // this reference because it depends on the screen: 16 points is about 21 pixels at 96 dpi and
    // more at higher settings.
    reference.CreatePointFont(160, "Arial");
    reference.GetLogFont(&wanted);
    EXPECT_STREQ(shown.lfFaceName, "Arial");
    EXPECT_EQ(shown.lfHeight, wanted.lfHeight);
}

TEST_F(CtxTest, AccountMenuPostsItsKindAndTheContextMenuReachesTheHost)
{
    ASSERT_EQ(ctx->m_btnAccMenu.GetMenu().size(), 2u);  // no broker type: orders and fills
    // Stands in for the user and picks the last item. With two items that is index 1, which
    // arrives at the host as nKind 1.
    SetTradeBarMenuChooser([](HWND, const TradeBarMenu& menu, POINT) { return int(menu.size()) - 1; });
    ctx->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_ACCMENU, BN_CLICKED), 0);
    // The pick is posted, so it reaches the host only when messages are pumped. The context menu
    // command below needs no pumping.
    vx::PumpMessages();
    ASSERT_EQ(Codes(), (std::vector<int>{TBC_ACCOUNT_MENU}));
    auto* pick = reinterpret_cast<TradeBarMenuPick*>(s_received[0].value);
    EXPECT_EQ(pick->nTradeType, 0);
    EXPECT_EQ(pick->nKind, 1);
    delete pick;  // the receiver's

    SetTradeBarMenuChooser([](HWND, const TradeBarMenu&, POINT) { return 2; });
    ctx->SendMessage(WM_CONTEXTMENU, 0, 0);
    EXPECT_EQ(Codes().back(), TBC_SETTINGS);
    EXPECT_EQ(s_received.back().value, 0);  // the safety settings page
}

// ---- conditional order -----------------------------------------------------------

class SmartTest : public CtxTest {
protected:
    void SetUp() override
    {
        CtxTest::SetUp();
        for (INT_PTR i = 0; i < deal->GetTradeService("T1")->m_accounts.GetSize(); ++i)
            deal->GetTradeService("T1")->m_accounts[i]->nCondConsent = 1;
        Form("2330.TW", 1, 600, 'B');
    }
    void PressSmart() { ctx->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_SMART, BN_CLICKED), 0); }
    // The conditional orders the simulated broker received (stock records).
    int Sent() const
    {
        int n = 0;
        for (const auto& r : vx::nxsim::Sim().Requests()) n += r.kind == "IOrder";
        return n;
    }
    // On the sheet: a touch-price condition on the shown page, then OK.
    static void TouchPriceOk(HWND dlg)
    {
        auto* sheet = dynamic_cast<CSmartOrderDlg*>(CDialog::FromHandleDialog(dlg));
        ASSERT_NE(sheet, nullptr);
        CWnd* page = sheet->GetActivePage();
        page->CheckDlgButton(732, BST_CHECKED);
        page->SetDlgItemText(711, "500");
        vx::PressButton(dlg, IDOK);
    }
};

TEST_F(SmartTest, AConsentedAccountGoesThroughTheSheetAndTheConfirmation)
{
    SetClearRules(0, 0x1);
    Form("2330.TW", 1000, 600, 'B');  // one board lot: the broker takes no order of no lots
    vx::UiScript ui;
    // The handlers serve the dialogs in the order they open: the sheet first, then the
    // confirmation. Two recorded dialogs show that neither step was skipped.
    ui.OnDialog(TouchPriceOk);
    ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDOK); });
    PressSmart();
    EXPECT_EQ(ui.Dialogs().size(), 2u);
    EXPECT_EQ(Sent(), 1);  // the stock request record
    EXPECT_EQ(ctx->m_ctrlVol.GetValueText(), "");  // an accepted order resets the form
}

TEST_F(SmartTest, RefusalsComeBeforeTheSheetAndLeaveTheForm)
{
    struct Case {
        NX_DEAL deal;
        int consent;
        bool account;
        const char8_t* message;
    } cases[] = {
        {NX_DEAL_OPTION_M, 1, true, u8"暫不提供觸價功能"},
        {NX_DEAL_FUTURE_M, 1, true, u8"暫不提供觸價功能"},
        {NX_DEAL_HK, 1, true, u8"暫不提供觸價功能"},
        {NX_DEAL_STOCK, 0, true, u8"您尚未簽署條件式下單風險預告書"},
        {NX_DEAL_STOCK, 1, false, u8"交易帳號組態錯誤"},
    };
    for (const auto& c : cases) {
        vx::UiScript ui;
        ctx->m_eDeal = c.deal;
        ctx->FillAccountList();
        // Must follow FillAccountList, which makes a selection of its own and would undo the -1 of
        // the last row.
        ctx->m_cbAccount.SetCurSel(c.account ? 0 : -1);
        // Written in every round, so the 0 of the fourth row does not carry over into the fifth,
        // which needs consent to reach the account check.
        deal->GetTradeService("T1")->m_accounts[0]->nCondConsent = c.consent;
        PressSmart();
        EXPECT_TRUE(ui.Dialogs().empty()) << static_cast<int>(c.deal);
        ASSERT_EQ(ui.Boxes().size(), 1u) << static_cast<int>(c.deal);
        // The expected texts are UTF-8 literals of type char8_t, and the cast lets them be
        // searched for in the box's UTF-8 string. Only a part has to match, so the box may say
        // more.
        EXPECT_NE(ui.Boxes()[0].utf8.find(reinterpret_cast<const char*>(c.message)), std::string::npos)
            << ui.Boxes()[0].utf8;
        EXPECT_EQ(ctx->m_ctrlVol.GetValueText(), "1");
    }
    EXPECT_EQ(Sent(), 0);
}

TEST_F(SmartTest, CancelledSheetOrUnsentConfirmationLeavesTheForm)
{
    {
        // No dialog handler is given, and the single recorded dialog shows that the confirmation
        // does not open after a cancelled sheet.
        vx::UiScript ui;  // the sheet is cancelled
        PressSmart();
        EXPECT_EQ(ui.Dialogs().size(), 1u);
    }
    {
        // The service takes no conditional order: the confirmation never reports acceptance.
        vx::nxsim::Answer refuse;
        // The user confirms both dialogs here, so the refusal comes from the service and is the
        // only reason left for the form to stay filled.
        refuse.mode = vx::nxsim::Answer::RefuseMake;
        vx::nxsim::Sim().SetAnswer("IOrder", refuse);
        vx::UiScript ui;
        ui.OnDialog(TouchPriceOk);
        ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDOK); });
        PressSmart();
        EXPECT_EQ(ui.Dialogs().size(), 2u);
    }
    // Checked once for both blocks: neither may have reset the form, so the volume set in SetUp is
    // still there.
    EXPECT_EQ(ctx->m_ctrlVol.GetValueText(), "1");
}

}  // namespace
}  // namespace bartest

namespace bartest {
namespace {

TEST_F(BarTest, BrokerTypesChooseCaptionsAndTheAccountMenu)
{
    struct Case {
        int broker;
        size_t menuItems;
        bool menuShown;
        bool emergency;
    } cases[] = {{0, 2, true, false}, {8, 0, false, false}, {11, 3, false, true}, {5, 3, false, true}};
    SetUpBar(0, 2);
    TRADE_TYPE market = 1;
    for (const auto& c : cases) {
        DealMgrParam p;
        p.nBrokerType = c.broker;
        deal->SetParam(&p);
        // Moving to a new market each round matters: a context takes its menu and controls from
        // the broker type in force when it is made, so returning to one made earlier would show
        // the old type's.
        bar->ChangeTrade(CTradeBar::TransTradeTypeToID(market++));  // a context made under this broker type
        CTestContext* ctx = Ctx();
        ASSERT_NE(ctx, nullptr);
        EXPECT_EQ(ctx->m_btnAccMenu.GetMenu().size(), c.menuItems) << c.broker;
        EXPECT_EQ((ctx->m_btnAccMenu.GetStyle() & WS_VISIBLE) != 0, c.menuShown) << c.broker;
        EXPECT_EQ(ctx->GetDlgItem(IDC_TB_EMERGENCY) != nullptr, c.emergency) << c.broker;
        if (c.broker != 11) continue;
        // Broker type 11: the order button names the order box while it is checked.
        CString caption;
        ctx->m_btnOrderBox.SetWindowText("");
        ctx->m_btnOrderBox.SendMessage(BM_SETCHECK, BST_CHECKED);
        // The caption is checked only after RefreshLabels has run again, once for each state of
        // the check box: 50170 while checked, 50072 while not.
        ctx->RefreshLabels();
        ctx->m_btnOrder.GetWindowText(caption);
        EXPECT_EQ(caption, LoadResString(50170));
        ctx->m_btnOrderBox.SendMessage(BM_SETCHECK, BST_UNCHECKED);
        ctx->RefreshLabels();
        ctx->m_btnOrder.GetWindowText(caption);
        EXPECT_EQ(caption, LoadResString(50072));
    }
}

}  // namespace
}  // namespace bartest

namespace bartest {
namespace {

TEST_F(CtxTest, HiddenStatusLabelMovesEveryControlUpAndCornerButtonsFollowTheMode)
{
    // The set-up turns the indicator off: the label is hidden and the
    // controls moved up by its height.
    EXPECT_FALSE(ctx->m_lblStatus.GetStyle() & WS_VISIBLE);
    CRect label;
    ctx->m_lblStatus.GetWindowRect(&label);
    // The field holds the last move, not a running total. For a label 20 high it is -20 once
    // hidden and 20 after it is shown again, where a total would be 0.
    EXPECT_EQ(ctx->m_nLabelShift, -label.Height());
    ctx->SetIndicatorFlag(1);
    EXPECT_EQ(ctx->m_nLabelShift, label.Height());
    EXPECT_TRUE(ctx->m_lblStatus.GetStyle() & WS_VISIBLE);

    CRect client;
    ctx->GetClientRect(&client);
    // Window rectangles are in screen coordinates. They are converted to the context's client area
    // to compare with positions counted from its right edge.
    auto placed = [&](CWnd& w) {
        CRect rc;
        w.GetWindowRect(&rc);
        ctx->ScreenToClient(&rc);
        return rc;
    };
    ctx->m_nBarMode = 0;
    ctx->PlaceCornerButtons();
    EXPECT_TRUE(ctx->m_btnVariant.GetStyle() & WS_VISIBLE);
    // A square of 14 pixels, 5 from the top and the right edge: in a client 300 wide it spans 281
    // to 295. The bitmap button checked below is 17 pixels, from 278 to 295.
    EXPECT_EQ(placed(ctx->m_btnVariant), CRect(client.right - 19, 5, client.right - 5, 19));
    EXPECT_FALSE(ctx->m_btnBitmap.GetStyle() & WS_VISIBLE);

    ctx->m_nBarMode = 3;  // 789 only for broker types 5, 11 and 13
    ctx->PlaceCornerButtons();
    EXPECT_FALSE(ctx->m_btnVariant.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(ctx->m_btnBitmap.GetStyle() & WS_VISIBLE);
    // Set on the context directly, so the same context in the same mode 3 is tried with and
    // without a matching broker type.
    ctx->m_nBrokerType = 5;
    ctx->PlaceCornerButtons();
    EXPECT_TRUE(ctx->m_btnBitmap.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(placed(ctx->m_btnBitmap), CRect(client.right - 22, 5, client.right - 5, 22));

    // Right of the layout's controls only.
    ctx->m_nCornerLimit = client.right;
    ctx->PlaceCornerButtons();
    EXPECT_FALSE(ctx->m_btnBitmap.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(ctx->m_btnVariant.GetStyle() & WS_VISIBLE);
}

}  // namespace
}  // namespace bartest
