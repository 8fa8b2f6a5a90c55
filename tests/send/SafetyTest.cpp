// The account and safety checks of new orders, the overseas limits and the
// market-order prompts of the send road, and the exported checks.
#include "SendTestEnv.h"

#include "frame/TradePriceSetting.h"
#include "vxcommon/UiScript.h"

#include <functional>

using namespace sendtest;

namespace {

class SafetyTest : public SendEnv
{
protected:
    // A reference into the deal manager's own settings: a change made through it counts from the
    // next check on, with no write-back, and holds until the test changes it again.
    CTradeSafeSetting& Safe() { return *deal->GetTradeSetting()->GetSafeSetting(); }
};

// One row of the safety table. The bits switch checks on, and the detail bits choose what the
// price-type and credit checks ban: 0x01 limit-up, 0x02 limit-down, 0x04 margin, 0x08 short.
struct SafeCase {
    const char* name;
    DWORD bits;
    int detail;
    int vol;
    double price;
    NX_PT pt;
    NX_OT ot;
    NX_BS bs;
    const char8_t* refusal;  // null: passes
};

TEST_F(SafetyTest, StockSafetyBitsRefuseWhatTheyNameAndPassTheRest)
{
    // The quantity limit counts lots of 1000 shares: 10 lets 10000 shares pass and refuses 11000.
    // The amount limit is inclusive too: 1000 x 100 = 100 000 passes and 1000 x 100.01 = 100 010
    // does not.
    Safe().SetSTOCKVOL(10);
    Safe().SetSTOCKMoney(10);  // 100 000
    Safe().SetStringNoProd("2317.TW");
    // The market and flat rows carry a price of 0, which would make their amount 0 and let them
    // pass. They are refused only if the check takes a price from the market data instead; at the
    // reference 1060, 100 shares come to 106 000. The last row has no bits set, so its refusal
    // does not depend on any setting.
    const SafeCase cases[] = {
        {"quantity at the limit", 0x0001, 0, 10000, 100, NX_PT_LIMIT, NX_OT_CASH, NX_BS_BUY, nullptr},
        {"quantity above", 0x0001, 0, 11000, 1, NX_PT_LIMIT, NX_OT_CASH, NX_BS_BUY, u8"下單數量超過保險設定上限"},
        {"amount at the limit", 0x0002, 0, 1000, 100, NX_PT_LIMIT, NX_OT_CASH, NX_BS_BUY, nullptr},
        {"amount above", 0x0002, 0, 1000, 100.01, NX_PT_LIMIT, NX_OT_CASH, NX_BS_BUY, u8"下單金額超過保險設定上限"},
        {"market amount at the last price", 0x0002, 0, 100, 0, NX_PT_MARKET, NX_OT_CASH, NX_BS_BUY,
         u8"下單金額超過保險設定上限"},
        {"range market at the last price", 0x0002, 0, 100, 0, NX_PT_RANGE_MARKET, NX_OT_CASH, NX_BS_BUY,
         u8"下單金額超過保險設定上限"},
        {"flat price at the reference", 0x0002, 0, 100, 0, NX_PT_FLAT, NX_OT_CASH, NX_BS_BUY,
         u8"下單金額超過保險設定上限"},
        {"limit-up banned", 0x0004, 0x01, 1000, 0, NX_PT_UP, NX_OT_CASH, NX_BS_BUY, u8"您已設定不會用「漲停價」進行委託"},
        {"limit-down banned", 0x0004, 0x02, 1000, 0, NX_PT_DOWN, NX_OT_CASH, NX_BS_SELL, u8"您已設定不會用「跌停價」進行委託"},
        {"margin banned", 0x0008, 0x04, 1000, 1060, NX_PT_LIMIT, NX_OT_MARGIN, NX_BS_BUY, u8"您已設定不會用「融資」進行委託"},
        {"short banned", 0x0008, 0x08, 1000, 1060, NX_PT_LIMIT, NX_OT_SHORT, NX_BS_SELL, u8"您已設定不會用「融券」進行委託"},
        {"margin allowed", 0x0008, 0x08, 1000, 1060, NX_PT_LIMIT, NX_OT_MARGIN, NX_BS_BUY, nullptr},
        {"market banned", 0x1000, 0, 1000, 0, NX_PT_RANGE_MARKET, NX_OT_CASH, NX_BS_BUY, u8"您已設定不會用「市價」進行委託"},
        {"not on the allow list", 0x0020, 0, 1000, 1060, NX_PT_LIMIT, NX_OT_CASH, NX_BS_BUY, u8"Name商品不在您設定可下單商品列表中"},
        {"a sell-first buy", 0, 0, 1000, 1060, NX_PT_LIMIT, NX_OT_SELLFIRST, NX_BS_BUY, u8"買賣別錯誤"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both bit sets are written for each row, so nothing switched on by the row before stays
        // active. The limits set above remain, but count only in rows that have their bit.
        Safe().SetSTOCKSetting(c.bits);
        Safe().SetSTOCKDetailSet(c.detail);
        // A new script for each row keeps the boxes of earlier rows out of the comparison below.
        vx::UiScript ui;
        COrder* o = Stock("2330.TW", c.vol, c.price, c.bs);
        o->ePT = c.pt;
        o->eOT = c.ot;
        EXPECT_EQ(deal->ISTradeSafeSettingOK(o, AUTH_NEW), c.refusal ? 0 : 1);
        EXPECT_EQ(ui.BoxTexts(), c.refusal ? std::vector<std::string>{U8(c.refusal)} : std::vector<std::string>{});
    }
    // The deny list by symbol.
    Safe().SetSTOCKSetting(0x0010);
    vx::UiScript ui;
    // Both calls share one script, so the single expected box also proves that the symbol not on
    // the list passed silently.
    EXPECT_EQ(deal->ISTradeSafeSettingOK(Stock("2317.TW", 1000, 215), AUTH_NEW), 0);
    EXPECT_EQ(deal->ISTradeSafeSettingOK(Stock("2330.TW"), AUTH_NEW), 1);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"您已設定不會Name商品進行下單")}));
}

