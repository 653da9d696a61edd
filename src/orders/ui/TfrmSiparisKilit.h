#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace orders::ui {

// Locking an order against processing, or opening its lock with the code it was locked with.
// The caller sets the order's values between creation and showing.
class TfrmSiparisKilit : public QDialog {
    Q_OBJECT
public:
    TfrmSiparisKilit(std::function<db::Connection&()> baglanti, QString kullaniciKodu, QWidget* parent = nullptr);

    int SiparisNo = 0;
    QString Kilitli = QStringLiteral("H");
    QString KilitSifre;  // as stored: never shown
    QString KilitAciklama;

    QLineEdit* edtSiparisNo = nullptr;
    QLineEdit* edtSifre = nullptr;
    QLineEdit* edtKilitSebebi = nullptr;
    QPushButton* btnTamam = nullptr;
    QPushButton* btnIptal = nullptr;

    void btnTamamClick();
    bool kilitliMi() const { return Kilitli != QLatin1String("H"); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::function<db::Connection&()> m_baglanti;
    QString m_kullanici;
};

} // namespace orders::ui
