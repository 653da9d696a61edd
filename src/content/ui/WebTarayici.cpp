/*
 * Implements the embedded browser widget: a stacked layout holds a blank panel, a notice label
 * and, after the first load, the engine view, and the widget switches between them as loads start,
 * fail or succeed. motor() builds the view on demand and puts the system kind on one shared
 * profile kept in a guarded static. yukle records the address asked for, so that yenile and the
 * failure notice can use it again. onbellekTemizlensin swaps the shared profile, so only pages
 * created afterwards start with an empty cache.
 */
#include "WebTarayici.h"

#include "content/WebSayfalari.h"

#include <QApplication>
#include <QLabel>
#include <QStackedLayout>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the registration sits in a plain function
// at file scope.
static void initWebResources()
{
    Q_INIT_RESOURCE(web);
}

namespace content::ui {

void WebTarayici::kaynaklariYukle()
{
    // A function-local static is initialised once per process, so the resources are registered on
    // the first call however many browsers are built.
    static const bool yuklendi = [] {
        initWebResources();
        return true;
    }();
    Q_UNUSED(yuklendi);
}

namespace {

// Holds the shared profile in a QPointer, which becomes null if the profile is destroyed;
// sistemProfili then builds a new one.
QPointer<QWebEngineProfile>& sistemProfiliDeposu()
{
    static QPointer<QWebEngineProfile> p;
    return p;
}

// Off the record: the cache lives in memory only, so every run starts with it empty.
QWebEngineProfile* sistemProfili()
{
    QPointer<QWebEngineProfile>& p = sistemProfiliDeposu();
    if (!p)
        p = new QWebEngineProfile(qApp);
    return p;
}

} // namespace

// The profile is swapped only when one already exists: before the first system page nothing is
// cached, and sistemProfili creates a fresh one anyway. The old profile stays a child of qApp, so
// pages still using it keep a profile.
void WebTarayici::onbellekTemizlensin()
{
    // Pages opened from now on start from an empty cache; pages still open keep theirs. (Clearing
    // a profile in place holds up its next loads for a long time.)
    if (sistemProfiliDeposu())
        sistemProfiliDeposu() = new QWebEngineProfile(qApp);
}

WebTarayici::WebTarayici(const QString& ad, Tur tur, QWidget* parent) : QWidget(parent), m_tur(tur)
{
    kaynaklariYukle();
    setObjectName(ad);
    // The blank panel is added first, so it stays the current page until an address is loaded; the
    // notice comes second and the engine view, once made, third.
    m_yigin = new QStackedLayout(this);
    m_yigin->setContentsMargins(0, 0, 0, 0);
    m_bos = new QWidget(this);
    m_bos->setAutoFillBackground(true);
    m_yigin->addWidget(m_bos);
    m_hata = new QLabel(this);
    m_hata->setObjectName(ad + QStringLiteral("Hata"));
    m_hata->setAlignment(Qt::AlignCenter);
    m_hata->setWordWrap(true);
    m_hata->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_yigin->addWidget(m_hata);
    setMinimumSize(200, 120);
}

QWebEngineView* WebTarayici::motor()
{
    if (m_view)
        return m_view;
    m_view = new QWebEngineView(this);
    m_view->setObjectName(objectName() + QStringLiteral("Motor"));
    // Only the system kind gets a page on the shared profile; the Chromium kind keeps the view's
    // default page.
    if (m_tur == Tur::Sistem) {
        auto* sayfa = new QWebEnginePage(sistemProfili(), m_view);
        m_view->setPage(sayfa);
    }
    // Our own notice replaces the engine's English error page.
    m_view->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    m_yigin->addWidget(m_view);
    m_yigin->setCurrentWidget(m_view);
    // Every new load brings the view forward again, hiding a notice left by an earlier failure.
    connect(m_view, &QWebEngineView::loadStarted, this, [this] { m_yigin->setCurrentWidget(m_view); });
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (!ok) {
            m_hata->setText(kSayfaYuklenemedi + QStringLiteral("\n\n") + m_istenen);
            m_yigin->setCurrentWidget(m_hata);
        } else {
            m_yigin->setCurrentWidget(m_view);
        }
        emit yuklendi(ok);
    });
    return m_view;
}

void WebTarayici::yukle(const QString& adres)
{
    m_istenen = adres;
    const QUrl url = QUrl::fromUserInput(adres);
    QWebEngineView* v = motor();
    // An empty or unparseable address never reaches the engine: any load in progress is stopped,
    // and the same notice and yuklendi(false) as a failed load are produced directly.
    if (!url.isValid() || adres.trimmed().isEmpty()) {
        v->stop();
        m_hata->setText(kSayfaYuklenemedi + QStringLiteral("\n\n") + adres);
        m_yigin->setCurrentWidget(m_hata);
        emit yuklendi(false);
        return;
    }
    v->load(url);
}

void WebTarayici::yenile()
{
    // A page that is showing is reloaded in place. With no view, a blank view or the notice
    // showing, the last requested address is loaded again, so a failed page is retried by address.
    // With no address either, nothing happens.
    if (m_view && m_view->url().isValid() && m_view->url() != QUrl(QStringLiteral("about:blank")) &&
        !hataGosteriliyor())
        m_view->reload();
    else if (!m_istenen.isEmpty())
        yukle(m_istenen);
}

bool WebTarayici::hataGosteriliyor() const
{
    return m_yigin->currentWidget() == m_hata;
}

} // namespace content::ui
