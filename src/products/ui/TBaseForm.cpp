/*
 * Line-editor helpers and a base record-editing dialog. buyukHarf rewrites what the user types
 * into Turkish capitals. TBaseForm builds a content area with a side panel of four buttons, each
 * wired to a virtual hook that derived windows override. setDurum turns the record state into
 * which buttons are enabled. An application-wide event filter turns Enter into a button click or a
 * move to the next control, inside this window only.
 */
#include "TBaseForm.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace products::ui {

void buyukHarf(QLineEdit* e)
{
    // textEdited fires only on user edits, not on setText, so rewriting the text here does not
    // re-enter this handler.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        // The Turkish locale gives the dotted capital, so "istanbul" becomes "İSTANBUL" rather
        // than "ISTANBUL".
        const QString b = QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(t);
        if (b != t) {
            // setText moves the cursor to the end, so the old position is saved and restored to
            // let typing in the middle continue in place.
            const int p = e->cursorPosition();
            e->setText(b);
            e->setCursorPosition(p);
        }
    });
}

TBaseForm::TBaseForm(QWidget* parent) : QDialog(parent)
{
    auto* kok = new QHBoxLayout(this);
    icerik = new QWidget(this);
    icerik->setObjectName(QStringLiteral("pnlIcerik"));
    kok->addWidget(icerik, 1);
    pnlIslemler = new QGroupBox(QStringLiteral("İşlemler"), this);
    pnlIslemler->setObjectName(QStringLiteral("pnlIslemler"));
    auto* d = new QVBoxLayout(pnlIslemler);
    auto dugme = [&](const QString& metin, const char* ad) {
        auto* b = new QPushButton(metin, pnlIslemler);
        b->setObjectName(QString::fromLatin1(ad));
        // autoDefault is off so Enter is left to eventFilter and does not trigger whichever button
        // has focus.
        b->setAutoDefault(false);
        d->addWidget(b);
        return b;
    };
    btnKayitEkle = dugme(QStringLiteral("Kayıt Ekle"), "btnKayitEkle");
    btnKaydet = dugme(QStringLiteral("Kaydet"), "btnKaydet");
    btnKayitSil = dugme(QStringLiteral("Kayıt Sil"), "btnKayitSil");
    btnVazgec = dugme(QStringLiteral("Vazgeç"), "btnVazgec");
    d->addStretch();
    kok->addWidget(pnlIslemler);

    connect(btnKayitEkle, &QPushButton::clicked, this, [this] { kayitEkle(); });
    connect(btnKaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    connect(btnKayitSil, &QPushButton::clicked, this, [this] { kayitSil(); });
    connect(btnVazgec, &QPushButton::clicked, this, [this] { vazgec(); });
    // Installed on the application, so the filter sees key presses meant for every widget, and
    // eventFilter has to narrow them to this window.
    qApp->installEventFilter(this);
    // Starting in Kapali leaves all four buttons disabled until a derived window sets a state.
    setDurum(KayitDurumu::Kapali);
}

void TBaseForm::setDurum(KayitDurumu d)
{
    m_durum = d;
    const bool acik = d != KayitDurumu::Kapali;
    const bool duzen = d == KayitDurumu::Duzenleme || d == KayitDurumu::Ekleme;
    // Gozatma enables only Kayıt Ekle and Kayıt Sil; Duzenleme and Ekleme enable only Kaydet and
    // Vazgeç; Kapali disables all four.
    btnKayitEkle->setEnabled(acik && !duzen);
    btnKayitSil->setEnabled(acik && !duzen);
    btnKaydet->setEnabled(acik && duzen);
    btnVazgec->setEnabled(acik && duzen);
}

bool TBaseForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(o);
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Key presses in other top-level windows fail the window() test and pass through.
        if (w && w->window() == this && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            if (auto* b = qobject_cast<QPushButton*>(w)) {
                b->click();
                return true;
            }
            // Enter on the dialog itself falls through to QDialog's own handling.
            if (w != this) {
                focusNextChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace products::ui
