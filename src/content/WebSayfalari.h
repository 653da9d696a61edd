#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}
namespace session {
struct TProgramUser;
}

namespace content {

// Texts of the pages that continue in the system's browser (two blanks after the first word).
inline const QString kPosTarayicidaMetni =
    QStringLiteral("Ödeme işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz..");
inline const QString kIadeTarayicidaMetni =
    QStringLiteral("İade işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz..");
// Shown in place of a page that could not be loaded (no network, wrong address).
inline const QString kSayfaYuklenemedi =
    QStringLiteral("Sayfa açılamadı. İnternet bağlantınızı kontrol edip \"Sayfayı Yenile\" ile tekrar deneyiniz.");

// A card-payment request with no order behind it ("DIREK POS"); its payment number.
qint64 dogrudanOdemeIstekKaydet(db::Connection& c, const session::TProgramUser& u);

// The second payment site: the representative's code as user id in his session, the
// customer's code as the account either way.
QString sanalPos2Adresi(const QString& taban, const session::TProgramUser& u);

// A visit of the returns site; its number.
qint64 iadeIstekKaydet(db::Connection& c, const session::TProgramUser& u);
QString iadeAdresi(const QString& iadeUrl, qint64 iadeNo);

// Click-to-chat with the representative: "9" and the mobile number without blanks, cut to
// 299 characters.
QString whatsAppAdresi(const QString& cepTelefonu);

// The carrier's tracking page of a shipment; empty when the installation has no page.
struct KargoNeredeAyari {
    QString adres;
    QString musteriNo;
};
KargoNeredeAyari kargoNeredeAyari(db::Connection& c);
QString kargoNeredeAdresi(const KargoNeredeAyari& a, const QString& kargoNo);

// The distributor's catalogue list "Katalog Adresleri".
struct KatalogAdresi {
    QString isim;
    QString adres;
};
QList<KatalogAdresi> katalogListesi(db::Connection& c);

// The hand-over flag of the payment tab: the order payment loads the page itself and marks
// it; the next showing of the tab only clears the mark instead of registering a request.
class OdemeSekmesiBayragi {
public:
    void devret() { m_tag = 1; }
    // True when this showing must register a request and load the page.
    bool gosterildi()
    {
        if (m_tag != 0) {
            m_tag = 0;
            return false;
        }
        return true;
    }
    int tag() const { return m_tag; }

private:
    int m_tag = 0;
};

} // namespace content
