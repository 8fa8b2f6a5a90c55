// The listed-stock panel of the keyboard trade bar: its codes, its price list
// by side, its keys and layout, the checks of an order with their messages
// and fields, the hand-over to the host and the simulated broker, and the
// form filled from an order.
#include "KBStockEnv.h"

#include "keyboard/KBKeys.h"
#include "keyboard/KBTradeStock.h"

#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "markets/StockOrderFill.h"
#include "order/OrderUtil.h"
#include "vxutil/VxLogMgr.h"
#include "vxcommon/UiScript.h"
#include "support/Keys.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include "support/Keys.h"
#include "support/SoundSpellings.h"
#include "support/TypedFaces.h"

#include <cmath>
#include <cstring>

using namespace kbstock;

namespace {

class StockPanel : public KBStockEnv {
protected:
    CKBTradeStock* p = nullptr;
    void SetUp() override
    {
        KBStockEnv::SetUp();
        MakeBar(false);
        p = dynamic_cast<CKBTradeStock*>(Panel());
        ASSERT_NE(p, nullptr);
    }
    // The order typed key by key from the trade-type field on: code, stock, quantity, price.
    void Form(const char* tt, const char* stock, const char* vol, const char* price)
    {
        p->FocusField(CKBTradeStock::IDC_TRADETYPE);
        Type(tt);
        Key(VK_RETURN);
        Type(stock);
        Key(VK_RETURN);
        Type(vol);
        Key(VK_RETURN);
        Type(price);
    }
    std::vector<std::string> PriceItems() { return kbstock::PriceItems(p->m_pCtrlPrice); }
    // The panel as the shared tables of typed texts drive it: a board-lot buy
    // of 2 lots of 2330 at 1060, sent with F1.
    vxtest::TypedFace TypedFace()
    {
        vxtest::TypedFace face;
        face.name = "listed-stock panel";
        face.fill = [this] { Form("1", "2330", "2", "1060"); };
        face.type = [this](bool price, const char* text) {
            p->FocusField(CKBTradeStock::IDC_STOCKID);
            p->FocusField(price ? CKBTradeStock::IDC_PRICE : CKBTradeStock::IDC_VOLUME);  // entered again: typed anew
            vxtest::TypeKeys(text);
            EXPECT_EQ((price ? p->m_pCtrlPrice : p->m_pCtrlVolume)->GetText(), CString(text)) << "the field takes every key";
        };
        face.set = [this](bool price, const char* text) {
            if (price) p->m_pCtrlPrice->SetPrice(std::strtod(text, nullptr), text, 0);
            else p->m_pCtrlVolume->SetText(text);
        };
        face.send = [] { vxtest::PressKey(VK_F1); };
        return face;
    }
    UINT Active() const override
    {
        return ActiveField(p, {CKBTradeStock::IDC_SESSION, CKBTradeStock::IDC_ACCOUNT, CKBTradeStock::IDC_TRADETYPE,
                                CKBTradeStock::IDC_STOCKID, CKBTradeStock::IDC_VOLUME, CKBTradeStock::IDC_PRICE});
    }
};

TEST_F(StockPanel, TheBarMakesItForStocksWithSessionAAndTheTradeTypeActive)
{
    EXPECT_EQ(p->GetDlgCtrlID(), 50243);
    EXPECT_EQ(p->m_pCtrlSession->GetShownText(), "A");
    EXPECT_EQ(Utf8(p->m_pCtrlSession->GetCaption()), U8(u8"整股"));
    EXPECT_EQ(p->m_pCtrlTradeType->GetText(), "");
    EXPECT_EQ(Active(), CKBTradeStock::IDC_TRADETYPE);
    // Only the stock account of the service is listed, and chosen.
    ASSERT_EQ(p->m_pCtrlAccount->GetCount(), 1);
    EXPECT_EQ(p->m_pCtrlAccount->GetCurSel(), 0);
    EXPECT_EQ(Utf8(p->m_pCtrlAccount->GetText()), "A1-stock");
    // Before any trade-type code was typed every price item is offered.
    p->m_pCtrlStockID->SetText("2330");
    EXPECT_EQ(PriceItems().size(), 7u);
}

TEST_F(StockPanel, SessionCodesSetTheCaptionAndTheFixedPriceSessionDisablesThePrice)
{
    struct Case {
        const char* typed;
        const char8_t* caption;
        NX_TT tt;
        bool priceEnabled;
    } cases[] = {
        {"b", u8"定盤", NX_TT(2), false}, {"c", u8"零股", NX_TT(1), true}, {"A", u8"整股", NX_TT(0), true},
    };
    for (const Case& c : cases) {
        p->FocusField(CKBTradeStock::IDC_SESSION);
        Type(c.typed);
        EXPECT_EQ(Utf8(p->m_pCtrlSession->GetCaption()), reinterpret_cast<const char*>(c.caption)) << c.typed;
        EXPECT_EQ(p->GetUiTT(), c.tt) << c.typed;
        EXPECT_EQ(p->m_pCtrlPrice->IsWindowEnabled() != FALSE, c.priceEnabled) << c.typed;
    }
}

TEST_F(StockPanel, ACodeIsLookedUpAsTheOrderNamesIt)
{
    p->FocusField(CKBTradeStock::IDC_STOCKID);
    vxtest::TypeKeys("50");
    // "50" goes out as 0050: the name and the quotes shown are that stock's.
    EXPECT_EQ(Utf8(p->m_pCtrlStockID->GetCaption()), U8(u8"元大台灣50"));
    ASSERT_NE(p->GetStockKey(), nullptr);
    CString id, limit;
    p->GetStockKey()->GetID(id, 0);
    EXPECT_EQ(id, "0050.TW");
    EXPECT_TRUE(p->GetQuoteText(10, limit));
    EXPECT_NE(limit, "--");
}

TEST_F(StockPanel, TheSessionBTakesAnOrderWithoutAPrice)
{
    const struct {
        const char* session;
        bool sent;
    } cases[] = {{"b", true}, {"A", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.session);
        s_orders.clear();
        p->FocusField(CKBTradeStock::IDC_SESSION);
        vxtest::TypeKeys(c.session);
        p->FocusField(CKBTradeStock::IDC_TRADETYPE);
        vxtest::TypeKeys("7");
        vxtest::PressKey(VK_RETURN);
        vxtest::TypeKeys("2330");
        vxtest::PressKey(VK_RETURN);
        vxtest::TypeKeys("1");
        vx::UiScript ui;
        vxtest::PressKey(VK_F12);
        if (c.sent) {
            EXPECT_TRUE(ui.Boxes().empty());
            ASSERT_EQ(s_orders.size(), 1u);
            EXPECT_EQ(s_orders[0].eTT, NX_TT(2));
            EXPECT_EQ(s_orders[0].fPrice, 0);
        } else {
            // Any other session asks for the price that the fixed-price session goes without.
            EXPECT_TRUE(s_orders.empty());
            EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"請輸入商品價格")}));
        }
    }
}

