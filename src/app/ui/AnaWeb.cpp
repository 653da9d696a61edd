/*
 * Adds the web pages of the main window in three stages. The constructor builds the toolbar
 * buttons, the "SayfalariKur" hook builds the pages after login, and "AyarlarUygulandi" applies
 * the server settings. The buttons stay disabled until the pages exist, and applying the settings
 * does nothing before that. A tab change in the main tab widget checks the matching button.
 * posBayragi decides whether showing the card-payment tab records a new payment request.
 */
#include "AnaWeb.h"

#include "AnaSayfalar.h"
#include "TfrmListeMain.h"

#include "basket/view/SiparisGonderimi.h"
#include "common/ui/Icons.h"
#include "common/ui/Tarayici.h"
#include "content/ui/WebTarayici.h"
#include "session/Oturum.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace app {

AnaWeb& AnaWeb::kur(TfrmListeMain& w)
{
    // Only direct children are searched, so a second call returns the existing instance instead of
    // adding the buttons twice.
    if (auto* a = w.findChild<AnaWeb*>(QString(), Qt::FindDirectChildrenOnly))
        return *a;
    // The constructor parents it to the window, which owns and deletes it.
    return *new AnaWeb(w);
}

AnaWeb::AnaWeb(TfrmListeMain& w) : QObject(&w), m_w(w)
{
    setObjectName(QStringLiteral("anaWeb"));
    content::ui::WebTarayici::kaynaklariYukle();

    // Page buttons join the pages' group, after "Sanal Pos"; the maker's button goes last.
    QAction* btnArama = w.findChild<QAction*>(QStringLiteral("btnArama"));
    // Without the search button there is no group, and the new buttons are then not exclusive with
    // the other page buttons.
    QActionGroup* grup = btnArama ? btnArama->actionGroup() : nullptr;
    // If btnTusBilgi is missing, insertAction gets a null action and appends the new buttons at
    // the end of the toolbar.
    QAction* sonra = w.findChild<QAction*>(QStringLiteral("btnTusBilgi"));
    // Every button made here is checkable, joins the group when there is one, and starts hidden
    // and disabled.
    auto dugme = [&](const char* ad, const QString& metin, const char* ikon) {
        auto* a = new QAction(common::ui::ikon(QString::fromLatin1(ikon)), metin, &w);
        a->setObjectName(QString::fromLatin1(ad));
        a->setCheckable(true);
        if (grup)
            grup->addAction(a);
        w.tbAna->insertAction(sonra, a);
        // Shown by the server settings once they are read.
        a->setVisible(false);
        a->setEnabled(false);
        return a;
    };
    btnKampanya = dugme("btnKampanya", QStringLiteral("Kampanya ve Duyurular"), "attention");
    btnKatalog = dugme("btnKatalog", QStringLiteral("Kataloglar"), "order");
    // The catalogue button alone is visible from the start, yet it stays disabled until the pages
    // are built.
    btnKatalog->setVisible(true);
    btnTaccat = dugme("btnTaccat", QStringLiteral("Repxpert"), "search");
    btnIade = dugme("btnIade", QStringLiteral("İade"), "refresh");

    btnAbout = new QAction(common::ui::ikon(QStringLiteral("question")), QStringLiteral("Hakkında"), &w);
    btnAbout->setObjectName(QStringLiteral("btnAbout"));
    btnAbout->setToolTip(QStringLiteral("Vorta Yazılım"));
    w.tbAna->addAction(btnAbout);
    // A help button: its picture and hint only, like the calendar's.
    if (auto* b = qobject_cast<QToolButton*>(w.tbAna->widgetForAction(btnAbout)))
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(btnAbout, &QAction::triggered, this, &AnaWeb::btnAboutClick);

    // The chat picture of the representative box.
    imgWhatsApp = new QToolButton(w.grpTemsilci);
    imgWhatsApp->setObjectName(QStringLiteral("imgWhatsApp"));
    imgWhatsApp->setIcon(QIcon(QStringLiteral(":/web/whatsapp.svg")));
    imgWhatsApp->setIconSize(QSize(24, 24));
    imgWhatsApp->setAutoRaise(true);
    imgWhatsApp->setToolTip(QStringLiteral("WhatsApp ile yazın"));
    imgWhatsApp->setCursor(Qt::PointingHandCursor);
    if (QLayout* l = w.grpTemsilci->layout())
        l->addWidget(imgWhatsApp);
    connect(imgWhatsApp, &QToolButton::clicked, this, &AnaWeb::imgWhatsAppClick);

    connect(btnKampanya, &QAction::triggered, this, [this] {
        // The campaigns come first each time the page is called up.
        if (tabKampanya)
            tabKampanya->pgcKampanya->setCurrentWidget(tabKampanya->tabKampanyalar);
        // Safe before login: sayfaGoster ignores a null page.
        sayfaGoster(tabKampanya, btnKampanya);
    });
    connect(btnKatalog, &QAction::triggered, this, [this] {
        sayfaGoster(tabKatalog, btnKatalog);
        if (tabKatalog)
            tabKatalog->listeyiYenile();
    });
    connect(btnTaccat, &QAction::triggered, this, [this] { sayfaGoster(tabTeccat, btnTaccat); });
    connect(btnIade, &QAction::triggered, this, [this] { sayfaGoster(TabIade, btnIade); });
    // Keeps the toolbar in step when the page changes by other means, such as clicking a tab. Null
    // pages are skipped, so before login a null current widget matches nothing.
    connect(w.pcAna, &QTabWidget::currentChanged, this, [this](int) {
        QWidget* c = m_w.pcAna->currentWidget();
        const QList<QPair<QWidget*, QAction*>> eslesme{
            {tabKampanya, btnKampanya}, {tabKatalog, btnKatalog}, {tabTeccat, btnTaccat}, {TabIade, btnIade}};
        for (const auto& [sayfa, d] : eslesme)
            if (sayfa && sayfa == c)
                d->setChecked(true);
    });

    w.kancaEkle(QStringLiteral("SayfalariKur"), [this](TfrmListeMain&) { sayfalariKur(); });
    w.kancaEkle(QStringLiteral("AyarlarUygulandi"), [this](TfrmListeMain&) { ayarlariUygula(); });
    w.kancaEkle(QStringLiteral("WebCacheTemizle"), [](TfrmListeMain&) { content::ui::WebTarayici::onbellekTemizlensin(); });
}

