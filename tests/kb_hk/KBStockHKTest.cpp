// The overseas keyboard panel in the keyboard trade bar on the simulated
// services: the markets of deal 4 and a refill that clears the form, Hong Kong
// padding, the lot and currency field, the side's price items and colours,
// moving between fields, the tip box, the failure table of the order with its
// messages, owners and fields, order types by broker, the lot-multiple rule,
// the key that must agree with the side, filling from an order, stale or
// foreign balance answers, and a Hong Kong order typed key by key that reaches
// the simulated broker.
#include "change/ChangeTestEnv.h"
#include "mini_hk/OverseasSetup.h"
#include "support/Keys.h"
#include "support/OverseasBook.h"
#include "support/SendRoad.h"
#include "support/SoundSpellings.h"
#include "support/TypedFaces.h"

#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradePriceSetting.h"
#include "keyboard/KBTradeBar.h"
#include "keyboard/KBTradeStockHK.h"
#include "nxproxy/NXPRecords.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"
#include "win/WinApp.h"

#include <climits>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

using changetest::Big5;
using changetest::U8;
using changetest::Utf8;

namespace {

class CBarHost : public CWnd {
public:
    std::vector<COrder> orders;
    bool send = false;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg != WM_KB_TRADE_CMD) return CWnd::WindowProc(msg, wParam, lParam);
        if (static_cast<int>(static_cast<INT_PTR>(wParam)) != KBC_ORDER || !lParam) return 1;
        auto* o = reinterpret_cast<COrder*>(lParam);
        LRESULT result = 1;
        if (send) {
            int outcome = 0;
            result = DealMgr()->SendOrder(o, AUTH_NEW, &outcome, this, this, vxtest::DirectArg()) && !(o->dwOFT & 0x80);
        }
        orders.push_back(*o);
        return result;
    }
};

class KBStockHK : public changetest::ChangeEnv {
protected:
    void SetUp() override
    {
        ChangeEnv::SetUp();
        svc->AddAccount(3, "A3", "A3-overseas");
        svc->supportBits = 0xBF;
        hksetup::OverseasMarkets(svc);
        hksetup::Login(svc);
        ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
        Broker(0);
        ASSERT_TRUE(hostWnd.CreateEx(0, nullptr, "bar host", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 140, nullptr, nullptr, nullptr));
        bar = std::make_unique<CKBTradeBar>(NX_DEAL_HK);
        ASSERT_TRUE(bar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 110), &hostWnd, 50570));
        bar->SetNotifyWnd(&hostWnd);
        ASSERT_EQ(bar->Init(), 1);
        bar->EnableDeal("T1", 1, 0);
        bar->ChangeTrade(NX_DEAL_HK);
        panel = dynamic_cast<CKBTradeStockHK*>(bar->GetTradeWnd(NX_DEAL_HK));
        ASSERT_NE(panel, nullptr);
        vx::PumpMessages();
    }
    void TearDown() override
    {
        bar.reset();
        hostWnd.DestroyWindow();
        ChangeEnv::TearDown();
    }
    void Broker(int type) { hksetup::SetBroker(deal, type); }
    // Types each character into the field, as the user's keyboard sends it.
    void TypeInto(CKBTradeCtrlText* field, const char* text)
    {
        panel->FocusField(static_cast<UINT>(field->GetDlgCtrlID()));
        for (const char* p = text; *p; ++p) PostMessageA(field->GetSafeHwnd(), WM_CHAR, static_cast<unsigned char>(*p), 1);
        vx::PumpMessages();
    }
    // Makes the field active and types into it key by key.
    void Keys(CKBTradeCtrlText* field, const char* text)
    {
        panel->FocusField(static_cast<UINT>(field->GetDlgCtrlID()));
        vxtest::TypeKeys(text);
    }
    void Market(int index) { panel->m_pCtrlMarket->SetCurSel(index); }
    // A form that passes every check: 0005 in Hong Kong, a buy of 2000 at 98.75, foreign currency.
    void Fill(int market, const char* side, const char* currency, const char* code, const char* qty, double price)
    {
        Market(market);
        panel->m_pCtrlTradeType->SetText(side);
        panel->m_pCtrlCurrency->SetText(currency);
        panel->m_pCtrlStockID->SetText(code);
        panel->m_pCtrlVolume->SetText(qty);
        CString text;
        text.Format("%g", price);
        panel->m_pCtrlPrice->SetPrice(price, price ? text : CString(), 0);
    }
    UINT Active() const
    {
        for (UINT id : {50261u, 50245u, 50251u, 50262u, 50263u, 50255u, 50264u, 50256u}) {
            CWnd* w = panel->GetDlgItem(static_cast<int>(id));
            auto* f = w ? dynamic_cast<CKBTradeCtrlText*>(CWnd::FromHandlePermanent(w->GetSafeHwnd())) : nullptr;
            if (f && f->IsActive()) return id;
        }
        return 0;
    }

    // The panel as the shared tables of typed texts drive it: a buy of 800
    // of 0005 in Hong Kong at 98.75, foreign currency, sent with F1.
    vxtest::TypedFace TypedFace()
    {
        vxtest::TypedFace face;
        face.name = "overseas panel";
        face.fill = [this] {
            TypeInto(panel->m_pCtrlTradeType, "1");
            TypeInto(panel->m_pCtrlCurrency, "2");
            TypeInto(panel->m_pCtrlStockID, "5");
            TypeInto(panel->m_pCtrlVolume, "800");
            TypeInto(panel->m_pCtrlPrice, "98.75");
        };
        face.type = [this](bool price, const char* text) {
            panel->FocusField(CKBTradeStockHK::IDF_STOCK);
            panel->FocusField(price ? CKBTradeStockHK::IDF_PRICE : CKBTradeStockHK::IDF_VOLUME);  // typed anew
            vxtest::TypeKeys(text);
            EXPECT_EQ((price ? panel->m_pCtrlPrice : panel->m_pCtrlVolume)->GetText(), CString(text))
                << "the field takes every key";
        };
        // A price set as the field's text, with the number the field would make of it.
        face.set = [this](bool price, const char* text) {
            if (price) panel->m_pCtrlPrice->SetPrice(std::strtod(text, nullptr), text, 0);
            else panel->m_pCtrlVolume->SetText(text);
        };
        face.send = [] { vxtest::PressKey(VK_F1); };
        return face;
    }

    CBarHost hostWnd;
    std::unique_ptr<CKBTradeBar> bar;
    CKBTradeStockHK* panel = nullptr;
};

