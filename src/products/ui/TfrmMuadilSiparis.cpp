/*
 * Equivalents dialog and its model. MuadilModeli extends the catalogue result model with a per-row
 * quantity in m_miktar, balance cell colours and caption overrides. On first show,
 * TfrmMuadilSiparis loads the equivalents of fMuadilID for the current customer and applies the
 * opener's visibility and caption flags. It then places a spin box in each row's quantity cell and
 * a basket button in its Ekle cell. ekle sends a row's stock code and quantity to the basket and
 * closes the dialog on success. The opener must set the f* fields after construction and before
 * showing, since they are only read on first show.
 */
#include "TfrmMuadilSiparis.h"

#include "catalogue/SunumKurallari.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/DialogHost.h"
#include "common/ui/Icons.h"
#include "db/Connection.h"
#include "products/Muadil.h"
#include "products/UrunBaglami.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace products::ui {

namespace {

using catalogue::Editor;
using catalogue::KolonTanimi;

// The order of this list fixes the column indexes; the Resim column is column 0, which the
// double-click handler relies on.
QList<KolonTanimi> muadilKolonlari()
{
    // Columns default to the plain-text editor and are always available (herZaman).
    auto k = [](const char* ad, const char* baslik, const char* alan, int genislik, Editor e = Editor::Metin) {
        KolonTanimi t;
        t.ad = QString::fromLatin1(ad);
        t.baslik = QString::fromUtf8(baslik);
        t.alan = QString::fromLatin1(alan);
        t.genislik = genislik;
        t.editor = e;
        t.herZaman = true;
        return t;
    };
    return {
        k("grdMuadilViewResim", "Resim", "IMG", 40, Editor::ResimIsaret),
        k("grdMuadilViewColumnStokKodu", "Stok Kodu", "STOK_KODU", 110),
        k("grdMuadilViewColumnStokAdi", "Stok Adı", "STOK_ADI", 240),
        k("grdMuadilViewColumnMarka", "Marka", "MARKA", 80),
        k("grdMuadilViewColumnUreticiKodu", "ORJİNAL KODU", "URETICI_KODU", 100),
        k("grdMuadilViewColumnMinSiparis", "Min Sip", "br1_payda", 50, Editor::Adet),
        k("grdMuadilViewColumnKoliAdet", "Koli Adet", "br2_payda", 55, Editor::Adet),
        k("grdMuadilViewStokIcon", "Alım /Sepet", "STOKICON", 68, Editor::AlimSepet),
        k("grdMuadilViewColumnStokDurum", "Stok Durum", "STOK_DURUM", 60, Editor::StokDurum),
        k("grdMuadilViewColumnDurum1", "Durum 1", "STOK_DURUM1", 60, Editor::StokDurum),
        k("grdMuadilViewColumnDurum2", "Durum 2", "STOK_DURUM2", 60, Editor::StokDurum),
        k("grdMuadilViewColumnBakiye", "Bakiye", "STOK_BAKIYE", 60, Editor::Adet),
        k("grdMuadilViewColumnBakiye1", "Bakiye 1", "STOK_BAKIYE1", 60, Editor::Adet),
        k("grdMuadilViewColumnBakiye2", "Bakiye 2", "STOK_BAKIYE2", 60, Editor::Adet),
        k("grdMuadilViewColumnNetMaliyet", "Net Maliyet", "NETMALIYET", 80, Editor::Miktar),
        k("grdMuadilViewColumnKDVNetMaliyet", "KDV'li Net Maliyet", "KDVNETMALIYET", 90, Editor::Miktar),
        k("grdMuadilViewColumnMiktar", "Miktar", "", 70, Editor::Metin),
        k("grdMuadilViewColumnEkle", "", "", 40, Editor::Metin),
    };
}

// The quantity cell: a spin box that always shows its buttons.
class MiktarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* s = new QSpinBox(parent);
        // Quantities range from 0 to 1,000,000.
        s->setRange(0, 1000000);
        s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        s->setFrame(false);
        return s;
    }
    void setEditorData(QWidget* e, const QModelIndex& i) const override
    {
        static_cast<QSpinBox*>(e)->setValue(i.data(Qt::EditRole).toInt());
    }
    void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override
    {
        auto* s = static_cast<QSpinBox*>(e);
        // interpretText commits digits that are typed but not yet parsed, so the model gets the
        // number on screen.
        s->interpretText();
        m->setData(i, s->value());
    }
};

} // namespace