// Guarded by m_kuruldu, so a second "SayfalariKur" call builds nothing. The pages are added in the
// order campaigns, catalogues, online catalogue, returns. The settings are applied only after the
// flag is set, and the buttons are enabled last.
void AnaWeb::sayfalariKur()
{
    if (m_kuruldu)
        return;
    TfrmListeMain& w = m_w;

    // The address lambdas read Properties at each call, so later settings reach the page; they
    // dereference Properties and need it loaded.
    tabKampanya = new content::ui::KampanyaSayfasi([&w] { return w.Properties->KampanyaWeAdres; },
                                                   [&w] { return w.Properties->DuyuruWebAdres; });
    w.sayfaEkle(tabKampanya, QStringLiteral("Kampanya ve Duyurular"));

    tabKatalog = new content::ui::KatalogSayfasi([] { return content::katalogListesi(session::sirket()); });
    w.sayfaEkle(tabKatalog, QStringLiteral("Kataloglar"));

    tabTeccat = new content::ui::TeccatSayfasi([&w] { return w.Properties->katalogAdresi; });
    // The tab takes the button's text, which ayarlariUygula keeps copying to it.
    w.sayfaEkle(tabTeccat, btnTaccat->text());

    TabIade = new content::ui::TarayiciSekmesi(QStringLiteral("TabIade"), content::kIadeTarayicidaMetni);
    TabIade->gosterilince = [this] { TabIadeShow(); };
    w.sayfaEkle(TabIade, QStringLiteral("İade"));

    // The payment tabs are wired only if the window already has a "pgcSanalPOS" tab widget.
    // Otherwise pos stays unset and the payment methods return early.
    if (auto* pgc = w.pcAna->findChild<QTabWidget*>(QStringLiteral("pgcSanalPOS"))) {
        pos = content::ui::SanalPosSekmeleri::kur(pgc);
        pos.tabPos->gosterilince = [this] { tabPosShow(); };
        pos.tabPos2->gosterilince = [this] { tabPos2Show(); };
        connect(pos.btnPos, &QPushButton::clicked, this, [this] { tabPosShow(); });
        connect(pos.btnPos2, &QPushButton::clicked, this, [this] { tabPos2Show(); });
        // The rights and the picture were recorded before these tabs existed.
        w.ogeKaydet(pgc);
    }
    // Must be set before ayarlariUygula, which skips all work while it is false.
    m_kuruldu = true;
    ayarlariUygula();
    for (QAction* a : {btnKampanya, btnKatalog, btnTaccat, btnIade})
        a->setEnabled(true);
}

