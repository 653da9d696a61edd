/*
 * Shows the failure text of one order read-only, with two buttons: "Tekrar Dene" calls
 * orders::siparisTekrarDene for the stored order number on the connection the callback returns at
 * click time, then accepts; "İptal" rejects. The connection is fetched only when the button is
 * pressed, not in the constructor.
 */
#include "TfrmHataAciklama.h"

#include "orders/SiparisOnay.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders::ui {

TfrmHataAciklama::TfrmHataAciklama(std::function<db::Connection&()> baglanti, int siparisNo, const QString& hata,
                                   QWidget* parent)
    : QDialog(parent, Qt::Tool), m_baglanti(std::move(baglanti)), m_siparisNo(siparisNo)
{
    setObjectName(QStringLiteral("frmHataAciklama"));
    setWindowTitle(QStringLiteral("Hata Açıklama Ekranı"));
    auto* v = new QVBoxLayout(this);
    memHata = new QPlainTextEdit(this);
    memHata->setObjectName(QStringLiteral("memHata"));
    memHata->setReadOnly(true);
    memHata->setPlainText(hata);
    v->addWidget(memHata, 1);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    btnTekrarDene = new QPushButton(QStringLiteral("Tekrar Dene"), this);
    btnTekrarDene->setObjectName(QStringLiteral("btnTekrarDene"));
    // Enter triggers the retry, and İptal has autoDefault off so focusing it does not take that
    // role.
    btnTekrarDene->setDefault(true);
    btnTekrarDene->setAutoDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    h->addWidget(btnTekrarDene);
    h->addWidget(btnIptal);
    v->addLayout(h);
    connect(btnTekrarDene, &QPushButton::clicked, this, &TfrmHataAciklama::btnTekrarDeneClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 260);
    // Centred on the window it belongs to.
    if (parent) {
        const QWidget* ana = parent->window();
        // Uses the top-level window's geometry, and rect() already reflects the 480x260 resize, so
        // the dialog's own centre lands on the window's centre.
        move(ana->geometry().center() - rect().center());
    }
}

void TfrmHataAciklama::btnTekrarDeneClick()
{
    orders::siparisTekrarDene(m_baglanti(), m_siparisNo);
    // Reached only after the retry returns without throwing, so Accepted means the retry call
    // completed.
    accept();
}

} // namespace orders::ui
