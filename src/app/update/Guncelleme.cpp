/*
 * Update support built on a signed text control file that lists the files of one release. The
 * Ed25519 functions create keys, sign the body and verify it. kontrolDosyasiYaz and
 * kontrolDosyasiOku turn a Bildirim into signed text and back, rejecting any bad line. ftpIndir
 * streams one FTP file into a caller's write function. bildirimAl uses it for the control file,
 * and Yukleyici::yukle uses it for each listed file. yukle downloads into a hidden temporary
 * folder, checks sizes and SHA-256, then renames the folder into surumler and records the current
 * and previous versions in small text files under the root.
 */
#include "Guncelleme.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace app::guncelleme {

// Four outcomes have their own wizard text. Reddedildi, Kesildi, Yazma and Vazgecildi all fall
// through to the generic "could not install" text.
QString sonucMetni(Sonuc s)
{
    switch (s) {
    case Sonuc::Tamam:
        return metin::Tamamlandi;
    case Sonuc::Baglanti:
        return metin::BaglantiKurulamadi;
    case Sonuc::KontrolYok:
        return metin::SunucudaGuncellemeYok;
    case Sonuc::DosyaYok:
        return metin::DosyaBulunamadi;
    case Sonuc::Reddedildi:
    case Sonuc::Kesildi:
    case Sonuc::Yazma:
    case Sonuc::Vazgecildi:
        break;
    }
    return metin::YuklemeYapilamadi;
}

// ---------------------------------------------------------------------------------------------
// Signing

namespace {

// These deleters let unique_ptr free OpenSSL objects on every early return.
struct PkeySil {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct MdSil {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeySil>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdSil>;

} // namespace

// Ed25519 is used, so the raw public key is 32 bytes and its base64 form is 44 characters. The
// private key is written as unencrypted PEM to a memory BIO and copied out before the BIO is
// freed.
bool anahtarUret(QByteArray* ozelPem, QString* acikBase64)
{
    EVP_PKEY* ham = nullptr;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                    &EVP_PKEY_CTX_free);
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) <= 0 || EVP_PKEY_keygen(ctx.get(), &ham) <= 0)
        return false;
    Pkey k(ham);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!PEM_write_bio_PrivateKey(bio.get(), k.get(), nullptr, nullptr, 0, nullptr, nullptr))
        return false;
    char* p = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &p);
    *ozelPem = QByteArray(p, int(n));
    unsigned char acik[32];
    size_t len = sizeof acik;
    if (EVP_PKEY_get_raw_public_key(k.get(), acik, &len) <= 0)
        return false;
    *acikBase64 = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(acik), int(len)).toBase64());
    return true;
}

QByteArray imzala(const QByteArray& veri, const QByteArray& ozelPem, QString* hata)
{
    // The PEM is read from a memory buffer over the caller's bytes. Any key type other than
    // Ed25519 is refused.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(ozelPem.constData(), int(ozelPem.size())), &BIO_free);
    Pkey k(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!k || EVP_PKEY_id(k.get()) != EVP_PKEY_ED25519) {
        if (hata)
            *hata = QStringLiteral("Özel anahtar okunamadı (Ed25519 PEM bekleniyor).");
        return {};
    }
    // Ed25519 signs in one step with no separate digest, hence the null digest type. The first
    // EVP_DigestSign call, with a null buffer, only reports the signature length, and the second
    // call fills the buffer.
    MdCtx ctx(EVP_MD_CTX_new());
    size_t len = 0;
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, k.get()) <= 0
        || EVP_DigestSign(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(veri.constData()),
                          size_t(veri.size()))
               <= 0) {
        if (hata)
            *hata = QStringLiteral("İmza atılamadı.");
        return {};
    }
    QByteArray imza(int(len), '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(imza.data()), &len,
                       reinterpret_cast<const unsigned char*>(veri.constData()), size_t(veri.size()))
        <= 0) {
        if (hata)
            *hata = QStringLiteral("İmza atılamadı.");
        return {};
    }
    // The second call may report a shorter length, so the array is trimmed to it.
    imza.resize(int(len));
    return imza;
}

