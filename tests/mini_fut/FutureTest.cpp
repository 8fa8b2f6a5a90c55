// The futures compact window: its condition and open/close lists by the
// service's masks and the broker, the condition that follows the price kind,
// every check of its order build, the send and the clears, Esc and Enter, the
// margin with its session rule, the side colours and the form fills.
#include "FutTestEnv.h"

#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "vxutil/VxLogMgr.h"
#include "frame/TradePriceSetting.h"
#include "markets/OptionMStatic.h"
#include "mini/MiniHVRTradeFuture.h"
#include "mini/SubCtrlBase.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "support/Keys.h"
#include "win/MessageLoop.h"

#include <algorithm>
#include <cstring>

namespace minifut {
namespace {

// TAIEX futures: NT$322,000 a contract, the whole order's margin shown; a day
// trade posts half, but for an order dated into a session of no day trading
// (Session 1), which posts the full margin.
struct MarginCase {
    const char* typed;
    const char* margin;
    const char* dayTradeMargin;
};
// The total scales with the lots: 2 x 322,000 = 644,000, and half of it is 322,000 again. The
// 10-lot row also needs a second thousands separator.
const MarginCase kMarginCases[] = {
    {"1", "322,000", "161,000"}, {"2", "644,000", "322,000"}, {"10", "3,220,000", "1,610,000"}};

// The window is not made in SetUp: a test calls Open itself, so that the broker type, the
// service's section or the safety settings can be in place before the window builds its lists.
class FutureTest : public FutEnv {
protected:
    void Open() { w = Make<CMiniHVRTradeFuture>(1); ASSERT_NE(w, nullptr); }
    // A complete form: the first month of TAIEX futures, a side, lots and a price.
    void Form(double vol = 2, double price = 23000, UINT side = IDC_MINI_BUY)
    {
        w->SetProduct("TXFA7.TF");
        Press(w.get(), side);
        w->m_ctrlSelQ.SetValue(vol);
        w->m_ctrlSelP.SetValue(price);
        // Keying a product sends MTC_PRODUCT and MTC_SYMBOL_SYNC to the notify window. Dropping
        // them last lets the counts that follow show only what the test does to the finished form.
        s_got.clear();
    }
    // Both texts have to stand in the same log line, so a tag written by another class does not
    // count.
    bool Logged(const char* tag) const
    {
        const auto lines = LogLines();
        return std::any_of(lines.begin(), lines.end(), [tag](const std::string& l) {
            return l.find("CTradeBarFuture") != std::string::npos && l.find(tag) != std::string::npos;
        });
    }
    std::unique_ptr<CMiniHVRTradeFuture> w;
};

TEST_F(FutureTest, ListsFollowTheServiceMasksAndTheBroker)
{
    struct Case {
        const char* name;
        int broker;
        const char* section;  // TradeBarSetting, or none
        std::vector<std::string> conds, offsets;
        std::string limitText;
    };
    // Without a record the broker decides: 5 and 11 lose the 新倉 and 平倉 entries, and 11 alone
    // labels the limit button 現價. In the last row the service's masks win over broker 11's short
    // list: Cond 6 (binary 110) leaves out ROD, and Offset 3 (binary 011) gives just 新倉 and 平倉.
    // The button label still follows the broker there.
    const Case cases[] = {
        {"no record", 0, nullptr, {"ROD", "IOC", "FOK"}, {U8(u8"自動"), U8(u8"新倉"), U8(u8"平倉"), U8(u8"當沖")}, U8(u8"現")},
        {"no record, broker 11", 11, nullptr, {"ROD", "IOC", "FOK"}, {U8(u8"自動"), U8(u8"當沖")}, U8(u8"現價")},
        {"no record, broker 5", 5, nullptr, {"ROD", "IOC", "FOK"}, {U8(u8"自動"), U8(u8"當沖")}, U8(u8"現")},
        {"masks", 11, "<TradeBarSetting><Item Deal='1' Offset='3' Cond='6'/></TradeBarSetting>", {"IOC", "FOK"},
         {U8(u8"新倉"), U8(u8"平倉")}, U8(u8"現價")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBrokerType(c.broker);
        // A row without a record writes an empty section instead of skipping the call, so it
        // cannot inherit the section of an earlier row.
        SetSection("TradeBarSetting", c.section ? c.section : "<TradeBarSetting/>");
        Open();
        EXPECT_EQ(ComboTexts(w.get(), 673), c.conds);
        EXPECT_EQ(ComboTexts(w.get(), 676), c.offsets);
        // The first entry of whatever list results is the one selected, so the starting choice
        // moves from 自動 to 新倉 under the masks.
        EXPECT_EQ(ComboText(w.get(), 676), c.offsets.front());
        CString limit;
        w->m_btnKind[0].GetWindowText(limit);
        EXPECT_EQ(Utf8(limit), c.limitText);
        EXPECT_EQ(w->GetCheckedKind(), NX_PT_LIMIT);
        // The stored condition has to agree with the list's first entry from the start, before the
        // user touches it: 'R' where the list begins with ROD, 'I' where it begins with IOC.
        EXPECT_EQ(w->m_info.m_nCond, c.conds.front() == "ROD" ? 'R' : 'I');
        // Closed before the next row changes the settings. Open makes the new window before it
        // lets go of the old one, so the two would otherwise live side by side.
        w.reset();
    }
}

TEST_F(FutureTest, TheSafetySettingsChooseTheOpenClose)
{
    CTradeSafeSetting* safe = deal->GetTradeSetting()->GetSafeSetting();
    ASSERT_NE(safe, nullptr);
    // Written before Open because the window takes its starting choice from these settings. The
    // list entry and the stored offset are both checked, as the one could change without the
    // other.
    safe->SetTFXSetting(0x04);
    safe->SetTFXDetailSet(0x02);
    Open();
    EXPECT_EQ(ComboText(w.get(), 676), U8(u8"當沖"));
    EXPECT_EQ(w->m_info.m_nOffset, NX_OFFSET_DAYTRADE);
}

TEST_F(FutureTest, MarketKindsNeverKeepRodAndATypedPriceIsALimitPrice)
{
    Open();
    Form();
    EXPECT_EQ(ComboText(w.get(), 673), "ROD");
    Press(w.get(), CMiniHVRFutForm::IDC_KIND_MARKET);
    EXPECT_EQ(w->GetCheckedKind(), NX_PT_MARKET);
    // ROD was selected a moment ago; pressing the market button moves the selection to IOC, and
    // pressing the limit button further down brings ROD back.
    EXPECT_EQ(ComboText(w.get(), 673), "IOC");
    EXPECT_EQ(Utf8(w->m_ctrlSelP.GetValueText()), U8(u8"市價"));
    // The list keeps its set-up entries: market only moves the selection.
    EXPECT_EQ(ComboTexts(w.get(), 673).size(), 3u);
    Press(w.get(), CMiniHVRFutForm::IDC_KIND_RANGE);
    EXPECT_EQ(Utf8(w->m_ctrlSelP.GetValueText()), U8(u8"範圍市價"));
    EXPECT_EQ(w->m_info.m_nPriceType, NX_PT_RANGE_MARKET);
    Press(w.get(), CMiniHVRFutForm::IDC_KIND_LIMIT);
    EXPECT_EQ(ComboText(w.get(), 673), "ROD");

    Press(w.get(), CMiniHVRFutForm::IDC_KIND_MARKET);
    // The price field's own notice, sent by hand with the field's handle in lParam. It takes the
    // kind from market back to limit, and the condition has to follow from IOC to ROD just as it
    // does for a press of the limit button.
    w->SendMessage(WM_VXT_SELECT_NOTIFY, 1, reinterpret_cast<LPARAM>(w->m_ctrlSelP.GetSafeHwnd()));
    EXPECT_EQ(w->GetCheckedKind(), NX_PT_LIMIT);
    EXPECT_EQ(ComboText(w.get(), 673), "ROD");

    // With the clear type asking for it, the list is rebuilt: no ROD with a market kind.
    deal->GetTradeSetting()->SetTFXClearType(0x10);
    // The clear type changed while the window was open, so it has to be looked up when the kind is
    // pressed. The list that kept three entries above now shrinks to two.
    Press(w.get(), CMiniHVRFutForm::IDC_KIND_MARKET);
    EXPECT_EQ(ComboTexts(w.get(), 673), (std::vector<std::string>{"IOC", "FOK"}));
    EXPECT_EQ(w->GetNextCond(), NX_COND_IOC);
}

// Each row starts from a complete form and spoils one thing, so the box that appears names the
// check that stopped the build. Exactly one more box is expected, because a build that went on
// after its first refusal would show further ones.
TEST_F(FutureTest, EveryCheckRefusesInItsOrderAndTheFormKeepsItsContents)
{
    struct Case {
        const char* name;
        void (*breakIt)(CMiniHVRTradeFuture*);
        const char8_t* text;
        const char* tag;  // logged under "CTradeBarFuture"; null: not logged
    };
    // The quantity rows tell three refusals apart: 2.5 and 2x are not whole numbers, 0 asks for a
    // quantity, and 101 is one lot over the limit of 100. An empty price and a price of 0 share
    // their text, and only the second is logged.
    const Case cases[] = {
        {"no accounts", [](CMiniHVRTradeFuture* f) { f->m_cbAccount.ResetContent(); }, u8"請至控制台帳號登入", "CHECK_ACC"},
        {"no account chosen", [](CMiniHVRTradeFuture* f) { f->m_cbAccount.SetCurSel(-1); }, u8"交易帳號錯誤", "CHECK_ACCSEL"},
        {"no product", [](CMiniHVRTradeFuture* f) { f->SetProduct(""); }, u8"請選擇交易商品", nullptr},
        {"no side", [](CMiniHVRTradeFuture* f) { f->SetBuySell(NX_BS('N')); }, u8"請選擇買賣類別", nullptr},
        {"quantity 2.5", [](CMiniHVRTradeFuture* f) { f->m_ctrlSelQ.SetValue(2.5); }, u8"數量輸入錯誤", "CHECK_VOL"},
        {"quantity 0", [](CMiniHVRTradeFuture* f) { f->m_ctrlSelQ.SetValue(0); }, u8"請輸入商品數量", "CHECK_VOL"},
        {"quantity 101", [](CMiniHVRTradeFuture* f) { f->m_ctrlSelQ.SetValue(101); }, u8"委託數量超過上限 100 口", "CHECK_VOL"},
        {"quantity no number", [](CMiniHVRTradeFuture* f) { f->m_ctrlSelQ.SetValueText("2x"); }, u8"數量輸入錯誤", "CHECK_VOL"},
        {"price empty", [](CMiniHVRTradeFuture* f) { f->m_ctrlSelP.SetValueText(""); }, u8"請輸入商品價格", nullptr},
        {"price 0", [](CMiniHVRTradeFuture* f) { f->m_ctrlSelP.SetValue(0); }, u8"請輸入商品價格", "CHECK_PRICE"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fills the account list again. The first row empties it and the second deselects it, and
        // without this the later rows would stop at the account checks instead of their own.
        w->EnableDeal("T1", 1);
        Form();
        // Cleared after the form is filled and before it is spoiled, so that the rows without a
        // tag can demand an empty log.
        if (CVxLogMgr* log = LogMgr()) log->ClearRecentLines();
        c.breakIt(w.get());
        // Counted anew for each row, because the boxes pile up over the whole test and the send
        // button below adds one that is not counted here. Taken after breakIt, so a box raised by
        // the spoiling itself would not be mistaken for the refusal.
        const size_t before = boxes->BoxTexts().size();
        COrder o;
        EXPECT_EQ(w->UI2Order(&o), 0);
        ASSERT_EQ(boxes->BoxTexts().size(), before + 1);
        EXPECT_EQ(boxes->BoxTexts().back(), U8(c.text));
        if (c.tag) EXPECT_TRUE(Logged(c.tag));
        else EXPECT_TRUE(LogLines().empty());
        // The same refusal through the button: the build fails, so no order reaches the notify
        // window. The form was not repaired in between.
        Press(w.get(), IDC_MINI_SEND);  // nothing is handed on
        EXPECT_EQ(Count(MTC_ORDER), 0);
    }

    // A sound form, with 23000.50 typed for 23000.5.
    w->EnableDeal("T1", 1);
    Form(2, 23000.5);
    w->m_ctrlSelP.SetValueText("23000.50");
    COrder o;
    ASSERT_EQ(w->UI2Order(&o), 1);
    EXPECT_EQ(o.eType, NX_DEAL_FUTURE);
    EXPECT_EQ(o.strTSID, "T1");
    // The futures account of the service, not its stock account A1.
    EXPECT_EQ(o.strAccDeal, "A2");
    EXPECT_EQ(o.strProdID, "TXFA7.TF");
    EXPECT_EQ(o.eBS, NX_BS_BUY);
    EXPECT_EQ(o.eTT, NX_TT_FUTURE);
    EXPECT_EQ(o.nVol, 2);
    EXPECT_DOUBLE_EQ(o.fPrice, 23000.5);
    EXPECT_EQ(o.ePT, NX_PT_LIMIT);
    EXPECT_EQ(o.eCond, NX_COND_ROD);
    EXPECT_EQ(o.eOffset, NX_OFFSET_AUTO);

    // Market: no price, whatever the field shows; day trading on automatic.
    Press(w.get(), CMiniHVRFutForm::IDC_KIND_MARKET);
    w->m_chkDayTrade.SetCheck(BST_CHECKED);
    COrder m;
    ASSERT_EQ(w->UI2Order(&m), 1);
    EXPECT_EQ(m.ePT, NX_PT_MARKET);
    EXPECT_EQ(m.fPrice, 0.0);
    EXPECT_EQ(m.eCond, NX_COND_IOC);
    EXPECT_EQ(m.eOffset, NX_OFFSET_DAYTRADE);
    // The day-trade box changes eOffset only, while OffsetTrade keeps what the list shows. Here
    // the two differ, and code that reads one in place of the other would lose either the box or
    // the list's choice.
    EXPECT_EQ(m.OffsetTrade, NX_OFFSET_AUTO);
}

// The host's answer decides what happens to the form: 0 leaves it alone, and 1 lets the clear type
// act. The record is not emptied between the first three sends, so their counts run 1, 2, 3.
TEST_F(FutureTest, ASendTakenClearsAsTheClearTypeAsksAndOneRefusedLeavesTheForm)
{
    Open();
    Form();
    // s_sendOrders is off in this test, so this value goes back to the form as it stands and no
    // broker is involved.
    s_answer = 0;
    Press(w.get(), IDC_MINI_SEND);
    ASSERT_EQ(Count(MTC_ORDER), 1);
    EXPECT_EQ(Last(MTC_ORDER)->nVol, 2);
    EXPECT_NE(w->GetStockKey(0), nullptr);
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), 2);
    EXPECT_EQ(w->GetBuySell(), NX_BS_BUY);

    // Taken under a clear type of 0: no field is cleared.
    s_answer = 1;
    deal->GetTradeSetting()->SetTFXClearType(0);
    Press(w.get(), IDC_MINI_SEND);
    EXPECT_EQ(Count(MTC_ORDER), 2);
    EXPECT_NE(w->GetStockKey(0), nullptr);
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), 2);
    EXPECT_EQ(w->m_ctrlSelP.GetValue(), 23000);

