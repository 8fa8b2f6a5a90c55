// The second layout's stock panel: its code tables in normal and simulated
// trading, with the borrow-sell setting and for day-trade accounts; layout,
// hint strip, keys and price steps; the checks of an order and its own send
// to the simulated broker with the clearing after it; the information grid
// from the broker's answers; the reactions of its fields and the form filled
// from an order.
#include "KBStockEnv.h"

#include "keyboard/KBKeys.h"
#include "keyboard/KBTradeStockS2.h"

#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "markets/StockInfo.h"
#include "order/OrderUtil.h"
#include "requests/TradeCenter.h"
#include "ridavuv/StockKey.h"
#include "rivu/RegularGrid.h"
#include "vxcommon/UiScript.h"
#include "vxutil/VxLogMgr.h"
#include "support/Keys.h"
#include "win/MessageLoop.h"

#include "support/Keys.h"
#include "support/SoundSpellings.h"
#include "support/TypedFaces.h"

#include <algorithm>
#include <cstring>

using namespace kbstock;

namespace {

class StockS2 : public KBStockEnv {
protected:
    CKBTradeStockS2* p = nullptr;
    void SetUp() override
    {
        KBStockEnv::SetUp();
        Open();
    }
    void TearDown() override
    {
        if (deal) deal->SetTradeSimType(0);
        KBStockEnv::TearDown();
    }
    // (Re)creates the bar, so that set-up follows the deal manager's settings.
    void Open()
    {
        bar.reset();
        MakeBar(true);
        p = dynamic_cast<CKBTradeStockS2*>(Panel());
        ASSERT_NE(p, nullptr);
    }
    void Sim(bool on)
    {
        deal->SetTradeSimType(on ? 1 : 0);
        Open();
    }
    // Typed from the stock field on: stock, session, kind, condition, quantity, price.
    void Form(const char* stock, const char* kind, const char* vol, const char* price)
    {
        p->FocusField(CKBTradeStockS2::IDC_STOCK);
        Type(stock);
        Key(VK_RETURN);
        Key(VK_RETURN);  // the session as it is
        Type(kind);
        Key(VK_RETURN);
        Key(VK_RETURN);  // the condition as it is
        Type(vol);
        Key(VK_RETURN);
        Type(price);
    }
    // The same form, each character and key as the trader's keyboard sends it.
    void KeyForm(const char* stock, const char* kind, const char* vol, const char* price)
    {
        p->FocusField(CKBTradeStockS2::IDC_STOCK);
        vxtest::TypeKeys(stock);
        vxtest::PressKey(VK_RETURN);
        vxtest::PressKey(VK_RETURN);
        vxtest::TypeKeys(kind);
        vxtest::PressKey(VK_RETURN);
        vxtest::PressKey(VK_RETURN);
        vxtest::TypeKeys(vol);
        vxtest::PressKey(VK_RETURN);
        vxtest::TypeKeys(price);
    }
    // A second stock account, one that trades on credit.
    void AddCreditAccount()
    {
        svc->AddAccount(1, "A5", "A5-credit").nCreditType = 1;
        ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
        Open();
    }
    std::string Cell(int col) const { return Utf8(p->GetGrid()->GetGridString(0, col)); }
    std::vector<std::string> PriceItems() { return kbstock::PriceItems(p->m_pCtrlPrice); }
    // The panel as the shared tables of typed texts drive it: a cash buy of 2
    // lots of 2330 at 1060, sent with the numeric pad's + on either road.
    vxtest::TypedFace TypedFace()
    {
        vxtest::TypedFace face;
        face.name = "second-layout stock panel";
        face.fill = [this] {
            deal->GetTradeSetting()->SetSTOCKClearType(vxtest::HostRoad() == vxtest::Road::Direct ? 0x400 : 0);
            p->ClearInput();
            Form("2330", "1", "2", "1060");
        };
        face.type = [this](bool price, const char* text) {
            p->FocusField(CKBTradeStockS2::IDC_STOCK);
            p->FocusField(price ? CKBTradeStockS2::IDC_PRICE : CKBTradeStockS2::IDC_VOLUME);  // entered again: typed anew
            vxtest::TypeKeys(text);
            EXPECT_EQ((price ? p->m_pCtrlPrice : p->m_pCtrlVolume)->GetText(), CString(text)) << "the field takes every key";
        };
        face.set = [this](bool price, const char* text) {
            if (price) p->m_pCtrlPrice->SetPrice(std::strtod(text, nullptr), text, 0);
            else p->m_pCtrlVolume->SetText(text);
        };
        face.send = [] { vxtest::PressKey(VK_ADD); };
        return face;
    }
    UINT Active() const override
    {
        return ActiveField(p, {CKBTradeStockS2::IDC_ACCOUNT, CKBTradeStockS2::IDC_STOCK, CKBTradeStockS2::IDC_SESSION,
                                CKBTradeStockS2::IDC_TRADEKIND, CKBTradeStockS2::IDC_COND, CKBTradeStockS2::IDC_VOLUME,
                                CKBTradeStockS2::IDC_PRICE});
    }
    size_t Requests(const char* name) const
    {
        const auto& r = vx::nxsim::Sim().Requests();
        return static_cast<size_t>(std::count_if(r.begin(), r.end(), [&](const auto& q) { return q.name == name; }));
    }
    static void Reply(const char* name, const std::string& text)
    {
        vx::nxsim::Answer a;
        a.hasText = true;
        a.text = text;
        vx::nxsim::Sim().SetAnswer(name, a);
    }
    // A result as the trade center hands it on; the panel owns it.
    void Deliver(int seq, const char* name, const std::string& text)
    {
        auto* r = new CGenAPIResult;
        r->nStatus = 0;
        r->nSeq = seq;
        r->strName = name;
        r->strText = text.c_str();
        p->SendMessage(WM_TC_RESULT, TC_RESULT_GENAPI, reinterpret_cast<LPARAM>(r));
    }
};

const char kQuota2330[] = "<Info><Data><Row StockID=\"2330.TW\" Qty1=\"1234\" Qty2=\"N/A\" Marge1=\"60\" Marge2=\"90\" "
                          "Stop1=\"N\" Stop2=\"N\" MarkShortSell=\"A\" DayTrade=\"B\" Credit=\"N\"/></Data></Info>";

TEST_F(StockS2, TheBarMakesItWithSessionOneAndTheStockFieldActive)
{
    EXPECT_EQ(p->GetDlgCtrlID(), 50243);
    EXPECT_EQ(p->m_pCtrlSession->GetText(), "1");
    EXPECT_EQ(Utf8(p->m_pCtrlSession->GetCaption()), U8(u8"整股"));
    EXPECT_EQ(p->m_pCtrlCond->GetText(), "1");  // normal trading: ROD
    EXPECT_EQ(Utf8(p->m_pCtrlCond->GetShownText()), "ROD");
    EXPECT_EQ(Active(), CKBTradeStockS2::IDC_STOCK);
    ASSERT_EQ(p->m_pCtrlAccount->GetCount(), 1);
    EXPECT_EQ(Utf8(p->m_pCtrlAccount->GetCaption()), U8(u8"客戶帳號"));
    EXPECT_EQ(Utf8(p->m_pCtrlPrice->GetCaption()), U8(u8"委託價格"));
}

TEST_F(StockS2, TradeKindsGiveSideAndOrderTypeByTable)
{
    struct Case {
        const char* typed;
        NX_BS bs;
        int ot;
        const char8_t* shown;
    } cases[] = {
        {"1", NX_BS_BUY, 0, u8"現買"},   {"2", NX_BS_SELL, 0, u8"現賣"}, {"3", NX_BS_BUY, 5, u8"資買"},
        {"4", NX_BS_SELL, 5, u8"資賣"},  {"5", NX_BS_BUY, 6, u8"券買"},  {"6", NX_BS_SELL, 6, u8"券賣"},
        {"22", NX_BS_SELL, 16, u8"先賣"},
    };
    for (const Case& c : cases) {
        p->m_pCtrlTradeKind->SetText("");
        p->FocusField(CKBTradeStockS2::IDC_TRADEKIND);
        Type(c.typed);
        EXPECT_EQ(p->m_pCtrlTradeKind->GetText(), c.typed);
        EXPECT_EQ(p->GetUiBS(), c.bs) << c.typed;
        EXPECT_EQ(static_cast<int>(p->GetOrderType()), c.ot) << c.typed;
        EXPECT_EQ(Utf8(p->m_pCtrlTradeKind->GetShownText()), reinterpret_cast<const char*>(c.shown)) << c.typed;
        EXPECT_EQ(p->m_pCtrlStock->GetValueColor(), GetColor(c.bs == NX_BS_BUY ? 0 : 1)) << c.typed;
    }
    // "9" and "0" only with the borrow-sell setting.
    p->m_pCtrlTradeKind->SetText("");
    p->FocusField(CKBTradeStockS2::IDC_TRADEKIND);
    Type("9");
    EXPECT_EQ(p->m_pCtrlTradeKind->GetText(), "");
    EXPECT_EQ(p->GetTipRect(), CRect(4, 53, 717, 78));
    deal->GetTradeSetting()->SetShowBorrowSell(1);
    Open();
    p->FocusField(CKBTradeStockS2::IDC_TRADEKIND);
    Type("9");
    EXPECT_EQ(p->GetUiBS(), NX_BS_SELL);
    EXPECT_EQ(static_cast<int>(p->GetOrderType()), 17);
    EXPECT_EQ(p->GetTipRect(), CRect(4, 53, 717, 93));  // two lines of hint
    EXPECT_NE(Utf8(p->HintText()).find("\r\n9("), std::string::npos);
    deal->GetTradeSetting()->SetShowBorrowSell(0);
}

TEST_F(StockS2, ADayTradeAccountBringsItsTableAndAnotherDayTradeAccountKeepsIt)
{
    svc->AddAccount(1, "B1-98001", "B1-daytrade");
    svc->AddAccount(1, "B2-98002", "B2-daytrade");
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    bar->EnableDeal("T1", 1, 0);
    ASSERT_EQ(p->m_pCtrlAccount->GetCount(), 3);
    p->m_pCtrlTradeKind->SetText("3");
    p->m_pCtrlAccount->SetCurSel(1);
    EXPECT_EQ(p->IsAccount98Selected(), 1);
    EXPECT_EQ(p->m_pCtrlTradeKind->GetText(), "");  // the table was rebuilt
    p->m_pCtrlTradeKind->SetText("7");
    EXPECT_EQ(static_cast<int>(p->GetOrderType()), 7);  // 資沖 is of the day-trade table
    p->m_pCtrlAccount->SetCurSel(2);
    EXPECT_EQ(p->m_pCtrlTradeKind->GetText(), "7");  // kept
    p->m_pCtrlAccount->SetCurSel(0);
    EXPECT_EQ(p->m_pCtrlTradeKind->GetText(), "");
}

TEST_F(StockS2, SimulatedTradingOffersMarketPricesAndMoreConditionsOnlyForBoardLots)
{
    // Normal trading: Up and Down are the limits, the condition is ROD only.
    p->FocusField(CKBTradeStockS2::IDC_PRICE);
    Key(VK_UP);
    EXPECT_EQ(Utf8(p->m_pCtrlPrice->GetText()), U8(u8"漲停價"));
    EXPECT_EQ(p->m_pCtrlPrice->GetPriceType(), 1);
    Key(VK_DOWN);
    EXPECT_EQ(Utf8(p->m_pCtrlPrice->GetText()), U8(u8"跌停價"));
    Key(VK_RIGHT);  // the price field's Right is the reference price, not a move
    EXPECT_EQ(Utf8(p->m_pCtrlPrice->GetText()), U8(u8"平盤價"));
    EXPECT_EQ(Active(), CKBTradeStockS2::IDC_PRICE);
    p->FocusField(CKBTradeStockS2::IDC_COND);
    Type("2");
    EXPECT_EQ(p->m_pCtrlCond->GetText(), "1");

    Sim(true);
    EXPECT_EQ(p->m_pCtrlCond->GetText(), "");  // the clear empties it in simulated trading
    p->FocusField(CKBTradeStockS2::IDC_PRICE);
    Key(VK_UP);
    EXPECT_EQ(Utf8(p->m_pCtrlPrice->GetText()), U8(u8"市價"));
    EXPECT_EQ(p->m_pCtrlPrice->GetPriceType(), 4);
    Key(VK_DOWN);
    EXPECT_EQ(p->m_pCtrlPrice->GetPriceType(), 4);
    EXPECT_EQ(Utf8(p->HintText()).rfind(U8(u8"市價"), 0), 0u);
    p->FocusField(CKBTradeStockS2::IDC_COND);
    Type("3");
    EXPECT_EQ(p->GetCondition(), NX_COND_FOK);
    EXPECT_EQ(Utf8(p->HintText()), "1.ROD  2.IOC  3.FOK");
    // An odd-lot session takes ROD only and sets it; the price list takes the odd-lot fields.
    p->m_pCtrlStock->SetText("2330");
    p->m_pCtrlTradeKind->SetText("1");
    p->m_pCtrlSession->SetText("3");
    EXPECT_EQ(p->m_pCtrlCond->GetText(), "1");
    p->FocusField(CKBTradeStockS2::IDC_COND);
    Type("2");
    EXPECT_EQ(p->m_pCtrlCond->GetText(), "1");
    EXPECT_EQ(Utf8(p->HintText()), "1.ROD");
    EXPECT_EQ(PriceItems(), (std::vector<std::string>{U8(u8"市價"), U8(u8"平盤價"), U8(u8"買進一"), U8(u8"買進二")}));
}

TEST_F(StockS2, CellsEndAtSevenEighteenAndTheGridSitsUnderTheStrip)
{
    p->MoveWindow(0, 0, 1100, 140);
    EXPECT_EQ(p->CellRect(0), CRect(4, 4, 164, 54));
    EXPECT_EQ(p->CellRect(1).left, 163);
    EXPECT_EQ(p->CellRect(6).right, 718);
    CRect grid;
    p->GetGrid()->GetWindowRect(&grid);
    p->ScreenToClient(&grid);
    EXPECT_EQ(grid, CRect(4, 82, 999, 107));
}

TEST_F(StockS2, KeysMoveBetweenFieldsAndTheSessionStepsWithInsert)
{
    p->FocusField(CKBTradeStockS2::IDC_ACCOUNT);
    ExpectWalk({{VK_LEFT, CKBTradeStockS2::IDC_ACCOUNT},
                {VK_RETURN, CKBTradeStockS2::IDC_STOCK},
                {VK_RIGHT, CKBTradeStockS2::IDC_SESSION}});
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        Key(VK_INSERT);
        seen += p->m_pCtrlSession->GetText().GetString();
    }
    EXPECT_EQ(seen, "2341");
    Key(VK_BACK);
    EXPECT_EQ(p->m_pCtrlSession->GetText(), "1");
    p->FocusField(CKBTradeStockS2::IDC_TRADEKIND);
    Key(VK_DIVIDE);  // the keypad's / goes back as Left does
    EXPECT_EQ(Active(), CKBTradeStockS2::IDC_SESSION);
    p->FocusField(CKBTradeStockS2::IDC_VOLUME);
    Key(VK_RETURN);
    EXPECT_EQ(Active(), CKBTradeStockS2::IDC_PRICE);
    p->m_pCtrlStock->SetText("2330");
    p->FocusField(CKBTradeStockS2::IDC_PRICE);
    Key(VK_RETURN);  // the last price, and no move
    EXPECT_EQ(Active(), CKBTradeStockS2::IDC_PRICE);
    EXPECT_DOUBLE_EQ(p->m_pCtrlPrice->GetPrice(), 1065);
    // Esc from the odd-lot session goes back to board lots.
    p->m_pCtrlSession->SetText("4");
    Key(VK_ESCAPE);
    EXPECT_EQ(p->m_pCtrlSession->GetText(), "1");
    EXPECT_EQ(Active(), CKBTradeStockS2::IDC_STOCK);
}

