/*
 * Hashes and checks passwords with PBKDF2-HMAC-SHA256 and digests files with SHA-1. hashPassword
 * draws a salt, derives 32 bytes and joins scheme, count, salt and hash with '$'. verifyPassword
 * splits that text, checks each part, then re-derives with the stored salt and count. It compares
 * at the stored hash's length.
 */
#include "crypto/PasswordHash.h"

#include <QFile>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <optional>

namespace crypto {

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int Iterations = 120000;
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
// A stored text names its own iteration count; a bound keeps a crafted one
// from stalling the login.
constexpr int MaxIterations = 10'000'000;

std::optional<QByteArray> pbkdf2(const QString& password, const QByteArray& salt, int iterations, int length)
{
    // The password is hashed as its UTF-8 bytes.
    const QByteArray secret = password.toUtf8();
    QByteArray derived(length, Qt::Uninitialized);
    const int done = PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                                       reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                       iterations, EVP_sha256(), length,
                                       reinterpret_cast<unsigned char*>(derived.data()));
    if (done != 1)
        return std::nullopt;
    return derived;
}

std::optional<QByteArray> strictBase64(const QString& text)
{
    // Any character outside base64 aborts the decode, and an empty result is refused too, so an
    // empty salt or hash never verifies.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

} // namespace

QString hashPassword(const QString& password)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltBytes) != 1)
        return {};
    const auto hash = pbkdf2(password, salt, Iterations, HashBytes);
    if (!hash)
        return {};
    // Base64 never contains '$', so the split in verifyPassword yields exactly four parts. With 16
    // salt bytes (24 characters) and 32 hash bytes (44 characters), the text is 90 characters
    // long.
    return QStringList{Scheme, QString::number(Iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(hash->toBase64())}
        .join(u'$');
}

bool verifyPassword(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != Scheme)
        return false;
    bool isNumber = false;
    // A non-numeric count, or one outside 1 to MaxIterations, rejects the text before any hashing.
    const int iterations = parts[1].toInt(&isNumber);
    if (!isNumber || iterations < 1 || iterations > MaxIterations)
        return false;
    const auto salt = strictBase64(parts[2]);
    const auto expected = strictBase64(parts[3]);
    // The derived length follows the stored hash, capped at 64 bytes.
    if (!salt || !expected || expected->size() > 64)
        return false;
    const auto actual = pbkdf2(password, *salt, iterations, int(expected->size()));
    // Both sides have the same length here, so a constant-time compare of expected->size() bytes
    // covers the whole hash.
    return actual && CRYPTO_memcmp(actual->constData(), expected->constData(), size_t(expected->size())) == 0;
}

QByteArray sha1OfFile(const QString& path, bool* ok)
{
    // ok is set false first, so every early return leaves it false.
    if (ok)
        *ok = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr) != 1)
        return {};
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(chunk.data(), chunk.size());
        if (read < 0)
            return {};
        if (read == 0)
            break;
        if (EVP_DigestUpdate(context.get(), chunk.constData(), size_t(read)) != 1)
            return {};
    }
    // The buffer is sized for the largest digest, then trimmed to the length reported (20 for
    // SHA-1).
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(digest.data()), &length) != 1)
        return {};
    digest.resize(length);
    if (ok)
        *ok = true;
    return digest;
}

} // namespace crypto
