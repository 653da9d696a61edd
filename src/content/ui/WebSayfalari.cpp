/*
 * Builds the web-based pages and dialogs of the main window: the campaign and announcement tabs,
 * the catalogue list, the Teccat tab, the virtual POS tabs, the cargo-tracking dialog and the
 * About box. GosterilenSekme runs its gosterilince callback each time a tab is really shown, and
 * the pages use it to load their WebTarayici. Any exception from the callback goes to
 * UygulamaHatasi. Addresses come in as functions, so they are read at load time and not when the
 * page is built.
 */
#include "WebSayfalari.h"

#include "UygulamaHatasi.h"
#include "WebTarayici.h"

#include "common/Utils.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace content::ui {

namespace {

// One caption is shared by every refresh button on these pages.
const QString kSayfayiYenile = QStringLiteral("Sayfayı Yenile");

QPushButton* yenileDugmesi(const char* ad, QWidget* parent)
{
    auto* b = new QPushButton(kSayfayiYenile, parent);
    b->setObjectName(QString::fromLatin1(ad));
    return b;
}

// A refresh button above a browser.
QVBoxLayout* ustPanelli(QWidget* sayfa, QPushButton* dugme, QWidget* alt)
{
    // The layout is installed on `sayfa`, which makes the button and browser its children.
    auto* v = new QVBoxLayout(sayfa);
    v->setContentsMargins(2, 2, 2, 2);
    auto* ust = new QHBoxLayout;
    ust->addWidget(dugme);
    ust->addStretch(1);
    v->addLayout(ust);
    v->addWidget(alt, 1);
    return v;
}

} // namespace

GosterilenSekme::GosterilenSekme(const QString& ad, QWidget* parent) : QWidget(parent)
{
    setObjectName(ad);
}

void GosterilenSekme::showEvent(QShowEvent* e)
{
    // The base class handles the event first; the callback then runs only for a showing that Qt
    // itself triggered, such as switching tabs.
    QWidget::showEvent(e);
    // The window coming back from the task bar is not a showing of the tab.
    if (e->spontaneous() || !gosterilince)
        return;
    // The callback runs inside a Qt event handler, so an exception is passed to the central
    // handler instead of leaving the event.
    try {
        gosterilince();
    } catch (const std::exception& x) {
        UygulamaHatasi(this, x);
    }
}

// ---------------------------------------------------------------------------------------------

KampanyaSayfasi::KampanyaSayfasi(std::function<QString()> kampanyaAdresi, std::function<QString()> duyuruAdresi,
                                 QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tabKampanya"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    pgcKampanya = new QTabWidget(this);
    pgcKampanya->setObjectName(QStringLiteral("pgcKampanya"));
    v->addWidget(pgcKampanya);

    // The tab is created without a parent; addTab below gives it one.
    tabKampanyalar = new GosterilenSekme(QStringLiteral("tabKampanyalar"));
    WebKampanyalar = new WebTarayici(QStringLiteral("WebKampanyalar"), WebTarayici::Tur::Chromium, tabKampanyalar);
    btnKampanyaRefresh = yenileDugmesi("btnKampanyaRefresh", tabKampanyalar);
    ustPanelli(tabKampanyalar, btnKampanyaRefresh, WebKampanyalar);
    // Repaints only; the page is loaded again by showing the tab.
    connect(btnKampanyaRefresh, &QPushButton::clicked, this, [this] { WebKampanyalar->update(); });
    // The address function is called on every showing, so each switch to the tab loads the current
    // address again.
    tabKampanyalar->gosterilince = [this, kampanyaAdresi] { WebKampanyalar->yukle(kampanyaAdresi()); };
    pgcKampanya->addTab(tabKampanyalar, QStringLiteral("   Kampanyalar  "));

    tabDuyurular = new GosterilenSekme(QStringLiteral("tabDuyurular"));
    WebDuyurular = new WebTarayici(QStringLiteral("WebDuyurular"), WebTarayici::Tur::Sistem, tabDuyurular);
    btnDuyuruRefresh = yenileDugmesi("btnDuyuruRefresh", tabDuyurular);
    ustPanelli(tabDuyurular, btnDuyuruRefresh, WebDuyurular);
    // Unlike the campaign tab, this button asks the browser to reload the page.
    connect(btnDuyuruRefresh, &QPushButton::clicked, this, [this] { WebDuyurular->yenile(); });
    tabDuyurular->gosterilince = [this, duyuruAdresi] { WebDuyurular->yukle(duyuruAdresi()); };
    pgcKampanya->addTab(tabDuyurular, QStringLiteral("   Duyurular   "));
}

// ---------------------------------------------------------------------------------------------

