/*
 * Lists collections for a date range and opens the collection window. "Getir" asks ziyaretListesi
 * for the user's CariPlasiyerKodu and the two dates, writes the sum and the row count to the
 * label, then fills the grid. The record button and a row double-click both call pencereAc with a
 * customer and a date. The context menu exports the grid with a footer that carries the TAHSILAT
 * sum.
 */
#include "TahsilatListesiSayfasi.h"

#include "accounts/Raporlar.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/ui/ExcelExport.h"
#include "session/ProgramUser.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts::ui {

namespace {

// Builds one column definition, reading the title as UTF-8 for Turkish letters and the object name
// and field as Latin-1.
catalogue::KolonTanimi k(const char* ad, const char* baslik, const char* alan, int genislik,
                         catalogue::Editor e = catalogue::Editor::Metin)
{
    catalogue::KolonTanimi t;
    t.ad = QString::fromLatin1(ad);
    t.baslik = QString::fromUtf8(baslik);
    t.alan = QString::fromLatin1(alan);
    t.genislik = genislik;
    t.editor = e;
    return t;
}

QDateEdit* tarih(QWidget* p, const char* ad)
{
    auto* d = new QDateEdit(QDate::currentDate(), p);
    d->setObjectName(QString::fromLatin1(ad));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

TahsilatListesiSayfasi::TahsilatListesiSayfasi(Baglam b, QWidget* parent) : QWidget(parent), m_b(std::move(b))
{
    setObjectName(QStringLiteral("tabTahsil"));
    auto* v = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    dtTahsilatBas = tarih(this, "dtTahsilatBas");
    dtTahsilatBit = tarih(this, "dtTahsilatBit");
    btnTahsilatGetir = new QPushButton(QStringLiteral("Getir"), this);
    btnTahsilatGetir->setObjectName(QStringLiteral("btnTahsilatGetir"));
    btnTahsilatKayit = new QPushButton(QStringLiteral("Tahsilat Kaydet"), this);
    btnTahsilatKayit->setObjectName(QStringLiteral("btnTahsilatKayit"));
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
    ust->addWidget(dtTahsilatBas);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
    ust->addWidget(dtTahsilatBit);
    ust->addWidget(btnTahsilatGetir);
    ust->addStretch(1);
    ust->addWidget(btnTahsilatKayit);
    v->addLayout(ust);

    grdUListesiView = izgaraKur(this,
                                {k("grdUListesiViewPlasiyerKodu", "Plasiyer Kodu", "PLASIYER_KODU", 90),
                                 k("grdUListesiViewTarih", "Tarih", "TARIH", 90),
                                 k("grdUListesiViewCariKod", "Cari Kod", "CARI_KOD", 90),
                                 k("grdUListesiViewCariIsim", "Cari İsim", "CARI_ISIM", 250),
                                 k("grdUListesiViewIl", "İl", "IL", 100),
                                 k("grdUListesiViewIlce", "İlçe", "ILCE", 100),
                                 k("grdUListesiViewTahsilat", "Tahsilat Miktarı", "TAHSILAT", 120, catalogue::Editor::Miktar)},
                                QStringLiteral("grdUListesiView"));
    // Column 1 is Tarih, so only that column is formatted with tarihMetni.
    grdUListesiView.uyarlayici->setBicim(1, tarihMetni);
    grdUListesiView.gorunum->setSortingEnabled(false);
    grdUListesiView.gorunum->setContextMenuPolicy(Qt::ActionsContextMenu);
    mnExcel = new QAction(QStringLiteral("Excel'e Aktar"), grdUListesiView.gorunum);
    mnExcel->setObjectName(QStringLiteral("mnTahsilatExcel"));
    grdUListesiView.gorunum->addAction(mnExcel);
    v->addWidget(grdUListesiView.gorunum, 1);
    lblAltToplam = new QLabel(this);
    lblAltToplam->setObjectName(QStringLiteral("lblTahsilatToplam"));
    lblAltToplam->setAlignment(Qt::AlignRight);
    v->addWidget(lblAltToplam);

    // Both the record button and the grid double-click open the window through this member.
    pencereAc = [this](const QString& kod, const QString& isim, const QDate& gun) {
        TfrmTahsilat::ac(pencereBaglami(), kod, isim, gun, this);
    };
    connect(btnTahsilatGetir, &QPushButton::clicked, this, [this] { btnTahsilatGetirClick(); });
    connect(btnTahsilatKayit, &QPushButton::clicked, this, [this] { btnTahsilatKayitClick(); });
    connect(grdUListesiView.gorunum, &QAbstractItemView::doubleClicked, this, [this] { grdUListesiViewDblClick(); });
    connect(mnExcel, &QAction::triggered, this, [this] { mnExcelClick(); });
}

TfrmTahsilat::Baglam TahsilatListesiSayfasi::pencereBaglami() const
{
    TfrmTahsilat::Baglam b;
    b.baglanti = m_b.baglanti;
    // The window gets the user's PlasiyerKodu, while the list query uses CariPlasiyerKodu.
    b.plasiyerKodu = m_b.kullanici().PlasiyerKodu;
    b.yaslandirma = m_b.yaslandirma;
    return b;
}

void TahsilatListesiSayfasi::btnTahsilatGetirClick()
{
    // The label is built before the result set is moved into the grid, since rs cannot be used
    // after the move.
    db::ResultSet rs =
        ziyaretListesi(m_b.baglanti(), m_b.kullanici().CariPlasiyerKodu, dtTahsilatBas->date(), dtTahsilatBit->date());
    // "T.Toplam" is bound to no column and stays empty.
    lblAltToplam->setText(QStringLiteral("Toplam : ") + sayiBicimle(kolonToplami(rs, QStringLiteral("TAHSILAT")),
                                                                     QStringLiteral("#,###.##"))
                          + QStringLiteral("     T.Toplam :      Adet : ") + QString::number(rs.rows.size()));
    grdUListesiView.doldur(std::move(rs));
}

void TahsilatListesiSayfasi::btnTahsilatKayitClick()
{
    const session::TProgramUser& u = m_b.kullanici();
    pencereAc(u.CariKodu, u.Cariisim, QDate::currentDate());
}

void TahsilatListesiSayfasi::grdUListesiViewDblClick()
{
    // A double-click with no selected row does nothing.
    const int s = grdUListesiView.seciliSatir();
    if (s < 0)
        return;
    pencereAc(grdUListesiView.alan(s, QStringLiteral("CARI_KOD")).toString(),
              grdUListesiView.alan(s, QStringLiteral("CARI_ISIM")).toString(),
              grdUListesiView.alan(s, QStringLiteral("TARIH")).toDate());
}

void TahsilatListesiSayfasi::mnExcelClick()
{
    const db::ResultSet& rs = grdUListesiView.model->sonuc();
    // The footer has one cell per grid column: the first holds "Toplam" and the last holds the
    // TAHSILAT sum, which lines up because TAHSILAT is defined as the last column.
    QList<QVariant> alt;
    for (int i = 0; i < grdUListesiView.model->columnCount(); ++i)
        alt << QVariant();
    // With no columns, no footer cells are set.
    if (!alt.isEmpty()) {
        alt.first() = QStringLiteral("Toplam");
        alt.last() = kolonToplami(rs, QStringLiteral("TAHSILAT"));
    }
    common::ui::SaveToExcel(grdUListesiView.gorunum, this, alt);
}

} // namespace accounts::ui
