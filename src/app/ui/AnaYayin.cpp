/*
 * Runs the main window's rotating pictures, its running text and its notices. Three positions, the
 * left banner, the right banner and the footer, each keep a row table, a picture, a timer and a
 * loader thread while loading. A timer tick advances the table, and after a repeat count a
 * TBannerThread reads fresh rows on its own connection. The rows come back through teslimAl on the
 * window's thread, and while a position loads, ticks, arrows and double clicks leave its table
 * alone. The running text is reread in rounds, and notices arrive at start-up and from two
 * periodic timers.
 */
#include "AnaYayin.h"

#include "TfrmListeMain.h"

#include "common/DialogHost.h"
#include "common/ui/Tarayici.h"
#include "content/ui/YayinWidgetlari.h"
#include "session/Oturum.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <exception>

namespace app {

// Only stores the connection settings and the side letter; no database work happens until run.
TBannerThread::TBannerThread(db::ConnectionSettings constr, QString bannerLR, QObject* parent)
    : QThread(parent), fConstr(std::move(constr)), fBannerLR(std::move(bannerLR))
{
}

// Runs on the worker thread. The interruption check is passed into the reader so a stop request
// can end the read early, and an interrupted read counts as failed. satirlar and basarili are read
// only after finished, in teslimAl.
void TBannerThread::run()
{
    try {
        auto c = db::Connection::open(fConstr);
        content::bannerlariOku(*c, fBannerLR, satirlar, [this] { return isInterruptionRequested(); });
        basarili = !isInterruptionRequested();
    } catch (...) {
        // A failed load is not reported; the position keeps what it showed.
        basarili = false;
    }
}

AnaYayin& AnaYayin::kur(TfrmListeMain& w)
{
    // Only direct children are searched, so repeated calls return the one instance parented to the
    // window.
    if (auto* y = w.findChild<AnaYayin*>(QString(), Qt::FindDirectChildrenOnly))
        return *y;
    return *new AnaYayin(w);
}

namespace {

// Builds the fixed 22 x 22 arrow buttons used for banner and footer paging.
QToolButton* ok(QWidget* parent, const char* ad, Qt::ArrowType yon, const QString& ipucu)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(ad));
    b->setArrowType(yon);
    b->setToolTip(ipucu);
    b->setAutoRaise(true);
    b->setFixedSize(22, 22);
    return b;
}

} // namespace

