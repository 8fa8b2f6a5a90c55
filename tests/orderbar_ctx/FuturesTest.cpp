// The futures context: product and month lists from the futures tree and their
// re-selection after a rebuild, the condition and offset masks, ROD and IOC
// with the price kinds, the margin cell, quote notices and picks, the resets
// by clear bits, and every check of its order build.
#include "CtxTestEnv.h"

#include "frame/TradePriceSetting.h"
#include "order/FutOptSymbol.h"
#include "orderbar/TradeBarFutures.h"
#include "ridavuv/StockKey.h"
#include "support/Keys.h"
#include "support/TypedNumbers.h"
#include "symbols/SymbolDlgSearch.h"
#include "symbols/SymbolDlgStock2.h"
#include "vxcommon/UiScript.h"
#include "vxutil/VxLogMgr.h"
#include "win/MessageLoop.h"

#include <cstring>
#include "vxsproxy/VXSProxy.h"

using namespace ctxtest;

namespace {

class FuturesTest : public CtxEnv {
protected:
    void SetUp() override
    {
        CtxEnv::SetUp();
        Configure();
        SetUpBar(3);
        ctx = dynamic_cast<CTradeBarFutures*>(bar->GetActiveTradeDlg());
        ASSERT_NE(ctx, nullptr);
        s_received.clear();
    }
    virtual void Configure() {}
    // A complete form: the first month of the first product, buy 2 at 23000.
    void Form(double vol = 2, double price = 23000, char side = 'B')
    {
        ctx->m_ctrlVol.SetValue(vol);
        ctx->m_ctrlPrice.SetValue(price);
        Press(ctx, side == 'B' ? IDC_TB_BUY : IDC_TB_SELL);
    }
    CTradeBarFutures* ctx = nullptr;
};

TEST_F(FuturesTest, ProductsAndMonthsComeFromTheFuturesTree)
{
    EXPECT_EQ(bar->GetTrade(), 1);
    const auto products = ComboTexts(ctx, 671);
    ASSERT_EQ(products.size(), static_cast<size_t>(CStockMgr2::arrFutures.GetSize()));
    EXPECT_EQ(products[0], S(u8"臺股期貨"));
    EXPECT_EQ(U8(ComboText(ctx, 671)), S(u8"臺股期貨"));
    const auto months = ComboTexts(ctx, 672);
    ASSERT_FALSE(months.empty());
    EXPECT_EQ(months[0], S(u8"臺股期貨01"));
    EXPECT_EQ(U8(ComboText(ctx, 672)), S(u8"臺股期貨01"));
    ASSERT_NE(ctx->m_pStockKey[0], nullptr);
    EXPECT_TRUE(ctx->m_pStockKey[0]->IsMyID("TXFA7.TF"));

    // Another product lists its own months, the first selected and loaded.
    SelectCombo(ctx, 671, 1);
    EXPECT_EQ(U8(ComboText(ctx, 672)), S(u8"小型臺指01"));
    EXPECT_TRUE(ctx->m_pStockKey[0]->IsMyID("MXFA7.TF"));
    EXPECT_GE(Count(TBC_QUOTE_REFRESH), 0);
}

TEST_F(FuturesTest, ARebuiltTreeKeepsTheShownProductAndMonthUnlessTheClearTypeAsksForTheFirst)
{
    SelectCombo(ctx, 671, 2);
    SelectCombo(ctx, 672, 3);
    const CString product = ComboText(ctx, 671), month = ComboText(ctx, 672);
    CStockMgr2::arrFutures.Refresh(&CStockMgr2::mapInfodata);
    bar->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(TBC_PRODUCTS_REBUILT)), 10);
    EXPECT_EQ(ComboText(ctx, 671), product);
    EXPECT_EQ(ComboText(ctx, 672), month);
    // The month's record is read after the rebuild without touching freed entries.
    COrder o;
    ASSERT_EQ(ctx->MakeOrder(&o, 0), 1);
    EXPECT_EQ(o.strProdID, "TEFF7.TF");

    deal->GetTradeSetting()->SetTFXClearType(0x80);
    CStockMgr2::arrFutures.Refresh(&CStockMgr2::mapInfodata);
    bar->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(TBC_PRODUCTS_REBUILT)), 10);
    EXPECT_EQ(U8(ComboText(ctx, 671)), S(u8"臺股期貨"));
    EXPECT_EQ(U8(ComboText(ctx, 672)), S(u8"臺股期貨01"));
}

