// The overseas stock context: its order checks and fields, the symbol and
// currency rules, the market list and its notice, the kind list with the
// fixed-amount form, the spin steps, the quote picks and the three
// calculation buttons.
#include "HkTestEnv.h"

#include "common/VxtVolPicker.h"
#include "frame/TradeConfigInfo.h"
#include "nxproxy/NXPRecords.h"
#include "orderbar/TradeBarStockHK.h"
#include "requests/HKEstDlg.h"
#include "symbols/SymbolDlgSearch.h"
#include "symbols/SymbolDlgStock2.h"
#include "ridavuv/StockKey.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"

#include "support/Keys.h"
#include "support/SendRoad.h"
#include "support/SoundSpellings.h"
#include "support/TypedFaces.h"
#include "support/TypedNumbers.h"

#include <cstdlib>

using namespace hktest;

namespace {

class StockHK : public HkEnv {
protected:
    CTradeBarStockHK* Open()
    {
        SetUpBar(5);
        auto* ctx = dynamic_cast<CTradeBarStockHK*>(bar->GetActiveTradeDlg());
        EXPECT_NE(ctx, nullptr);
        return ctx;
    }
    void Type(CTradeBarStockHK* ctx, const char* symbol) const { ctx->m_editSymbol.SetWindowText(symbol); }
    // A form that passes every check: the account, 0005 in Hong Kong, a buy of 400 at 98.75.
    void Fill(CTradeBarStockHK* ctx) const
    {
        SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, 0);
        Type(ctx, "5");
        Press(ctx, IDC_TB_BUY);
        ctx->m_ctrlVol.SetValue(400);
        ctx->m_ctrlPrice.SetValue(98.75);
    }
    bool Visible(CWnd* dlg, UINT id) const
    {
        HWND h = ::GetDlgItem(dlg->GetSafeHwnd(), static_cast<int>(id));
        return h && (GetWindowLong(h, GWL_STYLE) & WS_VISIBLE) && ::IsWindowEnabled(h);
    }
    static void TypeOver(CTradeBarStockHK* ctx, bool price, const char* text)
    {
        CVxtSelectCtrl& field = price ? ctx->m_ctrlPrice : ctx->m_ctrlVol;
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
    }
    // The two forms of the typed-number tables: a whole-share order of Hong
    // Kong and a US fixed amount, whose quantity takes decimals.
    vxtest::TypedFace HongKongFace(CTradeBarStockHK* ctx)
    {
        return BarFace("order bar's overseas form, Hong Kong", ctx, [this, ctx] {
            Fill(ctx);
            TypeOver(ctx, false, "400");
            TypeOver(ctx, true, "98.75");
        });
    }
    vxtest::TypedFace UsAmountFace(CTradeBarStockHK* ctx)
    {
        vxtest::TypedFace us = BarFace("order bar's overseas form, a US fixed amount", ctx, [this, ctx] {
            SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, 1);
            Type(ctx, "AAPL");
            Press(ctx, IDC_TB_SELL);
            SelectCombo(ctx, CTradeBarStockHK::IDC_KIND, 1);
            TypeOver(ctx, false, "1.5");
            TypeOver(ctx, true, "231.5");
        });
        us.decimalQuantity = true;
        return us;
    }
};

TEST_F(StockHK, MarketListHoldsTheOverseasMarketsAndTheHostLearnsTheChosenOneByItsPlace)
{
    auto* ctx = Open();
    ASSERT_NE(ctx, nullptr);
    vx::PumpMessages();
    EXPECT_EQ(ComboTexts(ctx, CTradeBarStockHK::IDC_MARKET), (std::vector<std::string>{S(u8"港股"), S(u8"美股")}));
    EXPECT_EQ(U8(ComboText(ctx, CTradeBarStockHK::IDC_MARKET)), S(u8"港股"));
    ASSERT_GE(Count(TBC_MARKET_COMBO), 1);
    // The notice names the market's place in the bar's list, which outlives no record.
    auto last = [&] {
        LPARAM v = -1;
        for (const auto& c : s_received)
            if (c.code == TBC_MARKET_COMBO) v = c.value;
        return v;
    };
    ASSERT_NE(bar->GetMarketInfo(static_cast<int>(last())), nullptr);
    EXPECT_EQ(bar->GetMarketInfo(static_cast<int>(last()))->m_strID, "HK");
    auto* picker = dynamic_cast<CVxtVolPicker*>(ctx->m_ctrlVol.GetPicker());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetLayoutType(), 6);

    s_received.clear();
    SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, 1);
    vx::PumpMessages();
    ASSERT_EQ(Count(TBC_MARKET_COMBO), 1);
    EXPECT_EQ(bar->GetMarketInfo(static_cast<int>(last()))->m_strID, "US");
    picker = dynamic_cast<CVxtVolPicker*>(ctx->m_ctrlVol.GetPicker());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetLayoutType(), 10);  // the market of trade type 102

    // A notice still queued when the bar empties its list finds no record, never a freed one.
    SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, 0);
    bar->ResetMarketInfo();
    ctx->ClearMarketCombo();
    s_received.clear();
    vx::PumpMessages();
    ASSERT_EQ(Count(TBC_MARKET_COMBO), 1);
    EXPECT_EQ(bar->GetMarketInfo(static_cast<int>(last())), nullptr);
}

