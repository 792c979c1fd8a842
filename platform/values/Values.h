#pragma once
// The value functions of the programs' old runtime that the code leans on:
// reading numbers from text, the shortest number texts, number and date
// patterns, and the two rounding rules. Locale-free: "." is the decimal
// point, "," the thousands separator, "$" the currency symbol.
//
// Doubles are taken as the shortest decimal that reads back as the same
// double, so 2.675 rounds to 2.68 and 1.005 formats as "1.01" with "0.00";
// the runtime's binary arithmetic gave 2.67 and "1.00" there, which no user
// expected. Only the 15-digit texts of numberText round the exact binary
// value, as the runtime's conversion to text did.
//
// Errors: a result beyond its type's range throws std::overflow_error (the
// runtime's "Overflow").

#include "values/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <concepts>

namespace vb {

// ---- Reading numbers -------------------------------------------------------

// The leading number of a text: blanks, tabs and line feeds are skipped
// anywhere (" 1 2" gives 12); an optional sign, digits, one ".", an optional
// exponent (E or D, optional sign, digits); reading stops at the first
// character that cannot continue the number. "&H1F" and "&O17" (or "&17")
// read hexadecimal and octal, 16-bit values as signed ("&HFFFF" is -1). No
// number gives 0; "1,250.00" gives 1.
double Val(const QString& text);

// The whole text, blanks around it allowed, is one number: a sign before or
// after it, an optional leading "$", digits with "," only between digits, at
// most one ".", an optional exponent (E, optional sign, digits). "1,250.00"
// and "0001" are numeric; "E001", "&H1F" and "" are not.
bool IsNumeric(const QString& text);

// ---- Shortest number texts -------------------------------------------------

// "." as the point, no thousands separators, no trailing zeros, no zero
// before the point below 1 (".5", "-.25"), "0" for zero. Doubles keep 15
// significant digits and use the exponent form ("1E+15", "1.5E-05") from
// 1E15 up and below 1E-4; singles keep 7 digits and switch at 1E7 up and
// below 1E-4. Currency is written exactly, never in exponent form: its whole
// range (about 9.2E14, steps of 1E-4) lies between the two bounds.
// NaN and infinities give "NaN", "Inf", "-Inf".
QString numberText(double value);
QString numberText(float value);
QString numberText(Currency value);

// numberText with a blank in front of a number that is not negative.
QString Str(double value);
QString Str(qint64 value);
QString Str(Currency value);
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, qint64>)
QString Str(T value) { return Str(qint64(value)); }

// ---- Patterns --------------------------------------------------------------

// Number patterns: "0" a digit always shown, "#" a digit shown only when
// significant, "," anywhere among the whole-number placeholders groups
// thousands, "." the decimal point (always written when in the pattern:
// 1 with "#.##" gives "1."), "%" multiplies by 100; any other character, a
// "\"-escaped one or a "quoted" text is written as it stands ("(#,##0.00)").
// The count of placeholders after the point sets the decimals; the value is
// rounded to them half away from zero, then trailing zeros are dropped back
// to the last "0" placeholder ("0.#0" keeps two decimals, "0.0#" one or two).
// Digits beyond the whole-number placeholders are all written. A negative
// value gets "-" in front, unless it rounds to zero ("0.00", never "-0.00").
// An empty pattern gives numberText (for integers, their digits).
// Not handled: ";" sections, scientific patterns, "," scaling by thousands.
QString Format(double value, const QString& pattern);
QString Format(Currency value, const QString& pattern);
QString Format(qint64 value, const QString& pattern);
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, qint64>)
QString Format(T value, const QString& pattern) { return Format(qint64(value), pattern); }
// A numeric text (see IsNumeric) is formatted as the number it holds, exactly;
// any other text, or an empty pattern, gives the text unchanged.
QString Format(const QString& text, const QString& pattern);

// Date patterns, letters in either case: "d" "dd" day, "ddd" "dddd" day name,
// "m" "mm" month, "mmm" "mmmm" month name, "yy" "yyyy" year, "y" day of the
// year, "h" "hh" hour, "n" "nn" minute, "s" "ss" second, "AMPM" (the
// locale's designator), "AM/PM", "am/pm", "A/P", "a/p" (12-hour clock when
// any is present). "m"/"mm" mean minutes right after an hour or right before
// a second ("hh:mm:ss"), months otherwise. Other characters are literal.
// An invalid date gives ""; an empty pattern gives "dd/mm/yyyy", followed by
// " hh:mm:ss" for a date and time whose time is not midnight.
QString Format(const QDate& date, const QString& pattern);
// "yyyymmdd" as files and check codes write a date, for work that writes
// one per row ("" for an invalid date).
QString compactDate(const QDate& date);
QString Format(const QDateTime& dateTime, const QString& pattern);

// ---- Blanks ----------------------------------------------------------------

// The runtime's Trim and RTrim: only blanks go; tabs and line breaks stay.
QString Trim(const QString& text);
QString RTrim(const QString& text);

// ---- Rounding --------------------------------------------------------------

// To `decimals` places (negative: tens, hundreds ...). Non-finite values are
// returned as they are.
double roundHalfAwayFromZero(double value, int decimals = 0);
// The runtime's Round, CInt and CLng rule: 6.5 gives 6, 7.5 gives 8.
double roundHalfToEven(double value, int decimals = 0);
// CInt/CLng: throws std::overflow_error outside 64 bits or for NaN.
qint64 toIntegerHalfToEven(double value);

} // namespace vb