TEST_F(StockS2, PageKeysStepThePriceByTheTickTable)
{
    p->m_pCtrlStock->SetText("2330");
    p->m_pCtrlTradeKind->SetText("1");
    p->m_pCtrlPrice->SetPrice(1060, "1060", 0);
    p->FocusField(CKBTradeStockS2::IDC_PRICE);
    Key(VK_PRIOR);
    EXPECT_DOUBLE_EQ(p->m_pCtrlPrice->GetPrice(), 1065);
    EXPECT_EQ(p->m_pCtrlPrice->GetText(), "1065");
    Key(VK_NEXT);
    Key(VK_NEXT);
    EXPECT_DOUBLE_EQ(p->m_pCtrlPrice->GetPrice(), 1055);
}

// A page key steps from the price the text is by the rule every form reads a
// price with ("+1060" and "01060" are 1060), and from the stock's own price
// when the field holds none. A text the rule refuses stays as typed, so that
// the send refuses it with its message: never the leading number of "1e3"
// stepped to 1005, nor "1O60" or "-1060" turned into the limit-down price.
TEST_F(StockS2, PageKeysStepOnlyFromAPriceTheRuleReads)
{
    p->m_pCtrlStock->SetText("2330");
    p->m_pCtrlTradeKind->SetText("1");
    struct Case {
        const char* typed;
        UINT key;
        std::string shown;  // the field's text after the key
    };
    const Case cases[] = {
        {"1060", VK_PRIOR, "1065"},  {"+1060", VK_PRIOR, "1065"}, {"01060", VK_PRIOR, "1065"},
        {" 1060", VK_NEXT, "1055"},  {"1e3", VK_PRIOR, "1e3"},    {"1O60", VK_PRIOR, "1O60"},
        {"12abc", VK_NEXT, "12abc"}, {"-1060", VK_PRIOR, "-1060"}, {"98..75", VK_PRIOR, "98..75"},
        {"nan", VK_NEXT, "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        p->FocusField(CKBTradeStockS2::IDC_STOCK);
        p->FocusField(CKBTradeStockS2::IDC_PRICE);  // entered again: typed anew
        vxtest::TypeKeys(c.typed);
        ASSERT_EQ(p->m_pCtrlPrice->GetText(), CString(c.typed));
        vxtest::PressKey(c.key);
        EXPECT_EQ(p->m_pCtrlPrice->GetText().GetString(), c.shown);
    }
    // An empty field steps from the stock's own price, as the first step of a new order does.
    p->m_pCtrlPrice->SetPrice(0, "", 0);
    p->FocusField(CKBTradeStockS2::IDC_PRICE);
    vxtest::PressKey(VK_PRIOR);
    EXPECT_FALSE(p->m_pCtrlPrice->GetText().IsEmpty());
    EXPECT_GT(p->m_pCtrlPrice->GetPrice(), 0);
    EXPECT_EQ(p->m_pCtrlPrice->GetPriceType(), 0);
    // A refused text is what the send then refuses, with the rule's message.
    p->FocusField(CKBTradeStockS2::IDC_STOCK);
    p->FocusField(CKBTradeStockS2::IDC_PRICE);
    vxtest::TypeKeys("1e3");
    vxtest::PressKey(VK_PRIOR);
    p->FocusField(CKBTradeStockS2::IDC_VOLUME);
    vxtest::TypeKeys("2");
    vx::UiScript ui;
    vxtest::AnswerYes(ui);
    p->OnOrder('B');
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"委託價格有誤")}));
    EXPECT_TRUE(svc->book.orders.empty());
}

