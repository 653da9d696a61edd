// The supplier window's brand list and "Hareketsiz Stok" on the generated database, each as the
// client asks for it, against the same rows read the plain way in the same run: the brand
// statement as SQLite reads its text (a GROUP BY over every join of VW_LISTE), the list of
// products without movement searched product by product without the kept summary.
//
//   B2B_BENCH_URUN=1000000 build/bench/liste_ozet_bench
//   B2B_BENCH_DB=FILE build/bench/liste_ozet_bench     (a database of your own; it is upgraded)
//
// Prints Google Benchmark's aggregates and one line per list: median (min–max) of ours, of the
// plain reading, and how many times faster ours is. Both readings must give the same rows.

#include "catalogue_bench_ortak.h"

#include "catalogue/Arama.h"
#include "db/Connection.h"
#include "products/UrunListeleri.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

std::unique_ptr<db::Connection> g_conn;
QString g_cari;

const QString kTedarikciDuz =
    QStringLiteral("SELECT MARKA FROM VW_LISTE where IFNULL(MARKA,'''')<>'''' GROUP BY MARKA order by MARKA");

const QString kHareketsizDuz = QStringLiteral(
    "SELECT CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = v.STOK_KODU) THEN 1 ELSE 0 END AS IMG, "
    "v.STOK_KODU AS stok_kodu, v.STOK_ADI AS stok_adi, v.URETICI_KODU, v.STOK_BAKIYE AS stok_bakiye, v.MARKA AS marka, "
    "(SELECT group_concat(DISTINCT a.ARAC_MARKA) FROM TB_STOKARAC a WHERE a.STOK_KODU = v.STOK_KODU) AS arac_marka, "
    "v.LISTE_FIAT FROM VW_LISTE v WHERE v.STOK_BAKIYE > 0 "
    "AND NOT EXISTS (SELECT 1 FROM TBLSTHAR h WHERE h.STOK_KODU = v.STOK_KODU "
    "AND h.STHAR_TARIH >= datetime(GETDATE(), '-' || IFNULL(:DAY, 0) || ' days')) "
    "ORDER BY v.STOK_BAKIYE DESC, v.STOK_KODU LIMIT 1000");

QStringList tedarikciDuz()
{
    QSqlQuery q(g_conn->qt());
    q.exec(kTedarikciDuz);
    QStringList l;
    while (q.next())
        l << q.value(0).toString();
    return l;
}

db::ResultSet hareketsizDuz()
{
    db::Query q = g_conn->query(kHareketsizDuz);
    q.bind(QStringLiteral("DAY"), 30).exec();
    return q.readAll();
}

db::ResultSet hareketsiz()
{
    return *products::urunListesiGetir(*g_conn, products::UrunListesi::HareketsizStok, g_cari, {{}, {}, 30}, true);
}

QStringList metin(const db::ResultSet& r)
{
    QStringList l;
    for (const auto& satir : r.rows) {
        QStringList s;
        for (const QVariant& v : satir)
            s << v.toString();
        l << s.join(u'|');
    }
    return l;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    companydb::install();
    g_conn = katalogbench::baglan(katalogbench::veritabani());
    {
        db::Query q = g_conn->query(QStringLiteral("SELECT cari_kod FROM tb_carisabit ORDER BY cari_kod LIMIT 1"));
        q.exec();
        g_cari = q.next() ? q.value(0).toString() : QString();
    }
    const qint64 urun = [] {
        db::Query q = g_conn->query(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT"));
        q.exec();
        return q.next() ? q.value(0).toLongLong() : 0;
    }();

    // The same rows both ways, or the figures mean nothing.
    const QStringList markalar = catalogue::tedarikciPenceresiListesi(*g_conn);
    if (markalar != tedarikciDuz()) {
        std::fprintf(stderr, "Tedarikçi listesi iki yolda farklı!\n");
        return 1;
    }
    const QStringList liste = metin(hareketsiz());
    if (liste != metin(hareketsizDuz())) {
        std::fprintf(stderr, "Hareketsiz stok listesi iki yolda farklı!\n");
        return 1;
    }

    katalogbench::ayarla(benchmark::RegisterBenchmark("tedarikci/ozet", [](benchmark::State& st) {
        for (auto _ : st)
            benchmark::DoNotOptimize(catalogue::tedarikciPenceresiListesi(*g_conn));
    }));
    katalogbench::ayarla(benchmark::RegisterBenchmark("tedarikci/duz", [](benchmark::State& st) {
        for (auto _ : st)
            benchmark::DoNotOptimize(tedarikciDuz());
    }), 3);
    katalogbench::ayarla(benchmark::RegisterBenchmark("hareketsiz/ozet", [](benchmark::State& st) {
        for (auto _ : st)
            benchmark::DoNotOptimize(hareketsiz());
    }));
    katalogbench::ayarla(benchmark::RegisterBenchmark("hareketsiz/duz", [](benchmark::State& st) {
        for (auto _ : st)
            benchmark::DoNotOptimize(hareketsizDuz());
    }), 3);

    benchmark::Initialize(&argc, argv);
    katalogbench::OranRaporu rapor;
    benchmark::RunSpecifiedBenchmarks(&rapor);
    std::printf("\n%lld ürün (medyan, en az–en çok; taban = düz okuma, oran = taban / bizim; hedef < 100 ms)\n",
                static_cast<long long>(urun));
    std::printf("tedarikçi penceresi: %lld marka; hareketsiz stok (30 gün): %lld satır\n",
                static_cast<long long>(markalar.size()), static_cast<long long>(liste.size()));
    rapor.oranYaz("Tedarikçi penceresi", "tedarikci/ozet", "tedarikci/duz");
    rapor.oranYaz("Hareketsiz Stok", "hareketsiz/ozet", "hareketsiz/duz");
    g_conn.reset();
    benchmark::Shutdown();
    return 0;
}
