// The futures-spread context: the near and far month lists and their
// alignment, the spread key, the leg sides by the spread's side, the checks of
// its order build in their order, the price kinds with ROD and IOC, the
// margin cell, the picks and the fill from an order.
#include "OptTestEnv.h"

#include "frame/TradePriceSetting.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "orderbar/TradeBarFuturesM.h"
#include "ridavuv/StockKey.h"
#include "symbols/SymbolDlgSearch.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSProxy.h"
#include "win/MessageLoop.h"

#include "support/SpreadOrder.h"

using namespace opttest;

namespace {

class SpreadTest : public OptEnv {
protected:
    void SetUp() override
    {
        OptEnv::SetUp();
        Open();
        s_received.clear();
    }
    // A new bar showing the spread form with the service's accounts.
    void Open()
    {
        bar = std::make_unique<CTradeBar>();
        SetUpBar(3);
        ctx = dynamic_cast<CTradeBarFuturesM*>(ShowTrade(526));
        ASSERT_NE(ctx, nullptr);
    }
    void Form(double vol, double price, UINT side)
    {
        ctx->m_ctrlVol.SetValue(vol);
        ctx->m_ctrlPrice.SetValue(price);
        Press(ctx, side);
    }
    CString KeyID() const
    {
        CString id;
        if (ctx->GetSpreadKey()) ctx->GetSpreadKey()->GetID(id, 0);
        return id;
    }
    CTradeBarFuturesM* ctx = nullptr;
};

TEST_F(SpreadTest, MonthListsOfferTheNearAndFarMonthsAndStayInOrder)
{
    EXPECT_EQ(bar->GetTrade(), 2);
    EXPECT_EQ(U8(ComboText(ctx, 671)), S(u8"臺股期貨"));
    // Five contracts: near months are the first four, far months the last four.
    const auto nearMonths = ComboTexts(ctx, 672), farMonths = ComboTexts(ctx, 674);
    ASSERT_EQ(nearMonths.size(), 4u);
    ASSERT_EQ(farMonths.size(), 4u);
    EXPECT_EQ(nearMonths[0], S(u8"臺股期貨01"));
    EXPECT_EQ(farMonths[0], S(u8"臺股期貨02"));
    EXPECT_EQ(nearMonths[3], farMonths[2]);
    EXPECT_EQ(ctx->GetLegID(0), "TXFA7.TF");
    EXPECT_EQ(ctx->GetLegID(1), "TXFB7.TF");
    EXPECT_EQ(KeyID(), "TXFA7/B7.TF");  // the exchange's code of the spread

    // A near month at the far month moves the far month right after it.
    SelectCombo(ctx, 672, 2);
    EXPECT_EQ(ComboText(ctx, 674), ComboText(ctx, 674));
    EXPECT_EQ(static_cast<int>(::SendMessageA(::GetDlgItem(ctx->GetSafeHwnd(), 674), CB_GETCURSEL, 0, 0)), 2);
    EXPECT_EQ(ctx->GetLegID(0), "TXFC7.TF");
    EXPECT_EQ(ctx->GetLegID(1), "TXFF7.TF");
    EXPECT_EQ(Count(TBC_QUOTE_REFRESH), 0);  // the bar answers -3 itself
    // A far month before the near month moves the near month right before it.
    SelectCombo(ctx, 674, 0);
    EXPECT_EQ(static_cast<int>(::SendMessageA(::GetDlgItem(ctx->GetSafeHwnd(), 672), CB_GETCURSEL, 0, 0)), 0);
    EXPECT_EQ(ctx->GetLegID(0), "TXFA7.TF");
    EXPECT_EQ(ctx->GetLegID(1), "TXFB7.TF");
    EXPECT_EQ(KeyID(), "TXFA7/B7.TF");  // the exchange's code of the spread

    // The same pair again makes no new key.
    CStockKey* before = ctx->GetSpreadKey();
    SelectCombo(ctx, 672, 0);
    EXPECT_EQ(ctx->GetSpreadKey(), before);

    // Another product lists its own months.
    SelectCombo(ctx, 671, 1);
    EXPECT_EQ(U8(ComboText(ctx, 672)), S(u8"小型臺指01"));
    EXPECT_EQ(ctx->GetLegID(0), "MXFA7.TF");
}

TEST_F(SpreadTest, TheSpreadSideDecidesBothLegSides)
{
    struct Case {
        UINT button;
        char bs, leg1, leg2;
    };
    for (const Case& c : {Case{IDC_TB_BUY, 'B', 'S', 'B'}, Case{IDC_TB_SELL, 'S', 'B', 'S'}}) {
        SCOPED_TRACE(c.bs);
        Form(1, 5, c.button);
        COrder o;
        ASSERT_EQ(ctx->MakeOrder(&o, 1), 1);
        vxtest::ExpectTxfJanFebSpread(o, c.bs, c.leg1, c.leg2);
        EXPECT_EQ(ctx->m_cbMonth.GetBuySell(), c.leg1);
        EXPECT_EQ(ctx->m_cbMonth2.GetBuySell(), c.leg2);
    }
    // A clear that releases the side leaves the spread its own.
    ctx->OnOrderSent(3);
    EXPECT_EQ(ctx->GetBS(), NX_BS('N'));
    EXPECT_EQ(ctx->GetSpreadSide(), NX_BS('S'));
    // A default side from the settings gives the legs of pressing buy.
    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_FUTURE_M)->SetDefBuySell('B');
    ctx->ApplyDefaultBS(1, 1);
    EXPECT_EQ(ctx->GetBS(), NX_BS('B'));
    EXPECT_EQ(ctx->m_cbMonth.GetBuySell(), 'S');
    EXPECT_EQ(ctx->m_cbMonth2.GetBuySell(), 'B');
}

