/*
 * Declares the equivalent-stock dialog. The filter widgets, grid and footer are public members,
 * seciliStoklar gives the selected stock codes, and showEvent does the first-show loading guarded
 * by m_acildi.
 */
#pragma once

#include "products/Muadil.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QLabel;

namespace catalogue {
class SonucModeli;
namespace ui {
class KatalogIzgara;
}
}
namespace db {
class Connection;
}

namespace products::ui {

// "Muadil Stok Tanımlama": finds products and groups the selected ones into equivalents.
class TfrmStokMuadil : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStokMuadil(db::Connection& c, QWidget* parent = nullptr);

    void btnSHBulClick();
    void muadilYapClick();
    void muadildenCikarClick();
    void excelAktarClick();
    QStringList seciliStoklar() const;

    QLineEdit* edtHizli2 = nullptr;
    QComboBox* cmbMarka = nullptr;
    QLineEdit* edtMuadil = nullptr;
    QPushButton* btnSHBul = nullptr;
    catalogue::ui::KatalogIzgara* grdStok = nullptr;
    QLabel* lblAltBilgi = nullptr;  // the grid's footer
    catalogue::SonucModeli* model() const { return m_model; }

    static void ac(db::Connection& c, QWidget* parent);

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Runs the searches, the brand list and the equivalent changes on the connection given to the
    // constructor.
    MuadilYonetimi m_yonetim;
    catalogue::SonucModeli* m_model = nullptr;
    // Set on the first showEvent and never reset.
    bool m_acildi = false;
};

} // namespace products::ui
