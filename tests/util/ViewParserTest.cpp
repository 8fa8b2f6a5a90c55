// The view parser: columns by kind, detail texts, code tables and dates.
#include "common/TradeViewParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Copies the parsed rows into comparable vectors and frees them. The parser's rows belong to the
// caller, and RemoveAll drops just the pointers, so each array is deleted first. The list is empty
// afterwards and can be used for the next parse.
Rows Take(CPtrArray& rows)
{
    Rows out;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        auto* r = static_cast<CStringArray*>(rows[i]);
        std::vector<std::string> row;
        for (INT_PTR j = 0; j < r->GetSize(); ++j) row.push_back(r->GetAt(j).str());
        out.push_back(row);
        delete r;
    }
    rows.RemoveAll();
    return out;
}

// The last number says whether a column is read at all, and the one before it whether a row must
// have it. ID is required, Qty optional, and Price unused, so it shows "--" even when present. The
// empty name ends the table.
const ViewFieldDef kDefs[] = {{0, "ID", 1, 1}, {1, "Qty", 0, 1}, {2, "Price", 1, 0}, {3, "", 0, 0}};

TEST(ViewParserTest, RequiredOptionalAndUnusedColumns)
{
    const char* xml =
        "<Info><Data>"
        "<Row ID='2330' Qty='5' Price='600'><Detail><D ID='x'/></Detail></Row>"
        "<!-- a comment --> text "
        "<Other ID='2317'/>"
        "<Row Qty='9'/>"
        "</Data></Info>";
    CPtrArray rows;
    CStringArray details;
    ASSERT_EQ(CTradeViewParser::ParseXml(xml, kDefs, &rows, &details), 1);
    // Element names do not matter, so "Other" counts as a row, while comments and loose text are
    // passed over. The row without an ID is dropped whole.
    EXPECT_EQ(Take(rows), (Rows{{"2330", "5", "--"}, {"2317", "--", "--"}}));
    // Details run parallel to the rows: one entry for each row kept, empty when it has no detail,
    // so the same index fits both lists.
    ASSERT_EQ(details.GetSize(), 2);  // the dropped row adds no detail either
    EXPECT_NE(details[0].Find("<Detail>"), -1);
    EXPECT_TRUE(details[1].IsEmpty());

    CPtrArray detailRows;
    // The stored detail is itself XML and is parsed in a second step with the same kind of column
    // table.
    ASSERT_EQ(CTradeViewParser::ParseDetailXml(details[0], kDefs, &detailRows), 1);
    EXPECT_EQ(Take(detailRows), (Rows{{"x", "--", "--"}}));

    // The first "Detail" child counts, wherever it stands among the row's children.
    details.RemoveAll();
    ASSERT_EQ(CTradeViewParser::ParseXml("<Info><Data><Row ID='1'> <X/><!--c--><Detail><D ID='a'/></Detail>"
                                         "<Detail><D ID='b'/></Detail></Row></Data></Info>",
                                         kDefs, &rows, &details),
              1);
    // The result is not needed; the call frees the rows and empties the list.
    Take(rows);
    ASSERT_EQ(details.GetSize(), 1);
    ASSERT_EQ(CTradeViewParser::ParseDetailXml(details[0], kDefs, &detailRows), 1);
    EXPECT_EQ(Take(detailRows), (Rows{{"a", "--", "--"}}));
}

TEST(ViewParserTest, EmptyTablesBadTextsAndOtherDataNodes)
{
    // A table holding just the end mark still gives one row for each element, each without
    // columns.
    const ViewFieldDef none[] = {{0, "", 0, 0}};
    CPtrArray rows;
    ASSERT_EQ(CTradeViewParser::ParseXml("<Info><Data><A/><B/></Data></Info>", none, &rows, nullptr), 1);
    EXPECT_EQ(Take(rows), (Rows{{}, {}}));
    // Broken XML and a missing Data node both return 0, and null is accepted for the details.
    EXPECT_EQ(CTradeViewParser::ParseXml("<Info><Data>", kDefs, &rows, nullptr), 0);
    EXPECT_EQ(CTradeViewParser::ParseXml("<Info/>", kDefs, &rows, nullptr), 0);
    // The form with a path reads its rows from below that node instead of the default one.
    ASSERT_EQ(CTradeViewParser::ParseXml("/R/D", "<R><D><X ID='1'/></D></R>", kDefs, &rows, nullptr), 1);
    EXPECT_EQ(Take(rows), (Rows{{"1", "--", "--"}}));
    EXPECT_EQ(CTradeViewParser::ParseDetailXml("<NotDetail/>", kDefs, &rows), 0);
}