TEST_F(FuturesTest, MarketPriceKindsNeverKeepRodAndRodBringsBackTheLimitKind)
{
    EXPECT_EQ(ComboTexts(ctx, 673), (std::vector<std::string>{"ROD", "IOC", "FOK"}));
    EXPECT_EQ(ctx->GetPriceKind(), CTradeBarFutures::KIND_LIMIT);
    EXPECT_EQ(ComboText(ctx, 673), "ROD");
    Press(ctx, 724);
    EXPECT_EQ(ctx->GetPriceKind(), CTradeBarFutures::KIND_MARKET);
    EXPECT_EQ(ComboText(ctx, 673), "IOC");
    EXPECT_EQ(U8(ctx->m_ctrlPrice.GetValueText()), S(u8"市價"));
    SelectCombo(ctx, 673, 2);  // FOK stays with a market price
    EXPECT_EQ(ctx->GetPriceKind(), CTradeBarFutures::KIND_MARKET);
    Press(ctx, 727);
    EXPECT_EQ(ComboText(ctx, 673), "FOK");
    EXPECT_EQ(U8(ctx->m_ctrlPrice.GetValueText()), S(u8"範圍市價"));
    SelectCombo(ctx, 673, 0);  // ROD chosen: back to a limit price
    EXPECT_EQ(ctx->GetPriceKind(), CTradeBarFutures::KIND_LIMIT);
    EXPECT_EQ(ComboText(ctx, 673), "ROD");

    // A price typed in the field switches to the limit kind.
    Press(ctx, 724);
    ctx->SendMessage(WM_VXT_SELECT_NOTIFY, 1, reinterpret_cast<LPARAM>(ctx->m_ctrlPrice.GetSafeHwnd()));
    EXPECT_EQ(ctx->GetPriceKind(), CTradeBarFutures::KIND_LIMIT);
    EXPECT_EQ(ComboText(ctx, 673), "ROD");
}

TEST_F(FuturesTest, OffsetsDefaultToAutomaticAndTheMarginCellFollowsOffsetAndDayTrade)
{
    EXPECT_EQ(ComboTexts(ctx, 676), (std::vector<std::string>{S(u8"自動"), S(u8"新倉"), S(u8"平倉"), S(u8"當沖")}));
    EXPECT_EQ(U8(ComboText(ctx, 676)), S(u8"自動"));
    ctx->m_ctrlVol.SetValue(1);
    ctx->UpdateCalcGrid();
    EXPECT_EQ(ctx->m_gridMargin.GetGridString(0, 0), "322,000");  // TXF's initial margin
    SelectCombo(ctx, 676, 2);  // close: no margin
    EXPECT_EQ(ctx->m_gridMargin.GetGridString(0, 0), "");
    // Day trade: the engine's day-trade figure, unless the trading date's
    // session is 1, which has no day trading.
    COrder probe;
    probe.strProdID = "TXFA7.TF";
    probe.eType = NX_DEAL_FUTURE;
    probe.eTT = NX_TT_FUTURE;
    const bool session1 = deal->GetOrderTDate(&probe) && probe.Session == 1;
    SelectCombo(ctx, 676, 3);
    EXPECT_EQ(ctx->m_gridMargin.GetGridString(0, 0), session1 ? "322,000" : "161,000");
}

