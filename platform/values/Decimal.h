#pragma once
// An exact decimal number, the common ground of this folder's conversions:
// a double is taken as the shortest decimal that reads back as the same
// double (2.675, not 2.67499999999999982236431605997495353221893310546875),
// so rounding and number patterns treat it as the number that was typed.
// Internal to the values folder; the programs use Values.h and Currency.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vb::detail {

enum class Rounding { HalfAwayFromZero, HalfToEven };

class Decimal {
public:
    Decimal() = default;   // zero

    // Finite values only; callers deal with NaN and infinities first.
    static Decimal fromDouble(double value);
    // The exact binary value rounded to `significant` digits, as the C runtime
    // writes it (the text conversions of the old runtime worked that way).
    static Decimal fromDouble(double value, int significant);
    static Decimal fromFloat(float value, int significant);
    // value / 10^decimals.
    static Decimal fromScaled(std::int64_t value, int decimals);
    // "[+-]digits[.digits][(e|E)[+-]digits]", at least one mantissa digit.
    static std::optional<Decimal> parse(std::string_view text);

    bool isZero() const { return digits_.empty(); }
    bool isNegative() const { return negative_; }
    Decimal negated() const;
    Decimal timesPowerOfTen(int power) const;
    // The power of ten of the leading digit: 1234.5 gives 3, 0.05 gives -2.
    int leadingExponent() const;

    Decimal roundedToDecimals(int decimals, Rounding rule) const;
    Decimal roundedToSignificant(int significant, Rounding rule) const;

    // Digits before the point, without leading zeros ("" below 1).
    std::string integerDigits() const;
    // The first `count` digits after the point, zeros added to fill.
    std::string fractionDigits(int count) const;

    // "-1234.5", ".5", "0": no exponent, no trailing zeros.
    std::string plainText() const;
    // "1.5E-05", "-1E+15": at least two exponent digits.
    std::string exponentText() const;

    // Throws std::overflow_error beyond double's range; tiny values give 0.
    double toDouble() const;
    // Whole values within 64 bits; nullopt otherwise.
    std::optional<std::int64_t> toInt64() const;

private:
    Decimal droppingDigits(int count, Rounding rule) const;
    void normalize();
    int fractionLength() const;

    bool negative_ = false;
    std::string digits_;          // no leading or trailing zeros; empty for zero
    int exponent_ = 0;            // value = digits_ x 10^exponent_
};

} // namespace vb::detail
