/*
 * Shows one invoice read through faturaOku: the constructor builds two read-only tabs of header
 * and total boxes, a line grid and a bottom strip, and the first showEvent calls FormShow once to
 * fill them from the FaturaBilgisi kept in m_f. FaturaNo, CariKodu and fTarih must be set before
 * the window is first shown, because FormShow reads them only then. The print, e-document and
 * copy/Excel handlers all work from m_f or the grid that FormShow filled. TfrmMusteriBilgi is a
 * separate read-only card built only from the session user's fields.
 */
#include "TFrmFaturaDetay.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/DialogHost.h"
#include "common/ui/ExcelExport.h"
#include "common/ui/Icons.h"
#include "common/ui/Tarayici.h"
#include "content/ui/WebSayfalari.h"
#include "reports/ui/RaporOnizleme.h"
#include "session/ProgramUser.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace accounts::ui {

namespace {

using catalogue::Editor;
using catalogue::KolonTanimi;
using catalogue::kolonTanimi;

// Every box made here is read-only; sag right-aligns it, which the total boxes use for numbers.
QLineEdit* kutu(QWidget* p, const char* ad, bool sag = false)
{
    auto* e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    if (sag)
        e->setAlignment(Qt::AlignRight);
    return e;
}

// Turns a database value into money text: db::Value gives a double, which goes through kurusu and
// then kurusMetni.
QString para(const QVariant& v)
{
    return kurusMetni(kurusu(db::Value(v).toDouble()));
}

// Formats a percentage with two decimals in Turkish notation, so 12.5 becomes "12,50"; the locale
// is built once and reused.
QString yuzde(const QVariant& v)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr.toString(db::Value(v).toDouble(), 'f', 2);
}

} // namespace

