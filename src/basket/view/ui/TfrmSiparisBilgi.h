#pragma once

#include "basket/view/SiparisGonderimi.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace basketview::ui {

// "Sipariş Bilgi": the shipping type of the order and, when the setting asks, the balance
// follow-up. Closes only through "Tamam" with a choice.
class TfrmSiparisBilgi : public QDialog {
    Q_OBJECT
public:
    TfrmSiparisBilgi(SiparisBilgiMantigi& mantik, QWidget* parent = nullptr);

    // The choice once the dialog was closed with "Tamam".
    std::optional<SiparisBilgisi> sonuc() const { return m_sonuc; }
    void btnTamamClick();

    // Shows the dialog and hands back the choice (nothing when not confirmed).
    static std::optional<SiparisBilgisi> sor(db::Connection& c, const session::TProgramUser& u, bool bakiyeTakibi,
                                             QWidget* parent);

    QGroupBox* grpSevkSekli = nullptr;
    QComboBox* cmbSevkSekli = nullptr;
    QLineEdit* edtSonSiparis = nullptr;
    QPlainTextEdit* mmAciklama = nullptr;
    QGroupBox* grpBakiyeTakibi = nullptr;
    QComboBox* cmbBakiyeTakibi = nullptr;
    QPushButton* btnTamam = nullptr;

private:
    void secimGoster(int satir);
    SiparisBilgiMantigi& m_mantik;
    std::optional<SiparisBilgisi> m_sonuc;
};

} // namespace basketview::ui
