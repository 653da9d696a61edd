/*
 * Implements the broadcast widgets. A banner label keeps its decoded picture and rescales it
 * whenever it is resized. A marquee is moved one pixel left on each timer tick and painted at that
 * offset. A frameless notice dialog closes on any click on itself or on its children. The
 * representatives' notice page refills a two-column table from a callback each time it is shown
 * and hides the rows that do not match its filter box.
 */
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
    // The Ignored policy lets the layout shrink the banner below its picture size, and the 1×1
    // minimum keeps it from collapsing to nothing.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setCursor(Qt::PointingHandCursor);
}

void BannerResmi::setResim(const QByteArray& veri)
{
    QImage img;
    if (!veri.isEmpty())
        img.loadFromData(veri);
    // The decoded original is kept unscaled, so each resize scales from full quality rather than
    // from an already shrunk copy.
    m_resim = img.isNull() ? QPixmap() : QPixmap::fromImage(img);
    olcekle();
}

void BannerResmi::olcekle()
{
    if (m_resim.isNull()) {
        clear();
        return;
    }
    // The aspect ratio is ignored and the picture fills the label exactly: a 690×304 image in a
    // 345×152 label is halved both ways, but in a 400×152 label it is also stretched wider.
    setPixmap(m_resim.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void BannerResmi::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The base handler runs first, and the signal is emitted for every double-click, whether or
    // not a picture is shown.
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
        // Each tick moves the text one pixel left; once its right end has passed the left edge, it
        // starts again from the right edge. A 300-pixel text in a 500-pixel control runs from
        // x=500 down to -301, then jumps back to 500.
        if (--m_x < -genislik)
            m_x = width();
        update();
    });
}

void MarqueeEtiketi::setMetin(const QString& metin)
{
    m_metin = metin;
    setToolTip(metin);
    // A new text starts from the right edge, so it enters from the side instead of appearing
    // halfway across.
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
    // The height is one line of the bold font plus 6 pixels of room; the width of 200 is only a
    // hint for the layout.
    return {200, QFontMetrics(font()).height() + 6};
}

void MarqueeEtiketi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    // The rectangle starts at the scroll offset and is 4 pixels wider than the text, so the last
    // glyph is not clipped; the parts outside the widget are not drawn.
    p.drawText(QRect(m_x, 0, QFontMetrics(font()).horizontalAdvance(m_metin) + 4, height()),
               Qt::AlignVCenter | Qt::AlignLeft, m_metin);
}

TfrmBildirim::TfrmBildirim(const QString& sirket, const QString& mesajBaslik, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBildirim"));
    setWindowTitle(sirket);
    // The window is frameless and stays on top, so it has no title bar to close it by; a click
    // dismisses it instead (see eventFilter).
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
    // The child widgets would take mouse presses themselves, so each one is filtered here;
    // otherwise a click on the text would never close the dialog.
    for (QWidget* c : {static_cast<QWidget*>(pnlMesaj), static_cast<QWidget*>(lblBaslik),
                       static_cast<QWidget*>(lblMesaj), static_cast<QWidget*>(imgResim)})
        c->installEventFilter(this);
}

