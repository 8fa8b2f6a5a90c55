// COrderUtil conversions: NX <-> NXP tables, times, numbers, symbols, texts.
#include "FakeMarket.h"
#include "order/OrderUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using U = COrderUtil;

namespace {

// Each row turns one conversion into a plain int-to-int function, so that overloads working on
// many different enum types fit in one vector and run through one loop.
struct MapCase {
    const char* name;
    std::function<int(int)> fn;
    std::vector<std::pair<int, int>> cases;  // input, expected; the last ones probe "other"
};

}  // namespace

// Feeds raw integers, so codes outside a table's own entries are tried as well as the listed ones.
// The two directions of a pair are not always inverses: side 'N' goes out as 1 and 1 comes back as
// 'B', and trade type 100 goes out as 199, which comes back as 199. When a code is added, both
// directions need their own entry here.
TEST(OrderUtilEnums, EveryTableBothDirections)
{
    // The cast inside each lambda picks the overload, since most rows call the same name,
    // Transform. Some codes cross over on the way: offset 3 goes to 4 while 4 comes back as 3, and
    // trade types 7 and 8 change places in both directions. Copying the number through would be
    // wrong for these.
    const std::vector<MapCase> tables = {
        {"BS->NXP", [](int v) { return int(U::Transform(NX_BS(v))); }, {{'B', 1}, {'S', 2}, {'N', 1}, {'C', 1}}},
        {"NXP->BS", [](int v) { return int(U::Transform(NXP_BSType(v))); },
         {{1, 'B'}, {3, 'B'}, {5, 'B'}, {2, 'S'}, {4, 'S'}, {6, 'S'}, {0, 'N'}, {7, 'N'}}},
        {"COND->NXP", [](int v) { return int(U::Transform(NX_COND(v))); }, {{'R', 0}, {'F', 1}, {'I', 2}, {' ', 99}}},
        {"NXP->COND", [](int v) { return int(U::Transform(NXP_FCondType(v))); }, {{0, 'R'}, {1, 'F'}, {2, 'I'}, {99, ' '}, {3, ' '}}},
        {"ETT->NXP", [](int v) { return int(U::Transform(NX_ETT(v))); }, {{0, 1}, {1, 2}, {-1, 3}, {5, 3}}},
        {"NXP->ETT", [](int v) { return int(U::Transform(NXP_EMGType(v))); }, {{1, 0}, {2, 1}, {3, -1}, {0, -1}}},
        {"OFFSET->NXP", [](int v) { return int(U::Transform(NX_OFFSET(v))); }, {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 99}}},
        {"NXP->OFFSET", [](int v) { return int(U::Transform(NXP_FOffsetType(v))); }, {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {3, 4}, {99, 4}}},
        {"KIND->NXP", [](int v) { return int(U::Transform(NX_KIND(v))); }, {{0, 0}, {1, 1}, {-1, -1}, {2, -1}}},
        {"NXP->KIND", [](int v) { return int(U::ConvertNXP_KIND(NXP_KIND(v))); }, {{0, 0}, {1, 1}, {2, -1}}},
        {"OT->NXP", [](int v) { return int(U::Transform(NX_OT(v))); }, {{0, 0}, {3, 3}, {6, 6}, {7, 17}, {-1, 17}}},
        {"NXP->OT", [](int v) { return int(U::Transform(NXP_OTType(v))); }, {{1, 1}, {6, 6}, {0, 0}, {7, 0}, {17, 0}}},
        {"ConvertOT", [](int v) { return int(U::ConvertOT(NX_OT(v))); },
         {{0, 0}, {1, 1}, {5, 1}, {2, 2}, {6, 2}, {3, 3}, {4, 4}, {7, 7}, {13, 13}, {15, 15}, {16, 16}, {14, 17}, {17, 17}}},
        {"ConvertNXP_OT", [](int v) { return int(U::ConvertNXP_OT(NXP_OTType(v))); },
         {{0, 0}, {1, 5}, {2, 6}, {3, 3}, {4, 4}, {7, 7}, {13, 13}, {15, 15}, {16, 16}, {5, -1}, {14, -1}}},
        {"ConvertNXP_OT_ForActRep", [](int v) { return int(U::ConvertNXP_OT_ForActRep(NXP_OTType(v))); },
         {{0, 0}, {3, 5}, {4, 6}, {7, 7}, {8, 8}, {9, 9}, {16, 16}, {1, -1}, {10, -1}}},
        {"Transform2", [](int v) { return int(U::Transform2(NX_OT(v))); }, {{0, 0}, {5, 1}, {6, 2}, {1, 3}}},
        {"ConverNXP_IO_WIS", [](int v) { return int(U::ConverNXP_IO_WIS(NXP_IOTType(v))); }, {{0, 0}, {1, 5}, {2, 6}, {3, -1}}},
        {"PT->NXP", [](int v) { return int(U::Transform(NX_PT(v))); }, {{1, 1}, {5, 5}, {24, 24}, {0, 0}, {6, 0}}},
        {"NXP->PT", [](int v) { return int(U::Transform(NXP_PTType(v))); }, {{1, 1}, {4, 4}, {24, 24}, {23, 0}}},
        {"PAY->NXP", [](int v) { return int(U::Transform(NX_PAYTYPE(v))); }, {{0, 0}, {1, 1}, {2, 0}}},
        {"NXP->PAY", [](int v) { return int(U::Transform(NXP_PAYType(v))); }, {{0, 0}, {1, 1}, {-1, 0}}},
        {"TT->NXP", [](int v) { return int(U::Transform(NX_TT(v))); },
         {{0, 0}, {6, 6}, {9, 9}, {11, 11}, {7, 8}, {8, 7}, {100, 199}, {199, 199}, {12, 99}, {999, 99}}},
        {"NXP->TT", [](int v) { return int(U::Transform(NXP_TTType(v))); },
         {{0, 0}, {6, 6}, {9, 9}, {11, 11}, {7, 8}, {8, 7}, {199, 199}, {100, 999}, {99, 999}}},
        {"CHECK->NXP", [](int v) { return int(U::Transform(ORDER_CHECK_ERROR(v))); }, {{-14, 2}, {1, 1}, {-7, 0}, {-3, 0}}},
        {"NXP->CHECK", [](int v) { return int(U::Transform(NXP_OrderStatus(v))); }, {{0, -7}, {2, -14}, {1, 1}, {5, 1}}},
        {"Convert(NX_TT)", [](int v) { return int(U::Convert(NX_TT(v))); },
         {{0, 0}, {4, 0}, {11, 0}, {5, 1}, {7, 1}, {6, 2}, {8, 3}, {9, 5}, {10, 6}, {199, 4}, {100, 99}}},
        {"Convert(NXP_TTType)", [](int v) { return int(U::Convert(NXP_TTType(v))); },
         {{0, 0}, {4, 0}, {11, 0}, {5, 1}, {8, 1}, {6, 2}, {7, 3}, {9, 5}, {10, 6}, {199, 4}, {12, 99}}},
    };
    // The message carries the table's name and the input, because the line number of a failure is
    // the same for all rows.
    for (const auto& t : tables)
        for (const auto& [in, out] : t.cases) EXPECT_EQ(t.fn(in), out) << t.name << " of " << in;
}

