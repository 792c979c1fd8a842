/*
 * Tests a fixed-point money type that holds amounts as a signed 64-bit count of ten-thousandths.
 * The tests cover reading text, converting doubles, rounding to fewer decimals, printing fixed
 * text, multiplying and dividing, and the errors raised past its range. Each check compares the
 * stored count, through scaled() or equality with money(), except the table of printed text.
 */
#include "values/Currency.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

// Builds a Currency straight from its stored count, so money(125000) is 12.5.
Currency money(std::int64_t tenThousandths) { return Currency::fromScaled(tenThousandths); }

TEST(Currency, ParseReadsPlainDecimals)
{
    // A fifth decimal rounds half away from zero: "0.00005" reads 1, "-0.00005" reads -1, and
    // "12.34565" reads 123457 rather than the even 123456. Spaces around the number are allowed,
    // but separators, exponents and trailing letters are not; INT64_MAX is the last count that
    // parses.
    const struct { const char* text; std::optional<std::int64_t> scaled; } cases[] = {
        {"-1234.5678", -12345678}, {" 12.5 ", 125000},  {"+.5", 5000},     {"7.", 70000},
        {"0.00005", 1},            {"-0.00005", -1},    {"0.00004999", 0}, {"0.99995", 10000},
        {"922337203685477.5807", INT64_MAX},            {"922337203685477.5808", std::nullopt},
        {"", std::nullopt},        {".", std::nullopt}, {"1,250", std::nullopt}, {"1e3", std::nullopt},
        {"١٢", std::nullopt},
        // Plain amounts, read the short way, and their neighbours that are not.
        {"1250", 12500000},        {"12.3", 123000},    {"0007.1234", 71234}, {"12.34565", 123457},
        {"99999999999999.9999", 999999999999999999},    {"123456789012345", 1234567890123450000},
        {"12.5 ", 125000},         {"12.5x", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = Currency::parse(QString::fromUtf8(c.text));
        // ASSERT stops the loop on a mismatch, so *c.scaled is only read when both sides hold a
        // value.
        ASSERT_EQ(parsed.has_value(), c.scaled.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->scaled(), *c.scaled) << c.text;
        }
    }
}

TEST(Currency, FromDoubleRoundsTheDecimalValueHalfToEven)
{
    // Doubles round half to even on their decimal value: 0.00015 and 0.00025 both give 2, 12.34575
    // gives 123458, and -2.675 gives exactly -26750.
    const struct { double value; std::int64_t scaled; } cases[] = {
        {0.00005, 0},   {0.00015, 2},  {0.00025, 2}, {-0.00015, -2}, {0.000051, 1},
        {1234.56, 12345600}, {0.1, 1000}, {-2.675, -26750},
        // Four decimals at most, the short way, and their neighbours that are not.
        {999999999.9999, 9999999999999}, {-0.0, 0}, {0.1 + 0.2, 3000}, {12.34565, 123456}, {12.34575, 123458},
        {999999999.99995, 10000000000000}, {123456789012.34567, 1234567890123457},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value).scaled(), c.scaled) << c.value;
    // 1e15 lies past the largest amount (about 9.2e14), and NaN raises the same error.
    EXPECT_THROW(Currency::fromDouble(1e15), std::overflow_error);
    EXPECT_THROW(Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
}

TEST(Currency, RoundingRulesAndFixedText)
{
    // At zero decimals, 2.5 rounds to 2 and 3.5 to 4, while half away from zero takes -2.5 to -3.
    EXPECT_EQ(money(25000).roundHalfToEven(0), money(20000));
    EXPECT_EQ(money(35000).roundHalfToEven(0), money(40000));
    EXPECT_EQ(money(-25000).roundHalfAwayFromZero(0), money(-30000));
    EXPECT_EQ(money(26750).roundHalfToEven(2), money(26800));
    EXPECT_EQ(money(26650).roundHalfToEven(2), money(26600));

    // -0.4 at zero decimals prints "0" with no sign, extra decimals pad with zeros, and INT64_MIN
    // prints in full even though negating it throws.
    const struct { std::int64_t scaled; int decimals; const char* text; } cases[] = {
        {-125000, 2, "-12.50"}, {26750, 2, "2.68"}, {-26750, 2, "-2.68"}, {15000, 0, "2"},
        {15000, 6, "1.500000"}, {1, 4, "0.0001"},  {-4000, 0, "0"},        {INT64_MIN, 4, "-922337203685477.5808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(money(c.scaled).toFixed(c.decimals), QLatin1String(c.text)) << c.text;
}

TEST(Currency, ProductsAndQuotientsKeepFourDecimalsHalfAwayFromZero)
{
    // 0.00075 needs a fifth decimal and rounds away from zero to 8, and to -8 when negative.
    EXPECT_EQ(money(15).multipliedBy(money(5000)), money(8));        // 0.0015 x 0.5 = 0.00075
    EXPECT_EQ(money(-15).multipliedBy(money(5000)), money(-8));
    EXPECT_EQ(Currency::fromInt(10).dividedBy(Currency::fromInt(3)), money(33333));
    EXPECT_EQ(Currency::fromInt(-2).dividedBy(Currency::fromInt(3)), money(-6667));
    EXPECT_EQ(Currency::fromInt(100).multipliedBy(money(1180000)), Currency::fromInt(11800));
}

TEST(Currency, OutOfRangeAndDivisionByZeroAreErrors)
{
    const Currency largest = money(INT64_MAX);
    EXPECT_THROW(largest + money(1), std::overflow_error);
    EXPECT_THROW(-money(INT64_MIN), std::overflow_error);
    EXPECT_THROW(largest.multipliedBy(Currency::fromInt(2)), std::overflow_error);
    EXPECT_THROW(largest.roundHalfAwayFromZero(0), std::overflow_error);
    // fromInt scales by 10000, so INT64_MAX / 1000 overflows.
    EXPECT_THROW(Currency::fromInt(INT64_MAX / 1000), std::overflow_error);
    EXPECT_THROW(Currency::fromInt(1).dividedBy(Currency()), std::domain_error);
}

} // namespace
