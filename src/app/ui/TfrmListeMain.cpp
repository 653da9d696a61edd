/*
 * The main window of the ordering client, built in a fixed order: the constructor lays out the
 * toolbar, the customer name bar, the currency panel, the representative card, the tabbed work
 * area, the status bar and the timers, and installs default callbacks for login, password change
 * and customer lookup. FormCreate then creates the session's settings, user and stock objects, and
 * must run before the window shows. The first show queues FormShow, which walks 27 recorded steps
 * from login to a ready session and calls named hooks that other subsystems register with
 * kancaEkle. Visibility, enablement, titles and pictures are recorded by object name and applied
 * to matching items in this window, in grids' columns and in windows shown over it. Closing goes
 * through FormCloseQuery and ProgramClose, which stops work, runs the closing hooks and releases
 * the session objects.
 */
#include "TfrmListeMain.h"

#include "OgeHedefleri.h"
#include "Kaynaklar.h"
#include "TFormArkaplan.h"
#include "TfrmGirisEkrani.h"
#include "TfrmPreloader.h"
#include "TfrmUserPasswordChange.h"
#include "UzakDestek.h"
#include "basket/StokBilgi.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/DialogHost.h"
#include "common/Utils.h"
#include "common/ui/AnaPencere.h"
#include "common/ui/Icons.h"
#include "common/ui/ModalOdak.h"
#include "content/ui/TfrmIstekSikayet.h"
#include "orders/ui/TFrmSiparisDetay.h"
#include "products/ui/TBaseRehberForm.h"
#include "session/DataModule.h"
#include "session/Oturum.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QStatusBar>
#include <QTabWidget>
#include <QTime>
#include <QProxyStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

