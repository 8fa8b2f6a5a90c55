// The overseas compact window on the simulated services: the market list and
// what a market change offers, Hong Kong code padding, quantity rounding and
// spins, price steps, fallback ids, the fixed-amount market sell, every check
// of the order with the size rules by broker, the buying power, the estimate
// and the trial, filling from an order, and a Hong Kong and a US order that
// reach the simulated broker.
#include "MiniTestEnv.h"
#include "OverseasSetup.h"

#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "mini/CreateMiniDlg.h"
#include "mini/MiniHVRTradeStockHK.h"
#include "qdproxy/QDSim.h"
#include "requests/HKEstDlg.h"
#include "requests/TradeCenter.h"
#include "ridavuv/StockKey.h"
#include "symbols/SymbolDlgSearch.h"
#include "symbols/SymbolDlgStock2.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/Big5.h"
#include "support/Keys.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include "support/Keys.h"
#include "support/OverseasBook.h"
#include "support/QuoteClick.h"
#include "support/SendRoad.h"
#include "support/SoundSpellings.h"
#include "support/TypedFaces.h"

#include <cmath>
#include <cstdlib>

using namespace minitest;
using changetest::Big5;

namespace {

// The host's window: records what the window sends and, when asked, hands an
// order to the deal manager's send road.
class CNotify : public CWnd {
public:
    struct Got {
        int code;
        LPARAM lParam;
        COrder copy;
    };
    std::vector<Got> got;
    LRESULT answer = 1;
    bool send = false;
    std::vector<COrder> told;  // the trade center's answers of the direct road, as the host reads them

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_TC_RESULT && wParam >= TC_RESULT_FAILED && wParam <= TC_RESULT_PARSED && lParam) {
            const auto* copies = reinterpret_cast<const COrderList*>(lParam);
            for (INT_PTR i = 0; i < copies->GetSize(); ++i)
                if (copies->GetAt(i)) told.push_back(*copies->GetAt(i));
            return 1;
        }
        if (msg != WM_MINI_CMD) return CWnd::WindowProc(msg, wParam, lParam);
        const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
        Got g{code, lParam, {}};
        if ((code == MTC_ORDER || code == MTC_PRODUCT) && lParam) g.copy = *reinterpret_cast<COrder*>(lParam);
        LRESULT result = answer;
        if (code == MTC_ORDER && send && lParam) {
            auto* o = reinterpret_cast<COrder*>(lParam);
            int outcome = 0;
            result = DealMgr()->SendOrder(o, AUTH_NEW, &outcome, this, this, vxtest::DirectArg()) && !(o->dwOFT & 0x80);
            g.copy = *o;
        }
        got.push_back(g);
        return code == MTC_SYMBOL_SYNC ? 0 : result;
    }
};

class MiniHK : public MiniEnv {
protected:
    void SetUp() override
    {
        MiniEnv::SetUp();
        hksetup::OverseasMarkets(svc);
        hksetup::Login(svc);
        ASSERT_TRUE(notify.CreateEx(0, nullptr, "notify", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr));
        Broker(0);
    }
    void TearDown() override
    {
        if (wnd) {
            wnd->DestroyWindow();
            delete wnd;
            wnd = nullptr;
        }
        notify.DestroyWindow();
        MiniEnv::TearDown();
    }
    void Broker(int type) { hksetup::SetBroker(deal, type); }
    CMiniHVRTradeStockHK* Open()
    {
        CCreateMiniDialog factory;
        wnd = dynamic_cast<CMiniHVRTradeStockHK*>(factory.CreateMiniDlg(Host(), 6, 0));
        EXPECT_NE(wnd, nullptr);
        if (!wnd) return nullptr;
        wnd->SetNotifyWnd(&notify);
        wnd->EnableDeal("T1", 1);
        vx::PumpMessages();
        return wnd;
    }
    void Click(UINT id)
    {
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        vx::PumpMessages();
    }
    void Market(int index)
    {
        wnd->m_cbMarket.SetCurSel(index);
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CMiniHVRTradeStockHK::IDC_MARKET, CBN_SELCHANGE), 0);
    }
    void Mode(int index)
    {
        wnd->m_cbMode.SetCurSel(index);
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CMiniHVRTradeStockHK::IDC_MODE, CBN_SELCHANGE), 0);
    }
    void Account(int index)
    {
        wnd->m_cbAccount.SetCurSel(index);
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MINI_ACCOUNT, CBN_SELCHANGE), 0);
    }
    void Symbol(const char* code) { wnd->m_editSymbol.SetWindowText(code); }
    // A form that passes every check: 0005 in Hong Kong, a buy of 400 at 98.75.
    void Fill(int market, const char* code, NX_BS side, double qty, double price)
    {
        Market(market);
        Symbol(code);
        Click(side == NX_BS_BUY ? IDC_MINI_BUY : IDC_MINI_SELL);
        wnd->m_ctrlSelQ.SetValue(qty);
        wnd->m_ctrlSelP.SetValue(price);
    }
    double QtyStep(double value, int step)
    {
        return wnd->GetTableValue(step < 0 ? -1 : 1, std::abs(step), reinterpret_cast<uintptr_t>(&wnd->m_ctrlSelQ), value);
    }
    double PriceStep(double value, int step)
    {
        return wnd->GetTableValue(step < 0 ? -1 : 1, std::abs(step), reinterpret_cast<uintptr_t>(&wnd->m_ctrlSelP), value);
    }
    int Orders() const
    {
        int n = 0;
        for (const auto& g : notify.got) n += g.code == MTC_ORDER;
        return n;
    }
    const COrder* LastOrder() const
    {
        for (auto it = notify.got.rbegin(); it != notify.got.rend(); ++it)
            if (it->code == MTC_ORDER) return &it->copy;
        return nullptr;
    }

    // A form of the typed-number tables: whole shares of Hong Kong and a
    // fixed amount of US shares (four decimals).
    struct Form {
        const char* name;
        int market;
        const char* code;
        UINT side;
        int mode;  // -1: whole shares, as the market offers them
        const char* qty;
        const char* price;
    };
    static constexpr Form kForms[] = {
        {"overseas window, whole shares", 0, "5", IDC_MINI_BUY, -1, "400", "98.75"},
        {"overseas window, a fixed amount", 1, "AAPL", IDC_MINI_SELL, 1, "1.5", "231.5"},
    };
    static void TypeOver(CVxtSelectCtrl& field, const char* text)
    {
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
    }
    // The open window sending what it hands on, as a face of the tables.
    vxtest::TypedFace Face(const Form& f)
    {
        notify.send = true;
        vxtest::TypedFace face;
        face.name = f.name;
        face.decimalQuantity = f.mode == 1;
        face.fill = [this, &f] {
            wnd->m_cbAccount.SetCurSel(0);
            Market(f.market);
            Symbol(f.code);
            Click(f.side);
            if (f.mode >= 0) Mode(f.mode);
            TypeOver(wnd->m_ctrlSelQ, f.qty);
            TypeOver(wnd->m_ctrlSelP, f.price);
        };
        face.type = [this](bool price, const char* text) { TypeOver(price ? wnd->m_ctrlSelP : wnd->m_ctrlSelQ, text); };
        face.set = [this](bool price, const char* text) { (price ? wnd->m_ctrlSelP : wnd->m_ctrlSelQ).SetValueText(text); };
        face.send = [this] { Click(IDC_MINI_SEND); };
        return face;
    }

    CNotify notify;
    CMiniHVRTradeStockHK* wnd = nullptr;
};

