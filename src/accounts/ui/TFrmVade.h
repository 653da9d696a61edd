#pragma once

#include "accounts/VadeHesabi.h"

#include <QDialog>

class QAction;
class QDateEdit;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace accounts::ui {

// "Vade Tarihi Hesaplama": amounts with their due dates, the amount-weighted average days from a
// base date and the average due date after every entry. Nothing is stored.
class TFrmVade : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVade(QWidget* parent = nullptr);

    // Creates the window, shows it modally and frees it.
    static void ac(QWidget* parent);

    QDateEdit* dtBAZ = nullptr;
    QDateEdit* dtVade = nullptr;
    QDoubleSpinBox* numTutar = nullptr;
    QSpinBox* numOrtGun = nullptr;
    QDateEdit* dtOrtVade = nullptr;
    QDoubleSpinBox* numToplam = nullptr;
    QTableWidget* grdVade = nullptr;
    QAction* mnSatirSil = nullptr;
    QPushButton* btnBazDegistir = nullptr;
    QPushButton* btnTemizle = nullptr;
    QPushButton* btnKapat = nullptr;

    const VadeHesabi& hesap() const { return m_hesap; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void tutarEkle();
    void satirSil();
    void bazDegistir();
    void temizle();
    void sonuclariGoster();
    void izgarayiDoldur();
    void bazKilitle(bool kilit);

    VadeHesabi m_hesap;
    bool m_bazDegisiyor = false;
};

} // namespace accounts::ui
