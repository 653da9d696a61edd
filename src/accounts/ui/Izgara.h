#pragma once

#include "catalogue/KolonTanimlari.h"
#include "db/Procedures.h"

#include <QHash>
#include <QIdentityProxyModel>
#include <functional>

namespace catalogue {
class SonucModeli;
}
namespace catalogue::ui {
class KatalogIzgara;
}

namespace accounts::ui {

// What the report grids add to the catalogue's result model without a model of their own:
// display formats per column (dates, three decimals), a row colour, and one check-box column
// whose ticks are handed to the caller instead of being stored in the model.
class IzgaraUyarlayici : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    void setBicim(int kolon, std::function<QString(const QVariant&)> bicim) { m_bicim.insert(kolon, std::move(bicim)); }
    // A picture drawn from the value instead of its text (an invalid result draws nothing).
    void setIkon(int kolon, std::function<QVariant(const QVariant&)> ikon) { m_ikon.insert(kolon, std::move(ikon)); }
    void setHiza(int kolon, Qt::Alignment hiza) { m_hiza.insert(kolon, hiza); }
    // The background of a whole row (an invalid value leaves the model's colour).
    void setSatirRengi(std::function<QVariant(int satir)> renk) { m_satirRengi = std::move(renk); }
    // The column shown as a check box; a click asks `yaz` to store the new state.
    void setOnayKolonu(int kolon, std::function<void(int satir, bool onay)> yaz)
    {
        m_onayKolonu = kolon;
        m_onayYaz = std::move(yaz);
    }
    int onayKolonu() const { return m_onayKolonu; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QHash<int, std::function<QString(const QVariant&)>> m_bicim;
    QHash<int, std::function<QVariant(const QVariant&)>> m_ikon;
    QHash<int, Qt::Alignment> m_hiza;
    std::function<QVariant(int)> m_satirRengi;
    int m_onayKolonu = -1;
    std::function<void(int, bool)> m_onayYaz;
};

// A read-only grid of the catalogue's result model built from a table of column descriptions.
struct Izgara {
    catalogue::SonucModeli* model = nullptr;
    IzgaraUyarlayici* uyarlayici = nullptr;
    catalogue::ui::KatalogIzgara* gorunum = nullptr;

    void doldur(db::ResultSet rs);
    int kolon(const QString& ad) const;
    // The proxy row of the view's current index (-1 without one).
    int seciliSatir() const;
    db::Value alan(int satir, const QString& ad) const;
};
Izgara izgaraKur(QWidget* parent, QList<catalogue::KolonTanimi> kolonlar, const QString& ad);

// Formats of the account grids.
QString tarihMetni(const QVariant& v);      // dd.MM.yyyy
QString tutarMetni(double v);               // ",0.00;-,0.00"
// The sum of a column of a result ("###,##0.00" footers).
double kolonToplami(const db::ResultSet& rs, const QString& alan);
double kolonEnBuyugu(const db::ResultSet& rs, const QString& alan);

} // namespace accounts::ui