std::string Text(const CString& s) { return Utf8(s); }

TEST_F(MiniHK, MarketChangeOffersTheModesOfTheMarketAndNeverAGtcBoxNoOrderCarries)
{
    deal->GetTradeSetting();
    TradeDefaultSetting defaults;
    deal->GetTradeDefault(defaults);
    ASSERT_NE(Open(), nullptr);
    std::vector<std::string> markets;
    for (const std::string& item : changetest::ComboItems(wnd->GetSafeHwnd(), CMiniHVRTradeStockHK::IDC_MARKET))
        markets.push_back(Utf8(CString(item.c_str())));
    EXPECT_EQ(markets, (std::vector<std::string>{U8(u8"港股"), U8(u8"美股")}));  // deal 4 only
    EXPECT_EQ(wnd->m_cbMarket.GetCurSel(), 0);
    EXPECT_EQ(wnd->m_cbAccount.GetCount(), 2);  // the overseas account and the other kind
    // Hong Kong takes no market orders: no mode list, no market-price button.
    EXPECT_FALSE(Shown(&wnd->m_cbMode));
    EXPECT_FALSE(Shown(&wnd->m_btnMarketPrice));
    // The US market: the mode list shows, enabled only for a sell.
    Market(1);
    EXPECT_TRUE(Shown(&wnd->m_cbMode));
    EXPECT_FALSE(wnd->m_cbMode.IsWindowEnabled());
    Click(IDC_MINI_SELL);
    EXPECT_TRUE(wnd->m_cbMode.IsWindowEnabled());
    EXPECT_FALSE(wnd->m_btnMarketPrice.IsWindowEnabled());
    Mode(1);
    EXPECT_TRUE(wnd->IsFixedAmount());
    EXPECT_TRUE(Shown(&wnd->m_btnMarketPrice));
    EXPECT_TRUE(wnd->m_btnMarketPrice.IsWindowEnabled());
    EXPECT_EQ(wnd->GetTableDecimals(reinterpret_cast<uintptr_t>(&wnd->m_ctrlSelQ)), 4);
    // Back to buy: whole shares after the refresh, the mode list off again.
    Click(IDC_MINI_BUY);
    EXPECT_FALSE(wnd->IsFixedAmount());
    EXPECT_EQ(wnd->GetQuantityMode(), 0);
    EXPECT_FALSE(wnd->m_cbMode.IsWindowEnabled());
    EXPECT_FALSE(wnd->m_btnMarketPrice.IsWindowEnabled());
    // The US market allows GTC, but no order field takes the box's choice: it stays hidden and off.
    EXPECT_FALSE(Shown(&wnd->m_chkGTC));
    EXPECT_EQ(wnd->m_chkGTC.GetCheck(), 0);
}