// A step from a price outside the day's limits lands on the nearer limit,
// whichever page key is pressed: a price above the limit-up on the limit-up,
// one below the limit-down on the limit-down; never the other limit, however
// far outside the price lies.
TEST_F(StockS2, APageKeyFromAPriceOutsideTheLimitsLandsOnTheNearerLimit)
{
    p->m_pCtrlStock->SetText("2330");
    p->m_pCtrlTradeKind->SetText("1");
    CString up, down;
    ASSERT_TRUE(p->GetQuoteText(10, up));
    ASSERT_TRUE(p->GetQuoteText(11, down));
    const double limitUp = std::atof(up), limitDown = std::atof(down);
    ASSERT_GT(limitDown, 0.5);
    ASSERT_GT(limitUp, limitDown);
    CString above, below;
    above.Format("%.0f", limitUp + 100);
    below.Format("%.2f", limitDown / 2);
    struct Case {
        CString typed;
        double landsOn;
    };
    const Case cases[] = {{"99999999", limitUp}, {above, limitUp}, {below, limitDown}, {"0.5", limitDown}};
    for (const Case& c : cases) {
        for (UINT key : {VK_PRIOR, VK_NEXT}) {
            SCOPED_TRACE(std::string(c.typed) + (key == VK_PRIOR ? " PgUp" : " PgDn"));
            p->FocusField(CKBTradeStockS2::IDC_STOCK);
            p->FocusField(CKBTradeStockS2::IDC_PRICE);  // entered again: typed anew
            vxtest::TypeKeys(c.typed);
            vxtest::PressKey(key);
            EXPECT_DOUBLE_EQ(p->m_pCtrlPrice->GetPrice(), c.landsOn);
            EXPECT_EQ(p->m_pCtrlPrice->GetText(), CKBTradePanel::FormatPrice(c.landsOn, 3, TRUE));
            EXPECT_EQ(p->m_pCtrlPrice->GetPriceType(), 0);
        }
    }
}

