// Query answers: the "/Result" form and the cost estimates.
#include "common/QueryResultParser.h"
#include "order/FakeMarket.h"
#include "ridavuv/StockKey.h"

#include <gtest/gtest.h>

namespace {

const char* const kFields[] = {"ID", "Qty1", "WarnMsg"};

TEST(QueryParserTest, ResultFormCodesAndRows)
{
    CStringArray out;
    struct Case {
        const char* xml;
        int want;
    } cases[] = {
        {"<Result Code='0'><Data><Row ID='2330' Qty1='5'/><Row ID='x'/></Data></Result>", 1},
        {"<Result Code='1'><Data><Row ID='2330'/></Data></Result>", 1},
        {"<Result Code='-2'><Data><Row ID='2330'/></Data></Result>", 1},
        {"<Result Code='-1'><Data><Row ID='2330'/></Data></Result>", 0},
        {"<Result><Data><Row ID='2330'/></Data></Result>", 0},
        {"<Result Code='abc'><Data><Row ID='2330'/></Data></Result>", 0},
        {"<Result Code='70000'><Data><Row ID='2330'/></Data></Result>", 0},
        {"<Result Code='0'/>", 0},
        {"not xml", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseResultRowXml(c.xml, kFields, 3, out), c.want) << c.xml;
        EXPECT_EQ(out.GetSize(), c.want ? 3 : 0) << c.xml;
    }
    ASSERT_EQ(ParseResultRowXml(cases[0].xml, kFields, 3, out), 1);
    EXPECT_STREQ(out[0], "2330");  // the first row only
    EXPECT_STREQ(out[1], "5");
    EXPECT_TRUE(out[2].IsEmpty());  // an absent field is an empty text
}

TEST(QueryParserTest, CostEstimates)
{
    FakeMarket market;  // a board lot of 1000 shares for the key's symbol
    market.tradeLot[""] = 1000;
    CStockKey key;
    StockEst est;
    est.pKey = &key;
    est.nTT = NX_TT_STOCK;
    est.nPriceKind = 0;
    est.strText1 = "2";
    est.strPrice = "50.5";
    const char* credit = "<Info><Data><Row Marge1='60' Marge2='90'/></Data></Info>";
    struct Case {
        int ot;
        const char* xml;
        int want;
        const char* amount;
    } cases[] = {
        {NX_OT_CASH, credit, 1, "101000"},
        {NX_OT_CASH, "", 1, "101000"},
        {NX_OT_MARGIN, credit, 1, "40400"},
        {NX_OT_SHORT, credit, 1, "90900"},
        {NX_OT_MARGIN, "", 0, ""},
        {NX_OT_CASH, "<Info><Data><Row StockID='2317'/></Data></Info>", 0, ""},
        {NX_OT_SHORT, "<Info><Data><Row Marge2='90' Stop2='y'/></Data></Info>", 0, ""},
        {3, credit, 0, ""},
    };
    for (const auto& c : cases) {
        est.nOT = c.ot;
        CString amount = "old";
        EXPECT_EQ(GetStockEstCost(est, amount, "", "", c.xml), c.want) << c.ot << " " << c.xml;
        EXPECT_STREQ(amount, c.amount) << c.ot << " " << c.xml;
    }
    est.nOT = NX_OT_CASH;
    est.strPrice = "100.0000004";
    est.strText1 = "1";
    CString amount;
    ASSERT_EQ(GetStockEstCost(est, amount, "", "", ""), 1);
    EXPECT_STREQ(amount, "100000");  // within 0.001 of a whole number: not rounded up
    est.pKey = nullptr;
    EXPECT_EQ(GetStockEstCost(est, amount, "", "", ""), 0);
}

}  // namespace