// The plain Transform table answers 1 for 'N' and 'C', the same as for 'B'. TransformBS instead
// reports failure for the sides tried in the loop below, so a caller has to look at the return
// value before using the side.
TEST(OrderUtilEnums, ARequestSideIsBuyOrSellOnly)
{
    // Starts at 0, a value that is neither of the two expected answers, so the first comparison
    // cannot pass on what was there before.
    NXP_BSType out = NXP_BSType(0);
    EXPECT_TRUE(U::TransformBS(NX_BS_BUY, out));
    EXPECT_EQ(out, NXP_BS_BUY);
    EXPECT_TRUE(U::TransformBS(NX_BS_SELL, out));
    EXPECT_EQ(out, NXP_BS_SELL);
    // Just the return value is checked here. The out argument still holds the sell from above, and
    // nothing is promised about it after a refusal.
    for (NX_BS side : {NX_BS_NONE, NX_BS_OVERBUY, NX_BS(0)}) EXPECT_FALSE(U::TransformBS(side, out)) << side;
}

TEST(OrderUtilTime, TimeOfDayFromATimeValue)
{
    // The time is a number in HHMMSS form without its leading zero: 93005 is 09:30:05. Going out
    // and back through the same local zone keeps this check independent of which zone that is.
    int64_t t = U::ConvertTime(20240102, 93005);
    EXPECT_EQ(U::ConvertTime(t), 93005);
    // The date-and-time form gives -1 for parts out of range, so a failed conversion passed on to
    // this overload reads as 0, the same number as midnight.
    EXPECT_EQ(U::ConvertTime(int64_t(-1)), 0);  // no time
}

