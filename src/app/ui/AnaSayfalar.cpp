/*
 * Builds the main window's pages and toolbar buttons and ties them to the session. The constructor
 * puts checkable page buttons in an exclusive group ahead of the window's toolbar actions,
 * disables them, and registers named hooks on the window for start-up steps, customer changes and
 * timers. The pages are made in sayfalariKur when the "SayfalariKur" hook runs, and the stock page
 * later in stokSayfasiniKur once permissions are loaded. Each page gets a struct of lambdas that
 * look up the window, session and company connection at call time, and the nested Katalog class is
 * the catalogue's view of the same state. The destructor deletes the pages before the contexts
 * they refer to.
 */
#include "AnaSayfalar.h"

#include "AnaWeb.h"
#include "AnaYayin.h"

#include "TfrmListeMain.h"
#include "accounts/Hesap.h"
#include "accounts/ui/CariHareketSayfasi.h"
#include "accounts/ui/HesapSayfalari.h"
#include "accounts/ui/RaporSekmesi.h"
#include "accounts/ui/TahsilatListesiSayfasi.h"
#include "accounts/ui/StokHareket.h"
#include "accounts/ui/TFrmFaturaDetay.h"
#include "accounts/ui/TFrmVade.h"
#include "basket/TakipListesi.h"
#include "basket/ui/SepetOturumu.h"
#include "basket/view/MusteriSecimi.h"
#include "basket/view/SiparisGonderimi.h"
#include "basket/view/ui/SepetPencereBaglami.h"
#include "basket/view/ui/SepetSayfasi.h"
#include "basket/view/ui/TakipListesiPencereleri.h"
#include "basket/view/ui/TfrmTusBilgi.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/AramaSayfasi.h"
#include "catalogue/ui/AramaSorgulamaSayfasi.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "catalogue/ui/OturumDonusumu.h"
#include "common/ui/Icons.h"
#include "content/ui/UygulamaHatasi.h"
#include "orders/ui/TfrmSiparisBirlestirme.h"
#include <QPointer>
#include "orders/ui/KendiSiparislerSayfasi.h"
#include "orders/ui/SiparisOnaySayfasi.h"
#include "orders/ui/TFrmSiparisDetay.h"
#include "products/ui/AramaIzgarasi.h"
#include "products/ui/TfrmHesapMakinasi.h"
#include "products/ui/TfrmRobot.h"
#include "products/ui/TfrmStokMuadil.h"
#include "products/ui/TfrmTamamlayici.h"
#include "products/ui/UrunListesiSayfasi.h"
#include "products/ui/UrunPencereleri.h"
#include "session/Bekleme.h"
#include "session/DataModule.h"
#include "session/Oturum.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"

#include <QAction>
#include <QActionGroup>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

// The catalogue's side of the main window: the session and settings as they are now, the
// other subsystems' windows through the product windows.
class AnaSayfalar::Katalog : public catalogue::KatalogBaglami {
public:
    // Keeps a reference to its owner, and through it to the window; it lives as long as the
    // owner's m_katalog.
    explicit Katalog(AnaSayfalar& s) : m_s(s) {}

    catalogue::OturumBilgisi oturum() const override
    {
        // Without a logged-in ProgramUser an empty OturumBilgisi is returned.
        return m_s.m_w.ProgramUser ? catalogue::ui::oturumBilgisi(*m_s.m_w.ProgramUser) : catalogue::OturumBilgisi{};
    }
    catalogue::KatalogAyarlari ayarlar() const override
    {
        // Without Properties, default catalogue settings are returned.
        return m_s.m_w.Properties ? catalogue::ui::katalogAyarlari(*m_s.m_w.Properties, m_s.m_w.anaEkran)
                                  : catalogue::KatalogAyarlari{};
    }
    void baglantiKontrol() override
    {
        // The connection is checked only when a data module has been set.
        if (m_s.m_w.DataModul())
            m_s.m_w.DataModul()->BaglantiKontrol();
    }
    // Hours × 60 + minutes of the stopwatch; the seconds are dropped.
    double aktifDakika() const override { return double(m_s.m_w.aktifSaniye() / 60); }
    bool oturumAcik() const override { return session::oturum().OturumAcik; }
    void programAktifMi(int kullaniciTipi) override { m_s.m_w.ProgramAktifMi(kullaniciTipi); }
    void beklemeGoster() override { session::BeklemeGoster(); }
    void beklemeGizle() override { session::BeklemeGizle(); }
    void uygulamaHatasi(const std::exception& e) override { content::ui::UygulamaHatasi(&m_s.m_w, e); }
    void siparisEkle(const QString& stokKodu, const QString& kaynak) override
    {
        // These forwards go through m_urun, which sayfalariKur creates, so they need the pages
        // built.
        m_s.m_urun->siparisEkle(stokKodu, kaynak);
    }
    void muadilleriGoster(const QString& stokKodu, const QString& muadilKod) override
    {
        m_s.m_urun->muadilleriGoster(stokKodu, muadilKod);
    }
    void tamamlayiciPenceresi(const QString& stokKodu) override { m_s.m_urun->tamamlayiciPenceresi(stokKodu); }
    void takipListesineEkle(const QString& stokKodu) override
    {
        // The name of the row the command was given on.
        QString stokAdi;
        // When the search grid has no current index, the name is taken from row 0.
        if (auto* a = m_s.arama.data()) {
            const QModelIndex i = a->grdArama()->currentIndex();
            stokAdi = a->model()->alan(i.isValid() ? i.row() : 0, QStringLiteral("stok_adi")).toString();
        }
        // The list is the session user's own, keyed by his CariKodu.
        basketview::ui::TfrmTakipListesiEkle::ac(session::sirket(), m_s.m_w.ProgramUser->CariKodu, stokKodu, stokAdi,
                                                 &m_s.m_w);
    }
    void muadilSiparisPenceresi(const MuadilPenceresiBilgisi& b) override { m_s.m_urun->muadilSiparisPenceresi(b); }
    void stokSiparisBakiye(const QString& stokKodu) override { m_s.stokSiparisBakiyesi(stokKodu); }
    void cariSiparisBakiye() override { m_s.cariSiparisBakiyesi(); }
    void cariStokHareket(const QString& stokKodu) override { m_s.stokHareketAc(stokKodu, seciliStokAdi(), false); }
    void stokHareket(const QString& stokKodu) override { m_s.stokHareketAc(stokKodu, seciliStokAdi(), true); }
    void aramaSayfasiniGoster() override
    {
        // If the search page exists and is not on show it is selected. Otherwise only its button
        // is checked. sayfaGoster leaves a hidden tab unselected.
        if (m_s.arama && m_s.m_w.pcAna->currentWidget() != m_s.arama)
            m_s.sayfaGoster(m_s.arama);
        else if (m_s.btnArama)
            m_s.btnArama->setChecked(true);
    }
    void gorunumKaydi(const QString& ad, std::function<QVariant()> oku, std::function<void(const QVariant&)> uygula) override
    {
        // The window's view store is given a reader and an applier for the named setting.
        m_s.m_w.gorunumDeposu.kayitEkle(ad, std::move(oku), std::move(uygula));
    }

private:
    // Unlike takipListesineEkle, this gives an empty name when no row is current, rather than
    // falling back to row 0.
    QString seciliStokAdi() const
    {
        if (!m_s.arama)
            return {};
        const QModelIndex i = m_s.arama->grdArama()->currentIndex();
        return i.isValid() ? m_s.arama->model()->alan(i.row(), QStringLiteral("stok_adi")).toString() : QString();
    }
    AnaSayfalar& m_s;
};

