// The base of the compact windows: its slots and defaults, the badge, the
// quote button, the account broadcast, the defaults after a reset, the error
// box, the keys and the hand-over of orders to the notify window.
#include "MiniTestEnv.h"

#include "frame/DealRecords.h"
#include "frame/TradePriceSetting.h"
#include "frame/TradeService.h"
#include "nxproxy/NXPRecords.h"
#include "qdproxy/QDSim.h"
#include "win/MessageLoop.h"

namespace minitest {
namespace {

// The host's window that receives the compact windows' commands.
class CNotifySink : public CWnd {
public:
    struct Got { UINT msg; int code; LPARAM lParam; };
    std::vector<Got> got;
    // What the window returns for each message it records. For a symbol sync it also decides
    // ownership: non-zero means the order is taken, 0 leaves it with the sender.
    LRESULT answer = 1;
    std::vector<std::unique_ptr<COrder>> kept;  // -18 orders taken
    std::vector<COrder> seen;                   // copies of the orders shown

    BOOL Make(HWND parent)
    {
        return CreateEx(0, "ChangeTestHost", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr);
    }

protected:
    // Records the three messages the tests look at and answers them itself, so they do not reach
    // CWnd; the rest takes the normal path.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_MINI_CMD || msg == WM_MINI_QUOTE || msg == WM_RBUTTONDOWN) {
            // Command codes can be negative, such as -18, and travel in the unsigned wParam. Going
            // through INT_PTR brings the sign back, so the code compares equal to the MTC
            // constants.
            const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
            got.push_back({msg, code, lParam});
            // Only these two codes are read as carrying a COrder, and the lParam test keeps a null
            // from being dereferenced. A copy is stored because the sender may free the order as
            // soon as the call returns.
            if (msg == WM_MINI_CMD && (code == MTC_ORDER || code == MTC_SYMBOL_SYNC) && lParam)
                seen.push_back(*reinterpret_cast<COrder*>(lParam));
            // Taking the pointer must agree with the answer. If it were kept while 0 is returned,
            // both the sender and this vector would free the same order.
            if (msg == WM_MINI_CMD && code == MTC_SYMBOL_SYNC && answer)
                kept.emplace_back(reinterpret_cast<COrder*>(lParam));
            return answer;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

class BaseTest : public MiniEnv {
protected:
    // The base goes first because the sink is created as a child of its host window.
    void SetUp() override
    {
        MiniEnv::SetUp();
        ASSERT_TRUE(sink.Make(host));
    }
    // Reverse order of SetUp: the sink goes while the environment still stands. The handle test
    // covers a SetUp that failed before the sink had a window.
    void TearDown() override
    {
        if (sink.GetSafeHwnd()) sink.DestroyWindow();
        MiniEnv::TearDown();
    }
    // Gives a control's rectangle in the client coordinates of wnd, so that offsets between
    // controls can be compared directly. The control must exist, since the result of GetDlgItem is
    // used unchecked.
    CRect ItemRect(CWnd* wnd, int id)
    {
        CRect rc;
        wnd->GetDlgItem(id)->GetWindowRect(&rc);
        wnd->ScreenToClient(&rc);
        return rc;
    }
    // The tests rely on the order of T1's accounts: index 0 is of type 1 (stock) and index 1 of
    // type 2 (futures).
    AccInfo* Account(int i) { return deal->GetTradeService("T1")->m_accounts[i]; }
    // Sets both places that decide what a sent order clears. The default record is read first and
    // written back whole, so its other fields keep their values.
    void SetClearRules(int stockClearType, int barClearType)
    {
        deal->GetTradeSetting()->SetSTOCKClearType(stockClearType);
        TradeDefaultSetting rec;
        deal->GetTradeDefault(rec);
        rec.TradeBarClearType = barClearType;
        deal->SetTradeDefault(rec);
    }
    // Builds a bare key-down message with zero lParam, time and point. It is handed straight to
    // PreTranslateMessage and never enters the queue.
    static MSG Key(HWND wnd, WPARAM vk) { return MSG{wnd, WM_KEYDOWN, vk, 0, 0, {0, 0}}; }
    CNotifySink sink;
};

TEST_F(BaseTest, DefaultsOfTheBaseSlots)
{
    CMiniTradeBase base;
    EXPECT_EQ(base.m_bQuoteEnable, 1);
    EXPECT_EQ(base.m_bSyncQuote, 1);
    EXPECT_EQ(base.GetDlgType(), 99);
    EXPECT_EQ(base.GetDealType(), 99);
    EXPECT_EQ(base.GetNotifyWnd(), nullptr);
    EXPECT_EQ(base.GetOwnerWnd(), nullptr);
    EXPECT_EQ(base.GetStockKey(0), nullptr);
    EXPECT_EQ(base.GetBuySell(), static_cast<NX_BS>('N'));
    EXPECT_EQ(base.SyncMyID(), 0);
    EXPECT_EQ(base.AccountChange(Account(0)), 0);
    // The base answers 1 whatever the symbol is: empty, a stock or a future.
    for (const char* a : {"", "2330.TW", "TXFL6"}) EXPECT_EQ(base.Order2Quote(a, ""), 1);
    COrder order;
    for (int mode : {0, 1, 2, 7}) {
        order.FillMode = mode;
        EXPECT_EQ(base.Order2UI(&order, 0), 0) << mode;  // the base fills nothing
    }
    // With the base's quantity slots a reset changes nothing, forced or not.
    for (int mode : {1, 2, 4})
        for (int force : {0, 1}) base.ResetDefaultVol(mode, force, 0);
    // The base reports its quantity as not empty, although it has no quantity field behind it.
    EXPECT_EQ(base.m_ctrlSelQGetValueTextIsEmpty(), FALSE);
}

TEST_F(BaseTest, Order2UIChoosesTheFillByTheOrdersFillMode)
{
    CTestMini wnd;
    EXPECT_EQ(wnd.Order2UI(nullptr, 0), 0);
    COrder order;
    EXPECT_EQ(order.FillMode, 0);
    // The fill is chosen by the mode: 0, 1 and 2 have their own, while 7 and -1 fall back to fill
    // 0. That gives 0, 1, 2, 0, 0 in the record, and the call answers 1 each time.
    for (int mode : {0, 1, 2, 7, -1}) {
        order.FillMode = mode;
        EXPECT_EQ(wnd.Order2UI(&order, 0), 1);
    }
    EXPECT_EQ(wnd.fills, (std::vector<int>{0, 1, 2, 0, 0}));
    // Clear also resets the mode, so an order that is used again does not keep the fill chosen for
    // its previous content.
    order.FillMode = 2;
    order.Clear();
    EXPECT_EQ(order.FillMode, 0);
}

TEST_F(BaseTest, AWindowIsOnTheDealManagersNotifyListWhileItExists)
{
    auto wnd = Open(0);
    // The handle is saved now because the window object no longer has it after DestroyWindow, and
    // the last check needs it.
    const HWND h = wnd->GetSafeHwnd();
    EXPECT_EQ(deal->AddNotifyWnd(h), 0);  // already listed
    wnd->DestroyWindow();
    EXPECT_EQ(deal->RemoveNotifyWnd(h), 0);  // gone with the window
}

TEST_F(BaseTest, SimulatedTradingBadgeNarrowsTheAccountList)
{
    deal->SetTradeSimType(2);
    auto wnd = Open(0);
    const CRect before = ItemRect(wnd.get(), IDC_MINI_ACCOUNT);
    // The badge takes its room from the right end of the account list: the left edge, top and
    // height stay, and the width shrinks by 45.
    wnd->InitSim();
    EXPECT_TRUE(Shown(&wnd->m_stcSim));
    EXPECT_EQ(changetest::ItemText(wnd->GetSafeHwnd(), IDC_MINI_BADGE), U8(u8"擬真"));
    const CRect after = ItemRect(wnd.get(), IDC_MINI_ACCOUNT);
    EXPECT_EQ(after.Width(), before.Width() - 45);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.Height(), before.Height());
}

TEST_F(BaseTest, BoardBadgeOfAListedStock)
{
    // This is the simulator's own entry, changed in place. The badge is worked out inside InitSim,
    // so each new subType needs another InitSim call before the window shows it.
    vx::qds::Instrument* inst = vx::qds::FindMutable("2330.TW");
    ASSERT_NE(inst, nullptr);
    // The symbol table's fields 110 and 111: a listed stock (1) of the innovation board (9).
    ASSERT_EQ(inst->symbolType, 1);
    inst->subType = 9;
    auto stock = Open(0);
    stock->SetDlgItemText(IDC_MINI_SYMBOL, "2330.TW");
    stock->InitSim();
    EXPECT_TRUE(Shown(&stock->m_stcSim));
    EXPECT_EQ(changetest::ItemText(stock->GetSafeHwnd(), IDC_MINI_BADGE), U8(u8"創新板"));
    // The badge is placed relative to the price button, 5 to the right of its left edge and 145
    // below its top, with a fixed width of 60.
    const CRect anchor = ItemRect(stock.get(), IDC_MINI_PRICEBTN);
    const CRect badge = ItemRect(stock.get(), IDC_MINI_BADGE);
    EXPECT_EQ(badge.left, anchor.left + 5);
    EXPECT_EQ(badge.top, anchor.top + 145);
    EXPECT_EQ(badge.Width(), 60);

    // Sub-type 10 selects the other board caption, and an ordinary sub-type such as 1 hides the
    // badge again.
    inst->subType = 10;
    stock->InitSim();
    EXPECT_EQ(changetest::ItemText(stock->GetSafeHwnd(), IDC_MINI_BADGE), U8(u8"戰略板"));
    inst->subType = 1;
    stock->InitSim();
    EXPECT_FALSE(Shown(&stock->m_stcSim));

    // A futures window shows no board; simulated trading wins over the board.
    inst->subType = 9;
    // The same stock symbol with the same sub-type 9 is used on purpose, so that only the window's
    // type can explain the missing badge.
    auto futures = Open(1);
    futures->SetDlgItemText(IDC_MINI_SYMBOL, "2330.TW");
    futures->InitSim();
    EXPECT_FALSE(Shown(&futures->m_stcSim));
    // The stock still has sub-type 9 here, so both badges would apply and the caption shows which
    // one wins.
    deal->SetTradeSimType(2);
    stock->InitSim();
    EXPECT_EQ(changetest::ItemText(stock->GetSafeHwnd(), IDC_MINI_BADGE), U8(u8"擬真"));
}

TEST_F(BaseTest, QuoteButtonAsksTheHostForTheQuoteWindow)
{
    auto wnd = Open(0);
    // The request goes to the notify window, so it has to be set before the button is pressed.
    wnd->SetNotifyWnd(&sink);
    wnd->InitQuoteBtn();
    vx::PressButton(wnd->GetSafeHwnd(), IDC_MINI_QUOTE);
    ASSERT_EQ(sink.got.size(), 1u);
    EXPECT_EQ(sink.got[0].msg, static_cast<UINT>(WM_MINI_QUOTE));
    EXPECT_EQ(sink.got[0].code, 0);
    EXPECT_EQ(sink.got[0].lParam, 0);
}

TEST_F(BaseTest, SetQuoteEnablePlacesButtonAndAccountListOnlyOnAChange)
{
    auto wnd = Open(0);
    // Both rectangles are taken before the first switch, as the later checks measure against this
    // layout. With a button from 200 to 240, the list would end at 240 while quotes are off and at
    // 194 when they are on again.
    const CRect button = ItemRect(wnd.get(), IDC_MINI_QUOTE);
    const CRect list = ItemRect(wnd.get(), IDC_MINI_ACCOUNT);
    wnd->SetQuoteEnable(0);
    CWnd* quote = wnd->GetDlgItem(IDC_MINI_QUOTE);
    EXPECT_FALSE(Shown(quote));
    EXPECT_FALSE(quote->IsWindowEnabled());
    CRect rc = ItemRect(wnd.get(), IDC_MINI_ACCOUNT);
    EXPECT_EQ(rc.right, button.right);
    EXPECT_EQ(rc.left, list.left);
    // The same value again moves nothing.
    CWnd* combo = wnd->GetDlgItem(IDC_MINI_ACCOUNT);
    // A width of 20 is one the layout would not produce, so if it survives the second call,
    // nothing was placed again.
    combo->MoveWindow(list.left, list.top, 20, list.Height());
    wnd->SetQuoteEnable(0);
    EXPECT_EQ(ItemRect(wnd.get(), IDC_MINI_ACCOUNT).Width(), 20);
    wnd->SetQuoteEnable(1);
    EXPECT_TRUE(Shown(quote));
    EXPECT_EQ(ItemRect(wnd.get(), IDC_MINI_ACCOUNT).right, button.left - 6);
}

TEST_F(BaseTest, AccountBroadcastReachesOnlyWindowsOfItsAccountType)
{
    // Windows follow account broadcasts only while this setting is on; the end of the test turns
    // it off again.
    deal->GetTradeSetting()->SetViewSyncAccTrade(1);
    auto stock = Open(0);
    auto futures = Open(1);
    auto overseas = Open(6);
    auto emerge = Open(5);
    AccInfo* stockAcc = Account(0);
    AccInfo* futAcc = Account(1);
    // The expectations below depend on these two types, so the test stops here if the
    // environment's accounts change.
    ASSERT_EQ(stockAcc->nType, 1);
    ASSERT_EQ(futAcc->nType, 2);
    // The broadcast goes to the windows on the deal manager's list, which Open has put there. The
    // code is widened through INT_PTR so that its sign survives in wParam.
    deal->SendNotifyWndMsg(WM_MINI_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(MTC_ACCOUNT_SYNC)),
                           reinterpret_cast<LPARAM>(futAcc));
    EXPECT_EQ(futures->accounts, (std::vector<AccInfo*>{futAcc}));
    EXPECT_TRUE(stock->accounts.empty());
    EXPECT_TRUE(emerge->accounts.empty());
    EXPECT_EQ(overseas->accounts, (std::vector<AccInfo*>{futAcc}));  // the overseas window filters itself
    deal->SendNotifyWndMsg(WM_MINI_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(MTC_ACCOUNT_SYNC)),
                           reinterpret_cast<LPARAM>(stockAcc));
    EXPECT_EQ(stock->accounts, (std::vector<AccInfo*>{stockAcc}));
    EXPECT_EQ(emerge->accounts, (std::vector<AccInfo*>{stockAcc}));
    // Still the one futures account: the stock account did not reach this window.
    EXPECT_EQ(futures->accounts.size(), 1u);