TEST_F(StockHK, EveryCheckStopsTheOrderWithItsMessageInOrder)
{
    auto* ctx = Open();
    ASSERT_NE(ctx, nullptr);
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char8_t* message;
    };
    const std::vector<Case> cases = {
        {"no accounts", [&] { ctx->m_cbAccount.ResetContent(); }, u8"請至控制台帳號登入"},
        {"no account chosen", [&] { ctx->m_cbAccount.SetCurSel(-1); }, u8"交易帳號錯誤"},
        {"an entry without a record",
         [&] {
             ctx->m_cbAccount.ResetContent();
             ctx->m_cbAccount.SetCurSel(ctx->m_cbAccount.AddString("x"));
         },
         u8"交易帳號組態錯誤"},
        {"no symbol", [&] { Type(ctx, "  "); }, u8"請選擇交易商品"},
        // As the compact window and the keyboard panel refuse it: no order under
        // an id built from a code that names nothing (00009.HK), with no lot.
        {"a code that names no symbol", [&] { Type(ctx, "9"); }, u8"請選擇交易商品"},
        {"no side", [&] { ctx->ShowSide(NX_BS('N')); }, u8"請選擇買賣類別"},
        {"no price", [&] { ctx->m_ctrlPrice.SetValue(0); }, u8"請輸入商品價格"},
        {"no quantity", [&] { ctx->m_ctrlVol.SetValue(0); }, u8"請輸入商品數量"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx->FillAccountList();
        if (ctx->m_cbAccount.GetCurSel() < 0) ctx->m_cbAccount.SetCurSel(0);
        Fill(ctx);
        COrder whole;
        vx::UiScript none;
        ASSERT_EQ(ctx->MakeOrder(&whole, 1), 1);
        EXPECT_TRUE(none.Boxes().empty());
        c.spoil();
        COrder order;
        vx::UiScript ui;
        EXPECT_EQ(ctx->MakeOrder(&order, 1), 0);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(U8(ui.Boxes()[0].text.c_str()), S(c.message));
    }
}

// What the compact window and the keyboard panel ask of an overseas
// quantity, the bar asks too: the markets' size rules under brokers 11 and
// 13 (a US order of 6000 shares), the symbol's lots, whole shares, and a fixed
// amount of the market's decimals; each typed key by key.
TEST_F(StockHK, TheSizeRulesLotsAndDecimalsOfAQuantityAreAskedAsInEveryFace)
{
    CString below, between;
    below.Format(LoadResString(49940), 400);
    between.Format(LoadResString(49941), 400);
    struct Case {
        const char* what;
        int broker;
        int market;
        const char* code;
        UINT side;
        int kind;  // 1: a fixed amount
        const char* qty;
        const char* price;
        CString message;  // empty: the order is made
    } cases[] = {
        {"US 6000 shares, broker 0", 0, 1, "AAPL", IDC_TB_BUY, 0, "6000", "231.5", CString()},
        {"US 6000 shares, broker 5", 5, 1, "AAPL", IDC_TB_BUY, 0, "6000", "231.5", CString()},
        {"US 6000 shares, broker 11", 11, 1, "AAPL", IDC_TB_BUY, 0, "6000", "231.5", LoadResString(50037)},
        {"US 6000 shares, broker 13", 13, 1, "AAPL", IDC_TB_BUY, 0, "6000", "231.5", LoadResString(50037)},
        {"100 shares of a 400-share lot", 0, 0, "5", IDC_TB_BUY, 0, "100", "98.75", below},
        {"500 shares of a 400-share lot", 0, 0, "5", IDC_TB_BUY, 0, "500", "98.75", between},
        {"a fraction of a whole share", 0, 0, "5", IDC_TB_BUY, 0, "400.5", "98.75", LoadResString(49440)},
        {"a fixed amount of four decimals", 0, 1, "AAPL", IDC_TB_SELL, 1, "0.1234", "231.5", CString()},
        {"a fixed amount finer than four decimals", 0, 1, "AAPL", IDC_TB_SELL, 1, "0.123456", "231.5",
         LoadResString(49440)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DealMgrParam p;
        deal->GetParam(&p);
        p.nBrokerType = c.broker;
        deal->SetParam(&p);
        bar = std::make_unique<CTradeBar>();  // the context reads the broker type as it is made
        auto* ctx = Open();
        ASSERT_NE(ctx, nullptr);
        SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, c.market);
        Type(ctx, c.code);
        Press(ctx, c.side);
        if (c.kind) SelectCombo(ctx, CTradeBarStockHK::IDC_KIND, c.kind);
        ctx->m_ctrlVol.SetValueText("");
        vxtest::TypeInto(ctx->m_ctrlVol.GetEdit()->GetSafeHwnd(), c.qty);
        ctx->m_ctrlPrice.SetValueText("");
        vxtest::TypeInto(ctx->m_ctrlPrice.GetEdit()->GetSafeHwnd(), c.price);
        COrder order;
        vx::UiScript ui;
        EXPECT_EQ(ctx->MakeOrder(&order, 1), c.message.IsEmpty() ? 1 : 0);
        if (c.message.IsEmpty()) {
            EXPECT_TRUE(ui.Boxes().empty()) << (ui.Boxes().empty() ? "" : ui.Boxes()[0].utf8);
        } else {
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(ui.Boxes()[0].text, std::string(c.message));
        }
    }
}

