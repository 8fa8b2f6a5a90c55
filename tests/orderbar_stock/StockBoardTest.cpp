// The board-lot stock context: the checks of the order build in their order,
// the order-type, price-type and trade-type rules, the two hand-on codes, the
// sell-first reminder, the after-send modes, the lists, the symbol look-up,
// the information grid from the broker's answers and the price kinds.
#include "StockTestEnv.h"

#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "ridavuv/StockKey.h"
#include "tests/support/Refusal.h"
#include "vxutil/VxLogMgr.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "qdproxy/QDSim.h"

#include "support/Keys.h"

#include <cmath>
#include <functional>

namespace stocktest {
namespace {

class BoardTest : public StockCtxTest {
public:
    using StockCtxTest::Type;

protected:
    void SetUp() override
    {
        StockCtxTest::SetUp();
        ASSERT_NE(Show(520), nullptr);
    }
    void SetBroker(int type)
    {
        DealMgrParam p;
        p.nBrokerType = type;
        deal->SetParam(&p);
    }
    int Build(COrder& o, int check = 1) { return ctx->MakeOrder(&o, check); }
    std::string Combo(CComboBox& cb)
    {
        std::string out;
        for (int i = 0; i < cb.GetCount(); ++i) {
            CString t;
            cb.GetLBText(i, t);
            out += (i ? "," : "") + Utf8(t);
        }
        return out;
    }
    std::string Cell(int r, int c) { return Utf8(ctx->m_gridInfo.GetGridString(r, c)); }
};

struct CheckCase {
    const char* name;
    std::function<void(BoardTest&, CTradeBarStockBoard*)> spoil;
    const char* tag;  // "" no log line
    std::string message;
    int focus;  // control id, 0 unchanged
};

TEST_F(BoardTest, EachCheckStopsTheBuildWithItsTagMessageAndFocusAndLeavesTheForm)
{
    const CheckCase cases[] = {
        {"no accounts", [](BoardTest&, CTradeBarStockBoard* c) { c->AccClear(); }, "CHECK_ACC",
         U8(u8"請至控制台帳號登入"), 0},
        {"no account chosen", [](BoardTest&, CTradeBarStockBoard* c) { c->m_cbAccount.SetCurSel(-1); },
         "CHECK_ACCSEL", U8(u8"交易帳號錯誤"), IDC_TB_ACCOUNT},
        {"an entry without a record",
         [](BoardTest&, CTradeBarStockBoard* c) { c->m_cbAccount.SetCurSel(c->m_cbAccount.AddString("x")); },
         "CHECK_ACCINFO", U8(u8"交易帳號組態錯誤"), IDC_TB_ACCOUNT},
        {"no symbol", [](BoardTest& t, CTradeBarStockBoard*) { t.Type("  "); }, "CHECK_NAME",
         U8(u8"請選擇交易商品"), IDC_TB_SYMBOL},
        {"no side", [](BoardTest&, CTradeBarStockBoard* c) { c->SetBS(NX_BS('N')); }, "CHECK_BS",
         U8(u8"請選擇買賣類別"), 0},
        {"a fractional lot", [](BoardTest&, CTradeBarStockBoard* c) { c->m_ctrlVol.SetValue(1.5); }, "CHECK_VOL",
         U8(u8"數量輸入錯誤"), IDC_TB_VOLUME},
        {"no quantity", [](BoardTest&, CTradeBarStockBoard* c) { c->m_ctrlVol.SetValue(0); }, "CHECK_VOL",
         U8(u8"請輸入商品數量"), IDC_TB_VOLUME},
        {"beyond the limit", [](BoardTest&, CTradeBarStockBoard* c) { c->m_ctrlVol.SetValue(500); }, "CHECK_VOL",
         U8(u8"委託數量超過上限 499 張"), IDC_TB_VOLUME},
        {"a quantity no int holds", [](BoardTest&, CTradeBarStockBoard* c) { c->m_ctrlVol.SetValue(5e9); },
         "CHECK_VOL", U8(u8"數量輸入錯誤"), IDC_TB_VOLUME},
        // A typed quantity is a plain whole number: nothing a C library would
        // make some other number of.
        {"an exponent", [](BoardTest&, CTradeBarStockBoard* c) { c->m_ctrlVol.SetValueText("1e2"); }, "CHECK_VOL",
         U8(u8"數量輸入錯誤"), IDC_TB_VOLUME},
        {"a hexadecimal quantity", [](BoardTest&, CTradeBarStockBoard* c) { c->m_ctrlVol.SetValueText("0x10"); },
         "CHECK_VOL", U8(u8"數量輸入錯誤"), IDC_TB_VOLUME},
        {"letters after the quantity", [](BoardTest&, CTradeBarStockBoard* c) { c->m_ctrlVol.SetValueText("12abc"); },
         "CHECK_VOL", U8(u8"數量輸入錯誤"), IDC_TB_VOLUME},
        {"a thousands separator", [](BoardTest&, CTradeBarStockBoard* c) { c->m_ctrlVol.SetValueText("1,000"); },
         "CHECK_VOL", U8(u8"數量輸入錯誤"), IDC_TB_VOLUME},
        {"a negative quantity", [](BoardTest&, CTradeBarStockBoard* c) { c->m_ctrlVol.SetValueText("-5"); },
         "CHECK_VOL", U8(u8"委託數量不可為負數"), IDC_TB_VOLUME},
        {"no price", [](BoardTest&, CTradeBarStockBoard* c) { c->m_ctrlPrice.SetValueText(""); }, "",
         U8(u8"請輸入商品價格"), IDC_TB_PRICE},
        // Prices that are no finite number, or below zero, are refused, never asked about.
        {"a negative price", [](BoardTest&, CTradeBarStockBoard* c) { c->m_ctrlPrice.SetValueText("-5"); },
         "CHECK_PRICE", U8(u8"委託價格不可為負數"), IDC_TB_PRICE},
        {"a price that is no number", [](BoardTest&, CTradeBarStockBoard* c) { c->m_ctrlPrice.SetValueText("nan"); },
         "CHECK_PRICE", U8(u8"委託價格有誤"), IDC_TB_PRICE},
        {"an infinite price", [](BoardTest&, CTradeBarStockBoard* c) { c->m_ctrlPrice.SetValueText("inf"); },
         "CHECK_PRICE", U8(u8"委託價格有誤"), IDC_TB_PRICE},
        {"price 0",
         [](BoardTest&, CTradeBarStockBoard* c) {
             c->m_ctrlPrice.SetValue(0);
             c->m_ctrlPrice.SetValueText("0");
         },
         "CHECK_PRICE", U8(u8"請輸入商品價格"), IDC_TB_PRICE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctx->HandleAccount("T1", 1, 1);
        Form("2330", 2, "1060", 'B');
        c.spoil(*this, ctx);
        CString symbol, vol, price;
        ctx->GetDlgItemText(IDC_TB_SYMBOL, symbol);
        vol = ctx->m_ctrlVol.GetValueText();
        price = ctx->m_ctrlPrice.GetValueText();
        ctx->m_btnOrder.SetFocus();
        const HWND before = GetFocus();
        LogMgr()->ClearRecentLines();
        vx::UiScript ui;
        COrder o;
        EXPECT_EQ(Build(o), 0);
        ASSERT_NO_FATAL_FAILURE(vxtest::ExpectRefusal(ui, LogLines(), "CTradeBarStockBoard", c.tag, c.message));
        const HWND focus = GetFocus();
        if (c.focus == 0) {
            EXPECT_EQ(focus, before);
        } else if (c.focus == IDC_TB_VOLUME || c.focus == IDC_TB_PRICE) {
            CVxtSelectCtrl& ctrl = c.focus == IDC_TB_VOLUME ? ctx->m_ctrlVol : ctx->m_ctrlPrice;
            EXPECT_TRUE(ctrl.IsFocuseOnEdit(focus) || focus == ctrl.GetSafeHwnd());
        } else {
            EXPECT_EQ(focus, ctx->GetDlgItem(c.focus)->GetSafeHwnd());
        }
        CString symbolAfter;
        ctx->GetDlgItemText(IDC_TB_SYMBOL, symbolAfter);
        EXPECT_EQ(symbolAfter, symbol);
        EXPECT_EQ(ctx->m_ctrlVol.GetValueText(), vol);
        EXPECT_EQ(ctx->m_ctrlPrice.GetValueText(), price);
    }
}

TEST_F(BoardTest, TheLimitRefusalLogsTheProductTradeTypeQuantityAndLot)
{
    Form("2330", 500, "1060", 'B');
    LogMgr()->ClearRecentLines();
    vx::UiScript ui;
    COrder o;
    EXPECT_EQ(Build(o), 0);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(U8(u8"委託數量超過上限 499 張 ProdID:2330.TW, TT:0, Vol:500000, LotSize:1000")),
              std::string::npos)
        << lines[0];
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].utf8, U8(u8"委託數量超過上限 499 張"));
}

