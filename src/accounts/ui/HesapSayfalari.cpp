/*
 * Builds three account tabs over a shared HesapSayfaBaglami, plus a free function that opens a
 * customer's ageing report in the preview. The document list and the regional ageing list fill
 * when a button is pressed, while the single-customer ageing sheet refills on every show. Each
 * page reads the connection, user and settings through the context when it acts, and computes its
 * total line from a result set before moving that set into its grid with doldur. The regional list
 * adds navigator buttons and a pop-up menu that act on the selected row's customer code.
 */
#include "HesapSayfalari.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/DialogHost.h"
#include "common/ui/ExcelExport.h"
#include "reports/ui/RaporOnizleme.h"
#include "session/ProgramUser.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace accounts::ui {

namespace {

using catalogue::Editor;
using catalogue::KolonTanimi;
using catalogue::kolonTanimi;

// "#,###.##": grouped, up to two decimals, nothing for zero.
QString kisaTutar(double v)
{
    // Built once and reused; the Turkish locale groups with a dot and uses a comma for decimals.
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // Anything that rounds to 0.00, such as 0.004, gives an empty string.
    if (qRound64(v * 100) == 0)
        return {};
    QString s = tr.toString(v, 'f', 2);
    // Trailing zeros go first, then a bare comma: 1234.50 becomes 1.234,5 and 1000 becomes 1.000,
    // because the comma protects the zeros of the integer part.
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u','))
        s.chop(1);
    return s;
}

// The fields of the ageing sheet are filled only from code, so each one is read-only.
QLineEdit* saltOkunur(QWidget* parent, const char* ad)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    return e;
}

void tarihKolonu(Izgara& g, const QString& ad)
{
    // Only a non-negative index is formatted, so a name the grid lacks is skipped.
    const int i = g.kolon(ad);
    if (i >= 0)
        g.uyarlayici->setBicim(i, tarihMetni);
}

} // namespace

void YaslandirmaRaporu(const HesapSayfaBaglami& b, const QString& aCariKodu, QWidget* parent)
{
    // An empty result shows nothing.
    const std::optional<reports::Rapor> r =
        accounts::YaslandirmaRaporu(b.baglanti(), aCariKodu, b.kullanici().plasiyerOturumu(), b.ayarlar());
    if (r)
        reports::ui::RaporGoster(*r, parent);
}

// ---------------------------------------------------------------------------------------------

EvrakListesiSayfasi::EvrakListesiSayfasi(HesapSayfaBaglami b, QWidget* parent) : QWidget(parent), m_b(std::move(b))
{
    setObjectName(QStringLiteral("tabEvrakListesi"));
    auto* v = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    btnEvrakGetir = new QPushButton(QStringLiteral("Getir"), this);
    btnEvrakGetir->setObjectName(QStringLiteral("btnEvrakGetir"));
    ust->addWidget(btnEvrakGetir);
    ust->addStretch();
    v->addLayout(ust);
    grdEvrakView = izgaraKur(this,
                             {kolonTanimi("grdEvrakViewEvrakTipi", "Evrak Tipi", "EVRAK_TIPI", 80),
                              kolonTanimi("grdEvrakViewEvrakNo", "Evrak No", "EVRAKNO", 100),
                              kolonTanimi("grdEvrakViewVadeTarih", "Vade Tarihi", "VADETARIH", 90),
                              kolonTanimi("grdEvrakViewAsilBorclu", "Asıl Borçlu", "ASIL_BORCLU", 180),
                              kolonTanimi("grdEvrakViewTutar", "Tutar", "TUTAR", 110, Editor::Miktar),
                              kolonTanimi("grdEvrakViewEvrakBilgi", "Bankası / Düzenlendiği Yer", "EVRAK_BILGI", 200),
                              kolonTanimi("grdEvrakViewCiroTarih", "Ciro Tarihi", "CIRO_TARIH", 90),
                              kolonTanimi("grdEvrakViewCiroIsim", "Ciro Edilen", "CIRO_ISIM", 150),
                              kolonTanimi("grdEvrakViewSeriNo", "Seri No", "SERINO", 90)},
                             QStringLiteral("grdEvrakView"));
    tarihKolonu(grdEvrakView, QStringLiteral("grdEvrakViewVadeTarih"));
    tarihKolonu(grdEvrakView, QStringLiteral("grdEvrakViewCiroTarih"));
    // Endorsements are for the office and the representatives: their roles give them back.
    for (const char* ad : {"grdEvrakViewCiroTarih", "grdEvrakViewCiroIsim"})
        grdEvrakView.gorunum->kolonIzni(grdEvrakView.kolon(QString::fromLatin1(ad)), false);
    v->addWidget(grdEvrakView.gorunum, 1);
    lblToplam = new QLabel(this);
    lblToplam->setObjectName(QStringLiteral("lblEvrakToplam"));
    lblToplam->setAlignment(Qt::AlignRight);
    v->addWidget(lblToplam);
    connect(btnEvrakGetir, &QPushButton::clicked, this, [this] { btnEvrakGetirClick(); });
}

