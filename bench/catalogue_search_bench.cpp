// Catalogue search on the generated database: the search as the search page runs it (the
// procedure called, the result handed to the grid's model with its first block of rows built,
// ready to paint), against the same criterion answered by a plain LIKE '%text%' scan over the
// same tables. Also measured: the whole result built at once, as an ordinary call reads it.
// With a PostgreSQL server (scripts/pg-es.sh) the same catalogue is loaded into it and the
// same cases are asked of it: the peer a user would pick instead of our embedded database.
//
//   B2B_BENCH_URUN=1000000 build/bench/catalogue_search_bench
//   B2B_BENCH_URUN=1000000 scripts/pg-es.sh build/bench/catalogue_search_bench
//   build/bench/catalogue_search_bench --satir-ozeti=FILE
//
// Prints Google Benchmark's aggregates and then one line per case: median (min–max) of ours,
// of the scan, and how many times faster ours is; then the same for the whole result; then
// ours against the peer. A search that reads only its count and first codes before the grid
// gets its rows (supplier, group) is also set against the peer asked for the same: its count and
// the first block of codes; and the next block, which reads the rest of the codes, is timed
// apart. --satir-ozeti runs a few hundred searches instead and keeps a hash of
// every row of each in FILE; when FILE exists, it is compared with the new hashes.

#include "catalogue_bench_ortak.h"
#include "catalogue_satir_ozeti.h"
#ifdef B2B_PG_ES
#include "pg_es.h"
#endif

#include "catalogue/Arama.h"
#include "catalogue/KolonTanimlari.h"
#include "catalogue/SonucModeli.h"
#include "db/Connection.h"
#include "db/EmbeddedSchema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

