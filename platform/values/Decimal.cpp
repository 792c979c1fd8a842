/*
 * Keeps a number as a sign, a string of significant digits without leading or trailing zeros, and
 * a power of ten, so value = digits x 10^exponent; every constructor path ends in normalize, so
 * each value has one form. Doubles and floats become scientific text through std::to_chars and
 * come back through parse. Both kinds of rounding reduce to one count of trailing digits to drop,
 * handled by droppingDigits. The text and number outputs read the digits and exponent back out.
 */
#include "values/Decimal.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace vb::detail {

namespace {

// Far beyond any double, yet small enough that exponent sums stay in an int.
constexpr int ExponentLimit = 1'000'000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Without a digit count to_chars writes the shortest text that reads back as the same value; with
// one, its precision counts digits after the point, hence significant - 1. Text that parse rejects
// gives zero.
template <typename T>
Decimal fromCharsOf(T value, std::optional<int> significant)
{
    char buffer[64];
    const auto written = significant
        ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, *significant - 1)
        : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return Decimal::parse(std::string_view(buffer, std::size_t(written.ptr - buffer))).value_or(Decimal());
}

} // namespace

Decimal Decimal::fromDouble(double value)
{
    return fromCharsOf(value, std::nullopt);
}

Decimal Decimal::fromDouble(double value, int significant)
{
    // Seventeen significant digits always identify a double, nine a float.
    return fromCharsOf(value, std::clamp(significant, 1, 17));
}

Decimal Decimal::fromFloat(float value, int significant)
{
    return fromCharsOf(value, std::clamp(significant, 1, 9));
}

Decimal Decimal::fromScaled(std::int64_t value, int decimals)
{
    // Negating in unsigned arithmetic keeps INT64_MIN representable. fromScaled(-12500, 4) gives
    // digits "12500", exponent -4, normalized to "125", -2, which is -1.25.
    const std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    Decimal d;
    d.negative_ = value < 0;
    d.digits_ = std::to_string(magnitude);
    d.exponent_ = -decimals;
    d.normalize();
    return d;
}

// Digits on both sides of the point go into one string, each fraction digit lowering the exponent
// by one: "12.50e1" gives "1250" with -2 + 1 = -1, normalized to "125" with 0.
std::optional<Decimal> Decimal::parse(std::string_view text)
{
    std::size_t i = 0;
    Decimal d;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        d.negative_ = text[i++] == '-';
    int pointShift = 0;
    bool anyDigit = false;
    for (; i < text.size() && isDigit(text[i]); ++i, anyDigit = true)
        d.digits_ += text[i];
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i, anyDigit = true) {
            d.digits_ += text[i];
            --pointShift;
        }
    }
    // "5." and ".5" are accepted; "." or a lone sign is not.
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (i == text.size() || !isDigit(text[i]))
            return std::nullopt;
        for (; i < text.size() && isDigit(text[i]); ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), ExponentLimit);
        if (negativeExponent)
            exponent = -exponent;
    }
    // Any trailing text, blanks included, rejects the whole input.
    if (i != text.size())
        return std::nullopt;
    d.exponent_ = pointShift + exponent;
    d.normalize();
    return d;
}

Decimal Decimal::negated() const
{
    Decimal d = *this;
    // Zero stays non-negative when negated.
    d.negative_ = !isZero() && !negative_;
    return d;
}

Decimal Decimal::timesPowerOfTen(int power) const
{
    Decimal d = *this;
    // Zero keeps exponent 0, its normalized form.
    if (!isZero())
        d.exponent_ += std::clamp(power, -ExponentLimit, ExponentLimit);
    return d;
}

int Decimal::leadingExponent() const
{
    return exponent_ + int(digits_.size()) - 1;
}

Decimal Decimal::roundedToDecimals(int decimals, Rounding rule) const
{
    // The count is the number of digits past the wanted place: 1.23456 ("123456", exponent -5) to
    // 4 decimals drops -4 + 5 = 1 digit.
    return droppingDigits(-std::clamp(decimals, -ExponentLimit, ExponentLimit) - exponent_, rule);
}

Decimal Decimal::roundedToSignificant(int significant, Rounding rule) const
{
    return droppingDigits(int(digits_.size()) - std::max(significant, 1), rule);
}