TEST_F(KBStockHK, TheMarketsAreThoseOfDealFourAndARefillEmptiesTheForm)
{
    ASSERT_EQ(panel->m_pCtrlMarket->GetCount(), 2);
    EXPECT_EQ(panel->GetMarketID(), "HK");
    EXPECT_EQ(panel->m_pCtrlAccount->GetCount(), 1);  // the overseas account only
    Fill(0, "1", "2", "5", "2000", 98.75);
    EXPECT_FALSE(panel->m_pCtrlLotSize->GetText().IsEmpty());
    // Choosing the same market changes nothing; another one empties the stock, quantity, lot and price.
    panel->m_pCtrlMarket->SetCurSel(0);
    EXPECT_EQ(panel->m_pCtrlStockID->GetText(), "5");
    panel->m_pCtrlMarket->SetCurSel(1);
    EXPECT_EQ(panel->GetMarketID(), "US");
    EXPECT_TRUE(panel->m_pCtrlStockID->GetText().IsEmpty());
    EXPECT_TRUE(panel->m_pCtrlVolume->GetText().IsEmpty());
    EXPECT_TRUE(panel->m_pCtrlLotSize->GetText().IsEmpty());
    EXPECT_DOUBLE_EQ(panel->m_pCtrlPrice->GetPrice(), 0);
    // A second enable refills and chooses the first market, which empties the form again.
    Fill(1, "2", "1", "AAPL", "3", 231.5);
    bar->EnableDeal("T1", 1, 0);
    EXPECT_EQ(panel->GetMarketID(), "HK");
    EXPECT_TRUE(panel->m_pCtrlStockID->GetText().IsEmpty());
    EXPECT_EQ(panel->m_pCtrlTradeType->GetText(), "2");  // the side stays
}

