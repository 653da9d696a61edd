/*
 * Builds one report tab from a report description. It may have an input row (representative, date
 * range, month range and a fetch button), a result grid, a detail grid below it, a chart beside it
 * and a footer label. yenile reads the inputs through girdi, turns them into parameters, runs the
 * main and detail statements, and fills the footer, chart and grid. detayiSuz then filters the
 * cached detail rows by the key of the selected main row. Tabs without a button reload each time
 * they are shown, and tabs running the shared tax-form statement fill one another.
 */
#include "RaporSekmesi.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/ui/ExcelExport.h"
#include "reports/ui/RaporOnizleme.h"
#include "session/ProgramUser.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPieSeries>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

namespace accounts::ui {

namespace {

// The input boxes of a tab, by the names its designer gave them.
struct Girdiler {
    // sekme is matched against the tab's object name; a null name in any other field means the tab
    // has no such input.
    const char* sekme;
    const char* buton = nullptr;
    const char* butonMetni = "Getir";
    const char* bas = nullptr;
    const char* bit = nullptr;
    bool yilBasi = false;  // dates default to 1 January and 31 December, else today
    const char* ilkAy = nullptr;
    const char* sonAy = nullptr;
    const char* plasiyer = nullptr;
};

const Girdiler* girdiler(const QString& sekme)
{
    // A tab missing from this table gets no input row and no button, so showEvent loads it
    // instead. The search is linear and the first match wins.
    static const Girdiler t[] = {
        {"tabPuan", "BtnPuan"},
        {"tabMarkaSatis", "btnMarkaSatis", "Getir", nullptr, nullptr, false, "cmbMarkaILK", "cmbMarkaSon"},
        {"tabBugunSiparis", "btnPAnalizGetir", "Getir", "dtPAnalizIlk", "dtPAnalizSon"},
        {"tabPlsSanalPOS", "btnPlsSanalPos", "Getir", "dtsPlsSanalPOSBas", "dtsPlsSanalPOSBit"},
        {"tabPlasiyerPrim", "btnPlasiyerPrim", "Getir", "dtPlsPrimBas", "dtPlsPrimBit", true},
        {"tabMarkaPlasiyerAnaliz", "btnMarkaPlasiyer", "Getir", nullptr, nullptr, false, "cmbILK", "cmbSon"},
        {"tabTahsilatIadeAnaliz", "btnTahsilatAnalizi", "Getir", nullptr, nullptr, false, "cmbPlasiyerIlk", "cmbPlasiyerSon"},
        {"tabBekleyenIrsaliyeler", "btnPlasiyerIrsaliye", "Yenile"},
        {"tabSevkHazir", "btnSevkHazir", "Yenile"},
        {"tabSevkEdilemeyen", "btnSevkEdilemeyen", "Yenile"},
        {"tabPrim", "btnTumPlsPrim", "Getir", "dtTumPlsPrimBas", "dtTumPlsPrimBit", true, nullptr, nullptr, "cmbPlsPrim"},
        {"tabKritikStok", "btnKritikStok", "Yenile"},
        {"tabMarkaSatisAnaliz", "btnMarkaAnaliz", "Getir", nullptr, nullptr, false, "cmbTarihI", "cmbTarihII", "cmbPlasiyer"},
        {"tabBABSFull", "btnBABS", "Yenile"},
    };
    for (const Girdiler& g : t)
        if (sekme == QLatin1String(g.sekme))
            return &g;
    return nullptr;
}

// Only amount, count and date-time formats map to catalogue editors. Plain dates, notes and
// everything else become text and get their display format from the proxy in izgaraOlustur.
catalogue::KolonTanimi kolonTanimi(const RaporKolonu& k)
{
    catalogue::KolonTanimi t;
    t.ad = k.ad;
    t.baslik = k.baslik;
    t.alan = k.alan;
    t.genislik = k.genislik;
    switch (k.bicim) {
    case RaporBicimi::Tutar: t.editor = catalogue::Editor::Miktar; break;
    case RaporBicimi::Adet: t.editor = catalogue::Editor::Adet; break;
    case RaporBicimi::TarihSaat: t.editor = catalogue::Editor::TarihSaat; break;
    default: t.editor = catalogue::Editor::Metin; break;
    }
    return t;
}

Izgara izgaraOlustur(QWidget* parent, const QList<RaporKolonu>& kolonlar, const QString& ad)
{
    QList<catalogue::KolonTanimi> t;
    for (const RaporKolonu& k : kolonlar)
        t << kolonTanimi(k);
    Izgara g = izgaraKur(parent, t, ad);
    for (int i = 0; i < kolonlar.size(); ++i) {
        const RaporKolonu& k = kolonlar[i];
        // A date format wins over a value table, and a value table wins over note trimming. A code
        // missing from the table shows as itself.
        if (k.bicim == RaporBicimi::Tarih)
            g.uyarlayici->setBicim(i, tarihMetni);
        else if (!k.degerler.isEmpty()) {
            const QHash<QString, QString> d = k.degerler;
            g.uyarlayici->setBicim(i, [d](const QVariant& v) {
                const QString s = db::Value(v).toString();
                return d.value(s, s);
            });
        } else if (k.bicim == RaporBicimi::Not)
            g.uyarlayici->setBicim(i, [](const QVariant& v) { return db::Value(v).toString().simplified(); });
    }
    g.gorunum->setSortingEnabled(false);
    return g;
}

QComboBox* ayKutusu(QWidget* p, const char* ad, int ay)
{
    auto* c = new QComboBox(p);
    c->setObjectName(QString::fromLatin1(ad));
    for (int i = 0; i < aylar().size(); ++i)
        c->addItem(aylar()[i], i + 1);
    // Items are added in aylar() order with data i + 1, so index ay - 1 selects the item whose
    // data is ay.
    c->setCurrentIndex(ay - 1);
    return c;
}

QDateEdit* tarihKutusu(QWidget* p, QHBoxLayout* h, const char* ad, const QString& etiket, const QDate& d)
{
    h->addWidget(new QLabel(etiket, p));
    auto* e = new QDateEdit(d, p);
    e->setObjectName(QString::fromLatin1(ad));
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    e->setCalendarPopup(true);
    h->addWidget(e);
    auto* bugun = new QToolButton(p);
    bugun->setObjectName(QString::fromLatin1(ad) + QStringLiteral("Bugun"));
    bugun->setText(QStringLiteral("Bugün"));
    // The button sets the date current at click time, not the date the tab was built on.
    QObject::connect(bugun, &QToolButton::clicked, e, [e] { e->setDate(QDate::currentDate()); });
    h->addWidget(bugun);
    return e;
}

// The footer of the export: each sum or count under its column, "Toplam" in the first cell.
QList<QVariant> altSatir(const Izgara& g, const RaporTanimi& r, const db::ResultSet& rs)
{
    // A report without footer totals exports no footer row.
    QList<QVariant> satir;
    if (r.altToplamlar.isEmpty())
        return satir;
    auto* h = g.gorunum->horizontalHeader();
    bool dolu = false;
    // Columns are walked in their visual order and hidden ones are skipped, so each footer cell
    // lines up with an exported column.
    for (int v = 0; v < h->count(); ++v) {
        const int k = h->logicalIndex(v);
        if (g.gorunum->isColumnHidden(k))
            continue;
        const QString alan = g.model->kolonlar().value(k).alan;
        QVariant deger;
        // Fields match without regard to case; if several totals name one column, the last one
        // wins. A count item gives the number of rows.
        for (const AltToplam& a : r.altToplamlar)
            if (a.alan.compare(alan, Qt::CaseInsensitive) == 0)
                deger = a.tur == AltToplam::Adet ? QVariant(qlonglong(rs.rows.size())) : QVariant(kolonToplami(rs, a.alan));
        if (deger.isValid())
            dolu = true;
        satir << deger;
    }
    // A footer with no value in any visible column is dropped entirely.
    if (!dolu)
        return {};
    // "Toplam" goes into the first cell only when that cell has no value of its own.
    if (!satir.isEmpty() && !satir.first().isValid())
        satir.first() = QStringLiteral("Toplam");
    return satir;
}

// The two tax-form tabs read one query: loading either shows its rows on both.
QList<QPointer<RaporSekmesi>>& babsSekmeleri()
{
    // QPointer makes a destroyed tab read as null, so it is skipped; entries are never removed.
    static QList<QPointer<RaporSekmesi>> l;
    return l;
}

} // namespace

RaporSekmesi::RaporSekmesi(const RaporTanimi& r, RaporBaglami b, QWidget* parent) : QWidget(parent), m_r(r), m_b(std::move(b))
{
    // The object name is the tab key that girdiler looks up.
    setObjectName(r.sekme);
    auto* v = new QVBoxLayout(this);
    const Girdiler* gd = girdiler(r.sekme);
    if (gd) {
        auto* ust = new QHBoxLayout;
        const QDate bugun = QDate::currentDate();
        if (gd->plasiyer) {
            ust->addWidget(new QLabel(QStringLiteral("Plasiyer Kodu"), this));
            cmbPlasiyer = new QComboBox(this);
            cmbPlasiyer->setObjectName(QString::fromLatin1(gd->plasiyer));
            cmbPlasiyer->setMinimumWidth(120);
            ust->addWidget(cmbPlasiyer);
        }
        if (gd->bas) {
            dtBas = tarihKutusu(this, ust, gd->bas, QStringLiteral("Başlangıç"),
                                gd->yilBasi ? QDate(bugun.year(), 1, 1) : bugun);
            dtBit = tarihKutusu(this, ust, gd->bit, QStringLiteral("Bitiş"),
                                gd->yilBasi ? QDate(bugun.year(), 12, 31) : bugun);
        }
        if (gd->ilkAy) {
            ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
            // The month range starts at January to December.
            cmbIlk = ayKutusu(this, gd->ilkAy, 1);
            ust->addWidget(cmbIlk);
            ust->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
            cmbSon = ayKutusu(this, gd->sonAy, 12);
            ust->addWidget(cmbSon);
        }
        btnGetir = new QPushButton(QString::fromUtf8(gd->butonMetni), this);
        btnGetir->setObjectName(QString::fromLatin1(gd->buton));
        ust->addWidget(btnGetir);
        ust->addStretch(1);
        v->addLayout(ust);
        // btnGetir exists only on tabs with an input row, and showEvent checks that pointer to
        // decide whether to load on show.
        connect(btnGetir, &QPushButton::clicked, this, [this] { yenile(); });
    }

    izgara = izgaraOlustur(this, r.kolonlar, r.izgara);
    QWidget* govde = izgara.gorunum;
    // The detail grid sits under the main grid. A change of the current row refilters the cached
    // detail rows without running a query.
    if (!r.detayKomut.isEmpty()) {
        auto* dikey = new QSplitter(Qt::Vertical, this);
        dikey->addWidget(izgara.gorunum);
        auto* alt = new QWidget(dikey);
        auto* av = new QVBoxLayout(alt);
        av->setContentsMargins(0, 0, 0, 0);
        av->addWidget(new QLabel(r.detayBaslik, alt));
        detay = izgaraOlustur(alt, r.detayKolonlar, r.detayIzgara);
        av->addWidget(detay.gorunum);
        dikey->addWidget(alt);
        govde = dikey;
        connect(izgara.gorunum->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { detayiSuz(); });
    }
    if (r.grafik != GrafikTuru::Yok) {
        auto* yatay = new QSplitter(Qt::Horizontal, this);
        yatay->addWidget(govde);
        grafik = new QChartView(yatay);
        grafik->setObjectName(r.izgara + QStringLiteral("Grafik"));
        grafik->setRenderHint(QPainter::Antialiasing);
        // The chart sits to the right with a 3:2 stretch; a pie gets a wider minimum width for its
        // legend.
        grafik->setMinimumWidth(r.grafik == GrafikTuru::Pasta ? 420 : 260);
        yatay->addWidget(grafik);
        yatay->setStretchFactor(0, 3);
        yatay->setStretchFactor(1, 2);
        govde = yatay;
    }
    v->addWidget(govde, 1);
    lblAltToplam = new QLabel(this);
    lblAltToplam->setObjectName(r.izgara + QStringLiteral("AltToplam"));
    lblAltToplam->setAlignment(Qt::AlignRight);
    v->addWidget(lblAltToplam);

    menu = new QMenu(this);
    if (r.sekme == u"tabPosMakbuz") {
        mnMakbuz = menu->addAction(QStringLiteral("Sanal Pos Makbuz"), this, [this] { makbuzYazdir(); });
        mnMakbuz->setObjectName(QStringLiteral("mmSanalPosMakbuz"));
    }
    mnExcel = menu->addAction(QStringLiteral("Excel'e Aktar"), this, [this] { excelAktar(); });
    // The customer's brand analysis keeps its export for the representatives.
    if (r.sekme == u"tabMarkaSatis") {
        mnExcel->setObjectName(QStringLiteral("mmMarkaSatis"));
        mnExcel->setVisible(false);
    } else {
        // mid(3) drops the "tab" prefix: "tabPuan" gives "mmExcelPuan".
        mnExcel->setObjectName(QStringLiteral("mmExcel") + r.sekme.mid(3));
    }
    // Both grids share one menu. The detail grid exists only when there is a detail statement, and
    // g points at members of this tab, so it lives as long as the lambda.
    for (Izgara* g : {&izgara, &detay})
        if (g->gorunum) {
            g->gorunum->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(g->gorunum, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& p) {
                menu->popup(g->gorunum->viewport()->mapToGlobal(p));
            });
        }
    connect(izgara.gorunum, &QAbstractItemView::doubleClicked, this, &RaporSekmesi::ciftTiklama);
    if (cmbPlasiyer && m_b.plasiyerler)
        plasiyerleriDoldur(m_b.plasiyerler());
    if (r.komut == u"EXEC ap_BABS :CARIKOD")
        babsSekmeleri() << this;
}