TEST_F(MiniHK, HongKongCodesArePaddedToFourAndUsCodesAreTakenAsTyped)
{
    ASSERT_NE(Open(), nullptr);
    struct Case {
        int market;
        const char* typed;
        const char* id;  // "" nothing resolves
        const char8_t* name;
        const char8_t* currency;
    } cases[] = {
        {0, "5", "0005.HK", u8"匯豐控股", u8"HKD"},
        {0, "700", "0700.HK", u8"騰訊控股", u8"HKD"},
        {0, "0700", "0700.HK", u8"騰訊控股", u8"HKD"},
        {1, "AAPL", "AAPL.US", u8"蘋果", u8"USD"},
        {1, "5", "", u8"", u8""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Market(c.market);
        Symbol(c.typed);
        EXPECT_EQ(Text(wnd->GetInputSymbolID()), c.id);
        EXPECT_EQ(wnd->GetStockKey(0) != nullptr, *c.id != 0);
        EXPECT_EQ(Text(wnd->m_lblName.GetText()), U8(c.name));
        CString currency;
        wnd->m_lblCurrency.GetWindowText(currency);
        EXPECT_EQ(Text(currency), U8(c.currency));
    }
    // Each symbol change announces the product to the host.
    int products = 0;
    for (const auto& g : notify.got) products += g.code == MTC_PRODUCT;
    EXPECT_GE(products, 5);
}

TEST_F(MiniHK, TheSearchOpensOnTheChosenMarketAndFillsTheSymbol)
{
    ASSERT_NE(Open(), nullptr);
    Market(1);
    int exch = 0;
    ui->OnDialog([&](HWND h) {
        auto* dlg = dynamic_cast<CSymbolDlgSearch*>(CWnd::FromHandlePermanent(h));
        auto* page = dlg ? dynamic_cast<CSymbolDlgHK*>(dlg->GetSearchBar(NX_DEAL_HK)) : nullptr;
        ASSERT_NE(page, nullptr);
        exch = page->m_nExch;
        page->SetDlgItemText(CSymbolDlgStock2::IDC_CODE, "TSM");
        vx::PressButton(page->GetSafeHwnd(), CSymbolDlgStock2::IDC_SEARCH);
        ASSERT_EQ(page->m_grid.GetButtonCount(), 1);
        const CPoint c = page->m_grid.GetItemRectEx(0).CenterPoint();
        page->m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    });
    Click(CMiniHVRTradeStockHK::IDC_SEARCH);
    EXPECT_EQ(exch, 8);  // the data service's US exchange
    EXPECT_EQ(wnd->GetTypedCode(), "TSM");
    EXPECT_EQ(wnd->GetInputSymbolID(), "TSM.US");
    EXPECT_NE(wnd->GetStockKey(0), nullptr);
}

TEST_F(MiniHK, QuantitiesGoToWholeLotsAndAFixedAmountKeepsItsFraction)
{
    ASSERT_NE(Open(), nullptr);
    Market(0);
    Symbol("700");  // lot 100
    CString lot;
    wnd->m_lblLot.GetWindowText(lot);
    EXPECT_EQ(lot, "100");
    struct Case {
        double value;
        int step;
        double expect;
    } lots[] = {
        {150, 0, 100}, {151, 0, 200}, {0, 0, 100}, {150, 1, 200}, {150, -1, 100}, {1000, -2, 800}, {100, -1, 100},
    };
    for (const Case& c : lots) EXPECT_DOUBLE_EQ(QtyStep(c.value, c.step), c.expect) << c.value << " " << c.step;
    // A lot notice for any symbol writes the label again; a quote notice of another symbol changes nothing.
    wnd->m_lblLot.SetWindowText("x");
    EXPECT_EQ(wnd->SendMessage(WM_USER + 100, 3, reinterpret_cast<LPARAM>("2330.TW")), 1);
    wnd->m_lblLot.GetWindowText(lot);
    EXPECT_EQ(lot, "x");
    EXPECT_EQ(wnd->SendMessage(WM_USER + 100, 31, reinterpret_cast<LPARAM>("2330.TW")), 1);
    wnd->m_lblLot.GetWindowText(lot);
    EXPECT_EQ(lot, "100");

    // The fixed amount of a US sell moves in its four decimals, below one share too.
    Market(1);
    Symbol("AAPL");
    Click(IDC_MINI_SELL);
    Mode(1);
    wnd->m_lblLot.GetWindowText(lot);
    EXPECT_EQ(lot, "0.0001");
    const Case amounts[] = {{0.25, 0, 0.25}, {0.25, 1, 0.2501}, {0.5, -1, 0.4999}, {1.23456, 0, 1.2345}};
    for (const Case& c : amounts) EXPECT_NEAR(QtyStep(c.value, c.step), c.expect, 1e-9) << c.value << " " << c.step;
}

TEST_F(MiniHK, PriceStepsFollowTheKeysTicksOrTheMarketsDecimals)
{
    ASSERT_NE(Open(), nullptr);
    Market(0);
    Symbol("700");  // HKEX ticks of 0.5 between 200 and 500... and 500 to 1000
    Click(IDC_MINI_BUY);
    EXPECT_DOUBLE_EQ(PriceStep(512, 1), 512.5);
    EXPECT_DOUBLE_EQ(PriceStep(512, -1), 511.5);
    EXPECT_DOUBLE_EQ(PriceStep(512, 2), 513);
    // A code that resolves nothing: the market's decimals (US: 2).
    Market(1);
    Symbol("ZZZZ");
    EXPECT_EQ(wnd->GetStockKey(0), nullptr);
    EXPECT_NEAR(PriceStep(10, 1), 10.01, 1e-9);
    EXPECT_NEAR(PriceStep(10, -3), 9.97, 1e-9);
    EXPECT_EQ(wnd->GetTableDecimals(reinterpret_cast<uintptr_t>(&wnd->m_ctrlSelP)), 2);
}

// A code that names no symbol of the market is refused with the symbol
// message, as the order bar and the keyboard panel refuse it: no order goes
// out under an id built from it ("9" as 00009.HK) with no lot to hold its
// shares to. A code that names one goes out under the symbol's id.
TEST_F(MiniHK, AnUnknownCodeIsRefusedAsInEveryFaceAndAKnownOneGoesOutUnderItsId)
{
    ASSERT_NE(Open(), nullptr);
    wnd->m_cbAccount.SetCurSel(0);
    struct Case {
        const char* typed;
        const char* id;  // null: refused
    } cases[] = {{"9", nullptr}, {"ABCDEF", nullptr}, {"X.Y", nullptr}, {"5", "0005.HK"}, {" 700 ", "0700.HK"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        notify.got.clear();
        ui = std::make_unique<vx::UiScript>();
        Fill(0, c.typed, NX_BS_BUY, 400, 1.5);
        Click(IDC_MINI_SEND);
        const COrder* o = LastOrder();
        if (!c.id) {
            EXPECT_EQ(o, nullptr);
            ASSERT_EQ(ui->Boxes().size(), 1u);
            EXPECT_EQ(ui->Boxes()[0].text, std::string(LoadResString(49134)));
            continue;
        }
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(Text(o->strProdID), c.id);
        for (const auto& box : ui->Boxes()) ADD_FAILURE() << box.utf8;
    }
}

TEST_F(MiniHK, AFixedAmountMarketSellOfAQuarterShareGoesOutAsTyped)
{
    ASSERT_NE(Open(), nullptr);
    wnd->m_cbAccount.SetCurSel(0);
    Market(1);
    Symbol("AAPL");
    Click(IDC_MINI_SELL);
    Mode(1);
    Click(CMiniHVRTradeStockHK::IDC_MARKETPRICE);
    EXPECT_EQ(Text(wnd->m_ctrlSelP.GetValueText()), U8(u8"市價"));
    wnd->m_ctrlSelQ.SetValueText("0.25");
    wnd->m_ctrlSelQ.SetValue(0.25);
    Click(IDC_MINI_SEND);
    const COrder* o = LastOrder();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(static_cast<int>(o->Kind), 1);
    EXPECT_DOUBLE_EQ(o->dVol, 0.25);
    EXPECT_EQ(o->nVol, 0);
    EXPECT_EQ(static_cast<int>(o->ePT), 4);
    EXPECT_DOUBLE_EQ(o->fPrice, 0);
    EXPECT_EQ(o->OddDP, 4);
    EXPECT_EQ(static_cast<int>(o->eTT), 102);
    EXPECT_EQ(Text(o->m_strExchCode), "US");
    EXPECT_EQ(o->SettleCurrency, 0);
    EXPECT_EQ(Text(o->strCurrencyName), "USD");
    EXPECT_TRUE(ui->Boxes().empty());
}

TEST_F(MiniHK, EveryCheckStopsTheOrderWithItsMessageAndTheSizeRulesBiteByBroker)
{
    ASSERT_NE(Open(), nullptr);
    struct Case {
        const char* what;
        int broker;
        int market;
        const char* code;
        NX_BS side;
        double qty;
        const char* priceText;  // typed into the price field
        UINT message;           // 0: the order goes out
    } cases[] = {
        {"no side", 0, 0, "5", NX_BS_NONE, 400, "98.75", 49137},
        {"price 0", 0, 0, "5", NX_BS_BUY, 400, "", 49136},
        {"negative price", 0, 0, "5", NX_BS_BUY, 400, "-1", 59421},
        {"quantity 0", 0, 0, "5", NX_BS_BUY, 0, "98.75", 49135},
        {"HK above 600 lots, broker 11", 11, 0, "5", NX_BS_BUY, 400 * 601, "98.75", 50038},
        {"HK at 600 lots, broker 11", 11, 0, "5", NX_BS_BUY, 400 * 600, "98.75", 0},
        {"US above 5000, broker 11", 11, 1, "AAPL", NX_BS_BUY, 5001, "231.5", 50037},
        {"US above 5000, broker 13", 13, 1, "AAPL", NX_BS_BUY, 5001, "231.5", 50037},
        {"US at 5000, broker 13", 13, 1, "AAPL", NX_BS_BUY, 5000, "231.5", 0},
        {"US above 5000, broker 0", 0, 1, "AAPL", NX_BS_BUY, 5001, "231.5", 0},
        {"US above 5000, broker 5", 5, 1, "AAPL", NX_BS_BUY, 5001, "231.5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Broker(c.broker);
        notify.got.clear();
        ui = std::make_unique<vx::UiScript>();
        wnd->m_cbAccount.SetCurSel(0);
        Market(c.market);
        Symbol(c.code);
        wnd->SetBuySell(c.side);
        wnd->m_ctrlSelQ.SetValue(c.qty);
        wnd->m_ctrlSelP.SetValueText(c.priceText);
        wnd->m_ctrlSelP.SetValue(std::atof(c.priceText));
        Click(IDC_MINI_SEND);
        if (!c.message) {
            EXPECT_EQ(Orders(), 1);
            for (const auto& box : ui->Boxes()) ADD_FAILURE() << box.utf8;
            // The whole shares are where the checks and the converters read them.
            ASSERT_NE(LastOrder(), nullptr);
            EXPECT_EQ(LastOrder()->nVol, static_cast<int>(c.qty));
            continue;
        }
        EXPECT_EQ(Orders(), 0);
        ASSERT_EQ(ui->Boxes().size(), 1u);
        EXPECT_EQ(ui->Boxes()[0].text, std::string(LoadResString(c.message)));
    }
    // The account checks come first.
    Broker(0);
    ui = std::make_unique<vx::UiScript>();
    wnd->m_cbAccount.SetCurSel(-1);
    Click(IDC_MINI_SEND);
    ASSERT_EQ(ui->Boxes().size(), 1u);
    EXPECT_EQ(ui->Boxes()[0].text, std::string(LoadResString(49132)));
    ui = std::make_unique<vx::UiScript>();
    wnd->m_cbAccount.SetCurSel(0);
    Symbol("");
    Click(IDC_MINI_SEND);
    ASSERT_EQ(ui->Boxes().size(), 1u);
    EXPECT_EQ(ui->Boxes()[0].text, std::string(LoadResString(49134)));
}

TEST_F(MiniHK, TheFormResetsOnlyWhenTheHostTookTheOrder)
{
    ASSERT_NE(Open(), nullptr);
    deal->GetTradeSetting()->SetHKClearType(0x80);
    wnd->m_cbAccount.SetCurSel(0);
    notify.answer = 0;
    Fill(0, "5", NX_BS_BUY, 400, 98.75);
    Click(IDC_MINI_SEND);
    EXPECT_EQ(Orders(), 1);
    EXPECT_EQ(wnd->GetTypedCode(), "5");
    notify.answer = 1;
    Click(IDC_MINI_SEND);
    EXPECT_EQ(Orders(), 2);
    EXPECT_EQ(wnd->GetTypedCode(), "");  // the symbol goes with clear type 0x80
}

TEST_F(MiniHK, AClearBackToTheFirstMarketSendsTheNextOrderInIt)
{
    // Either clear word that goes back to the first market.
    for (const auto& clear : {std::pair{0x4, 0}, std::pair{0, 0x1}}) {
        SCOPED_TRACE(clear.first);
        ASSERT_NE(Open(), nullptr);
        deal->GetTradeSetting()->SetHKClearType(clear.first);
        deal->GetTradeSetting()->SetSTOCKClearType(clear.second);
        Market(1);  // the US
        vxtest::TypeInto(wnd->m_editSymbol.GetSafeHwnd(), "AAPL");
        Click(IDC_MINI_BUY);
        wnd->m_ctrlSelQ.SetValueText("");
        vxtest::TypeInto(wnd->m_ctrlSelQ.GetEdit()->GetSafeHwnd(), "3");
        vxtest::TypeInto(wnd->m_ctrlSelP.GetEdit()->GetSafeHwnd(), "231.5");
        notify.got.clear();
        Click(IDC_MINI_SEND);
        ASSERT_EQ(Orders(), 1);
        EXPECT_EQ(LastOrder()->strProdID, "AAPL.US");
        // The form is in Hong Kong again, with all a change of market brings:
        // no US symbol is left to go out under the Hong Kong market.
        ASSERT_EQ(wnd->m_cbMarket.GetCurSel(), 0);
        EXPECT_TRUE(wnd->GetTypedCode().IsEmpty());
        vxtest::TypeInto(wnd->m_editSymbol.GetSafeHwnd(), "5");
        Click(IDC_MINI_BUY);
        wnd->m_ctrlSelQ.SetValueText("");
        vxtest::TypeInto(wnd->m_ctrlSelQ.GetEdit()->GetSafeHwnd(), "400");
        vxtest::TypeInto(wnd->m_ctrlSelP.GetEdit()->GetSafeHwnd(), "98.75");
        Click(IDC_MINI_SEND);
        ASSERT_EQ(Orders(), 2);
        EXPECT_EQ(LastOrder()->strProdID, "0005.HK");
        EXPECT_EQ(static_cast<int>(LastOrder()->eTT), 100);
        EXPECT_EQ(LastOrder()->strCurrencyName, "HKD");
        wnd->DestroyWindow();
        delete wnd;
        wnd = nullptr;
    }
}

TEST_F(MiniHK, AServiceWithoutAnOverseasMarketTakesNoOrder)
{
    svc->sections["Market"] = vx::big5::ToUtf16(CString("<Market><Item ID='TF' Display='X' DealType='1'/></Market>").view());
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(wnd->m_cbMarket.GetCount(), 0);
    vxtest::TypeInto(wnd->m_editSymbol.GetSafeHwnd(), "5");
    Click(IDC_MINI_BUY);
    wnd->m_ctrlSelQ.SetValueText("");
    vxtest::TypeInto(wnd->m_ctrlSelQ.GetEdit()->GetSafeHwnd(), "400");
    vxtest::TypeInto(wnd->m_ctrlSelP.GetEdit()->GetSafeHwnd(), "98.75");
    vx::UiScript ui;
    Click(IDC_MINI_SEND);
    EXPECT_EQ(Orders(), 0);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"選擇海外交易市場")}));
}

