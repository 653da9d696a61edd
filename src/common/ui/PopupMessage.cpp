/*
 * Shows small always-on-top alerts at the bottom right of the primary screen that fade in, stay a
 * while and fade out, each new one stacked above those still visible. One QTimer drives a
 * three-phase state machine in adim, and the widget deletes itself when closed. A left click on
 * the text closes the alert and runs its callback. PencereBildirimHost routes notifications to
 * these alerts and to an optional sound effect.
 */
#include "PopupMessage.h"

#include "Icons.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSoundEffect>
#include <QTimer>
#include <QVBoxLayout>

namespace common::ui {

namespace {

// Ticks per fade: opacity changes by 0.1 a tick.
constexpr int kAdimSayisi = 10;

// Alerts still on screen, so that a new one stands above the older ones.
QList<QPointer<PopupMessage>>& acikUyarilar()
{
    // Entries turn null as alerts are destroyed; the destroyed handler in the constructor drops
    // them.
    static QList<QPointer<PopupMessage>> l;
    return l;
}

} // namespace

PopupMessage::PopupMessage(const QString& sMessage, const QString& iCount, std::function<void()> tiklaninca, Sureler s)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_tiklaninca(std::move(tiklaninca)),
      m_sure(s)
{
    setObjectName(QStringLiteral("PopupMessage"));
    // With the focus-refusing window flags this keeps the keyboard with the window the user is
    // working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // close() from the fade-out or a click deletes the alert.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    // Qt style sheets write the namespace's "::" as "--" in a class selector.
    setStyleSheet(QStringLiteral("common--ui--PopupMessage { background: #fdfdf5; border: 1px solid #8c8c8c; }"));
    setFixedWidth(320);

    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(10, 8, 10, 8);
    auto* ikon = new QLabel(this);
    ikon->setPixmap(ikonResmi(QStringLiteral("attention"), 32));
    ikon->setAlignment(Qt::AlignTop);
    h->addWidget(ikon);
    auto* v = new QVBoxLayout;
    lblBaslik = new QLabel(QStringLiteral("%1 (%2)").arg(QStringLiteral("Uyari"), iCount), this);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    QFont f = lblBaslik->font();
    f.setBold(true);
    lblBaslik->setFont(f);
    lblMetin = new QLabel(sMessage, this);
    lblMetin->setObjectName(QStringLiteral("lblMetin"));
    lblMetin->setWordWrap(true);
    lblMetin->setTextFormat(Qt::PlainText);
    if (m_tiklaninca)
        lblMetin->setCursor(Qt::PointingHandCursor);
    v->addWidget(lblBaslik);
    v->addWidget(lblMetin, 1);
    h->addLayout(v, 1);

    m_zaman = new QTimer(this);
    connect(m_zaman, &QTimer::timeout, this, &PopupMessage::adim);
    // Starts fully transparent; showEvent begins the fade-in.
    setWindowOpacity(0.0);
    acikUyarilar().append(this);
    connect(this, &QObject::destroyed, [] { acikUyarilar().removeAll(nullptr); });
}

PopupMessage* PopupMessage::goster(const QString& sMessage, const QString& iCount, std::function<void()> tiklaninca)
{
    auto* p = new PopupMessage(sMessage, iCount, std::move(tiklaninca));
    p->show();
    return p;
}

void PopupMessage::yerlestir()
{
    adjustSize();
    QScreen* ekran = QGuiApplication::primaryScreen();
    const QRect alan = ekran ? ekran->availableGeometry() : QRect(0, 0, 1024, 768);
    // 8 pixels above the screen's free bottom, 6 between alerts: bottom 1039 gives 1031, and an
    // older alert at y 950 lowers it to 944, so the new one ends just above it.
    int alt = alan.bottom() - 8;
    for (const QPointer<PopupMessage>& p : acikUyarilar())
        if (p && p != this && p->isVisible())
            alt = std::min(alt, p->y() - 6);
    move(alan.right() - width() - 8, alt - height());
}

void PopupMessage::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Placed on each show after adjustSize, so the height fits the wrapped text.
    yerlestir();
    m_evre = Evre::Giris;
    m_adim = 0;
    // Fade-in: ten ticks of girisAdim, each adding 0.1 opacity.
    m_zaman->start(m_sure.girisAdim);
}

void PopupMessage::adim()
{
    switch (m_evre) {
    case Evre::Giris:
        // At the tenth tick opacity is 1.0; the timer restarts with the bekleme interval and its
        // next tick begins the fade-out.
        setWindowOpacity(double(++m_adim) / kAdimSayisi);
        if (m_adim >= kAdimSayisi) {
            m_evre = Evre::Bekleme;
            m_zaman->start(m_sure.bekleme);
        }
        break;
    case Evre::Bekleme:
        m_evre = Evre::Cikis;
        // Starts at ten, so the first fade-out tick gives 0.9 and the tenth gives 0 and closes.
        m_adim = kAdimSayisi;
        m_zaman->start(m_sure.cikisAdim);
        break;
    case Evre::Cikis:
        setWindowOpacity(double(--m_adim) / kAdimSayisi);
        if (m_adim <= 0) {
            m_zaman->stop();
            close();
        }
        break;
    }
}

void PopupMessage::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    // Only a left-button release inside the text label counts; the label's geometry and the event
    // position are both in this widget's coordinates.
    if (e->button() != Qt::LeftButton || !lblMetin->geometry().contains(e->position().toPoint()))
        return;
    // Copied to a local before close(), which with WA_DeleteOnClose schedules the widget's
    // deletion.
    if (auto is = m_tiklaninca) {
        close();
        is();
    }
}

// ---------------------------------------------------------------------------------------------

PencereBildirimHost::PencereBildirimHost(QUrl ses) : m_ses(std::move(ses)) {}

PencereBildirimHost::~PencereBildirimHost()
{
    // The effect has no parent, so it is deleted here.
    delete m_efekt;
}

void PencereBildirimHost::sesCal()
{
    if (m_ses.isEmpty() || !qApp)
        return;
    // Created on the first sound only, so audio is not set up until something plays.
    if (!m_efekt) {
        m_efekt = new QSoundEffect;
        m_efekt->setSource(m_ses);
        m_efekt->setVolume(0.8f);
    }
    // A sound still playing starts again rather than overlapping.
    m_efekt->stop();
    m_efekt->play();
}

void PencereBildirimHost::popupGoster(const QString& mesaj, const QString& sayi, std::function<void()> tiklaninca)
{
    PopupMessage::goster(mesaj, sayi, std::move(tiklaninca));
}

void PencereBildirimHost::install(const QUrl& ses)
{
    // Passes a new shared host with the given sound to setBildirimHost; an empty sound gives
    // alerts without sound.
    setBildirimHost(std::make_shared<PencereBildirimHost>(ses));
}

} // namespace common::ui