TEST_F(SpreadTest, EveryCheckRefusesInOrderAndTheOffsetCheckStandsWithoutTheFlag)
{
    vx::UiScript ui;
    COrder o;
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);  // no side
    struct Case {
        double vol;
        const char8_t* text;
    };
    for (const Case& c : {Case{1.5, u8"數量輸入錯誤"}, Case{0, u8"請輸入商品數量"},
                          Case{101, u8"委託數量超過上限 100 口"}}) {
        Form(c.vol, 5, IDC_TB_BUY);
        EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
        EXPECT_EQ(ui.BoxTexts().back(), S(c.text));
    }
    Form(2, 5, IDC_TB_BUY);
    ctx->m_ctrlPrice.SetValueText("5x");
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    ctx->m_ctrlPrice.SetValueText("");
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    auto said = ui.BoxTexts();
    ASSERT_EQ(said.size(), 6u);
    EXPECT_EQ(said[0], S(u8"請選擇買賣類別"));
    EXPECT_EQ(said[4], S(u8"委託價格有誤"));
    EXPECT_EQ(said[5], S(u8"請輸入商品價格"));

    // Zero, negative and 12.50-for-12.5 spread prices pass.
    for (double price : {0.0, -3.0, 12.5}) {
        ctx->m_ctrlPrice.SetValue(price);
        if (price == 12.5) ctx->m_ctrlPrice.SetValueText("12.50");
        COrder ok;
        ASSERT_EQ(ctx->MakeOrder(&ok, 1), 1) << price;
        EXPECT_DOUBLE_EQ(ok.fPrice, price);
        EXPECT_EQ(ok.ePT, NX_PT_LIMIT);
        EXPECT_EQ(ok.eCond, NX_COND_ROD);
        EXPECT_EQ(ok.eOffset, NX_OFFSET_AUTO);
        EXPECT_EQ(ok.strAccDeal, "A2");
    }

    // No open/close stops even the unchecked fill that the quote strip makes.
    ctx->m_cbOffset.SetCurSel(-1);
    COrder unchecked;
    EXPECT_EQ(ctx->MakeOrder(&unchecked, 0), 0);
    EXPECT_EQ(ui.BoxTexts().back(), S(u8"請選擇交易類別"));

    // Accounts: none selected, none at all.
    ctx->m_cbOffset.SetCurSel(0);
    ctx->m_cbAccount.SetCurSel(-1);
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    EXPECT_EQ(ui.BoxTexts().back(), S(u8"交易帳號錯誤"));
    ctx->AccClear();
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    EXPECT_EQ(ui.BoxTexts().back(), S(u8"請至控制台帳號登入"));
}