void EvrakListesiSayfasi::goster(db::ResultSet rs)
{
    // Shared by both fill paths; the label total is summed before rs is moved into the grid.
    lblToplam->setText(QStringLiteral("Tutar : ") + tutarMetni(kolonToplami(rs, QStringLiteral("TUTAR"))));
    grdEvrakView.doldur(std::move(rs));
}

void EvrakListesiSayfasi::CekSenetUyari()
{
    // An empty optional leaves the grid and the total label as they were.
    std::optional<db::ResultSet> rs =
        accounts::CekSenetUyari(m_b.baglanti(), m_b.kullanici().CariKodu, m_b.ayarlar());
    if (rs)
        goster(std::move(*rs));
}

void EvrakListesiSayfasi::btnEvrakGetirClick()
{
    // Unlike CekSenetUyari, the button always replaces the grid and the label with what the query
    // returns.
    goster(accounts::bekleyenEvraklar(m_b.baglanti(), m_b.kullanici().CariKodu));
}

// ---------------------------------------------------------------------------------------------

OzelYaslandirmaSayfasi::OzelYaslandirmaSayfasi(HesapSayfaBaglami b, QWidget* parent) : QWidget(parent), m_b(std::move(b))
{
    setObjectName(QStringLiteral("tabYaslandirma"));
    auto* v = new QVBoxLayout(this);
    auto* pnl = new QWidget(this);
    pnl->setObjectName(QStringLiteral("pnlYaslandirma"));
    auto* g = new QGridLayout(pnl);
    g->setContentsMargins(0, 0, 0, 0);
    edtYCariKod = saltOkunur(pnl, "edtYCariKod");
    edtYCariisim = saltOkunur(pnl, "edtYCariisim");
    edtYAdres = saltOkunur(pnl, "edtYAdres");
    edtYIL = saltOkunur(pnl, "edtYIL");
    edtYIlce = saltOkunur(pnl, "edtYIlce");
    edtYTel = saltOkunur(pnl, "edtYTel");
    edtYKull6s = saltOkunur(pnl, "edtYKull6s");
    edtYKull2S = saltOkunur(pnl, "edtYKull2S");
    edtYKull3S = saltOkunur(pnl, "edtYKull3S");
    edtYKull4S = saltOkunur(pnl, "edtYKull4S");
    edtYGun = saltOkunur(pnl, "edtYGun");
    edtYOdemeGun = saltOkunur(pnl, "edtYOdemeGun");
    edtYKull8S = saltOkunur(pnl, "edtYKull8S");
    edtYKull8N = saltOkunur(pnl, "edtYKull8N");
    edtYKull8N->setAlignment(Qt::AlignRight);
    // r is the grid row shared with the satir lambda: each call places its label at column sutun
    // and its field at sutun + 1, and ++r moves to the next row.
    int r = 0;
    auto satir = [&](const char* etiket, QWidget* a, QWidget* b2 = nullptr, int sutun = 0) {
        g->addWidget(new QLabel(QString::fromUtf8(etiket), pnl), r, sutun);
        // A second field shares the value cell with the first through a horizontal layout, as İl
        // and İlçe do.
        if (b2) {
            auto* h = new QHBoxLayout;
            h->addWidget(a);
            h->addWidget(b2);
            g->addLayout(h, r, sutun + 1);
        } else {
            g->addWidget(a, r, sutun + 1);
        }
    };
    satir("Kod:", edtYCariKod);
    // Example: column 2 puts the MKÖ label at (0, 2) and its field at (0, 3), beside the Kod pair
    // in columns 0 and 1.
    satir("MKÖ:", edtYKull6s, nullptr, 2);
    ++r;
    satir("Ünvanı :", edtYCariisim);
    satir("OPS:", edtYKull2S, nullptr, 2);
    ++r;
    satir("Adres :", edtYAdres);
    satir("SCL:", edtYKull3S, nullptr, 2);
    ++r;
    satir("İl / İlçe", edtYIL, edtYIlce);
    satir("NOT:", edtYKull4S, nullptr, 2);
    ++r;
    satir("Telefon :", edtYTel);
    satir("Toplam Gecikme Günü", edtYGun, nullptr, 2);
    ++r;
    satir("Kabuledilebilir Gecikme Günü :", edtYOdemeGun);
    satir("Vade Kontrol  :", edtYKull8S, edtYKull8N, 2);
    v->addWidget(pnl);

    // The note is always shown; the red rows it refers to come from the Kirmizimi colouring below.
    lblKirmizi = new QLabel(
        QStringLiteral("VADESİ GELEN FATURALARINIZ BİLGİNİZE SUNULMAK ÜZERE KIRMIZI İLE RENKLENDİRİLMİŞTİR."), this);
    lblKirmizi->setObjectName(QStringLiteral("lblKirmizi"));
    lblKirmizi->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    v->addWidget(lblKirmizi);

    grdYaslandirmaHesapView = izgaraKur(this,
                                        {kolonTanimi("grdYaslandirmaHesapViewTarih", "Tarih", "tarih", 80),
                                         kolonTanimi("grdYaslandirmaHesapViewFisNo", "Fiş No", "fisno", 120),
                                         kolonTanimi("grdYaslandirmaHesapViewAciklama", "Açıklama", "aciklama", 400),
                                         kolonTanimi("grdYaslandirmaHesapViewVade", "Vade Tarihi", "vade", 80),
                                         kolonTanimi("grdYaslandirmaHesapViewTutar", "Tutar", "tutar", 120, Editor::Miktar),
                                         kolonTanimi("grdYaslandirmaHesapViewGun", "Gün", "gun", 60),
                                         kolonTanimi("grdYaslandirmaHesapViewBakiye", "Bakiye", "TOPLAM", 120, Editor::Miktar),
                                         kolonTanimi("grdYaslandirmaHesapViewOrtalama", "Ortalama", "ORTALAMA", 60, Editor::Miktar),
                                         kolonTanimi("grdYaslandirmaHesapViewTelafi", "Telafi", "telafi", 0, Editor::Gizli),
                                         kolonTanimi("grdYaslandirmaHesapViewKirmizi", "Kirmizimi", "Kirmizimi", 0, Editor::Gizli)},
                                        QStringLiteral("grdYaslandirmaHesapView"));
    Izgara& grid = grdYaslandirmaHesapView;
    tarihKolonu(grid, QStringLiteral("grdYaslandirmaHesapViewTarih"));
    tarihKolonu(grid, QStringLiteral("grdYaslandirmaHesapViewVade"));
    grid.gorunum->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Sorting stays off, so the rows keep the order the reader returns.
    grid.gorunum->setSortingEnabled(false);
    // Each row's colour comes from its hidden Kirmizimi field: true gives StyleVade(), and
    // anything else gives no colour.
    grid.uyarlayici->setSatirRengi([this](int satir) -> QVariant {
        return grdYaslandirmaHesapView.alan(satir, QStringLiteral("Kirmizimi")).toBool() ? QVariant(StyleVade()) : QVariant();
    });
    v->addWidget(grid.gorunum, 1);
    lblToplam = new QLabel(this);
    lblToplam->setObjectName(QStringLiteral("lblYaslandirmaToplam"));
    lblToplam->setAlignment(Qt::AlignRight);
    v->addWidget(lblToplam);
}