bool imzaDogru(const QByteArray& veri, const QByteArray& imza, const QString& acikBase64)
{
    // The sizes are checked before OpenSSL is called. A key that is not 32 bytes or a signature
    // that is not 64 bytes is refused outright.
    const QByteArray acik = QByteArray::fromBase64(acikBase64.toLatin1());
    if (acik.size() != 32 || imza.size() != 64)
        return false;
    Pkey k(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                       reinterpret_cast<const unsigned char*>(acik.constData()), size_t(acik.size())));
    MdCtx ctx(EVP_MD_CTX_new());
    if (!k || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, k.get()) <= 0)
        return false;
    // Only a return value of exactly 1 counts as a valid signature.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(imza.constData()), size_t(imza.size()),
                            reinterpret_cast<const unsigned char*>(veri.constData()), size_t(veri.size()))
           == 1;
}

// ---------------------------------------------------------------------------------------------
// Control file
//
//   B2B-GUNCELLEME 1
//   surum 3.1.0.1
//   not <one line of "what is new", base64>
//   lisans <licence text, base64>
//   dosya <size> <sha256> <x|-> <path>
//   imza <base64 signature over every byte above>

namespace {
// The signature line's prefix, space included. The reader looks for it at the start of the last
// line.
const QByteArray kImza = QByteArrayLiteral("imza ");
const QByteArray kBaslik = QByteArrayLiteral("B2B-GUNCELLEME 1");
} // namespace

// This accepts only relative paths made of non-empty segments that are neither "." nor "..". For
// example, "lib/x.so" passes, while "/etc/x", "a//b", "a/../b" and "a\b" fail.
bool guvenliYol(const QString& yol)
{
    if (yol.isEmpty() || yol.startsWith(u'/') || yol.contains(u'\\') || yol.contains(QChar(0)))
        return false;
    for (const QString& p : yol.split(u'/')) {
        if (p.isEmpty() || p == QStringLiteral(".") || p == QStringLiteral(".."))
            return false;
    }
    return true;
}

// The body is exactly the bytes the signature covers. Every line ends in '\n', and empty notes or
// licence lines are omitted. A path containing spaces is written as-is, and the reader takes the
// whole rest of the line as the path.
QByteArray kontrolGovdesi(const Bildirim& b)
{
    QByteArray g = kBaslik + '\n';
    g += "surum " + b.surum.toUtf8() + '\n';
    if (!b.notlar.isEmpty())
        g += "not " + b.notlar.toUtf8().toBase64() + '\n';
    if (!b.lisans.isEmpty())
        g += "lisans " + b.lisans.toUtf8().toBase64() + '\n';
    for (const Dosya& d : b.dosyalar)
        g += "dosya " + QByteArray::number(d.boyut) + ' ' + d.sha256 + ' ' + (d.calistirilabilir ? 'x' : '-') + ' '
             + d.yol.toUtf8() + '\n';
    return g;
}

// An empty signature means imzala failed, and *hata then already holds the reason.
QByteArray kontrolDosyasiYaz(const Bildirim& b, const QByteArray& ozelPem, QString* hata)
{
    const QByteArray g = kontrolGovdesi(b);
    const QByteArray imza = imzala(g, ozelPem, hata);
    if (imza.isEmpty())
        return {};
    return g + kImza + imza.toBase64() + '\n';
}

