// The date patterns of Format (see Values.h).

#include "values/PatternLiteral.h"
#include "values/Values.h"

#include <QLocale>

#include <algorithm>
#include <iterator>

namespace vb {

namespace {

// MonthOrMinute is provisional: tokenize gives it to "m" and "mm", and resolveMinutes turns every
// such token into Minute or Month before rendering.
enum class DatePart { Day, Month, MonthOrMinute, Year, Hour, Minute, Second, Designator, Literal };

// width is the length of the run of one letter ("yyyy" gives 4); literals and designators keep 0.
struct DateToken {
    DatePart part = DatePart::Literal;
    qsizetype width = 0;
    QString text;   // a literal's text, or the designator as written ("AM/PM", "AMPM")
};

// Takes the lowercased letter, so "DD" and "dd" mean the same; "mmm" and longer are always a month
// name, and letters not listed become literals.
DatePart partOfLetter(QChar lower, qsizetype width)
{
    switch (lower.unicode()) {
    case 'd': return DatePart::Day;
    case 'm': return width <= 2 ? DatePart::MonthOrMinute : DatePart::Month;
    case 'y': return DatePart::Year;
    case 'h': return DatePart::Hour;
    case 'n': return DatePart::Minute;
    case 's': return DatePart::Second;
    default: return DatePart::Literal;
    }
}

// Designators are tried before letters at each position, so the "M" of "AM/PM" is never read as a
// month; QStringView::mid clamps at the end, so a shorter remainder never matches.
QList<DateToken> tokenize(const QString& pattern)
{
    static const QString designators[] = {QStringLiteral("AM/PM"), QStringLiteral("AMPM"), QStringLiteral("A/P")};
    QList<DateToken> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const auto designator = std::find_if(std::begin(designators), std::end(designators), [&](const QString& d) {
            return QStringView(pattern).mid(i, d.size()).compare(d, Qt::CaseInsensitive) == 0;
        });
        if (designator != std::end(designators)) {
            tokens.append({DatePart::Designator, 0, pattern.mid(i, designator->size())});
            // Lands on the designator's last character; the loop's ++i steps past it.
            i += designator->size() - 1;
            continue;
        }
        const QChar lower = pattern.at(i).toLower();
        qsizetype width = 1;
        // The run compares lowercased characters, so a mixed-case run such as "dD" is one token of
        // width 2.
        while (i + width < pattern.size() && pattern.at(i + width).toLower() == lower)
            ++width;
        const DatePart part = partOfLetter(lower, width);
        if (part == DatePart::Literal) {
            // takeLiteral leaves i on the literal's last character (the escaped one or the closing
            // quote); the width counted above is ignored, so "::" becomes two one-character
            // literals.
            tokens.append({DatePart::Literal, 0, detail::takeLiteral(pattern, i)});
            continue;
        }
        tokens.append({part, width, {}});
        i += width - 1;
    }
    return tokens;
}

// "m" is a minute right after an hour or right before a second, with only
// literals ("hh:mm", "mm:ss") in between.
void resolveMinutes(QList<DateToken>& tokens)
{
    // Walks from `from` in direction `step` past literals and returns the first other part, or
    // Literal at either end; tokens to the left were already resolved by the loop below.
    const auto neighbour = [&](qsizetype from, qsizetype step) -> DatePart {
        for (qsizetype k = from + step; k >= 0 && k < tokens.size(); k += step) {
            if (tokens[k].part != DatePart::Literal)
                return tokens[k].part;
        }
        return DatePart::Literal;
    };
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        if (tokens[k].part != DatePart::MonthOrMinute)
            continue;
        // "hh:mm" has Hour before and "mm:ss" has Second after, so both give Minute; in
        // "dd/mm/yyyy" the neighbours are Day and Year, so it is Month.
        const bool minute = neighbour(k, -1) == DatePart::Hour || neighbour(k, +1) == DatePart::Second;
        tokens[k].part = minute ? DatePart::Minute : DatePart::Month;
    }
}

// The field width is capped at 2: 5 with width 1 gives "5", with width 2 or more "05".
QString number(int value, qsizetype width)
{
    return QStringLiteral("%1").arg(value, int(std::min<qsizetype>(width, 2)), 10, QLatin1Char('0'));
}