void RaporSekmesi::plasiyerleriDoldur(const QStringList& kodlar)
{
    if (!cmbPlasiyer)
        return;
    cmbPlasiyer->clear();
    cmbPlasiyer->addItems(kodlar);
    cmbPlasiyer->setCurrentIndex(-1);
}

RaporGirdisi RaporSekmesi::girdi() const
{
    RaporGirdisi g;
    // Without a callback the session counts as open.
    g.oturumAcik = m_b.oturumAcik ? m_b.oturumAcik() : true;
    const session::TProgramUser& u = m_b.kullanici();
    g.cariKodu = u.CariKodu;
    g.cariPlasiyerKodu = u.CariPlasiyerKodu;
    if (cmbPlasiyer)
        g.secilenPlasiyer = cmbPlasiyer->currentText();
    // dtBit is always built together with dtBas, so checking one is enough.
    if (dtBas) {
        g.bas = dtBas->date();
        g.bit = dtBit->date();
    }
    if (cmbIlk) {
        g.ilkAy = cmbIlk->currentData().toInt();
        g.sonAy = cmbSon->currentData().toInt();
    }
    return g;
}

void RaporSekmesi::yenile()
{
    // When the inputs yield no parameters, the tab returns without touching the grid, footer or
    // chart.
    const std::optional<QVariantMap> p = raporParametreleri(m_r, girdi());
    if (!p)
        return;
    // The wait indicator is shown only when the report asks for it and a show callback exists. It
    // is hidden in the destructor, so it also goes away when an exception leaves yenile.
    struct Bekleme {
        const RaporBaglami& b;
        bool acik;
        Bekleme(const RaporBaglami& x, bool a) : b(x), acik(a && b.beklemeGoster)
        {
            if (acik)
                b.beklemeGoster();
        }
        ~Bekleme()
        {
            if (acik && b.beklemeGizle)
                b.beklemeGizle();
        }
    } bekleme(m_b, m_r.bekle);
    db::Connection& c = m_b.baglanti();
    db::ResultSet rs = raporCalistir(c, m_r.komut, *p);
    // The detail level stays as it was when the first statement returned nothing.
    if (!m_r.detayKomut.isEmpty() && !rs.rows.isEmpty())
        m_detay = raporCalistir(c, m_r.detayKomut, *p);
    // A footer item without a text of its own is named after its column: the values stand in
    // one line, not under their columns.
    QStringList alt;
    // Each footer item is a copy, so naming it here never changes the report description. Count
    // items are labelled "Adet".
    for (AltToplam a : m_r.altToplamlar) {
        if (a.metin.isEmpty())
            for (const RaporKolonu& k : m_r.kolonlar)
                if (k.alan.compare(a.alan, Qt::CaseInsensitive) == 0)
                    a.metin = a.tur == AltToplam::Adet ? QStringLiteral("Adet") : k.baslik;
        alt << altToplamMetni(a, rs);
    }
    lblAltToplam->setText(alt.join(QStringLiteral("     ")));
    grafigiCiz(rs);
    const bool satirVar = !rs.rows.isEmpty();
    // The other live tabs sharing the statement get the same rows and footer, but not a chart or
    // detail. This loop must run before the move below, which empties rs.
    if (m_r.komut == u"EXEC ap_BABS :CARIKOD")
        for (const QPointer<RaporSekmesi>& d : babsSekmeleri())
            if (d && d != this) {
                d->lblAltToplam->setText(lblAltToplam->text());
                d->izgara.doldur(rs);
                d->m_yuklendi = true;
            }
    izgara.doldur(std::move(rs));
    m_yuklendi = true;
    if (satirVar) {
        // The receipts open on the latest.
        const int satir = m_r.sekme == u"tabPosMakbuz" ? izgara.model->rowCount() - 1 : 0;
        izgara.gorunum->setCurrentIndex(izgara.uyarlayici->index(satir, 0));
        if (detay.model && !m_r.detayKomut.isEmpty())
            detayiSuz();
    }
}

