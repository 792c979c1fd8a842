/*
 * Tests the password hash format and its checks, and SHA-1 of a file. A stored hash has four
 * '$'-separated parts, starts with the scheme and count, and fits in 120 characters. Only the
 * exact password verifies, and any malformed stored text is rejected. A missing file gives an
 * empty digest and clears ok.
 */
#include "crypto/PasswordHash.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(PasswordHash, VerifiesOnlyTheRightPassword)
{
    // The password holds a space and a non-ASCII letter, so case and encoding both matter.
    const QString stored = crypto::hashPassword(u"Clave Ñ1"_s);
    EXPECT_TRUE(stored.startsWith(u"pbkdf2-sha256$120000$"_s)) << stored.toStdString();
    EXPECT_LE(stored.size(), 120);
    EXPECT_TRUE(crypto::verifyPassword(u"Clave Ñ1"_s, stored));
    EXPECT_FALSE(crypto::verifyPassword(u"clave Ñ1"_s, stored));
    EXPECT_FALSE(crypto::verifyPassword(QString(), stored));
    // Two hashes of one password differ, so each call adds something random.
    EXPECT_NE(crypto::hashPassword(u"Clave Ñ1"_s), stored);
}

TEST(PasswordHash, MalformedStoredTextNeverMatches)
{
    const QString stored = crypto::hashPassword(u"x"_s);
    const QStringList parts = stored.split(u'$');
    ASSERT_EQ(parts.size(), 4);
    // Each entry spoils one thing in a valid text: empty, no parts, another scheme, a non-numeric
    // or zero count, a bad third part, an empty last part, or a fifth part.
    const QString malformed[] = {
        QString(),
        u"x"_s,
        u"sha1$1$"_s + parts[2] + u'$' + parts[3],
        parts[0] + u"$abc$"_s + parts[2] + u'$' + parts[3],
        parts[0] + u"$0$"_s + parts[2] + u'$' + parts[3],
        parts[0] + u'$' + parts[1] + u"$***$"_s + parts[3],
        parts[0] + u'$' + parts[1] + u'$' + parts[2] + u'$',
        stored + u"$extra"_s,
    };
    for (const QString& text : malformed)
        EXPECT_FALSE(crypto::verifyPassword(u"x"_s, text)) << text.toStdString();
}

TEST(PasswordHash, Sha1OfFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"abc"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    bool ok = false;
    EXPECT_EQ(crypto::sha1OfFile(path, &ok).toHex(), QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_TRUE(ok);
    // ok was left true by the call above, so this call must clear it.
    EXPECT_TRUE(crypto::sha1OfFile(dir.filePath(u"missing"_s), &ok).isEmpty());
    EXPECT_FALSE(ok);
}

} // namespace
