/*
 * Builds a modal dialog for one customer's visit on one day and the collections noted on it. The
 * constructor lays out the widgets and wires them to the handlers. It then reads the day's visit,
 * or starts a new one stamped with the current time, and loads that day's collections into the
 * grid. Each Kaydet writes one collection straight away and reloads the list, and each delete asks
 * first and also reloads. The visit itself is written only when the dialog finishes: done() offers
 * to save a typed but unsaved amount, then ziyaretiKapat lets ziyaretKapanisi choose whether to
 * leave the visit, ask about it or save it.
 */
#include "TfrmTahsilat.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/DialogHost.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace accounts::ui {

namespace {

// Builds one grid column. Object and field names are read as Latin-1, while the caption is read as
// UTF-8 because captions carry Turkish letters. The editor defaults to Metin unless a caller
// passes Miktar, as the amount column does.
catalogue::KolonTanimi k(const char* ad, const char* baslik, const char* alan, int genislik,
                         catalogue::Editor e = catalogue::Editor::Metin)
{
    catalogue::KolonTanimi t;
    t.ad = QString::fromLatin1(ad);
    t.baslik = QString::fromUtf8(baslik);
    t.alan = QString::fromLatin1(alan);
    t.genislik = genislik;
    t.editor = e;
    return t;
}

} // namespace