TEST_F(StockHK, OrderCarriesTheMarketTheAccountAndTheSymbolsCurrency)
{
    auto* ctx = Open();
    ASSERT_NE(ctx, nullptr);
    Fill(ctx);
    COrder order;
    ASSERT_EQ(ctx->MakeOrder(&order, 1), 1);
    EXPECT_EQ(static_cast<int>(order.eType), 4);
    EXPECT_EQ(order.strTSID, "T1");
    EXPECT_EQ(order.strAccDeal, "A3");
    EXPECT_EQ(order.strProdID, "0005.HK");
    EXPECT_EQ(U8(order.strProdName), S(u8"匯豐控股"));
    EXPECT_EQ(order.eBS, NX_BS('B'));
    EXPECT_EQ(static_cast<int>(order.eOT), 10);
    EXPECT_EQ(static_cast<int>(order.ePT), 0);
    EXPECT_EQ(static_cast<int>(order.eTT), 100);
    EXPECT_EQ(order.nDP, 3);
    EXPECT_EQ(U8(order.strMarketName), S(u8"港股"));
    EXPECT_EQ(order.m_strExchCode, "HK");
    EXPECT_DOUBLE_EQ(order.dVol, 400);
    EXPECT_DOUBLE_EQ(order.fPrice, 98.75);
    EXPECT_EQ(order.strCurrencyName, "HKD");  // the key's own currency, as it stands
    EXPECT_EQ(order.SubMode, 3);

    // Without a key the symbol table's code is named through the service's Currency list.
    delete ctx->m_pStockKey[0];
    ctx->m_pStockKey[0] = nullptr;
    EXPECT_EQ(U8(ctx->ResolveCurrency()), S(u8"港幣"));

    // Without checks an empty form still builds: the auction order type, no price.
    Type(ctx, "");
    COrder empty;
    ASSERT_EQ(ctx->MakeOrder(&empty, 0), 1);
    EXPECT_EQ(static_cast<int>(empty.eOT), 10);
    EXPECT_EQ(empty.fPrice, 0.0);
}

TEST_F(StockHK, SymbolIdsPadHongKongCodesToFourAndUnknownCodesToFiveWithTheExchange)
{
    auto* ctx = Open();
    ASSERT_NE(ctx, nullptr);
    struct Case {
        int market;
        const char* typed;
        const char* id;
        const char* name;  // UTF-8; null: the stock's own name
    };
    const Case cases[] = {
        {0, "5", "0005.HK", nullptr},        // padded to four, then found
        {0, " 700 ", "0700.HK", nullptr},
        {0, "9", "00009.HK", "9"},           // not found: five zeros-padded characters and the suffix
        {1, "AAPL", "AAPL.US", nullptr},
        {1, "ABC", "00ABC.US", "ABC"},       // the five-character rule holds in every market
        {1, "ABCDEF", "ABCDEF.US", "ABCDEF"},
        {1, "XYZ.Q", "XYZ.Q", "XYZ.Q"},      // a point: as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, c.market);
        Type(ctx, c.typed);
        CString id, name;
        ctx->ResolveSymbol(id, name);
        EXPECT_EQ(id, c.id);
        if (c.name) EXPECT_EQ(U8(name), c.name);
        else EXPECT_FALSE(name.IsEmpty());
    }
    // The symbol field follows the symbol: name, currency, lot.
    SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, 0);
    Type(ctx, "5");
    char buf[64] = {};
    ::GetDlgItemTextA(ctx->GetSafeHwnd(), CTradeBarStockHK::IDC_CURRENCY, buf, sizeof buf);
    EXPECT_EQ(std::string(buf), "HKD");
    ::GetDlgItemTextA(ctx->GetSafeHwnd(), CTradeBarStockHK::IDC_UNIT, buf, sizeof buf);
    EXPECT_EQ(std::string(buf), "400");
    // A symbol handed in with its suffix is written without it.
    ctx->SymbolChange("0700.HK");
    CString shown;
    ctx->m_editSymbol.GetWindowText(shown);
    EXPECT_EQ(shown, "0700");
}

