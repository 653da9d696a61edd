/*
 * Builds the customer-movements tab and its helpers: a password dialog that guards the tab, a
 * per-page progress callback for long reports, and the page itself. Fetching movements hands a row
 * stream to the grid model and keeps it in m_akis until the totals are written. The totals are
 * written once the stream's outputs are ready, either right after loading or when the model
 * reports the stream finished. The same click reloads the monthly debt grid and its chart.
 * Statements are built inside a BeklemeKapsami and opened in the report preview, and a
 * double-click on a movement opens its e-document, cargo page or invoice.
 */
#include "CariHareketSayfasi.h"

#include "TFrmFaturaDetay.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/DialogHost.h"
#include "common/ui/AnaPencere.h"
#include "common/ui/ExcelExport.h"
#include "common/ui/Icons.h"
#include "common/ui/Tarayici.h"
#include "reports/ui/RaporOnizleme.h"
#include "session/Bekleme.h"
#include "session/ProgramUser.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <QValueAxis>

namespace accounts::ui {

namespace {

using catalogue::Editor;
using catalogue::KolonTanimi;
using catalogue::kolonTanimi;

// Read-only, right-aligned amount box that starts at the text kurusMetni gives for 0, until
// toplamlariYaz writes the real totals.
QLineEdit* tutarKutusu(QWidget* parent, const char* ad)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setText(kurusMetni(0));
    return e;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TfrmNetsisSifre::TfrmNetsisSifre(db::Connection& c, const QString& kullaniciKodu, int terminalNo, QWidget* parent)
    : QDialog(parent), m_c(c), m_kullanici(kullaniciKodu), m_terminal(terminalNo)
{
    setObjectName(QStringLiteral("TfrmNetsisSifre"));
    setWindowTitle(QStringLiteral("Şifrenizi giriniz.."));
    auto* f = new QFormLayout(this);
    // The user code is shown but cannot be edited; btnTamamClick checks only the password, against
    // the code passed to the constructor.
    edtKullaniciAdi = new QLineEdit(kullaniciKodu, this);
    edtKullaniciAdi->setObjectName(QStringLiteral("edtKullaniciAdi"));
    edtKullaniciAdi->setReadOnly(true);
    edtSifre = new QLineEdit(this);
    edtSifre->setObjectName(QStringLiteral("edtSifre"));
    edtSifre->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Kullanıcı Adı"), edtKullaniciAdi);
    f->addRow(QStringLiteral("Şifre"), edtSifre);
    // The box's accepted and rejected signals are left unconnected, so pressing Tamam never closes
    // the dialog by itself.
    auto* kutu = new QDialogButtonBox(this);
    btnTamam = kutu->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    // As the default button, Tamam also runs when Enter is pressed in the password field.
    btnTamam->setDefault(true);
    btnIptal = kutu->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    f->addRow(kutu);
    // Tamam checks first; only a matching password closes the window with OK.
    connect(btnTamam, &QPushButton::clicked, this, &TfrmNetsisSifre::btnTamamClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    edtSifre->setFocus();
}

void TfrmNetsisSifre::btnTamamClick()
{
    switch (hesapSifresiDenetle(m_c, m_kullanici, m_terminal, edtSifre->text())) {
    // With no matching record the dialog stays open without a message; the user can still cancel.
    case SifreSonucu::KayitYok:
        return;
    case SifreSonucu::Yanlis:
        common::UyariGoster(kSifreYanlis, common::Dikkat);
        // Selecting the wrong text lets the next keystroke replace it instead of appending to it.
        edtSifre->selectAll();
        edtSifre->setFocus();
        return;
    case SifreSonucu::Dogru:
        accept();
        return;
    }
}

bool IslemSorgu(db::Connection& c, const QString& kullaniciKodu, int terminalNo, QWidget* parent)
{
    // Without a parent the main window is used; exec blocks, and the result is Accepted only when
    // btnTamamClick calls accept().
    TfrmNetsisSifre frm(c, kullaniciKodu, terminalNo, parent ? parent : common::ui::anaPencere());
    return frm.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------------------------------------

void excelAltSatiri(QAbstractItemView* view, const QVariantMap& hucreler)
{
    // The cells travel as a dynamic property of the view under kExcelAltSatiri; each call replaces
    // the map that was set before.
    view->setProperty(common::ui::kExcelAltSatiri, hucreler);
}

std::function<void(int, int)> raporIlerlemesi(QWidget* parent, const QString& metin)
{
    // One window per run (preview, PDF, print); a window the user closed stays closed for the
    // rest of its run, and the report is written to its end all the same.
    struct Durum {
        QPointer<QProgressDialog> pencere;
        bool kapatildi = false;
        int son = 0;
    };
    // The state sits in a shared_ptr captured by value, so every copy of the returned function
    // shares one window and one page counter.
    auto d = std::make_shared<Durum>();
    return [d, parent, metin](int yapilan, int toplam) {
        // Small reports finish before a window would be worth showing.
        if (toplam < 20)
            return;
        auto bitir = [&d] {
            // Closed windows are deleted later: a run never picks up the one before it.
            if (d->pencere)
                d->pencere->close();
            d->pencere = nullptr;
            // Reset after close(), since closing a progress dialog emits canceled, which would
            // otherwise leave kapatildi set for the next run.
            d->kapatildi = false;
            d->son = 0;
        };
        // Example: a run stops at page 12 of 30 and the next run reports page 1; since 1 <= 12,
        // the old window and counters are cleared first.
        if (yapilan <= d->son)
            bitir();  // the page count starts again: the last run broke off
        d->son = yapilan;
        // A window is opened on the first page of a run, and not again once the user has closed
        // it.
        if (!d->pencere && !d->kapatildi) {
            // An empty cancel text gives a dialog with no cancel button; the user can still close
            // the window.
            auto* p = new QProgressDialog(metin, QString(), 0, toplam, parent ? parent : common::ui::anaPencere());
            p->setObjectName(QStringLiteral("frmRaporIlerleme"));
            p->setWindowModality(Qt::ApplicationModal);
            // The window is shown at once and stays open at the maximum: only bitir closes it, and
            // WA_DeleteOnClose then deletes it.
            p->setMinimumDuration(0);
            p->setAutoClose(false);
            p->setAutoReset(false);
            p->setAttribute(Qt::WA_DeleteOnClose);
            // canceled marks the run as closed by the user; the report keeps running without a
            // window.
            QObject::connect(p, &QProgressDialog::canceled, p, [d] { d->kapatildi = true; });
            d->pencere = p;
        }
        if (d->pencere) {
            // Both the maximum and the value come from each call, so the bar follows whatever
            // total the report passes on that page.
            d->pencere->setMaximum(toplam);
            d->pencere->setValue(yapilan);
        }
        // Lets the window paint while the report blocks this thread, without delivering clicks or
        // keys to other widgets.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The last page closes the window and clears the state, so the next run starts with a new
        // window.
        if (yapilan >= toplam)
            bitir();
    };
}

void faturaDetayAc(const CariHareketBaglami& b, const QString& faturaNo, const QString& cariKodu, const QDateTime& tarih,
                   QWidget* parent)
{
    // The detail form's public fields are set before exec; the customer name is empty when the
    // context has no musteriAdi callback.
    TFrmFaturaDetay frm(b, parent ? parent : common::ui::anaPencere());
    frm.FaturaNo = faturaNo;
    frm.CariKodu = cariKodu;
    frm.fTarih = tarih;
    frm.setCariIsim(b.musteriAdi ? b.musteriAdi() : QString());
    frm.exec();
}

// ---------------------------------------------------------------------------------------------

CariHareketSayfasi::CariHareketSayfasi(CariHareketBaglami b, QWidget* parent) : QWidget(parent), m_b(std::move(b))
{
    setObjectName(QStringLiteral("tabCariHareket"));
    auto* v = new QVBoxLayout(this);

    auto* ust = new QHBoxLayout;
    btnCariHesap = new QPushButton(common::ui::ikon(QStringLiteral("search")), QStringLiteral("Cari Hesap Getir"), this);
    btnCariHesap->setObjectName(QStringLiteral("btnCariHesap"));
    btnCariPrint = new QPushButton(common::ui::ikon(QStringLiteral("print")), QStringLiteral("Cari Hesap Yazdır"), this);
    btnCariPrint->setObjectName(QStringLiteral("btnCariPrint"));
    btnOncekiSene = new QPushButton(common::ui::ikon(QStringLiteral("print")), QStringLiteral("Önceki Sene "), this);
    btnOncekiSene->setObjectName(QStringLiteral("btnOncekiSene"));
    for (auto* d : {btnCariHesap, btnCariPrint, btnOncekiSene})
        ust->addWidget(d);
    ust->addStretch(1);
    // Wraps a box in a titled group on the top row, to the right of the stretch; the optional
    // out-parameter hands the group back so its title can be changed later.
    auto toplamKutusu = [&](const char* baslik, QLineEdit* e, QGroupBox** grp = nullptr) {
        auto* g = new QGroupBox(QString::fromUtf8(baslik), this);
        auto* l = new QVBoxLayout(g);
        l->setContentsMargins(4, 2, 4, 2);
        l->addWidget(e);
        e->setMinimumWidth(120);
        ust->addWidget(g);
        if (grp)
            *grp = g;
    };
    numBorcToplami = tutarKutusu(this, "numBorcToplami");
    numAlacakToplami = tutarKutusu(this, "numAlacakToplami");
    numBakiye = tutarKutusu(this, "numBakiye");
    toplamKutusu("Borç Toplamı", numBorcToplami);
    toplamKutusu("Alacak Toplamı", numAlacakToplami);
    // Only the balance group is kept, because toplamlariYaz retitles it with the title
    // bakiyeKutusu returns.
    toplamKutusu("Alacak Bakiye", numBakiye, &grpBakiye);
    grpBakiye->setObjectName(QStringLiteral("grpBakiye"));
    v->addLayout(ust);

    auto* bolme = new QSplitter(Qt::Horizontal, this);
    // The four hidden columns carry what the double-click handler reads: UUID and TIP for the
    // e-document address, KARGOHTML for the cargo page, and HAREKET_TURU for hareketEylemi.
    grdCarihareketView = izgaraKur(bolme,
                                   {kolonTanimi("grdCarihareketViewTarih", "Tarih", "TARIH", 80),
                                    kolonTanimi("grdCarihareketViewBelgeNo", "Belge No", "BELGE_NO", 130),
                                    kolonTanimi("grdCarihareketViewAciklama", "Açıklama", "ACIKLAMA", 220),
                                    kolonTanimi("grdCarihareketViewPlasiyerKodu", "Plasiyer Kodu", "PLASIYER_KODU", 95),
                                    kolonTanimi("grdCarihareketViewVadeTarihi", "Vade Tarihi", "VADE_TARIHI", 80),
                                    kolonTanimi("grdCarihareketViewBorc", "Borç", "BORC", 100, Editor::Miktar),
                                    kolonTanimi("grdCarihareketViewAlacak", "Alacak", "ALACAK", 100, Editor::Miktar),
                                    kolonTanimi("grdCarihareketViewBakiye", "Bakiye", "BAKIYE", 110, Editor::Miktar),
                                    kolonTanimi("grdCarihareketViewEBelge", "E-Belge", "EBELGE", 60),
                                    kolonTanimi("grdCarihareketViewKargo", "Kargo Nerede", "KARGO", 80),
                                    kolonTanimi("grdCarihareketViewUUID", "UUID", "UUID", 0, Editor::Gizli),
                                    kolonTanimi("grdCarihareketViewTip", "TIP", "TIP", 0, Editor::Gizli),
                                    kolonTanimi("grdCarihareketViewKargoHtml", "KARGOHTML", "KARGOHTML", 0, Editor::Gizli),
                                    kolonTanimi("grdCarihareketViewHareketTuru", "HAREKET_TURU", "HAREKET_TURU", 0, Editor::Gizli)},
                                   QStringLiteral("grdCarihareketView"));
    {
        Izgara& g = grdCarihareketView;
        for (const char* ad : {"grdCarihareketViewTarih", "grdCarihareketViewVadeTarihi"})
            g.uyarlayici->setBicim(g.kolon(QString::fromLatin1(ad)), tarihMetni);
        for (const char* ad : {"grdCarihareketViewBorc", "grdCarihareketViewAlacak", "grdCarihareketViewBakiye"})
            g.uyarlayici->setHiza(g.kolon(QString::fromLatin1(ad)), Qt::AlignRight);
        const int eb = g.kolon(QStringLiteral("grdCarihareketViewEBelge"));
        const QIcon yazdir = common::ui::ikon(QStringLiteral("print"));
        // Cells whose value is the text Getir show a print icon; any other value shows none.
        g.uyarlayici->setIkon(eb, [yazdir](const QVariant& d) {
            return d.toString() == QLatin1String("Getir") ? QVariant(yazdir) : QVariant();
        });
        const int kargo = g.kolon(QStringLiteral("grdCarihareketViewKargo"));
        g.uyarlayici->setHiza(kargo, Qt::AlignHCenter);
        // Shown only by some customer profiles.
        g.gorunum->setColumnHidden(kargo, true);
        g.gorunum->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        // The model index is split into row and column so the handler can also be called directly.
        connect(g.gorunum, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex& i) { grdCarihareketViewCellDblClick(i.row(), i.column()); });
        // Rows read after the first paint can still fail: the rows shown stay, the user is told.
        connect(g.model, &catalogue::SonucModeli::satirOkumaHatasi, this, [this] {
            // Drops the akisBitti connection and the stream, so hareketlerOkundu will not run for
            // this load and toplamlariYaz returns early for lack of a stream.
            disconnect(m_akisBagi);
            m_akis.reset();
            try {
                // The stored exception is rethrown only to read its message for the warning.
                std::rethrow_exception(grdCarihareketView.model->okumaHatasi());
            } catch (const std::exception& e) {
                common::UyariGoster(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), common::Dikkat);
            }
        });
    }
    bolme->addWidget(grdCarihareketView.gorunum);

    pnlAylikCari = new QWidget(bolme);
    pnlAylikCari->setObjectName(QStringLiteral("pnlAylikCari"));
    {
        auto* a = new QVBoxLayout(pnlAylikCari);
        a->setContentsMargins(0, 0, 0, 0);
        grdAylikBorcView = izgaraKur(pnlAylikCari,
                                     {kolonTanimi("grdAylikBorcViewSure", "Tarih Aralığı", "SURE", 170),
                                      kolonTanimi("grdAylikBorcViewBorc", "Borç", "BORCT", 100, Editor::Miktar)},
                                     QStringLiteral("grdAylikBorcView"));
        grdAylikBorcView.uyarlayici->setHiza(grdAylikBorcView.kolon(QStringLiteral("grdAylikBorcViewBorc")), Qt::AlignRight);
        a->addWidget(grdAylikBorcView.gorunum, 1);
        chrAylikBorc = new QChartView(pnlAylikCari);
        chrAylikBorc->setObjectName(QStringLiteral("chrAylikBorc"));
        chrAylikBorc->setRenderHint(QPainter::Antialiasing);
        chrAylikBorc->setMinimumHeight(200);
        a->addWidget(chrAylikBorc, 1);
    }
    bolme->addWidget(pnlAylikCari);
    bolme->setStretchFactor(0, 3);
    bolme->setStretchFactor(1, 1);
    v->addWidget(bolme, 1);
    // The panel's first state reads the settings only when the context has a settings function;
    // aylikBorcYukle sets it again on every load.
    pnlAylikCari->setVisible(m_b.ayarlar && m_b.ayarlar().AylikBorcGoster);

    // One pop-up menu for both grids: it exports the grid it was opened on.
    pmCariHareket = new QMenu(this);
    pmCariHareket->setObjectName(QStringLiteral("pmCariHareket"));
    QAction* excel = pmCariHareket->addAction(common::ui::ikon(QStringLiteral("excel")), QStringLiteral("Excel'e Aktar"));
    excel->setObjectName(QStringLiteral("mmCariExcel"));
    for (Izgara* g : {&grdCarihareketView, &grdAylikBorcView}) {
        g->gorunum->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g->gorunum, &QWidget::customContextMenuRequested, this, [this, g, excel](const QPoint& p) {
            // Removes every triggered connection this page holds on the action, the default one
            // below included, so a click exports only the grid the menu was opened on.
            excel->disconnect(this);
            connect(excel, &QAction::triggered, this, [this, g] { excelAktar(*g); });
            pmCariHareket->popup(g->gorunum->viewport()->mapToGlobal(p));
        });
    }
    // This is the default export target until the first right-click replaces it.
    connect(excel, &QAction::triggered, this, [this] { excelAktar(grdCarihareketView); });