TEST_F(SpreadTest, LegsOfNoSpreadStopAtTheProductCheckWithoutAStaleKey)
{
    // Legs that make no spread key: the old key goes with the old legs.
    ASSERT_NE(ctx->GetSpreadKey(), nullptr);
    ctx->SelectComboItem("TXFC7.TF", "TXFI7.TF");
    vx::UiScript ui;
    Form(1, 5, IDC_TB_BUY);
    COrder o;
    // The simulated exchange lists spreads against the first month only.
    ASSERT_EQ(ctx->GetSpreadKey(), nullptr);
    EXPECT_EQ(ctx->GetLegID(0), "TXFC7.TF");
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    EXPECT_EQ(ui.BoxTexts().back(), S(u8"股票代碼錯誤"));
    EXPECT_TRUE(o.strProdID.IsEmpty());
    EXPECT_EQ(ctx->m_gridMargin.GetGridString(0, 0), "");
    // Legs of two products are no spread: nothing changes.
    const CString leg1 = ctx->GetLegID(0);
    EXPECT_EQ(ctx->SelectComboItem("TXFA7.TF", "MXFB7.TF"), 0);
    EXPECT_EQ(ctx->GetLegID(0), leg1);
}

TEST_F(SpreadTest, PriceKindsAndTheConditionGoTogether)
{
    Form(1, 5, IDC_TB_BUY);
    Press(ctx, 724);
    COrder market;
    ASSERT_EQ(ctx->MakeOrder(&market, 1), 1);
    EXPECT_EQ(market.ePT, NX_PT_MARKET);
    EXPECT_EQ(market.fPrice, 0.0);
    EXPECT_EQ(market.eCond, NX_COND_IOC);
    EXPECT_EQ(U8(ctx->m_ctrlPrice.GetValueText()), S(u8"市價"));
    SelectCombo(ctx, 673, 2);  // FOK stays with the range market
    Press(ctx, 728);
    COrder range;
    ASSERT_EQ(ctx->MakeOrder(&range, 1), 1);
    EXPECT_EQ(range.ePT, NX_PT_RANGE_MARKET);
    EXPECT_EQ(range.eCond, NX_COND_FOK);
    // ROD chosen under a market kind returns to the limit kind.
    SelectCombo(ctx, 673, 0);
    EXPECT_EQ(ctx->GetPriceKind(), CTradeBarFuturesM::KIND_LIMIT);
    EXPECT_EQ(ComboText(ctx, 673), "ROD");
    // A typed price is a limit price.
    Press(ctx, 724);
    ctx->SendMessage(WM_VXT_SELECT_NOTIFY, 1, reinterpret_cast<LPARAM>(ctx->m_ctrlPrice.GetSafeHwnd()));
    EXPECT_EQ(ctx->GetPriceKind(), CTradeBarFuturesM::KIND_LIMIT);
}

TEST_F(SpreadTest, MarginCellShowsTheSpreadMarginAndNothingForAClose)
{
    Form(1, 5, IDC_TB_BUY);
    ctx->UpdateCalcGrid();
    EXPECT_EQ(ctx->m_gridMargin.GetGridString(0, 0), "16,100");
    SelectCombo(ctx, 676, 2);  // 平倉
    EXPECT_EQ(ctx->m_gridMargin.GetGridString(0, 0), "");
}

