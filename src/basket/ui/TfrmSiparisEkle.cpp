/*
 * Builds the frameless modal quantity dialog around a SiparisEkleMantigi object, which holds every
 * pricing and validation rule, while the dialog only shows and collects values. The caller runs
 * the pre-checks, builds the logic and the dialog, fills the product fields with urunuGoster and
 * then calls exec. On its first show the dialog centres itself on the parent window and asks the
 * logic for visibility flags, captions and starting values. Every close goes through done, which
 * gathers the entered values and lets the logic allow or refuse. A refusal keeps the dialog open
 * and moves focus to the field the logic names.
 */
#include "TfrmSiparisEkle.h"

#include "common/DialogHost.h"
#include "db/Connection.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace basket::ui {

namespace {

const QLocale& turkce()
{
    // Built once on first use and shared by every formatter and spin box here, so numbers show
    // with Turkish separators.
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

QString para(double v)
{
    // Two decimals with Turkish separators, e.g. 1234.5 shows as "1.234,50".
    return turkce().toString(v, 'f', 2);
}

QString adet(double v)
{
    // Whole numbers with no decimals: a count of 12 shows as "12".
    return turkce().toString(v, 'f', 0);
}

// A display-only number box for prices and counts: read-only, right-aligned and skipped by Tab.
QLineEdit* saltOkunur(QWidget* parent, const char* ad)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// Each item carries its stock-state code as data and its text as label, so sec can pick by code.
// The box is disabled because the state is only shown.
QComboBox* durumKutusu(QWidget* parent, const char* ad)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(ad));
    for (const auto& [kod, metin] : stokDurumSecenekleri())
        c->addItem(metin, kod);
    c->setEnabled(false);
    return c;
}

QLabel* etiket(QWidget* parent, const QString& metin, const char* ad = nullptr)
{
    auto* l = new QLabel(metin, parent);
    // Only named labels are later reached by name; unnamed ones are fixed captions.
    if (ad)
        l->setObjectName(QString::fromLatin1(ad));
    return l;
}

void sec(QComboBox* c, const QString& deger)
{
    // A code not in the list selects nothing.
    c->setCurrentIndex(c->findData(deger));
}

} // namespace