// What the analysis tabs read of the window.
static accounts::ui::RaporBaglami raporBaglami(TfrmListeMain& w)
{
    // Each lambda looks up the connection, user or settings when it is called. The window is
    // captured by reference, so the context must not outlive it.
    accounts::ui::RaporBaglami b;
    b.baglanti = []() -> db::Connection& { return session::sirket(); };
    b.kullanici = [&w]() -> const session::TProgramUser& { return *w.ProgramUser; };
    b.oturumAcik = [] { return session::oturum().OturumAcik; };
    b.beklemeGoster = [] { session::BeklemeGoster(); };
    b.beklemeGizle = [] { session::BeklemeGizle(); };
    b.plasiyerler = [] { return accounts::plasiyerKodlari(session::sirket()); };
    b.makbuzFirma = [&w] { return accounts::makbuzFirmasi(w.Properties->FirmaUnvan); };
    return b;
}

// What the finance pages read of the window.
static accounts::ui::HesapSayfaBaglami hesapBaglami(TfrmListeMain& w)
{
    // The same kind of context for the finance pages, with the account settings read from
    // Properties on each call.
    accounts::ui::HesapSayfaBaglami hb;
    hb.baglanti = []() -> db::Connection& { return session::sirket(); };
    hb.kullanici = [&w]() -> const session::TProgramUser& { return *w.ProgramUser; };
    hb.ayarlar = [&w] { return accounts::hesapAyarlari(*w.Properties); };
    return hb;
}

static accounts::ui::CariHareketBaglami cariHareketBaglami(TfrmListeMain& w, const accounts::ui::HesapSayfaBaglami& hb)
{
    // Copies the finance context and adds the account-movement settings and the customer name.
    accounts::ui::CariHareketBaglami cb;
    cb.hesap = hb;
    // Settings are copied from Properties on each call, together with the window's current
    // background colour.
    cb.ayarlar = [&w] {
        accounts::ui::CariHareketAyarlari a;
        a.IsHesapPassword = w.Properties->IsHesapPassword;
        a.AylikBorcGoster = w.Properties->AylikBorcGoster;
        a.FirmaUnvan = w.Properties->FirmaUnvan;
        a.MusteriID = w.Properties->MusteriID;
        a.EBelgeAdresi = w.Properties->EBelgeAdresi;
        a.FormRengi = w.palette().color(QPalette::Window);
        return a;
    };
    // An empty name is returned while the customer-name panel does not exist.
    cb.musteriAdi = [&w] { return w.pnlMusteriAdi ? w.pnlMusteriAdi->text() : QString(); };
    return cb;
}

// The analysis tabs of a page; a document row's double-click opens it in the invoice window.
static QList<accounts::ui::RaporSekmesi*> analizSekmeleri(QTabWidget* pgc, const QString& sayfa, TfrmListeMain& w)
{
    // Each tab's connection has the tab as its receiver, so the link goes away with the tab.
    const QList<accounts::ui::RaporSekmesi*> sekmeler = accounts::ui::raporSekmeleriniKur(pgc, sayfa, raporBaglami(w));
    for (auto* s : sekmeler)
        QObject::connect(s, &accounts::ui::RaporSekmesi::faturaDetayIstendi, s,
                         [&w](const QString& no, const QString& cari, const QDateTime& tarih, const QString& isim) {
                             // A fresh context is built for each request; only its customer name
                             // is then replaced.
                             accounts::ui::CariHareketBaglami b = cariHareketBaglami(w, hesapBaglami(w));
                             // The row's customer, not the one the window works for.
                             b.musteriAdi = [isim] { return isim; };
                             accounts::ui::faturaDetayAc(b, no, cari, tarih, &w);
                         });
    return sekmeler;
}

AnaSayfalar& AnaSayfalar::kur(TfrmListeMain& w)
{
    // Returns the AnaSayfalar that is already a direct child of the window, if there is one. A new
    // one is parented to the window, which deletes it.
    if (auto* s = w.findChild<AnaSayfalar*>(QString(), Qt::FindDirectChildrenOnly))
        return *s;
    return *new AnaSayfalar(w);
}

