/*
 * Shows stock rows filtered by a quick-search text, a brand and an equivalent id. A context menu
 * on the grid links or unlinks the selected rows as equivalents, and also exports the grid to
 * Excel. The brand list and the first search run once, on the first show. Each later search
 * replaces the model's rows and rewrites the row count in the footer. A link or unlink that
 * reports a change reruns the search with the same filters, so the grid shows the new equivalent
 * ids.
 */
#include "TfrmStokMuadil.h"

#include "TBaseForm.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/ui/ExcelExport.h"
#include "db/Connection.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace products::ui {

namespace {

// Column definitions in display order; each index is the model column whose width the constructor
// sets. The loops add five KOD_n and eight KULLnS columns after the nine fixed ones, 22 in all.
// E.g. i = 3 gives the title Kod 3 on the field KOD_3.
QList<catalogue::KolonTanimi> kolonlar()
{
    using catalogue::Editor;
    QList<catalogue::KolonTanimi> l;
    auto k = [&l](const QString& baslik, const QString& alan, int genislik, Editor e = Editor::Metin) {
        catalogue::KolonTanimi t;
        t.ad = QStringLiteral("grdStok") + alan;
        t.baslik = baslik;
        t.alan = alan;
        t.genislik = genislik;
        t.editor = e;
        t.herZaman = true;
        l << t;
    };
    k(QStringLiteral("Resim"), QStringLiteral("IMG"), 40, Editor::ResimIsaret);
    k(QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 120);
    k(QStringLiteral("Stok Adı"), QStringLiteral("STOK_ADI"), 400);
    k(QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 80);
    k(QStringLiteral("Stok Bakiye"), QStringLiteral("STOK_BAKIYE"), 80, Editor::Adet);
    k(QStringLiteral("Satış Fiyat1"), QStringLiteral("SATIS1"), 100, Editor::Miktar);
    k(QStringLiteral("Muadil ID"), QStringLiteral("MUADIL_KOD"), 80);
    k(QStringLiteral("Marka"), QStringLiteral("MARKA"), 80);
    k(QStringLiteral("Grup Kodu"), QStringLiteral("GRUP_KODU"), 60);
    for (int i = 1; i <= 5; ++i)
        k(QStringLiteral("Kod %1").arg(i), QStringLiteral("KOD_%1").arg(i), 60);
    for (int i = 1; i <= 8; ++i)
        k(QStringLiteral("Kull%1s").arg(i), QStringLiteral("KULL%1S").arg(i), 60);
    return l;
}


} // namespace

