#pragma once

#include "SepetTipleri.h"
#include "db/Procedures.h"

#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace basket {

namespace mesaj {
inline const QString takipteZatenVar = QStringLiteral("Daha önce Takip listesine eklemişsiniz.");
inline const QString takipOnaylanmamis = QStringLiteral("Sepete ekleme istediğiniz satırları Onaylamalısınız...");
inline const QString takipSepeteEklendi = QStringLiteral("Takip listesindeki ürünler sepete eklendi...");
inline const QString takipSatirSilinsinMi = QStringLiteral("Satır silinecek eminmisiniz...");
inline const QString siparisSepeteEklensinMi = QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?");
inline const QString siparisSepeteEklendi = QStringLiteral("Siparişin tüm kalemleri sepete eklendi");
} // namespace mesaj

// The arrival check runs once an hour.
inline constexpr int kTakipKontrolAraligi = 3600000;

enum class TakipEklemeSonucu {
    Eklendi,
    ZatenVar,   // the customer already follows the product (the message was shown)
    MiktarYok,  // quantity 0 or less: nothing written
};

// "Takibe Ekle": the product goes on the customer's follow list with the quantity wanted,
// once per customer and product.
TakipEklemeSonucu takipListesineEkle(db::Connection& c, const QString& cariKodu, const QString& stokKodu, double miktar);

// The follow-list tab: every entry of the customer with the stock state now.
db::ResultSet takipListesi(db::Connection& c, const QString& cariKodu);
// The followed products that are available now ("1VAR" or "2KRT").
db::ResultSet gelenTakipler(db::Connection& c, const QString& cariKodu);
// The representative's control list; an empty code lists the entries of every customer.
db::ResultSet takipListesiTum(db::Connection& c, const QString& plasiyerKodu);

// The tick of an arrival row, written to the follow list.
void takipOnayYaz(db::Connection& c, qint64 inckeyno, bool onay);

// An arrival row as the transfer reads it.
struct TakipSatiri {
    qint64 inckeyno = 0;
    QString stokKodu;
    double miktar = 0;
    bool onay = false;
};
QList<TakipSatiri> takipSatirlari(const db::ResultSet& rs);

// "Sepete Ekle" of the arrival dialog: the ticked rows go into the basket and leave the follow
// list, all of them or none. Without a ticked row the user is told and false is returned.
bool takipleriSepeteAktar(db::Connection& c, const SepetKullanicisi& k, const QList<TakipSatiri>& satirlar);

// "Satır Sil" of the follow-list tab: asks, then deletes the entry. `inckeyno` empty: the list
// has no row. True when the entry was deleted.
bool takipSatiriSil(db::Connection& c, std::optional<qint64> inckeyno);

// "Sipariş içeriğini sepete ekle" of the order lists: asks, then puts the lines of the order
// into its customer's basket with the user as writer. `siparisNo` empty: the list is closed
// or has no row (the closing message is still shown after a Yes). True when the lines were
// written.
bool siparisIceriginiSepeteEkle(db::Connection& c, const SepetKullanicisi& k, std::optional<qint64> siparisNo);

} // namespace basket