    connect(btnCariHesap, &QPushButton::clicked, this, [this] { btnCariHesapClick(); });
    connect(btnCariPrint, &QPushButton::clicked, this, [this] { btnCariPrintClick(); });
    connect(btnOncekiSene, &QPushButton::clicked, this, [this] { btnOncekiSeneClick(); });
}

void CariHareketSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Runs on every show; tabCariHareketShow decides whether the password is asked again.
    if (m_b.hesap.baglanti)
        tabCariHareketShow();
}

void CariHareketSayfasi::tabCariHareketShow()
{
    const session::TProgramUser& u = m_b.hesap.kullanici();
    const CariHareketAyarlari a = m_b.ayarlar();
    // m_soruluyor stops a second dialog while the first is in exec, whose nested event loop can
    // deliver another show event to this page.
    if (m_soruluyor || !hesapSifresiSorulur(u.plasiyerOturumu(), a.IsHesapPassword, m_tag == 1))
        return;
    m_soruluyor = true;
    const bool tamam = IslemSorgu(m_b.hesap.baglanti(), u.KullaniciKodu, u.TerninalNo, window());
    m_soruluyor = false;
    if (tamam) {
        // On later shows, hesapSifresiSorulur gets m_tag == 1 as its third argument.
        m_tag = 1;
        return;
    }
    // If the dialog was cancelled or closed, go back to the search page when the context offers
    // it.
    if (m_b.aramayaDon)
        m_b.aramayaDon();
}