TEST_F(MiniHK, BuyingPowerShowsTheAnswerOrDashesAndTheTrialGoesToTheOwner)
{
    ASSERT_NE(Open(), nullptr);
    // The queries serve while the account list has no record chosen; the
    // buying power needs the record of the list's item, so it is asked with one.
    wnd->m_cbAccount.SetCurSel(0);
    Market(0);
    svc->queries["eHKBankBalance"] = "<Info><Data><Row Currency='HKD' BuyingPower='1234567.50'/></Data></Info>";
    Click(CMiniHVRTradeStockHK::IDC_BUYPOWER);
    EXPECT_EQ(wnd->m_gridBuyPower.GetGridString(0, 0), "1,234,567.50");
    EXPECT_EQ(Text(wnd->m_gridBuyPower.GetGridString(0, 1)), U8(u8"港幣"));
    // An answer in another currency, or one that is no amount, is no buying power.
    for (const char* reply : {"<Info><Data><Row Currency='JPY' BuyingPower='1'/></Data></Info>",
                              "<Info><Data><Row Currency='HKD' BuyingPower='n/a'/></Data></Info>"}) {
        svc->queries["eHKBankBalance"] = reply;
        Click(CMiniHVRTradeStockHK::IDC_BUYPOWER);
        EXPECT_EQ(wnd->m_gridBuyPower.GetGridString(0, 0), "--") << reply;
        EXPECT_EQ(Text(wnd->m_gridBuyPower.GetGridString(0, 1)), U8(u8"港幣")) << reply;
    }
    EXPECT_TRUE(wnd->m_btnBuyPower.IsWindowEnabled() || !Shown(&wnd->m_btnBuyPower));

    // The trial: to the owner window when there is one, else to the notify window.
    CNotify owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr));
    notify.got.clear();
    Click(CMiniHVRTradeStockHK::IDC_TRIAL);
    ASSERT_EQ(notify.got.size(), 1u);
    EXPECT_EQ(notify.got[0].code, -26);
    EXPECT_EQ(notify.got[0].lParam, 0x50004);
    wnd->SetOwnerWnd(&owner);
    notify.got.clear();
    Click(CMiniHVRTradeStockHK::IDC_TRIAL);
    EXPECT_TRUE(notify.got.empty());
    ASSERT_EQ(owner.got.size(), 1u);
    EXPECT_EQ(owner.got[0].code, -26);
    wnd->SetOwnerWnd(nullptr);
    owner.DestroyWindow();
}

