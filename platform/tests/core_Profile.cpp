/*
 * Exercises the profile functions that read and write INI files by bare name inside a temporary
 * folder, which profile::windowsFolder reports while the fixture lives. Reads ignore case in
 * section and key names, trim spaces around values, drop surrounding quotes, cap values by a
 * buffer size and fall back to a trimmed default. Writes keep comments, blank lines and the stored
 * spelling of a key, end every line with CRLF and store text as Windows-1252. Each test lays down
 * raw bytes through writeIni and then compares the file's bytes through iniBytes.
 */
#include "TemporaryWindowsFolder.h"
#include "profile/Profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Ini = u"QMR000.INI"_s;

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(windows_.isValid()); }
    void writeIni(const QByteArray& bytes)
    {
        QFile file(iniFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray iniBytes()
    {
        QFile file(iniFile());
        // A missing file reads as empty bytes, so tests can assert that a file was not created.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString iniFile() const { return QDir(windows_.path()).filePath(Ini); }

    TemporaryWindowsFolder windows_;
};

TEST_F(ProfileTest, BareNameResolvesIntoWindowsFolder)
{
    EXPECT_EQ(profile::windowsFolder(), windows_.path());
    EXPECT_EQ(profile::iniPath(Ini), iniFile());
    // A path that is not a bare name is returned unchanged rather than placed in the folder.
    EXPECT_EQ(profile::iniPath(u"/etc/other.ini"_s), u"/etc/other.ini"_s);
}

TEST_F(ProfileTest, ReadsAsTheFixedBufferCallDid)
{
    const QByteArray longValue(300, 'x');
    // The file mixes CRLF and LF line ends and repeats a key in an earlier section than the one
    // asked for. It also pads a value with spaces and a tab, and each read must see through all of
    // these.
    writeIni("; suite settings\r\n"
             "[Other]\r\n"
             "SysUser=WRONG\r\n"
             "\r\n"
             "[oPTIONS]\r\n"
             "  SysPath  =   /opt/jxw/ \t\r\n"
             "sysuser=ADMIN\n"
             "Quoted=\"  spaced  \"\r\n"
             "Empty=\r\n"
             "Nombre=\xD1\x61ndu\r\n"
             "Long=" + longValue + "\r\n");
    struct Case {
        QString section, key, defaultValue, expected;
    };
    // Empty gives an empty string, not the default, because the key exists. A missing key gets the
    // default with its trailing spaces trimmed, and an absent section with no default gives an
    // empty string.
    const Case cases[] = {
        {u"Options"_s, u"SysPath"_s, {}, u"/opt/jxw/"_s},
        {u"OPTIONS"_s, u"SYSUSER"_s, {}, u"ADMIN"_s},
        {u"Options"_s, u"Quoted"_s, {}, u"  spaced  "_s},
        {u"Options"_s, u"Empty"_s, u"dflt"_s, QString()},
        {u"Options"_s, u"Nombre"_s, {}, u"Ñandu"_s},
        {u"Options"_s, u"Long"_s, {}, QString(254, u'x')},
        {u"Options"_s, u"Missing"_s, u"dflt  "_s, u"dflt"_s},
        {u"Options"_s, u"Missing"_s, {}, QString()},
        {u"Nowhere"_s, u"SysUser"_s, {}, QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(profile::getString(Ini, c.section, c.key, c.defaultValue), c.expected)
            << c.section.toStdString() << "/" << c.key.toStdString();
    }
    // The last argument is a buffer size that counts a terminator: size 4 keeps 3 characters,
    // "/op". In the same way, the 300-character Long value above comes back as 254.
    EXPECT_EQ(profile::getString(Ini, u"Options"_s, u"SysPath"_s, {}, 4), u"/op"_s);
}

TEST_F(ProfileTest, MissingFileReadsAsDefault)
{
    // With no file at all, a read gives the default, or an empty string when none is passed.
    EXPECT_EQ(profile::getString(Ini, u"Options"_s, u"SysUser"_s, u"none"_s), u"none"_s);
    EXPECT_EQ(profile::getString(Ini, u"Options"_s, u"SysUser"_s), QString());
}

TEST_F(ProfileTest, WriteKeepsTheRestOfTheFileInWindows1252)
{
    writeIni("; suite settings\r\n"
             "[Options]\r\n"
             "sysuser=ADMIN\r\n"
             "\r\n"
             "[Other]\n"
             "Key=1\n");
    // Section and key match ignoring case, so the value replaces sysuser in place and keeps its
    // lowercase spelling. SystemDB is added after the section's last key and before the blank
    // line, and the New section is appended at the end.
    ASSERT_TRUE(profile::writeString(Ini, u"OPTIONS"_s, u"SysUser"_s, u"ÑANDÚ"_s));
    ASSERT_TRUE(profile::writeString(Ini, u"Options"_s, u"SystemDB"_s, u"/opt/jxw/QMR000.MDW"_s));
    ASSERT_TRUE(profile::writeString(Ini, u"New"_s, u"A"_s, u"b"_s));
    // Every line, including the LF-only lines of Other, now ends in CRLF, and each non-ASCII
    // letter is stored as one Windows-1252 byte.
    EXPECT_EQ(iniBytes(), QByteArray("; suite settings\r\n"
                                     "[Options]\r\n"
                                     "sysuser=\xD1\x41ND\xDA\r\n"
                                     "SystemDB=/opt/jxw/QMR000.MDW\r\n"
                                     "\r\n"
                                     "[Other]\r\n"
                                     "Key=1\r\n"
                                     "[New]\r\n"
                                     "A=b\r\n"));
    EXPECT_EQ(profile::getString(Ini, u"options"_s, u"SYSUSER"_s), u"ÑANDÚ"_s);
}

TEST_F(ProfileTest, WriteCreatesAMissingFile)
{
    ASSERT_TRUE(profile::writeString(Ini, u"Options"_s, u"SysUser"_s, u"ADMIN"_s));
    EXPECT_EQ(iniBytes(), QByteArray("[Options]\r\nSysUser=ADMIN\r\n"));
}

TEST_F(ProfileTest, WriteRefusesTextThatWouldBreakTheFile)
{
    writeIni("[Options]\r\nSysUser=ADMIN\r\n");
    // A line break in a value would add a line of its own, and an = in a key would split
    // differently on reading. Both writes fail and leave the file byte for byte as it was.
    EXPECT_FALSE(profile::writeString(Ini, u"Options"_s, u"SysUser"_s, u"X\r\nSysPath=/evil"_s));
    EXPECT_FALSE(profile::writeString(Ini, u"Options"_s, u"Sys=User"_s, u"X"_s));
    EXPECT_EQ(iniBytes(), QByteArray("[Options]\r\nSysUser=ADMIN\r\n"));
}

TEST_F(ProfileTest, RemoveSectionTakesItsKeysAndLeavesTheRest)
{
    writeIni("; controls\r\n"
             "[First]\r\n"
             "A=1\r\n"
             "[gone]\r\n"
             "B=2\r\n"
             "C=3\r\n"
             "[Last]\r\n"
             "D=4\r\n");
    // The section name matches ignoring case. Removal takes the header and every key up to the
    // next header, and keeps the comment and the other sections.
    ASSERT_TRUE(profile::removeSection(Ini, u"GONE"_s));
    EXPECT_EQ(iniBytes(), QByteArray("; controls\r\n[First]\r\nA=1\r\n[Last]\r\nD=4\r\n"));
    // Removing a section that is not there still succeeds and leaves the bytes alone.
    EXPECT_TRUE(profile::removeSection(Ini, u"Missing"_s));
    EXPECT_EQ(iniBytes(), QByteArray("; controls\r\n[First]\r\nA=1\r\n[Last]\r\nD=4\r\n"));

    QFile::remove(iniFile());
    // With no file, removal succeeds and does not create one.
    EXPECT_TRUE(profile::removeSection(Ini, u"First"_s));
    EXPECT_FALSE(QFile::exists(iniFile()));
}

} // namespace