TEST_F(FuturesTest, TheMarginCellIsTheWholeOrdersAtHalfAContractForADayTrade)
{
    // TAIEX futures: NT$322,000 a contract, the whole order's margin shown; a
    // day trade posts half, but for an order dated into a session of no day
    // trading (Session 1), which posts the full margin.
    struct Case {
        const char* typed;
        const char* margin;
        const char* dayTradeMargin;
    } cases[] = {{"1", "322,000", "161,000"}, {"2", "644,000", "322,000"}, {"10", "3,220,000", "1,610,000"}};
    bool dayTraded = false;
    for (int hour : {10, 15}) {  // the day session, and the night session's start
        clock->SetLocalTime(2026, 12, 28, hour, 30, 0);
        COrder probe;
        probe.strProdID = "TXFA7.TF";
        probe.eType = NX_DEAL_FUTURE;
        probe.eTT = NX_TT_FUTURE;
        ASSERT_TRUE(deal->GetOrderTDate(&probe));
        const bool dayTrading = probe.Session != 1;
        dayTraded = dayTraded || dayTrading;
        for (const Case& c : cases) {
            for (bool dayTrade : {false, true}) {
                SCOPED_TRACE(std::to_string(hour) + ":30, " + c.typed + (dayTrade ? " day trade" : ""));
                ctx->m_chkDayTrade.SetCheck(dayTrade ? BST_CHECKED : BST_UNCHECKED);
                Press(ctx, CTradeBarFutures::IDC_DAYTRADE);
                ctx->m_ctrlVol.SetValueText("");
                vxtest::TypeInto(ctx->m_ctrlVol.GetEdit()->GetSafeHwnd(), c.typed);
                EXPECT_EQ(U8(ctx->m_ctrlVol.GetValueText()), c.typed);
                EXPECT_EQ(ctx->m_gridMargin.GetGridString(0, 0), dayTrade && dayTrading ? c.dayTradeMargin : c.margin);
            }
        }
    }
    EXPECT_TRUE(dayTraded) << "no session of day trading was tried";
}

// The margin does not depend on the price: it shows as soon as the form
// holds a product, a month and a quantity, before any price is typed, whether
// the bar opened on futures or switched to them. It is the margin of the lots
// the send reads; a text the send refuses has none.
TEST_F(FuturesTest, TheMarginCellShowsWithoutAPriceAndOnlyForASoundQuantity)
{
    EXPECT_EQ(ctx->m_ctrlPrice.GetValueText(), "");
    EXPECT_EQ(ctx->m_ctrlVol.GetValueText(), "1");
    EXPECT_EQ(ctx->m_gridMargin.GetGridString(0, 0), "322,000");
    bar = std::make_unique<CTradeBar>();
    SetUpBar(2);
    auto* switched = dynamic_cast<CTradeBarFutures*>(ShowTrade(521));
    ASSERT_NE(switched, nullptr);
    EXPECT_EQ(switched->m_gridMargin.GetGridString(0, 0), "322,000");

    for (const vxtest::TypedNumber& t : vxtest::kUnsoundTypedNumbers) {
        if (t.price) continue;
        switched->m_ctrlVol.SetValueText("");
        vxtest::TypeInto(switched->m_ctrlVol.GetEdit()->GetSafeHwnd(), t.text);
        EXPECT_EQ(switched->m_gridMargin.GetGridString(0, 0), "") << t.text;
    }
    switched->m_ctrlVol.SetValueText("");
    vxtest::TypeInto(switched->m_ctrlVol.GetEdit()->GetSafeHwnd(), "3");
    EXPECT_EQ(switched->m_gridMargin.GetGridString(0, 0), "966,000");
}

class MaskedFutures : public FuturesTest {
    void Configure() override
    {
        SetSection("TradeBarSetting", "<TradeBarSetting><Item Deal='1' Offset='1' Cond='6'/></TradeBarSetting>");
        TradeBarSetting forget;
        deal->GetTradeBarSetting("", NX_DEAL_FUTURE, forget);  // the next read is the service's afresh
    }
};

TEST_F(MaskedFutures, TheServicesMasksChooseTheConditionsAndOffsets)
{
    EXPECT_EQ(ComboTexts(ctx, 673), (std::vector<std::string>{"IOC", "FOK"}));
    EXPECT_EQ(ComboTexts(ctx, 676), (std::vector<std::string>{S(u8"新倉")}));
    EXPECT_EQ(U8(ComboText(ctx, 676)), S(u8"新倉"));
}