AnaYayin::AnaYayin(TfrmListeMain& w) : QObject(&w), m_w(w)
{
    setObjectName(QStringLiteral("anaYayin"));
    // The letters choose the rows and the repeat settings. The footer keeps an empty letter, which
    // tik, teslimAl and ciftTik use to recognise it.
    memBannerLeft.harf = QStringLiteral("L");
    memBannerRight.harf = QStringLiteral("R");
    // Each position restarts and stops its own window timer.
    memBannerLeft.timer = &w.tmrBannerLeft;
    memBannerRight.timer = &w.tmrBannerRight;
    memFooterData.timer = &w.tmrFooter;

    // Banner panel of the search page; placed there once the page exists.
    pnlBanner = new QWidget(&w);
    pnlBanner->setObjectName(QStringLiteral("pnlBanner"));
    pnlBanner->setFixedHeight(152);
    pnlBanner->setVisible(false);
    auto* bh = new QHBoxLayout(pnlBanner);
    bh->setContentsMargins(0, 0, 0, 0);
    bh->setSpacing(4);
    const QString ipucu = QStringLiteral("Detaylar için çift tıklayınız..");
    for (auto [k, ad] : {std::pair{&memBannerLeft, "imgLeftBanner"}, std::pair{&memBannerRight, "imgRightBanner"}}) {
        k->resim = new content::ui::BannerResmi(pnlBanner);
        k->resim->setObjectName(QString::fromLatin1(ad));
        // 345 x 152 where the screen allows; narrower on a laptop so the page still fits.
        k->resim->setMaximumSize(345, 152);
        k->resim->setMinimumSize(150, 152);
        k->resim->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        k->resim->setToolTip(ipucu);
        bh->addWidget(k->resim);
    }
    bh->addStretch(1);
    btnPrior = ok(pnlBanner, "btnPrior", Qt::LeftArrow, QStringLiteral("Geri"));
    btnNext = ok(pnlBanner, "btnNext", Qt::RightArrow, QStringLiteral("İleri"));
    bh->addWidget(btnPrior, 0, Qt::AlignBottom);
    bh->addWidget(btnNext, 0, Qt::AlignBottom);

    // Running text above the result grid.
    ledHaber = new QWidget(&w);
    ledHaber->setObjectName(QStringLiteral("ledHaber"));
    ledHaber->setVisible(false);
    auto* lh = new QHBoxLayout(ledHaber);
    lh->setContentsMargins(0, 0, 0, 0);
    MarqueeStatus = new content::ui::MarqueeEtiketi(ledHaber);
    MarqueeStatus->setObjectName(QStringLiteral("MarqueeStatus"));
    lh->addWidget(MarqueeStatus);

    // Footer strip at the bottom of the window, hidden unless the settings show it.
    pnlFooter = new QWidget(w.centralWidget());
    pnlFooter->setObjectName(QStringLiteral("pnlFooter"));
    pnlFooter->setFixedHeight(54);
    pnlFooter->setVisible(false);
    auto* fh = new QHBoxLayout(pnlFooter);
    fh->setContentsMargins(0, 0, 0, 0);
    fh->setSpacing(0);
    memFooterData.resim = new content::ui::BannerResmi(pnlFooter);
    memFooterData.resim->setObjectName(QStringLiteral("imgFooter"));
    memFooterData.resim->tasarim = QSize(600, 54);
    memFooterData.resim->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    memFooterData.resim->setToolTip(ipucu);
    fh->addWidget(memFooterData.resim, 1);
    // The footer arrows are children of the picture, not of a layout, so FormResize places them by
    // hand.
    btnFooterPrior = ok(memFooterData.resim, "btnFooterPrior", Qt::LeftArrow, QStringLiteral("Geri"));
    btnFooterNext = ok(memFooterData.resim, "btnFooterNext", Qt::RightArrow, QStringLiteral("İleri"));
    if (auto* v = qobject_cast<QBoxLayout*>(w.centralWidget()->layout()))
        v->addWidget(pnlFooter);

    connect(btnNext, &QToolButton::clicked, this, &AnaYayin::btnNextClick);
    connect(btnPrior, &QToolButton::clicked, this, &AnaYayin::btnPriorClick);
    connect(btnFooterNext, &QToolButton::clicked, this, &AnaYayin::btnFooterNextClick);
    connect(btnFooterPrior, &QToolButton::clicked, this, &AnaYayin::btnFooterPriorClick);
    connect(memBannerLeft.resim, &content::ui::BannerResmi::ciftTiklandi, this, &AnaYayin::imgLeftBannerDblClick);
    connect(memBannerRight.resim, &content::ui::BannerResmi::ciftTiklandi, this, &AnaYayin::imgRightBannerDblClick);
    connect(memFooterData.resim, &content::ui::BannerResmi::ciftTiklandi, this, &AnaYayin::imgFooterDblClick);

    // The default shows a notice modally. If the hook is cleared, notices are still read and
    // periodic ones recorded, but none is shown.
    bildirimGoster = [](content::ui::TfrmBildirim& f) { f.exec(); };

    // The window's named hooks carry the page set-up, resizes, timer ticks and the opening notice
    // to this object.
    w.kancaEkle(QStringLiteral("SayfalariKur"), [this](TfrmListeMain&) { yerlestir(); });
    w.kancaEkle(QStringLiteral("FormResize"), [this](TfrmListeMain&) { FormResize(); });
    w.kancaEkle(QStringLiteral("tmrBannerLeftTimer"), [this](TfrmListeMain&) { tmrBannerLeftTimer(); });
    w.kancaEkle(QStringLiteral("tmrBannerRightTimer"), [this](TfrmListeMain&) { tmrBannerRightTimer(); });
    w.kancaEkle(QStringLiteral("tmrFooterTimer"), [this](TfrmListeMain&) { tmrFooterTimer(); });
    w.kancaEkle(QStringLiteral("tmrYuruyenYaziTimer"), [this](TfrmListeMain&) { tmrYuruyenYaziTimer(); });
    w.kancaEkle(QStringLiteral("AcilisMesaji"), [this](TfrmListeMain&) { AcilisMesaji(); });
    w.kancaEkle(QStringLiteral("tmrReklamTimer"), [this](TfrmListeMain&) { tmrReklamTimer(); });
    w.kancaEkle(QStringLiteral("tmrReklam2Timer"), [this](TfrmListeMain&) { tmrReklam2Timer(); });
}

