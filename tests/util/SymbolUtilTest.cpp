// Symbol ids, price texts, tokens, XML entities, numbers and account ids.
#include "common/TradeSymbolUtil.h"
#include "nxproxy/NXPRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Short ids are padded with zeros to four characters ahead of any suffix, so "50.TW" gives
// "0050.TW", while a five-digit id passes unchanged.
TEST(SymbolUtilTest, StockIdsAndPriceTexts)
{
    EXPECT_STREQ(TransStockID("1"), "0001");
    EXPECT_STREQ(TransStockID("2330"), "2330");
    EXPECT_STREQ(TransStockID("50.TW"), "0050.TW");
    EXPECT_STREQ(TransStockID("12345"), "12345");
    struct Case {
        const char *a, *b;
        // 1 means the texts name the same price. Zeros after the point, and a bare point, do not
        // count, but those of a whole number do: "100" differs from "10". Two empty texts give 0,
        // not a match.
        int want;
    } cases[] = {{"10.50", "10.5", 1}, {"100", "10", 0}, {"", "", 0}, {"10.", "10", 1},
                 {"10.00", "10", 1},   {"100", "1", 0},  {"1.5", "", 0}};
    for (const auto& c : cases) EXPECT_EQ(ComparePriceString(c.a, c.b), c.want) << c.a << " " << c.b;
    EXPECT_TRUE(GetSymbolFullID(nullptr, "2330", "TW", 0).IsEmpty());
    EXPECT_TRUE(GetTradeSymbolName(nullptr, "2330.TW", 0).IsEmpty());
}

TEST(SymbolUtilTest, CutToken)
{
    // Each call moves the text up to the separator into the token and leaves the rest behind it.
    // The last piece needs no separator; an empty text gives 0 and keeps the old token.
    CString text = "a,b,c", token;
    EXPECT_EQ(CutToken(',', text, token), 1);
    EXPECT_STREQ(token, "a");
    EXPECT_STREQ(text, "b,c");
    text = "c";
    EXPECT_EQ(CutToken(',', text, token), 1);
    EXPECT_STREQ(token, "c");
    EXPECT_TRUE(text.IsEmpty());
    token = "kept";
    EXPECT_EQ(CutToken(',', text, token), 0);
    EXPECT_STREQ(token, "kept");
}

TEST(SymbolUtilTest, EscapeAndUnescapeRoundTrip)
{
    EXPECT_STREQ(EscapeXmlText("a&b<c>\"'"), "a&amp;b&lt;c&gt;&quot;&apos;");
    // Inputs that already look like entities must come back literally, as must control characters
    // and bytes above 0x7F.
    for (const char* s : {"plain", "&lt;", "a & b", "&amp;lt;", "<tag attr=\"v\">'x'</tag>", "&&;;", "", "\x01\x1F",
                          "\xFF\x80", "a\xA4", "\xC8\x40\xA4", "&#x10FE41;"})
        EXPECT_STREQ(UnescapeXmlText(EscapeXmlText(s)), s) << s;
}

TEST(SymbolUtilTest, NumbersAndAccounts)
{
    EXPECT_STREQ(FormatValue(1.50, 2, 1), "1.5");
    EXPECT_STREQ(FormatValue(2.0, 2, 1), "2");
    EXPECT_STREQ(FormatValue(2.0, 2, 0), "2.00");
    EXPECT_STREQ(FormatValue(0.25, -1, 0), "0.25");
    EXPECT_TRUE(IsNumberString("12.5"));
    EXPECT_FALSE(IsNumberString("12a"));
    EXPECT_TRUE(IsNumberString(""));

    AccInfo acc{};
    // The 98 must open the part after the dash, or the whole id when there is no dash; a 98 at the
    // end does not count.
    std::strcpy(acc.szAccID, "9A00-9812345");
    EXPECT_EQ(IsAccount98(&acc), 1);
    std::strcpy(acc.szAccID, "9812345");
    EXPECT_EQ(IsAccount98(&acc), 1);
    std::strcpy(acc.szAccID, "9A00-1234598");
    EXPECT_EQ(IsAccount98(&acc), 0);
    EXPECT_EQ(IsAccount98(nullptr), 0);
    EXPECT_TRUE(GetAccDisplayName("H").IsEmpty());  // no deal manager, no host account manager
}

}  // namespace