KatalogSayfasi::KatalogSayfasi(std::function<QList<KatalogAdresi>()> liste, QWidget* parent)
    : QWidget(parent), m_liste(std::move(liste))
{
    setObjectName(QStringLiteral("tabKatalog"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* bol = new QSplitter(Qt::Horizontal, this);
    grdKatalog = new QTreeWidget(bol);
    grdKatalog->setObjectName(QStringLiteral("grdKatalog"));
    grdKatalog->setHeaderLabels({QStringLiteral("Katalog Adresleri")});
    grdKatalog->setRootIsDecorated(false);
    grdKatalog->header()->setStretchLastSection(true);
    WebBrowserKatalog = new WebTarayici(QStringLiteral("WebBrowserKatalog"), WebTarayici::Tur::Sistem, bol);
    bol->addWidget(grdKatalog);
    bol->addWidget(WebBrowserKatalog);
    bol->setStretchFactor(1, 1);
    // These are only the starting widths; the browser side takes any extra space.
    bol->setSizes({260, 900});
    v->addWidget(bol);
    connect(grdKatalog, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* s) { grdKatalogDblClick(s); });
    // Enter opens the chosen catalogue as a double-click does.
    connect(grdKatalog, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* s) { grdKatalogDblClick(s); });
}

void KatalogSayfasi::listeyiYenile()
{
    // Clearing deletes the old items before the list is filled again, so repeated refreshes do not
    // duplicate entries.
    grdKatalog->clear();
    for (const KatalogAdresi& k : m_liste()) {
        auto* s = new QTreeWidgetItem(grdKatalog, {k.isim});
        s->setData(0, Qt::UserRole, k.adres);  // katalogadres, not shown
        s->setToolTip(0, k.isim);
    }
    // The first entry is made current, but it is not loaded until it is double-clicked or
    // activated.
    if (grdKatalog->topLevelItemCount() > 0)
        grdKatalog->setCurrentItem(grdKatalog->topLevelItem(0));
}

void KatalogSayfasi::grdKatalogDblClick(QTreeWidgetItem* satir)
{
    // A null item loads nothing.
    if (satir)
        WebBrowserKatalog->yukle(satir->data(0, Qt::UserRole).toString());
}

// ---------------------------------------------------------------------------------------------

TeccatSayfasi::TeccatSayfasi(std::function<QString()> adres, QWidget* parent)
    : GosterilenSekme(QStringLiteral("tabTeccat"), parent)
{
    WebBrowserTeccat = new WebTarayici(QStringLiteral("WebBrowserTeccat"), WebTarayici::Tur::Sistem, this);
    btnTeccatRefresh = yenileDugmesi("btnTeccatRefresh", this);
    ustPanelli(this, btnTeccatRefresh, WebBrowserTeccat);
    connect(btnTeccatRefresh, &QPushButton::clicked, this, [this] { WebBrowserTeccat->yenile(); });
    // `tag` marks the page as loaded: the first showing loads the address and sets it to 1, and
    // later showings keep the page. Only the refresh button reloads it afterwards.
    gosterilince = [this, adres] {
        if (WebBrowserTeccat->tag != 0)
            return;
        WebBrowserTeccat->yukle(adres());
        WebBrowserTeccat->tag = 1;
    };
}

// ---------------------------------------------------------------------------------------------

TarayiciSekmesi::TarayiciSekmesi(const QString& ad, const QString& metin, QWidget* parent) : GosterilenSekme(ad, parent)
{
    auto* v = new QVBoxLayout(this);
    lblMetin = new QLabel(metin, this);
    lblMetin->setObjectName(ad + QStringLiteral("Metin"));
    lblMetin->setAlignment(Qt::AlignCenter);
    lblMetin->setWordWrap(true);
    QFont f = lblMetin->font();
    // The message is shown 4 points larger than the label's default font.
    f.setPointSize(f.pointSize() + 4);
    lblMetin->setFont(f);
    v->addWidget(lblMetin);
}

// ---------------------------------------------------------------------------------------------

