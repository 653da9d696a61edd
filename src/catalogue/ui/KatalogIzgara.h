#pragma once

#include <QHash>
#include <QSet>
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

    // Columns answer to their component names (grdAramaViewResim, Grdv_Spt_Bakiye …), taken
    // from the column table of the result model behind the view.
    QStringList kolonAdlari() const;
    int kolonBul(const QString& ad) const;

    // Rights and roles withhold columns whatever the page's own settings say: a withheld
    // column stays hidden until it is given back, and then shows what the page wants.
    void kolonIzni(int kolon, bool izin);
    bool kolonIzinli(int kolon) const { return !m_kapali.contains(kolon); }
    // The page's own choice (flags, settings, build); shown only while permitted.
    void kolonGoster(int kolon, bool gorunur);
    // What the user sees of a column: permitted and wanted.
    bool kolonGorunur(int kolon) const { return kolon >= 0 && !isColumnHidden(kolon); }

protected:
    bool viewportEvent(QEvent* e) override;

private:
    QHash<int, bool> m_istenen;
    QSet<int> m_kapali;
};

} // namespace catalogue::ui