TEST_F(StockPanel, InsertStepsTheSessionAndBackspaceNeverEmptiesIt)
{
    p->FocusField(CKBTradeStock::IDC_SESSION);
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        Key(VK_INSERT);
        seen += p->m_pCtrlSession->GetText().GetString();
    }
    EXPECT_EQ(seen, "BCAB");
    Key(VK_BACK);
    Key(VK_DELETE);
    EXPECT_EQ(p->m_pCtrlSession->GetText(), "B");
}

TEST_F(StockPanel, TradeTypeCodesGiveSideOrderTypeColourAndThePricesOfTheSide)
{
    struct Case {
        const char* code;
        NX_BS bs;
        NX_OT ot;
        std::vector<std::string> prices;
    } cases[] = {
        {"1", NX_BS_BUY, NX_OT(0), {U8(u8"漲停價"), U8(u8"跌停價"), U8(u8"平盤價"), U8(u8"買進一"), U8(u8"買進二")}},
        {"2", NX_BS_BUY, NX_OT(5), {U8(u8"漲停價"), U8(u8"跌停價"), U8(u8"平盤價"), U8(u8"買進一"), U8(u8"買進二")}},
        {"3", NX_BS_BUY, NX_OT(6), {U8(u8"漲停價"), U8(u8"跌停價"), U8(u8"平盤價"), U8(u8"買進一"), U8(u8"買進二")}},
        {"7", NX_BS_SELL, NX_OT(0), {U8(u8"漲停價"), U8(u8"跌停價"), U8(u8"平盤價"), U8(u8"賣出一"), U8(u8"賣出二")}},
        {"8", NX_BS_SELL, NX_OT(5), {U8(u8"漲停價"), U8(u8"跌停價"), U8(u8"平盤價"), U8(u8"賣出一"), U8(u8"賣出二")}},
        {"9", NX_BS_SELL, NX_OT(6), {U8(u8"漲停價"), U8(u8"跌停價"), U8(u8"平盤價"), U8(u8"賣出一"), U8(u8"賣出二")}},
    };
    const char8_t* names[] = {u8"現買", u8"資買", u8"券買", u8"現賣", u8"資賣", u8"券賣"};
    int i = 0;
    p->m_pCtrlStockID->SetText("2330");  // a stock, so that the quote items have their prices
    for (const Case& c : cases) {
        p->FocusField(CKBTradeStock::IDC_TRADETYPE);
        Type(c.code);
        EXPECT_EQ(p->GetUiBS(), c.bs) << c.code;
        EXPECT_EQ(p->GetUiOT(), c.ot) << c.code;
        EXPECT_EQ(PriceItems(), c.prices) << c.code;
        EXPECT_EQ(p->m_pCtrlPrice->GetText(), "") << c.code;
        EXPECT_EQ(p->m_pCtrlPrice->GetPriceType(), 0) << c.code;
        EXPECT_EQ(Utf8(p->m_pCtrlTradeType->GetShownText()), reinterpret_cast<const char*>(names[i++])) << c.code;
        EXPECT_EQ(p->m_pCtrlStockID->GetValueColor(), GetColor(c.bs == NX_BS_BUY ? 0 : 1)) << c.code;
    }
    // A code typed and then removed leaves no price item at all.
    p->m_pCtrlTradeType->SetText("");
    EXPECT_TRUE(PriceItems().empty());
    EXPECT_EQ(p->m_pCtrlStockID->GetValueColor(), ::GetSysColor(COLOR_INFOTEXT));
}