TEST_F(StockS2, EachRefusedOrderShowsItsMessageAndActivatesItsField)
{
    const std::string fifty(50, '9');
    struct Case {
        const char* name;
        const char* stock;
        const char* kind;
        std::string vol;
        const char* price;
        char side;
        const char8_t* message;
        const char* tag;
        UINT field;
    } cases[] = {
        {"no kind", "2330", "", "1", "1060", 'B', u8"請選擇交易別", nullptr, CKBTradeStockS2::IDC_TRADEKIND},
        {"no stock", "", "1", "1", "1060", 'B', u8"請選擇交易商品", nullptr, CKBTradeStockS2::IDC_STOCK},
        {"quantity 0", "2330", "1", "0", "1060", 'B', u8"請輸入商品數量", "CHECK_VOL", CKBTradeStockS2::IDC_VOLUME},
        {"fifty digits", "2330", "1", fifty, "1060", 'B', u8"數量輸入錯誤", "CHECK_VOL", CKBTradeStockS2::IDC_VOLUME},
        {"price 0", "2330", "1", "1", "0", 'B', u8"請輸入商品價格", "CHECK_PRICE", CKBTradeStockS2::IDC_PRICE},
        {"sell on a buy kind", "2330", "1", "1", "1060", 'S', u8"買賣別錯誤", nullptr, CKBTradeStockS2::IDC_TRADEKIND},
        {"buy on sell first", "2330", "22", "1", "1060", 'B', u8"買賣別錯誤", nullptr, CKBTradeStockS2::IDC_TRADEKIND},
    };
    for (const Case& c : cases) {
        p->ClearInput();
        Form(c.stock, c.kind, c.vol.c_str(), c.price);
        if (CVxLogMgr* log = LogMgr()) log->ClearRecentLines();
        vx::UiScript ui;
        p->OnOrder(c.side);
        ASSERT_EQ(ui.Boxes().size(), 1u) << c.name;
        EXPECT_EQ(ui.Boxes()[0].utf8, reinterpret_cast<const char*>(c.message)) << c.name;
        EXPECT_EQ(ui.Boxes()[0].type, 0x10010u) << c.name;
        EXPECT_EQ(LogTagged("CKBTradeStockS2").size(), c.tag ? 1u : 0u) << c.name;
        EXPECT_EQ(Active(), c.field) << c.name;
    }
    EXPECT_TRUE(svc->book.orders.empty());
    // Simulated trading asks for a condition.
    Sim(true);
    Form("2330", "1", "1", "1060");
    vx::UiScript ui;
    p->OnOrder('B');
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].utf8, U8(u8"請選擇交易類別"));
    EXPECT_EQ(Active(), CKBTradeStockS2::IDC_COND);
}

TEST_F(StockS2, AnOrderTypedKeyByKeyIsSentToTheBrokerAndClearsAsTheSettingsSay)
{
    struct Case {
        int clearType;
        int barClear;
        bool kind, vol, price;
    } cases[] = {
        {0x1, 0, true, true, true},
        {0x800, 0x4, true, false, false},
        {0x800, 0x1, false, true, false},
        {0x200, 0, false, false, true},
        {0, 0, false, false, false},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        deal->GetTradeSetting()->SetSTOCKClearType(c.clearType);
        TradeDefaultSetting def;
        deal->GetTradeDefault(def);
        def.TradeBarClearType = c.barClear;
        deal->SetTradeDefault(def);
        p->ClearInput();
        Form("2330", "1", "2", "1060");
        vx::UiScript ui;
        ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDOK); });  // the confirmation
        ui.OnDialog([](HWND dlg) {                                  // the wait dialog
            vx::PumpMessages();
            SendMessageA(dlg, WM_COMMAND, IDOK, 0);
        });
        Key(VK_ADD);
        vx::PumpMessages();
        for (const auto& t : ui.BoxTexts()) ADD_FAILURE() << t;
        ASSERT_EQ(svc->book.orders.size(), ++sent) << c.clearType;
        const auto& booked = svc->book.orders.back();
        EXPECT_EQ(booked.symbol, "2330.TW");
        EXPECT_EQ(booked.account, "A1");
        EXPECT_EQ(booked.vol, 2000);
        EXPECT_EQ(booked.price, 1060);
        EXPECT_EQ(p->m_pCtrlTradeKind->GetText().IsEmpty(), c.kind) << c.clearType;
        EXPECT_EQ(p->m_pCtrlVolume->GetText().IsEmpty(), c.vol) << c.clearType;
        // A cleared trade kind takes its price list and price with it.
        EXPECT_EQ(p->m_pCtrlPrice->GetText().IsEmpty(), c.price || c.kind) << c.clearType;
        EXPECT_EQ(p->m_pCtrlStock->GetText(), "2330");  // never cleared
        EXPECT_EQ(Active(), CKBTradeStockS2::IDC_STOCK);
    }
    EXPECT_TRUE(s_orders.empty());  // the panel sends itself; nothing goes up the bar
}

