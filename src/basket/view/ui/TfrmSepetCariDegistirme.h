#pragma once

#include "basket/view/SepetCariDegistirme.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace basketview::ui {

// "Sepette seçili ürünleri Farklı Cariye Aktarma": the new customer's code (typed or looked up)
// and "Değiştir".
class TfrmSepetCariDegistirme : public QDialog {
    Q_OBJECT
public:
    TfrmSepetCariDegistirme(SepetCariDegistirme& mantik, QWidget* parent = nullptr);

    // The "..." lookup (the representative's customers); the chosen code or empty.
    std::function<QString()> rehber;

    void edtYeniCariKodExit();
    void btnRehberClick();
    void btnDegistirClick();

    QLineEdit* edtEskiCariKod = nullptr;
    QLineEdit* edtEskiCariIsim = nullptr;
    QLineEdit* edtYeniCariKod = nullptr;
    QLabel* lblYeniCariIsim = nullptr;
    QToolButton* btnRehber = nullptr;
    QPushButton* btnDegistir = nullptr;
    QPushButton* btnIptal = nullptr;

private:
    SepetCariDegistirme& m_mantik;
};

} // namespace basketview::ui