TEST_F(StockPanel, EnterWrapsRightAndLeftStopAtTheEnds)
{
    p->FocusField(CKBTradeStock::IDC_PRICE);
    ExpectWalk({{VK_RIGHT, CKBTradeStock::IDC_PRICE},
                {VK_RETURN, CKBTradeStock::IDC_SESSION},
                {VK_LEFT, CKBTradeStock::IDC_SESSION},
                {VK_RIGHT, CKBTradeStock::IDC_ACCOUNT}});
    EXPECT_TRUE(s_orders.empty());  // Enter never sends
}

TEST_F(StockPanel, FieldsAreEightyWideFromSevenHundredSixtySixPixelsAndNarrowerBelow)
{
    struct Case {
        int width;
        int field;
    } cases[] = {{766, 80}, {1000, 80}, {500, 36}, {300, 20}};
    for (const Case& c : cases) {
        p->MoveWindow(0, 0, c.width, 110);
        EXPECT_EQ(p->FieldRect(0).Width(), c.field) << c.width;
        EXPECT_EQ(p->FieldRect(1).left, p->FieldRect(0).right - 1) << c.width;
        EXPECT_EQ(p->GetTipRect(), CRect(4, 53, p->FieldRect(5).right - 1, 78)) << c.width;
    }
}

TEST_F(StockPanel, AStockCodeThatResolvesNamesTheFieldAndEveryChangeClearsPriceAndQuantity)
{
    Form("1", "2330", "3", "1060");
    EXPECT_EQ(Utf8(p->m_pCtrlStockID->GetCaption()), U8(u8"台積電"));
    ASSERT_NE(p->GetStockKey(), nullptr);
    CString limit;
    EXPECT_TRUE(p->GetQuoteText(10, limit));
    EXPECT_NE(limit, "--");
    p->m_pCtrlStockID->SetText("2330");  // the same stock again
    EXPECT_EQ(p->m_pCtrlVolume->GetText(), "");
    EXPECT_EQ(p->m_pCtrlPrice->GetText(), "");
    p->m_pCtrlStockID->SetText("9999");
    EXPECT_EQ(Utf8(p->m_pCtrlStockID->GetCaption()), U8(u8"股票代碼"));
    EXPECT_EQ(p->GetStockKey(), nullptr);
    CString none;
    EXPECT_FALSE(p->GetQuoteText(10, none));
    EXPECT_EQ(none, "--");
}

