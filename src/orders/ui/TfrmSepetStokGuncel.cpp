/*
 * Edits the quantity and six discount rates of one basket line and writes them through
 * kalemGuncelle. The constructor shows the line's facts read-only and fills integer spin boxes
 * from its double values. degisiklik() turns the spin boxes back into a KalemDegisikligi keyed by
 * the line's inckeyno. btnGuncelleClick writes that and accepts, or warns and rejects when the
 * write throws.
 */
#include "TfrmSepetStokGuncel.h"

#include "catalogue/KolonTanimlari.h"
#include "common/DialogHost.h"
#include "db/Connection.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace orders::ui {

namespace {

QLineEdit* saltOkunur(QWidget* p, const char* ad, const QString& metin)
{
    auto* e = new QLineEdit(metin, p);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    // ClickFocus keeps these fields out of the Tab order, so Tab moves only between the editable
    // spin boxes.
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

QSpinBox* tamSayi(QWidget* p, const QString& ad, int enAz, int enCok, double deger)
{
    auto* n = new QSpinBox(p);
    n->setObjectName(ad);
    // The range is set before the value, so an out-of-range value is clamped: a quantity of 0
    // shows as 1, a discount of 150 as 100.
    n->setRange(enAz, enCok);
    n->setValue(int(std::lround(deger)));
    n->setAlignment(Qt::AlignRight);
    return n;
}

// The fields take whole numbers; a value the user left alone keeps the decimals it had.
double yazilacak(const QSpinBox* n, double eski)
{
    // Example: old 12.5 rounds to 13; left at 13 the field returns 12.5, set to 14 it returns 14.
    // A value clamped on display no longer matches its rounding, so it is written as the clamped
    // number even if untouched.
    return n->value() == int(std::lround(eski)) ? eski : double(n->value());
}

} // namespace

TfrmSepetStokGuncel::TfrmSepetStokGuncel(db::Connection& c, const Kalem& k, bool iskontoKapali, QWidget* parent)
    : QDialog(parent), m_c(c), m_k(k)
{
    setObjectName(QStringLiteral("frmSepetStokGuncel"));
    setWindowTitle(QStringLiteral("Stok Güncelleme"));

    auto* v = new QVBoxLayout(this);
    auto* bilgi = new QFormLayout;
    edtStokKodu = saltOkunur(this, "edtStokKodu", k.stokKodu);
    edtUrunAdi = saltOkunur(this, "edtUrunAdi", k.stokAdi);
    edtUrunAdi->setMinimumWidth(320);
    edtBrutFiyat = saltOkunur(this, "edtBrutFiyat", catalogue::miktarBicimle(k.brutfiyat));
    edtStokBakiye = saltOkunur(this, "edtStokBakiye", catalogue::adetBicimle(k.stokBakiye));
    edtKoliAdedi = saltOkunur(this, "edtKoliAdedi", catalogue::adetBicimle(k.br1Payda));
    for (QLineEdit* e : {edtBrutFiyat, edtStokBakiye, edtKoliAdedi})
        e->setAlignment(Qt::AlignRight);
    bilgi->addRow(QStringLiteral("Stok Kodu"), edtStokKodu);
    bilgi->addRow(QStringLiteral("Ürün Adı"), edtUrunAdi);
    bilgi->addRow(QStringLiteral("Brüt Fiyatı"), edtBrutFiyat);
    bilgi->addRow(QStringLiteral("Stok Bakiye"), edtStokBakiye);
    bilgi->addRow(QStringLiteral("Koli Adedi"), edtKoliAdedi);
    v->addLayout(bilgi);

    auto* degis = new QGridLayout;
    numMiktar = tamSayi(this, QStringLiteral("numMiktar"), 1, 9999999, k.miktar);
    degis->addWidget(new QLabel(QStringLiteral("Miktar"), this), 0, 0);
    degis->addWidget(numMiktar, 1, 0);
    // Labels sit in row 0 and spin boxes in row 1, column i+1, beside the quantity in column 0.
    for (int i = 0; i < 6; ++i) {
        numIsk[i] = tamSayi(this, QStringLiteral("numIsk%1").arg(i + 1), 0, 100, k.isk[i]);
        // When discounts are locked the fields are only disabled; degisiklik() still reads them,
        // so untouched rates pass through unchanged.
        numIsk[i]->setEnabled(!iskontoKapali);
        degis->addWidget(new QLabel(QStringLiteral("İsk %1").arg(i + 1), this), 0, i + 1);
        degis->addWidget(numIsk[i], 1, i + 1);
    }
    v->addLayout(degis);

    auto* butonlar = new QHBoxLayout;
    butonlar->addStretch(1);
    btnGuncelle = new QPushButton(QStringLiteral("Güncelle"), this);
    btnGuncelle->setObjectName(QStringLiteral("btnGuncelle"));
    btnGuncelle->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    butonlar->addWidget(btnGuncelle);
    butonlar->addWidget(btnIptal);
    v->addLayout(butonlar);

    connect(btnGuncelle, &QPushButton::clicked, this, [this] { btnGuncelleClick(); });
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    numMiktar->setFocus();
    // Selecting the text makes typing replace the current quantity.
    numMiktar->selectAll();
}

KalemDegisikligi TfrmSepetStokGuncel::degisiklik() const
{
    KalemDegisikligi d;
    d.inckeyno = m_k.inckeyno;
    d.miktar = yazilacak(numMiktar, m_k.miktar);
    for (int i = 0; i < 6; ++i)
        d.isk[i] = yazilacak(numIsk[i], m_k.isk[i]);
    return d;
}

void TfrmSepetStokGuncel::btnGuncelleClick()
{
    try {
        // The change is built from the spin boxes at click time, not in the constructor.
        kalemGuncelle(m_c, degisiklik());
        accept();
    } catch (const std::exception&) {
        common::UyariGoster(mesaj::kIslemTamamlanamadi, common::Dikkat);
        reject();
    }
}

} // namespace orders::ui