AnaSayfalar::AnaSayfalar(TfrmListeMain& w) : QObject(&w), m_w(w), m_katalog(std::make_unique<Katalog>(*this))
{
    setObjectName(QStringLiteral("anaSayfalar"));

    // Toolbar buttons of the pages, in front of the window's own; one of them shows as pressed.
    m_dugmeler = new QActionGroup(this);
    m_dugmeler->setExclusive(true);
    // The first existing toolbar action, or null when there is none, in which case insertAction
    // appends.
    QAction* once = w.tbAna->actions().value(0);
    // Page buttons are checkable and joined to the exclusive group so that only one shows pressed;
    // the others are plain commands.
    auto dugme = [&](const char* ad, const QString& metin, const char* ikon, bool sayfa) {
        auto* a = new QAction(common::ui::ikon(QString::fromLatin1(ikon)), metin, &w);
        a->setObjectName(QString::fromLatin1(ad));
        if (sayfa) {
            a->setCheckable(true);
            m_dugmeler->addAction(a);
        }
        w.tbAna->insertAction(once, a);
        return a;
    };
    btnArama = dugme("btnArama", QStringLiteral("Arama"), "search", true);
    btnSepet = dugme("btnSepet", QStringLiteral("Sepet"), "basket", true);
    btnSepet->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    btnSiparis = dugme("btnSiparis", QStringLiteral("Sipariş"), "order", true);
    btnStok = dugme("btnStok", QStringLiteral("Stok"), "order", true);
    btnPlasiyer = dugme("btnPlasiyer", QStringLiteral("Plasiyer"), "user", true);
    btnFinans = dugme("btnFinans", QStringLiteral("Finans"), "excel", true);
    btnSatisDestek = dugme("btnSatisDestek", QStringLiteral("Satış Destek"), "settings", true);
    btnTakipListesiDenetle = dugme("btnTakipListesiDenetle", QStringLiteral("Takip Listesi Denetle"), "refresh", false);
    // Kept only as a local; sayfalariKur finds it again by its object name.
    QAction* btnSanalPos = dugme("btnSanalPos", QStringLiteral("Sanal Pos"), "positive", true);
    btnTusBilgi = dugme("btnTusBilgi", QStringLiteral("Tuş Bilgisi"), "question", false);
    btnVade = dugme("btnVade", QStringLiteral("Ortalama Vade Hesabı"), "calendar", false);
    btnVade->setToolTip(QStringLiteral("Ortalama Vade Hesabı"));
    // The tool button behind the action shows only its icon; the text remains as the tooltip.
    if (auto* b = qobject_cast<QToolButton*>(w.tbAna->widgetForAction(btnVade)))
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnMusteriBilgileri = dugme("btnMusteriBilgileri", QStringLiteral("Müşteri Bilgileri"), "user", false);
    w.tbAna->insertSeparator(once);
    ackMusteriBilgileri = new QAction(QStringLiteral("Müşteri Bilgileri"), &w);
    ackMusteriBilgileri->setObjectName(QStringLiteral("ackMusteriBilgileri"));
    w.addAction(ackMusteriBilgileri);
    ackCalculator = new QAction(QStringLiteral("Hesap Makinası"), &w);
    ackCalculator->setObjectName(QStringLiteral("ackCalculator"));
    ackCalculator->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    w.addAction(ackCalculator);
    // Shown by the user type once the session knows it.
    btnPlasiyer->setVisible(false);
    btnSatisDestek->setVisible(false);
    btnMusteriBilgileri->setVisible(false);
    ackMusteriBilgileri->setVisible(false);
    // These stay disabled until sayfalariKur has built the pages, except btnStok, which waits for
    // stokSayfasiniKur.
    for (QAction* a : {btnArama, btnSepet, btnSiparis, btnStok, btnPlasiyer, btnFinans, btnSatisDestek,
                       btnTakipListesiDenetle, btnTusBilgi, btnVade, ackCalculator,
                       btnMusteriBilgileri, ackMusteriBilgileri})
        a->setEnabled(false);

    // sayfaGoster ignores a null page, so before the pages exist these clicks do nothing.
    connect(btnArama, &QAction::triggered, this, [this] { sayfaGoster(arama); });
    connect(btnSepet, &QAction::triggered, this, [this] { sayfaGoster(sepet); });
    connect(btnSiparis, &QAction::triggered, this, [this] { sayfaGoster(tabSiparis); });
    connect(btnTakipListesiDenetle, &QAction::triggered, this, &AnaSayfalar::takipListesiDenetle);
    connect(btnStok, &QAction::triggered, this, [this] { sayfaGoster(stok); });
    connect(btnPlasiyer, &QAction::triggered, this, [this] { sayfaGoster(tabPlasiyer); });
    connect(btnFinans, &QAction::triggered, this, [this] {
        // Every entry through the button asks for the account password again.
        if (cariHareket)
            cariHareket->setTag(0);
        // Clearing the current tab makes the selection below a real change for the tab widget.
        if (pgcFinans)
            pgcFinans->setCurrentIndex(-1);
        // The account tab is passed on only when it is in the finance tab widget and visible;
        // otherwise finansGoster picks the default tab.
        const int i = pgcFinans && cariHareket ? pgcFinans->indexOf(cariHareket) : -1;
        // Already on show, the tab gets no show event: the gate is run here instead.
        const bool gorunuyordu = cariHareket && cariHareket->isVisible();
        finansGoster(i >= 0 && pgcFinans->isTabVisible(i) ? cariHareket.data() : nullptr);
        if (gorunuyordu && cariHareket && cariHareket->isVisible())
            cariHareket->tabCariHareketShow();
    });
    for (QAction* a : {btnMusteriBilgileri, ackMusteriBilgileri})
        connect(a, &QAction::triggered, this, &AnaSayfalar::musteriBilgileri);
    connect(btnSatisDestek, &QAction::triggered, this, [this] { sayfaGoster(tabSatisDestek); });
    connect(btnTusBilgi, &QAction::triggered, this, &AnaSayfalar::tusBilgisi);
    // The card-payment page opens on the receipts.
    connect(btnSanalPos, &QAction::triggered, this, [this] {
        // The card-payment page is a local of sayfalariKur, so it is found by object name, and its
        // receipts tab is selected before it is shown.
        auto* sayfa = m_w.pcAna->findChild<QWidget*>(QStringLiteral("tabSanalPOS"));
        if (auto* pgc = sayfa ? sayfa->findChild<QTabWidget*>(QStringLiteral("pgcSanalPOS")) : nullptr)
            pgc->setCurrentWidget(pgc->findChild<QWidget*>(QStringLiteral("tabPosMakbuz")));
        sayfaGoster(sayfa);
    });
    connect(btnVade, &QAction::triggered, this, [this] { accounts::ui::TFrmVade::ac(&m_w); });
    connect(ackCalculator, &QAction::triggered, this, [this] { products::ui::TfrmHesapMakinasi::ac(&m_w); });
    // Keeps the pressed button in step with the current page however the page was changed. Pages
    // not yet built are null and skipped, and the card-payment page has no entry here.
    connect(w.pcAna, &QTabWidget::currentChanged, this, [this](int) {
        QWidget* c = m_w.pcAna->currentWidget();
        const QList<QPair<QWidget*, QAction*>> eslesme{{arama, btnArama},         {sepet, btnSepet},
                                                       {tabSiparis, btnSiparis},
                                                       {stok, btnStok},           {tabPlasiyer, btnPlasiyer},
                                                       {tabFinans, btnFinans},    {tabSatisDestek, btnSatisDestek}};
        for (const auto& [sayfa, dugme] : eslesme)
            if (sayfa && sayfa == c)
                dugme->setChecked(true);
    });

    // The start-up steps and events the pages take part in.
    w.kancaEkle(QStringLiteral("SayfalariKur"), [this](TfrmListeMain&) { sayfalariKur(); });
    // Steps 11, 13 and 15 of the start-up fill the search page in their own places.
    w.kancaEkle(QStringLiteral("KriterListeleriYukle"), [this](TfrmListeMain&) {
        // Each start-up hook does nothing while the search page does not exist.
        if (!arama)
            return;
        arama->actTedarikciLoadExecute();
        arama->actMarkaLoadExecute();
        arama->actAnaKategoriLoadExecute();
    });
    w.kancaEkle(QStringLiteral("GetGridValues"), [this](TfrmListeMain&) {
        if (arama)
            arama->GetGridValues();
    });
    w.kancaEkle(QStringLiteral("ProfilAyarla"), [this](TfrmListeMain&) {
        if (!arama)
            return;
        // The screen is prepared before the profile is applied.
        arama->EkranHazirla();
        arama->ProfilAyarla();
        // The profile reaches beyond the search panel: the basket's buttons and menu, the
        // order-balance page. Its names go through the window like every other switch.
        const catalogue::ProfilAyari& p = arama->profil();
        // Hide is applied first, then show, then disable, so a name in both gizle and goster ends
        // up shown.
        for (const QString& ad : p.gizle)
            m_w.ogeGorunur(ad, false);
        for (const QString& ad : p.goster)
            m_w.ogeGorunur(ad, true);
        for (const QString& ad : p.pasif)
            m_w.ogeEtkin(ad, false);
        // The basket copies the search page's column visibility and the current catalogue
        // settings.
        if (sepet) {
            sepet->kolonGorunurlukleri(arama->kolonGorunurlugu());
            sepet->setKatalogAyarlari(m_katalog->ayarlar());
        }
    });
    w.kancaEkle(QStringLiteral("MusteriDegisti"), [this](TfrmListeMain&) {
        // The representative's first choice comes before the pages are ready for a search.
        if (!m_kuruldu || !session::oturum().OturumAcik)
            return;
        // The user stays on his page: the basket on show is reopened, otherwise the search
        // follows the customer where it is.
        if (sepet && m_w.pcAna->currentWidget() == sepet)
            sepet->actSepetOpen();
        else if (arama)
            arama->musteriDegisti();
    });
    w.kancaEkle(QStringLiteral("CariSecim"), [this](TfrmListeMain&) {
        // The basket context is made in sayfalariKur; before that this hook does nothing.
        if (m_sepetBaglami)
            basketview::musteriSec(*m_sepetBaglami, basketview::SecimYolu::CariSecim);
    });
    w.kancaEkle(QStringLiteral("VadeKontrol"), [this](TfrmListeMain&) {
        if (m_sepetBaglami)
            m_sepetBaglami->vadeKontrol();
    });
    w.kancaEkle(QStringLiteral("CekSenetUyari"), [this](TfrmListeMain&) {
        if (evrak)
            evrak->CekSenetUyari();
    });
    w.kancaEkle(QStringLiteral("OzelYaslandirma"), [this](TfrmListeMain& w) {
        // The finance page switches to the ageing tab only when YaslandirmaRaporu2 returns true
        // for the user's account.
        if (yaslandirma && w.ProgramUser && yaslandirma->YaslandirmaRaporu2(w.ProgramUser->CariKodu))
            finansGoster(yaslandirma);
    });
    w.kancaEkle(QStringLiteral("DigerSanalPos"), [this](TfrmListeMain& w) {
        if (!m_sepetBaglami)
            return;
        // With no other payment address, the stored address becomes empty and tabPos2 is hidden.
        const auto adres =
            basketview::digerOdemeAdresi(session::sirket(), m_sepetBaglami->ayarlar().DigerOdemeSistemi);
        digerOdemeAdresi = adres.value_or(QString());
        w.ogeGorunur(QStringLiteral("tabPos2"), adres.has_value());
    });
    w.kancaEkle(QStringLiteral("EkranHazirla"), [this](TfrmListeMain& w) {
        // The query page's year; the finance page opens on the account movements when it has them.
        if (aramaSorgulama) {
            // The query range is the year the window's screen settings give.
            aramaSorgulama->dtSorguBas()->setDate(w.ekran.yilBaslangic);
            aramaSorgulama->dtSorguBit()->setDate(w.ekran.yilBitis);
        }
        if (pgcFinans)
            if (auto* hareket = pgcFinans->findChild<QWidget*>(QStringLiteral("tabCariHareket")))
                pgcFinans->setCurrentWidget(hareket);
    });
    w.kancaEkle(QStringLiteral("YetkilerYuklendi"), [this](TfrmListeMain&) { stokSayfasiniKur(); });
    // The timer runs the same check as the toolbar button.
    w.kancaEkle(QStringLiteral("tmrTakipListesiTimer"), [this](TfrmListeMain&) { takipListesiDenetle(); });
    w.kancaEkle(QStringLiteral("MusteriDegisti"), [this](TfrmListeMain&) {
        if (takipListesi && takipListesi->isVisible())
            takipListesi->tab_stoktakibiShow();
    });
    w.kancaEkle(QStringLiteral("SepetGoster"), [this](TfrmListeMain&) { sayfaGoster(sepet); });
    w.kancaEkle(QStringLiteral("OturumHazir"), [this](TfrmListeMain&) {
        // Open balances shown at start-up stay in front.
        if (arama && !m_bakiyeOnde)
            sayfaGoster(arama);
    });
    // Reports false while there is no basket page.
    w.sepetDoluMu = [this](TfrmListeMain&) { return sepet && sepet->sepet().doluMu(); };
    // The office's monitors of new orders and card payments.
    w.kancaEkle(QStringLiteral("tmrSiparisOnayTimer"), [this](TfrmListeMain&) {
        if (siparisOnay)
            siparisOnay->tmrSiparisOnayTimer();
    });
    w.kancaEkle(QStringLiteral("TimerPosTimer"), [this](TfrmListeMain&) {
        if (siparisOnay)
            siparisOnay->TimerPosTimer();
    });
    AnaYayin::kur(w);
    AnaWeb::kur(w);
}

