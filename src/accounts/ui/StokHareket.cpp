/*
 * Shows the stock movements of one stock code in a dialog, either for the chosen customer
 * (TfrmStokHareket) or for all customers (TfrmTumStokHareket), with a modal form that details one
 * row. The shared base builds the header boxes and the year drop-down, and each subclass adds its
 * own columns through izgaraKur_. On the first show, FormShow runs the subclass's ilkHazirlik,
 * fills the years and then calls the subclass's yukle. yukle queries, writes the totals to the
 * footer label and the Excel footer, and fills the grid. fGercekKod decides whether the stock code
 * or its previous code is queried, and a shadow marks the box in use; changing the year, the
 * customer or the code reloads the grid.
 */
#include "StokHareket.h"

#include "CariHareketSayfasi.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/ui/ExcelExport.h"
#include "common/ui/Icons.h"
#include "session/ProgramUser.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts::ui {

namespace {

using catalogue::Editor;
using catalogue::KolonTanimi;
using catalogue::kolonTanimi;

// Makes the read-only box used for every displayed value. The object name matters: the detail form
// later finds its boxes by that name through findChild.
QLineEdit* kutu(QWidget* p, const char* ad)
{
    auto* e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    return e;
}

const QLocale& trYerel()
{
    // A function-local static, so the Turkish locale is built once, on first use, and shared by
    // every formatter in this file.
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

// "#,##0.00" of a column's sum, in kuruş.
double toplam(const db::ResultSet& rs, const char* alan)
{
    // The field name is widened from Latin-1 because every caller passes a literal column name.
    return kolonToplami(rs, QString::fromLatin1(alan));
}

QString miktarMetni(double v)
{
    // Turkish grouping and decimal comma with two decimals, e.g. 1234.5 gives "1.234,50".
    return trYerel().toString(v, 'f', 2);
}

} // namespace

StokHareketPenceresi::StokHareketPenceresi(StokHareketBaglami b, QWidget* parent) : QDialog(parent), m_b(std::move(b))
{
    // The header grid lays out five columns of fields. The later layouts must be added to m_govde
    // in order: header first, then the grid and the footer from izgaraKur_.
    resize(1100, 560);
    m_govde = new QVBoxLayout(this);
    m_ust = new QGridLayout;
    edtStokKodu = kutu(this, "edtStokKodu");
    edtStokAdi = kutu(this, "edtStokAdi");
    edtOncekiKod = kutu(this, "edtOncekiKod");
    cmbYil = new QComboBox(this);
    cmbYil->setObjectName(QStringLiteral("cmbYil"));
    btnOnceki = new QPushButton(QStringLiteral("Önceki kodu ile sorgula"), this);
    btnOnceki->setObjectName(QStringLiteral("btnOnceki"));
    m_ust->addWidget(new QLabel(QStringLiteral("Stok Kodu"), this), 0, 0);
    m_ust->addWidget(edtStokKodu, 0, 1);
    m_ust->addWidget(new QLabel(QStringLiteral("Stok Adı"), this), 0, 2);
    m_ust->addWidget(edtStokAdi, 0, 3, 1, 2);
    m_ust->addWidget(new QLabel(QStringLiteral("Önceki Kodu"), this), 1, 0);
    m_ust->addWidget(edtOncekiKod, 1, 1);
    m_ust->addWidget(btnOnceki, 1, 2);
    m_ust->addWidget(new QLabel(QStringLiteral("Yıl"), this), 1, 3);
    m_ust->addWidget(cmbYil, 1, 4);
    // Column 5 takes all extra width, so the fields stay packed to the left when the dialog is
    // widened.
    m_ust->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 0, 5);
    m_ust->setColumnStretch(5, 1);
    m_govde->addLayout(m_ust);
    connect(btnOnceki, &QPushButton::clicked, this, [this] { btnOncekiClick(); });
}