TfrmSiparisEkle::TfrmSiparisEkle(SiparisEkleMantigi& mantik, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_mantik(mantik)
{
    setObjectName(QStringLiteral("frmSiparisEkle"));
    setWindowTitle(QStringLiteral("Sipariş Ekle"));
    setModal(true);

    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    pnlArka = new QFrame(this);
    pnlArka->setObjectName(QStringLiteral("pnlArka"));
    pnlArka->setFrameShape(QFrame::Box);
    // The background frame's mouse events reach eventFilter, which moves the dialog.
    pnlArka->installEventFilter(this);
    dis->addWidget(pnlArka);
    auto* kok = new QVBoxLayout(pnlArka);

    lblSepet = etiket(pnlArka, QStringLiteral("Sipariş Ekle"), "lblSepet");
    QFont f = lblSepet->font();
    f.setBold(true);
    // The title is 30% larger than the default font, e.g. 10 pt becomes 13 pt.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblSepet->setFont(f);
    kok->addWidget(lblSepet);

    // Upper panel: the product, read-only.
    auto* ust = new QFrame(pnlArka);
    ust->setObjectName(QStringLiteral("pnlUst"));
    ust->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(ust);
    lblStokKodu = etiket(ust, QStringLiteral("Stok Kodu  :"), "lblStokKodu");
    edtStokKodu = new QLineEdit(ust);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokKodu->setReadOnly(true);
    edtStokKodu->setFocusPolicy(Qt::NoFocus);
    edtStokAdi = new QLineEdit(ust);
    edtStokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    edtStokAdi->setReadOnly(true);
    edtStokAdi->setFocusPolicy(Qt::NoFocus);
    g->addWidget(lblStokKodu, 0, 0);
    g->addWidget(edtStokKodu, 0, 1);
    // The name spans columns 2 to 5 of row 0, giving the six-column grid that every later row
    // fills.
    g->addWidget(edtStokAdi, 0, 2, 1, 4);

    lblListeFiat = etiket(ust, QStringLiteral("Liste Fiyatı"), "lblListeFiat");
    numListeFiat = saltOkunur(ust, "numListeFiat");
    lblNetFiat = etiket(ust, QStringLiteral("Net Fiyat"), "lblNetFiat");
    numNetFiat = saltOkunur(ust, "numNetFiat");
    lblKDVliNetFiyat = etiket(ust, QStringLiteral("KDV'li Net Fiyat"), "lblKDVliNetFiyat");
    numKDVliNetFiyat = saltOkunur(ust, "numKDVliNetFiyat");
    g->addWidget(lblListeFiat, 1, 0);
    g->addWidget(numListeFiat, 1, 1);
    g->addWidget(lblNetFiat, 1, 2);
    g->addWidget(numNetFiat, 1, 3);
    g->addWidget(lblKDVliNetFiyat, 1, 4);
    g->addWidget(numKDVliNetFiyat, 1, 5);

    numMinSiparis = saltOkunur(ust, "numMinSiparis");
    g->addWidget(etiket(ust, QStringLiteral("Min. Sipariş")), 2, 0);
    g->addWidget(numMinSiparis, 2, 1);
    pnlKoli = new QFrame(ust);
    pnlKoli->setObjectName(QStringLiteral("pnlKoli"));
    auto* koli = new QHBoxLayout(pnlKoli);
    koli->setContentsMargins(0, 0, 0, 0);
    numKoli = saltOkunur(pnlKoli, "numKoli");
    koli->addWidget(etiket(pnlKoli, QStringLiteral("Koli Adedi")));
    koli->addWidget(numKoli);
    g->addWidget(pnlKoli, 2, 2, 1, 2);
    pnlResim = new QPushButton(QStringLiteral("Resim"), ust);
    pnlResim->setObjectName(QStringLiteral("pnlResim"));
    // Not auto-default and never focused, so Enter in a field cannot open the picture instead of
    // adding to the basket.
    pnlResim->setAutoDefault(false);
    pnlResim->setFocusPolicy(Qt::NoFocus);
    g->addWidget(pnlResim, 2, 5);

    pnlDepo = etiket(ust, QString(), "pnlDepo");
    pnlDepo1 = etiket(ust, QString(), "pnlDepo1");
    pnlDepo2 = etiket(ust, QString(), "pnlDepo2");
    cmbDurum = durumKutusu(ust, "cmbDurum");
    cmbDurum1 = durumKutusu(ust, "cmbDurum1");
    cmbDurum2 = durumKutusu(ust, "cmbDurum2");
    g->addWidget(pnlDepo, 3, 0);
    g->addWidget(cmbDurum, 3, 1);
    g->addWidget(pnlDepo1, 3, 2);
    g->addWidget(cmbDurum1, 3, 3);
    g->addWidget(pnlDepo2, 3, 4);
    g->addWidget(cmbDurum2, 3, 5);
    PnlFabrika = etiket(ust, QString(), "PnlFabrika");
    cmbDurumFabrika = new QComboBox(ust);
    cmbDurumFabrika->setObjectName(QStringLiteral("cmbDurumFabrika"));
    // The factory items carry "1" and "0" as data, matching the text urunuGoster makes from
    // FabrikaDurum; only their icons show.
    cmbDurumFabrika->addItem(style()->standardIcon(QStyle::SP_DialogApplyButton), QString(), QStringLiteral("1"));
    cmbDurumFabrika->addItem(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), QStringLiteral("0"));
    cmbDurumFabrika->setEnabled(false);
    g->addWidget(PnlFabrika, 4, 0);
    g->addWidget(cmbDurumFabrika, 4, 1);
    lblPuan = etiket(ust, QStringLiteral("Puan"), "lblPuan");
    numPuan = saltOkunur(ust, "numPuan");
    lblPuanDegeri = etiket(ust, QStringLiteral("Puan Değeri"), "lblPuanDegeri");
    numPuanDegeri = saltOkunur(ust, "numPuanDegeri");
    g->addWidget(lblPuan, 4, 2);
    g->addWidget(numPuan, 4, 3);
    g->addWidget(lblPuanDegeri, 4, 4);
    g->addWidget(numPuanDegeri, 4, 5);
    kok->addWidget(ust);

    // Lower panel: what the user enters.
    auto* alt = new QFrame(pnlArka);
    alt->setObjectName(QStringLiteral("pnlAlt"));
    alt->setFrameShape(QFrame::StyledPanel);
    auto* a = new QGridLayout(alt);
    numMiktar = new QSpinBox(alt);
    numMiktar->setObjectName(QStringLiteral("numMiktar"));
    // Whole quantities from 0 to kEnBuyukMiktar, typed only, since the step buttons are hidden.
    numMiktar->setRange(0, kEnBuyukMiktar);
    numMiktar->setLocale(turkce());
    numMiktar->setButtonSymbols(QAbstractSpinBox::NoButtons);
    numMiktar->setAlignment(Qt::AlignRight);
    a->addWidget(etiket(alt, QStringLiteral("Miktar")), 0, 0);
    a->addWidget(numMiktar, 0, 1);
    lblCepIsk = etiket(alt, QStringLiteral("Cep İskonto %"), "lblCepIsk");
    numCepIsk = new QDoubleSpinBox(alt);
    numCepIsk->setObjectName(QStringLiteral("numCepIsk"));
    // The pocket discount is a percentage from 0 to 100 with two decimals.
    numCepIsk->setRange(0, 100);
    numCepIsk->setDecimals(2);
    numCepIsk->setLocale(turkce());
    numCepIsk->setButtonSymbols(QAbstractSpinBox::NoButtons);
    lblFiyat = etiket(alt, QStringLiteral("Fiyat"), "lblFiyat");
    numFiyat = new QDoubleSpinBox(alt);
    numFiyat->setObjectName(QStringLiteral("numFiyat"));
    numFiyat->setRange(0, 1e12);
    numFiyat->setDecimals(2);
    numFiyat->setLocale(turkce());
    numFiyat->setButtonSymbols(QAbstractSpinBox::NoButtons);
    a->addWidget(lblCepIsk, 0, 2);
    a->addWidget(numCepIsk, 0, 3);
    a->addWidget(lblFiyat, 0, 4);
    a->addWidget(numFiyat, 0, 5);
    lblOzelFiyat = etiket(alt, QStringLiteral("Özel Fiyat"), "lblOzelFiyat");
    numOzelFiyat = new QDoubleSpinBox(alt);
    numOzelFiyat->setObjectName(QStringLiteral("numOzelFıyat"));
    numOzelFiyat->setRange(0, 1e12);
    numOzelFiyat->setDecimals(2);
    numOzelFiyat->setLocale(turkce());
    numOzelFiyat->setButtonSymbols(QAbstractSpinBox::NoButtons);
    a->addWidget(lblOzelFiyat, 1, 0);
    a->addWidget(numOzelFiyat, 1, 1);
    lblNot = etiket(alt, QStringLiteral("Not"), "lblNot");
    edtNot = new QLineEdit(alt);
    edtNot->setObjectName(QStringLiteral("edtNot"));
    // The line note is capped at kSatirNotUzunlugu characters as it is typed.
    edtNot->setMaxLength(kSatirNotUzunlugu);
    a->addWidget(lblNot, 1, 2);
    a->addWidget(edtNot, 1, 3, 1, 3);
    kok->addWidget(alt);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    btnSepeteEkle = new QPushButton(QStringLiteral("Sepete Ekle"), pnlArka);
    btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    // Default button, so Enter in a field accepts; done still runs the close check before anything
    // closes.
    btnSepeteEkle->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), pnlArka);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    dugmeler->addWidget(btnSepeteEkle);
    dugmeler->addWidget(btnIptal);
    kok->addLayout(dugmeler);

    // Both buttons go through accept and reject, which call the overridden done, so the logic sees
    // each button close.
    connect(btnSepeteEkle, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(pnlResim, &QPushButton::clicked, this, [this] {
        // With no picture callback set, a click does nothing; hazirla also hides the button then.
        if (resimGoster)
            resimGoster(m_mantik.bilgi().StokKodu, m_mantik.bilgi().StokAdi);
    });
    // Discount and price are tied both ways: leaving the discount field sets the price the logic
    // computes from it.
    connect(numCepIsk, &QDoubleSpinBox::editingFinished, this,
            [this] { numFiyat->setValue(m_mantik.fiyatHesapla(numCepIsk->value())); });
    connect(numFiyat, &QDoubleSpinBox::editingFinished, this, [this] {
        // Leaving the price field sets the discount back only when cepIskHesapla returns a value;
        // an empty result leaves the discount as typed.
        if (const auto isk = m_mantik.cepIskHesapla(numFiyat->value()))
            numCepIsk->setValue(*isk);
    });
    // Tab runs through the editable fields and then the two buttons.
    setTabOrder(numMiktar, numCepIsk);
    setTabOrder(numCepIsk, numFiyat);
    setTabOrder(numFiyat, numOzelFiyat);
    setTabOrder(numOzelFiyat, edtNot);
    setTabOrder(edtNot, btnSepeteEkle);
    setTabOrder(btnSepeteEkle, btnIptal);
}

