#pragma once
// Encryption of a file with a declaration's key, as the encryption library
// did it for the submission files. Layout of an encrypted file: 16 random IV
// bytes, then the content in AES-256-CBC with PKCS#7 padding. The key is the
// 32 Windows-1252 bytes of the 32-character key text. The out file is
// written under a temporary name and renamed when complete; the in file is
// left alone (unless it is the out file, which is then replaced). Neither
// the key nor the key text is kept, logged or shown.

#include <QString>

namespace crypto {

enum FileCipherResult : int {
    CipherDone = 0,
    CipherBadMode = 1,      // the mode begins with neither "E" nor "D"
    CipherBadKey = 2,       // not 32 characters, or one Windows-1252 lacks
    CipherCannotRead = 3,
    CipherCannotWrite = 4,
    CipherFailed = 5,       // the cipher refused, or a decrypted file was damaged
};

// Mode "E" encrypts `in` into `out`; "D" decrypts what "E" wrote. Files are
// read and written in blocks, never held whole. 0 on success; otherwise a
// FileCipherResult and no out file is made (an existing one stays).
int aesFile(const QString& inPath, const QString& outPath, const QString& mode, const QString& keyText);

} // namespace crypto
