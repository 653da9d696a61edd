/*
 * Turns a double-click or Enter on a product list into an action and carries it out through the
 * main window's UrunBaglami. The two choosing functions only pick an UrunEylemi from the list
 * definition and the column; urunEylemiUygula then reads the row's fields by name and calls
 * resimGoster, esdegerGoster or siparisEkle.
 */
#include "UrunBaglami.h"

#include "db/Procedures.h"
#include "db/Value.h"

namespace products {

UrunEylemi ciftTiklamaEylemi(const UrunListesiTanimi& t, int kolon)
{
    // A column out of range gives Yok, and this check comes before the column-0 case.
    if (kolon < 0 || kolon >= t.kolonlar.size())
        return UrunEylemi::Yok;
    if (kolon == 0)
        return UrunEylemi::Resim;
    if (t.muadilKolonu && t.kolonlar[kolon].tur == ListeKolonTuru::Muadil)
        return UrunEylemi::Muadil;
    return UrunEylemi::SepeteEkle;
}

UrunEylemi enterEylemi(const UrunListesiTanimi& t)
{
    return t.enterSepete ? UrunEylemi::SepeteEkle : UrunEylemi::Yok;
}

void urunEylemiUygula(UrunBaglami& b, const UrunListesiTanimi& t, UrunEylemi e, const db::ResultSet& rows, int satir,
                      std::function<void(int)> satiraGit)
{
    if (satir < 0 || satir >= rows.rows.size())
        return;
    // Fields are found by name on each call; a missing column yields an empty value rather than
    // failing.
    auto alan = [&](int r, const char* ad) {
        const int i = rows.columnIndex(QString::fromLatin1(ad));
        return db::Value(i < 0 ? QVariant() : rows.rows[r].value(i));
    };
    switch (e) {
    case UrunEylemi::Yok:
        return;
    case UrunEylemi::Resim: {
        // Only rows whose IMG reads "1" open the picture window.
        if (alan(satir, "IMG").toString() != QLatin1String("1"))
            return;
        ResimListesi liste;
        // With ListesizTek the list stays empty and satiraGit is dropped, so the window shows just
        // this product.
        if (t.resim == ResimDavranisi::ListeyleBirlikte) {
            for (int r = 0; r < rows.rows.size(); ++r)
                liste.satirlar << qMakePair(alan(r, "stok_kodu").toString(), alan(r, "stok_adi").toString());
            liste.baslangic = satir;
            liste.satiraGit = std::move(satiraGit);
        }
        b.resimGoster(alan(satir, "stok_kodu").toString(), alan(satir, "stok_adi").toString(), liste);
        return;
    }
    case UrunEylemi::Muadil:
        b.esdegerGoster(alan(satir, "muadil").toInt(), alan(satir, "muadil_kod").toString());
        return;
    case UrunEylemi::SepeteEkle:
        b.siparisEkle(alan(satir, "stok_kodu").toString(), basket::kGonderimListe);
        return;
    }
}

} // namespace products
