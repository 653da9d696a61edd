#pragma once

#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

namespace catalogue::ui {

// Paints the icon columns of the catalogue grids: the icon alone, centred (the factory icon at
// the right edge), the picture of the catalogue view scaled into the cell.
class KatalogDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
};

// The read-only result grid: cell hints are asked for only when the mouse rests on a cell,
// through `ipucuKaynagi`, and shown in the call-out window.
class KatalogIzgara : public QTableView {
    Q_OBJECT
public:
    explicit KatalogIzgara(QWidget* parent = nullptr);
    std::function<QString(const QModelIndex&)> ipucuKaynagi;

protected:
    bool viewportEvent(QEvent* e) override;
};

} // namespace catalogue::ui
