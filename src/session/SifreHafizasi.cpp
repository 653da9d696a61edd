/*
 * Keeps one account's remembered password either in the OS keychain through QtKeychain or, when
 * the keychain is switched off or does not answer, in a per-account file sealed with AES-256-GCM
 * under a 32-byte installation key stored beside it. kaydet tries the keychain first and removes
 * the file when that succeeds; otherwise it writes the file. oku reads in the same order, and sil
 * clears both places. The keychain switch and the folder override are process-wide and are shared
 * by every instance, so they should be set before any instance is used. Each keychain job runs to
 * its end inside a nested event loop.
 */
#include "SifreHafizasi.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <qt6keychain/keychain.h>
#include <memory>
#include <optional>

namespace session {

namespace {

// Service name that groups the keychain entries; the account string passed to the constructor is
// the key within it.
const QString kServis = QStringLiteral("tervana-b2b");
// Process-wide switch read on every kaydet, oku and sil call; it is on by default.
bool g_anahtarlik = true;

QString& klasor()
{
    // Function-local static that stays empty until setDosyaKlasoru is called; while it is empty,
    // dosyaKlasoru falls back to the application data location.
    static QString f;
    return f;
}

// Runs a keychain job to its end (or a short timeout: a keychain that never answers counts as none).
bool calistir(QKeychain::Job& job)
{
    QEventLoop loop;
    bool bitti = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        bitti = true;
        loop.quit();
    });
    // When the 3000 ms timer quits the loop first, bitti stays false, so the job counts as failed.
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    job.start();
    // A job may emit finished inside start(); checking bitti first keeps the loop from waiting out
    // the full timeout after the signal has already fired.
    if (!bitti)
        loop.exec();
    // Success needs the job both to have finished and to report no error.
    return bitti && job.error() == QKeychain::NoError;
}

// Returns the key from kurulum.key, or creates 32 random bytes on first use; any failure returns
// an empty array, which makes sifrele and coz fail because they demand exactly 32 bytes. A file of
// any other size is replaced by a new key, and files sealed under the old key then stop opening.
QByteArray kurulumAnahtari()
{
    const QString path = QDir(SifreHafizasi::dosyaKlasoru()).filePath(QStringLiteral("kurulum.key"));
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray k = f.readAll();
        if (k.size() == 32)
            return k;
    }
    QByteArray k(32, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(k.data()), 32) != 1)
        return {};
    QDir().mkpath(SifreHafizasi::dosyaKlasoru());
    // QSaveFile writes to a temporary file and renames it on commit, so an interrupted write never
    // leaves a partial key behind.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    // The permissions limit the key file to its owner's read and write.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(k);
    if (!out.commit())
        return {};
    return k;
}

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// AES-256-GCM: 12-byte nonce, cipher text, 16-byte tag.
QByteArray sifrele(const QByteArray& key, const QByteArray& plain, const QByteArray& aad)
{
    // A fresh random nonce on each call means the same password saved twice gives different bytes.
    QByteArray nonce(12, Qt::Uninitialized);
    if (key.size() != 32 || RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), 12) != 1)
        return {};
    Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // GCM does not pad, so the 16 spare bytes go unused and n + m ends up equal to the plain size;
    // the resize below trims the buffer to that length.
    QByteArray out(plain.size() + 16, Qt::Uninitialized);
    int n = 0;
    int m = 0;
    QByteArray tag(16, Qt::Uninitialized);
    auto u = [](const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); };
    // The AAD update passes a null output buffer and binds the account name, so a file copied to
    // another account's path fails authentication there.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, u(key), u(nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), nullptr, &n, u(aad), int(aad.size())) != 1
        || EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n, u(plain), int(plain.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &m) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, 16, tag.data()) != 1)
        return {};
    out.resize(n + m);
    // The layout for a 5-byte password is 12 nonce bytes, then 5 cipher bytes, then 16 tag bytes:
    // 33 in total.
    return nonce + out + tag;
}

