/*
 * A dialog that either locks an order against processing with a code and a reason, or opens an
 * existing lock when the same code is typed again. The caller fills SiparisNo, Kilitli, KilitSifre
 * and KilitAciklama after construction; showEvent reads them each time the window appears and
 * picks the title and which fields are editable. btnTamamClick then takes the lock or unlock path
 * from the same kilitliMi() test.
 */
#include "TfrmSiparisKilit.h"

#include "common/DialogHost.h"
#include "orders/SiparisOnay.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders::ui {

// The connection is kept as a function and called at each write, so the dialog holds no connection
// of its own between clicks.
TfrmSiparisKilit::TfrmSiparisKilit(std::function<db::Connection&()> baglanti, QString kullaniciKodu, QWidget* parent)
    : QDialog(parent), m_baglanti(std::move(baglanti)), m_kullanici(std::move(kullaniciKodu))
{
    setObjectName(QStringLiteral("frmSiparisKilit"));
    setWindowTitle(QStringLiteral("Sipariş Kilitle"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    edtSiparisNo = new QLineEdit(this);
    edtSiparisNo->setObjectName(QStringLiteral("edtSiparisNo"));
    edtSiparisNo->setReadOnly(true);
    edtSifre = new QLineEdit(this);
    edtSifre->setObjectName(QStringLiteral("edtSifre"));
    // A lock code is a secret: typed blind, like a password.
    edtSifre->setEchoMode(QLineEdit::Password);
    edtKilitSebebi = new QLineEdit(this);
    edtKilitSebebi->setObjectName(QStringLiteral("edtKilitSebebi"));
    edtKilitSebebi->setMaxLength(150);
    f->addRow(QStringLiteral("Sipariş No"), edtSiparisNo);
    f->addRow(QStringLiteral("Şifre"), edtSifre);
    f->addRow(QStringLiteral("Kilit Sebebi"), edtKilitSebebi);
    v->addLayout(f);
    auto* kutu = new QDialogButtonBox(this);
    btnTamam = kutu->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    btnIptal = kutu->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    v->addWidget(kutu);
    connect(btnTamam, &QPushButton::clicked, this, &TfrmSiparisKilit::btnTamamClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(380);
}

// Filling the fields here, not in the constructor, is what lets values set between creation and
// showing appear.
void TfrmSiparisKilit::showEvent(QShowEvent* e)
{
    setWindowTitle(kilitliMi() ? QStringLiteral("Sipariş Kilit Aç") : QStringLiteral("Sipariş Kilitle"));
    edtSiparisNo->setText(QString::number(SiparisNo));
    edtKilitSebebi->setText(KilitAciklama);
    // The reason is given when locking; opening the lock only shows it.
    edtKilitSebebi->setReadOnly(kilitliMi());
    edtSifre->setFocus();
    QDialog::showEvent(e);
}

void TfrmSiparisKilit::btnTamamClick()
{
    // With no code typed, nothing is written and the dialog stays open.
    if (edtSifre->text().isEmpty()) {
        edtSifre->setFocus();
        return;
    }
    // Not locked yet: the typed code and reason go to orders::siparisKilitle with the user code,
    // and this code is the one later unlocks must match.
    if (!kilitliMi()) {
        orders::siparisKilitle(m_baglanti(), SiparisNo, edtSifre->text(), edtKilitSebebi->text(), m_kullanici);
        common::UyariGoster(QStringLiteral("Sipariş İşleme Kilitlenmiştir.."), common::Olumlu);
        accept();
        return;
    }
    // The stored code is checked by orders::kilitSifresiDogru, not compared here; on a mismatch
    // the text is selected so typing again replaces it.
    if (!orders::kilitSifresiDogru(edtSifre->text(), KilitSifre)) {
        common::UyariGoster(QStringLiteral("Girdiğiniz şifre hatalı"), common::Dikkat);
        edtSifre->selectAll();
        edtSifre->setFocus();
        return;
    }
    // Reached only after the code matched; accept() is called only on the lock or unlock paths, so
    // exec() returns Accepted only after a write.
    orders::siparisKilidiAc(m_baglanti(), SiparisNo);
    common::UyariGoster(QStringLiteral("Sipariş Kilidi Açılmıştır.."), common::Olumlu);
    accept();
}

} // namespace orders::ui