TEST(OrderUtilTime, DateAndTimeIntegers)
{
    // The moments are fixed numbers, so the test relies on the process running in a UTC+8 zone:
    // 09:30 there is 01:30 UTC, which is 1704153600 + 5400 = 1704159000. The refused rows have
    // month 13, day 0, 30 February, hour 24, then 6000 as minute 60 and 60 as second 60. They give
    // -1 and are not carried over into the next month, day or hour, as mktime would do.
    struct Case { int date, time; int64_t expected; } cases[] = {
        {20240102, 93000, 1704159000},   // Taipei is UTC+8
        {0, 0, 0},
        {0, 93000, 946690200},           // a time alone lands on 2000-01-01
        {20241301, 0, -1}, {20240100, 0, -1}, {20240230, 0, -1},  // out of range: no time
        {20240102, 240000, -1}, {20240102, 6000, -1}, {20240102, 60, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(U::ConvertTime(c.date, c.time), c.expected) << c.date << " " << c.time;

    // An answer's scope keeps the last conversion: each case, asked twice in
    // a row and again after the others, still gets its own moment and offset.
    U::CSymbolConversionScope scope;
    // The first pass fills the scope. In the second, each case follows a different one, so an
    // answer kept for the wrong date or time would show.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            // The two start with different values, so the comparison below fails if either call
            // returns without writing the offset. That covers the refused dates too, where the
            // offset's value is not checked otherwise.
            long first = 1, again = 2;
            EXPECT_EQ(U::ConvertTime(c.date, c.time, first), c.expected) << c.date << " " << c.time;
            EXPECT_EQ(U::ConvertTime(c.date, c.time, again), c.expected) << c.date << " " << c.time;
            EXPECT_EQ(again, first) << c.date << " " << c.time;
            // The offset is in seconds east of UTC, 28800 for Taipei. For the results 0 and -1
            // there is no real moment to check it against, so there it just has to be the same
            // twice.
            if (c.expected > 0) {
                EXPECT_EQ(first, 8 * 3600) << c.date << " " << c.time;
            }
        }
    }
}

