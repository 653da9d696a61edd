/*
 * Turns a code into a stored string of prefix, hex salt and hex SHA-256 digest, and checks a typed
 * code against such a string. The one-argument gizliKodOzeti draws 16 random bytes from OpenSSL
 * and hands them to the salted overload. gizliKodDogru splits the stored string the same way,
 * recomputes the digest with the recovered salt and compares with CRYPTO_memcmp. Stored values
 * without the digest shape are compared byte for byte as UTF-8.
 */
#include "GizliKod.h"

#include <QCryptographicHash>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace common {

namespace {

const QString kOnEk = QStringLiteral("$s1$");

// Digest of the salt bytes followed by the code's UTF-8 bytes: 32 raw bytes, 64 when written in
// hex.
QByteArray ozet(const QString& kod, const QByteArray& tuz)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(tuz);
    h.addData(kod.toUtf8());
    return h.result();
}

bool esit(const QByteArray& a, const QByteArray& b)
{
    // Timing tells nothing about how much of a digest matched.
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

QString gizliKodOzeti(const QString& kod)
{
    QByteArray tuz(16, '\0');
    // A failed draw throws std::runtime_error, so no digest is returned without a fresh salt.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(tuz.data()), int(tuz.size())) != 1)
        throw std::runtime_error("Rastgele sayı üretilemedi.");
    return gizliKodOzeti(kod, tuz);
}

QString gizliKodOzeti(const QString& kod, const QByteArray& tuz)
{
    return kOnEk + QString::fromLatin1(tuz.toHex()) + QLatin1Char('$') + QString::fromLatin1(ozet(kod, tuz).toHex());
}

bool gizliKodOzetiMi(const QString& saklanan)
{
    if (!saklanan.startsWith(kOnEk))
        return false;
    const QStringList p = saklanan.mid(kOnEk.size()).split(QLatin1Char('$'));
    return p.size() == 2 && !p[0].isEmpty() && p[1].size() == 64;
}

bool gizliKodDogru(const QString& yazilan, const QString& saklanan)
{
    if (saklanan.isEmpty())
        return false;
    if (!gizliKodOzetiMi(saklanan))
        return esit(yazilan.toUtf8(), saklanan.toUtf8());
    const QStringList p = saklanan.mid(kOnEk.size()).split(QLatin1Char('$'));
    const QByteArray tuz = QByteArray::fromHex(p[0].toLatin1());
    return esit(ozet(yazilan, tuz), QByteArray::fromHex(p[1].toLatin1()));
}

} // namespace common