namespace app {

namespace {

// Unpacks a colour stored as one integer. For example 0x00804020 gives red 0x20 (32), green 0x40
// (64) and blue 0x80 (128). Bits above the third byte are dropped, and the colour stays opaque.
QColor renk(int tcolor)
{
    // Platform colour values: red in the lowest byte, then green, then blue.
    return QColor(tcolor & 0xFF, (tcolor >> 8) & 0xFF, (tcolor >> 16) & 0xFF);
}

} // namespace

// Builds widgets and defaults only. Properties and ProgramUser stay null until FormCreate, so
// nothing here reads them; the default callbacks dereference them only when they are called.
TfrmListeMain::TfrmListeMain(QWidget* parent) : QMainWindow(parent)
{
    kaynaklariYukle();
    common::ui::ModalOdakKoruyucu::kur();
    setObjectName(QStringLiteral("frmListeMain"));
    // Reports a switched name that the target table does not know. Debug builds stop the program
    // with qFatal. Release builds only log with qCritical, and the caller still records and
    // applies the value.
    hedefBulunamadi = [](const QString& ad) {
#ifdef QT_DEBUG
        qFatal("Ayarın, yetkinin veya rolün hedefi pencerede yok: %s", qPrintable(ad));
#else
        qCritical("Ayarın, yetkinin veya rolün hedefi pencerede yok: %s", qPrintable(ad));
#endif
    };
    // Windows opened over this one get the recorded switches when they show.
    installEventFilter(this);
    // This default title stays until step 14 replaces it with the company name, when one is set.
    setWindowTitle(QStringLiteral("Tervana B2B Sipariş"));
    resize(1280, 800);

    // Toolbar.
    tbAna = addToolBar(QStringLiteral("Araçlar"));
    tbAna->setObjectName(QStringLiteral("tbAna"));
    tbAna->setMovable(false);
    tbAna->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Makes an auto-raised tool button owned by this window and adds it to the toolbar. The object
    // name lets the name-based switches (ogeGorunur and the rest) find it. The lambda captures by
    // reference, so it is only usable inside the constructor.
    auto dugme = [&](const char* name, const QString& text, const QString& hint, const char* icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setIcon(common::ui::ikon(QString::fromLatin1(icon)));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        tbAna->addWidget(b);
        return b;
    };
    // Hidden and disabled until step 6 decides whether this session may change customers. Both
    // shortcuts work while any widget of this window has the focus.
    ackCariSecim = new QAction(common::ui::ikon(QStringLiteral("user")), QStringLiteral("Cari Seçimi"), this);
    ackCariSecim->setObjectName(QStringLiteral("ackCariSecim"));
    ackCariSecim->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_1)});
    ackCariSecim->setShortcutContext(Qt::WindowShortcut);
    ackCariSecim->setVisible(false);
    ackCariSecim->setEnabled(false);
    tbAna->addAction(ackCariSecim);
    // Added to the window rather than the toolbar, so it is a named child that the name lookups
    // reach. Step 6 shows and enables it only for representative sessions.
    mmSeciliurunleriFarkliCariyeaktar = new QAction(QStringLiteral("Seçili Ürünleri Farklı Cariye aktar"), this);
    mmSeciliurunleriFarkliCariyeaktar->setObjectName(QStringLiteral("mmSeciliurunleriFarkliCariyeaktar"));
    mmSeciliurunleriFarkliCariyeaktar->setVisible(false);
    mmSeciliurunleriFarkliCariyeaktar->setEnabled(false);
    addAction(mmSeciliurunleriFarkliCariyeaktar);
    tbAna->addSeparator();
    btnIstekSikayet = dugme("btnIstekSikayet", QStringLiteral("İstek Öneri"), QStringLiteral("İstek Öneri"), "order");
    btnPasswordChange = dugme("btnPasswordChange", QStringLiteral("Şifre"), QStringLiteral("Şifre değiştir"), "settings");
    btnRemoteDesktop = dugme("btnRemoteDesktop", QStringLiteral("Yardım"), QStringLiteral("Uzaktan Yardım"), "question");
    // The toolbar buttons call member slots. The customer action only runs the CariSecim hook.
    connect(btnPasswordChange, &QToolButton::clicked, this, &TfrmListeMain::btnPasswordChangeClick);
    connect(btnRemoteDesktop, &QToolButton::clicked, this, &TfrmListeMain::btnRemoteDesktopClick);
    connect(btnIstekSikayet, &QToolButton::clicked, this, &TfrmListeMain::btnIstekSikayetClick);
    connect(ackCariSecim, &QAction::triggered, this, &TfrmListeMain::ackCariSecimExecute);

    // Work area: customer name bar, representative card and currency panel, then the pages.
    auto* merkez = new QWidget(this);
    auto* v = new QVBoxLayout(merkez);
    v->setContentsMargins(4, 4, 4, 4);
    auto* ust = new QHBoxLayout;
    // The customer's name, filled by MusteriYukle and hidden by the MUSTERIISIM setting when that
    // is present and false.
    pnlMusteriAdi = new QLabel(merkez);
    pnlMusteriAdi->setObjectName(QStringLiteral("pnlMusteriAdi"));
    pnlMusteriAdi->setMinimumHeight(28);
    QFont f = pnlMusteriAdi->font();
    f.setBold(true);
    // The name is shown bold and two points larger than the inherited font.
    f.setPointSize(f.pointSize() + 2);
    pnlMusteriAdi->setFont(f);
    // A long customer name is cut, never the exchange rates beside it.
    pnlMusteriAdi->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Stretch 1 gives the name bar all the free width of the top row.
    ust->addWidget(pnlMusteriAdi, 1);

    // The exchange-rate panel stays hidden until EkranHazirla finds that rates are to be shown.
    // Nothing here hides it again.
    pnlDoviz = new QWidget(merkez);
    pnlDoviz->setObjectName(QStringLiteral("pnlDoviz"));
    auto* dh = new QHBoxLayout(pnlDoviz);
    dh->setContentsMargins(0, 0, 0, 0);
    pnlEuro = new QLabel(pnlDoviz);
    pnlEuro->setObjectName(QStringLiteral("pnlEuro"));
    pnlDolar = new QLabel(pnlDoviz);
    pnlDolar->setObjectName(QStringLiteral("pnlDolar"));
    dh->addWidget(new QLabel(QStringLiteral("Euro:"), pnlDoviz));
    dh->addWidget(pnlEuro);
    dh->addSpacing(8);
    dh->addWidget(new QLabel(QStringLiteral("Dolar:"), pnlDoviz));
    dh->addWidget(pnlDolar);
    pnlDoviz->setVisible(false);
    ust->addWidget(pnlDoviz);

    // The representative card stays hidden until temsilciGoster receives data.
    grpTemsilci = new QGroupBox(QStringLiteral("Müşteri Temsilciniz"), merkez);
    grpTemsilci->setObjectName(QStringLiteral("grpTemsilci"));
    auto* tv = new QVBoxLayout(grpTemsilci);
    lblTemsilciAdi = new QLabel(grpTemsilci);
    lblTemsilciAdi->setObjectName(QStringLiteral("lblTemsilciAdi"));
    lblTemsilciCep = new QLabel(grpTemsilci);
    lblTemsilciCep->setObjectName(QStringLiteral("lblTemsilciCep"));
    lblTemsilciMail = new QLabel(grpTemsilci);
    lblTemsilciMail->setObjectName(QStringLiteral("lblTemsilciMail"));
    tv->addWidget(lblTemsilciAdi);
    tv->addWidget(lblTemsilciCep);
    tv->addWidget(lblTemsilciMail);
    grpTemsilci->setVisible(false);
    ust->addWidget(grpTemsilci);
    v->addLayout(ust);

    // The work area. Its first page is a home text that step 27 fills. Other pages come in through
    // sayfaEkle, so that the recorded switches reach their items.
    pcAna = new QTabWidget(merkez);
    pcAna->setObjectName(QStringLiteral("pcAna"));
    tabAnaSayfa = new QWidget(pcAna);
    tabAnaSayfa->setObjectName(QStringLiteral("tabAnaSayfa"));
    auto* av = new QVBoxLayout(tabAnaSayfa);
    lblAnaSayfa = new QLabel(tabAnaSayfa);
    lblAnaSayfa->setObjectName(QStringLiteral("lblAnaSayfa"));
    lblAnaSayfa->setAlignment(Qt::AlignCenter);
    lblAnaSayfa->setWordWrap(true);
    av->addWidget(lblAnaSayfa);
    pcAna->addTab(tabAnaSayfa, QStringLiteral("Ana Sayfa"));
    v->addWidget(pcAna, 1);
    setCentralWidget(merkez);

    // Status bar: customer code, name, terminal, condition, phone, the settings' text; the stopwatch.
    for (int i = 0; i < 6; ++i) {
        // Six panels are created, indexed in the order the comment above gives. MusteriYukle fills
        // them by index, and anaEkraniUygula writes index 5, which therefore always exists.
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("stbPanel%1").arg(i));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The name and the settings' text take what is left, also less than their length.
        if (i == 1 || i == 5)
            l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Only the name panel (1) and the settings' text panel (5) stretch. The others keep their
        // natural width.
        statusBar()->addWidget(l, i == 1 || i == 5 ? 1 : 0);
        durumPanelleri << l;
    }
    // A permanent widget sits at the right end of the bar. tmrAktif refreshes it every second
    // while the program is active.
    lblAktifSure = new QLabel(QStringLiteral("00:00:00"), this);
    lblAktifSure->setObjectName(QStringLiteral("lblAktifSure"));
    lblAktifSure->setToolTip(QStringLiteral("Aktif çalışma süresi"));
    statusBar()->addPermanentWidget(lblAktifSure);

    // Timers, all disabled until their step.
    timerBaglaKanca(tmrTakipListesi, "tmrTakipListesi", 3600000);
    // Intervals are in milliseconds; 405000 is 6 minutes 45 seconds, and the first timer's 3600000
    // is one hour. Each timer's timeout runs the hook named after it plus "Timer".
    timerBaglaKanca(tmrReklam, "tmrReklam", 405000);
    timerBaglaKanca(tmrReklam2, "tmrReklam2", 360000);
    timerBaglaKanca(TimerVersiyonKontrol, "TimerVersiyonKontrol", 600000);
    timerBaglaKanca(tmrYuruyenYazi, "tmrYuruyenYazi", 30000);
    timerBaglaKanca(tmrBannerLeft, "tmrBannerLeft", 18000);
    timerBaglaKanca(tmrBannerRight, "tmrBannerRight", 18000);
    timerBaglaKanca(tmrFooter, "tmrFooter", 18000);
    timerBaglaKanca(tmrSiparisOnay, "tmrSiparisOnay", 60000);
    timerBaglaKanca(TimerPos, "TimerPos", 65000);
    // The activity timer is not tied to a hook; its timeout redraws the clock directly.
    tmrAktif.setObjectName(QStringLiteral("tmrAktif"));
    tmrAktif.setInterval(1000);
    connect(&tmrAktif, &QTimer::timeout, this, &TfrmListeMain::aktifSureGoster);

    // Default answers of the steps; the process entry and tests may replace them.
    girisEkrani = [](TfrmListeMain& w) {
        // The default login step. When the station's identity is missing, it warns and returns
        // false without opening the dialog. Otherwise it returns true once the dialog closes,
        // whether or not a login happened; step 2 checks the session flag for that.
        TfrmGirisEkrani frm(*w.Properties, *w.ProgramUser, *w.DataModul(), &w);
        if (!frm.kimlikVar()) {
            common::UyariGoster(QStringLiteral("İş istasyonu tanımı (Istasyon.ini) okunamadı. Kurulumu kontrol ediniz."),
                                common::Dikkat);
            return false;
        }
        // The dialog's customer choice and update calls go back through this window.
        // guncellemeSihirbazi is read when the dialog calls it, so a wizard set later is still
        // used.
        frm.musteriYukle = [&w](const QString& kod) { w.MusteriYukle(kod); };
        frm.guncellemeVarMi = w.guncellemeVarMi;
        frm.guncellemeSihirbazi = [&w] {
            if (w.guncellemeSihirbazi)
                w.guncellemeSihirbazi(w);
        };
        frm.exec();
        return true;
    };
    // The flag passes through as Zorunlu. Step 3 passes true; the toolbar button passes false.
    sifreDegistirme = [](TfrmListeMain& w, bool zorunlu) {
        TfrmUserPasswordChange frm(session::sirket(), *w.ProgramUser, &w);
        frm.Zorunlu = zorunlu;
        frm.exec();
    };
    // Opens the customer lookup restricted by the given limits and returns its result. Step 6
    // treats an empty result as no customer chosen.
    cariSecimi = [](TfrmListeMain& w, const CariKisiti& k) {
        QString sonuc;
        return products::ui::TRehber::RehberCreate(session::sirket(), products::rbCari, true, sonuc,
                                                   products::kisitlar(k.kisitlar), &w);
    };
    // Order windows opened anywhere transfer through this window.
    orders::ui::oturumAktarimi() = [this](orders::ui::TFrmSiparisDetay& f) { actTicariExecute(f); };
}