// A scope keeps the days it converted times on: times across days, two
// dates taking turns, and the days New York's clocks change on (an hour
// skipped or given twice) give what they give without a scope.
TEST(OrderUtilTime, KeptDaysGiveTheMomentsWithoutAScope)
{
    // The value is copied into a string at once, because the pointer from getenv may no longer be
    // good after the setenv calls below.
    const std::string before = std::getenv("TZ") ? std::getenv("TZ") : "";
    // New York has the clock changes. Taipei has none on these dates and shows that ordinary days
    // come out the same through the scope.
    for (const char* zone : {"America/New_York", "Asia/Taipei"}) {
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ now. Functions such as localtime_r are not
        // required to reread it themselves.
        tzset();
        std::vector<std::pair<int, int>> asks;
        // Each change day, 8 March and 1 November 2026, stands between its two neighbours, so an
        // offset kept for one day and used for the next is caught.
        for (int date : {20260307, 20260308, 20260309, 20261031, 20261101, 20261102}) {
            // The times sit on the edges of the change: 15959 is the last second before the spring
            // jump, 20000 and 23000 fall in the hour that does not exist on 8 March, and 30000 is
            // the first time after it. 236000 has minute 60, so a refused time is also asked on a
            // day already kept.
            for (int time : {0, 5959, 10000, 15959, 20000, 23000, 30000, 93000, 235959, 236000}) {
                // The hour the clocks give twice is either, as the C library's last call leaves it.
                if (date == 20261101 && time / 10000 == 1) continue;
                asks.emplace_back(date, time);
            }
        }
        // Rows of two dates, one after the other, as an answer's row with a second date.
        for (int time : {0, 23000, 120000}) {
            // Each ask changes the date, once across the spring change and once across the autumn
            // one, so the scope has to tell its days apart rather than reuse the latest.
            asks.emplace_back(20260308, time);
            asks.emplace_back(20261101, time);
        }
        // The reference answers are collected before the scope below exists. Moving the scope
        // above this loop would compare kept answers with themselves.
        std::vector<std::pair<int64_t, long>> want;
        for (const auto& [date, time] : asks) {
            long offset = 0;
            const int64_t t = U::ConvertTime(date, time, offset);
            want.emplace_back(t, offset);
        }
        // Lives inside the zone loop, so it ends before TZ changes. Days kept under New York's
        // rules must not answer for Taipei.
        U::CSymbolConversionScope scope;
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < asks.size(); ++i) {
                // Starts at 1, while the reference loop started at 0, so an offset that neither
                // call wrote would not match.
                long offset = 1;
                EXPECT_EQ(U::ConvertTime(asks[i].first, asks[i].second, offset), want[i].first)
                    << zone << " " << asks[i].first << " " << asks[i].second;
                EXPECT_EQ(offset, want[i].second) << zone << " " << asks[i].first << " " << asks[i].second;
            }
        }
    }
    // Puts the zone back for the tests that run after this one in the same process, since several
    // of them expect fixed local times.
    setenv("TZ", before.c_str(), 1);
    tzset();
}

TEST(OrderUtilTime, DateAndTimeTexts)
{
    // The time text is brought to six digits with zeros in front, and what follows is the
    // fraction, filled up with zeros behind to three digits. So "9300012" becomes "09300012",
    // which is 09:30:00 and "12", giving "120". A longer fraction is not cut: ten digits after the
    // time come back as ten. The array is not const because some expected values are filled in
    // below.
    struct Case { const char* date; const char* time; int64_t expected; const char* ms; } cases[] = {
        {"20240102", "93000", 1704159000, "000"},
        {"20240102", "093000.5", 1704159000, "500"},
        {"20240102", "093000123", 1704159000, "123"},
        {"20240102", "9300012", 1704159000, "120"},   // 7 characters: one zero in front
        {"20240102", "3000", 0, "000"},  // reads as 00:30:00
        {"20240102", "093000.0", 1704159000, "000"},
        // the fraction's leading zeros are kept: 7 ms is "007", not "700"
        {"20240102", "093000007", 1704159000, "007"},
        {"20240102", "093000.05", 1704159000, "050"},
        {"20240102", "093000.050", 1704159000, "050"},
        {"20241332", "093000", -1, "000"},
        // plain digits are read straight into the parts: the same checks hold
        {"20240230", "093000", -1, "000"},
        {"20240102", "240000", -1, "000"},
        {"20240102", "096000", -1, "000"},
        {"18991231", "093000", 0, "000"},  // before 1900: 1 January 2000
        // texts that are not plain digits read as atoi reads them
        {" 20240102", " 93000", 1704159000, "000"},
        {"20240102", "093000.5x", 1704159000, "500"},
        {"20240102x", "0930001234567890", 1704159000, "1234567890"},
        // eight characters with one just outside the digits: not a plain date
        {"2024010x", "093000", 0, "000"},
        {"2024/102", "093000", 0, "000"},
        {":0240102", "093000", 0, "000"},
        {"2024010\x7f", "093000", 0, "000"},
    };
    // These rows are reached by position: 4 is the time "3000", 13 is the year 1899, and 17 to 20
    // are the broken dates. A row added above any of them shifts the indexes here.
    cases[4].expected = U::ConvertTime(20240102, 3000);
    cases[13].expected = U::ConvertTime(20000101, 93000);
    // atoi stops at the first character that is no digit: "2024010x" reads as 2024010, whose year
    // part is 202, "2024/102" reads as 2024, with year part 0, and ":0240102" reads as 0. The
    // characters '/' and ':' are the direct neighbours of '0' and '9' in ASCII, so they catch a
    // digit check that is off by one.
    for (int i = 17; i <= 20; ++i) cases[i].expected = U::ConvertTime(20000101, 93000);  // atoi's reading is short of 1900
    for (const auto& c : cases) {
        // A start value that no row expects shows whether the call wrote the milliseconds. Refused
        // dates must write "000" as well.
        CString ms = "x";
        EXPECT_EQ(U::ConvertTime(CString(c.date), CString(c.time), ms), c.expected) << c.date << " " << c.time;
        EXPECT_EQ(ms, c.ms) << c.time;
    }
    // With both texts empty there is nothing to convert: the result is 0 and the caller's
    // milliseconds stay as they were, unlike the refused rows above, which overwrite them.
    CString ms = "kept";
    EXPECT_EQ(U::ConvertTime(CString(""), CString(""), ms), 0);
    EXPECT_EQ(ms, "kept");
}