Decimal Decimal::droppingDigits(int count, Rounding rule) const
{
    const int length = int(digits_.size());
    // A count of zero or below means nothing to drop.
    if (count <= 0 || isZero())
        return *this;
    // With more digits to drop than exist, the first dropped place is a zero, so the value is
    // under half a unit: 0.000004 to 4 decimals drops 2 of 1 digit and gives zero, sign included.
    if (count > length)
        return Decimal();   // below half of the last kept place
    std::string kept = digits_.substr(0, std::size_t(length - count));
    const char first = digits_[std::size_t(length - count)];
    // Digits are kept without trailing zeros, so more than one dropped digit
    // means something beyond a plain half.
    const bool beyondHalf = count > 1;
    // With nothing kept the kept value is 0, which is even: 0.5 to 0 decimals gives 0 by half to
    // even and 1 away from zero.
    const bool keptIsOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
    const bool up = first > '5'
        || (first == '5' && (beyondHalf || rule == Rounding::HalfAwayFromZero || keptIsOdd));
    if (up) {
        // Carries through trailing nines and adds a leading 1 when all are nines: "199" becomes
        // "200", and an empty kept part becomes "1".
        auto digit = kept.rbegin();
        for (; digit != kept.rend() && *digit == '9'; ++digit)
            *digit = '0';
        if (digit == kept.rend())
            kept.insert(kept.begin(), '1');
        else
            ++*digit;
    }
    Decimal d;
    d.negative_ = negative_;
    d.digits_ = std::move(kept);
    // The kept digits stand count places higher; normalize strips the zeros a carry leaves.
    d.exponent_ = exponent_ + count;
    d.normalize();
    return d;
}

std::string Decimal::integerDigits() const
{
    const int length = int(digits_.size());
    // Empty when the leading digit is below the units place; "125" with exponent -1 gives "12".
    if (isZero() || length + exponent_ <= 0)
        return {};
    if (exponent_ >= 0)
        return digits_ + std::string(std::size_t(exponent_), '0');
    return digits_.substr(0, std::size_t(length + exponent_));
}

std::string Decimal::fractionDigits(int count) const
{
    // For 1.25 ("125", exponent -2) and count 3, places 0 and 1 read indexes 1 and 2, "2" and "5",
    // and place 2 falls outside and stays "0"; a long long index keeps large exponents from
    // overflowing.
    std::string text(std::size_t(std::max(count, 0)), '0');
    const int length = int(digits_.size());
    for (int i = 0; i < count; ++i) {
        // The i-th place after the point is the digit of 10^-(i+1).
        const long long index = (long long)length + i + exponent_;
        if (index >= 0 && index < length)
            text[std::size_t(i)] = digits_[std::size_t(index)];
    }
    return text;
}

int Decimal::fractionLength() const
{
    // As trailing zeros are stripped, this is exactly the number of decimals needed.
    return exponent_ < 0 ? -exponent_ : 0;
}

std::string Decimal::plainText() const
{
    if (isZero())
        return "0";
    std::string text = negative_ ? "-" : "";
    text += integerDigits();
    if (fractionLength() > 0)
        text += '.' + fractionDigits(fractionLength());
    return text;
}

std::string Decimal::exponentText() const
{
    if (isZero())
        return "0";
    std::string text = negative_ ? "-" : "";
    text += digits_[0];
    if (digits_.size() > 1)
        text += '.' + digits_.substr(1);
    // "15" with exponent -6 has leading exponent -5 and gives "1.5E-05".
    const int power = leadingExponent();
    std::string powerDigits = std::to_string(power < 0 ? -power : power);
    if (powerDigits.size() < 2)
        powerDigits.insert(0, 1, '0');
    return text + 'E' + (power < 0 ? '-' : '+') + powerDigits;
}

double Decimal::toDouble() const
{
    if (isZero())
        return 0.0;
    // from_chars reads the exact decimal text and rounds it to the nearest double.
    const std::string text = (negative_ ? "-" : "") + digits_ + 'e' + std::to_string(exponent_);
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range with the leading digit above the units place is too large and throws;
        // otherwise the value is too small and gives 0.
        if (leadingExponent() > 0)
            throw std::overflow_error("Overflow");
        return 0.0;
    }
    return value;
}

std::optional<std::int64_t> Decimal::toInt64() const
{
    if (isZero())
        return 0;
    // A negative exponent after normalizing means a nonzero fraction, which gives nullopt rather
    // than rounding; more than 19 integer digits exceed any 64-bit value, and 19 fit in 128 bits.
    if (exponent_ < 0 || int(digits_.size()) + exponent_ > 19)
        return std::nullopt;
    __extension__ using Int128 = __int128;
    Int128 magnitude = 0;
    for (char digit : integerDigits())
        magnitude = magnitude * 10 + (digit - '0');
    // The limit is one larger for negatives so INT64_MIN fits.
    const Int128 limit = Int128(INT64_MAX) + (negative_ ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    return std::int64_t(negative_ ? -magnitude : magnitude);
}

void Decimal::normalize()
{
    const auto first = digits_.find_first_not_of('0');
    // All zeros, or no digits, become the canonical zero with its sign and exponent reset.
    if (first == std::string::npos) {
        *this = Decimal();
        return;
    }
    const auto last = digits_.find_last_not_of('0');
    // Each trailing zero removed raises the exponent by one ("1250", -3 becomes "125", -2);
    // leading zeros removed change nothing, as the exponent belongs to the last digit.
    exponent_ += int(digits_.size() - 1 - last);
    digits_ = digits_.substr(first, last - first + 1);
}

} // namespace vb::detail