TFrmFaturaDetay::TFrmFaturaDetay(CariHareketBaglami b, QWidget* parent) : QDialog(parent), m_b(std::move(b))
{
    setObjectName(QStringLiteral("TFrmFaturaDetay"));
    setWindowTitle(QStringLiteral("Fatura Detay"));
    resize(1100, 640);
    // The form colour is applied only when the settings callback is set and gives a valid colour;
    // otherwise the default palette stays.
    if (m_b.ayarlar && m_b.ayarlar().FormRengi.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, m_b.ayarlar().FormRengi);
        setPalette(p);
        setAutoFillBackground(true);
    }
    auto* v = new QVBoxLayout(this);

    pgcFatura = new QTabWidget(this);
    pgcFatura->setObjectName(QStringLiteral("pgcFatura"));
    auto* genel = new QWidget(pgcFatura);
    {
        auto* g = new QGridLayout(genel);
        edtNumara = kutu(genel, "edtNumara");
        edtTarih = kutu(genel, "edtTarih");
        edtCariKod = kutu(genel, "edtCariKod");
        edtCariIsim = kutu(genel, "edtCariIsim");
        edtKdvDahil = kutu(genel, "edtKdvDahil");
        edtOzelKod1 = kutu(genel, "edtOzelKod1");
        edtOzelKod2 = kutu(genel, "edtOzelKod2");
        edtAciklama = kutu(genel, "edtAciklama");
        edtKTarihi = kutu(genel, "edtKTarihi");
        edtKosulKodu = kutu(genel, "edtKosulKodu");
        edtExpRefNo = kutu(genel, "edtExpRefNo");
        edtTipi = kutu(genel, "edtTipi");
        edtKoliAdedi = kutu(genel, "edtKoliAdedi");
        edtKargo = kutu(genel, "edtKargo");
        edtBakiyeTakip = kutu(genel, "edtBakiyeTakip");
        edtIstenenSevk = kutu(genel, "edtIstenenSevk");
        // Each list fills one pair of grid columns, label then box, so sol takes columns 0–1, orta
        // 2–3 and sag 4–5, each starting again at row 0.
        const QList<QPair<const char*, QLineEdit*>> sol{{"Numara", edtNumara},          {"Tarih", edtTarih},
                                                        {"Cari Kod", edtCariKod},        {"Cari İsim", edtCariIsim},
                                                        {"Tipi", edtTipi},               {"KDV Dahil", edtKdvDahil}};
        const QList<QPair<const char*, QLineEdit*>> orta{{"Özel Kod1", edtOzelKod1},     {"Özel Kod2", edtOzelKod2},
                                                         {"Açıklama", edtAciklama},      {"K Tarihi", edtKTarihi},
                                                         {"Koşul Kodu", edtKosulKodu},   {"Exp.Ref.No", edtExpRefNo}};
        const QList<QPair<const char*, QLineEdit*>> sag{{"Koli Adedi", edtKoliAdedi},    {"Kargo", edtKargo},
                                                        {"Bakiye Takip", edtBakiyeTakip}, {"İstenen Sevk", edtIstenenSevk}};
        int sutun = 0;
        for (const auto* liste : {&sol, &orta, &sag}) {
            int r = 0;
            for (const auto& [etiket, e] : *liste) {
                g->addWidget(new QLabel(QString::fromUtf8(etiket), genel), r, sutun);
                g->addWidget(e, r++, sutun + 1);
            }
            sutun += 2;
        }
    }
    pgcFatura->addTab(genel, QStringLiteral("Genel Bilgiler"));
    auto* toplam = new QWidget(pgcFatura);
    {
        auto* g = new QGridLayout(toplam);
        // The 14 total fields are laid out in two blocks of seven rows: field i goes to row i % 7
        // and to label column (i / 7) * 2, so "Gen. İsk. 2 %" (i = 8) lands in row 1, columns 2
        // and 3.
        const QList<QPair<const char*, QLineEdit**>> alanlar{
            {"Brüt Tutar", &edtBrutTutar},   {"Satır İskontosu", &edtSatIsk}, {"Gen. İsk. 1", &edtGenIsk1T},
            {"Gen. İsk. 2", &edtGenIsk2T},   {"Gen. İsk. 3", &edtGenIsk3T},  {"Fat. Altı Masraf 1", &edtFatAltm1},
            {"Fat. Altı Masraf 2", &edtFatAltm2}, {"Gen. İsk. 1 %", &edtGenIsk1O}, {"Gen. İsk. 2 %", &edtGenIsk2O},
            {"Gen. İsk. 3 %", &edtGenIsk3O}, {"Vade Gün", &edtVadeGun},      {"Vade Tarih", &edtVadeTarih},
            {"Toplam KDV", &edtToplamKdv},  {"Genel Toplam", &edtGenelToplamT}};
        // The object names are matched to alanlar by position, so both lists must keep the same
        // order and the same count of 14.
        static const char* adlar[] = {"edtBrutTutar", "edtSatIsk",   "edtGenIsk1T", "edtGenIsk2T", "edtGenIsk3T",
                                      "edtFatAltm1",  "edtFatAltm2", "edtGenIsk1O", "edtGenIsk2O", "edtGenIsk3O",
                                      "edtVadeGun",   "edtVadeTarih", "edtToplamKdv", "edtGenelToplamT"};
        int i = 0;
        for (const auto& [etiket, hedef] : alanlar) {
            *hedef = kutu(toplam, adlar[i], true);
            g->addWidget(new QLabel(QString::fromUtf8(etiket), toplam), i % 7, (i / 7) * 2);
            g->addWidget(*hedef, i % 7, (i / 7) * 2 + 1);
            ++i;
        }
    }
    pgcFatura->addTab(toplam, QStringLiteral("Toplam Bilgileri"));
    // The tabs are capped in height so that the line grid, added with stretch 1, takes the
    // remaining space.
    pgcFatura->setMaximumHeight(240);
    v->addWidget(pgcFatura);

    grdFaturaSatirView = izgaraKur(this,
                                   {kolonTanimi("grdFaturaSatirViewStokKodu", "Stok Kodu", "STOK_KODU", 120),
                                    kolonTanimi("grdFaturaSatirViewStokAdi", "Stok Adı", "STOK_ADI", 200),
                                    kolonTanimi("grdFaturaSatirViewUreticiKodu", "Üretici Kodu", "URETICI_KODU", 95),
                                    kolonTanimi("grdFaturaSatirViewMiktar", "Miktar", "STHAR_GCMIK", 60, Editor::Adet),
                                    kolonTanimi("grdFaturaSatirViewBrutFiyat", "Brüt Fiyat", "STHAR_BF", 80, Editor::Miktar),
                                    kolonTanimi("grdFaturaSatirViewNetFiyat", "Net Fiyat", "STHAR_NF", 80, Editor::Miktar),
                                    kolonTanimi("grdFaturaSatirViewIsk1", "1.İsk.", "ISK1", 55, Editor::Miktar),
                                    kolonTanimi("grdFaturaSatirViewIsk2", "2.İsk.", "STHAR_SATISK2", 55, Editor::Miktar),
                                    kolonTanimi("grdFaturaSatirViewIsk3", "3.İsk.", "STRA_SATISK3", 55, Editor::Miktar),
                                    kolonTanimi("grdFaturaSatirViewIsk4", "İsk 4", "STRA_SATISK4", 50, Editor::Miktar),
                                    kolonTanimi("grdFaturaSatirViewIsk5", "İsk 5", "STRA_SATISK5", 50, Editor::Miktar),
                                    kolonTanimi("grdFaturaSatirViewIsk6", "İsk 6", "STRA_SATISK6", 50, Editor::Miktar),
                                    kolonTanimi("grdFaturaSatirViewNetTutar", "Net Tutar", "NETTUTAR", 100, Editor::Miktar)},
                                   QStringLiteral("grdFaturaSatirView"));
    v->addWidget(grdFaturaSatirView.gorunum, 1);

    auto* alt = new QHBoxLayout;
    auto etiketli = [&](const char* metin, QWidget* w) {
        alt->addWidget(new QLabel(QString::fromUtf8(metin), this));
        alt->addWidget(w);
    };
    lblTopMik = new QLabel(this);
    lblTopMik->setObjectName(QStringLiteral("lblTopMik"));
    lblToplamTutar = new QLabel(this);
    lblToplamTutar->setObjectName(QStringLiteral("lblToplamTutar"));
    numAraToplam = kutu(this, "numAraToplam", true);
    lblGenelToplam = new QLabel(this);
    lblGenelToplam->setObjectName(QStringLiteral("lblGenelToplam"));
    etiketli("Top.Mik.", lblTopMik);
    etiketli("Toplam Tutar", lblToplamTutar);
    etiketli("Ara Toplam", numAraToplam);
    etiketli("Genel Toplam", lblGenelToplam);
    alt->addStretch(1);
    v->addLayout(alt);
    lblYaziIle = new QLabel(this);
    lblYaziIle->setObjectName(QStringLiteral("lblYaziIle"));
    lblYaziIle->setWordWrap(true);
    v->addWidget(lblYaziIle);

    auto* dugmeler = new QHBoxLayout;
    btnEBelge = new QPushButton(QStringLiteral("E-Belge Getir"), this);
    btnEBelge->setObjectName(QStringLiteral("btnEBelge"));
    // Hidden until FormShow finds a non-zero EBELGEMI on the invoice.
    btnEBelge->setVisible(false);
    btnBasim = new QPushButton(common::ui::ikon(QStringLiteral("print")), QStringLiteral("Basım Yap"), this);
    btnBasim->setObjectName(QStringLiteral("btnBasim"));
    btnKargoNerede = new QPushButton(QStringLiteral("Kargom Nerede"), this);
    btnKargoNerede->setObjectName(QStringLiteral("btnKargoNerede"));
    btnKargoNerede->setVisible(false);  // some customer profiles show it
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    for (auto* d : {btnEBelge, btnBasim, btnKargoNerede})
        dugmeler->addWidget(d);
    dugmeler->addStretch(1);
    dugmeler->addWidget(btnTamam);
    v->addLayout(dugmeler);

    pmSatir = new QMenu(this);
    pmSatir->addAction(common::ui::ikon(QStringLiteral("copy")), QStringLiteral("Kopyala"), this, [this] { mmKopyalaClick(); })
        ->setObjectName(QStringLiteral("mmKopyala"));
    pmSatir->addAction(common::ui::ikon(QStringLiteral("excel")), QStringLiteral("Excel'e Aktar"), this, [this] { mmExcelClick(); })
        ->setObjectName(QStringLiteral("mmExcel"));
    grdFaturaSatirView.gorunum->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu pops up at the clicked point, mapped from the grid viewport to screen coordinates.
    connect(grdFaturaSatirView.gorunum, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmSatir->popup(grdFaturaSatirView.gorunum->viewport()->mapToGlobal(p)); });

    connect(btnEBelge, &QPushButton::clicked, this, [this] { btnEBelgeClick(); });
    connect(btnBasim, &QPushButton::clicked, this, [this] { btnBasimClick(); });
    connect(btnKargoNerede, &QPushButton::clicked, this, [this] { btnKargoNeredeClick(); });
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrmFaturaDetay::setCariIsim(const QString& isim)
{
    edtCariIsim->setText(isim);
}