TEST_F(BoardTest, AValidFormFillsTheStockOrder)
{
    Form("2330", 2, "1060", 'B');
    COrder o;
    ASSERT_EQ(Build(o), 1);
    EXPECT_EQ(o.eType, NX_DEAL_STOCK);
    EXPECT_EQ(o.strTSID, "T1");
    EXPECT_EQ(o.strAccDeal, "A1");
    EXPECT_EQ(o.strProdID, "2330.TW");
    EXPECT_EQ(Utf8(o.strProdName), U8(u8"台積電"));
    EXPECT_EQ(o.eBS, NX_BS('B'));
    EXPECT_EQ(o.eTT, NX_TT_STOCK);
    EXPECT_EQ(o.eOT, NX_OT_CASH);
    EXPECT_EQ(o.ePT, NX_PT_LIMIT);
    EXPECT_EQ(o.eCond, NX_COND_ROD);
    EXPECT_EQ(o.nVol, 2000);
    EXPECT_DOUBLE_EQ(o.fPrice, 1060);

    // "50" is looked up as "0050"; an unknown text goes out as typed.
    Type("50");
    ASSERT_EQ(Build(o, 0), 1);
    EXPECT_EQ(o.strProdID, "0050.TW");
    Type("9999x");
    COrder u;
    ASSERT_EQ(Build(u, 0), 1);
    EXPECT_EQ(u.strProdID, "9999x");
    EXPECT_EQ(u.strProdName, "9999x");

    // Without checks an empty form still fills: the side 'N', no price.
    ctx->OnOrderSent(3);
    COrder e;
    EXPECT_EQ(Build(e, 0), 1);
    EXPECT_EQ(e.eBS, NX_BS('N'));
    EXPECT_EQ(e.eTT, NX_TT_STOCK);
    EXPECT_DOUBLE_EQ(e.fPrice, COrder().fPrice);
}