TEST_F(StockHK, OrderTypesAndMarketPriceDecideWhenAZeroPriceIsAccepted)
{
    auto* ctx = Open();
    ASSERT_NE(ctx, nullptr);
    // The service's HKDirt default: the order type list decides.
    ctx->ApplyAccountDefault(1);
    Fill(ctx);
    SelectCombo(ctx, CTradeBarStockHK::IDC_ORDERTYPE, 1);  // 競價(AO)
    EXPECT_EQ(ctx->m_ctrlPrice.GetValueText(), "");
    COrder auction;
    {
        vx::UiScript ui;
        ASSERT_EQ(ctx->MakeOrder(&auction, 1), 1);
    }
    EXPECT_EQ(static_cast<int>(auction.eOT), 10);
    EXPECT_EQ(static_cast<int>(auction.ePT), 0);
    EXPECT_EQ(auction.fPrice, 0.0);
    SelectCombo(ctx, CTradeBarStockHK::IDC_ORDERTYPE, 0);  // 現價
    {
        COrder current;
        vx::UiScript ui;
        EXPECT_EQ(ctx->MakeOrder(&current, 1), 0);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(U8(ui.Boxes()[0].text.c_str()), S(u8"請輸入商品價格"));
    }
    ctx->m_ctrlPrice.SetValue(98.8);
    COrder priced;
    ASSERT_EQ(ctx->MakeOrder(&priced, 1), 1);
    EXPECT_EQ(static_cast<int>(priced.eOT), 12);

    // Without it: the market-price button makes a market order of price 0;
    // a typed price turns it off again.
    ctx->ApplyAccountDefault(0);
    Press(ctx, CTradeBarStockHK::IDC_MARKETPRICE);
    EXPECT_EQ(U8(ctx->m_ctrlPrice.GetValueText()), S(u8"市價"));
    COrder market;
    ASSERT_EQ(ctx->MakeOrder(&market, 1), 1);
    EXPECT_EQ(static_cast<int>(market.ePT), 4);
    EXPECT_EQ(market.fPrice, 0.0);
    ctx->SendMessage(WM_VXT_SELECT_NOTIFY, 1, 0);
    EXPECT_EQ(ctx->m_bMarketPrice, 0);
    vx::UiScript ui;
    COrder refused;
    EXPECT_EQ(ctx->MakeOrder(&refused, 1), 0);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(U8(ui.Boxes()[0].text.c_str()), S(u8"委託價格有誤"));
}

TEST_F(StockHK, FixedAmountSellOffersTheKindListTheMarketPriceAndDecimalQuantities)
{
    auto* ctx = Open();
    ASSERT_NE(ctx, nullptr);
    // Hong Kong has no market orders: neither the kind list nor 724, even when selling.
    Press(ctx, IDC_TB_SELL);
    EXPECT_FALSE(Visible(ctx, CTradeBarStockHK::IDC_KIND));
    EXPECT_FALSE(Visible(ctx, CTradeBarStockHK::IDC_MARKETPRICE));

    SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, 1);
    Press(ctx, IDC_TB_BUY);
    EXPECT_FALSE(Visible(ctx, CTradeBarStockHK::IDC_KIND));
    Press(ctx, IDC_TB_SELL);
    EXPECT_TRUE(Visible(ctx, CTradeBarStockHK::IDC_KIND));
    EXPECT_EQ(ComboTexts(ctx, CTradeBarStockHK::IDC_KIND), (std::vector<std::string>{S(u8"整股"), S(u8"定額")}));
    EXPECT_FALSE(Visible(ctx, CTradeBarStockHK::IDC_MARKETPRICE));

    SelectCombo(ctx, CTradeBarStockHK::IDC_KIND, 1);
    EXPECT_EQ(ctx->m_nKind, 1);
    EXPECT_TRUE(ctx->IsFixedAmount());
    EXPECT_TRUE(Visible(ctx, CTradeBarStockHK::IDC_MARKETPRICE));

    Type(ctx, "AAPL");
    ctx->m_ctrlVol.SetValue(12.5);
    EXPECT_EQ(ctx->m_ctrlVol.GetValueText(), "12.5000");  // the market's fixed-amount decimals
    Press(ctx, CTradeBarStockHK::IDC_MARKETPRICE);
    COrder order;
    ASSERT_EQ(ctx->MakeOrder(&order, 1), 1);
    EXPECT_DOUBLE_EQ(order.dVol, 12.5);
    EXPECT_EQ(order.nVol, COrder().nVol);  // the whole-share field keeps its default
    EXPECT_EQ(static_cast<int>(order.Kind), 1);
    EXPECT_EQ(order.OddDP, 4);
    EXPECT_EQ(static_cast<int>(order.ePT), 4);
    // The quantity's spin steps by the market's smallest fraction.
    const auto vol = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&ctx->m_ctrlVol));
    EXPECT_NEAR(ctx->GetTableValue(1, 1, vol, 12.5), 12.5001, 1e-9);
    // Back to buying: the whole-share form again.
    Press(ctx, IDC_TB_BUY);
    EXPECT_FALSE(ctx->IsFixedAmount());
}