void StokHareketPenceresi::izgaraKur_(const QList<KolonTanimi>& kolonlar, const QString& ad)
{
    // Must run from a subclass constructor, after the base constructor has created m_govde, so the
    // grid lands below the header rows.
    grdStokView = izgaraKur(this, kolonlar, ad);
    Izgara& g = grdStokView;
    // The date column is found as ad + "Tarih", so each column list must contain that name:
    // "grdStokView" needs "grdStokViewTarih", and "grdTumStokView" needs "grdTumStokViewTarih".
    g.uyarlayici->setBicim(g.kolon(ad + QStringLiteral("Tarih")), tarihMetni);
    g.gorunum->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_govde->addWidget(g.gorunum, 1);
    auto* alt = new QHBoxLayout;
    lblToplam = new QLabel(this);
    lblToplam->setObjectName(QStringLiteral("lblStokToplam"));
    alt->addStretch(1);
    alt->addWidget(lblToplam);
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    alt->addWidget(btnKapat);
    m_govde->addLayout(alt);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(g.gorunum, &QAbstractItemView::doubleClicked, this, [this] { grdStokViewDblClick(); });
    pmStok = new QMenu(this);
    // The export takes the grid as shown. The footer rows it appends are the ones set by
    // excelAltSatiri in each yukle.
    pmStok->addAction(common::ui::ikon(QStringLiteral("excel")), QStringLiteral("Excel'e Aktar"), this,
                      [this] { common::ui::SaveToExcel(grdStokView.gorunum, this); })
        ->setObjectName(QStringLiteral("mmExcel"));
    g.gorunum->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g.gorunum, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmStok->popup(grdStokView.gorunum->viewport()->mapToGlobal(p)); });
}

void StokHareketPenceresi::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The guard lets FormShow run once per dialog. Otherwise every re-show would reconnect the
    // year and customer signals, and each activation would load the grid again for every extra
    // connection.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void StokHareketPenceresi::FormShow()
{
    edtStokKodu->setText(fStokKodu);
    edtStokAdi->setText(fStokAdi);
    // Runs before yukle, because the customer grid's query reads the customer drop-down that
    // ilkHazirlik fills.
    ilkHazirlik();
    db::Connection& c = m_b.baglanti();
    const QList<YilSecenegi> yillar = stokYillari(c);
    // With no years, the drop-down is left as it is. Its index becomes -1, and seciliSirket then
    // returns an empty QString.
    if (!yillar.isEmpty()) {
        cmbYil->clear();
        for (const YilSecenegi& y : yillar)
            cmbYil->addItem(QString::number(y.yil), y.sirket);
    }
    edtOncekiKod->setText(oncekiKod(c, fStokKodu));
    cmbYil->setCurrentIndex(cmbYil->count() > 0 ? 0 : -1);
    golgeGuncelle();
    // Connected only after the first item is selected, so filling the drop-down cannot start a
    // load of its own.
    connect(cmbYil, &QComboBox::activated, this, [this] { yukle(); });
    yukle();
}

QString StokHareketPenceresi::sorguKodu() const
{
    // fGercekKod true queries the stock's own code; false queries the code shown in the
    // previous-code box.
    return fGercekKod ? fStokKodu : edtOncekiKod->text();
}

QString StokHareketPenceresi::seciliSirket() const
{
    return cmbYil->currentData().toString();
}

void StokHareketPenceresi::golgeGuncelle()
{
    // The box of the code in use carries a shadow.
    QLineEdit* kullanilan = fGercekKod ? edtStokKodu : edtOncekiKod;
    QLineEdit* diger = fGercekKod ? edtOncekiKod : edtStokKodu;
    // Each call makes a new effect. setGraphicsEffect on the other box removes the shadow from the
    // code that is no longer in use.
    auto* golge = new QGraphicsDropShadowEffect(kullanilan);
    golge->setBlurRadius(8);
    golge->setOffset(2, 2);
    kullanilan->setGraphicsEffect(golge);
    diger->setGraphicsEffect(nullptr);
}

void StokHareketPenceresi::btnOncekiClick()
{
    // Without a previous code there is nothing to switch to, so the flag, the shadow and the grid
    // stay as they are.
    if (edtOncekiKod->text().isEmpty())
        return;
    fGercekKod = !fGercekKod;
    golgeGuncelle();
    yukle();
}

void StokHareketPenceresi::grdStokViewDblClick()
{
    // Only a representative session opens the detail; for other users a double-click does nothing.
    if (!m_b.kullanici().plasiyerOturumu())
        return;
    const int satir = grdStokView.seciliSatir();
    if (grdStokView.model->rowCount() == 0 || satir < 0)
        return;
    // The detail form copies its values from the row when it is built, and exec keeps it modal
    // over this dialog.
    TFrmStokHareketDetay frm(grdStokView, satir, this);
    frm.exec();
}

// ---------------------------------------------------------------------------------------------