TEST_F(FuturesTest, QuoteNoticesOfTheMonthFollowTheQuoteOnlyWithTheBoxTicked)
{
    // A notice body as the data service sends it: the symbol id in its field first.
    auto body = [](const char* id) {
        static char buf[2][512];
        static int n = 0;
        char* b = buf[n++ % 2];
        std::memset(b, 0, 512);
        std::strncpy(b, id, 511);
        return reinterpret_cast<LPARAM>(b);
    };
    ctx->m_chkFollow.SetCheck(BST_UNCHECKED);
    ctx->SendMessage(WM_USER + 100, 4, body("TXFA7.TF"));
    EXPECT_EQ(ctx->m_ctrlPrice.GetValueText(), "");
    ctx->m_chkFollow.SetCheck(BST_CHECKED);
    ctx->SendMessage(WM_USER + 100, 4, body("MXFA7.TF"));  // another symbol
    ctx->SendMessage(WM_USER + 100, 2, body("TXFA7.TF"));  // another code
    EXPECT_EQ(ctx->m_ctrlPrice.GetValueText(), "");
    ctx->SendMessage(WM_USER + 100, 4, body("TXFA7.TF"));
    EXPECT_GT(ctx->m_ctrlPrice.GetValue(), 0.0);
}

TEST_F(FuturesTest, PicksLoadTheSymbolWithItsPriceKindAndRefuseOneNoProductHolds)
{
    COrder pick;
    pick.strProdID = "mxfb7.tf";  // ids compare without case
    pick.eBS = NX_BS_SELL;
    pick.ePT = NX_PT_MARKET;
    pick.eOffset = NX_OFFSET_CLOSE;
    pick.nVol = 3;
    ASSERT_EQ(U8(ComboText(ctx, 673)), "ROD");
    ASSERT_EQ(ctx->OnQuotePick(&pick, 0, 0), 1);
    EXPECT_EQ(U8(ComboText(ctx, 673)), "IOC");  // a market price never keeps ROD
    EXPECT_EQ(U8(ComboText(ctx, 671)), S(u8"小型臺指"));
    EXPECT_EQ(U8(ComboText(ctx, 672)), S(u8"小型臺指02"));
    EXPECT_EQ(ctx->m_eBS, NX_BS_SELL);
    EXPECT_EQ(ctx->GetPriceKind(), CTradeBarFutures::KIND_MARKET);
    EXPECT_EQ(U8(ctx->m_ctrlPrice.GetValueText()), S(u8"市價"));
    EXPECT_EQ(U8(ComboText(ctx, 676)), S(u8"平倉"));
    EXPECT_EQ(ctx->m_ctrlVol.GetValue(), 3);
    EXPECT_EQ(Count(TBC_PRICE_TO_ORDER), 0);  // a pick never speaks to the quote window

    vx::UiScript ui;
    pick.strProdID = "NOPE.TF";
    ExpectPickRefused(ui, ctx, pick);
}

TEST_F(FuturesTest, AfterAnOrderTheClearBitsSayWhatIsReset)
{
    struct Case {
        int clear;
        bool product, kind, cond, offset, price;
    };
    const Case cases[] = {
        {0x000, false, false, false, false, false},
        {0x080, true, false, false, false, true},  // a new month empties the price
        {0x040, false, true, false, false, false},
        {0x010, false, false, true, false, false},
        {0x020, false, false, false, true, false},
        {0x200, false, true, false, false, true},
        {0x001, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clear);
        deal->GetTradeSetting()->SetTFXClearType(c.clear);
        SelectCombo(ctx, 671, 1);
        ctx->m_ctrlPrice.SetValue(23000);
        Press(ctx, 727);
        SelectCombo(ctx, 673, 1);  // FOK
        SelectCombo(ctx, 676, 2);
        ctx->OnOrderSent(2);
        EXPECT_EQ(U8(ComboText(ctx, 671)) == S(u8"臺股期貨"), c.product);
        EXPECT_EQ(ctx->GetPriceKind() == CTradeBarFutures::KIND_LIMIT, c.kind);
        EXPECT_EQ(ComboText(ctx, 673) == "IOC", !c.cond && !c.kind);
        EXPECT_EQ(U8(ComboText(ctx, 676)) == S(u8"自動"), c.offset);
        EXPECT_EQ(ctx->m_ctrlPrice.GetValueText().IsEmpty(), c.price);
    }
}