    // Other commands and a missing account are answered and ignored; so is
    // every broadcast while the user does not follow accounts.
    EXPECT_EQ(stock->SendMessage(WM_MINI_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(-3)), reinterpret_cast<LPARAM>(stockAcc)), 1);
    EXPECT_EQ(stock->SendMessage(WM_MINI_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(MTC_ACCOUNT_SYNC)), 0), 1);
    deal->GetTradeSetting()->SetViewSyncAccTrade(0);
    deal->SendNotifyWndMsg(WM_MINI_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(MTC_ACCOUNT_SYNC)),
                           reinterpret_cast<LPARAM>(stockAcc));
    EXPECT_EQ(stock->accounts.size(), 1u);
    // One entry from each of the first two broadcasts; the one sent with following switched off
    // added none.
    EXPECT_EQ(overseas->accounts.size(), 2u);
}

TEST_F(BaseTest, DefaultSideAndQuantityAfterASentOrderFollowTheClearBits)
{
    CTPSettingType* stock = deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_STOCK);
    ASSERT_NE(stock, nullptr);
    stock->SetDefBuySell('B');
    stock->SetDefPieces(3);
    struct Case { int clear; int bar; bool side; bool qty; };
    // Columns are the stock clear type, the bar clear type, and whether side and quantity are
    // reset. Bit 0x1 resets both, 0x2 the side and 0x100 the quantity. With 0x800 the bar type
    // decides: 4 resets both, 2 neither. Without 0x800 the bar type has no effect, as the last row
    // shows with 0xFF.
    const Case cases[] = {
        {0x800, 2, false, false}, {0x800, 4, true, true}, {0x2, 0, true, false},
        {0x100, 0, false, true},  {0x1, 0, true, true},   {0, 0xFF, false, false},
    };
    for (const Case& c : cases) {
        SetClearRules(c.clear, c.bar);
        // Each case gets a new window, so its recorded sides and quantity writes start empty.
        CTestMini wnd(0);
        // The starting side differs from the default 'B', so a 'B' in the record can only come
        // from the reset.
        wnd.m_eSide = static_cast<NX_BS>('S');
        wnd.ResetDefaultBS(2, 0);
        wnd.ResetDefaultVol(2, 0, 0);
        EXPECT_EQ(!wnd.sides.empty(), c.side) << std::hex << c.clear << "/" << c.bar;
        if (c.side) {
            EXPECT_EQ(wnd.sides.back(), static_cast<NX_BS>('B'));
        }
        EXPECT_EQ(wnd.qtyWrites > 0, c.qty) << std::hex << c.clear << "/" << c.bar;
        if (c.qty) {
            EXPECT_EQ(wnd.qtyValue, 3);
        }
    }
}