TfrmStokHareket::TfrmStokHareket(StokHareketBaglami b, QWidget* parent) : StokHareketPenceresi(std::move(b), parent)
{
    setObjectName(QStringLiteral("TfrmStokHareket"));
    setWindowTitle(QStringLiteral("Cari Bazda Stok Hareket"));
    cmbCari = new QComboBox(this);
    cmbCari->setObjectName(QStringLiteral("cmbCari"));
    edtCariAdi = kutu(this, "edtCariAdi");
    m_ust->addWidget(new QLabel(QStringLiteral("Cari Kodu"), this), 2, 0);
    m_ust->addWidget(cmbCari, 2, 1);
    m_ust->addWidget(new QLabel(QStringLiteral("Cari Adı"), this), 2, 2);
    m_ust->addWidget(edtCariAdi, 2, 3, 1, 2);
    // ad is both the grid's name and the prefix of every column name, which izgaraKur_ relies on
    // to find the date column.
    const QString ad = QStringLiteral("grdStokView");
    izgaraKur_({kolonTanimi("grdStokViewTarih", "Tarih", "STHAR_TARIH", 80),
                kolonTanimi("grdStokViewBelgeNo", "Belge No", "FISNO", 130),
                kolonTanimi("grdStokViewTip", "Tip", "STHAR_HTUR", 40),
                kolonTanimi("grdStokViewFiyat", "Fiyat", "STHAR_NF", 90, Editor::Miktar),
                kolonTanimi("grdStokViewKdvli", "Kdv'li Fiyat", "KDVLI", 90, Editor::Miktar),
                kolonTanimi("grdStokViewDovizTipi", "Döviz Tipi", "STHAR_DOVTIP", 60),
                kolonTanimi("grdStokViewDovizFiyat", "Döviz Fiyat", "STHAR_DOVFIAT", 80, Editor::Miktar),
                kolonTanimi("grdStokViewSube", "Şube Kodu", "SUBE_KODU", 75),
                kolonTanimi("grdStokViewDepo", "Depo Kodu", "DEPO_KODU", 75),
                kolonTanimi("grdStokViewGiris", "Giriş Miktarı", "CLC_GIRIS_MIK", 80, Editor::Adet),
                kolonTanimi("grdStokViewCikis", "Çıkış Miktarı", "CLC_CIKIS_MIK", 80, Editor::Adet),
                kolonTanimi("grdStokViewTutar", "Tutar", "tutar", 90, Editor::Miktar),
                kolonTanimi("grdStokViewIskontolu", "İskontolu Tutar", "iskonto_yapilmis_tutar", 100, Editor::Miktar),
                kolonTanimi("grdStokViewKdvTutar", "KDV Tutar", "kdv_tutar", 80, Editor::Miktar)},
               ad);
    // One customer profile keeps these.
    for (const char* kolon : {"grdStokViewKdvli", "grdStokViewDovizTipi", "grdStokViewDovizFiyat"})
        grdStokView.gorunum->setColumnHidden(grdStokView.kolon(QString::fromLatin1(kolon)), true);
}

void TfrmStokHareket::ilkHazirlik()
{
    const session::TProgramUser& u = m_b.kullanici();
    cmbCari->clear();
    // The list of related customers comes from the session's AyniCari and CariKodu.
    cmbCari->addItems(ayniCariler(m_b.baglanti(), u.AyniCari, u.CariKodu));
    // Index 0 is the fallback, then replaced by the session customer where the list holds it.
    cmbCari->setCurrentIndex(0);
    // The session customer is the one shown first, listed or not.
    const int i = cmbCari->findText(u.CariKodu);
    if (i >= 0)
        cmbCari->setCurrentIndex(i);
    else
        cmbCari->setEditText(u.CariKodu);
    edtCariAdi->setText(u.Cariisim);
    connect(cmbCari, &QComboBox::activated, this, [this] { yukle(); });
}