void CariHareketSayfasi::btnCariHesapClick()
{
    session::BeklemeKapsami bekle;
    const QString cari = m_b.hesap.kullanici().CariKodu;
    // Drops the previous load's connection first; without this, each click would add another call
    // of hareketlerOkundu on akisBitti.
    disconnect(m_akisBagi);
    std::shared_ptr<db::RowStream> akis = cariHareketAkisi(m_b.hesap.baglanti(), cari);
    // The grid paints with the first rows; the rest are read as it scrolls and while idle.
    // The totals are there at once on the embedded engine, after the last row on SQL Server.
    m_toplamYazildi = false;
    // m_akis is set and the connection made before setSonuc, so a finish reported while the model
    // takes the stream already finds both in place.
    m_akis = akis;
    m_akisBagi = connect(grdCarihareketView.model, &catalogue::SonucModeli::akisBitti, this,
                         &CariHareketSayfasi::hareketlerOkundu);
    grdCarihareketView.model->setSonuc(akis);
    if (akis->outputsReady())
        toplamlariYaz();
    // Covers a stream already exhausted when setSonuc returns; a repeat call is harmless, as
    // toplamlariYaz returns early once m_akis is reset.
    if (grdCarihareketView.model->tamamlandi())
        hareketlerOkundu();
    // The monthly debt panel is reloaded in the same click whether or not the movements have
    // finished.
    aylikBorcYukle();
}