TEST_F(StockPanel, ATypedOrderReachesTheHostAndTheFormStaysAsItWas)
{
    Form("1", "50", "2", "");
    p->m_pCtrlPrice->SetPrice(0, "漲停價", 1);
    vx::UiScript ui;
    Key(VK_F1);
    EXPECT_TRUE(ui.Boxes().empty());
    ASSERT_EQ(s_orders.size(), 1u);
    const COrder& o = s_orders[0];
    EXPECT_EQ(o.eType, NX_DEAL_STOCK);
    EXPECT_EQ(o.strTSID, "T1");
    EXPECT_EQ(o.strAccDeal, "A1");
    EXPECT_EQ(o.strProdID, "0050.TW");
    EXPECT_EQ(Utf8(o.strProdName), U8(u8"元大台灣50"));
    EXPECT_EQ(o.eBS, NX_BS_BUY);
    EXPECT_EQ(o.eTT, NX_TT(0));
    EXPECT_EQ(o.eOT, NX_OT(0));
    EXPECT_EQ(o.ePT, NX_PT(1));
    EXPECT_EQ(o.fPrice, 0);
    EXPECT_EQ(o.nVol, 2000);
    EXPECT_EQ(p->m_pCtrlTradeType->GetText(), "1");
    EXPECT_EQ(p->m_pCtrlStockID->GetText(), "50");
    EXPECT_EQ(p->m_pCtrlVolume->GetText(), "2");
    EXPECT_EQ(Active(), CKBTradeStock::IDC_TRADETYPE);
}

TEST_F(StockPanel, AnOrderTypedKeyByKeyIsSubmittedToTheSimulatedBroker)
{
    s_send = true;
    vx::UiScript ui;
    ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDOK); });  // the confirmation
    ui.OnDialog([](HWND dlg) {                                  // the wait dialog
        vx::PumpMessages();
        SendMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    Form("1", "2330", "2", "1060");
    Key(VK_F1);
    vx::PumpMessages();
    for (const auto& t : ui.BoxTexts()) ADD_FAILURE() << t;
    EXPECT_EQ(s_sendResult, 1);
    ASSERT_EQ(svc->book.orders.size(), 1u);
    const auto& booked = svc->book.orders[0];
    EXPECT_EQ(booked.symbol, "2330.TW");
    EXPECT_EQ(booked.account, "A1");
    EXPECT_EQ(booked.vol, 2000);
    EXPECT_EQ(booked.price, 1060);
}

TEST_F(StockPanel, EveryUnsoundTextTypedKeyByKeyIsRefusedAndNothingIsBooked)
{
    s_send = true;
    vxtest::ExpectUnsoundTextsRefused(TypedFace(), *svc);
    EXPECT_EQ(svc->book.orders.back().vol, 2000);
}

// Full-width digits from an input method stay in the field, both bytes of
// each: "1０" lots and a "1０６０" price are refused, never 1 lot at 1.
TEST_F(StockPanel, FullWidthDigitsTypedKeyByKeyAreKeptAndRefused)
{
    s_send = true;
    vxtest::ExpectUnsoundTextsRefused(TypedFace(), *svc, vxtest::kFullWidthTypedNumbers);
    EXPECT_EQ(svc->book.orders.back().vol, 2000);
}

// "+1060", " 1060" and "01060" are the price 1060 in every face, as "+2" and
// " 2" are two lots: the one reading of a typed number decides, and a price
// entered is never answered with "請輸入商品價格".
TEST_F(StockPanel, ASoundPriceOrQuantityIsBookedHoweverTheRuleLetsItBeWritten)
{
    s_send = true;
    vxtest::ExpectSoundSpellingsBooked(TypedFace(), *svc, "1060", "2");
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 1060);
    EXPECT_EQ(svc->book.orders.back().vol, 2000);
}

