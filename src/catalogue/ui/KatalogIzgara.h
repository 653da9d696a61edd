#pragma once

#include <QHash>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <functional>

namespace catalogue::ui {

// Paints the icon columns of the catalogue grids: the icon alone, centred (the factory icon at
// the right edge), the picture of the catalogue view scaled into the cell.
class KatalogDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
    // Icons ask for their own size; a picture takes what the row gives it.
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override;
};

// The read-only result grid: cell hints are asked for only when the mouse rests on a cell,
// through `ipucuKaynagi`, and shown in the call-out window.
//
// Rows grow to fit their text (a long product name wraps): the rows on screen are measured
// whenever what is shown changes, so a large result is never measured whole.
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

    void setModel(QAbstractItemModel* m) override;
    // Measures the rows on screen again (after the page changed widths or the row height).
    void satirlariBoyutla();

protected:
    bool viewportEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void gorunenSatirlariBoyutla();
    // Rows changed in place: only they are measured, unless the whole screen is due anyway.
    void aralikBoyutla(int ilk, int son);
    QHash<int, bool> m_istenen;
    QSet<int> m_kapali;
    QTimer* m_boyutla = nullptr;
    bool m_tumEkran = false;
    int m_ilk = -1, m_son = -1;  // rows due when not the whole screen
};

} // namespace catalogue::ui