TEST_F(StockHK, SpinStepsFollowTicksLotsAndTheMarketsDecimals)
{
    auto* ctx = Open();
    ASSERT_NE(ctx, nullptr);
    const auto price = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&ctx->m_ctrlPrice));
    const auto vol = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&ctx->m_ctrlVol));
    // Without a key: the market's decimals (US, DP 2), or a thousandth without a market.
    SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, 1);
    EXPECT_NEAR(ctx->GetTableValue(1, 1, price, 10.00), 10.01, 1e-9);
    EXPECT_NEAR(ctx->GetTableValue(-1, 1, price, 10.00), 9.99, 1e-9);
    {
        // Neither key nor market: thousandths, down as well as up.
        ctx->ClearMarketCombo();
        EXPECT_NEAR(ctx->GetTableValue(1, 1, price, 10.00), 10.001, 1e-9);
        EXPECT_NEAR(ctx->GetTableValue(-1, 1, price, 10.00), 9.999, 1e-9);
        ctx->FillMarketList();
        SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, 1);
    }
    ctx->m_ctrlPrice.SetValue(231.5);
    EXPECT_EQ(ctx->m_ctrlPrice.GetValueText(), "231.50");  // the market's price decimals

    // With the key of 0005 (lot 400): ticks as the stock library gives them.
    SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, 0);
    Type(ctx, "5");
    CStockKey* key = ctx->m_pStockKey[0];
    ASSERT_NE(key, nullptr);
    const long base = CStockMgr2::GetDecimalBase(key, 0);
    const long p = static_cast<long>(98.75 * base + 0.1);
    EXPECT_NEAR(ctx->GetTableValue(1, 1, price, 98.75), static_cast<double>(key->FindUpperPrice1(p)) / base, 1e-9);
    EXPECT_NEAR(ctx->GetTableValue(-1, 1, price, 98.75), static_cast<double>(key->FindLowerPrice1(p)) / base, 1e-9);
    struct Case {
        int dir;
        double value, expected;
    };
    // A step of 0 puts a value between two lots on the nearer one (a tie on the lower).
    const Case lots[] = {{1, 0, 400}, {1, 800, 1200}, {-1, 400, 400}, {-1, 1200, 800}, {0, 1100, 1200}, {0, 1000, 800}, {0, 500, 400}};
    for (const Case& c : lots) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(ctx->GetTableValue(c.dir, 1, vol, c.value), c.expected);
    }
    EXPECT_EQ(ctx->GetTableIndex(123.0), 0);
}

TEST_F(StockHK, QuotePicksChooseTheMarketByTradeTypeAndCarryTheFixedAmountMarketOrder)
{
    auto* ctx = Open();
    ASSERT_NE(ctx, nullptr);
    COrder pick;
    pick.PickKind = 0;
    pick.eTT = static_cast<NX_TT>(102);
    pick.strProdID = "AAPL.US";
    pick.eBS = NX_BS('S');
    pick.nVol = 0;
    pick.Kind = static_cast<NX_KIND>(1);
    pick.ePT = static_cast<NX_PT>(4);
    ASSERT_EQ(ctx->OnQuotePick(&pick, 0, 0), 1);
    EXPECT_EQ(U8(ComboText(ctx, CTradeBarStockHK::IDC_MARKET)), S(u8"美股"));
    CString typed;
    ctx->m_editSymbol.GetWindowText(typed);
    EXPECT_EQ(typed, "AAPL");
    EXPECT_EQ(ctx->m_eBS, NX_BS('S'));
    EXPECT_EQ(U8(ComboText(ctx, CTradeBarStockHK::IDC_KIND)), S(u8"定額"));
    EXPECT_EQ(ctx->m_nKind, 1);
    EXPECT_EQ(ctx->m_bMarketPrice, 1);
    EXPECT_EQ(U8(ctx->m_ctrlPrice.GetValueText()), S(u8"市價"));

    // A price pick of a Hong Kong order (trade type 0 counts as 100) takes its price.
    COrder price;
    price.PickKind = 1;
    price.eTT = static_cast<NX_TT>(0);
    price.strProdID = "0700.HK";
    price.fPrice = 512.5;
    ASSERT_EQ(ctx->OnQuotePick(&price, 0, 0), 1);
    // A symbol pick keeps the picked quantity through the form's set-up.
    COrder withVol = price;
    withVol.PickKind = 0;
    withVol.nVol = 300;
    ASSERT_EQ(ctx->OnQuotePick(&withVol, 0, 0), 1);
    EXPECT_DOUBLE_EQ(ctx->m_ctrlVol.GetValue(), 300);
    EXPECT_EQ(U8(ComboText(ctx, CTradeBarStockHK::IDC_MARKET)), S(u8"港股"));
    EXPECT_DOUBLE_EQ(ctx->m_ctrlPrice.GetValue(), 512.5);
    // A volume pick changes the symbol and side only.
    COrder volume;
    volume.PickKind = 2;
    volume.eTT = static_cast<NX_TT>(100);
    volume.strProdID = "0005.HK";
    volume.eBS = NX_BS('B');
    ctx->m_ctrlVol.SetValue(0);
    ASSERT_EQ(ctx->OnQuotePick(&volume, 0, 0), 1);
    ctx->m_editSymbol.GetWindowText(typed);
    EXPECT_EQ(typed, "0005");
    EXPECT_EQ(ctx->m_eBS, NX_BS('B'));
    EXPECT_EQ(ctx->OnQuotePickSymbol(nullptr, 0, 0), 0);
}