// Entered again, the trade kind starts a new code: "2" typed over 現賣 is
// 現賣 again, not the other known code 22 (先賣, order type 16).
TEST_F(StockS2, ATradeKindEnteredAgainIsTypedAnew)
{
    p->FocusField(CKBTradeStockS2::IDC_TRADEKIND);
    vxtest::TypeKeys("2");
    EXPECT_EQ(static_cast<int>(p->GetOrderType()), 0);
    p->FocusField(CKBTradeStockS2::IDC_STOCK);
    p->FocusField(CKBTradeStockS2::IDC_TRADEKIND);
    vxtest::TypeKeys("2");
    EXPECT_EQ(p->m_pCtrlTradeKind->GetText(), "2");
    EXPECT_EQ(p->GetUiBS(), NX_BS_SELL);
    EXPECT_EQ(static_cast<int>(p->GetOrderType()), 0);
    vxtest::TypeKeys("2");  // while the field stays entered, the code builds on
    EXPECT_EQ(p->m_pCtrlTradeKind->GetText(), "22");
    EXPECT_EQ(static_cast<int>(p->GetOrderType()), 16);
}

// The panel sends itself: its road is the direct one when the user's stock
// settings ask for no confirmation (bit 0x400), else the confirmed one.
TEST_F(StockS2, EveryUnsoundTextTypedKeyByKeyIsRefusedAndNothingIsBooked)
{
    vxtest::ExpectUnsoundTextsRefused(TypedFace(), *svc);
    EXPECT_EQ(svc->book.orders.back().vol, 2000);
}

// Full-width digits from an input method stay in the field, both bytes of
// each, so the rule refuses them: "1０" is no single lot, and a price typed
// wholly in full width is a price typed, never the empty price that goes out
// at the limit of the side.
TEST_F(StockS2, FullWidthDigitsTypedKeyByKeyAreKeptAndRefused)
{
    vxtest::ExpectUnsoundTextsRefused(TypedFace(), *svc, vxtest::kFullWidthTypedNumbers);
    EXPECT_EQ(svc->book.orders.back().vol, 2000);
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 1060);
}

TEST_F(StockS2, ASoundPriceOrQuantityIsBookedHoweverTheRuleLetsItBeWritten)
{
    vxtest::ExpectSoundSpellingsBooked(TypedFace(), *svc, "1060", "2");
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 1060);
    EXPECT_EQ(svc->book.orders.back().vol, 2000);
}

// An order handed in for an account the panel does not list is not put into
// the form, and the panel's own send after it books nothing.
TEST_F(StockS2, AnOrderOfAnAccountThePanelDoesNotListIsNotFilledAndASendAfterItBooksNothing)
{
    deal->GetTradeSetting()->SetSTOCKClearType(0);
    for (const char* account : {"A2", "Z9"}) {
        SCOPED_TRACE(account);
        p->ClearInput();
        COrder in;
        in.eType = NX_DEAL_STOCK;
        in.strProdID = "2330.TW";
        in.strAccDeal = account;
        in.eBS = NX_BS_BUY;
        in.eOT = NX_OT_CASH;
        in.eTT = NX_TT_STOCK;
        in.ePT = NX_PT_LIMIT;
        in.fPrice = 1060;
        in.nVol = 2000;
        EXPECT_EQ(bar->Order2Ui(&in, 0, 0), 0);
        EXPECT_EQ(p->m_pCtrlStock->GetText(), "");
        EXPECT_EQ(p->m_pCtrlTradeKind->GetText(), "");
        EXPECT_EQ(p->m_pCtrlVolume->GetText(), "");
        EXPECT_EQ(p->m_pCtrlPrice->GetText(), "");
        vx::UiScript ui;
        vxtest::AnswerYes(ui);
        p->FocusField(CKBTradeStockS2::IDC_VOLUME);
        vxtest::PressKey(VK_ADD);
        vx::PumpMessages();
        EXPECT_TRUE(svc->book.orders.empty());
    }
}