void TfrmStokHareket::yukle()
{
    // The query combines the code in use, the customer text, the chosen year's company and the
    // session's representative code.
    db::ResultSet rs = cariStokHareketleri(m_b.baglanti(), sorguKodu(), cmbCari->currentText(), seciliSirket(),
                                           m_b.kullanici().CariPlasiyerKodu);
    // The totals are taken before rs is moved into the grid at doldur; after the move rs can no
    // longer be summed.
    const double tutar = toplam(rs, "tutar"), iskontolu = toplam(rs, "iskonto_yapilmis_tutar"),
                 kdv = toplam(rs, "kdv_tutar");
    lblToplam->setText(QStringLiteral("Tutar : ") + miktarMetni(tutar) + QStringLiteral("   İskontolu Tutar : ")
                       + miktarMetni(iskontolu) + QStringLiteral("   KDV Tutar : ") + miktarMetni(kdv));
    excelAltSatiri(grdStokView.gorunum, {{QStringLiteral("Tutar"), tutar},
                                         {QStringLiteral("İskontolu Tutar"), iskontolu},
                                         {QStringLiteral("KDV Tutar"), kdv}});
    grdStokView.doldur(std::move(rs));
    // Puts the focus on the first row so the double-click and the focused-row readers have a row;
    // an empty result leaves no focus.
    if (grdStokView.model->rowCount() > 0)
        grdStokView.gorunum->setCurrentIndex(grdStokView.uyarlayici->index(0, 0));
}

// ---------------------------------------------------------------------------------------------

TfrmTumStokHareket::TfrmTumStokHareket(StokHareketBaglami b, QWidget* parent) : StokHareketPenceresi(std::move(b), parent)
{
    setObjectName(QStringLiteral("TfrmTumStokHareket"));
    setWindowTitle(QStringLiteral("Stok Hareket"));
    izgaraKur_({kolonTanimi("grdTumStokViewTarih", "Tarih", "STHAR_TARIH", 80),
                kolonTanimi("grdTumStokViewFisNo", "Fiş No", "FISNO", 130),
                kolonTanimi("grdTumStokViewTipi", "Tipi", "STHAR_HTUR", 40),
                kolonTanimi("grdTumStokViewFiyat", "Fiyat", "STHAR_NF", 90),
                kolonTanimi("grdTumStokViewKdvli", "Kdv'li Fiyat", "KDVLI", 90, Editor::Miktar),
                kolonTanimi("grdTumStokViewDovizTipi", "Doviz Tipi", "STHAR_DOVTIP", 60),
                kolonTanimi("grdTumStokViewDovizFiyat", "Döviz Fiyat", "STHAR_DOVFIAT", 80, Editor::Miktar),
                kolonTanimi("grdTumStokViewSube", "Şube Kodu", "SUBE_KODU", 75),
                kolonTanimi("grdTumStokViewDepo", "Depo Kodu", "DEPO_KODU", 75),
                kolonTanimi("grdTumStokViewGiris", "Giriş Miktarı", "CLC_GIRIS_MIK", 80, Editor::Adet),
                kolonTanimi("grdTumStokViewCikis", "Çıkış Miktarı", "CLC_CIKIS_MIK", 80, Editor::Adet),
                kolonTanimi("grdTumStokViewYBakiye", "Y. Bakiye", "YBAKIYE", 80, Editor::Adet),
                kolonTanimi("grdTumStokViewAciklama", "Açıklama", "ACIKLAMA", 200),
                kolonTanimi("grdTumStokViewGcKod", "STHAR_GCKOD", "STHAR_GCKOD", 0, Editor::Gizli),
                kolonTanimi("grdTumStokViewBakiye", "BAKIYE", "BAKIYE", 0, Editor::Gizli)},
               QStringLiteral("grdTumStokView"));
    Izgara& g = grdStokView;
    g.uyarlayici->setBicim(g.kolon(QStringLiteral("grdTumStokViewFiyat")),
                           [](const QVariant& v) { return trYerel().toString(db::Value(v).toDouble(), 'f', 4); });
    g.uyarlayici->setHiza(g.kolon(QStringLiteral("grdTumStokViewFiyat")), Qt::AlignRight);
    g.uyarlayici->setSatirRengi([this](int satir) -> QVariant {
        const QString gc = grdStokView.alan(satir, QStringLiteral("STHAR_GCKOD")).toString();
        if (gc.isEmpty())
            return {};
        // Rows with no in/out code keep the default colour; "G" uses the incoming style, and any
        // other code uses the outgoing style.
        return gc == QLatin1String("G") ? StyleStokGiris() : StyleStokCikis();
    });
    for (const char* kolon : {"grdTumStokViewKdvli", "grdTumStokViewDovizTipi", "grdTumStokViewDovizFiyat"})
        g.gorunum->setColumnHidden(g.kolon(QString::fromLatin1(kolon)), true);
}

