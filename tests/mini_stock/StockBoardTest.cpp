// The listed-stock compact window: its checks in order, the symbol, the
// sessions and price kinds, the resets by clear type, the information grid
// from the broker's replies, the estimate, the filling from an order, and an
// order typed into it that reaches the simulated broker.
#include "MiniStockEnv.h"

#include "frame/DealRecords.h"
#include "frame/TradePriceSetting.h"
#include "qdproxy/QDSim.h"
#include "tests/support/Refusal.h"
#include "vxutil/VxLogMgr.h"
#include "support/Keys.h"
#include "win/MessageLoop.h"

#include "support/Keys.h"

#include <cmath>
#include <functional>

namespace ministock {
namespace {

// Opens the listed window before each test. Build calls the window's order check directly, without
// the send button, so a refusal can be examined without a command going to the sink.
class StockBoardTest : public MiniStockTest {
protected:
    void SetUp() override
    {
        MiniStockTest::SetUp();
        ASSERT_NE(Open(0), nullptr);
    }
    // Builds the order the send button would, with fresh records of boxes and log lines.
    BOOL Build(COrder& o)
    {
        // The old script is destroyed before the next one is made, so two are never live together.
        // A test that builds several times therefore sees only the boxes of its last build.
        ui.reset();
        ui = std::make_unique<vx::UiScript>();
        LogMgr()->ClearRecentLines();
        return wnd->UI2Order(&o);
    }
    // The margin side reads as 融資:60% with 1,200張 from Marge1 and Qty1, Stop2="Y" puts 停券 in the
    // neighbouring cell, and MarkShortSell and DayTrade are joined as "X/D".
    const char* kQuota = "<Info><Data><Row StockID=\"2330.TW\" Qty1=\"1200\" Qty2=\"50\" Marge1=\"60\" Marge2=\"90\" "
                         "Stop1=\"N\" Stop2=\"Y\" MarkShortSell=\"X\" DayTrade=\"D\" Credit=\"N\"/></Data></Info>";
};

// One way to break a form that was accepted a moment before, with the box, the log line and the
// focus the refusal must leave.
struct CheckCase {
    const char* name;
    std::function<void(StockBoardTest&, CMiniHVRTradeStockBoard*)> spoil;
    const char* tag;  // "" no log line
    std::string message;
    UINT focus;  // 0 unchanged
};

TEST_F(StockBoardTest, EachCheckOfTheBuildRefusesWithItsMessageLogLineAndFocusInOrder)
{
    // Each row spoils a single input, so the message shows which check caught it. The two largest
    // quantities share one message: 5000 lots is over the limit for an order, and 1e12 must be
    // refused the same way and not wrap round to a small volume when it is turned into shares.
    const CheckCase cases[] = {
        {"no account listed", [](auto&, auto* w) { w->m_cbAccount.ResetContent(); }, "CHECK_ACC",
         U8(u8"請至控制台帳號登入"), 0},
        {"no account chosen", [](auto&, auto* w) { w->m_cbAccount.SetCurSel(-1); }, "CHECK_ACCSEL",
         U8(u8"交易帳號錯誤"), IDC_MINI_ACCOUNT},
        {"an item without an account", [](auto&, auto* w) { w->m_cbAccount.SetItemDataPtr(0, nullptr); },
         "CHECK_ACCINFO", U8(u8"交易帳號組態錯誤"), IDC_MINI_ACCOUNT},
        {"no symbol", [](auto& t, auto*) { t.Type("  "); }, "CHECK_NAME", U8(u8"請選擇交易商品"), IDC_MINI_SYMBOL},
        {"no side", [](auto&, auto* w) { w->SetBuySell(NX_BS('N')); }, "", U8(u8"請選擇買賣類別"), 0},
        {"a fraction of a lot", [](auto&, auto* w) { w->m_ctrlSelQ.SetValue(1.5); }, "CHECK_VOL",
         U8(u8"數量輸入錯誤"), IDC_MINI_QTY},
        {"no quantity", [](auto&, auto* w) { w->m_ctrlSelQ.SetValue(0); }, "CHECK_VOL", U8(u8"請輸入商品數量"),
         IDC_MINI_QTY},
        {"more lots than an order takes", [](auto&, auto* w) { w->m_ctrlSelQ.SetValue(5000); }, "CHECK_VOL",
         Utf8(COrderUtil::OrderCheckErrorString(ORDER_ERR_VOL_MAX, "2330.TW", NX_TT_STOCK)), IDC_MINI_QTY},
        {"a quantity beyond any volume", [](auto&, auto* w) { w->m_ctrlSelQ.SetValue(1e12); }, "CHECK_VOL",
         Utf8(COrderUtil::OrderCheckErrorString(ORDER_ERR_VOL_MAX, "2330.TW", NX_TT_STOCK)), IDC_MINI_QTY},
        {"a price emptied by hand", [](auto&, auto* w) { w->m_ctrlSelP.SetValueText(""); }, "",
         U8(u8"請輸入商品價格"), IDC_MINI_PRICE},
        {"price 0",
         [](auto&, auto* w) {
             // Number and text are both set to zero, which separates this row from the emptied
             // price above it: there the text is missing and no log line is written, here a zero
             // is present and CHECK_PRICE is logged, though the user reads the same message.
             w->m_ctrlSelP.SetValue(0);
             w->m_ctrlSelP.SetValueText("0");
         },
         "CHECK_PRICE", U8(u8"請輸入商品價格"), IDC_MINI_PRICE},
        {"a price below zero",
         [](auto&, auto* w) {
             w->m_ctrlSelP.SetValue(-5);
             w->m_ctrlSelP.SetValueText("-5");
         },
         "CHECK_PRICE", U8(u8"委託價格不可為負數"), IDC_MINI_PRICE},  // the shared rule's word for it
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Refills the account list, which the first rows empty, deselect or strip of its item
        // data; Form then restores the symbol, the side, the quantity and the price.
        wnd->EnableDeal("T1", 1);
        Form("2330", 2, "1060", 'B');
        COrder sound;
        // Proves the form is acceptable before it is spoiled, so the refusal that follows can only
        // come from the spoiled input.
        ASSERT_TRUE(Build(sound));
        c.spoil(*this, wnd.get());
        // Focus is parked on the send button first. A check that moves the focus then shows a
        // change, and one that must leave it alone can be compared with this handle.
        wnd->m_btnSend.SetFocus();
        const HWND before = GetFocus();
        COrder o;
        EXPECT_FALSE(Build(o));
        ASSERT_NO_FATAL_FAILURE(vxtest::ExpectRefusal(*ui, LogLines(), "CTradeBarStock", c.tag, c.message));
        const HWND focus = GetFocus();
        if (c.focus == 0) {
            EXPECT_EQ(focus, before);
        } else if (c.focus == IDC_MINI_QTY || c.focus == IDC_MINI_PRICE) {
            // These two controls hold an inner edit, so focus on the edit or on the control itself
            // both count.
            CVxtSelectCtrl& ctrl = c.focus == IDC_MINI_QTY ? wnd->m_ctrlSelQ : wnd->m_ctrlSelP;
            EXPECT_TRUE(ctrl.IsFocuseOnEdit(focus) || focus == ctrl.GetSafeHwnd());
        } else {
            EXPECT_EQ(focus, wnd->GetDlgItem(static_cast<int>(c.focus))->GetSafeHwnd());
        }
    }
}

TEST_F(StockBoardTest, TheBuildFillsTheOrderFromTheForm)
{
    Form("2330", 2, "1060", 'B');
    COrder o;
    ASSERT_TRUE(Build(o));
    EXPECT_EQ(o.eType, NX_DEAL_STOCK);
    EXPECT_EQ(o.strTSID, "T1");
    EXPECT_EQ(o.strAccDeal, "A1");
    EXPECT_EQ(o.strProdID, "2330.TW");
    EXPECT_EQ(Utf8(o.strProdName), U8(u8"台積電"));
    EXPECT_EQ(o.eBS, NX_BS_BUY);
    EXPECT_EQ(o.eTT, NX_TT_STOCK);
    EXPECT_EQ(o.eOT, NX_OT_CASH);
    EXPECT_EQ(o.ePT, NX_PT_LIMIT);
    // The form counts lots and the order counts shares: 2 lots of 1000 make 2000.
    EXPECT_EQ(o.nVol, 2000);
    EXPECT_DOUBLE_EQ(o.fPrice, 1060);
    EXPECT_EQ(o.eCond, NX_COND_ROD);

    // The reference price goes as a limit price with the reference.
    Click(IDC_MS_PK_REF);
    COrder ref;
    ASSERT_TRUE(Build(ref));
    EXPECT_EQ(ref.ePT, NX_PT_LIMIT);
    EXPECT_DOUBLE_EQ(ref.fPrice, 1060);

    // A text that resolves to nothing has no lot to count the lots in: no order.
    Type("ABCD");
    Click(IDC_MINI_BUY);
    // Quantity and price are filled in so that the unresolved symbol is the only thing left to
    // refuse.
    wnd->m_ctrlSelQ.SetValue(1);
    wnd->m_ctrlSelP.SetValue(10);
    COrder typed;
    EXPECT_FALSE(Build(typed));
    ASSERT_FALSE(ui->BoxTexts().empty());
    EXPECT_EQ(ui->BoxTexts().back(), U8(u8"請選擇交易商品"));

    // The fixed-price session checks no price and sends none.
    Type("2330");
    Click(IDC_MINI_BUY);
    Click(IDC_MS_FIXED);
    // No price is entered: typing the symbol emptied the one set for the order before, and the
    // build must still succeed with price 0.
    wnd->m_ctrlSelQ.SetValue(1);
    COrder fixed;
    ASSERT_TRUE(Build(fixed));
    EXPECT_EQ(fixed.eTT, NX_TT_FIXED);
    EXPECT_DOUBLE_EQ(fixed.fPrice, 0);
    for (const auto& t : ui->BoxTexts()) ADD_FAILURE() << t;
}

TEST_F(StockBoardTest, TheFixedPriceSessionLocksThePriceRowAndTheCondition)
{
    Type("2330");
    Click(IDC_MS_FIXED);
    EXPECT_TRUE(ButtonChecked(IDC_MS_FIXED));
    EXPECT_FALSE(ButtonChecked(IDC_MS_BOARDLOT));
    for (UINT id : {IDC_MS_PK_NOW, IDC_MS_PK_LIMITUP, IDC_MS_PK_LIMITDOWN, IDC_MS_PK_REF, IDC_MS_PK_MARKET, IDC_MS_COND})
        EXPECT_FALSE(Enabled(id)) << id;
    for (UINT id : {IDC_MS_CASH, IDC_MS_MARGIN, IDC_MS_SHORT}) EXPECT_TRUE(Enabled(id)) << id;
    // Entering the session also puts the condition back to its first entry and empties the price
    // text, so nothing chosen earlier stays in the locked controls.
    EXPECT_EQ(wnd->m_cbCond.GetCurSel(), 0);
    EXPECT_EQ(wnd->m_ctrlSelP.GetValueText(), "");
    Click(IDC_MS_BOARDLOT);
    EXPECT_TRUE(Enabled(IDC_MS_PK_MARKET));
    EXPECT_TRUE(Enabled(IDC_MS_COND));
}

TEST_F(StockBoardTest, ATypedPriceIsALimitAndThePickersMarketEntryIsTheMarketKind)
{
    Type("2330");
    // Starting from limit-up makes the next step visible: the typed price must move the choice off
    // this button.
    Click(IDC_MS_PK_LIMITUP);
    EXPECT_EQ(Utf8(wnd->m_ctrlSelP.GetValueText()), U8(u8"漲停"));
    // Stands for the price control's own notice, with its handle in lParam to tell the board which
    // control speaks. A wParam of 1 leads to the limit kind and 2 to the market kind.
    wnd->SendMessage(WM_USER + 308, 1, reinterpret_cast<LPARAM>(wnd->m_ctrlSelP.GetSafeHwnd()));
    EXPECT_TRUE(ButtonChecked(IDC_MS_PK_NOW));
    EXPECT_EQ(wnd->GetPT(), NX_PT_LIMIT);
    wnd->SendMessage(WM_USER + 308, 2, reinterpret_cast<LPARAM>(wnd->m_ctrlSelP.GetSafeHwnd()));
    EXPECT_TRUE(ButtonChecked(IDC_MS_PK_MARKET));
    EXPECT_EQ(Utf8(wnd->m_ctrlSelP.GetValueText()), U8(u8"市價"));
}

TEST_F(StockBoardTest, TypingASymbolKeysTheStockAndTellsTheHost)
{
    // The side is chosen before the symbol because the name's background takes the side's colour,
    // checked below.
    Click(IDC_MINI_BUY);
    // A leftover price is planted so that the empty text below proves the new symbol cleared it.
    // Otherwise a price meant for one stock could be sent with another.
    wnd->m_ctrlSelP.SetValue(5);
    Type("2330");
    ASSERT_NE(wnd->m_pStockKey, nullptr);
    EXPECT_EQ(Utf8(wnd->m_stcName.GetText()), U8(u8"台積電"));
    EXPECT_EQ(wnd->m_stcName.m_clrBack, GetSideBackColor(NX_BS_BUY));
    EXPECT_EQ(wnd->m_ctrlSelP.GetValueText(), "");
    EXPECT_TRUE(ButtonChecked(IDC_MS_PK_NOW));
    ASSERT_EQ(sink.Count(MTC_PRODUCT), 1);
    EXPECT_EQ(sink.Last(MTC_PRODUCT)->strProdID, "2330.TW");
    ASSERT_EQ(sink.Count(MTC_SYMBOL_SYNC), 1);
    EXPECT_EQ(sink.Last(MTC_SYMBOL_SYNC)->strProdID, "2330.TW");

    sink.got.clear();
    // One character short of a listed stock, so it resolves to nothing. The key, the name and the
    // grid of the earlier stock must go, and no symbol sync is sent.
    Type("233");
    EXPECT_EQ(wnd->m_pStockKey, nullptr);
    EXPECT_EQ(wnd->m_stcName.GetText(), "");
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(sink.Count(MTC_SYMBOL_SYNC), 0);
    EXPECT_EQ(sink.Count(MTC_PRODUCT), 1);  // the typed text is still a product to follow

    sink.got.clear();
    Type("");
    EXPECT_EQ(sink.Count(MTC_PRODUCT), 0);  // an empty symbol is none
}

TEST_F(StockBoardTest, TheClearTypeDecidesWhatAHandedOnOrderLeaves)
{
    struct ResetCase {
        const char* name;
        int stock, tradeBar;
        bool qtyEmptied, sideKept, symbolEmptied;
    };
    // With 0x800 in the stock mask, the service's own mask decides. Going from 1 to 5 adds the bit
    // 4, and the side is then cleared along with the quantity. The bit 4 means something else in
    // the stock mask: 0x84 contains it, and there it returns the session to board lot.
    const ResetCase cases[] = {
        {"0x800 with the service's 1: the quantity", 0x800, 1, true, true, false},
        {"0x800 with the service's 5: the quantity and the side", 0x800, 5, true, false, false},
        // Emptying the symbol writes the default quantity, none here.
        {"0x84: the session and the symbol", 0x84, 0, true, true, true},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetClearType(c.stock, c.tradeBar);
        deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_STOCK)->SetDefPieces(0);
        Form("2330", 3, "1060", 'S');
        // A session other than board lot is chosen, since a reset to board lot could not be seen
        // if the form were already there.
        Click(IDC_MS_FIXED);
        wnd->m_ctrlSelQ.SetValue(3);
        Click(IDC_MINI_SEND);
        // The sink answers 1 by default, so the order counts as taken and the clearing runs.
        ASSERT_EQ(sink.Count(MTC_ORDER), 1);
        sink.got.clear();
        EXPECT_EQ(wnd->m_ctrlSelQ.GetValueText().IsEmpty(), c.qtyEmptied);
        EXPECT_EQ(wnd->GetBuySell() == NX_BS_SELL, c.sideKept);
        EXPECT_EQ(ItemText(IDC_MINI_SYMBOL).empty(), c.symbolEmptied);
        // 0x84 & 0x4 is 4 and 0x800 & 0x4 is 0, so only the last row expects the session to
        // change.
        if (c.stock & 0x4) {
            EXPECT_EQ(wnd->GetTT(), NX_TT_STOCK);
        }
        EXPECT_EQ(wnd->GetOT(wnd->GetTT()), NX_OT_CASH);
        wnd->ResetInput(1);
    }
    // A host that does not take the order leaves the form as it was.
    SetClearType(0x1, 0);
    Form("2330", 2, "1060", 'B');
    // An answer of 0 means the host declined. The trader must then find the symbol and quantity
    // still there to try again.
    sink.answer = 0;
    Click(IDC_MINI_SEND);
    EXPECT_EQ(ItemText(IDC_MINI_SYMBOL), "2330");
    EXPECT_DOUBLE_EQ(wnd->m_ctrlSelQ.GetValue(), 2);
}

TEST_F(StockBoardTest, CashShowsTheDayTradePermissionWithoutAQuery)
{
    // The field is set before the symbol is typed. With cash chosen the permission text comes from
    // the quote data, so the broker is not asked for a quota.
    vx::qds::SetQuoteField("2330.TW", 452, 2);
    Type("2330");
    EXPECT_EQ(Cell(2, 0), U8(u8"僅可先買後賣沖"));
    EXPECT_EQ(Queries("eQuota2"), 0u);
}

TEST_F(StockBoardTest, TheQuotaReplyFillsTheGridForTheChosenStockAndAccountOnly)
{
    // The answer is registered before the margin click, because that click sends the query.
    AnswerQuery("eQuota2", kQuota);
    Type("2330");
    Click(IDC_MINI_BUY);
    Click(IDC_MS_MARGIN);
    // The reply arrives as a message, so the grid shows it only after the pump has run.
    vx::PumpMessages();
    // Typing the symbol and choosing the side with cash selected ask nothing; the single request
    // is the margin click's.
    ASSERT_EQ(Queries("eQuota2"), 1u);
    EXPECT_EQ(vx::nxsim::Sim().Requests().back().params, std::vector<std::string>{"2330.TW"});
    const std::string margin = Cell(0, 0);
    // A result of 0 from rfind with start 0 means the cell begins with this text.
    EXPECT_EQ(margin.rfind(U8(u8"融資:60%"), 0), 0u) << margin;
    EXPECT_NE(margin.find(U8(u8"資:1,200張")), std::string::npos) << margin;
    EXPECT_EQ(Cell(0, 1).rfind(U8(u8"停券"), 0), 0u) << Cell(0, 1);
    EXPECT_EQ(Cell(1, 0), "X/D");
    EXPECT_EQ(Cell(2, 0), "");

    struct ReplyCase {
        const char* name;
        std::string xml;
        std::string cell00, cell10;
    };
    // Credit="Y" empties the quota cell and puts the no-credit words in cell (1, 0). The second
    // reply names 2317 while the form holds 2330, so its 60% must not appear and the earlier words
    // must go. In the third, "n/a" is shown as it came and not turned into 0.
    const ReplyCase replies[] = {
        {"short sale, no credit", R"(<Info><Data><Row StockID="2330.TW" Qty1="1" Credit="Y"/></Data></Info>)", "",
         U8(u8"無信用交易")},
        {"a reply for another stock clears", R"(<Info><Data><Row StockID="2317.TW" Marge1="60"/></Data></Info>)", "",
         ""},
        {"a quota that is no number", R"(<Info><Data><Row StockID="2330.TW" Qty1="n/a" Stop2="Y"/></Data></Info>)",
         U8(u8"資:n/a"), ""},
    };
    for (const ReplyCase& r : replies) {
        SCOPED_TRACE(r.name);
        AnswerQuery("eQuota2", r.xml);
        // Clicking the button asks again even when short sale is already chosen, which is how each
        // row gets its own reply.
        Click(IDC_MS_SHORT);
        vx::PumpMessages();
        // Leading blanks only pad the cell, so they are dropped before the comparison.
        std::string c00 = Cell(0, 0);
        while (!c00.empty() && c00[0] == ' ') c00.erase(0, 1);
        EXPECT_EQ(c00, r.cell00);
        EXPECT_EQ(Cell(1, 0), r.cell10);
    }

    // A reply to an earlier request is stale: the later one's texts stay.
    AnswerQuery("eQuota2", kQuota);
    Click(IDC_MS_MARGIN);
    vx::PumpMessages();
    const std::string shown = Cell(0, 0);
    auto* stale = new CGenAPIResult;
    stale->nStatus = 0;
    // Any number other than the current one will do: 5 becomes 4, while 0 becomes 1 and does not
    // go below zero. The reply's Credit="Y" would empty the quota cell if it were accepted, so the
    // unchanged text shows it was ignored.
    stale->nSeq = wnd->m_nQuotaSeq == 0 ? 1 : wnd->m_nQuotaSeq - 1;
    stale->strName = "eQuota2";
    stale->strText = R"(<Info><Data><Row StockID="2330.TW" Credit="Y"/></Data></Info>)";
    EXPECT_EQ(wnd->SendMessage(WM_USER + 310, 6, reinterpret_cast<LPARAM>(stale)), 1);
    EXPECT_EQ(Cell(0, 0), shown);

    // Another account (one that trades on credit too): the grid is cleared and asked again.
    svc->AddAccount(1, "A9", "A9-stock").nCreditType = 1;
    // The new account is known to the window only after the deal manager reloads its accounts and
    // EnableDeal fills the list again.
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    wnd->EnableDeal("T1", 1);
    // Earlier clicks have already sent requests under this name, so the new one is counted from
    // here.
    const size_t before = Queries("eQuota2");
    AnswerQuery("eQuota2", R"(<Info><Data><Row StockID="2330.TW" Marge1="40"/></Data></Info>)");
    const int other = wnd->m_cbAccount.GetCurSel() == 0 ? 1 : 0;
    wnd->m_cbAccount.SetCurSel(other);
    // SetCurSel does not raise a selection notice by itself, so the test sends the one a user's
    // choice would cause.
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MINI_ACCOUNT, CBN_SELCHANGE), 0);
    // Checked before the pump: the old text must be gone at once, not merely replaced when the
    // next reply comes.
    EXPECT_EQ(wnd->m_strQuotaText, "");  // the earlier account's reply no longer feeds the estimate
    vx::PumpMessages();
    EXPECT_EQ(Queries("eQuota2"), before + 1);
    EXPECT_EQ(Cell(0, 0).rfind(U8(u8"融資:40%"), 0), 0u) << Cell(0, 0);
}