TEST_F(MiniHK, TheEstimateDialogGetsTheFormAndTheSymbolsCurrencyCode)
{
    ASSERT_NE(Open(), nullptr);
    wnd->m_cbAccount.SetCurSel(0);
    Fill(0, "5", NX_BS_SELL, 800, 99);
    HKEstDlg* seen = nullptr;
    CString currency;
    double vol = 0, price = 0;
    NX_BS side = NX_BS_NONE;
    ui->OnEveryDialog([&](HWND h) {
        seen = dynamic_cast<HKEstDlg*>(CWnd::FromHandle(h));
        if (seen) currency = seen->m_strCurrency, vol = seen->m_dVol, price = seen->m_dPrice, side = seen->m_eBS;
        vx::PressButton(h, IDCANCEL);
    });
    Click(CMiniHVRTradeStockHK::IDC_TWDEST);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(currency, "HKD");
    EXPECT_DOUBLE_EQ(vol, 800);
    EXPECT_DOUBLE_EQ(price, 99);
    EXPECT_EQ(side, NX_BS_SELL);
    // A text the send refuses is no value to estimate: "12abc" is not 12
    // shares, and the dialog asks for a quantity as it does for none.
    auto typeOver = [](CVxtSelectCtrl& field, const char* text) {
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
    };
    typeOver(wnd->m_ctrlSelQ, "12abc");
    seen = nullptr;
    Click(CMiniHVRTradeStockHK::IDC_TWDEST);
    EXPECT_EQ(seen, nullptr);
    ASSERT_FALSE(ui->Boxes().empty());
    EXPECT_EQ(ui->Boxes().back().utf8, U8(u8"請輸入商品數量"));
}

