/*
 * Draws and runs the single call-out hint window. goster measures the text with the hint font,
 * sizes the balloon to fit, and slides it in toward the given point. It also restarts a ten-second
 * timer that hides it again. paintEvent draws a rounded body with a pointer band above it, then
 * the wrapped text inside the body. A click or the timer hides the window.
 */
#include "IpucuPenceresi.h"

#include "catalogue/KatalogBaglami.h"
#include "catalogue/SunumKurallari.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

namespace catalogue::ui {

namespace {
constexpr int kOk = 14;      // height of the pointer
constexpr int kKenar = 12;   // inner margin
constexpr int kYaricap = 45; // corner radius (capped by the balloon's size)

QFont ipucuFontu()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}
} // namespace

// Creates the window on first use; QPointer turns null if the widget is ever deleted, and the next
// call then makes a new one.
IpucuPenceresi* IpucuPenceresi::ornek()
{
    static QPointer<IpucuPenceresi> p;
    if (!p)
        p = new IpucuPenceresi;
    return p;
}

// A frameless tool-tip window with a translucent background keeps the area outside the rounded
// path see-through, and showing without activation leaves keyboard focus where it was.
IpucuPenceresi::IpucuPenceresi() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("IpucuPenceresi"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_sure.setSingleShot(true);
    connect(&m_sure, &QTimer::timeout, this, &IpucuPenceresi::gizle);
}

bool IpucuPenceresi::goster(const QString& metin, const QPoint& nokta)
{
    // A text that ipucuGosterilir rejects hides any balloon still on screen instead of leaving the
    // previous hint up.
    if (!ipucuGosterilir(metin)) {
        gizle();
        return false;
    }
    m_metin = metin;
    QString gorunen = metin;
    // Carriage returns become line breaks so the measured height matches what paintEvent draws.
    gorunen.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QFontMetrics fm(ipucuFontu());
    const QRect r = fm.boundingRect(QRect(0, 0, 420, 2000), Qt::TextWordWrap, gorunen);
    // Text wraps within 420 px; a 200×32 text box gives a 232×70 window: 12 px margin on each side
    // plus 8 in width, and margins plus the 14 px pointer band in height.
    resize(r.width() + 2 * kKenar + 8, r.height() + 2 * kKenar + kOk);
    // The pointer tip sits at (10, 0.5) in the window, so offsetting by (-10, 4) puts the tip just
    // below the given point.
    const QPoint hedef = nokta + QPoint(-10, 4);
    move(hedef - QPoint(width() / 3, 0));
    show();
    raise();
    auto* a = new QPropertyAnimation(this, "pos", this);
    a->setDuration(150);
    a->setStartValue(hedef - QPoint(width() / 3, 0));
    a->setEndValue(hedef);
    a->start(QAbstractAnimation::DeleteWhenStopped);
    // Each new hint restarts the ten-second countdown.
    m_sure.start(kSureMs);
    update();
    return true;
}

void IpucuPenceresi::gizle()
{
    m_sure.stop();
    hide();
}

void IpucuPenceresi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The body starts under the pointer band, and the half-pixel inset keeps the 1 px outline
    // crisp.
    const QRectF govde(0.5, kOk + 0.5, width() - 1.0, height() - kOk - 1.0);
    // The corner radius is capped at half the shorter side: a body 55 px high gets 27.5 instead of
    // 45.
    const qreal yc = std::min<qreal>(kYaricap, std::min(govde.width(), govde.height()) / 2);
    QPainterPath yol;
    yol.addRoundedRect(govde, yc, yc);
    QPainterPath ok;
    ok.moveTo(14, kOk + 1);
    ok.lineTo(10, 0.5);
    ok.lineTo(30, kOk + 1);
    ok.closeSubpath();
    // Uniting the pointer with the body gives one outline, with no border line across the
    // pointer's base.
    yol = yol.united(ok);
    p.setPen(QPen(QColor(160, 150, 90), 1));
    p.setBrush(renkNumarasi(11599871));  // pale yellow
    p.drawPath(yol);
    p.setFont(ipucuFontu());
    p.setPen(Qt::black);
    QString gorunen = m_metin;
    gorunen.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    p.drawText(govde.adjusted(kKenar, kKenar / 2.0, -kKenar, -kKenar / 2.0), Qt::TextWordWrap | Qt::AlignVCenter,
               gorunen);
}

void IpucuPenceresi::mousePressEvent(QMouseEvent*)
{
    gizle();
}

} // namespace catalogue::ui