// Fills the code, the three prices and the four stock-state boxes from the product record. It must
// run before exec, because hazirla fills only the other fields.
void TfrmSiparisEkle::urunuGoster(const TStokBilgi& b)
{
    edtStokKodu->setText(b.StokKodu);
    numListeFiat->setText(para(b.ListeFiat));
    numNetFiat->setText(para(b.NetFiat));
    numKDVliNetFiyat->setText(para(b.KdvliNetFiyat));
    sec(cmbDurum, b.StokDurum);
    sec(cmbDurum1, b.StokDurum1);
    sec(cmbDurum2, b.StokDurum2);
    // FabrikaDurum becomes text to match the "1"/"0" item data; any other number selects nothing.
    sec(cmbDurumFabrika, QString::number(b.FabrikaDurum));
}

void TfrmSiparisEkle::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // m_hazir limits centring and preparation to the first show, so a later show keeps what the
    // user entered.
    if (m_hazir)
        return;
    m_hazir = true;
    if (QWidget* p = parentWidget())
        move(p->window()->geometry().center() - rect().center());
    hazirla();
}

// Applies the logic's preparation: the visibility of the optional price, warehouse, factory,
// point, note, special-price and discount fields, the captions and the starting values. It then
// puts focus on the quantity.
void TfrmSiparisEkle::hazirla()
{
    const SiparisEkleHazirlik h = m_mantik.hazirla();
    lblListeFiat->setVisible(h.listeFiatGorunur);
    numListeFiat->setVisible(h.listeFiatGorunur);
    lblNetFiat->setVisible(h.netFiatGorunur);
    numNetFiat->setVisible(h.netFiatGorunur);
    lblKDVliNetFiyat->setVisible(h.kdvliGorunur);
    numKDVliNetFiyat->setVisible(h.kdvliGorunur);
    // The three warehouse captions come by index; only the second and third pairs can be hidden.
    pnlDepo->setText(h.depoBaslik[0]);
    pnlDepo1->setText(h.depoBaslik[1]);
    pnlDepo2->setText(h.depoBaslik[2]);
    pnlDepo1->setVisible(h.depo1Gorunur);
    cmbDurum1->setVisible(h.depo1Gorunur);
    pnlDepo2->setVisible(h.depo2Gorunur);
    cmbDurum2->setVisible(h.depo2Gorunur);
    PnlFabrika->setText(h.fabrikaBaslik);
    PnlFabrika->setVisible(h.fabrikaGorunur);
    cmbDurumFabrika->setVisible(h.fabrikaGorunur);
    lblPuan->setVisible(h.puanGorunur);
    numPuan->setVisible(h.puanGorunur);
    lblPuanDegeri->setVisible(h.puanDegeriGorunur);
    numPuanDegeri->setVisible(h.puanDegeriGorunur);
    lblNot->setVisible(h.notGorunur);
    edtNot->setVisible(h.notGorunur);
    lblOzelFiyat->setVisible(h.ozelFiyatGorunur);
    numOzelFiyat->setVisible(h.ozelFiyatGorunur);

    // setValue does not emit editingFinished, so this sets no price; the price comes from h.fiyat
    // further down.
    numCepIsk->setValue(h.cepIsk);
    edtStokAdi->setText(h.stokAdi);
    edtNot->setText(h.satirNot);
    numOzelFiyat->setValue(h.ozelFiyat);
    numMinSiparis->setText(adet(h.minSiparis));
    numKoli->setText(adet(h.koliAdedi));
    // The quantity becomes an int because the spin box holds whole numbers; any fraction is cut
    // off.
    numMiktar->setValue(int(h.miktar));
    pnlKoli->setVisible(h.koliGorunur);
    // Without a picture window (the customer may not see pictures) the button has nothing to open.
    pnlResim->setVisible(h.resimGorunur && resimGoster);
    // The red style is only ever set, never cleared, which holds because this runs once per
    // dialog.
    if (h.durumKirmizi)
        cmbDurum->setStyleSheet(QStringLiteral("QComboBox { background: red; color: white; }"));

    lblSepet->setText(h.baslik);
    btnSepeteEkle->setText(h.dugme);
    // The red quantity style also applies while the field has focus.
    if (h.miktarKirmizi)
        numMiktar->setStyleSheet(QStringLiteral("QSpinBox, QSpinBox:focus { background: red; color: white; }"));

    // The discount and price fields show or hide together, since each is computed from the other.
    lblCepIsk->setVisible(h.cepIskGorunur);
    numCepIsk->setVisible(h.cepIskGorunur);
    lblFiyat->setVisible(h.cepIskGorunur);
    numFiyat->setVisible(h.cepIskGorunur);
    lblStokKodu->setText(h.stokKoduEtiketi);
    numFiyat->setValue(h.fiyat);

    // Focus and selection on the quantity let typing replace the proposed amount at once.
    numMiktar->setFocus();
    numMiktar->selectAll();
}