TEST_F(StockBoardTest, AnAccountWithoutCreditTradingTakesCashOrdersOnly)
{
    svc->AddAccount(1, "A8", "A8-cash");  // no credit mark
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    wnd->EnableDeal("T1", 1);
    vxtest::TypeInto(wnd->m_editSymbol.GetSafeHwnd(), "2330");
    Click(IDC_MINI_BUY);
    Click(IDC_MS_MARGIN);
    vxtest::TypeInto(wnd->m_ctrlSelQ.GetEdit()->GetSafeHwnd(), "1");
    vxtest::TypeInto(wnd->m_ctrlSelP.GetEdit()->GetSafeHwnd(), "1060");
    // The first account, A1, may trade on credit, so margin holds until the account changes.
    ASSERT_EQ(wnd->GetOT(NX_TT_STOCK), NX_OT_MARGIN);
    // Choosing the cash account switches the margin purchase back to cash.
    const int cash = 1;  // the list holds the service's stock accounts in its order: A1, A8
    wnd->m_cbAccount.SetCurSel(cash);
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MINI_ACCOUNT, CBN_SELCHANGE), 0);
    EXPECT_EQ(wnd->GetOT(NX_TT_STOCK), NX_OT_CASH);
    // And a credit type chosen on it afterwards is refused when sent.
    Click(IDC_MS_SHORT);
    Click(IDC_MINI_SEND);
    EXPECT_EQ(sink.Count(MTC_ORDER), 0);
    ASSERT_FALSE(ui->BoxTexts().empty());
    EXPECT_EQ(ui->BoxTexts().back(), U8(u8"委任帳號 A8 非信用帳戶，不能以融資或融券委託"));
    // On the credit account the same order goes.
    wnd->m_cbAccount.SetCurSel(1 - cash);
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MINI_ACCOUNT, CBN_SELCHANGE), 0);
    Click(IDC_MS_SHORT);
    Click(IDC_MINI_SEND);
    ASSERT_EQ(sink.Count(MTC_ORDER), 1);
    EXPECT_EQ(sink.Last(MTC_ORDER)->eOT, NX_OT_SHORT);
    EXPECT_EQ(sink.Last(MTC_ORDER)->strAccDeal, "A1");
}