TEST_F(MiniHK, FillingFromAnOrderChoosesTheMarketOfItsTradeType)
{
    ASSERT_NE(Open(), nullptr);
    struct Case {
        int tt;
        const char* id;
        int kind;
        int pt;
        double vol;
        int marketAfter;
        const char* typedAfter;
        int ttAfter;
    } cases[] = {
        {102, "AAPL.US", 0, 0, 30, 1, "AAPL", 102},
        {0, "0700.HK", 0, 0, 200, 0, "0700", 100},    // trade type 0 counts as 100, written back
        {102, "AAPL.US", 1, 4, 0.5, 1, "AAPL", 102},  // a fixed-amount market sell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        COrder o;
        o.eType = NX_DEAL_HK;
        o.eTT = static_cast<NX_TT>(c.tt);
        o.strProdID = c.id;
        o.strProdName = c.id;
        o.eBS = c.kind ? NX_BS_SELL : NX_BS_BUY;
        o.Kind = static_cast<NX_KIND>(c.kind);
        o.ePT = static_cast<NX_PT>(c.pt);
        o.dVol = c.vol;
        o.nVol = static_cast<int>(c.vol);
        o.fPrice = c.pt ? 0 : 12.5;
        o.SettleCurrency = 1;
        EXPECT_EQ(wnd->Order2UI_default(&o, 0), 1);
        EXPECT_EQ(wnd->m_cbMarket.GetCurSel(), c.marketAfter);
        EXPECT_EQ(wnd->GetTypedCode(), c.typedAfter);
        EXPECT_EQ(static_cast<int>(o.eTT), c.ttAfter);
        EXPECT_EQ(wnd->GetBuySell(), o.eBS);
        EXPECT_DOUBLE_EQ(wnd->m_ctrlSelQ.GetValue(), c.vol);
        EXPECT_EQ(wnd->GetPriceKind(), c.pt);
        EXPECT_EQ(static_cast<int>(wnd->m_cbSettle.GetItemData(wnd->m_cbSettle.GetCurSel())), 1);
        if (c.kind) {
            EXPECT_TRUE(wnd->IsFixedAmount());
        }
    }
    // An order of a trade type whose market the window does not list is not
    // taken: its symbol would be looked up in the market shown.
    COrder other;
    other.eType = NX_DEAL_HK;
    other.eTT = static_cast<NX_TT>(777);
    other.strProdID = "TSM.US";
    other.eBS = NX_BS_BUY;
    other.nVol = 10;
    other.dVol = 10;
    const int market = wnd->m_cbMarket.GetCurSel();
    const CString typed = wnd->GetTypedCode();
    EXPECT_EQ(wnd->Order2UI_default(&other, 0), 0);
    EXPECT_EQ(wnd->m_cbMarket.GetCurSel(), market);
    EXPECT_EQ(wnd->GetTypedCode(), typed);
    EXPECT_EQ(static_cast<int>(other.eTT), 777);
    EXPECT_EQ(wnd->Order2UI_default(nullptr, 0), 0);
    EXPECT_EQ(wnd->Order2UI_BSID(nullptr, 0), 0);
}

TEST_F(MiniHK, AHongKongAndAUsOrderTypedIntoTheWindowReachTheBroker)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    ASSERT_NE(Open(), nullptr);
    notify.send = true;
    struct Case {
        int market;
        const char* typed;
        NX_BS side;
        double vol, price;
        const char* symbol;
    } cases[] = {
        {0, "5", NX_BS_BUY, 400, 98.75, "0005.HK"},
        {1, "AAPL", NX_BS_SELL, 3, 231.5, "AAPL.US"},
    };
    size_t booked = svc->book.orders.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        wnd->m_cbAccount.SetCurSel(0);
        Fill(c.market, c.typed, c.side, c.vol, c.price);
        ui = std::make_unique<vx::UiScript>();
        hksetup::ConfirmWithPassword(*ui, "1234");
        Click(IDC_MINI_SEND);
        vx::PumpMessages();
        const COrder* o = LastOrder();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(Text(o->strProdID), c.symbol);
        EXPECT_EQ(Text(o->strAccDeal), "A3");
        EXPECT_EQ(o->dwOFT & 0x81u, 0x01u);
        for (const auto& box : ui->Boxes()) ADD_FAILURE() << box.utf8;
        ASSERT_EQ(svc->book.orders.size(), ++booked);
        EXPECT_EQ(svc->book.orders.back().symbol, c.symbol);
    }
}

// Whole shares of Hong Kong and a fixed amount of US shares (four decimals),
// typed key by key with every unsound text of the table.
TEST_F(MiniHK, EveryUnsoundTextTypedKeyByKeyIsRefusedAndNothingIsBooked)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    ASSERT_NE(Open(), nullptr);
    for (const Form& f : kForms) vxtest::ExpectUnsoundTextsRefused(Face(f), *svc);
}

// "+98.75", " 98.75", "098.75" and "98.75 " are the price 98.75, as "+400"
// and " 400" are 400 shares and "01.5" an amount of 1.5: the rule's reading
// decides alone.
TEST_F(MiniHK, ASoundPriceOrQuantityIsBookedHoweverTheRuleLetsItBeWritten)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    ASSERT_NE(Open(), nullptr);
    for (const Form& f : kForms) {
        vxtest::ExpectSoundSpellingsBookedOnBothRoads(Face(f), *svc, f.price, f.qty);
        EXPECT_DOUBLE_EQ(svc->book.orders.back().price, std::atof(f.price)) << f.name;
    }
}

