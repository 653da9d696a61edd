#pragma once

#include "products/UrunBaglami.h"
#include "products/UrunListeleri.h"

#include <QWidget>

class QAction;
class QDateEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace catalogue {
class SonucModeli;
namespace ui {
class KatalogIzgara;
}
}

namespace products::ui {

// One ready-made product list: its query controls, "Getir" and the grid with the shared
// product actions.
class UrunListesiSayfasi : public QWidget {
    Q_OBJECT
public:
    UrunListesiSayfasi(UrunBaglami& baglam, UrunListesi tur, QWidget* parent = nullptr);

    UrunListesi tur() const { return m_tur; }
    const UrunListesiTanimi& tanim() const { return urunListesiTanimi(m_tur); }
    // "Getir": true when the list was loaded.
    bool getir();
    // The representative-only parts (the balance column, the export command) and the
    // vehicle-make column of the build.
    void gorunumAyarla(bool plasiyer, bool aracMarka);

    QDateEdit* dtIlk = nullptr;   // dtBaslangic / dtCikBaslama
    QDateEdit* dtSon = nullptr;   // dtBitis / dtCikBitis
    QSpinBox* numGun = nullptr;   // numGun / spnGUN
    QPushButton* btnGetir = nullptr;
    catalogue::ui::KatalogIzgara* izgara = nullptr;
    catalogue::SonucModeli* model() const { return m_model; }
    QAction* mmExcel = nullptr;  // "Excel'e Aktar" where the list has it

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    UrunBaglami& m_baglam;
    UrunListesi m_tur;
    catalogue::SonucModeli* m_model = nullptr;
};

// The stock page (pgcStok): "Bugün Giren Ürünler", "En Çok Satan Ürünler" (by the user's
// right) and "Alınan Ürünler"; "Bugün Çıkanlar" only where a customer profile shows it.
class TStokSayfasi : public QWidget {
    Q_OBJECT
public:
    TStokSayfasi(UrunBaglami& baglam, bool enCokSatanGorme, bool bugunCikanGoster = false, QWidget* parent = nullptr);
    // Every time the page comes to the front: "Bugün Giren Ürünler" loads.
    void tabStokShow();

    QTabWidget* pgcStok = nullptr;
    UrunListesiSayfasi* bugunGiren = nullptr;
    UrunListesiSayfasi* bugunCikan = nullptr;
    UrunListesiSayfasi* enCokSatan = nullptr;
    UrunListesiSayfasi* alinanUrunler = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};

// The representative page's lists: "Hareketsiz Stok" and "Fiyatı Değişen Ürünler".
class TPlasiyerUrunSayfasi : public QWidget {
    Q_OBJECT
public:
    TPlasiyerUrunSayfasi(UrunBaglami& baglam, QWidget* parent = nullptr);
    QTabWidget* pgcPlasiyer = nullptr;
    UrunListesiSayfasi* hareketsizStok = nullptr;
    UrunListesiSayfasi* fiyatDegisen = nullptr;
};

} // namespace products::ui