// An order put into the form whose price is no number shows it as it is
// ("nan", "inf") and F1 refuses it: nothing of it reaches the broker.
TEST_F(StockPanel, AnOrderPutIntoTheFormWithAPriceThatIsNoNumberIsRefusedAtF1)
{
    s_send = true;
    for (double price : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(price);
        COrder in;
        in.eType = NX_DEAL_STOCK;
        in.strProdID = "2330.TW";
        in.strAccDeal = "A1";
        in.eBS = NX_BS_BUY;
        in.eOT = NX_OT_CASH;
        in.eTT = NX_TT_STOCK;
        in.ePT = NX_PT_LIMIT;
        in.fPrice = price;
        in.nVol = 2000;
        ASSERT_EQ(p->Order2UI_default(&in, 0, 0), 1);
        vx::UiScript ui;
        vxtest::AnswerYes(ui);
        vxtest::PressKey(VK_F1);
        EXPECT_TRUE(svc->book.orders.empty());
        EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"委託價格有誤")}));
    }
}

TEST_F(StockPanel, TheSessionBSendsPriceZeroWhateverThePriceHeld)
{
    Form("7", "2330", "1", "1060");
    p->m_pCtrlSession->SetText("B");
    p->m_pCtrlPrice->SetPrice(1060, "1060", 0);
    p->FocusField(CKBTradeStock::IDC_VOLUME);  // the price field is disabled in this session
    vx::UiScript ui;
    Key(VK_F12);
    ASSERT_EQ(s_orders.size(), 1u) << (ui.BoxTexts().empty() ? "" : ui.BoxTexts()[0]);
    EXPECT_EQ(s_orders[0].eTT, NX_TT(2));
    EXPECT_EQ(s_orders[0].fPrice, 0);
    EXPECT_EQ(s_orders[0].eBS, NX_BS_SELL);
}

// Every check of the order, its message, whose box it is, its log line and the field it activates.
TEST_F(StockPanel, EachRefusedOrderShowsItsMessageLogsItsTagAndActivatesItsField)
{
    const std::string fifty(50, '9');
    struct Case {
        const char* name;
        const char* tt;
        const char* stock;
        std::string vol;
        const char* price;
        int priceKind;
        const char8_t* message;
        const char* tag;  // null: no log line
        bool ownedByPanel;
        UINT field;
    } cases[] = {
        {"no trade type", "", "2330", "1", "1060", 0, u8"請選擇交易別", nullptr, false, CKBTradeStock::IDC_TRADETYPE},
        {"no stock", "1", "", "1", "1060", 0, u8"請選擇交易商品", nullptr, true, CKBTradeStock::IDC_STOCKID},
        {"no quantity", "1", "2330", "", "1060", 0, u8"請輸入商品數量", "CHECK_VOL", true, CKBTradeStock::IDC_VOLUME},
        {"quantity 0", "1", "2330", "0", "1060", 0, u8"請輸入商品數量", "CHECK_VOL", true, CKBTradeStock::IDC_VOLUME},
        // Fifty typed digits are more than any order carries: the first
        // quantity message, never a wrapped number.
        {"fifty digits", "1", "2330", fifty, "1060", 0, u8"數量輸入錯誤", "CHECK_VOL", true, CKBTradeStock::IDC_VOLUME},
        {"above 2^31 shares", "1", "2330", "2147484", "1060", 0, u8"數量輸入錯誤", "CHECK_VOL", true,
         CKBTradeStock::IDC_VOLUME},
        {"no price", "1", "2330", "1", "", 0, u8"請輸入商品價格", nullptr, true, CKBTradeStock::IDC_PRICE},
        {"price 0", "1", "2330", "1", "0", 0, u8"請輸入商品價格", "CHECK_PRICE", true, CKBTradeStock::IDC_PRICE},
        {"sell code on F1", "7", "2330", "1", "1060", 0, u8"買賣別錯誤", nullptr, true, CKBTradeStock::IDC_TRADETYPE},
    };
    for (const Case& c : cases) {
        p->ClearInput();
        Form(c.tt, c.stock, c.vol.c_str(), c.price);
        if (CVxLogMgr* log = LogMgr()) log->ClearRecentLines();
        vx::UiScript ui;
        p->OnOrder('B');
        ASSERT_EQ(ui.Boxes().size(), 1u) << c.name;
        EXPECT_EQ(ui.Boxes()[0].utf8, reinterpret_cast<const char*>(c.message)) << c.name;
        EXPECT_EQ(ui.Boxes()[0].type, 0x10010u) << c.name;
        EXPECT_EQ(ui.Boxes()[0].owner == p->GetSafeHwnd(), c.ownedByPanel) << c.name;
        EXPECT_EQ(LogTagged("CKBTradeStock").size(), c.tag ? 1u : 0u) << c.name;
        if (c.tag) {
            EXPECT_EQ(LogTagged(c.tag).size(), 1u) << c.name;
        }
        EXPECT_EQ(Active(), c.field) << c.name;
        EXPECT_TRUE(s_orders.empty()) << c.name;
    }
}