// The campaign button and tab follow KampanyaSekmesi. The online-catalogue and returns tabs copy
// their button's visibility and text. A page that is missing or not in the main tab bar is
// skipped.
void AnaWeb::ayarlariUygula()
{
    if (!m_kuruldu || !m_w.Properties)
        return;
    const session::TProperties& p = *m_w.Properties;
    m_w.ogeGorunur(QStringLiteral("btnKampanya"), p.KampanyaSekmesi);
    m_w.ogeGorunur(QStringLiteral("tabKampanya"), p.KampanyaSekmesi);
    if (pos.tabPos)
        pos.disTarayici(p.PosExternal);
    // The pages behind the settings' buttons come and go with them.
    for (auto [sayfa, d] : {std::pair<QWidget*, QAction*>{tabTeccat, btnTaccat}, {TabIade, btnIade}}) {
        const int i = sayfa ? m_w.pcAna->indexOf(sayfa) : -1;
        if (i < 0)
            continue;
        m_w.pcAna->setTabVisible(i, d->isVisible());
        m_w.pcAna->setTabText(i, d->text());
    }
}

void AnaWeb::sayfaGoster(QWidget* sayfa, QAction* dugme)
{
    if (!sayfa)
        return;
    // Shows the page through the page set; the button is checked only if the page really became
    // current, and otherwise its state is left alone.
    AnaSayfalar::kur(m_w).sayfaGoster(sayfa);
    if (m_w.pcAna->currentWidget() == sayfa)
        dugme->setChecked(true);
}

void AnaWeb::odemeSayfasiniGoster()
{
    // Nothing happens unless the payment page, its tab widget and the wired payment tab all exist.
    auto* sayfa = m_w.pcAna->findChild<QWidget*>(QStringLiteral("tabSanalPOS"));
    auto* pgc = sayfa ? sayfa->findChild<QTabWidget*>(QStringLiteral("pgcSanalPOS")) : nullptr;
    if (!pgc || !pos.tabPos)
        return;
    // Marked before it is shown: this showing is the order's, which registers its own request.
    posBayragi.devret();
    pgc->setCurrentWidget(pos.tabPos);
    AnaSayfalar::kur(m_w).sayfaGoster(sayfa);
    // The main window's payment button is checked when the window has one.
    if (auto* a = m_w.findChild<QAction*>(QStringLiteral("btnSanalPos")))
        a->setChecked(true);
}

void AnaWeb::odemeAdresiniAc(const QString& adres, bool disTarayici)
{
    // With no embedded payment browser, the system browser is used even when the embedded one was
    // asked for.
    if (disTarayici || !pos.WebBrowserPos)
        common::ui::TarayicidaAc(adres);
    else
        pos.WebBrowserPos->yukle(adres);
}

void AnaWeb::tabPosShow()
{
    // Returns when posBayragi.gosterildi() is false or no user is loaded. Otherwise each showing
    // records a new direct-payment request and puts its number into the payment address.
    if (!posBayragi.gosterildi() || !m_w.ProgramUser)
        return;
    const qint64 no = content::dogrudanOdemeIstekKaydet(session::sirket(), *m_w.ProgramUser);
    odemeAdresiniAc(basketview::odemeAdresi(m_w.Properties->SanalPosUrl, no), m_w.Properties->PosExternal);
}

void AnaWeb::tabPos2Show()
{
    if (!m_w.ProgramUser || !pos.WebBrowserPos2)
        return;
    // The second site is a courtesy: nothing of it stops the user.
    try {
        // Any exception, including one raised while building the address, is swallowed, so the tab
        // may stay empty.
        pos.WebBrowserPos2->yukle(content::sanalPos2Adresi(AnaSayfalar::kur(m_w).digerOdemeAdresi, *m_w.ProgramUser));
    } catch (...) {
    }
}

void AnaWeb::TabIadeShow()
{
    if (!m_w.ProgramUser)
        return;
    // Each showing of the returns tab records a new returns request; the site opens in the system
    // browser, not in the tab.
    const qint64 no = content::iadeIstekKaydet(session::sirket(), *m_w.ProgramUser);
    common::ui::TarayicidaAc(content::iadeAdresi(m_w.Properties->IadeUrl, no));
}

void AnaWeb::imgWhatsAppClick()
{
    // The chat address is built from the text the cell-phone label holds at the moment of the
    // click.
    common::ui::TarayicidaAc(content::whatsAppAdresi(m_w.lblTemsilciCep->text()));
}

void AnaWeb::btnAboutClick()
{
    content::ui::TfrmAbout frm(&m_w);
    frm.exec();
}

} // namespace app