TEST_F(StockS2, AnEmptyPriceGoesOutAtTheLimitOfTheSide)
{
    deal->GetTradeSetting()->SetSTOCKClearType(0);
    Form("2330", "2", "1", "");
    vx::UiScript ui;
    ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDOK); });
    ui.OnDialog([](HWND dlg) {
        vx::PumpMessages();
        SendMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    Key(VK_SUBTRACT);
    vx::PumpMessages();
    EXPECT_EQ(Utf8(p->m_pCtrlPrice->GetText()), U8(u8"跌停價"));
    ASSERT_EQ(svc->book.orders.size(), 1u);
    EXPECT_EQ(svc->book.orders[0].pt, 2);
    EXPECT_EQ(svc->book.orders[0].bs, 2);
}

// An empty price goes out at the limit of the pressed side, but a refused
// order leaves the price as the trader left it: the corrected key sends at
// its own side's limit, never at the limit the refused key named.
TEST_F(StockS2, ARefusedOrderLeavesNoNamedPriceBehind)
{
    deal->GetTradeSetting()->SetSTOCKClearType(0);
    auto typed = [this](const char* kind, const char* vol) {
        p->ClearInput();
        p->FocusField(CKBTradeStockS2::IDC_STOCK);
        vxtest::TypeKeys("2330");
        vxtest::PressKey(VK_RETURN);
        vxtest::PressKey(VK_RETURN);  // the session as it is
        vxtest::TypeKeys(kind);
        vxtest::PressKey(VK_RETURN);
        vxtest::PressKey(VK_RETURN);  // the condition as it is
        vxtest::TypeKeys(vol);
        vxtest::PressKey(VK_RETURN);  // the price left empty
    };
    struct Case {
        const char* name;
        const char* kind;
        const char* vol;
        UINT key;
        const char8_t* message;
    } cases[] = {
        {"sell key on a buy kind", "1", "1", VK_SUBTRACT, u8"買賣別錯誤"},
        {"buy key on a sell kind", "2", "1", VK_ADD, u8"買賣別錯誤"},
        {"no quantity", "1", "0", VK_ADD, u8"請輸入商品數量"},
    };
    for (const Case& c : cases) {
        typed(c.kind, c.vol);
        vx::UiScript ui;
        vxtest::PressKey(c.key);
        ASSERT_EQ(ui.Boxes().size(), 1u) << c.name;
        EXPECT_EQ(ui.Boxes()[0].utf8, reinterpret_cast<const char*>(c.message)) << c.name;
        EXPECT_TRUE(p->m_pCtrlPrice->GetText().IsEmpty()) << c.name;
        EXPECT_EQ(p->m_pCtrlPrice->GetPriceType(), 0) << c.name;
    }
    // The send road refuses it (the user's deny list): nothing went out, and the price is as it was.
    CTradeSafeSetting* safe = deal->GetTradeSetting()->GetSafeSetting();
    safe->SetSTOCKSetting(0x0010);
    safe->SetStringNoProd("2330.TW");
    typed("2", "1");
    {
        vx::UiScript ui;
        vxtest::PressKey(VK_SUBTRACT);
        vx::PumpMessages();
        EXPECT_EQ(ui.BoxTexts().size(), 1u);
        EXPECT_TRUE(p->m_pCtrlPrice->GetText().IsEmpty());
    }
    safe->SetSTOCKSetting(0);
    safe->SetStringNoProd("");
    EXPECT_TRUE(svc->book.orders.empty());

    // The wrong key, then the right one: a buy at the limit-up price.
    typed("1", "1");
    {
        vx::UiScript ui;
        vxtest::PressKey(VK_SUBTRACT);
        ASSERT_EQ(ui.Boxes().size(), 1u);
    }
    vx::UiScript ui;
    ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDOK); });
    ui.OnDialog([](HWND dlg) {
        vx::PumpMessages();
        SendMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    vxtest::PressKey(VK_ADD);
    vx::PumpMessages();
    for (const auto& t : ui.BoxTexts()) ADD_FAILURE() << t;
    ASSERT_EQ(svc->book.orders.size(), 1u);
    EXPECT_EQ(svc->book.orders[0].bs, 1);
    EXPECT_EQ(svc->book.orders[0].pt, 1);
    EXPECT_EQ(Utf8(p->m_pCtrlPrice->GetText()), U8(u8"漲停價"));
}

TEST_F(StockS2, TheGridShowsTheQuotaOfTheStockInTheField)
{
    Reply("eQuota2", kQuota2330);
    p->m_pCtrlTradeKind->SetText("1");
    p->m_pCtrlStock->SetText("2330");
    vx::PumpMessages();
    // A cash kind: the permission, no query.
    EXPECT_EQ(Requests("eQuota2"), 0u);
    EXPECT_FALSE(Cell(0).empty());
    p->m_pCtrlTradeKind->SetText("3");
    vx::PumpMessages();
    EXPECT_GE(Requests("eQuota2"), 1u);
    EXPECT_EQ(Cell(2), U8(u8"融資:60%"));
    EXPECT_EQ(Cell(3), U8(u8"資:1,234張"));
    EXPECT_EQ(Cell(4), U8(u8"融券:90%"));
    EXPECT_EQ(Cell(5), U8(u8"券:N/A"));
    EXPECT_EQ(Cell(6), "A/B");
    EXPECT_EQ(Cell(7), "");
    EXPECT_EQ(Cell(8).rfind(U8(u8"漲停 "), 0), 0u);
    EXPECT_EQ(Cell(9), U8(u8"平盤 1060.00"));
    // No credit trading: the credit columns go and the mark column says so.
    Reply("eQuota2", "<Info><Data><Row StockID=\"2330.TW\" Stop1=\"Y\" Marge1=\"60\" Credit=\"Y\"/></Data></Info>");
    p->m_pCtrlTradeKind->SetText("5");
    vx::PumpMessages();
    EXPECT_EQ(Cell(2), "");
    EXPECT_EQ(Cell(6), U8(u8"無信用交易"));
}

TEST_F(StockS2, ANewAccountEmptiesTheGridAndAsksAgain)
{
    AddCreditAccount();
    Reply("eQuota2", kQuota2330);
    KeyForm("2330", "3", "1", "1060");
    vx::PumpMessages();
    ASSERT_EQ(Cell(3), U8(u8"資:1,234張"));  // A1's quota
    // A1's next answer is still on its way when the trader takes A5.
    vx::nxsim::Answer late;
    late.mode = vx::nxsim::Answer::Never;
    vx::nxsim::Sim().SetAnswer("eQuota2", late);
    p->m_pCtrlTradeKind->SetText("4");
    const int asked = p->PendingQuota();
    ASSERT_GE(asked, 0);
    const size_t before = Requests("eQuota2");
    p->m_pCtrlAccount->SetCurSel(1);
    EXPECT_EQ(Requests("eQuota2"), before + 1);  // asked again, for A5
    EXPECT_NE(p->PendingQuota(), asked);
    for (int col = 1; col <= 6; ++col) EXPECT_EQ(Cell(col), "") << col;
    // A1's answer, when it comes, is not shown under A5.
    Deliver(asked, "eQuota2", kQuota2330);
    EXPECT_EQ(Cell(3), "");
}

TEST_F(StockS2, ADayTradeAnswerAskedForTheAccountBeforeIsNotShownUnderTheNewOne)
{
    AddCreditAccount();
    vx::nxsim::Answer never;
    never.mode = vx::nxsim::Answer::Never;
    vx::nxsim::Sim().SetAnswer("eDayTrade", never);
    KeyForm("2330", "2", "1", "1060");  // a cash sell asks A1's day-trade quantity
    vx::PumpMessages();
    const int asked = p->PendingDayTrade();
    ASSERT_GE(asked, 0);
    p->m_pCtrlTradeKind->SetText("1");  // a cash buy, which asks nothing more
    p->m_pCtrlAccount->SetCurSel(1);    // A5
    // A1's answer, when it comes, is not A5's quantity.
    Deliver(asked, "eDayTrade", R"(<Info><Data><Row Qty="120"/></Data></Info>)");
    EXPECT_EQ(Cell(1), "");
}

TEST_F(StockS2, ACreditOrderGoesOnlyOnAnAccountThatTradesOnCredit)
{
    AddCreditAccount();
    deal->GetTradeSetting()->SetSTOCKClearType(0);
    const struct {
        int account;
        const char* kind;
        char side;
        bool booked;
    } cases[] = {
        {0, "3", 'B', false}, {0, "6", 'S', false}, {0, "1", 'B', true},  // A1 trades cash only
        {1, "3", 'B', true},  {1, "6", 'S', true},
    };
    size_t books = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " on account " + std::to_string(c.account));
        p->ClearInput();
        p->m_pCtrlAccount->SetCurSel(c.account);
        KeyForm("2330", c.kind, "1", "1060");
        vx::UiScript ui;
        ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDOK); });
        ui.OnDialog([](HWND dlg) {
            vx::PumpMessages();
            SendMessageA(dlg, WM_COMMAND, IDOK, 0);
        });
        vxtest::PressKey(c.side == 'B' ? VK_ADD : VK_SUBTRACT);
        vx::PumpMessages();
        if (c.booked) {
            for (const auto& t : ui.BoxTexts()) ADD_FAILURE() << t;
            ASSERT_EQ(svc->book.orders.size(), ++books);
        } else {
            EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"委任帳號 A1 非信用帳戶，不能以融資或融券委託")}));
            EXPECT_EQ(svc->book.orders.size(), books);
            EXPECT_EQ(Active(), CKBTradeStockS2::IDC_TRADEKIND);
        }
    }
}

