#pragma once

#include "db/Procedures.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The office's side of the waiting orders: the list, the payment notices, locking and the
// retry of a failed transfer. No widgets; the pages call these.
namespace orders {

// "EXEC ap_BekleyenSiparis :KILIT": with `kilitlilerGelmesin` the locked orders stay out.
db::ResultSet bekleyenSiparisler(db::Connection& c, bool kilitlilerGelmesin);

// The state column's text.
QString islemDurumuMetni(const QString& onaylanmis);

// Money as the notices and footers write it ("###,##0.00", Turkish separators).
QString tutarBicimle(double tutar);

// The notice of the newest waiting order: its customer and the number of rows.
struct SiparisBildirimi {
    QString mesaj;  // cari_kodu + " " + cari_isim of the last row
    QString sayi;   // the row count
};
std::optional<SiparisBildirimi> siparisBildirimi(const db::ResultSet& liste);

// "EXEC ap_PosMessage": the next card payment to announce, if any.
struct PosBildirimi {
    QString mesaj;  // column 1 + " " + column 2
    QString sayi;   // column 3 as "###,##0.00" + " TL Ödeme"
};
std::optional<PosBildirimi> posBildirimi(db::Connection& c);

// Locking. The code is stored only as its salted digest.
void siparisKilitle(db::Connection& c, int siparisNo, const QString& sifre, const QString& aciklama,
                    const QString& kullanici);
void siparisKilidiAc(db::Connection& c, int siparisNo);
bool kilitSifresiDogru(const QString& yazilan, const QString& saklanan);

// A failed transfer goes back to waiting.
void siparisTekrarDene(db::Connection& c, int siparisNo);

// The customer's own orders and their lines ("H" not yet approved, "E" approved).
db::ResultSet kendiSiparisleri(db::Connection& c, const QString& cariKod, const QString& onay);
db::ResultSet kendiSiparisSatirlari(db::Connection& c, const QString& cariKod, const QString& onay);

} // namespace orders
