/*
 * Reads and writes keys of INI files in the manner of the Windows profile calls, a relative file
 * name lying in the folder windowsFolder gives. Each call reads the whole file as lines through
 * ansi::readLines. It then finds the first section whose header matches and, within it, the first
 * matching key, then changes the lines and writes them all back with ansi::writeLines. Names
 * compare without case, and blanks around names and values are ignored.
 */
#include "profile/Profile.h"

#include "text/Ansi.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <optional>

namespace profile {

namespace {

bool isBlank(QChar c)
{
    // Only space and tab count; other whitespace stays part of names and values.
    return c == u' ' || c == u'\t';
}

QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

QString trimTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return text.left(end);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "[name]" with optional blanks around; the name is what stands between
// the first '[' and the last ']'.
std::optional<QString> sectionHeader(const QString& line)
{
    const QString text = trimBlanks(line);
    if (!text.startsWith(u'['))
        return std::nullopt;
    // The last ']' closes the name, so "[ a]b ]" names "a]b"; a line with '[' but no ']' is no
    // header.
    const qsizetype close = text.lastIndexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimBlanks(QStringView(text).sliced(1, close - 1));
}

struct KeyLine {
    QString key;
    QString value;
};

std::optional<KeyLine> keyLine(const QString& line)
{
    const QString text = trimBlanks(line);
    // Comment lines and headers carry no key.
    if (text.startsWith(u';') || text.startsWith(u'['))
        return std::nullopt;
    const qsizetype equals = text.indexOf(u'=');
    // No '=' (-1) or '=' first (0) gives no key; "Path = /x" gives key "Path" and value "/x".
    if (equals <= 0)
        return std::nullopt;
    KeyLine parsed{trimBlanks(QStringView(text).first(equals)),
                   trimBlanks(QStringView(text).sliced(equals + 1))};
    if (parsed.key.isEmpty())
        return std::nullopt;
    return parsed;
}

// Lines [header + 1, end) belong to the section.
struct SectionSpan {
    qsizetype header;
    qsizetype end;
};

std::optional<SectionSpan> findSection(const QStringList& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionHeader(lines[i]);
        if (!name || !sameName(*name, section))
            continue;
        qsizetype end = i + 1;
        // The section runs to the next header or the end of the file; a later header with the same
        // name is never reached.
        while (end < lines.size() && !sectionHeader(lines[end]))
            ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

qsizetype findKey(const QStringList& lines, SectionSpan span, const QString& key)
{
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const auto parsed = keyLine(lines[i]);
        if (parsed && sameName(parsed->key, key))
            return i;
    }
    return -1;
}

// One pair of matching quotes around the value is dropped, as Windows does.
QString withoutQuotes(const QString& value)
{
    // Only a matching pair is dropped: 'a' gives a, while a lone quote character stays as it is.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

bool breaksLine(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

QString windowsFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("WINDIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // Without WINDIR, a folder under the user's data location, created when missing.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           + QStringLiteral("/jxw/windows");
    QDir().mkpath(folder);
    return folder;
}

QString iniPath(const QString& fileName)
{
    if (QFileInfo(fileName).isAbsolute())
        return fileName;
    return QDir(windowsFolder()).filePath(fileName);
}

QString getString(const QString& file, const QString& section, const QString& key,
                  const QString& defaultValue, int bufferSize)
{
    // The default loses its trailing blanks; a value found in the file was already trimmed by
    // keyLine.
    QString value = trimTrailingBlanks(defaultValue);
    bool read = false;
    // A missing or unreadable file leaves the default.
    const QStringList lines = ansi::readLines(iniPath(file), &read);
    if (read) {
        if (const auto span = findSection(lines, section)) {
            const qsizetype at = findKey(lines, *span, key);
            if (at >= 0)
                value = withoutQuotes(keyLine(lines[at])->value);
        }
    }
    // Cut to bufferSize - 1 characters, as room for a terminator: 4096 keeps 4095, and a size of 0
    // or 1 gives an empty string.
    return value.left(qMax(0, bufferSize - 1));
}

bool writeString(const QString& file, const QString& section, const QString& key,
                 const QString& value)
{
    // A line break, or an '=' in the key, would make the written line parse back differently, so
    // such input is refused.
    if (section.isEmpty() || key.isEmpty() || key.contains(u'=') || breaksLine(section)
        || breaksLine(key) || breaksLine(value))
        return false;

    const QString path = iniPath(file);
    bool read = false;
    QStringList lines = ansi::readLines(path, &read);
    // A file that exists but cannot be read must not be replaced by one key.
    if (!read && QFileInfo::exists(path))
        return false;

    const auto span = findSection(lines, section);
    if (!span) {
        // A new section goes at the end of the file with its one key.
        lines << QLatin1Char('[') + section + QLatin1Char(']') << key + QLatin1Char('=') + value;
    } else if (const qsizetype at = findKey(lines, *span, key); at >= 0) {
        // The key keeps its spelling from the file; only the value changes.
        lines[at] = keyLine(lines[at])->key + QLatin1Char('=') + value;
    } else {
        // After the section's last non-blank line, so a blank line that
        // separates it from the next section stays where it is.
        qsizetype insertAt = span->end;
        // E.g. for header, a=1, a blank line, then the next header, the new key goes right after
        // a=1.
        while (insertAt > span->header + 1 && trimBlanks(lines[insertAt - 1]).isEmpty())
            --insertAt;
        lines.insert(insertAt, key + QLatin1Char('=') + value);
    }
    return ansi::writeLines(path, lines);
}

bool removeSection(const QString& file, const QString& section)
{
    const QString path = iniPath(file);
    // A missing file already lacks the section, so there is nothing to do and it counts as
    // success.
    if (!QFileInfo::exists(path))
        return true;
    bool read = false;
    QStringList lines = ansi::readLines(path, &read);
    if (!read)
        return false;
    const auto span = findSection(lines, section);
    if (!span)
        return true;
    // Removes the header and every line up to the next header, blank lines and comments included.
    lines.remove(span->header, span->end - span->header);
    return ansi::writeLines(path, lines);
}

} // namespace profile