// Deleting a null pointer does nothing, so pages that were never built are passed over.
AnaSayfalar::~AnaSayfalar()
{
    // The pages hold references to the contexts below; they go first.
    for (QWidget* p : {static_cast<QWidget*>(arama), static_cast<QWidget*>(sepet), static_cast<QWidget*>(stok),
                       static_cast<QWidget*>(tabPlasiyer), static_cast<QWidget*>(tabFinans),
                       static_cast<QWidget*>(tabSatisDestek), static_cast<QWidget*>(tabSiparis)})
        delete p;
}

// Selects the page only when it is in the main tab widget and its tab is visible; null, foreign or
// hidden pages leave the selection as it is.
void AnaSayfalar::sayfaGoster(QWidget* sayfa)
{
    if (!sayfa)
        return;
    const int i = m_w.pcAna->indexOf(sayfa);
    if (i < 0 || !m_w.pcAna->isTabVisible(i))
        return;
    m_w.pcAna->setCurrentIndex(i);
}

// With a given inner tab, that tab is selected if visible. With none, the account movements are
// preferred, then the bank accounts, then the first visible tab.
void AnaSayfalar::finansGoster(QWidget* ic)
{
    if (!tabFinans)
        return;
    if (ic && pgcFinans) {
        const int i = pgcFinans->indexOf(ic);
        if (i >= 0 && pgcFinans->isTabVisible(i))
            pgcFinans->setCurrentIndex(i);
    } else if (pgcFinans) {
        // The account movements when the user has them, else the bank accounts.
        for (const char* ad : {"tabCariHareket", "tabBankaHesaplari"})
            if (auto* t = pgcFinans->findChild<QWidget*>(QString::fromLatin1(ad));
                t && pgcFinans->isTabVisible(pgcFinans->indexOf(t))) {
                pgcFinans->setCurrentWidget(t);
                sayfaGoster(tabFinans);
                btnFinans->setChecked(true);
                return;
            }
        // The first tab the user may see.
        for (int i = 0; i < pgcFinans->count(); ++i)
            if (pgcFinans->isTabVisible(i)) {
                pgcFinans->setCurrentIndex(i);
                break;
            }
    }
    sayfaGoster(tabFinans);
    // The account tab's password window may have sent the user back to the search page.
    if (m_w.pcAna->currentWidget() == tabFinans)
        btnFinans->setChecked(true);
}