TEST_F(StockS2, TheAfterHoursOddLotSessionShowsNoCreditLines)
{
    Reply("eQuota2", kQuota2330);
    p->FocusField(CKBTradeStockS2::IDC_STOCK);
    vxtest::TypeKeys("2330");
    vxtest::PressKey(VK_RETURN);
    vxtest::TypeKeys("4");  // the after-hours odd lots
    vxtest::PressKey(VK_RETURN);
    vxtest::TypeKeys("3");  // margin, which asks for the quota
    vx::PumpMessages();
    ASSERT_EQ(p->GetTradeType(), NX_TT(1));
    ASSERT_GE(Requests("eQuota2"), 1u);
    for (int col = 2; col <= 5; ++col) EXPECT_EQ(Cell(col), "") << col;
    EXPECT_EQ(Cell(6), "B");  // the day-trade mark alone
    EXPECT_FALSE(Cell(0).empty());
}

TEST_F(StockS2, SimulatedTradingWritesTheTypedConditionIntoTheOrder)
{
    Sim(true);
    deal->GetTradeSetting()->SetSTOCKClearType(0);
    const struct {
        const char* code;
        NX_COND cond;
    } cases[] = {{"1", NX_COND_ROD}, {"2", NX_COND_IOC}, {"3", NX_COND_FOK}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        p->ClearInput();
        p->FocusField(CKBTradeStockS2::IDC_STOCK);
        vxtest::TypeKeys("2330");
        vxtest::PressKey(VK_RETURN);
        vxtest::PressKey(VK_RETURN);
        vxtest::TypeKeys("1");
        vxtest::PressKey(VK_RETURN);
        vxtest::TypeKeys(c.code);
        vxtest::PressKey(VK_RETURN);
        vxtest::TypeKeys("1");
        vxtest::PressKey(VK_RETURN);
        vxtest::TypeKeys("1060");
        COrder o;
        ASSERT_EQ(p->UI2Order(&o), 1);
        EXPECT_EQ(o.eCond, c.cond);
    }
}

TEST_F(StockS2, AStaleOrForeignReplyLeavesTheGridAsItIs)
{
    Reply("eQuota2", kQuota2330);
    p->m_pCtrlTradeKind->SetText("3");
    p->m_pCtrlStock->SetText("2330");
    vx::PumpMessages();
    ASSERT_EQ(Cell(2), U8(u8"融資:60%"));
    const int current = p->PendingQuota();
    ASSERT_GE(current, 0);
    const std::string other = "<Info><Data><Row StockID=\"2330.TW\" Marge1=\"10\"/></Data></Info>";
    // An older request's answer, and one of a query the panel did not send.
    Deliver(current - 1, "eQuota2", other);
    Deliver(current, "eQuantity", other);
    EXPECT_EQ(Cell(2), U8(u8"融資:60%"));
    // The latest request's answer, but about another stock.
    Deliver(current, "eQuota2", "<Info><Data><Row StockID=\"2317.TW\" Marge1=\"10\"/></Data></Info>");
    EXPECT_EQ(Cell(2), U8(u8"融資:60%"));
    EXPECT_FALSE(Cell(0).empty());
    // Not XML at all.
    Deliver(current, "eQuota2", "<Info><Data>");
    EXPECT_EQ(Cell(2), U8(u8"融資:60%"));
    // A day-trade answer asked for the stock before is not shown for the next one.
    Reply("eDayTrade", "<Info><Data><Row Qty=\"7\"/></Data></Info>");
    vx::nxsim::Answer late;
    late.mode = vx::nxsim::Answer::Never;
    vx::nxsim::Sim().SetAnswer("eDayTrade", late);
    p->m_pCtrlTradeKind->SetText("2");
    const int asked = p->PendingDayTrade();
    ASSERT_GE(asked, 0);
    p->m_pCtrlStock->SetText("2317");
    Deliver(asked, "eDayTrade", "<Info><Data><Row Qty=\"7\"/></Data></Info>");
    EXPECT_EQ(Cell(1), "");
}

TEST_F(StockS2, ANewStockTakesThePreviousStocksQuotasOffTheGrid)
{
    Reply("eQuota2", kQuota2330);
    p->m_pCtrlTradeKind->SetText("3");
    p->m_pCtrlStock->SetText("2330");
    vx::PumpMessages();
    ASSERT_EQ(Cell(3), U8(u8"資:1,234張"));
    vx::nxsim::Answer none;
    none.mode = vx::nxsim::Answer::Never;
    vx::nxsim::Sim().SetAnswer("eQuota2", none);
    p->m_pCtrlStock->SetText("2317");
    vx::PumpMessages();
    for (int col = 1; col <= 10; ++col) EXPECT_EQ(Cell(col), "") << col;
    EXPECT_EQ(Cell(0), Utf8(markets::DayTradePermissionText(p->GetStockKey())));  // the new stock's
    p->m_pCtrlStock->SetText("9999");  // no such stock: no permission either
    EXPECT_EQ(Cell(0), "");
}