TEST_F(BoardTest, OrderTypeAndPriceTypeFollowTheButtonsSellFirstAndTradeType)
{
    struct Case {
        int tt;
        int otButton;
        char side;
        bool sellFirst;
        NX_OT ot;
    } cases[] = {
        {0, 0, 'S', true, NX_OT_SELLFIRST}, {0, 0, 'S', false, NX_OT_CASH}, {0, 0, 'B', true, NX_OT_CASH},
        {2, 0, 'S', true, NX_OT_CASH},      {0, 1, 'S', true, NX_OT_MARGIN}, {0, 2, 'S', true, NX_OT_SHORT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tt " << c.tt << " button " << c.otButton << " side " << c.side);
        ctx->RestoreSwitchState(c.tt);
        Form("2330", 1, "1060", c.side);
        Click(IDC_TBS_OT_CASH + static_cast<UINT>(c.otButton));
        ctx->m_btnSellFirst.SetCheck(c.sellFirst ? BST_CHECKED : BST_UNCHECKED);
        COrder o;
        ASSERT_EQ(Build(o), 1);
        EXPECT_EQ(o.eTT, c.tt);
        EXPECT_EQ(o.eOT, c.ot);
    }
    ctx->RestoreSwitchState(0);
    // Price kinds: 現 and 平 send the price as a limit; 漲, 跌 and 市 send none.
    struct Kind {
        UINT id;
        NX_PT pt;
        bool price;
    } kinds[] = {{720, NX_PT_LIMIT, true}, {721, NX_PT_UP, false}, {722, NX_PT_DOWN, false}, {724, NX_PT_MARKET, false}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.id);
        Form("2330", 1, nullptr, 'B');
        Click(k.id);
        if (k.price) {
            ctx->m_ctrlPrice.SetValue(1055);
        }
        COrder o;
        ASSERT_EQ(Build(o), 1);
        EXPECT_EQ(o.ePT, k.pt);
        EXPECT_EQ(o.fPrice == 1055, k.price);
    }
}

