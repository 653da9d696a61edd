#include "YayinWidgetlari.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace content::ui {

BannerResmi::BannerResmi(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setMinimumSize(1, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setCursor(Qt::PointingHandCursor);
}

void BannerResmi::setResim(const QByteArray& veri)
{
    QImage img;
    if (!veri.isEmpty())
        img.loadFromData(veri);
    m_resim = img.isNull() ? QPixmap() : QPixmap::fromImage(img);
    olcekle();
}

void BannerResmi::olcekle()
{
    if (m_resim.isNull()) {
        clear();
        return;
    }
    setPixmap(m_resim.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void BannerResmi::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLabel::mouseDoubleClickEvent(e);
    emit ciftTiklandi();
}

void BannerResmi::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    olcekle();
}

MarqueeEtiketi::MarqueeEtiketi(QWidget* parent) : QWidget(parent)
{
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPixelSize(21);
    f.setBold(true);
    setFont(f);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, Qt::yellow);
    setPalette(p);
    m_adim.setInterval(20);
    connect(&m_adim, &QTimer::timeout, this, [this] {
        const int genislik = QFontMetrics(font()).horizontalAdvance(m_metin);
        if (--m_x < -genislik)
            m_x = width();
        update();
    });
}

void MarqueeEtiketi::setMetin(const QString& metin)
{
    m_metin = metin;
    setToolTip(metin);
    m_x = width();
    update();
}

void MarqueeEtiketi::setHiz(int ms)
{
    // A zero delay would busy-loop the window thread.
    m_adim.setInterval(qMax(1, ms));
}

void MarqueeEtiketi::baslat()
{
    m_adim.start();
}

void MarqueeEtiketi::durdur()
{
    m_adim.stop();
}

QSize MarqueeEtiketi::sizeHint() const
{
    return {200, QFontMetrics(font()).height() + 6};
}

void MarqueeEtiketi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(QRect(m_x, 0, QFontMetrics(font()).horizontalAdvance(m_metin) + 4, height()),
               Qt::AlignVCenter | Qt::AlignLeft, m_metin);
}

TfrmBildirim::TfrmBildirim(const QString& sirket, const QString& mesajBaslik, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBildirim"));
    setWindowTitle(sirket);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    resize(400, 250);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    pnlMesaj = new QWidget(this);
    pnlMesaj->setObjectName(QStringLiteral("pnlMesaj"));
    auto* mv = new QVBoxLayout(pnlMesaj);
    lblBaslik = new QLabel(mesajBaslik, pnlMesaj);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    QFont bf(QStringLiteral("Tahoma"));
    bf.setBold(true);
    bf.setPixelSize(16);
    lblBaslik->setFont(bf);
    lblBaslik->setStyleSheet(QStringLiteral("color: white; background: red; padding: 6px;"));
    lblMesaj = new QLabel(pnlMesaj);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    lblMesaj->setAlignment(Qt::AlignCenter);
    lblMesaj->setWordWrap(true);
    QFont mf(QStringLiteral("Calibri"));
    mf.setPixelSize(13);
    lblMesaj->setFont(mf);
    mv->addWidget(lblBaslik);
    mv->addWidget(lblMesaj, 1);
    imgResim = new QLabel(this);
    imgResim->setObjectName(QStringLiteral("imgResim"));
    imgResim->setAlignment(Qt::AlignCenter);
    v->addWidget(pnlMesaj);
    v->addWidget(imgResim);
    for (QWidget* c : {static_cast<QWidget*>(pnlMesaj), static_cast<QWidget*>(lblBaslik),
                       static_cast<QWidget*>(lblMesaj), static_cast<QWidget*>(imgResim)})
        c->installEventFilter(this);
}

void TfrmBildirim::hazirla(const QByteArray& resim)
{
    const bool metin = fTip != QLatin1String("R");
    pnlMesaj->setVisible(metin);
    imgResim->setVisible(!metin);
    lblMesaj->setText(fMesaj);
    if (!metin) {
        QImage img;
        if (!resim.isEmpty() && img.loadFromData(resim) && !img.isNull()) {
            imgResim->setPixmap(QPixmap::fromImage(img));
            setFixedSize(img.size());
        } else {
            setFixedSize(408, 371);
        }
    }
}

void TfrmBildirim::mousePressEvent(QMouseEvent* e)
{
    QDialog::mousePressEvent(e);
    accept();
}

bool TfrmBildirim::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        accept();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace content::ui
