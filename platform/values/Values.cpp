/*
 * Implements the runtime's value functions by passing every number through Decimal. Texts are
 * scanned into a plain digit string that Decimal::parse reads. Doubles and floats become Decimals
 * at a set count of significant digits, and currency and integers become scaled Decimals.
 * numberText chooses plain or exponent text from the leading exponent. Format splits its pattern
 * into whole and fraction pieces, rounds the value to the number of fraction placeholders, then
 * lays the integer and fraction digits into those pieces. The rounding functions round in Decimal
 * and convert the result back to double or int64.
 */
#include "values/Values.h"

#include "values/Decimal.h"
#include "values/PatternLiteral.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vb {

using detail::Decimal;
using detail::Rounding;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The characters of a text as ASCII, anything else as '\0', so that the
// scanners below stop on it.
char asciiAt(const QString& text, qsizetype i)
{
    // A negative or past-the-end index also gives '\0', so the numeric scanner can look at i - 1
    // and i + 1 without a bounds check of its own.
    if (i < 0 || i >= text.size() || text.at(i).unicode() > 127)
        return '\0';
    return char(text.at(i).unicode());
}

// Val's reading of a decimal number from the start of `text`.
Decimal leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    std::string number;
    // A sign is taken only at the very start. Val has already removed blanks, so " - 1" arrives
    // here as "-1".
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    // anyDigit tells a real number from a lone "+", "." or "-.". Those return zero before the
    // exponent is looked at.
    bool anyDigit = false;
    for (; i < text.size() && isDigit(text[i]); ++i, anyDigit = true)
        number += text[i];
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        for (; i < text.size() && isDigit(text[i]); ++i, anyDigit = true)
            number += text[i];
    }
    if (!anyDigit)
        return Decimal();
    // OR-ing with 0x20 lowers an ASCII letter, so "E" and "D" match as well. Either mark is
    // rewritten as "e" for Decimal::parse.
    const auto exponentMark = i < text.size() ? char(text[i] | 0x20) : '\0';
    if (exponentMark == 'e' || exponentMark == 'd') {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent += text[j++];
        // The exponent is kept only when a digit follows it, so "12E" and "12e+" both read as 12,
        // and the mark simply ends the number.
        if (j < text.size() && isDigit(text[j])) {
            for (; j < text.size() && isDigit(text[j]); ++j)
                exponent += text[j];
            number += exponent;
        }
    }
    // A text that Decimal::parse refuses falls back to zero, the same result as finding no number.
    return Decimal::parse(number).value_or(Decimal());
}

// "&H1F", "&O17", "&17": up to 16 bits the runtime took the value as a
// signed 16-bit number, up to 32 bits as a signed 32-bit one.
double radixNumber(std::string_view text)
{
    // Octal is the default so that "&17", with no letter, reads as octal. An "O" only has its
    // letter dropped.
    int base = 8;
    if (!text.empty() && (text[0] | 0x20) == 'h') {
        base = 16;
        text.remove_prefix(1);
    } else if (!text.empty() && (text[0] | 0x20) == 'o') {
        text.remove_prefix(1);
    }
    std::uint64_t value = 0;
    for (char c : text) {
        const int digit = isDigit(c) ? c - '0'
            : (base == 16 && (c | 0x20) >= 'a' && (c | 0x20) <= 'f') ? (c | 0x20) - 'a' + 10
            : base;
        if (digit >= base)
            break;
        value = value * std::uint64_t(base) + std::uint64_t(digit);
        // The check runs after each digit, so a value past 32 bits throws before the 64-bit
        // accumulator could wrap.
        if (value > 0xFFFFFFFFu)
            throw std::overflow_error("Overflow");
    }
    // "HFFFF" gives 65535, which as int16 is -1. "H10000" gives 65536, which is past 16 bits and
    // stays 65536 as int32. "HFFFFFFFF" becomes -1 as int32.
    if (value <= 0xFFFF)
        return double(std::int16_t(std::uint16_t(value)));
    return double(std::int32_t(std::uint32_t(value)));
}

