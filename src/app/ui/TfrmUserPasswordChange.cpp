/*
 * A password-change dialog for the session user. It passes the three entered texts to
 * session::SifreDegistir, shows that call's message, and on failure focuses the field the result
 * names. When Zorunlu is true, every way out of the dialog goes through kapanabilir: the buttons,
 * reject, done and the window's close box. In that mode the dialog only closes after a successful
 * change, which clears the flag.
 */
#include "TfrmUserPasswordChange.h"

#include "EnterIleIlerle.h"
#include "common/DialogHost.h"
#include "common/ui/AnaPencere.h"
#include "session/Giris.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TfrmUserPasswordChange::TfrmUserPasswordChange(db::Connection& c, const session::TProgramUser& user, QWidget* parent)
    : QDialog(parent), m_conn(c), m_user(user)
{
    setObjectName(QStringLiteral("frmUserPasswordChange"));
    setWindowTitle(QStringLiteral("Şifre Değiştirme"));
    auto* form = new QFormLayout;
    // Each field masks its input and gets its own form row. The object names allow the fields to
    // be found by name.
    auto edit = [&](const char* name, const QString& caption) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setEchoMode(QLineEdit::Password);
        form->addRow(caption, e);
        return e;
    };
    edtOldPassword = edit("edtOldPassword", QStringLiteral("Eski Şifre"));
    edtNewPassword = edit("edtNewPassword", QStringLiteral("Yeni Şifre"));
    edtConfirmPassword = edit("edtConfirmPassword", QStringLiteral("Şifre Tekrarı"));
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    // With autoDefault off, neither button becomes the default when it takes focus, so Enter does
    // not click Tamam or İptal on its own.
    btnTamam->setAutoDefault(false);
    btnIptal->setAutoDefault(false);
    connect(btnTamam, &QPushButton::clicked, this, &TfrmUserPasswordChange::btnTamamClick);
    connect(btnIptal, &QPushButton::clicked, this, &TfrmUserPasswordChange::btnIptalClick);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(btnTamam);
    h->addWidget(btnIptal);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(h);
    new EnterIleIlerle(this);
}

void TfrmUserPasswordChange::showEvent(QShowEvent* e)
{
    // The dialog takes the main window's background colour when there is a main window. autoFill
    // makes the background actually painted in that colour.
    if (QWidget* ana = common::ui::anaPencere()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, ana->palette().color(QPalette::Window));
        setPalette(p);
        setAutoFillBackground(true);
    }
    common::ui::anaPencereyeOrtala(this);
    QDialog::showEvent(e);
    // Focus goes to the old-password field on every show, after the base class has handled the
    // event.
    edtOldPassword->setFocus();
}

void TfrmUserPasswordChange::btnTamamClick()
{
    // All checks are made by SifreDegistir, such as the old password and the match of the new
    // password with its repeat. The result carries the success flag, a message with its kind, and
    // which field to focus.
    const session::SifreDegisimSonucu s = session::SifreDegistir(
        m_conn, m_user, edtOldPassword->text(), edtNewPassword->text(), edtConfirmPassword->text());
    // The message is shown on success and on failure alike.
    common::UyariGoster(s.mesaj, s.tur);
    if (!s.basarili) {
        using A = session::SifreDegisimSonucu;
        // A focus value other than Eski, Yeni or Tekrar leaves the focus where it is.
        QLineEdit* odak = s.odak == A::Eski ? edtOldPassword
                        : s.odak == A::Yeni ? edtNewPassword
                        : s.odak == A::Tekrar ? edtConfirmPassword : nullptr;
        if (odak)
            odak->setFocus();
        return;
    }
    // Zorunlu is cleared before accept(). Otherwise done() would call kapanabilir, refuse, and
    // keep the dialog open even after a successful change.
    Zorunlu = false;
    accept();
}

void TfrmUserPasswordChange::btnIptalClick()
{
    reject();
}

// This returns true outside the mandatory mode. In that mode it warns and returns false, and the
// callers then do not close the dialog.
bool TfrmUserPasswordChange::kapanabilir()
{
    if (!Zorunlu)
        return true;
    common::UyariGoster(QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor..."), common::Dikkat);
    return false;
}

// accept(), reject() and Esc all end in done(). Overriding it blocks each of them while Zorunlu is
// set.
void TfrmUserPasswordChange::done(int r)
{
    if (!kapanabilir())
        return;
    QDialog::done(r);
}

// The window's close box reaches closeEvent, not done(). Ignoring the event keeps the dialog open.
void TfrmUserPasswordChange::closeEvent(QCloseEvent* e)
{
    if (!kapanabilir()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace app
