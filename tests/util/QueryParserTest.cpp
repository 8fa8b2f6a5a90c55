// Query answers: the "/Result" form and the cost estimates.
#include "LiveUtilEnv.h"

#include "common/QueryResultParser.h"
#include "ridavuv/StockKey.h"

#include <gtest/gtest.h>

namespace {

// The order here is the order of the output texts: out[0] is ID, out[1] Qty1 and out[2] WarnMsg.
// The parser gets the count as a separate 3, so change both together.
const char* const kFields[] = {"ID", "Qty1", "WarnMsg"};

TEST(QueryParserTest, ResultFormCodesAndRows)
{
    // Shared by all rows on purpose: a refused reply must also clear the three texts that an
    // accepted one left behind.
    CStringArray out;
    struct Case {
        const char* xml;
        // The sign of the code does not decide: -2 is accepted and 70000 is refused. A missing
        // code and one that is not a number are refused too.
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
    // Parsed again because the last row of the loop left out empty; fatal, because the lines below
    // index into it.
    ASSERT_EQ(ParseResultRowXml(cases[0].xml, kFields, 3, out), 1);
    EXPECT_STREQ(out[0], "2330");  // the first row only
    EXPECT_STREQ(out[1], "5");
    EXPECT_TRUE(out[2].IsEmpty());  // an absent field is an empty text
}

// On the stock's own lot (1,000 shares) from the simulated data service.
class CostEstimateTest : public utiltest::LiveUtil
{
};

// Two lots at 50.5 cost 2 x 1000 x 50.5 = 101000. Margin at Marge1 60 leaves the buyer 40 percent,
// 40400; a short sale at Marge2 90 needs 90 percent, 90900. As an odd lot the same "2" means two
// shares, 101.
TEST_F(CostEstimateTest, CashMarginAndShortSale)
{
    StockEst est;
    est.pKey = Key("2330.TW");
    ASSERT_NE(est.pKey, nullptr);
    est.nTT = NX_TT_STOCK;
    est.nPriceKind = 0;
    est.strText1 = "2";
    est.strPrice = "50.5";
    // The id is in lower case here and still has to match the key's 2330.TW.
    const char* credit = "<Info><Data><Row StockID='2330.tw' Marge1='60' Marge2='90'/></Data></Info>";
    struct Case {
        int ot, tt;
        const char* xml;
        // A cash order passes with an empty reply but fails when the reply has rows only for
        // another stock. The short sale with Stop2 'y' is refused although its rate is present.
        int want;
        const char* amount;
    } cases[] = {
        {NX_OT_CASH, NX_TT_STOCK, credit, 1, "101000"},
        {NX_OT_CASH, NX_TT_STOCK, "", 1, "101000"},  // a cash estimate needs no credit data
        {NX_OT_CASH, NX_TT_ODD, "", 1, "101"},       // odd lots count shares
        {NX_OT_CASH, NX_TT_EMERGE, "", 0, ""},
        {NX_OT_MARGIN, NX_TT_STOCK, credit, 1, "40400"},
        {NX_OT_SHORT, NX_TT_STOCK, credit, 1, "90900"},
        {NX_OT_MARGIN, NX_TT_STOCK, "", 0, ""},
        {NX_OT_CASH, NX_TT_STOCK, "<Info><Data><Row StockID='2317.TW'/></Data></Info>", 0, ""},
        {NX_OT_SHORT, NX_TT_STOCK, "<Info><Data><Row StockID='2330.TW' Marge2='90' Stop2='y'/></Data></Info>", 0, ""},
        {3, NX_TT_STOCK, credit, 0, ""},
    };
    for (const auto& c : cases) {
        est.nOT = c.ot;
        est.nTT = c.tt;
        // The old text shows that a refused estimate empties the amount instead of leaving it.
        CString amount = "old";
        EXPECT_EQ(GetStockEstCost(est, amount, "", "", c.xml), c.want) << c.ot << " " << c.tt << " " << c.xml;
        EXPECT_STREQ(amount, c.amount) << c.ot << " " << c.tt << " " << c.xml;
    }
    est.nOT = NX_OT_CASH;
    est.nTT = NX_TT_STOCK;
    // One lot comes to 100000.0004; the excess of 0.0004 is under the 0.001 tolerance, so the
    // result stays 100000 and does not become 100001.
    est.strPrice = "100.0000004";
    est.strText1 = "1";
    CString amount;
    ASSERT_EQ(GetStockEstCost(est, amount, "", "", ""), 1);
    EXPECT_STREQ(amount, "100000");  // within 0.001 of a whole number: not rounded up
    est.pKey = nullptr;
    EXPECT_EQ(GetStockEstCost(est, amount, "", "", ""), 0);
}

}  // namespace
