#pragma once

#include "Izgara.h"

#include "accounts/CariHareket.h"

#include <QColor>
#include <QDialog>
#include <functional>

class QComboBox;
class QGridLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace session {
struct TProgramUser;
}

namespace accounts::ui {

struct StokHareketBaglami {
    std::function<db::Connection&()> baglanti;
    std::function<const session::TProgramUser&()> kullanici;
};

// What the two stock-movement windows share: the product, the year list, the previous code
// and the representative-only detail.
class StokHareketPenceresi : public QDialog {
    Q_OBJECT
public:
    QString fStokKodu;
    QString fStokAdi;
    bool fGercekKod = true;

    void FormShow();
    // Loads the movements of the selected year (and customer).
    virtual void yukle() = 0;
    void btnOncekiClick();
    // Double-click: the detail of the focused row, for a representative only.
    void grdStokViewDblClick();

    QLineEdit *edtStokKodu = nullptr, *edtStokAdi = nullptr, *edtOncekiKod = nullptr;
    QComboBox* cmbYil = nullptr;
    QPushButton *btnOnceki = nullptr, *btnKapat = nullptr;
    Izgara grdStokView;
    QLabel* lblToplam = nullptr;
    QMenu* pmStok = nullptr;

protected:
    StokHareketPenceresi(StokHareketBaglami b, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    // The code the movements are asked for: the current one or the previous one.
    QString sorguKodu() const;
    QString seciliSirket() const;
    void izgaraKur_(const QList<catalogue::KolonTanimi>& kolonlar, const QString& ad);
    virtual void ilkHazirlik() {}
    void golgeGuncelle();

    StokHareketBaglami m_b;
    QVBoxLayout* m_govde = nullptr;
    QGridLayout* m_ust = nullptr;

private:
    bool m_gosterildi = false;
};

// "Cari Bazda Stok Hareket": one product's movements for a customer of the firm.
class TfrmStokHareket : public StokHareketPenceresi {
    Q_OBJECT
public:
    explicit TfrmStokHareket(StokHareketBaglami b, QWidget* parent = nullptr);
    void yukle() override;

    QComboBox* cmbCari = nullptr;
    QLineEdit* edtCariAdi = nullptr;

protected:
    void ilkHazirlik() override;
};

// "Stok Hareket": every movement of a product, rows coloured by direction.
class TfrmTumStokHareket : public StokHareketPenceresi {
    Q_OBJECT
public:
    explicit TfrmTumStokHareket(StokHareketBaglami b, QWidget* parent = nullptr);
    void yukle() override;

    // The main window's styles: goods in light red, goods out light green.
    static QColor StyleStokGiris() { return QColor(0xFF, 0xBF, 0xBF); }  // 12566527
    static QColor StyleStokCikis() { return QColor(0xC1, 0xFF, 0xC1); }  // 12713921
};

// "Stok Hareket Detay": the focused movement of the caller's grid.
class TFrmStokHareketDetay : public QDialog {
    Q_OBJECT
public:
    TFrmStokHareketDetay(const Izgara& kaynak, int satir, QWidget* parent = nullptr);
    QLineEdit* alan(const QString& ad) const;
};

} // namespace accounts::ui