// If the window is destroyed without a close, ProgramClose still runs while session objects exist.
// Timers then stop and the session's pointers are cleared before the members go.
TfrmListeMain::~TfrmListeMain()
{
    if (!m_kapandi && (Properties || ProgramUser))
        ProgramClose();
    // The program-wide callbacks point at this window.
    session::Oturum& o = session::oturum();
    // These program-wide callbacks capture this window. Clearing them keeps later calls from
    // reaching a destroyed object.
    o.anaPencereyiKapat = nullptr;
    o.uygulamayiSonlandir = nullptr;
    orders::ui::oturumAktarimi() = nullptr;
    // Another window may already be registered as the main window. It is left alone.
    if (common::ui::anaPencere() == this)
        common::ui::setAnaPencere(nullptr);
}

// Names the timer, sets its interval and ties its timeout to a hook. For example, "tmrFooter" runs
// the hooks under "tmrFooterTimer", and a timeout with no such hook does nothing.
void TfrmListeMain::timerBaglaKanca(QTimer& t, const char* ad, int interval)
{
    t.setObjectName(QString::fromLatin1(ad));
    t.setInterval(interval);
    const QString kanca = QString::fromLatin1(ad) + QStringLiteral("Timer");
    connect(&t, &QTimer::timeout, this, [this, kanca] { kancaCalistir(kanca); });
}

// Lists all eleven timers, including the activity timer.
QList<QTimer*> TfrmListeMain::zamanlayicilar()
{
    return {&tmrTakipListesi, &tmrReklam,      &tmrReklam2, &TimerVersiyonKontrol, &tmrYuruyenYazi, &tmrBannerLeft,
            &tmrBannerRight,  &tmrFooter,      &tmrSiparisOnay, &TimerPos, &tmrAktif};
}

// The data module goes both here and into the shared session. Steps 10 and 20 of FormShow use
// m_data, unless the host flag is set, so it must be set before the window shows.
void TfrmListeMain::setDataModul(session::TDataListeModul* data)
{
    m_data = data;
    session::oturum().DataModul = data;
}

// ---------------------------------------------------------------------------------------------
// Hooks and named items

void TfrmListeMain::kancaEkle(const QString& ad, Kanca k)
{
    // Several hooks may share one name; they run in the order they were added. The first add
    // creates the entry, so kancaVar becomes true from then on.
    m_kancalar[ad].append(std::move(k));
}

bool TfrmListeMain::kancaVar(const QString& ad) const
{
    // True only once some hook was added under this name, even a null one.
    return m_kancalar.contains(ad);
}

void TfrmListeMain::kancaCalistir(const QString& ad)
{
    // Iterates over a copy, so a hook that adds hooks under the same name does not disturb this
    // run; the new ones run next time. An unknown name gives an empty list, and null hooks are
    // skipped.
    const QList<Kanca> list = m_kancalar.value(ad);
    for (const Kanca& k : list)
        if (k)
            k(*this);
}

// The value is recorded even for an unknown name, and then applied to what exists now. Windows
// shown later get it through eventFilter.
void TfrmListeMain::ogeGorunur(const QString& ad, bool gorunur)
{
    if (!ogeYeri(ad))
        hedefBulunamadi(ad);
    m_gorunurluk.insert(ad, gorunur);
    ogeleriUygula(this, ad);
}

void TfrmListeMain::ogeEtkin(const QString& ad, bool etkin)
{
    if (!ogeYeri(ad))
        hedefBulunamadi(ad);
    m_etkinlik.insert(ad, etkin);
    ogeleriUygula(this, ad);
}

// nullopt means no decision was recorded, which differs from false. ogeyiUygula leaves such items
// as they are.
std::optional<bool> TfrmListeMain::ogeGorunurMu(const QString& ad) const
{
    const auto it = m_gorunurluk.constFind(ad);
    return it == m_gorunurluk.constEnd() ? std::nullopt : std::optional<bool>(*it);
}

std::optional<bool> TfrmListeMain::ogeEtkinMi(const QString& ad) const
{
    const auto it = m_etkinlik.constFind(ad);
    return it == m_etkinlik.constEnd() ? std::nullopt : std::optional<bool>(*it);
}

// The title reaches only actions, buttons and labels with this name; other kinds of object ignore
// it.
void TfrmListeMain::ogeBaslik(const QString& ad, const QString& baslik)
{
    if (!ogeYeri(ad))
        hedefBulunamadi(ad);
    m_basliklar.insert(ad, baslik);
    ogeleriUygula(this, ad);
}

// The bytes are decoded only when applied, and only into labels. If decoding fails, the label's
// picture stays unchanged.
void TfrmListeMain::ogeResim(const QString& ad, const QByteArray& resim)
{
    if (!ogeYeri(ad))
        hedefBulunamadi(ad);
    m_resimler.insert(ad, resim);
    ogeleriUygula(this, ad);
}

// Applies every recorded switch to an item created after the fact, and to the items inside it.
void TfrmListeMain::ogeKaydet(QObject* oge)
{
    if (oge)
        ogeleriUygula(oge);
}

namespace {

// findChildren searches all descendants. The root itself is put first when it has the type and, if
// a name is given, carries that name. For example, altlar<QObject>(dlg, "btnIade") includes dlg
// only when dlg's object name is btnIade.
template <class T>
QList<T*> altlar(const QObject* kok, const QString& ad = QString())
{
    QList<T*> l = ad.isEmpty() ? kok->findChildren<T*>() : kok->findChildren<T*>(ad);
    if (auto* k = qobject_cast<T*>(const_cast<QObject*>(kok)); k && (ad.isEmpty() || kok->objectName() == ad))
        l.prepend(k);
    return l;
}

} // namespace

// Counts the objects with this name, plus one for each catalogue grid that has a column with it.
// One action named X and two grids each having a column X give 3.
int TfrmListeMain::ogeSayisi(const QString& ad, const QObject* kok) const
{
    if (!kok)
        kok = this;
    int n = int(altlar<QObject>(kok, ad).size());
    for (const catalogue::ui::KatalogIzgara* g : altlar<catalogue::ui::KatalogIzgara>(kok))
        if (g->kolonBul(ad) >= 0)
            ++n;
    return n;
}