bool OzelYaslandirmaSayfasi::YaslandirmaRaporu2(const QString& aCariKodu)
{
    accounts::OzelYaslandirma o = accounts::yaslandirmaRaporu2Oku(m_b.baglanti(), aCariKodu);
    // With no row read, every field, the label and the grid keep their previous content, and the
    // result is false.
    if (!o.satirVar)
        return false;
    edtYCariKod->setText(aCariKodu);
    edtYCariisim->setText(o.cariIsim);
    edtYAdres->setText(o.adres);
    edtYIL->setText(o.il);
    edtYIlce->setText(o.ilce);
    edtYTel->setText(o.tel);
    edtYKull6s->setText(o.kull6s);
    edtYKull2S->setText(o.kull2s);
    edtYKull3S->setText(o.kull3s);
    edtYKull4S->setText(o.kull4s);
    edtYGun->setText(QString::number(o.gecikmeGun));
    // An invalid date gives an empty field.
    edtYOdemeGun->setText(o.odemeVade.isValid() ? o.odemeVade.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    edtYKull8S->setText(o.kull8s);
    edtYKull8N->setText(tutarMetni(o.kull8n));
    // The footer shows the sum of tutar and the largest telafi, both through kisaTutar, so zero
    // values show as empty text.
    lblToplam->setText(QStringLiteral("Tutar : ") + kisaTutar(kolonToplami(o.satirlar, QStringLiteral("tutar")))
                       + QStringLiteral("     Gün : ") + kisaTutar(kolonEnBuyugu(o.satirlar, QStringLiteral("telafi"))));
    grdYaslandirmaHesapView.doldur(std::move(o.satirlar));
    // The result is the reader's kirmizi flag, not anything computed from the grid.
    return o.kirmizi;
}

void OzelYaslandirmaSayfasi::tabYaslandirmaShow()
{
    // The page always shows the logged-in user's customer.
    YaslandirmaRaporu2(m_b.kullanici().CariKodu);
}

void OzelYaslandirmaSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Refills on every show, but only when the context has a connection function.
    if (m_b.baglanti)
        tabYaslandirmaShow();
}

