/*
 * Checks vb::Format against tables of a value, a pattern and the text expected. The tables cover
 * digit patterns on doubles, the Currency, integer and text overloads, and date patterns on one
 * fixed moment. Each row runs in a loop that streams its value or pattern on failure, so a failing
 * row names itself. Rows that depend on month and day names switch the default locale to C and
 * restore it afterwards.
 */
#include "values/Values.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// One row: the double to format, its pattern as UTF-8 and the exact text Format must return.
struct FormatCase {
    double value;
    const char* pattern;
    const char* text;
};

TEST(ValuesFormat, DigitPatterns)
{
    // {1.005, "0.00", "1.01"} pins rounding on the decimal value, since the stored double lies
    // just below 1.005. {0, "#", ""} shows that an all-optional pattern prints nothing for zero.
    // {-0.001, "0.00", "0.00"} shows that a value rounding to zero loses its sign.
    const FormatCase cases[] = {
        // zero-padded whole numbers, halves away from zero
        {7, "00000000", "00000007"},   {2.5, "0", "3"},             {-2.5, "0", "-3"},
        {123456789, "000000", "123456789"}, {5, "0#", "05"},
        // fixed decimals, on the decimal value of the double
        {-1234.5, "#########0.00", "-1234.50"}, {1.005, "0.00", "1.01"}, {2.675, "##0.000", "2.675"},
        {0.0005, "0.000", "0.001"},    {-0.001, "0.00", "0.00"},    {1e20, "0", "100000000000000000000"},
        // thousands
        {1234567.891, "#,##0.00", "1,234,567.89"}, {1234567.891, "###,###,##0.00", "1,234,567.89"},
        {999.999, "#,##0.00", "1,000.00"}, {5, "0,000", "0,005"}, {-1234, "#,##0", "-1,234"},
        // optional digits and the point
        {0.5, "#.##", ".5"},           {1, "##########.##", "1."},  {0, "#", ""},
        {12.5, ".00", "12.50"},        {1.5, "0.#0", "1.50"},      {1.25, "0.0#", "1.25"},
        {1.2, "0.0#", "1.2"},          {1.5, "##0.##0", "1.500"},
        // literals, escapes, percent
        {1234.5, "(#,###,###,##0.#0)", "(1,234.50)"}, {-5, "$0.00", "-$5.00"},
        {12345678, "000-00000", "123-45678"}, {3, "\\#0 \"pcs\"", "#3 pcs"}, {0.125, "0.0%", "12.5%"},
        // empty pattern
        {0.5, "", ".5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text))
            << c.value << " " << c.pattern;
}

TEST(ValuesFormat, CurrencyIntegerAndTextValues)
{
    // fromScaled counts ten-thousandths, so 26745 is 2.6745, which falls below the half and gives
    // 2.67, while 26750 is 2.675 and gives 2.68.
    EXPECT_EQ(vb::Format(Currency::fromScaled(26745), QStringLiteral("0.00")), QStringLiteral("2.67"));
    EXPECT_EQ(vb::Format(Currency::fromScaled(26750), QStringLiteral("0.00")), QStringLiteral("2.68"));
    // INT64_MAX scaled is 922337203685477.5807; rounding it to two places must not overflow.
    EXPECT_EQ(vb::Format(Currency::fromScaled(INT64_MAX), QStringLiteral("#,##0.00")),
              QStringLiteral("922,337,203,685,477.58"));
    EXPECT_EQ(vb::Format(qint64(42), QStringLiteral("000000")), QStringLiteral("000042"));
    EXPECT_EQ(vb::Format(3, QStringLiteral("00")), QStringLiteral("03"));
    // Text is read past its blanks and grouping comma before the pattern applies.
    EXPECT_EQ(vb::Format(QStringLiteral(" 1,250.5 "), QStringLiteral("#########0.00")), QStringLiteral("1250.50"));
    // The nineteen decimals end in ...6789, and rounding to eighteen gives ...679: more digits
    // than a double carries, so this text is not read through a double.
    EXPECT_EQ(vb::Format(QStringLiteral("0.1234567890123456789"), QStringLiteral("0.000000000000000000")),
              QStringLiteral("0.123456789012345679"));
    // Text that is no number comes back unchanged.
    EXPECT_EQ(vb::Format(QStringLiteral("E001"), QStringLiteral("0.00")), QStringLiteral("E001"));
}

TEST(ValuesFormat, DatePatterns)
{
    // Day 5, month 3 and hour 14 all differ, so each row shows which field a token reads.
    const QDateTime moment(QDate(2018, 3, 5), QTime(14, 7, 9));
    // "mm" after an hour is minutes, otherwise months, and "nn" is minutes too. Upper case reads
    // as lower case. "y" is the day of the year: 31 + 28 + 5 = 64.
    const struct { const char* pattern; const char* text; } cases[] = {
        {"dd/mm/yyyy", "05/03/2018"}, {"yyyymmdd", "20180305"}, {"YYYYMM", "201803"},
        {"MM/YYYY", "03/2018"},       {"yyyy", "2018"},         {"mm", "03"},
        {"dd", "05"},                 {"hh:mm:ss", "14:07:09"}, {"dd/mm/yyyy hh:mm:ss", "05/03/2018 14:07:09"},
        {"yyyy/mm/dd", "2018/03/05"}, {"d/m/yy", "5/3/18"},     {"mm:ss", "07:09"},
        {"h:nn a/p", "2:07 p"},       {"dd/mm/yyyy HH:MM:SS AM/PM", "05/03/2018 02:07:09 PM"},
        {"y", "64"},                  {"\"dia\" d", "dia 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Format(moment, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text)) << c.pattern;
}

TEST(ValuesFormat, DateEdgeCases)
{
    // Kept so the process default can be put back after the C locale gives English names.
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    // Hour 0 shows as 12 under a twelve-hour marker.
    EXPECT_EQ(vb::Format(QDateTime(QDate(2018, 3, 5), QTime(0, 30)), QStringLiteral("hh:mm AMPM")),
              QStringLiteral("12:30 AM"));
    EXPECT_EQ(vb::Format(QDate(2018, 3, 5), QStringLiteral("ddd dd mmm")), QStringLiteral("Mon 05 Mar"));
    QLocale::setDefault(previous);

    EXPECT_EQ(vb::Format(QDate(2018, 3, 5), QStringLiteral("dd/mm/yyyy hh:mm")), QStringLiteral("05/03/2018 00:00"));
    // A null date formats to an empty string.
    EXPECT_EQ(vb::Format(QDate(), QStringLiteral("dd/mm/yyyy")), QString());
    // An empty pattern gives dd/mm/yyyy for a date, and adds hh:mm:ss for a date with a time.
    EXPECT_EQ(vb::Format(QDate(2018, 3, 5), QString()), QStringLiteral("05/03/2018"));
    EXPECT_EQ(vb::Format(QDateTime(QDate(2018, 3, 5), QTime(8, 0)), QString()), QStringLiteral("05/03/2018 08:00:00"));
}

} // namespace
