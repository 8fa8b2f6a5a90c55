// The options context: the four lists from the options tree with the
// at-the-money strike, the keys and notices of a chosen option, the rebuild
// of the tree, the checks of its order build, the live price and the
// estimate.
#include "OptTestEnv.h"

#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "order/FutOptSymbol.h"
#include "orderbar/TradeBarOption.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "vxcommon/UiScript.h"
#include "vxutil/VxLogMgr.h"
#include "win/MessageLoop.h"

#include <cstdlib>
#include <cstring>
#include <string>

using namespace opttest;

namespace {

class OptionTest : public OptEnv {
protected:
    void SetUp() override
    {
        OptEnv::SetUp();
        Configure();
        SetUpBar(3);
        ctx = dynamic_cast<CTradeBarOption*>(ShowTrade(522));
        ASSERT_NE(ctx, nullptr);
        s_received.clear();
    }
    virtual void Configure() {}
    CString OptionID() const
    {
        CString id;
        if (ctx->GetOptionKey()) ctx->GetOptionKey()->GetID(id, 0);
        return id;
    }
    int Sel(UINT id) const
    {
        return static_cast<int>(::SendMessageA(::GetDlgItem(ctx->GetSafeHwnd(), static_cast<int>(id)), CB_GETCURSEL, 0, 0));
    }
    void Form(double vol, double price, UINT side)
    {
        ctx->m_ctrlVol.SetValue(vol);
        ctx->m_ctrlPrice.SetValue(price);
        Press(ctx, side);
    }
    CTradeBarOption* ctx = nullptr;
};

TEST_F(OptionTest, FourListsLeadToTheAtTheMoneyOption)
{
    EXPECT_EQ(bar->GetTrade(), 3);
    const auto products = ComboTexts(ctx, 671);
    ASSERT_EQ(products.size(), static_cast<size_t>(CStockMgr2::arrOption.GetSize()));
    EXPECT_EQ(U8(ComboText(ctx, 671)), S(u8"臺指選擇權"));
    const auto months = ComboTexts(ctx, 676);
    ASSERT_EQ(months.size(), 5u);
    EXPECT_EQ(months[0], "2027/01");
    EXPECT_EQ(months[4], "2027/09");
    const auto strikes = ComboTexts(ctx, 674);
    ASSERT_EQ(strikes.size(), 41u);  // 21000 to 25000 by 100
    EXPECT_EQ(strikes[0], "21000");
    // The underlying stands at 23000: the strike nearest to it, CALL first.
    EXPECT_EQ(ComboText(ctx, 674), "23000");
    EXPECT_EQ(ComboTexts(ctx, 675), (std::vector<std::string>{"CALL", "PUT"}));
    EXPECT_EQ(ComboText(ctx, 675), "CALL");
    ASSERT_NE(ctx->GetOptionKey(), nullptr);
    EXPECT_EQ(OptionID(), SymbolOf(ctx->GetSelectedOption()));
    ASSERT_NE(ctx->GetUnderlyingKey(), nullptr);

    // PUT chosen stays chosen when the strike changes (the second position).
    SelectCombo(ctx, 675, 1);
    EXPECT_EQ(ctx->GetSelectedOption()->m_bCall, 0);
    SelectCombo(ctx, 674, 3);
    EXPECT_EQ(ComboText(ctx, 675), "PUT");
    EXPECT_EQ(ctx->GetSelectedOption()->m_strStrike, "21300");
    EXPECT_EQ(OptionID(), SymbolOf(ctx->GetSelectedOption()));
}

TEST_F(OptionTest, ANewOptionIsKeyedOnceAndToldToTheBarAndTheQuoteWindow)
{
    deal->GetTradeSetting()->SetPriceToOrder(1);
    s_received.clear();
    vx::PumpMessages();
    SelectCombo(ctx, 674, 0);
    const CString id = OptionID();
    ASSERT_FALSE(id.IsEmpty());
    ASSERT_EQ(Count(TBC_PRICE_TO_ORDER), 1);
    const HostCmd* sync = nullptr;
    for (const auto& c : s_received)
        if (c.code == TBC_PRICE_TO_ORDER) sync = &c;
    EXPECT_EQ(sync->copy[0].eType, NX_DEAL_OPTION);
    EXPECT_EQ(sync->copy[0].strProdID, id);
    // The same entry again: no new key, nothing sent.
    CStockKey* key = ctx->GetOptionKey();
    SelectCombo(ctx, 675, 0);
    EXPECT_EQ(ctx->GetOptionKey(), key);
    EXPECT_EQ(Count(TBC_PRICE_TO_ORDER), 1);
}

TEST_F(OptionTest, ARebuiltTreeKeepsTheChosenOption)
{
    SelectCombo(ctx, 676, 2);
    SelectCombo(ctx, 674, 5);
    SelectCombo(ctx, 675, 1);
    const CString id = OptionID();
    CStockKey* key = ctx->GetOptionKey();
    CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
    bar->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(TBC_PRODUCTS_REBUILT)), 5);
    EXPECT_EQ(ComboText(ctx, 676), "2027/03");
    EXPECT_EQ(ComboText(ctx, 675), "PUT");
    EXPECT_EQ(OptionID(), id);
    EXPECT_EQ(ctx->GetOptionKey(), key);  // re-keyed only for another symbol
    COrder o;
    ASSERT_EQ(ctx->MakeOrder(&o, 0), 1);
    EXPECT_EQ(o.strProdID, id);

    // A tree without products empties all four lists.
    CStockMgr2::arrOption.Clean();
    bar->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(TBC_PRODUCTS_REBUILT)), 5);
    for (UINT list : {671u, 676u, 674u, 675u}) EXPECT_TRUE(ComboTexts(ctx, list).empty()) << list;
    vx::UiScript ui;
    Form(1, 100, IDC_TB_BUY);
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    EXPECT_EQ(ui.BoxTexts().back(), S(u8"請選擇交易商品"));
}

