// Screenshots of a session on a real workstation folder, for looking at the pages:
//   app_ekran_goruntusu <workstation folder> <user> <password> <output folder> [search text] [customer]
// The main window is shown maximised; on an X screen (scripts/ekran-goruntusu.sh runs one with a
// window manager) the whole screen is saved, title bar included, otherwise the window alone.
// A representative chooses `customer` (default B0001). Messages are printed instead of shown,
// so the run needs no one at the keyboard.
#include "AppTestYardim.h"

#include "CompanyDb.h"
#include "accounts/ui/CariHareketSayfasi.h"
#include "accounts/ui/StokHareket.h"
#include "accounts/ui/TFrmFaturaDetay.h"
#include "basket/ui/TfrmSiparisEkle.h"
#include "basket/view/ui/SepetSayfasi.h"
#include "basket/view/ui/TakipListesiPencereleri.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/AramaSayfasi.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/DialogHost.h"
#include "common/Utils.h"
#include "common/ui/PopupMessage.h"
#include "products/ui/TfrmMuadilSiparis.h"
#include "products/ui/UrunListesiSayfasi.h"
#include "orders/ui/SiparisOnaySayfasi.h"
#include "orders/ui/TfrmHataAciklama.h"
#include "orders/ui/TfrmSiparisKilit.h"
#include "products/ui/UrunPencereleri.h"
#include "session/DataModule.h"
#include "session/Oturum.h"
#include "accounts/ui/RaporSekmesi.h"
#include "accounts/ui/TahsilatListesiSayfasi.h"
#include "accounts/ui/TfrmTahsilat.h"
#include "content/ui/WebSayfalari.h"
#include "content/ui/YayinWidgetlari.h"
#include "content/ui/WebTarayici.h"
#include "ui/AnaSayfalar.h"
#include "ui/AnaWeb.h"
#include "ui/TFormArkaplan.h"
#include "ui/TfrmGirisEkrani.h"
#include "ui/TfrmListeMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDateEdit>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTextStream>

namespace {

// Message host for the unattended run: warnings are printed with their kind, and every question is
// printed and answered no, so any step that asks for confirmation takes its negative branch.
struct YaziciHost : common::DialogHost {
    void uyariGoster(const QString& text, int kind) override
    {
        QTextStream(stdout) << "[mesaj " << kind << "] " << text << Qt::endl;
    }
    bool sorguSor(const QString& text) override
    {
        QTextStream(stdout) << "[soru] " << text << Qt::endl;
        return false;
    }
};

// Saves one picture under klasor/ad, with the format taken from the file name's extension, and
// prints its size. On X the whole primary screen is captured even when w is a dialog; on other
// platforms only w is rendered.
void kaydet(QWidget& w, const QString& klasor, const QString& ad)
{
    // Let the window manager place and paint what was just shown.
    QTest::qWait(400);
    // The wait and the event pass let pending shows and repaints finish before the capture.
    QApplication::processEvents();
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    // grabWindow(0) captures the X root window, which includes the window manager's title bars.
    const QPixmap resim = x11 ? QGuiApplication::primaryScreen()->grabWindow(0) : w.grab();
    resim.save(QDir(klasor).filePath(ad));
    QTextStream(stdout) << "ekran: " << ad << " " << resim.width() << "x" << resim.height() << Qt::endl;
}

} // namespace

