// Product writes against the search structures: a product added, renamed, hidden, shown
// again, given an OEM number, each as the program writes it (the triggers keep the search
// texts, the trigram index and the order of the texts' ids). The baseline is the same writes
// with the search texts kept as before their ids followed the codes (no boundary triggers, no
// index of the codes' search forms, a renamed product's text written anew), set up inside a
// transaction in the same run and rolled back. Every write is rolled back too: the database
// is left as it was.
//
//   B2B_BENCH_DB=/path/copy.db build/bench/catalogue_yazma_bench
//
// Prints the median time of 100 writes of each kind, ours against the baseline.

#include "catalogue_bench_ortak.h"

#include "db/Connection.h"
#include "db/EmbeddedSchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <sqlite3.h>
#include <stdexcept>

namespace {

std::unique_ptr<db::Connection> g_conn;
sqlite3* g_h = nullptr;
QStringList g_kodlar;  // shown products spread over the catalogue

void calistir(const QString& sql)
{
    char* hata = nullptr;
    if (sqlite3_exec(g_h, sql.toUtf8().constData(), nullptr, nullptr, &hata) != SQLITE_OK) {
        const std::string m = hata ? hata : "?";
        sqlite3_free(hata);
        throw std::runtime_error(m + " — " + sql.left(120).toStdString());
    }
}

struct Yazma {
    std::string ad;
    QString sql;  // $K: a product's code, $N: the write's number
};

const std::vector<Yazma>& yazmalar()
{
    static const std::vector<Yazma> y = {
        {"yeni urun", QStringLiteral("INSERT INTO TB_STOKSABIT(STOK_KODU, STOK_ADI, URETICI_KODU, MARKA) "
                                     "SELECT 'YZ-$N', 'DENEME TAKOZU', 'YZ $N', MARKA FROM TB_STOKSABIT WHERE STOK_KODU = '$K'")},
        {"ad degisir", QStringLiteral("UPDATE TB_STOKSABIT SET STOK_ADI = STOK_ADI || ' YENI' WHERE STOK_KODU = '$K'")},
        {"gizlenir", QStringLiteral("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'H' WHERE STOK_KODU = '$K'")},
        {"gizlenir ve gosterilir",
         QStringLiteral("UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'H' WHERE STOK_KODU = '$K'; "
                        "UPDATE TB_STOKSABIT SET WEB_GORUNSUN = 'E' WHERE STOK_KODU = '$K'")},
        {"OEM eklenir", QStringLiteral("INSERT INTO TB_STOKOEM(STOK_KODU, OEM_NO, ARAC_MARKA) VALUES ('$K', 'OE $N', '')")},
    };
    return y;
}

// The search texts as version 21 kept them.
void eskiDuzen()
{
    QFile f(QStringLiteral(":/server/schema/004_arama_metni_gorunen.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("004 okunamadı");
    const QString metin = QString::fromUtf8(f.readAll());
    const qsizetype bas = metin.indexOf(QLatin1String("CREATE TRIGGER tr_stoksabit_arama_degis"));
    const qsizetype son = metin.indexOf(QLatin1String("END;"), bas);
    if (bas < 0 || son < 0)
        throw std::runtime_error("eski tetik bulunamadı");
    calistir(QStringLiteral("DROP TRIGGER tr_katalog_sira_ekle; DROP TRIGGER tr_katalog_sira_degis; "
                            "DROP INDEX ix_katalog_metin_kodara; DROP TRIGGER tr_stoksabit_arama_degis; ")
             + metin.mid(bas, son + 4 - bas));
}

void olc(benchmark::State& st, const Yazma& y)
{
    for (auto _ : st) {
        calistir(QStringLiteral("SAVEPOINT yazma"));
        for (qsizetype i = 0; i < g_kodlar.size(); ++i)
            calistir(QString(y.sql).replace(QLatin1String("$K"), g_kodlar[i]).replace(QLatin1String("$N"), QString::number(i)));
        st.PauseTiming();
        calistir(QStringLiteral("ROLLBACK TO yazma; RELEASE yazma"));
        st.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    companydb::install();
    g_conn = katalogbench::baglan(katalogbench::veritabani());
    g_h = db::embedded::handleOf(*g_conn);

    {
        db::Query q = g_conn->query(QStringLiteral(
            "SELECT STOK_KODU FROM TB_STOKSABIT WHERE WEB_GORUNSUN = 'E' AND rowid % 997 = 0 LIMIT 100"));
        q.exec();
        for (const auto& r : q.readAll().rows)
            g_kodlar << r[0].toString();
    }
    std::printf("%lld yazma, her biri geri alınır\n", static_cast<long long>(g_kodlar.size()));

    // Interleaved: ours, then the baseline inside a transaction undone afterwards.
    for (const Yazma& y : yazmalar()) {
        katalogbench::ayarla(benchmark::RegisterBenchmark(("bizim/" + y.ad).c_str(), [&y](benchmark::State& st) {
            olc(st, y);
        }));
        katalogbench::ayarla(benchmark::RegisterBenchmark(("taban/" + y.ad).c_str(), [&y](benchmark::State& st) {
            calistir(QStringLiteral("BEGIN"));
            eskiDuzen();
            olc(st, y);
            calistir(QStringLiteral("ROLLBACK"));
        }));
    }
    benchmark::Initialize(&argc, argv);
    katalogbench::OranRaporu rapor;
    benchmark::RunSpecifiedBenchmarks(&rapor);
    std::printf("\nÜrün yazmaları, %lld yazma başına (oran = taban / bizim; 1'e yakın olmalı)\n",
                static_cast<long long>(g_kodlar.size()));
    for (const Yazma& y : yazmalar())
        rapor.oranYaz(y.ad, "bizim/" + y.ad, "taban/" + y.ad);
    g_conn.reset();
    benchmark::Shutdown();
    return 0;
}