void TfrmTumStokHareket::yukle()
{
    db::ResultSet rs = stokHareketleri(m_b.baglanti(), sorguKodu(), seciliSirket(), m_b.kullanici().CariPlasiyerKodu);
    // The balance in the label is the sum of the hidden BAKIYE column. The Excel footer writes it
    // under the visible "Y. Bakiye" column.
    const double cikis = toplam(rs, "CLC_CIKIS_MIK"), giris = toplam(rs, "CLC_GIRIS_MIK"), bakiye = toplam(rs, "BAKIYE");
    lblToplam->setText(QStringLiteral("Giriş : ") + miktarMetni(giris) + QStringLiteral("   Çıkış : ") + miktarMetni(cikis)
                       + QStringLiteral("   Bakiye : ") + miktarMetni(bakiye));
    excelAltSatiri(grdStokView.gorunum, {{QStringLiteral("Giriş Miktarı"), giris},
                                         {QStringLiteral("Çıkış Miktarı"), cikis},
                                         {QStringLiteral("Y. Bakiye"), bakiye}});
    grdStokView.doldur(std::move(rs));
    if (grdStokView.model->rowCount() > 0)
        grdStokView.gorunum->setCurrentIndex(grdStokView.uyarlayici->index(0, 0));
}

// ---------------------------------------------------------------------------------------------

TFrmStokHareketDetay::TFrmStokHareketDetay(const Izgara& kaynak, int satir, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmStokHareketDetay"));
    setWindowTitle(QStringLiteral("Stok Hareket Detay"));
    auto* f = new QFormLayout(this);
    // Every row value is read from the source grid by field name, at row satir, so the grid must
    // carry these fields.
    auto metin = [&](const char* a) { return kaynak.alan(satir, QString::fromLatin1(a)); };
    // Each box is named by its field, e.g. "FISNO", and alan finds it under that name.
    auto ekle = [&](const char* etiket, const char* alanAdi, const QString& deger) {
        auto* e = kutu(this, alanAdi);
        e->setText(deger);
        f->addRow(QString::fromUtf8(etiket), e);
    };
    auto fiyat = [&](const char* a) { return trYerel().toString(metin(a).toDouble(), 'f', 2); };
    ekle("Net Fiyat", "STHAR_NF", fiyat("STHAR_NF"));
    ekle("Brüt Fiyat", "STHAR_BF", fiyat("STHAR_BF"));
    // The VAT rate drops its decimals, e.g. 18.0 becomes "18".
    ekle("KDV Oranı", "STHAR_KDV", trYerel().toString(metin("STHAR_KDV").toDouble(), 'f', 0));
    ekle("Plasiyer Kodu", "PLASIYER_KODU", metin("PLASIYER_KODU").toString());
    ekle("Har.Açıklama", "STHAR_ACIKLAMA", metin("STHAR_ACIKLAMA").toString());
    ekle("Har.Tipi", "STHAR_HTUR", metin("STHAR_HTUR").toString());
    ekle("Fiş No", "FISNO", metin("FISNO").toString());
    ekle("İrsaliye No", "IRSALIYE_NO", metin("IRSALIYE_NO").toString());
    ekle("İrsaliye Tarihi", "IRSALIYE_TARIH", tarihMetni(metin("IRSALIYE_TARIH").variant()));
    ekle("Sat. İsk.1 ", "STHAR_SATISK1", fiyat("STHAR_SATISK1"));
    ekle("Sat. İsk.2", "STHAR_SATISK2", fiyat("STHAR_SATISK2"));
    ekle("Sat. İsk.3", "STRA_SATISK3", fiyat("STRA_SATISK3"));
    ekle("Sat. İsk.4", "STRA_SATISK4", fiyat("STRA_SATISK4"));
    ekle("Sat. İsk.5", "STRA_SATISK5", fiyat("STRA_SATISK5"));
    ekle("Sat. İsk.6", "STRA_SATISK6", fiyat("STRA_SATISK6"));
    ekle("Mal Fazlası İsk.", "STHAR_MALFISK", fiyat("STHAR_MALFISK"));
    ekle("Ödeme Günü", "STHAR_ODEGUN", metin("STHAR_ODEGUN").toString());
    ekle("Dagıtıcı Kodu", "S_YEDEK2", metin("S_YEDEK2").toString());
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    f->addRow(tamam);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
}

QLineEdit* TFrmStokHareketDetay::alan(const QString& ad) const
{
    // Looks the box up by the field name given in ekle, e.g. alan("FISNO"). The Tamam button is a
    // QPushButton, so it is never returned; an unknown name gives nullptr.
    return findChild<QLineEdit*>(ad);
}

} // namespace accounts::ui