TEST_F(SafetyTest, ALimitPriceFarFromTheReferenceIsAskedAboutAndMarketOrdersAreNot)
{
    Safe().SetSTOCKSetting(0x0400 | 0x0800);
    Safe().SetOrderBuyPercent(7.0);
    Safe().SetOrderSellPercent(7.0);
    vx::UiScript ui;
    COrder* buy = Stock("2330.TW", 1000, 1060 * 1.075);  // 7.5 % above the reference 1060
    // The same order is checked twice: Cancel at the question refuses it and OK lets it pass, so
    // the price limit warns but does not forbid.
    ui.Answer(IDCANCEL);
    EXPECT_EQ(deal->ISTradeSafeSettingOK(buy, AUTH_NEW), 0);
    ui.Answer(IDOK);
    EXPECT_EQ(deal->ISTradeSafeSettingOK(buy, AUTH_NEW), 1);
    EXPECT_EQ(ui.Boxes().size(), 2u);
    // The price stays at 1139.5, still outside the 7 % band, so only the change of price type can
    // explain why the number of boxes remains 2.
    buy->ePT = NX_PT_MARKET;
    EXPECT_EQ(deal->ISTradeSafeSettingOK(buy, AUTH_NEW), 1);
    COrder* sell = Stock("2330.TW", 1000, 1060 * 0.95, NX_BS_SELL);  // 5 % below: within
    EXPECT_EQ(deal->ISTradeSafeSettingOK(sell, AUTH_NEW), 1);
    EXPECT_EQ(ui.Boxes().size(), 2u);
    EXPECT_EQ(ui.BoxTexts()[0], U8(u8"委託價漲/跌幅超出保險設定,您確定要下單嗎?"));
}

TEST_F(SafetyTest, FuturesLimitsCountContractsAndBanMarketOrders)
{
    Safe().SetTFXSetting(0x01 | 0x02);
    Safe().SetTFXVOL(5);
    vx::UiScript ui;
    EXPECT_EQ(deal->ISTradeSafeSettingOK(Futures("TXFA7.TF", 5), AUTH_NEW), 1);
    EXPECT_EQ(deal->ISTradeSafeSettingOK(Futures("TXFA7.TF", 6), AUTH_NEW), 0);
    // One contract is well under the limit of 5, so only the ban on market orders can refuse this
    // one.
    EXPECT_EQ(deal->ISTradeSafeSettingOK(Futures("TXFA7.TF", 1, NX_PT_RANGE_MARKET), AUTH_NEW), 0);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"下單數量超過保險設定上限"),
                                                       U8(u8"您已設定不會用「市價」進行委託")}));
}