TEST_F(StockBoardTest, RepliesGoToTheLogCapped)
{
    // The marked row stays well formed around 10,000 characters of filler, so the reply is far
    // longer than a log line may be and can still be parsed.
    std::string big = R"(<Info><Data><Row StockID="2330.TW" Marge1="60" X=")";
    big += std::string(10000, 'x') + R"("/></Data></Info>)";
    AnswerQuery("eQuota2", big);
    Type("2330");
    Click(IDC_MINI_BUY);
    LogMgr()->ClearRecentLines();
    Click(IDC_MS_MARGIN);
    vx::PumpMessages();
    // Without this flag the test would pass when no quota line was logged at all.
    bool found = false;
    for (const std::string& line : LogLines()) {
        if (line.find("ParseResult Quota") == std::string::npos) continue;
        found = true;
        // The 200 characters leave room for what the line says besides the reply.
        EXPECT_LE(line.size(), static_cast<size_t>(markets::kMaxLoggedReply) + 200);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(Cell(0, 0).rfind(U8(u8"融資:60%"), 0), 0u);  // the whole reply is still read
}

TEST_F(StockBoardTest, ACashSaleShowsTheDayTradeShortQuantityOfTheLastRow)
{
    // Two rows tell the possible readings apart: the last gives 9, the first would give 7 and a
    // sum 16.
    AnswerQuery("eDayTrade", R"(<Info><Data><Row Qty="7"/><Row Qty="9"/></Data></Info>)");
    Type("2330");
    Click(IDC_MINI_SELL);
    vx::PumpMessages();
    EXPECT_TRUE(Shown(IDC_MS_DAYTRADE));
    EXPECT_TRUE(Shown(IDC_MS_DAYTRADEQTY));
    EXPECT_EQ(ItemText(IDC_MS_DAYTRADEQTY), "9");
    // This query takes the bare code 2330, unlike the quota query, which takes 2330.TW.
    EXPECT_EQ(vx::nxsim::Sim().Requests().back().params, std::vector<std::string>{"2330"});
    Click(IDC_MINI_BUY);
    EXPECT_FALSE(Shown(IDC_MS_DAYTRADE));
    EXPECT_FALSE(Shown(IDC_MS_DAYTRADEQTY));
}