// Lists the names whose presence disagrees with the target table. Items of the Pencere and
// KomutBekliyor places must exist at least once, and items of the SayfaBekliyor place must not
// exist yet; other places are not checked.
QStringList TfrmListeMain::uyumsuzOgeler() const
{
    QStringList l;
    for (const OgeHedefi& h : ogeHedefleri()) {
        const int n = ogeSayisi(h.ad);
        const bool olmali = h.yer == OgeYeri::Pencere || h.yer == OgeYeri::KomutBekliyor;
        const bool olmamali = h.yer == OgeYeri::SayfaBekliyor;
        if ((olmali && n == 0) || (olmamali && n > 0))
            l << h.ad;
    }
    return l;
}

// Applies the switches to every object with the name. Grid columns only follow a recorded
// visibility; enablement, titles and pictures do not reach columns.
void TfrmListeMain::ogeleriUygula(QObject* kok, const QString& ad)
{
    for (QObject* o : altlar<QObject>(kok, ad))
        ogeyiUygula(o);
    const auto g = ogeGorunurMu(ad);
    if (!g)
        return;
    for (catalogue::ui::KatalogIzgara* iz : altlar<catalogue::ui::KatalogIzgara>(kok))
        iz->kolonIzni(iz->kolonBul(ad), *g);
}

// Gathers each name that has any recorded switch, with no duplicates. KomutBekliyor targets are
// always included, so these commands are switched off even when never named, and each name is
// applied once.
void TfrmListeMain::ogeleriUygula(QObject* kok)
{
    QStringList adlar = m_gorunurluk.keys();
    for (auto it = m_etkinlik.cbegin(); it != m_etkinlik.cend(); ++it)
        if (!m_gorunurluk.contains(it.key()))
            adlar << it.key();
    for (const OgeHedefi& h : ogeHedefleri())
        if (h.yer == OgeYeri::KomutBekliyor && !adlar.contains(h.ad))
            adlar << h.ad;
    for (const QString& ad : m_basliklar.keys() + m_resimler.keys())
        if (!adlar.contains(ad))
            adlar << ad;
    for (const QString& ad : adlar)
        ogeleriUygula(kok, ad);
}

// Each switch is optional. Only recorded ones change the item, except for waiting commands, which
// are forced hidden and disabled.
void TfrmListeMain::ogeyiUygula(QObject* o)
{
    const QString ad = o->objectName();
    auto g = ogeGorunurMu(ad);
    auto e = ogeEtkinMi(ad);
    // A command that would open nothing is not offered.
    if (ogeYeri(ad) == OgeYeri::KomutBekliyor)
        g = e = false;
    if (const auto b = m_basliklar.constFind(ad); b != m_basliklar.constEnd()) {
        if (auto* a = qobject_cast<QAction*>(o))
            a->setText(*b);
        else if (auto* d = qobject_cast<QAbstractButton*>(o))
            d->setText(*b);
        else if (auto* l = qobject_cast<QLabel*>(o))
            l->setText(*b);
    }
    if (const auto r = m_resimler.constFind(ad); r != m_resimler.constEnd())
        if (auto* l = qobject_cast<QLabel*>(o)) {
            QPixmap p;
            if (p.loadFromData(*r))
                l->setPixmap(p);
        }
    // Actions are not widgets, so they end here after their own visibility and enablement.
    if (auto* a = qobject_cast<QAction*>(o)) {
        if (g)
            a->setVisible(*g);
        if (e)
            a->setEnabled(*e);
        return;
    }
    if (auto* w = qobject_cast<QWidget*>(o)) {
        if (g) {
            // A page of a tab control (the work area or one inside a page) is shown or hidden as a tab.
            QTabWidget* sekmeler = w->parentWidget() ? qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()) : nullptr;
            const int idx = sekmeler ? sekmeler->indexOf(w) : -1;
            if (idx >= 0)
                sekmeler->setTabVisible(idx, *g);
            else
                w->setVisible(*g);
        }
        if (e)
            w->setEnabled(*e);
    }
}

// Installed on this window in the constructor. Every widget added as a direct child gets the
// filter too, and when such a child is a window (a dialog) and shows, the recorded switches are
// applied to it. The base result is returned, so no event is consumed.
bool TfrmListeMain::eventFilter(QObject* o, QEvent* e)
{
    if (o == this && e->type() == QEvent::ChildAdded) {
        QObject* c = static_cast<QChildEvent*>(e)->child();
        if (c->isWidgetType())
            c->installEventFilter(this);
    } else if (o != this && e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
        ogeleriUygula(o);
    }
    return QMainWindow::eventFilter(o, e);
}

// Applies the switches right after adding, so the page's items start in their recorded states.
// Returns the new tab's index.
int TfrmListeMain::sayfaEkle(QWidget* sayfa, const QString& baslik)
{
    const int idx = pcAna->addTab(sayfa, baslik);
    ogeleriUygula(sayfa);
    return idx;
}

// ---------------------------------------------------------------------------------------------
// FormCreate (A1–A7)

void TfrmListeMain::FormCreate()
{
    // A1
    lblTemsilciAdi->clear();
    // Reset before FormShow can run.
    AramaSirasi = 0;
    // A2
    Properties = std::make_unique<session::TProperties>();
    // Published to the shared session. ProgramClose clears this pointer before it destroys the
    // object.
    session::oturum().Properties = Properties.get();
    // A3
    GorunumAyarla();
    // A4: unhandled exceptions reach the central handler through the application's notify().
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        // The activity clock follows the application's focus: it runs only while a window of this
        // process is active.
        if (s == Qt::ApplicationActive)
            ActivePrg();
        else
            DeactivePrg();
    });
    // Already active (a window of this process had the focus): no change will be reported.
    if (qApp->applicationState() == Qt::ApplicationActive)
        ActivePrg();
    // Registered as the main window. The destructor undoes this only while it still points here.
    common::ui::setAnaPencere(this);
    session::oturum().anaPencereyiKapat = [this] { close(); };
    // Looks up the member callback when called, so one set after FormCreate is used.
    session::oturum().uygulamayiSonlandir = [this] {
        if (uygulamayiSonlandir)
            uygulamayiSonlandir();
    };
    // A5
    ProgramUser = std::make_unique<session::TProgramUser>();
    // Published like Properties, and cleared in ProgramClose before the object is reset.
    session::oturum().ProgramUser = ProgramUser.get();
    // A6
    StokBilgi = std::make_unique<basket::TStokBilgi>();
    // A7: the fixed columns of the report grids.
    kancaCalistir(QStringLiteral("RaporKolonlari"));
}

