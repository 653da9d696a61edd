/*
 * Builds the "Sipariş Bilgi" dialog over a SiparisBilgiMantigi object and hands back its choice as
 * a SiparisBilgisi. The constructor calls yukle before reading serbestMetin and tipler, because
 * the shipping combo is filled from what it loads. The combo shows the types as a three-column
 * table, or turns editable when serbestMetin is set. Choosing a row copies its detail and
 * description into the read-only fields. "Tamam" asks tamam for a result and accepts only when one
 * comes back.
 */
#include "TfrmSiparisBilgi.h"

#include "common/ui/AnaPencere.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace basketview::ui {

TfrmSiparisBilgi::TfrmSiparisBilgi(SiparisBilgiMantigi& mantik, QWidget* parent)
    : QDialog(parent ? parent : common::ui::anaPencere()), m_mantik(mantik)
{
    setObjectName(QStringLiteral("frmSiparisBilgi"));
    setWindowTitle(QStringLiteral("Sipariş Bilgi"));
    setModal(true);
    auto* v = new QVBoxLayout(this);

    grpSevkSekli = new QGroupBox(QStringLiteral("Sevkiyat Şekli"), this);
    auto* f = new QFormLayout(grpSevkSekli);
    cmbSevkSekli = new QComboBox(grpSevkSekli);
    cmbSevkSekli->setObjectName(QStringLiteral("cmbSevkSekli"));
    cmbSevkSekli->setMaxVisibleItems(20);
    edtSonSiparis = new QLineEdit(grpSevkSekli);
    edtSonSiparis->setObjectName(QStringLiteral("edtSonSiparis"));
    edtSonSiparis->setReadOnly(true);
    mmAciklama = new QPlainTextEdit(grpSevkSekli);
    mmAciklama->setObjectName(QStringLiteral("mmAciklama"));
    mmAciklama->setReadOnly(true);
    mmAciklama->setMaximumHeight(70);
    f->addRow(QStringLiteral("Sevk Şekli"), cmbSevkSekli);
    f->addRow(QStringLiteral("Son sipariş"), edtSonSiparis);
    f->addRow(QStringLiteral("Açıklama"), mmAciklama);
    v->addWidget(grpSevkSekli);

    grpBakiyeTakibi = new QGroupBox(QStringLiteral("Bakiye Takibi"), this);
    grpBakiyeTakibi->setObjectName(QStringLiteral("grpBakiyeTakibi"));
    auto* b = new QVBoxLayout(grpBakiyeTakibi);
    cmbBakiyeTakibi = new QComboBox(grpBakiyeTakibi);
    cmbBakiyeTakibi->setObjectName(QStringLiteral("cmbBakiyeTakibi"));
    // The text is shown and the value kept as item data; btnTamamClick passes the data, not the
    // text, to tamam.
    for (const auto& [metin, deger] : SiparisBilgiMantigi::bakiyeTakibiSecenekleri())
        cmbBakiyeTakibi->addItem(metin, deger);
    b->addWidget(cmbBakiyeTakibi);
    // When hidden, the group's combo still holds its current value, and tamam receives it anyway.
    grpBakiyeTakibi->setVisible(m_mantik.bakiyeTakibiGorunur());
    v->addWidget(grpBakiyeTakibi);

    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    v->addWidget(btnTamam, 0, Qt::AlignRight);
    connect(btnTamam, &QPushButton::clicked, this, [this] { btnTamamClick(); });

    // On show: the customer's shipping types, the first row selected; without rows a typed text.
    m_mantik.yukle();
    if (m_mantik.serbestMetin()) {
        // Free text: tamam gets the typed words through currentText, and secimGoster's bounds
        // check ignores whatever index the combo reports.
        cmbSevkSekli->setEditable(true);
    } else {
        // The closed combo shows column 0, the type, since modelColumn defaults to 0.
        auto* model = new QStandardItemModel(0, 3, cmbSevkSekli);
        model->setHorizontalHeaderLabels({QStringLiteral("Sevk Tipi"), QStringLiteral("Açıklama"), QStringLiteral("Detay")});
        for (const SevkTipi& t : m_mantik.tipler())
            model->appendRow({new QStandardItem(t.tip), new QStandardItem(t.aciklama), new QStandardItem(t.detay)});
        // A table popup shows all three columns; row selection makes a click pick the whole type.
        auto* liste = new QTableView(cmbSevkSekli);
        liste->setSelectionBehavior(QAbstractItemView::SelectRows);
        liste->verticalHeader()->setVisible(false);
        liste->horizontalHeader()->setStretchLastSection(true);
        cmbSevkSekli->setModel(model);
        cmbSevkSekli->setView(liste);
        liste->setMinimumWidth(420);
        // Fills the fields directly, before the signal is connected below. With no types the index
        // is out of range and they stay blank.
        cmbSevkSekli->setCurrentIndex(0);
        secimGoster(0);
    }
    // Connected only now, so setModel and setCurrentIndex above do not run secimGoster a second
    // time.
    connect(cmbSevkSekli, &QComboBox::currentIndexChanged, this, [this](int i) { secimGoster(i); });
    resize(440, sizeHint().height());
    common::ui::anaPencereyeOrtala(this);
}

void TfrmSiparisBilgi::secimGoster(int satir)
{
    // Guards -1, from an empty or free-text combo, and any index past tipler.
    if (satir < 0 || satir >= m_mantik.tipler().size())
        return;
    edtSonSiparis->setText(m_mantik.tipler()[satir].detay);
    mmAciklama->setPlainText(m_mantik.tipler()[satir].aciklama);
}

void TfrmSiparisBilgi::btnTamamClick()
{
    // A nullopt from tamam keeps the dialog open, so it closes only with a choice.
    m_sonuc = m_mantik.tamam(cmbSevkSekli->currentIndex(), cmbSevkSekli->currentText(),
                             cmbBakiyeTakibi->currentData().toString());
    if (m_sonuc)
        accept();
}

std::optional<SiparisBilgisi> TfrmSiparisBilgi::sor(db::Connection& c, const session::TProgramUser& u, bool bakiyeTakibi,
                                                    QWidget* parent)
{
    // Logic and dialog live on the stack for the whole exec; the result is copied out before both
    // are destroyed.
    SiparisBilgiMantigi m(c, u, bakiyeTakibi);
    TfrmSiparisBilgi dlg(m, parent);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.sonuc();
}

} // namespace basketview::ui
