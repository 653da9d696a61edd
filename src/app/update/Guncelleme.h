#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

// The update channel: a control file on an FTP server names the version and, per file, its size
// and SHA-256, and is signed with Ed25519. Nothing downloaded is installed before every check has
// passed; installation goes into a per-user folder beside the packaged program.
namespace app::guncelleme {

// The wizard's texts.
namespace metin {
inline const QString Baslik = QStringLiteral("Program Güncelleme");
inline const QString Hosgeldin = QStringLiteral("Mevcut uygulama güncelleştirmelerini\r kontrol etmek için Başlat'a basın");
inline const QString Baslat = QStringLiteral("Başlat");
inline const QString Sonraki = QStringLiteral("Sonraki");
inline const QString Cikis = QStringLiteral("Çıkış");
inline const QString YenidenBaslat = QStringLiteral("Yeniden Başlat");
inline const QString Vazgec = QStringLiteral("Vazgeç");
inline const QString YuklemeYapilamadi = QStringLiteral("Güncelleme yüklemesi yapılamadı");
inline const QString GuncellemeleriAl = QStringLiteral("Güncellemeleri Al");
inline const QString YeniSurumuBulundu = QStringLiteral("Yeni sürümü bulundu");
inline const QString YeniSurum = QStringLiteral("Yeni sürüm");
inline const QString YeniSurumYok = QStringLiteral("Yeni sürüm mevcut değil.");
inline const QString YeniSurumVar = QStringLiteral("Yeni sürüm mevcut.");
inline const QString GecerliSurum = QStringLiteral("Geçerli sürüm");
inline const QString DosyaBulunamadi = QStringLiteral("Güncelleştirme için dosya bulunamadı.");
inline const QString SunucudaGuncellemeYok = QStringLiteral("Sunucu da hiç bir güncelleme bulunamadı..");
inline const QString BaglantiKurulamadi = QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı");
inline const QString NelerYeni = QStringLiteral("Neler Yeni");
inline const QString LisansAnlasmasi = QStringLiteral("Lisans Anlaşması");
inline const QString KabulEdiyorum = QStringLiteral("Kabul Ediyorum");
inline const QString KabulEtmiyorum = QStringLiteral("Kabul Etmiyorum");
inline const QString MevcutBilesenler = QStringLiteral("Mevcut uygulama bileşenleri");
inline const QString YuklenecekDosyalar = QStringLiteral("Yüklenecek dosyalar");
inline const QString GecerliDosyaIlerlemesi = QStringLiteral("Geçerli dosya ilerlemesi");
inline const QString ToplamDosyaIlerlemesi = QStringLiteral("Toplam dosya ilerlemesi");
inline const QString Tamamlandi = QStringLiteral("Güncelleme tamamlandı ...");
inline const QString YenidenBaslatIcin =
    QStringLiteral("Güncelleştirilmiş uygulamayı yeniden\rbaşlatmak için Yeniden Başlat'a basın");
} // namespace metin

inline const QString KontrolDosyasiAdi = QStringLiteral("MOupdate.inf");

// Any difference is an update, also a lower or an empty declared version.
inline bool guncellemeGerekli(const QString& beyan, const QString& kurulu) { return beyan != kurulu; }

struct Dosya {
    QString yol;        // relative, '/'-separated
    qint64 boyut = 0;
    QByteArray sha256;  // lower-case hex
    bool calistirilabilir = false;
};

struct Bildirim {
    QString surum;
    QString notlar;  // "Neler Yeni"
    QString lisans;  // to be accepted before the download, when given
    QList<Dosya> dosyalar;
};

enum class Sonuc {
    Tamam,
    Baglanti,       // the server did not answer or refused the login
    KontrolYok,     // no control file on the server
    DosyaYok,       // the control file names no file
    Reddedildi,     // unsigned, wrongly signed or malformed control file, size or hash mismatch
    Kesildi,        // a transfer ended early
    Yazma,          // the per-user folder could not be written
    Vazgecildi,
};
// The wizard's text for a refusal.
QString sonucMetni(Sonuc s);

// --- signing --------------------------------------------------------------------------------------
// A new key pair: the private key as PEM, the public key as base64 of its 32 raw bytes.
bool anahtarUret(QByteArray* ozelPem, QString* acikBase64);
// The signature of data with a PEM private key; empty on error (message in *hata).
QByteArray imzala(const QByteArray& veri, const QByteArray& ozelPem, QString* hata = nullptr);
bool imzaDogru(const QByteArray& veri, const QByteArray& imza, const QString& acikBase64);

// The signed text of a release: the body and a last line "imza <base64>" over the body's bytes.
QByteArray kontrolGovdesi(const Bildirim& b);
QByteArray kontrolDosyasiYaz(const Bildirim& b, const QByteArray& ozelPem, QString* hata = nullptr);
// The release a control file declares, when its signature verifies with the public key and
// every line is well formed; otherwise nothing.
std::optional<Bildirim> kontrolDosyasiOku(const QByteArray& metin, const QString& acikBase64);
// A path the control file may name: relative, no "..", no backslash, no empty part.
bool guvenliYol(const QString& yol);

// --- the channel ----------------------------------------------------------------------------------
struct Kanal {
    QString sunucu;      // FTP host
    int port = 21;
    QString klasor;      // folder on the server
    QString kullanici;
    QString sifre;       // plain, only in memory
    QString acikAnahtar; // base64 Ed25519 public key
    int zamanAsimiSn = 10;
};

// Reading from the server. `ilerleme` gets bytes received and returns false to stop.
using Ilerleme = std::function<bool(qint64 alinan)>;
Sonuc ftpIndir(const Kanal& k, const QString& yol, const std::function<bool(const char*, size_t)>& yaz,
               const Ilerleme& ilerleme, QString* ayrinti = nullptr);
// The control file, checked. Sonuc::Tamam with *b filled.
Sonuc bildirimAl(const Kanal& k, Bildirim* b, QString* ayrinti = nullptr);

// --- the per-user installation --------------------------------------------------------------------
// <kok>/surumler/<version>/… the files, <kok>/gecerli names the version in use, <kok>/onceki the
// one before it (kept for one rollback). The launcher prefers <kok> over the packaged program.
QString varsayilanKok();
QString gecerliSurum(const QString& kok);
QString gecerliKlasor(const QString& kok);  // empty when none

// Downloads, checks and installs; emits progress. Runs on a worker thread; `vazgec` stops it.
class Yukleyici : public QObject {
    Q_OBJECT
public:
    Yukleyici(Kanal k, QString kok, QObject* parent = nullptr) : QObject(parent), m_k(std::move(k)), m_kok(std::move(kok)) {}
    Sonuc yukle(const Bildirim& b);
    void vazgec() { m_vazgec = true; }
    QString ayrinti() const { return m_ayrinti; }
    QString kurulanKlasor() const { return m_kurulan; }

signals:
    void dosyaBasladi(int sira, const QString& yol);
    void dosyaIlerleme(int yuzde);
    void toplamIlerleme(int yuzde);

private:
    Kanal m_k;
    QString m_kok;
    QString m_ayrinti;
    QString m_kurulan;
    std::atomic_bool m_vazgec{false};
};

// The program to start after an update: the launcher that started us when there is one,
// else the new version's executable.
QString yenidenBaslatilacak(const QString& kok, const QString& programAdi);

} // namespace app::guncelleme