TEST_F(KBStockHK, HongKongCodesArePaddedAndEachCaptionStandsOverItsOwnValue)
{
    // The lot field is captioned as the lot; the currency names the price's money.
    struct Case {
        int market;
        const char* code;
        const char* id;
        const char8_t* caption;  // the stock field's
        const char8_t* lot;
        const char8_t* lotCaption;
        const char8_t* priceCaption;
    } cases[] = {
        {0, "5", "0005.HK", u8"匯豐控股", u8"(400股)", u8"單位", u8"價格(港幣)"},
        {0, "700", "0700.HK", u8"騰訊控股", u8"(100股)", u8"單位", u8"價格(港幣)"},
        {1, "AAPL", "AAPL.US", u8"蘋果", u8"(1股)", u8"單位", u8"價格(美元)"},
        {1, "5", "", u8"股票代碼", u8"", u8"", u8"價格"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Market(c.market);
        panel->m_pCtrlStockID->SetText(c.code);
        EXPECT_EQ(Utf8(panel->GetOrderSymbolID()), c.id);
        EXPECT_EQ(panel->GetStockKey() != nullptr, *c.id != 0);
        EXPECT_EQ(Utf8(panel->m_pCtrlLotSize->GetText()), U8(c.lot));
        EXPECT_EQ(Utf8(panel->m_pCtrlStockID->GetCaption()), U8(c.caption));
        EXPECT_EQ(Utf8(panel->m_pCtrlLotSize->GetCaption()), U8(c.lotCaption));
        EXPECT_EQ(Utf8(panel->m_pCtrlPrice->GetCaption()), U8(c.priceCaption));
        // A side typed afterwards rebuilds the price items and keeps the currency.
        panel->m_pCtrlTradeType->SetText("1");
        EXPECT_EQ(Utf8(panel->m_pCtrlPrice->GetCaption()), U8(c.priceCaption));
        panel->m_pCtrlTradeType->SetText("");
    }
    Market(0);
    panel->m_pCtrlStockID->SetText("5");
    // A lot notice rewrites the lot; a quote notice for another symbol is ignored.
    EXPECT_EQ(panel->SendMessage(WM_USER + 100, 31, reinterpret_cast<LPARAM>("0005.HK")), 1);
    EXPECT_EQ(Utf8(panel->m_pCtrlLotSize->GetText()), U8(u8"(400股)"));
    EXPECT_EQ(panel->SendMessage(WM_USER + 100, 3, reinterpret_cast<LPARAM>("2330.TW")), 1);
}

TEST_F(KBStockHK, TheSideCodeChoosesThePriceItemsAndTheColours)
{
    EXPECT_EQ(panel->GetUiBS(), NX_BS_NONE);
    panel->m_pCtrlTradeType->SetText("1");
    EXPECT_EQ(panel->GetUiBS(), NX_BS_BUY);
    panel->m_pCtrlTradeType->SetText("2");
    EXPECT_EQ(panel->GetUiBS(), NX_BS_SELL);
    panel->m_pCtrlTradeType->SetText("");
    EXPECT_EQ(panel->GetUiBS(), NX_BS_NONE);
    // The tip box follows the active field.
    panel->FocusField(CKBTradeStockHK::IDF_SIDE);
    EXPECT_EQ(Utf8(panel->GetTipText()), U8(u8"1.買進  2.賣出"));
    panel->FocusField(CKBTradeStockHK::IDF_CURRENCY);
    EXPECT_EQ(Utf8(panel->GetTipText()), U8(u8"1.台幣  2.外幣"));
    panel->FocusField(CKBTradeStockHK::IDF_STOCK);
    EXPECT_EQ(Utf8(panel->GetTipText()), U8(u8"整戶交易可用餘額: --"));  // no balance has come
}

TEST_F(KBStockHK, TheFieldsShareTheRowLeftOfTheButtons)
{
    struct Case {
        int width, field;
    } cases[] = {{1000, 80}, {926, 80}, {600, 39}, {400, 20}};
    for (const Case& c : cases) {
        panel->MoveWindow(0, 0, c.width, 110);
        CRect market, price;
        panel->m_pCtrlMarket->GetWindowRect(&market);
        panel->m_pCtrlPrice->GetWindowRect(&price);
        panel->ScreenToClient(&market);
        panel->ScreenToClient(&price);
        EXPECT_EQ(market.Width(), c.field) << c.width;
        EXPECT_EQ(market.left, 4) << c.width;
        // Neighbours share a border column: the eighth field starts seven widths less seven pixels on.
        EXPECT_EQ(price.left, 4 + 7 * (c.field - 1)) << c.width;
        EXPECT_EQ(panel->GetTipRect(), CRect(4, 53, price.right - 1, 78)) << c.width;
    }
}

TEST_F(KBStockHK, EnterRightAndLeftMoveBetweenTheFields)
{
    struct Case {
        UINT from, key, to;
    } cases[] = {
        {50256, VK_RETURN, 50261}, {50256, VK_RIGHT, 50256}, {50261, VK_LEFT, 50261},
        {50264, VK_RETURN, 50256}, {50245, VK_LEFT, 50261},  {50263, VK_RIGHT, 50255},
    };
    for (const Case& c : cases) {
        panel->FocusField(c.from);
        EXPECT_TRUE(panel->OnFieldKey(c.from, c.key));
        EXPECT_EQ(Active(), c.to) << c.from << " " << c.key;
    }
    EXPECT_FALSE(panel->OnFieldKey(50256, VK_BACK));
    EXPECT_EQ(panel->FocusField(12345), 0);

    // The lot field is the panel's to write: typing, Backspace and Delete change nothing there.
    Market(0);
    panel->m_pCtrlStockID->SetText("5");
    TypeInto(panel->m_pCtrlLotSize, "12");
    for (UINT vk : {VK_BACK, VK_DELETE}) PostMessageA(panel->m_pCtrlLotSize->GetSafeHwnd(), WM_KEYDOWN, vk, 1);
    vx::PumpMessages();
    EXPECT_EQ(Utf8(panel->m_pCtrlLotSize->GetText()), U8(u8"(400股)"));
    // Keys reach the panel through the field: Enter there moves on to the price.
    PostMessageA(panel->m_pCtrlLotSize->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
    vx::PumpMessages();
    EXPECT_EQ(Active(), 50256u);
    // The side takes only its two codes and one character.
    TypeInto(panel->m_pCtrlTradeType, "3");
    EXPECT_TRUE(panel->m_pCtrlTradeType->GetText().IsEmpty());
    TypeInto(panel->m_pCtrlTradeType, "12");
    EXPECT_EQ(panel->m_pCtrlTradeType->GetText().GetLength(), 1);
}

TEST_F(KBStockHK, EveryCheckRefusesWithItsMessageOwnerAndField)
{
    struct Case {
        const char* what;
        int broker;
        int market;
        const char* side;
        const char* currency;
        const char* code;
        const char* qty;
        double price;
        CString message;  // empty: the order goes
        bool panelOwner;
        UINT field;
    };
    auto S = [](UINT id) { return LoadResString(id); };
    CString lot300;
    lot300.Format(S(49941), 400);
    const Case cases[] = {
        {"side not set", 0, 0, "", "2", "5", "2000", 98.75, S(50281), false, 50251},
        {"currency empty", 0, 0, "1", "", "5", "2000", 98.75, S(50280), false, 50262},
        {"stock empty", 0, 0, "1", "2", "", "2000", 98.75, S(49134), false, 50263},
        // A code that names no symbol of the market has no lot, name or currency to order by.
        {"no such stock in the US", 0, 1, "1", "2", "5", "2000", 98.75, S(49134), false, 50263},
        {"no such stock in Hong Kong", 0, 0, "1", "2", "9", "2000", 98.75, S(49134), false, 50263},
        {"fifty digits", 0, 0, "1", "2", "5", "99999999999999999999999999999999999999999999999999", 98.75, S(49440), true, 50255},
        {"above the 32-bit range", 0, 0, "1", "2", "5", "2147483648", 98.75, S(49440), true, 50255},
        {"quantity 0", 0, 0, "1", "2", "5", "0", 98.75, S(49135), true, 50255},
        {"quantity empty", 0, 0, "1", "2", "5", "", 98.75, S(49135), true, 50255},
        {"HK above 600 lots, broker 11", 11, 0, "1", "2", "5", "240400", 98.75, S(50038), true, 50255},
        {"US above 5000, broker 11", 11, 1, "1", "2", "AAPL", "5001", 231.5, S(50037), true, 50255},
        // Broker 13 asks the size rules as in the compact window: one order, one answer.
        {"US above 5000, broker 13", 13, 1, "1", "2", "AAPL", "5001", 231.5, S(50037), true, 50255},
        {"US above 5000, broker 0", 0, 1, "1", "2", "AAPL", "5001", 231.5, CString(), false, 0},
        {"US above 5000, broker 5", 5, 1, "1", "2", "AAPL", "5001", 231.5, CString(), false, 0},
        {"not a multiple of the lot", 0, 0, "1", "2", "5", "2100", 98.75, lot300, true, 50255},
        {"price 0", 0, 0, "1", "2", "5", "2000", 0, S(49136), true, 50256},
        {"a sound order", 0, 0, "1", "2", "5", "2000", 98.75, CString(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Broker(c.broker);
        ui = std::make_unique<vx::UiScript>();
        hostWnd.orders.clear();
        Fill(c.market, c.side, c.currency, c.code, c.qty, c.price);
        panel->FocusField(CKBTradeStockHK::IDF_MARKET);
        panel->OnOrder('B');
        if (c.message.IsEmpty()) {
            EXPECT_EQ(hostWnd.orders.size(), 1u);
            for (const auto& box : ui->Boxes()) ADD_FAILURE() << box.utf8;
            EXPECT_EQ(Active(), 50261u);  // the market field after a sent order
            continue;
        }
        EXPECT_TRUE(hostWnd.orders.empty());
        ASSERT_EQ(ui->Boxes().size(), 1u);
        EXPECT_EQ(ui->Boxes()[0].text, std::string(c.message));
        EXPECT_EQ(ui->Boxes()[0].owner == panel->GetSafeHwnd(), c.panelOwner);
        EXPECT_EQ(Active(), c.field);
    }
}

TEST_F(KBStockHK, TheOrderCarriesTheFormAndTheOrderTypeOfTheBroker)
{
    struct Case {
        int broker;
        int ot;
    } cases[] = {{5, 10}, {11, 10}, {13, 12}, {0, 12}};
    for (const Case& c : cases) {
        Broker(c.broker);
        hostWnd.orders.clear();
        Fill(0, "1", "2", "5", "2000", 3.5);
        panel->OnOrder('B');
        ASSERT_EQ(hostWnd.orders.size(), 1u) << c.broker;
        const COrder& o = hostWnd.orders[0];
        EXPECT_EQ(static_cast<int>(o.eOT), c.ot) << c.broker;
        EXPECT_EQ(o.eType, NX_DEAL_HK);
        EXPECT_EQ(o.CID, "12");
        EXPECT_EQ(o.strProdID, "0005.HK");
        EXPECT_EQ(o.eBS, NX_BS_BUY);
        EXPECT_EQ(o.SettleCurrency, 0);
        EXPECT_EQ(o.nVol, 2000);
        EXPECT_DOUBLE_EQ(o.dVol, 2000);  // where the overseas converter reads the shares
        EXPECT_DOUBLE_EQ(o.fPrice, 3.5);
        EXPECT_EQ(static_cast<int>(o.ePT), 0);
        EXPECT_EQ(static_cast<int>(o.eTT), 100);
        EXPECT_EQ(o.m_strExchCode, "HK");
        EXPECT_EQ(o.strAccDeal, "A3");
        EXPECT_EQ(o.strCurrencyName, "HKD");
    }
    // A code that names no symbol has no lot, name or currency: it goes nowhere.
    Broker(0);
    hostWnd.orders.clear();
    Fill(0, "1", "1", "9", "100", 1);
    panel->OnOrder('B');
    EXPECT_TRUE(hostWnd.orders.empty());
    EXPECT_EQ(ui->BoxTexts().back(), U8(u8"請選擇交易商品"));
}

TEST_F(KBStockHK, TheKeyMustAgreeWithTheSideCode)
{
    Fill(0, "1", "2", "5", "2000", 98.75);
    panel->FocusField(CKBTradeStockHK::IDF_PRICE);
    panel->OnOrder('S');
    EXPECT_TRUE(hostWnd.orders.empty());
    ASSERT_EQ(ui->Boxes().size(), 1u);
    EXPECT_EQ(ui->Boxes()[0].text, std::string(LoadResString(50175)));
    EXPECT_EQ(Active(), 50251u);
    panel->OnOrder('B');
    ASSERT_EQ(hostWnd.orders.size(), 1u);
    // The form stays for the next order.
    EXPECT_EQ(panel->m_pCtrlStockID->GetText(), "5");
    EXPECT_EQ(panel->m_pCtrlVolume->GetText(), "2000");
}

TEST_F(KBStockHK, AnAccountTheOrderRecordCannotHoldIsRefusedNotCut)
{
    auto* acc = deal->GetTradeService("T1")->m_accounts[2];
    ASSERT_EQ(acc->nType, 3);
    std::memset(acc->szAccKey, 'K', sizeof acc->szAccKey);  // no room left for the terminating zero
    bar->EnableDeal("T1", 1, 0);
    Fill(0, "1", "2", "5", "2000", 98.75);
    panel->OnOrder('B');
    EXPECT_TRUE(hostWnd.orders.empty());
    ASSERT_EQ(ui->Boxes().size(), 1u);
    EXPECT_EQ(ui->Boxes()[0].text, std::string(LoadResString(49133)));
    EXPECT_EQ(Active(), 50245u);
}

TEST_F(KBStockHK, FillingFromAnOrderWritesTheFieldsInOrder)
{
    struct Case {
        int tt;
        const char* id;
        NX_BS side;
        int settle;
        int vol;
        const char* market;
        const char* code;
        const char* currency;
        const char* qty;
    } cases[] = {
        {102, "AAPL.US", NX_BS_SELL, 1, 30, "US", "AAPL", "1", "30"},
        {0, "0700.HK", NX_BS_BUY, 0, 200, "HK", "0700", "2", "200"},
        {102, "TSM.US", NX_BS_BUY, 7, 0, "US", "TSM", "2", ""},  // an unknown currency: the default code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        COrder o;
        o.eType = NX_DEAL_HK;
        o.eTT = static_cast<NX_TT>(c.tt);
        o.strProdID = c.id;
        o.eBS = c.side;
        o.SettleCurrency = c.settle;
        o.nVol = c.vol;
        o.fPrice = 12.5;
        o.strAccDeal = "a3";
        EXPECT_EQ(panel->Order2UI_default(&o, 0, 0), 1);
        EXPECT_EQ(panel->GetMarketID(), c.market);
        EXPECT_EQ(panel->m_pCtrlStockID->GetText(), c.code);
        EXPECT_EQ(panel->GetUiBS(), c.side);
        EXPECT_EQ(panel->m_pCtrlCurrency->GetText(), c.currency);
        EXPECT_EQ(panel->m_pCtrlVolume->GetText(), c.qty);
        // In the market's decimals: three in Hong Kong, two in the US.
        EXPECT_EQ(panel->m_pCtrlPrice->GetText(), CString(c.id).Right(3) == ".HK" ? "12.500" : "12.50");
        if (c.tt == 0) {
            EXPECT_EQ(static_cast<int>(o.eTT), 100);
        }
        if (!c.vol) {
            EXPECT_EQ(Active(), 50255u);
        }
    }
    COrder any;
    EXPECT_EQ(panel->Order2UI_BSID(&any, 0, 0), 1);
    EXPECT_EQ(panel->Order2UI_default(nullptr, 0, 0), 0);
}

// A balance answer for the symbol in the form says what the balance is now:
// the figure of the symbol's currency, or none when the answer holds no
// record of it, never an earlier answer's figure. An answer that comes while
// no symbol is chosen is not this form's and changes nothing. The trade
// center sends no balance request, so the answers are handed to the panel.
TEST_F(KBStockHK, ABalanceAnswerShowsTheFigureOfTheSymbolsCurrencyOrNone)
{
    Market(0);
    panel->m_pCtrlStockID->SetText("5");
    COrder usd, hkd;
    usd.strCurrencyID = "USD";
    usd.UserPrice = 10;
    hkd.strCurrencyID = "hkd";
    hkd.UserPrice = 1234.5;
    CTypedPtrArray<CPtrArray, COrder*> foreign, both;
    foreign.Add(&usd);
    both.Add(&usd);
    both.Add(&hkd);
    EXPECT_EQ(panel->SendMessage(WM_USER + 310, 5, reinterpret_cast<LPARAM>(&foreign)), 1);
    EXPECT_TRUE(panel->GetBalanceText().IsEmpty());
    EXPECT_EQ(panel->SendMessage(WM_USER + 310, 5, reinterpret_cast<LPARAM>(&both)), 1);
    EXPECT_EQ(panel->GetBalanceText(), "1234.50");
    EXPECT_EQ(panel->SendMessage(WM_USER + 310, 4, reinterpret_cast<LPARAM>(&both)), 0);
    EXPECT_EQ(panel->GetBalanceText(), "1234.50");
    // A later answer without the Hong Kong dollar has no figure for this symbol.
    EXPECT_EQ(panel->SendMessage(WM_USER + 310, 5, reinterpret_cast<LPARAM>(&foreign)), 1);
    EXPECT_TRUE(panel->GetBalanceText().IsEmpty());
    EXPECT_EQ(panel->SendMessage(WM_USER + 310, 5, reinterpret_cast<LPARAM>(&both)), 1);
    // Without a symbol an answer is not this form's.
    panel->m_pCtrlStockID->SetText("");
    EXPECT_EQ(panel->SendMessage(WM_USER + 310, 5, reinterpret_cast<LPARAM>(&foreign)), 0);
    EXPECT_EQ(panel->GetBalanceText(), "1234.50");
}

// A quote notice's body begins with its symbol id, ended by a null, and may
// go on with anything. The panel reads it no further than its own symbol's
// id and that null: a notice of another symbol whose body holds no null
// before the end of its memory is passed over, and one of its own symbol
// reaches the key.
TEST_F(KBStockHK, AQuoteNoticeIsReadNoFurtherThanThePanelsOwnSymbolId)
{
    Market(0);
    panel->m_pCtrlStockID->SetText("5");
    ASSERT_NE(panel->GetStockKey(), nullptr);
    const long page = sysconf(_SC_PAGESIZE);
    void* mem = mmap(nullptr, static_cast<size_t>(2 * page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    char* base = static_cast<char*>(mem);
    ASSERT_EQ(mprotect(base + page, static_cast<size_t>(page), PROT_NONE), 0);  // nothing may be read past the body
    char* body = base + page - 32;
    std::memset(body, 'X', 32);  // another symbol's id, and no null up to the end of the body
    EXPECT_EQ(panel->SendMessage(WM_USER + 100, 4, reinterpret_cast<LPARAM>(body)), 1);
    munmap(mem, static_cast<size_t>(2 * page));

    // A notice of the panel's own symbol moves its key's quote.
    CString before, after;
    ASSERT_TRUE(panel->GetQuoteText(17, before));
    ASSERT_TRUE(vx::qds::SetQuoteField("0005.HK", 17, 12345));
    vx::PumpMessages();
    ASSERT_TRUE(panel->GetQuoteText(17, after));
    EXPECT_NE(after, before);
}

TEST_F(KBStockHK, ShowingOrHidingPutsTheDefaultCurrencyBack)
{
    EXPECT_EQ(panel->m_pCtrlCurrency->GetText(), "2");
    deal->GetTradeSetting()->GetSafeSetting()->SetHKSetting(1);
    deal->GetTradeSetting()->GetSafeSetting()->SetHKSettleCurType(1);
    panel->m_pCtrlCurrency->SetText("2");
    panel->ShowWindow(SW_HIDE);
    EXPECT_EQ(panel->m_pCtrlCurrency->GetText(), "1");
    panel->m_pCtrlCurrency->SetText("2");
    panel->ShowWindow(SW_SHOW);
    EXPECT_EQ(panel->m_pCtrlCurrency->GetText(), "1");
    deal->GetTradeSetting()->GetSafeSetting()->SetHKSetting(0);
}

TEST_F(KBStockHK, AHongKongOrderTypedKeyByKeyReachesTheBroker)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    hostWnd.send = true;
    const size_t booked = svc->book.orders.size();
    TypeInto(panel->m_pCtrlTradeType, "1");
    TypeInto(panel->m_pCtrlCurrency, "2");
    TypeInto(panel->m_pCtrlStockID, "5");
    TypeInto(panel->m_pCtrlVolume, "800");
    TypeInto(panel->m_pCtrlPrice, "98.75");
    EXPECT_EQ(panel->m_pCtrlStockID->GetText(), "5");
    EXPECT_EQ(panel->m_pCtrlVolume->GetText(), "800");
    hksetup::ConfirmWithPassword(*ui, "1234");
    PostMessageA(panel->m_pCtrlPrice->GetSafeHwnd(), WM_KEYDOWN, VK_F1, 1);
    vx::PumpMessages();
    for (const auto& box : ui->Boxes()) ADD_FAILURE() << box.utf8;
    ASSERT_EQ(hostWnd.orders.size(), 1u);
    EXPECT_EQ(hostWnd.orders[0].strProdID, "0005.HK");
    EXPECT_DOUBLE_EQ(hostWnd.orders[0].fPrice, 98.75);
    EXPECT_EQ(hostWnd.orders[0].dwOFT & 0x81u, 0x01u);
    ASSERT_EQ(svc->book.orders.size(), booked + 1);
    EXPECT_EQ(svc->book.orders.back().symbol, "0005.HK");
}

// The panel takes whole shares only (it offers no fixed amount): a US order
// of 3 shares is booked as 3 whole shares, on either road, and a typed "1.25"
// is the panel's to refuse, so the broker never sees a fraction from it.
TEST_F(KBStockHK, AUsOrderGoesInWholeSharesAndATypedFractionIsRefusedBeforeTheBroker)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    hostWnd.send = true;
    for (vxtest::Road road : vxtest::kBothRoads) {
        vxtest::RoadScope scope(road);
        for (const char* qty : {"3", "1.25"}) {
            const bool whole = std::strchr(qty, '.') == nullptr;
            SCOPED_TRACE(std::string(qty) + " on the " + vxtest::RoadName(road));
            vx::UiScript yes;
            vxtest::AnswerYes(yes);
            Market(1);
            TypeInto(panel->m_pCtrlTradeType, "2");
            TypeInto(panel->m_pCtrlCurrency, "2");
            TypeInto(panel->m_pCtrlStockID, "AAPL");
            TypeInto(panel->m_pCtrlVolume, qty);
            TypeInto(panel->m_pCtrlPrice, "231.5");
            const size_t before = svc->book.orders.size();
            PostMessageA(panel->m_pCtrlPrice->GetSafeHwnd(), WM_KEYDOWN, VK_F12, 1);
            vx::PumpMessages();
            if (!whole) {
                EXPECT_EQ(svc->book.orders.size(), before);
                EXPECT_EQ(yes.Boxes().size(), 1u);  // the panel's own refusal
                continue;
            }
            for (const auto& box : yes.Boxes()) ADD_FAILURE() << box.utf8;
            ASSERT_EQ(svc->book.orders.size(), before + 1);
            EXPECT_EQ(svc->book.orders.back().symbol, "AAPL.US");
            vxtest::ExpectBookedOverseas(*svc, svc->book.orders.back(), 0, 3);
        }
    }
}

TEST_F(KBStockHK, EveryUnsoundTextTypedKeyByKeyIsRefusedAndNothingIsBooked)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    hostWnd.send = true;
    vxtest::ExpectUnsoundTextsRefused(TypedFace(), *svc);
    EXPECT_EQ(svc->book.orders.back().vol, 800);
}

TEST_F(KBStockHK, FullWidthDigitsTypedKeyByKeyAreKeptAndRefused)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    hostWnd.send = true;
    vxtest::ExpectUnsoundTextsRefused(TypedFace(), *svc, vxtest::kFullWidthTypedNumbers);
    EXPECT_EQ(svc->book.orders.back().vol, 800);
}

TEST_F(KBStockHK, ASoundPriceOrQuantityIsBookedHoweverTheRuleLetsItBeWritten)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    hostWnd.send = true;
    vxtest::ExpectSoundSpellingsBooked(TypedFace(), *svc, "98.75", "800");
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 98.75);
    EXPECT_EQ(svc->book.orders.back().vol, 800);
}

