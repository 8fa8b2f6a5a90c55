// The one check of a typed price and quantity that every order form calls:
// what passes, what is refused, and the message each refusal shows.
#include "markets/OrderInputCheck.h"

#include "frame/LibEntry.h"
#include "markets/OptionComboRules.h"
#include "markets/OverseasRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace markets;

namespace {

std::string Text(const CString& s) { return std::string(s.GetString()); }

TEST(OrderInputCheck, AQuantityIsAPlainWholeNumber)
{
    struct Case {
        const char* typed;
        int decimal;
        InputCheck check;
        double value;
    };
    const Case cases[] = {
        {"12", 0, INPUT_OK, 12},
        {" 7 ", 0, INPUT_OK, 7},
        {"0", 0, INPUT_OK, 0},
        {"", 0, INPUT_EMPTY, 0},
        {"  ", 0, INPUT_EMPTY, 0},
        {"1e2", 0, INPUT_NOT_NUMBER, 0},     // not 100 lots
        {"0x10", 0, INPUT_NOT_NUMBER, 0},    // not 16
        {"12abc", 0, INPUT_NOT_NUMBER, 0},   // not 12
        {"1,000", 0, INPUT_NOT_NUMBER, 0},   // not 1
        {"inf", 0, INPUT_NOT_NUMBER, 0},
        {"nan", 0, INPUT_NOT_NUMBER, 0},
        {"-", 0, INPUT_NOT_NUMBER, 0},
        {".", 0, INPUT_NOT_NUMBER, 0},
        {"1.2.3", 0, INPUT_NOT_NUMBER, 0},
        {"-5", 0, INPUT_NEGATIVE, 0},
        {"1.5", 0, INPUT_NOT_WHOLE, 0},
        {"2.0", 0, INPUT_OK, 2},
        {"12.5", 1, INPUT_OK, 12.5},        // a fixed amount
        {"-12.5", 1, INPUT_NEGATIVE, 0},
        {"1234567890123456", 0, INPUT_TOO_LARGE, 0},
    };
    for (const Case& c : cases) {
        double v = -1;
        EXPECT_EQ(ReadQuantity(c.typed, c.decimal, &v), c.check) << c.typed;
        if (c.check == INPUT_OK) EXPECT_EQ(v, c.value) << c.typed;
        else EXPECT_EQ(v, -1) << c.typed;  // nothing written for a refusal
    }
}

TEST(OrderInputCheck, APriceIsAFiniteNumberAndNegativeOnlyForSpreads)
{
    struct Case {
        const char* typed;
        NX_DEAL deal;
        InputCheck check;
    };
    const Case cases[] = {
        {"1060", NX_DEAL_STOCK, INPUT_OK},
        {"25.55", NX_DEAL_HK, INPUT_OK},
        {"0", NX_DEAL_STOCK, INPUT_OK},  // the forms' own check names a zero price
        {"-0", NX_DEAL_STOCK, INPUT_OK},
        {"-5", NX_DEAL_STOCK, INPUT_NEGATIVE},
        {"-5", NX_DEAL_FUTURE, INPUT_NEGATIVE},
        {"-5", NX_DEAL_OPTION, INPUT_NEGATIVE},
        {"-5", NX_DEAL_HK, INPUT_NEGATIVE},
        {"-5", NX_DEAL_EMERGE, INPUT_NEGATIVE},
        {"-5", NX_DEAL_FUTURE_M, INPUT_OK},  // a spread
        {"-5.5", NX_DEAL_OPTION_M, INPUT_OK},  // a combination
        {"nan", NX_DEAL_STOCK, INPUT_NOT_NUMBER},
        {"inf", NX_DEAL_FUTURE_M, INPUT_NOT_NUMBER},
        {"-inf", NX_DEAL_FUTURE_M, INPUT_NOT_NUMBER},
        {"1e3", NX_DEAL_STOCK, INPUT_NOT_NUMBER},
        {"12abc", NX_DEAL_STOCK, INPUT_NOT_NUMBER},
        {"", NX_DEAL_STOCK, INPUT_EMPTY},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadPrice(c.typed, c.deal, nullptr), c.check) << c.typed << " " << c.deal;

    EXPECT_EQ(CheckPrice(std::nan(""), NX_DEAL_FUTURE_M), INPUT_NOT_NUMBER);
    EXPECT_EQ(CheckPrice(HUGE_VAL, NX_DEAL_STOCK), INPUT_NOT_NUMBER);
    EXPECT_EQ(CheckPrice(-1, NX_DEAL_STOCK), INPUT_NEGATIVE);
    EXPECT_EQ(CheckPrice(-1, NX_DEAL_FUTURE_M), INPUT_OK);
}

// A fixed amount carries the market's decimals and no more: a finer one is
// refused, never rounded away nor sent as typed.
TEST(OrderInputCheck, AnAmountHasAtMostTheMarketsDecimals)
{
    struct Case {
        const char* typed;
        int decimals;
        InputCheck check;
        double value;
    };
    const Case cases[] = {
        {"0.1234", 4, INPUT_OK, 0.1234},
        {"0.123400", 4, INPUT_OK, 0.1234},  // zeros after the last decimal are no decimals
        {"0.123456", 4, INPUT_TOO_FINE, 0},
        {"12.5", 1, INPUT_OK, 12.5},
        {"12.55", 1, INPUT_TOO_FINE, 0},
        {"400", 0, INPUT_OK, 400},
        {"400.0", 0, INPUT_OK, 400},
        {"2.5", 0, INPUT_NOT_WHOLE, 0},  // whole shares
        {"-0.5", 4, INPUT_NEGATIVE, 0},
        {"1e-2", 4, INPUT_NOT_NUMBER, 0},
        {"", 4, INPUT_EMPTY, 0},
    };
    for (const Case& c : cases) {
        double v = -1;
        EXPECT_EQ(ReadAmount(c.typed, c.decimals, &v), c.check) << c.typed << " with " << c.decimals;
        if (c.check == INPUT_OK) EXPECT_EQ(v, c.value) << c.typed;
        else EXPECT_EQ(v, -1) << c.typed;
    }
    EXPECT_EQ(Text(QuantityCheckText(INPUT_TOO_FINE)), Text(LoadResString(49440)));
}

// Legs on one side cost or pay a sum of premiums; legs on two sides net a
// difference, which may be zero or below. Neither is ever no number.
TEST(OrderInputCheck, AComboPriceIsBelowZeroOnlyForLegsOnTwoSides)
{
    EXPECT_EQ(CheckComboPrice('B', 'B', 5), INPUT_OK);
    EXPECT_EQ(CheckComboPrice('B', 'B', -5), INPUT_NEGATIVE);
    EXPECT_EQ(CheckComboPrice('S', 'S', -0.5), INPUT_NEGATIVE);
    EXPECT_EQ(CheckComboPrice('S', 'B', -5), INPUT_OK);
    EXPECT_EQ(CheckComboPrice('S', 'B', 0), INPUT_OK);
    EXPECT_EQ(CheckComboPrice('S', 'B', -HUGE_VAL), INPUT_NOT_NUMBER);
    EXPECT_EQ(CheckComboPrice('B', 'B', std::nan("")), INPUT_NOT_NUMBER);
}

// One set of brokers asks the markets' size rules in every face.
TEST(OrderInputCheck, TheOverseasSizeRulesBiteUnderTheSameBrokersInEveryFace)
{
    for (int broker : {0, 5, 8, 12}) EXPECT_FALSE(BrokerChecksOverseasSize(broker)) << broker;
    for (int broker : {11, 13}) EXPECT_TRUE(BrokerChecksOverseasSize(broker)) << broker;
}

TEST(OrderInputCheck, EachRefusalHasItsMessage)
{
    EXPECT_EQ(Text(QuantityCheckText(INPUT_EMPTY)), Text(LoadResString(49135)));
    EXPECT_EQ(Text(QuantityCheckText(INPUT_NOT_NUMBER)), Text(LoadResString(49440)));
    EXPECT_EQ(Text(QuantityCheckText(INPUT_NOT_WHOLE)), Text(LoadResString(49440)));
    EXPECT_EQ(Text(QuantityCheckText(INPUT_NEGATIVE)), "委託數量不可為負數");
    // An empty field asks for a price; a text that is no price says it is wrong.
    EXPECT_EQ(Text(PriceCheckText(INPUT_EMPTY)), Text(LoadResString(49136)));
    EXPECT_EQ(Text(PriceCheckText(INPUT_NOT_NUMBER)), "委託價格有誤");
    EXPECT_EQ(Text(PriceCheckText(INPUT_TOO_LARGE)), "委託價格有誤");
    EXPECT_EQ(Text(PriceCheckText(INPUT_NEGATIVE)), "委託價格不可為負數");
    EXPECT_TRUE(PriceCheckText(INPUT_OK).IsEmpty());
    EXPECT_FALSE(LoadResString(49135).IsEmpty());
}

}  // namespace