TEST_F(OptionTest, EveryCheckRefusesInOrder)
{
    vx::UiScript ui;
    COrder o;
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    EXPECT_EQ(ui.BoxTexts().back(), S(u8"請選擇買賣類別"));
    struct Case {
        double vol, price;
        const char8_t* text;
    };
    for (const Case& c : {Case{1.5, 100, u8"數量輸入錯誤"}, Case{0, 100, u8"請輸入商品數量"},
                          Case{201, 100, u8"委託數量超過上限 200 口"}, Case{1, 0, u8"請輸入商品價格"}}) {
        Form(c.vol, c.price, IDC_TB_BUY);
        EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
        EXPECT_EQ(ui.BoxTexts().back(), S(c.text));
    }
    Form(2, 105, IDC_TB_SELL);
    SelectCombo(ctx, 672, 2);  // FOK by hand
    COrder ok;
    ASSERT_EQ(ctx->MakeOrder(&ok, 1), 1);
    EXPECT_EQ(ok.eType, NX_DEAL_OPTION);
    EXPECT_EQ(ok.eTT, NX_TT_OPTION);
    EXPECT_EQ(ok.eBS, NX_BS('S'));
    EXPECT_EQ(ok.strProdID, OptionID());
    EXPECT_TRUE(ok.strProdID2.IsEmpty());
    EXPECT_EQ(ok.eCond, NX_COND_FOK);
    EXPECT_EQ(ok.eOffset, NX_OFFSET_AUTO);
    EXPECT_EQ(ok.ePT, NX_PT_LIMIT);
    EXPECT_DOUBLE_EQ(ok.fPrice, 105);
    EXPECT_EQ(ok.strAccDeal, "A2");

    // Market: no price, IOC for ROD; range market: 24.
    SelectCombo(ctx, 672, 0);
    Press(ctx, 724);
    COrder market;
    ASSERT_EQ(ctx->MakeOrder(&market, 1), 1);
    EXPECT_EQ(market.ePT, NX_PT_MARKET);
    EXPECT_EQ(market.fPrice, 0.0);
    EXPECT_EQ(market.eCond, NX_COND_IOC);
    Press(ctx, 729);
    ASSERT_EQ(ctx->MakeOrder(&market, 1), 1);
    EXPECT_EQ(market.ePT, NX_PT_RANGE_MARKET);
    // ROD by hand under a market kind returns to the limit kind.
    SelectCombo(ctx, 672, 0);
    EXPECT_EQ(ctx->GetPriceKind(), CTradeBarOption::KIND_LIMIT);

    ctx->m_cbAccount.SetCurSel(-1);
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    EXPECT_EQ(ui.BoxTexts().back(), S(u8"交易帳號錯誤"));
    ctx->AccClear();
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    EXPECT_EQ(ui.BoxTexts().back(), S(u8"請至控制台帳號登入"));
}

class OptionMaskTest : public OptionTest {
    void Configure() override
    {
        SetSection("TradeBarSetting", "<TradeBarSetting><Item Deal='2' Offset='3' Cond='7' FOKAct='1' IOCAct='1'/>"
                                      "</TradeBarSetting>");
        TradeBarSetting forget;
        deal->GetTradeBarSetting("", NX_DEAL_OPTION, forget);  // the next read is the service's afresh
    }
};

TEST_F(OptionMaskTest, TheServiceMaskNamesTheOpenCloseEntries)
{
    const auto entries = ComboTexts(ctx, 673);
    EXPECT_EQ(entries, (std::vector<std::string>{S(u8"新倉"), S(u8"平倉")}));
    EXPECT_EQ(U8(ComboText(ctx, 673)), S(u8"新倉"));
}

