/*
 * Shows one customer's own orders, with the orders grid above and the selected order's lines below
 * in a vertical splitter. The connection and the customer code come from callbacks that are read
 * again on every refresh, so the page follows whichever customer is current; the approval filter
 * is fixed at construction. Each showing reloads the orders and all of their lines at once, keeps
 * the lines in m_satirlar and selects the first order. Moving the current row then filters
 * m_satirlar for the lower grid without another query. The context-menu command passes the
 * selected order number to the callback installed by setSepeteEkle.
 */
#include "KendiSiparislerSayfasi.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "orders/SiparisOnay.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace orders::ui {

namespace {

using catalogue::Editor;
using catalogue::KolonTanimi;

// Every column is always shown, and its object name carries the grid's prefix. For example, grid
// "grdXView" and "Tarih" give "grdXViewTarih".
KolonTanimi kolon(const QString& grid, const char* ad, const QString& baslik, const char* alan, int genislik,
                  Editor e = Editor::Metin)
{
    KolonTanimi t;
    t.ad = grid + QString::fromLatin1(ad);
    t.baslik = baslik;
    t.alan = QString::fromLatin1(alan);
    t.genislik = genislik;
    t.editor = e;
    t.herZaman = true;
    return t;
}

QList<KolonTanimi> siparisKolonlari(const QString& g)
{
    return {kolon(g, "SiparisNo", QStringLiteral("Siparis No"), "siparis_no", 90),
            kolon(g, "Tarih", QStringLiteral("Tarih"), "tarih", 130, Editor::TarihSaat),
            kolon(g, "GenelToplam", QStringLiteral("Genel Toplam"), "genel_toplam", 110, Editor::Miktar),
            kolon(g, "Mesaj", QStringLiteral("Mesaj"), "siparis_not", 320)};
}

QList<KolonTanimi> satirKolonlari(const QString& g)
{
    return {kolon(g, "StokKodu", QStringLiteral("Stok Kodu"), "stok_kodu", 120),
            kolon(g, "StokAdi", QStringLiteral("Stok Adı"), "stok_adi", 260),
            kolon(g, "UreticiKodu", QStringLiteral("Üretici Kodu"), "uretici_kodu", 120),
            kolon(g, "Miktar", QStringLiteral("Miktar"), "miktar", 70, Editor::Adet),
            kolon(g, "NetFiyat", QStringLiteral("Net Fiyat"), "net_fiat", 90, Editor::Miktar),
            kolon(g, "NetTutar", QStringLiteral("Net Tutar"), "nettutar", 100, Editor::Miktar),
            kolon(g, "KdvDahilNetTutar", QStringLiteral("Kdv Dahil Net Tutar "), "kdvnettutar", 130, Editor::Miktar)};
}

} // namespace