// What the confirmation asks of an overseas quantity the window asks first,
// so that the direct road, which asks nothing, books none of it: whole lots
// of the symbol, whole shares, and a fixed amount of the market's decimals.
TEST_F(MiniHK, AQuantityOutsideTheSymbolsLotsOrTheMarketsDecimalsIsRefusedOnBothRoads)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    ASSERT_NE(Open(), nullptr);
    notify.send = true;
    CString below, between;
    below.Format(LoadResString(49940), 400);
    between.Format(LoadResString(49941), 400);
    struct Case {
        const char* what;
        int market;
        const char* code;
        UINT side;
        int mode;
        const char* qty;
        const char* price;
        CString message;
    } cases[] = {
        {"100 shares of a 400-share lot", 0, "5", IDC_MINI_BUY, -1, "100", "98.75", below},
        {"500 shares of a 400-share lot", 0, "5", IDC_MINI_BUY, -1, "500", "98.75", between},
        {"a fraction of a whole share", 0, "5", IDC_MINI_BUY, -1, "400.5", "98.75", LoadResString(49440)},
        {"a fixed amount finer than four decimals", 1, "AAPL", IDC_MINI_SELL, 1, "0.123456", "231.5",
         LoadResString(49440)},
        {"a fixed amount one decimal finer than the market's", 1, "AAPL", IDC_MINI_SELL, 1, "0.12345", "231.5",
         LoadResString(49440)},
    };
    for (vxtest::Road road : vxtest::kBothRoads) {
        vxtest::RoadScope scope(road);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on the " + vxtest::RoadName(road));
            vx::UiScript yes;
            vxtest::AnswerYes(yes);
            wnd->m_cbAccount.SetCurSel(0);
            Market(c.market);
            Symbol(c.code);
            Click(c.side);
            if (c.mode >= 0) Mode(c.mode);
            wnd->m_ctrlSelQ.SetValueText("");
            vxtest::TypeInto(wnd->m_ctrlSelQ.GetEdit()->GetSafeHwnd(), c.qty);
            wnd->m_ctrlSelP.SetValueText(c.price);
            const size_t before = svc->book.orders.size();
            Click(IDC_MINI_SEND);
            vx::PumpMessages();
            EXPECT_EQ(svc->book.orders.size(), before);
            ASSERT_FALSE(yes.Boxes().empty());
            EXPECT_EQ(yes.Boxes()[0].text, std::string(c.message));
        }
    }
}

// A US fixed-amount sell typed into the window, a quarter share and a share
// and a quarter, is booked by the broker with the amount typed and answered
// as taken, on either road; the broker's order row gives it back as a fixed
// amount. A Hong Kong order still goes in whole lots.
TEST_F(MiniHK, AFixedAmountIsBookedAsTypedOnBothRoadsAndHongKongInWholeLots)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    ASSERT_NE(Open(), nullptr);
    notify.send = true;
    struct Case {
        const char* what;
        int market;
        const char* code;
        UINT side;
        int mode;  // -1: whole shares, as the market offers them
        const char* qty;
        const char* price;
        double amount;
        int shares;
    } const cases[] = {
        {"a quarter share of AAPL", 1, "AAPL", IDC_MINI_SELL, 1, "0.25", "231.5", 0.25, 0},
        {"a share and a quarter of AAPL", 1, "AAPL", IDC_MINI_SELL, 1, "1.25", "231.5", 1.25, 0},
        {"two lots of 0005", 0, "5", IDC_MINI_BUY, -1, "800", "98.75", 0, 800},
    };
    for (vxtest::Road road : vxtest::kBothRoads) {
        vxtest::RoadScope scope(road);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on the " + vxtest::RoadName(road));
            vx::UiScript yes;
            vxtest::AnswerYes(yes);
            wnd->m_cbAccount.SetCurSel(0);
            Market(c.market);
            Symbol(c.code);
            Click(c.side);
            if (c.mode >= 0) Mode(c.mode);
            wnd->m_ctrlSelQ.SetValueText("");
            vxtest::TypeInto(wnd->m_ctrlSelQ.GetEdit()->GetSafeHwnd(), c.qty);
            wnd->m_ctrlSelP.SetValueText(c.price);
            const size_t before = svc->book.orders.size();
            notify.told.clear();
            Click(IDC_MINI_SEND);
            vx::PumpMessages();
            for (const auto& box : yes.Boxes()) ADD_FAILURE() << box.utf8;
            // Answered as taken: on the confirmed road in the order handed on,
            // on the direct road in the trade center's answer to the host.
            const COrder* o = road == vxtest::Road::Direct ? (notify.told.empty() ? nullptr : &notify.told.back())
                                                           : LastOrder();
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->dwOFT & 0x81u, 0x01u) << Text(o->strActionDesc);
            ASSERT_EQ(svc->book.orders.size(), before + 1);
            vxtest::ExpectBookedOverseas(*svc, svc->book.orders.back(), c.amount, c.shares);
        }
    }
}

// With the user's ShowBarRTPrice on, the symbol's own quotes move a limit
// price; a price the trader types stays whatever quote comes next, and is the
// price of the order handed on. The next symbol follows the quotes again.
TEST_F(MiniHK, ATypedPriceStaysWhenTheSymbolsQuotesMove)
{
    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_HK)->SetShowBarRTPrice(1);
    ASSERT_NE(Open(), nullptr);
    auto move = [](const char* id, double last) {
        const vx::qds::Instrument* in = vx::qds::Find(id);
        ASSERT_NE(in, nullptr);
        ASSERT_TRUE(vx::qds::MoveQuote(id, static_cast<int32_t>(std::llround(last * vx::qds::Scale(in->decimals)))));
        vx::PumpMessages();
    };
    wnd->m_cbAccount.SetCurSel(0);
    Market(0);
    Symbol("5");
    Click(IDC_MINI_BUY);
    vxtest::TypeInto(wnd->m_ctrlSelQ.GetSafeHwnd(), "400");
    const double before = wnd->m_ctrlSelP.GetValue();
    move("0005.HK", 99.5);
    EXPECT_NE(wnd->m_ctrlSelP.GetValue(), before);  // following

    vxtest::TypeInto(wnd->m_ctrlSelP.GetSafeHwnd(), "99.05");
    move("0005.HK", 100);
    EXPECT_EQ(Text(wnd->m_ctrlSelP.GetValueText()), "99.05");
    Click(IDC_MINI_SEND);
    const COrder* o = LastOrder();
    ASSERT_NE(o, nullptr);
    EXPECT_DOUBLE_EQ(o->fPrice, 99.05);

    Symbol("");
    Symbol("5");
    const double again = wnd->m_ctrlSelP.GetValue();
    move("0005.HK", 101);
    EXPECT_NE(wnd->m_ctrlSelP.GetValue(), again);
}

