/*
 * Encrypts or decrypts one file. aesFile checks the mode and key, opens the input and a QSaveFile,
 * writes or reads the IV, and sets up AES-256-CBC. stream then pushes 64 KiB blocks through the
 * cipher, and the save file is committed only after everything succeeded. Key holds the key bytes
 * and wipes them when it goes.
 */
#include "crypto/FileCipher.h"

#include "text/Ansi.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace crypto {

namespace {

constexpr int KeyBytes = 32;
constexpr int IvBytes = 16;
constexpr qint64 BlockBytes = 64 * 1024;

// The key bytes, wiped when they go.
class Key {
public:
    explicit Key(const QString& text) : bytes_(ansi::encode(text))
    {
        // A text is refused unless it is exactly 32 characters, encodes to exactly 32 bytes, and
        // decodes back to itself.
        valid_ = text.size() == KeyBytes && bytes_.size() == KeyBytes && ansi::decode(bytes_) == text;
    }
    // The wipe runs on every return path of aesFile, since Key lives on its stack.
    ~Key() { OPENSSL_cleanse(bytes_.data(), size_t(bytes_.size())); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    bool valid() const { return valid_; }
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(bytes_.constData()); }

private:
    QByteArray bytes_;
    bool valid_ = false;
};

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Runs the cipher over the rest of `in` into `out`.
int stream(EVP_CIPHER_CTX* context, QFile& in, QSaveFile& out)
{
    QByteArray plain(BlockBytes, Qt::Uninitialized);
    // There is room for one extra cipher block, because an update may emit more bytes than it was
    // given.
    QByteArray coded(BlockBytes + EVP_MAX_BLOCK_LENGTH, Qt::Uninitialized);
    int length = 0;
    for (;;) {
        const qint64 read = in.read(plain.data(), plain.size());
        if (read < 0)
            return CipherCannotRead;
        if (read == 0)
            break;
        if (EVP_CipherUpdate(context, reinterpret_cast<unsigned char*>(coded.data()), &length,
                             reinterpret_cast<const unsigned char*>(plain.constData()), int(read)) != 1)
            return CipherFailed;
        if (out.write(coded.constData(), length) != length)
            return CipherCannotWrite;
    }
    // On encryption this writes the padding block. On decryption it checks the padding, so a
    // damaged file or a wrong key ends here as CipherFailed.
    if (EVP_CipherFinal_ex(context, reinterpret_cast<unsigned char*>(coded.data()), &length) != 1)
        return CipherFailed;
    if (out.write(coded.constData(), length) != length)
        return CipherCannotWrite;
    return CipherDone;
}

} // namespace

int aesFile(const QString& inPath, const QString& outPath, const QString& mode, const QString& keyText)
{
    // Only the first letter counts: "E" and "Encrypt" both encrypt, while a lowercase "e" gives
    // CipherBadMode.
    const bool encrypt = mode.startsWith(QLatin1Char('E'));
    if (!encrypt && !mode.startsWith(QLatin1Char('D')))
        return CipherBadMode;
    const Key key(keyText);
    if (!key.valid())
        return CipherBadKey;

    QFile in(inPath);
    if (!in.open(QIODevice::ReadOnly))
        return CipherCannotRead;
    QSaveFile out(outPath);
    // Every return before commit leaves the out name untouched, because the save file discards its
    // temporary file.
    if (!out.open(QIODevice::WriteOnly))
        return CipherCannotWrite;

    unsigned char iv[IvBytes];
    if (encrypt) {
        // A fresh random IV per file, stored as its first 16 bytes for decryption to read back.
        if (RAND_bytes(iv, IvBytes) != 1)
            return CipherFailed;
        if (out.write(reinterpret_cast<const char*>(iv), IvBytes) != IvBytes)
            return CipherCannotWrite;
    } else if (in.read(reinterpret_cast<char*>(iv), IvBytes) != IvBytes) {
        return CipherFailed;
    }

    const CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv, encrypt ? 1 : 0) != 1)
        return CipherFailed;
    const int result = stream(context.get(), in, out);
    if (result != CipherDone)
        return result;
    // Reading all of `in` before the rename lets `in` and `out` be one file.
    in.close();
    return out.commit() ? CipherDone : CipherCannotWrite;
}

} // namespace crypto
