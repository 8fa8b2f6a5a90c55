// The texts of a confirmation row for each market and action.
#include "ConfirmEnv.h"

#include "confirm/ConfirmGrid.h"
#include "frame/TradeColor.h"
#include "order/StockMgr2.h"
#include "orderbar/TradeBar.h"
#include "support/OrderFill.h"

#include <vector>

namespace confirmtest {
namespace {

using RowText = ConfirmEnv;

std::vector<std::string> Texts(const std::vector<CMsgInfo>& lines)
{
    std::vector<std::string> out;
    for (const CMsgInfo& m : lines) out.push_back(U8(m.m_strText));
    return out;
}

TEST_F(RowText, PriceWordsAndTrimmedNumbersWithTheirUnits)
{
    struct Case {
        COrder order;
        double price;
        int pt;
        int action;
        const char8_t* want;
    };
    COrder fixed = Stock();
    fixed.eTT = NX_TT_FIXED;
    COrder sub = Stock();
    sub.dwOFT |= 0x200;
    COrder dp = Stock();
    dp.nDP = 2;
    dp.fPriceRT = 1066.126;
    COrder hkMarket = Overseas();
    hkMarket.eOT = static_cast<NX_OT>(10);
    const Case cases[] = {
        {Stock(), 100.5, 0, 0, u8"100.5元 "},
        {Future(), 100.5, 0, 0, u8"100.5點 "},
        {Stock(), 100.0, 0, 0, u8"100元 "},
        {Stock(), 0, 4, 0, u8"市價 "},
        {Stock(), 0, 24, 0, u8"範圍市價 "},
        {Stock(), 0, 1, 0, u8"漲停 "},
        {fixed, 0, 0, 0, u8"定價 "},
        {sub, 0, 3, 0, u8"現價 "},
        {Stock(), 0, 0, 1, u8"0元 "},        // a zero price of a change is still a number
        {Stock(), 0, 2, 1, u8"跌停 "},
        {dp, 1065.5, 0, 1, u8"1065.5元 "},   // the order's decimals, then trimmed
        {dp, 0, 0, 8, u8"1066.13元 "},       // a modify shows the real-time price
        {hkMarket, 380, 0, 0, u8""},         // no price text at all
    };
    for (const Case& c : cases) {
        COrder o = c.order;
        EXPECT_EQ(U8(CConfirmGrid::GetPriceText(&o, c.price, c.pt, c.action)), reinterpret_cast<const char*>(c.want))
            << c.price << " pt " << c.pt << " action " << c.action;
    }
    EXPECT_EQ(CConfirmGrid::GetPriceText(nullptr, 1, 0, 0), "");
}

TEST_F(RowText, OverseasPriceCarriesItsCurrency)
{
    // In its market's decimals (the symbol's three where the order names no market).
    COrder o = Overseas();
    EXPECT_EQ(U8(CConfirmGrid::GetPriceCellText(&o, 0)), S(u8"380.200 HKD"));
    // Never rounded to them: a price with more decimals shows them all.
    o.fPrice = 380.2005;
    EXPECT_EQ(U8(CConfirmGrid::GetPriceCellText(&o, 0)), S(u8"380.2005 HKD"));
    o.fPrice = 380.2;
    o.ePT = NX_PT_MARKET;
    EXPECT_EQ(U8(CConfirmGrid::GetPriceCellText(&o, 0)), S(u8"市價 HKD"));
    // Without a currency the price is in dollars, as every other price.
    o.ePT = NX_PT_LIMIT;
    o.strCurrencyName.Empty();
    EXPECT_EQ(U8(CConfirmGrid::GetPriceCellText(&o, 0)), S(u8"380.200元 "));
}

TEST_F(RowText, QuantityAccountProductAndTiming)
{
    COrder o = Stock();
    o.nVolMatch = 1000;
    EXPECT_EQ(U8(CConfirmGrid::GetQuantityText(&o, 0)), S(u8"1張"));  // matched units are not to be sent
    o.dwOFT |= 0x02;  // a pre-order has no fills yet to subtract
    EXPECT_EQ(U8(CConfirmGrid::GetQuantityText(&o, 0)), S(u8"2張"));
    EXPECT_EQ(U8(CConfirmGrid::GetTimingText(&o)), S(u8"預約委託"));
    o.dwOFT = 0;
    EXPECT_EQ(U8(CConfirmGrid::GetTimingText(&o)), S(u8"盤中委託"));

    COrder f = Future();
    f.dwOFT |= 0x02;
    EXPECT_EQ(U8(CConfirmGrid::GetAccountText(&f)), S(u8"F029000-7654321(未檢核保證金)"));
    EXPECT_EQ(U8(CConfirmGrid::GetAccountText(&o)), "9A95-1234567");
    EXPECT_NE(U8(CConfirmGrid::GetProductText(&o)).find("2330"), std::string::npos);

    EXPECT_EQ(U8(CConfirmGrid::GetQuantityText(nullptr, 0)), "");
}

TEST_F(RowText, DeleteLineCountsCancelledMatchedAndWanted)
{
    COrder o = Stock();
    o.nVol = 5000;
    o.nVolMatch = 1000;
    o.nVolCancel = 0;
    o.nVolUserCancel = 0;
    std::vector<CMsgInfo> lines;
    EXPECT_EQ(CConfirmGrid::BuildMessageLines(&o, 1, 0, lines), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(U8(lines[0].m_strText), S(u8"已取消 0張 已成交 1張 欲取消 4張"));
    EXPECT_EQ(lines[0].m_clrText, GetColor(24));

    SetBroker(11);  // these brokers add the hint to check the deletion
    CConfirmGrid::BuildMessageLines(&o, 1, 0, lines);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{S(u8"已取消 0張 已成交 1張 欲取消 4張"),
                                                       S(u8"刪單後請至委託查詢確認是否刪單成功!")}));
    SetBroker(8);  // a futures deletion with this broker has no cancelled part
    COrder f = Future();
    f.nVol = 3;
    f.nVolMatch = 1;
    CConfirmGrid::BuildMessageLines(&f, 1, 0, lines);
    EXPECT_EQ(U8(lines[0].m_strText), S(u8"已成交 1口 欲取消 2口"));
}

TEST_F(RowText, PriceChangeAndNotesPerAction)
{
    COrder o = Stock();
    o.nVolUserCancel = 2000;
    o.UserPrice = 50;
    o.eUserPT = NX_PT_LIMIT;
    o.eUserCond = NX_COND_ROD;
    std::vector<CMsgInfo> lines;
    CConfirmGrid::BuildMessageLines(&o, 13, 0, lines);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{S(u8"2張欲改為 ROD 50元 ")}));
    o.eUserPT = NX_PT_MARKET;  // a market price has no quantity and shows its word
    o.UserPrice = 0;
    CConfirmGrid::BuildMessageLines(&o, 13, 0, lines);
    EXPECT_EQ(U8(lines[0].m_strText), S(u8"欲改為 ROD 市價 "));

    COrder n = Stock();
    n.ePT = NX_PT_MARKET;
    n.eOT = NX_OT_SELLFIRST;
    CConfirmGrid::BuildMessageLines(&n, 0, 0, lines);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(U8(lines[0].m_strText).substr(0, 12), S(u8"當日沖銷"));
    EXPECT_EQ(lines[0].m_clrText, 0x0000FFu);
    EXPECT_EQ(U8(lines[1].m_strText), S(u8"先賣後買："));
    EXPECT_EQ(lines[1].m_nFontHeight, -12);
    EXPECT_EQ(U8(lines[4].m_strText).substr(0, 12), S(u8"市價委託"));

    SetBroker(0, 1);  // pre-order notes only where the host asked for them
    COrder pre = Future();
    pre.dwOFT |= 0x02;
    CConfirmGrid::BuildMessageLines(&pre, 0, 0, lines);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"", S(u8"以預約方式委託下單，請於交易日開盤前查詢委託是否成功。")}));
    SetBroker(0, 0);
    CConfirmGrid::BuildMessageLines(&pre, 0, 0, lines);
    EXPECT_EQ(lines.size(), 1u);

    COrder hk = Overseas();
    hk.Kind = NX_KIND_ODD;
    CConfirmGrid::BuildMessageLines(&hk, 0, 0, lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(U8(lines[1].m_strText).substr(0, 12), S(u8"委託送出"));
    EXPECT_NE(U8(lines[1].m_strText).find(S(u8"下午4點")), std::string::npos);
}

