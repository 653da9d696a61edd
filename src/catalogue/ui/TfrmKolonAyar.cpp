/*
 * Dialog for the user's own "your price" caption, its two multipliers and one check row for each
 * column definition that ayarSatirlari derives from the settings. The constructor builds every row
 * showing the partial "designed" value, with Kaydet disabled. On the first show, FormShow reads
 * the user's row and sets each box from that row's flag column. The read enables Kaydet only when
 * it succeeds. degerler turns the boxes back into KolonAyarlari, and btnSepeteEkleClick saves
 * that, calls kaydedildi and accepts.
 */
#include "TfrmKolonAyar.h"

#include "db/Connection.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace catalogue::ui {

namespace {
// The designed value of a row: neither on nor off.
constexpr Qt::CheckState kTasarim = Qt::PartiallyChecked;

// Isaretsiz maps to unchecked and Isaretli to checked; Belirsiz, Gizli and any other value map to
// the designed partial state.
Qt::CheckState isaret(SatirDurumu d)
{
    switch (d) {
    case SatirDurumu::Isaretsiz:
        return Qt::Unchecked;
    case SatirDurumu::Isaretli:
        return Qt::Checked;
    default:
        return kTasarim;
    }
}
} // namespace

// m_tanimlar is fixed here, and both hashes below are keyed by each definition's ad; QHash::insert
// replaces an entry, so with a repeated ad the later row's widgets win every lookup.
TfrmKolonAyar::TfrmKolonAyar(db::Connection& c, const OturumBilgisi& o, const KatalogAyarlari& a, QWidget* parent)
    : QDialog(parent), m_c(c), m_o(o), m_a(a), m_tanimlar(ayarSatirlari(a))
{
    setObjectName(QStringLiteral("TfrmKolonAyar"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    auto* ana = new QVBoxLayout(this);

    auto* grup = new QGroupBox(QStringLiteral("Sizin Fiyatınız"), this);
    auto* gf = new QFormLayout(grup);
    m_edtBaslik = new QLineEdit(grup);
    m_edtBaslik->setObjectName(QStringLiteral("edtBaslik"));
    m_numCarpan = new QDoubleSpinBox(grup);
    m_numCarpan->setObjectName(QStringLiteral("numCarpan"));
    m_numIskCarpan = new QDoubleSpinBox(grup);
    m_numIskCarpan->setObjectName(QStringLiteral("numIskCarpan"));
    // QDoubleSpinBox's default range (0 to 99.99, two decimals) would clip stored multipliers, so
    // both boxes get four decimals and ±1e9; the Turkish locale takes a comma as the decimal
    // separator.
    for (QDoubleSpinBox* s : {m_numCarpan, m_numIskCarpan}) {
        s->setDecimals(4);
        s->setRange(-1e9, 1e9);
        s->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    }
    gf->addRow(QStringLiteral("Başlık Adı"), m_edtBaslik);
    gf->addRow(QStringLiteral("Çarpan"), m_numCarpan);
    gf->addRow(QStringLiteral("İsk. Çarpan"), m_numIskCarpan);
    ana->addWidget(grup);

    auto* alan = new QScrollArea(this);
    alan->setWidgetResizable(true);
    auto* icerik = new QWidget(alan);
    auto* satirlar = new QVBoxLayout(icerik);
    satirlar->setSpacing(2);
    for (const AyarSatiri& t : m_tanimlar) {
        auto* kutu = new QWidget(icerik);
        kutu->setObjectName(t.ad);
        auto* h = new QHBoxLayout(kutu);
        h->setContentsMargins(4, 0, 4, 0);
        auto* etiket = new QLabel(t.baslik, kutu);
        etiket->setMinimumWidth(180);
        auto* cb = new QCheckBox(kutu);
        cb->setObjectName(t.ad + QStringLiteral("_deger"));
        // Every row starts partially checked, which is the designed value that degerler reads back
        // as Belirsiz.
        cb->setCheckState(kTasarim);
        // The lambda's context object is cb, so the connection ends when that row's box is
        // destroyed.
        connect(cb, &QCheckBox::clicked, cb, [cb] {
            // From the designed value a click turns the column on; afterwards on and off only.
            if (cb->checkState() == Qt::PartiallyChecked)
                cb->setCheckState(Qt::Checked);
            cb->setTristate(false);
        });
        h->addWidget(etiket);
        h->addWidget(cb);
        h->addStretch();
        satirlar->addWidget(kutu);
        m_satirlar.insert(t.ad, cb);
        m_satirKutulari.insert(t.ad, kutu);
    }
    satirlar->addStretch();
    alan->setWidget(icerik);
    ana->addWidget(alan, 1);

    auto* dugmeler = new QHBoxLayout;
    auto* kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    kaydet->setObjectName(QStringLiteral("btnSepeteEkle"));
    // Until the user's row is read the rows show the designed value, which would be saved as
    // "withheld" for every column.
    kaydet->setEnabled(false);
    m_btnKaydet = kaydet;
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    dugmeler->addStretch();
    dugmeler->addWidget(kaydet);
    dugmeler->addWidget(iptal);
    ana->addLayout(dugmeler);
    connect(kaydet, &QPushButton::clicked, this, &TfrmKolonAyar::btnSepeteEkleClick);
    connect(iptal, &QPushButton::clicked, this, &TfrmKolonAyar::btnIptalClick);
    resize(360, 640);
}

// Loads only on the first show, so hiding and showing the dialog again keeps the user's edits.
void TfrmKolonAyar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_yuklendi)
        FormShow();
}