TEST_F(OptionTest, PicksFillTheFormAndAChangeByTextIsRefused)
{
    const CSymbolInfoFutOpt* rec = CStockMgr2::arrOption.GetFutOptSymbolInfo(SymbolOf(ctx->GetSelectedOption()));
    ASSERT_NE(rec, nullptr);
    // A put of another month, market kind, from an order.
    COptSymbolList* month = nullptr;
    CStrikeMonth* product = CStockMgr2::arrOption[0];
    POSITION pos = product->m_lstMonth.FindIndex(1);
    month = product->m_lstMonth.GetAt(pos);
    const CSymbolInfoFutOpt* put = month->GetOptSymbolInfo("22000", 0);
    ASSERT_NE(put, nullptr);
    COrder pick;
    pick.strProdID = put->szSymbolID;
    pick.eBS = NX_BS('S');
    pick.ePT = NX_PT_MARKET;
    pick.eCond = NX_COND_ROD;
    pick.eOffset = NX_OFFSET_OPEN;
    pick.nVol = 3;
    ASSERT_EQ(ctx->OnQuotePick(&pick, 0, 0), 1);
    EXPECT_EQ(ComboText(ctx, 676), "2027/02");
    EXPECT_EQ(ComboText(ctx, 674), "22000");
    EXPECT_EQ(ComboText(ctx, 675), "PUT");
    EXPECT_EQ(ctx->GetPriceKind(), CTradeBarOption::KIND_MARKET);
    EXPECT_EQ(ComboText(ctx, 672), "IOC");
    EXPECT_EQ(U8(ctx->m_ctrlPrice.GetValueText()), S(u8"市價"));
    EXPECT_EQ(U8(ComboText(ctx, 673)), S(u8"新倉"));
    EXPECT_EQ(ctx->m_ctrlVol.GetValue(), 3);
    EXPECT_EQ(ctx->GetBS(), NX_BS('S'));

    vx::UiScript ui;
    pick.strProdID = "NOPE.TF";
    EXPECT_EQ(ctx->OnQuotePick(&pick, 0, 0), 0);
    COrder empty;  // a saved form without an option loads silently
    EXPECT_EQ(ctx->OnQuotePick(&empty, 1, 0), 0);
    if (LogMgr()) LogMgr()->ClearRecentLines();
    EXPECT_EQ(ctx->SymbolChange("TXO"), 0);  // a log line, no box for the user
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{S(u8"無效的商品")}));
    ASSERT_NE(LogMgr(), nullptr);
    const auto lines = LogMgr()->RecentLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("SymbolChange No Implement"), std::string::npos);
}

TEST_F(OptionTest, LivePriceFollowsTheSettingAndTheEstimateTheSide)
{
    // Without the live price a new strike empties the price and takes the limit kind.
    Press(ctx, 724);
    SelectCombo(ctx, 674, 1);
    EXPECT_EQ(ctx->m_ctrlPrice.GetValueText(), "");
    EXPECT_EQ(ctx->GetPriceKind(), CTradeBarOption::KIND_LIMIT);

    // With it, the field follows the option's quote.
    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_OPTION)->SetShowBarRTPrice(1);
    SelectCombo(ctx, 674, 20);
    ASSERT_EQ(ctx->m_chkFollow.GetCheck(), BST_CHECKED);
    EXPECT_NE(ctx->m_ctrlPrice.GetValue(), 0.0);
    // A notice body carries the symbol id in a 20-character field.
    char other[20] = "TXFA7.TF", id[20] = {};
    const CString optionId = OptionID();
    std::memcpy(id, optionId.GetString(), strnlen(optionId.GetString(), sizeof id - 1));
    ctx->m_ctrlPrice.SetValue(1);
    ctx->SendMessage(WM_USER + 100, 3, reinterpret_cast<LPARAM>(other));
    EXPECT_EQ(ctx->m_ctrlPrice.GetValue(), 1.0);  // another symbol changes nothing
    ctx->SendMessage(WM_USER + 100, 3, reinterpret_cast<LPARAM>(id));
    EXPECT_NE(ctx->m_ctrlPrice.GetValue(), 1.0);

    // The caption and the estimate by side; a close shows no estimate.
    Form(2, 100, IDC_TB_BUY);
    EXPECT_EQ(U8(GetItemText(ctx, 660)), S(u8"預估權利金"));
    EXPECT_EQ(U8(ctx->m_gridEstimate.GetGridString(0, 0)), "10,000");  // 100 points x 50 x 2 lots
    Press(ctx, IDC_TB_SELL);
    EXPECT_EQ(U8(GetItemText(ctx, 660)), S(u8"預估保證金"));
    // A seller posts the premium and the risk part, at least B = 38,000 a lot.
    std::string sold = U8(ctx->m_gridEstimate.GetGridString(0, 0));
    std::erase(sold, ',');
    EXPECT_GE(std::atof(sold.c_str()), 2 * 38000.0);
    SelectCombo(ctx, 673, 2);  // 平倉
    EXPECT_EQ(ctx->m_gridEstimate.GetGridString(0, 0), "");
}

}  // namespace