// The analyses of the role's pages over this year, and the visit window of today's list.
static void raporlar(app::TfrmListeMain& w, app::AnaSayfalar& s, const QString& cikti)
{
    // Shows a report tab found by object name, sets its start date to the first of January of the
    // current year, picks the first representative and fetches; returns null when the tab is
    // missing or hidden for this role, so the caller can skip its picture.
    auto yukle = [](QTabWidget* pgc, const char* ad) -> accounts::ui::RaporSekmesi* {
        auto* r = pgc ? pgc->findChild<accounts::ui::RaporSekmesi*>(QString::fromLatin1(ad)) : nullptr;
        // pgc is dereferenced only when r was found, which already requires a non-null pgc.
        if (!r || !pgc->isTabVisible(pgc->indexOf(r)))
            return nullptr;
        pgc->setCurrentWidget(r);
        if (r->dtBas)
            r->dtBas->setDate(QDate(QDate::currentDate().year(), 1, 1));
        if (r->cmbPlasiyer && r->cmbPlasiyer->count() > 0)
            r->cmbPlasiyer->setCurrentIndex(0);
        if (r->btnGetir)
            r->btnGetir->click();
        return r;
    };
    // Each block runs only when the role's page button is visible, so a dealer's session skips the
    // representative and support pages.
    if (s.btnPlasiyer->isVisible()) {
        s.btnPlasiyer->trigger();
        yukle(s.pgcPlasiyer, "tabBugunSiparis");
        kaydet(w, cikti, QStringLiteral("20-siparis-analiz.png"));
        yukle(s.pgcPlasiyer, "tabMarkaPlasiyerAnaliz");
        kaydet(w, cikti, QStringLiteral("21-marka-analiz.png"));
        yukle(s.pgcPlasiyer, "tabTahsilatIadeAnaliz");
        kaydet(w, cikti, QStringLiteral("22-tahsilat-analiz.png"));
        if (auto* l = s.pgcPlasiyer->findChild<accounts::ui::TahsilatListesiSayfasi*>(QStringLiteral("tabTahsil"))) {
            s.pgcPlasiyer->setCurrentWidget(l);
            l->btnTahsilatGetir->click();
            kaydet(w, cikti, QStringLiteral("23-tahsilat-listesi.png"));
            // The visit window opens only from a selected row, so the first collection row is
            // selected before its double-click handler runs.
            if (l->grdUListesiView.model->rowCount() > 0) {
                l->grdUListesiView.gorunum->setCurrentIndex(l->grdUListesiView.uyarlayici->index(0, 0));
                // The handler is registered before the call that opens the modal window, which
                // otherwise would block the run.
                apptest::modalGelince<accounts::ui::TfrmTahsilat>([&](accounts::ui::TfrmTahsilat* d) {
                    kaydet(*d, cikti, QStringLiteral("24-ziyaret.png"));
                    d->accept();
                });
                l->grdUListesiViewDblClick();
            }
        }
    }
    if (s.btnSatisDestek->isVisible()) {
        s.btnSatisDestek->trigger();
        // pgc may be null when the support page lacks the tab widget; yukle returns null for it.
        auto* pgc = s.tabSatisDestek->findChild<QTabWidget*>(QStringLiteral("pgcSatisDestek"));
        yukle(pgc, "tabSevkHazir");
        kaydet(w, cikti, QStringLiteral("25-sevke-hazir.png"));
        yukle(pgc, "tabKritikStok");
        kaydet(w, cikti, QStringLiteral("26-kritik-stok.png"));
    }
    if (s.btnStok->isVisible()) {
        s.btnStok->trigger();
        if (s.stok && yukle(s.stok->pgcStok, "tabMarkaSatis"))
            kaydet(w, cikti, QStringLiteral("27-cari-marka.png"));
    }
}