// An order handed in for an account the panel does not list (the service's
// stock account, an account of no service) is not put into the form, and a
// send after it books nothing on the overseas account the panel has chosen.
TEST_F(KBStockHK, AnOrderOfAnAccountThePanelDoesNotListIsNotFilledAndASendAfterItBooksNothing)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    hostWnd.send = true;
    hksetup::ConfirmWithPassword(*ui, "1234");
    for (const char* account : {"A1", "Z9"}) {
        SCOPED_TRACE(account);
        panel->ClearInput();
        COrder o;
        o.eType = NX_DEAL_HK;
        o.eTT = static_cast<NX_TT>(100);
        o.strProdID = "0005.HK";
        o.eBS = NX_BS_BUY;
        o.SettleCurrency = 0;
        o.nVol = 800;
        o.fPrice = 98.75;
        o.strAccDeal = account;
        EXPECT_EQ(bar->Order2Ui(&o, 0, 0), 0);
        EXPECT_EQ(panel->m_pCtrlTradeType->GetText(), "");
        EXPECT_EQ(panel->m_pCtrlStockID->GetText(), "");
        EXPECT_EQ(panel->m_pCtrlVolume->GetText(), "");
        EXPECT_EQ(panel->m_pCtrlPrice->GetText(), "");
        panel->FocusField(CKBTradeStockHK::IDF_VOLUME);
        vxtest::PressKey(VK_F1);
        vx::PumpMessages();
        EXPECT_TRUE(hostWnd.orders.empty());
        EXPECT_TRUE(svc->book.orders.empty());
    }
}