TEST_F(BaseTest, DefaultSideByMode)
{
    CTPSettingType* futures = deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_FUTURE);
    ASSERT_NE(futures, nullptr);
    // 'N' stands for "no default side", which makes each mode show its own fallback.
    futures->SetDefBuySell('N');
    CTestMini wnd(1);
    wnd.m_eSide = static_cast<NX_BS>('S');
    // Keeping the side still writes it once, so the record holds one 'S' and not nothing.
    wnd.ResetDefaultBS(1, 0);  // no default: the current side stays
    EXPECT_EQ(wnd.sides, (std::vector<NX_BS>{static_cast<NX_BS>('S')}));
    wnd.ResetDefaultBS(4, 0);  // no default: the service's TradeDefault "BS"
    TradeDefaultSetting rec;
    deal->GetTradeDefaultSetting("T1", rec);
    EXPECT_EQ(wnd.sides.back(), static_cast<NX_BS>(rec.BS));
    futures->SetDefBuySell('B');
    // The second argument suppresses the write to the window, so the record stays at the two sides
    // written before.
    wnd.ResetDefaultBS(4, 1);  // no-apply: chosen, not shown
    EXPECT_EQ(wnd.sides.size(), 2u);
    wnd.ResetDefaultBS(3, 0);  // no such mode
    EXPECT_EQ(wnd.sides.size(), 2u);

    // The option strategy window resets to no side, never to a default.
    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_OPTION_M)->SetDefBuySell('B');
    CTestMini strategy(4);
    strategy.m_eSide = static_cast<NX_BS>('S');
    strategy.ResetDefaultBS(4, 0);
    // The side is set again so that mode 1 has something other than 'N' to keep.
    strategy.m_eSide = static_cast<NX_BS>('S');
    strategy.ResetDefaultBS(1, 0);  // keeps its current side
    SetClearRules(0x1, 4);
    // With 0x1 set for options as well as for stocks, a reset after a sent order would be due.
    // Mode 2 still writes nothing here, so the record ends with 'N' from mode 4 and 'S' from mode
    // 1.
    deal->GetTradeSetting()->SetOPTIONClearType(0x1);
    strategy.ResetDefaultBS(2, 0);
    EXPECT_EQ(strategy.sides, (std::vector<NX_BS>{static_cast<NX_BS>('N'), static_cast<NX_BS>('S')}));
}