// A quote click of the form's own symbol and side moves the price and keeps
// what the trader typed: whole shares, or a fixed amount with its mode, when
// the rule reads it as sound. "400.5" shares stay as typed and are refused
// (never 400); a fixed amount of 0.25 stays a fixed-amount sell of 0.25 (never
// a whole-share sell of 1).
TEST_F(MiniHK, AQuoteClickKeepsATypedQuantityOrFixedAmountOnlyWhenItIsSound)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    ASSERT_NE(Open(), nullptr);
    notify.send = true;
    auto typeOver = [](CVxtSelectCtrl& field, const char* text) {
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
    };
    struct Form {
        const char* name;
        int market;
        const char* code;
        UINT side;
        int mode;  // -1: whole shares, as the market offers them
        const char* qty;
        const char* sound;
        int tt;
        const char* id;
        double clickPrice;
    } forms[] = {
        {"overseas window, whole shares", 0, "5", IDC_MINI_BUY, -1, "400", "800", 100, "0005.HK", 99.05},
        {"overseas window, a fixed amount", 1, "AAPL", IDC_MINI_SELL, 1, "1.5", "1.25", 102, "AAPL.US", 232},
    };
    for (const Form& f : forms) {
        vxtest::QuoteClickFace q;
        q.face.name = f.name;
        q.face.decimalQuantity = f.mode == 1;
        q.face.fill = [&] {
            wnd->m_cbAccount.SetCurSel(0);
            Market(f.market);
            Symbol(f.code);
            Click(f.side);
            if (f.mode >= 0) Mode(f.mode);
            typeOver(wnd->m_ctrlSelQ, f.qty);
            typeOver(wnd->m_ctrlSelP, "231.5");
        };
        q.face.type = [&](bool price, const char* text) { typeOver(price ? wnd->m_ctrlSelP : wnd->m_ctrlSelQ, text); };
        q.face.send = [&] { Click(IDC_MINI_SEND); };
        q.sound = f.sound;
        q.click = [&] {
            COrder click;
            click.eType = NX_DEAL_HK;
            click.eTT = static_cast<NX_TT>(f.tt);
            click.strProdID = f.id;
            click.strProdName = f.id;
            click.eBS = f.side == IDC_MINI_BUY ? NX_BS_BUY : NX_BS_SELL;
            click.nVol = 400;
            click.fPrice = f.clickPrice;
            click.varValue[3] = 1;
            ASSERT_EQ(wnd->Order2UI(&click, 0), 1);
            vx::PumpMessages();
            EXPECT_DOUBLE_EQ(wnd->m_ctrlSelP.GetValue(), f.clickPrice);  // the click moves the price
            EXPECT_EQ(wnd->IsFixedAmount(), f.mode == 1);               // and keeps the mode
        };
        q.quantity = [&] { return wnd->m_ctrlSelQ.GetValueText(); };
        q.booked = [&](const vx::nxsim::BookOrder& booked) {
            EXPECT_EQ(booked.symbol, f.id);
            const COrder* o = LastOrder();
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(static_cast<int>(o->Kind), f.mode == 1 ? 1 : 0);
            EXPECT_DOUBLE_EQ(o->dVol, std::atof(f.sound));
            EXPECT_DOUBLE_EQ(o->fPrice, f.clickPrice);
        };
        vxtest::ExpectQuoteClickKeepsOnlySoundQuantities(q, *svc);
        if (f.mode != 1) continue;

        // A quarter share, handed to the host (the simulated broker's book
        // counts whole shares): still the fixed-amount sell of 0.25 typed.
        notify.send = false;
        q.face.fill();
        q.face.type(false, "0.25");
        q.click();
        EXPECT_EQ(Text(wnd->m_ctrlSelQ.GetValueText()), "0.25");
        notify.got.clear();
        Click(IDC_MINI_SEND);
        const COrder* o = LastOrder();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(static_cast<int>(o->Kind), 1);
        EXPECT_DOUBLE_EQ(o->dVol, 0.25);
        EXPECT_EQ(o->eBS, NX_BS_SELL);
        EXPECT_DOUBLE_EQ(o->fPrice, f.clickPrice);
        notify.send = true;
    }
}

// An order of an account that the window does not list leaves the form as it
// was, and the send books nothing of it.
TEST_F(MiniHK, AnOrderOfAnAccountTheWindowDoesNotListChangesNothingAndIsNeverBooked)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    ASSERT_NE(Open(), nullptr);
    notify.send = true;
    COrder o;
    o.eType = NX_DEAL_HK;
    o.eTT = static_cast<NX_TT>(102);
    o.strAccDeal = "A9";
    o.strProdID = "AAPL.US";
    o.strProdName = "AAPL";
    o.eBS = NX_BS_BUY;
    o.nVol = 5;
    o.dVol = 5;
    o.fPrice = 231.5;
    const int market = wnd->m_cbMarket.GetCurSel();
    const CString qty = wnd->m_ctrlSelQ.GetValueText();
    EXPECT_EQ(wnd->Order2UI(&o, 0), 0);
    EXPECT_EQ(wnd->m_cbMarket.GetCurSel(), market);
    EXPECT_EQ(wnd->GetTypedCode(), "");
    EXPECT_EQ(wnd->m_ctrlSelQ.GetValueText(), qty);
    EXPECT_EQ(wnd->m_ctrlSelP.GetValueText(), "");
    vx::UiScript yes;
    vxtest::AnswerYes(yes);
    const size_t booked = svc->book.orders.size();
    Click(IDC_MINI_SEND);
    vx::PumpMessages();
    EXPECT_EQ(Orders(), 0);
    EXPECT_EQ(svc->book.orders.size(), booked);
    EXPECT_FALSE(yes.Boxes().empty());  // the empty form's own refusal
}

}  // namespace
