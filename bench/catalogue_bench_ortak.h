#pragma once

// Shared by the catalogue benchmarks: the generated database of the asked size (kept between
// runs in the temporary folder, so a 1,000,000-product run builds it once), and a reporter that
// prints each measured case's median with its min and max and the ratio to its baseline.

#include "CompanyDb.h"
#include "db/Connection.h"
#include "generator/DemoDataGenerator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace katalogbench {

// Products in the generated database: B2B_BENCH_URUN, 20,000 unless given.
inline qint64 urunSayisi()
{
    bool ok = false;
    const qint64 n = qEnvironmentVariable("B2B_BENCH_URUN").toLongLong(&ok);
    return ok && n > 0 ? n : 20000;
}

// B2B_BENCH_DB names a database of one's own (it is upgraded when opened); otherwise the
// generated one of urunSayisi() products.
inline QString veritabani()
{
    if (qEnvironmentVariableIsSet("B2B_BENCH_DB"))
        return qEnvironmentVariable("B2B_BENCH_DB");
    const qint64 n = urunSayisi();
    const QString yol = QDir::temp().filePath(QStringLiteral("b2b-katalog-bench-%1.db").arg(n));
    if (!QFileInfo::exists(yol)) {
        std::fprintf(stderr, "Demo veritabanı üretiliyor: %lld ürün → %s\n", static_cast<long long>(n),
                     qPrintable(yol));
        QElapsedTimer t;
        t.start();
        companydb::DemoDataGenerator::Options o;
        o.urunSayisi = n;
        o.tohum = 7;
        companydb::DemoDataGenerator(o).uret(yol, true);
        std::fprintf(stderr, "Üretim süresi: %.1f s\n", t.elapsed() / 1000.0);
    }
    return yol;
}

// The embedded company database at `yol`, opened as the program opens it.
inline std::unique_ptr<db::Connection> baglan(const QString& yol, const QString& uygulama = QStringLiteral("bench.t1.v1"))
{
    db::ConnectionSettings s;
    s.engine = db::Engine::Embedded;
    s.filePath = yol;
    s.applicationName = uygulama;
    return db::Connection::open(s);
}

// Collects the aggregates of every run and prints "case: ours vs baseline" at the end.
class OranRaporu : public benchmark::ConsoleReporter {
public:
    struct Olcum {
        double medyan = 0, enAz = 0, enCok = 0;
    };
    std::map<std::string, Olcum> olcumler;  // run name without the aggregate suffix

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate)
                continue;
            const double ms = r.GetAdjustedRealTime() * birimMs(r.time_unit);
            Olcum& o = olcumler[r.run_name.function_name];
            if (r.aggregate_name == "median")
                o.medyan = ms;
            else if (r.aggregate_name == "min")
                o.enAz = ms;
            else if (r.aggregate_name == "max")
                o.enCok = ms;
        }
    }

    // Prints "name: ours X ms (min–max) | baseline Y ms (min–max) | ratio".
    void oranYaz(const std::string& baslik, const std::string& bizim, const std::string& taban) const
    {
        const auto b = olcumler.find(bizim);
        const auto t = olcumler.find(taban);
        if (b == olcumler.end() || t == olcumler.end())
            return;
        std::printf("%-28s %9.2f ms (%.2f–%.2f)   taban %9.2f ms (%.2f–%.2f)   oran %.1fx\n", baslik.c_str(),
                    b->second.medyan, b->second.enAz, b->second.enCok, t->second.medyan, t->second.enAz,
                    t->second.enCok, b->second.medyan > 0 ? t->second.medyan / b->second.medyan : 0.0);
    }

private:
    static double birimMs(benchmark::TimeUnit u)
    {
        switch (u) {
        case benchmark::kNanosecond: return 1e-6;
        case benchmark::kMicrosecond: return 1e-3;
        case benchmark::kMillisecond: return 1.0;
        case benchmark::kSecond: return 1e3;
        }
        return 1.0;
    }
};

inline benchmark::internal::Benchmark* ayarla(benchmark::internal::Benchmark* b, int tekrar = 15)
{
    return b->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(tekrar)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

} // namespace katalogbench