// Ctrl+C empties the order and puts the board-lot session back: the next
// order typed is a board-lot order at its typed price, never one of the
// fixed-price or odd-lot session the cleared form had.
TEST_F(StockPanel, CtrlCPutsTheBoardLotSessionBackForTheNextOrder)
{
    for (const char* session : {"b", "c"}) {
        SCOPED_TRACE(session);
        s_orders.clear();
        p->FocusField(CKBTradeStock::IDC_SESSION);
        vxtest::TypeKeys(session);
        Form("1", "2330", "2", "1060");
        ASSERT_NE(p->GetUiTT(), NX_TT(0));
        vx::SetKeyDown(VK_CONTROL, true);
        vxtest::PressKey('C');
        vx::SetKeyDown(VK_CONTROL, false);
        EXPECT_EQ(p->m_pCtrlSession->GetShownText(), "A");
        EXPECT_EQ(Utf8(p->m_pCtrlSession->GetCaption()), U8(u8"整股"));
        EXPECT_TRUE(p->m_pCtrlPrice->IsWindowEnabled());
        EXPECT_EQ(p->m_pCtrlTradeType->GetText(), "");
        EXPECT_EQ(p->m_pCtrlStockID->GetText(), "");
        EXPECT_EQ(Active(), CKBTradeStock::IDC_TRADETYPE);
        Form("1", "2330", "2", "1060");
        vx::UiScript ui;
        vxtest::PressKey(VK_F1);
        ASSERT_EQ(s_orders.size(), 1u) << vxtest::BoxesSaid(ui);
        EXPECT_EQ(s_orders[0].eTT, NX_TT(0));
        EXPECT_EQ(s_orders[0].fPrice, 1060);
        EXPECT_EQ(s_orders[0].nVol, 2000);
    }
}

// An order handed in for an account the panel does not list is not put into
// the form at all, so a send after it books nothing, on no account: neither
// the service's futures account nor an account of no service becomes an
// order of the stock account the panel has chosen.
TEST_F(StockPanel, AnOrderOfAnAccountThePanelDoesNotListIsNotFilledAndASendAfterItBooksNothing)
{
    s_send = true;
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
        EXPECT_EQ(p->m_pCtrlTradeType->GetText(), "");
        EXPECT_EQ(p->m_pCtrlStockID->GetText(), "");
        EXPECT_EQ(p->m_pCtrlVolume->GetText(), "");
        EXPECT_EQ(p->m_pCtrlPrice->GetText(), "");
        vx::UiScript ui;
        vxtest::AnswerYes(ui);
        p->FocusField(CKBTradeStock::IDC_TRADETYPE);
        vxtest::PressKey(VK_F1);
        EXPECT_TRUE(s_orders.empty());
        EXPECT_TRUE(svc->book.orders.empty());
    }
}

TEST_F(StockPanel, PricesThatDifferOnlyByTrailingZerosPass)
{
    for (const char* price : {"1060.", "1060.00", "1060"}) {
        p->ClearInput();
        Form("1", "2330", "1", "");
        p->m_pCtrlPrice->SetPrice(1060, price, 0);
        vx::UiScript ui;
        p->OnOrder('B');
        EXPECT_TRUE(ui.Boxes().empty()) << price;
    }
    EXPECT_EQ(s_orders.size(), 3u);
}