// A market whose trade type is 2 trades at a price of its own: its order goes
// without one. Every other market asks for the price.
TEST_F(KBStockHK, AMarketOfTradeTypeTwoTakesAnOrderWithoutAPrice)
{
    svc->sections["Market"] = vx::big5::ToUtf16(
        CString("<Market><Item ID='HK' Code='HK' Display='港股' DealType='4' DP='3' TradeExch='HK' Currency='HKD' TT='100'"
                " MarketPrice='0'/><Item ID='HK' Code='HK' Display='港股定價' DealType='4' DP='3' TradeExch='HK'"
                " Currency='HKD' TT='2' MarketPrice='0'/></Market>")
            .view());
    bar->EnableDeal("T1", 1, 0);
    ASSERT_EQ(panel->m_pCtrlMarket->GetCount(), 2);
    struct Case {
        int market;
        bool sent;
    } cases[] = {{1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.market);
        hostWnd.orders.clear();
        ui = std::make_unique<vx::UiScript>();
        Market(c.market);
        Keys(panel->m_pCtrlTradeType, "1");
        Keys(panel->m_pCtrlCurrency, "2");
        Keys(panel->m_pCtrlStockID, "5");
        Keys(panel->m_pCtrlVolume, "800");
        vxtest::PressKey(VK_F1);
        if (!c.sent) {
            EXPECT_TRUE(hostWnd.orders.empty());
            EXPECT_EQ(ui->BoxTexts(), (std::vector<std::string>{U8(u8"請輸入商品價格")}));
            EXPECT_EQ(Active(), 50256u);
            continue;
        }
        for (const auto& box : ui->Boxes()) ADD_FAILURE() << box.utf8;
        ASSERT_EQ(hostWnd.orders.size(), 1u);
        EXPECT_EQ(static_cast<int>(hostWnd.orders[0].eTT), 2);
        EXPECT_EQ(hostWnd.orders[0].fPrice, 0);
        EXPECT_EQ(hostWnd.orders[0].nVol, 800);
    }
}

