#pragma once
// Money: a 64-bit count of ten-thousandths, as the programs' currency type.
// Arithmetic is exact; where a calculation rounds, the caller names the rule
// (half away from zero, or half to even) at that place. A result beyond the
// range (about +-922337203685477.5807) throws std::overflow_error, a division
// by zero std::domain_error, as the runtime raised its errors there.

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromScaled(std::int64_t tenThousandths) { Currency c; c.scaled_ = tenThousandths; return c; }
    static constexpr Currency fromInt(std::int64_t units)
    {
        std::int64_t scaled = 0;
        const bool overflowed = __builtin_mul_overflow(units, Scale, &scaled);
        return fromScaled(checked(overflowed, scaled));
    }
    // A double brought to four decimals, halves to even as the currency
    // conversion of the programs' runtime does; the double is taken as its
    // shortest decimal text, so 0.00005 is a half and gives 0, 0.00015 gives
    // 0.0002. NaN, infinities and values out of range throw.
    static Currency fromDouble(double value);
    // Reads "-1234.5678" (sign, digits, optional point and up to four
    // decimals; more decimals are rounded half away from zero), blanks
    // around allowed. Nothing else, and nothing out of range.
    static std::optional<Currency> parse(const QString& text);

    constexpr std::int64_t scaled() const { return scaled_; }
    double toDouble() const { return double(scaled_) / Scale; }

    // Rounded to `decimals` places (0 to 4; others are brought into that range).
    Currency roundHalfAwayFromZero(int decimals) const;
    Currency roundHalfToEven(int decimals) const;

    // Plain text with a point and as many decimals as asked: "-12.50";
    // rounded half away from zero below four decimals, zeros added beyond.
    QString toFixed(int decimals) const;

    constexpr Currency operator-() const { return Currency() - *this; }
    constexpr Currency operator+(Currency o) const
    {
        std::int64_t sum = 0;
        const bool overflowed = __builtin_add_overflow(scaled_, o.scaled_, &sum);
        return fromScaled(checked(overflowed, sum));
    }
    constexpr Currency operator-(Currency o) const
    {
        std::int64_t difference = 0;
        const bool overflowed = __builtin_sub_overflow(scaled_, o.scaled_, &difference);
        return fromScaled(checked(overflowed, difference));
    }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    // Products and quotients keep four decimals, halves away from zero.
    Currency multipliedBy(Currency o) const;
    Currency dividedBy(Currency o) const;
    constexpr auto operator<=>(const Currency&) const = default;

private:
    static constexpr std::int64_t checked(bool overflowed, std::int64_t result)
    {
        if (overflowed)
            throw std::overflow_error("Overflow");
        return result;
    }

    std::int64_t scaled_ = 0;
};

Q_DECLARE_METATYPE(Currency)