// Reads Properties throughout, so it needs A2 before it. The view storage is named after
// FCompanyBr and restored here; ProgramClose saves it.
void TfrmListeMain::GorunumAyarla()
{
    gorunumDeposu.setStorageName(Properties->FCompanyBr);
    gorunumDeposu.geriYukle();

    QPalette p = palette();
    p.setColor(QPalette::Window, renk(Properties->FP_FormColor));
    p.setColor(QPalette::WindowText, renk(Properties->FP_FormTextColor));
    setPalette(p);
    // Turns a packed colour into the "#rrggbb" text that style sheets take.
    const auto css = [](int c) { return renk(c).name(); };
    // The name bar runs a horizontal gradient between the two configured colours, with the
    // configured text colour.
    pnlMusteriAdi->setStyleSheet(QStringLiteral("QLabel#pnlMusteriAdi { padding: 2px 8px; color: %1; "
                                                "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3); }")
                                     .arg(css(Properties->FP_NameBarTextColor), css(Properties->FP_NameBarColorStar),
                                          css(Properties->FP_NameBarColorStop)));
    // The pressed page button and the one under the mouse wear the tool-button gradient.
    tbAna->setStyleSheet(QStringLiteral("QToolBar#tbAna { border: none; spacing: 4px; background-color: qlineargradient("
                                        "x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); } "
                                        "QToolBar#tbAna QToolButton { color: %3; padding: 2px 6px; border: 1px solid transparent; "
                                        "border-radius: 3px; } "
                                        "QToolBar#tbAna QToolButton:hover, QToolBar#tbAna QToolButton:checked { "
                                        "border-color: %5; background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                        "stop:0 %4, stop:1 %5); }")
                             .arg(css(Properties->FP_TopBarColorStart), css(Properties->FP_TopBarColorStop),
                                  css(Properties->FP_TopBarTextColor), css(Properties->FP_TopBarButtonColorStart),
                                  css(Properties->FP_TopBarButtonColorStop)));
    // At 1366 pixels the office's buttons do not all fit; the toolbar's own overflow arrow is
    // drawn in the text colour, which the gradient swallows.
    struct GenisTasma : QProxyStyle {
        // Widens only the toolbar's overflow button to 30 pixels; every other metric comes from
        // the base style.
        int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override
        {
            return m == PM_ToolBarExtensionExtent ? 30 : QProxyStyle::pixelMetric(m, o, w);
        }
    };
    // Parented to the toolbar so that it is deleted with it.
    auto* tasma = new GenisTasma;
    tasma->setParent(tbAna);
    tbAna->setStyle(tasma);
    // The overflow button carries the object name the toolkit gives it. When it is not found, the
    // default icon stays.
    if (auto* diger = tbAna->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
        diger->setIcon(common::ui::ikon(QStringLiteral("more")));
        diger->setToolTip(QStringLiteral("Diğer düğmeler"));
    }
    // Grid headers and the editor that has the keyboard, in every page and dialog of the window.
    setStyleSheet(QStringLiteral("QHeaderView::section { color: %1; } "
                                 "QLineEdit:focus, QComboBox:focus, QPlainTextEdit:focus, QAbstractSpinBox:focus "
                                 "{ background-color: %2; }")
                      .arg(css(Properties->FP_HeaderTextColor), css(Properties->FP_ComponentsFocusColor)));
    // The update channel of the version check.
    kancaCalistir(QStringLiteral("GuncellemeAyarla"));
    // Turkish texts of the toolkit's own dialogs, where the system has them.
    static QTranslator* ceviri = nullptr;
    // Created once per process and owned by the application. A failed load leaves it uninstalled,
    // and it is not retried.
    if (!ceviri) {
        ceviri = new QTranslator(qApp);
        if (ceviri->load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(ceviri);
    }
}

// ---------------------------------------------------------------------------------------------
// FormShow (steps 1–27)

void TfrmListeMain::adim(int no, const char* ad)
{
    // Records each step as its number and name, for example "5 AyarlarYukle", and signals it
    // before the step's work starts.
    baslangicIzi << QStringLiteral("%1 %2").arg(no).arg(QString::fromLatin1(ad));
    emit adimBasladi(no);
}

// The zero-delay timer runs FormShow after the current event has been processed, so the login
// window opens over a window already shown. The flags make sure it is queued at most once.
void TfrmListeMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!m_formShowPlanlandi && !m_formShowCalisti) {
        m_formShowPlanlandi = true;
        // After the window is on screen: the login window opens over it.
        QTimer::singleShot(0, this, [this] {
            // FormShow may have been called directly in the meantime.
            if (!m_formShowCalisti)
                FormShow();
        });
    }
}

void TfrmListeMain::resizeEvent(QResizeEvent* e)
{
    // Runs the FormResize hooks on every size change.
    QMainWindow::resizeEvent(e);
    // The banner pages place their arrows.
    kancaCalistir(QStringLiteral("FormResize"));
}