TEST_F(KBStockHK, TheChosenAccountOutlivesAReloadOfTheServicesAccounts)
{
    std::snprintf(svc->accounts[2].szAccKey, sizeof svc->accounts[2].szAccKey, "A3-key");
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    bar->EnableDeal("T1", 1, 0);
    Keys(panel->m_pCtrlTradeType, "1");
    Keys(panel->m_pCtrlCurrency, "2");
    Keys(panel->m_pCtrlStockID, "5");
    Keys(panel->m_pCtrlVolume, "800");
    Keys(panel->m_pCtrlPrice, "98.75");
    // The service reads its accounts again: the records the list was filled from are gone.
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    vxtest::PressKey(VK_F1);
    for (const auto& box : ui->Boxes()) ADD_FAILURE() << box.utf8;
    ASSERT_EQ(hostWnd.orders.size(), 1u);
    EXPECT_EQ(hostWnd.orders[0].strAccDeal, "A3");
    EXPECT_EQ(hostWnd.orders[0].strAccKey, "A3-key");
    EXPECT_EQ(Utf8(hostWnd.orders[0].strAccUI), "A3-overseas");
}

TEST_F(KBStockHK, CtrlCEmptiesTheOrderAndPutsTheDefaultCurrencyBack)
{
    Market(1);
    Keys(panel->m_pCtrlTradeType, "2");
    Keys(panel->m_pCtrlCurrency, "1");  // not the default
    Keys(panel->m_pCtrlStockID, "AAPL");
    Keys(panel->m_pCtrlVolume, "3");
    Keys(panel->m_pCtrlPrice, "231.5");
    ASSERT_EQ(panel->m_pCtrlCurrency->GetText(), "1");
    vx::SetKeyDown(VK_CONTROL, true);
    vxtest::PressKey('C');
    vx::SetKeyDown(VK_CONTROL, false);
    EXPECT_TRUE(panel->m_pCtrlTradeType->GetText().IsEmpty());
    EXPECT_EQ(panel->m_pCtrlCurrency->GetText(), panel->DefaultCurrencyCode());
    EXPECT_TRUE(panel->m_pCtrlStockID->GetText().IsEmpty());
    EXPECT_TRUE(panel->m_pCtrlVolume->GetText().IsEmpty());
    EXPECT_TRUE(panel->m_pCtrlLotSize->GetText().IsEmpty());
    EXPECT_DOUBLE_EQ(panel->m_pCtrlPrice->GetPrice(), 0);
    EXPECT_EQ(panel->GetMarketID(), "US");  // the market and the account stay
    EXPECT_EQ(panel->m_pCtrlAccount->GetCurSel(), 0);
}

TEST_F(KBStockHK, AServiceWithoutAnOverseasMarketTakesNoOrder)
{
    svc->sections["Market"] = vx::big5::ToUtf16(CString("<Market><Item ID='TF' Display='X' DealType='1'/></Market>").view());
    bar->EnableDeal("T1", 1, 0);
    ASSERT_EQ(panel->m_pCtrlMarket->GetCount(), 0);
    Keys(panel->m_pCtrlTradeType, "1");
    Keys(panel->m_pCtrlCurrency, "2");
    Keys(panel->m_pCtrlStockID, "5");
    Keys(panel->m_pCtrlVolume, "400");
    Keys(panel->m_pCtrlPrice, "98.75");
    vxtest::PressKey(VK_F1);
    EXPECT_TRUE(hostWnd.orders.empty());
    EXPECT_EQ(ui->BoxTexts(), (std::vector<std::string>{U8(u8"選擇海外交易市場")}));
    EXPECT_EQ(Active(), 50261u);
}

}  // namespace