SanalPosSekmeleri SanalPosSekmeleri::kur(QTabWidget* pgc)
{
    // The returned struct holds plain pointers. The widgets belong to `pgc` through addTab, so the
    // struct can be copied freely.
    SanalPosSekmeleri s;
    s.tabPos = new GosterilenSekme(QStringLiteral("tabPos"));
    {
        auto* v = new QVBoxLayout(s.tabPos);
        v->setContentsMargins(2, 2, 2, 2);
        auto* ust = new QHBoxLayout;
        s.btnPos = yenileDugmesi("btnPos", s.tabPos);
        ust->addWidget(s.btnPos);
        ust->addStretch(1);
        v->addLayout(ust);
        s.lblPosTarayicida = new QLabel(kPosTarayicidaMetni, s.tabPos);
        s.lblPosTarayicida->setObjectName(QStringLiteral("lblPosTarayicida"));
        s.lblPosTarayicida->setAlignment(Qt::AlignCenter);
        s.lblPosTarayicida->setWordWrap(true);
        QFont f = s.lblPosTarayicida->font();
        f.setPointSize(f.pointSize() + 4);
        s.lblPosTarayicida->setFont(f);
        // The label starts hidden; disTarayici(true) swaps it in place of the POS browser.
        s.lblPosTarayicida->setVisible(false);
        v->addWidget(s.lblPosTarayicida, 1);
        s.WebBrowserPos = new WebTarayici(QStringLiteral("WebBrowserPos"), WebTarayici::Tur::Chromium, s.tabPos);
        v->addWidget(s.WebBrowserPos, 1);
    }
    pgc->addTab(s.tabPos, QStringLiteral("Sanal Pos İşlem"));

    s.tabPos2 = new GosterilenSekme(QStringLiteral("tabPos2"));
    s.btnPos2 = yenileDugmesi("btnPos2", s.tabPos2);
    s.WebBrowserPos2 = new WebTarayici(QStringLiteral("WebBrowserPos2"), WebTarayici::Tur::Chromium, s.tabPos2);
    ustPanelli(s.tabPos2, s.btnPos2, s.WebBrowserPos2);
    pgc->addTab(s.tabPos2, QStringLiteral("Sanal Pos 2"));

    // This tab is a plain QWidget, so it has no load-on-show callback.
    s.tabPosDuyuru = new QWidget;
    s.tabPosDuyuru->setObjectName(QStringLiteral("tabPosDuyuru"));
    s.imgPOS = new QLabel(s.tabPosDuyuru);
    s.imgPOS->setObjectName(QStringLiteral("imgPOS"));
    s.imgPOS->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(s.tabPosDuyuru))->addWidget(s.imgPOS);
    pgc->addTab(s.tabPosDuyuru, QStringLiteral("Sanal Pos Duyuru"));
    return s;
}

void SanalPosSekmeleri::disTarayici(bool acik)
{
    // The label and the browser with its button are always shown in opposite states.
    WebBrowserPos->setVisible(!acik);
    btnPos->setVisible(!acik);
    lblPosTarayicida->setVisible(acik);
}

// ---------------------------------------------------------------------------------------------

TfrmKargoNerede::TfrmKargoNerede(KargoNeredeAyari ayar, QWidget* parent) : QDialog(parent), m_ayar(std::move(ayar))
{
    setObjectName(QStringLiteral("TfrmKargoNerede"));
    setWindowTitle(QStringLiteral("Kargom Nerede"));
    resize(792, 573);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    webKargoNerede = new WebTarayici(QStringLiteral("webKargoNerede"), WebTarayici::Tur::Sistem, this);
    v->addWidget(webKargoNerede);
    // Centred on the desktop, not on the window that opened it.
    if (QScreen* ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
}

void TfrmKargoNerede::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The tracking page loads on each showing that Qt triggers, so fKargoNo must be set before the
    // dialog is shown.
    if (!e->spontaneous())
        webKargoNerede->yukle(kargoNeredeAdresi(m_ayar, fKargoNo));
}

void TfrmKargoNerede::ac(const KargoNeredeAyari& ayar, const QString& kargoNo, QWidget* parent)
{
    // The dialog lives on the stack for one exec(). The cargo number is set between construction
    // and exec, so showEvent already sees it.
    TfrmKargoNerede frm(ayar, parent);
    frm.fKargoNo = kargoNo;
    frm.exec();
}

// ---------------------------------------------------------------------------------------------

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmAbout"));
    setWindowTitle(QStringLiteral("Vorta Yazılım"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    // The resources are loaded before the logo is read from ":/web/logo.svg".
    WebTarayici::kaynaklariYukle();
    auto* v = new QVBoxLayout(this);
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setPixmap(QIcon(QStringLiteral(":/web/logo.svg")).pixmap(QSize(128, 128)));
    v->addWidget(imgLogo);
    auto* ad = new QLabel(QStringLiteral("<b>Tervana B2B Sipariş</b>"), this);
    ad->setAlignment(Qt::AlignCenter);
    v->addWidget(ad);
    lblSurum = new QLabel(QStringLiteral("Sürüm ") + common::DosyaVersiyonu(), this);
    lblSurum->setObjectName(QStringLiteral("lblSurum"));
    lblSurum->setAlignment(Qt::AlignCenter);
    v->addWidget(lblSurum);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnTamam);
    alt->addStretch(1);
    v->addLayout(alt);
    // The size is fixed at the layout's preferred size, but never smaller than 320×260.
    setFixedSize(sizeHint().expandedTo(QSize(320, 260)));
}

} // namespace content::ui
