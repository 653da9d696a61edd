/*
 * Paints and sizes the catalogue result grids. The delegate draws picture cells scaled to fit and
 * icon cells at their own size, and it sizes rows from those roles. The grid measures row heights
 * lazily: model signals, scrolling, section resizes and widget resizes only mark what is due and
 * start a zero-delay timer. gorunenSatirlariBoyutla then measures either the changed rows or
 * everything on screen. Column visibility merges two layers, permission and the page's wish.
 * Tool-tip events are answered through the ipucuKaynagi callback and the shared call-out window.
 */
#include "KatalogIzgara.h"

#include "IpucuPenceresi.h"
#include "catalogue/KatalogBaglami.h"
#include "catalogue/SonucModeli.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <utility>

namespace catalogue::ui {

void KatalogDelegate::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const
{
    const QVariant resim = i.data(SonucModeli::ResimRole);
    const QString ikonYolu = i.data(SonucModeli::IkonRole).toString();
    // Cells with neither a picture nor an icon path take the normal text painting.
    if (resim.isNull() && ikonYolu.isEmpty()) {
        QStyledItemDelegate::paint(p, o, i);
        return;
    }
    // The background, selection and focus are drawn with text and icon stripped, so only the
    // picture or icon painted afterwards shows in the cell.
    QStyleOptionViewItem bos = o;
    initStyleOption(&bos, i);
    bos.text.clear();
    bos.icon = QIcon();
    bos.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget* w = o.widget;
    QStyle* st = w ? w->style() : QApplication::style();
    st->drawControl(QStyle::CE_ItemViewItem, &bos, p, w);
    // A 2 px margin surrounds the picture or icon.
    QRect r = o.rect.adjusted(2, 2, -2, -2);
    if (!resim.isNull()) {
        const QImage im = resim.value<QImage>();
        if (!im.isNull()) {
            const QSize s = im.size().scaled(r.size(), Qt::KeepAspectRatio);
            p->drawImage(QRect(QPoint(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2), s), im);
        }
        // A picture cell ends here even if its image is null, so no icon is drawn over it.
        return;
    }
    const QIcon ikon = i.data(Qt::DecorationRole).value<QIcon>();
    // Vector icons know no size of their own: the set gives it. Only a cell too small for the
    // icon shrinks it, keeping its shape.
    QSize s = i.data(SonucModeli::IkonBoyutuRole).toSize();
    if (!s.isValid())
        s = QSize(16, 16);
    auto sigar = [&s](const QRect& alan) { return s.width() <= alan.width() && s.height() <= alan.height(); };
    // A wide icon may use the cell's margin rather than shrink.
    if (!sigar(r) && sigar(o.rect))
        r = o.rect;
    // Still too big after using the margin, the icon shrinks keeping its aspect: a 32×16 icon in a
    // 20 px-wide area becomes 20×10.
    if (!sigar(r))
        s.scale(r.size(), Qt::KeepAspectRatio);
    const bool saga = i.data(SonucModeli::IkonSagaRole).toBool();
    // IkonSagaRole aligns the icon to the right edge; otherwise it is centred horizontally.
    const int x = saga ? r.right() - s.width() : r.center().x() - s.width() / 2;
    ikon.paint(p, QRect(QPoint(x, r.center().y() - s.height() / 2), s));
}

QSize KatalogDelegate::sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const
{
    // A picture asks for no size so it never makes its row taller; it is scaled into whatever row
    // the text sets.
    if (!i.data(SonucModeli::ResimRole).isNull())
        return {0, 0};
    const QSize ikon = i.data(SonucModeli::IkonBoyutuRole).toSize();
    // The added 4×4 matches the 2 px margin paint leaves around the icon.
    if (ikon.isValid())
        return ikon + QSize(4, 4);
    return QStyledItemDelegate::sizeHint(o, i);
}

KatalogIzgara::KatalogIzgara(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new KatalogDelegate(this));
    setWordWrap(true);
    setAlternatingRowColors(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setFixedHeight(35);
    horizontalHeader()->setDefaultAlignment(static_cast<Qt::Alignment>(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(24);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(renkNumarasi(15461355).name()));
    setMouseTracking(true);
    // A zero-interval single-shot timer folds every change arriving in one event-loop pass into a
    // single measuring run.
    m_boyutla = new QTimer(this);
    m_boyutla->setSingleShot(true);
    m_boyutla->setInterval(0);
    connect(m_boyutla, &QTimer::timeout, this, &KatalogIzgara::gorunenSatirlariBoyutla);
    // Scrolling or a column width change can alter the wrapped heights on screen, so both mark the
    // whole screen due.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &KatalogIzgara::satirlariBoyutla);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &KatalogIzgara::satirlariBoyutla);
}

void KatalogIzgara::setModel(QAbstractItemModel* m)
{
    // Signals of the previous model are cut so its changes no longer trigger measuring.
    if (model())
        disconnect(model(), nullptr, this, nullptr);
    QTableView::setModel(m);
    if (!m)
        return;
    connect(m, &QAbstractItemModel::modelReset, this, &KatalogIzgara::satirlariBoyutla);
    connect(m, &QAbstractItemModel::layoutChanged, this, &KatalogIzgara::satirlariBoyutla);
    // Inserted and edited rows are measured by range; resets, layout changes and removals mark the
    // whole screen.
    connect(m, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int ilk, int son) { aralikBoyutla(ilk, son); });
    connect(m, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b) { aralikBoyutla(a.row(), b.row()); });
    // Rows taken out move the rest up: the screen shows others now.
    connect(m, &QAbstractItemModel::rowsRemoved, this, &KatalogIzgara::satirlariBoyutla);
    satirlariBoyutla();
}

