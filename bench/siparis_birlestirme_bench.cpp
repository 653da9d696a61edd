// The order-merge window on a customer with many open ERP order lines: "Stokları Getir" until
// the grid has painted its first screen, and 1,000 selected lines turned into one dispatch note
// (with the bookkeeping of the program's own tables in the same transaction). A customer with
// a tenth of the lines is the baseline; the ratios show how the work grows.
//
//   build/bench/siparis_birlestirme_bench

#include "catalogue_bench_ortak.h"
#include "CompanyDb.h"
#include "accounts/ui/Izgara.h"
#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "common/DialogHost.h"
#include "db/Connection.h"
#include "db/EmbeddedSchema.h"
#include "erp/ErpFabrikasi.h"
#include "orders/SiparisBirlestirme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Dialog host for the timed runs: every question is answered yes and the last warning text is kept
// in son rather than shown, so no modal dialog can stop a measured step.
class EvetDiyen : public common::DialogHost {
public:
    void uyariGoster(const QString& t, int) override { son = t; }
    bool sorguSor(const QString&) override { return true; }
    QString son;
};

void calistir(db::Connection& c, const QString& sql) { c.execute(sql); }

// Customers B5000 and B500 with 5,000 and 500 open lines in orders of 20 lines, over 2,000
// products with stock enough for every line.
void veriKur(db::Connection& c)
{
    // All setup rows go into one transaction that is committed at the end, so the 2,000 products
    // and 5,500 order lines are written in a single commit.
    db::Transaction tx(c);
    calistir(c, QStringLiteral("INSERT INTO TB_DEPOLAR (DEPO_KODU, DEPO_ADI, SIRA) VALUES (10, 'MERKEZ', 1)"));
    calistir(c, QStringLiteral("INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (0, 'H')"));
    calistir(c, QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA) VALUES ('P01', 'Ege')"));
    calistir(c, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, PLASIYER_KODU) VALUES "
                               "('B5000', 'Büyük Müşteri', 'P01'), ('B500', 'Küçük Müşteri', 'P01')"));
    // Products U00000 to U01999 get a code R-00 … R-96 in KULL1S from i % 97, and each one has
    // 100,000 units in warehouse 10, far above what the lines can ask: B5000 puts at most three
    // lines of 5 on any product.
    db::Query urun = c.query(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, GRUP_KODU, LISTE_FIAT, KDV_ORANI, "
                                            "KULL1S) VALUES (:K, :A, 'MARKA', 100, 20, :R)"));
    db::Query stok = c.query(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, DEVIR_MIK) VALUES (:K, 10, 100000)"));
    for (int i = 0; i < 2000; ++i) {
        const QString k = QStringLiteral("U%1").arg(i, 5, 10, QChar(u'0'));
        urun.bind(QStringLiteral("K"), k).bind(QStringLiteral("A"), QStringLiteral("ÜRÜN %1").arg(i))
            .bind(QStringLiteral("R"), QStringLiteral("R-%1").arg(i % 97, 2, 10, QChar(u'0'))).exec();
        stok.bind(QStringLiteral("K"), k).exec();
    }
    db::Query bas = c.query(QStringLiteral("INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, TIPI, SUBE_KODU, ACIKLAMA) "
                                           "VALUES (:NO, '6', :CARI, '2026-03-01 10:00:00', 2, 0, :ACK)"));
    // Every line asks 5 units in both quantity columns at gross 100 and net 90 from warehouse 10;
    // STRA_SIPKONT holds the line's position in its order, 1 to 20.
    db::Query sat = c.query(QStringLiteral(
        "INSERT INTO TBLSIPATRA (FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA, STHAR_CARIKOD, STOK_KODU, STRA_SIPKONT, STHAR_TARIH, "
        "STHAR_GCMIK, STHAR_GCMIK2, STHAR_BF, STHAR_NF, SUBE_KODU, DEPO_KODU) "
        "VALUES (:NO, '6', :CARI, :CARI2, :STOK, :KN, '2026-03-01 10:00:00', 5, 5, 100, 90, 0, 10)"));
    // Order numbers run on across both customers: B5000 gets orders 1 to 250 (5,000 / 20) and B500
    // gets orders 251 to 275.
    int siparis = 0;
    for (const auto& [cari, adet] : {std::pair{QStringLiteral("B5000"), 5000}, std::pair{QStringLiteral("B500"), 500}}) {
        for (int i = 0; i < adet; ++i) {
            // A new header every 20 lines: for i = 45 the line is the sixth (45 % 20 + 1) of the
            // customer's third order.
            if (i % 20 == 0) {
                ++siparis;
                bas.bind(QStringLiteral("NO"), QStringLiteral("S%1").arg(siparis, 14, 10, QChar(u'0')))
                    .bind(QStringLiteral("CARI"), cari).bind(QStringLiteral("ACK"), QString::number(siparis)).exec();
            }
            // Products cycle by i % 2000, so B500's lines use U00000 to U00499 while B5000 goes
            // two and a half times round the product list.
            sat.bind(QStringLiteral("NO"), QStringLiteral("S%1").arg(siparis, 14, 10, QChar(u'0')))
                .bind(QStringLiteral("CARI"), cari).bind(QStringLiteral("CARI2"), cari)
                .bind(QStringLiteral("STOK"), QStringLiteral("U%1").arg(i % 2000, 5, 10, QChar(u'0')))
                .bind(QStringLiteral("KN"), i % 20 + 1).exec();
        }
    }
    tx.commit();
}