TfrmStokMuadil::TfrmStokMuadil(db::Connection& c, QWidget* parent) : QDialog(parent), m_yonetim(c)
{
    setObjectName(QStringLiteral("frmStokMuadil"));
    setWindowTitle(QStringLiteral("Muadil Stok Tanımlama"));
    auto* kok = new QVBoxLayout(this);
    auto* ust = new QGridLayout;
    edtHizli2 = new QLineEdit(this);
    edtHizli2->setObjectName(QStringLiteral("edtHizli2"));
    buyukHarf(edtHizli2);
    cmbMarka = new QComboBox(this);
    cmbMarka->setObjectName(QStringLiteral("cmbMarka"));
    edtMuadil = new QLineEdit(this);
    edtMuadil->setObjectName(QStringLiteral("edtMuadil"));
    buyukHarf(edtMuadil);
    btnSHBul = new QPushButton(QStringLiteral("Bul"), this);
    btnSHBul->setObjectName(QStringLiteral("btnSHBul"));
    // As the dialog's default button, Bul is clicked by Enter pressed in the filter boxes.
    btnSHBul->setDefault(true);
    ust->addWidget(new QLabel(QStringLiteral("Hızlı Arama"), this), 0, 0);
    ust->addWidget(edtHizli2, 1, 0);
    ust->addWidget(new QLabel(QStringLiteral("Marka"), this), 0, 1);
    ust->addWidget(cmbMarka, 1, 1);
    ust->addWidget(new QLabel(QStringLiteral("Muadil id"), this), 0, 2);
    ust->addWidget(edtMuadil, 1, 2);
    ust->addWidget(btnSHBul, 1, 3);
    // Only column 0 has a stretch factor, so the quick-search box takes all extra width.
    ust->setColumnStretch(0, 3);
    kok->addLayout(ust);

    const auto kl = kolonlar();
    m_model = new catalogue::SonucModeli(kl, this);
    grdStok = new catalogue::ui::KatalogIzgara(this);
    grdStok->setObjectName(QStringLiteral("grdStok"));
    grdStok->setModel(m_model);
    grdStok->setItemDelegate(new catalogue::ui::KatalogDelegate(grdStok));
    grdStok->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected, because the menu actions work on every selected row.
    grdStok->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdStok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdStok->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grdStok->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int i = 0; i < kl.size(); ++i)
        grdStok->setColumnWidth(i, kl[i].genislik);
    kok->addWidget(grdStok, 1);
    lblAltBilgi = new QLabel(this);
    lblAltBilgi->setObjectName(QStringLiteral("lblAltBilgi"));
    kok->addWidget(lblAltBilgi);

    connect(btnSHBul, &QPushButton::clicked, this, &TfrmStokMuadil::btnSHBulClick);
    // The menu is built anew on each request and shown at the clicked point, mapped from the
    // viewport to the screen. exec blocks until an entry is chosen or the menu closes.
    connect(grdStok, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Seçilenleri Muadil yap"), this, &TfrmStokMuadil::muadilYapClick);
        m.addAction(QStringLiteral("Seçilenleri Muadilden Çıkar"), this, &TfrmStokMuadil::muadildenCikarClick);
        m.addSeparator();
        m.addAction(QStringLiteral("Excel'e Aktar"), this, &TfrmStokMuadil::excelAktarClick);
        m.exec(grdStok->viewport()->mapToGlobal(p));
    });
    resize(1200, 600);
}

void TfrmStokMuadil::ac(db::Connection& c, QWidget* parent)
{
    auto* f = new TfrmStokMuadil(c, parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->exec();
}

void TfrmStokMuadil::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show loads the brands and runs a search; later shows keep the filters and
    // rows as they are.
    if (m_acildi)
        return;
    m_acildi = true;
    cmbMarka->clear();
    cmbMarka->addItems(m_yonetim.markalar());
    btnSHBulClick();
}

void TfrmStokMuadil::btnSHBulClick()
{
    // The quick-search and equivalent texts are passed as typed, untrimmed, and the brand is the
    // combo's current text.
    m_model->setSonuc(m_yonetim.ara(edtHizli2->text(), cmbMarka->currentText(), edtMuadil->text()));
    lblAltBilgi->setText(QStringLiteral("%1 kayıt").arg(m_model->rowCount()));
}

QStringList TfrmStokMuadil::seciliStoklar() const
{
    QStringList l;
    // selectedRows gives one index per fully selected row. STOK_KODU is read by field name, so
    // column order does not matter. With nothing selected the list is empty.
    for (const QModelIndex& i : grdStok->selectionModel()->selectedRows())
        l << m_model->alan(i.row(), QStringLiteral("STOK_KODU")).toString();
    return l;
}

void TfrmStokMuadil::muadilYapClick()
{
    // The search reruns only when muadilYap returns a count greater than zero.
    if (m_yonetim.muadilYap(seciliStoklar()) > 0)
        btnSHBulClick();
}

void TfrmStokMuadil::muadildenCikarClick()
{
    // Here a true result is what reruns the search.
    if (m_yonetim.muadildenCikar(seciliStoklar()))
        btnSHBulClick();
}

void TfrmStokMuadil::excelAktarClick()
{
    common::ui::SaveToExcel(grdStok, this);
}

} // namespace products::ui