void KatalogIzgara::satirlariBoyutla()
{
    m_tumEkran = true;
    m_boyutla->start();
}

void KatalogIzgara::aralikBoyutla(int ilk, int son)
{
    // An invalid range falls back to the whole screen.
    if (ilk < 0 || son < ilk) {
        satirlariBoyutla();
        return;
    }
    // Pending ranges merge: rows 5..8 due and then 2..3 arriving gives 2..8.
    m_ilk = m_ilk < 0 ? ilk : std::min(m_ilk, ilk);
    m_son = std::max(m_son, son);
    m_boyutla->start();
}

void KatalogIzgara::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    satirlariBoyutla();
}

void KatalogIzgara::gorunenSatirlariBoyutla()
{
    // The pending state is cleared before the early returns, so a run with no model or rows leaves
    // nothing due.
    const bool tumEkran = std::exchange(m_tumEkran, false);
    const int araIlk = std::exchange(m_ilk, -1), araSon = std::exchange(m_son, -1);
    if (!model() || !wordWrap() || model()->rowCount() == 0)
        return;
    const int taban = verticalHeader()->defaultSectionSize();
    // rowAt returns -1 when no row is at the top edge; 0 is used then.
    const int ilk = std::max(0, rowAt(0));
    if (!tumEkran) {
        // A changed row's height matters only on screen; one below it is measured when scrolled
        // to. A height that changed moves the rows under it: then the screen is measured.
        const int sonGorunen = rowAt(viewport()->height() - 1);
        bool kaydi = false;
        for (int r = std::max(araIlk, ilk); r <= araSon && r < model()->rowCount(); ++r) {
            if (sonGorunen >= 0 && r > sonGorunen)
                break;
            if (!isRowHidden(r)) {
                // A row never gets lower than the default section height, 24 px.
                const int h = std::max(taban, sizeHintForRow(r));
                if (h != rowHeight(r)) {
                    setRowHeight(r, h);
                    kaydi = true;
                }
            }
        }
        if (!kaydi)
            return;
    }
    // Rows grown above push the rest down: measure until the screen is full.
    int y = 0;
    // Measuring goes from the top visible row until the summed heights fill the viewport, so rows
    // below the screen are never measured.
    for (int r = ilk; r < model()->rowCount() && y < viewport()->height(); ++r) {
        if (!isRowHidden(r)) {
            const int h = std::max(taban, sizeHintForRow(r));
            if (h != rowHeight(r))
                setRowHeight(r, h);
            y += h;
        }
    }
}

QStringList KatalogIzgara::kolonAdlari() const
{
    const QAbstractItemModel* m = model();
    // The view may sit on proxies; the names come from the SonucModeli at the bottom of the chain,
    // and any other model yields an empty list.
    while (auto* p = qobject_cast<const QAbstractProxyModel*>(m))
        m = p->sourceModel();
    QStringList l;
    if (auto* s = qobject_cast<const SonucModeli*>(m))
        for (const KolonTanimi& k : s->kolonlar())
            l << k.ad;
    return l;
}

int KatalogIzgara::kolonBul(const QString& ad) const
{
    // An empty name or one not found gives -1, which kolonIzni and kolonGoster ignore.
    return ad.isEmpty() ? -1 : int(kolonAdlari().indexOf(ad));
}

void KatalogIzgara::kolonIzni(int kolon, bool izin)
{
    if (kolon < 0)
        return;
    // The first permission call records the column's current visibility as the page's wish: a
    // visible column withheld and then given back shows again.
    if (!m_istenen.contains(kolon))
        m_istenen.insert(kolon, !isColumnHidden(kolon));
    if (izin)
        m_kapali.remove(kolon);
    else
        m_kapali.insert(kolon);
    setColumnHidden(kolon, !(izin && m_istenen.value(kolon)));
}

void KatalogIzgara::kolonGoster(int kolon, bool gorunur)
{
    if (kolon < 0)
        return;
    m_istenen.insert(kolon, gorunur);
    // The wish is stored even while withheld, so it takes effect when permission returns.
    setColumnHidden(kolon, !gorunur || m_kapali.contains(kolon));
}

bool KatalogIzgara::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        const QModelIndex i = indexAt(he->pos());
        // Without a valid cell or callback the text is empty, and goster then hides the balloon.
        const QString metin = i.isValid() && ipucuKaynagi ? ipucuKaynagi(i) : QString();
        if (!IpucuPenceresi::ornek()->goster(metin, he->globalPos()))
            IpucuPenceresi::ornek()->gizle();
        // Returning true keeps Qt's own tooltip from appearing as well.
        return true;
    }
    // Leaving the cell area hides the balloon at once rather than waiting for its timer.
    if (e->type() == QEvent::Leave)
        IpucuPenceresi::ornek()->gizle();
    return QTableView::viewportEvent(e);
}

} // namespace catalogue::ui
