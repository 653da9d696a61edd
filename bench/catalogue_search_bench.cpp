// Catalogue search on the generated database: the search as the search page runs it (the
// procedure called, the result handed to the grid's model with its first block of rows built,
// ready to paint), against the same criterion answered by a plain LIKE '%text%' scan over the
// same tables. Also measured: the whole result built at once, as an ordinary call reads it.
//
//   B2B_BENCH_URUN=1000000 build/bench/catalogue_search_bench
//
// Prints Google Benchmark's aggregates and then one line per case: median (min–max) of ours,
// of the scan, and how many times faster ours is; then the same for the whole result.

#include "catalogue_bench_ortak.h"

#include "catalogue/Arama.h"
#include "catalogue/KolonTanimlari.h"
#include "catalogue/SonucModeli.h"
#include "db/Connection.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

std::unique_ptr<db::Connection> g_conn;

struct Vaka {
    std::string ad;
    catalogue::AramaParametreleri p;
    QString tarama;         // the scan statement
    QVariantMap taramaParam;
    int satir = 0;
};
std::vector<Vaka> g_vakalar;

db::ResultSet oku(const QString& sql, const QVariantMap& p = {})
{
    db::Query q = g_conn->query(sql);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    return q.readAll();
}

QString tek(const QString& sql)
{
    const db::ResultSet r = oku(sql);
    return r.rows.isEmpty() ? QString() : r.rows[0][0].toString();
}

// The middle row of a grouped count: a value of typical frequency.
QStringList ortanca(const QString& sql)
{
    const db::ResultSet r = oku(sql);
    if (r.rows.isEmpty())
        return {};
    QStringList l;
    for (const QVariant& v : r.rows[r.rows.size() / 2])
        l << v.toString();
    return l;
}

const char* const kMetinTaramasi =
    "SELECT s.STOK_KODU FROM TB_STOKSABIT s WHERE s.STOK_KODU LIKE :p OR s.STOK_ADI LIKE :p OR "
    "s.URETICI_KODU LIKE :p OR EXISTS (SELECT 1 FROM TB_STOKOEM o WHERE o.STOK_KODU = s.STOK_KODU AND o.OEM_NO LIKE :p)";