TEST_F(RowText, ActionLinesOfTheOtherActions)
{
    struct Case {
        COrder order;
        int action;
        const char8_t* want;
    };
    COrder del = Stock();
    del.nVol = 5000, del.nVolMatch = 2000, del.nVolUserCancel = 1000;
    COrder preDel = del;
    preDel.dwOFT |= 0x02, preDel.nVolQcurrent = 3000;
    COrder modVol = Overseas();
    modVol.eOT = static_cast<NX_OT>(10), modVol.nVolUserCancel = 300;
    COrder modBoth = modVol;
    modBoth.eOT = static_cast<NX_OT>(12), modBoth.nDP = 2, modBoth.fPrice = 381.5;
    COrder hkPending = Overseas();
    hkPending.nVol = 400, hkPending.nVolQcurrent = 400, hkPending.nVolMatch = 100;
    COrder reduce = del;
    const Case cases[] = {
        {del, 7, u8"目前委託 5張 已成交 2張 欲取消 1張"},
        {preDel, 1, u8"目前委託 3張 欲刪除 1張"},
        {modVol, 8, u8"修改後股數300"},
        {modBoth, 8, u8"修改後股數300, 修改後價位381.50"},
        {hkPending, 6, u8"已成交 100股 已預約取消 300股 欲取消此動作"},
        {reduce, 2, u8"已取消 0張 已成交 2張 欲取消 1張"},
        {preDel, 2, u8"目前委託 5張 欲取消 1張"},
    };
    std::vector<CMsgInfo> lines;
    for (const Case& c : cases) {
        COrder o = c.order;
        CConfirmGrid::BuildMessageLines(&o, c.action, 0, lines);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(U8(lines[0].m_strText), S(c.want)) << "action " << c.action;
    }
    COrder emerging = Stock("6741.TE");
    emerging.eType = NX_DEAL_EMERGE;
    emerging.eTT = NX_TT_EMERGE;
    CConfirmGrid::BuildMessageLines(&emerging, 0, 0, lines);  // no unit converter: the line so far, in red
    EXPECT_EQ(lines[0].m_strText, "");
    EXPECT_EQ(lines[0].m_clrText, 0x0000FFu);
}