TEST_F(StockS2, ASellKindAsksForTheDayTradeQuantity)
{
    Reply("eDayTrade", "<Info><Data><Row Qty=\"3\"/><Row Qty=\"7\"/></Data></Info>");
    p->m_pCtrlStock->SetText("2330");
    p->m_pCtrlTradeKind->SetText("2");
    vx::PumpMessages();
    EXPECT_EQ(Requests("eDayTrade"), 1u);
    EXPECT_EQ(Cell(1), "7");  // the last row's
    const auto& reqs = vx::nxsim::Sim().Requests();
    auto it = std::find_if(reqs.begin(), reqs.end(), [](const auto& r) { return r.name == "eDayTrade"; });
    ASSERT_EQ(it->params.size(), 1u);
    EXPECT_EQ(it->params[0], "2330");
    // A margin sale asks too, but its answer is not shown.
    p->m_pCtrlTradeKind->SetText("4");
    vx::PumpMessages();
    EXPECT_EQ(Requests("eDayTrade"), 2u);
    EXPECT_EQ(Cell(1), "");
}

TEST_F(StockS2, TradeKindAndSessionRebuildThePriceList)
{
    p->m_pCtrlStock->SetText("2330");
    struct Case {
        const char* kind;
        std::vector<std::string> items;
    } cases[] = {
        {"1", {U8(u8"漲停價"), U8(u8"跌停價"), U8(u8"平盤價"), U8(u8"買進一"), U8(u8"買進二")}},
        {"3", {U8(u8"漲停價"), U8(u8"跌停價"), U8(u8"平盤價"), U8(u8"買進一"), U8(u8"買進二")}},
        {"2", {U8(u8"漲停價"), U8(u8"跌停價"), U8(u8"平盤價"), U8(u8"賣出一"), U8(u8"賣出二")}},
        {"22", {}},
    };
    for (const Case& c : cases) {
        p->m_pCtrlPrice->SetPrice(1060, "1060", 0);
        p->m_pCtrlTradeKind->SetText(c.kind);
        EXPECT_EQ(PriceItems(), c.items) << c.kind;
        EXPECT_EQ(p->m_pCtrlPrice->GetText(), "") << c.kind;
    }
    p->m_pCtrlSession->SetText("2");
    EXPECT_FALSE(p->m_pCtrlPrice->IsWindowEnabled());
    p->m_pCtrlSession->SetText("1");
    EXPECT_TRUE(p->m_pCtrlPrice->IsWindowEnabled());
}

TEST_F(StockS2, FillingFromAnOrderWritesTheFormAndTheOrderReadsBack)
{
    // Margin and short orders are in the table: the account trades on credit.
    svc->accounts[0].nCreditType = 1;
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    struct Case {
        NX_BS bs;
        int ot;
        NX_TT tt;
        int pt;
        double price;
        int vol;
        const char* session;
        const char* kind;
        const char8_t* priceText;
        UINT active;
        const char* volText;
    } cases[] = {
        {NX_BS_SELL, 0, NX_TT(0), 0, 1061, 3000, "1", "2", u8"1061", CKBTradeStockS2::IDC_PRICE, "3"},
        {NX_BS_BUY, 5, NX_TT(0), 1, 0, 1000, "1", "3", u8"漲停價", CKBTradeStockS2::IDC_PRICE, "1"},
        {NX_BS_SELL, 16, NX_TT(0), 3, 0, 2000, "1", "22", u8"平盤價", CKBTradeStockS2::IDC_PRICE, "2"},
        // Odd lots: the quantity stays for the user to type.
        {NX_BS_BUY, 0, NX_TT(11), 0, 1060, 300, "3", "1", u8"1060", CKBTradeStockS2::IDC_VOLUME, ""},
    };
    for (const Case& c : cases) {
        COrder in;
        in.eType = NX_DEAL_STOCK;
        in.strProdID = "2330.TW";
        in.strAccDeal = "A1";
        in.eBS = c.bs;
        in.eOT = NX_OT(c.ot);
        in.eTT = c.tt;
        in.ePT = NX_PT(c.pt);
        in.fPrice = c.price;
        in.nVol = c.vol;
        ASSERT_EQ(p->Order2UI_default(&in, 0, 0), 1);
        EXPECT_EQ(p->m_pCtrlStock->GetText(), "2330");
        EXPECT_EQ(p->m_pCtrlSession->GetText(), c.session);
        EXPECT_EQ(p->m_pCtrlTradeKind->GetText(), c.kind);
        EXPECT_EQ(Utf8(p->m_pCtrlPrice->GetText()), reinterpret_cast<const char*>(c.priceText));
        EXPECT_EQ(p->m_pCtrlVolume->GetText(), c.volText);
        EXPECT_EQ(Active(), c.active);
        if (!*c.volText) continue;
        COrder out;
        vx::UiScript ui;
        ASSERT_EQ(p->UI2Order(&out), 1) << (ui.BoxTexts().empty() ? "" : ui.BoxTexts()[0]);
        ExpectSameOrder(out, in);
    }
    COrder fit;
    fit.eType = NX_DEAL_STOCK;
    fit.strProdID = "2330.TW";
    fit.eBS = NX_BS_SELL;
    fit.nVol = 1000;
    ASSERT_EQ(p->Order2UI_default(&fit, 0, 1), 1);
    EXPECT_EQ(fit.fPrice, COrderUtil::GetFitPrice(p->GetStockKey(), NX_BS_SELL));
    COrder id;
    id.strProdID = "2317.TW";
    EXPECT_EQ(p->Order2UI_ID(&id, 0, 0), 1);
    EXPECT_EQ(p->m_pCtrlStock->GetText(), "2317");
}

TEST_F(StockS2, ASettingsNoticeWithAnotherBorrowSellValueReLaysThePanel)
{
    // The notice's value counts, whether or not the host stored it first.
    for (bool storedFirst : {false, true}) {
        deal->GetTradeSetting()->SetShowBorrowSell(0);
        Open();
        CTradePriceSetting same;
        same.SetShowBorrowSell(0);
        p->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(CKBTradeStockS2::kSettingsChanged),
                       reinterpret_cast<LPARAM>(&same));
        EXPECT_EQ(p->GetTipRect().bottom, 78);
        CTradePriceSetting next;
        next.SetShowBorrowSell(1);
        if (storedFirst) deal->GetTradeSetting()->SetShowBorrowSell(1);
        p->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(CKBTradeStockS2::kSettingsChanged),
                       reinterpret_cast<LPARAM>(&next));
        EXPECT_EQ(p->GetTipRect().bottom, 93) << storedFirst;
        p->FocusField(CKBTradeStockS2::IDC_TRADEKIND);
        Type("9");
        EXPECT_EQ(static_cast<int>(p->GetOrderType()), 17) << storedFirst;
    }
    deal->GetTradeSetting()->SetShowBorrowSell(0);
}

}  // namespace