// The web pages with the demo's pages inside the program, and the maker's window.
static void webSayfalari(app::TfrmListeMain& w, const QString& cikti)
{
    // Builds the web pages on the main window before their buttons are triggered.
    app::AnaWeb& web = app::AnaWeb::kur(w);
    // Qt shows this extension button only when the toolbar's actions do not fit, so the output
    // tells whether the toolbar overflows at this window size.
    if (auto* ext = w.tbAna->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        QTextStream(stdout) << "araç çubuğu taşıyor: " << (ext->isVisible() ? "evet" : "hayır") << Qt::endl;
    // A non-empty page title is taken as the sign that the page loaded, waiting at most 15000 ms.
    auto yuklenince = [](content::ui::WebTarayici* t) {
        apptest::bekle([t] { return t->gorunum() && !t->gorunum()->title().isEmpty(); }, 15000);
    };
    if (web.btnKampanya->isVisible()) {
        web.btnKampanya->trigger();
        yuklenince(web.tabKampanya->WebKampanyalar);
        kaydet(w, cikti, QStringLiteral("40-kampanya.png"));
    }
    web.btnKatalog->trigger();
    if (web.tabKatalog->grdKatalog->topLevelItemCount() > 0) {
        // The first catalogue entry is opened by calling the double-click handler directly.
        web.tabKatalog->grdKatalogDblClick(web.tabKatalog->grdKatalog->topLevelItem(0));
        yuklenince(web.tabKatalog->WebBrowserKatalog);
    }
    // The catalogue picture is saved even when there is no entry to open.
    kaydet(w, cikti, QStringLiteral("41-katalog.png"));
    if (auto* pos = w.findChild<QAction*>(QStringLiteral("btnSanalPos")); pos && pos->isVisible() && web.pos.tabPos) {
        pos->trigger();
        w.findChild<QTabWidget*>(QStringLiteral("pgcSanalPOS"))->setCurrentWidget(web.pos.tabPos);
        yuklenince(web.pos.WebBrowserPos);
        kaydet(w, cikti, QStringLiteral("42-sanal-pos.png"));
    }
    // Registered before the trigger so the about window is captured and closed instead of
    // blocking.
    apptest::modalGelince<content::ui::TfrmAbout>([&](content::ui::TfrmAbout* d) {
        kaydet(*d, cikti, QStringLiteral("43-hakkinda.png"));
        d->accept();
    });
    web.btnAbout->trigger();
}

int main(int argc, char** argv)
{
    // Qt WebEngine needs shared OpenGL contexts set before the QApplication exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The sandbox is turned off only when the variable is not already set, and before QApplication
    // starts.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication a(argc, argv);
    const QStringList arg = QApplication::arguments();
    // arguments() includes the program name, so fewer than five entries means the folder, user,
    // password or output folder is missing; the run ends with code 2.
    if (arg.size() < 5)
        return 2;
    const QString cikti = arg[4];
    const QString aranan = arg.value(5, QStringLiteral("FREN"));
    const QString musteri = arg.value(6, QStringLiteral("B0001"));
    QDir().mkpath(cikti);
    common::setProgramFolder(QDir(arg[1]).absolutePath());
    // Installed before any window exists, so every message of the run goes to standard output.
    common::setDialogHost(std::make_shared<YaziciHost>());
    companydb::install();

    app::TfrmListeMain w;
    // Closing the application only leaves the event loop with code 0.
    w.uygulamayiSonlandir = [] { QCoreApplication::exit(0); };
    // A representative's customer choice always returns the customer given on the command line,
    // whatever restriction is passed.
    w.cariSecimi = [musteri](app::TfrmListeMain&, const app::TfrmListeMain::CariKisiti&) { return musteri; };
    // The window is created, its pages built and its data module and background attached before
    // FormShow starts the session.
    w.FormCreate();
    app::AnaSayfalar& s = app::AnaSayfalar::kur(w);
    session::TDataListeModul data(*w.Properties, *w.ProgramUser);
    w.setDataModul(&data);
    app::TFormArkaplan arkaplan;
    w.setArkaplan(&arkaplan);

    const QString kod = arg[2], sifre = arg[3];
    // The login window is saved before the credentials are typed, then confirmed.
    apptest::modalGelince<app::TfrmGirisEkrani>([&](app::TfrmGirisEkrani* g) {
        kaydet(*g, cikti, QStringLiteral("0-giris.png"));
        g->edtKullaniciKodu->setText(kod);
        g->edtKullaniciSifre->setText(sifre);
        g->btnEvet->click();
    });
    // The start-up notice of the demo is saved and closed, so the run goes on by itself.
    apptest::modalGelince<content::ui::TfrmBildirim>([&](content::ui::TfrmBildirim* d) {
        kaydet(*d, cikti, QStringLiteral("0a-bildirim.png"));
        d->reject();
    });
    w.FormShow();
    // A failed login leaves no open session; the run ends with code 1.
    if (!session::oturum().OturumAcik)
        return 1;
    w.showMaximized();
    QApplication::setActiveWindow(&w);
    // Waiting for exposure keeps the first capture from catching an unpainted window.
    QTest::qWaitForWindowExposed(&w);
    QTextStream(stdout) << "pencere: " << w.width() << "x" << w.height() << " ekran: "
                        << w.screen()->availableGeometry().width() << "x" << w.screen()->availableGeometry().height()
                        << Qt::endl;
    kaydet(w, cikti, QStringLiteral("1-acilis.png"));

    auto* hizli = s.arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
    hizli->setFocus();
    // Typed key by key and confirmed with Return, so the search runs through the box's own
    // handling.
    QTest::keyClicks(hizli, aranan);
    QTest::keyClick(hizli, Qt::Key_Return);
    kaydet(w, cikti, QStringLiteral("2-arama.png"));

    catalogue::SonucModeli* m = s.arama->model();
    // The equivalents window of the first row that has equivalents, as the result grid opens it.
    for (int r = 0; r < m->rowCount(); ++r) {
        const QString kod = m->alan(r, QStringLiteral("muadil_kod")).toString();
        if (m->alan(r, QStringLiteral("muadil")).toInt() <= 0 || kod.isEmpty() || kod == QLatin1String("0"))
            continue;
        catalogue::KatalogBaglami::MuadilPenceresiBilgisi b;
        b.muadilKod = kod;
        b.stokDurumVisible = b.stokBakiyeVisible = true;
        b.stokDurum1Visible = b.stokBakiye1Visible = true;
        b.stokBakiyeCaption = m->baslik(m->kolon(QStringLiteral("grdAramaViewBakiye")));
        b.stokBakiye1Caption = m->baslik(m->kolon(QStringLiteral("grdAramaViewBakiye1")));
        b.stokBakiye2Caption = m->baslik(m->kolon(QStringLiteral("grdAramaViewBakiye2")));
        apptest::modalGelince<products::ui::TfrmMuadilSiparis>([&](products::ui::TfrmMuadilSiparis* d) {
            kaydet(*d, cikti, QStringLiteral("3-muadil.png"));
            d->reject();
        });
        s.urun()->muadilSiparisPenceresi(b);
        break;
    }

    // Return on the first result row opens the add-to-basket dialog, whose handler replaces the
    // quantity with 2 and confirms, so the basket picture has a line in it.
    if (m->rowCount() > 0) {
        apptest::modalGelince<basket::ui::TfrmSiparisEkle>([&](basket::ui::TfrmSiparisEkle* d) {
            d->numMiktar->setFocus();
            d->numMiktar->selectAll();
            QTest::keyClicks(d->numMiktar, QStringLiteral("2"));
            QTest::keyClick(d->numMiktar, Qt::Key_Return);
        });
        s.arama->grdArama()->setFocus();
        s.arama->grdArama()->setCurrentIndex(m->index(0, 1));
        QTest::keyClick(s.arama->grdArama(), Qt::Key_Return);
    }
    s.btnSepet->trigger();
    kaydet(w, cikti, QStringLiteral("4-sepet.png"));
    s.btnStok->trigger();
    kaydet(w, cikti, QStringLiteral("5-stok.png"));
    // The finance page asks for a password; the handler saves that window and answers with the
    // login password.
    apptest::modalGelince<accounts::ui::TfrmNetsisSifre>([&](accounts::ui::TfrmNetsisSifre* d) {
        kaydet(*d, cikti, QStringLiteral("6-sifre.png"));
        d->edtSifre->setText(sifre);
        d->btnTamam->click();
    });
    s.btnFinans->trigger();
    kaydet(w, cikti, QStringLiteral("6-finans.png"));
    // The account movements, the invoice behind the first one that has a document, and the
    // stock movements of the first product found.
    if (s.cariHareket && s.cariHareket->isVisible()) {
        s.cariHareket->btnCariHesap->click();
        kaydet(w, cikti, QStringLiteral("6a-cari-hareket.png"));
        auto& g = s.cariHareket->grdCarihareketView;
        // Only the first movement of type "B" is opened, through the grid's double-click handler
        // on column 1.
        for (int r = 0; r < g.model->rowCount(); ++r) {
            if (g.alan(r, QStringLiteral("HAREKET_TURU")).toString() != QLatin1String("B"))
                continue;
            apptest::modalGelince<accounts::ui::TFrmFaturaDetay>([&](accounts::ui::TFrmFaturaDetay* d) {
                kaydet(*d, cikti, QStringLiteral("6b-fatura.png"));
                d->accept();
            });
            s.cariHareket->grdCarihareketViewCellDblClick(r, 1);
            break;
        }
    }
    // The stock movements window opens for the first result's code and name, as a representative
    // or a customer according to the session.
    if (m->rowCount() > 0) {
        apptest::modalGelince<accounts::ui::StokHareketPenceresi>([&](accounts::ui::StokHareketPenceresi* d) {
            kaydet(*d, cikti, QStringLiteral("6c-stok-hareket.png"));
            d->accept();
        });
        s.stokHareketAc(m->alan(0, QStringLiteral("stok_kodu")).toString(), m->alan(0, QStringLiteral("stok_adi")).toString(),
                        w.ProgramUser->plasiyerOturumu());
    }
    // The follow list: the orders page, the arrival check, the representative's control list.
    s.btnSiparis->trigger();
    kaydet(w, cikti, QStringLiteral("7-takip.png"));
    // Registered before the control action that opens the follow list window.
    apptest::modalGelince<basketview::ui::TfrmTakipListesi>([&](basketview::ui::TfrmTakipListesi* d) {
        kaydet(*d, cikti, QStringLiteral("8-takip-gelenler.png"));
        d->reject();
    });
    s.btnTakipListesiDenetle->trigger();
    // The control list lives on the representative's page, so it is shown only when that page is
    // available.
    if (s.takipKontrol && s.btnPlasiyer->isVisible()) {
        s.btnPlasiyer->trigger();
        s.pgcPlasiyer->setCurrentWidget(s.takipKontrol);
        s.takipKontrol->btnTakipYenile->click();
        kaydet(w, cikti, QStringLiteral("9-takip-kontrol.png"));
    }
    raporlar(w, s, cikti);
    // The office's waiting list with its windows and the alert.
    if (s.btnSatisDestek->isVisible() && s.siparisOnay) {
        s.btnSatisDestek->trigger();
        orders::ui::SiparisOnaySayfasi& o = *s.siparisOnay;
        // The check box is cleared before the capture.
        o.chkKilitliler->setChecked(false);
        kaydet(w, cikti, QStringLiteral("30-siparis-onay.png"));
        auto* g = o.grdSiparisOnayView.gorunum;
        // The first locked row (kilitli "E") opens the lock window and the first row with
        // ONAYLANMIS "X" opens the error window; each loop stops after one.
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (o.grdSiparisOnayView.alan(r, QStringLiteral("kilitli")).toString() == QLatin1String("E")) {
                g->setCurrentIndex(g->model()->index(r, 0));
                apptest::modalGelince<orders::ui::TfrmSiparisKilit>([&](orders::ui::TfrmSiparisKilit* d) {
                    kaydet(*d, cikti, QStringLiteral("31-kilit.png"));
                    d->reject();
                });
                o.btnKilit->click();
                break;
            }
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (o.grdSiparisOnayView.alan(r, QStringLiteral("ONAYLANMIS")).toString() == QLatin1String("X")) {
                g->setCurrentIndex(g->model()->index(r, 0));
                apptest::modalGelince<orders::ui::TfrmHataAciklama>([&](orders::ui::TfrmHataAciklama* d) {
                    kaydet(*d, cikti, QStringLiteral("32-hata.png"));
                    d->reject();
                });
                o.mmHataGoster->trigger();
                break;
            }
        // The alert is raised by hand and waited on so it is on screen in the capture.
        common::ui::PopupMessage::goster(QStringLiteral("B0001 Demo Müşteri"), QStringLiteral("12"));
        QTest::qWait(400);
        kaydet(w, cikti, QStringLiteral("33-uyari.png"));
    }
    webSayfalari(w, cikti);
    // The run never calls exec(); the waits and event passes above drive the event loop, and
    // closing the program ends the session before returning 0.
    w.ProgramClose();
    return 0;
}