KendiSiparisListesi::KendiSiparisListesi(std::function<db::Connection&()> baglanti, std::function<QString()> cariKodu,
                                         QString onay, const QString& ad, QWidget* parent)
    : QWidget(parent), m_baglanti(std::move(baglanti)), m_cariKodu(std::move(cariKodu)), m_onay(std::move(onay))
{
    // Every object name built here carries ad, so two pages of this class with different ad values
    // get distinct tab, grid and action names.
    setObjectName(QStringLiteral("tab") + ad);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* bolme = new QSplitter(Qt::Vertical, this);
    const QString g = QStringLiteral("grd") + ad + QStringLiteral("View");
    const QString gd = QStringLiteral("grd") + ad + QStringLiteral("DetayView");
    grdSiparisView = accounts::ui::izgaraKur(bolme, siparisKolonlari(g), g);
    auto* altPanel = new QWidget(bolme);
    auto* av = new QVBoxLayout(altPanel);
    av->setContentsMargins(0, 0, 0, 0);
    av->addWidget(new QLabel(QStringLiteral("Sipariş Satırları"), altPanel));
    grdSiparisDetayView = accounts::ui::izgaraKur(altPanel, satirKolonlari(gd), gd);
    av->addWidget(grdSiparisDetayView.gorunum, 1);
    bolme->addWidget(grdSiparisView.gorunum);
    bolme->addWidget(altPanel);
    // The orders grid and the lines panel share the height 3:2.
    bolme->setStretchFactor(0, 3);
    bolme->setStretchFactor(1, 2);
    v->addWidget(bolme);

    mmSepeteEkle = new QAction(QStringLiteral("Sipariş içeriğini sepete ekle"), this);
    mmSepeteEkle->setObjectName(QStringLiteral("mmSepeteEkle") + ad);
    // Until the re-order operation is given, the command is shown but cannot be used.
    mmSepeteEkle->setEnabled(false);
    grdSiparisView.gorunum->horizontalHeader()->setStretchLastSection(true);
    // Both grids offer the same single action through their context menus.
    for (auto* gr : {grdSiparisView.gorunum, grdSiparisDetayView.gorunum}) {
        gr->setContextMenuPolicy(Qt::ActionsContextMenu);
        gr->addAction(mmSepeteEkle);
        gr->setWordWrap(false);
    }
    connect(mmSepeteEkle, &QAction::triggered, this, [this] {
        const int r = grdSiparisView.seciliSatir();
        // With no selected order, or with no callback set, the command does nothing.
        if (r >= 0 && m_sepeteEkle)
            m_sepeteEkle(grdSiparisView.alan(r, QStringLiteral("siparis_no")).toInt());
    });
    // Each change of the current order refilters the cached lines; it does not query again.
    connect(grdSiparisView.gorunum->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { satirlariGoster(); });
}

// The command is enabled only while a non-empty callback is set, so passing an empty function
// disables it again.
void KendiSiparisListesi::setSepeteEkle(std::function<void(int)> is)
{
    m_sepeteEkle = std::move(is);
    mmSepeteEkle->setEnabled(bool(m_sepeteEkle));
}

void KendiSiparisListesi::showEvent(QShowEvent* e)
{
    // Refreshing on every show means returning to the tab reloads both lists from the database.
    QWidget::showEvent(e);
    yenile();
}

void KendiSiparisListesi::yenile()
{
    db::Connection& c = m_baglanti();
    const QString cari = m_cariKodu();
    db::ResultSet siparisler = kendiSiparisleri(c, cari, m_onay);
    // The lines are queried only when at least one order exists. Otherwise m_satirlar becomes an
    // empty result with no columns.
    m_satirlar = siparisler.rows.isEmpty() ? db::ResultSet{} : kendiSiparisSatirlari(c, cari, m_onay);
    grdSiparisView.doldur(std::move(siparisler));
    if (grdSiparisView.model->rowCount() > 0)
        grdSiparisView.gorunum->setCurrentIndex(grdSiparisView.uyarlayici->index(0, 0));
    // This call is still needed when the list is empty: no row becomes current, so the row-change
    // signal cannot refill the lower grid.
    satirlariGoster();
}

void KendiSiparisListesi::satirlariGoster()
{
    // The lines of the current order, in the order the procedure gives them.
    db::ResultSet rs;
    // The columns are copied even when no line matches, so the lower grid keeps its column set.
    rs.columns = m_satirlar.columns;
    const int r = grdSiparisView.seciliSatir();
    // If the cached lines have no siparis_no column, as after a reload with no orders, the lower
    // grid gets no rows.
    const int noKolonu = m_satirlar.columnIndex(QStringLiteral("siparis_no"));
    if (r >= 0 && noKolonu >= 0) {
        // Both sides are compared as qlonglong. Order 1042 above keeps only the lines whose
        // siparis_no converts to 1042.
        const qlonglong no = grdSiparisView.alan(r, QStringLiteral("siparis_no")).toLongLong();
        for (const auto& satir : m_satirlar.rows)
            if (db::Value(satir.value(noKolonu)).toLongLong() == no)
                rs.rows << satir;
    }
    grdSiparisDetayView.doldur(std::move(rs));
}

} // namespace orders::ui