std::optional<Bildirim> kontrolDosyasiOku(const QByteArray& metin, const QString& acikBase64)
{
    // One trailing newline is dropped so that the signature line is the last line. The body then
    // keeps its final '\n', matching what kontrolGovdesi produced when it was signed.
    QByteArray m = metin;
    if (m.endsWith('\n'))
        m.chop(1);
    const qsizetype son = m.lastIndexOf('\n');
    if (son < 0 || !m.mid(son + 1).startsWith(kImza))
        return std::nullopt;
    // For example, in "B2B-GUNCELLEME 1\nsurum 3\nimza QUJD\n" the body is the first two lines
    // including the newline after "surum 3".
    const QByteArray govde = m.left(son + 1);
    // Base64 that fails to decode, or that decodes to anything other than 64 bytes, fails in
    // imzaDogru.
    const QByteArray imza = QByteArray::fromBase64(m.mid(son + 1 + kImza.size()).trimmed(),
                                                   QByteArray::AbortOnBase64DecodingErrors);
    if (!imzaDogru(govde, imza, acikBase64))
        return std::nullopt;

    // Signed, so written by our release tool; still read strictly.
    const QList<QByteArray> satirlar = govde.split('\n');
    // The first line must be the exact header. Blank lines elsewhere are skipped, and any unknown
    // keyword rejects the whole file.
    if (satirlar.isEmpty() || satirlar.first() != kBaslik)
        return std::nullopt;
    Bildirim b;
    bool surumVar = false;
    QStringList gorulen;
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        const QByteArray& s = satirlar[i];
        if (s.isEmpty())
            continue;
        if (s.startsWith("surum ")) {
            b.surum = QString::fromUtf8(s.mid(6));
            surumVar = true;
        } else if (s.startsWith("not ")) {
            b.notlar = QString::fromUtf8(QByteArray::fromBase64(s.mid(4)));
        } else if (s.startsWith("lisans ")) {
            b.lisans = QString::fromUtf8(QByteArray::fromBase64(s.mid(7)));
        } else if (s.startsWith("dosya ")) {
            // The first three fields are size, hash and flag. The path is taken from the original
            // line after those fields and their three separating spaces, so a path that contains
            // spaces survives intact.
            const QList<QByteArray> p = s.mid(6).split(' ');
            if (p.size() < 4)
                return std::nullopt;
            Dosya d;
            bool ok = false;
            d.boyut = p[0].toLongLong(&ok);
            // The hash must be 64 lower-case hex digits: upper-case hex turns into lower case on
            // the round trip through fromHex and toHex, and so fails the comparison.
            if (!ok || d.boyut < 0 || p[1].size() != 64 || QByteArray::fromHex(p[1]).toHex() != p[1]
                || (p[2] != "x" && p[2] != "-"))
                return std::nullopt;
            d.sha256 = p[1];
            d.calistirilabilir = p[2] == "x";
            d.yol = QString::fromUtf8(s.mid(6 + p[0].size() + p[1].size() + p[2].size() + 3));
            // A path that is unsafe, or that repeats an earlier path, rejects the file.
            if (!guvenliYol(d.yol) || gorulen.contains(d.yol))
                return std::nullopt;
            gorulen << d.yol;
            b.dosyalar << d;
        } else {
            return std::nullopt;
        }
    }
    // The version becomes a folder name under surumler. A slash or a leading dot would let it
    // leave that folder or take the form of the hidden ".yeni" and ".eski" working folders.
    if (!surumVar || b.surum.isEmpty() || b.surum.contains(u'/') || b.surum.startsWith(u'.'))
        return std::nullopt;
    return b;
}

// ---------------------------------------------------------------------------------------------
// FTP