TEST_F(StockBoardTest, TheEstimateLeavesOutTheSalesTheBrokerDoesNotEstimate)
{
    struct EstimateCase {
        int broker;
        char side;
        bool shown;
    };
    // Broker and side decide together: 13 hides the estimate for a sale but shows it for a
    // purchase, and 7 shows it for a sale where 13 and 5 do not.
    const EstimateCase cases[] = {{13, 'S', false}, {7, 'S', true}, {13, 'B', true}, {5, 'S', false}};
    for (const EstimateCase& c : cases) {
        SCOPED_TRACE(c.broker);
        SetBroker(c.broker);
        Form("2330", 1, "1060", c.side);
        wnd->UpdateEstimate();
        const std::string cell = Cell(2, 1);
        // The inner comparison asks whether the cell begins with the estimate's label; that must
        // agree with the row's shown.
        EXPECT_EQ(cell.rfind(U8(u8"預估成本:"), 0) == 0, c.shown) << cell;
    }
}

// At the size the window opens with, every line of the information grid lies
// inside it, the cost estimate's last one included, in the listed and the
// odd-lot windows alike.
TEST_F(StockBoardTest, TheInformationGridFitsTheWindowAsItOpens)
{
    for (int type : {0, 7}) {
        SCOPED_TRACE(type);
        // The earlier window is destroyed first, so the measurements come from one that has just
        // opened at its initial size.
        wnd.reset();
        ASSERT_NE(Open(type), nullptr);
        Form("2330", 1, "1060", 'B');
        wnd->UpdateEstimate();
        ASSERT_EQ(Cell(2, 1).rfind(U8(u8"預估成本:"), 0), 0u) << Cell(2, 1);
        CRect client, grid;
        wnd->GetClientRect(&client);
        wnd->m_gridInfo.GetWindowRect(&grid);
        // GetWindowRect gives screen coordinates; they are converted so that grid and client can
        // be compared.
        wnd->ScreenToClient(&grid);
        const int rows = wnd->m_gridInfo.GetRowCount();
        ASSERT_GT(rows, 0);
        // Integer division rounds down: a grid 100 high with 3 rows gives 33, and the last row is
        // then taken to end at 99 below the grid's top.
        const int rowHeight = grid.Height() / rows;
        EXPECT_GE(rowHeight, wnd->m_gridInfo.GetFontHeight());  // a line of text fits a row
        for (int r = 0; r < rows; ++r) {
            EXPECT_GE(grid.top + r * rowHeight, client.top) << "row " << r;
            EXPECT_LE(grid.top + (r + 1) * rowHeight, client.bottom) << "row " << r;
        }
        EXPECT_LE(grid.right, client.right);
    }
}