TEST_F(BoardTest, TheOrderButtonHandsOnWithMinusThirteenOrMinusFourteenForTheOrderBox)
{
    Form("2330", 1, "1060", 'B');
    Click(IDC_TB_ORDER);
    ASSERT_EQ(Codes(), (std::vector<int>{TBC_ORDERS}));
    EXPECT_EQ(Handed(0).orders.size(), 1u);
    // The check-box form of 735 only records the flag; the order button then
    // hands on to the order box.
    ctx->m_btnOrderBox.SendMessage(BM_SETCHECK, BST_CHECKED);
    Click(IDC_TB_ORDERBOX);
    EXPECT_EQ(Codes().size(), 1u);
    EXPECT_EQ(ctx->m_bOrderBox, 1);
    Click(IDC_TB_ORDER);
    ASSERT_EQ(Codes(), (std::vector<int>{TBC_ORDERS, TBC_ORDER_BOX}));
    EXPECT_EQ(boost::get<bool>(Handed(1).orders[0].varValue[1]), true);
    // After a -13 the form keeps its contents (brokers other than 13).
    CString symbol;
    ctx->GetDlgItemText(IDC_TB_SYMBOL, symbol);
    EXPECT_EQ(symbol, "2330");
    EXPECT_EQ(ctx->m_ctrlVol.GetValueText(), "1");
}

TEST_F(BoardTest, ThePushButtonFormOfTheBucketHandsOnAtOnceAndTheSellFirstReminderComesFirst)
{
    ctx->m_btnOrderBox.SetPlain(0);
    Form("2330", 1, "1060", 'B');
    Click(IDC_TB_ORDERBOX);
    ASSERT_EQ(Codes(), (std::vector<int>{TBC_ORDER_BOX}));

    // A cash sell of an account that may day-trade, sell-first unchecked:
    // the reminder shows, nothing is handed on.
    s_received.clear();
    Form("2330", 1, "1060", 'S');
    ASSERT_TRUE(ctx->m_btnSellFirst.IsWindowEnabled());
    ctx->m_btnSellFirst.SetCheck(BST_UNCHECKED);
    vx::UiScript ui;
    ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDCANCEL); });
    Click(IDC_TB_ORDERBOX);
    EXPECT_EQ(ui.Dialogs().size(), 1u);
    EXPECT_TRUE(Codes().empty());
    // A form that fails a check shows its refusal and no reminder.
    Type("");
    Click(IDC_TB_ORDERBOX);
    EXPECT_EQ(ui.Dialogs().size(), 1u);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].utf8, U8(u8"請選擇交易商品"));
}

TEST_F(BoardTest, AfterSendModesClearOnlyWhatTheyOwn)
{
    // Broker 13 resets by the STOCK clear mask: 0x80 empties the symbol only.
    SetBroker(13);
    deal->GetTradeSetting()->SetSTOCKClearType(0x80);
    Form("2330", 2, "1060", 'B');
    Click(IDC_TB_ORDER);
    CString symbol;
    ctx->GetDlgItemText(IDC_TB_SYMBOL, symbol);
    EXPECT_EQ(symbol, "");
    EXPECT_EQ(ctx->m_eBS, NX_BS('B'));

    // The clear button (mode 1) resets cash, price kind, condition and price.
    Form("2330", 2, "1060", 'S');
    Click(IDC_TBS_OT_MARGIN);
    Click(IDC_TBS_PK_UP);
    Click(IDC_TB_CLEAR);
    EXPECT_EQ(ctx->GetOrderType(NX_TT_NONE), NX_OT_CASH);
    EXPECT_EQ(ctx->GetPriceKind(), 0);
    EXPECT_EQ(ctx->m_cbCond.GetCurSel(), 0);
    ctx->GetDlgItemText(IDC_TB_SYMBOL, symbol);
    EXPECT_EQ(symbol, "");
    // Mode 3 releases the side.
    Click(IDC_TB_BUY);
    ctx->OnOrderSent(3);
    EXPECT_EQ(ctx->m_eBS, NX_BS('N'));
}

