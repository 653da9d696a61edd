#pragma once

#include "accounts/ui/Izgara.h"
#include "basket/view/SepetBaglami.h"

#include <QDialog>
#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTimer;

namespace basketview::ui {

// "Takip Listesine Ekle": a product the customer waits for goes on the follow list with the
// quantity wanted. Opened from the result grid and from the order-balance list.
class TfrmTakipListesiEkle : public QDialog {
    Q_OBJECT
public:
    TfrmTakipListesiEkle(db::Connection& c, const QString& cariKodu, const QString& stokKodu, const QString& stokAdi,
                         QWidget* parent = nullptr);

    // Shows the dialog for the session customer and destroys it on return.
    static void ac(db::Connection& c, const QString& cariKodu, const QString& stokKodu, const QString& stokAdi,
                   QWidget* parent = nullptr);

    void btnTakibeEkleClick();

    QLineEdit* edtStokKodu = nullptr;
    QLineEdit* edtStokAdi = nullptr;
    QSpinBox* numMiktar = nullptr;
    QPushButton* btnTakibeEkle = nullptr;
    QPushButton* btnIptal = nullptr;

private:
    db::Connection& m_c;
    QString m_cariKodu;
};

// "Takip Listesi Gelenler": the followed products that are available now. Ticks are written to
// the follow list as they are made; "Sepete Ekle" moves the ticked rows into the basket.
class TfrmTakipListesi : public QDialog {
    Q_OBJECT
public:
    TfrmTakipListesi(SepetBaglami& b, db::ResultSet gelenler, QWidget* parent = nullptr);

    void btnSepeteEkleClick();

    accounts::ui::Izgara grdTakipView;
    QPushButton* btnSepeteEkle = nullptr;
    QPushButton* btnVazgec = nullptr;

private:
    void onayYaz(int satir, bool onay);
    void izgaraDoldur();

    SepetBaglami& m_b;
    db::ResultSet m_gelenler;
    bool m_doldurmaBekliyor = false;
};

// The hourly arrival check (timer tmrTakipListesi and the toolbar's "Takip Listesi Denetle"):
// the timer stops while the check runs and starts again after it; an error ends the check
// silently and leaves the timer stopped until the next login.
void TakipListesiDenetle(SepetBaglami& b, QTimer& tmrTakipListesi, QWidget* parent = nullptr);

// Tab "Takip Edilecek Stok Listesi" (tab_stoktakibi): the customer's follow list, read each
// time it is shown; a double-click opens the quantity dialog, "Satır Sil" removes an entry.
class TakipListesiSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TakipListesiSayfasi(SepetBaglami& b, QWidget* parent = nullptr);

    void tab_stoktakibiShow();
    void mnTakipSatirSilClick();
    void grdTakipListesiViewDblClick(const QModelIndex& i);

    accounts::ui::Izgara grdTakipListesiView;
    QMenu* pmTakipListesi = nullptr;
    QAction* mnTakipSatirSil = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    SepetBaglami& m_b;
};

// Tab "Takip Listesi Kontrol" of the representative's page: the follow lists of his customers.
class TakipListesiKontrolSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TakipListesiKontrolSayfasi(SepetBaglami& b, QWidget* parent = nullptr);

    void btnTakipYenileClick();

    QPushButton* btnTakipYenile = nullptr;
    accounts::ui::Izgara grdTakipKontrolView;

private:
    SepetBaglami& m_b;
};

} // namespace basketview::ui