void vakalariKur()
{
    const QString cari = tek(QStringLiteral("SELECT cari_kod FROM tb_carisabit ORDER BY cari_kod LIMIT 1"));
    const qint64 n = tek(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT")).toLongLong();
    auto temel = [&cari] {
        catalogue::AramaParametreleri p;
        p.cariKod = cari;
        return p;
    };

    // A code fragment: six characters from the middle of a product's code.
    {
        const QString kod = tek(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY rowid LIMIT 1 OFFSET %1").arg(n / 2));
        QString sade = kod;
        sade.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
        const QString parca = sade.mid(std::max<qsizetype>(0, sade.size() / 2 - 3), 6);
        Vaka v{"kod parcasi", temel(), QString::fromLatin1(kMetinTaramasi), {{"p", "%" + parca + "%"}}};
        v.p.metin = parca;
        g_vakalar.push_back(v);
    }
    // A name word of typical frequency among the names.
    {
        QHash<QString, int> sayac;
        const db::ResultSet r = oku(QStringLiteral("SELECT STOK_ADI FROM TB_STOKSABIT ORDER BY rowid LIMIT 2000"));
        for (const auto& row : r.rows)
            for (const QString& w : row[0].toString().split(u' ', Qt::SkipEmptyParts))
                if (w.size() >= 5)
                    ++sayac[w];
        QList<QPair<int, QString>> l;
        for (auto it = sayac.cbegin(); it != sayac.cend(); ++it)
            l << qMakePair(it.value(), it.key());
        std::sort(l.begin(), l.end());
        const QString kelime = l.isEmpty() ? QStringLiteral("FREN") : l[l.size() / 2].second;
        Vaka v{"ad kelimesi", temel(), QString::fromLatin1(kMetinTaramasi), {{"p", "%" + kelime + "%"}}};
        v.p.metin = kelime;
        g_vakalar.push_back(v);
    }
    // An OEM number as written in the catalogue.
    {
        const QString oem = tek(QStringLiteral("SELECT OEM_NO FROM TB_STOKOEM LIMIT 1 OFFSET %1").arg(n / 3));
        Vaka v{"OEM numarasi", temel(), QString::fromLatin1(kMetinTaramasi), {{"p", "%" + oem + "%"}}};
        v.p.metin = oem;
        g_vakalar.push_back(v);
    }
    // A supplier alone.
    {
        const QStringList m = ortanca(QStringLiteral("SELECT MARKA, COUNT(*) c FROM TB_STOKSABIT GROUP BY MARKA ORDER BY c"));
        Vaka v{"tedarikci", temel(), QStringLiteral("SELECT s.STOK_KODU FROM TB_STOKSABIT s WHERE s.MARKA LIKE :p"),
               {{"p", "%" + m.value(0) + "%"}}};
        v.p.marka = m.value(0);
        g_vakalar.push_back(v);
    }
    // A vehicle make and model.
    {
        const QStringList m = ortanca(QStringLiteral(
            "SELECT ARAC_MARKA, ARAC_MODEL, COUNT(*) c FROM TB_STOKARAC GROUP BY ARAC_MARKA, ARAC_MODEL ORDER BY c"));
        Vaka v{"arac marka ve model", temel(),
               QStringLiteral("SELECT s.STOK_KODU FROM TB_STOKSABIT s WHERE EXISTS (SELECT 1 FROM TB_STOKARAC a WHERE "
                              "a.STOK_KODU = s.STOK_KODU AND a.ARAC_MARKA LIKE :m AND a.ARAC_MODEL LIKE :o)"),
               {{"m", "%" + m.value(0) + "%"}, {"o", "%" + m.value(1) + "%"}}};
        v.p.aracMarka = m.value(0);
        v.p.aracModel = m.value(1);
        g_vakalar.push_back(v);
    }
    // A group prefix: the sub-group of typical size.
    {
        const QStringList m = ortanca(QStringLiteral("SELECT KOD_1, COUNT(*) c FROM TB_STOKSABIT WHERE KOD_1 IS NOT NULL "
                                                     "GROUP BY KOD_1 ORDER BY c"));
        const QString ana = m.value(0).left(2);
        Vaka v{"grup oneki", temel(),
               QStringLiteral("SELECT s.STOK_KODU FROM TB_STOKSABIT s WHERE s.GRUP_KODU LIKE :a AND s.KOD_1 LIKE :k"),
               {{"a", "%" + ana + "%"}, {"k", "%" + m.value(0) + "%"}}};
        v.p.anaGrup = ana + QLatin1Char('%');
        v.p.altGrup1 = m.value(0);
        g_vakalar.push_back(v);
    }
    for (Vaka& v : g_vakalar) {
        v.satir = int(catalogue::aramaCalistir(*g_conn, QStringLiteral("ap_Liste"), v.p).rows.size());
        std::printf("%-22s ölçüt: %-40s sonuç %d satır\n", v.ad.c_str(),
                    qPrintable(v.p.metin + v.p.marka + v.p.aracMarka + QLatin1Char(' ') + v.p.aracModel + v.p.anaGrup
                               + v.p.altGrup1),
                    v.satir);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    companydb::install();
    db::ConnectionSettings s;
    s.engine = db::Engine::Embedded;
    s.filePath = katalogbench::veritabani();
    s.applicationName = QStringLiteral("bench.t1.v1");
    g_conn = db::Connection::open(s);
    vakalariKur();

    for (const Vaka& v : g_vakalar) {
        katalogbench::ayarla(benchmark::RegisterBenchmark(("arama/" + v.ad).c_str(), [&v](benchmark::State& st) {
            catalogue::SonucModeli model(catalogue::aramaKolonlari());
            for (auto _ : st) {
                model.setSonuc(catalogue::aramaBaslat(*g_conn, QStringLiteral("ap_Liste"), v.p));
                benchmark::DoNotOptimize(model.rowCount());
            }
            if (model.rowCount() != v.satir)
                st.SkipWithError("satır sayısı tutmuyor");
        }));
        katalogbench::ayarla(benchmark::RegisterBenchmark(("tamami/" + v.ad).c_str(), [&v](benchmark::State& st) {
            for (auto _ : st)
                benchmark::DoNotOptimize(catalogue::aramaCalistir(*g_conn, QStringLiteral("ap_Liste"), v.p));
        }), 5);
        katalogbench::ayarla(benchmark::RegisterBenchmark(("tarama/" + v.ad).c_str(), [&v](benchmark::State& st) {
            for (auto _ : st)
                benchmark::DoNotOptimize(oku(v.tarama, v.taramaParam));
        }), 5);
    }
    benchmark::Initialize(&argc, argv);
    katalogbench::OranRaporu rapor;
    benchmark::RunSpecifiedBenchmarks(&rapor);
    std::printf("\nKatalog araması, %lld ürün (medyan, en az–en çok; oran = LIKE taraması / arama)\n",
                static_cast<long long>(katalogbench::urunSayisi()));
    for (const Vaka& v : g_vakalar)
        rapor.oranYaz(v.ad, "arama/" + v.ad, "tarama/" + v.ad);
    std::printf("\nTüm sonuç bir kerede kurulduğunda (oran = LIKE taraması / tüm sonuç)\n");
    for (const Vaka& v : g_vakalar)
        rapor.oranYaz(v.ad, "tamami/" + v.ad, "tarama/" + v.ad);
    g_conn.reset();
    benchmark::Shutdown();
    return 0;
}
