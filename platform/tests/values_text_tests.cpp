/*
 * Checks the text helpers: trimming of spaces only, numberText's shortest form for double, float
 * and Currency, Str's sign place, and the two rounding rules plus the rounding conversion to a
 * 64-bit integer.
 */
#include "values/Values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

TEST(ValuesBlanks, OnlyBlanksGo)
{
    EXPECT_EQ(vb::Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(vb::Trim(QStringLiteral("   ")), QString());
    // Only spaces go: tab, CR and LF stay on both ends.
    EXPECT_EQ(vb::Trim(QStringLiteral("\ta\r\n ")), QStringLiteral("\ta\r\n"));
    EXPECT_EQ(vb::RTrim(QStringLiteral(" 2024  ")), QStringLiteral(" 2024"));
    EXPECT_EQ(vb::RTrim(QStringLiteral("\t ")), QStringLiteral("\t"));
}

TEST(ValuesNumberText, DoubleShortestForm)
{
    // Doubles keep 15 significant digits and drop the leading zero. The exponent appears once the
    // integer part needs 16 digits and uses at least two exponent digits: 1E+15 but
    // 123456789012345.
    const struct { double value; const char* text; } cases[] = {
        {0.5, ".5"},
        {-0.25, "-.25"},
        {1234.5, "1234.5"},
        {12, "12"},
        {0, "0"},
        {-0.0, "0"},
        {1e15, "1E+15"},
        {-1.5e-5, "-1.5E-05"},
        {0.0001, ".0001"},
        {123456789012345, "123456789012345"},
        {999999999999999.9, "1E+15"},            // rounds to 15 digits first
        {1234567890123456, "1.23456789012346E+15"},
        {0.1 + 0.2, ".3"},
        {2.0 / 3.0, ".666666666666667"},
        {1e100, "1E+100"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::numberText(c.value), QLatin1String(c.text)) << c.text;
}

TEST(ValuesNumberText, SingleKeepsSevenDigits)
{
    // Floats keep 7 digits, so 9999999 stays plain and 1e7 takes an exponent.
    const struct { float value; const char* text; } cases[] = {
        {1e7f, "1E+07"}, {9999999.f, "9999999"}, {0.1f, ".1"}, {1.0f / 3.0f, ".3333333"},
        {-2.5e-5f, "-2.5E-05"}, {123456.7f, "123456.7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::numberText(c.value), QLatin1String(c.text)) << c.text;
}

TEST(ValuesNumberText, CurrencyIsExactAndNeverExponent)
{
    // Currency prints exactly its four decimals, trailing zeros trimmed, even at both int64 ends.
    const struct { std::int64_t scaled; const char* text; } cases[] = {
        {5000, ".5"}, {-2500, "-.25"}, {12345000, "1234.5"}, {120000, "12"}, {0, "0"}, {1, ".0001"},
        {INT64_MAX, "922337203685477.5807"}, {INT64_MIN, "-922337203685477.5808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::numberText(Currency::fromScaled(c.scaled)), QLatin1String(c.text)) << c.text;
}

TEST(ValuesStr, LeavesASignPlace)
{
    // A non-negative value gets a leading space where a minus would stand.
    EXPECT_EQ(vb::Str(0.5), QStringLiteral(" .5"));
    EXPECT_EQ(vb::Str(-0.5), QStringLiteral("-.5"));
    EXPECT_EQ(vb::Str(qint64(42)), QStringLiteral(" 42"));
    EXPECT_EQ(vb::Str(-7), QStringLiteral("-7"));
    EXPECT_EQ(vb::Str(Currency::fromInt(3)), QStringLiteral(" 3"));
}

TEST(ValuesRounding, BothRulesOnTheDecimalValue)
{
    // The two rules split only on exact decimal halves: 2.665 gives 2.67 away from zero but 2.66
    // to even. Negative decimals round to tens or hundreds: 1250 at -2 gives 1300 or 1200.
    const struct { double value; int decimals; double awayFromZero; double toEven; } cases[] = {
        {6.5, 0, 7, 6},        {7.5, 0, 8, 8},         {2.5, 0, 3, 2},      {-2.5, 0, -3, -2},
        {-0.4, 0, 0, 0},       {2.675, 2, 2.68, 2.68}, {2.665, 2, 2.67, 2.66}, {1.005, 2, 1.01, 1.0},
        {0.125, 2, 0.13, 0.12}, {1250, -2, 1300, 1200}, {1.23456, 4, 1.2346, 1.2346},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(vb::roundHalfAwayFromZero(c.value, c.decimals), c.awayFromZero) << c.value;
        EXPECT_DOUBLE_EQ(vb::roundHalfToEven(c.value, c.decimals), c.toEven) << c.value;
    }
    EXPECT_TRUE(std::isnan(vb::roundHalfToEven(std::nan(""))));
}

TEST(ValuesRounding, IntegerConversionRoundsHalfToEven)
{
    // -7.5 goes to the even -8. -2^63 fits exactly, while +2^63 and NaN throw overflow_error.
    EXPECT_EQ(vb::toIntegerHalfToEven(6.5), 6);
    EXPECT_EQ(vb::toIntegerHalfToEven(-7.5), -8);
    EXPECT_EQ(vb::toIntegerHalfToEven(2.5000001), 3);
    EXPECT_EQ(vb::toIntegerHalfToEven(-9223372036854775808.0), INT64_MIN);
    EXPECT_THROW(vb::toIntegerHalfToEven(9223372036854775808.0), std::overflow_error);
    EXPECT_THROW(vb::toIntegerHalfToEven(std::nan("")), std::overflow_error);
}

} // namespace