// FormShow runs only on the first show, so hiding and reshowing the dialog does not query the
// invoice again.
void TFrmFaturaDetay::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TFrmFaturaDetay::FormShow()
{
    // When the invoice is not found, every box, label and the line grid stay empty, and printing
    // is refused later through the same bulundu flag.
    m_f = faturaOku(m_b.hesap.baglanti(), FaturaNo, CariKodu, fTarih);
    if (!m_f.bulundu)
        return;
    auto a = [this](const char* ad) { return m_f.alan(QString::fromLatin1(ad)); };
    lblTopMik->setText(a("FATKALEM_ADEDI").toString());
    lblToplamTutar->setText(para(a("BRUTTUTAR")));
    lblGenelToplam->setText(para(a("GENELTOPLAM")));
    // The subtotal is general total minus VAT, with both values passed through kurusu before the
    // subtraction and only the difference formatted.
    numAraToplam->setText(kurusMetni(kurusu(a("GENELTOPLAM").toDouble()) - kurusu(a("KDV").toDouble())));
    edtNumara->setText(a("FATIRS_NO").toString());
    edtTarih->setText(tarihMetni(a("TARIH")));
    edtCariKod->setText(a("CARI_KODU").toString());
    edtKdvDahil->setText(a("KDV_DAHILMI").toString());
    edtOzelKod1->setText(a("KOD1").toString());
    edtOzelKod2->setText(a("KOD2").toString());
    edtAciklama->setText(a("ACIKLAMA").toString());
    edtKTarihi->setText(tarihMetni(a("KAYITTARIHI")));
    edtKosulKodu->setText(a("KOSULKODU").toString());
    edtTipi->setText(belgeTipiMetni(a("TIPI").toInt()));
    edtBrutTutar->setText(para(a("BRUTTUTAR")));
    edtSatIsk->setText(para(a("SAT_ISKT")));
    edtGenIsk1T->setText(para(a("GEN_ISK1T")));
    edtGenIsk2T->setText(para(a("GEN_ISK2T")));
    edtGenIsk3T->setText(para(a("GEN_ISK3T")));
    edtFatAltm1->setText(para(a("FAT_ALTM1")));
    edtFatAltm2->setText(para(a("FAT_ALTM2")));
    edtGenIsk1O->setText(yuzde(a("GEN_ISK1O")));
    edtGenIsk2O->setText(yuzde(a("GEN_ISK2O")));
    edtGenIsk3O->setText(yuzde(a("GEN_ISK3O")));
    edtVadeGun->setText(a("ODEMEGUNU").toString());
    edtVadeTarih->setText(tarihMetni(a("ODEMETARIHI")));
    edtToplamKdv->setText(para(a("KDV")));
    edtGenelToplamT->setText(para(a("GENELTOPLAM")));
    // A failure in yaziIle only clears the amount-in-words label, so the rest of the form still
    // fills.
    try {
        lblYaziIle->setText(yaziIle(a("GENELTOPLAM").toDouble()));
    } catch (const std::exception&) {
        lblYaziIle->clear();
    }
    btnEBelge->setVisible(a("EBELGEMI").toInt() > 0);

    // The additional texts come from the first row of m_f.ekler only; a missing column gives an
    // empty string, and with no rows the four boxes keep their earlier text.
    if (!m_f.ekler.rows.isEmpty()) {
        auto ek = [this](const char* ad) {
            const int i = m_f.ekler.columnIndex(QString::fromLatin1(ad));
            return i < 0 ? QString() : db::Value(m_f.ekler.rows.first().value(i)).toString();
        };
        edtKoliAdedi->setText(ek("ACIK1"));
        edtKargo->setText(ek("ACIK2"));
        edtBakiyeTakip->setText(ek("ACIK3"));
        edtIstenenSevk->setText(ek("ACIK4"));
    }
    // The Excel footer is set before the grid is filled, with the line total divided by 100 under
    // "Net Tutar".
    excelAltSatiri(grdFaturaSatirView.gorunum, {{QStringLiteral("Net Tutar"), m_f.satirToplami() / 100.0}});
    grdFaturaSatirView.doldur(m_f.satirlar);
    grdFaturaSatirView.gorunum->setFocus();
    // The first row is made current only when there are rows, so an empty invoice leaves no
    // current index.
    if (grdFaturaSatirView.model->rowCount() > 0)
        grdFaturaSatirView.gorunum->setCurrentIndex(grdFaturaSatirView.uyarlayici->index(0, 0));
}