// Focuses the field the logic named after a refused close. Yok or a hidden field leaves focus
// where it is, and spin boxes get their text selected so typing replaces it.
void TfrmSiparisEkle::odakla(OdakAlani a)
{
    QWidget* w = nullptr;
    switch (a) {
    case OdakAlani::Miktar: w = numMiktar; break;
    case OdakAlani::CepIsk: w = numCepIsk; break;
    case OdakAlani::OzelFiyat: w = numOzelFiyat; break;
    case OdakAlani::Not: w = edtNot; break;
    case OdakAlani::Yok: break;
    }
    if (w && w->isVisible()) {
        w->setFocus();
        if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            s->selectAll();
    }
}

// Each close path ends here: the buttons, Enter, Escape and closing the window. It collects the
// entered values and the product's minimum order, and tells the logic whether the user accepted.
void TfrmSiparisEkle::done(int r)
{
    SiparisEkleGirdisi g;
    g.miktar = numMiktar->value();
    g.cepIsk = numCepIsk->value();
    g.ozelFiyat = numOzelFiyat->value();
    g.satirNot = edtNot->text();
    g.minSiparis = m_mantik.bilgi().MinSiparis;

    // The add button is off during the check so a second press cannot start another. It is turned
    // back on both normally and before an exception is rethrown.
    btnSepeteEkle->setEnabled(false);
    KapanisCevabi c;
    try {
        c = m_mantik.kapanisKontrolu(g, r == QDialog::Accepted);
    } catch (...) {
        btnSepeteEkle->setEnabled(true);
        throw;
    }
    btnSepeteEkle->setEnabled(true);
    // A refused close leaves the dialog open, with focus on the field the logic named.
    if (c.sonuc == KapanisSonucu::Reddet) {
        odakla(c.odak);
        return;
    }
    // The answer is kept for cevap(). The dialog result follows whether the answer carries a
    // write, not which button was pressed.
    m_cevap = c;
    QDialog::done(c.yazma ? QDialog::Accepted : QDialog::Rejected);
}