void CariHareketSayfasi::hareketlerOkundu()
{
    disconnect(m_akisBagi);
    // Totals are written before the stream is released, because toplamlariYaz reads them from
    // m_akis.
    toplamlariYaz();
    m_akis.reset();
    // The newest movement is the last row.
    if (grdCarihareketView.model->rowCount() > 0)
        grdCarihareketView.gorunum->scrollToBottom();
}

void CariHareketSayfasi::toplamlariYaz()
{
    if (m_toplamYazildi || !m_akis || !m_akis->outputsReady())
        return;
    // The flag is set before the read, so a read that throws is reported once and not retried on
    // the next finish.
    m_toplamYazildi = true;
    try {
        const bool bos = grdCarihareketView.model->rowCount() == 0;
        const auto [borc, alacak] = cariHareketToplamlari(*m_akis);
        // An empty grid shows zeros whatever the stream's outputs say.
        m_borc = bos ? 0 : borc;
        m_alacak = bos ? 0 : alacak;
        const BakiyeKutusu b = bakiyeKutusu(m_borc, m_alacak);
        numBorcToplami->setText(kurusMetni(m_borc));
        numAlacakToplami->setText(kurusMetni(m_alacak));
        numBakiye->setText(kurusMetni(b.tutar));
        grpBakiye->setTitle(b.baslik);
        // Amounts are whole hundredths: 150000 and 50000 give 1500, 500 and 1000 in the Excel
        // totals row.
        excelAltSatiri(grdCarihareketView.gorunum,
                       {{QStringLiteral("Borç"), m_borc / 100.0}, {QStringLiteral("Alacak"), m_alacak / 100.0},
                        {QStringLiteral("Bakiye"), (m_borc - m_alacak) / 100.0}});
    } catch (const std::exception& e) {
        common::UyariGoster(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), common::Dikkat);
    }
}

