/*
 * Loads open order lines for one customer or one order number into a grid, shows the total of the
 * selected rows in a bold label, and turns the selection into a dispatch note. Leaving the
 * customer or order field validates it into m_cari, and any typing in either field drops the
 * loaded list through listeKapat, so a list never outlives the inputs it was fetched for.
 * btnStokGetirClick fills m_satirlar, sets m_listeAcik and reads m_faturaEk from the first row.
 * btnEvetClick packs the fields, the selection and ortam() into irsaliyeOlustur and then resets,
 * refocuses or reports an error. Three static function slots let the host replace the ERP
 * environment, the modal run and the error report.
 */
#include "orders/ui/TfrmSiparisBirlestirme.h"

#include "catalogue/ui/KatalogIzgara.h"
#include "common/DialogHost.h"
#include "content/ui/UygulamaHatasi.h"
#include "erp/Erp.h"
#include "products/ui/TBaseRehberForm.h"
#include "reports/ui/RaporOnizleme.h"
#include "catalogue/SonucModeli.h"
#include "session/Bekleme.h"
#include "session/DataModule.h"
#include "session/Oturum.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orders::ui {

namespace {

using catalogue::Editor;
using catalogue::KolonTanimi;

// Column set of the grid. Each object name is "grdStokView" plus the field name, and the
// constructor looks up the date columns by exactly those names.
QList<KolonTanimi> stokKolonlari()
{
    // Builds one column with a default width of 80 and the Metin editor. For example, k("FISNO",
    // ..., 140) gives the object name "grdStokViewFISNO" bound to field "FISNO".
    auto k = [](const char* ad, const QString& baslik, const char* alan, int genislik = 80, Editor e = Editor::Metin) {
        KolonTanimi t;
        t.ad = QStringLiteral("grdStokView") + QString::fromLatin1(ad);
        t.baslik = baslik;
        t.alan = QString::fromLatin1(alan);
        t.genislik = genislik;
        t.editor = e;
        // Set for every column in this list.
        t.herZaman = true;
        return t;
    };
    return {k("STHAR_TARIH", QStringLiteral("Belge Tarihi"), "STHAR_TARIH", 80, Editor::Metin),
            k("FISNO", QStringLiteral("Belge No"), "FISNO", 140),
            k("STRA_SIPKONT", QStringLiteral("KN"), "STRA_SIPKONT", 36),
            k("STHAR_TESTAR", QStringLiteral("Teslim Tarihi"), "STHAR_TESTAR", 80, Editor::Metin),
            k("STOK_KODU", QStringLiteral("Stok Kodu"), "STOK_KODU", 110),
            k("STOK_ADI", QStringLiteral("Stok Adı"), "STOK_ADI", 200),
            k("STHAR_GCMIK", QStringLiteral("Miktar"), "STHAR_GCMIK", 60, Editor::Adet),
            k("TESLIMMIK", QStringLiteral("Teslim Miktar"), "TESLIMMIK", 70, Editor::Adet),
            k("KALANMIK", QStringLiteral("Kalan Miktar"), "KALANMIK", 70, Editor::Adet),
            k("BAKIYE", QStringLiteral("Stok Bakiye"), "BAKIYE", 70, Editor::Adet),
            k("KESILECEKMIK", QStringLiteral("Kesilecek Miktar"), "KESILECEKMIK", 80, Editor::Adet),
            k("STHAR_BF", QStringLiteral("Brüt Fiyat"), "STHAR_BF", 80, Editor::Miktar),
            k("INCKEYNO", QStringLiteral("Sıra"), "INCKEYNO", 50),
            k("STHAR_CARIKOD", QStringLiteral("Tes.Cari Kodu"), "STHAR_CARIKOD", 90),
            k("KOSULKODU", QStringLiteral("Koşul Kodu"), "KOSULKODU", 70),
            k("ACIKLAMA", QStringLiteral("Açıklama"), "ACIKLAMA", 90),
            k("STHAR_SATISK1", QStringLiteral("İsk 1"), "STHAR_SATISK1", 45, Editor::Miktar),
            k("STHAR_SATISK2", QStringLiteral("İsk 2"), "STHAR_SATISK2", 45, Editor::Miktar),
            k("STRA_SATISK3", QStringLiteral("İsk 3"), "STRA_SATISK3", 45, Editor::Miktar),
            k("STRA_SATISK4", QStringLiteral("İsk 4"), "STRA_SATISK4", 45, Editor::Miktar),
            k("STRA_SATISK5", QStringLiteral("İsk 5"), "STRA_SATISK5", 45, Editor::Miktar),
            k("STRA_SATISK6", QStringLiteral("İsk 6"), "STRA_SATISK6", 45, Editor::Miktar),
            k("STHAR_NF", QStringLiteral("Net Fiyat"), "STHAR_NF", 80, Editor::Gizli),
            k("DEPO_KODU", QStringLiteral("Depo Kodu"), "DEPO_KODU", 50, Editor::Gizli),
            k("INC_KEY_NO", QString(), "INC_KEY_NO", 50, Editor::Gizli),
            k("NETTUTAR", QString(), "NETTUTAR", 50, Editor::Gizli),
            k("EKALAN1", QStringLiteral("Ek Alan1"), "EKALAN1", 90),
            k("VADE_TARIHI", QStringLiteral("Vade Tarih"), "VADE_TARIHI", 80, Editor::Metin),
            k("STHAR_ODEGUN", QStringLiteral("Vade Gün"), "STHAR_ODEGUN", 60)};
}

// Above this many lines the conversion shows its progress.
constexpr int kIlerlemeEsigi = 200;

} // namespace