// The number a numeric text holds (see IsNumeric); nullopt when it is not one.
std::optional<Decimal> numericTextValue(const QString& text)
{
    // trimmed() removes all leading and trailing whitespace, so tabs and line breaks around the
    // number are allowed here, unlike in Trim.
    const QString t = text.trimmed();
    qsizetype i = 0;
    const auto at = [&](qsizetype k) { return asciiAt(t, k); };
    const auto isSign = [](char c) { return c == '+' || c == '-'; };
    // Only one sign is kept. A second sign before or after the number is left unread and then
    // fails the end-of-text check.
    char sign = '\0';
    if (isSign(at(i)))
        sign = at(i++);
    // The "$" may come before or after a leading sign, so "-$5" and "$-5" both read as -5.
    if (at(i) == '$') {
        ++i;
        if (!sign && isSign(at(i)))
            sign = at(i++);
    }
    std::string number;
    // A comma is skipped only when it stands between two digits. "1,250" gives 1250, while "1,,2",
    // ",5" or "1," stop the scan and fail the end check.
    while (isDigit(at(i)) || (at(i) == ',' && isDigit(at(i - 1)) && isDigit(at(i + 1)))) {
        if (at(i) != ',')
            number += at(i);
        ++i;
    }
    if (at(i) == '.') {
        number += at(i++);
        while (isDigit(at(i)))
            number += at(i++);
    }
    // Unlike Val, only E marks an exponent here. An E with no digits after it makes the whole text
    // non-numeric.
    if (at(i) == 'e' || at(i) == 'E') {
        number += at(i++);
        if (isSign(at(i)))
            number += at(i++);
        if (!isDigit(at(i)))
            return std::nullopt;
        while (isDigit(at(i)))
            number += at(i++);
    }
    // A trailing sign, as in "5-", is accepted only when no sign came before the number.
    if (!sign && isSign(at(i)))
        sign = at(i++);
    // Any character left over, such as a second "." or a letter, rejects the text.
    if (i != t.size())
        return std::nullopt;
    const auto value = Decimal::parse(number);   // refuses a text without digits
    // The sign is applied after parsing, because number holds only digits, the point and the
    // exponent.
    if (value && sign == '-')
        return value->negated();
    return value;
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
}

// Plain form, or exponent form from 10^plainBelowPower up and below 1E-4.
QString shortestText(const Decimal& value, int plainBelowPower)
{
    // leadingExponent is the power of ten of the first significant digit. With plainBelowPower 15,
    // 123456789012345 (exponent 14) stays plain and 1E15 switches to exponent form. 0.0001
    // (exponent -4) stays plain and 0.00005 switches. Zero is always plain.
    const bool exponentForm = !value.isZero()
        && (value.leadingExponent() >= plainBelowPower || value.leadingExponent() < -4);
    return QString::fromStdString(exponentForm ? value.exponentText() : value.plainText());
}

QString withSignPlace(const QString& text)
{
    // A leading blank stands where a minus sign would be: "5" becomes " 5" and "-5" stays as it
    // is.
    return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char(' ') + text;
}

// ---- The number pattern engine ----------------------------------------------

struct PatternPiece {
    bool isPlaceholder = false;
    QChar symbol;   // '0' or '#' for a placeholder
    QString text;   // a literal's text
};

// The pieces are split at the first "." into whole and fraction lists. The flags record whether a
// point, a grouping comma or a "%" appeared.
struct NumberPattern {
    QList<PatternPiece> whole;      // before the point
    QList<PatternPiece> fraction;   // after it
    bool hasPoint = false;
    bool grouping = false;
    bool percent = false;
};

qsizetype placeholderCount(const QList<PatternPiece>& pieces)
{
    return std::count_if(pieces.begin(), pieces.end(), [](const PatternPiece& p) { return p.isPlaceholder; });
}

NumberPattern parseNumberPattern(const QString& pattern)
{
    NumberPattern p;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // Pieces go to the fraction list once the first "." has been seen. A later "." falls
        // through and is treated as a literal.
        QList<PatternPiece>& pieces = p.hasPoint ? p.fraction : p.whole;
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            pieces.append({true, c, {}});
        } else if (c == QLatin1Char('.') && !p.hasPoint) {
            p.hasPoint = true;
        } else if (c == QLatin1Char(',') && !p.hasPoint && placeholderCount(p.whole) > 0) {
            p.grouping = true;
        } else {
            // A "%" is written as a literal and also flags the value for scaling by 100.
            p.percent = p.percent || c == QLatin1Char('%');
            pieces.append({false, {}, detail::takeLiteral(pattern, i)});
        }
    }
    return p;
}