// ---------------------------------------------------------------------------------------------

BolgeYaslandirmaSayfasi::BolgeYaslandirmaSayfasi(HesapSayfaBaglami b, QWidget* parent)
    : QWidget(parent), m_b(std::move(b))
{
    setObjectName(QStringLiteral("tabBolgeYaslandirma"));
    auto* v = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    btnYaslandirmaYenile = new QPushButton(QStringLiteral("Yenile"), this);
    btnYaslandirmaYenile->setObjectName(QStringLiteral("btnYaslandirmaYenile"));
    ust->addWidget(btnYaslandirmaYenile);
    ust->addStretch();
    v->addLayout(ust);

    // Without a settings function, the slice headers come from a fixed company value.
    const QStringList dilim = dilimBasliklari(m_b.ayarlar ? m_b.ayarlar().FCompanyBr : QStringLiteral("Tervana"));
    QList<KolonTanimi> kolonlar{kolonTanimi("grdYaslandirmaViewBolge", "Bölge", "KOD_ACIKLAMA", 110),
                                kolonTanimi("grdYaslandirmaViewPlasiyer", "Plasiyer Kodu", "PLASIYER_KODU", 70),
                                kolonTanimi("grdYaslandirmaViewIl", "İl", "IL", 90),
                                kolonTanimi("grdYaslandirmaViewIlce", "İlçe", "ILCE", 90),
                                kolonTanimi("grdYaslandirmaViewCariKod", "Cari Kod", "CARI_KOD", 80),
                                kolonTanimi("grdYaslandirmaViewCariIsim", "Cari İsim", "CARI_ISIM", 220),
                                kolonTanimi("grdYaslandirmaViewKosul", "Koşul Kodu", "KOSUL_KODU", 70),
                                kolonTanimi("grdYaslandirmaViewVade", "Vade", "VADE", 50, Editor::Adet),
                                kolonTanimi("grdYaslandirmaViewBakiye", "Bakiye", "BAKIYE", 100, Editor::Miktar),
                                kolonTanimi("grdYaslandirmaViewKilit", "Kilit", "KILIT", 40)};
    // Six ageing-slice columns, S1 to S6, follow the fixed ones; a header missing from dilim comes
    // out empty through value(i).
    for (int i = 0; i < 6; ++i) {
        // A blank definition is filled field by field, because the name, header and data field are
        // all built from the loop index.
        KolonTanimi t = kolonTanimi("", "", "", 90, Editor::Miktar);
        t.ad = QStringLiteral("grdYaslandirmaViewS%1").arg(i + 1);
        t.baslik = dilim.value(i);
        // Example: i = 2 gives column grdYaslandirmaViewS3, bound to field S3, under the third
        // slice header.
        t.alan = QStringLiteral("S%1").arg(i + 1);
        kolonlar << t;
    }
    grdYaslandirmaView = izgaraKur(this, kolonlar, QStringLiteral("grdYaslandirmaView"));
    v->addWidget(grdYaslandirmaView.gorunum, 1);

    // Navigator and footer.
    auto* alt = new QHBoxLayout;
    enum Hareket { Ilk, Onceki, Sonraki, Son };
    // Each navigator button moves the current row within the range from 0 to the last row, keeping
    // the current column, or column 0 when there is none.
    auto dugme = [&](const char* ad, const char* metin, Hareket hareket) {
        auto* t = new QToolButton(this);
        t->setObjectName(QString::fromLatin1(ad));
        t->setText(QString::fromUtf8(metin));
        connect(t, &QToolButton::clicked, this, [this, hareket] {
            auto* g = grdYaslandirmaView.gorunum;
            // An empty grid ignores the buttons.
            if (g->model()->rowCount() == 0)
                return;
            // With no current row, Onceki stays on row 0 and Sonraki goes to row 1 when there is
            // one.
            int satir = g->currentIndex().isValid() ? g->currentIndex().row() : 0;
            const int son = g->model()->rowCount() - 1;
            switch (hareket) {
            case Ilk: satir = 0; break;
            case Onceki: satir = qMax(0, satir - 1); break;
            case Sonraki: satir = qMin(son, satir + 1); break;
            default: satir = son; break;
            }
            // currentIndex().column() is -1 without a current index, hence the qMax.
            g->setCurrentIndex(g->model()->index(satir, qMax(0, g->currentIndex().column())));
        });
        alt->addWidget(t);
    };
    dugme("btnIlk", "|◀", Ilk);
    dugme("btnOnceki", "◀", Onceki);
    dugme("btnSonraki", "▶", Sonraki);
    dugme("btnSon", "▶|", Son);
    alt->addStretch();
    lblToplam = new QLabel(this);
    lblToplam->setObjectName(QStringLiteral("lblBolgeToplam"));
    alt->addWidget(lblToplam);
    v->addLayout(alt);

    pmYaslandirma = new QMenu(this);
    // The actions call the page's handlers, which read the selected row at the moment of the
    // click.
    QAction* hareket = pmYaslandirma->addAction(QStringLiteral("Cari Hareket Göster"), this, [this] { mmCariHareketGosterClick(); });
    hareket->setObjectName(QStringLiteral("mmCariHareketGoster"));
    // Hidden when the context offers no callback to show a customer's movements.
    hareket->setVisible(bool(m_b.cariHareketGoster));
    pmYaslandirma->addAction(QStringLiteral("Yaşlandırma Göster"), this, [this] { mmYalandrmaGsterClick(); })
        ->setObjectName(QStringLiteral("mmYalandrmaGster"));
    pmYaslandirma->addAction(QStringLiteral("Excel'e Aktar"), this, [this] { mmExcelClick(); })
        ->setObjectName(QStringLiteral("mmExcel"));
    grdYaslandirmaView.gorunum->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu pops up at the click point mapped from the viewport, whose coordinates
    // customContextMenuRequested uses for item views.
    connect(grdYaslandirmaView.gorunum, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmYaslandirma->popup(grdYaslandirmaView.gorunum->viewport()->mapToGlobal(p)); });
    connect(btnYaslandirmaYenile, &QPushButton::clicked, this, [this] { btnYaslandirmaYenileClick(); });
}