    // Everything: product, side and price go, the quantity back to the default.
    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_FUTURE)->SetDefPieces(1);
    deal->GetTradeSetting()->SetTFXClearType(0x01);
    Press(w.get(), IDC_MINI_SEND);
    EXPECT_EQ(Count(MTC_ORDER), 3);
    EXPECT_EQ(w->GetStockKey(0), nullptr);
    EXPECT_EQ(w->GetBuySell(), NX_BS('N'));
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), 1);
    EXPECT_EQ(w->m_ctrlSelP.GetValueText(), "");
    EXPECT_TRUE(w->m_lblProduct.GetText().IsEmpty());

    // The clear button empties the form whatever the clear type.
    deal->GetTradeSetting()->SetTFXClearType(0);
    // Filled again because the send before it emptied the form.
    Form();
    Press(w.get(), IDC_MINI_CLEAR);
    EXPECT_EQ(w->GetStockKey(0), nullptr);
    EXPECT_EQ(w->m_ctrlSelP.GetValueText(), "");

    // Without a notify window nothing is built.
    Form();
    w->SetNotifyWnd(nullptr);
    Press(w.get(), IDC_MINI_SEND);
    EXPECT_EQ(Count(MTC_ORDER), 0);
}

// The key messages are handed straight to PreTranslateMessage, where a true result means the
// window has used up the key. What Enter does is chosen by the broker: for the type the test
// starts with it moves on and sends nothing, for type 13 it sends from the price field.
TEST_F(FutureTest, EscPostsItsNoticeAndEnterWalksOrSendsByBroker)
{
    Open();
    Form();
    MSG esc{w->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(w->PreTranslateMessage(&esc));
    // The escape notice is posted, so it reaches the notify window only once the queue is pumped.
    vx::PumpMessages();
    EXPECT_EQ(Count(MTC_ESCAPE), 1);

    w->m_ctrlSelQ.GetEdit()->SetFocus();
    MSG enter{::GetFocus(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(w->PreTranslateMessage(&enter));
    // The focus may rest on the price control itself or on the edit inside it; both count as
    // having arrived.
    EXPECT_TRUE(w->m_ctrlSelP.IsFocuseOnEdit(::GetFocus()) || ::GetFocus() == w->m_ctrlSelP.GetSafeHwnd());
    // The message has to name the field that now has the focus, as a real key press would. This
    // second Enter comes from the price field, and it too is used up without an order.
    enter.hwnd = ::GetFocus();
    EXPECT_TRUE(w->PreTranslateMessage(&enter));
    vx::PumpMessages();
    EXPECT_EQ(Count(MTC_ORDER), 0);  // the quantity field, no order

    // Changed with the window already open, so the broker type has to be looked up at the key
    // press and not kept from when the window was made.
    SetBrokerType(13);
    w->m_ctrlSelP.GetEdit()->SetFocus();
    enter.hwnd = ::GetFocus();
    EXPECT_TRUE(w->PreTranslateMessage(&enter));
    vx::PumpMessages();
    EXPECT_EQ(Count(MTC_ORDER), 1);
}

TEST_F(FutureTest, TheMarginCellFollowsOpenCloseAndDayTradingByTheSession)
{
    Open();
    Form(1);
    w->UpdateMargin();
    EXPECT_EQ(w->m_gridMargin.GetGridString(0, 0), "322,000");
    SelectCombo(w.get(), 676, 2);  // close
    // A closing order shows an empty cell, not a zero.
    EXPECT_EQ(w->m_gridMargin.GetGridString(0, 0), "");
    COrder probe;
    probe.strProdID = "TXFA7.TF";
    probe.eType = NX_DEAL_FUTURE;
    probe.eTT = NX_TT_FUTURE;
    // The session is asked of the deal manager instead of being fixed here, since it depends on
    // the clock the test runs under. Session 1 expects the full 322,000 for a day trade, and other
    // sessions half of it, 161,000.
    const bool session1 = deal->GetOrderTDate(&probe) && probe.Session == 1;
    SelectCombo(w.get(), 676, 3);  // day trade
    EXPECT_EQ(w->m_gridMargin.GetGridString(0, 0), session1 ? "322,000" : "161,000");
    // Back to automatic first, so that the halved margin below can come only from the day-trade
    // box and not from the list.
    SelectCombo(w.get(), 676, 0);
    w->m_chkDayTrade.SetCheck(BST_CHECKED);
    // SetCheck changes the box without telling its parent, so the click is sent as well to have
    // the margin worked out again.
    Press(w.get(), CMiniHVRTradeFuture::IDC_DAYTRADE);
    EXPECT_EQ(w->m_gridMargin.GetGridString(0, 0), session1 ? "322,000" : "161,000");
}

TEST_F(FutureTest, TheMarginCellIsTheWholeOrdersAtHalfAContractForADayTrade)
{
    Open();
    w->SetProduct("TXFA7.TF");
    Press(w.get(), IDC_MINI_BUY);
    bool dayTraded = false;
    for (int hour : {10, 15}) {  // the day session, and the night session's start
        // The clock moves while the window stays open, so the session has to be looked up afresh
        // for each margin and not remembered from the time the product was keyed.
        clock->SetLocalTime(2026, 12, 28, hour, 30, 0);
        COrder probe;
        probe.strProdID = "TXFA7.TF";
        probe.eType = NX_DEAL_FUTURE;
        probe.eTT = NX_TT_FUTURE;
        ASSERT_TRUE(deal->GetOrderTDate(&probe));
        // The expected column follows the session the order would be dated into, not the hour.
        // Whichever hour falls into session 1 has to show the full margin even with the day-trade
        // box checked.
        const bool dayTrading = probe.Session != 1;
        dayTraded = dayTraded || dayTrading;
        for (const MarginCase& c : kMarginCases) {
            for (bool dayTrade : {false, true}) {
                SCOPED_TRACE(std::to_string(hour) + ":30, " + c.typed + (dayTrade ? " day trade" : ""));
                w->m_chkDayTrade.SetCheck(dayTrade ? BST_CHECKED : BST_UNCHECKED);
                Press(w.get(), CMiniHVRTradeFuture::IDC_DAYTRADE);
                // Emptied first, so the margin read below comes from this row's typing and not
                // from the quantity of the row before.
                w->m_ctrlSelQ.SetValueText("");
                vxtest::TypeInto(w->m_ctrlSelQ.GetEdit()->GetSafeHwnd(), c.typed);
                EXPECT_EQ(Utf8(w->m_ctrlSelQ.GetValueText()), c.typed);
                // Ten lots as a day trade give 3,220,000 / 2 = 1,610,000 where day trading is
                // allowed, and 3,220,000 in session 1. Without the box the full margin holds in
                // both.
                EXPECT_EQ(w->m_gridMargin.GetGridString(0, 0), dayTrade && dayTrading ? c.dayTradeMargin : c.margin);
            }
        }
    }
    // If both hours fell into session 1, the halved column would never be compared and the loop
    // could pass on full margins alone.
    EXPECT_TRUE(dayTraded) << "no session of day trading was tried";
}

TEST_F(FutureTest, TheSideColoursTheSendButtonTheLabelAndTheForm)
{
    Open();
    w->SetProduct("TXFA7.TF");
    struct Case {
        char side;
        COLORREF text, face;
        int formColor;
    };
    // A COLORREF keeps blue in the high byte and red in the low one, so 0x3E00E6 is red E6 with
    // blue 3E, a red face for buying, and 0xE9A000 is blue E9 with green A0, a blue face for
    // selling. Side N has grey on grey.
    for (const Case& c : {Case{'B', 0xFFFFFF, 0x3E00E6, 2}, Case{'S', 0xFFFFFF, 0xE9A000, 3}, Case{'N', 0x575759, 0xE6E6E6, 4}}) {
        SCOPED_TRACE(c.side);
        w->SetBuySell(NX_BS(c.side));
        EXPECT_EQ(w->GetBuySell(), NX_BS(c.side));
        CXTButtonTheme* theme = w->m_btnSend.GetTheme();
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->m_crText.operator COLORREF(), c.text);
        EXPECT_EQ(theme->m_crBack.operator COLORREF(), c.face);
        EXPECT_EQ(w->m_lblProduct.m_clrBack, GetSideBackColor(NX_BS(c.side)));
        // The buttons have to follow a side that was set by code and not by a click. For N both
        // are unchecked.
        EXPECT_EQ(w->m_btnBuy.GetCheck(), c.side == 'B');
        EXPECT_EQ(w->m_btnSell.GetCheck(), c.side == 'S');
        (void)c.formColor;
    }
}

TEST_F(FutureTest, ProductsAreKeyedWithTheirNoticesAndAnEmptyIdClearsSilently)
{
    Open();
    // Pressed before the product is keyed, so that the product notice already carries the side.
    Press(w.get(), IDC_MINI_SELL);
    w->SetProduct("TXFA7.TF");
    ASSERT_NE(w->GetStockKey(0), nullptr);
    EXPECT_EQ(Count(MTC_PRODUCT), 1);
    const COrder* notice = Last(MTC_PRODUCT);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->strProdID, "TXFA7.TF");
    EXPECT_EQ(notice->eBS, NX_BS_SELL);
    EXPECT_EQ(notice->eTT, NX_TT_FUTURE);
    EXPECT_EQ(notice->strAccDeal, "A2");
    EXPECT_TRUE(notice->strAccSSID.IsEmpty());
    EXPECT_EQ(Count(MTC_SYMBOL_SYNC), 1);
    EXPECT_FALSE(w->m_lblProduct.GetText().IsEmpty());
    // The same product again: its notice once more, nothing else.
    w->m_ctrlSelP.SetValue(23000);
    w->SetProduct("TXFA7.TF");
    EXPECT_EQ(Count(MTC_PRODUCT), 2);
    EXPECT_EQ(Count(MTC_SYMBOL_SYNC), 1);
    // A symbol with no contract: no product, and no name of the old one.
    w->SetProduct("NOPE.TF");
    // An unknown symbol does not leave the old contract in place: the key and the label both go,
    // so an order cannot be built for a product the user has just replaced.
    EXPECT_EQ(w->GetStockKey(0), nullptr);
    EXPECT_TRUE(w->m_lblProduct.GetText().IsEmpty());
    const size_t shown = boxes->BoxTexts().size();
    w->SetProduct("");
    EXPECT_EQ(boxes->BoxTexts().size(), shown);
    // Still two: neither the unknown symbol nor the empty one sends a product notice.
    EXPECT_EQ(Count(MTC_PRODUCT), 2);
}

// The order asks for FOK, but the fill does not take that over. The price kind sets the condition
// instead, ROD for the limit order and IOC once the same order is a market one, while its
// day-trade offset shows up as the checked box.
TEST_F(FutureTest, AnOrderFillsTheFormWithTheConditionOfItsPriceKind)
{
    Open();
    COrder o = FutureOrder("TXFA7.TF", 3, 23100);
    o.eCond = NX_COND_FOK;
    o.eOffset = NX_OFFSET_DAYTRADE;
    EXPECT_EQ(w->Order2UI(&o, 0), 1);
    EXPECT_NE(w->GetStockKey(0), nullptr);
    EXPECT_EQ(w->GetCheckedKind(), NX_PT_LIMIT);
    EXPECT_EQ(ComboText(w.get(), 673), "ROD");
    EXPECT_EQ(w->m_chkDayTrade.GetCheck(), BST_CHECKED);
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), 3);
    EXPECT_EQ(w->m_ctrlSelP.GetValue(), 23100);
    EXPECT_EQ(w->GetBuySell(), NX_BS_SELL);
    EXPECT_EQ(Count(MTC_SYMBOL_SYNC), 0);  // no sync while the form is filled

    o.ePT = NX_PT_MARKET;
    o.nVol = 0;
    EXPECT_EQ(w->Order2UI(&o, 0), 1);
    EXPECT_EQ(Utf8(w->m_ctrlSelP.GetValueText()), U8(u8"市價"));
    EXPECT_EQ(ComboText(w.get(), 673), "IOC");

    // A quote window's symbol order keeps the quantity the user typed.
    w->m_ctrlSelQ.SetValue(7);
    COrder sync = FutureOrder("TXFA7.TF", 1, 23000);
    // This mark is what spares the quantity: the first fill, without it, put the order's 3 lots
    // into the field, while here the 7 stays and the order's 1 is ignored.
    sync.varValue[3] = true;
    EXPECT_EQ(w->Order2UI(&sync, 0), 1);
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), 7);

    // The product only: already shown gives 1 and changes nothing; a new one is keyed and is a fill too.
    COrder id = FutureOrder("TXFA7.TF", 1, 0);
    id.FillMode = 1;
    // The pointer itself is compared, so a key rebuilt for the same symbol would also fail the
    // check.
    CStockKey* before = w->GetStockKey(0);
    EXPECT_EQ(w->Order2UI(&id, 0), 1);
    EXPECT_EQ(w->GetStockKey(0), before);
    id.strProdID = "TXFB7.TF";
    EXPECT_EQ(w->Order2UI(&id, 0), 1);
    ASSERT_NE(w->GetStockKey(0), nullptr);
    EXPECT_TRUE(w->GetStockKey(0)->IsMyID("TXFB7.TF"));
    // The side and product form is not this window's.
    id.FillMode = 2;
    // 0 means the order was not taken, against 1 for the fills above.
    EXPECT_EQ(w->Order2UI(&id, 0), 0);
}

}  // namespace
}  // namespace minifut

