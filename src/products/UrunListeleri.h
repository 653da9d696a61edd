#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
struct ResultSet;
}

namespace products {

// The six ready-made product lists of the stock and representative pages.
enum class UrunListesi { BugunGiren, BugunCikan, CokSatan, AlinanUrunler, HareketsizStok, FiyatiDegisen };
inline constexpr UrunListesi kTumUrunListeleri[] = {UrunListesi::BugunGiren,   UrunListesi::BugunCikan,
                                                    UrunListesi::CokSatan,     UrunListesi::AlinanUrunler,
                                                    UrunListesi::HareketsizStok, UrunListesi::FiyatiDegisen};

enum class ListeKolonTuru { Metin, ResimIsaret, Muadil, StokDurum, Para, Adet, Tarih };
// When a column is shown besides always.
enum class ListeKolonGorunum { Her, AracMarka, Plasiyer };

struct ListeKolonu {
    QString baslik;
    QString alan;
    int genislik = 0;  // 0: the default width
    ListeKolonTuru tur = ListeKolonTuru::Metin;
    ListeKolonGorunum gorunum = ListeKolonGorunum::Her;
};

// How the product actions treat a list's rows.
enum class ResimDavranisi { ListeyleBirlikte, ListesizTek };

struct UrunListesiTanimi {
    QString sayfaBasligi;
    QString izgaraAdi;
    QString sorguAdi;
    QString deyim;  // the statement, one line
    QList<ListeKolonu> kolonlar;
    ResimDavranisi resim = ResimDavranisi::ListeyleBirlikte;
    bool muadilKolonu = false;   // double-click on "Muadil" opens the equivalents window
    bool enterSepete = true;     // Enter adds to the basket
    bool tarihAraligi = false;   // two date boxes
    int enFazlaGun = 0;          // longest date range allowed
    bool gunSayisi = false;      // a number-of-days box
    int varsayilanGun = 0;
    bool oturumGerekli = false;  // nothing happens without an open session
};

const UrunListesiTanimi& urunListesiTanimi(UrunListesi l);

// The values of a page's top panel.
struct ListeGirdisi {
    QDate ilk;
    QDate son;
    int gun = 0;
};

namespace mesaj {
QString tarihAraligi(int gun);
}

// One press of "Getir": the guard, then the procedure call. nullopt when nothing was loaded
// (the range message was shown, or no session is open); the list then keeps its rows.
std::optional<db::ResultSet> urunListesiGetir(db::Connection& c, UrunListesi l, const QString& cariKodu,
                                              const ListeGirdisi& g, bool oturumAcik);

} // namespace products