AnaYayin::~AnaYayin()
{
    // A loader still running at exit is asked to stop and waited for: it only holds its own
    // connection, and the process must not end under it.
    for (Konum* k : {&memBannerLeft, &memBannerRight, &memFooterData}) {
        if (TBannerThread* t = k->yukleyici) {
            // Disconnected first so that finished cannot run teslimAl while this object is being
            // destroyed.
            t->disconnect(this);
            t->requestInterruption();
            t->wait();
            delete t;
        }
    }
}

// Runs only once, and only when the search panel's parent has a box layout. When it has none,
// m_yerlesti stays false and a later call tries again.
void AnaYayin::yerlestir()
{
    if (m_yerlesti)
        return;
    QWidget* arama = m_w.findChild<QWidget*>(QStringLiteral("pnlSearchNew"));
    QWidget* sayfa = arama ? arama->parentWidget() : nullptr;
    auto* ana = sayfa ? qobject_cast<QBoxLayout*>(sayfa->layout()) : nullptr;
    if (!ana)
        return;
    m_yerlesti = true;
    // Beside the criteria panel: left picture, right picture, the arrows.
    if (auto* ust = qobject_cast<QBoxLayout*>(ana->itemAt(0)->layout())) {
        pnlBanner->setParent(sayfa);
        ust->insertWidget(1, pnlBanner, 0, Qt::AlignTop);
        pnlBanner->setVisible(true);
    }
    // The running text directly above the result pages.
    const bool gorunur = m_w.ogeGorunurMu(QStringLiteral("ledHaber")).value_or(false);
    ledHaber->setParent(sayfa);
    // Placed just above pgcAna when that is a direct child of the page, else at the end.
    int yer = ana->count();
    if (auto* pgc = sayfa->findChild<QWidget*>(QStringLiteral("pgcAna"), Qt::FindDirectChildrenOnly))
        yer = ana->indexOf(pgc);
    ana->insertWidget(yer, ledHaber);
    ledHaber->setVisible(gorunur);

    // The representatives' notices on their page.
    if (auto* pgc = m_w.findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer"))) {
        tabPlasiyerBildirim = new content::ui::PlasiyerBildirimSayfasi(
            [] { return content::plasiyerBildirimleri(session::sirket()); });
        const int i = pgc->addTab(tabPlasiyerBildirim, QStringLiteral("Plasiyer Bildirim Ekranı"));
        // Visible only in a representative session; ProgramUser is read directly, so a user must
        // be loaded.
        pgc->setTabVisible(i, m_w.ProgramUser->plasiyerOturumu());
    }
}

// For example, a footer 1000 wide and 54 high puts the back arrow at x 936 and the next arrow at x
// 960, both at y (54 - 22) / 2 = 16. Below 900 wide the arrows are not moved.
void AnaYayin::FormResize()
{
    const int g = memFooterData.resim->width();
    if (g >= 900) {
        btnFooterPrior->move(g - 64, (memFooterData.resim->height() - btnFooterPrior->height()) / 2);
        btnFooterNext->move(g - 40, (memFooterData.resim->height() - btnFooterNext->height()) / 2);
    }
}