void BolgeYaslandirmaSayfasi::btnYaslandirmaYenileClick()
{
    // Queries by the user's CariPlasiyerKodu rather than by the customer code.
    db::ResultSet rs = bolgeYaslandirmaListesi(m_b.baglanti(), m_b.kullanici().CariPlasiyerKodu);
    // The footer starts with the balance total, then gives one total per slice with its header.
    QStringList parcalar{QStringLiteral("Bakiye : ") + tutarMetni(kolonToplami(rs, QStringLiteral("BAKIYE")))};
    const QStringList dilim = dilimBasliklari(m_b.ayarlar().FCompanyBr);
    for (int i = 0; i < 6; ++i)
        parcalar << dilim[i] + QStringLiteral(" : ") + tutarMetni(kolonToplami(rs, QStringLiteral("S%1").arg(i + 1)));
    lblToplam->setText(parcalar.join(QStringLiteral("   ")));
    // The totals are summed before rs is moved into the grid.
    grdYaslandirmaView.doldur(std::move(rs));
    // The first row is made current after every refill that returns rows.
    if (grdYaslandirmaView.model->rowCount() > 0)
        grdYaslandirmaView.gorunum->setCurrentIndex(grdYaslandirmaView.uyarlayici->index(0, 0));
}

QString BolgeYaslandirmaSayfasi::seciliCari() const
{
    const int s = grdYaslandirmaView.seciliSatir();
    // With no selected row the code is empty, and both menu commands then do nothing.
    return s < 0 ? QString() : grdYaslandirmaView.alan(s, QStringLiteral("CARI_KOD")).toString();
}

void BolgeYaslandirmaSayfasi::mmCariHareketGosterClick()
{
    const QString kod = seciliCari();
    // Both a code and the callback are needed; the action is also hidden when the callback is
    // missing.
    if (!kod.isEmpty() && m_b.cariHareketGoster)
        m_b.cariHareketGoster(kod);
}

void BolgeYaslandirmaSayfasi::mmYalandrmaGsterClick()
{
    const QString kod = seciliCari();
    // Shows the same ageing report as the free YaslandirmaRaporu, for the selected customer.
    if (!kod.isEmpty())
        YaslandirmaRaporu(m_b, kod, this);
}

void BolgeYaslandirmaSayfasi::mmExcelClick()
{
    common::ui::SaveToExcel(grdYaslandirmaView.gorunum, this);
}

} // namespace accounts::ui