TEST_F(StockHK, BuyingPowerComesFromTheServiceAndShowsDashesWhenItGivesNone)
{
    auto* ctx = Open();
    ASSERT_NE(ctx, nullptr);
    svc->queries["eHKBankBalance"] =
        "<Info><Data><Row Currency='USD' BuyingPower='10.5'/><Row Currency='HKD' BuyingPower='1234567.50'/>"
        "<Row BuyingPower='7'/></Data></Info>";
    Press(ctx, CTradeBarStockHK::IDC_BUYPOWER);
    // The last row keeps the previous currency, so its value is the answer.
    EXPECT_EQ(ctx->m_gridResult.GetGridString(0, 0), "7");
    EXPECT_EQ(U8(ctx->m_gridResult.GetGridString(0, 1)), S(u8"港幣"));
    svc->queries["eHKBankBalance"] = "<Info><Data><Row Currency='HKD' BuyingPower='1234567.50'/></Data></Info>";
    Press(ctx, CTradeBarStockHK::IDC_BUYPOWER);
    EXPECT_EQ(ctx->m_gridResult.GetGridString(0, 0), "1,234,567.50");
    EXPECT_TRUE(ctx->m_btnBuyPower.IsWindowEnabled());
    svc->queries["eHKBankBalance"] = "<Info><Data><Row Currency='JPY' BuyingPower='1'/></Data></Info>";
    Press(ctx, CTradeBarStockHK::IDC_BUYPOWER);
    EXPECT_EQ(ctx->m_gridResult.GetGridString(0, 0), "--");
    // Emptied after an order and on a quote-tab change.
    ctx->OnOrderSent(1);
    EXPECT_EQ(ctx->m_gridResult.GetGridString(0, 0), "");
    // Nothing without a market.
    ctx->ClearMarketCombo();
    Press(ctx, CTradeBarStockHK::IDC_BUYPOWER);
    EXPECT_EQ(ctx->m_gridResult.GetGridString(0, 0), "");
}

TEST_F(StockHK, TrialGoesToTheHostAndTheEstimateDialogGetsTheForm)
{
    auto* ctx = Open();
    ASSERT_NE(ctx, nullptr);
    s_received.clear();
    Press(ctx, CTradeBarStockHK::IDC_TRIAL);
    vx::PumpMessages();
    ASSERT_EQ(Count(TBC_OVERSEAS), 1);
    for (const auto& c : s_received) {
        if (c.code != TBC_OVERSEAS) continue;
        EXPECT_EQ(c.value, 0x50004);
    }

    Fill(ctx);
    HKEstDlg* seen = nullptr;
    CString currency;
    double vol = 0, price = 0;
    NX_BS side = NX_BS('N');
    AccInfo* acc = nullptr;
    vx::UiScript ui;
    ui.OnEveryDialog([&](HWND h) {
        seen = dynamic_cast<HKEstDlg*>(CWnd::FromHandle(h));
        if (seen) currency = seen->m_strCurrency, vol = seen->m_dVol, price = seen->m_dPrice, side = seen->m_eBS, acc = seen->m_pAcc;
        vx::PressButton(h, IDOK);
    });
    Press(ctx, CTradeBarStockHK::IDC_TWDEST);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(currency, "HKD");  // the symbol table's code, untranslated
    EXPECT_DOUBLE_EQ(vol, 400);
    EXPECT_DOUBLE_EQ(price, 98.75);
    EXPECT_EQ(side, NX_BS('B'));
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(std::string(acc->szAccID), "A3");
    EXPECT_TRUE(ui.Boxes().empty());
    // A text the send refuses is no value to estimate: "12abc" is not 12
    // shares, and the dialog asks for a quantity as it does for none.
    ctx->m_ctrlVol.SetValueText("");
    vxtest::TypeInto(ctx->m_ctrlVol.GetEdit()->GetSafeHwnd(), "12abc");
    seen = nullptr;
    Press(ctx, CTradeBarStockHK::IDC_TWDEST);
    EXPECT_EQ(seen, nullptr);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].utf8, S(u8"請輸入商品數量"));

    // The dialog refuses a missing value with its message, in its order.
    HKEstDlg dlg(ctx);
    EXPECT_EQ(dlg.CheckInputs(), 49134u);  // the currency first
    dlg.SetCurrency("USD");
    EXPECT_EQ(dlg.CheckInputs(), 49137u);
    dlg.SetBS(NX_BS('S'));
    EXPECT_EQ(dlg.CheckInputs(), 49135u);
    dlg.SetVolPrice(10, 0);
    EXPECT_EQ(dlg.CheckInputs(), 49136u);
    dlg.SetVolPrice(10, 1.5);
    EXPECT_EQ(dlg.CheckInputs(), 0u);
}

}  // namespace