bool TfrmSiparisEkle::eventFilter(QObject* o, QEvent* e)
{
    // The borderless dialog is dragged by its background.
    if (o == pnlArka) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton) {
                m_suruklen = true;
                // The drag keeps the cursor's offset from the frame's top-left. E.g. a press at
                // (500,300) with the frame at (400,250) stores (100,50), and a cursor at (620,340)
                // then moves the dialog to (520,290).
                m_surukle = m->globalPosition().toPoint() - frameGeometry().topLeft();
                // A left press on the background is consumed so nothing else handles it.
                return true;
            }
        } else if (e->type() == QEvent::MouseMove && m_suruklen) {
            move(static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - m_surukle);
            return true;
        } else if (e->type() == QEvent::MouseButtonRelease) {
            // The release ends the drag but is not consumed; it goes on to the default handling.
            m_suruklen = false;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Returns false without showing anything when there is no connection, the stock code is empty or
// the pre-check fails. The pre-check may fill bilgi before the logic and dialog are built on it,
// and the logic lives on the stack only for the modal run.
bool SiparisEkle(QWidget* parent, const SiparisEkleBaglami& b, TStokBilgi& bilgi, const QString& sStokkodu,
                 const QString& sGonderimYeri)
{
    if (!b.conn || sStokkodu.isEmpty())
        return false;
    if (!siparisEkleOnKontrol(*b.conn, bilgi, b.kullanici, b.ayarlar, sStokkodu, sGonderimYeri))
        return false;
    SiparisEkleMantigi mantik(*b.conn, b.kullanici, b.ayarlar, bilgi, b.izgara);
    TfrmSiparisEkle dlg(mantik, parent);
    dlg.resimGoster = b.resimGoster;
    dlg.urunuGoster(bilgi);
    // True only when exec returns Accepted and the logic's answer carries a write, the same rule
    // done uses.
    return dlg.exec() == QDialog::Accepted && dlg.cevap().yazma.has_value();
}

} // namespace basket::ui