namespace {

// A function-local static instance of this struct calls curl_global_init once, on the first
// ftpIndir call.
struct CurlBaslat {
    CurlBaslat() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// This is the state shared by both curl callbacks through their user pointer. alinan counts the
// bytes accepted so far, and durdu records that one of the callbacks stopped the transfer.
struct Aktarim {
    const std::function<bool(const char*, size_t)>* yaz;
    const Ilerleme* ilerleme;
    qint64 alinan = 0;
    bool durdu = false;
};

// Returning 0 instead of len makes curl abort with CURLE_WRITE_ERROR.
size_t yazCb(char* p, size_t size, size_t n, void* u)
{
    auto* a = static_cast<Aktarim*>(u);
    const size_t len = size * n;
    if (!(*a->yaz)(p, len)) {
        a->durdu = true;
        return 0;
    }
    a->alinan += qint64(len);
    // An empty progress function is skipped, which is the case for bildirimAl.
    if (*a->ilerleme && !(*a->ilerleme)(a->alinan)) {
        a->durdu = true;
        return 0;
    }
    return len;
}

// Also called while nothing arrives, so a cancel is seen within a second.
int bilgiCb(void* u, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero return makes curl abort with CURLE_ABORTED_BY_CALLBACK.
    auto* a = static_cast<Aktarim*>(u);
    if (*a->ilerleme && !(*a->ilerleme)(a->alinan)) {
        a->durdu = true;
        return 1;
    }
    return 0;
}

QByteArray adres(const Kanal& k, const QString& yol)
{
    QByteArray u = "ftp://" + QUrl::toAce(k.sunucu) + ':' + QByteArray::number(k.port);
    QStringList parcalar = k.klasor.split(u'/', Qt::SkipEmptyParts);
    parcalar += yol.split(u'/', Qt::SkipEmptyParts);
    for (const QString& p : parcalar)
        u += '/' + QUrl::toPercentEncoding(p);
    return u;
}

} // namespace

Sonuc ftpIndir(const Kanal& k, const QString& yol, const std::function<bool(const char*, size_t)>& yaz,
               const Ilerleme& ilerleme, QString* ayrinti)
{
    static CurlBaslat baslat;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), &curl_easy_cleanup);
    if (!c)
        return Sonuc::Baglanti;
    const QByteArray url = adres(k, yol);
    const QByteArray kul = k.kullanici.toUtf8();
    const QByteArray sif = k.sifre.toUtf8();
    Aktarim a{&yaz, &ilerleme};
    curl_easy_setopt(c.get(), CURLOPT_URL, url.constData());
    // Only FTP is allowed, so the URL cannot lead curl to another protocol.
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "ftp");
    if (!kul.isEmpty()) {
        curl_easy_setopt(c.get(), CURLOPT_USERNAME, kul.constData());
        curl_easy_setopt(c.get(), CURLOPT_PASSWORD, sif.constData());
    }
    // NOSIGNAL keeps curl from using signals for its timeouts, which matters because this runs on
    // worker threads.
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, long(k.zamanAsimiSn));
    curl_easy_setopt(c.get(), CURLOPT_SERVER_RESPONSE_TIMEOUT, long(k.zamanAsimiSn));
    // A transfer that stalls is as good as cut.
    curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Less than 1 byte per second for zamanAsimiSn seconds ends the transfer with a timeout.
    curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_TIME, long(k.zamanAsimiSn));
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &yazCb);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &a);
    // The progress callback is only installed when one is given. NOPROGRESS 0 is what turns it on.
    if (ilerleme) {
        curl_easy_setopt(c.get(), CURLOPT_XFERINFOFUNCTION, &bilgiCb);
        curl_easy_setopt(c.get(), CURLOPT_XFERINFODATA, &a);
        curl_easy_setopt(c.get(), CURLOPT_NOPROGRESS, 0L);
    }
    const CURLcode r = curl_easy_perform(c.get());
    if (ayrinti && r != CURLE_OK)
        *ayrinti = QString::fromUtf8(curl_easy_strerror(r));
    switch (r) {
    case CURLE_OK:
        return Sonuc::Tamam;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return Sonuc::KontrolYok;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
        return Sonuc::Kesildi;
    case CURLE_WRITE_ERROR:
        // A write error caused by a callback refusing data counts as refused. Any other write
        // error counts as a local write failure.
        return a.durdu ? Sonuc::Reddedildi : Sonuc::Yazma;
    case CURLE_ABORTED_BY_CALLBACK:
        return Sonuc::Vazgecildi;
    case CURLE_OPERATION_TIMEDOUT:
        // A timeout after some data has arrived means the transfer was cut off. A timeout with no
        // data means there was no connection.
        return a.alinan > 0 ? Sonuc::Kesildi : Sonuc::Baglanti;
    default:
        return Sonuc::Baglanti;
    }
}

Sonuc bildirimAl(const Kanal& k, Bildirim* b, QString* ayrinti)
{
    QByteArray metin;
    // The control file is capped at 1 MiB (1,048,576 bytes). The first chunk that takes the text
    // past the cap stops the download, and ftpIndir reports that as Reddedildi.
    constexpr qint64 kSinir = 1 << 20;
    const Sonuc s = ftpIndir(
        k, KontrolDosyasiAdi, [&](const char* p, size_t n) {
            metin.append(p, qsizetype(n));
            return metin.size() <= kSinir;
        },
        {}, ayrinti);
    if (s != Sonuc::Tamam)
        return s;
    std::optional<Bildirim> o = kontrolDosyasiOku(metin, k.acikAnahtar);
    if (!o) {
        if (ayrinti)
            *ayrinti = QStringLiteral("Kontrol dosyasının imzası doğrulanamadı.");
        return Sonuc::Reddedildi;
    }
    *b = *o;
    // A valid control file that lists no files is reported as DosyaYok, though *b is still filled.
    return b->dosyalar.isEmpty() ? Sonuc::DosyaYok : Sonuc::Tamam;
}