// A function-local static, so there is one slot shared by every window, created on first use.
// Callers assign through the returned reference. While it is empty, ortam() falls back to the main
// company connection.
std::function<erp::ErpOrtami()>& TfrmSiparisBirlestirme::erpOrtamiKaynagi()
{
    static std::function<erp::ErpOrtami()> f;
    return f;
}

// When set, ac and musteriIcinGoster hand the window to this callback instead of exec() and close
// it afterwards.
std::function<void(TfrmSiparisBirlestirme&)>& TfrmSiparisBirlestirme::gosterici()
{
    static std::function<void(TfrmSiparisBirlestirme&)> f;
    return f;
}

// When set, btnEvetClick passes the error text here instead of showing UygulamaHatasi.
std::function<void(QObject*, const QString&)>& TfrmSiparisBirlestirme::hataBildirici()
{
    static std::function<void(QObject*, const QString&)> f;
    return f;
}

// Builds the widgets and layout, wires the signals, and only then runs FormCreate. FormCreate ends
// in grdStokViewSelectionChanged, which needs lblSonuc and grdStok to exist.
TfrmSiparisBirlestirme::TfrmSiparisBirlestirme(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSiparisBirlestirme"));
    setWindowTitle(QStringLiteral("Sipariş Birleştirme"));
    resize(1200, 640);

    auto* kok = new QVBoxLayout(this);
    auto* ust = new QGridLayout;
    auto etiket = [this](const QString& t) { return new QLabel(t, this); };
    auto alan = [this](const char* ad, int uzunluk = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        // The length limit applies only when one is given, e.g. 15 for the order and note numbers
        // and 1 for the series.
        if (uzunluk > 0)
            e->setMaxLength(uzunluk);
        return e;
    };
    auto rehber = [this](const char* ad) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setText(QStringLiteral("..."));
        // The look-up buttons take no focus, so Tab and Enter move from field to field past them.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };

    edtBelgeNo = alan("edtBelgeNo", 15);
    btnSiparisRehber = rehber("btnSiparisRehber");
    edtCariKodu = alan("edtCariKodu");
    btnCariRehber = rehber("btnCariRehber");
    cmbSubeKodu = new QComboBox(this);
    cmbSubeKodu->setObjectName(QStringLiteral("cmbSubeKodu"));
    chkSiparisBakiyeIslem = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), this);
    chkSiparisBakiyeIslem->setObjectName(QStringLiteral("chkSiparisBakiyeIslem"));
    edtIrsaliyeNo = alan("edtIrsaliyeNo", 15);
    dtIrsTarih = new QDateEdit(this);
    dtIrsTarih->setObjectName(QStringLiteral("dtIrsTarih"));
    dtIrsTarih->setCalendarPopup(true);
    dtIrsTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edtSeriNo = alan("edtSeriNo", 1);
    edtSeriNo->setMaximumWidth(32);
    chkBasim = new QCheckBox(QStringLiteral("Basım"), this);
    chkBasim->setObjectName(QStringLiteral("chkBasim"));
    btnStokGetir = new QPushButton(QStringLiteral("Stokları Getir"), this);
    btnStokGetir->setObjectName(QStringLiteral("btnStokGetir"));
    btnEvet = new QPushButton(QStringLiteral("İrsaliye Oluştur"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    // With autoDefault off, a focused button does not become the dialog's default. Enter pressed
    // in a field is therefore left to keyPressEvent.
    for (QPushButton* b : {btnStokGetir, btnEvet}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
    }

    // Puts two widgets on one grid cell with zero margins. The first stretches and the second
    // keeps its natural width.
    auto ikili = [this](QWidget* a, QWidget* b) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a, 1);
        h->addWidget(b);
        return w;
    };
    ust->addWidget(etiket(QStringLiteral("Sipariş No")), 0, 0);
    ust->addWidget(ikili(edtBelgeNo, btnSiparisRehber), 0, 1);
    ust->addWidget(etiket(QStringLiteral("Cari Kodu")), 1, 0);
    ust->addWidget(ikili(edtCariKodu, btnCariRehber), 1, 1);
    ust->addWidget(etiket(QStringLiteral("Şube Kodu")), 2, 0);
    ust->addWidget(cmbSubeKodu, 2, 1);
    ust->addWidget(chkSiparisBakiyeIslem, 3, 1);
    ust->addWidget(etiket(QStringLiteral("İrsaliye No")), 0, 2);
    ust->addWidget(ikili(edtSeriNo, edtIrsaliyeNo), 0, 3);
    ust->addWidget(etiket(QStringLiteral("Tarih")), 1, 2);
    ust->addWidget(dtIrsTarih, 1, 3);
    ust->addWidget(chkBasim, 2, 3);
    ust->addWidget(btnStokGetir, 0, 4);
    ust->addWidget(btnEvet, 1, 4);
    ust->setColumnStretch(1, 2);
    ust->setColumnStretch(3, 2);
    // Column 5 holds nothing and takes the spare width, so the fields keep their size when the
    // window widens.
    ust->setColumnStretch(5, 3);
    kok->addLayout(ust);

    grdStok = accounts::ui::izgaraKur(this, stokKolonlari(), QStringLiteral("grdStokView"));
    auto* g = grdStok.gorunum;
    // These names must match those built by stokKolonlari, or the column lookup finds no date
    // column to format.
    for (const char* t : {"grdStokViewSTHAR_TARIH", "grdStokViewSTHAR_TESTAR", "grdStokViewVADE_TARIHI"})
        grdStok.uyarlayici->setBicim(grdStok.kolon(QString::fromLatin1(t)), [](const QVariant& v) {
            return accounts::ui::tarihMetni(v);
        });
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    QPalette p = g->palette();
    p.setColor(QPalette::AlternateBase, QColor(0xEE, 0xF3, 0xFA));
    g->setPalette(p);
    // Appended so the style sheet set by izgaraKur is kept.
    g->setStyleSheet(g->styleSheet() +
                     QStringLiteral(" QTableView { selection-background-color: #000080; selection-color: white; }"));
    kok->addWidget(g, 1);
    lblSonuc = new QLabel(this);
    lblSonuc->setObjectName(QStringLiteral("lblSonuc"));
    QFont f = lblSonuc->font();
    f.setBold(true);
    lblSonuc->setFont(f);
    kok->addWidget(lblSonuc);

    connect(btnStokGetir, &QPushButton::clicked, this, [this] { btnStokGetirClick(); });
    connect(btnEvet, &QPushButton::clicked, this, [this] { btnEvetClick(); });
    connect(btnCariRehber, &QToolButton::clicked, this, [this] { btnCariRehberClick(); });
    connect(btnSiparisRehber, &QToolButton::clicked, this, [this] { btnSiparisRehberClick(); });
    // textEdited fires only on user typing, not on setText. Code that fills a field therefore
    // calls edtCariKoduEditing itself to drop the list.
    connect(edtCariKodu, &QLineEdit::textEdited, this, [this] { edtCariKoduEditing(); });
    connect(edtBelgeNo, &QLineEdit::textEdited, this, [this] { edtCariKoduEditing(); });
    connect(edtCariKodu, &QLineEdit::editingFinished, this, [this] { edtCariKoduExit(); });
    connect(edtBelgeNo, &QLineEdit::editingFinished, this, [this] { edtBelgeNoExit(); });
    // The selection model belongs to the view, so every selection change recomputes the total
    // label.
    connect(g->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { grdStokViewSelectionChanged(); });

    FormCreate();
}

