/*
 * Tests the Windows-1252 text helpers. Every byte value must decode and encode back unchanged, and
 * high bytes must map to the code page's characters. Characters the code page lacks become '?'
 * (code 63). readLines must split on CR LF and on LF, and writeLines must end each line with CR
 * LF.
 */
#include "text/Ansi.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Ansi, EveryByteSurvivesDecodeAndEncode)
{
    // Each of the 256 byte values appears once, so one equality shows that no byte is lost or
    // changed by the round trip.
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));
    EXPECT_EQ(ansi::encode(ansi::decode(all)), all);
}

TEST(Ansi, HighRangeUsesWindowsCharacters)
{
    const QString decoded = ansi::decode(QByteArray("\x80\x8A\x93\x99\x9F\xD1", 6));
    EXPECT_EQ(decoded, u"€Š“™ŸÑ"_s);
    EXPECT_EQ(ansi::code(u'€'), 0x80);
    EXPECT_EQ(ansi::code(u'Ñ'), 0xD1);
}

TEST(Ansi, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(ansi::encode(u"aΩb😀c"_s), QByteArray("a?b?c"));
    EXPECT_EQ(ansi::code(u'Ω'), 63);
    // U+0080 is a C1 control that 1252 has no byte for (0x80 is the euro sign).
    EXPECT_EQ(ansi::code(QChar(0x80)), 63);
}

TEST(Ansi, AppendedTextFollowsWhatTheBufferHolds)
{
    QByteArray bytes("ab");
    // Four characters are appended: two code-page characters, a surrogate pair and a lone high
    // surrogate. Only two '?' come out, so the pair yields one '?' and the lone surrogate another.
    ansi::appendEncoded(bytes, u"ñ€😀"_s + QChar(0xD83D));
    EXPECT_EQ(bytes, QByteArray("ab\xF1\x80??"));
}

TEST(Ansi, ReadLinesSplitsOnCrLfAndLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"lines.txt"_s);
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    // A final line break adds no empty line, so "a\r\n\r\n" is two lines. A last line without a
    // break still counts, and an empty file has no lines.
    const Case cases[] = {
        {"a\r\nb\nc\r\n", {u"a"_s, u"b"_s, u"c"_s}},
        {"a\r\n\r\n", {u"a"_s, QString()}},
        {"last", {u"last"_s}},
        {"", {}},
        {"\xD1\x80\n", {u"Ñ€"_s}},
    };
    // One path is reused, and Truncate makes each case hold only its own bytes.
    for (const Case& c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        bool ok = false;
        EXPECT_EQ(ansi::readLines(path, &ok), c.lines) << c.bytes.toStdString();
        EXPECT_TRUE(ok);
    }
    // ok starts true, so only readLines can clear it for the missing file.
    bool ok = true;
    EXPECT_TRUE(ansi::readLines(dir.filePath(u"missing.txt"_s), &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(Ansi, WriteLinesEndsEveryLineWithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"out.txt"_s);
    // The empty QString must still be written as an empty line with its own CR LF.
    ASSERT_TRUE(ansi::writeLines(path, {u"Ñandú"_s, QString(), u"€"_s}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xD1" "and\xFA\r\n\r\n\x80\r\n"));
    EXPECT_FALSE(ansi::writeLines(dir.filePath(u"no/such/folder/out.txt"_s), {u"x"_s}));
}