// ---------------------------------------------------------------------------------------------
// Installation

QString varsayilanKok()
{
    // When XDG_DATA_HOME is unset or empty, the XDG default ~/.local/share is used.
    QString veri = qEnvironmentVariable("XDG_DATA_HOME");
    if (veri.isEmpty())
        veri = QDir::homePath() + QStringLiteral("/.local/share");
    return veri + QStringLiteral("/tervana-b2b/guncelleme");
}

namespace {

QString satirOku(const QString& yol)
{
    // A missing or unreadable file gives an empty string, which callers treat as "no version".
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readLine()).trimmed();
}

bool satirYaz(const QString& yol, const QString& deger)
{
    // QSaveFile writes a temporary file and replaces the target only on commit(), so a reader sees
    // either the old line or the new one.
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(deger.toUtf8() + '\n');
    return f.commit();
}

} // namespace

QString gecerliSurum(const QString& kok)
{
    return satirOku(kok + QStringLiteral("/gecerli"));
}

QString gecerliKlasor(const QString& kok)
{
    const QString s = gecerliSurum(kok);
    // The recorded version must be a single safe path segment, and its folder must hold the TAMAM
    // marker, which yukle writes only after every file has passed its checks.
    if (s.isEmpty() || !guvenliYol(s) || s.contains(u'/'))
        return {};
    const QString d = kok + QStringLiteral("/surumler/") + s;
    return QFileInfo::exists(d + QStringLiteral("/TAMAM")) ? d : QString();
}