TEST_F(BaseTest, DefaultQuantityWritesByFlags)
{
    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_STOCK)->SetDefPieces(0);
    // Bit 0x100 makes the quantity reset due after a sent order (mode 2), which leaves the
    // only-if-empty flag to decide.
    SetClearRules(0x100, 0);
    // Mode 2, not forced, only if empty: written only over an empty text.
    CTestMini full(0);
    full.qtyText = "5";
    full.ResetDefaultVol(2, 0, 1);
    EXPECT_EQ(full.qtyWrites, 0);
    CTestMini empty(0);
    empty.qtyText = "";
    empty.ResetDefaultVol(2, 0, 1);
    EXPECT_EQ(empty.qtyWrites, 1);
    // The write is counted and its value is 0, even though the visible text does not change.
    EXPECT_EQ(empty.qtyValue, 0);
    EXPECT_EQ(empty.qtyText, "");  // a default of 0 leaves the field empty
    // Mode 1 with both flags 0 always writes; a reset that is not due writes only when forced.
    CTestMini opened(0);
    opened.ResetDefaultVol(1, 0, 0);
    EXPECT_EQ(opened.qtyWrites, 1);
    // With no clear bits mode 2 is no longer due, so the force flag alone makes the difference
    // between the two calls below.
    SetClearRules(0, 0);
    CTestMini forced(0);
    forced.ResetDefaultVol(2, 0, 0);
    EXPECT_EQ(forced.qtyWrites, 0);
    forced.ResetDefaultVol(2, 1, 0);
    EXPECT_EQ(forced.qtyWrites, 1);
}

