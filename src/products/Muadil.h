#pragma once

#include "basket/SepetTipleri.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
struct ResultSet;
}

namespace products {

namespace mesaj {
inline const QString muadilYapOnay = QStringLiteral("Seçili stoklar muadil yapılacak eminmisiniz");
inline const QString muadilYapildi = QStringLiteral("Seçilen stoklar muadil yapıldı..");
inline const QString muadildenCikarOnay = QStringLiteral("Seçili stoklar muadillikten çıkarılacak eminmisiniz");
inline const QString muadildenCikarildi = QStringLiteral("Seçilen stoklar muadillikten çıkarıldı..");
} // namespace mesaj

// The equivalents of a group, priced for the customer ("EXEC ap_MuadilStok").
db::ResultSet muadilStoklari(db::Connection& c, const QString& cariKodu, const QString& muadilId, bool isPlasiyer);

enum class MuadilEkleSonucu {
    Yazildi,         // the line was written; the window closes
    MiktaraOdaklan,  // refused; the quantity cell gets the focus
};

// The "Ekle" button of the equivalents window: puts the row's product straight into the basket
// with quantity q (an existing line takes q as its quantity and keeps its discount, note and
// special price). No box rounding applies on this path.
MuadilEkleSonucu muadilSepeteEkle(db::Connection& c, const basket::SepetKullanicisi& k, const QString& stokKodu,
                                  double miktar, double minSiparis);

// The office window that groups products into equivalents (TfrmStokMuadil).
class MuadilYonetimi {
public:
    explicit MuadilYonetimi(db::Connection& c) : m_conn(c) {}

    // "Bul": EXEC ap_HizliStok :METIN,:MARKA,:MUADILID
    db::ResultSet ara(const QString& metin, const QString& marka, const QString& muadilId);
    // The brand choices: an empty entry, then the brands of "EXEC ap_Marka".
    QStringList markalar();
    // "Seçilenleri Muadil yap": asks, then gives the products one new group. Returns the group
    // number, 0 when the user said No.
    int muadilYap(const QStringList& stokKodlari);
    // "Seçilenleri Muadilden Çıkar": asks, then takes the products out of their groups.
    bool muadildenCikar(const QStringList& stokKodlari);

private:
    db::Connection& m_conn;
};

} // namespace products