TEST_F(SpreadTest, PicksAndFormFillsSelectTheLegsOfOneProduct)
{
    COrder pick;
    pick.eType = NX_DEAL_FUTURE_M;
    pick.strProdID = "MXFB7.TF";
    pick.strProdID2 = "MXFC7.TF";
    pick.eBS = NX_BS('S');
    pick.eOffset = NX_OFFSET_OPEN;
    pick.nVol = 0;
    pick.fPrice = 7;
    ASSERT_EQ(ctx->OnQuotePick(&pick, 0, 0), 1);
    EXPECT_EQ(ctx->GetLegID(0), "MXFB7.TF");
    EXPECT_EQ(ctx->GetLegID(1), "MXFC7.TF");
    EXPECT_EQ(ctx->GetBS(), NX_BS('S'));
    EXPECT_EQ(ctx->m_cbMonth.GetBuySell(), 'B');
    EXPECT_EQ(U8(ComboText(ctx, 676)), S(u8"新倉"));
    EXPECT_DOUBLE_EQ(ctx->m_ctrlPrice.GetValue(), 7);
    EXPECT_EQ(Count(TBC_PRICE_TO_ORDER), 0);  // a pick never speaks to the quote window

    vx::UiScript ui;
    pick.strProdID2 = "TXFC7.TF";
    ExpectPickRefused(ui, ctx, pick);
    // A saved form without legs loads silently.
    COrder empty;
    EXPECT_EQ(ctx->OnQuotePick(&empty, 1, 0), 0);
    EXPECT_EQ(ui.Boxes().size(), 1u);

    // The picker's spread: the later leg bought (value 1) buys it.
    CSymbolDlgSearch::SetChooser([](CSymbolDlgSearch& dlg) -> INT_PTR {
        dlg.SetResultOption(1, CStockMgr2::arrFutures.GetFutOptSymbolInfo("TXFA7.TF"), 0);
        dlg.SetResultOption(2, CStockMgr2::arrFutures.GetFutOptSymbolInfo("TXFC7.TF"), 1);
        return IDOK;
    });
    Press(ctx, IDC_TB_PICK);
    CSymbolDlgSearch::SetChooser(nullptr);
    EXPECT_EQ(ctx->GetLegID(1), "TXFC7.TF");
    EXPECT_EQ(ctx->GetBS(), NX_BS('B'));
    EXPECT_EQ(ctx->m_cbMonth2.GetBuySell(), 'B');
}

}  // namespace

// After an order is handed on: broker type 11 keeps the whole form; otherwise
// the futures clear bits say what goes back, bit 0x20 the open/close choice.
TEST_F(SpreadTest, AfterAnOrderBrokerTypeElevenKeepsTheFormAndBit20ResetsTheOffset)
{
    struct Case {
        int broker;
        int32_t clear;
        int offsetAfter;  // the open/close entry after the order
        double volAfter;
    };
    CTradePriceSetting* settings = deal->GetTradeSetting();
    ASSERT_NE(settings, nullptr);
    const int32_t keep = settings->GetTFXClearType();
    for (const Case& c : {Case{11, 0x20, 2, 3}, Case{0, 0x20, 0, 3}, Case{0, 0x00, 2, 3}}) {
        SCOPED_TRACE("broker " + std::to_string(c.broker) + " clear " + std::to_string(c.clear));
        DealMgrParam p;
        deal->GetParam(&p);
        p.nBrokerType = c.broker;
        deal->SetParam(&p);
        Open();  // the form learns the broker type when it is made
        settings->SetTFXClearType(c.clear);
        Form(3, 5, IDC_TB_BUY);
        SelectCombo(ctx, 676, 2);
        ctx->OnOrderSent(2);
        EXPECT_EQ(static_cast<int>(::SendMessageA(::GetDlgItem(ctx->GetSafeHwnd(), 676), CB_GETCURSEL, 0, 0)), c.offsetAfter);
        EXPECT_EQ(ctx->m_ctrlVol.GetValue(), c.volAfter);
    }
    settings->SetTFXClearType(keep);
}