// The widgets must all exist before the reading at the end, because kutulariSifirla and
// tahsilatlariYukle write straight into them.
TfrmTahsilat::TfrmTahsilat(Baglam b, QString fCariKod, QString fCariIsim, QDate fdate, QWidget* parent)
    : QDialog(parent), m_b(std::move(b)), m_cariKod(std::move(fCariKod)), m_cariIsim(std::move(fCariIsim)), m_gun(fdate)
{
    setObjectName(QStringLiteral("frmTahsilat"));
    setWindowTitle(QStringLiteral("Ziyaret / Tahsilat Formu"));
    resize(760, 560);
    auto* v = new QVBoxLayout(this);

    auto* ust = new QFormLayout;
    edtCariKod = new QLineEdit(this);
    edtCariKod->setObjectName(QStringLiteral("edtCariKod"));
    edtCariIsim = new QLineEdit(this);
    edtCariIsim->setObjectName(QStringLiteral("edtCariIsim"));
    // Customer code and name are for display only; the customer stays fixed for the dialog's whole
    // life.
    for (QLineEdit* e : {edtCariKod, edtCariIsim})
        e->setReadOnly(true);
    ust->addRow(QStringLiteral("Cari Kodu"), edtCariKod);
    ust->addRow(QStringLiteral("Cari Adı"), edtCariIsim);
    v->addLayout(ust);

    auto* grpZiyaret = new QGroupBox(QStringLiteral("Ziyaret"), this);
    auto* zf = new QFormLayout(grpZiyaret);
    dtGiris = new QDateTimeEdit(grpZiyaret);
    dtGiris->setObjectName(QStringLiteral("dtGiris"));
    dtGiris->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    // The entry time comes from the stored visit or from the moment a new one was begun, so it
    // cannot be edited; only the exit time and the notes can.
    dtGiris->setReadOnly(true);
    dtGiris->setButtonSymbols(QAbstractSpinBox::NoButtons);
    dtCikis = new QDateTimeEdit(grpZiyaret);
    dtCikis->setObjectName(QStringLiteral("dtCikis"));
    dtCikis->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    mmNotlar = new QPlainTextEdit(grpZiyaret);
    mmNotlar->setObjectName(QStringLiteral("mmNotlar"));
    mmNotlar->setMaximumHeight(70);
    zf->addRow(QStringLiteral("Giriş Tarih"), dtGiris);
    zf->addRow(QStringLiteral("Çıkış Tarih"), dtCikis);
    zf->addRow(QStringLiteral("Notlar"), mmNotlar);
    v->addWidget(grpZiyaret);

    auto* grpTahsilat = new QGroupBox(QStringLiteral("Tahsilat"), this);
    auto* th = new QHBoxLayout(grpTahsilat);
    cmbYapilanTahsilatSekli = new QComboBox(grpTahsilat);
    cmbYapilanTahsilatSekli->setObjectName(QStringLiteral("cmbYapilanTahsilatSekli"));
    cmbYapilanTahsilatSekli->addItems(tahsilatSekilleri());
    // The due date starts at today; cmbYapilanTahsilatSekliChange pins it there for forms of
    // payment that have no due date of their own.
    dtVade = new QDateEdit(QDate::currentDate(), grpTahsilat);
    dtVade->setObjectName(QStringLiteral("dtVade"));
    dtVade->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtVade->setCalendarPopup(true);
    numMiktar = new QDoubleSpinBox(grpTahsilat);
    numMiktar->setObjectName(QStringLiteral("numMiktar"));
    // The Turkish locale makes the amount read and parse with a comma for decimals and dots for
    // grouping, e.g. 1.234,56.
    numMiktar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    numMiktar->setGroupSeparatorShown(true);
    numMiktar->setDecimals(2);
    // The range is symmetric, so negative amounts can be entered as well.
    numMiktar->setRange(-999999999999.99, 999999999999.99);
    numMiktar->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edtNot = new QLineEdit(grpTahsilat);
    edtNot->setObjectName(QStringLiteral("edtNot"));
    edtNot->setMaxLength(200);
    btnKaydet = new QPushButton(QStringLiteral("Kaydet"), grpTahsilat);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    // Not auto-default, so pressing Enter in a field does not save a collection by accident.
    btnKaydet->setAutoDefault(false);
    for (auto [etiket, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Tahsilat Şekli", cmbYapilanTahsilatSekli}, {"Vade", dtVade}, {"Tahsilat Miktarı", numMiktar}, {"Notlar", edtNot}}) {
        auto* kutu = new QVBoxLayout;
        kutu->addWidget(new QLabel(QString::fromUtf8(etiket), grpTahsilat));
        kutu->addWidget(w);
        // The notes column gets a stretch of 2 against 1 for each of the other three, so it takes
        // two fifths of the spare width.
        th->addLayout(kutu, w == edtNot ? 2 : 1);
    }
    th->addWidget(btnKaydet, 0, Qt::AlignBottom);
    v->addWidget(grpTahsilat);

    grdTahsilatView = izgaraKur(this,
                                {k("grdTahsilatViewSekli", "Tahsilat Şekli", "TL_TAHSILATSEKLI", 130),
                                 k("grdTahsilatViewVade", "Vadesi", "TL_VADE", 90),
                                 k("grdTahsilatViewMiktar", "Tahsilat Miktari", "TL_MIKTAR", 120, catalogue::Editor::Miktar),
                                 k("grdTahsilatViewNot", "Notlar", "TL_NOT", 300)},
                                QStringLiteral("grdTahsilatView"));
    // Column 1 is the due date (TL_VADE); it is shown through tarihMetni rather than as the raw
    // field value.
    grdTahsilatView.uyarlayici->setBicim(1, tarihMetni);
    // With ActionsContextMenu a right-click lists the view's own actions, which here is only Kayıt
    // Sil.
    grdTahsilatView.gorunum->setContextMenuPolicy(Qt::ActionsContextMenu);
    mnKayitSil = new QAction(QStringLiteral("Kayıt Sil"), grdTahsilatView.gorunum);
    mnKayitSil->setObjectName(QStringLiteral("mnKayitSil"));
    grdTahsilatView.gorunum->addAction(mnKayitSil);
    v->addWidget(grdTahsilatView.gorunum, 1);

    auto* durum = new QStatusBar(this);
    durum->setObjectName(QStringLiteral("sbTahsilat"));
    durum->setSizeGripEnabled(false);
    lblBelgeAdedi = new QLabel(this);
    lblBelgeAdedi->setObjectName(QStringLiteral("lblBelgeAdedi"));
    lblToplam = new QLabel(this);
    lblToplam->setObjectName(QStringLiteral("lblToplam"));
    lblOrtalamaVade = new QLabel(this);
    lblOrtalamaVade->setObjectName(QStringLiteral("lblOrtalamaVade"));
    durum->addWidget(new QLabel(QStringLiteral("Belge Adedi"), this));
    durum->addWidget(lblBelgeAdedi);
    durum->addWidget(new QLabel(QStringLiteral("Toplam"), this));
    durum->addWidget(lblToplam);
    durum->addWidget(new QLabel(QStringLiteral("Ortalama Vade"), this));
    durum->addWidget(lblOrtalamaVade);

    auto* alt = new QHBoxLayout;
    btnYaslandirma = new QPushButton(QStringLiteral("Yaşlandirma"), this);
    btnYaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    for (QPushButton* b2 : {btnYaslandirma, btnTamam})
        b2->setAutoDefault(false);
    alt->addWidget(btnYaslandirma);
    alt->addStretch(1);
    alt->addWidget(btnTamam);
    v->addLayout(alt);
    v->addWidget(durum);

    connect(cmbYapilanTahsilatSekli, &QComboBox::currentTextChanged, this, [this] { cmbYapilanTahsilatSekliChange(); });
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(mnKayitSil, &QAction::triggered, this, [this] { mnKayitSilClick(); });
    // Tamam goes through accept, which ends in done() below, so the closing checks run there as
    // well.
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    // The ageing callback is optional; without one the button does nothing.
    connect(btnYaslandirma, &QPushButton::clicked, this, [this] {
        if (m_b.yaslandirma)
            m_b.yaslandirma(m_cariKod);
    });

    // Show: the customer, the visit of the day (or a new one begun now), the entries.
    edtCariKod->setText(m_cariKod);
    edtCariIsim->setText(m_cariIsim);
    // A stored visit for the day is reused. Otherwise a new one is made for the session's
    // representative, and m_yeni marks it as not yet stored until ziyaretiKapat saves it.
    if (auto z = ziyaretOku(m_b.baglanti(), m_cariKod, m_gun)) {
        m_ziyaret = *z;
    } else {
        m_ziyaret = yeniZiyaret(m_cariKod, m_b.plasiyerKodu, QDateTime::currentDateTime());
        m_yeni = true;
    }
    dtGiris->setDateTime(m_ziyaret.girisTarih);
    dtCikis->setDateTime(m_ziyaret.cikisTarih);
    mmNotlar->setPlainText(m_ziyaret.notlar);
    // The input boxes are reset before the list is loaded, so focus ends on the form-of-payment
    // box.
    kutulariSifirla();
    tahsilatlariYukle();
}

// The dialog lives on the stack: exec blocks until the dialog closes, and the dialog is destroyed
// when ac returns.
void TfrmTahsilat::ac(Baglam b, const QString& cariKod, const QString& cariIsim, const QDate& gun, QWidget* parent)
{
    TfrmTahsilat f(std::move(b), cariKod, cariIsim, gun, parent);
    f.exec();
}

void TfrmTahsilat::kutulariSifirla()
{
    // The change handler is called directly because setCurrentText signals only a real change; if
    // the box already shows Nakit, the due-date rule would otherwise not be applied again.
    cmbYapilanTahsilatSekli->setCurrentText(QStringLiteral("Nakit"));
    cmbYapilanTahsilatSekliChange();
    numMiktar->setValue(0);
    edtNot->clear();
    cmbYapilanTahsilatSekli->setFocus();
}

void TfrmTahsilat::cmbYapilanTahsilatSekliChange()
{
    // vadeDegistirilebilir decides whether the chosen form carries its own due date. When it does
    // not, the date is forced to today and the editor is disabled.
    const bool serbest = vadeDegistirilebilir(cmbYapilanTahsilatSekli->currentText());
    if (!serbest)
        dtVade->setDate(QDate::currentDate());
    dtVade->setEnabled(serbest);
}

void TfrmTahsilat::tahsilatlariYukle()
{
    // m_listeAcik records that a list has been loaded; both mnKayitSilClick and ziyaretKapanisi
    // read this flag.
    db::ResultSet rs = gunTahsilatlari(m_b.baglanti(), m_cariKod, m_gun);
    m_listeAcik = true;
    // The summary is read from the result before the grid takes it by move. When tahsilatOzeti
    // returns nothing, the three labels keep their earlier text.
    if (const auto o = tahsilatOzeti(rs, QDate::currentDate())) {
        lblBelgeAdedi->setText(QString::number(o->adet));
        lblToplam->setText(o->toplam);
        lblOrtalamaVade->setText(o->ortalamaVade ? o->ortalamaVade->toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-"));
    }
    grdTahsilatView.doldur(std::move(rs));
}

void TfrmTahsilat::btnKaydetClick()
{
    // interpretText commits text that was typed but not yet parsed, so a value such as "150,5"
    // typed just before the click is counted.
    numMiktar->interpretText();
    TahsilatGirdisi t;
    t.cariKod = m_cariKod;
    // The entry is dated today, whatever day the dialog shows.
    t.tarih = QDate::currentDate();
    t.sekil = cmbYapilanTahsilatSekli->currentText();
    t.vade = dtVade->date();
    t.miktar = numMiktar->value();
    t.notMetni = edtNot->text();
    t.kaydeden = m_b.plasiyerKodu;
    // On a failed write nothing is reset or reloaded: the typed values stay and focus goes back to
    // the amount.
    if (!tahsilatKaydet(m_b.baglanti(), t)) {
        numMiktar->setFocus();
        return;
    }
    kutulariSifirla();
    tahsilatlariYukle();
}

void TfrmTahsilat::mnKayitSilClick()
{
    // Nothing happens when no list has been loaded or the grid is empty.
    if (!m_listeAcik || grdTahsilatView.model->rowCount() == 0)
        return;
    // seciliSatir is negative when no row is selected, and the confirmation is asked only once a
    // row is known.
    const int s = grdTahsilatView.seciliSatir();
    if (s < 0 || !common::SorguSor(kKayitSilSorusu))
        return;
    // The row's TL_INCKEYNO value is the key passed to tahsilatSil.
    tahsilatSil(m_b.baglanti(), grdTahsilatView.alan(s, QStringLiteral("TL_INCKEYNO")).toLongLong());
    tahsilatlariYukle();
}

bool TfrmTahsilat::ziyaretiKapat()
{
    // The change is measured before the edits are copied back; after the assignments below the
    // values would always be equal.
    const bool degisti = dtCikis->dateTime() != m_ziyaret.cikisTarih || mmNotlar->toPlainText() != m_ziyaret.notlar;
    m_ziyaret.cikisTarih = dtCikis->dateTime();
    m_ziyaret.notlar = mmNotlar->toPlainText();
    // The choice rests on whether the visit is new, whether a list was loaded, how many entries
    // the grid holds, and whether exit time or notes changed.
    switch (ziyaretKapanisi(m_yeni, m_listeAcik, grdTahsilatView.model->rowCount(), degisti)) {
    case ZiyaretKapanisi::Birak: return false;
    case ZiyaretKapanisi::Sor:
        if (!common::SorguSor(kZiyaretSorusu))
            return false;
        break;
    case ZiyaretKapanisi::Kaydet: break;
    }
    ziyaretKaydet(m_b.baglanti(), m_ziyaret, m_yeni);
    // Once saved, the visit is no longer new, so any later save passes false to ziyaretKaydet.
    m_yeni = false;
    return true;
}

void TfrmTahsilat::done(int r)
{
    // m_kapandi limits the closing work to the first call, even if done is reached again.
    if (!m_kapandi) {
        // A typed collection is not dropped by closing: the user decides.
        numMiktar->interpretText();
        // The amount is compared in hundredths: 12.5 gives 1250, so the user is asked, while 0.004
        // rounds to 0 and is ignored.
        if (qRound64(numMiktar->value() * 100) != 0 && common::SorguSor(kKaydedilmemisTahsilat))
            btnKaydetClick();
        // A failing write leaves the window open with what was typed.
        ziyaretiKapat();
        m_kapandi = true;
    }
    QDialog::done(r);
}

} // namespace accounts::ui