TEST_F(BaseTest, BarErrMsgIsTheWindowsOwnStopBox)
{
    auto wnd = Open(0);
    // A number is looked up as a string resource, while a text is shown as it is; both end in the
    // same kind of box.
    wnd->BarErrMsg(49135);
    wnd->BarErrMsg("free text");
    ASSERT_EQ(ui->Boxes().size(), 2u);
    CString title;
    // The expected caption is read from the resources as well, so the test holds no second copy of
    // its wording.
    title.LoadString(57344);
    for (const vx::ShownBox& box : ui->Boxes()) {
        EXPECT_EQ(box.owner, wnd->GetSafeHwnd());
        EXPECT_EQ(box.type, 0x10010u);
        EXPECT_EQ(box.caption, std::string(title.GetString()));
    }
    EXPECT_EQ(ui->Boxes()[0].utf8, U8(u8"請輸入商品數量"));
    EXPECT_EQ(ui->Boxes()[1].utf8, "free text");
}

TEST_F(BaseTest, EscIsPostedToTheNotifyWindowAndAlwaysConsumed)
{
    auto wnd = Open(0);
    MSG esc = Key(wnd->GetSafeHwnd(), VK_ESCAPE);
    EXPECT_TRUE(wnd->PreTranslateMessage(&esc));  // without a notify window: swallowed
    // Pumping gives a wrongly posted message the chance to arrive before the sink is checked.
    vx::PumpMessages();
    EXPECT_TRUE(sink.got.empty());
    wnd->SetNotifyWnd(&sink);
    EXPECT_TRUE(wnd->PreTranslateMessage(&esc));
    EXPECT_TRUE(sink.got.empty());  // posted, not sent
    vx::PumpMessages();
    ASSERT_EQ(sink.got.size(), 1u);
    EXPECT_EQ(sink.got[0].code, MTC_ESCAPE);
    EXPECT_EQ(sink.got[0].lParam, 0);
}