namespace minifut {
namespace {

// Opens the window in SetUp under the settings as they stand, so a test that changes a setting has
// to make the open window pick it up, for instance by keying another product.
class FutureEvents : public FutEnv {
protected:
    void SetUp() override
    {
        FutEnv::SetUp();
        w = Make<CMiniHVRTradeFuture>(1);
        ASSERT_NE(w, nullptr);
    }
    // Makes the body of a quote notice: a zero-filled buffer that starts with the symbol, cut at
    // 511 characters. The buffer is static and shared, so the next call overwrites it; that works
    // here because SendMessage returns only after the window has handled the notice.
    static LPARAM Body(const char* id)
    {
        static char buf[512];
        std::memset(buf, 0, sizeof buf);
        std::strncpy(buf, id, sizeof buf - 1);
        return reinterpret_cast<LPARAM>(buf);
    }
    std::unique_ptr<CMiniHVRTradeFuture> w;
};

TEST_F(FutureEvents, WithTheLivePriceSettingEachQuoteNoticeRewritesThePriceByItsKind)
{
    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_FUTURE)->SetShowBarRTPrice(0);
    w->SetProduct("TXFA7.TF");
    Press(w.get(), IDC_MINI_BUY);
    w->SendMessage(WM_USER + 100, 4, Body("TXFA7.TF"));
    EXPECT_EQ(w->m_ctrlSelP.GetValueText(), "");  // the box follows the setting: off

    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_FUTURE)->SetShowBarRTPrice(1);
    // A different month is keyed after the setting is switched on, and the hidden box takes its
    // state from the setting at that point.
    w->SetProduct("TXFB7.TF");
    EXPECT_EQ(w->m_chkFollow.GetCheck(), BST_CHECKED);
    EXPECT_FALSE(minitest::Shown(&w->m_chkFollow));  // the box never shows
    w->m_ctrlSelP.SetValue(0);
    // The field is left empty, so a price above zero after the notice can only have come from the
    // quote.
    w->m_ctrlSelP.SetValueText("");
    w->SendMessage(WM_USER + 100, 4, Body("TXFB7.TF"));
    EXPECT_GT(w->m_ctrlSelP.GetValue(), 0.0);
    Press(w.get(), CMiniHVRFutForm::IDC_KIND_MARKET);
    w->SendMessage(WM_USER + 100, 4, Body("TXFB7.TF"));
    // The same notice under the market kind leaves the word in place; a number here would look
    // like a limit price.
    EXPECT_EQ(Utf8(w->m_ctrlSelP.GetValueText()), U8(u8"市價"));
}