TEST_F(StockPanel, AccountFaultsAreTheirOwnMessages)
{
    Form("1", "2330", "1", "1060");
    {
        // An account key longer than the request carries is refused, never cut.
        AccInfo& acc = svc->accounts[0];
        std::memset(acc.szAccKey, 'K', sizeof acc.szAccKey);  // no terminating zero: 512 characters
        ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
        bar->EnableDeal("T1", 1, 0);
        Form("1", "2330", "1", "1060");
        vx::UiScript ui;
        p->OnOrder('B');
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].utf8, U8(u8"交易帳號組態錯誤"));
        EXPECT_EQ(LogTagged("CHECK_ACCINFO").size(), 1u);
        EXPECT_EQ(Active(), CKBTradeStock::IDC_ACCOUNT);
    }
    {
        // Without accounts: the login message, and the active field stays.
        bar->EnableDeal("T1", 0, 0);
        p->FocusField(CKBTradeStock::IDC_VOLUME);
        vx::UiScript ui;
        Key(VK_F1);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].utf8, U8(u8"請至控制台帳號登入"));
        EXPECT_EQ(Active(), CKBTradeStock::IDC_VOLUME);
    }
    EXPECT_TRUE(s_orders.empty());
}

TEST_F(StockPanel, FillingFromAnOrderWritesEveryFieldAndTheOrderReadsBackTheSame)
{
    // Margin and short orders are in the table: the account trades on credit.
    svc->accounts[0].nCreditType = 1;
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    struct Case {
        NX_BS bs;
        NX_OT ot;
        NX_TT tt;
        NX_PT pt;
        double price;
        int vol;
        const char* session;
        const char* code;
        const char8_t* priceText;
        UINT active;
    } cases[] = {
        {NX_BS_SELL, NX_OT(5), NX_TT(1), NX_PT(0), 1061, 3, "C", "8", u8"1061", CKBTradeStock::IDC_PRICE},
        {NX_BS_BUY, NX_OT(6), NX_TT(0), NX_PT(1), 0, 2000, "A", "3", u8"漲停價", CKBTradeStock::IDC_PRICE},
        {NX_BS_BUY, NX_OT(0), NX_TT(0), NX_PT(2), 0, 0, "A", "1", u8"跌停價", CKBTradeStock::IDC_VOLUME},
    };
    for (const Case& c : cases) {
        COrder in;
        in.eType = NX_DEAL_STOCK;
        in.strProdID = "2330.TW";
        in.strAccDeal = "A1";
        in.eBS = c.bs;
        in.eOT = c.ot;
        in.eTT = c.tt;
        in.ePT = c.pt;
        in.fPrice = c.price;
        in.nVol = c.vol;
        ASSERT_EQ(p->Order2UI_default(&in, 0, 0), 1);
        EXPECT_EQ(p->m_pCtrlStockID->GetText(), "2330");
        EXPECT_EQ(p->m_pCtrlSession->GetText(), c.session);
        EXPECT_EQ(p->m_pCtrlTradeType->GetText(), c.code);
        EXPECT_EQ(Utf8(p->m_pCtrlPrice->GetText()), reinterpret_cast<const char*>(c.priceText));
        EXPECT_EQ(Active(), c.active);
        if (c.vol == 0) continue;
        // And back: the form gives the order it was filled from.
        COrder out;
        vx::UiScript ui;
        ASSERT_EQ(p->UI2Order(&out), 1) << (ui.BoxTexts().empty() ? "" : ui.BoxTexts()[0]);
        ExpectSameOrder(out, in);
    }
    // On an account that trades cash only, a margin order is not put into the form.
    svc->accounts[0].nCreditType = 0;
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    const CString code = p->m_pCtrlTradeType->GetText();
    COrder margin;
    margin.eType = NX_DEAL_STOCK;
    margin.strProdID = "2317.TW";
    margin.strAccDeal = "A1";
    margin.eBS = NX_BS_BUY;
    margin.eOT = NX_OT(5);
    margin.nVol = 1000;
    EXPECT_EQ(p->Order2UI_default(&margin, 0, 0), 0);
    EXPECT_EQ(p->m_pCtrlStockID->GetText(), "2330");
    EXPECT_EQ(p->m_pCtrlTradeType->GetText(), code);
}

