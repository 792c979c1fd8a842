#include "text/Ansi.h"

#include <QFile>
#include <QSaveFile>

#include <array>
#include <cstdint>
#include <cstring>

namespace ansi {

namespace {

constexpr char Unrepresentable = '?';

// 0x80..0x9F is where Windows-1252 differs from Latin-1. The five codes
// that the code page leaves undefined map to the C1 control of the same
// number, as Windows' own conversion does, so such bytes survive a round trip.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> makeTable()
{
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = char16_t(byte);
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = HighControlRange[i];
    return table;
}

constexpr std::array<char16_t, 256> ToUnicode = makeTable();

} // namespace

QString decode(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(ToUnicode[static_cast<unsigned char>(byte)]);
    return text;
}

int code(QChar character)
{
    const char16_t unicode = character.unicode();
    if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF))
        return unicode;
    for (int i = 0; i < int(HighControlRange.size()); ++i) {
        if (HighControlRange[i] == unicode)
            return 0x80 + i;
    }
    return Unrepresentable;
}

QByteArray encode(const QString& text)
{
    QByteArray bytes;
    appendEncoded(bytes, text);
    return bytes;
}

void appendEncoded(QByteArray& bytes, QStringView text)
{
    // One byte a character at most: room is made once and trimmed after.
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char* out = bytes.data() + start;
    const char16_t* in = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Report lines are mostly ASCII: four characters at a time while they are.
        while (i + 4 <= text.size()) {
            std::uint64_t four;
            std::memcpy(&four, in + i, sizeof four);
            if (four & 0xFF80FF80FF80FF80ULL)
                break;
            out[0] = char(in[i]);
            out[1] = char(in[i + 1]);
            out[2] = char(in[i + 2]);
            out[3] = char(in[i + 3]);
            out += 4;
            i += 4;
        }
        if (i == text.size())
            break;
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            *out++ = char(c.unicode());
            continue;
        }
        // A character outside the BMP is one '?', not one per surrogate.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        *out++ = char(code(c));
    }
    bytes.resize(out - bytes.constData());
}

QStringList splitLines(const QByteArray& bytes)
{
    QStringList lines = decode(bytes).split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

QStringList readLines(const QString& path, bool* ok)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    if (!opened)
        return {};
    return splitLines(file.readAll());
}

bool writeLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encode(line);
        bytes += "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace ansi