// Needs FormCreate first, because it dereferences ProgramUser and Properties. The early returns
// leave all later steps unrun. close() leads to closeEvent, whose FormCloseQuery closes without
// asking once the session flag is false.
void TfrmListeMain::FormShow()
{
    // Runs once per window, whoever calls it first.
    if (m_formShowCalisti)
        return;
    m_formShowCalisti = true;
    session::Oturum& o = session::oturum();
    session::TProgramUser& u = *ProgramUser;
    session::TProperties& p = *Properties;

    adim(1, "GirisEkrani");
    // With no login callback, the step counts as not opened and the window closes.
    const bool girisAcildi = girisEkrani ? girisEkrani(*this) : false;

    adim(2, "OturumKontrol");
    if (!girisAcildi || !o.OturumAcik) {
        o.OturumAcik = false;
        close();
        return;
    }

    adim(3, "SifreDegistir");
    // The mandatory change is offered only when the session requires it and a callback exists.
    if (o.SifreDegistirilmeli && sifreDegistirme)
        sifreDegistirme(*this, true);

    adim(4, "AcilisMesaji");
    kancaCalistir(QStringLiteral("AcilisMesaji"));

    adim(5, "AyarlarYukle");
    // AyarlarYukle rethrows a failure, which ends FormShow here.
    AyarlarYukle();
    // The work-area pages need the session's settings; the later steps fill them.
    kancaCalistir(QStringLiteral("SayfalariKur"));

    adim(6, "CariSecimi");
    // A representative session may move products between customers and must pick one now. An empty
    // choice ends the session.
    if (u.plasiyerOturumu()) {
        ackCariSecim->setEnabled(true);
        ackCariSecim->setVisible(true);
        mmSeciliurunleriFarkliCariyeaktar->setEnabled(true);
        mmSeciliurunleriFarkliCariyeaktar->setVisible(true);
        const QString kod = cariSecimi ? cariSecimi(*this, CariKisiti{u.PlasiyerCariKisit}) : QString();
        if (kod.isEmpty()) {
            o.OturumAcik = false;
            close();
            return;
        }
        MusteriYukle(kod);
    } else if (p.CokluCari && session::CokluCariMi(session::sirket(), u.AyniCari)) {
        ackCariSecim->setEnabled(true);
        ackCariSecim->setVisible(true);
    }

    adim(7, "ProgramAktifMi");
    // ProgramAktifMi may already have ended the program. The session flag is checked before going
    // on.
    ProgramAktifMi(u.KullaniciTipi);
    if (!o.OturumAcik)
        return;

    adim(8, "EkranHazirla");
    EkranHazirla();

    adim(9, "PlasiyerListesiYukle");
    plasiyerListesi = session::PlasiyerListesiYukle(session::sirket());
    kancaCalistir(QStringLiteral("PlasiyerListesiYukle"));

    adim(10, "AppUserKontrol");
    // The data module is needed here unless the host flag is set.
    if (!p.VortaHost)
        m_data->AppUserKontrol();

    adim(11, "KriterListeleriYukle");
    kancaCalistir(QStringLiteral("KriterListeleriYukle"));

    adim(12, "tmrTakipListesi");
    tmrTakipListesi.start();

    adim(13, "GetGridValues");
    kancaCalistir(QStringLiteral("GetGridValues"));

    adim(14, "Baslik");
    setWindowTitle(p.Company.isEmpty() ? QStringLiteral("Tervana B2B Sipariş") : p.Company);

    adim(15, "ProfilAyarla");
    kancaCalistir(QStringLiteral("ProfilAyarla"));

    adim(16, "VadeKontrol");
    kancaCalistir(QStringLiteral("VadeKontrol"));
    kancaCalistir(QStringLiteral("CekSenetUyari"));
    kancaCalistir(QStringLiteral("DigerSanalPos"));

    adim(17, "WebCache");
    kancaCalistir(QStringLiteral("WebCacheTemizle"));

    adim(18, "Yetkiler");
    if (!u.plasiyerOturumu()) {
        // Rights are loaded for the customer's own session only. Status "B" shows the configured
        // invoice-lock message when invoice locking is on.
        YetkiYukle(u.CariKodu, u.TerninalNo);
        if (p.FaturaKilit && u.Durumu == QLatin1String("B"))
            common::UyariGoster(p.FaturaMesaj, common::Dikkat);
    } else {
        if (p.SepetRehber_HizliCari)
            ogeGorunur(QStringLiteral("pnlCari"), true);
        // For representatives, a locked customer only gets a warning: "B" for invoices, "C" for
        // everything.
        if (u.Durumu == QLatin1String("B"))
            common::UyariGoster(QStringLiteral("Müşteri Fatura işlemlerine kilitli"), common::Dikkat);
        else if (u.Durumu == QLatin1String("C"))
            common::UyariGoster(QStringLiteral("Müşteri Tüm işlemlere Kilitli"), common::Dikkat);
    }

    kancaCalistir(QStringLiteral("YetkilerYuklendi"));

    adim(19, "OzelYaslandirma");
    if (p.OzelYaslandirma) {
        // The ageing page is shown and its hook runs only with the special-ageing setting.
        ogeGorunur(QStringLiteral("tabYaslandirma"), true);
        kancaCalistir(QStringLiteral("OzelYaslandirma"));
    }

    adim(20, "tmrKontrol");
    if (!p.VortaHost)
        m_data->tmrKontrol.start();

    adim(21, "BildirimSesi");
    if (u.KullaniciTipi == session::Ofis) {
        // The chime the alert host plays; one sound for the whole program.
        QFile f(QStringLiteral(":/orders/bildirim.wav"));
        if (f.open(QIODevice::ReadOnly))
            bildirimSesi = f.readAll();
    }

    adim(22, "VersiyonKontrol");
    // A version the server asks for that differs from this program's version starts the wizard.
    // Whatever it returns, the program then ends; false also gets a warning.
    if (p.Versiyon != common::DosyaVersiyonu()) {
        if (guncellemeSihirbazi) {
            // Coming back without a restart means the update did not happen.
            if (!guncellemeSihirbazi(*this))
                common::UyariGoster(QStringLiteral("Güncelleme başarısız.."), common::Dikkat);
            sonlandir();
            return;
        }
        // Without a wizard the mismatch is only logged, and the startup continues.
        qWarning("Sunucunun istediği sürüm %s, bu program %s; güncelleme kanalı kurulu değil.", qPrintable(p.Versiyon),
                 qPrintable(common::DosyaVersiyonu()));
    }

    adim(23, "SiparisBakiye");
    if (p.SiparisBakiyeGorunsun)
        kancaCalistir(QStringLiteral("SiparisBakiye"));

    adim(24, "mmStokHareket");
    {
        // The command is enabled exactly when it is visible. The action's own state is used when
        // the action exists; otherwise the recorded visibility is used, and false when none was
        // recorded.
        QAction* mm = findChild<QAction*>(QStringLiteral("mmStokHareket"));
        const bool gorunur = mm ? mm->isVisible() : ogeGorunurMu(QStringLiteral("mmStokHareket")).value_or(false);
        ogeEtkin(QStringLiteral("mmStokHareket"), gorunur);
    }

    adim(25, "ModalKancalari");
    // Needs the background window. The lambda reads the dimming setting on each call, and gives
    // false once Properties is gone.
    if (m_arkaplan)
        m_modal = std::make_unique<ModalIzleyici>(*m_arkaplan, [this] { return Properties && Properties->EkrarKarartma; });

    adim(26, "Zamanlayicilar");
    // These timers start only now, after the pages and rights are in place.
    tmrReklam.start();
    tmrReklam2.start();
    TimerVersiyonKontrol.start();

    adim(27, "OturumAcik");
    // With the pages in place every switched name must find its item.
    if (kancaVar(QStringLiteral("SayfalariKur")))
        for (const QString& ad : uyumsuzOgeler())
            hedefBulunamadi(ad);
    // Hooks run here know that every earlier step has finished.
    kancaCalistir(QStringLiteral("OturumHazir"));
    // Company and user texts are HTML-escaped before they go into the markup. With no company, the
    // default title is shown instead.
    lblAnaSayfa->setText(QStringLiteral("<h2>%1</h2><p>%2</p>")
                             .arg((p.Company.isEmpty() ? QStringLiteral("Tervana B2B Sipariş") : p.Company).toHtmlEscaped(),
                                  (u.plasiyerOturumu() ? QStringLiteral("Temsilci: %1 — Müşteri: %2 %3")
                                                             .arg(u.PlasiyerKodu, u.CariKodu, u.Cariisim)
                                                       : QStringLiteral("Hoş geldiniz, %1 (%2)").arg(u.Cariisim, u.CariKodu))
                                      .toHtmlEscaped()));
}

// ---------------------------------------------------------------------------------------------
// Session operations

void TfrmListeMain::MusteriYukle(const QString& cariKod)
{
    // Copies panel texts up to the shorter of the two lists; with six panels and four texts,
    // panels 4 and 5 keep their text.
    const session::MusteriGorunumu g = session::MusteriYukle(session::sirket(), *ProgramUser, cariKod);
    pnlMusteriAdi->setText(g.cariIsim);
    for (int i = 0; i < g.durumPanelleri.size() && i < durumPanelleri.size(); ++i)
        durumPanelleri[i]->setText(g.durumPanelleri[i]);
    // The work area follows the customer: the basket, the search or a cleared result.
    kancaCalistir(QStringLiteral("MusteriDegisti"));
}