// FormShow is also public, so it resets the read flag and disables Kaydet itself before reading;
// if the read throws, the error goes to hataBildir, or is rethrown when no handler is set, and
// Kaydet stays disabled.
void TfrmKolonAyar::FormShow()
{
    m_yuklendi = true;
    m_satirOkundu = false;
    m_btnKaydet->setEnabled(false);
    try {
        satiriOku();
    } catch (const std::exception& e) {
        if (hataBildir)
            hataBildir(e);
        else
            throw;
    }
    m_btnKaydet->setEnabled(m_satirOkundu);
}

void TfrmKolonAyar::satiriOku()
{
    // Salesperson logins read tb_plasiyer by their login code; everyone else reads tb_carisabit by
    // account code. Both tables are read through the same kl_* column names.
    db::Query q = m_o.plasiyer()
        ? m_c.query(QStringLiteral("select * from tb_plasiyer where plasiyer_giris_kodu=:kodu"))
        : m_c.query(QStringLiteral("select * from tb_carisabit where cari_kod=:kodu"));
    q.bind(QStringLiteral("kodu"), m_o.plasiyer() ? m_o.kullaniciKodu : m_o.cariKodu).exec();
    // No row for the user: m_satirOkundu stays false, so Kaydet stays disabled and every box keeps
    // the designed value.
    if (!q.next())
        return;
    m_edtBaslik->setText(q.value(QStringLiteral("kl_baslik")).toString());
    m_numCarpan->setValue(q.value(QStringLiteral("kl_carpan")).toDouble());
    m_numIskCarpan->setValue(q.value(QStringLiteral("kl_iskcarpan")).toDouble());
    for (const AyarSatiri& t : m_tanimlar) {
        // Each row's flag comes from its own column t.bayrak. Gizli hides the whole row, and only
        // Belirsiz and Gizli keep the box tristate so the partial value can still be chosen.
        const SatirDurumu d = satirDurumu(q.value(t.bayrak).toInt());
        m_satirKutulari.value(t.ad)->setVisible(d != SatirDurumu::Gizli);
        QCheckBox* cb = m_satirlar.value(t.ad);
        cb->setCheckState(isaret(d));
        cb->setTristate(d == SatirDurumu::Belirsiz || d == SatirDurumu::Gizli);
    }
    m_satirOkundu = true;
}

KolonAyarlari TfrmKolonAyar::degerler() const
{
    KolonAyarlari k;
    k.baslik = m_edtBaslik->text();
    k.carpan = m_numCarpan->value();
    k.iskCarpan = m_numIskCarpan->value();
    for (const AyarSatiri& t : m_tanimlar) {
        const QCheckBox* cb = m_satirlar.value(t.ad);
        // Anything neither checked nor unchecked, that is the partial state, is read back as
        // Belirsiz; kaydedilecekDeger then chooses what is stored for it.
        SatirDurumu d = SatirDurumu::Belirsiz;
        if (cb->checkState() == Qt::Checked)
            d = SatirDurumu::Isaretli;
        else if (cb->checkState() == Qt::Unchecked)
            d = SatirDurumu::Isaretsiz;
        k.setBayrak(t.bayrak, kaydedilecekDeger(d));
    }
    return k;
}

void TfrmKolonAyar::btnSepeteEkleClick()
{
    // Even when called directly, nothing is saved until the user's own row has been shown.
    if (!m_satirOkundu)
        return;
    try {
        degerler().kaydet(m_c, m_o);
    } catch (const std::exception& e) {
        if (hataBildir)
            hataBildir(e);
        return;
    }
    if (kaydedildi)
        kaydedildi();
    accept();
}

void TfrmKolonAyar::btnIptalClick()
{
    reject();
}

} // namespace catalogue::ui