void TFrmFaturaDetay::btnEBelgeClick()
{
    // The lookup uses the invoice's FTIRSIP field and the number shown in the header; when it
    // yields nothing, no browser is opened.
    const auto b = eBelgeBilgisi(m_b.hesap.baglanti(), m_f.alan(QStringLiteral("FTIRSIP")).toString(), edtNumara->text());
    if (!b)
        return;
    const CariHareketAyarlari a = m_b.ayarlar();
    // The second and then the first member of the result are passed to eBelgeAdresi, together with
    // the address and customer ID from the current settings.
    common::ui::TarayicidaAc(eBelgeAdresi(a.EBelgeAdresi, a.MusteriID, b->second, b->first));
}

void TFrmFaturaDetay::btnBasimClick()
{
    if (!m_f.bulundu)
        return;
    // The report takes the customer name from edtCariIsim, which only setCariIsim fills, and is
    // kept in m_sonRapor after it is shown.
    m_sonRapor = faturaRaporu(m_f, edtCariIsim->text(), m_b.ayarlar().FirmaUnvan);
    reports::ui::RaporGoster(*m_sonRapor, this);
}

void TFrmFaturaDetay::btnKargoNeredeClick()
{
    // Only the last six characters of the invoice number are passed, so "ABC000123456" gives
    // "123456"; a shorter number is passed whole.
    content::ui::TfrmKargoNerede::ac(content::kargoNeredeAyari(m_b.hesap.baglanti()), edtNumara->text().right(6), this);
}

