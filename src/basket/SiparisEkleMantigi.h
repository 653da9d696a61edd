#pragma once

#include "Ondalik.h"
#include "SepetTipleri.h"
#include "SepetYazici.h"
#include "StokBilgi.h"

#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace basket {

// The stock-state codes the quantity dialog's combos list, with their texts, in list order.
const QList<QPair<QString, QString>>& stokDurumSecenekleri();

// Texts of the add-to-basket rules.
namespace mesaj {
QString bekleyenSiparis(double miktar);
inline const QString fiyatSifir = QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız.");
QString baskasininSatiri(const QString& kayitId, double miktar);
inline const QString katlari = QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda");
QString iskontoSiniri(int iskontoKisit);
QString koliTamamla(int koliAdedi, const QString& birim);
// Refusals of our own where the data would make a rule meaningless.
inline const QString urunBulunamadi = QStringLiteral("Ürün bilgisi bulunamadı. Ürün kaldırılmış ya da kodu değişmiş olabilir.");
inline const QString minSiparisYok = QStringLiteral("Ürünün minimum sipariş miktarı tanımlı değil. Bilgi almak için Telefonla arayınız.");
inline const QString netFiyatSifir = QStringLiteral("Net fiyatı sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız.");
inline const QString miktarTamSayi = QStringLiteral("Sipariş miktarı tam sayı olmalıdır.");
inline const QString miktarCokBuyuk = QStringLiteral("Sipariş miktarı en fazla 1.000.000 olabilir.");
inline const QString iskontoAraligi = QStringLiteral("İskonto oranı 0 ile 100 arasında olmalıdır.");
inline const QString notCokUzun = QStringLiteral("Satır notu en fazla 35 karakter olabilir.");
inline const QString ozelFiyatNegatif = QStringLiteral("Özel fiyat sıfırdan küçük olamaz.");
} // namespace mesaj

// Pre-checks of SiparisEkle: fills the record and asks or refuses. True: show the dialog.
bool siparisEkleOnKontrol(db::Connection& c, TStokBilgi& bilgi, const SepetKullanicisi& k, const SepetAyarlari& a,
                          const QString& sStokkodu, const QString& sGonderimYeri);

// The result grid's visible columns and captions the dialog copies.
struct IzgaraGorunumu {
    bool listeFiat = true;       // list-price column
    bool netMaliyet = true;      // net-cost column
    bool kdvNetMaliyet = true;   // VAT-inclusive cost column
    std::array<bool, 3> depoDurum{true, false, false};   // stock-state columns of the three warehouses
    std::array<bool, 3> depoBakiye{false, false, false}; // balance columns of the three warehouses
    std::array<QString, 3> depoBaslik{QStringLiteral("Stok Durum"), QStringLiteral("Durum 1"), QStringLiteral("Durum 2")};
    bool fabrika = false;        // factory-stock column
    QString fabrikaBaslik = QStringLiteral("Fabrika");
};

// Everything the dialog shows when it opens.
struct SiparisEkleHazirlik {
    bool listeFiatGorunur = true, netFiatGorunur = true, kdvliGorunur = true;
    bool depo1Gorunur = false, depo2Gorunur = false;
    std::array<QString, 3> depoBaslik;
    bool fabrikaGorunur = false;
    QString fabrikaBaslik;
    bool puanGorunur = false, puanDegeriGorunur = false;
    bool notGorunur = false, ozelFiyatGorunur = false;
    bool cepIskGorunur = false;
    QString stokKoduEtiketi = QStringLiteral("Stok Kodu  :");
    bool koliGorunur = false, resimGorunur = false;
    bool durumKirmizi = false;
    bool guncelleme = false;  // an existing line is being changed
    QString baslik = QStringLiteral("Sipariş Ekle");
    QString dugme = QStringLiteral("Sepete Ekle");
    bool miktarKirmizi = false;
    // Values.
    QString stokKodu, stokAdi, birim;
    double listeFiat = 0, netFiat = 0, kdvliNetFiyat = 0;
    QString durum, durum1, durum2;
    QString fabrikaDurum;
    int minSiparis = 0, koliAdedi = 0;
    double miktar = 0, cepIsk = 0, fiyat = 0, ozelFiyat = 0;
    QString satirNot;
};

// What the user entered when the dialog closes.
struct SiparisEkleGirdisi {
    double miktar = 0;
    double cepIsk = 0;
    double ozelFiyat = 0;
    QString satirNot;
    double minSiparis = 0;  // numMinSiparis
};

enum class KapanisSonucu {
    Kapat,        // closes; with OK the line was written
    Reddet,       // stays open with the entered values
};
enum class OdakAlani { Yok, Miktar, CepIsk, OzelFiyat, Not };

struct KapanisCevabi {
    KapanisSonucu sonuc = KapanisSonucu::Reddet;
    OdakAlani odak = OdakAlani::Yok;
    std::optional<YazmaSonucu> yazma;  // set when a line was written
    double yazilanMiktar = 0;
};

// Box suggestion: k ≥ 2, q ≠ k, Ceil(q) mod k ≠ 0 and q / k ≥ 0.5.
bool koliOnerisi(double q, int k);
// The stored quantity of an accepted box suggestion: Ceil(q / k) × k.
long long koliyeTamamla(double q, int k);
// Ceil(q) mod Ceil(min) = 0; false for a minimum below 1.
bool katKurali(double q, double minSiparis);

// The quantity dialog's rules (TfrmSiparisEkle), usable without a window.
class SiparisEkleMantigi {
public:
    SiparisEkleMantigi(db::Connection& c, const SepetKullanicisi& k, const SepetAyarlari& a, TStokBilgi& bilgi,
                       IzgaraGorunumu g = {});

    // On show: reads the existing line (warning when it comes from a product list) and works
    // out the fields.
    SiparisEkleHazirlik hazirla();
    // Leaving the pocket discount: the price after it.
    double fiyatHesapla(double cepIsk) const;
    // Leaving the price: the pocket discount that gives it; nullopt leaves the discount as it is.
    std::optional<double> cepIskHesapla(double fiyat) const;
    // The close check; `tamam` is true for "Sepete Ekle", false for "İptal"/Escape.
    KapanisCevabi kapanisKontrolu(const SiparisEkleGirdisi& g, bool tamam);

    const TStokBilgi& bilgi() const { return m_bilgi; }

private:
    db::Connection& m_conn;
    SepetKullanicisi m_kullanici;
    SepetAyarlari m_ayarlar;
    TStokBilgi& m_bilgi;
    IzgaraGorunumu m_izgara;
};

} // namespace basket
