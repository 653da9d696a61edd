#pragma once

#include "session/Istasyon.h"

#include <QDialog>
#include <QPoint>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace session {
class TProperties;
struct TProgramUser;
class TDataListeModul;
}

namespace app {

// The login window: user code, password, the workstation's terminal; the login procedure
// decides. Enter moves to the next field.
class TfrmGirisEkrani : public QDialog {
    Q_OBJECT
public:
    TfrmGirisEkrani(session::TProperties& props, session::TProgramUser& user, session::TDataListeModul& data,
                    QWidget* parent = nullptr);

    // False when the workstation identity record could not be read (the program ends).
    bool kimlikVar() const { return m_kimlik.has_value(); }
    const std::optional<session::IstasyonKimligi>& kimlik() const { return m_kimlik; }
    int sonSonuc() const { return m_sonSonuc; }

    // Makes the logged-in customer the session customer (the main window's MusteriYukle).
    std::function<void(const QString&)> musteriYukle;
    // Update channel of the version check: is there a newer version / run the wizard.
    std::function<bool()> guncellemeVarMi;
    std::function<void()> guncellemeSihirbazi;
    // The "Port Kontrol" window; tests replace it.
    std::function<void()> portKontrol;

    QLabel* lblVersiyon = nullptr;
    QLineEdit* edtKullaniciKodu = nullptr;
    QLineEdit* edtKullaniciSifre = nullptr;
    QLabel* lblTerminal = nullptr;
    QCheckBox* chkSifre = nullptr;
    QCheckBox* chkLocal = nullptr;
    QPushButton* btnEvet = nullptr;
    QPushButton* btnHayir = nullptr;
    QPushButton* lnkPortKontrol = nullptr;
    QPushButton* lnkYardim = nullptr;

    // The account the remembered password belongs to.
    QString sifreHesabi() const;

public slots:
    void done(int r) override;
    void FormShow();
    void FormClose();

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void girisDene();

    session::TProperties& m_props;
    session::TProgramUser& m_user;
    session::TDataListeModul& m_data;
    std::optional<session::IstasyonKimligi> m_kimlik;
    bool m_mesgul = false;
    bool m_gosterildi = false;
    int m_sonSonuc = -1;
    QPoint m_surukle;
};

} // namespace app