// --- banners and footer ----------------------------------------------------------------------

void AnaYayin::BannerYukle(const QString& harf, Konum& k)
{
    // A new thread and connection settings are made for each load. Setting yukleyici marks the
    // position as loading until teslimAl clears it.
    auto* t = new TBannerThread(m_w.Properties->SirketBaglantisi(QStringLiteral("banner")), harf);
    k.yukleyici = t;
    Konum* kp = &k;
    // The position is captured by pointer; positions are members, and the destructor disconnects
    // the thread before they go.
    connect(t, &QThread::finished, this, [this, kp] { teslimAl(*kp); });
    t->start();
}

void AnaYayin::FooterYukle()
{
    BannerYukle(QString(), memFooterData);
}

// Runs on the window's thread after a loader finishes. The loader pointer is cleared first, so
// goster and later ticks see the position as idle. The rows replace the table only on success.
// Then the thread is deleted later, the current row is shown, the timer restarts and yuklemeBitti
// reports the letter, which is empty for the footer.
void AnaYayin::teslimAl(Konum& k)
{
    TBannerThread* t = k.yukleyici;
    // A null loader means the result was already taken, so a second call does nothing.
    if (!t)
        return;
    k.yukleyici = nullptr;
    // A failed load leaves the rows shown before.
    if (t->basarili)
        k.tablo.doldur(std::move(t->satirlar));
    t->deleteLater();
    goster(k);
    k.timer->start();
    emit yuklemeBitti(k.harf);
}

void AnaYayin::goster(Konum& k)
{
    // While loading, the picture is blank and its key 0, since the table belongs to the loader.
    const content::BannerSatiri* s = k.yukleniyor() ? nullptr : k.tablo.gecerli();
    k.resim->setResim(s ? s->RESIM : QByteArray());
    k.resim->anahtar = s ? s->INCKEYNO : 0;
}

// One tick of a position. While loading it does nothing. A table that is not open starts a load at
// once; otherwise the table steps forward and shows, and when the counter reaches tekrar the
// position reloads. Errors appear as a warning with the position's prefix.
void AnaYayin::tik(Konum& k, const char* hataOnEki)
{
    if (k.yukleniyor())
        return;
    try {
        auto yukle = [&] {
            // Stopped here; teslimAl restarts it once the rows arrive.
            k.timer->stop();
            // A position with few pictures reloads seldom. Counted before the load: the table is the window's.
            const session::TProperties& p = *m_w.Properties;
            const int tekrar = k.harf == QLatin1String("L")   ? p.BannerLeftTekrar
                               : k.harf == QLatin1String("R") ? p.BannerRightTekrar
                                                               : p.FootherTekrar;
            // For example, with 3 rows tekrar is 1000; with 20 rows and a setting of 50 it is
            // max(100, 50) = 100. The counter restarts at 1 and reloads when it reaches tekrar, so
            // 100 gives 99 steps between loads.
            k.tekrar = k.tablo.adet() < 5 ? 1000 : qMax(100, tekrar);
            k.resim->setResim({});
            k.resim->anahtar = 0;
            if (k.harf.isEmpty())
                FooterYukle();
            else
                BannerYukle(k.harf, k);
            k.sayac = 1;
        };
        if (!k.tablo.acik()) {
            yukle();
            return;
        }
        k.tablo.ileri();
        goster(k);
        if (++k.sayac == k.tekrar)
            yukle();
    } catch (const std::exception& e) {
        common::UyariGoster(QString::fromLatin1(hataOnEki) + QString::fromUtf8(e.what()), common::Dikkat);
    }
}

void AnaYayin::tmrBannerLeftTimer()
{
    tik(memBannerLeft, "Hata L: ");
}

void AnaYayin::tmrBannerRightTimer()
{
    tik(memBannerRight, "Hata R: ");
}

void AnaYayin::tmrFooterTimer()
{
    tik(memFooterData, "Hata : ");
}