// "AMPM" uses the locale's texts; other forms give the part before or after the slash as written,
// so "A/P" gives "A" or "P" and "am/pm" keeps its lower case.
QString designatorText(const QString& written, bool morning)
{
    if (written.compare(QLatin1String("AMPM"), Qt::CaseInsensitive) == 0)
        return morning ? QLocale().amText() : QLocale().pmText();
    return written.section(QLatin1Char('/'), morning ? 0 : 1, morning ? 0 : 1);
}

QString render(const DateToken& token, QDate date, QTime time, bool twelveHour)
{
    const QLocale locale;
    // Width 3 gives short names and 4 or more long names; widths 1 and 2 are numbers.
    const auto nameFormat = token.width == 3 ? QLocale::ShortFormat : QLocale::LongFormat;
    switch (token.part) {
    case DatePart::Day:
        return token.width <= 2 ? number(date.day(), token.width) : locale.dayName(date.dayOfWeek(), nameFormat);
    case DatePart::Month:
        return token.width <= 2 ? number(date.month(), token.width) : locale.monthName(date.month(), nameFormat);
    case DatePart::Year:
        // A single "y" is the day of the year; "yy" and "yyy" give two digits, four or more a
        // zero-padded year.
        if (token.width == 1)
            return QString::number(date.dayOfYear());
        return token.width < 4 ? number(date.year() % 100, 2)
                               : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    case DatePart::Hour: {
        // In twelve-hour mode hours 0 and 12 show 12 and 13 shows 1; otherwise the 24-hour value.
        const int hour = twelveHour && time.hour() % 12 == 0 ? 12 : twelveHour ? time.hour() % 12 : time.hour();
        return number(hour, token.width);
    }
    case DatePart::Minute: return number(time.minute(), token.width);
    case DatePart::Second: return number(time.second(), token.width);
    case DatePart::Designator: return designatorText(token.text, time.hour() < 12);
    case DatePart::MonthOrMinute:
    case DatePart::Literal: break;
    }
    // Literals give their text; MonthOrMinute no longer occurs after resolveMinutes and would give
    // empty text.
    return token.text;
}

QString formatDateAndTime(QDate date, QTime time, const QString& pattern)
{
    QList<DateToken> tokens = tokenize(pattern);
    resolveMinutes(tokens);
    // One designator anywhere in the pattern switches every hour token to twelve-hour form.
    const bool twelveHour = std::any_of(tokens.begin(), tokens.end(),
                                        [](const DateToken& t) { return t.part == DatePart::Designator; });
    QString text;
    for (const DateToken& token : tokens)
        text += render(token, date, time, twelveHour);
    return text;
}

const QString ShortDate = QStringLiteral("dd/mm/yyyy");

} // namespace

// An invalid date gives empty text; a date alone renders at midnight, so time parts show zeros.
QString Format(const QDate& date, const QString& pattern)
{
    if (!date.isValid())
        return {};
    return formatDateAndTime(date, QTime(0, 0), pattern.isEmpty() ? ShortDate : pattern);
}

QString Format(const QDateTime& dateTime, const QString& pattern)
{
    if (!dateTime.isValid())
        return {};
    const QTime time = dateTime.time();
    // The default pattern adds the time only when it is not exactly midnight.
    const QString general = time == QTime(0, 0) ? ShortDate : ShortDate + QStringLiteral(" hh:mm:ss");
    return formatDateAndTime(dateTime.date(), time, pattern.isEmpty() ? general : pattern);
}

// Writes the eight digits directly for years 0 to 9999 (year 987 gives "0987"); other years and
// invalid dates fall back to QDate::toString.
QString compactDate(const QDate& date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid() || year < 0 || year > 9999)
        return date.toString(QStringLiteral("yyyyMMdd"));
    const char16_t digits[8] = {char16_t(u'0' + year / 1000),      char16_t(u'0' + year / 100 % 10),
                                char16_t(u'0' + year / 10 % 10),   char16_t(u'0' + year % 10),
                                char16_t(u'0' + month / 10),       char16_t(u'0' + month % 10),
                                char16_t(u'0' + day / 10),         char16_t(u'0' + day % 10)};
    // QChar has the size and layout of a char16_t, so the array is read as eight characters.
    return QString(reinterpret_cast<const QChar*>(digits), 8);
}

} // namespace vb