void AnaSayfalar::sayfalariKur()
{
    // Runs once; m_kuruldu is set at the very end.
    if (m_kuruldu)
        return;
    TfrmListeMain& w = m_w;
    const session::TProgramUser& u = *w.ProgramUser;
    // The session's user type decides which pages and buttons are visible below.
    const bool plasiyer = u.plasiyerOturumu();
    const bool ofis = u.KullaniciTipi == session::Ofis;

    // Putting products into the basket: the quantity dialog, equivalents, complementary products.
    products::ui::UrunPencereleri::Kaynaklar k;
    // Each resource is looked up on call, so the product windows always see the current user,
    // settings and search page.
    k.baglanti = []() -> db::Connection& { return session::sirket(); };
    k.kullanici = [&w] { return basket::ui::sepetKullanicisi(*w.ProgramUser); };
    k.sepetAyarlari = [&w] { return basket::ui::sepetAyarlari(*w.Properties); };
    k.katalogAyarlari = [this] { return m_katalog->ayarlar(); };
    k.oturumAcik = [] { return session::oturum().OturumAcik; };
    // Null while there is no search page.
    k.aramaIzgarasi = [this]() -> const QTableView* { return arama ? arama->grdArama() : nullptr; };
    k.muadilAra = [this](const QString& kod) {
        if (arama)
            arama->muadilAra(kod);
    };
    k.tamamlayiciAra = [this](const QString& kriter) {
        if (arama)
            arama->tamamlayiciAra(kriter);
    };
    k.stokHareket = [this](const QString& kod, const QString& ad) { stokHareketAc(kod, ad, true); };
    k.cariStokHareket = [this](const QString& kod, const QString& ad) { stokHareketAc(kod, ad, false); };
    // A written line is shown in the basket page in place, wherever it was added from.
    k.sepetDegisti = [this] {
        if (sepet)
            sepet->sepetSatiriYazildi();
    };
    // Made first: the catalogue forwards and the representative and stock pages depend on it.
    m_urun = std::make_unique<products::ui::UrunPencereleri>(&w, k, w.StokBilgi.get());

    // Search.
    arama = new catalogue::ui::AramaSayfasi(session::sirket(), *m_katalog);
    w.sayfaEkle(arama, QStringLiteral("Arama"));
    // The quick-search action is added to the window so its shortcut works on any page.
    w.addAction(arama->ackHizliArama());

    // Basket.
    basketview::ui::SepetPencereBaglami::Kaynaklar s;
    s.baglanti = []() -> db::Connection& { return session::sirket(); };
    s.kullanici = [&w]() -> session::TProgramUser& { return *w.ProgramUser; };
    s.ayarlar = [&w] {
        // An unset SEPET_KARSILANABILIR counts as false.
        return basketview::sepetAyarlari(*w.Properties, w.anaEkran.SEPET_KARSILANABILIR.value_or(false));
    };
    s.musteriYukle = [&w](const QString& kod) { w.MusteriYukle(kod); };
    s.cekSenetUyari = [this] {
        if (evrak)
            evrak->CekSenetUyari();
    };
    // The special ageing hook runs only when Properties enables it.
    s.ozelYaslandirma = [this, &w] {
        if (w.Properties && w.Properties->OzelYaslandirma)
            w.kancaCalistir(QStringLiteral("OzelYaslandirma"));
    };
    s.aramaTemizle = [this] {
        if (arama)
            arama->aramayiBosalt();
    };
    // With no data module the connection counts as good.
    s.baglantiKontrol = [&w] { return !w.DataModul() || w.DataModul()->BaglantiKontrol(); };
    s.siparisEkle = [this](const QString& stokKodu, const QString& kaynak) { m_urun->siparisEkle(stokKodu, kaynak); };
    s.muadilPenceresi = [this](catalogue::KatalogBaglami::MuadilPenceresiBilgisi b) {
        // The basket's own columns decide what shows; the balance captions are the catalogue's.
        const auto katalog = products::ui::muadilBayraklari(arama ? arama->grdArama() : nullptr);
        b.stokBakiyeCaption = katalog.stokBakiyeCaption;
        b.stokBakiye1Caption = katalog.stokBakiye1Caption;
        b.stokBakiye2Caption = katalog.stokBakiye2Caption;
        m_urun->muadilSiparisPenceresi(b);
    };
    s.resimGoster = [this](const QString& stokKodu, const QString& stokAdi, const products::ResimListesi& liste) {
        m_urun->resimGoster(stokKodu, stokAdi, liste);
    };
    // ProgramAktifMi is called only with an open session and a user; the result is the session
    // state.
    s.programAktifMi = [&w] {
        if (session::oturum().OturumAcik && w.ProgramUser)
            w.ProgramAktifMi(w.ProgramUser->KullaniciTipi);
        return session::oturum().OturumAcik;
    };
    s.beklemeGoster = [] { session::BeklemeGoster(); };
    s.beklemeGizle = [] { session::BeklemeGizle(); };
    s.odemeSayfasiniGoster = [this] { AnaWeb::kur(m_w).odemeSayfasiniGoster(); };
    s.odemeAdresiniAc = [this](const QString& adres, bool dis) { AnaWeb::kur(m_w).odemeAdresiniAc(adres, dis); };
    // The basket context is made before the pages that take it by reference: the basket, the
    // follow list and the representative's customer pages.
    m_sepetBaglami = std::make_unique<basketview::ui::SepetPencereBaglami>(&w, s);
    sepet = new basketview::ui::SepetSayfasi(*m_sepetBaglami);
    sepet->setSevkiyatYerleri(w.sevkiyatYerleri);
    sepet->ayarlariUygula();
    w.sayfaEkle(sepet, QStringLiteral("Sepet"));
    // Basket actions the page did not create are skipped.
    for (QAction* a : {sepet->ackSepetSecim, sepet->ackMusteriSepetSecim, sepet->ackTumSepetSecim})
        if (a)
            w.addAction(a);

    // Orders: the follow list.
    tabSiparis = new QWidget;
    tabSiparis->setObjectName(QStringLiteral("tabSiparis"));
    {
        auto* v = new QVBoxLayout(tabSiparis);
        v->setContentsMargins(0, 0, 0, 0);
        pgcSiparis = new QTabWidget(tabSiparis);
        pgcSiparis->setObjectName(QStringLiteral("pgcSiparis"));
        // The user's own orders first, with their lines under each order.
        auto baglanti = []() -> db::Connection& { return session::sirket(); };
        auto cari = [&w] { return w.ProgramUser->CariKodu; };
        auto sepeteEkle = [this](int no) { siparisIceriginiSepeteEkle(qint64(no)); };
        // The two lists differ only in the flag and object name passed; their tabs are labelled
        // unapproved and approved.
        onaylanmamis = new orders::ui::KendiSiparisListesi(baglanti, cari, QStringLiteral("H"), QStringLiteral("Onaylanmamis"));
        onaylanmis = new orders::ui::KendiSiparisListesi(baglanti, cari, QStringLiteral("E"), QStringLiteral("Onaylanmis"));
        onaylanmamis->setSepeteEkle(sepeteEkle);
        onaylanmis->setSepeteEkle(sepeteEkle);
        pgcSiparis->addTab(onaylanmamis, QStringLiteral("Onaylanmamış Siparişler"));
        pgcSiparis->addTab(onaylanmis, QStringLiteral("Onaylanmış Siparişler"));
        takipListesi = new basketview::ui::TakipListesiSayfasi(*m_sepetBaglami);
        pgcSiparis->addTab(takipListesi, QStringLiteral("Takip Edilecek Stok Listesi"));
        v->addWidget(pgcSiparis);
    }
    w.sayfaEkle(tabSiparis, QStringLiteral("Sipariş"));
    // Office users do not see their own order lists.
    w.ogeGorunur(QStringLiteral("tabOnaylanmamis"), !ofis);
    w.ogeGorunur(QStringLiteral("tabOnaylanmis"), !ofis);

    // Finance: pending documents and the special ageing.
    accounts::ui::HesapSayfaBaglami hb = hesapBaglami(w);
    // The account tab is checked at call time, since it is built further down.
    hb.cariHareketGoster = [this](const QString& kod) {
        if (cariHareket)
            cariHareket->CariHareketYazdir(kod);
    };
    tabFinans = new QWidget;
    tabFinans->setObjectName(QStringLiteral("tabFinans"));
    {
        auto* v = new QVBoxLayout(tabFinans);
        v->setContentsMargins(0, 0, 0, 0);
        auto* ust = new QHBoxLayout;
        auto* btnYaslandirma = new QPushButton(QStringLiteral("Yaşlandırma Hesapla"), tabFinans);
        btnYaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));
        // The finance context is copied into the button's handler, which opens the ageing for the
        // session user's account.
        connect(btnYaslandirma, &QPushButton::clicked, this, [this, hb] {
            if (m_w.ProgramUser)
                accounts::ui::YaslandirmaRaporu(hb, m_w.ProgramUser->CariKodu, &m_w);
        });
        ust->addWidget(btnYaslandirma);
        ust->addStretch(1);
        v->addLayout(ust);
        pgcFinans = new QTabWidget(tabFinans);
        pgcFinans->setObjectName(QStringLiteral("pgcFinans"));
        accounts::ui::CariHareketBaglami cb = cariHareketBaglami(w, hb);
        // The account tab can send the user back to search and press its button.
        cb.aramayaDon = [this] {
            sayfaGoster(arama);
            if (btnArama)
                btnArama->setChecked(true);
        };
        cariHareket = new accounts::ui::CariHareketSayfasi(cb);
        pgcFinans->addTab(cariHareket, QStringLiteral("Cari Hareket"));
        evrak = new accounts::ui::EvrakListesiSayfasi(hb);
        pgcFinans->addTab(evrak, QStringLiteral("Beklemedeki Evrak Listesi"));
        yaslandirma = new accounts::ui::OzelYaslandirmaSayfasi(hb);
        pgcFinans->addTab(yaslandirma, QStringLiteral("Yaşlandırma Hesaplama"));
        // The analysis tabs for the finance page follow the three fixed tabs.
        analizSekmeleri(pgcFinans, QStringLiteral("tabFinans"), w);
        v->addWidget(pgcFinans, 1);
    }
    // The special ageing tab is shown by its start-up step when the build has it.
    w.ogeGorunur(QStringLiteral("tabYaslandirma"), false);
    // The points tab follows the PuanUygulamasi setting.
    w.ogeGorunur(QStringLiteral("tabPuan"), w.Properties->PuanUygulamasi);
    w.sayfaEkle(tabFinans, QStringLiteral("Finans"));

    // The representative's page.
    tabPlasiyer = new QWidget;
    tabPlasiyer->setObjectName(QStringLiteral("tabPlasiyer"));
    {
        auto* v = new QVBoxLayout(tabPlasiyer);
        v->setContentsMargins(0, 0, 0, 0);
        pgcPlasiyer = new QTabWidget(tabPlasiyer);
        pgcPlasiyer->setObjectName(QStringLiteral("pgcPlasiyer"));
        plasiyerUrun = new products::ui::TPlasiyerUrunSayfasi(*m_urun);
        pgcPlasiyer->addTab(plasiyerUrun, QStringLiteral("Ürün Listeleri"));
        // Both lists are shaped for representatives or customers and by the FAracMarka setting.
        for (auto* l : {plasiyerUrun->hareketsizStok, plasiyerUrun->fiyatDegisen})
            l->gorunumAyarla(plasiyer, w.Properties->FAracMarka);
        bolgeYaslandirma = new accounts::ui::BolgeYaslandirmaSayfasi(hb);
        pgcPlasiyer->addTab(bolgeYaslandirma, QStringLiteral("Bölge Yaşlandırma Listesi"));
        aramaSorgulama = new catalogue::ui::AramaSorgulamaSayfasi(session::sirket(), *m_katalog);
        pgcPlasiyer->addTab(aramaSorgulama, QStringLiteral("Arama Sorgulama"));
        online = new basketview::ui::OnlineMusteriSayfasi(*m_sepetBaglami);
        pgcPlasiyer->addTab(online, QStringLiteral("Online Müşteri"));
        takipKontrol = new basketview::ui::TakipListesiKontrolSayfasi(*m_sepetBaglami);
        // addTab returns the new index, so the follow-list control tab is shown only to
        // representatives.
        pgcPlasiyer->setTabVisible(pgcPlasiyer->addTab(takipKontrol, QStringLiteral("Takip Listesi Kontrol")), plasiyer);
        const auto analizler = analizSekmeleri(pgcPlasiyer, QStringLiteral("tabPlasiyer"), w);
        // The first analysis tab is moved to the front and becomes current below.
        pgcPlasiyer->tabBar()->moveTab(pgcPlasiyer->indexOf(analizler.value(0)), 0);
        // Here the ageing callback opens the report for whichever customer the page passes, not
        // the session's own.
        pgcPlasiyer->addTab(new accounts::ui::TahsilatListesiSayfasi(
                                {[]() -> db::Connection& { return session::sirket(); },
                                 [&w]() -> const session::TProgramUser& { return *w.ProgramUser; },
                                 [this, hb](const QString& kod) { accounts::ui::YaslandirmaRaporu(hb, kod, &m_w); }}),
                            QStringLiteral("Tahsilat Listesi"));
        pgcPlasiyer->setCurrentIndex(0);
        v->addWidget(pgcPlasiyer);
    }
    w.sayfaEkle(tabPlasiyer, QStringLiteral("Plasiyer"));
    // The page and its button are shown only in representative sessions.
    w.ogeGorunur(QStringLiteral("tabPlasiyer"), plasiyer);
    w.ogeGorunur(QStringLiteral("btnPlasiyer"), plasiyer);

    // The office's sales-support page.
    tabSatisDestek = satisDestekSayfasi();
    w.sayfaEkle(tabSatisDestek, QStringLiteral("Satış Destek"));
    w.ogeGorunur(QStringLiteral("tabSatisDestek"), ofis);
    // The sales-support page and its button are shown only to office users.
    w.ogeGorunur(QStringLiteral("btnSatisDestek"), ofis);

    // The card-payment page.
    auto* tabSanalPOS = new QWidget;
    tabSanalPOS->setObjectName(QStringLiteral("tabSanalPOS"));
    auto* pgcSanalPOS = new QTabWidget(tabSanalPOS);
    pgcSanalPOS->setObjectName(QStringLiteral("pgcSanalPOS"));
    (new QVBoxLayout(tabSanalPOS))->addWidget(pgcSanalPOS);
    analizSekmeleri(pgcSanalPOS, QStringLiteral("tabSanalPOS"), w);
    w.sayfaEkle(tabSanalPOS, QStringLiteral("Sanal Pos"));

    siparisBakiyeSayfalariniKur();

    // btnStok is left out; stokSayfasiniKur enables it once the stock page exists.
    for (QAction* a : {btnArama, btnSepet, btnSiparis, btnPlasiyer, btnFinans, btnSatisDestek, btnTakipListesiDenetle,
                       btnTusBilgi, btnVade, ackCalculator,
                       btnMusteriBilgileri, ackMusteriBilgileri})
        a->setEnabled(true);
    // The card-payment button is a constructor local, so it is found by object name.
    if (auto* a = w.findChild<QAction*>(QStringLiteral("btnSanalPos")))
        a->setEnabled(true);
    // Set last, so the MusteriDegisti hook ignores customer changes made while the pages were
    // still being built.
    m_kuruldu = true;
}