TEST_F(BaseTest, EnterWalksTheFieldsAndWraps)
{
    auto wnd = Open(0);
    HWND dlg = wnd->GetSafeHwnd();
    // A combo box gives the focus to its inner edit control, so a focus in a child counts as being
    // in the field.
    auto focusIn = [&](int id) {
        HWND f = ::GetFocus();
        HWND item = ::GetDlgItem(dlg, id);
        return f == item || ::IsChild(item, f);
    };
    // The message names the dialog itself, so the step taken has to come from where the focus
    // really is.
    MSG enter = Key(dlg, VK_RETURN);
    ::SetFocus(::GetDlgItem(dlg, IDC_MINI_CLEAR));  // in no listed field: the second field
    EXPECT_TRUE(wnd->PreTranslateMessage(&enter));
    EXPECT_TRUE(focusIn(IDC_MINI_QTY));
    wnd->PreTranslateMessage(&enter);
    EXPECT_TRUE(focusIn(IDC_MINI_PRICE));
    wnd->PreTranslateMessage(&enter);
    EXPECT_TRUE(focusIn(IDC_MINI_SYMBOL));
    // A disabled field is passed over.
    ::EnableWindow(::GetDlgItem(dlg, IDC_MINI_QTY), FALSE);
    // The order is symbol, quantity, price. From the symbol the next field would be the quantity,
    // but it is disabled and the walk goes on to the price.
    wnd->PreTranslateMessage(&enter);
    EXPECT_TRUE(focusIn(IDC_MINI_PRICE));
}

TEST_F(BaseTest, EnterInThePriceSendsForBroker13)
{
    DealMgrParam p{13, 0};
    // The broker number is set before the window opens; with it, Enter in the price field no
    // longer moves on to the next field.
    deal->SetParam(&p);
    auto wnd = Open(0);
    HWND dlg = wnd->GetSafeHwnd();
    ::SetFocus(::GetDlgItem(dlg, IDC_MINI_PRICE));
    HWND before = ::GetFocus();
    MSG enter = Key(dlg, VK_RETURN);
    EXPECT_TRUE(wnd->PreTranslateMessage(&enter));
    EXPECT_EQ(::GetFocus(), before);  // the focus stays; the send button is pressed
    MSG msg{};
    bool posted = false;
    // The queue is read without dispatching, so the order is not really sent. A press of the
    // button shows up as WM_COMMAND with its id in the low word, notification code 0 in the high
    // word and its handle in lParam.
    while (::PeekMessageA(&msg, dlg, 0, 0, PM_REMOVE))
        if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == IDC_MINI_SEND && HIWORD(msg.wParam) == 0 &&
            reinterpret_cast<HWND>(msg.lParam) == ::GetDlgItem(dlg, IDC_MINI_SEND))
            posted = true;
    EXPECT_TRUE(posted);
}