// The whole-number digits spread over the placeholders from the right; the
// first placeholder takes every digit that finds no place of its own.
QString wholePart(const NumberPattern& p, const std::string& integerDigits)
{
    const qsizetype placeholders = placeholderCount(p.whole);
    // required counts the placeholders from the first "0" on, including any "#" after it. For
    // "#0#" that is 2, so 5 is padded to "05".
    qsizetype required = 0;   // digits from the first "0" placeholder on
    for (const PatternPiece& piece : p.whole) {
        if (piece.isPlaceholder && (required > 0 || piece.symbol == QLatin1Char('0')))
            ++required;
    }
    std::string digits = integerDigits;
    if (qsizetype(digits.size()) < required)
        digits.insert(0, std::size_t(required - qsizetype(digits.size())), '0');

    QString out;
    qsizetype next = 0;
    const qsizetype total = qsizetype(digits.size());
    // placeFromRight is the number of digits still to come after this one. A comma follows
    // whenever that count is a positive multiple of three, so groups follow the number's digits
    // and not where the comma stood in the pattern.
    const auto writeDigits = [&](qsizetype count) {
        for (; count > 0; --count, ++next) {
            out += QLatin1Char(digits[std::size_t(next)]);
            const qsizetype placeFromRight = total - 1 - next;
            if (p.grouping && placeFromRight > 0 && placeFromRight % 3 == 0)
                out += QLatin1Char(',');
        }
    };
    qsizetype placeholdersLeft = placeholders;
    for (const PatternPiece& piece : p.whole) {
        if (!piece.isPlaceholder) {
            out += piece.text;
            continue;
        }
        // Each placeholder writes just enough digits to leave one for every remaining placeholder,
        // and the first takes the surplus. With "#,##0" and 1234567 there are 7 digits and four
        // placeholders: the first writes 4 ("1,234,") and the rest one each, giving "1,234,567".
        writeDigits(std::max<qsizetype>(0, (total - next) - placeholdersLeft + 1));
        --placeholdersLeft;
    }
    if (placeholders == 0)
        writeDigits(total);   // ".00": the whole number still shows
    return out;
}

// Decimals down to the last "0" placeholder are always shown; beyond it
// trailing zeros are dropped.
QString fractionPart(const NumberPattern& p, std::string decimals)
{
    // shownAtLeast ends as the 1-based position of the last "0" among the fraction placeholders: 2
    // for "0.#0" and 1 for "0.0#".
    qsizetype shownAtLeast = 0;
    qsizetype index = 0;
    for (const PatternPiece& piece : p.fraction) {
        if (!piece.isPlaceholder)
            continue;
        ++index;
        if (piece.symbol == QLatin1Char('0'))
            shownAtLeast = index;
    }
    // With "0.0#", the rounded 1.50 has digits "50", which are trimmed to "5". Zeros at or before
    // shownAtLeast are never dropped.
    while (qsizetype(decimals.size()) > shownAtLeast && decimals.back() == '0')
        decimals.pop_back();

    QString out;
    std::size_t next = 0;
    // Placeholders after the kept digits write nothing, but literals among them are still written.
    for (const PatternPiece& piece : p.fraction) {
        if (!piece.isPlaceholder)
            out += piece.text;
        else if (next < decimals.size())
            out += QLatin1Char(decimals[next++]);
    }
    return out;
}

QString formatDecimal(Decimal value, const QString& pattern)
{
    const NumberPattern p = parseNumberPattern(pattern);
    // Scaling comes before rounding. 0.12345 with "0.0%" becomes 12.345, rounds to 12.3 and is
    // written "12.3%".
    if (p.percent)
        value = value.timesPowerOfTen(2);
    const int decimals = int(placeholderCount(p.fraction));
    const Decimal rounded = value.roundedToDecimals(decimals, Rounding::HalfAwayFromZero);

    // The minus goes before everything, including a leading literal, so -5 with "(0)" gives
    // "-(5)".
    QString text = rounded.isNegative() ? QStringLiteral("-") : QString();
    text += wholePart(p, rounded.integerDigits());
    if (p.hasPoint)
        text += QLatin1Char('.');
    return text + fractionPart(p, rounded.fractionDigits(decimals));
}

} // namespace