void TfrmListeMain::AyarlarYukle()
{
    // Cleared so that values of an earlier load do not linger. Each field is optional, and unset
    // fields leave their items as they are.
    anaEkran = {};
    try {
        session::AyarlarYukle(session::sirket(), *Properties, anaEkran);
    } catch (...) {
        // What was read before the failing column still applies.
        anaEkraniUygula();
        // The failure still propagates after the partial apply.
        throw;
    }
    anaEkraniUygula();
    kullaniciTipiGorunumu();
    // The representative card depends on the customer's representative code from ProgramUser.
    temsilciGoster(session::TemsilciBilgisiYukle(session::sirket(), ProgramUser->CariPlasiyerKodu));
}

void TfrmListeMain::anaEkraniUygula()
{
    const session::AnaEkranAyarlari& a = anaEkran;
    session::TProperties& p = *Properties;
    // Each setting is applied only when the load produced it.
    if (a.ISKATALOG)
        ogeGorunur(QStringLiteral("btnTaccat"), *a.ISKATALOG);
    if (a.KATALOG_NAME && !a.KATALOG_NAME->isEmpty())
        ogeBaslik(QStringLiteral("btnTaccat"), *a.KATALOG_NAME);
    if (a.POS_IMAGE)
        ogeResim(QStringLiteral("imgPOS"), *a.POS_IMAGE);
    // Index 5 is the settings' text panel. The constructor always creates six panels.
    if (a.PRG_BILGI)
        durumPanelleri[5]->setText(*a.PRG_BILGI);
    if (a.SEPET_KARSILANABILIR)
        ogeGorunur(QStringLiteral("grpKarsilanabilirToplamlar"), *a.SEPET_KARSILANABILIR);
    if (a.IADE_AKTIF)
        ogeGorunur(QStringLiteral("btnIade"), *a.IADE_AKTIF);
    if (a.subeler) {
        sevkiyatYerleri = *a.subeler;
        // The branch selector follows the multi-branch setting, not whether the list has entries.
        ogeGorunur(QStringLiteral("rdoSevkiyatYeri"), p.IsCokluSube);
    }
    if (a.MUSTERIISIM)
        pnlMusteriAdi->setVisible(*a.MUSTERIISIM);
    if (a.YURUYENYAZI) {
        ogeGorunur(QStringLiteral("ledHaber"), *a.YURUYENYAZI);
        if (*a.YURUYENYAZI)
            tmrYuruyenYazi.start();
    }
    // A zero or missing interval would make a banner timer spin; keep the designed one then.
    const int bannerMs = p.BannerSure > 0 ? p.BannerSure * 1000 : 0;
    if (a.ALTBANNER) {
        ogeGorunur(QStringLiteral("pnlFooter"), *a.ALTBANNER);
        FooterIsActive = *a.ALTBANNER;
        if (*a.ALTBANNER) {
            if (bannerMs > 0)
                tmrFooter.setInterval(bannerMs);
            tmrFooter.start();
            // Runs once right away, so the first footer shows without waiting a full interval.
            kancaCalistir(QStringLiteral("tmrFooterTimer"));
        }
    }
    if (a.FIYATSEKMESI)
        ogeGorunur(QStringLiteral("pnlIskonto"), *a.FIYATSEKMESI);
    if (a.USTBANNER && *a.USTBANNER) {
        for (QTimer* t : {&tmrBannerRight, &tmrBannerLeft}) {
            if (bannerMs > 0)
                t->setInterval(bannerMs);
            t->start();
        }
        // Both banners are also filled at once, as the footer is.
        kancaCalistir(QStringLiteral("tmrBannerRightTimer"));
        kancaCalistir(QStringLiteral("tmrBannerLeftTimer"));
    }
    kancaCalistir(QStringLiteral("AyarlarUygulandi"));
}

void TfrmListeMain::kullaniciTipiGorunumu()
{
    const session::TProgramUser& u = *ProgramUser;
    // Office users see their own items. Their order and POS alert timers start only when the user
    // asks for those messages.
    if (u.KullaniciTipi == session::Ofis) {
        for (const QString& ad : ofisOgeleri())
            ogeGorunur(ad, true);
        if (u.SiparisMessage)
            tmrSiparisOnay.start();
        if (u.PosMessage)
            TimerPos.start();
    }
    // Representative items are both shown and enabled, because the default switches may have
    // disabled them.
    if (u.plasiyerOturumu()) {
        for (const QString& ad : plasiyerOgeleri()) {
            ogeGorunur(ad, true);
            ogeEtkin(ad, true);
        }
        if (u.IsOzelFiyat)
            ogeGorunur(QStringLiteral("grdSepetViewOzelFiyat"), true);
    }
}

void TfrmListeMain::temsilciGoster(const std::optional<session::TemsilciBilgisi>& t)
{
    // nullopt hides the card and leaves the old texts in the labels.
    if (!t) {
        grpTemsilci->setVisible(false);
        return;
    }
    lblTemsilciAdi->setText(t->adi);
    lblTemsilciCep->setText(t->cep);
    lblTemsilciMail->setText(t->mail);
    grpTemsilci->setVisible(true);
}

void TfrmListeMain::EkranHazirla()
{
    // Computed for today's date from the settings and the user.
    ekran = session::EkranHazirla(session::sirket(), *Properties, *ProgramUser, QDate::currentDate());
    ogeGorunur(QStringLiteral("btnSanalPos"), ekran.sanalPosGorunur);
    for (const char* ad : {"grdBugunViewAracMarka", "grdEnCokSatanAracMarka", "grdFiyatDegisenAracMarka",
                           "grdHareketsizStokAracMarka"})
        ogeGorunur(QString::fromLatin1(ad), ekran.aracMarkaGorunur);
    ogeGorunur(QStringLiteral("grdSepetViewCepIsk"), ekran.cepKolonuGorunur);
    // Rates are filled only when shown; otherwise the panel keeps its earlier state.
    if (ekran.dovizGorunur) {
        pnlEuro->setText(ekran.euroMetni);
        pnlDolar->setText(ekran.dolarMetni);
        pnlDoviz->setVisible(true);
    }
    if (ekran.muadilTekLejant) {
        // One legend entry for both equivalent states instead of the pair.
        ogeGorunur(QStringLiteral("pnlMuadilTekInfo"), true);
        ogeGorunur(QStringLiteral("pnlMuadilInfo"), false);
    }
    // The older toolbar icons, for the buttons this window has.
    for (auto it = ekran.eskiIkonlar.cbegin(); it != ekran.eskiIkonlar.cend(); ++it) {
        // Names with no old icon are skipped. An action is searched for before a tool button, and
        // the first match by name is taken.
        const QIcon ikon = common::ui::eskiIkon(it.value());
        if (ikon.isNull())
            continue;
        if (auto* a = findChild<QAction*>(it.key()))
            a->setIcon(ikon);
        else if (auto* b = findChild<QToolButton*>(it.key()))
            b->setIcon(ikon);
    }
    kancaCalistir(QStringLiteral("EkranHazirla"));
}

