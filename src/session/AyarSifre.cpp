/*
 * Implements the settings cipher with OpenSSL and Qt. AnahtarTuret turns a program key into key
 * text; AyarSifrele and AyarSifreCoz hash that text into the raw cipher key and hand it, with the
 * chosen cipher, to one shared encrypt/decrypt routine. Enciphered values travel as Base64 text.
 */
#include "AyarSifre.h"

#include "YapiSabitleri.h"
#include "common/Utils.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <openssl/evp.h>
#include <memory>

namespace session {

namespace {

QByteArray cipherKey(const QString& keyText)
{
    // MD5 gives exactly 16 bytes, which is the key length of both AES-128 and two-key triple DES.
    return QCryptographicHash::hash(keyText.toLatin1(), QCryptographicHash::Md5);
}

const EVP_CIPHER* cipherOf(SifreTuru tur)
{
    return tur == SifreTuru::UcluDes ? EVP_des_ede_ecb() : EVP_aes_128_ecb();
}

// ECB with no IV and the default padding, so equal inputs give equal outputs; the 32 spare bytes
// cover the padding block. When deciphering, the final step checks the padding, and that is where
// a wrong key typically fails.
bool run(bool encrypt, SifreTuru tur, const QByteArray& key, const QByteArray& in, QByteArray& out)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx)
        return false;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    if (EVP_CipherInit_ex(ctx.get(), cipherOf(tur), nullptr, k, nullptr, encrypt ? 1 : 0) != 1)
        return false;
    out.resize(in.size() + 32);
    int n1 = 0;
    int n2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(in.constData()), int(in.size())) != 1)
        return false;
    if (EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1)
        return false;
    out.resize(n1 + n2);
    return true;
}

} // namespace

QString AnahtarTuret(const QString& programKey, const QByteArray& date, const QByteArray& fixedKey)
{
    // Keyed one-way mix of the decoded program key and the fixed date; 8 bytes of it are the key text.
    const QByteArray secret = common::MetinCoz(programKey).toLatin1();
    const QByteArray mac = QMessageAuthenticationCode::hash(secret + '|' + date, fixedKey, QCryptographicHash::Sha256);
    // Eight bytes of the MAC become 16 upper-case hex digits; bytes 0x1f, 0xa0, and so on give
    // text starting "1FA0".
    return QString::fromLatin1(mac.left(8).toHex().toUpper());
}

QString AnahtarTuret(const QString& programKey)
{
    return AnahtarTuret(programKey, yapi::derivationDate(), yapi::derivationKey());
}

QString AyarSifrele(const QString& plain, const QString& keyText, SifreTuru tur)
{
    QByteArray out;
    if (!run(true, tur, cipherKey(keyText), plain.toUtf8(), out))
        return {};
    return QString::fromLatin1(out.toBase64());
}

QString AyarSifreCoz(const QString& enciphered, const QString& keyText, SifreTuru tur, bool* ok)
{
    if (ok)
        *ok = false;
    const QByteArray raw = enciphered.trimmed().toLatin1();
    auto decoded = QByteArray::fromBase64Encoding(raw, QByteArray::AbortOnBase64DecodingErrors);
    // Strict Base64 decoding: malformed or empty text fails before any cipher work.
    if (!decoded || decoded.decoded.isEmpty())
        return {};
    QByteArray out;
    if (!run(false, tur, cipherKey(keyText), decoded.decoded, out))
        return {};
    const QString text = QString::fromUtf8(out);
    if (ok)
        *ok = true;
    return text;
}

} // namespace session