void CariHareketSayfasi::aylikBorcYukle()
{
    // Settings are read at each load, so turning the option off hides the panel on the next fetch.
    const bool goster = m_b.ayarlar().AylikBorcGoster;
    pnlAylikCari->setVisible(goster);
    if (!goster)
        return;
    db::ResultSet rs = aylikBorc(m_b.hesap.baglanti(), m_b.hesap.kullanici().CariKodu);
    // The chart and the Excel row read rs before it is moved into the grid.
    grafikCiz(rs);
    excelAltSatiri(grdAylikBorcView.gorunum, {{QStringLiteral("Borç"), kolonToplami(rs, QStringLiteral("BORCT"))}});
    grdAylikBorcView.doldur(std::move(rs));
}

void CariHareketSayfasi::grafikCiz(const db::ResultSet& rs)
{
    // The chart reads the grid's rows: oldest month on the left.
    auto* set = new QBarSet(QStringLiteral("Borç"));
    QStringList aylar;
    double enBuyuk = 0;
    const int sure = rs.columnIndex(QStringLiteral("SURE")), borc = rs.columnIndex(QStringLiteral("BORCT"));
    // Walking from the last row to the first puts the last row's month leftmost.
    for (int i = int(rs.rows.size()) - 1; i >= 0; --i) {
        // "01.12.2026 - 31.12.2026" is named by its month: "Ara 26".
        static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        const QString s = db::Value(rs.rows[i].value(sure)).toString();
        const QDate bas = QDate::fromString(s.section(u' ', 0, 0), QStringLiteral("dd.MM.yyyy"));
        // A period whose first word is not a dd.MM.yyyy date keeps its raw text as the label.
        aylar << (bas.isValid() ? tr.toString(bas, QStringLiteral("MMM yy")) : s);
        const double d = db::Value(rs.rows[i].value(borc)).toDouble();
        *set << d;
        enBuyuk = qMax(enBuyuk, d);
    }
    auto* seri = new QBarSeries;
    seri->append(set);
    auto* chart = new QChart;
    chart->addSeries(seri);
    chart->setTitle(QStringLiteral("Aylık Borç"));
    chart->legend()->hide();
    auto* x = new QBarCategoryAxis;
    x->append(aylar);
    chart->addAxis(x, Qt::AlignBottom);
    seri->attachAxis(x);
    auto* y = new QValueAxis;
    // Ten percent headroom over the largest bar, so 2000 gives 2200; an empty or all-zero set gets
    // 0 to 1 so the axis still has a range.
    y->setRange(0, enBuyuk > 0 ? enBuyuk * 1.1 : 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(y, Qt::AlignLeft);
    seri->attachAxis(y);
    // setChart releases the previous chart without deleting it, so it is deleted here, after the
    // view already shows the new one.
    QChart* eski = chrAylikBorc->chart();
    chrAylikBorc->setChart(chart);
    delete eski;
}

void CariHareketSayfasi::excelAktar(Izgara& g)
{
    common::ui::SaveToExcel(g.gorunum, this);
}

void CariHareketSayfasi::btnCariPrintClick()
{
    CariHareketYazdir(m_b.hesap.kullanici().CariKodu);
}

void CariHareketSayfasi::CariHareketYazdir(const QString& cariKodu)
{
    std::optional<Ekstre> e;
    {
        // The braces end the BeklemeKapsami before the preview opens; an empty result shows
        // nothing.
        session::BeklemeKapsami bekle;
        e = cariHareketDokumu(m_b.hesap.baglanti(), cariKodu, m_b.ayarlar().FirmaUnvan);
    }
    if (e)
        ekstreGoster(*e);
}

void CariHareketSayfasi::btnOncekiSeneClick()
{
    const session::TProgramUser& u = m_b.hesap.kullanici();
    // The previous-year statement is built from the logged-in user's customer fields.
    const CariKarti kart{u.CariKodu, u.Cariisim, u.CariAdres, u.CariIl, u.CariIlce, u.CariTel};
    std::optional<Ekstre> e;
    {
        session::BeklemeKapsami bekle;
        e = oncekiSeneDokumu(m_b.hesap.baglanti(), kart, m_b.ayarlar().FirmaUnvan);
    }
    if (e)
        ekstreGoster(*e);
}

void CariHareketSayfasi::ekstreGoster(const Ekstre& e)
{
    // The immediately invoked lambda limits the BeklemeKapsami to building the report, so it has
    // ended by the time the preview runs.
    reports::Rapor r = [&e] {
        session::BeklemeKapsami bekle;
        return ekstreRaporu(e);
    }();
    // Each statement gets a new progress callback; m_sonRapor keeps a copy of the report with it
    // attached.
    r.ilerleme = raporIlerlemesi(window(), QStringLiteral("Cari hareket dökümü hazırlanıyor..."));
    m_sonRapor = r;
    reports::ui::RaporGoster(r, window());
}

void CariHareketSayfasi::grdCarihareketViewCellDblClick(int satir, int kolon)
{
    Izgara& g = grdCarihareketView;
    // Rows outside the model are ignored.
    if (satir < 0 || satir >= g.model->rowCount())
        return;
    const int eb = g.kolon(QStringLiteral("grdCarihareketViewEBelge"));
    const int kargo = g.kolon(QStringLiteral("grdCarihareketViewKargo"));
    QString alan;
    // alan names the clicked column: EBELGE, KARGO, or empty for any other column.
    if (kolon == eb)
        alan = QStringLiteral("EBELGE");
    else if (kolon == kargo)
        alan = QStringLiteral("KARGO");
    // "Left of E-Belge" as the user sees the columns, moved or not.
    auto* baslik = g.gorunum->horizontalHeader();
    // Example: with E-Belge dragged to the far left, a click on Tarih is not left of it, although
    // Tarih's model index is lower.
    const bool solunda = baslik->visualIndex(kolon) < baslik->visualIndex(eb);
    HareketSatiri s{g.alan(satir, QStringLiteral("EBELGE")).toString(), g.alan(satir, QStringLiteral("KARGO")).toString(),
                    g.alan(satir, QStringLiteral("HAREKET_TURU")).toString()};
    const CariHareketAyarlari a = m_b.ayarlar();
    switch (hareketEylemi(alan, solunda, s)) {
    case HareketEylemi::EBelge:
        // The address is built from the configured base address, the customer id, and the row's
        // UUID and TIP.
        common::ui::TarayicidaAc(eBelgeAdresi(a.EBelgeAdresi, a.MusteriID, g.alan(satir, QStringLiteral("UUID")).toString(),
                                              g.alan(satir, QStringLiteral("TIP")).toString()));
        break;
    case HareketEylemi::Kargo:
        common::ui::TarayicidaAc(g.alan(satir, QStringLiteral("KARGOHTML")).toString());
        break;
    case HareketEylemi::Fatura:
        faturaDetayAc(m_b, g.alan(satir, QStringLiteral("BELGE_NO")).toString(), m_b.hesap.kullanici().CariKodu,
                      g.alan(satir, QStringLiteral("TARIH")).toDateTime(), window());
        break;
    case HareketEylemi::Yok:
        break;
    }
}

} // namespace accounts::ui