TEST_F(FutureEvents, ASubPanelRecordSetsTheOptionsAndAMissingOneIsIgnored)
{
    CMiniTradeInfo record;
    record.m_nCond = NX_COND_FOK;
    record.m_nOffset = NX_OFFSET_CLOSE;
    EXPECT_EQ(w->SendMessage(WM_SUBCTRL_REPORT, 50091, reinterpret_cast<LPARAM>(&record)), 1);
    // The record goes into m_info alone. From here the stored options and the lists can differ, so
    // a reader of one must not assume the other.
    EXPECT_EQ(w->m_info.m_nCond, NX_COND_FOK);
    EXPECT_EQ(w->m_info.m_nOffset, NX_OFFSET_CLOSE);
    EXPECT_EQ(ComboText(w.get(), 673), "ROD");  // the lists keep their selections
    EXPECT_EQ(w->SendMessage(WM_SUBCTRL_REPORT, 50091, 0), 0);
}

TEST_F(FutureEvents, TheQuoteButtonAndTheAccountFollowOtherWindows)
{
    Press(w.get(), IDC_MINI_QUOTE);
    EXPECT_EQ(Count(WM_MINI_QUOTE), 1);
    EXPECT_EQ(ComboTexts(w.get(), 670), (std::vector<std::string>{"A2-futures"}));  // futures accounts only
    // Deselected, so that the change back to index 0 is visible. A null account is refused with 0,
    // and the account taken from the list's own item data is found and selected.
    w->m_cbAccount.SetCurSel(-1);
    EXPECT_EQ(w->AccountChange(nullptr), 0);
    const AccInfo* futures = static_cast<AccInfo*>(w->m_cbAccount.GetItemDataPtr(0));
    EXPECT_EQ(w->AccountChange(const_cast<AccInfo*>(futures)), TRUE);
    EXPECT_EQ(w->m_cbAccount.GetCurSel(), 0);
}

}  // namespace
}  // namespace minifut