void RaporSekmesi::detayiSuz()
{
    if (!detay.model)
        return;
    const int s = izgara.seciliSatir();
    // With no selection, or before any detail query has run, the detail grid keeps its rows.
    if (s < 0 || m_detay.columns.isEmpty())
        return;
    const QString anahtar = izgara.alan(s, m_r.anahtar).toString();
    db::ResultSet alt;
    alt.columns = m_detay.columns;
    const int k = m_detay.columnIndex(m_r.anahtar);
    // Keys are compared as text. A missing key column gives an empty detail grid that keeps its
    // columns.
    for (const auto& r : m_detay.rows)
        if (k >= 0 && db::Value(r.value(k)).toString() == anahtar)
            alt.rows << r;
    detay.doldur(std::move(alt));
}

void RaporSekmesi::grafigiCiz(const db::ResultSet& rs)
{
    if (!grafik)
        return;
    // A new chart is built on every load. QChartView releases its previous chart without deleting
    // it, so the old one is deleted after the swap below.
    auto* chart = new QChart;
    chart->legend()->setVisible(m_r.grafik == GrafikTuru::Pasta);
    const int e = rs.columnIndex(m_r.grafikEtiket);
    const int d = rs.columnIndex(m_r.grafikDeger);
    const QHash<QString, QString>& metin = islemMetinleri();
    // When the label or value column is missing, an empty chart is shown.
    if (e >= 0 && d >= 0) {
        if (m_r.grafik == GrafikTuru::Pasta) {
            auto* seri = new QPieSeries(chart);
            for (const auto& r : rs.rows) {
                const QString k = db::Value(r.value(e)).toString();
                const double x = db::Value(r.value(d)).toDouble();
                // The pie skips zero and negative values. Labels are mapped through
                // islemMetinleri, and a code without an entry shows as itself.
                if (x > 0)
                    seri->append(metin.value(k, k), x);
            }
            chart->addSeries(seri);
            // One kind per line beside the pie: the names need the width.
            chart->legend()->setAlignment(Qt::AlignRight);
            chart->legend()->setShowToolTips(true);
        } else {
            // The largest fifteen; the grid holds the rest.
            // One bar per label: a customer with several orders is one bar.
            QList<QPair<double, QString>> l;
            QHash<QString, int> yer;
            // Rows A 5, B 7, A 4 give the bars A 9 and B 7. The stable sort keeps the first-seen
            // order on ties.
            for (const auto& r : rs.rows) {
                const QString k = db::Value(r.value(e)).toString();
                const double x = db::Value(r.value(d)).toDouble();
                const auto it = yer.constFind(k);
                if (it == yer.constEnd()) {
                    yer.insert(k, int(l.size()));
                    l << qMakePair(x, k);
                } else {
                    l[*it].first += x;
                }
            }
            std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            l = l.mid(0, 15);
            // The bar set is named after the title of the second report column.
            auto* set = new QBarSet(m_r.kolonlar.value(1).baslik);
            QStringList etiketler;
            for (const auto& [x, k] : l) {
                *set << x;
                etiketler << k;
            }
            // Lying bars: the names stay readable; the largest on top.
            std::reverse(etiketler.begin(), etiketler.end());
            QList<qreal> degerler;
            for (int i = 0; i < set->count(); ++i)
                degerler.prepend(set->at(i));
            set->remove(0, set->count());
            set->append(degerler);
            auto* seri = new QHorizontalBarSeries(chart);
            seri->append(set);
            chart->addSeries(seri);
            auto* eksenY = new QBarCategoryAxis(chart);
            // A label longer than 22 characters is cut to 21 and an ellipsis is added, which gives
            // 22.
            for (QString& e : etiketler)
                if (e.size() > 22)
                    e = e.left(21) + QChar(0x2026);
            eksenY->append(etiketler);
            chart->addAxis(eksenY, Qt::AlignLeft);
            seri->attachAxis(eksenY);
            auto* eksenX = new QValueAxis(chart);
            // Whole-number labels with three ticks on the value axis.
            eksenX->setLabelFormat(QStringLiteral("%.0f"));
            eksenX->setTickCount(3);
            chart->addAxis(eksenX, Qt::AlignBottom);
            seri->attachAxis(eksenX);
        }
    }
    QChart* eski = grafik->chart();
    grafik->setChart(chart);
    delete eski;
}