// ---- Reading numbers ------------------------------------------------------------

double Val(const QString& text)
{
    // Removing these first lets the readers scan one unbroken string. A carriage return is not in
    // the list, so it stops the number.
    std::string compact;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        if (c.unicode() > 127)
            break;
        compact += char(c.unicode());
    }
    // Only a leading "&" selects the radix reader. An "&" anywhere else just stops the decimal
    // scan.
    if (!compact.empty() && compact[0] == '&')
        return radixNumber(std::string_view(compact).substr(1));
    return leadingNumber(compact).toDouble();
}

bool IsNumeric(const QString& text)
{
    return numericTextValue(text).has_value();
}

// ---- Shortest number texts ------------------------------------------------------

QString numberText(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // The value is rounded to 15 significant digits before the form is chosen. The same 15 is the
    // exponent threshold, so every plain result fits within those digits.
    return shortestText(Decimal::fromDouble(value, 15), 15);
}

QString numberText(float value)
{
    if (!std::isfinite(value))
        return nonFiniteText(double(value));
    return shortestText(Decimal::fromFloat(value, 7), 7);
}

QString numberText(Currency value)
{
    // The scaled integer is read with 4 implied decimals and always written plain, with no
    // exponent check.
    return QString::fromStdString(Decimal::fromScaled(value.scaled(), 4).plainText());
}

QString Str(double value) { return withSignPlace(numberText(value)); }
QString Str(qint64 value) { return withSignPlace(QString::number(value)); }
QString Str(Currency value) { return withSignPlace(numberText(value)); }

// ---- Number patterns ------------------------------------------------------------

QString Format(double value, const QString& pattern)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (pattern.isEmpty())
        return numberText(value);
    // Unlike numberText, fromDouble gets no digit count here, so the pattern works from the
    // shortest decimal rather than a 15-digit rounding.
    return formatDecimal(Decimal::fromDouble(value), pattern);
}

QString Format(Currency value, const QString& pattern)
{
    if (pattern.isEmpty())
        return numberText(value);
    return formatDecimal(Decimal::fromScaled(value.scaled(), 4), pattern);
}

QString Format(qint64 value, const QString& pattern)
{
    if (pattern.isEmpty())
        return QString::number(value);
    return formatDecimal(Decimal::fromScaled(value, 0), pattern);
}

QString Format(const QString& text, const QString& pattern)
{
    // The text is parsed only when there is a pattern. Its exact digits go to formatDecimal
    // without passing through a double.
    const auto value = pattern.isEmpty() ? std::nullopt : numericTextValue(text);
    return value ? formatDecimal(*value, pattern) : text;
}

// ---- Rounding ---------------------------------------------------------------------

double roundHalfAwayFromZero(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    return Decimal::fromDouble(value).roundedToDecimals(decimals, Rounding::HalfAwayFromZero).toDouble();
}

double roundHalfToEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    return Decimal::fromDouble(value).roundedToDecimals(decimals, Rounding::HalfToEven).toDouble();
}

qint64 toIntegerHalfToEven(double value)
{
    if (!std::isfinite(value))
        throw std::overflow_error("Overflow");
    // From 2^52 on every double is whole, and its short text may lie beyond
    // the exact value (-2^63 reads as -9.223372036854776E+18).
    constexpr double wholeFrom = 4503599627370496.0;
    if (std::fabs(value) >= wholeFrom) {
        // -2^63 is accepted and 2^63 is rejected, which is the int64 range. Every value in that
        // range is already whole, so the cast is exact.
        if (value < -9223372036854775808.0 || value >= 9223372036854775808.0)
            throw std::overflow_error("Overflow");
        return qint64(value);
    }
    // Below 2^52 the rounded Decimal converts through toInt64. When that yields no value, the
    // result is reported as overflow.
    const auto whole = Decimal::fromDouble(value).roundedToDecimals(0, Rounding::HalfToEven).toInt64();
    if (!whole)
        throw std::overflow_error("Overflow");
    return *whole;
}

QString Trim(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    // end never passes start, so a text made only of blanks gives an empty string.
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QString RTrim(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace vb