TEST_F(BoardTest, TradeTypesConditionsAndStatusFollowTheBarModeAndTheKeptValue)
{
    EXPECT_EQ(Combo(ctx->m_cbTradeType), U8(u8"整股,定盤"));
    EXPECT_EQ(Combo(ctx->m_cbCond), "ROD,IOC,FOK");
    EXPECT_EQ(Utf8(ctx->m_strStatus), U8(u8"證券整股交易 - 快捷下單"));
    // The fixed-price trade type disables the price and its kinds; the
    // condition is ROD and fixed.
    EXPECT_EQ(ctx->RestoreSwitchState(2), 1);
    EXPECT_EQ(ctx->GetTradeType(), 2);
    EXPECT_FALSE(ctx->m_btnPriceKind[1].IsWindowEnabled());
    EXPECT_EQ(ctx->SaveSwitchState(), 2);
    // An account change refills the list: the kept trade type stays selected.
    ctx->GetAccountItemData(0);
    EXPECT_EQ(ctx->GetTradeType(), 2);
    EXPECT_EQ(ctx->m_cbTradeType.GetCurSel(), 1);
    EXPECT_EQ(ctx->RestoreSwitchState(11), 0);  // not offered

    ctx->RestoreSwitchState(4);
    ctx->m_nBarMode = 4;
    ctx->FillTradeTypeCombo();
    EXPECT_EQ(Combo(ctx->m_cbTradeType), U8(u8"整股"));
    ctx->m_nBarMode = 1;
    bar->TRADEBAR_MODE = 1;
    ctx->ApplyTradeType(0);
    EXPECT_EQ(Utf8(ctx->m_strStatus), U8(u8"證券整股交易 - 多筆委託"));
    bar->TRADEBAR_MODE = 0;

    // An account without credit trading falls back to cash.
    Click(IDC_TBS_OT_MARGIN);
    svc->accounts[0].nCreditType = 0;
    deal->UpdateAccount("T1", 0);
    ctx->HandleAccount("T1", 1, 1);
    EXPECT_EQ(ctx->GetOrderType(NX_TT_NONE), NX_OT_CASH);
}

TEST_F(BoardTest, TheSymbolIsLookedUpFromFourCharactersAndTheBarHearsOfEachKeyChange)
{
    SpyOnBar();
    Type("233");
    EXPECT_EQ(ctx->m_pStockKey[0], nullptr);
    EXPECT_EQ(s_quoteRefresh, 0);
    Type("2330");
    ASSERT_NE(ctx->m_pStockKey[0], nullptr);
    CString name;
    ctx->m_lblName.GetWindowText(name);
    EXPECT_EQ(Utf8(name), U8(u8"台積電"));
    EXPECT_EQ(s_quoteRefresh, 1);
    Type("233");
    EXPECT_EQ(ctx->m_pStockKey[0], nullptr);
    EXPECT_EQ(s_quoteRefresh, 2);
    ctx->m_lblName.GetWindowText(name);
    EXPECT_EQ(name, "");
    // A symbol change from outside keeps the part before the exchange.
    ctx->SymbolChange("2317.TW");
    CString typed;
    ctx->GetDlgItemText(IDC_TB_SYMBOL, typed);
    EXPECT_EQ(typed, "2317");
    ASSERT_NE(ctx->m_pStockKey[0], nullptr);
}