namespace {

TEST_F(StockHK, SymbolPickerOpensOnTheChosenMarketsExchangeAndFillsTheSymbol)
{
    auto* ctx = Open();
    ASSERT_NE(ctx, nullptr);
    SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, 1);
    struct {
        int m_nExch = 0, m_nValue16 = 0, m_nSymbolCol = 0;
    } seen;
    bool asked = false;
    {
        vx::UiScript user;  // the user searches "TSM" on the overseas page and picks it
        user.OnDialog([&](HWND h) {
            auto* dlg = dynamic_cast<CSymbolDlgSearch*>(CWnd::FromHandlePermanent(h));
            auto* page = dlg ? dynamic_cast<CSymbolDlgHK*>(dlg->GetSearchBar(NX_DEAL_HK)) : nullptr;
            ASSERT_NE(page, nullptr);
            asked = true;
            seen = {page->m_nExch, page->m_nValue16, page->m_nSymbolCol};
            page->SetDlgItemText(CSymbolDlgStock2::IDC_CODE, "TSM");
            vx::PressButton(page->GetSafeHwnd(), CSymbolDlgStock2::IDC_SEARCH);
            ASSERT_EQ(page->m_grid.GetButtonCount(), 1);
            const CPoint c = page->m_grid.GetItemRectEx(0).CenterPoint();
            page->m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
        });
        ctx->PickSymbol();
    }
    ASSERT_TRUE(asked);
    EXPECT_EQ(seen.m_nExch, 8);  // the data service's US exchange
    EXPECT_EQ(seen.m_nValue16, 16);
    EXPECT_EQ(seen.m_nSymbolCol, 2);
    CString typed;
    ctx->m_editSymbol.GetWindowText(typed);
    EXPECT_EQ(typed, "TSM");
    EXPECT_EQ(ctx->GetInputSymbolID(), "TSM.US");
}

}  // namespace

// The order cursor over the strip's bid, and a double click there picks the
// buy side, but neither for an auction order, whose price is not the user's
// to pick.
TEST_F(StockHK, AuctionOrderTakesNoPickFromTheQuoteStrip)
{
    auto* ctx = Open();
    ASSERT_NE(ctx, nullptr);
    SetQuoteConnection(3);
    SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, 0);
    Type(ctx, "5");
    vx::PumpMessages();
    ASSERT_NE(ctx->m_pStockKey[0], nullptr);
    ASSERT_EQ(bar->m_listQuote.GetItemCount(), 1);
    for (const auto& [orderType, side] : {std::pair{10, 'N'}, std::pair{12, 'B'}}) {
        SCOPED_TRACE("order type " + std::to_string(orderType));
        ctx->SetBS(NX_BS('N'));
        const int item = ItemWithData(ctx, 679, orderType);
        ASSERT_GE(item, 0);
        SelectCombo(ctx, 679, item);
        EXPECT_EQ(PointAtQuote(0, 1), side == 'N' ? IDC_ARROW_ID : IDC_TB_ORDER_CURSOR);
        DoubleClickQuote(1);  // 買進, the bid
        EXPECT_EQ(static_cast<char>(ctx->GetBS()), side);
    }
}

namespace {

// The table of typed prices and quantities through the bar's overseas form,
// key by key and as the field's text, on both roads with every question
// answered yes: a whole-share order of Hong Kong and a US fixed amount, whose
// quantity takes decimals.
TEST_F(StockHK, EveryUnsoundTextTypedKeyByKeyIsRefusedAndNothingIsBooked)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    auto* ctx = Open();
    ASSERT_NE(ctx, nullptr);
    vxtest::ExpectUnsoundTextsRefused(HongKongFace(ctx), *svc);
    EXPECT_EQ(svc->book.orders.back().vol, 400);
    vxtest::ExpectUnsoundTextsRefused(UsAmountFace(ctx), *svc);
    EXPECT_EQ(svc->book.orders.back().symbol, "AAPL.US");
}