void TFrmFaturaDetay::mmKopyalaClick()
{
    // Copies only the text of the current cell, not the whole row.
    const QModelIndex i = grdFaturaSatirView.gorunum->currentIndex();
    if (i.isValid())
        QApplication::clipboard()->setText(i.data(Qt::DisplayRole).toString());
}

void TFrmFaturaDetay::mmExcelClick()
{
    common::ui::SaveToExcel(grdFaturaSatirView.gorunum, this);
}

// ---------------------------------------------------------------------------------------------

TfrmMusteriBilgi::TfrmMusteriBilgi(const session::TProgramUser& u, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmMusteriBilgi"));
    setWindowTitle(QStringLiteral("Müşteri Bilgileri"));
    resize(460, 360);
    auto* f = new QFormLayout(this);
    // Each memo is read-only and gets its own maximum height; it is added to the form under its
    // label and returned so it can be stored in the member.
    auto memo = [&](const char* ad, const char* etiket, const QString& metin, int yukseklik) {
        auto* m = new QPlainTextEdit(metin, this);
        m->setObjectName(QString::fromLatin1(ad));
        m->setReadOnly(true);
        m->setMaximumHeight(yukseklik);
        f->addRow(QString::fromUtf8(etiket), m);
        return m;
    };
    memUnvan = memo("memUnvan", "Müşteri Ünvanı", u.Cariisim, 60);
    memAdres = memo("memAdres", "Müşteri Adresi", u.CariAdres, 90);
    // Province and district share one box, joined by " / ".
    memIlIlce = memo("memIlIlce", "İl / İlçe", u.CariIl + QStringLiteral(" / ") + u.CariIlce, 40);
    memTelefon = memo("memTelefon", "Telefon", u.CariTel, 40);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    f->addRow(btnTamam);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace accounts::ui
