#pragma once

#include "ResimListesi.h"
#include "UrunListeleri.h"
#include "basket/SepetTipleri.h"
#include "catalogue/KatalogBaglami.h"

#include <QList>
#include <QPair>
#include <QString>

namespace db {
class Connection;
}

namespace products {

// The main window's side of the product lists and of the equivalents and complementary
// windows: the session, the settings and the actions of other subsystems.
class UrunBaglami {
public:
    virtual ~UrunBaglami() = default;
    virtual db::Connection& baglanti() = 0;
    virtual basket::SepetKullanicisi kullanici() const = 0;
    virtual catalogue::KatalogAyarlari ayarlar() const { return {}; }
    virtual bool oturumAcik() const { return true; }

    // SiparisEkle of the main window.
    virtual void siparisEkle(const QString& /*stokKodu*/, const QString& /*gonderimYeri*/) {}
    // EsdegerGoster with the flags of the opener.
    virtual void esdegerGoster(int /*muadil*/, const QString& /*muadilKod*/) {}
    // The picture window; an empty list shows the one product.
    virtual void resimGoster(const QString& /*stokKodu*/, const QString& /*stokAdi*/, const ResimListesi& /*liste*/) {}
    virtual void stokHareket(const QString& /*stokKodu*/, const QString& /*stokAdi*/) {}
    virtual void cariStokHareket(const QString& /*stokKodu*/, const QString& /*stokAdi*/) {}
    // Searches of the result grid: clear the criteria, put the value into the hidden criterion,
    // search, empty it again.
    virtual void tamamlayiciAra(const QString& /*kriter*/) {}
    virtual void muadilAra(const QString& /*muadilKod*/) {}
};

// What a double-click or Enter on a product list's row does.
enum class UrunEylemi { Yok, Resim, Muadil, SepeteEkle };

// Double-click on a column (by its result field): the first column shows pictures, the
// equivalents column (where the list has one) the equivalents, any other adds to the basket.
UrunEylemi ciftTiklamaEylemi(const UrunListesiTanimi& t, int kolon);
UrunEylemi enterEylemi(const UrunListesiTanimi& t);

// Runs it for one row of the list's result. satiraGit moves the list's current row (the picture
// window steps through the list with it).
void urunEylemiUygula(UrunBaglami& b, const UrunListesiTanimi& t, UrunEylemi e, const db::ResultSet& rows, int satir,
                      std::function<void(int)> satiraGit = {});

} // namespace products