TEST_F(RowText, DescriptionReplacesTheActionLineAndMayFold)
{
    COrder o = Stock();
    o.strActionDesc = B5(u8"價格超過漲停").c_str();
    std::vector<CMsgInfo> lines;
    EXPECT_EQ(CConfirmGrid::BuildMessageLines(&o, 0, 0, lines), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(U8(lines[0].m_strText), S(u8"價格超過漲停"));
    EXPECT_EQ(lines[0].m_clrText, GetColor(24));
    EXPECT_EQ(lines[0].m_bFold, 1);

    o.dwOFT |= 0x80;  // a failed order's text is highlighted and says so
    EXPECT_EQ(CConfirmGrid::BuildMessageLines(&o, 0, 0, lines), 0);
    EXPECT_EQ(lines[0].m_clrText, GetColor(30));

    COrder r = Stock();
    r.eType = NX_DEAL_FUTURE;
    CConfirmGrid::BuildMessageLines(&r, 0, 1, lines);  // result mode, nothing to say yet
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].m_strText, "");
    EXPECT_EQ(lines[0].m_bFold, 1);
    EXPECT_EQ(CConfirmGrid::BuildMessageLines(nullptr, 0, 0, lines), 1);
    EXPECT_TRUE(lines.empty());
}

TEST_F(RowText, ShownSideFollowsTheSecondLegOfTwoLegOrders)
{
    COrder o = OptionSpread();
    EXPECT_EQ(CConfirmGrid::GetShowSide(&o), 'S');
    EXPECT_EQ(U8(CConfirmGrid::GetSideWord(&o)), S(u8"賣出"));
    COrder s = Stock();
    s.dwOFT |= 0x200;
    EXPECT_EQ(U8(CConfirmGrid::GetSideWord(&s)), S(u8"申購"));
    s = Stock("2330.TW", 'N');
    EXPECT_EQ(CConfirmGrid::GetSideWord(&s), "");
}

// A futures spread and an option combination are named by the combined id
// with the product's name from the symbol service, whether or not an order bar
// has filled the product trees before.
TEST_F(RowText, TwoLegOrdersAreNamedByTheirProductWhateverWasOpenedBefore)
{
    COrder spread = LimitOrder(NX_DEAL_FUTURE_M, NX_TT_FUTURE_M, NX_BS_BUY, "TXFA7.TF", 1, 5);
    spread.strProdID2 = "TXFB7.TF";
    spread.varData.dsOptM.eBS1 = 'S';
    spread.varData.dsOptM.eBS2 = 'B';
    COrder combo = OptionSpread();
    combo.strProdID = "TXO23000A7.TF";  // as the option forms give the legs
    combo.strProdID2 = "TXO23100A7.TF";
    auto forget = [] {
        for (CFutOptSymbolArray* tree : {&CStockMgr2::arrFutures, &CStockMgr2::arrOption}) {
            tree->Clean();
            tree->m_nGroupType = 0;
        }
    };
    for (bool barOpened : {false, true}) {
        SCOPED_TRACE(barOpened ? "after an order bar" : "before any order bar");
        forget();
        if (barOpened) {
            CTradeBar bar;
            bar.SetSupportTrade(0x06);  // futures and options: the bar fills both trees
        }
        EXPECT_EQ(U8(CConfirmGrid::GetProductText(&spread)), S(u8"臺股期貨A7/B7"));
        EXPECT_EQ(U8(CConfirmGrid::GetProductText(&combo)), S(u8"臺指選擇權23000A7:臺指選擇權23100A7"));
    }
    forget();
}

}  // namespace
}  // namespace confirmtest
