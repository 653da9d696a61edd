/*
 * Builds the dialog that moves the basket's selected items to another customer, passing its input
 * to the borrowed SepetCariDegistirme object. The current code and name come from that object and
 * stay read-only. The new code is checked when the field is left or a lookup returns, and the name
 * this yields fills the label. "Değiştir" closes with Accepted only when degistir returns true;
 * "İptal" rejects.
 */
#include "TfrmSepetCariDegistirme.h"

#include "common/ui/AnaPencere.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace basketview::ui {

// With no parent given, the main window becomes the parent, and the dialog is centred on it at the
// end of construction.
TfrmSepetCariDegistirme::TfrmSepetCariDegistirme(SepetCariDegistirme& mantik, QWidget* parent)
    : QDialog(parent ? parent : common::ui::anaPencere()), m_mantik(mantik)
{
    setObjectName(QStringLiteral("frmSepetCariDegistirme"));
    setWindowTitle(mesaj::cariDegistirmeBasligi);
    setModal(true);
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    edtEskiCariKod = new QLineEdit(m_mantik.eskiKod(), this);
    edtEskiCariKod->setObjectName(QStringLiteral("edtEskiCariKod"));
    edtEskiCariKod->setReadOnly(true);
    edtEskiCariIsim = new QLineEdit(m_mantik.eskiIsim(), this);
    edtEskiCariIsim->setObjectName(QStringLiteral("edtEskiCariIsim"));
    edtEskiCariIsim->setReadOnly(true);
    f->addRow(QStringLiteral("Mevcut Cari"), edtEskiCariKod);
    f->addRow(QString(), edtEskiCariIsim);
    auto* yeni = new QHBoxLayout;
    edtYeniCariKod = new QLineEdit(this);
    edtYeniCariKod->setObjectName(QStringLiteral("edtYeniCariKod"));
    btnRehber = new QToolButton(this);
    btnRehber->setObjectName(QStringLiteral("btnRehber"));
    btnRehber->setText(QStringLiteral("..."));
    yeni->addWidget(edtYeniCariKod);
    yeni->addWidget(btnRehber);
    f->addRow(QStringLiteral("Yeni Cari"), yeni);
    lblYeniCariIsim = new QLabel(this);
    lblYeniCariIsim->setObjectName(QStringLiteral("lblYeniCariIsim"));
    f->addRow(QString(), lblYeniCariIsim);
    v->addLayout(f);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    btnDegistir = new QPushButton(QStringLiteral("Değiştir"), this);
    btnDegistir->setObjectName(QStringLiteral("btnDegistir"));
    btnDegistir->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    alt->addWidget(btnDegistir);
    alt->addWidget(btnIptal);
    v->addLayout(alt);

    connect(edtYeniCariKod, &QLineEdit::editingFinished, this, [this] { edtYeniCariKodExit(); });
    connect(btnRehber, &QToolButton::clicked, this, [this] { btnRehberClick(); });
    connect(btnDegistir, &QPushButton::clicked, this, [this] { btnDegistirClick(); });
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    // Width is fixed at 460, while the height follows the layout's size hint.
    resize(460, sizeHint().height());
    common::ui::anaPencereyeOrtala(this);
}

void TfrmSepetCariDegistirme::edtYeniCariKodExit()
{
    const std::optional<QString> isim = m_mantik.yeniKodKontrol(edtYeniCariKod->text());
    // yeniKodKontrol returning nothing clears the label. Focus is put back through a zero timer
    // because editingFinished fires while focus is already moving. Moving to İptal or "..." is let
    // through, so the user can still cancel or look up.
    lblYeniCariIsim->setText(isim.value_or(QString()));
    // An empty or unknown code keeps the focus in the field.
    if (!isim && !btnIptal->hasFocus() && !btnRehber->hasFocus())
        QTimer::singleShot(0, edtYeniCariKod, [e = edtYeniCariKod] { e->setFocus(); });
}

void TfrmSepetCariDegistirme::btnRehberClick()
{
    // With no lookup assigned, or an empty result, the field and label stay as they were.
    const QString kod = rehber ? rehber() : QString();
    if (kod.isEmpty())
        return;
    edtYeniCariKod->setText(kod);
    // The check is repeated here because setText does not emit editingFinished.
    lblYeniCariIsim->setText(m_mantik.yeniKodKontrol(kod).value_or(QString()));
}

void TfrmSepetCariDegistirme::btnDegistirClick()
{
    // On false the dialog stays open so the code can be corrected.
    if (m_mantik.degistir(edtYeniCariKod->text()))
        accept();
}

} // namespace basketview::ui
