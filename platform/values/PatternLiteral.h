#pragma once
// How number and date patterns write a character as it stands: "\x" is x,
// "text in quotes" is the text, anything else is the character itself.
// Internal to the values folder.

#include <QString>

namespace vb::detail {

// The literal text at `i`; leaves `i` on its last character.
inline QString takeLiteral(const QString& pattern, qsizetype& i)
{
    const QChar c = pattern.at(i);
    if (c == QLatin1Char('\\') && i + 1 < pattern.size())
        return QString(pattern.at(++i));
    if (c == QLatin1Char('"')) {
        const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
        const qsizetype end = close < 0 ? pattern.size() : close;
        const QString quoted = pattern.mid(i + 1, end - i - 1);
        i = close < 0 ? pattern.size() - 1 : close;
        return quoted;
    }
    return QString(c);
}

} // namespace vb::detail