TEST(OrderUtilNumbers, Double2LongRoundsToThreeDecimalsThenTruncates)
{
    // 2.9996 rounds to 3.000 and gives 3, while 2.9994 rounds to 2.999 and is cut to 2. The
    // rounding keeps a product that falls just short of a whole number from losing one. Below zero
    // the cut goes towards zero, and 1e12 stops at the largest 32-bit value instead of wrapping.
    std::pair<double, LONG> cases[] = {{2.9996, 3}, {2.9994, 2}, {-1.9996, -2}, {1.9994, 1}, {0.0, 0}, {1e12, 2147483647}};
    for (auto [v, e] : cases) EXPECT_EQ(U::Double2Long(v), e) << v;
}

TEST(OrderUtilNumbers, FormatKMLabel)
{
    // The smallest 32-bit integer stands for no value and is shown as dashes. Shortening starts
    // between 9999 and 15000. 250000 is still counted in thousands, and 2500000 is in millions
    // with two decimals that 150000000 no longer has. Below that, flag 1 gives two decimals and
    // flag 0 none. The case 12.5 giving "12" fits both cutting and rounding half to even, so it
    // does not settle which is used.
    struct Case { double v; int flag; const char* out; } cases[] = {
        {-2147483648.0, 0, "--"}, {15000, 0, "15K"}, {15500, 0, "15.5K"}, {-15500, 0, "-15.5K"},
        {2500000, 0, "2.50M"}, {150000000, 0, "150M"}, {250000, 0, "250K"}, {9999, 0, "9999"},
        {12.345, 1, "12.35"}, {12.5, 0, "12"},
    };
    for (const auto& c : cases) {
        CString out;
        U::FormatKMLabel(c.v, out, c.flag);
        EXPECT_EQ(out, c.out) << c.v;
    }
}