TEST_F(SafetyTest, UnknownAndNonTradingAccountsAreRefusedOnEveryNewOrderRoad)
{
    deal->GetTSObject();
    svc->accounts[0].nTradeAllowed = 0;
    vx::UiScript ui;
    // The account is found in spite of the lower case: the message speaks of a non-trading
    // account, not an unknown one, and repeats the spelling of the order.
    EXPECT_EQ(deal->SendOrder(Stock("2330.TW", 1000, 1060, NX_BS_BUY, "a1"), AUTH_NEW, nullptr, hostWnd, hostWnd, 1), 0);
    EXPECT_EQ(deal->SendOrder(Stock("2330.TW", 1000, 1060, NX_BS_BUY, "ZZ9"), AUTH_NEW, nullptr, hostWnd, hostWnd, 1), 0);
    // The replacement order of a price change is checked like a new one.
    EXPECT_EQ(deal->SendOrder(Stock("2330.TW", 1000, 1060, NX_BS_BUY, "ZZ9"), AUTH_REPLACE_PRICE, nullptr, hostWnd,
                              hostWnd, 0),
              0);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"委任帳號 a1 不提供交易功能"),
                                                       U8(u8"委任帳號 ZZ9 不在交易帳號中"),
                                                       U8(u8"委任帳號 ZZ9 不在交易帳號中")}));
    EXPECT_TRUE(roads.empty());
    // A cancel does not ask about the account.
    EXPECT_EQ(deal->SendOrder(Stock("2330.TW", 1000, 1060, NX_BS_BUY, "ZZ9"), AUTH_CANCEL, nullptr, hostWnd, hostWnd, 1),
              1);
}

TEST_F(SafetyTest, WhatNoOrderMayCarryIsRefusedAtTheDoorOfEveryRoad)
{
    deal->GetTSObject();
    struct Case {
        const char* name;
        // A function rather than an order, so that every road gets a newly built one and nothing a
        // former send did to it can affect the next.
        std::function<COrder*()> order;
        const char8_t* refusal;
    };
    const Case cases[] = {
        {"a margin purchase on a cash account", [&] {
             COrder* o = Stock();
             o->eOT = NX_OT_MARGIN;
             return o;
         }, u8"委任帳號 A1 非信用帳戶，不能以融資或融券委託"},
        {"a short sale on a cash account", [&] {
             COrder* o = Stock("2330.TW", 1000, 1060, NX_BS_SELL);
             o->eOT = NX_OT_SHORT;
             return o;
         }, u8"委任帳號 A1 非信用帳戶，不能以融資或融券委託"},
        {"a futures market order for the day", [&] {
             COrder* o = Futures("TXFA7.TF", 1, NX_PT_MARKET);
             // Futures() has already set IOC for a market price type, so ROD must be written over
             // it to get the combination that is refused.
             o->eCond = NX_COND_ROD;
             return o;
         }, u8"下單錯誤 (市價及範圍市價委託不能選擇ROD，請改選IOC或FOK)"},
        {"an option range-market order for the day", [&] {
             COrder* o = Futures("TXO23000A7.TF", 1, NX_PT_RANGE_MARKET);
             o->eCond = NX_COND_ROD;
             o->eType = NX_DEAL_OPTION;
             o->eTT = NX_TT_OPTION;
             return o;
         }, u8"下單錯誤 (市價及範圍市價委託不能選擇ROD，請改選IOC或FOK)"},
        {"an overseas order of no market", [&] {
             COrder* o = Oversea();
             // The deal type stays overseas and only the trade type is cleared, which is what the
             // check must notice.
             o->eTT = NX_TT_NONE;
             return o;
         }, u8"下單錯誤 (選擇海外交易市場)"},
        {"board lots of a symbol without a lot", [&] { return Stock("9999.TW", 1000); }, u8"下單錯誤 (請選擇交易商品)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Roads 0 and 1 use the road number as the direct argument; road 2 takes the overload
        // without it. Each must refuse with exactly one box, so a check that ran twice on one road
        // would fail here.
        for (int road = 0; road < 3; ++road) {
            SCOPED_TRACE(road);
            vx::UiScript ui;
            COrder* o = c.order();
            const int sent = road < 2 ? deal->SendOrder(o, AUTH_NEW, nullptr, hostWnd, hostWnd, road)
                                      : deal->SendOrder(o, AUTH_NEW, nullptr, hostWnd);  // the host's own confirmed road
            EXPECT_EQ(sent, 0);
            EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(c.refusal)}));
        }
    }
    EXPECT_TRUE(roads.empty());
    // The same orders made sound go on: credit on a credit account, IOC, a market's trade type.
    svc->accounts[0].nCreditType = 1;
    // The credit type was changed at the service after sign-in, so the accounts are updated before
    // the margin order is tried. The test stops if that fails, since the sends below rely on it.
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    deal->GetTSObject();
    COrder* margin = Stock();
    margin->eOT = NX_OT_MARGIN;
    COrder* ioc = Futures("TXFA7.TF", 1, NX_PT_MARKET);
    vx::UiScript ui;
    EXPECT_EQ(deal->SendOrder(margin, AUTH_NEW, nullptr, hostWnd, hostWnd, 1), 1);
    EXPECT_EQ(deal->SendOrder(ioc, AUTH_NEW, nullptr, hostWnd, hostWnd, 1), 1);
    EXPECT_EQ(deal->SendOrder(Oversea(), AUTH_NEW, nullptr, hostWnd, hostWnd, 1), 1);
    EXPECT_EQ(roads.size(), 3u);
}

