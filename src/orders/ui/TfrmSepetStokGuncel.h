#pragma once

#include "orders/SiparisDetay.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace db {
class Connection;
}

namespace orders::ui {

// "Stok Güncelleme": quantity and the six discounts of one order line.
class TfrmSepetStokGuncel : public QDialog {
    Q_OBJECT
public:
    // What the caller hands over from the line.
    struct Kalem {
        qlonglong inckeyno = 0;
        QString stokKodu, stokAdi;
        double brutfiyat = 0, stokBakiye = 0, br1Payda = 0, miktar = 0;
        std::array<double, 6> isk{};
    };

    TfrmSepetStokGuncel(db::Connection& c, const Kalem& k, bool iskontoKapali, QWidget* parent = nullptr);

    QLineEdit* edtStokKodu = nullptr;
    QLineEdit* edtUrunAdi = nullptr;
    QLineEdit* edtBrutFiyat = nullptr;
    QLineEdit* edtStokBakiye = nullptr;
    QLineEdit* edtKoliAdedi = nullptr;
    QSpinBox* numMiktar = nullptr;
    std::array<QSpinBox*, 6> numIsk{};
    QPushButton* btnGuncelle = nullptr;
    QPushButton* btnIptal = nullptr;

    // "Güncelle": writes the line; a failure is rolled back and told. The window closes either way.
    void btnGuncelleClick();

    // The change as it is written.
    KalemDegisikligi degisiklik() const;

private:
    db::Connection& m_c;
    Kalem m_k;
};

} // namespace orders::ui
