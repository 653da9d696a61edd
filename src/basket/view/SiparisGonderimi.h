#pragma once

#include "SepetGorunumu.h"

#include "session/SunucuAyarlari.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace basketview {

namespace mesaj {
inline const QString yetkiYok = QStringLiteral("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..");
inline const QString stokIsaretle = QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...");
inline const QString odemeyeYonlendirme = QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz.");
inline const QString basarili = QStringLiteral("Sipariş Başarıyla Kaydedildi .");
inline const QString kaydedilemedi = QStringLiteral("Sipariş Kaydedilemedi ");
inline const QString sevkSekliSeciniz = QStringLiteral("Lüften Sevk Şeklini seçiniz...");
QString subeOnayi(const QString& sube);
// The order note holds 280 characters; a longer one is not cut silently.
inline const QString notCokUzun = QStringLiteral("Sipariş notu en fazla 280 karakter olabilir. Lütfen notu kısaltınız.");
// After a connection lost during the sending, what the check of the attempt's key found.
QString baglantiKoptuKaydedildi(const QString& mesaj);
inline const QString baglantiKoptuKaydedilmedi =
    QStringLiteral("Bağlantı kesildi ve sipariş kaydedilmedi. Sepetiniz olduğu gibi duruyor; siparişi yeniden gönderebilirsiniz.");
inline const QString baglantiKoptuBilinmiyor = QStringLiteral(
    "Bağlantı kesildi; siparişin kaydedilip kaydedilmediği öğrenilemedi. Bağlantı düzelince sepetinizi ve "
    "siparişlerinizi kontrol ediniz.");
} // namespace mesaj

inline constexpr int kSiparisNotUzunlugu = 280;

// --- shipping dialog TfrmSiparisBilgi ---------------------------------------------------------

struct SevkTipi {
    QString tip;       // SEVK_TIPI
    QString aciklama;  // SEVK_ACIKLAMA
    QString detay;     // SEVK_DETAY
};

// What the shipping dialog hands back when closed by "Tamam".
struct SiparisBilgisi {
    QString sevkSekli;     // the chosen SEVK_TIPI or the typed text (SEVKFIRMA)
    QString bakiyeTakibi;  // "BVAR", "BYOK", or empty when the group is hidden (SEVKTIPI)
};

inline const QString kBakiyeTakibiVar = QStringLiteral("BVAR");
inline const QString kBakiyeTakibiYok = QStringLiteral("BYOK");

class SiparisBilgiMantigi {
public:
    SiparisBilgiMantigi(db::Connection& c, const session::TProgramUser& u, bool bakiyeTakibi);

    // On show: the customer's shipping types.
    void yukle();
    const QList<SevkTipi>& tipler() const { return m_tipler; }
    // Without rows the choice is a typed text.
    bool serbestMetin() const { return m_tipler.isEmpty(); }
    bool bakiyeTakibiGorunur() const { return m_bakiyeTakibi; }
    // The group's items: caption and value, the first is the default.
    static QList<QPair<QString, QString>> bakiyeTakibiSecenekleri();

    // "Tamam": with rows the first counts as no choice, without rows an empty text does. No
    // choice shows "Lüften Sevk Şeklini seçiniz..." and gives nothing (the dialog stays open).
    std::optional<SiparisBilgisi> tamam(int seciliSatir, const QString& yazilanMetin, const QString& bakiyeTakibi) const;

private:
    db::Connection& m_c;
    const session::TProgramUser& m_u;
    bool m_bakiyeTakibi;
    QList<SevkTipi> m_tipler;
};

// --- actHemenSiparis ----------------------------------------------------------------------------

struct GonderimSonucu {
    enum class Durum {
        Durdu,                 // a refusal or a No; nothing sent
        ZatenGonderiliyor,     // a press while the previous one still runs: ignored
        OdemeyeYonlendirildi,  // payment request registered, payment page opened
        Kaydedildi,
        Kaydedilemedi,
        BaglantiKoptuKaydedildi,
        BaglantiKoptuKaydedilmedi,
        BaglantiKoptuBilinmiyor,
    };
    Durum durum = Durum::Durdu;
    bool notuTemizle = false;  // the order note is cleared (the order was saved)
    QString odemeAdresi;
    qint64 odemeNo = 0;
    QString mesaj;             // MESAJ of the order procedure
};

// "Sipariş Gönder": the checks of the distributor in their order, then the order from the ticked
// lines or the payment redirect. The key of each attempt goes with the order so that a repeated
// call never creates a second one and a lost connection can be cleared up.
class SiparisGonderici {
public:
    SiparisGonderici(SepetBaglami& b, SepetGorunumu& g);

    // The shipping dialog; nothing when it was not closed by "Tamam".
    std::function<std::optional<SiparisBilgisi>()> siparisBilgiSor;
    // Writes a basket line being edited (a tick not yet written).
    std::function<void()> bekleyenDuzenlemeyiYaz;
    // The key of a send attempt (a fresh one by default; tests fix it).
    std::function<QString()> anahtarUret;

    // actHemenSiparis with the basket page's note and the chosen shipping place.
    GonderimSonucu actHemenSiparis(const QString& siparisNotu, const std::optional<session::Sube>& sevkiyatYeri);
    bool gonderiliyor() const { return m_gonderiliyor; }

private:
    GonderimSonucu odemeyeYonlendir(double tutar, bool nakliye, const QString& siparisNotu,
                                    const std::optional<session::Sube>& yer);
    GonderimSonucu kaydet(const SiparisBilgisi& bilgi, bool nakliye, const QString& siparisNotu,
                          const std::optional<session::Sube>& yer);
    GonderimSonucu baglantiKoptu(const QString& anahtar, bool cagrildi, bool anahtarGonderildi, bool yazilmadi);

    SepetBaglami& m_b;
    SepetGorunumu& m_g;
    bool m_gonderiliyor = false;
};

// The alternative payment page (start-up): its address when this installation's system is
// active in tb_snlps_DigerOdemeSistemleri.
std::optional<QString> digerOdemeAdresi(db::Connection& c, const QString& sistemAdi);

// The payment page of a payment request: SANALPOS_WEB_ADRESYENI + "Home/IndexNewLite?SiparisOnNo=" + number.
QString odemeAdresi(const QString& taban, long long odemeNo);

} // namespace basketview
