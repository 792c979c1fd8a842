// File encryption with a declaration's key: the layout a receiver decrypts
// with a standard tool, a fresh IV each time, and no out file on a failure.

#include "FolderTest.h"
#include "crypto/FileCipher.h"
#include "crypto/PasswordHash.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString KeyText = u"00020512345671741852963094697537"_s;

using FileCipherTest = FolderTest;

TEST_F(FileCipherTest, AFiveByteFileBecomesIvAndOneBlock)
{
    write(u"JXW.TXT"_s, "JXW\r\n");

    EXPECT_EQ(crypto::aesFile(path(u"JXW.TXT"_s), path(u"JXW.E1"_s), u"E"_s, KeyText), 0);
    EXPECT_EQ(crypto::aesFile(path(u"JXW.TXT"_s), path(u"JXW.E2"_s), u"E"_s, KeyText), 0);

    const QByteArray first = read(u"JXW.E1"_s);
    EXPECT_EQ(first.size(), 32);
    EXPECT_NE(first, read(u"JXW.E2"_s));            // a new IV each time
    EXPECT_EQ(read(u"JXW.TXT"_s), QByteArray("JXW\r\n"));   // the in file stays

    EXPECT_EQ(crypto::aesFile(path(u"JXW.E1"_s), path(u"JXW.D1"_s), u"D"_s, KeyText), 0);
    EXPECT_EQ(read(u"JXW.D1"_s), QByteArray("JXW\r\n"));

    bool ok = false;
    EXPECT_EQ(crypto::sha1OfFile(path(u"JXW.TXT"_s), &ok).toHex(), QByteArray("3b33319cf775bd79212ee869ec1184fdcc1ca14c"));
    EXPECT_TRUE(ok);
}

// What the receiver runs: the standard tool, the key text's bytes as the key
// and the first 16 bytes as the IV. scripts/setup installs the tool: a
// missing one fails the test rather than skipping it.
TEST_F(FileCipherTest, TheStandardToolDecryptsIt)
{
    const QString openssl = QStandardPaths::findExecutable(u"openssl"_s);
    ASSERT_FALSE(openssl.isEmpty()) << "openssl is not on the PATH: scripts/setup installs it (Debian package openssl)";
    const QByteArray content = QByteArray("6|20512345671|202311|0463|\r\n").repeated(3000);
    write(u"F.SER"_s, content);
    ASSERT_EQ(crypto::aesFile(path(u"F.SER"_s), path(u"F.ENC"_s), u"E\0\0"_s, KeyText), 0);

    const QByteArray encrypted = read(u"F.ENC"_s);
    EXPECT_EQ(encrypted.size(), 16 + (content.size() / 16 + 1) * 16);   // PKCS#7 adds a whole block here
    write(u"F.BODY"_s, encrypted.mid(16));
    QProcess tool;
    tool.start(openssl, {u"enc"_s, u"-d"_s, u"-aes-256-cbc"_s, u"-K"_s,
                         QString::fromLatin1(KeyText.toLatin1().toHex()), u"-iv"_s,
                         QString::fromLatin1(encrypted.left(16).toHex()), u"-in"_s, path(u"F.BODY"_s)});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(tool.readAllStandardOutput(), content);
}

TEST_F(FileCipherTest, AFailureMakesNoOutFile)
{
    write(u"IN.TXT"_s, "data");
    write(u"JUNK.ENC"_s, QByteArray(40, 'x'));
    write(u"KEEP.OUT"_s, "kept");
    struct Case { const char* in; const char* out; const char* mode; QString key; int result; };
    const Case cases[] = {
        {"IN.TXT", "A.OUT", "X", KeyText, crypto::CipherBadMode},
        {"IN.TXT", "A.OUT", "", KeyText, crypto::CipherBadMode},
        {"IN.TXT", "A.OUT", "E", KeyText.left(31), crypto::CipherBadKey},
        {"IN.TXT", "A.OUT", "E", KeyText + u'0', crypto::CipherBadKey},
        {"IN.TXT", "A.OUT", "E", KeyText.left(31) + u'€', crypto::CipherDone},   // € is one Windows-1252 byte
        {"IN.TXT", "B.OUT", "E", KeyText.left(31) + u'Ω', crypto::CipherBadKey},
        {"MISSING.TXT", "C.OUT", "E", KeyText, crypto::CipherCannotRead},
        {"IN.TXT", "NOFOLDER/D.OUT", "E", KeyText, crypto::CipherCannotWrite},
        {"JUNK.ENC", "E.OUT", "D", KeyText, crypto::CipherFailed},        // not what "E" wrote
        {"IN.TXT", "F.OUT", "D", KeyText, crypto::CipherFailed},          // shorter than the IV
        {"JUNK.ENC", "KEEP.OUT", "D", KeyText, crypto::CipherFailed},
    };
    for (const Case& c : cases) {
        const QString out = QString::fromUtf8(c.out);
        EXPECT_EQ(crypto::aesFile(path(QString::fromUtf8(c.in)), path(out), QString::fromUtf8(c.mode), c.key), c.result)
            << c.in << " " << c.mode;
        if (c.result != crypto::CipherDone && out != u"KEEP.OUT"_s) {
            EXPECT_FALSE(QFileInfo::exists(path(out))) << c.out;
        }
    }
    EXPECT_EQ(read(u"KEEP.OUT"_s), QByteArray("kept"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{u"A.OUT"_s, u"IN.TXT"_s, u"JUNK.ENC"_s, u"KEEP.OUT"_s}));
}

TEST_F(FileCipherTest, AFileEncryptedIntoItsOwnNameIsReplaced)
{
    const QByteArray content = QByteArray(200000, 'z');
    write(u"T.SER"_s, content);
    ASSERT_EQ(crypto::aesFile(path(u"T.SER"_s), path(u"T.SER"_s), u"E"_s, KeyText), 0);
    EXPECT_NE(read(u"T.SER"_s).left(100), content.left(100));
    ASSERT_EQ(crypto::aesFile(path(u"T.SER"_s), path(u"T.SER"_s), u"D"_s, KeyText), 0);
    EXPECT_EQ(read(u"T.SER"_s), content);
}

} // namespace