MuadilModeli::MuadilModeli(QObject* parent) : catalogue::SonucModeli(muadilKolonlari(), parent)
{
    // Column indexes are looked up by name, so they follow whatever order muadilKolonlari gives.
    m_miktarKolonu = kolon(QStringLiteral("grdMuadilViewColumnMiktar"));
    m_ekleKolonu = kolon(QStringLiteral("grdMuadilViewColumnEkle"));
}

void MuadilModeli::setSonuc(db::ResultSet sonuc)
{
    // Quantities are reset to 0, one per row, before the base class publishes the rows, so every
    // row the view asks about already has a value.
    m_miktar.fill(0, sonuc.rows.size());
    catalogue::SonucModeli::setSonuc(std::move(sonuc));
}

QVariant MuadilModeli::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int k = index.column();
    if (k == m_miktarKolonu) {
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == HamDegerRole)
            return m_miktar.value(index.row());
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (k == m_ekleKolonu)
        return {};
    const QString& ad = kolonlar()[k].ad;
    // The prefix matches all three balance columns: Bakiye, Bakiye 1 and Bakiye 2.
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && ad.startsWith(QLatin1String("grdMuadilViewColumnBakiye"))) {
        // Green with black text above zero, red with white text otherwise.
        const bool var = hucre(index.row(), k).toDouble() > 0;
        if (role == Qt::BackgroundRole)
            return catalogue::renkNumarasi(var ? 7995257 : 5987327);
        return var ? QColor(Qt::black) : QColor(Qt::white);
    }
    return catalogue::SonucModeli::data(index, role);
}

void MuadilModeli::setBaslik(int kolon, const QString& baslik)
{
    m_basliklar.insert(kolon, baslik);
    // Emitting headerDataChanged makes the view repaint the new caption at once.
    emit headerDataChanged(Qt::Horizontal, kolon, kolon);
}

QVariant MuadilModeli::headerData(int section, Qt::Orientation o, int role) const
{
    // Overrides apply only to horizontal display captions; all other header requests go to the
    // base model.
    if (o == Qt::Horizontal && role == Qt::DisplayRole && m_basliklar.contains(section))
        return m_basliklar.value(section);
    return catalogue::SonucModeli::headerData(section, o, role);
}

bool MuadilModeli::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the quantity column accepts edits, and only through EditRole.
    if (!index.isValid() || index.column() != m_miktarKolonu || role != Qt::EditRole)
        return false;
    // Negative input is clamped, so -5 is stored as 0.
    m_miktar[index.row()] = qMax(0, value.toInt());
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags MuadilModeli::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = catalogue::SonucModeli::flags(index);
    // Only the quantity cell is made editable; every other cell keeps the base flags.
    if (index.isValid() && index.column() == m_miktarKolonu)
        f |= Qt::ItemIsEditable;
    return f;
}