Sonuc Yukleyici::yukle(const Bildirim& b)
{
    if (b.dosyalar.isEmpty())
        return Sonuc::DosyaYok;
    // All work happens in the hidden ".<version>.yeni" folder. Leftovers of an earlier attempt are
    // removed first, and birak removes the folder on every failure before the final rename.
    const QString surumler = m_kok + QStringLiteral("/surumler");
    const QString hedef = surumler + u'/' + b.surum;
    const QString gecici = surumler + QStringLiteral("/.") + b.surum + QStringLiteral(".yeni");
    QDir(gecici).removeRecursively();
    if (!QDir().mkpath(gecici)) {
        m_ayrinti = QStringLiteral("Klasör oluşturulamadı: %1").arg(gecici);
        return Sonuc::Yazma;
    }
    auto birak = [&](Sonuc s) {
        QDir(gecici).removeRecursively();
        return s;
    };

    // The total of the declared sizes is the basis of the overall percentage.
    qint64 toplam = 0;
    for (const Dosya& d : b.dosyalar)
        toplam += d.boyut;
    qint64 biten = 0;
    emit toplamIlerleme(0);
    for (int i = 0; i < b.dosyalar.size(); ++i) {
        const Dosya& d = b.dosyalar[i];
        emit dosyaBasladi(i, d.yol);
        emit dosyaIlerleme(0);
        const QString yol = gecici + u'/' + d.yol;
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly)) {
            m_ayrinti = QStringLiteral("Yazılamadı: %1").arg(yol);
            return birak(Sonuc::Yazma);
        }
        QCryptographicHash h(QCryptographicHash::Sha256);
        qint64 yazilan = 0;
        bool fazla = false;
        // The -1 starting values make the first progress call emit both percentages. After that, a
        // signal is only emitted when the whole-number percentage changes.
        int sonDosya = -1, sonToplam = -1;
        const Sonuc s = ftpIndir(
            m_k, d.yol,
            [&](const char* p, size_t n) {
                // More bytes than declared stop the download at once, before anything beyond the
                // declared size is hashed or written.
                if (yazilan + qint64(n) > d.boyut) {
                    fazla = true;
                    return false;
                }
                yazilan += qint64(n);
                h.addData(QByteArrayView(p, qsizetype(n)));
                return f.write(p, qint64(n)) == qint64(n);
            },
            [&](qint64 alinan) {
                // For example, a 200-byte file with 50 bytes received gives 25%. A 1000-byte total
                // with 400 bytes from finished files gives (400+50)*100/1000 = 45%. A size of zero
                // counts as 100%.
                const int yd = d.boyut ? int(alinan * 100 / d.boyut) : 100;
                const int yt = toplam ? int((biten + alinan) * 100 / toplam) : 100;
                if (yd != sonDosya)
                    emit dosyaIlerleme(sonDosya = yd);
                if (yt != sonToplam)
                    emit toplamIlerleme(sonToplam = yt);
                return !m_vazgec.load();
            },
            &m_ayrinti);
        f.close();
        // Cancellation is checked first, so a stopped download is reported as Vazgecildi, whatever
        // curl returned.
        if (m_vazgec)
            return birak(Sonuc::Vazgecildi);
        if (fazla) {
            m_ayrinti = QStringLiteral("%1: boyut farklı").arg(d.yol);
            return birak(Sonuc::Reddedildi);
        }
        // A file that the signed list names but the server lacks makes the release unusable, so
        // KontrolYok becomes Reddedildi.
        if (s != Sonuc::Tamam)
            return birak(s == Sonuc::KontrolYok ? Sonuc::Reddedildi : s);
        // A short file is checked before the hash, so its error says the transfer was cut off
        // rather than that the hash differs.
        if (yazilan < d.boyut) {
            m_ayrinti = QStringLiteral("%1: aktarım yarıda kaldı").arg(d.yol);
            return birak(Sonuc::Kesildi);
        }
        if (h.result().toHex() != d.sha256) {
            m_ayrinti = QStringLiteral("%1: SHA-256 farklı").arg(d.yol);
            return birak(Sonuc::Reddedildi);
        }
        // Files get mode 0644, and executables 0755.
        QFile::Permissions izin = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        if (d.calistirilabilir)
            izin |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        QFile::setPermissions(yol, izin);
        biten += d.boyut;
        emit dosyaIlerleme(100);
        emit toplamIlerleme(toplam ? int(biten * 100 / toplam) : 100);
    }

    // Everything checked: the version stamp, the mark of a complete folder, then the switch.
    if (!satirYaz(gecici + QStringLiteral("/SURUM"), b.surum) || !satirYaz(gecici + QStringLiteral("/TAMAM"), b.surum))
        return birak(Sonuc::Yazma);
    const QString eski = gecerliSurum(m_kok);
    // On a reinstall of the version in use, gecerli and onceki already hold the right values and
    // are left alone. The old folder is only moved aside and deleted after the new one is in
    // place.
    if (eski == b.surum) {
        // Reinstalling the version in use: keep it until the copy is in place.
        const QString yedek = surumler + QStringLiteral("/.") + b.surum + QStringLiteral(".eski");
        QDir(yedek).removeRecursively();
        if (!QDir().rename(hedef, yedek) || !QDir().rename(gecici, hedef))
            return birak(Sonuc::Yazma);
        QDir(yedek).removeRecursively();
    } else {
        // Any folder already carrying the target version's name is replaced. onceki is written
        // before gecerli, so the old version is recorded as previous before the new one becomes
        // current.
        QDir(hedef).removeRecursively();
        if (!QDir().rename(gecici, hedef))
            return birak(Sonuc::Yazma);
        if (!eski.isEmpty() && !satirYaz(m_kok + QStringLiteral("/onceki"), eski))
            return Sonuc::Yazma;
        if (!satirYaz(m_kok + QStringLiteral("/gecerli"), b.surum))
            return Sonuc::Yazma;
    }
    // One version back is kept for a rollback; older ones go.
    const QString onceki = satirOku(m_kok + QStringLiteral("/onceki"));
    // Hidden folders are listed too, so leftover ".yeni" and ".eski" folders are removed along
    // with every version other than the new one and the one in onceki.
    for (const QString& ad : QDir(surumler).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (ad != b.surum && ad != onceki)
            QDir(surumler + u'/' + ad).removeRecursively();
    }
    // kurulanKlasor is only set on success.
    m_kurulan = hedef;
    return Sonuc::Tamam;
}

QString yenidenBaslatilacak(const QString& kok, const QString& programAdi)
{
    // A launcher named by B2B_BASLATICI wins when it is executable. Next comes the program in the
    // current version folder, and last the running executable.
    const QString baslatici = qEnvironmentVariable("B2B_BASLATICI");
    if (!baslatici.isEmpty() && QFileInfo(baslatici).isExecutable())
        return baslatici;
    const QString d = gecerliKlasor(kok);
    if (!d.isEmpty())
        return d + u'/' + programAdi;
    return QCoreApplication::applicationFilePath();
}

} // namespace app::guncelleme
