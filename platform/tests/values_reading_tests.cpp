/*
 * Checks vb::Val, which reads only the number a text starts with, and vb::IsNumeric, which asks
 * whether the whole text is one number; both run as row tables that name a failing text.
 */
#include "values/Values.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ValuesVal, ReadsTheLeadingNumber)
{
    // Val skips blanks inside the digits ("1 2" is 12) and stops at a comma or a second point. It
    // takes D as an exponent, reads &H, &O and bare & prefixes, and treats &HFFFF as 16 bits (-1)
    // while &H10000 is 65536. A full-width digit counts as no digit.
    const struct { const char* text; double value; } cases[] = {
        {"1,250.00", 1},      {"0001", 1},          {" -12.5e2x", -1250}, {"abc", 0},
        {"", 0},              {" 1 2", 12},         {"\t+3.\n5", 3.5},    {".5", 0.5},
        {"1.2.3", 1.2},       {"2D3", 2000},        {"7e", 7},            {"7e+x", 7},
        {"-", 0},             {"12-", 12},          {"1e-400", 0},        {"&H1F", 31},
        {"&hff", 255},        {"&HFFFF", -1},       {"&H10000", 65536},   {"&O17", 15},
        {"&17", 15},          {"&H", 0},            {"５", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ValuesVal, NumbersBeyondDoubleOverflow)
{
    // An exponent beyond a double, or a hex value over 32 bits, throws instead of saturating.
    EXPECT_THROW(vb::Val(QStringLiteral("1e400")), std::overflow_error);
    EXPECT_THROW(vb::Val(QStringLiteral("&H100000000")), std::overflow_error);
}

TEST(ValuesIsNumeric, TheWholeTextIsOneNumber)
{
    // IsNumeric accepts a trailing sign, a leading $ and well-placed grouping commas. It rejects
    // hex prefixes, a D exponent and inner blanks, which Val reads.
    const struct { const char* text; bool numeric; } cases[] = {
        {"1,250.00", true}, {"0001", true},  {" -12.5 ", true}, {"12-", true},   {"+.5", true},
        {"1.", true},       {"1E5", true},   {"1e-05", true},   {"$1,250", true}, {"-$5", true},
        {"$-5", true},      {"E001", false}, {"", false},       {"  ", false},   {".", false},
        {"1,", false},      {",1", false},   {"1,,2", false},   {"1.2.3", false}, {"1e", false},
        {"-5-", false},     {"1 2", false},  {"&H1F", false},   {"5$", false},   {"12a", false},
        {"1.5,0", false},   {"1D2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::IsNumeric(QString::fromUtf8(c.text)), c.numeric) << c.text;
}

} // namespace