std::optional<QByteArray> coz(const QByteArray& key, const QByteArray& data, const QByteArray& aad)
{
    // 28 is 12 nonce bytes plus 16 tag bytes, which is the size of a sealed empty text; anything
    // shorter cannot be a valid file.
    if (key.size() != 32 || data.size() < 28)
        return std::nullopt;
    const QByteArray nonce = data.left(12);
    QByteArray tag = data.right(16);
    // The body is whatever lies between the nonce and the tag; for a 33-byte file it is the 5
    // bytes at offset 12.
    const QByteArray body = data.mid(12, data.size() - 28);
    Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray out(body.size() + 16, Qt::Uninitialized);
    int n = 0;
    int m = 0;
    auto u = [](const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); };
    // The tag has to be set before DecryptFinal; a wrong tag, key or AAD makes Final fail, so the
    // caller gets nullopt rather than wrong text.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, u(key), u(nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), nullptr, &n, u(aad), int(aad.size())) != 1
        || EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n, u(body), int(body.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, 16, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &m) != 1)
        return std::nullopt;
    out.resize(n + m);
    return out;
}

} // namespace

SifreHafizasi::SifreHafizasi(const QString& hesap) : m_hesap(hesap) {}

void SifreHafizasi::setAnahtarlikKullan(bool on)
{
    g_anahtarlik = on;
}

bool SifreHafizasi::anahtarlikKullan()
{
    return g_anahtarlik;
}

void SifreHafizasi::setDosyaKlasoru(const QString& folder)
{
    klasor() = folder;
}

QString SifreHafizasi::dosyaKlasoru()
{
    if (!klasor().isEmpty())
        return klasor();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString SifreHafizasi::dosyaYolu() const
{
    // The file name uses the first 24 hex characters of the SHA-256 of the account string, so the
    // account text never appears on disk.
    const QByteArray h = QCryptographicHash::hash(m_hesap.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QDir(dosyaKlasoru()).filePath(QStringLiteral("sifre-%1.bin").arg(QString::fromLatin1(h)));
}

SifreHafizasi::Yer SifreHafizasi::kaydet(const QString& sifre)
{
    // An empty password means forget: both stores are cleared.
    if (sifre.isEmpty()) {
        sil();
        return Yer::Yok;
    }
    if (g_anahtarlik) {
        QKeychain::WritePasswordJob job(kServis);
        // The job lives on the stack, so QtKeychain's auto-delete, which schedules deletion after
        // finished, has to stay off.
        job.setAutoDelete(false);
        // With the insecure fallback off, a missing keychain makes the job fail, and the flow
        // falls through to the sealed file.
        job.setInsecureFallback(false);
        job.setKey(m_hesap);
        job.setTextData(sifre);
        if (calistir(job)) {
            // The stale file is removed so a later read with the keychain switched off cannot
            // return an old password.
            QFile::remove(dosyaYolu());
            return Yer::Anahtarlik;
        }
    }
    // The keychain is off or failed: the password is sealed with the account name as AAD. An empty
    // result means the key or the cipher failed.
    const QByteArray data = sifrele(kurulumAnahtari(), sifre.toUtf8(), m_hesap.toUtf8());
    if (data.isEmpty())
        return Yer::Yok;
    QDir().mkpath(dosyaKlasoru());
    QSaveFile f(dosyaYolu());
    if (!f.open(QIODevice::WriteOnly))
        return Yer::Yok;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(data);
    // Only a successful commit reports Dosya; otherwise the old file, if any, is left unchanged.
    return f.commit() ? Yer::Dosya : Yer::Yok;
}

QString SifreHafizasi::oku(Yer* nereden) const
{
    // nereden is reset first so that every early return reports Yok.
    if (nereden)
        *nereden = Yer::Yok;
    if (g_anahtarlik) {
        QKeychain::ReadPasswordJob job(kServis);
        job.setAutoDelete(false);
        job.setInsecureFallback(false);
        job.setKey(m_hesap);
        // An empty keychain entry counts as absent, and the read falls through to the file.
        if (calistir(job) && !job.textData().isEmpty()) {
            if (nereden)
                *nereden = Yer::Anahtarlik;
            return job.textData();
        }
    }
    QFile f(dosyaYolu());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // kurulumAnahtari can create a new key here when none exists; a file that then fails to open
    // yields an empty string, the same as no password.
    const auto plain = coz(kurulumAnahtari(), f.readAll(), m_hesap.toUtf8());
    if (!plain)
        return {};
    if (nereden)
        *nereden = Yer::Dosya;
    return QString::fromUtf8(*plain);
}

void SifreHafizasi::sil()
{
    if (g_anahtarlik) {
        QKeychain::DeletePasswordJob job(kServis);
        job.setAutoDelete(false);
        job.setInsecureFallback(false);
        job.setKey(m_hesap);
        // A failed keychain delete is ignored, and the file is removed regardless.
        calistir(job);
    }
    QFile::remove(dosyaYolu());
}

} // namespace session