// "Stokları Getir" the way the window does it: the statement, the grid filled and painted.
double getir(db::Connection& c, const QString& cari, int& satir)
{
    // The grid is built before the clock starts, so its construction is not part of the measured
    // time.
    auto g = accounts::ui::izgaraKur(nullptr, {}, QStringLiteral("grdStokView"));
    QElapsedTimer t;
    t.start();
    db::ResultSet rs = orders::satirlariGetir(c, orders::SatirKaynagi::Cari, {}, cari, 0);
    // The row count goes back through satir for the printed line ratio.
    satir = int(rs.rows.size());
    g.doldur(std::move(rs));
    // Resizing and grabbing make the view lay out and paint its first screen inside the timed
    // span.
    g.gorunum->resize(1200, 500);
    g.gorunum->grab();
    const double ms = t.nsecsElapsed() / 1e6;
    // Deleted only after the time is read, so teardown is not measured.
    delete g.gorunum;
    return ms;
}

double donustur(db::Connection& c, const QString& cari, int adet, EvetDiyen& host)
{
    // Fetching the lines and reading the customer happen before the timer starts; only building
    // the dispatch note is measured.
    const db::ResultSet rs = orders::satirlariGetir(c, orders::SatirKaynagi::Cari, {}, cari, 0);
    orders::IrsaliyeGirdisi g;
    g.listeAcik = true;
    g.satirlar = rs;
    // Selects the first adet rows, or every row when the customer has fewer.
    for (int i = 0; i < adet && i < rs.rows.size(); ++i)
        g.secili << i;
    g.cariKodu = cari;
    g.tarih = QDate(2026, 3, 12);
    g.cari = orders::cariOku(c, cari);
    orders::IrsaliyeOrtami o;
    // The program's own tables and the ERP side share one connection, so both are written in the
    // same database.
    o.ana = &c;
    o.erp.baglanti = &c;
    QElapsedTimer t;
    t.start();
    const orders::IrsaliyeSonucu r = orders::irsaliyeOlustur(g, o);
    const double ms = t.nsecsElapsed() / 1e6;
    // A failed conversion is only reported; its time is still returned and printed.
    if (r.durum != orders::IrsaliyeSonucu::Durum::Tamam)
        std::fprintf(stderr, "dönüştürme başarısız: %s\n", qPrintable(r.hata));
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is built: the offscreen platform lets the grid paint without
    // a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Registered before the database is created and the first connection opens, so every
    // connection gets the af_ functions.
    companydb::install();
    auto host = std::make_shared<EvetDiyen>();
    common::setDialogHost(host);
    // The database lives in a temporary directory, removed together with it when dir goes out of
    // scope at the end of main.
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("sevk.db"));
    db::embedded::createDatabase(yol);
    auto c = katalogbench::baglan(yol);
    veriKur(*c);

    // Warm-up, then the better of three runs of each.
    int n5000 = 0, n500 = 0;
    getir(*c, QStringLiteral("B500"), n500);
    // The minimums start far above any real time, so the first run always replaces them.
    double buyuk = 1e18, kucuk = 1e18;
    for (int i = 0; i < 3; ++i) {
        buyuk = std::min(buyuk, getir(*c, QStringLiteral("B5000"), n5000));
        kucuk = std::min(kucuk, getir(*c, QStringLiteral("B500"), n500));
    }
    // The line ratio is 5,000 to 500, so a time ratio near 10 means the fetch and first paint grow
    // in step with the number of lines.
    std::printf("Stokları Getir + ilk ekran: %d satır %.1f ms, %d satır %.1f ms, oran %.2f (satır oranı %.1f)\n", n5000, buyuk,
                n500, kucuk, buyuk / kucuk, double(n5000) / n500);

    // One conversion each, with 1,000 and 100 selected lines: again a factor of ten, printed
    // beside the time ratio.
    const double bin = donustur(*c, QStringLiteral("B5000"), 1000, *host);
    const double yuz = donustur(*c, QStringLiteral("B500"), 100, *host);
    std::printf("İrsaliye: 1000 kalem %.1f ms (%.3f ms/kalem), 100 kalem %.1f ms, oran %.2f (kalem oranı 10)\n", bin, bin / 1000,
                yuz, bin / yuz);
    return 0;
}