TEST_F(FuturesTest, EveryCheckOfTheOrderBuildLogsRefusesAndSaysWhy)
{
    vx::UiScript ui;
    COrder o;
    // No side yet.
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    Form(1.5);
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);  // not a whole number of lots
    Form(0);
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    Form(2);
    ctx->m_ctrlPrice.SetValueText("23000.5x");
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);  // the text is not the field's value
    ctx->m_ctrlPrice.SetValue(0);
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    const std::vector<std::string> said = ui.BoxTexts();
    ASSERT_EQ(said.size(), 5u);
    EXPECT_EQ(said[0], S(u8"請選擇買賣類別"));
    EXPECT_EQ(said[2], S(u8"請輸入商品數量"));
    EXPECT_EQ(said[3], S(u8"委託價格有誤"));
    EXPECT_EQ(said[4], S(u8"請輸入商品價格"));

    // 12.50 typed for the value 12.5 is the same price.
    ctx->m_ctrlPrice.SetValue(23000.5);
    ctx->m_ctrlPrice.SetValueText("23000.50");
    COrder ok;
    ASSERT_EQ(ctx->MakeOrder(&ok, 1), 1);
    EXPECT_EQ(ok.eType, NX_DEAL_FUTURE);
    EXPECT_EQ(ok.eTT, NX_TT_FUTURE);
    EXPECT_EQ(ok.strProdID, "TXFA7.TF");
    EXPECT_EQ(ok.strAccDeal, "A2");
    EXPECT_EQ(ok.strTSID, "T1");
    EXPECT_EQ(ok.nVol, 2);
    EXPECT_DOUBLE_EQ(ok.fPrice, 23000.5);
    EXPECT_EQ(ok.ePT, NX_PT_LIMIT);
    EXPECT_EQ(ok.eCond, NX_COND_ROD);
    EXPECT_EQ(ok.eOffset, NX_OFFSET_AUTO);

    // A market kind needs no price.
    Press(ctx, 724);
    COrder market;
    ASSERT_EQ(ctx->MakeOrder(&market, 1), 1);
    EXPECT_EQ(market.ePT, NX_PT_MARKET);
    EXPECT_EQ(market.fPrice, 0.0);
    EXPECT_EQ(market.eCond, NX_COND_IOC);

    // Accounts: none selected, none at all.
    ctx->m_cbAccount.SetCurSel(-1);
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    ctx->AccClear();
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    COrder unchecked;
    EXPECT_EQ(ctx->MakeOrder(&unchecked, 0), 1);  // without checks the form is taken as it stands
    EXPECT_TRUE(unchecked.strAccDeal.IsEmpty());
    const auto all = ui.BoxTexts();
    EXPECT_EQ(all[all.size() - 2], S(u8"交易帳號錯誤"));
    EXPECT_EQ(all.back(), S(u8"請至控制台帳號登入"));
}