// "+98.75", " 98.75", "098.75" and "98.75 " are the price 98.75, as "+400"
// and " 400" are 400 shares and "01.5" an amount of 1.5: the rule's reading
// decides alone.
TEST_F(StockHK, ASoundPriceOrQuantityIsBookedHoweverTheRuleLetsItBeWritten)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    auto* ctx = Open();
    ASSERT_NE(ctx, nullptr);
    vxtest::ExpectSoundSpellingsBookedOnBothRoads(HongKongFace(ctx), *svc, "98.75", "400");
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 98.75);
    EXPECT_EQ(svc->book.orders.back().vol, 400);
    vxtest::ExpectSoundSpellingsBookedOnBothRoads(UsAmountFace(ctx), *svc, "231.5", "1.5");
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 231.5);
    EXPECT_EQ(svc->book.orders.back().symbol, "AAPL.US");
}

}  // namespace

namespace {

// A double click on the strip's last price keeps the quantity as the user typed it,
// whole shares of Hong Kong and a US fixed amount alike: a text the send
// refuses stays, and the send refuses it with the rule's message ("4e2" was
// read as 400 shares and sent); a sound one, its decimals included, stays and
// is booked as typed.
TEST_F(StockHK, AQuotePickKeepsTheTypedQuantityAsTheSendReadsIt)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    auto* ctx = Open();
    ASSERT_NE(ctx, nullptr);
    SetQuoteConnection(3);
    struct Market {
        int market;        // the market combo's entry
        const char* code;  // typed
        int kind;          // the kind combo's entry: 0 whole shares, 1 a fixed amount
        UINT side;
        const char* sound;
    };
    for (const Market& m : {Market{0, "5", 0, IDC_TB_BUY, "400"}, Market{1, "AAPL", 1, IDC_TB_SELL, "1.5"}}) {
        SCOPED_TRACE(m.code);
        SelectCombo(ctx, CTradeBarStockHK::IDC_MARKET, m.market);
        Type(ctx, m.code);
        Press(ctx, m.side);
        if (m.kind) SelectCombo(ctx, CTradeBarStockHK::IDC_KIND, m.kind);
        vx::PumpMessages();
        ASSERT_NE(ctx->m_pStockKey[0], nullptr);
        ASSERT_EQ(bar->m_listQuote.GetItemCount(), 1);
        const CString last = bar->m_listQuote.GetItemText(0, 3);
        auto typeAndPick = [&](const char* quantity) {
            ctx->m_ctrlVol.SetValueText("");
            vxtest::TypeInto(ctx->m_ctrlVol.GetEdit()->GetSafeHwnd(), quantity);
            ctx->m_ctrlPrice.SetValueText("");
            DoubleClickQuote(3);  // 成交, the last price, which keeps the side
            EXPECT_DOUBLE_EQ(ctx->m_ctrlPrice.GetValue(), std::atof(last)) << "no pick";
            EXPECT_EQ(U8(ctx->m_ctrlVol.GetValueText()), quantity) << "the pick rewrote the typed quantity";
        };
        auto send = [&] {
            s_sendOrders = true;
            Press(ctx, IDC_TB_ORDER);
            vx::PumpMessages();
            s_sendOrders = false;
        };
        for (const vxtest::TypedNumber& t : vxtest::kUnsoundTypedNumbers) {
            if (t.price || !vxtest::Applies(t, false, m.kind == 1)) continue;
            SCOPED_TRACE(t.text);
            vx::UiScript ui;
            vxtest::AnswerYes(ui);
            typeAndPick(t.text);
            const size_t before = svc->book.orders.size();
            send();
            EXPECT_EQ(svc->book.orders.size(), before) << "booked";
            EXPECT_EQ(vxtest::BoxesSaid(ui), "[" + S(t.message) + "]");
        }
        {
            SCOPED_TRACE("4e2");
            vx::UiScript ui;
            vxtest::AnswerYes(ui);
            typeAndPick("4e2");
            const size_t before = svc->book.orders.size();
            send();
            EXPECT_EQ(svc->book.orders.size(), before) << "booked";
        }
        vx::UiScript ui;
        vxtest::AnswerYes(ui);
        typeAndPick(m.sound);
        const size_t before = svc->book.orders.size();
        send();

        ASSERT_EQ(svc->book.orders.size(), before + 1) << vxtest::BoxesSaid(ui);
        EXPECT_EQ(svc->book.orders.back().symbol, m.market ? "AAPL.US" : "0005.HK");
        ASSERT_FALSE(s_received.empty());
        ASSERT_FALSE(s_received.back().copy.empty());
        EXPECT_DOUBLE_EQ(s_received.back().copy[0].dVol, std::atof(m.sound));
    }
}

}  // namespace