TEST_F(SafetyTest, LargeMarketFuturesOrdersAreAskedAboutOnceOnBothRoads)
{
    // SetUp replaced this road with a recorder that returns directResult and asks nothing. The
    // saved one has to be put back for the large-order question to appear on the direct road.
    vx::send::Dialogs().direct = saved.direct;  // the trade center's own road
    for (NX_PT pt : {NX_PT_MARKET, NX_PT_RANGE_MARKET}) {
        for (int direct : {0, 1}) {
            SCOPED_TRACE(direct);
            roads.clear();
            vx::UiScript ui;
            ui.Answer(IDCANCEL);
            COrder* o = Futures("TXFA7.TF", 51, pt);
            o->ShowConfirm = direct ? 0 : -1;  // the confirmed road, or the trade center's
            EXPECT_EQ(deal->SendOrder(o, AUTH_NEW, nullptr, hostWnd, hostWnd, direct), 0);
            // This must hold before the first box is read below; a missing question ends the test
            // instead of indexing an empty list.
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_NE(ui.BoxTexts()[0].find(U8(u8"超過50口且為市價單")), std::string::npos);
            EXPECT_TRUE(vx::nxsim::Sim().Requests().empty());
        }
    }
    vx::UiScript ui;
    ui.Answer(IDOK);
    EXPECT_EQ(deal->SendOrder(Futures("TXFA7.TF", 51, NX_PT_MARKET), AUTH_NEW, nullptr, hostWnd, hostWnd, 1), 1);
    EXPECT_EQ(ui.Boxes().size(), 1u);  // asked once, then sent
    EXPECT_EQ(vx::nxsim::Sim().Requests().back().kind, "TFXNewOrder");
    // 50 lots is the last quantity without a question, so the number of boxes stays at the 1 left
    // by the order of 51.
    EXPECT_EQ(deal->SendOrder(Futures("TXFA7.TF", 50, NX_PT_MARKET), AUTH_NEW, nullptr, hostWnd, hostWnd, 1), 1);
    EXPECT_EQ(ui.Boxes().size(), 1u);
}

TEST_F(SafetyTest, OverseasQuantityAndValueLimitsOfTheBrokersThatHaveThem)
{
    SetBroker(11);
    vx::UiScript ui;
    COrder* small = Oversea("0700.HK", 100, 500);
    small->m_strExchCode = "hk";
    EXPECT_EQ(deal->CheckVolOther(small, hostWnd), 1);
    EXPECT_TRUE(ui.Boxes().empty());

    // Two HK orders above HK$4.5m ask once; a US order above US$150k asks on its own.
    COrder* hk1 = Oversea("0700.HK", 10000, 500);
    // Each HK order is worth 10000 x 500 = 5,000,000, above the limit by itself, yet the two share
    // one question. The US order comes to 1000 x 200 = 200,000 and brings the second box.
    COrder* hk2 = Oversea("0700.HK", 10000, 500);
    COrder* us = Oversea("AAPL.US", 1000, 200);
    hk1->m_strExchCode = hk2->m_strExchCode = "HK";
    us->m_strExchCode = "us";
    OrderList list{hk1, hk2, us};
    vx::UiScript ui2;
    EXPECT_EQ(deal->CheckPriceOther(list, hostWnd), 1);
    EXPECT_EQ(ui2.Boxes().size(), 2u);
    ui2.Answer(IDCANCEL);
    EXPECT_EQ(deal->CheckPriceOther(list, hostWnd), 0);
    SetBroker(13);
    EXPECT_EQ(deal->CheckPriceOther(list, hostWnd), 1);  // not a check of this broker
}