TfrmSiparisBirlestirme::~TfrmSiparisBirlestirme() = default;

void TfrmSiparisBirlestirme::FormCreate()
{
    // Takes the window colour from the parent's top-level window. There is no change when there is
    // no parent.
    if (QWidget* w = parentWidget() ? parentWidget()->window() : nullptr) {
        QPalette p = palette();
        p.setColor(QPalette::Window, w->palette().color(QPalette::Window));
        setPalette(p);
    }
    const session::Oturum& o = session::oturum();
    dtIrsTarih->setDate(QDate::currentDate());
    if (o.Properties) {
        chkBasim->setChecked(o.Properties->IsPrintCheck);
        edtSeriNo->setText(o.Properties->SeriNo);
    }
    // If the branch query fails the combo stays empty. Its text then converts to branch 0 wherever
    // toInt is used.
    try {
        cmbSubeKodu->addItems(subeListesi(session::sirket(), o.Properties && o.Properties->IsCokluSube));
    } catch (const db::DbError&) {
        // No branch list: the list stays empty.
    }
    if (cmbSubeKodu->count() > 0)
        cmbSubeKodu->setCurrentIndex(0);
    // Sets the label for the empty starting selection.
    grdStokViewSelectionChanged();
}

void TfrmSiparisBirlestirme::ac(QWidget* parent)
{
    // Heap-allocated and deleted on close. close() after the gosterici callback therefore also
    // disposes of the window.
    auto* f = new TfrmSiparisBirlestirme(parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    // Opened from the page itself: no darkened backdrop behind it.
    f->setProperty("arkaplansiz", true);
    if (gosterici()) {
        gosterici()(*f);
        f->close();
        return;
    }
    f->exec();
}

void TfrmSiparisBirlestirme::CariIcinAc(QWidget* parent, const QString& cariKodu, bool bakiyeIslemleri)
{
    // Unlike ac and SevkeHazirdanAc, no "arkaplansiz" property is set here.
    musteriIcinGoster(new TfrmSiparisBirlestirme(parent), cariKodu, bakiyeIslemleri);
}

void TfrmSiparisBirlestirme::SevkeHazirdanAc(QWidget* parent, const QString& cariKodu)
{
    auto* f = new TfrmSiparisBirlestirme(parent);
    f->setProperty("arkaplansiz", true);
    // Always fetches without the balance-operations source.
    musteriIcinGoster(f, cariKodu, false);
}

void TfrmSiparisBirlestirme::musteriIcinGoster(TfrmSiparisBirlestirme* f, const QString& cariKodu, bool bakiyeIslemleri)
{
    f->setAttribute(Qt::WA_DeleteOnClose);
    // The check box is set before the fetch because btnStokGetirClick reads it to choose the row
    // source. Lines are fetched only when the customer code is found.
    f->chkSiparisBakiyeIslem->setChecked(bakiyeIslemleri);
    f->edtCariKodu->setText(cariKodu);
    if (f->edtCariKoduExit())
        f->btnStokGetirClick();
    if (gosterici()) {
        gosterici()(*f);
        f->close();
        return;
    }
    f->exec();
}

void TfrmSiparisBirlestirme::keyPressEvent(QKeyEvent* e)
{
    // Enter moves on to the next field instead of closing the window.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmSiparisBirlestirme::btnCariRehberClick()
{
    QString sonuc;
    // The code in sonuc is taken only when RehberCreate returns non-empty text. The list is then
    // dropped by hand because setText raises no textEdited, and the customer is validated.
    if (!products::ui::TRehber::RehberCreate(session::sirket(), products::rbCari, false, sonuc, {}, this).isEmpty()) {
        edtCariKodu->setText(sonuc);
        edtCariKoduEditing();
        edtCariKoduExit();
    }
}

void TfrmSiparisBirlestirme::btnSiparisRehberClick()
{
    QString sonuc;
    if (!products::ui::TRehber::RehberCreate(session::sirket(), products::rbMusteriSiparis, false, sonuc, {}, this)
             .isEmpty()) {
        edtBelgeNo->setText(sonuc);
        edtCariKoduEditing();
        edtBelgeNoExit();
    }
}

bool TfrmSiparisBirlestirme::edtCariKoduExit()
{
    // An empty code returns false without touching m_cari. A code not found clears m_cari and puts
    // the cursor back in the field.
    const QString kod = edtCariKodu->text().trimmed();
    if (kod.isEmpty())
        return false;
    m_cari = cariOku(session::sirket(), kod);
    if (!m_cari) {
        edtCariKodu->setFocus();
        return false;
    }
    return true;
}

bool TfrmSiparisBirlestirme::edtBelgeNoExit()
{
    const QString no = edtBelgeNo->text().trimmed();
    if (no.isEmpty())
        return false;
    // Fills in and validates the order's customer. It returns true whenever the order is found,
    // even if that customer is not.
    const QString cari = siparisCarisi(session::sirket(), no);
    if (cari.isEmpty()) {
        edtBelgeNo->setFocus();
        return false;
    }
    edtCariKodu->setText(cari);
    edtCariKodu->setFocus();
    edtCariKoduExit();
    return true;
}

void TfrmSiparisBirlestirme::edtCariKoduEditing() { listeKapat(); }

// Drops every result of the last fetch and refreshes the label, which then shows the total of an
// empty selection.
void TfrmSiparisBirlestirme::listeKapat()
{
    m_satirlar = {};
    m_listeAcik = false;
    m_faturaEk.reset();
    grdStok.model->temizle();
    grdStokViewSelectionChanged();
}

db::Connection* TfrmSiparisBirlestirme::netsis()
{
    session::TDataListeModul* d = session::oturum().DataModul;
    if (!d)
        return nullptr;
    // Reconnects when the connection is missing or closed, then returns whatever dbNetsis holds.
    // It is null when there is no data module or no connection object.
    if (!d->dbNetsis || !d->dbNetsis->isOpen())
        d->NetsisBaglan();
    return d->dbNetsis ? d->dbNetsis.get() : nullptr;
}

void TfrmSiparisBirlestirme::btnStokGetirClick()
{
    // Cleared first, so the previous list is gone even when the method returns early.
    listeKapat();
    const QString belgeNo = edtBelgeNo->text().trimmed();
    const QString cariKodu = edtCariKodu->text().trimmed();
    if (belgeNo.isEmpty() && cariKodu.isEmpty()) {
        edtCariKodu->setFocus();
        return;
    }
    // The customer is read only when none is loaded yet.
    if (!m_cari && !cariKodu.isEmpty())
        m_cari = cariOku(session::sirket(), cariKodu);
    const SatirKaynagi kaynak = satirKaynagi(belgeNo, chkSiparisBakiyeIslem->isChecked());
    // Balance-operation rows come from the company connection; every other source goes through
    // netsis().
    db::Connection* c = kaynak == SatirKaynagi::BakiyeIslem ? &session::sirket() : netsis();
    if (!c)
        return;  // NetsisBaglan has said why
    session::BeklemeKapsami bekle;
    // The branch is the combo text as a number, 0 when it is empty.
    m_satirlar = satirlariGetir(*c, kaynak, belgeNo, cariKodu, cmbSubeKodu->currentText().toInt());
    m_listeAcik = true;
    grdStok.doldur(m_satirlar);
    // The extra invoice data is taken from the first row's FATIRS_NO and CARI_KODU only.
    if (!m_satirlar.rows.isEmpty()) {
        const int fat = m_satirlar.columnIndex(QStringLiteral("FATIRS_NO"));
        const int cari = m_satirlar.columnIndex(QStringLiteral("CARI_KODU"));
        m_faturaEk = faturaEkOku(*c, m_satirlar.rows.first().value(fat).toString(),
                                 m_satirlar.rows.first().value(cari).toString());
    }
    grdStokViewSelectionChanged();
}

QList<int> TfrmSiparisBirlestirme::seciliSatirlar() const
{
    QList<int> l;
    if (!m_listeAcik)
        return l;
    // Selected view rows are mapped through the adapter to model rows, so a sorted view still
    // names the right row of m_satirlar. The result is empty while no list is loaded.
    for (const QModelIndex& i : grdStok.gorunum->selectionModel()->selectedRows())
        l << grdStok.uyarlayici->mapToSource(i).row();
    return l;
}

void TfrmSiparisBirlestirme::grdStokViewSelectionChanged()
{
    lblSonuc->setText(secimToplamiMetni(secimToplami(m_satirlar, seciliSatirlar())));
}

IrsaliyeOrtami TfrmSiparisBirlestirme::ortam()
{
    const session::Oturum& s = session::oturum();
    IrsaliyeOrtami o;
    o.ana = &session::sirket();
    // A slot result without a connection falls back to the main company connection, with printing
    // through the report preview of this window.
    if (erpOrtamiKaynagi())
        o.erp = erpOrtamiKaynagi()();
    if (!o.erp.baglanti) {
        o.erp.baglanti = o.ana;
        o.erp.yazdir = [this](const reports::Rapor& r) { reports::ui::RaporGoster(r, this); };
    }
    // Settings and user fields are copied only when the session has them; otherwise the defaults
    // of IrsaliyeOrtami stay.
    if (s.Properties) {
        o.kimlik.AktarimSirketi = s.Properties->AktarimSirketi;
        o.seriOtomatik = s.Properties->SeriOtomatik;
        o.projeAktif = s.Properties->ProjeAktif;
        o.projeKodu = s.Properties->ProjeKodu;
        o.ozelBasim = s.Properties->IrsaliyeOzelBasim;
        o.firmaUnvan = s.Properties->FirmaUnvan;
    }
    if (s.ProgramUser) {
        o.kimlik.TicarisetUser = s.ProgramUser->TicarisetUser;
        o.kimlik.TicarisetPassword = s.ProgramUser->TicarisetPassword;
        o.plasiyerKodu = s.ProgramUser->PlasiyerKodu;
        o.kullaniciKodu = s.ProgramUser->KullaniciKodu;
    }
    // Passed as a callback, so the ERP connection is opened only if note creation asks for it.
    o.netsis = [this] { return netsis(); };
    return o;
}

// Puts the cursor on the field that irsaliyeOlustur reported when it stopped. Yok leaves focus
// where it is.
void TfrmSiparisBirlestirme::odakla(Odak o)
{
    switch (o) {
    case Odak::BelgeNo:
        edtBelgeNo->setFocus();
        break;
    case Odak::CariKodu:
        edtCariKodu->setFocus();
        break;
    case Odak::IrsaliyeNo:
        edtIrsaliyeNo->setFocus();
        break;
    case Odak::Yok:
        break;
    }
}

void TfrmSiparisBirlestirme::btnEvetClick()
{
    IrsaliyeGirdisi g;
    g.listeAcik = m_listeAcik;
    g.satirlar = m_satirlar;
    g.secili = seciliSatirlar();
    g.cariKodu = edtCariKodu->text();
    g.irsaliyeNo = edtIrsaliyeNo->text();
    g.seri = edtSeriNo->text();
    g.tarih = dtIrsTarih->date();
    g.sube = cmbSubeKodu->currentText().toInt();
    g.basim = chkBasim->isChecked();
    g.bakiyeIslem = chkSiparisBakiyeIslem->isChecked();
    // The customer is re-read only when the field differs from the loaded code, ignoring case and
    // outer spaces. For example, a loaded "c001" with the field holding "C001 " is kept.
    if (!g.cariKodu.trimmed().isEmpty() && (!m_cari || m_cari->CARI_KOD.compare(g.cariKodu.trimmed(), Qt::CaseInsensitive) != 0))
        m_cari = cariOku(session::sirket(), g.cariKodu.trimmed());
    g.cari = m_cari;
    g.faturaEk = m_faturaEk;

    IrsaliyeOrtami o = ortam();
    std::unique_ptr<QProgressDialog> ilerleme;
    int sevk = 0;
    // Counts only selected rows whose KESILECEKMIK is above zero. For example, 250 such rows
    // exceed the threshold of 200 and get a progress dialog.
    for (int s : g.secili)
        if (db::Value(m_satirlar.rows.value(s).value(m_satirlar.columnIndex(QStringLiteral("KESILECEKMIK")))).toDouble() > 0)
            ++sevk;
    if (sevk > kIlerlemeEsigi) {
        // The callback captures the local ilerleme by reference, so it is valid only during
        // irsaliyeOlustur. The dialog is made on the first call with range 0..toplam. It is then
        // updated when yapilan is a multiple of 25 or equals toplam, e.g. 0, 25, …, 250 for toplam
        // 250.
        o.ilerleme = [this, &ilerleme](int yapilan, int toplam) {
            if (!ilerleme) {
                ilerleme = std::make_unique<QProgressDialog>(QStringLiteral("İrsaliye kalemleri hazırlanıyor..."), QString(),
                                                             0, toplam, this);
                ilerleme->setObjectName(QStringLiteral("frmIlerleme"));
                ilerleme->setWindowModality(Qt::WindowModal);
                // Shows at once instead of waiting for Qt's default delay.
                ilerleme->setMinimumDuration(0);
            }
            if (yapilan % 25 == 0 || yapilan == toplam)
                ilerleme->setValue(yapilan);
        };
    }

    const IrsaliyeSonucu r = irsaliyeOlustur(g, o);
    // Closed before any focus change or error dialog.
    ilerleme.reset();
    using D = IrsaliyeSonucu::Durum;
    // Durdu keeps every input and the list for a retry. Vazgecti changes nothing.
    if (r.durum == D::Durdu) {
        odakla(r.odak);
        return;
    }
    if (r.durum == D::Vazgecti)
        return;
    // The reset runs before the error report, so on Hata or BaskiHatasi the inputs are already
    // cleared when the message appears.
    sifirla();
    if (r.durum == D::Hata || r.durum == D::BaskiHatasi) {
        if (hataBildirici())
            hataBildirici()(this, r.hata);
        else
            content::ui::UygulamaHatasi(this, erp::ErpHatasi(r.hata));
    }
}

// Clears the customer, the order and note numbers, the loaded customer and the list, and sets the
// date back to today.
void TfrmSiparisBirlestirme::sifirla()
{
    // Branch, series and both check boxes stay for the next customer.
    edtBelgeNo->clear();
    edtCariKodu->clear();
    edtIrsaliyeNo->clear();
    dtIrsTarih->setDate(QDate::currentDate());
    m_cari.reset();
    listeKapat();
    edtCariKodu->setFocus();
}

} // namespace orders::ui