TEST_F(StockBoardTest, TheSellFirstBoxFollowsSessionCreditAndSide)
{
    Type("2330");
    Click(IDC_MINI_SELL);
    EXPECT_TRUE(Enabled(IDC_MS_SELLFIRST));
    wnd->m_chkSellFirst.SetCheck(BST_CHECKED);
    COrder o;
    wnd->m_ctrlSelQ.SetValue(1);
    wnd->m_ctrlSelP.SetValue(1060);
    ASSERT_TRUE(Build(o));
    // The session and the cash button are unchanged; the checked box alone turns the cash sale
    // into a sell-first order.
    EXPECT_EQ(o.eOT, NX_OT_SELLFIRST);
    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_STOCK)->SetSaveOT16(0);
    // Margin disables the box and must uncheck it too, or a mark the trader can no longer remove
    // would stay behind.
    Click(IDC_MS_MARGIN);
    EXPECT_FALSE(Enabled(IDC_MS_SELLFIRST));
    EXPECT_EQ(wnd->m_chkSellFirst.GetCheck(), BST_UNCHECKED);
}

TEST_F(StockBoardTest, AnOrderFillsTheFormByItsFillMode)
{
    // The order deliberately pairs odd lot with margin, which the window does not allow, to show
    // that the session wins and the credit type falls back to cash.
    COrder o = COrder();
    o.eType = NX_DEAL_STOCK;
    o.strProdID = "2317.TW";
    o.strProdName = "2317";
    o.strAccDeal = "A1";
    o.eBS = NX_BS_SELL;
    o.eTT = NX_TT_ODD;
    o.eOT = NX_OT_MARGIN;
    o.ePT = NX_PT_LIMIT;
    o.nVol = 300;
    o.fPrice = 150;
    ASSERT_EQ(wnd->Order2UI(&o, 0), 1);
    EXPECT_EQ(ItemText(IDC_MINI_SYMBOL), "2317");
    EXPECT_TRUE(ButtonChecked(IDC_MS_ODDLOT));
    EXPECT_TRUE(ButtonChecked(IDC_MS_CASH));  // odd lots are cash orders
    for (UINT id : {IDC_MS_CASH, IDC_MS_MARGIN, IDC_MS_SHORT, IDC_MS_PK_MARKET}) EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(ItemText(IDC_MS_UNIT), U8(u8"股數"));
    // Odd lots are counted in shares, so 300 goes in as it is, with no division by the 1000 of a
    // lot.
    EXPECT_DOUBLE_EQ(wnd->m_ctrlSelQ.GetValue(), 300);
    EXPECT_DOUBLE_EQ(wnd->m_ctrlSelP.GetValue(), 150);
    EXPECT_EQ(wnd->GetBuySell(), NX_BS_SELL);
    EXPECT_EQ(sink.Count(MTC_SYMBOL_SYNC), 0);  // a symbol the host gave is not sent back

    // The symbol alone; a symbol typed afterwards goes to the quote windows again.
    COrder id;
    // With this mode the order brings its symbol. The name it carries, "TSMC", is not shown,
    // because the window looks the name up itself.
    id.FillMode = 1;
    id.strProdID = "2330.TW";
    id.strProdName = "TSMC";
    id.eBS = NX_BS_BUY;
    ASSERT_EQ(wnd->Order2UI(&id, 0), 1);
    EXPECT_EQ(ItemText(IDC_MINI_SYMBOL), "2330");
    EXPECT_EQ(Utf8(wnd->m_stcName.GetText()), U8(u8"台積電"));  // the symbol change names it
    EXPECT_EQ(sink.Count(MTC_SYMBOL_SYNC), 0);
    Type("2317");
    EXPECT_EQ(sink.Count(MTC_SYMBOL_SYNC), 1);

    // A quote click for the stock and side in the form keeps the typed quantity.
    Type("2330");
    // The first order left the form in the odd-lot session. The click below carries the board-lot
    // session, so the form is brought back to match it.
    Click(IDC_MS_BOARDLOT);
    Click(IDC_MINI_BUY);
    wnd->m_ctrlSelQ.SetValue(4);
    COrder click;
    click.eType = NX_DEAL_STOCK;
    click.strProdID = "2330.TW";
    click.eBS = NX_BS_BUY;
    click.eTT = NX_TT_STOCK;
    // As a fill, 1000 shares would make the quantity 1 lot. The mark in varValue[3] makes it a
    // quote click, so the typed 4 stays and only the price moves, to 1065.
    click.nVol = 1000;
    click.fPrice = 1065;
    const COrderValue quoteMark(1);
    click.varValue[3] = quoteMark;
    ASSERT_EQ(wnd->Order2UI(&click, 0), 1);
    EXPECT_DOUBLE_EQ(wnd->m_ctrlSelQ.GetValue(), 4);
    EXPECT_DOUBLE_EQ(wnd->m_ctrlSelP.GetValue(), 1065);
}