// Arrow paging; it does nothing while loading or before the first load.
void AnaYayin::adim(Konum& k, bool ileri)
{
    // A table the loader owns is not touched.
    if (k.yukleniyor() || !k.tablo.acik())
        return;
    if (ileri)
        k.tablo.ileri();
    else
        k.tablo.geri();
    goster(k);
}

void AnaYayin::btnNextClick()
{
    // Both banners page together only when both are idle and loaded; if either is not, neither
    // moves, so they stay in step.
    if (memBannerLeft.yukleniyor() || memBannerRight.yukleniyor() || !memBannerLeft.tablo.acik() ||
        !memBannerRight.tablo.acik())
        return;
    adim(memBannerLeft, true);
    adim(memBannerRight, true);
}

void AnaYayin::btnPriorClick()
{
    if (memBannerLeft.yukleniyor() || memBannerRight.yukleniyor() || !memBannerLeft.tablo.acik() ||
        !memBannerRight.tablo.acik())
        return;
    adim(memBannerLeft, false);
    adim(memBannerRight, false);
}

void AnaYayin::btnFooterNextClick()
{
    adim(memFooterData, true);
}

void AnaYayin::btnFooterPriorClick()
{
    adim(memFooterData, false);
}

// Stops the position's timer for the action and restarts it at the end. With ISLINK "A" and a
// search text or brand, it fills the quick-search and brand fields and clicks search. With "W" and
// a link, it opens the link in the browser.
void AnaYayin::ciftTik(Konum& k)
{
    if (k.yukleniyor())
        return;
    const content::BannerSatiri* s = k.tablo.gecerli();
    const bool footer = k.harf.isEmpty();
    QWidget* kriter = m_w.findChild<QWidget*>(QStringLiteral("pnlSearchNew"));
    auto* edt = kriter ? kriter->findChild<QLineEdit*>(QStringLiteral("edtHizliArama")) : nullptr;
    auto* marka = kriter ? kriter->findChild<QComboBox*>(QStringLiteral("cmbMarka")) : nullptr;
    auto* bul = kriter ? kriter->findChild<QPushButton*>(QStringLiteral("btnBul")) : nullptr;
    auto bosalt = [&] {
        if (edt)
            edt->clear();
        if (marka)
            marka->setCurrentText(QString());
    };
    k.timer->stop();
    bool aradi = false;
    // All three search widgets are needed; if any is missing, the search is skipped.
    if (s && s->ISLINK == QLatin1String("A") && (!s->ARAMATEXT.isEmpty() || !s->MARKA.isEmpty()) && edt && marka && bul) {
        edt->setText(s->ARAMATEXT);
        marka->setCurrentText(s->MARKA);
        bul->click();
        aradi = true;
    } else if (s && s->ISLINK == QLatin1String("W") && !s->LINK.isEmpty()) {
        // Only the first 299 characters of the link are opened.
        common::ui::TarayicidaAc(s->LINK.left(299));
    }
    // A banner always empties the fields, even after opening a link or doing nothing; the footer
    // empties them only after a search.
    if (!footer || aradi)
        bosalt();
    k.timer->start();
}

void AnaYayin::imgLeftBannerDblClick()
{
    ciftTik(memBannerLeft);
}

void AnaYayin::imgRightBannerDblClick()
{
    ciftTik(memBannerRight);
}

void AnaYayin::imgFooterDblClick()
{
    ciftTik(memFooterData);
}

// --- running text ----------------------------------------------------------------------------