TfrmMuadilSiparis::TfrmMuadilSiparis(UrunBaglami& baglam, QWidget* parent) : QDialog(parent), m_baglam(baglam)
{
    setObjectName(QStringLiteral("frmMuadilSiparis"));
    setWindowTitle(QStringLiteral("Muadil"));
    auto* kok = new QVBoxLayout(this);
    m_model = new MuadilModeli(this);
    m_model->setAyarlar(baglam.ayarlar());
    grdMuadil = new catalogue::ui::KatalogIzgara(this);
    grdMuadil->setObjectName(QStringLiteral("grdMuadil"));
    grdMuadil->setModel(m_model);
    grdMuadil->setItemDelegate(new catalogue::ui::KatalogDelegate(grdMuadil));
    // The column delegate overrides the grid-wide KatalogDelegate for the quantity column only.
    grdMuadil->setItemDelegateForColumn(m_model->miktarKolonu(), new MiktarDelegate(grdMuadil));
    grdMuadil->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMuadil->setSelectionMode(QAbstractItemView::SingleSelection);
    // All edit triggers, so typing into a quantity cell starts editing right away.
    grdMuadil->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdMuadil->setContextMenuPolicy(Qt::CustomContextMenu);
    grdMuadil->setAlternatingRowColors(true);
    for (int i = 0; i < m_model->columnCount(); ++i)
        grdMuadil->setColumnWidth(i, m_model->kolonlar()[i].genislik);
    kok->addWidget(grdMuadil, 1);

    auto* alt = new QHBoxLayout;
    alt->addStretch();
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    btnKapat->setAutoDefault(false);
    alt->addWidget(btnKapat);
    kok->addLayout(alt);
    // Kapat closes without adding anything.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    m_menu = new QMenu(this);
    mmStokHareket = m_menu->addAction(QStringLiteral("Stok Hareket"), this, [this] {
        // Both menu actions act on the current row, and do nothing when there is none (row -1).
        const int r = grdMuadil->currentIndex().row();
        if (r >= 0)
            m_baglam.stokHareket(m_model->alan(r, QStringLiteral("STOK_KODU")).toString(),
                                 m_model->alan(r, QStringLiteral("STOK_ADI")).toString());
    });
    mmStokHareket->setObjectName(QStringLiteral("mmStokHareket"));
    mmCariStokHareket = m_menu->addAction(QStringLiteral("Cari Bazda Stok Hareket"), this, [this] {
        const int r = grdMuadil->currentIndex().row();
        if (r >= 0)
            m_baglam.cariStokHareket(m_model->alan(r, QStringLiteral("STOK_KODU")).toString(),
                                     m_model->alan(r, QStringLiteral("STOK_ADI")).toString());
    });
    mmCariStokHareket->setObjectName(QStringLiteral("mmCariStokHareket"));
    connect(grdMuadil, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The menu is not shown over an empty grid.
        if (!m_model->bos())
            m_menu->popup(grdMuadil->viewport()->mapToGlobal(p));
    });
    connect(grdMuadil, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        // Only a double-click on the picture column of a row whose IMG flag is "1" opens the
        // picture.
        if (i.column() == 0 && m_model->alan(i.row(), QStringLiteral("IMG")).toString() == QLatin1String("1"))
            m_baglam.resimGoster(m_model->alan(i.row(), QStringLiteral("STOK_KODU")).toString(),
                                 m_model->alan(i.row(), QStringLiteral("STOK_ADI")).toString(), {});
    });
    resize(1200, 420);
}

void TfrmMuadilSiparis::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Filling waits for the first show because the opener sets the f* fields after construction,
    // and a second show does not reload.
    if (m_acildi)
        return;
    m_acildi = true;
    doldur();
}

void TfrmMuadilSiparis::doldur()
{
    const basket::SepetKullanicisi k = m_baglam.kullanici();
    // The rows are the equivalents of fMuadilID, priced for the session's customer and salesman.
    m_model->setSonuc(muadilStoklari(m_baglam.baglanti(), k.CariKodu, fMuadilID, k.plasiyer()));

    auto goster = [this](const char* ad, bool gorunur) {
        grdMuadil->kolonGoster(m_model->kolon(QString::fromLatin1(ad)), gorunur);
    };
    goster("grdMuadilViewColumnStokDurum", fStokDurumVisible);
    goster("grdMuadilViewColumnDurum1", fStokDurum1Visible);
    goster("grdMuadilViewColumnDurum2", fStokDurum2Visible);
    goster("grdMuadilViewColumnBakiye", fStokBakiyeVisible);
    goster("grdMuadilViewColumnBakiye1", fStokBakiye1Visible);
    goster("grdMuadilViewColumnBakiye2", fStokBakiye2Visible);
    goster("grdMuadilViewColumnKoliAdet", fKoliAdetVisible);
    mmStokHareket->setVisible(fStokHareketVisible);
    auto baslik = [this](const char* ad, const QString& metin) {
        // An empty caption keeps the column's default caption.
        if (!metin.isEmpty())
            m_model->setBaslik(m_model->kolon(QString::fromLatin1(ad)), metin);
    };
    baslik("grdMuadilViewColumnBakiye", fStokBakiyeCaption);
    baslik("grdMuadilViewColumnBakiye1", fStokBakiye1Caption);
    baslik("grdMuadilViewColumnBakiye2", fStokBakiye2Caption);

    const int ekle = m_model->ekleKolonu();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        // Each row gets a persistent spin box in its quantity cell and a basket button in its Ekle
        // cell; the button captures its row number.
        grdMuadil->openPersistentEditor(m_model->index(r, m_model->miktarKolonu()));
        auto* b = new QPushButton(grdMuadil);
        // Buttons are named btnEkle0, btnEkle1 and so on, by row.
        b->setObjectName(QStringLiteral("btnEkle%1").arg(r));
        b->setIcon(common::ui::ikon(QStringLiteral("basket")));
        b->setToolTip(QStringLiteral("Sepete Ekle"));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, r] { this->ekle(r); });
        grdMuadil->setIndexWidget(m_model->index(r, ekle), b);
    }
}