TEST_F(SafetyTest, PreOrdersConfirmationOffAndHedging)
{
    COrder* o = Stock();
    // The pairs isolate the bits: 0x03 counts as a pre-order and 0x01 does not, so 0x02 is needed;
    // 0x10 changes nothing, and 0x80 turns the answer back to 0.
    const std::pair<DWORD, int> oft[] = {{0x83, 0}, {0x03, 1}, {0x13, 1}, {0x01, 0}};
    for (auto [bits, expected] : oft) {
        o->dwOFT = bits;
        EXPECT_EQ(deal->CheckPreOrder(o), expected) << bits;
    }
    OrderList none{};
    EXPECT_EQ(deal->CheckPreOrder(none), 0);
    EXPECT_EQ(deal->CheckPreOrder(static_cast<COrder*>(nullptr)), 0);

    CTradePriceSetting* ts = deal->GetTradeSetting();
    ts->SetSTOCKClearType(0x400);
    ts->SetTFXClearType(0x002);
    EXPECT_EQ(deal->ISNoComfirmDB(Stock()), 1);
    EXPECT_EQ(deal->ISNoComfirmDB(Futures()), 0);
    EXPECT_EQ(deal->CanHedge("", nullptr, 0), 0);
}

// The limits themselves: an overseas value up to HK$4,500,000 goes without a
// question and one dollar more asks; a market futures order of 50 lots goes on
// the confirmed road without the large-order question, 51 asks.
TEST_F(SafetyTest, TheOverseasValueAndLargeMarketOrderLimitsSitWhereTheyAre)
{
    SetBroker(11);
    struct Value {
        int shares;
        double price;
        size_t boxes;
    };
    // 9000 x 500 is exactly 4,500,000 and passes unasked; 9000 x 500.0001 is 4,500,000.9 and asks.
    // OK is scripted for both, so the return value is the same and only the number of boxes tells
    // them apart.
    for (const Value& v : {Value{9000, 500, 0}, Value{9000, 500.0001, 1}}) {
        COrder* hk = Oversea("0700.HK", v.shares, v.price);
        hk->m_strExchCode = "HK";
        OrderList list{hk};
        vx::UiScript ui;
        ui.Answer(IDOK);
        EXPECT_EQ(deal->CheckPriceOther(list, hostWnd), 1);
        EXPECT_EQ(ui.Boxes().size(), v.boxes) << v.price;
    }
    SetBroker(0);
    for (int lots : {50, 51}) {
        vx::UiScript ui;
        // Both quantities end with 0, one cancelled at the question and the other at the
        // confirmation dialog. The difference therefore has to be read from the boxes and dialogs,
        // not from the return value.
        ui.Answer(IDCANCEL);  // the large-order question, when asked
        ui.OnDialog([](HWND h) { vx::PressButton(h, IDCANCEL); });  // the confirmation, when reached
        COrder* o = Futures("TXFA7.TF", lots, NX_PT_MARKET);
        o->ShowConfirm = -1;  // the confirmed road
        EXPECT_EQ(deal->SendOrder(o, AUTH_NEW, nullptr, hostWnd, hostWnd, 0), 0);
        bool asked = false;
        // All texts are searched because the order of 50 lots may leave no box at all, so there is
        // no first one to look at.
        for (const auto& t : ui.BoxTexts()) asked |= t.find(U8(u8"超過50口且為市價單")) != std::string::npos;
        EXPECT_EQ(asked, lots > 50) << lots;
        EXPECT_EQ(ui.Dialogs().size(), lots > 50 ? 0u : 1u) << lots;  // a refused question ends before it
    }
}

}  // namespace