void AnaSayfalar::stokSayfasiniKur()
{
    // Builds the page only once, and only after sayfalariKur has made m_urun.
    if (stok || !m_urun)
        return;
    TfrmListeMain& w = m_w;
    // The best-sellers list follows the customer's right; representatives see it.
    const bool enCokSatan = w.ProgramUser->plasiyerOturumu() || !w.yetkiler.satirVar || w.yetkiler.ENCOKSATAN_GORME;
    stok = new products::ui::TStokSayfasi(*m_urun, enCokSatan);
    for (auto* l : {stok->bugunGiren, stok->enCokSatan, stok->alinanUrunler})
        l->gorunumAyarla(w.ProgramUser->plasiyerOturumu(), w.Properties->FAracMarka);
    // The stock page opens on today's goods-in, for today.
    for (auto* l : {stok->bugunGiren, stok->bugunCikan})
        if (l && l->dtIlk && w.ekran.bugun.isValid()) {
            l->dtIlk->setDate(w.ekran.bugun);
            l->dtSon->setDate(w.ekran.bugun);
        }
    analizSekmeleri(stok->pgcStok, QStringLiteral("tabStok"), w);
    stok->pgcStok->setCurrentWidget(stok->bugunGiren);
    // Search, basket, then stock.
    const int i = w.sayfaEkle(stok, QStringLiteral("Stok"));
    // Placed right after the basket: with search at 0 and the basket at 1, stock moves to index 2.
    w.pcAna->tabBar()->moveTab(i, w.pcAna->indexOf(sepet) + 1);
    btnStok->setEnabled(true);
}