TEST_F(BaseTest, SymbolSyncOrderIsTheReceiversOnlyWhenTaken)
{
    auto wnd = Open(0);
    EXPECT_EQ(wnd->SyncQuoteID(nullptr, NX_DEAL_STOCK, "2330.TW", ""), 0);  // no notify window
    wnd->SetNotifyWnd(&sink);
    EXPECT_EQ(wnd->SyncQuoteID(nullptr, NX_DEAL_STOCK, "", ""), 0);  // no symbol
    EXPECT_TRUE(sink.got.empty());

    sink.answer = 1;
    // The first argument is the control that has the focus after the call. A result of 1 means
    // that the sync was handled, not that somebody took the order, as the refused one below also
    // gives 1.
    EXPECT_EQ(wnd->SyncQuoteID(wnd->GetDlgItem(IDC_MINI_SYMBOL), NX_DEAL_FUTURE_M, "TXFL6", "TXFA7"), 1);
    ASSERT_EQ(sink.kept.size(), 1u);
    const COrder& o = *sink.kept[0];
    EXPECT_EQ(o.eType, NX_DEAL_FUTURE_M);
    EXPECT_EQ(o.strProdID, "TXFL6");
    EXPECT_EQ(o.strProdID2, "TXFA7");
    EXPECT_EQ(boost::get<int>(o.varValue[3]), 1);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(wnd->GetSafeHwnd(), IDC_MINI_SYMBOL));

    // Nobody takes it: the window frees it (the sanitizer run sees no leak).
    sink.answer = 0;
    EXPECT_EQ(wnd->SyncQuoteID(nullptr, NX_DEAL_STOCK, "2330.TW", ""), 1);
    EXPECT_EQ(sink.kept.size(), 1u);
    // The copy in seen is checked because the order itself has already been freed by the window.
    EXPECT_EQ(sink.seen.back().strProdID, "2330.TW");

    // With syncing off the call still answers 1, but no message goes out.
    wnd->m_bSyncQuote = 0;
    const size_t n = sink.got.size();
    EXPECT_EQ(wnd->SyncQuoteID(nullptr, NX_DEAL_STOCK, "2330.TW", ""), 1);
    EXPECT_EQ(sink.got.size(), n);
}

TEST_F(BaseTest, AHandedOrderStaysTheWindowsAndTheAnswerComesBack)
{
    auto wnd = Open(0);
    EXPECT_EQ(wnd->HandOrderToNotify(std::make_unique<COrder>()), 0);  // nobody to take it: freed
    wnd->SetNotifyWnd(&sink);
    // Unlike a symbol sync, an order that is handed over is not the receiver's to keep, even if it
    // answers 1. The sink therefore only copies it, and the window's unique_ptr frees it after the
    // call.
    for (LRESULT answer : {0, 1}) {
        sink.answer = answer;
        auto order = std::make_unique<COrder>();
        order->strProdID = "2330.TW";
        EXPECT_EQ(wnd->HandOrderToNotify(std::move(order)), answer);
        EXPECT_EQ(sink.got.back().code, MTC_ORDER);
        EXPECT_EQ(sink.seen.back().strProdID, "2330.TW");
    }
    sink.answer = 0;
    EXPECT_EQ(wnd->NotifyProductOrder(std::make_unique<COrder>()), 0);
    EXPECT_EQ(sink.got.back().code, MTC_PRODUCT);
}

TEST_F(BaseTest, MouseButtonsAreRelayedToTheOwner)
{
    auto wnd = Open(0);
    wnd->SetOwnerWnd(&sink);
    // The click is aimed at a child button, yet it must reach the owner with its wParam and its
    // coordinates unchanged.
    MSG click{::GetDlgItem(wnd->GetSafeHwnd(), IDC_MINI_SEND), WM_RBUTTONDOWN, 2, MAKELPARAM(3, 4), 0, {0, 0}};
    wnd->PreTranslateMessage(&click);
    MSG move{wnd->GetSafeHwnd(), WM_MOUSEMOVE, 0, 0, 0, {0, 0}};
    wnd->PreTranslateMessage(&move);
    ASSERT_EQ(sink.got.size(), 1u);  // the click, not the move
    EXPECT_EQ(sink.got[0].msg, static_cast<UINT>(WM_RBUTTONDOWN));
    EXPECT_EQ(sink.got[0].code, 2);
    EXPECT_EQ(sink.got[0].lParam, MAKELPARAM(3, 4));
}

}  // namespace
}  // namespace minitest
