/*
 * Reads the catalogue search grid's on-screen state for other windows: which named columns are
 * visible and what their captions are, whether the picture column is allowed, and whether the
 * stock-movement action is visible. Columns are found by name through the grid's model when it is
 * a SonucModeli; the results fill basket::IzgaraGorunumu and the equivalents window's
 * MuadilPenceresiBilgisi.
 */
#include "AramaIzgarasi.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"

#include <QAction>
#include <QTableView>

namespace products::ui {

namespace {

const catalogue::SonucModeli* modelOf(const QTableView* g)
{
    // A null grid or a model of another type gives nullptr, and callers then return their
    // defaults.
    return g ? qobject_cast<const catalogue::SonucModeli*>(g->model()) : nullptr;
}

bool gorunur(const QTableView* g, const catalogue::SonucModeli* m, const char* ad)
{
    const int i = m->kolon(QString::fromLatin1(ad));
    // A name the model does not know counts as hidden.
    return i >= 0 && !g->isColumnHidden(i);
}

QString baslik(const catalogue::SonucModeli* m, const char* ad)
{
    const int i = m->kolon(QString::fromLatin1(ad));
    return i >= 0 ? m->baslik(i) : QString();
}

} // namespace

basket::IzgaraGorunumu izgaraGorunumu(const QTableView* g)
{
    basket::IzgaraGorunumu v;
    const auto* m = modelOf(g);
    // Without a SonucModeli, every field keeps the struct's default.
    if (!m)
        return v;
    v.listeFiat = gorunur(g, m, "grdAramaViewListeFiyati");
    v.netMaliyet = gorunur(g, m, "grdAramaViewNetMaliyet");
    v.kdvNetMaliyet = gorunur(g, m, "grdAramaViewKDVDahilMaliyet");
    v.depoDurum = {gorunur(g, m, "grdAramaViewStokDurumu"), gorunur(g, m, "grdAramaViewStokDurumu1"),
                   gorunur(g, m, "grdAramaViewStokDurumu2")};
    v.depoBakiye = {gorunur(g, m, "grdAramaViewBakiye"), gorunur(g, m, "grdAramaViewBakiye1"),
                    gorunur(g, m, "grdAramaViewBakiye2")};
    v.depoBaslik = {baslik(m, "grdAramaViewStokDurumu"), baslik(m, "grdAramaViewStokDurumu1"),
                    baslik(m, "grdAramaViewStokDurumu2")};
    v.fabrika = gorunur(g, m, "grdAramaViewFabrikaStok");
    v.fabrikaBaslik = baslik(m, "grdAramaViewFabrikaStok");
    return v;
}

catalogue::KatalogBaglami::MuadilPenceresiBilgisi muadilBayraklari(const QTableView* g)
{
    catalogue::KatalogBaglami::MuadilPenceresiBilgisi b;
    const auto* m = modelOf(g);
    if (!m)
        return b;
    b.stokDurumVisible = gorunur(g, m, "grdAramaViewStokDurumu");
    b.stokDurum1Visible = gorunur(g, m, "grdAramaViewStokDurumu1");
    b.stokDurum2Visible = gorunur(g, m, "grdAramaViewStokDurumu2");
    b.stokBakiyeVisible = gorunur(g, m, "grdAramaViewBakiye");
    b.stokBakiye1Visible = gorunur(g, m, "grdAramaViewBakiye1");
    b.stokBakiye2Visible = gorunur(g, m, "grdAramaViewBakiye2");
    b.stokBakiyeCaption = baslik(m, "grdAramaViewBakiye");
    b.stokBakiye1Caption = baslik(m, "grdAramaViewBakiye1");
    b.stokBakiye2Caption = baslik(m, "grdAramaViewBakiye2");
    return b;
}

bool koliKolonuGorunur(const QTableView* g)
{
    const auto* m = modelOf(g);
    // Unlike the other checks, a grid without a SonucModeli counts as showing the box column.
    return !m || gorunur(g, m, "grdAramaViewKoliAdet");
}

bool resimIzinli(const QTableView* g)
{
    const auto* k = qobject_cast<const catalogue::ui::KatalogIzgara*>(g);
    // A view that is not a KatalogIzgara allows pictures; otherwise the grid decides for the
    // column it finds by name.
    return !k || k->kolonIzinli(k->kolonBul(QStringLiteral("grdAramaViewResim")));
}

bool stokHareketGorunur(const QTableView* g)
{
    if (!g)
        return false;
    // The first action named mmStokHareket decides; with no such action, or no grid, the result is
    // false.
    for (const QAction* a : g->actions())
        if (a->objectName() == QLatin1String("mmStokHareket"))
            return a->isVisible();
    return false;
}

} // namespace products::ui