QWidget* AnaSayfalar::satisDestekSayfasi()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tabSatisDestek"));
    auto* v = new QVBoxLayout(p);
    auto* baslik = new QLabel(QStringLiteral("Satış Destek İşlemleri"), p);
    QFont f = baslik->font();
    f.setBold(true);
    baslik->setFont(f);
    v->addWidget(baslik);
    // Each button is connected with the page object as receiver and stacked under the heading.
    auto dugme = [&](const char* ad, const QString& metin, std::function<void()> is) {
        auto* b = new QPushButton(metin, p);
        b->setObjectName(QString::fromLatin1(ad));
        b->setMinimumHeight(32);
        connect(b, &QPushButton::clicked, this, std::move(is));
        v->addWidget(b);
    };
    dugme("btnMuadil", QStringLiteral("Muadil Ürün Tanımlama"),
          [this] { products::ui::TfrmStokMuadil::ac(session::sirket(), &m_w); });
    dugme("btnTamamlayici", QStringLiteral("Tamamlayıcı Ürün Tanımlama"),
          [this] { products::ui::TfrmTamamlayici::ac(session::sirket(), &m_w); });
    dugme("btnRobot", QStringLiteral("Robot Kelime Kayıtları"),
          [this] { products::ui::TfrmRobot::ac(session::sirket(), &m_w); });
    // The source is static; the QPointer makes it return a default ErpOrtami once the window is
    // gone.
    orders::ui::TfrmSiparisBirlestirme::erpOrtamiKaynagi() = [w = QPointer<TfrmListeMain>(&m_w)] {
        return w ? w->ErpOrtami() : erp::ErpOrtami{};
    };
    dugme("btnSipToIrs", QStringLiteral("Sipariş İrsaliyeleştirme"),
          [this] { orders::ui::TfrmSiparisBirlestirme::ac(&m_w); });
    dugme("btnSiparisKapatma", QStringLiteral("Sipariş Kapatma"), [this] { siparisKapatma(); });
    dugme("btnMarkaSiparisKapatma", QStringLiteral("Marka Bazında Sipariş Kapatma"), [this] { markaSiparisKapatma(); });
    pgcSatisDestek = new QTabWidget(p);
    pgcSatisDestek->setObjectName(QStringLiteral("pgcSatisDestek"));

    // The waiting orders, the page's first tab.
    orders::ui::SiparisOnayBaglami b;
    b.baglanti = []() -> db::Connection& { return session::sirket(); };
    b.kullaniciKodu = [this] { return m_w.ProgramUser ? m_w.ProgramUser->KullaniciKodu : QString(); };
    // True only when the window is visible and not minimized, sales support is the current page,
    // and the order-approval tab is current inside it.
    b.sayfaEkranda = [this] {
        return m_w.isVisible() && !m_w.isMinimized() && m_w.pcAna->currentWidget() == tabSatisDestek &&
               pgcSatisDestek && pgcSatisDestek->currentWidget() == siparisOnay;
    };
    b.programAktif = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    // Brings the approval tab and the window to the front, maximizing a minimized window.
    b.sayfayiGoster = [this] {
        if (pgcSatisDestek && siparisOnay)
            pgcSatisDestek->setCurrentWidget(siparisOnay);
        sayfaGoster(tabSatisDestek);
        if (m_w.isMinimized())
            m_w.showMaximized();
        m_w.raise();
        m_w.activateWindow();
    };
    siparisOnay = new orders::ui::SiparisOnaySayfasi(std::move(b));
    pgcSatisDestek->addTab(siparisOnay, QStringLiteral("Sipariş Onay"));
    // An order opens in its window; the list is read again when it closes.
    connect(siparisOnay, &orders::ui::SiparisOnaySayfasi::siparisAcIstendi, this, [this](int siparisNo) {
        orders::ui::TFrmSiparisDetay::ac(siparisNo, &m_w);
        if (siparisOnay)
            siparisOnay->yenile();
    });
    // The selected waiting orders go into the ERP in one run.
    connect(siparisOnay->mmNetsisAktar, &QAction::triggered, this, [this] {
        // The QPointer lets the completion callback skip the refresh when the page no longer
        // exists.
        QPointer<orders::ui::SiparisOnaySayfasi> p = siparisOnay;
        if (p)
            m_w.SiparisleriAktar(p->seciliSiparisler(), [p] {
                if (p)
                    p->yenile();
            });
    });

    for (auto* sekme : analizSekmeleri(pgcSatisDestek, QStringLiteral("tabSatisDestek"), m_w))
        connect(sekme, &accounts::ui::RaporSekmesi::sevkPenceresiIstendi, this,
                [this](const QString& cari) { orders::ui::TfrmSiparisBirlestirme::SevkeHazirdanAc(&m_w, cari); });
    pgcSatisDestek->setCurrentWidget(siparisOnay);
    v->addWidget(pgcSatisDestek, 1);
    // Opening the tab "İşlemler" reloads the bank accounts.
    connect(pgcSatisDestek, &QTabWidget::currentChanged, this, [this](int i) {
        // The tab text is compared after removing '&' mnemonic markers; other tabs, or no finance
        // tab widget, do nothing.
        if (pgcSatisDestek->tabText(i).remove(u'&') != QStringLiteral("İşlemler") || !pgcFinans)
            return;
        // The bank-accounts tab is found by object name inside the finance tab widget.
        if (auto* banka = pgcFinans->findChild<accounts::ui::RaporSekmesi*>(QStringLiteral("tabBankaHesaplari")))
            banka->yenile();
    });
    return p;
}