void TfrmBildirim::hazirla(const QByteArray& resim)
{
    // Any fTip other than "R" is laid out as text, an empty one included.
    const bool metin = fTip != QLatin1String("R");
    pnlMesaj->setVisible(metin);
    imgResim->setVisible(!metin);
    lblMesaj->setText(fMesaj);
    if (!metin) {
        QImage img;
        // A readable picture fixes the window at the picture's own size; an empty or unreadable
        // one gives a fixed 408×371 window. In text mode the size is left at the 400×250 set in
        // the constructor.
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
    // A press on the dialog's own area accepts it, so exec returns Accepted whichever part was
    // clicked.
    accept();
}

bool TfrmBildirim::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        // Presses on the filtered children are consumed and also accept the dialog; every other
        // event goes on as usual.
        accept();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace content::ui

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace content::ui {

PlasiyerBildirimSayfasi::PlasiyerBildirimSayfasi(std::function<QList<PlasiyerBildirimi>()> oku, QWidget* parent)
    : QWidget(parent), m_oku(std::move(oku))
{
    setObjectName(QStringLiteral("tabPlasiyerBildirim"));
    auto* v = new QVBoxLayout(this);
    edtFiltre = new QLineEdit(this);
    edtFiltre->setObjectName(QStringLiteral("edtPlasiyerBildirimFiltre"));
    edtFiltre->setPlaceholderText(QStringLiteral("Veriyi Filtrelemek İçin Tıklayınız"));
    edtFiltre->setClearButtonEnabled(true);
    // The table has two columns, allows no editing and selects whole rows; rows are added only by
    // tabPlasiyerBildirimShow.
    grdPlasiyerBildirim = new QTableWidget(0, 2, this);
    grdPlasiyerBildirim->setObjectName(QStringLiteral("grdPlasiyerBildirim"));
    grdPlasiyerBildirim->setHorizontalHeaderLabels({QStringLiteral("Başlık"), QStringLiteral("Açıklama")});
    grdPlasiyerBildirim->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPlasiyerBildirim->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPlasiyerBildirim->horizontalHeader()->setStretchLastSection(true);
    grdPlasiyerBildirim->setColumnWidth(0, 250);
    grdPlasiyerBildirim->verticalHeader()->hide();
    lblKayitSayisi = new QLabel(this);
    lblKayitSayisi->setObjectName(QStringLiteral("lblPlasiyerBildirimSayisi"));
    v->addWidget(edtFiltre);
    v->addWidget(grdPlasiyerBildirim, 1);
    v->addWidget(lblKayitSayisi);
    // Each keystroke filters the rows already loaded again; the callback is not called.
    connect(edtFiltre, &QLineEdit::textChanged, this, &PlasiyerBildirimSayfasi::filtrele);
}

void PlasiyerBildirimSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The list is read again on every show, so it is current whenever the user comes back to the
    // tab.
    tabPlasiyerBildirimShow();
}

void PlasiyerBildirimSayfasi::tabPlasiyerBildirimShow()
{
    // Without a callback the table is simply emptied.
    const QList<PlasiyerBildirimi> l = m_oku ? m_oku() : QList<PlasiyerBildirimi>{};
    // Setting the count to 0 first drops every old item, so no row from an earlier read keeps its
    // old text.
    grdPlasiyerBildirim->setRowCount(0);
    grdPlasiyerBildirim->setRowCount(int(l.size()));
    for (int r = 0; r < l.size(); ++r) {
        grdPlasiyerBildirim->setItem(r, 0, new QTableWidgetItem(l[r].BASLIK));
        grdPlasiyerBildirim->setItem(r, 1, new QTableWidgetItem(l[r].ACIKLAMA));
    }
    // The filter is applied to the new rows, so the text in the box still holds and the count
    // label is updated.
    filtrele();
}

void PlasiyerBildirimSayfasi::filtrele()
{
    const QString f = edtFiltre->text().trimmed();
    int gorunen = 0;
    for (int r = 0; r < grdPlasiyerBildirim->rowCount(); ++r) {
        // An empty filter shows every row; otherwise a row stays when either column contains the
        // text, ignoring case. For the filter "kamp", a row titled "Kampanya" stays.
        bool uyar = f.isEmpty();
        for (int c = 0; c < 2 && !uyar; ++c)
            uyar = grdPlasiyerBildirim->item(r, c)->text().contains(f, Qt::CaseInsensitive);
        grdPlasiyerBildirim->setRowHidden(r, !uyar);
        gorunen += uyar;
    }
    // The label shows how many rows are visible, not the total.
    lblKayitSayisi->setText(QString::number(gorunen));
}

} // namespace content::ui
