#pragma once

#include "products/HesapMakinesi.h"

#include <QDialog>

class QLineEdit;

namespace products::ui {

// "Hesap Makinası" (Ctrl+H): a calculator on exact decimals, used with the mouse or the keyboard.
class TfrmHesapMakinasi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHesapMakinasi(QWidget* parent = nullptr);
    QLineEdit* edtEkran = nullptr;
    // Opens it modally; it frees itself when closed.
    static void ac(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void bas(QChar t);
    HesapMakinesi m_hesap;
};

} // namespace products::ui