TEST_F(BoardTest, TheInformationGridShowsTheQuotaReplyForTheChosenStock)
{
    vx::nxsim::Answer quota;
    quota.hasText = true;
    quota.text = "<Info><Data><Row StockID=\"2330.tw\" Qty1=\"1234\" Qty2=\"50\" Marge1=\"60\" Marge2=\"90\" "
                 "Stop1=\"N\" Stop2=\"Y\" MarkShortSell=\"X\" DayTrade=\"D\" Credit=\"N\"/></Data></Info>";
    vx::nxsim::Sim().SetAnswer("eQuota2", quota);
    Type("2330");
    Click(IDC_TB_BUY);
    // Cash: only the day-trade permission, no query.
    EXPECT_TRUE(std::none_of(vx::nxsim::Sim().Requests().begin(), vx::nxsim::Sim().Requests().end(),
                             [](const auto& r) { return r.name == "eQuota2"; }));
    Click(IDC_TBS_OT_MARGIN);
    vx::PumpMessages();
    const auto& reqs = vx::nxsim::Sim().Requests();
    auto it = std::find_if(reqs.begin(), reqs.end(), [](const auto& r) { return r.name == "eQuota2"; });
    ASSERT_NE(it, reqs.end());
    ASSERT_EQ(it->params.size(), 1u);
    EXPECT_EQ(it->params[0], "2330.TW");
    const std::string margin = Cell(0, 0);
    EXPECT_EQ(margin.rfind(U8(u8"融資:60%"), 0), 0u) << margin;
    EXPECT_NE(margin.find(U8(u8"資:1,234張")), std::string::npos) << margin;
    EXPECT_EQ(Cell(1, 0), "");  // one row outside broker 13
    // Credit "Y": no quotas, "無信用交易".
    SetBroker(13);
    ctx->InitInfoGrid();
    quota.text = "<Info><Data><Row StockID=\"2330.TW\" Qty1=\"1\" Stop1=\"Y\" Credit=\"Y\"/></Data></Info>";
    vx::nxsim::Sim().SetAnswer("eQuota2", quota);
    Click(IDC_TBS_OT_SHORT);
    vx::PumpMessages();
    EXPECT_EQ(Cell(0, 0), "");
    EXPECT_EQ(Cell(1, 1), U8(u8"無信用交易"));
    // A reply for another stock clears the grid; one that does not parse leaves it.
    ctx->ParseQuotaRows("not xml");
    EXPECT_EQ(Cell(1, 1), U8(u8"無信用交易"));
    ctx->ParseQuotaRows("<Info><Data><Row StockID=\"2317.TW\"/></Data></Info>");
    EXPECT_EQ(Cell(1, 1), "");

    // Marks: abnormal and re-disposal joined by "/".
    CStringArray marks;
    for (const char* m : {"2330", "1", "", "0", "", "2", "", "0"}) marks.Add(m);
    ctx->ShowStockMarks(marks);
    EXPECT_EQ(Cell(0, 2), U8(u8"異常推介/再處置"));
}

TEST_F(BoardTest, ACashSellShowsTheDayTradeShortQuantity)
{
    vx::nxsim::Answer qty;
    qty.hasText = true;
    qty.text = "<Info><Data><Row Qty=\"7\"/></Data></Info>";
    vx::nxsim::Sim().SetAnswer("eDayTrade", qty);
    Type("2330");
    Click(IDC_TB_SELL);
    vx::PumpMessages();
    CWnd* edit = ctx->GetDlgItem(IDC_TBS_DAYTRADEQTY);
    EXPECT_TRUE(edit->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(ctx->m_btnDayTrade.GetStyle() & WS_VISIBLE);
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "7");
    Click(IDC_TB_BUY);
    EXPECT_FALSE(edit->GetStyle() & WS_VISIBLE);
}

TEST_F(BoardTest, EachPriceKindShowsItsPrice)
{
    Type("2330");
    Click(IDC_TB_BUY);
    Click(IDC_TBS_PK_UP);
    EXPECT_EQ(Utf8(ctx->m_ctrlPrice.GetValueText()), U8(u8"漲停"));
    EXPECT_DOUBLE_EQ(ctx->m_ctrlPrice.GetValue(), 0);
    Click(IDC_TBS_PK_DOWN);
    EXPECT_EQ(Utf8(ctx->m_ctrlPrice.GetValueText()), U8(u8"跌停"));
    Click(IDC_TBS_PK_MARKET);
    EXPECT_EQ(Utf8(ctx->m_ctrlPrice.GetValueText()), U8(u8"市價"));
    Click(IDC_TBS_PK_NOW);
    EXPECT_GT(ctx->m_ctrlPrice.GetValue(), 0);
    // "平" is only for brokers 10 and 13; it shows the reference price.
    EXPECT_FALSE(ctx->m_btnPriceKind[3].GetStyle() & WS_VISIBLE);
    ctx->ShowPriceForKind(IDC_TBS_PK_REF);
    EXPECT_DOUBLE_EQ(ctx->m_ctrlPrice.GetValue(), 1060);
    // Broker 7 names the limits "漲停價" and "跌停價".
    SetBroker(7);
    Click(IDC_TBS_PK_UP);
    EXPECT_EQ(Utf8(ctx->m_ctrlPrice.GetValueText()), U8(u8"漲停價"));
    // Typing into the price field goes back to "現".
    ctx->SendMessage(WM_USER + 308, 1, 0);
    EXPECT_EQ(ctx->GetPriceKind(), 0);
    // Spin steps: the price moves by ticks, the quantity by lots.
    const double up = ctx->GetTableValue(1, 1, reinterpret_cast<uintptr_t>(&ctx->m_ctrlPrice), 1060);
    EXPECT_DOUBLE_EQ(up, 1065);
    const double vol = ctx->GetTableValue(1, 1, reinterpret_cast<uintptr_t>(&ctx->m_ctrlVol), 2);
    EXPECT_DOUBLE_EQ(vol, 3);
}