void RaporSekmesi::ciftTiklama(const QModelIndex& i)
{
    if (!i.isValid())
        return;
    const int s = i.row();
    auto alan = [&](const char* ad) { return izgara.alan(s, QString::fromLatin1(ad)); };
    const QString& t = m_r.sekme;
    // Only "Satis Prim" rows open an invoice; on tabPrim, only movement types B and C do.
    if (t == u"tabPlasiyerPrim") {
        if (alan("TIPI").toString() == u"Satis Prim")
            emit faturaDetayIstendi(alan("BELGE_NO").toString(), alan("CARI_KOD").toString(), alan("TARIH").toDateTime(),
                                    alan("CARI_ISIM").toString());
    } else if (t == u"tabPrim") {
        const QString tur = alan("HAREKET_TURU").toString();
        if (tur == u"B" || tur == u"C")
            emit faturaDetayIstendi(alan("BELGE_NO").toString(), alan("CARI_KOD").toString(), alan("TARIH").toDateTime(),
                                    alan("CARI_ISIM").toString());
    } else if (t == u"tabBekleyenIrsaliyeler") {
        emit faturaDetayIstendi(alan("FATIRS_NO").toString(), alan("CARI_KODU").toString(), alan("TARIH").toDateTime(),
                                alan("CARI_ISIM").toString());
    } else if (t == u"tabSevkHazir") {
        // Opens the shipping window for the row's customer code.
        emit sevkPenceresiIstendi(alan("CARI_KOD").toString());
    } else if (t == u"tabPosMakbuz") {
        makbuzYazdir();
    }
}

