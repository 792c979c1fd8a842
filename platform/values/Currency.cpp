#include "values/Currency.h"

#include "values/Decimal.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>

namespace {

__extension__ using Int128 = __int128;

std::int64_t pow10(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

std::int64_t toInt64OrThrow(Int128 value)
{
    if (value > INT64_MAX || value < INT64_MIN)
        throw std::overflow_error("Overflow");
    return std::int64_t(value);
}

// Divides with the quotient rounded half away from zero.
std::int64_t divideHalfAwayFromZero(Int128 numerator, Int128 denominator)
{
    if (denominator == 0)
        throw std::domain_error("Division by zero");
    // Amounts and their products nearly always fit in 64 bits, where the
    // division is a single instruction rather than a library call.
    if (numerator > INT64_MIN && numerator <= INT64_MAX && denominator > 0 && denominator <= INT64_MAX) {
        const std::int64_t n = std::int64_t(numerator);
        const std::uint64_t d = std::uint64_t(denominator);
        const std::uint64_t magnitude = n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n);
        std::uint64_t q = magnitude / d;
        if ((magnitude % d) * 2 >= d)
            ++q;
        return n < 0 ? -std::int64_t(q) : std::int64_t(q);
    }
    const bool negative = (numerator < 0) != (denominator < 0);
    if (numerator < 0) numerator = -numerator;
    if (denominator < 0) denominator = -denominator;
    Int128 q = numerator / denominator;
    if ((numerator % denominator) * 2 >= denominator)
        ++q;
    return toInt64OrThrow(negative ? -q : q);
}

std::int64_t divideHalfToEven(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t q = numerator / denominator;
    std::int64_t r = numerator % denominator;
    const std::int64_t twice = 2 * (r < 0 ? -r : r);
    if (twice > denominator || (twice == denominator && (q % 2 != 0)))
        q += (numerator < 0) ? -1 : 1;
    return q;
}

// The size of the last kept place for rounding to `decimals` places.
std::int64_t placeUnit(int decimals)
{
    return pow10(4 - std::clamp(decimals, 0, 4));
}

} // namespace

Currency Currency::fromDouble(double value)
{
    using vb::detail::Decimal;
    if (!std::isfinite(value))
        throw std::overflow_error("Overflow");
    // Nearly every amount stored as a double has at most four decimals: the
    // double nearest to those units is then the value itself, and as doubles
    // below 10^9 lie far closer together than 10^-4, its shortest text rounds
    // to the same units. Anything else takes the decimal text.
    if (std::fabs(value) < 1e9) {
        const double units = std::nearbyint(value * double(Scale));
        if (units / double(Scale) == value)
            return fromScaled(std::int64_t(units));
    }
    const auto scaled = Decimal::fromDouble(value)
                            .roundedToDecimals(4, vb::detail::Rounding::HalfToEven)
                            .timesPowerOfTen(4)
                            .toInt64();
    if (!scaled)
        throw std::overflow_error("Overflow");
    return fromScaled(*scaled);
}

namespace {

// The usual amount of a file or a column, digits with at most four decimals
// ("1250", "1250.5", "0.1800"), read without the general pattern; nullopt
// for anything else.
std::optional<std::int64_t> plainAmount(const QString& text)
{
    constexpr qsizetype MaxDigits = 14;   // stays far inside the range
    qsizetype i = 0;
    std::int64_t units = 0;
    while (i < text.size() && text.at(i).unicode() >= u'0' && text.at(i).unicode() <= u'9') {
        if (i == MaxDigits)
            return std::nullopt;
        units = units * 10 + (text.at(i).unicode() - u'0');
        ++i;
    }
    if (i == 0)
        return std::nullopt;
    std::int64_t fraction = 0;
    int decimals = 0;
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && decimals < 4 && text.at(i).unicode() >= u'0' && text.at(i).unicode() <= u'9') {
            fraction = fraction * 10 + (text.at(i).unicode() - u'0');
            ++decimals;
            ++i;
        }
        if (decimals == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    for (int d = decimals; d < 4; ++d)
        fraction *= 10;
    return units * Currency::Scale + fraction;
}

} // namespace

std::optional<Currency> Currency::parse(const QString& text)
{
    if (const auto plain = plainAmount(text))
        return fromScaled(*plain);
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*([+-]?)([0-9]*)(?:\.([0-9]*))?\s*$)"));
    const auto m = pattern.match(text);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return std::nullopt;
    // Away from zero past the fourth decimal: only the fifth digit decides.
    const QString decimals = m.captured(3);
    const QString number = m.captured(1) + m.captured(2) + QLatin1Char('.') + decimals.left(5);
    const auto value = vb::detail::Decimal::parse(number.toStdString());
    const auto scaled = value ? value->roundedToDecimals(4, vb::detail::Rounding::HalfAwayFromZero)
                                    .timesPowerOfTen(4)
                                    .toInt64()
                              : std::nullopt;
    if (!scaled)
        return std::nullopt;
    return fromScaled(*scaled);
}

Currency Currency::roundHalfAwayFromZero(int decimals) const
{
    const std::int64_t unit = placeUnit(decimals);
    return fromScaled(toInt64OrThrow(Int128(divideHalfAwayFromZero(scaled_, unit)) * unit));
}

Currency Currency::roundHalfToEven(int decimals) const
{
    const std::int64_t unit = placeUnit(decimals);
    return fromScaled(toInt64OrThrow(Int128(divideHalfToEven(scaled_, unit)) * unit));
}

QString Currency::toFixed(int decimals) const
{
    decimals = std::max(decimals, 0);
    const Currency rounded = decimals < 4 ? roundHalfAwayFromZero(decimals) : *this;
    const bool negative = rounded.scaled_ < 0;
    const std::uint64_t magnitude = negative ? 0 - std::uint64_t(rounded.scaled_) : std::uint64_t(rounded.scaled_);
    // Built in place, without intermediate texts: imports write amounts on
    // most rows.
    char whole[24];
    const char* const wholeEnd = std::to_chars(std::begin(whole), std::end(whole), magnitude / Scale).ptr;
    QString text;
    text.reserve((negative ? 1 : 0) + (wholeEnd - whole) + (decimals > 0 ? decimals + 1 : 0));
    if (negative)
        text += QLatin1Char('-');
    text += QLatin1StringView(whole, wholeEnd - whole);
    if (decimals > 0) {
        text += QLatin1Char('.');
        // The four decimals kept, then zeros.
        for (std::uint64_t fraction = magnitude % Scale; decimals > 0; --decimals) {
            text += QLatin1Char(char('0' + fraction / 1000));
            fraction = fraction % 1000 * 10;
        }
    }
    return text;
}

Currency Currency::multipliedBy(Currency o) const
{
    return fromScaled(divideHalfAwayFromZero(Int128(scaled_) * o.scaled_, Scale));
}

Currency Currency::dividedBy(Currency o) const
{
    return fromScaled(divideHalfAwayFromZero(Int128(scaled_) * Scale, o.scaled_));
}
