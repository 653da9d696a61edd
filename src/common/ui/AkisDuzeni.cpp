/*
 * Flow layout that places items left to right and starts a new line when the next item would pass
 * the right edge. A single pass, yerlestir, both measures and places: heightForWidth runs it with
 * uygula false to learn the height a width needs, and setGeometry runs it with true to move each
 * item. sizeHint reports every item on one line, while minimumSize is only the widest item, so the
 * layout can shrink to one item per line. The layout owns its items and deletes them when
 * destroyed.
 */
#include "AkisDuzeni.h"

#include <QWidget>
#include <algorithm>

namespace common::ui {

AkisDuzeni::AkisDuzeni(QWidget* parent, int yatayAra, int dikeyAra)
    : QLayout(parent), m_yatay(yatayAra), m_dikey(dikeyAra)
{
}

AkisDuzeni::~AkisDuzeni()
{
    // takeAt returns nullptr once the list is empty, which ends the loop; each taken item is
    // deleted because the layout owns it.
    while (QLayoutItem* i = takeAt(0))
        delete i;
}

void AkisDuzeni::addItem(QLayoutItem* item)
{
    m_ogeler.append(item);
}

QLayoutItem* AkisDuzeni::takeAt(int i)
{
    // An index out of range gives nullptr, as QLayout callers expect, instead of reaching QList
    // with a bad index.
    return i >= 0 && i < m_ogeler.size() ? m_ogeler.takeAt(i) : nullptr;
}

int AkisDuzeni::heightForWidth(int genislik) const
{
    // Only the width matters for wrapping, so the height passed is zero and the returned value is
    // the height the lines need.
    return yerlestir(QRect(0, 0, genislik, 0), false);
}

QSize AkisDuzeni::minimumSize() const
{
    // As narrow as its widest item: everything else wraps.
    QSize s;
    for (const QLayoutItem* i : m_ogeler)
        if (!i->isEmpty())
            s = s.expandedTo(i->minimumSize());
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize AkisDuzeni::sizeHint() const
{
    // One line when there is room for it.
    int w = 0, h = 0;
    for (const QLayoutItem* i : m_ogeler) {
        if (i->isEmpty())
            continue;
        // Spacing goes only between items: widths 50, 60 and 70 with a spacing of 6 give
        // 50+6+60+6+70 = 192.
        w += (w > 0 ? m_yatay : 0) + i->sizeHint().width();
        h = std::max(h, i->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(w + m.left() + m.right(), h + m.top() + m.bottom());
}

void AkisDuzeni::setGeometry(const QRect& r)
{
    QLayout::setGeometry(r);
    yerlestir(r, true);
}

int AkisDuzeni::yerlestir(const QRect& r, bool uygula) const
{
    const QRect alan = r.marginsRemoved(contentsMargins());
    int x = alan.x(), y = alan.y(), satirYuksekligi = 0;
    for (QLayoutItem* i : m_ogeler) {
        if (i->isEmpty())
            continue;
        const QSize s = i->sizeHint();
        // Wraps only when the item is not first on its line, so an item wider than the area still
        // gets a line of its own. With the area at x 0..99, an item 30 wide at x=80 reaches 110 >
        // 100 and moves down.
        if (x > alan.x() && x + s.width() > alan.right() + 1) {
            x = alan.x();
            y += satirYuksekligi + m_dikey;
            satirYuksekligi = 0;
        }
        if (uygula)
            i->setGeometry(QRect(QPoint(x, y), s));
        x += s.width() + m_yatay;
        satirYuksekligi = std::max(satirYuksekligi, s.height());
    }
    const QMargins m = contentsMargins();
    // Height measured from the rectangle's top: y already includes the top margin, so only the
    // last line's height and the bottom margin are added.
    return y + satirYuksekligi - r.y() + m.bottom();
}

} // namespace common::ui
