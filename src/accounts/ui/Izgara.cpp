/*
 * Layers per-column display formats, icons, alignment, a row colour and one check-box column over
 * the catalogue's result model, and builds the grids that show it. izgaraKur creates the view, the
 * source model and the proxy, and gives the view only the proxy. The Izgara helpers read rows
 * straight from the source model, which works because an identity proxy maps each row to the same
 * row. The free functions format dates and amounts and total a column of a raw result.
 */
#include "Izgara.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "db/Value.h"

#include <QHeaderView>
#include <QLocale>
#include <algorithm>

namespace accounts::ui {

QVariant IzgaraUyarlayici::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The check-box column shows its stored number as a box (non-zero is ticked) and drops the
    // text, so the cell shows only the box.
    if (index.column() == m_onayKolonu) {
        if (role == Qt::CheckStateRole)
            return db::Value(QIdentityProxyModel::data(index, Qt::EditRole)).toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole)
            return {};
    }
    // An icon column draws from the raw value and also hides its text; its other roles fall
    // through to the alignment and format steps below.
    if (const auto ik = m_ikon.constFind(index.column()); ik != m_ikon.constEnd()) {
        if (role == Qt::DecorationRole)
            return (*ik)(QIdentityProxyModel::data(index, Qt::EditRole));
        if (role == Qt::DisplayRole)
            return {};
    }
    if (role == Qt::TextAlignmentRole) {
        const auto h = m_hiza.constFind(index.column());
        if (h != m_hiza.constEnd())
            return QVariant::fromValue(int(*h | Qt::AlignVCenter));
    }
    // Formatters get the edit value, not the display text, so a date or number is formatted from
    // its raw form.
    if (role == Qt::DisplayRole) {
        const auto it = m_bicim.constFind(index.column());
        if (it != m_bicim.constEnd())
            return (*it)(QIdentityProxyModel::data(index, Qt::EditRole));
    }
    // The colour is asked for each cell of the row; an invalid answer falls back to the source
    // model's background.
    if (role == Qt::BackgroundRole && m_satirRengi) {
        const QVariant r = m_satirRengi(index.row());
        if (r.isValid())
            return r;
    }
    return QIdentityProxyModel::data(index, role);
}

bool IzgaraUyarlayici::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The tick is handed to the callback and not stored here, and no change signal is sent from
    // here. Every other edit is refused, which keeps the grid read-only.
    if (index.isValid() && index.column() == m_onayKolonu && role == Qt::CheckStateRole && m_onayYaz) {
        m_onayYaz(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    return false;
}

Qt::ItemFlags IzgaraUyarlayici::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    if (index.isValid() && index.column() == m_onayKolonu)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void Izgara::doldur(db::ResultSet rs)
{
    model->setSonuc(std::move(rs));
}

int Izgara::kolon(const QString& ad) const
{
    return model->kolon(ad);
}

int Izgara::seciliSatir() const
{
    const QModelIndex i = gorunum->currentIndex();
    return i.isValid() ? i.row() : -1;
}

db::Value Izgara::alan(int satir, const QString& ad) const
{
    return model->alan(satir, ad);
}

Izgara izgaraKur(QWidget* parent, QList<catalogue::KolonTanimi> kolonlar, const QString& ad)
{
    Izgara g;
    g.gorunum = new catalogue::ui::KatalogIzgara(parent);
    g.gorunum->setObjectName(ad);
    g.model = new catalogue::SonucModeli(kolonlar, g.gorunum);
    g.uyarlayici = new IzgaraUyarlayici(g.gorunum);
    g.uyarlayici->setSourceModel(g.model);
    g.gorunum->setModel(g.uyarlayici);
    for (int i = 0; i < kolonlar.size(); ++i) {
        // Hidden columns keep their place in the model; a width of zero or less leaves the view's
        // default width.
        if (kolonlar[i].editor == catalogue::Editor::Gizli)
            g.gorunum->setColumnHidden(i, true);
        else if (kolonlar[i].genislik > 0)
            g.gorunum->setColumnWidth(i, kolonlar[i].genislik);
    }
    return g;
}

QString tarihMetni(const QVariant& v)
{
    const db::Value x(v);
    // A null value gives an empty cell rather than a date.
    return x.isNull() ? QString() : x.toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QString tutarMetni(double v)
{
    // Turkish grouping and decimal signs: 1234.5 gives "1.234,50".
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr.toString(v, 'f', 2);
}

double kolonToplami(const db::ResultSet& rs, const QString& alan)
{
    const int i = rs.columnIndex(alan);
    qint64 k = 0;
    if (i >= 0)
        for (const auto& r : rs.rows)
            k += qRound64(db::Value(r.value(i)).toDouble() * 100);
    return k / 100.0;
}

double kolonEnBuyugu(const db::ResultSet& rs, const QString& alan)
{
    const int i = rs.columnIndex(alan);
    double m = 0;
    bool ilk = true;
    if (i >= 0)
        for (const auto& r : rs.rows) {
            const double d = db::Value(r.value(i)).toDouble();
            // The first row seeds the maximum, so a column of only negative values yields its
            // largest value and not 0. An unknown column or an empty result gives 0.
            m = ilk ? d : std::max(m, d);
            ilk = false;
        }
    return m;
}

} // namespace accounts::ui