void TfrmListeMain::ProgramAktifMi(int kullaniciTipi)
{
    // nullopt means the program may run. A message means it is closed for this user type: the
    // message is shown, then the program ends.
    const std::optional<QString> mesaj = session::ProgramAktifMi(session::sirket(), kullaniciTipi);
    if (!mesaj)
        return;
    common::UyariGoster(*mesaj, common::Dikkat);
    sonlandir();
}

void TfrmListeMain::sonlandir()
{
    session::UygulamayiSonlandir();
}

void TfrmListeMain::YetkiYukle(const QString& cariKod, int terminalNo)
{
    // With no rights row nothing is recorded, so every item keeps its current state.
    yetkiler = session::YetkiYukle(session::sirket(), *ProgramUser, cariKod, terminalNo);
    if (!yetkiler.satirVar)
        return;
    // Pictures, equivalents and quantities go from every grid and window that shows them; a
    // right only withholds a column, the user's own column settings still decide within it.
    for (const YetkiOgesi& y : yetkiOgeleri()) {
        // The right's value is inverted for entries marked tersine; a granted right with tersine
        // set hides the items.
        const bool goster = yetkiDegeri(yetkiler, y.yetki) != y.tersine;
        for (const QString& ad : y.adlar) {
            ogeGorunur(ad, goster);
            // Enablement follows the right only for entries that ask for it.
            if (y.etkinlik)
                ogeEtkin(ad, goster);
        }
    }
    kancaCalistir(QStringLiteral("YetkiYukle"));
}

// ---------------------------------------------------------------------------------------------
// Closing

bool TfrmListeMain::FormCloseQuery()
{
    // A session that never opened, as after a failed login, closes without a question.
    if (!session::oturum().OturumAcik)
        return true;
    // The basket is checked only when the setting asks for it and a callback exists.
    if (Properties && Properties->IsSepetSorgu && sepetDoluMu) {
        bool dolu = false;
        try {
            dolu = sepetDoluMu(*this);
        } catch (...) {
            dolu = false;  // any error counts as an empty basket
        }
        if (dolu) {
            // "Yes" closes. "No" shows the basket and refuses the close.
            if (common::SorguSor(QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.")))
                return true;
            kancaCalistir(QStringLiteral("SepetGoster"));
            return false;
        }
    }
    return common::SorguSor(QStringLiteral("Programdan çıkılacak eminmisiniz?."));
}

void TfrmListeMain::closeEvent(QCloseEvent* e)
{
    // After ProgramClose, a further close is accepted without asking.
    if (m_kapandi) {
        e->accept();
        return;
    }
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    ProgramClose();
    e->accept();
}

void TfrmListeMain::ProgramClose()
{
    // Runs once, whether closeEvent or the destructor calls it first.
    if (m_kapandi)
        return;
    m_kapandi = true;
    session::Oturum& o = session::oturum();
    if (m_data) {
        // The periodic check stops before the service connection is cut.
        m_data->tmrKontrol.stop();
        m_data->ServisBaglantisiniKes();
    }
    for (QTimer* t : {&tmrTakipListesi, &tmrReklam, &tmrReklam2, &tmrSiparisOnay, &tmrYuruyenYazi, &tmrBannerLeft,
                      &tmrBannerRight, &tmrFooter, &TimerPos})
        t->stop();
    // Hooks of other subsystems stop their own work before the connection goes.
    kancaCalistir(QStringLiteral("ProgramClose"));
    // The company is closed only after the hooks have stopped their own work.
    if (m_data)
        m_data->SirketKapat();
    // The session pointers are cleared before the objects they point to are destroyed, so nothing
    // reached through the session finds a freed object.
    m_modal.reset();
    o.ProgramUser = nullptr;
    ProgramUser.reset();
    StokBilgi.reset();
    // Saved under the storage name set in GorunumAyarla.
    gorunumDeposu.kaydet();
    o.Properties = nullptr;
    Properties.reset();
    o.OturumAcik = false;
}

// ---------------------------------------------------------------------------------------------
// Activity clock

void TfrmListeMain::ActivePrg()
{
    // The stopwatch restarts only when it is not running, so repeated activation reports do not
    // reset it.
    if (!tmrAktif.isActive()) {
        m_aktifSaat.start();
        tmrAktif.start();
    }
    session::oturum().ProgramAktif = true;
}

void TfrmListeMain::DeactivePrg()
{
    if (tmrAktif.isActive()) {
        // The active span is added to the total before stopping, and the display shows the final
        // value.
        m_aktifBirikmis += m_aktifSaat.elapsed();
        tmrAktif.stop();
        aktifSureGoster();
    }
    session::oturum().ProgramAktif = false;
}

// Adds the running span only while the timer runs. For example, 5000 ms saved plus 2500 ms running
// gives 7 seconds (integer division).
qint64 TfrmListeMain::aktifSaniye() const
{
    qint64 ms = m_aktifBirikmis;
    if (tmrAktif.isActive() && m_aktifSaat.isValid())
        ms += m_aktifSaat.elapsed();
    return ms / 1000;
}

void TfrmListeMain::aktifSureGoster()
{
    const qint64 s = aktifSaniye();
    // For example, 3725 seconds shows 01:02:05. The two-digit width is a minimum, so hours above
    // 99 widen the field.
    lblAktifSure->setText(QStringLiteral("%1:%2:%3")
                              .arg(s / 3600, 2, 10, QLatin1Char('0'))
                              .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
                              .arg(s % 60, 2, 10, QLatin1Char('0')));
}

// Does nothing before step 25, or when no background window was given.
void TfrmListeMain::ModalBegin(QWidget* dialog)
{
    if (m_modal)
        m_modal->ModalBegin(dialog);
}

void TfrmListeMain::ModalEnd(QWidget* dialog)
{
    if (m_modal)
        m_modal->ModalEnd(dialog);
}

// ---------------------------------------------------------------------------------------------
// Toolbar

void TfrmListeMain::btnPasswordChangeClick()
{
    // The voluntary change; the user may cancel it.
    if (sifreDegistirme)
        sifreDegistirme(*this, false);
}

void TfrmListeMain::btnRemoteDesktopClick()
{
    UzakDestekBaslat();
}

void TfrmListeMain::btnIstekSikayetClick()
{
    // Modal dialog owned by this call; it is destroyed when exec() returns.
    content::ui::TfrmIstekSikayet frm(this);
    frm.exec();
}

// With no CariSecim hook registered, the action does nothing.
void TfrmListeMain::ackCariSecimExecute()
{
    // The basket side owns every way of choosing a customer: it clears the search, checks the
    // connection, opens the lookup and loads the choice.
    kancaCalistir(QStringLiteral("CariSecim"));
}

} // namespace app
