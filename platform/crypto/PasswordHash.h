#pragma once
// Password storage and file digests over OpenSSL.
// A password is kept only as a salted PBKDF2-HMAC-SHA256 hash in the form
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>" (under 100
// characters, so it fits a TEXT(120) column). Verification compares in
// constant time; a stored text not of that form never matches.

#include <QByteArray>
#include <QString>

namespace crypto {

// A fresh random salt each call; empty only when the system's random source fails.
QString hashPassword(const QString& password);
bool verifyPassword(const QString& password, const QString& stored);

// The raw 20-byte SHA-1 digest of the file's bytes; callers format it.
// Empty, with `ok` false, when the file cannot be read.
QByteArray sha1OfFile(const QString& path, bool* ok = nullptr);

} // namespace crypto