namespace {

std::unique_ptr<db::Connection> g_conn;

struct Vaka {
    std::string ad;
    catalogue::AramaParametreleri p;
    QString tarama;         // the scan statement
    QVariantMap taramaParam;
    int satir = 0;
    std::string esCumle;  // the peer's prepared statement and its parameters
    std::vector<std::string> esParam;
    int esSatir = 0;
    // Where ours counts its rows and builds the first block before it reads the rest of its
    // codes, the peer is also asked for the same: its count and its first block of codes.
    std::string esSayim, esIlk;
    int esSayimSatir = 0;
    std::vector<double> kalan;  // ms: the next block once the first is shown (the rest of the codes read)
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

// The peer's text question: the four trigram-indexed texts, each searched on its own and the
// codes united. Codes, manufacturer codes and OEM numbers are matched without punctuation, as
// the client's search matches them; the name as written.
void esMetin(Vaka& v, const QString& metin)
{
    QString sade = metin.toUpper();
    sade.remove(QRegularExpression(QStringLiteral("[^A-Z0-9]")));
    v.esCumle = "metin";
    v.esParam = {("%" + sade + "%").toStdString(), ("%" + metin + "%").toStdString()};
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
        esMetin(v, parca);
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
        esMetin(v, kelime);
        g_vakalar.push_back(v);
    }
    // An OEM number as written in the catalogue.
    {
        const QString oem = tek(QStringLiteral("SELECT OEM_NO FROM TB_STOKOEM LIMIT 1 OFFSET %1").arg(n / 3));
        Vaka v{"OEM numarasi", temel(), QString::fromLatin1(kMetinTaramasi), {{"p", "%" + oem + "%"}}};
        v.p.metin = oem;
        esMetin(v, oem);
        g_vakalar.push_back(v);
    }
    // A supplier alone.
    {
        const QStringList m = ortanca(QStringLiteral("SELECT MARKA, COUNT(*) c FROM TB_STOKSABIT GROUP BY MARKA ORDER BY c"));
        Vaka v{"tedarikci", temel(), QStringLiteral("SELECT s.STOK_KODU FROM TB_STOKSABIT s WHERE s.MARKA LIKE :p"),
               {{"p", "%" + m.value(0) + "%"}}};
        v.p.marka = m.value(0);
        v.esCumle = "marka";
        v.esSayim = "marka_sayim";
        v.esIlk = "marka_ilk";
        v.esParam = {m.value(0).toStdString()};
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
        v.esCumle = "arac";
        v.esParam = {m.value(0).toStdString(), m.value(1).toStdString()};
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
        v.esCumle = "grup";
        v.esSayim = "grup_sayim";
        v.esIlk = "grup_ilk";
        v.esParam = {(ana + QLatin1Char('%')).toStdString(), m.value(0).toStdString()};
        g_vakalar.push_back(v);
    }
    for (Vaka& v : g_vakalar) {
        v.satir = catalogue::aramaBaslat(*g_conn, QStringLiteral("ap_Liste"), v.p)->rowCount();
        std::printf("%-22s ölçüt: %-40s sonuç %d satır\n", v.ad.c_str(),
                    qPrintable(v.p.metin + v.p.marka + v.p.aracMarka + QLatin1Char(' ') + v.p.aracModel + v.p.anaGrup
                               + v.p.altGrup1),
                    v.satir);
    }
}

#ifdef B2B_PG_ES
std::unique_ptr<pges::Es> g_es;

// The peer's statements: each case in the best form PostgreSQL allows, over its indexes.
void esHazirla(pges::Es& es)
{
    es.hazirla("metin",
               "SELECT stok_kodu FROM stoksabit WHERE kod_ara LIKE $1 AND web_gorunsun = 'E' "
               "UNION SELECT stok_kodu FROM stoksabit WHERE stok_adi ILIKE $2 AND web_gorunsun = 'E' "
               "UNION SELECT stok_kodu FROM stoksabit WHERE uretici_ara LIKE $1 AND web_gorunsun = 'E' "
               "UNION SELECT o.stok_kodu FROM stokoem o JOIN stoksabit s ON s.stok_kodu = o.stok_kodu "
               "WHERE o.oem_ara LIKE $1 AND s.web_gorunsun = 'E' "
               "ORDER BY 1 LIMIT 100000",
               2);
    es.hazirla("marka",
               "SELECT stok_kodu FROM stoksabit WHERE marka = $1 AND web_gorunsun = 'E' ORDER BY stok_kodu LIMIT 100000",
               1);
    es.hazirla("arac",
               "SELECT s.stok_kodu FROM stoksabit s WHERE s.web_gorunsun = 'E' AND s.stok_kodu IN "
               "(SELECT a.stok_kodu FROM stokarac a WHERE a.arac_marka = $1 AND a.arac_model = $2) "
               "ORDER BY s.stok_kodu LIMIT 100000",
               2);
    es.hazirla("grup",
               "SELECT stok_kodu FROM stoksabit WHERE grup_kodu LIKE $1 AND kod_1 = $2 AND web_gorunsun = 'E' "
               "ORDER BY stok_kodu LIMIT 100000",
               2);
    // The same answers as a count and the grid's first block (128 codes).
    es.hazirla("marka_sayim",
               "SELECT least(count(*), 100000) FROM stoksabit WHERE marka = $1 AND web_gorunsun = 'E'", 1);
    es.hazirla("marka_ilk",
               "SELECT stok_kodu FROM stoksabit WHERE marka = $1 AND web_gorunsun = 'E' ORDER BY stok_kodu LIMIT 128", 1);
    es.hazirla("grup_sayim",
               "SELECT least(count(*), 100000) FROM stoksabit WHERE grup_kodu LIKE $1 AND kod_1 = $2 AND "
               "web_gorunsun = 'E'",
               2);
    es.hazirla("grup_ilk",
               "SELECT stok_kodu FROM stoksabit WHERE grup_kodu LIKE $1 AND kod_1 = $2 AND web_gorunsun = 'E' "
               "ORDER BY stok_kodu LIMIT 128",
               2);
}
#endif

// "ours against the peer" for one case; false when either side is missing.
bool esOraniYaz(const katalogbench::OranRaporu& rapor, const Vaka& v, double& oran)
{
    const auto b = rapor.olcumler.find("arama/" + v.ad);
    const auto e = rapor.olcumler.find("es/" + v.ad);
    if (b == rapor.olcumler.end() || e == rapor.olcumler.end() || b->second.medyan <= 0)
        return false;
    oran = e->second.medyan / b->second.medyan;
    std::printf("%-22s bizim %8.2f ms (%.2f–%.2f)   PostgreSQL %8.2f ms (%.2f–%.2f)   oran %5.1fx   satır %d / %d\n",
                v.ad.c_str(), b->second.medyan, b->second.enAz, b->second.enCok, e->second.medyan, e->second.enAz,
                e->second.enCok, oran, v.satir, v.esSatir);
    const auto s = rapor.olcumler.find("es-sayim/" + v.ad);
    if (s != rapor.olcumler.end())
        std::printf("%-22s   PostgreSQL sayım + ilk blok %8.2f ms (%.2f–%.2f)   oran %5.1fx   sayım %d\n", "",
                    s->second.medyan, s->second.enAz, s->second.enCok, s->second.medyan / b->second.medyan,
                    v.esSayimSatir);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    companydb::install();
    g_conn = katalogbench::baglan(katalogbench::veritabani());

    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--satir-ozeti="))) {
            const int rc = katalogbench::satirOzetiCalistir(*g_conn, a.mid(14));
            g_conn.reset();
            return rc;
        }
    }

    vakalariKur();

#ifdef B2B_PG_ES
    g_es = pges::Es::ac();
    if (g_es) {
        try {
            std::printf("PostgreSQL %s eşi kullanılıyor.\n", g_es->surum().c_str());
            g_es->yukle(db::embedded::handleOf(*g_conn), katalogbench::veritabani());
            esHazirla(*g_es);
            for (Vaka& v : g_vakalar) {
                v.esSatir = int(g_es->sor(v.esCumle, v.esParam).size());
                if (!v.esSayim.empty())
                    v.esSayimSatir = g_es->sor(v.esSayim, v.esParam).value(0).toInt();
            }
        } catch (const std::exception& e) {
            std::printf("PostgreSQL eşi hazırlanamadı (%s): eş ölçülmüyor.\n", e.what());
            g_es.reset();
        }
    }
