/*
 * Builds the stock follow-list windows: a dialog that puts one product with a quantity on a
 * customer's follow list, a dialog that lists followed products now in stock so ticked ones can
 * move to the basket, a page of the customer's own follow list, and a page of all follow entries
 * for the user's representative code. TakipListesiDenetle is the timed arrival check: it stops the
 * timer, queries arrivals, shows the arrivals dialog modally when there are any, and restarts the
 * timer. In the arrivals dialog each tick is written to the database at once and copied into the
 * dialog's held result set. The grid is then rebuilt from that set after the click has finished.
 */
#include "TakipListesiPencereleri.h"

#include "basket/TakipListesi.h"
#include "basket/ui/SepetOturumu.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/SunumKurallari.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/ui/AnaPencere.h"
#include "db/Connection.h"
#include "session/ProgramUser.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace basketview::ui {

namespace {

using catalogue::kolonTanimi;

// The stock state as the result grid explains it.
void durumIpucuBagla(accounts::ui::Izgara& g, const QString& durumKolonu)
{
    // The column index is looked up once when the hint is bound; the lambda holds its own copy of
    // the grid handle and that index. Cells outside the stock state column get an empty string and
    // so show no hint.
    const int k = g.kolon(durumKolonu);
    g.gorunum->ipucuKaynagi = [g, k](const QModelIndex& i) {
        if (!i.isValid() || i.column() != k)
            return QString();
        // The raw value comes from the field named in the column's definition, not from the
        // displayed text, and no second detail is passed.
        return catalogue::stokDurumYanIpucu(g.alan(i.row(), g.model->kolonlar().at(k).alan).toString(), QString());
    };
}

// The row a menu command works on: the focused one, else the first.
int komutSatiri(const accounts::ui::Izgara& g)
{
    // An empty grid gives -1, so callers must check before reading a field.
    const int r = g.seciliSatir();
    return r >= 0 ? r : (g.model->rowCount() > 0 ? 0 : -1);
}

} // namespace

// ---- TfrmTakipListesiEkle --------------------------------------------------------------------

