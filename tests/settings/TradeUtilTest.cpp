// The unit converter, the XML load helpers and the credit-trading check.
#include "common/CreditInfo.h"
#include "common/TradeUnitConverter.h"
#include "common/XmlLoad.h"
#include "ridavuv/StockKey.h"

#include <gtest/gtest.h>

namespace {

// The result is the value times the source factor divided by the target factor: 3 * 1000 / 1 =
// 3000, and 1500 * 1 / 1000 = 1.5.
TEST(TradeUnitConverter, ConvertsThroughFactors)
{
    CTradeUnitConverter c;
    c.SetUnit("張", 1000);
    c.SetUnit("股", 1);
    // A factor of 0 can be stored, but a conversion from or to that unit is refused, which also
    // avoids a division by zero.
    c.SetUnit("zero", 0);
    CTradeUnitConverter copy(c);
    c.SetUnit("口", 50);
    struct Case { const char* from; const char* to; double value; int ok; double result; };
    const Case cases[] = {
        {"張", "股", 3, 1, 3000}, {"股", "張", 1500, 1, 1.5}, {"股", "股", 7, 1, 7},
        {"zero", "股", 1, 0, -1}, {"股", "zero", 1, 0, -1}, {"張", "none", 1, 0, -1}, {"Zero", "股", 1, 0, -1},
    };
    for (const Case& k : cases) {
        // The -1 shows that a refused conversion leaves the output untouched. Unit names are
        // case-sensitive, so "Zero" is not found.
        double r = -1;
        EXPECT_EQ(c.UnitConvert(k.from, k.to, k.value, r), k.ok) << k.from << k.to;
        EXPECT_DOUBLE_EQ(r, k.result);
    }
    double f = 0;
    EXPECT_EQ(copy.GetUnit("口", f), 0);  // copied before the factor was set
    EXPECT_EQ(copy.GetUnit("張", f), 1);
}

TEST(XmlLoad, StringsAndFiles)
{
    IXMLDOMDocument2Ptr doc;
    EXPECT_EQ(LoadXmlString("<Info><Data/></Info>", doc), 1);
    EXPECT_TRUE(doc->selectSingleNode("/Info/Data"));
    // An unclosed element is not well-formed XML, so the load reports 0, as it does for a file
    // that cannot be found.
    EXPECT_EQ(LoadXmlString("<Info>", doc), 0);
    EXPECT_EQ(LoadXmlFile("/no/such/file.xml", doc), 0);
}

TEST(CreditInfo, NoKeyMeansNoEstimate)
{
    StockEst est;
    // Order type 0 with a key needs no credit row, so here the null key alone is enough to refuse
    // the estimate.
    est.nOT = 0;
    est.strText1 = "x";
    CString t, p;
    EXPECT_EQ(ParseCreditInfoXml(est, &t, &p, nullptr, ""), 0);
    EXPECT_EQ(GetPriceKindText(nullptr, 0, 0, &p), 0);
}

TEST(CreditInfo, CreditRowsAndPriceKinds)
{
    CStockKey key;
    struct Case { const char* what; int ot; const char* xml; const char* price; int result; };
    // Type 0 needs only a price and ignores the missing XML. Type 5 depends on Marge1 and Stop1,
    // type 6 on Marge2 and Stop2, and a lower-case y also counts as stopped.
    const Case cases[] = {
        {"cash order, given price", 0, "", "10", 1},
        {"cash order, no price", 0, "", "", 0},
        {"margin purchase allowed", 5, "<Info><Data><Row Marge1='60' Stop1='N'/></Data></Info>", "10", 1},
        {"margin ratio empty", 5, "<Info><Data><Row Marge1='' Stop1='N'/></Data></Info>", "10", 0},
        {"short sale stopped", 6, "<Info><Data><Row Marge2='90' Stop2='y'/></Data></Info>", "10", 0},
        {"no row", 6, "<Info><Data/></Info>", "10", 0},
        {"not XML", 5, "<Info", "10", 0},
    };
    for (const Case& c : cases) {
        StockEst est;
        est.nOT = c.ot;
        est.pKey = &key;
        est.strText1 = "A";
        est.strPrice = c.price;
        CString t, p;
        EXPECT_EQ(ParseCreditInfoXml(est, &t, &p, nullptr, c.xml), c.result) << c.what;
        // The text is filled in even when the result is 0, so callers must go by the return value
        // and not by whether t is empty.
        EXPECT_EQ(t, CString("A")) << c.what;
    }
    // The key is valid and p is not empty, so the 0 comes from the price kind 9.
    CString p = "1";
    EXPECT_EQ(GetPriceKindText(&key, 0, 9, &p), 0);  // a price kind out of range
}

}  // namespace
