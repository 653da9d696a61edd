#pragma once

#include <QByteArray>
#include <QString>

// The settings cipher: one key derivation and two ciphers serve every enciphered setting,
// so that the installation tool and the program agree.
namespace session {

enum class SifreTuru {
    UcluDes,  // two-key triple DES, ECB: database user, password and name, mailbox password
    Aes128,   // 128-bit Rijndael: server address and port
};

// Key text (16 upper-case hex digits) from the program key given in radix-64 form.
QString AnahtarTuret(const QString& programKey);
// The same with explicit derivation inputs (the build's are used by the overload above).
QString AnahtarTuret(const QString& programKey, const QByteArray& date, const QByteArray& fixedKey);

// Base64 text of the enciphered value. Deterministic: the same value always gives the same text.
QString AyarSifrele(const QString& plain, const QString& keyText, SifreTuru tur);
// The plain text; empty with *ok = false when the value does not decipher with this key.
QString AyarSifreCoz(const QString& enciphered, const QString& keyText, SifreTuru tur, bool* ok = nullptr);

} // namespace session
