/*
 * Dialog front end for the calculator object m_hesap. Each on-screen button and each accepted key
 * is turned into one key character for bas. bas forwards that character to the calculator and
 * copies its display text into edtEkran. The display and buttons take no focus, so every keystroke
 * reaches keyPressEvent.
 */
#include "TfrmHesapMakinasi.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace products::ui {

TfrmHesapMakinasi::TfrmHesapMakinasi(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHesapMakinasi"));
    setWindowTitle(QStringLiteral("Hesap Makinası"));
    auto* g = new QGridLayout(this);
    edtEkran = new QLineEdit(QStringLiteral("0"), this);
    edtEkran->setObjectName(QStringLiteral("edtEkran"));
    edtEkran->setReadOnly(true);
    edtEkran->setAlignment(Qt::AlignRight);
    // Without focus the display never consumes keys, so they reach the dialog's keyPressEvent.
    edtEkran->setFocusPolicy(Qt::NoFocus);
    QFont f = edtEkran->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    edtEkran->setFont(f);
    g->addWidget(edtEkran, 0, 0, 1, 4);
    struct D { const char* metin; QChar tus; int satir, kolon; };
    // Six grid rows: the display on row 0, then four rows of four and a last row where "0" spans
    // columns 0 and 1, "," sits at 2 and "=" at 3.
    const D dugmeler[] = {
        {"C", u'C', 1, 0}, {"←", u'\b', 1, 1}, {"%", u'%', 1, 2}, {"÷", u'/', 1, 3},
        {"7", u'7', 2, 0}, {"8", u'8', 2, 1}, {"9", u'9', 2, 2}, {"×", u'*', 2, 3},
        {"4", u'4', 3, 0}, {"5", u'5', 3, 1}, {"6", u'6', 3, 2}, {"−", u'-', 3, 3},
        {"1", u'1', 4, 0}, {"2", u'2', 4, 1}, {"3", u'3', 4, 2}, {"+", u'+', 4, 3},
        {"0", u'0', 5, 0}, {",", u',', 5, 2}, {"=", u'=', 5, 3},
    };
    for (const D& d : dugmeler) {
        auto* b = new QPushButton(QString::fromUtf8(d.metin), this);
        b->setAutoDefault(false);
        // Buttons take no focus either, so Enter is never taken as a click on the last button
        // pressed.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(48, 40);
        const QChar t = d.tus;
        connect(b, &QPushButton::clicked, this, [this, t] { bas(t); });
        g->addWidget(b, d.satir, d.kolon, 1, d.tus == u'0' ? 2 : 1);
    }
}

void TfrmHesapMakinasi::ac(QWidget* parent)
{
    auto* f = new TfrmHesapMakinasi(parent);
    // WA_DeleteOnClose frees the dialog when exec ends with it closed, so the caller keeps no
    // pointer.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->exec();
}

void TfrmHesapMakinasi::bas(QChar t)
{
    m_hesap.tus(t);
    edtEkran->setText(m_hesap.ekran());
}

void TfrmHesapMakinasi::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        bas(u'=');
        return;
    case Qt::Key_Backspace:
        bas(u'\b');
        return;
    case Qt::Key_Delete:
        bas(u'C');
        return;
    case Qt::Key_Escape:
        // Escape goes to QDialog, which closes the calculator.
        QDialog::keyPressEvent(e);
        return;
    default:
        break;
    }
    const QString t = e->text();
    // Only single characters from this set are taken; everything else goes to QDialog.
    if (t.size() == 1 && QStringLiteral("0123456789,.+-*/%=cC").contains(t[0])) {
        // Lowercase "c" is mapped to "C" so both clear.
        bas(t[0] == u'c' ? QChar(u'C') : t[0]);
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace products::ui