TEST(ViewParserTest, CodeTables)
{
    struct Case {
        // The calls run while the table is being built, so only their results are stored. The
        // entries pair accepted codes with the fallback for others: "17" is no known order type
        // and gives 0, while " 5x" is read as the number 5. Letter codes are matched exactly, in
        // case and length.
        int got, want;
    } cases[] = {
        {CTradeViewParser::ParseBS("B"), 'B'},     {CTradeViewParser::ParseBS("b"), 'N'},
        {CTradeViewParser::ParseBS("BS"), 'N'},    {CTradeViewParser::ParseCOND("ROD"), 'R'},
        {CTradeViewParser::ParseCOND("I"), 'I'},   {CTradeViewParser::ParseCOND(""), ' '},
        {CTradeViewParser::ParseOT("16"), 16},     {CTradeViewParser::ParseOT("17"), 0},
        {CTradeViewParser::ParseOT(" 5x"), 5},     {CTradeViewParser::ParseHKOT("3"), 13},
        {CTradeViewParser::ParseHKOT("9"), 10},    {CTradeViewParser::ParseTT(""), 0},
        {CTradeViewParser::ParseTT("3"), 999},     {CTradeViewParser::ParseTT("6"), 9},
        {CTradeViewParser::ParseTT("7"), 11},      {CTradeViewParser::ParseTFXTT(""), 5},
        {CTradeViewParser::ParseTFXTT("2"), 8},    {CTradeViewParser::ParseTFXTT("-1"), 999},
        {CTradeViewParser::ParseOFFSET("4"), 3},   {CTradeViewParser::ParseOFFSET("3"), 4},
        {CTradeViewParser::ParsePT("24"), 24},     {CTradeViewParser::ParsePT("6"), 0},
        {CTradeViewParser::ParsePayType("1"), 1},  {CTradeViewParser::ParsePayType("2"), 0},
        {CTradeViewParser::ParseHKTT("1"), 100},   // no deal manager: no market list
        {CTradeViewParser::GetState("A1"), 1},     {CTradeViewParser::GetState("97"), 1},
        {CTradeViewParser::GetState("-5"), 1},     {CTradeViewParser::GetState("95"), -7},
        {CTradeViewParser::GetState("150"), -7},   {CTradeViewParser::GetState("90"), 1},
    };
    // The index is printed because the call behind a failing value can no longer be seen.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(ViewParserTest, DatesNeverThrow)
{
    EXPECT_EQ(CTradeViewParser::IsValidDate(20240131), 1);
    EXPECT_EQ(CTradeViewParser::IsValidDate(20240231), 1);  // runs on into March, as the calendar does
    // Covers zero and negative numbers, month 13, days 0 and 32, and years on both sides of the
    // accepted range.
    for (int bad : {0, -1, 20241301, 20240100, 20240132, 18991231, 19691231, 30010101})
        EXPECT_EQ(CTradeViewParser::IsValidDate(bad), 0) << bad;

    CString date = "x", time = "y";
    EXPECT_EQ(CTradeViewParser::ParseCreateDT("20240131 093015", date, time), 1);
    EXPECT_STREQ(date, "20240131");
    EXPECT_STREQ(time, "093015");
    // The text must be exactly a date, a blank and a time. Anything longer fails, and both outputs
    // are cleared, so values from an earlier call cannot be mistaken for new ones.
    EXPECT_EQ(CTradeViewParser::ParseCreateDT("20240131 093015.1", date, time), 0);
    EXPECT_TRUE(date.IsEmpty() && time.IsEmpty());
}

TEST(ViewParserTest, HoldingView)
{
    CStringArray out;
    // The rows of one stock are folded into five texts: the trimmed id, then quantity and mark for
    // type 3, then the same for type 4. The row with an empty stock is ignored, so its "z" does
    // not appear.
    const char* one = "<Info><Data><R Stock=' 2330 ' OType='3' Qty='5' Mark='a'/>"
                      "<R Stock='2330' OType='4' Qty='6' Mark='b'/><R Stock='' OType='3' Qty='1' Mark='z'/>"
                      "</Data></Info>";
    ASSERT_EQ(ParseHoldingViewXml(one, &out), 1);
    ASSERT_EQ(out.GetSize(), 5);
    EXPECT_STREQ(out[0], "2330");
    EXPECT_STREQ(out[1], "5");
    EXPECT_STREQ(out[2], "a");
    EXPECT_STREQ(out[3], "6");
    EXPECT_STREQ(out[4], "b");
    const char* two = "<Info><Data><R Stock='2330' OType='3' Qty='5' Mark='a'/>"
                      "<R Stock='2317' OType='3' Qty='1' Mark='b'/></Data></Info>";
    // A second stock cannot fit into that single result, so the whole view is refused.
    EXPECT_EQ(ParseHoldingViewXml(two, &out), 0);
    EXPECT_EQ(ParseHoldingViewXml(one, nullptr), 0);
}

}  // namespace