std::optional<reports::Rapor> RaporSekmesi::makbuz() const
{
    const int s = izgara.seciliSatir();
    // There is no receipt without a selection or on an empty grid; the receipt is built from the
    // full result at the selected row.
    if (s < 0 || izgara.model->rowCount() == 0)
        return std::nullopt;
    // Without a company callback, a default-built MakbuzFirma is used.
    return kartMakbuzu(izgara.model->sonuc(), s, m_b.makbuzFirma ? m_b.makbuzFirma() : MakbuzFirma{});
}

void RaporSekmesi::makbuzYazdir()
{
    if (const auto r = makbuz())
        reports::ui::RaporGoster(*r, this);
}

void RaporSekmesi::excelAktar()
{
    // On a report with a detail level the level that has the keyboard is exported.
    const bool detayda = detay.gorunum && detay.gorunum->hasFocus();
    if (detayda) {
        common::ui::SaveToExcel(detay.gorunum, this);
        return;
    }
    // Only the main grid's export gets the footer row, built from its current result.
    common::ui::SaveToExcel(izgara.gorunum, this, altSatir(izgara, m_r, izgara.model->sonuc()));
}

void RaporSekmesi::showEvent(QShowEvent* e)
{
    // The base handler runs first, so the widget is already shown when the load starts.
    QWidget::showEvent(e);
    // The tabs without a button load whenever they are shown.
    if (!btnGetir && m_b.baglanti)
        yenile();
}

QList<RaporSekmesi*> raporSekmeleriniKur(QTabWidget* pgc, const QString& sayfa, const RaporBaglami& b)
{
    QList<RaporSekmesi*> l;
    // Tabs for the page are added in the order of raporlar(). addTab gives each unparented tab to
    // the tab widget.
    for (const RaporTanimi& r : raporlar()) {
        if (r.sayfa != sayfa)
            continue;
        auto* s = new RaporSekmesi(r, b);
        pgc->addTab(s, r.baslik);
        l << s;
    }
    return l;
}

} // namespace accounts::ui
