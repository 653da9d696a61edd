#pragma once

#include "content/HataRaporu.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace content::ui {

// The error report window "Hata": what went wrong, with buttons to mail or save the report,
// go on, or quit the program.
class TfrmHata : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHata(QWidget* parent = nullptr);

    // Fills the fields (the time is set when the window is shown, unless given here).
    void doldur(const HataBilgisi& h);
    HataBilgisi bilgi() const;
    QStringList htmlSatirlari() const;

    // Asks where to save the report; tests replace it. Empty: cancelled.
    std::function<QString()> kayitYoluSor;

    QLineEdit* edtZAMAN = nullptr;
    QLineEdit* edtBASLIK = nullptr;
    QLineEdit* edtSINIF = nullptr;
    QLineEdit* edtGONDEREN = nullptr;
    QLineEdit* edtVersiyon = nullptr;
    QPlainTextEdit* memHATA = nullptr;
    QPushButton* btnPOSTA = nullptr;
    QPushButton* btnKAYDET = nullptr;
    QPushButton* btnDEVAM = nullptr;
    QPushButton* btnExit = nullptr;

public slots:
    void btnPOSTAClick();
    void btnKAYDETClick();
    void btnDEVAMClick();
    void btnExitClick();

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace content::ui