void AnaSayfalar::takipListesiDenetle()
{
    // Runs only with the basket context built and a session open.
    if (m_sepetBaglami && session::oturum().OturumAcik)
        basketview::ui::TakipListesiDenetle(*m_sepetBaglami, m_w.tmrTakipListesi, &m_w);
}

void AnaSayfalar::siparisIceriginiSepeteEkle(std::optional<qint64> siparisNo)
{
    // With no user, nothing is added; the order number is optional and passed on unchanged.
    if (m_w.ProgramUser)
        basket::siparisIceriginiSepeteEkle(session::sirket(), basket::ui::sepetKullanicisi(*m_w.ProgramUser), siparisNo);
}

// tumu picks the all-movements window over the customer's own; an empty stock code or no user
// opens nothing.
void AnaSayfalar::stokHareketAc(const QString& stokKodu, const QString& stokAdi, bool tumu)
{
    if (!m_w.ProgramUser || stokKodu.isEmpty())
        return;
    accounts::ui::StokHareketBaglami b;
    b.baglanti = []() -> db::Connection& { return session::sirket(); };
    b.kullanici = [this]() -> const session::TProgramUser& { return *m_w.ProgramUser; };
    std::unique_ptr<accounts::ui::StokHareketPenceresi> frm;
    if (tumu)
        frm = std::make_unique<accounts::ui::TfrmTumStokHareket>(b, &m_w);
    else
        frm = std::make_unique<accounts::ui::TfrmStokHareket>(b, &m_w);
    frm->fStokKodu = stokKodu;
    frm->fStokAdi = stokAdi;
    // The window is modal and is freed by the unique_ptr when this returns.
    frm->exec();
}

void AnaSayfalar::musteriBilgileri()
{
    if (!m_w.ProgramUser)
        return;
    // The customer window lives on the stack and is shown modally for the session user.
    accounts::ui::TfrmMusteriBilgi frm(*m_w.ProgramUser, &m_w);
    frm.exec();
}

void AnaSayfalar::tusBilgisi()
{
    // With no user, the key help is shown as for a customer.
    basketview::ui::TfrmTusBilgi frm(m_w.ProgramUser && m_w.ProgramUser->plasiyerOturumu(), &m_w);
    frm.exec();
}

} // namespace app