#else
    std::printf("PostgreSQL eşi bu derlemede yok (libpq-dev kurulu değildi): eş ölçülmüyor.\n");
#endif

    // B2B_BENCH_TEKRAR: more repetitions of ours and the peer, e.g. to profile a case.
    bool ok = false;
    int tekrar = qEnvironmentVariableIntValue("B2B_BENCH_TEKRAR", &ok);
    if (!ok || tekrar < 1)
        tekrar = 15;
    for (Vaka& v : g_vakalar) {
        katalogbench::ayarla(benchmark::RegisterBenchmark(("arama/" + v.ad).c_str(), [&v](benchmark::State& st) {
            catalogue::SonucModeli model(catalogue::aramaKolonlari());
            for (auto _ : st) {
                model.setSonuc(catalogue::aramaBaslat(*g_conn, QStringLiteral("ap_Liste"), v.p));
                benchmark::DoNotOptimize(model.rowCount());
            }
            if (model.rowCount() != v.satir)
                st.SkipWithError("satır sayısı tutmuyor");
            // Not timed: what the grid asks next, the second block (a search that read only its
            // first codes reads the rest of them here).
            if (model.rowCount() > catalogue::SonucModeli::kBlok) {
                QElapsedTimer t;
                t.start();
                benchmark::DoNotOptimize(model.index(catalogue::SonucModeli::kBlok, 0).data());
                v.kalan.push_back(double(t.nsecsElapsed()) / 1e6);
            }
        }), tekrar);
#ifdef B2B_PG_ES
        if (g_es && !v.esSayim.empty())
            katalogbench::ayarla(benchmark::RegisterBenchmark(("es-sayim/" + v.ad).c_str(), [&v](benchmark::State& st) {
                int n = 0;
                for (auto _ : st) {
                    n = g_es->sor(v.esSayim, v.esParam).value(0).toInt();
                    benchmark::DoNotOptimize(g_es->sor(v.esIlk, v.esParam).size());
                }
                if (n != v.esSayimSatir)
                    st.SkipWithError("eşin sayımı tutmuyor");
            }), tekrar);
#endif
#ifdef B2B_PG_ES
        if (g_es)
            katalogbench::ayarla(benchmark::RegisterBenchmark(("es/" + v.ad).c_str(), [&v](benchmark::State& st) {
                qsizetype n = 0;
                for (auto _ : st)
                    n = g_es->sor(v.esCumle, v.esParam).size();
                if (n != v.esSatir)
                    st.SkipWithError("eşin satır sayısı tutmuyor");
            }), tekrar);
#endif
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
                static_cast<long long>(tek(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT")).toLongLong()));
    for (const Vaka& v : g_vakalar)
        rapor.oranYaz(v.ad, "arama/" + v.ad, "tarama/" + v.ad);
    std::printf("\nİlk bloktan sonra ikinci blok (ölçülen aramaya dahil değil; kalan kodlar burada okunur)\n");
    for (Vaka& v : g_vakalar) {
        if (v.kalan.empty())
            continue;
        std::sort(v.kalan.begin(), v.kalan.end());
        std::printf("%-28s %9.2f ms (%.2f–%.2f)\n", v.ad.c_str(), v.kalan[v.kalan.size() / 2], v.kalan.front(),
                    v.kalan.back());
    }
    std::printf("\nTüm sonuç bir kerede kurulduğunda (oran = LIKE taraması / tüm sonuç)\n");
    for (const Vaka& v : g_vakalar)
        rapor.oranYaz(v.ad, "tamami/" + v.ad, "tarama/" + v.ad);

    std::printf("\nPostgreSQL eşine karşı, aynı koşuda (oran = PostgreSQL / bizim; hedef en az 2x, ad kelimesi 15 ms altı)\n");
    bool esVar = false;
    for (const Vaka& v : g_vakalar) {
        double oran = 0;
        if (!esOraniYaz(rapor, v, oran))
            continue;
        esVar = true;
        std::printf("    hedef 2x: %s\n", oran >= 2.0 ? "tuttu" : "TUTMADI");
        const auto s = rapor.olcumler.find("es-sayim/" + v.ad);
        const auto o = rapor.olcumler.find("arama/" + v.ad);
        if (s != rapor.olcumler.end() && o->second.medyan > 0)
            std::printf("    hedef 2x, sayım + ilk blok eşine karşı: %s\n",
                        s->second.medyan / o->second.medyan >= 2.0 ? "tuttu" : "TUTMADI");
    }
    if (!esVar)
        std::printf("(eş ölçülmedi)\n");
    for (const Vaka& v : g_vakalar) {
        const auto b = rapor.olcumler.find("arama/" + v.ad);
        if (v.ad == "ad kelimesi" && b != rapor.olcumler.end())
            std::printf("ad kelimesi medyanı %.2f ms, hedef 15 ms altı: %s\n", b->second.medyan,
                        b->second.medyan < 15.0 ? "tuttu" : "TUTMADI");
    }
#ifdef B2B_PG_ES
    g_es.reset();
#endif
    g_conn.reset();
    benchmark::Shutdown();
    return 0;
}
