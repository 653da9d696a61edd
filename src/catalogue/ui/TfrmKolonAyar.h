#pragma once

#include "catalogue/KatalogBaglami.h"
#include "catalogue/KolonBayraklari.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace catalogue::ui {

// "Alan Ayarları": the user's own column flags, caption and multipliers of "your price".
class TfrmKolonAyar : public QDialog {
    Q_OBJECT
public:
    TfrmKolonAyar(db::Connection& c, const OturumBilgisi& o, const KatalogAyarlari& a, QWidget* parent = nullptr);

    // Called after a successful save (the main window's GetGridValues).
    std::function<void()> kaydedildi;
    // The central error handler; a failed save leaves the window open.
    std::function<void(const std::exception&)> hataBildir;

    void FormShow();          // loads the user's row
    void btnSepeteEkleClick();  // "Kaydet"
    void btnIptalClick();

    QCheckBox* satir(const QString& ad) const { return m_satirlar.value(ad); }
    QLineEdit* edtBaslik() const { return m_edtBaslik; }
    QDoubleSpinBox* numCarpan() const { return m_numCarpan; }
    QDoubleSpinBox* numIskCarpan() const { return m_numIskCarpan; }
    // What "Kaydet" would write now.
    KolonAyarlari degerler() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void satiriOku();

private:
    db::Connection& m_c;
    OturumBilgisi m_o;
    KatalogAyarlari m_a;
    QList<AyarSatiri> m_tanimlar;
    QHash<QString, QCheckBox*> m_satirlar;
    QHash<QString, QWidget*> m_satirKutulari;
    QLineEdit* m_edtBaslik;
    QDoubleSpinBox* m_numCarpan;
    QDoubleSpinBox* m_numIskCarpan;
    QPushButton* m_btnKaydet = nullptr;
    bool m_yuklendi = false;
    bool m_satirOkundu = false;  // the flags shown are the user's, not the designed values
};

} // namespace catalogue::ui
