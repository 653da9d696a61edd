#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}
namespace session {
struct TProgramUser;
}

namespace app {

// "Şifre Değiştirme": the session user's password. In the mandatory mode the window cannot be
// left until the password was changed.
class TfrmUserPasswordChange : public QDialog {
    Q_OBJECT
public:
    TfrmUserPasswordChange(db::Connection& c, const session::TProgramUser& user, QWidget* parent = nullptr);

    bool Zorunlu = false;

    QLineEdit* edtOldPassword = nullptr;
    QLineEdit* edtNewPassword = nullptr;
    QLineEdit* edtConfirmPassword = nullptr;
    QPushButton* btnTamam = nullptr;
    QPushButton* btnIptal = nullptr;

public slots:
    void btnTamamClick();
    void btnIptalClick();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool kapanabilir();
    db::Connection& m_conn;
    const session::TProgramUser& m_user;
};

} // namespace app