TEST_F(BoardTest, APickedOrderFillsTheForm)
{
    COrder o;
    o.eType = NX_DEAL_STOCK;
    o.strProdID = "2330.TW";
    o.eBS = NX_BS('S');
    o.eTT = NX_TT_STOCK;
    o.eOT = NX_OT_MARGIN;
    o.ePT = NX_PT_FLAT;
    o.nVol = 3000;
    EXPECT_EQ(ctx->OnQuotePickSymbol(&o, 0, 0), 1);
    CString typed;
    ctx->GetDlgItemText(IDC_TB_SYMBOL, typed);
    EXPECT_EQ(typed, "2330");
    EXPECT_EQ(ctx->m_eBS, NX_BS('S'));
    EXPECT_EQ(ctx->GetOrderType(NX_TT_NONE), NX_OT_MARGIN);
    EXPECT_EQ(ctx->GetPriceKind(), 3);
    EXPECT_DOUBLE_EQ(ctx->m_ctrlPrice.GetValue(), 1060);
    EXPECT_DOUBLE_EQ(ctx->m_ctrlVol.GetValue(), 3);
    // A saved form without a symbol loads silently.
    vx::UiScript ui;
    COrder empty;
    EXPECT_EQ(ctx->OnQuotePickSymbol(&empty, 1, 0), 1);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(ctx->OnQuotePickSymbol(nullptr, 0, 0), 0);
}

// "資券配額" opens the quota dialog for the stock in the form, and only with a key.
TEST_F(BoardTest, TheQuotaButtonOpensTheQuotaDialogForTheStockInTheForm)
{
    vx::UiScript ui;
    ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDCANCEL); });
    Click(IDC_TBS_CREDITQUOTA);
    EXPECT_TRUE(ui.Dialogs().empty());  // no stock yet
    Type("2330");
    ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDCANCEL); });
    Click(IDC_TBS_CREDITQUOTA);
    ASSERT_EQ(ui.Dialogs().size(), 1u);
    EXPECT_NE(ui.Dialogs()[0].titleUtf8.find(U8(u8"資券配額查詢")), std::string::npos) << ui.Dialogs()[0].titleUtf8;
}

// With the user's ShowBarRTPrice on, the stock's own quotes move the price in
// the board-lot and the odd-lot form; a price the trader types stays whatever
// quote comes next, and is the price of the order the bar hands on.
TEST_F(BoardTest, ATypedPriceStaysWhenTheStocksQuotesMove)
{
    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_STOCK)->SetShowBarRTPrice(1);
    auto move = [](const char* id, double last) {
        const vx::qds::Instrument* in = vx::qds::Find(id);
        ASSERT_NE(in, nullptr);
        ASSERT_TRUE(vx::qds::MoveQuote(id, static_cast<int32_t>(std::llround(last * vx::qds::Scale(in->decimals)))));
        vx::PumpMessages();
    };
    for (UINT market : {520u, 527u}) {
        SCOPED_TRACE(market);
        ASSERT_NE(Show(market), nullptr);
        Click(IDC_TB_BUY);
        Type("2330");
        vxtest::TypeInto(ctx->m_ctrlVol.GetSafeHwnd(), "1");
        if (market == 520) {  // the board lot's price follows the last price the notice moves
            const CString before = ctx->m_ctrlPrice.GetValueText();
            move("2330.TW", 1075);
            EXPECT_NE(ctx->m_ctrlPrice.GetValueText(), before);
        }
        vxtest::TypeInto(ctx->m_ctrlPrice.GetSafeHwnd(), "1055");
        move("2330.TW", 1085);
        EXPECT_EQ(ctx->m_ctrlPrice.GetValueText(), "1055");
        s_received.clear();
        vx::UiScript ui;
        Click(IDC_TB_ORDER);
        vx::PumpMessages();
        ASSERT_FALSE(s_received.empty()) << (ui.BoxTexts().empty() ? "" : ui.BoxTexts()[0]);
        ASSERT_FALSE(s_received.back().orders.empty());
        EXPECT_DOUBLE_EQ(s_received.back().orders[0].fPrice, 1055);
    }
}

}  // namespace
}  // namespace stocktest