TEST_F(StockPanel, FillingWithTheFitFlagTakesTheFitPriceOfTheSideAndTheIdOnlyFillTouchesTheStock)
{
    COrder in;
    in.eType = NX_DEAL_STOCK;
    in.strProdID = "2330.TW";
    in.eBS = NX_BS_BUY;
    in.eOT = NX_OT(0);
    in.nVol = 1000;
    in.fPrice = 1;
    ASSERT_EQ(p->Order2UI_default(&in, 0, 1), 1);
    EXPECT_EQ(in.fPrice, COrderUtil::GetFitPrice(p->GetStockKey(), NX_BS_BUY));
    EXPECT_NE(in.fPrice, 1);

    p->m_pCtrlTradeType->SetText("7");
    COrder id;
    id.strProdID = "2317.TW";
    ASSERT_EQ(p->Order2UI_ID(&id, 0, 0), 1);
    EXPECT_EQ(p->m_pCtrlStockID->GetText(), "2317");
    EXPECT_EQ(p->m_pCtrlTradeType->GetText(), "7");
    EXPECT_EQ(p->Order2UI_BSID(&id, 0, 0), 1);
    EXPECT_EQ(p->Order2UI_default(nullptr, 0, 0), 0);
}

// The volume rules every listed-stock form shares.
TEST(StockVolumeRule, TypedLotsAreRangeCheckedAndAUnitBelowOneIsRefused)
{
    struct Case {
        const char* lots;
        int unit;
        markets::StockVolume check;
        int vol;
    } cases[] = {
        {"2", 1000, markets::STOCKVOL_OK, 2000},
        {"2147483", 1000, markets::STOCKVOL_OK, 2147483000},
        {"2147484", 1000, markets::STOCKVOL_NOT_WHOLE, 0},
        {"99999999999999999999999999999999999999999999999999", 1, markets::STOCKVOL_NOT_WHOLE, 0},
        {"1.5", 1000, markets::STOCKVOL_NOT_WHOLE, 0},
        {"0", 1000, markets::STOCKVOL_NONE, 0},
        {"", 1000, markets::STOCKVOL_NONE, 0},
        {"5", 0, markets::STOCKVOL_NOT_WHOLE, 0},
        {"5", -3, markets::STOCKVOL_NOT_WHOLE, 0},
    };
    for (const Case& c : cases) {
        int vol = 0;
        EXPECT_EQ(markets::ReadStockVolume(c.lots, c.unit, &vol), c.check) << c.lots << " x " << c.unit;
        EXPECT_EQ(vol, c.vol) << c.lots << " x " << c.unit;
    }
}

}  // namespace

namespace {

// An account reaches an order only when the request can carry its id and key whole.
TEST(StockAccountRule, AnIdOrKeyLongerThanTheRequestCarriesIsRefusedNeverCut)
{
    struct Case {
        size_t idLen, keyLen;
        bool fits;
    } cases[] = {{31, 0, true}, {32, 0, false}, {8, 511, true}, {8, 512, false}};
    for (const Case& c : cases) {
        AccInfo acc;
        acc.Clear();
        std::memset(acc.szAccID, '1', c.idLen);    // 32: the whole field, no terminating zero
        std::memset(acc.szAccKey, 'K', c.keyLen);
        COrder order;
        order.strAccDeal = "before";
        EXPECT_EQ(markets::AccountFitsRequest(acc), c.fits) << c.idLen << "/" << c.keyLen;
        EXPECT_EQ(markets::FillOrderAccount(order, acc), c.fits) << c.idLen << "/" << c.keyLen;
        EXPECT_EQ(order.strAccDeal == "before", !c.fits);  // a refused account leaves the order as it was
        if (c.fits) {
            EXPECT_EQ(order.strAccKey.GetLength(), static_cast<int>(c.keyLen));
        }
    }
}

}  // namespace