void TfrmMuadilSiparis::miktaraOdaklan(int satir)
{
    const QModelIndex i = m_model->index(satir, m_model->miktarKolonu());
    grdMuadil->setCurrentIndex(i);
    // Focus goes to the row's spin box when the cell has one, otherwise to the grid.
    if (QWidget* w = grdMuadil->indexWidget(i))
        w->setFocus();
    else
        grdMuadil->setFocus();
}

void TfrmMuadilSiparis::ekle(int satir)
{
    // An out-of-range row is ignored.
    if (satir < 0 || satir >= m_model->rowCount())
        return;
    // A quantity still being typed counts.
    const QModelIndex mi = m_model->index(satir, m_model->miktarKolonu());
    if (auto* s = qobject_cast<QSpinBox*>(grdMuadil->indexWidget(mi))) {
        s->interpretText();
        // The spin box's on-screen value goes through setData, so it is clamped at 0 like any
        // other edit.
        m_model->setData(mi, s->value());
    }
    const MuadilEkleSonucu r = muadilSepeteEkle(m_baglam.baglanti(), m_baglam.kullanici(),
                                                m_model->alan(satir, QStringLiteral("STOK_KODU")).toString(),
                                                m_model->miktar(satir),
                                                m_model->alan(satir, QStringLiteral("br1_payda")).toDouble());
    // Only Yazildi closes the dialog; any other result leaves it open with focus back on that
    // row's quantity so it can be corrected.
    if (r == MuadilEkleSonucu::Yazildi)
        accept();
    else
        miktaraOdaklan(satir);
}

bool EsdegerGoster(UrunBaglami& b, QWidget* parent, int muadil, const QString& muadilKod,
                   const catalogue::KatalogBaglami::MuadilPenceresiBilgisi& f, bool koliAdetVisible,
                   bool stokHareketVisible)
{
    // A muadil of zero or below means the row has no equivalents, so no window opens and the call
    // returns false.
    if (muadil <= 0)
        return false;
    TfrmMuadilSiparis w(b, parent);
    w.fMuadilID = muadilKod;
    w.fStokDurumVisible = f.stokDurumVisible;
    w.fStokDurum1Visible = f.stokDurum1Visible;
    w.fStokDurum2Visible = f.stokDurum2Visible;
    w.fStokBakiyeVisible = f.stokBakiyeVisible;
    w.fStokBakiye1Visible = f.stokBakiye1Visible;
    w.fStokBakiye2Visible = f.stokBakiye2Visible;
    w.fStokBakiyeCaption = f.stokBakiyeCaption;
    w.fStokBakiye1Caption = f.stokBakiye1Caption;
    w.fStokBakiye2Caption = f.stokBakiye2Caption;
    w.fKoliAdetVisible = koliAdetVisible;
    w.fStokHareketVisible = stokHareketVisible;
    // The window is modal and lives on the stack; the return value is true whether it was closed
    // or something was added.
    w.exec();
    return true;
}

} // namespace products::ui