TEST_F(FuturesTest, OffsetRulesAndTheMissingOffsetRefusedEvenUncheckedButSilently)
{
    Form(1);
    ctx->m_chkDayTrade.SetCheck(BST_CHECKED);
    COrder listed;
    ASSERT_EQ(ctx->MakeOrder(&listed, 1), 1);
    EXPECT_EQ(listed.eOffset, NX_OFFSET_DAYTRADE);  // the list's value kept as the trade offset
    EXPECT_EQ(listed.OffsetTrade, NX_OFFSET_AUTO);

    ctx->ApplyDefaultSetting(1);
    COrder a;
    ASSERT_EQ(ctx->MakeOrder(&a, 1), 1);
    EXPECT_EQ(a.eOffset, NX_OFFSET_DAYTRADE);
    EXPECT_EQ(a.OffsetTrade, NX_OFFSET_AUTO);
    ctx->m_chkDayTrade.SetCheck(BST_UNCHECKED);
    COrder b;
    ASSERT_EQ(ctx->MakeOrder(&b, 1), 1);
    EXPECT_EQ(b.eOffset, NX_OFFSET_AUTO);
    EXPECT_EQ(b.OffsetTrade, NX_OFFSET_AUTO);

    ctx->ApplyDefaultSetting(0);
    ctx->m_cbOffset.SetCurSel(-1);
    vx::UiScript ui;
    COrder saved;
    EXPECT_EQ(ctx->MakeOrder(&saved, 0), 0);  // a form saved without checks: no box
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(ctx->MakeOrder(&saved, 1), 0);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{S(u8"請選擇交易類別")}));
}

TEST_F(FuturesTest, LoggedInWithoutFuturesAccountsTheNoticeGoesBackToTheBar)
{
    ctx->AccClear();
    vx::vxs::SetLogin(true);
    ctx->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(TBC_NO_ACCOUNTS)), 0);
    vx::PumpMessages();
    EXPECT_EQ(Count(TBC_NO_ACCOUNTS), 1);
}

TEST_F(FuturesTest, TheProductSearchSelectsThePickedContractWithHoldingsAndWatchLists)
{
    NX_DEAL asked = NX_DEAL_NONE;
    size_t holdings = 0;
    {
        vx::UiScript user;  // the user searches "MXFC7" on the stock page of the futures dialog and picks it
        user.OnDialog([&](HWND h) {
            auto* dlg = dynamic_cast<CSymbolDlgSearch*>(CWnd::FromHandlePermanent(h));
            ASSERT_NE(dlg, nullptr);
            asked = dlg->GetDeal();
            holdings = static_cast<size_t>(dlg->GetHoldingNodes().GetSize());
            ASSERT_EQ(dlg->SetActDeal(NX_DEAL_STOCK), 1);
            auto* page = dynamic_cast<CSymbolDlgStock2*>(dlg->GetSearchBar(NX_DEAL_STOCK));
            ASSERT_NE(page, nullptr);
            page->SetDlgItemText(CSymbolDlgStock2::IDC_CODE, "MXFC7");
            vx::PressButton(page->GetSafeHwnd(), CSymbolDlgStock2::IDC_SEARCH);
            ASSERT_EQ(page->m_grid.GetButtonCount(), 1);
            const CPoint c = page->m_grid.GetItemRectEx(0).CenterPoint();
            page->m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
        });
        Press(ctx, IDC_TB_PICK);
    }
    EXPECT_EQ(asked, NX_DEAL_FUTURE);
    EXPECT_EQ(holdings, 1u);  // one node per futures account
    EXPECT_EQ(U8(ComboText(ctx, 672)), S(u8"小型臺指03"));
    EXPECT_TRUE(ctx->m_pStockKey[0]->IsMyID("MXFC7.TF"));
    EXPECT_EQ(ctx->GetPriceKind(), CTradeBarFutures::KIND_LIMIT);
}

}  // namespace

// The status line names the bar's use: several orders in bar mode 1, quick
// orders otherwise.
TEST_F(FuturesTest, StatusTextFollowsTheBarMode)
{
    CString text;
    ctx->m_lblStatus.GetWindowText(text);
    EXPECT_EQ(U8(text), S(u8"期權快捷下單 - 期貨"));
    bar = std::make_unique<CTradeBar>();
    SetUpBar(3, 1);
    auto* multi = dynamic_cast<CTradeBarFutures*>(bar->GetActiveTradeDlg());
    ASSERT_NE(multi, nullptr);
    multi->m_lblStatus.GetWindowText(text);
    EXPECT_EQ(U8(text), S(u8"期權多筆委託 - 期貨"));
}