TEST_F(StockBoardTest, TheStockWarningsResetLeavesNoFreedKeyBehind)
{
    // This setting together with the markt="1" reply makes typing the symbol raise one warning
    // box.
    deal->GetTradeSetting()->GetSafeSetting()->SetSTOCKOrder(0x10);
    svc->mark["2330.TW"] =
        R"(<Result Code="0"><Data><Row StockID="2330.TW" markt="1" markt_msg="A" marku="0" marku_msg="" )"
        R"(markw="0" markw_msg="" marks="0" marks_msg=""/></Data></Result>)";
    // The answer is prepared beforehand because the box opens inside Type. Cancelling empties the
    // symbol while the change that raised the box is still being handled, so the outer handler
    // must not go on with the key it had looked up.
    ui->Answer(IDCANCEL);
    Type("2330");
    EXPECT_EQ(ui->Boxes().size(), 1u);
    EXPECT_EQ(wnd->m_pStockKey, nullptr);
    EXPECT_EQ(ItemText(IDC_MINI_SYMBOL), "");
    EXPECT_EQ(sink.Count(MTC_SYMBOL_SYNC), 0);
}

// With the user's ShowBarRTPrice on, the stock's own quotes move the price;
// a price the trader types stays whatever quote comes next, in the board-lot
// and the odd-lot window, and is the price of the order handed on.
TEST_F(StockBoardTest, ATypedPriceStaysWhenTheStocksQuotesMove)
{
    // Switched on before the windows of this test are opened; the one from the set-up is replaced
    // in the loop.
    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_STOCK)->SetShowBarRTPrice(1);
    // A failed ASSERT inside the lambda leaves only the lambda, so the test itself goes on and
    // reports its later checks too.
    auto move = [](const char* id, double last) {
        const vx::qds::Instrument* in = vx::qds::Find(id);
        ASSERT_NE(in, nullptr);
        // The quote takes a whole number scaled by the stock's decimals: with two decimals, 1075
        // becomes 107500. llround keeps a product just under a whole number from losing one tick.
        ASSERT_TRUE(vx::qds::MoveQuote(id, static_cast<int32_t>(std::llround(last * vx::qds::Scale(in->decimals)))));
        vx::PumpMessages();
    };
    for (int type : {0, 7}) {
        SCOPED_TRACE(type);
        ASSERT_NE(Open(type), nullptr);
        Click(IDC_MINI_BUY);
        Type("2330");
        vxtest::TypeInto(wnd->m_ctrlSelQ.GetSafeHwnd(), "1");
        if (type == 0) {  // the board lot's price follows the last price the notice moves
            const CString before = wnd->m_ctrlSelP.GetValueText();
            move("2330.TW", 1075);
            EXPECT_NE(wnd->m_ctrlSelP.GetValueText(), before);
        }

        vxtest::TypeInto(wnd->m_ctrlSelP.GetSafeHwnd(), "1055");
        // First the form's own stock moves, then another one; neither notice may replace the typed
        // 1055.
        move("2330.TW", 1085);
        move("2317.TW", 216);
        EXPECT_EQ(wnd->m_ctrlSelP.GetValueText(), "1055");
        // Cleared so that the order read below is the one from this send and not from the window
        // before.
        sink.got.clear();
        Click(IDC_MINI_SEND);
        ASSERT_NE(sink.Last(MTC_ORDER), nullptr) << (ui->Boxes().empty() ? "" : ui->Boxes()[0].utf8);
        EXPECT_DOUBLE_EQ(sink.Last(MTC_ORDER)->fPrice, 1055);
    }
}

}  // namespace
}  // namespace ministock