TEST(OrderUtilNumbers, ConvertNumberGroupsAndRounds)
{
    // With -1 the decimals stay as given; otherwise they are rounded or filled up to the count.
    // ".5" giving "1" shows a half going up, where printf would round to the even 0. "-999.995"
    // carries through all its digits and so gains a separator, and "-0.001" loses its sign once it
    // has become zero. Text that is not a number, or is empty, comes back unchanged.
    struct Case { const char* in; int dp; const char* out; } cases[] = {
        {"1234567.891", -1, "1,234,567.891"}, {"1234567.891", 2, "1,234,567.89"}, {"-999.995", 2, "-1,000.00"},
        {"12", 2, "12.00"}, {".5", 0, "1"}, {"", 2, ""}, {"12a", 2, "12a"}, {"-0.001", 2, "0.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(U::ConvertNumber(c.in, c.dp), c.out) << c.in;
}

TEST(OrderUtilSymbols, ConvertSymbolAddsTheMarketSuffix)
{
    // Nothing hands md to the functions under test: while it exists, it is what their lookups
    // read. In this setup field 1 holds the id and field 2 the name.
    FakeMarket md;
    md.SetTable("2330.TW", 1, "2330.TW");
    md.SetTable("2330.TW", 2, "台積電");
    md.SetStatic("TXF05.TF", 1, "TXF05.TF");
    md.SetStatic("TXF05.TF", 2, "台指05");
    CString id, name;
    U::ConvertSymbol("2330", NX_DEAL_STOCK, id, name);
    EXPECT_EQ(id, "2330.TW");
    EXPECT_EQ(name, "台積電");
    U::ConvertSymbol("TXF05.TF", NX_DEAL_FUTURE, id, name);  // has a "." already: looked up unchanged
    EXPECT_EQ(id, "TXF05.TF");
    EXPECT_EQ(name, "台指05");
    // No data is set for this code. The id is still built from the suffix, and the name is
    // emptied, so the future's name from the call before does not stay in the reused variable.
    U::ConvertSymbol("0700", NX_DEAL_HK, id, name);
    EXPECT_EQ(id, "0700.HK");
    EXPECT_EQ(name, "");
    U::ConvertSymbol("6488", NX_DEAL_EMERGE, id, name);
    EXPECT_EQ(id, "6488.TE");

    // Within a scope, short and long codes (past the room kept for a key in
    // place) convert as without one, and again from what was kept.
    const std::string longCode(70, '7');
    // The name is stored under the id that the first lookup returns, not under the long code, so
    // it is found just when the second lookup uses the result of the first.
    md.SetTable((longCode + ".TW").c_str(), 1, "LONG.TW");
    md.SetTable("LONG.TW", 2, "長");
    U::CSymbolConversionScope scope;
    // The first round fills the scope and the second reads from it. Three codes take turns, so an
    // entry returned for the wrong code or market shows up.
    for (int again = 0; again < 2; ++again) {
        U::ConvertSymbol(CString("2330"), NX_DEAL_STOCK, id, name);
        EXPECT_EQ(id, "2330.TW");
        EXPECT_EQ(name, "台積電");
        U::ConvertSymbol(CString(longCode.c_str()), NX_DEAL_STOCK, id, name);
        EXPECT_EQ(id, "LONG.TW");
        EXPECT_EQ(name, "長");
        U::ConvertSymbol("0700", NX_DEAL_HK, id, name);
        EXPECT_EQ(id, "0700.HK");
    }
}

TEST(OrderUtilSymbols, IsValidSymbolAsksTheSymbolTable)
{
    // Has to come before md is created, since this call checks the answer without any market data.
    EXPECT_EQ(U::IsValidSymbol("2330.TW"), 0);  // no table at all
    FakeMarket md;
    md.SetTable("2330.TW", 176, "1");
    // The result is a number, not a bool, and the check asks for no more than non-zero. Callers
    // should not compare it with 1.
    EXPECT_NE(U::IsValidSymbol("2330.TW"), 0);
    EXPECT_EQ(U::IsValidSymbol("9999.TW"), 0);
}

TEST(OrderUtilSymbols, SpreadIdsBothWays)
{
    FakeMarket md;
    CString out, a, b;
    // Without product data the id is cut from the codes themselves: the first leg keeps its whole
    // code, the second gives just its last two characters, and the suffix comes once at the end.
    EXPECT_TRUE(U::MakeFutureMProdID("TXF05.TF", "TXF06.TF", out));
    EXPECT_EQ(out, "TXF05-06.TF");
    md.SetStatic("TXF06.TF", 184, "TXF");
    EXPECT_TRUE(U::MakeFutureMProdID("TXF05.TF", "TXF06.TF", out));
    EXPECT_EQ(out, "TXF05-06.TF");
    // With these extra fields the id is put together from V5, then V3 and V4 of each leg: "MX" +
    // "E5" + "-" + "F6" + ".TF". Without them the same legs would follow the pattern above.
    md.SetExt("MXF05.TF", 2, "V3", "E");
    md.SetExt("MXF05.TF", 2, "V4", "5");
    md.SetExt("MXF05.TF", 2, "V5", "MX");
    md.SetExt("MXF06.TF", 2, "V3", "F");
    md.SetExt("MXF06.TF", 2, "V4", "6");
    md.SetExt("MXF06.TF", 2, "V5", "MX");
    EXPECT_TRUE(U::MakeFutureMProdID("MXF05.TF", "MXF06.TF", out));
    EXPECT_EQ(out, "MXE5-F6.TF");
    // An empty leg or a leg without its market suffix is refused.
    EXPECT_FALSE(U::MakeFutureMProdID("", "TXF06.TF", out));
    EXPECT_FALSE(U::MakeFutureMProdID("TXF05", "TXF06.TF", out));

    EXPECT_TRUE(U::FutureMID2TwoID("TXF05-06.TF", a, b));
    EXPECT_EQ(a, "TXF05.TF");
    EXPECT_EQ(b, "TXF06.TF");
    // The refused ids are one with "00" as the first leg's month, one too short to hold a product
    // and two months, and one without the suffix.
    EXPECT_FALSE(U::FutureMID2TwoID("TXF00-06.TF", a, b));
    EXPECT_FALSE(U::FutureMID2TwoID("TX-1.TF", a, b));
    EXPECT_FALSE(U::FutureMID2TwoID("TXF05-06", a, b));
    // This id has no dash to split at, so the legs come from the market's fields. V1 lacks a
    // suffix and gets ".TF" added. V2 has one already, and then the output is not written although
    // the call returns true, so a caller has to set both outputs beforehand.
    md.SetExt("XYZ.TF", 22, "V1", "TXF07");
    md.SetExt("XYZ.TF", 22, "V2", "TXF09.TF");
    a = "keep";
    b = "keep";
    EXPECT_TRUE(U::FutureMID2TwoID("XYZ.TF", a, b));
    EXPECT_EQ(a, "TXF07.TF");
    EXPECT_EQ(b, "keep");  // already holds a "."
}

TEST(OrderUtilTexts, DisplayTexts)
{
    EXPECT_EQ(U::FormatBSString(NX_BS_BUY), "買進");
    EXPECT_EQ(U::FormatBSString(NX_BS_OVERSELL), "超賣");
    EXPECT_EQ(U::FormatBSString(NX_BS_NONE), "");
    EXPECT_EQ(U::FormatTTString(NX_TT_ODD), "盤後零股");
    EXPECT_EQ(U::FormatTTString(NX_TT_ODD_INTRADAY), "盤中零股");
    EXPECT_EQ(U::FormatTTString(NX_TT(12)), "");
    // The first argument decides how the order type is read: type 4 has one text under 2 and
    // another under 1, and type 0 has a text under 1 but none under 3.
    EXPECT_EQ(U::FormatOTString(2, NX_OT(4)), "自券");
    EXPECT_EQ(U::FormatOTString(1, NX_OT(3)), "融資");
    EXPECT_EQ(U::FormatOTString(1, NX_OT(4)), "融券");
    EXPECT_EQ(U::FormatOTString(1, NX_OT(0)), "現股");
    EXPECT_EQ(U::FormatOTString(3, NX_OT(0)), "");
    // Here the name is trimmed and the market suffix dropped from the id in brackets. With an
    // empty name and a last argument of 0, the id comes back whole.
    EXPECT_EQ(U::FormatSymbolString("2330.TW", " 台積電 ", 1), "台積電(2330)");
    EXPECT_EQ(U::FormatSymbolString("2330.TW", "", 0), "2330.TW");
    EXPECT_EQ(U::ConvertBroker("9A00", "永豐"), "9A00 永豐");
    // An empty broker code stands for the whole market, and the name passed with it is ignored.
    EXPECT_EQ(U::ConvertBroker("", "x"), "全市場撮合");
}
