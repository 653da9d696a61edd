/*
 * A small dialog stores a request or suggestion typed by the user. Its text field, TekSatirNot,
 * keeps the note on one line by swallowing Enter and turning pasted line breaks into blanks. The
 * send button rejects an empty note and otherwise stores it for the session's user through
 * IstekKaydet.
 */
#include "TfrmIstekSikayet.h"

#include "common/DialogHost.h"
#include "common/ui/AnaPencere.h"
#include "content/IstekSikayet.h"
#include "session/Oturum.h"
#include "session/ProgramUser.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace content::ui {

void TekSatirNot::keyPressEvent(QKeyEvent* e)
{
    // Both the main Return key and the keypad Enter are swallowed and marked accepted, so they
    // neither break the line nor reach the dialog's buttons.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TekSatirNot::insertFromMimeData(const QMimeData* source)
{
    // A paste or drop without text inserts nothing.
    if (!source->hasText())
        return;
    QString t = source->text();
    // CR LF is replaced first, so a Windows line break becomes one blank and not two.
    t.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    insertPlainText(t);
}

TfrmIstekSikayet::TfrmIstekSikayet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIstekSikayet"));
    setWindowTitle(QStringLiteral("İstek Öneri Bildirimi"));
    resize(460, 300);
    auto* v = new QVBoxLayout(this);
    auto* lbl = new QLabel(QStringLiteral("İstek ve önerinizi bu ekranla bize ulaştırabilirsiniz..."), this);
    lbl->setWordWrap(true);
    v->addWidget(lbl);
    memNote = new TekSatirNot(this);
    memNote->setObjectName(QStringLiteral("memNote"));
    v->addWidget(memNote, 1);
    auto* h = new QHBoxLayout;
    h->addStretch();
    btnGonder = new QPushButton(QStringLiteral("Gönder"), this);
    btnGonder->setObjectName(QStringLiteral("btnGonder"));
    btnGonder->setAutoDefault(false);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    h->addWidget(btnGonder);
    h->addWidget(btnIptal);
    v->addLayout(h);
    connect(btnGonder, &QPushButton::clicked, this, &TfrmIstekSikayet::btnGonderClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmIstekSikayet::btnGonderClick()
{
    // The text is trimmed, so a note of only blanks also counts as empty.
    const QString mesaj = memNote->toPlainText().trimmed();
    if (mesaj.isEmpty()) {
        common::UyariGoster(QStringLiteral("Mesaj Boş geçilemez"), common::Dikkat);
        memNote->setFocus();
        return;
    }
    // A database error here goes to the central handler like any other.
    IstekKaydet(session::sirket(), *session::oturum().ProgramUser, mesaj);
    accept();
}

} // namespace content::ui