TfrmTakipListesiEkle::TfrmTakipListesiEkle(db::Connection& c, const QString& cariKodu, const QString& stokKodu,
                                           const QString& stokAdi, QWidget* parent)
    : QDialog(parent ? parent : common::ui::anaPencere()), m_c(c), m_cariKodu(cariKodu)
{
    setObjectName(QStringLiteral("frmTakipListesiEkle"));
    setWindowTitle(QStringLiteral("Takip Listesine Ekle"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    edtStokKodu = new QLineEdit(stokKodu, this);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokKodu->setReadOnly(true);
    edtStokAdi = new QLineEdit(stokAdi, this);
    edtStokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    edtStokAdi->setReadOnly(true);
    edtStokAdi->setCursorPosition(0);
    numMiktar = new QSpinBox(this);
    numMiktar->setObjectName(QStringLiteral("numMiktar"));
    // Zero is allowed, and the dialog opens at 1.
    numMiktar->setRange(0, 1000000);
    numMiktar->setValue(1);
    numMiktar->setGroupSeparatorShown(true);
    f->addRow(QStringLiteral("Stok Kodu"), edtStokKodu);
    f->addRow(QStringLiteral("Stok Adı"), edtStokAdi);
    f->addRow(QStringLiteral("Miktar"), numMiktar);
    v->addLayout(f);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    btnTakibeEkle = new QPushButton(QStringLiteral("Takibe Ekle"), this);
    btnTakibeEkle->setObjectName(QStringLiteral("btnTakibeEkle"));
    btnTakibeEkle->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    b->addWidget(btnTakibeEkle);
    b->addWidget(btnIptal);
    v->addLayout(b);
    connect(btnTakibeEkle, &QPushButton::clicked, this, [this] { btnTakibeEkleClick(); });
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    // The width is fixed and the height comes from the layout, so the read-only name field scrolls
    // rather than widening the dialog.
    resize(420, sizeHint().height());
    // Selecting the preset 1 lets a typed number replace it instead of being appended.
    numMiktar->setFocus();
    numMiktar->selectAll();
}

void TfrmTakipListesiEkle::ac(db::Connection& c, const QString& cariKodu, const QString& stokKodu,
                              const QString& stokAdi, QWidget* parent)
{
    // The dialog lives on the stack and exec blocks until it closes; the caller gets no result
    // back.
    TfrmTakipListesiEkle frm(c, cariKodu, stokKodu, stokAdi, parent);
    frm.exec();
}

void TfrmTakipListesiEkle::btnTakibeEkleClick()
{
    // Commits digits typed but not yet parsed, so pressing Enter on the default button right after
    // typing uses the typed quantity rather than the previous value.
    numMiktar->interpretText();
    // The dialog closes whatever the outcome, also when the write fails.
    struct Kapat {
        QDialog* d;
        ~Kapat() { d->accept(); }
    } kapat{this};
    basket::takipListesineEkle(m_c, m_cariKodu, edtStokKodu->text(), numMiktar->value());
}

// ---- TfrmTakipListesi ------------------------------------------------------------------------

TfrmTakipListesi::TfrmTakipListesi(SepetBaglami& b, db::ResultSet gelenler, QWidget* parent)
    : QDialog(parent ? parent : common::ui::anaPencere()), m_b(b), m_gelenler(std::move(gelenler))
{
    using catalogue::Editor;
    setObjectName(QStringLiteral("frmTakipListesi"));
    setWindowTitle(QStringLiteral("Takip Listesi Gelenler"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    auto* bilgi = new QLabel(QStringLiteral("Takip ettiğiniz ürünlerden stoğa girenler. Sepete eklemek istediklerinizi "
                                            "onaylayınız."),
                             this);
    bilgi->setWordWrap(true);
    v->addWidget(bilgi);
    grdTakipView = accounts::ui::izgaraKur(this,
                                           {kolonTanimi("grdTakipViewStokKodu", "Stok Kodu", "stok_kodu", 120),
                                            kolonTanimi("grdTakipViewStokAdi", "Stok Adı", "stok_adi", 260),
                                            kolonTanimi("grdTakipViewMarka", "Marka", "MARKA", 120),
                                            kolonTanimi("grdTakipViewUreticiKodu", "Üretici Kodu", "URETICI_KODU", 110),
                                            kolonTanimi("grdTakipViewMiktar", "Miktar", "miktar", 70, Editor::Adet),
                                            kolonTanimi("grdTakipViewStokDurum", "Stok Durumu", "stok_durum", 80, Editor::StokDurum),
                                            kolonTanimi("grdTakipViewOnay", "Onay", "onay", 50)},
                                           QStringLiteral("grdTakipView"));
    // Toggling a tick in this column calls onayYaz with the row and the new state.
    grdTakipView.uyarlayici->setOnayKolonu(grdTakipView.kolon(QStringLiteral("grdTakipViewOnay")),
                                           [this](int satir, bool onay) { onayYaz(satir, onay); });
    durumIpucuBagla(grdTakipView, QStringLiteral("grdTakipViewStokDurum"));
    v->addWidget(grdTakipView.gorunum, 1);
    auto* b2 = new QHBoxLayout;
    b2->addStretch(1);
    btnSepeteEkle = new QPushButton(QStringLiteral("Sepete Ekle"), this);
    btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    btnSepeteEkle->setDefault(true);
    btnVazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnVazgec->setObjectName(QStringLiteral("btnVazgec"));
    b2->addWidget(btnSepeteEkle);
    b2->addWidget(btnVazgec);
    v->addLayout(b2);
    connect(btnSepeteEkle, &QPushButton::clicked, this, [this] { btnSepeteEkleClick(); });
    connect(btnVazgec, &QPushButton::clicked, this, &QDialog::reject);
    izgaraDoldur();
    resize(860, 420);
}

void TfrmTakipListesi::onayYaz(int satir, bool onay)
{
    // Rows outside the held result set are ignored, so a stale row from a rebuilt grid writes
    // nothing.
    if (satir < 0 || satir >= m_gelenler.rows.size())
        return;
    const int key = m_gelenler.columnIndex(QStringLiteral("inckeyno"));
    const int o = m_gelenler.columnIndex(QStringLiteral("onay"));
    // The database write happens before the held set changes; if it throws, the cached tick is
    // left as it was.
    basket::takipOnayYaz(m_b.baglanti(), db::Value(m_gelenler.rows[satir].value(key)).toLongLong(), onay);
    // The held set is what the rebuilt grid shows and what btnSepeteEkleClick turns into basket
    // rows, so it must match the database after each tick.
    m_gelenler.rows[satir][o] = onay ? 1 : 0;
    // The grid is rebuilt once the click that made the tick is over.
    if (!m_doldurmaBekliyor) {
        m_doldurmaBekliyor = true;
        QTimer::singleShot(0, this, [this] {
            if (m_doldurmaBekliyor)
                izgaraDoldur();
        });
    }
}

void TfrmTakipListesi::izgaraDoldur()
{
    // Clearing the flag here cancels any rebuild still queued.
    m_doldurmaBekliyor = false;
    // The focus is kept by row and column position and put back after the refill. Ticking the cell
    // at row 2, column 6 leaves the cursor on row 2, column 6.
    const QModelIndex simdiki = grdTakipView.gorunum->currentIndex();
    grdTakipView.doldur(m_gelenler);
    if (simdiki.isValid())
        grdTakipView.gorunum->setCurrentIndex(grdTakipView.uyarlayici->index(simdiki.row(), simdiki.column()));
}

void TfrmTakipListesi::btnSepeteEkleClick()
{
    // Runs any pending rebuild now, so none is left queued for a dialog that is about to close.
    if (m_doldurmaBekliyor)
        izgaraDoldur();
    const auto satirlar = basket::takipSatirlari(m_gelenler);
    // The dialog stays open when the transfer reports failure, so the ticks can be kept or
    // changed.
    if (basket::takipleriSepeteAktar(m_b.baglanti(), basket::ui::sepetKullanicisi(m_b.kullanici()), satirlar))
        accept();
}

// ---- the arrival check ----------------------------------------------------------------------

void TakipListesiDenetle(SepetBaglami& b, QTimer& tmrTakipListesi, QWidget* parent)
{
    // The timer is stopped before the modal dialog runs its own event loop, so the check cannot
    // fire again while the previous arrivals are still on screen.
    tmrTakipListesi.stop();
    try {
        db::ResultSet gelenler = basket::gelenTakipler(b.baglanti(), b.kullanici().CariKodu);
        // With no arrivals there is no dialog and the check is silent.
        if (!gelenler.rows.isEmpty()) {
            TfrmTakipListesi frm(b, std::move(gelenler), parent);
            frm.exec();
        }
        // Only reached when nothing threw; after a failed query or dialog the timer stays stopped.
        tmrTakipListesi.start();
    } catch (const std::exception&) {
        // A check that fails is skipped without a word; the next login starts the timer again.
    }
}

// ---- TakipListesiSayfasi -----------------------------------------------------------------------

TakipListesiSayfasi::TakipListesiSayfasi(SepetBaglami& b, QWidget* parent) : QWidget(parent), m_b(b)
{
    using catalogue::Editor;
    setObjectName(QStringLiteral("tab_stoktakibi"));
    auto* v = new QVBoxLayout(this);
    grdTakipListesiView =
        accounts::ui::izgaraKur(this,
                                {kolonTanimi("grdTakipListesiViewStokKodu", "Stok Kodu", "stok_kodu", 130),
                                 kolonTanimi("grdTakipListesiViewStokAdi", "Stok Adı", "stok_Adi", 300),
                                 kolonTanimi("grdTakipListesiViewMarka", "Marka", "MARKA", 110),
                                 kolonTanimi("grdTakipListesiViewUreticiKodu", "Üretici Kodu", "URETICI_KODU", 120),
                                 kolonTanimi("grdTakipListesiViewMiktar", "Miktar", "miktar", 70, Editor::Adet),
                                 kolonTanimi("grdTakipListesiViewStokDurum", "Stok Durumu", "stok_durum", 80, Editor::StokDurum)},
                                QStringLiteral("grdTakipListesiView"));
    durumIpucuBagla(grdTakipListesiView, QStringLiteral("grdTakipListesiViewStokDurum"));
    v->addWidget(grdTakipListesiView.gorunum, 1);

    pmTakipListesi = new QMenu(this);
    pmTakipListesi->setObjectName(QStringLiteral("pmTakipListesi"));
    mnTakipSatirSil = new QAction(QStringLiteral("Satır Sil"), this);
    mnTakipSatirSil->setObjectName(QStringLiteral("mnTakipSatirSil"));
    // The action is also added to the grid, so Delete works while the grid or its editors have
    // focus, not only from the context menu.
    mnTakipSatirSil->setShortcut(QKeySequence::Delete);
    mnTakipSatirSil->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    pmTakipListesi->addAction(mnTakipSatirSil);
    grdTakipListesiView.gorunum->addAction(mnTakipSatirSil);
    grdTakipListesiView.gorunum->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdTakipListesiView.gorunum, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The menu position arrives in viewport coordinates and must be mapped from the viewport,
        // not from the view.
        pmTakipListesi->popup(grdTakipListesiView.gorunum->viewport()->mapToGlobal(p));
    });
    connect(mnTakipSatirSil, &QAction::triggered, this, [this] { mnTakipSatirSilClick(); });
    // Enter on a row does what the double-click does.
    auto* ekle = new QAction(this);
    // A widget-only context makes Enter act only when the grid itself has focus, leaving Enter in
    // an open cell editor alone.
    ekle->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    ekle->setShortcutContext(Qt::WidgetShortcut);
    grdTakipListesiView.gorunum->addAction(ekle);
    connect(ekle, &QAction::triggered, this,
            [this] { grdTakipListesiViewDblClick(grdTakipListesiView.gorunum->currentIndex()); });
    connect(grdTakipListesiView.gorunum, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { grdTakipListesiViewDblClick(i); });
}

void TakipListesiSayfasi::showEvent(QShowEvent* e)
{
    // Every showing of the page reads the list again from the database, so entries added elsewhere
    // appear on return.
    QWidget::showEvent(e);
    tab_stoktakibiShow();
}

void TakipListesiSayfasi::tab_stoktakibiShow()
{
    grdTakipListesiView.doldur(basket::takipListesi(m_b.baglanti(), m_b.kullanici().CariKodu));
}

void TakipListesiSayfasi::mnTakipSatirSilClick()
{
    // With no rows the key stays empty and the deletion call receives no key.
    const int r = komutSatiri(grdTakipListesiView);
    std::optional<qint64> key;
    if (r >= 0)
        key = grdTakipListesiView.alan(r, QStringLiteral("INCKEYNO")).toLongLong();
    if (basket::takipSatiriSil(m_b.baglanti(), key)) {
        // After a deletion the list is reread and the cursor stays at the same position, clamped
        // to the end. Deleting row 4 of 5 leaves 4 rows, so the cursor goes to row 3.
        tab_stoktakibiShow();
        const int kalan = grdTakipListesiView.model->rowCount();
        if (kalan > 0)
            grdTakipListesiView.gorunum->setCurrentIndex(grdTakipListesiView.uyarlayici->index(qMin(r, kalan - 1), 0));
    }
}

void TakipListesiSayfasi::grdTakipListesiViewDblClick(const QModelIndex& i)
{
    // Enter with no current row passes an invalid index and does nothing.
    if (!i.isValid())
        return;
    // Only the stock code is taken from the row; the order-entry path of the shared context does
    // the rest with the list sending mode.
    m_b.siparisEkle(grdTakipListesiView.alan(i.row(), QStringLiteral("stok_kodu")).toString(), basket::kGonderimListe);
}

// ---- TakipListesiKontrolSayfasi ----------------------------------------------------------------

TakipListesiKontrolSayfasi::TakipListesiKontrolSayfasi(SepetBaglami& b, QWidget* parent) : QWidget(parent), m_b(b)
{
    using catalogue::Editor;
    setObjectName(QStringLiteral("tabTakipListesiKontrol"));
    auto* v = new QVBoxLayout(this);
    btnTakipYenile = new QPushButton(QStringLiteral("Yenile"), this);
    btnTakipYenile->setObjectName(QStringLiteral("btnTakipYenile"));
    v->addWidget(btnTakipYenile, 0, Qt::AlignLeft);
    grdTakipKontrolView =
        accounts::ui::izgaraKur(this,
                                {kolonTanimi("grdTakipKontrolViewCariKod", "Cari Kod", "cari_kod", 80),
                                 kolonTanimi("grdTakipKontrolViewCariIsim", "Cari İsim", "cari_isim", 230),
                                 kolonTanimi("grdTakipKontrolViewStokKodu", "Stok Kodu", "stok_kodu", 100),
                                 kolonTanimi("grdTakipKontrolViewStokAdi", "Stok Adı", "stok_adi", 270),
                                 kolonTanimi("grdTakipKontrolViewUreticiKodu", "Üretici Kodu", "URETICI_KODU", 100),
                                 kolonTanimi("grdTakipKontrolViewPlasiyerKodu", "Plasiyer Kodu", "PLASIYER_KODU", 80),
                                 kolonTanimi("grdTakipKontrolViewKayitZamani", "Kayıt Zamanı", "KAYIT_ZAMANI", 115, Editor::TarihSaat),
                                 kolonTanimi("grdTakipKontrolViewMarka", "Marka", "marka", 110),
                                 kolonTanimi("grdTakipKontrolViewStokBakiye", "Stok Bakiye", "STOK_BAKIYE", 75, Editor::Adet),
                                 kolonTanimi("grdTakipKontrolViewListeFiyati", "Liste Fiyatı", "LISTE_FIAT", 85, Editor::Miktar),
                                 kolonTanimi("grdTakipKontrolViewMiktar", "Miktar", "miktar", 60, Editor::Adet)},
                                QStringLiteral("grdTakipKontrolView"));
    v->addWidget(grdTakipKontrolView.gorunum, 1);
    connect(btnTakipYenile, &QPushButton::clicked, this, [this] { btnTakipYenileClick(); });
}

void TakipListesiKontrolSayfasi::btnTakipYenileClick()
{
    // This page is filled only by the button, not when shown, and lists entries by the user's
    // representative code rather than by one customer.
    grdTakipKontrolView.doldur(basket::takipListesiTum(m_b.baglanti(), m_b.kullanici().CariPlasiyerKodu));
}

} // namespace basketview::ui