void AnaYayin::tmrYuruyenYaziTimer()
{
    // Stopped on entry so the interval can be set for each text; restarted at the end unless the
    // text has no duration.
    QTimer& t = m_w.tmrYuruyenYazi;
    t.stop();
    bool yeniden = true;
    try {
        // The count is taken before any reload in this tick.
        const int n = int(qryYuruyenYazi.size());
        // Steps to the next text. Past the last one it marks the end and keeps showing the last
        // text, and the following tick starts a new round at 0.
        if (yaziAcik && !yaziSonda) {
            if (yaziKonum + 1 < n)
                ++yaziKonum;
            else
                yaziSonda = true;
        } else if (yaziAcik && yaziSonda) {
            yaziKonum = 0;
            yaziSonda = n == 0;
        }
        if (!yaziAcik || yaziSonda || n == 0) {
            // A reread comes on the first pass and whenever the round count equals YYaziTekrar; in
            // other rounds only the count grows. For example, 3 texts and YYaziTekrar 2 reread the
            // texts at the end of every second round.
            if (yaziTur != 0 && yaziTur != m_w.Properties->YYaziTekrar) {
                ++yaziTur;
            } else {
                MarqueeStatus->setHiz(m_w.Properties->YaziHizi);
                qryYuruyenYazi = content::yuruyenYazilariOku(session::sirket(), *m_w.ProgramUser);
                yaziAcik = true;
                yaziKonum = 0;
                yaziSonda = qryYuruyenYazi.isEmpty();
                yaziTur = 1;
            }
        }
        if (!qryYuruyenYazi.isEmpty()) {
            const content::YuruyenYazi& y = qryYuruyenYazi[yaziKonum];
            MarqueeStatus->durdur();
            MarqueeStatus->setMetin(y.yazi);
            MarqueeStatus->baslat();
            t.setInterval(y.sure * 1000);
            // A text of no duration stays for good: a timer of interval 0 would never rest.
            yeniden = y.sure > 0;
        }
    } catch (...) {
        // Tried again at the next tick.
    }
    if (yeniden)
        t.start();
}

// --- notices -----------------------------------------------------------------------------------

void AnaYayin::bildirim(content::BildirimKanali kanal)
{
    // Reads at most one notice for the channel, and none means nothing happens. The place is "A"
    // for the opening channel and "P" otherwise. The action is "UPDATE" for the second periodic
    // channel and "INSERT" otherwise. The picture is passed only for type "R".
    const std::optional<content::Bildirim> b = content::bildirimOku(session::sirket(), *m_w.ProgramUser, kanal);
    if (!b)
        return;
    content::ui::TfrmBildirim frm(m_w.Properties->Company, m_w.Properties->MesajBaslik, &m_w);
    frm.fTip = b->TIP;
    frm.fMesaj = b->ACIKLAMA;
    frm.fYeri = kanal == content::BildirimKanali::Acilis ? QStringLiteral("A") : QStringLiteral("P");
    frm.fIslem = kanal == content::BildirimKanali::Periyodik2 ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
    frm.finckeyno = b->INCKEYNO;
    frm.hazirla(b->TIP == QLatin1String("R") ? b->RESIM : QByteArray());
    // Shown through the replaceable hook.
    if (bildirimGoster)
        bildirimGoster(frm);
    // A start-up notice comes again at the next start; a periodic one is recorded as seen.
    if (frm.fYeri == QLatin1String("P"))
        content::bildirimKaydet(session::sirket(), *m_w.ProgramUser, frm.finckeyno,
                                frm.fIslem == QLatin1String("INSERT"));
}

void AnaYayin::AcilisMesaji()
{
    try {
        bildirim(content::BildirimKanali::Acilis);
    } catch (const std::exception& e) {
        // A failed opening notice is reported as a warning.
        common::UyariGoster(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), common::Dikkat);
    }
}

void AnaYayin::tmrReklamTimer()
{
    // Stopped for the notice, because a modal notice runs its own event loop in which the timer
    // would fire and re-enter. Errors are dropped and the timer always restarts.
    m_w.tmrReklam.stop();
    try {
        bildirim(content::BildirimKanali::Periyodik);
    } catch (...) {
    }
    m_w.tmrReklam.start();
}

void AnaYayin::tmrReklam2Timer()
{
    // The same stop, read and restart as the first periodic notice, for the second channel.
    m_w.tmrReklam2.stop();
    try {
        bildirim(content::BildirimKanali::Periyodik2);
    } catch (...) {
    }
    m_w.tmrReklam2.start();
}

} // namespace app
